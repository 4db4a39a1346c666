#pragma once

#include <QString>

// Where a number in a text begins and ends, and what it reads as: the one scanner of
// numbers behind every reading of an amount (the amount rule of RecipeScaling, the
// leading number of AppCore, the values the fraction and an ingredient line read).
// Two readers that found different ends for one number would show, speak and sum one
// amount in two ways.
struct AmountNumber
{
    // Where the number ends; equal to where the scan started when no number starts there.
    qsizetype end = 0;
    // The number as the fraction reads it: "1-1/2", "3/4", "1.5" ("1,5" and "1.5."
    // alike), "1500" ("1,500").
    QString plain;
    // A decimal comma stands for the point in it ("1,5").
    bool decimalComma = false;
    // Thousands parted by plain blanks ("12 345").
    bool blankThousands = false;
    // Typed with a sign ("-1"): no amount a cook measures.
    bool signedNumber = false;
    // A fraction over 0 ("1/0", "0/0") or of decimals ("1/0.5"): no value a cook can
    // measure either.
    bool badFraction = false;
    // One mark before three digits that nothing after it decides ("1,250" alone: a
    // thousand and more, or one and a quarter): AmountGrammar::numberAt.
    bool twoWays = false;
    // A mixed number: where its whole part ends and where its fraction begins ("1 and 1/2":
    // 1 and 6); -1 for any other number.
    qsizetype wholeEnd = -1;
    qsizetype fractionFrom = -1;

    bool found(qsizetype from) const { return end > from; }
    bool mixed() const { return fractionFrom >= 0; }
    // Whether the number is one a cook measures out.
    bool measurable() const { return !signedNumber && !badFraction && !twoWays; }

    // The decimal number at `from`: digits, and at most one decimal point or decimal comma
    // followed by digits ("1.5", "1,5", ".5"; a point may end it, "2."). With `commas`, a
    // comma before exactly three digits groups thousands ("1,500", "12,345,678") unless it
    // follows a lone 0 ("0,750" is three quarters); so does a no-break or thin space after
    // one to three digits ("12 345" written with U+00A0, U+2009, U+202F or U+2007), the
    // way typeset pages write thousands; without `commas`, either ends the number. A plain
    // blank is read by `at` (blankGroupsEnd), not here.
    // Returns `from` when no number starts there.
    static qsizetype decimalEnd(const QString &text, qsizetype from, bool *decimalComma = nullptr,
                                bool commas = true);
    // A decimal at `from` ("2", "1.5", "1,5", "1,500").
    static AmountNumber decimalAt(const QString &text, qsizetype from);
    // A fraction at `from` ("3/4", "3⁄4", "½"), also with blanks around its bar when it is
    // a fraction a cook measures by: whole terms in lowest terms, the top less than the
    // bottom, the bottom under 100 ("1 / 2", "3 /4"; "250 / 500", "10 / 12", "4 / 6" and
    // "3 / 2" are no such fraction, but two amounts to choose from).
    static AmountNumber fractionAt(const QString &text, qsizetype from);
    // The number at `from`: a whole number (a thousand parted by plain blanks too, "12 345"
    // and "1 000 000": blankGroupsEnd), a decimal or a fraction, or a mixed number,
    // its whole part and fraction joined by nothing ("1½"), blanks ("1 1/2", also a
    // no-break or thin space), a dash with or without blanks ("1-1/2", "1 - 1/2") or
    // " and " in any language whose units the program ships ("1 and 1/2", "1 e 1/2":
    // mixedAndEnd); with `signAllowed`, after a sign.
    static AmountNumber at(const QString &text, qsizetype from, bool signAllowed);

    // Where a whole number of one to three digits at `from`, ending at `end`, goes on in
    // groups of three digits after single plain blanks ("12 345", "1 234 567"), the groups
    // standing alone or run into a unit ("1 200g"), but no digit, bar, dash or decimal
    // mark joined to the last: a thousand written with a blank. (A count and the size of its packages, "2 400 g
    // cans", is told apart where the words after the unit are known:
    // RecipeScaling::countedSizeAmount.) A decimal part may follow the last group
    // (blankThousandAt). `end` when no group follows.
    static qsizetype blankGroupsEnd(const QString &text, qsizetype from, qsizetype end);

    // A thousand parted by plain blanks at `from`, whose first group ends at `end`
    // (blankGroupsEnd), with the decimal part that may follow its last group ("1 000,5":
    // 1000.5, a decimal comma); not found when no group follows.
    static AmountNumber blankThousandAt(const QString &text, qsizetype from, qsizetype end);
    // Where the word that joins the whole part of a mixed number to its fraction ends,
    // when one stands at `from` followed by a blank: "and", and the same word in the
    // languages whose units the program ships ("1 e 1/2", "1 i 1/2", "1 y 1/2",
    // "1 und 1/2", "1 et 1/2", "1 en 1/2", "1 og 1/2", "1 och 1/2"); -1 otherwise. It
    // joins only where a fraction follows.
    static qsizetype mixedAndEnd(const QString &text, qsizetype from);
    // "and" or the same word in a language whose units the program ships ("e", "und").
    static bool isAndWord(QStringView word);

    // The most decimal places of a number as the fraction reads it ("0.0625": 4;
    // "1-1/2", "2": 0).
    static int decimalPlaces(QStringView plain);

    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    // A blank between words or numbers: the plain blank, and the no-break, figure, thin
    // and narrow no-break spaces that pasted and typeset text puts there.
    static bool isBlank(QChar c);
    // The blanks that group thousands: all but the plain blank.
    static bool isGroupBlank(QChar c);
    // "/", the fraction slash and the division slash.
    static bool isSlash(QChar c);
    // The hyphen, and the en and em dashes that pasted text puts between numbers.
    static bool isDash(QChar c);
    // "½", "¾" ("⅟" has no denominator and is no number).
    static bool isFractionCharacter(QChar c);
    // A fraction character written out as the fraction it shows ("½" as "1/2").
    static QString plainFraction(QChar c);
    // The decimal text of decimalEnd written with the point the readers know: "1,5" as
    // "1.5", "1,500" as "1500".
    static QString plainDecimal(QStringView number, bool decimalComma);
    // A computed number written plainly, as the readers read it back: whole without a
    // point ("32", "1000"), else with its decimals to six places at most ("7.5",
    // "0.333333"); what is no number at all as "0".
    static QString plainText(double value);
};
