#pragma once

#include "IngredientLineParser.h"

#include <QString>

// Where the unit of an ingredient line stands when it does not stand straight after
// the amount, as cooks write it: after a word that says how the measure is filled or
// how the piece is cut ("½ lightly packed cup of mint", "4 thin slices ginger"), with a
// comma after it ("1 teaspoon, vanilla paste"), or after the name ("2 garlic cloves").
// And the commas of a line that are no start of its preparation: between the words that
// describe the thing before its name ("4 large, ripe tomatoes", "4 boneless, skinless
// chicken breast halves"). The line reader asks these before and after it splits a line.
// Words are compared ignoring letter case.
class IngredientLineUnits
{
public:
    using UnitLookup = IngredientLineParser::UnitLookup;
    using NameLookup = IngredientLineParser::NameLookup;

    // A word or two between the amount and its unit that say how the measure is filled
    // or the piece cut ("packed", "lightly packed", "very full", "thin", "medium-size")
    // taken out, so the unit follows the amount: "½ lightly packed cup of mint" is "½ cup
    // of mint", the words in `modifier` for the preparation. A single size word the amount
    // keeps ("2 heaping tablespoons") is left where it is.
    static QString withModifierApart(const QString &line, const UnitLookup &known, QString *modifier);

    // A count before a size range whose first end is run into "to" or "or" ("1 3-1/2-to
    // 4-pound chicken"): the range written apart ("1 3-1/2- to 4-pound"), as "One 3½- to
    // 4-pound chicken" reads, so the count stays the amount and the size no part of it.
    // A count before a size in a unit of two words ("1 14-fl oz can") as the size in
    // brackets reads ("1 (14 fl oz) can").
    static QString withSizesApart(const QString &line);

    // A second measure after the unit and a slash that begins with a word for "about"
    // ("2 tablespoons/ about 1.5 ounces/ 40 grams honey"): the measures go to `notes`,
    // the amount keeps its unit ("2 tablespoons honey").
    static QString withMeasuresAfterSlash(const QString &line, const UnitLookup &known, QStringList *notes);

    // A comma straight after the unit that follows the amount ("1 teaspoon, vanilla
    // paste", "About 1/2 cup, crystallized honey", "4 large, ripe tomatoes") dropped: the
    // name follows the unit, the comma parts nothing. A unit's word that is also an
    // ingredient the dictionary holds ("4 cloves, crushed") is the name, and what follows
    // its comma the preparation, unless a name the dictionary holds follows ("4 cloves,
    // garlic").
    static QString withoutCommaAfterUnit(const QString &line, const UnitLookup &known,
                                         const NameLookup &isKnownName = {});

    // The last steps of a line read with an amount: a unit written after the name ("2
    // garlic cloves") becomes the line's unit where the name left is one the ingredients
    // dictionary holds and the whole is not ("cinnamon sticks" stays); a list of words
    // that describe the thing before its name is the name's, not a preparation; and the
    // `modifier` taken out before goes to the preparation.
    static void finish(IngredientLineParser::Parts &p, const QString &modifier, const UnitLookup &known,
                       const NameLookup &isKnownName);

    // The name's words before its commas that only describe it, joined to it
    // ("boneless, skinless chicken breast halves"): where the name is one word the
    // ingredients dictionary does not hold and the words after the comma, before the
    // next, name a thing it holds.
    static void joinDescribingWords(IngredientLineParser::Parts &p, const UnitLookup &known,
                                    const NameLookup &isKnownName);
    static void takeUnitAfterName(IngredientLineParser::Parts &p, const UnitLookup &known,
                                  const NameLookup &isKnownName);
};
