#pragma once

// The family cookbook that the index's printout tests and its bench print alike.

#include "book/recipeList.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"

#include <QList>
#include <QStringList>

#include <memory>

// A cook's book as the benchmarks make it, `count` recipes long: titles of an ingredient,
// a course and a number ("fresh basil Main Dish No. 12"), the first course set and
// every third recipe a second, times of 10 to 129 and 5 to 44 minutes, 2 to 9 servings,
// a page of the family cookbook as source; the first recipe serves "12 345" and takes
// "1 200 minutes" to prepare.
inline QList<std::shared_ptr<recipeClass>> addFamilyCookbook(int count)
{
    const QStringList kinds = {"", "fresh ", "dried ", "ground ", "red ", "brown "};
    const QStringList bases = {"flour", "sugar", "butter", "garlic", "cinnamon", "rosemary", "chickpeas",
                               "eggplant", "pepper flakes", "mushroom", "zucchini", "salmon", "honey"};
    const QStringList courses = {"Appetizer", "Bread", "Dessert", "Main Dish", "Salad",
                                 "Side Dish", "Soup", "Other", "Brunch", "Picnic"};
    QList<std::shared_ptr<recipeClass>> recipes;
    globals::theIngredients->add(QStringLiteral("flour"));
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<recipeClass>();
        r->addIngredient(globals::theIngredients->find(QStringLiteral("flour")), QStringLiteral("1"), -1, -1);
        const QString name = kinds.at((i * 7) % kinds.size()) + bases.at((i * 5) % bases.size());
        r->set(QStringLiteral("%1 %2 No. %3").arg(name, courses.at(i % 10)).arg(i + 1), courses.at(i % 10),
               i % 3 == 0 ? courses.at((i / 3) % 10) : QString(), QString(),
               QStringLiteral("%1 minutes").arg(10 + (i * 37) % 120),
               i == 0 ? QStringLiteral("1 200 minutes") : QStringLiteral("%1 minutes").arg(5 + (i * 11) % 40),
               i == 0 ? QStringLiteral("12 345") : QString::number(2 + i % 8),
               QStringLiteral("Family cookbook, page %1").arg((i * 13) % 300), QString(), QString(), 1);
        r->setMainIngredient(0);
        r->setRating(i % 7);
        globals::theRecipes->addRecipe(r);
        recipes << r;
    }
    return recipes;
}
