#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Splits one line of an ingredient list found on a web page or in a text file
// ("1 1/2 cups flour, sifted") into the parts the recipe editor's entry fields take:
// amount (quantity and unit of measure), ingredient and preparation, or recognises it as
// a divider label ("Frosting:"). The amount a line begins with is read as every amount
// of the program is read (RecipeScaling) and taken whole, what the amount rule leaves as
// written beside its number included, so the page shows and scales what the import took
// and no number of the amount becomes part of an ingredient's name; the rest of the line
// is split by a fixed set of word rules. The editor then looks
// the parts up in its dictionaries and asks about what they lack.
//
// Pages write the same line many ways, and each is read as the cook means it: an
// amount after the name ("Beurre doux : 120 g", "Brown sugar 1 cup packed"), a second
// amount or a size in brackets ("½ cup (113g) butter", "2 (12 inch) crusts"), which is
// kept out of every name as the line's note, words in brackets as the preparation
// ("Paprika (for serving)"), a sum kept whole in the amount ("2 cups plus 2
// tablespoons"), and units only as whole words ("dashi" holds no "dash"). Nothing is
// multiplied but a count of packages by their size ("2 (15 ounce) cans").
//
// Words are the fields between single blanks; searches and comparisons ignore letter
// case.
class IngredientLineParser
{
public:
    struct Parts {
        bool isLabel = false;
        QString label;       // a divider label: the whole line, colon included
        QString quantity;    // the amount's text as the amount rule stores it: "2", "1-1/2",
                             // "2–3", "1,5", "about 2", "1 000 000", "250 / 500", "2 x 400"
                             // (of "2 400 g cans"), "5 ml / 1"; a count times a size in
                             // brackets ("32"); or an amount word ("pinch")
        QString unit;        // a unit the units dictionary holds, else empty
        QString ingredient;
        QString preparation;
        // What the line says beside its amount that belongs in no dictionary: a second
        // amount or a size in brackets ("113g", "1.5 litres/50 fl oz", "12 inch"), an
        // alternative or an addition with its own amount ("or 2 shallots", "plus 3/4
        // cup"), a measure the page left beside the name ("15fl oz", "250 mL").
        QString note;

        // What the editor's Amount field gets: the quantity, and the unit after a blank.
        QString amount() const;
    };

    // Whether the units dictionary holds a unit of that name.
    using UnitLookup = std::function<bool(const QString &unit)>;

    // Whether the ingredients dictionary holds an ingredient of that name.
    using NameLookup = std::function<bool(const QString &name)>;

    // One trimmed, non-empty line. The second form asks the program's units and
    // ingredients dictionaries. A unit word that begins a name the ingredients know
    // ("whole chicken", "bouquet garni") is the name's, not the unit.
    static Parts parse(const QString &line, const UnitLookup &isKnownUnit, const NameLookup &isKnownName = {});
    static Parts parse(const QString &line);

    // True when no word of the text is numeric (also for the empty text).
    static bool containsNoNumbers(const QString &text);
    // The whole word reads as a decimal number ("2", "1.5", "-3"; not "1/2", "4:").
    static bool isNumericWord(const QString &word);
    // Word n (from 1) of the text, empty past the last.
    static QString word(const QString &text, int n);
    // Fraction characters ("½", "1½", the fraction slash in "1⁄2") written as the
    // fractions the rules read ("1/2", "1-1/2", "1/2"), as AppCore::plainFractions does
    // for every amount; a fraction run into a word ("½cup") is parted from it.
    static QString withPlainFractions(const QString &line);
    // The note as the recipe's notes keep it: "unsalted butter: 113g"; empty without one.
    static QString noteLine(const Parts &parts);
    // What the cook is told of the lines of a block that name no ingredient and so were
    // not added ("2 cups"), each on a line of its own.
    static QString linesWithoutNameMessage(const QStringList &lines);
    static QString linesWithoutNameExplanation();
    // What the cook is told of the lines of a block that were not added because the
    // cook declined their new dictionary entries (Don't Add), each on a line of its own.
    static QString linesDeclinedMessage(const QStringList &lines);
    static QString linesDeclinedExplanation();
    // A product written as a plain number: whole without a point ("32"), else with its
    // decimals ("7.5").
    static QString numberText(double value);
};
