#pragma once

#include <QString>

#include <functional>

// The words of an amount that are read as numbers before the amount is taken apart
// (the units of several words are the grammar's, AmountGrammar::unitPhrase): counts written
// as words or with a times sign before them ("a dozen", "two", "x2"), halves in words
// ("1 e meia colher", "half a cup"). The one reader of them that the editor's Amount and
// the import ask, so that an amount typed and the same amount imported read alike.
// Words are compared ignoring letter case.
class AmountWords
{
public:
    using UnitLookup = std::function<bool(const QString &unit)>;

    // A count written as a word or with a times sign before it: "x2 eggs" is "2 eggs",
    // "a dozen" "1 dozen", "half a cup" "1/2 cup", "two eggs" "2 eggs", "1 e meia colher"
    // "1-1/2 colher". An article counts only before a unit: "an onion" stays. `known`:
    // whether a word is a unit.
    static QString withCountWords(const QString &line, const UnitLookup &known);
    // The units of several words as the grammar reads them
    // (AmountGrammar::withUnitPhrasesAsWords), then the counts in words.
    static QString read(const QString &amount, const UnitLookup &known);

    // The count a word writes ("two" 2, "Sixteen" 16, "thirty-two" 32), from one to
    // ninety-nine; 0 for any other word.
    static qint64 countOf(const QString &word);
    // The word a whole count is written in where digits would run into a number after it
    // ("Two 1/2-inch pieces"), capitalised as a line begins it; empty past ninety-nine,
    // which is written in digits.
    static QString countWord(qint64 count);
    // "dash", "pinch", "smidge" and their plurals, as whole words.
    static bool isAmountWord(const QString &word);
    // Whether the whole word is one number as amounts are read ("2", "1.5", "1,5", "1/2",
    // "1-1/2", "2-3").
    static bool isNumberWord(const QString &word);
};
