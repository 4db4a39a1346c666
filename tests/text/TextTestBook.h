#pragma once

// A small book for the text tests: Pancakes holds a line of every kind (units and
// none, a preparation, amounts that are fractions, ranges, words, empty, too long for
// the column, a deleted ingredient, a divider label, a recipe used as an ingredient),
// every field, and instructions with a number range; Maple Syrup has serves that are
// words and a course line that begins with its second course.

#include "book/recipeList.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <memory>

namespace textbook {

// Adds what the book needs to the dictionaries in use (entries already there are kept).
inline void fillDictionaries()
{
    using namespace globals;
    for (const char *name : {"flour", "eggs", "sugar", "milk", "butter", "salt", "maple syrup"})
        theIngredients->add(QString::fromLatin1(name));
    theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
    theMeasurements->add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
    theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
    theMeasurements->add(QStringLiteral("tbl"), QStringLiteral("tbls"));
    thePreparations->add(QStringLiteral("beaten"));
    thePreparations->add(QStringLiteral("melted"));
}

inline qint64 ingredient(const char *name) { return globals::theIngredients->contains(QString::fromLatin1(name)); }
inline qint64 unit(const char *name) { return globals::theMeasurements->contains(QString::fromLatin1(name)); }
inline qint64 prep(const char *name) { return globals::thePreparations->contains(QString::fromLatin1(name)); }

inline std::shared_ptr<recipeClass> pancakes()
{
    auto r = std::make_shared<recipeClass>();
    r->set(QStringLiteral("Pancakes"), QStringLiteral("Bread"), QString(), QStringLiteral("Dessert"),
           QStringLiteral("0:15"), QStringLiteral("1:30"), QStringLiteral("4-6"), QStringLiteral("Grandmother's book"),
           QStringLiteral("Best on Sundays."),
           QStringLiteral("Mix & rest 20-25 minutes.\nFry until golden-brown. Serve hot."), 0);
    r->addIngredient(ingredient("flour"), QStringLiteral("2"), unit("cup"), -1);
    r->addIngredient(ingredient("eggs"), QStringLiteral("2"), -1, prep("beaten"));
    r->addIngredient(ingredient("sugar"), QStringLiteral("1/2"), unit("teaspoon"), -1);
    r->addIngredient(ingredient("milk"), QStringLiteral("2 to 3"), unit("cup"), -1);
    r->addIngredient(ingredient("butter"), QStringLiteral("1 1/2 to 2"), unit("tablespoon"), prep("melted"));
    r->addIngredient(ingredient("salt"), QStringLiteral("a few"), unit("tbl"), -1);
    r->addIngredient(ingredient("salt"), QString(), unit("teaspoon"), -1);
    r->addIngredient(-2, QStringLiteral("1 3/8"), -1, -1);
    r->addLabel(QStringLiteral("Topping"), QString());
    r->addRecipe(QStringLiteral("Maple Syrup"), QStringLiteral("2"));
    return r;
}

inline std::shared_ptr<recipeClass> mapleSyrup()
{
    auto r = std::make_shared<recipeClass>();
    r->set(QStringLiteral("Maple Syrup"), QString(), QStringLiteral("Marinade/Sauce"), QString(), QString(), QString(),
           QStringLiteral("about six"), QString(), QString(), QStringLiteral("Warm gently."), 0);
    r->addIngredient(ingredient("maple syrup"), QStringLiteral("1"), unit("cup"), -1);
    return r;
}

// Both recipes added to the open book.
inline void addToBook()
{
    fillDictionaries();
    globals::theRecipes->addRecipe(pancakes());
    globals::theRecipes->addRecipe(mapleSyrup());
}

} // namespace textbook
