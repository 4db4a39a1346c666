#pragma once

#include <QString>

// What the recipe editor typed for one ingredient line, as the user confirmed or
// corrected it in the Confirm Additions sheet.
struct AdditionFields
{
    QString singular;
    QString plural;
    QString ingredient;
    QString prep;
};

// The answer handed back to the editor: whether to add the line, and the dictionary
// rows to build it from (-1 none; -2 the deleted-ingredient marker).
struct AdditionAnswer
{
    bool itsOKtoAddRecipe = false;
    qint64 processedMeasure = -1;
    qint64 processedIngredient = -1;
    qint64 processedPrep = -1;
};

// Adding the confirmed entries to the global dictionaries.
class DictionaryAdditions
{
public:
    enum class Refusal {
        None,
        DeletedMarkerAsIngredient,
        // What holds an amount or is only signs names no unit or ingredient: "6 :" would
        // add the unit ":", "1.5e2 g salt" or "/ 1 tsp vanilla" an ingredient that every
        // completion offers from then on.
        UnitNotAName,
        IngredientNotAName,
    };

    // Completes an empty unit form from the other, adds each part whose field is not
    // empty to its dictionary unless the dictionary already finds it, and answers the
    // rows the dictionaries give for the texts; a part whose field is empty keeps the
    // row in `start` (the editor's own lookup). Field texts are used as they are: no
    // trimming, letter case kept; only invisible marks of no width at their ends go
    // (ControlCharacters::withoutInvisibleEnds).
    //
    // The deleted-ingredient marker text is no ingredient name, nor is a text that
    // isNoIngredientName tells, nor a unit isNoUnitName tells: when a field holds one,
    // nothing at all is added, `refusal` says why and the answer is `start` with
    // itsOKtoAddRecipe false, so the sheet can ask for a real name.
    static AdditionAnswer doAdd(AdditionFields &fields, const AdditionAnswer &start,
                                Refusal *refusal = nullptr);

    // Whether a unit's name is no name: without a letter (":", "/", "1"), or beginning
    // with a number ("12 inch").
    static bool isNoUnitName(const QString &name);
    // Whether an ingredient's name is no name: without a letter or a digit (":", "..."),
    // beginning with a sign that parts an amount from a name (": apples", "/ 1 tsp
    // vanilla"), or with a number standing alone as an amount's ("1 big salt", "1.5e2 g
    // salt"). Names with a number of their own pass: "7up", "2% milk", "00 flour",
    // "five-spice powder", "Farina 00", "ground beef 80/20".
    static bool isNoIngredientName(const QString &name);

    // Whether a text is the deleted-ingredient marker (letter case ignored), which no
    // dictionary entry may be named.
    static bool isDeletedMarker(const QString &name);
};
