#include "AppCore.h"

#include "fractionClass.h"

#include "AmountNumber.h"

#include "globals.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
AppCore::AssertHandler &handler()
{
    static AppCore::AssertHandler h;
    return h;
}
int gLastError = 0;
int gLastProc = 0;
int gFailures = 0;

// The amounts' own test of a digit.
constexpr auto isDigit = &AmountNumber::isDigit;

// The same text as Base64 in lines of 76 characters.
QString base64Lines(const QString &text)
{
    const QString flat = QString::fromLatin1(text.toUtf8().toBase64());
    QStringList lines;
    for (qsizetype i = 0; i < flat.size(); i += 76)
        lines << flat.mid(i, 76);
    return lines.join(QLatin1Char('\n'));
}

// Length of the number at `from` (optional sign, digits with at most one point; at
// least one digit), 0 when none starts there: the amounts' own scanner, without the
// decimal comma that the readers have turned into a point already.
qsizetype numberLength(const QString &text, qsizetype from)
{
    qsizetype i = from;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    const qsizetype end = AmountNumber::decimalEnd(text, i, nullptr, false);
    return end > i ? end - from : 0;
}

// Greatest common divisor in the floating form the fraction writer uses:
// (a, b) := (b, trunc a rem trunc b) until b is 0.
float floatGcd(float f, float d)
{
    qint64 a = AppCore::toInteger(f);
    qint64 b = AppCore::toInteger(d);
    while (b != 0) {
        const qint64 r = (b == -1) ? 0 : a % b;
        a = b;
        b = r;
    }
    return float(a);
}
} // namespace

bool AppCore::appAssert(bool condition, int errorCode, int procedureCode)
{
    if (condition)
        return true;
    gLastError = errorCode;
    gLastProc = procedureCode;
    ++gFailures;
    globals::errorCode = errorCode;
    globals::procCode = procedureCode;
    globals::crashingProc = base64Lines(globals::procName);
    if (handler())
        handler()(errorCode, procedureCode);
    else
        qWarning("Consistency check failed: error %d, procedure %d", errorCode, procedureCode);
    return false;
}

void AppCore::setAssertHandler(AssertHandler h) { handler() = std::move(h); }
int AppCore::lastErrorCode() { return gLastError; }
int AppCore::lastProcedureCode() { return gLastProc; }
int AppCore::failedAssertions() { return gFailures; }
void AppCore::resetAssertions()
{
    gLastError = gLastProc = gFailures = 0;
}

// --- Reading numbers -------------------------------------------------------------------

double AppCore::leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype len = numberLength(text, i);
    if (len == 0)
        return 0.0;
    const double v = text.mid(i, len).toDouble();
    // A run of hundreds of digits reads as infinity; keep every reading finite.
    if (!std::isfinite(v))
        return v > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    return v;
}

bool AppCore::isDecimalNumber(const QString &text)
{
    return !text.isEmpty() && numberLength(text, 0) == text.size();
}

qint64 AppCore::toInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; everything at or beyond it is out of range.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

qint64 AppCore::roundToInteger(double value)
{
    return toInteger(std::round(value));
}

// --- Quantities --------------------------------------------------------------------------

void AppCore::scaleFraction(float *fraction, float *denominator)
{
    float &f = *fraction;
    float &d = *denominator;
    while (f != float(std::round(double(f))) && d <= 100.0f) {
        f = float(double(f) * 10.0);
        d = float(double(d) * 10.0);
    }
    if (d > 100.0f) {
        f = float(std::round(double(f)));
        d = float(std::round(double(d)));
    }
}

QString AppCore::DecimalToFraction(float value)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    if (value < 0) {
        const QString positive = DecimalToFraction(-value);
        return positive == QLatin1String("0") ? positive : QLatin1Char('-') + positive;
    }
    if (std::isinf(value))
        return QString::number(std::numeric_limits<qint64>::max());

    // Every intermediate is held as a 32-bit float, as the amounts were designed to be.
    const float w = float(std::trunc(double(value)));
    float f = float(double(value) - double(w));
    float d = 1.0f;
    scaleFraction(&f, &d);
    const qint64 whole = toInteger(w);
    if (f == 0.0f)
        return QString::number(whole);

    float g = floatGcd(f, d);
    if (g > 2.0f) {
        f = float(double(f) / double(g));
        d = float(double(d) / double(g));
    } else {
        float r = float(double(d) / double(f));
        if (r >= 2.0f) {
            f = 1.0f;
            d = float(std::round(double(r)));
        } else {
            r = float(double(d) / (double(f) / 2.0));
            f = 2.0f;
            d = float(std::round(double(r)));
        }
    }
    if (f == d)
        return QString::number(whole == std::numeric_limits<qint64>::max() ? whole : whole + 1);

    g = floatGcd(f, d);
    if (g != 0.0f) {
        f = float(double(f) / double(g));
        d = float(double(d) / double(g));
    }
    const QString part = QString::number(roundToInteger(f)) + QLatin1Char('/')
                         + QString::number(roundToInteger(d));
    if (whole != 0)
        return QString::number(whole) + QLatin1Char('-') + part;
    return part;
}

namespace {

// The text with the fraction slashes written "/" and each fraction character written out
// as its fraction ("½" as "1/2").
void appendPlain(QString &out, QStringView text)
{
    // A fraction written with blanks round its bar ("1 / 2") is written without them.
    const bool fraction = std::any_of(text.begin(), text.end(), AmountNumber::isSlash);
    for (const QChar c : text) {
        if (fraction && AmountNumber::isBlank(c))
            continue;
        if (AmountNumber::isFractionCharacter(c))
            out += AmountNumber::plainFraction(c);
        else if (AmountNumber::isSlash(c))
            out += QLatin1Char('/');
        else
            out += c;
    }
}

} // namespace

QString AppCore::plainFractions(const QString &amount)
{
    const auto special = [](QChar c) { return AmountNumber::isSlash(c) || c.decompositionTag() == QChar::Fraction; };
    if (std::none_of(amount.cbegin(), amount.cend(), special))
        return amount;

    // What a mixed number is, the amount rule's scanner says (AmountNumber::at): "1 1/2",
    // "1 and 1/2", "1 - 1/2", "1½", "1 ½" are each written "1-1/2". A whole number right
    // after another number's characters ("1.5 1/2", "2-3 1/2") or after another number
    // and blanks ("1 1 1/2") starts no mixed number of its own: it belongs to what stands
    // before it. A fraction character joined to the digits before it is their fraction
    // wherever they stand ("2-3½").
    const auto startsNumber = [&amount](qsizetype i) {
        qsizetype before = i;
        while (before > 0 && AmountNumber::isBlank(amount.at(before - 1)))
            --before;
        if (before == 0)
            return true;
        const QChar c = amount.at(before - 1);
        if (before < i)
            return !isDigit(c);
        return !isDigit(c) && !AmountNumber::isSlash(c) && !AmountNumber::isDash(c) && c != QLatin1Char('.')
            && c != QLatin1Char(',');
    };
    QString out;
    out.reserve(amount.size() + 8);
    qsizetype i = 0;
    while (i < amount.size()) {
        const QChar c = amount.at(i);
        const bool digitRun = isDigit(c) && (i == 0 || !isDigit(amount.at(i - 1)));
        if (!digitRun) {
            appendPlain(out, QStringView(amount).mid(i, 1));
            ++i;
            continue;
        }
        const AmountNumber number = AmountNumber::at(amount, i, false);
        const bool joined = number.mixed()
            && (startsNumber(i)
                || (number.fractionFrom == number.wholeEnd
                    && AmountNumber::isFractionCharacter(amount.at(number.fractionFrom))));
        if (!joined) {
            const qsizetype end = number.mixed() ? number.wholeEnd : number.end;
            // A fraction written with blanks round its bar and another bar after it ("1 /
            // 2 / 3") is kept as typed: closed up, "1/2 / 3" would read as a choice the
            // cook never wrote.
            qsizetype next = end;
            while (next < amount.size() && AmountNumber::isBlank(amount.at(next)))
                ++next;
            if (!number.mixed() && next < amount.size() && AmountNumber::isSlash(amount.at(next))
                && QStringView(amount).mid(i, end - i).contains(QLatin1Char(' '))) {
                out += QStringView(amount).mid(i, end - i);
                i = end;
                continue;
            }
            appendPlain(out, QStringView(amount).mid(i, end - i));
            i = end;
            continue;
        }
        // A whole part of nothing that starts the number ("0 e 1/2" of a page, "0 1/2") is
        // the fraction alone: written "0-1/2" it would look like a range from nothing to
        // a half.
        const QStringView whole = QStringView(amount).mid(i, number.wholeEnd - i);
        if (!startsNumber(i) || std::any_of(whole.begin(), whole.end(), [](QChar d) { return d != QLatin1Char('0'); })) {
            out += whole;
            out += QLatin1Char('-');
        }
        appendPlain(out, QStringView(amount).mid(number.fractionFrom, number.end - number.fractionFrom));
        i = number.end;
    }
    return out;
}

QString AppCore::plainNumbers(const QString &typed)
{
    // Pasted text joins numbers by an en or an em dash ("1 – 1/2", "2–3") where a cook
    // types "-"; RecipeScaling::amountParts reads the three alike, and so does every
    // reading of a value.
    const auto wordProcessorsDash = [](QChar c) { return c.unicode() == 0x2013 || c.unicode() == 0x2014; };
    QString text = typed;
    if (std::any_of(typed.cbegin(), typed.cend(), wordProcessorsDash))
        std::replace_if(text.begin(), text.end(), wordProcessorsDash, QLatin1Char('-'));
    if (!text.contains(QLatin1Char(',')) && std::none_of(text.cbegin(), text.cend(), AmountNumber::isBlank))
        return plainFractions(text);
    QString amount;
    amount.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool starts = isDigit(text.at(i))
            && (i == 0 || (!isDigit(text.at(i - 1)) && text.at(i - 1) != QLatin1Char('.')
                           && text.at(i - 1) != QLatin1Char(',')));
        if (!starts) {
            amount += text.at(i++);
            continue;
        }
        bool comma = false;
        qsizetype end = AmountNumber::decimalEnd(text, i, &comma);
        // A thousand parted by plain blanks, as the amount rule reads it ("12 345",
        // "1 000,5").
        if (const AmountNumber thousand = AmountNumber::blankThousandAt(text, i, end); thousand.found(i)) {
            amount += thousand.plain;
            i = thousand.end;
            continue;
        }
        amount += AmountNumber::plainDecimal(QStringView(text).mid(i, end - i), comma);
        i = end;
    }
    return plainFractions(amount);
}

double AppCore::fractionToDecimal(const QString &text)
{
    // One reading of an amount's value: the fraction's, whose ranges the grammar reads.
    fractionClass value;
    value.setString(text);
    return value.getDecimal();
}

double AppCore::mixedNumber(const QString &whole, const QString &rest)
{
    if (rest.isEmpty())
        return leadingNumber(whole);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const double bottom = leadingNumber(rest.mid(slash + 1));
        if (bottom == 0.0)
            return leadingNumber(whole);
        return leadingNumber(whole) + leadingNumber(rest.left(slash)) / bottom;
    }
    return std::max(leadingNumber(whole), leadingNumber(rest));
}

bool AppCore::isNumericRange(const QString &text, qint64 position)
{
    const qint64 length = text.size();
    if (position <= 1 || position >= length)
        return false;
    // 1-based access that never leaves the text.
    auto at = [&](qint64 i) { return (i >= 1 && i <= length) ? text.at(i - 1) : QChar(); };

    qint64 i = position - 1;
    while (at(i) == QLatin1Char(' ') && i > 1)
        --i;
    if (!isDigit(at(i)))
        return false;
    while (i >= 1 && isDigit(at(i)))
        --i;

    qint64 j = position + 1;
    while (at(j) == QLatin1Char(' ') && j < length)
        ++j;
    if (!isDigit(at(j)))
        return false;
    // A run of digits is always a decimal number; the runs on both sides exist.
    return true;
}

qint64 AppCore::lastOccurence(const QString &text, const QString &search)
{
    if (search.isEmpty() || search.size() > text.size())
        return 0;
    return text.lastIndexOf(search, -1, Qt::CaseInsensitive) + 1;
}

qint64 AppCore::pin(qint64 value, qint64 low, qint64 high)
{
    return std::min(std::max(value, low), high);
}

bool AppCore::stringInList(const QString &text, const QString &list)
{
    const QStringList lines = list.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (line.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString AppCore::getCourseName(qint64 code)
{
    static const char *const names[] = {"Appetizer", "Beverage", "Bread", "Dessert", "Main Dish",
                                        "Marinade/Sauce", "Salad", "Side Dish", "Soup", "Other"};
    appAssert(code >= 0 && code <= 10, 10, 5);
    if (code >= 1 && code <= 10)
        return QLatin1String(names[code - 1]);
    return QString();
}

// --- Pictures --------------------------------------------------------------------------------

QImage AppCore::convertStringToPicture(const QString &photo)
{
    if (photo.isEmpty())
        return QImage();
    const QByteArray bytes = QByteArray::fromBase64(photo.toLatin1());
    if (bytes.isEmpty())
        return QImage();
    QImage image;
    if (!image.loadFromData(bytes))
        return QImage();
    return image;
}

