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
    enum class Refusal { None, DeletedMarkerAsIngredient };

    // Completes an empty unit form from the other, adds each part whose field is not
    // empty to its dictionary unless the dictionary already finds it, and answers the
    // rows the dictionaries give for the texts; a part whose field is empty keeps the
    // row in `start` (the editor's own lookup). Field texts are used as they are: no
    // trimming, letter case kept.
    //
    // The deleted-ingredient marker text is no ingredient name: when the ingredient
    // field holds it, nothing at all is added, `refusal` says why and the answer is
    // `start` with itsOKtoAddRecipe false, so the sheet can ask for a real name.
    static AdditionAnswer doAdd(AdditionFields &fields, const AdditionAnswer &start,
                                Refusal *refusal = nullptr);

    // Whether a text is the deleted-ingredient marker (letter case ignored), which no
    // dictionary entry may be named.
    static bool isDeletedMarker(const QString &name);
};
