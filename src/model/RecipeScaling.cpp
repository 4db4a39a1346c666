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

namespace {

// The number of an amount is read on the text as typed, so that the words around it
// come back exactly as typed; the number itself is read by the fraction (which knows
// "1 1/2", "1½" and "1-1/2" as the same one and a half).

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isSlash(QChar c)
{
    // The fraction slash and the division slash stand for "/" (AppCore::plainFractions).
    return c == QLatin1Char('/') || c.unicode() == 0x2044 || c.unicode() == 0x2215;
}

// "½", "¾" ("⅟" has no denominator and is no number).
bool isFractionCharacter(QChar c)
{
    if (c.decompositionTag() != QChar::Fraction)
        return false;
    const QString parts = c.decomposition();
    const qsizetype slash = parts.indexOf(QChar(0x2044));
    return slash > 0 && slash + 1 < parts.size();
}

// The end of digits with at most one point at `i`; `i` when no digit is there.
qsizetype decimalEnd(const QString &s, qsizetype i)
{
    qsizetype j = i;
    bool digits = false;
    bool point = false;
    for (; j < s.size(); ++j) {
        if (isDigit(s.at(j)))
            digits = true;
        else if (s.at(j) == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    return digits ? j : i;
}

// The end of a fraction ("3/4", "½") at `i`; `i` when none starts there.
qsizetype fractionEnd(const QString &s, qsizetype i)
{
    if (i < s.size() && isFractionCharacter(s.at(i)))
        return i + 1;
    const qsizetype top = decimalEnd(s, i);
    if (top == i || top >= s.size() || !isSlash(s.at(top)))
        return i;
    const qsizetype bottom = decimalEnd(s, top + 1);
    return bottom > top + 1 ? bottom : i;
}

// The end of the number at `i`: a whole number, a decimal or a fraction, a mixed number
// ("1-1/2", "1 1/2", "1½") or the fraction's reading of a "-" between two numbers
// ("2-3"); `i` when no number starts there.
qsizetype numberEnd(const QString &s, qsizetype i, bool signAllowed)
{
    const qsizetype n = s.size();
    qsizetype j = i;
    if (signAllowed && j < n && (s.at(j) == QLatin1Char('-') || s.at(j) == QLatin1Char('+')))
        ++j;
    qsizetype first = fractionEnd(s, j);
    const bool fraction = first > j;
    if (!fraction)
        first = decimalEnd(s, j);
    if (first == j)
        return i;
    qsizetype k = first;
    while (k < n && s.at(k) == QLatin1Char(' '))
        ++k;
    if (k < n && s.at(k) == QLatin1Char('-')) {
        qsizetype from = k + 1;
        while (from < n && s.at(from) == QLatin1Char(' '))
            ++from;
        qsizetype rest = fractionEnd(s, from);
        if (rest == from)
            rest = decimalEnd(s, from);
        return rest > from ? rest : first;
    }
    if (!fraction) {
        if (const qsizetype f = fractionEnd(s, k); f > k)
            return f;
    }
    return first;
}

// A number joined to a word by "-" ("1-inch", "28-oz") tells a size.
bool sizeFollows(const QString &s, qsizetype end)
{
    return end + 1 < s.size() && s.at(end) == QLatin1Char('-') && s.at(end + 1).isLetter();
}

} // namespace

RecipeScaling::AmountParts RecipeScaling::amountParts(const QString &amount)
{
    AmountParts parts;
    const qsizetype n = amount.size();
    // The words before the number, up to the first word that begins with one.
    qsizetype start = 0;
    qsizetype end = 0;
    for (;;) {
        while (start < n && amount.at(start) == QLatin1Char(' '))
            ++start;
        if (start >= n)
            return parts; // words alone
        end = numberEnd(amount, start, true);
        if (end > start)
            break;
        while (start < n && amount.at(start) != QLatin1Char(' '))
            ++start;
    }
    if (sizeFollows(amount, end))
        return parts;

    qsizetype rest = end;
    qsizetype k = end;
    while (k < n && amount.at(k) == QLatin1Char(' '))
        ++k;
    if (QStringView(amount).mid(k, 2).compare(QLatin1String("to"), Qt::CaseInsensitive) == 0) {
        qsizetype from = k + 2;
        while (from < n && amount.at(from) == QLatin1Char(' '))
            ++from;
        const qsizetype highEnd = numberEnd(amount, from, false);
        if (highEnd > from) {
            if (sizeFollows(amount, highEnd))
                return parts;
            parts.high = amount.mid(from, highEnd - from);
            rest = highEnd;
        }
    }
    parts.before = amount.left(start);
    parts.low = amount.mid(start, end - start);
    parts.after = amount.mid(rest);
    return parts;
}

bool RecipeScaling::isPlainQuantity(const QString &amount)
{
    const AmountParts parts = amountParts(amount);
    return parts.hasNumber() && !parts.isRange() && parts.before.trimmed().isEmpty()
        && parts.after.trimmed().isEmpty();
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
    if (scale.isOne())
        return amount;
    const AmountParts parts = amountParts(amount);
    if (!parts.hasNumber())
        return amount;
    const fractionClass low = scaledValue(parts.low, scale);
    // A number that reads as 0 ("0", "0/4") stays as typed rather than turn into "0/1".
    if (low.numerator == 0)
        return amount;
    QString scaled = parts.before + low.getString();
    if (parts.isRange())
        scaled += QStringLiteral(" to ") + scaledValue(parts.high, scale).getString();
    return scaled + parts.after;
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
