#include "fractionClass.h"

#include "AmountGrammar.h"
#include "AppCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
__extension__ typedef __int128 Wide;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The lowest-terms rule of the fractions: Euclid's search with remainders that take the
// sign of the dividend; the terms are divided only when the divisor found exceeds 1
// (so -3/6 stays as it is).
void reduceWide(Wide &n, Wide &d)
{
    Wide a = n;
    Wide b = d;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    if (a > 1) {
        n /= a;
        d /= a;
    }
}

bool fits(Wide v) { return v >= Wide(kMin) && v <= Wide(kMax); }

// Stores a result that may exceed 64 bits: scaled down until both terms fit, keeping
// the value as nearly as the integers allow.
void storeClamped(Wide n, Wide d, qint64 &numerator, qint64 &denominator)
{
    while (!fits(n) || !fits(d)) {
        n /= 2;
        d /= 2;
    }
    if (d == 0) // a value too large for any denominator: the whole part alone
        d = 1;
    numerator = qint64(n);
    denominator = qint64(d);
}
} // namespace

void fractionClass::set(qint64 num, qint64 den)
{
    if (!AppCore::appAssert(den != 0, 40, 10))
        return;
    numerator = num;
    denominator = den;
    preferFraction = true;
}

void fractionClass::setDecimal(double value)
{
    if (!std::isfinite(value))
        value = std::isnan(value) ? 0.0 : (value > 0 ? double(kMax) : double(kMin));
    const qint64 w = AppCore::toInteger(value);
    float f = float(value - double(w));
    float d = 1.0f;
    AppCore::scaleFraction(&f, &d);
    numerator = AppCore::toInteger(double(f) + double(w) * double(d));
    denominator = AppCore::toInteger(d);
    preferFraction = false;
}

void fractionClass::setString(const QString &text)
{
    // The amount's numbers are written plainly first ("1 1/2" as "1-1/2", "1,5" as
    // "1.5"), then read as a stored quantity is.
    *this = AmountGrammar::storedQuantity(AppCore::plainNumbers(text));
}

void fractionClass::addTo(const fractionClass &other)
{
    Wide n = Wide(other.getNumerator()) * denominator + Wide(other.getDenominator()) * numerator;
    Wide d = Wide(denominator) * other.getDenominator();
    reduceWide(n, d);
    storeClamped(n, d, numerator, denominator);
}

void fractionClass::multiplyBy(const fractionClass &other)
{
    Wide n = Wide(numerator) * other.getNumerator();
    Wide d = Wide(denominator) * other.getDenominator();
    reduceWide(n, d);
    storeClamped(n, d, numerator, denominator);
}

QString fractionClass::getFraction() const
{
    if (denominator == 0) // never given a value
        return QString::number(numerator) + QStringLiteral("/0");
    const Wide q = Wide(numerator) / denominator;
    const Wide r = Wide(numerator) - q * denominator;
    const QString den = QString::number(denominator);
    if (q == 0)
        return QString::number(numerator) + QLatin1Char('/') + den;
    const QString whole = fits(q) ? QString::number(qint64(q))
                                  : QString::number(double(q), 'f', 0); // kMin / -1 only
    if (r == 0)
        return whole;
    return whole + QLatin1Char('-') + QString::number(qint64(r)) + QLatin1Char('/') + den;
}

double fractionClass::getDecimal() const
{
    return double(numerator) / double(denominator);
}

void fractionClass::reduce()
{
    Wide n = numerator;
    Wide d = denominator;
    reduceWide(n, d);
    storeClamped(n, d, numerator, denominator);
}

QString fractionClass::getString() const
{
    return getString(3);
}

QString fractionClass::getString(int places) const
{
    if (preferFraction)
        return getFraction();
    // A cook reads a decimal to the gram or the millilitre: a third of 0.5 is 0.167,
    // never 0.16666666666666666. What the places would write as 0 is written as the
    // fraction it is rather than as nothing.
    places = std::clamp(places, 0, 9);
    qint64 unit = 1;
    for (int p = 0; p < places; ++p)
        unit *= 10;
    if (denominator == 0) // never given a value
        return QString::number(getDecimal(), 'f', places);
    // The places are rounded from the fraction itself, half away from zero: the double
    // nearest 999/2000 lies just below 0.4995 and would be written 0.499.
    Wide n = numerator;
    Wide d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const bool negative = n < 0;
    const Wide magnitude = negative ? -n : n;
    const Wide scaled = (magnitude * unit * 2 + d) / (d * 2);
    const Wide whole = scaled / unit;
    QString text = (negative ? QStringLiteral("-") : QString())
        + (fits(whole) ? QString::number(qint64(whole)) : QString::number(double(whole), 'f', 0));
    if (places > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(qint64(scaled % unit), places, 10, QLatin1Char('0'));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    if (text == QLatin1String("0") && numerator != 0 && denominator != 0)
        return getFraction();
    return text;
}
