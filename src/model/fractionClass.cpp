#include "fractionClass.h"

#include "AmountGrammar.h"
#include "AmountNumber.h"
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
// The decimal the text begins with, read digit by digit: "0.0625" is 625/10000 exactly,
// where the float reading of setDecimal keeps three places (63/1000) and so would round
// the amount before anything is computed from it; what is computed is rounded when it is
// written (getString). Places past the ninth are rounded away; false when the whole part
// is too long for the integers, for the float reading to take over.
bool readDecimal(const QString &text, qint64 &numerator, qint64 &denominator)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const qsizetype end = AmountNumber::decimalEnd(text, i, nullptr, false);
    const QStringView number = QStringView(text).mid(i, end - i);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    QStringView whole = point < 0 ? number : number.left(point);
    QStringView places = point < 0 ? QStringView() : number.mid(point + 1);
    while (!places.isEmpty() && places.back() == QLatin1Char('0'))
        places.chop(1);
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole = whole.mid(1);
    constexpr qsizetype kMostPlaces = 9;
    if (whole.size() + std::min(places.size(), kMostPlaces) > 18)
        return false;
    const bool roundUp = places.size() > kMostPlaces && places.at(kMostPlaces) >= QLatin1Char('5');
    places = places.left(kMostPlaces);
    qint64 n = 0;
    for (const QChar c : whole)
        n = n * 10 + (c.unicode() - u'0');
    qint64 d = 1;
    for (const QChar c : places) {
        n = n * 10 + (c.unicode() - u'0');
        d *= 10;
    }
    if (roundUp)
        ++n;
    numerator = negative ? -n : n;
    denominator = d;
    return true;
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
    preferFraction = true;
    const QString amount = AppCore::plainNumbers(text);

    // A number that runs on into letters and digits ("1.5e2", "1e3") is no amount a cook
    // measures, as the grammar reads it: nothing, as a text of words reads.
    qsizetype first = 0;
    while (first < amount.size() && (amount.at(first) == QLatin1Char(' ') || amount.at(first) == QLatin1Char('\t')
                                     || amount.at(first) == QLatin1Char('-') || amount.at(first) == QLatin1Char('+')))
        ++first;
    if (AmountGrammar::numberAt(amount, first).runsOn) {
        numerator = 0;
        denominator = 1;
        return;
    }

    // A range is worth its larger end ("2 to 3", "2-3", "1/2 to 1"), as the grammar reads
    // a range: never a mixed number of its two ends, nor the "to" of a word.
    if (const AmountGrammar::Range range = AmountGrammar::rangeAt(amount); range.found) {
        const fractionClass &larger = range.high.getDecimal() >= range.low.getDecimal() ? range.high : range.low;
        numerator = larger.numerator;
        denominator = larger.denominator;
        preferFraction = larger.preferFraction;
        return;
    }

    QString whole;
    QString rest;
    const qsizetype dash = amount.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        whole = amount.left(dash).trimmed();
        rest = amount.mid(dash + 1);
    } else if (amount.contains(QLatin1Char('/'))) {
        rest = amount;
    } else if (amount.contains(QLatin1Char('.'))) {
        if (readDecimal(amount, numerator, denominator))
            preferFraction = false;
        else
            setDecimal(AppCore::leadingNumber(amount));
        return;
    } else {
        whole = amount;
    }

    const double wholeValue = AppCore::leadingNumber(whole);
    if (rest.isEmpty()) {
        numerator = AppCore::toInteger(wholeValue);
        denominator = 1;
        return;
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString top = rest.left(slash).trimmed();
        const QString bottom = rest.mid(slash + 1).trimmed();
        // A denominator that truncates to 0 (as in "1/0.5") never becomes the
        // denominator: the whole part stands alone.
        const qint64 den = AppCore::toInteger(AppCore::leadingNumber(bottom));
        if (den == 0) {
            numerator = AppCore::toInteger(wholeValue);
            denominator = 1;
        } else {
            denominator = den;
            numerator = AppCore::toInteger(wholeValue * double(den) + AppCore::leadingNumber(top));
        }
        return;
    }
    numerator = AppCore::toInteger(std::max(wholeValue, AppCore::leadingNumber(rest)));
    denominator = 1;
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
