#pragma once

#include "StructuredAmount.h"

#include <QString>

#include <functional>

// The one grammar of an amount and of the line it begins: its tokens (numbers in every
// notation a cook writes, the units of the Measurements dictionary and the several-word
// units, sizes joined to a unit, package and piece words, the words that join amounts)
// and its productions (a number, a range, a choice, a sum, one amount in two units, a
// second measure, a count of a size, the words before and after). The productions are
// written out in AmountGrammar.cpp, whole and in the order they are tried.
class AmountGrammar
{
public:
    // Whether a word is a unit; without one, the Measurements dictionary
    // (globals::theMeasurements) decides.
    using UnitLookup = std::function<bool(const QString &word)>;

    // The amount that `amount` holds, read with the words after it (its unit and the
    // name): "1 400g" before "tin chopped tomatoes" is one tin of 400 g, "1 200 g"
    // before "chicken breasts" a thousand. Words alone give an amount with no number.
    static StructuredAmount read(const QString &amount, const QString &words = QString(),
                                 const UnitLookup &known = UnitLookup());
    // The amount a line begins with, read as far as it goes (end says where it stops),
    // a portion's size after the name too ("2 Schnitzel à ca. 125 g": two of 125 g).
    static StructuredAmount readLine(const QString &line, const UnitLookup &known = UnitLookup());

    // A word that counts packages or pieces bought by their size, singular or plural
    // ("cans", "tin", "bars", "breast"); and whether it is a plural.
    static bool isPackageWord(const QString &word);
    static bool isPluralPackageWord(const QString &word);
    // A unit written in several words or in another language's short form that the
    // dictionary does not hold in that spelling ("c. de sopa", "c. à café", "colheres (de
    // chá)", "cucharada sopera") as the unit it stands for ("tablespoon", "teaspoon"; the
    // cup of "xícara (chá)" keeps its word, "xícara"); empty otherwise.
    static QString unitPhrase(const QString &words);
    // The line with every such unit written as the one word of the unit it stands for:
    // "1 c. à soupe d'huile" is "1 tablespoon d'huile".
    static QString withUnitPhrasesAsWords(const QString &line);
    // Whether a name holds a count of what it names, by number agreement: before it in
    // any language the dictionaries show ("3 Eier", "2 cipolle", "two eggs", "1 lemon,
    // juiced", "2 ripe avocados") or after it run into a counter ("\u5375 2\u500B").
    // A number the name owns passes: "7 spice", "3 Musketeers bar", "1000 Island
    // dressing", "1 percent milk".
    static bool countsName(const QString &name);
    // Where the count ends in a word of a count run into its counter ("3\u500B",
    // "2count"); 0 for any other word.
    static qsizetype countBeforeCounter(const QString &word);
    // How many of `small` one `large` holds when both measure one kind (pound and ounce:
    // 16; kilogram and gram: 1000), by the dictionary's singulars; 0 otherwise.
    static qint64 unitsIn(const QString &large, const QString &small);
};
