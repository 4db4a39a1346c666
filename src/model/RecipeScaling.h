#pragma once

#include <QString>

class fractionClass;

// Scaling a recipe's amounts and servings by a factor, the one rule for everything that
// shows a recipe scaled: the drawn page, the recipe as text, the text for speech.
// A text that is no number is never turned into one: it stays as typed.
class RecipeScaling
{
public:
    // An amount multiplied by the scale, written as the fraction writes it ("1-1/2").
    // A range ("1 to 2", "to" in any letter case) is scaled end by end. Words before the
    // number stay as typed and only the number is scaled ("about 1-1/2" doubled is
    // "about 3"). An amount that reads as no number, and one whose "to" has no number
    // on either side ("to taste", "2 to", "2 cans (to drain)"), comes back as typed.
    static QString scaleAmount(const QString &amount, const fractionClass &scale);
    // The value of an amount that is no range, multiplied by the scale. A mixed number
    // typed with a blank ("1 1/2") is one and a half; a text that reads as no number is
    // 0 (numerator 0).
    static fractionClass scaledValue(const QString &amount, const fractionClass &scale);

    // The servings text scaled: "8-12 (scaled from 4-6)". The number each part begins
    // with is scaled and rounded to a whole number; only the text before the first "-"
    // and the text between the first and second "-" are read. `rangeJoin` stands
    // between the two scaled numbers and in place of the first "-" of the text in the
    // brackets (" to " when the line is spoken). A text whose part does not begin with
    // a number is not scaled: it comes back as typed, its first "-" joined the same way.
    static QString scaledServes(const QString &serves, const fractionClass &scale,
                                const QString &rangeJoin = QStringLiteral("-"));

    // Whether a text begins with a number (leading blanks and a sign allowed).
    static bool startsWithNumber(const QString &text);
    // How many characters of words stand before the number of an amount: 6 for
    // "about 2" and "about 1-1/2", 0 for an amount that begins with its number and for
    // one that holds no number ("a few"). The number decides the amount's value and
    // its unit's form; the words only stand before it.
    static qsizetype wordsBeforeNumber(const QString &amount);
    // Where the "to" of a range stands in an amount (the first "to", any letter case),
    // when a number follows it; -1 when the amount holds no "to" or none that a number
    // follows ("to taste", "2 cans (to drain)").
    static qsizetype rangeTo(const QString &amount);
    // Whether an amount is a quantity that adds up with others: it begins with a number
    // (a fraction character counts) and is no range. "about 2", "a few", an empty amount
    // and "1 to 2" are not.
    static bool isPlainQuantity(const QString &amount);

    // The text with its first "-" replaced by `join`; unchanged without one.
    static QString joinFirstDash(const QString &text, const QString &join);
};
