#include "RecipeScaling.h"

#include "AppCore.h"
#include "fractionClass.h"

// A mixed number written with a blank ("1 1/2") is read as one number, as every amount
// is: doubled, it is "3".
fractionClass RecipeScaling::scaledValue(const QString &amount, const fractionClass &scale)
{
    fractionClass work;
    work.setString(amount);
    work.multiplyBy(scale);
    return work;
}

bool RecipeScaling::startsWithNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('.'))
        ++i;
    return i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
}

QString RecipeScaling::joinFirstDash(const QString &text, const QString &join)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return text;
    return text.left(dash) + join + text.mid(dash + 1);
}

QString RecipeScaling::scaleAmount(const QString &amount, const fractionClass &scale)
{
    const qsizetype to = amount.indexOf(QStringLiteral("to"), 0, Qt::CaseInsensitive);
    if (to < 0) {
        const fractionClass value = scaledValue(amount, scale);
        return value.numerator != 0 ? value.getString() : amount;
    }
    const fractionClass low = scaledValue(amount.left(to), scale);
    if (low.numerator == 0)
        return amount;
    return low.getString() + QStringLiteral(" to ") + scaledValue(amount.mid(to + 2), scale).getString();
}

QString RecipeScaling::scaledServes(const QString &serves, const fractionClass &scale, const QString &rangeJoin)
{
    auto scaledPart = [&scale](const QString &part, QString *out) {
        if (!startsWithNumber(part))
            return false;
        const double value = AppCore::leadingNumber(part) * scale.getDecimal();
        *out = QString::number(AppCore::roundToInteger(value));
        return true;
    };

    const QString asTyped = joinFirstDash(serves, rangeJoin);
    QString scaled;
    const qsizetype dash = serves.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        if (!scaledPart(serves, &scaled))
            return asTyped;
    } else {
        const QString first = serves.left(dash);
        const QString second = serves.mid(dash + 1).section(QLatin1Char('-'), 0, 0);
        QString low, high;
        if (!scaledPart(first, &low) || !scaledPart(second, &high))
            return asTyped;
        scaled = low + rangeJoin + high;
    }
    return scaled + QStringLiteral(" (scaled from ") + asTyped + QLatin1Char(')');
}
