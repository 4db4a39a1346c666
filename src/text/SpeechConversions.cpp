#include "SpeechConversions.h"

#include "model/AppCore.h"

namespace {

void replaceFirst(QString &text, const QString &pattern, const QString &words)
{
    const qsizetype at = text.indexOf(pattern);
    if (at >= 0)
        text.replace(at, pattern.size(), words);
}

bool isDigitAt(const QString &text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
}

// The first fraction written exactly so: "1/2" in "1/24" or "11/2" is part of another
// fraction, which is no half.
void replaceFirstFraction(QString &text, const QString &fraction, const QString &words)
{
    for (qsizetype at = text.indexOf(fraction); at >= 0; at = text.indexOf(fraction, at + 1)) {
        if (isDigitAt(text, at - 1) || isDigitAt(text, at + fraction.size()))
            continue;
        text.replace(at, fraction.size(), words);
        return;
    }
}

const char *const belowTwenty[] = {"zero",    "one",     "two",       "three",    "four",
                                   "five",    "six",     "seven",     "eight",    "nine",
                                   "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                   "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char *const ordinalBelowTwenty[] = {"zeroth",     "first",      "second",      "third",      "fourth",
                                          "fifth",      "sixth",      "seventh",     "eighth",     "ninth",
                                          "tenth",      "eleventh",   "twelfth",     "thirteenth", "fourteenth",
                                          "fifteenth",  "sixteenth",  "seventeenth", "eighteenth", "nineteenth"};
const char *const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char *const ordinalTens[] = {"",          "",           "twentieth", "thirtieth", "fortieth",
                                   "fiftieth",  "sixtieth",   "seventieth", "eightieth", "ninetieth"};

// A number below a thousand in words ("one hundred twenty-eight"); as its ordinal
// ("one hundred twenty-eighth") with `ordinal`.
QString numberWords(int n, bool ordinal)
{
    QString words;
    if (n >= 100) {
        words = QString::fromLatin1(belowTwenty[n / 100]) + QStringLiteral(" hundred");
        n %= 100;
        if (n == 0)
            return ordinal ? words + QStringLiteral("th") : words;
        words += QLatin1Char(' ');
    }
    if (n < 20)
        return words + QString::fromLatin1(ordinal ? ordinalBelowTwenty[n] : belowTwenty[n]);
    if (n % 10 == 0)
        return words + QString::fromLatin1(ordinal ? ordinalTens[n / 10] : tens[n / 10]);
    return words + QString::fromLatin1(tens[n / 10]) + QLatin1Char('-')
           + QString::fromLatin1(ordinal ? ordinalBelowTwenty[n % 10] : belowTwenty[n % 10]);
}

// The part of a whole that a denominator names, as a cook says it: "half", "third",
// "quarter", "twelfth", "thirty-second"; in the plural "halves", "twelfths". Empty for
// a denominator no part is named after (0, 1) or past what is spoken as one word.
QString partWord(qint64 denominator, bool plural)
{
    if (denominator < 2 || denominator > 999999)
        return QString();
    if (denominator == 2)
        return plural ? QStringLiteral("halves") : QStringLiteral("half");
    QString words;
    if (denominator == 4) {
        words = QStringLiteral("quarter");
    } else if (denominator >= 1000) {
        const int thousands = int(denominator / 1000);
        const int rest = int(denominator % 1000);
        words = numberWords(thousands, false) + QStringLiteral(" thousand");
        words += rest == 0 ? QStringLiteral("th") : QLatin1Char(' ') + numberWords(rest, true);
    } else {
        words = numberWords(int(denominator), true);
    }
    return plural ? words + QLatin1Char('s') : words;
}

// Reads the fraction whose slash stands at `slash` as a count of parts: "1/32" becomes
// "1 thirty-second", "5/12" "5 twelfths": a "th" glued to the denominator reads most
// of them wrong ("1/32th", "5/12th"). Returns false, and leaves the text as it is,
// where the slash does not stand between two numbers.
bool readFractionAsOrdinal(QString &text, qsizetype slash)
{
    qsizetype numeratorStart = slash;
    while (isDigitAt(text, numeratorStart - 1))
        --numeratorStart;
    qsizetype denominatorEnd = slash + 1;
    while (isDigitAt(text, denominatorEnd))
        ++denominatorEnd;
    if (numeratorStart == slash || denominatorEnd == slash + 1)
        return false;
    bool ok = false;
    const qint64 numerator = QStringView(text).mid(numeratorStart, slash - numeratorStart).toLongLong(&ok);
    if (!ok)
        return false;
    const qint64 denominator = QStringView(text).mid(slash + 1, denominatorEnd - slash - 1).toLongLong(&ok);
    if (!ok)
        return false;
    const QString part = partWord(denominator, numerator != 1);
    // "5/1" and "3/0" name no part: read as what they are written as.
    if (part.isEmpty())
        text.replace(slash, 1, QStringLiteral(" over "));
    else
        text.replace(slash, denominatorEnd - slash, QLatin1Char(' ') + part);
    return true;
}

} // namespace

QString SpeechConversions::convertQtyForSpeech(const QString &qty)
{
    static const struct {
        const char *pattern;
        const char *words;
    } replacements[] = {
        {"1/2", " one half "},
        {"1/3", " one third "},
        {"2/3", " two thirds "},
        {"1/4", " one quarter "},
        {"2/4", " one half "},
        {"3/4", " three quarters "},
        {"4/4", " one "},
    };
    QString spoken = qty;
    replaceFirst(spoken, QStringLiteral("-"), QStringLiteral(" and "));
    for (const auto &r : replacements)
        replaceFirstFraction(spoken, QString::fromLatin1(r.pattern), QString::fromLatin1(r.words));

    const qsizetype slash = spoken.indexOf(QLatin1Char('/'));
    if (slash >= 0 && !readFractionAsOrdinal(spoken, slash)) {
        const qsizetype blank = spoken.indexOf(QLatin1Char(' '), slash + 1);
        if (blank >= 0)
            spoken.insert(blank, QStringLiteral("th"));
        else
            spoken += QStringLiteral("th");
    }
    return spoken;
}

QString SpeechConversions::convertTimeForSpeech(const QString &time)
{
    const QStringList fields = time.split(QLatin1Char(':'));
    if (fields.size() != 2)
        return time;
    const QString &hours = fields.at(0);
    const QString &minutes = fields.at(1);
    if (!AppCore::isDecimalNumber(hours) || !AppCore::isDecimalNumber(minutes))
        return QString();

    QString spoken;
    const double h = AppCore::leadingNumber(hours);
    if (h == 1.0)
        spoken = hours + QStringLiteral(" hour ");
    else if (h != 0.0)
        spoken = hours + QStringLiteral(" hours ");

    const double m = AppCore::leadingNumber(minutes);
    if (m == 1.0)
        spoken += minutes + QStringLiteral(" minute");
    else if (m > 0.0)
        spoken += minutes + QStringLiteral(" minutes");
    return spoken;
}

QString SpeechConversions::convertMeasureForSpeech(const QString &measure)
{
    if (measure.compare(QLatin1String("tbl"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("tablespoon");
    return measure;
}
