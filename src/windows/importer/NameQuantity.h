#pragma once

#include <QString>

#include <functional>

// The numbers an ingredient's name may hold, told apart: a number of the name's own
// ("2% milk", "00 flour", "7-Up", "V-8 Juice", "Sweet 100's") from a quantity that a
// page wrote beside the name and that no dictionary entry should carry ("onion or 2
// shallots", "butter plus 3/4 cup", "lime cut into 6 wedges", "10fl oz fish stock").
// The import's line reader asks where such a quantity begins, to move it out of the
// name; the editor's Confirm Additions asks whether a typed name holds one.
class NameQuantity
{
public:
    using UnitLookup = std::function<bool(const QString &unit)>;

    // Whether a word that holds a digit is a number of the name's own: a content in
    // percent ("2%", "60-70%", "1" before "percent"), a flour's grade "00" (quoted or
    // not), a number joined by a hyphen or an apostrophe to a word that is no unit or
    // length ("7-Up", "V-8", "7-Grain", "U-10", "100's"). A size ("8-ounce",
    // "1/2-inch") is no such number.
    static bool isOwnNumber(const QString &word, const QString &next, const UnitLookup &known);
    // Whether any word of the name holds a digit that is no number of its own.
    static bool holdsQuantity(const QString &name, const UnitLookup &known);

    // Where a second amount joined to the name begins: the joining word of an
    // alternative or an addition followed by a quantity ("onion or 2 shallots", "or 2
    // large bananas", "butter plus 3/4 cup", "sugar minus 2 tablespoons", "salt and 1/2
    // teaspoon pepper", "sea salt/1 teaspoon table salt", "chicken —12 to 15 wings"),
    // words for "about" or "scant" allowed before the number. -1 when there is none;
    // "whole or 2% milk" holds none.
    static qsizetype joinedAmountAt(const QString &name, const UnitLookup &known);
    // Where a preparation that holds a number begins, after at least one word of the
    // name: "lime cut into 6 wedges", "egg yolk beaten with 1 tablespoon milk", "zucchini
    // about 8 ounces", "fennel in 1/4-inch dice". -1 when there is none.
    static qsizetype numberedPreparationAt(const QString &name, const UnitLookup &known);
    // Where a measure within the name begins, after at least one word of it: a number
    // run into a unit or followed by one, a range of them included ("calf's liver 225g
    // each", "cucumbers 3 to 4 inches long"). -1 when there is none.
    static qsizetype measureAt(const QString &name, const UnitLookup &known);
    // The length of a measure the name begins with, an unclosed bracket or the upper
    // end's "to" before it included: "(235 ml sour milk", "10fl oz fish stock", "pints3/4
    // fl oz beef stock", "to 1 tablespoon olive oil" (of "2 teaspoons to 1 tablespoon").
    // 0 when it begins with none.
    static qsizetype leadingMeasureLength(const QString &name, const UnitLookup &known);

    // A word of size alone: "small", "large", "medium-size".
    static bool isSizeWord(const QString &word);
    // Whether the words are a name: at least one word with a letter that is no
    // describing word, a joining word or a unit alone.
    static bool isSoundName(const QString &name, const UnitLookup &known);
};
