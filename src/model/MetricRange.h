#pragma once

#include <QString>

// A range whose two ends are measured in two metric units of one kind ("800g-1kg",
// "750 ml - 1 litre"), as pages print a range that crosses a thousand. The amount rule
// reads one unit after a range, so such a range is written with both ends in the
// smaller unit ("800-1000g"): the range the cook meant, which scales and sums whole.
// The editor's Amount and the import's line reader ask it before they read an amount.
class MetricRange
{
public:
    // The text with the range it begins with (after a count and its times sign, "1 x
    // 800g-1kg") written in one unit, the rest as it was. A text that begins with no such
    // range (one unit, "1-2 kg"; units of two kinds; a range that does not rise,
    // "1kg-800g") comes back as it is.
    static QString inOneUnit(const QString &text);
    // How many of its kind's smallest unit a metric unit as pages write it holds ("kg":
    // 1000, "cl": 10), and its kind ('g' for weight, 'l' for volume); 0 for any other word.
    static double size(const QString &unit, char *kind);
};
