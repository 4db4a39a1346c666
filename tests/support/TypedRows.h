#pragma once

// What the tests of the editor's add rule share: a line added through the rule as the
// cook adds it, the Confirm Additions sheet answered with Add so that its new names go
// into the dictionaries; the parts of the stored line by their names; the line's amount
// as a page writes it at a scale; and the dictionaries put away after each test.

#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/DictionaryAdditions.h"
#include "windows/editor/IngredientEntryRules.h"

#include <QString>

namespace TypedRows {

inline IngredientEntryRules::Outcome addAnsweringAdd(recipeClass &recipe, const IngredientEntryRules::Entry &entry)
{
    return IngredientEntryRules::addLine(
        recipe, entry, [](const AdditionFields &fields, bool, bool, bool, const AdditionAnswer &start) {
            AdditionFields add = fields;
            return DictionaryAdditions::doAdd(add, start);
        });
}

// The unit's name in the form `qty` takes ("1": the singular); empty for none.
inline QString unitOf(const ingredientClass &line, const QString &qty)
{
    return line.getMeasure() >= 0 ? globals::theMeasurements->getMeasure(line.getMeasure(), qty) : QString();
}

inline QString nameOf(const ingredientClass &line)
{
    return line.getName() >= 0 ? globals::theIngredients->getIngredient(line.getName()) : QString();
}

inline QString prepOf(const ingredientClass &line)
{
    return line.getPrep() >= 0 ? globals::thePreparations->getPrep(line.getPrep()) : QString();
}

// The amount as the page writes it at num/den, "(not scaled)" after it where it is not.
inline QString scaledAt(const ingredientClass &line, int num, int den)
{
    fractionClass scale;
    scale.set(num, den);
    const RecipeScaling::ScaledAmount scaled = RecipeScaling::scaledLine(line, scale);
    return scaled.written + (scaled.notScaled ? QLatin1Char(' ') + RecipeScaling::notScaledNote() : QString());
}

inline void dropDictionaries()
{
    globals::theMeasurements.reset();
    globals::theIngredients.reset();
    globals::thePreparations.reset();
}

} // namespace TypedRows
