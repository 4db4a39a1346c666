#pragma once

#include <QString>

#include <array>

// The percent-of-daily-value column of the editor's nutrition panel. Seven nutrients have
// a percentage: calories, total fat, saturated fat, cholesterol, sodium, total
// carbohydrate and dietary fiber, in that order.
class NutritionRules
{
public:
    static constexpr int kNutrients = 7;

    // The daily amounts for the basis chosen in the daily-calorie pop-up (index 0 "2000",
    // index 1 "2500"), in the order above.
    static std::array<qint64, kNutrients> dailyAmounts(int basisIndex);

    // The label text for one typed amount: empty for an empty text, else the number the
    // text begins with, read as every amount is read (0 when none; "1,5" one and a half,
    // "1,200" twelve hundred, as the number fields admit them), as a whole percentage of
    // the daily amount, written without digits when it rounds to 0, and followed by "%".
    static QString percentText(const QString &nutrientText, qint64 dailyAmount);
};
