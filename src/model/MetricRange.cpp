#include "MetricRange.h"

#include "AmountGrammar.h"
#include "AmountNumber.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Metric
{
    char kind = 0;
    double size = 0;
};

double valueOf(QString number)
{
    // "1,2kg" has a decimal comma: no page writes a thousand of kilograms so.
    return number.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

double MetricRange::size(const QString &unit, char *kind)
{
    // The metric units as pages write them, with the size of each in its kind's smallest.
    static const QHash<QString, Metric> metrics = [] {
        QHash<QString, Metric> table;
        const auto add = [&table](const char *words, char kind, double size) {
            for (const QString &w : QString::fromLatin1(words).split(QLatin1Char(' ')))
                table.insert(w, Metric{kind, size});
        };
        add("g gr gram grams gramme grammes", 'g', 1);
        add("kg kgs kilo kilos kilogram kilograms kilogramme kilogrammes", 'g', 1000);
        add("ml milliliter milliliters millilitre millilitres", 'l', 1);
        add("cl centiliter centiliters centilitre centilitres", 'l', 10);
        add("dl deciliter deciliters decilitre decilitres", 'l', 100);
        add("l lt liter liters litre litres", 'l', 1000);
        return table;
    }();
    const auto found = metrics.constFind(unit.toLower());
    if (found == metrics.cend())
        return 0;
    *kind = found->kind;
    return found->size;
}

QString MetricRange::inOneUnit(const QString &text)
{
    // The range as the amount grammar reads it: a count and its times sign may stand
    // first ("1 x 800g-1kg"); each end's unit is run into its number or stands apart.
    const AmountGrammar::UnitRange range = AmountGrammar::unitRange(text);
    if (!range.found)
        return text;
    char lowKind = 0;
    char highKind = 0;
    const double lowSize = size(range.lowUnit, &lowKind);
    const double highSize = size(range.highUnit, &highKind);
    if (lowSize == 0 || highSize == 0 || lowKind != highKind || lowSize == highSize)
        return text;
    const double smaller = std::min(lowSize, highSize);
    // Rounded past the places any page writes: 1.3 kg is 1300 g, never 1300.0000000000002.
    auto inSmaller = [smaller](double value, double unitSize) {
        return std::round(value * unitSize / smaller * 1e6) / 1e6;
    };
    const double low = inSmaller(valueOf(range.low), lowSize);
    const double high = inSmaller(valueOf(range.high), highSize);
    if (!(low < high))
        return text;
    // The smaller unit as the page wrote it, run in when both were ("800-1000g"), else
    // apart, where the editor's Amount looks for its unit ("750-1000 ml").
    const QString unit = lowSize < highSize ? range.lowUnit : range.highUnit;
    const QString blank = range.lowApart || range.highApart ? QStringLiteral(" ") : QString();
    return range.count + AmountNumber::plainText(low) + QLatin1Char('-') + AmountNumber::plainText(high) + blank + unit
        + text.mid(range.end);
}
