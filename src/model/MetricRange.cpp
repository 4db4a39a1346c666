#include "MetricRange.h"

#include "AmountNumber.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Metric
{
    const char *pattern;
    char kind;
    double size;
};

double valueOf(QString number)
{
    // "1,2kg" has a decimal comma: no page writes a thousand of kilograms so.
    return number.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

double MetricRange::size(const QString &unit, char *kind)
{
    static const QList<std::pair<QRegularExpression, Metric>> metrics = [] {
        const Metric table[] = {
            {"g|gr|grams?|grammes?", 'g', 1},
            {"kg|kgs|kilos?|kilogram(?:me)?s?", 'g', 1000},
            {"ml|millilit(?:re|er)s?", 'l', 1},
            {"cl|centilit(?:re|er)s?", 'l', 10},
            {"dl|decilit(?:re|er)s?", 'l', 100},
            {"l|lt|lit(?:re|er)s?", 'l', 1000},
        };
        QList<std::pair<QRegularExpression, Metric>> list;
        for (const Metric &m : table)
            list.append({QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(m.pattern)),
                                            QRegularExpression::CaseInsensitiveOption),
                         m});
        return list;
    }();
    for (const auto &[pattern, metric] : metrics)
        if (pattern.match(unit).hasMatch()) {
            *kind = metric.kind;
            return metric.size;
        }
    return 0;
}

QString MetricRange::inOneUnit(const QString &text)
{
    // A count and its times sign may stand first ("1 x 800g-1kg"); each end's unit is run
    // into its number or stands apart, and the ends are joined by a dash.
    static const QRegularExpression range(QStringLiteral(
        "^((?:[0-9]+ ?[xX\\x{00D7}] ?)?)([0-9]+(?:[.,][0-9]+)?)( ?)(\\p{L}+) ?[-\\x{2013}] ?"
        "([0-9]+(?:[.,][0-9]+)?)( ?)(\\p{L}+)(?!\\p{L})"));
    const QRegularExpressionMatch m = range.match(text);
    if (!m.hasMatch())
        return text;
    char lowKind = 0;
    char highKind = 0;
    const double lowSize = size(m.captured(4), &lowKind);
    const double highSize = size(m.captured(7), &highKind);
    if (lowSize == 0 || highSize == 0 || lowKind != highKind || lowSize == highSize)
        return text;
    const double smaller = std::min(lowSize, highSize);
    // Rounded past the places any page writes: 1.3 kg is 1300 g, never 1300.0000000000002.
    auto inSmaller = [smaller](double value, double unitSize) {
        return std::round(value * unitSize / smaller * 1e6) / 1e6;
    };
    const double low = inSmaller(valueOf(m.captured(2)), lowSize);
    const double high = inSmaller(valueOf(m.captured(5)), highSize);
    if (!(low < high))
        return text;
    // The smaller unit as the page wrote it, run in when both were ("800-1000g"), else
    // apart, where the editor's Amount looks for its unit ("750-1000 ml").
    const QString unit = lowSize < highSize ? m.captured(4) : m.captured(7);
    const QString blank = m.captured(3).isEmpty() && m.captured(6).isEmpty() ? QString() : QStringLiteral(" ");
    return m.captured(1) + AmountNumber::plainText(low) + QLatin1Char('-') + AmountNumber::plainText(high) + blank + unit
        + text.mid(m.capturedEnd(0));
}
