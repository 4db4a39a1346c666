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
    // A range ("1 to 2", "to" in any letter case) is scaled end by end. An amount, or
    // the low end of a range, that reads as no number comes back as typed.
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

    // The text with its first "-" replaced by `join`; unchanged without one.
    static QString joinFirstDash(const QString &text, const QString &join);
};
