/*
 * Fills the global dictionaries and the recipe book with a handful of rows that tests can look up
 * by number. Recipe lines refer to ingredients, units and preparations by row, so the order of the
 * add calls in makeDictionaries fixes what the numbers in makeCake and makeBook mean.
 * makeDictionaries replaces the shared pointers, so a second call starts again from fresh objects.
 */
#pragma once

// A small set of dictionaries and a book for the dictionary window tests.

#include "book/recipeList.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <memory>

namespace dictionarytest {

// Ingredients: 0 flour, 1 sugar, 2 egg (alternates "eggs,hen's egg"), 3 butter.
// Units: 0 cup/cups (alternates "c,C."), 1 pinch/pinches, 2 teaspoon/teaspoons.
// Preparations: 0 chopped, 1 diced, 2 beaten.
inline void makeDictionaries()
{
    using namespace globals;
    theIngredients = std::make_shared<ingredientList>();
    for (const char *name : { "flour", "sugar", "egg", "butter" })
        theIngredients->add(QString::fromLatin1(name));
    theIngredients->updateAlternate(2, QStringLiteral("eggs,hen's egg"));
    theMeasurements = std::make_shared<measurementClass>();
    theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
    theMeasurements->add(QStringLiteral("pinch"), QStringLiteral("pinches"));
    theMeasurements->add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
    theMeasurements->updateAlternate(0, QStringLiteral("c,C."));
    thePreparations = std::make_shared<prepClass>();
    for (const char *name : { "chopped", "diced", "beaten" })
        thePreparations->add(QString::fromLatin1(name));
}

inline std::shared_ptr<recipeClass> makeRecipe(const QString &title)
{
    auto recipe = std::make_shared<recipeClass>();
    recipe->setTitle(title);
    return recipe;
}

// "Cake": 2 cups flour; 1 cup sugar, chopped; 1 pinch sugar, diced; 3 egg, beaten.
inline std::shared_ptr<recipeClass> makeCake()
{
    auto cake = makeRecipe(QStringLiteral("Cake"));
    // The arguments are ingredient row, quantity, unit row and preparation row, where -1 means
    // none: 0, "2", 0, -1 is 2 cups flour without a preparation.
    cake->addIngredient(0, QStringLiteral("2"), 0, -1);
    cake->addIngredient(1, QStringLiteral("1"), 0, 0);
    cake->addIngredient(1, QStringLiteral("1"), 1, 1);
    cake->addIngredient(2, QStringLiteral("3"), -1, 2);
    return cake;
}

inline void makeBook()
{
    globals::theRecipes = std::make_shared<recipeList>();
    globals::theRecipes->init();
    globals::FileDisplayName = QStringLiteral("Test Recipes.cvbook"); // the book is open
    globals::theRecipes->addRecipe(makeCake());
    auto toast = makeRecipe(QStringLiteral("Toast"));
    // Ingredient 3 with unit 2 and preparation 1 reads as 1 teaspoon butter, diced.
    toast->addIngredient(3, QStringLiteral("1"), 2, 1);
    globals::theRecipes->addRecipe(toast);
}

struct Line
{
    qint64 name, measure, prep;
    QString qty;
};

inline Line line(const recipeClass &recipe, qint64 index)
{
    const auto l = recipe.getIngredient(index);
    // An index without a line gives -99 in the three row fields, which cannot be mistaken for the
    // -1 of a missing unit or preparation.
    return l ? Line{ l->getName(), l->getMeasure(), l->getPrep(), l->getQty() } : Line{ -99, -99, -99, {} };
}

} // namespace dictionarytest
