#include "AmountNumber.h"

#include "AmountGrammar.h"

#include <cmath>

#include <QStringList>

#include <algorithm>
#include <numeric>

bool AmountNumber::isSlash(QChar c)
{
    // The fraction slash and the division slash stand for "/" (AppCore::plainFractions).
    return c == QLatin1Char('/') || c.unicode() == 0x2044 || c.unicode() == 0x2215;
}

bool AmountNumber::isDash(QChar c)
{
    return c == QLatin1Char('-') || c.unicode() == 0x2013 || c.unicode() == 0x2014;
}

bool AmountNumber::isGroupBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00A0 || u == 0x2007 || u == 0x2009 || u == 0x202F;
}

bool AmountNumber::isBlank(QChar c)
{
    return c == QLatin1Char(' ') || isGroupBlank(c);
}

bool AmountNumber::isFractionCharacter(QChar c)
{
    if (c.decompositionTag() != QChar::Fraction)
        return false;
    const QString parts = c.decomposition();
    const qsizetype slash = parts.indexOf(QChar(0x2044));
    return slash > 0 && slash + 1 < parts.size();
}

QString AmountNumber::plainFraction(QChar c)
{
    QString parts = c.decomposition(); // "1⁄2"
    parts.replace(QChar(0x2044), QLatin1Char('/'));
    return parts;
}

QString AmountNumber::plainDecimal(QStringView number, bool decimalComma)
{
    QString plain = number.toString();
    if (decimalComma) {
        // With a decimal comma, a point can only have parted thousands ("1.000,5").
        plain.remove(QLatin1Char('.'));
        plain[plain.lastIndexOf(QLatin1Char(','))] = QLatin1Char('.');
    }
    plain.remove(QLatin1Char(','));
    plain.removeIf(isGroupBlank);
    return plain;
}

qsizetype AmountNumber::blankGroupsEnd(const QString &text, qsizetype from, qsizetype end)
{
    const qsizetype n = text.size();
    const auto digitAt = [&](qsizetype i) { return i >= 0 && i < n && isDigit(text.at(i)); };
    const qsizetype digits = end - from;
    if (digits < 1 || digits > 3 || (digits == 1 && text.at(from) == QLatin1Char('0')))
        return end;
    for (qsizetype i = from; i < end; ++i) {
        if (!isDigit(text.at(i)))
            return end;
    }
    qsizetype j = end;
    while (j + 3 < n && text.at(j) == QLatin1Char(' ') && digitAt(j + 1) && digitAt(j + 2) && digitAt(j + 3)) {
        const qsizetype after = j + 4;
        if (after < n) {
            const QChar c = text.at(after);
            // A decimal part may end the last group ("1 000,5", "12 345.5").
            if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && digitAt(after + 1)) {
                j = after;
                break;
            }
            if (isDigit(c) || isSlash(c) || isDash(c) || c == QLatin1Char('.') || c == QLatin1Char(',')
                || c == QLatin1Char('%') || isFractionCharacter(c))
                break;
        }
        j = after;
    }
    return j;
}

int AmountNumber::decimalPlaces(QStringView plain)
{
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    qsizetype end = point + 1;
    while (end < plain.size() && isDigit(plain.at(end)))
        ++end;
    return int(end - point - 1);
}

qsizetype AmountNumber::decimalEnd(const QString &text, qsizetype from, bool *decimalComma, bool commas)
{
    const qsizetype n = text.size();
    const auto digitAt = [&](qsizetype i) { return i >= 0 && i < n && isDigit(text.at(i)); };
    if (decimalComma)
        *decimalComma = false;
    qsizetype j = from;
    while (digitAt(j))
        ++j;
    const bool loneZero = j == from + 1 && text.at(from) == QLatin1Char('0');
    if (commas && j > from && !loneZero) {
        // Groups of three after a comma, or after a no-break or thin space when the first
        // group has one to three digits; one mark throughout. A group that a bar follows
        // is the top of a fraction ("1 125/1000"), and one joined to a word a size
        // ("2 400g"), no thousand.
        const QChar mark = j < n ? text.at(j) : QChar();
        const bool byBlank = isGroupBlank(mark) && j - from <= 3;
        if (mark == QLatin1Char(',') || byBlank) {
            while (j < n && text.at(j) == mark && digitAt(j + 1) && digitAt(j + 2) && digitAt(j + 3)
                   && !digitAt(j + 4)
                   && !(byBlank && j + 4 < n && (isSlash(text.at(j + 4)) || text.at(j + 4).isLetter())))
                j += 4;
        }
        // Thousands parted by points before a decimal comma, as much of Europe writes
        // them ("1.000,5", "12.345,25"). Only the comma makes the points thousands:
        // "1.000" alone stays the one it has always read as.
        if (mark == QLatin1Char('.') && j - from <= 3) {
            qsizetype k = j;
            while (k < n && text.at(k) == QLatin1Char('.') && digitAt(k + 1) && digitAt(k + 2) && digitAt(k + 3)
                   && !digitAt(k + 4))
                k += 4;
            if (k > j && k + 1 < n && text.at(k) == QLatin1Char(',') && digitAt(k + 1))
                j = k;
        }
    }
    const bool wholeDigits = j > from;
    if (j < n && text.at(j) == QLatin1Char('.')) {
        // "2." ends at its point as the readers have always read it; ".5" is a number.
        if (wholeDigits || digitAt(j + 1)) {
            ++j;
            while (digitAt(j))
                ++j;
        }
    } else if (commas && wholeDigits && j < n && text.at(j) == QLatin1Char(',') && digitAt(j + 1)) {
        if (decimalComma)
            *decimalComma = true;
        ++j;
        while (digitAt(j))
            ++j;
    }
    return wholeDigits || j > from + 1 ? j : from;
}

AmountNumber AmountNumber::blankThousandAt(const QString &text, qsizetype from, qsizetype end)
{
    AmountNumber number;
    number.end = from;
    const qsizetype grouped = blankGroupsEnd(text, from, end);
    if (grouped <= end)
        return number;
    const qsizetype n = text.size();
    number.end = grouped;
    number.blankThousands = true;
    number.plain = text.mid(from, grouped - from).remove(QLatin1Char(' '));
    if (grouped + 1 < n && (text.at(grouped) == QLatin1Char('.') || text.at(grouped) == QLatin1Char(','))
        && isDigit(text.at(grouped + 1))) {
        qsizetype k = grouped + 1;
        while (k < n && isDigit(text.at(k)))
            ++k;
        number.decimalComma = text.at(grouped) == QLatin1Char(',');
        number.plain += QLatin1Char('.') + text.mid(grouped + 1, k - grouped - 1);
        number.end = k;
    }
    return number;
}

AmountNumber AmountNumber::decimalAt(const QString &text, qsizetype from)
{
    AmountNumber number;
    number.end = decimalEnd(text, from, &number.decimalComma);
    if (number.end > from)
        number.plain = plainDecimal(QStringView(text).mid(from, number.end - from), number.decimalComma);
    return number;
}

AmountNumber AmountNumber::fractionAt(const QString &text, qsizetype from)
{
    AmountNumber number;
    number.end = from;
    if (from < text.size() && isFractionCharacter(text.at(from))) {
        number.end = from + 1;
        number.plain = plainFraction(text.at(from));
        return number;
    }
    const AmountNumber top = decimalAt(text, from);
    if (top.end == from)
        return number;
    const qsizetype n = text.size();
    qsizetype bar = top.end;
    while (bar < n && isBlank(text.at(bar)))
        ++bar;
    if (bar >= n || !isSlash(text.at(bar)))
        return number;
    qsizetype under = bar + 1;
    const bool spaced = bar > top.end || (under < n && isBlank(text.at(under)));
    while (under < n && isBlank(text.at(under)))
        ++under;
    const AmountNumber bottom = decimalAt(text, under);
    if (bottom.end == under)
        return number;
    const bool zeroBottom = std::all_of(bottom.plain.cbegin(), bottom.plain.cend(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('.');
    });
    const auto wholeTerm = [](const QString &plain) {
        return !plain.isEmpty() && std::all_of(plain.cbegin(), plain.cend(), isDigit);
    };
    if (spaced && !zeroBottom) {
        // With blanks round the bar only a fraction a cook measures by ("1 / 2"): "250 /
        // 500 g" is two weights, not half a gram.
        if (!wholeTerm(top.plain) || !wholeTerm(bottom.plain) || bottom.plain.size() > 2)
            return number;
        // In lowest terms and less than one, as a cook writes a fraction: "10 / 12",
        // "4 / 6" and "3 / 2" are two amounts to choose from.
        const int over = top.plain.toInt();
        const int under = bottom.plain.toInt();
        if (over >= under || std::gcd(over, under) != 1)
            return number;
    }
    // Two numbers of two or more digits over each other, the lower of three or more or
    // the two not in lowest terms, are no fraction a cook measures by, spaced or not:
    // "250/500 g" and "10/12" are two amounts to choose from, as "250 / 500" is.
    if (!spaced && !zeroBottom && wholeTerm(top.plain) && wholeTerm(bottom.plain) && top.plain.size() >= 2) {
        const qint64 over = top.plain.toLongLong();
        const qint64 below = bottom.plain.toLongLong();
        if (bottom.plain.size() >= 3 || std::gcd(over, below) != 1)
            return number;
    }
    number.end = bottom.end;
    number.plain = top.plain + QLatin1Char('/') + bottom.plain;
    number.decimalComma = top.decimalComma || bottom.decimalComma;
    // The fraction reads only whole numbers over and under its bar: "1.5/2" or "1/0.5"
    // would be read as another value than they say, and "1/0" has none.
    const bool wholeTerms = !top.plain.contains(QLatin1Char('.')) && !bottom.plain.contains(QLatin1Char('.'));
    number.badFraction = !wholeTerms || zeroBottom;
    // A cook measures by halves to twelfths, and by halvings of them and of tenths
    // (sixteenths, hundredths); "9/13" is a size written with a bar (a pan of 9 by 13
    // inches), shown as written.
    if (wholeTerm(bottom.plain) && !zeroBottom && bottom.plain.size() <= 9) {
        qint64 below = bottom.plain.toLongLong();
        while (below > 12 && below % 2 == 0)
            below /= 2;
        while (below > 12 && below % 5 == 0)
            below /= 5;
        if (below > 12)
            number.badFraction = true;
    }
    return number;
}

bool AmountNumber::isAndWord(QStringView word)
{
    // "and" in the languages whose units the program ships.
    static const QStringList words = QStringLiteral("and e i y und et en og och").split(QLatin1Char(' '));
    return std::any_of(words.cbegin(), words.cend(),
                       [word](const QString &w) { return word.compare(w, Qt::CaseInsensitive) == 0; });
}

qsizetype AmountNumber::mixedAndEnd(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    if (end == from || end >= text.size() || !isBlank(text.at(end)))
        return -1;
    return isAndWord(QStringView(text).mid(from, end - from)) ? end : -1;
}

AmountNumber AmountNumber::at(const QString &text, qsizetype from, bool signAllowed)
{
    const qsizetype n = text.size();
    qsizetype j = from;
    QString sign;
    if (signAllowed && j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+'))) {
        sign = text.at(j);
        ++j;
    }
    AmountNumber number = fractionAt(text, j);
    if (number.end == j)
        number = decimalAt(text, j);
    if (number.end == j) {
        number.end = from;
        return number;
    }
    number.plain.prepend(sign);
    number.signedNumber = !sign.isEmpty();
    const bool whole = std::all_of(text.begin() + j, text.begin() + number.end, isDigit);
    if (!whole) {
        // One mark before three digits ("1,250", "1.000") reads as the grammar's number
        // token reads it, by the unit after it.
        const QStringView typed = QStringView(text).mid(j, number.end - j);
        if (typed.size() >= 5 && typed.size() <= 7 && (typed.count(u',') + typed.count(u'.')) == 1) {
            const AmountGrammar::Number read = AmountGrammar::numberAt(text, j);
            if (read.found && read.loneMark && read.end == number.end) {
                QString digits = typed.toString();
                if (read.twoWays) {
                    number.twoWays = true;
                } else if (read.decimal) {
                    digits.replace(QLatin1Char(','), QLatin1Char('.'));
                    number.plain = sign + digits;
                    number.decimalComma = read.decimalComma;
                } else {
                    digits.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
                    number.plain = sign + digits;
                    number.decimalComma = false;
                }
            }
        }
        return number;
    }
    // A thousand parted by plain blanks ("12 345", "1 000 000", "1 000,5") is one number.
    if (AmountNumber thousand = blankThousandAt(text, j, number.end); thousand.found(j)) {
        thousand.plain.prepend(sign);
        thousand.signedNumber = number.signedNumber;
        return thousand;
    }

    // The fraction of a mixed number, wherever it stands after the whole part.
    const auto skipBlanks = [&text, n](qsizetype i) {
        while (i < n && isBlank(text.at(i)))
            ++i;
        return i;
    };
    const qsizetype k = skipBlanks(number.end);
    const bool blanks = k > number.end;
    qsizetype fractionFrom = -1;
    if (k < n && isDash(text.at(k)))
        fractionFrom = skipBlanks(k + 1);
    else if (const qsizetype word = blanks ? mixedAndEnd(text, k) : -1; word > k)
        fractionFrom = skipBlanks(word);
    else if (blanks || (number.end < n && isFractionCharacter(text.at(number.end))))
        fractionFrom = k;
    if (fractionFrom < 0)
        return number;
    const AmountNumber fraction = fractionAt(text, fractionFrom);
    if (fraction.end == fractionFrom)
        return number;
    number.wholeEnd = number.end;
    number.fractionFrom = fractionFrom;
    number.end = fraction.end;
    number.plain += QLatin1Char('-') + fraction.plain;
    number.badFraction = fraction.badFraction;
    number.decimalComma = number.decimalComma || fraction.decimalComma;
    return number;
}

QString AmountNumber::plainText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
