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
    // The count the line holds before the name, no unit between (the sheet shows it
    // not): what tells "100 Grand bars" after "12" a name of its own.
    QString countBefore = {};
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
        // A unit of measure the units dictionary holds, alone ("Tbsp", "g", "Zehe"): the
        // line's amount, never its ingredient.
        UnitAsIngredient,
        // A name with a quantity beside it ("onion or 2 shallots", "butter plus 3/4 cup",
        // "lime cut into 6 wedges", "10fl oz fish stock"): the name alone is the entry.
        QuantityBesideName,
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

    // Why the sheet's fields cannot be added as they stand (Refusal::None: they can),
    // by the rules doAdd refuses with, in its order.
    static Refusal refusalFor(const AdditionFields &fields);

    // Whether a unit's name is no name: without a letter (":", "/", "1") unless it is a
    // sign cooks measure by ("%", "°", "#"), or beginning with a number ("12 inch").
    static bool isNoUnitName(const QString &name);
    // A sign that a cook writes as a unit: "%" (of the flour, of fat), "°", "#" (pounds).
    static bool isUnitSign(const QString &name);
    // Whether an ingredient's name is a quantity or a sign rather than a name: without a
    // letter ("000", "2,75", "1/2", ":"), beginning with a sign that parts an amount from
    // a name (": apples", "/ 1 tsp vanilla") or with a unit sign ("% salt"), or beginning
    // with an amount as the amount rule reads one: a fraction, a range, a decimal or a
    // number of several parts ("1/2 cup milk", "2-3 apples", "1,5 kg flour", "1.5e2 g
    // salt"), or a count followed by a unit or a size ("5 g butter", "1 big salt") or by
    // an ingredient the dictionary holds ("3 eggs"). A count of what the name names, in
    // any language, before it or run into its counter after it, is the grammar's to tell
    // (AmountGrammar::countsName): "2 ripe avocados", "3 Eier", "2 cipolle", "two eggs",
    // "\u5375 2\u500B" hold one; "7 spice", "1000 Island dressing", "3 Musketeers bar",
    // "0 fat Greek yogurt", "7up", "2% milk", "00 flour", "5-spice powder", "Farina 00"
    // and "ground beef 80/20" own their number. A name the ingredients dictionary holds
    // always passes, and so does a name the line reader reads after `countBefore` as
    // the count's (AmountGrammar::namedAfterCount): "100 Grand bars" after "12", when
    // the dictionary holds "Grand bars"; typed alone, it is 100 of them.
    static bool isNoIngredientName(const QString &name, const QString &countBefore = QString());
    // Whether a name holds a quantity that a page or the cook wrote beside it: an
    // alternative or an addition with its amount ("onion or 2 shallots", "sugar minus 2
    // tablespoons"), a preparation that holds a number ("lime cut into 6 wedges"), a
    // measure before, within or after it ("10fl oz fish stock", "calf's liver 225g
    // each", "beer 250"). Numbers of the name's own pass ("whole or 2% milk", "plain or
    // '00' flour", "Mehl Type 405", "ground beef 80/20"), as does a name the ingredients
    // dictionary holds.
    static bool holdsQuantityBesideName(const QString &name);
    // Whether a name is only a unit of measure the units dictionary holds ("Tbsp", "g",
    // "EL", "pizzico") and no ingredient the ingredients dictionary holds ("cloves").
    static bool isUnitAlone(const QString &name);

    // Whether a text is the deleted-ingredient marker (letter case ignored), which no
    // dictionary entry may be named.
    static bool isDeletedMarker(const QString &name);
};
