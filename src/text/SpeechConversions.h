#pragma once

#include <QString>

// Amounts, times and unit names as words for the speech synthesiser, so a recipe is
// read as "one half" and "1 hour 30 minutes" rather than as digits and a clock time.
// Pure functions of their argument.
class SpeechConversions
{
public:
    // A "-" becomes " and ", the common fractions become words ("1/2" " one half "),
    // the first of each that stands whole (not the "1/2" of "1/24"); any other fraction
    // left is read as a count of parts ("3/8" "3 eighths", "1/32" "1 thirty-second",
    // "11/2" "11 halves"); one whose denominator names no part as "over" ("5/1").
    // Blanks are kept as they fall, doubled ones included: the synthesiser ignores them.
    static QString convertQtyForSpeech(const QString &qty);
    // "1:30" becomes "1 hour 30 minutes", "0:45" "45 minutes". A text without exactly
    // one colon is returned as it is; one whose two sides are not both numbers is
    // returned empty.
    static QString convertTimeForSpeech(const QString &time);
    // "tbl" (any letter case) becomes "tablespoon"; every other unit name stays.
    static QString convertMeasureForSpeech(const QString &measure);
};
