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

qsizetype RecipeScaling::wordsBeforeNumber(const QString &amount)
{
    const qsizetype n = amount.size();
    qsizetype i = 0;
    bool words = false;
    for (;;) {
        while (i < n && amount.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= n)
            return 0; // no number follows the words
        if (startsWithNumber(amount.mid(i)))
            return words ? i : 0;
        words = true;
        while (i < n && amount.at(i) != QLatin1Char(' '))
            ++i;
    }
}

qsizetype RecipeScaling::rangeTo(const QString &amount)
{
    const qsizetype to = amount.indexOf(QLatin1String("to"), 0, Qt::CaseInsensitive);
    return to >= 0 && startsWithNumber(amount.mid(to + 2)) ? to : -1;
}

bool RecipeScaling::isPlainQuantity(const QString &amount)
{
    return !amount.contains(QLatin1String("to"), Qt::CaseInsensitive)
        && startsWithNumber(AppCore::plainFractions(amount));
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
    const QString plain = AppCore::plainFractions(amount);
    const qsizetype to = rangeTo(plain);
    // A "to" with no number after it joins no range: read as one, its far end would
    // come out as 0.
    if (to < 0 && plain.contains(QLatin1String("to"), Qt::CaseInsensitive))
        return amount;
    const QString low = to < 0 ? plain : plain.left(to);
    const qsizetype words = wordsBeforeNumber(low);
    const fractionClass value = scaledValue(low.mid(words), scale);
    if (value.numerator == 0)
        return amount;
    QString scaled = low.left(words) + value.getString();
    if (to >= 0)
        scaled += QStringLiteral(" to ") + scaledValue(plain.mid(to + 2), scale).getString();
    return scaled;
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
