#pragma once

// What the benchmarks' generated 5000-recipe books have in common: a fresh program
// state, the ingredient names, the courses and sentences of random words.

#include "book/recipeList.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <iterator>
#include <memory>
#include <span>

namespace BenchBook {

constexpr int kRecipes = 5000;

inline const char *const kCourses[] = {"Appetizer", "Bread", "Dessert", "Main Dish", "Salad",
                                       "Side Dish", "Soup", "Other", "Brunch", "Picnic"};

// Empty dictionaries, the standard courses and an empty book in the globals.
inline void freshProgramState()
{
    globals::resetToStartValues();
    globals::theIngredients = std::make_shared<ingredientList>();
    globals::theMeasurements = std::make_shared<measurementClass>();
    globals::thePreparations = std::make_shared<prepClass>();
    globals::theCourses = std::make_shared<courseClass>();
    globals::theCourses->init();
    globals::theRecipes = std::make_shared<recipeList>();
}

// 300 ingredient names: six kinds of fifty bases.
inline QStringList ingredientNames()
{
    const char *const bases[] = {
        "flour", "sugar", "butter", "egg", "milk", "cream", "salt", "pepper", "garlic", "onion",
        "shallot", "carrot", "celery", "potato", "tomato", "basil", "parsley", "thyme", "rosemary",
        "oregano", "cumin", "paprika", "cinnamon", "nutmeg", "ginger", "lemon", "lime", "orange",
        "apple", "pear", "rice", "lentils", "chickpeas", "beans", "chicken", "beef", "pork", "lamb",
        "salmon", "shrimp", "tofu", "spinach", "kale", "cabbage", "mushroom", "zucchini",
        "eggplant", "pepper flakes", "honey", "vinegar"};
    const char *const kinds[] = {"", "fresh ", "dried ", "ground ", "red ", "brown "};
    QStringList names;
    for (const char *kind : kinds)
        for (const char *base : bases)
            names << QLatin1String(kind) + QLatin1String(base);
    return names;
}

// A capitalised sentence of random words from the vocabulary, ending in a full stop.
inline QString sentence(QRandomGenerator &random, int words, std::span<const char *const> vocabulary)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << QLatin1String(vocabulary[size_t(random.bounded(int(vocabulary.size())))]);
    QString text = parts.join(QLatin1Char(' '));
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

} // namespace BenchBook
