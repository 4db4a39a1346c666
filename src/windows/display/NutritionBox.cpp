#include "NutritionBox.h"

#include "PageColumn.h"

#include "model/AppCore.h"
#include "model/recipeClass.h"
#include "platform/DrawingSurface.h"

#include <algorithm>

namespace {

qint64 toInt(double v)
{
    return AppCore::toInteger(v);
}

} // namespace

NutritionBox::NutritionBox(const recipeClass &r, qint64 columnX, qint64 columnWidth, qint64 pointSize,
                           bool onScreen)
    : m_columnX(columnX)
    , m_columnWidth(columnWidth)
    , m_pointSize(double(pointSize))
{
    m_parts.append(Part{Part::Kind::Heading, QStringLiteral("Nutrition Facts"), false, {}, {}, m_columnX + 10,
                        m_columnWidth - 14, false, 0});
    const bool onPaper = !onScreen;
    addRow(QStringLiteral("Serving size: "), false, r.getServingSize(), QString(), false, onPaper, false);
    addBar(8);
    addRow(QStringLiteral("Calories: "), true, r.getCalories(), QString(), false, onPaper, false);
    addRow(QStringLiteral("Calories from Fat: "), false, r.getCaloriesFromFat(), QString(), false, onPaper, false);
    addBar(4);
    addRow(QStringLiteral("Total Fat: "), true, r.getTotalFat(), QStringLiteral(" g"), false, false, true);
    addRow(QStringLiteral("Saturated Fat: "), false, r.getSaturatedFat(), QStringLiteral(" g"), true, false, true);
    addRow(QStringLiteral("Cholesterol: "), true, r.getCholesterol(), QStringLiteral(" mg"), false, false, true);
    addRow(QStringLiteral("Sodium: "), true, r.getSodium(), QStringLiteral(" mg"), false, false, true);
    addRow(QStringLiteral("Total Carbs: "), true, r.getTotalCarbs(), QStringLiteral(" g"), false, false, true);
    addRow(QStringLiteral("Dietary Fiber: "), false, r.getDietaryFiber(), QStringLiteral(" g"), true, false, true);
    addRow(QStringLiteral("Sugars: "), false, r.getSugars(), QStringLiteral(" g"), true, false, true);
    addRow(QStringLiteral("Protein: "), true, r.getProtein(), QStringLiteral(" g"), false, false, false);
    if (!r.getVitaminA().isEmpty() || !r.getVitaminC().isEmpty() || !r.getCalcium().isEmpty()
        || !r.getIron().isEmpty())
        addBar(8);
    addRow(QStringLiteral("Vitamin A: "), false, r.getVitaminA(), QStringLiteral("%"), false, false, true);
    addRow(QStringLiteral("Vitamin C: "), false, r.getVitaminC(), QStringLiteral("%"), false, false, true);
    addRow(QStringLiteral("Calcium: "), false, r.getCalcium(), QStringLiteral("%"), false, false, true);
    addRow(QStringLiteral("Iron: "), false, r.getIron(), QStringLiteral("%"), false, false, true);
    addRow(QString(), false, r.getOtherNutrients(), QString(), false, false, false);
}

void NutritionBox::addRow(const QString &label, bool boldLabel, const QString &value, const QString &unit,
                          bool subRow, bool showIfEmpty, bool ruleBelow)
{
    if (value.isEmpty() && !showIfEmpty)
        return;
    // The rows keep 4 inside the frame's right edge, which is the page's edge: a value
    // that fills its row is then not cut off there. Sub-rows stand 5 further in.
    const qint64 indent = subRow ? 5 : 0;
    m_parts.append(Part{Part::Kind::Row, label, boldLabel, value, unit, m_columnX + 10 + indent,
                        m_columnWidth - 14 - indent, ruleBelow, 0});
}

void NutritionBox::addBar(qint64 height)
{
    Part bar;
    bar.kind = Part::Kind::Bar;
    bar.barHeight = height;
    m_parts.append(bar);
}

QString NutritionBox::nutrientText(const QString &value, const QString &unit)
{
    // A value typed with its unit ("130mg", "66mg", "10%", "5 g") or in words ("trace")
    // carries what it means; only a value that ends in its number is given the unit.
    const QString typed = value.trimmed();
    if (typed.isEmpty() || !typed.back().isNumber())
        return value;
    return value + unit;
}

void NutritionBox::layOutRow(DrawingSurface &g, PageColumn &column, const QString &label, bool boldLabel,
                             const QString &value, const QString &unit, qint64 x, qint64 &y, qint64 width,
                             bool ruleBelow)
{
    // Lines are broken here (the surface's line breaking holds a number to its unit) and
    // drawn as broken.
    const double th = g.textHeight();
    const qsizetype first = column.lineCount();
    qint64 lines = 1;
    if (!boldLabel) {
        const QStringList rowLines = g.wrapLines(label + nutrientText(value, unit), double(width));
        // Each line fits the width: drawn at it, the lines stay as broken here, and a
        // right-to-left line keeps its place at the row's right edge.
        column.addText(g, rowLines.size() == 1 ? label + nutrientText(value, unit) : rowLines.join(QLatin1Char('\n')),
                       double(x), double(y), double(width));
        lines = std::max<qint64>(1, rowLines.size());
    } else {
        // The value starts after the bold label, and what does not fit beside it goes
        // on below, from the row's left edge, as the lines of a row with a plain label do.
        g.setBold(true);
        const QStringList labelLines = g.wrapLines(label, double(width));
        column.addText(g, label, double(x), double(y), double(width));
        // The blank that ends the label keeps the value off it.
        QString lastLabelLine = labelLines.value(labelLines.size() - 1);
        if (label.endsWith(QLatin1Char(' ')))
            lastLabelLine += QLatin1Char(' ');
        const qint64 labelEnd = toInt(g.stringWidth(lastLabelLine));
        g.setBold(false);
        const QStringList valueLines =
            g.wrapLinesAfter(nutrientText(value, unit), double(width - labelEnd), double(width));
        const double lastLabelRow = double(y) + double(std::max<qsizetype>(1, labelLines.size()) - 1) * th;
        if (!valueLines.isEmpty() && !valueLines.first().isEmpty())
            column.addText(g, valueLines.first(), double(x + labelEnd), lastLabelRow, 0);
        for (qsizetype k = 1; k < valueLines.size(); ++k)
            column.addText(g, valueLines.at(k), double(x), lastLabelRow + double(k) * th, 0);
        lines = std::max<qint64>(1, labelLines.size()) + std::max<qint64>(0, valueLines.size() - 1);
    }
    // The rule goes under the row's last line, never through a wrapped value.
    const double lastBaseline = double(y) + double(lines - 1) * th;
    if (ruleBelow)
        column.addRule(g, double(x), lastBaseline + 3, double(x + width - 10));
    // A value is never parted from its label or its unit across a page's foot.
    column.keepTogether(first);
    y = toInt(double(y) + double(lines) * th + 5);
}

void NutritionBox::layOut(DrawingSurface &g, PageColumn &column, qint64 &y, const QColor &lineColor) const
{
    const double size = g.textSize();
    const bool bold = g.bold();
    const bool italic = g.italic();
    const QColor color = g.foreColor();
    g.setBold(false);
    g.setItalic(false);
    g.setTextSize(m_pointSize);
    g.setForeColor(Qt::black);

    const qint64 top = y;
    const qsizetype first = column.lineCount();
    for (const Part &part : m_parts) {
        const qsizetype from = column.lineCount();
        switch (part.kind) {
        case Part::Kind::Heading:
            g.setTextSize(1.5 * m_pointSize);
            y = toInt(double(y) + g.textHeight());
            column.addText(g, part.label, double(part.x), double(y), double(part.width));
            y = toInt(double(y) + g.stringHeight(part.label, double(part.width)) + 5);
            g.setTextSize(m_pointSize);
            // A heading never stands alone at a page's foot.
            column.keepWithNext(from);
            break;
        case Part::Kind::Bar:
            column.addBar(QRectF(double(m_columnX + 9), double(y) - g.textHeight(), double(m_columnWidth - 12),
                                 double(part.barHeight)),
                          lineColor);
            y += part.barHeight;
            column.keepWithNext(from);
            break;
        case Part::Kind::Row:
            layOutRow(g, column, part.label, part.boldLabel, part.value, part.unit, part.x, y, part.width,
                      part.ruleBelow);
            break;
        }
    }
    column.addFrame(first, double(m_columnX + 6), double(top), double(m_columnWidth - 6), lineColor);

    g.setForeColor(color);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
}
