#include "RecipeScaling.h"

#include "AppCore.h"
#include "fractionClass.h"

#include <algorithm>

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

// The numbers of an amount are read on the text as typed, so that the words around them
// come back exactly as typed; each number is also written plainly ("1-1/2", "1.5"), the
// one form that the fraction, the plural rule and speech read.

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isSlash(QChar c)
{
    // The fraction slash and the division slash stand for "/" (AppCore::plainFractions).
    return c == QLatin1Char('/') || c.unicode() == 0x2044 || c.unicode() == 0x2215;
}

// The hyphen, and the en and em dashes that pasted text puts between numbers.
bool isDash(QChar c) { return c == QLatin1Char('-') || c.unicode() == 0x2013 || c.unicode() == 0x2014; }

// "½", "¾" ("⅟" has no denominator and is no number).
bool isFractionCharacter(QChar c)
{
    if (c.decompositionTag() != QChar::Fraction)
        return false;
    const QString parts = c.decomposition();
    const qsizetype slash = parts.indexOf(QChar(0x2044));
    return slash > 0 && slash + 1 < parts.size();
}

qsizetype skipBlanks(const QString &s, qsizetype i)
{
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return i;
}

// Whether the text at `i` is the word (any letter case).
bool wordAt(const QString &s, qsizetype i, QLatin1String word)
{
    return QStringView(s).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// A number found in an amount: where it ends (`end` == its start when there is none)
// and how the readers of amounts read it.
struct Number
{
    qsizetype end = 0;
    QString plain;
    bool decimalComma = false;
};

// A decimal at `i` ("2", "1.5", "1,5", "1,500").
Number decimalAt(const QString &s, qsizetype i)
{
    Number number;
    number.end = AppCore::decimalEnd(s, i, &number.decimalComma);
    if (number.end > i)
        number.plain = AppCore::plainNumbers(s.mid(i, number.end - i));
    return number;
}

// A fraction at `i` ("3/4", "3⁄4", "½").
Number fractionAt(const QString &s, qsizetype i)
{
    Number number;
    number.end = i;
    if (i < s.size() && isFractionCharacter(s.at(i))) {
        number.end = i + 1;
        number.plain = AppCore::plainFractions(s.at(i));
        return number;
    }
    const Number top = decimalAt(s, i);
    if (top.end == i || top.end >= s.size() || !isSlash(s.at(top.end)))
        return number;
    const Number bottom = decimalAt(s, top.end + 1);
    if (bottom.end == top.end + 1)
        return number;
    number.end = bottom.end;
    number.plain = top.plain + QLatin1Char('/') + bottom.plain;
    number.decimalComma = top.decimalComma || bottom.decimalComma;
    return number;
}

// The number at `i`: a whole number, a decimal or a fraction, or a mixed number, its
// whole part and fraction joined by nothing ("1½"), blanks ("1 1/2"), a dash with or
// without blanks ("1-1/2", "1 - 1/2") or " and " ("1 and 1/2"). None (`end` == `i`)
// when no number starts there.
Number numberAt(const QString &s, qsizetype i, bool signAllowed)
{
    const qsizetype n = s.size();
    qsizetype j = i;
    QString sign;
    if (signAllowed && j < n && (s.at(j) == QLatin1Char('-') || s.at(j) == QLatin1Char('+'))) {
        sign = s.at(j);
        ++j;
    }
    Number number = fractionAt(s, j);
    if (number.end == j)
        number = decimalAt(s, j);
    if (number.end == j) {
        number.end = i;
        return number;
    }
    number.plain.prepend(sign);
    const bool whole = std::all_of(s.begin() + j, s.begin() + number.end, isDigit);
    if (!whole)
        return number;

    // The fraction of a mixed number, wherever it stands after the whole part.
    qsizetype k = skipBlanks(s, number.end);
    const bool blanks = k > number.end;
    qsizetype from = -1;
    if (k < n && isDash(s.at(k)))
        from = skipBlanks(s, k + 1);
    else if (blanks && wordAt(s, k, QLatin1String("and")) && k + 3 < n && s.at(k + 3) == QLatin1Char(' '))
        from = skipBlanks(s, k + 3);
    else if (blanks || (number.end < n && isFractionCharacter(s.at(number.end))))
        from = k;
    if (from < 0)
        return number;
    const Number fraction = fractionAt(s, from);
    if (fraction.end == from)
        return number;
    number.end = fraction.end;
    number.plain += QLatin1Char('-') + fraction.plain;
    return number;
}

// A number joined to a word by a dash ("1-inch", "28-oz") tells a size.
bool sizeFollows(const QString &s, qsizetype end)
{
    return end + 1 < s.size() && isDash(s.at(end)) && s.at(end + 1).isLetter();
}

// Whether the words after a quantity hold a number that is neither part of a size nor
// of a word: a number in brackets ("(28 oz)"), joined to a letter ("28oz", "x2") or
// joined to a word by a dash ("8-oz") is a size; any other ("plus 2 tablespoons",
// "1 1/2" after "1") is a second quantity that no one rule can place.
bool holdsLooseNumber(const QString &words)
{
    const qsizetype n = words.size();
    int depth = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = words.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (depth > 0 || !(isDigit(c) || isFractionCharacter(c)))
            continue;
        qsizetype end = i + 1;
        while (end < n
               && (isDigit(words.at(end)) || isFractionCharacter(words.at(end))
                   || ((words.at(end) == QLatin1Char('.') || words.at(end) == QLatin1Char(',')
                        || isSlash(words.at(end)))
                       && end + 1 < n && isDigit(words.at(end + 1)))))
            ++end;
        const bool joinedBefore = i > 0 && (words.at(i - 1).isLetter() || words.at(i - 1) == QLatin1Char('#'));
        const bool joinedAfter = end < n
            && (words.at(end).isLetter() || words.at(end) == QLatin1Char('%') || sizeFollows(words, end));
        if (!joinedBefore && !joinedAfter)
            return true;
        i = end - 1;
    }
    return false;
}

// A number as the fraction reads it ("1-1/2", "1.5"; no number is 0/1) multiplied by
// the scale.
fractionClass scaledNumber(const QString &plain, const fractionClass &scale)
{
    fractionClass work;
    work.setString(plain);
    work.multiplyBy(scale);
    return work;
}

} // namespace

fractionClass RecipeScaling::scaledValue(const QString &amount, const fractionClass &scale)
{
    return scaledValue(amountParts(amount), scale);
}

fractionClass RecipeScaling::scaledValue(const AmountParts &parts, const fractionClass &scale)
{
    return scaledNumber(parts.lowNumber, scale);
}

RecipeScaling::AmountParts RecipeScaling::amountParts(const QString &amount)
{
    AmountParts parts;
    const qsizetype n = amount.size();
    // The words before the number, up to the first word that begins with one.
    qsizetype start = 0;
    Number low;
    for (;;) {
        start = skipBlanks(amount, start);
        if (start >= n)
            return parts; // words alone
        low = numberAt(amount, start, true);
        if (low.end > start)
            break;
        while (start < n && amount.at(start) != QLatin1Char(' '))
            ++start;
    }
    if (sizeFollows(amount, low.end))
        return parts;

    qsizetype rest = low.end;
    const qsizetype k = skipBlanks(amount, low.end);
    qsizetype from = -1;
    QString join = QStringLiteral(" to ");
    bool highComma = false;
    if (k < n && isDash(amount.at(k))) {
        from = k + 1;
    } else if (wordAt(amount, k, QLatin1String("to"))) {
        from = k + 2;
    } else if (wordAt(amount, k, QLatin1String("or"))) {
        from = k + 2;
        join = QStringLiteral(" or ");
    }
    if (from >= 0) {
        from = skipBlanks(amount, from);
        const Number high = numberAt(amount, from, false);
        if (high.end > from) {
            if (sizeFollows(amount, high.end))
                return parts;
            parts.high = amount.mid(from, high.end - from);
            parts.highNumber = high.plain;
            parts.join = join;
            highComma = high.decimalComma;
            rest = high.end;
        }
    }
    parts.before = amount.left(start);
    parts.low = amount.mid(start, low.end - start);
    parts.lowNumber = low.plain;
    parts.after = amount.mid(rest);
    parts.decimalComma = low.decimalComma || highComma;
    parts.placed = !holdsLooseNumber(parts.after);
    return parts;
}

qsizetype RecipeScaling::leadingQuantityEnd(const QString &text)
{
    const AmountParts parts = amountParts(text);
    if (parts.hasNumber())
        return parts.before.trimmed().isEmpty() ? text.size() - parts.after.size() : 0;
    // A size has no count of its own ("1-inch piece"), but it is the amount the text
    // begins with, as typed.
    if (!startsWithNumber(text))
        return 0;
    qsizetype end = skipBlanks(text, 0);
    while (end < text.size() && text.at(end) != QLatin1Char(' '))
        ++end;
    return end;
}

bool RecipeScaling::isPlainQuantity(const QString &amount)
{
    return isPlainQuantity(amountParts(amount));
}

bool RecipeScaling::isPlainQuantity(const AmountParts &parts)
{
    return parts.scalable() && !parts.isRange() && parts.before.trimmed().isEmpty()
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
    return scaleAmount(amount, amountParts(amount), scale);
}

QString RecipeScaling::scaleAmount(const QString &amount, const AmountParts &parts, const fractionClass &scale)
{
    if (scale.isOne() || !parts.scalable())
        return amount;
    // A decimal typed with a comma is written back with one.
    const auto written = [&parts](const fractionClass &value) {
        QString text = value.getString();
        if (parts.decimalComma && !value.preferFraction)
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    };
    const fractionClass low = scaledNumber(parts.lowNumber, scale);
    // A number that reads as 0 ("0", "0/4") stays as typed rather than turn into "0/1".
    if (low.numerator == 0)
        return amount;
    QString text = parts.before + written(low);
    if (parts.isRange())
        text += parts.join + written(scaledNumber(parts.highNumber, scale));
    return text + parts.after;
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
