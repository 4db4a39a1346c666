#include "NutritionRules.h"

#include "model/AppCore.h"

std::array<qint64, NutritionRules::kNutrients> NutritionRules::dailyAmounts(int basisIndex)
{
    if (basisIndex == 1)
        return {2500, 80, 25, 300, 2400, 375, 30};
    return {2000, 65, 20, 300, 2400, 300, 25};
}

QString NutritionRules::percentText(const QString &nutrientText, qint64 dailyAmount)
{
    if (nutrientText.isEmpty())
        return QString();
    if (dailyAmount == 0)
        return QStringLiteral("%");
    // The number as every amount is read: "1,5" is one and a half, as "1.5" is.
    const double number = AppCore::leadingNumber(AppCore::plainNumbers(nutrientText));
    const qint64 percent = AppCore::roundToInteger(number / double(dailyAmount) * 100.0);
    // A percentage that rounds to nothing shows the sign alone.
    return (percent == 0 ? QString() : QString::number(percent)) + QLatin1Char('%');
}
