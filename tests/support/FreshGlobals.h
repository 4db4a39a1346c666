#pragma once

// Fresh program objects in the globals, for tests that start from an empty program state.

#include "book/AppBook.h"
#include "book/recipeList.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <memory>

// The saved window bounds as before any book was opened.
inline void resetWindowBounds()
{
    for (qint64 *bound : {&AppBook::mainTop, &AppBook::mainLeft, &AppBook::mainWidth, &AppBook::mainHeight,
                          &AppBook::indexTop, &AppBook::indexLeft, &AppBook::indexWidth, &AppBook::indexHeight,
                          &AppBook::menuTop, &AppBook::menuLeft, &AppBook::menuWidth, &AppBook::menuHeight,
                          &AppBook::searchResultsTop, &AppBook::searchResultsLeft, &AppBook::searchResultsWidth,
                          &AppBook::searchResultsHeight, &AppBook::mainDividerLocation})
        *bound = 0;
}

// The globals back at their start values, with three empty dictionaries.
inline void freshDictionaries()
{
    globals::resetToStartValues();
    globals::theIngredients = std::make_shared<ingredientList>();
    globals::theMeasurements = std::make_shared<measurementClass>();
    globals::thePreparations = std::make_shared<prepClass>();
}

// Empty dictionaries and an empty book, for windows that show a recipe: a page looks
// its ingredients, units and preparations up in the dictionaries.
inline void freshBookAndDictionaries()
{
    freshDictionaries();
    globals::theRecipes = std::make_shared<recipeList>();
}

// Empty dictionaries, the standard courses and an empty book.
inline void freshProgramGlobals()
{
    freshBookAndDictionaries();
    globals::theCourses = std::make_shared<courseClass>();
    globals::theCourses->init();
}
