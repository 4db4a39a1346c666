#pragma once

#include <QString>

// A fraction used to scale amounts. Not kept in lowest terms: only reduce, addTo and
// multiplyBy reduce. Results that would not fit a 64-bit integer are clamped.
class fractionClass
{
public:
    qint64 numerator = 0;
    qint64 denominator = 0;
    bool preferFraction = true; // getString: fraction (true) or decimal (false)

    // A denominator of 0 fails the consistency check and leaves the fraction unchanged.
    void set(qint64 numerator, qint64 denominator);
    void setDecimal(double value);
    void setString(const QString &amount);
    qint64 getNumerator() const { return numerator; }
    qint64 getDenominator() const { return denominator; }
    void addTo(const fractionClass &other);
    void multiplyBy(const fractionClass &other);
    // "n/d", "w" or "w-r/d".
    QString getFraction() const;
    double getDecimal() const;
    void reduce();
    // getFraction when preferFraction, else the decimal to at most three places.
    QString getString() const;
    // The same with the decimal to at most `places` places (0 to 9).
    QString getString(int places) const;
    bool isOne() const { return numerator == denominator; }
};
