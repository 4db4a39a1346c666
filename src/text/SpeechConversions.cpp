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
    if (slash >= 0) {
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
