#include "NutritionBox.h"

#include "RecipePage.h"

#include "model/AppCore.h"
#include "model/recipeClass.h"
#include "platform/DrawingSurface.h"

#include <algorithm>
#include <cmath>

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
    , m_onScreen(onScreen)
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

double NutritionBox::inkBelow(DrawingSurface &g, const Part &part, qint64 y) const
{
    switch (part.kind) {
    case Part::Kind::Heading: {
        g.setTextSize(1.5 * m_pointSize);
        const double baseline = double(toInt(double(y) + g.textHeight()));
        const double lines = double(std::max<qsizetype>(1, g.wrapLines(part.label, double(part.width)).size()));
        const double bottom = baseline + (lines - 1) * g.textHeight() + g.textDescent();
        g.setTextSize(m_pointSize);
        return bottom;
    }
    case Part::Kind::Bar:
        return double(y) - g.textHeight() + double(part.barHeight);
    case Part::Kind::Row:
        break;
    }
    const qint64 lines = RecipePage::fieldLines(g, part.label, part.boldLabel, part.value, part.unit, part.width);
    return double(y) + double(lines - 1) * g.textHeight() + g.textDescent();
}

qint64 NutritionBox::after(DrawingSurface &g, const Part &part, qint64 y) const
{
    switch (part.kind) {
    case Part::Kind::Heading: {
        g.setTextSize(1.5 * m_pointSize);
        const qint64 baseline = toInt(double(y) + g.textHeight());
        const qint64 below = toInt(double(baseline) + g.stringHeight(part.label, double(part.width)) + 5);
        g.setTextSize(m_pointSize);
        return below;
    }
    case Part::Kind::Bar:
        return y + part.barHeight;
    case Part::Kind::Row:
        break;
    }
    const qint64 lines = RecipePage::fieldLines(g, part.label, part.boldLabel, part.value, part.unit, part.width);
    return toInt(double(y) + double(lines) * g.textHeight() + 5);
}

bool NutritionBox::fits(DrawingSurface &g, qsizetype index, qint64 y, double bottom) const
{
    // A heading or a bar goes only where the row after it goes too.
    for (; index < m_parts.size(); ++index) {
        const Part &part = m_parts.at(index);
        if (inkBelow(g, part, y) > bottom)
            return false;
        if (part.kind == Part::Kind::Row)
            return true;
        y = after(g, part, y);
    }
    return true;
}

void NutritionBox::drawPart(DrawingSurface &g, const Part &part, qint64 &y) const
{
    switch (part.kind) {
    case Part::Kind::Heading:
        g.setTextSize(1.5 * m_pointSize);
        y = toInt(double(y) + g.textHeight());
        g.drawString(part.label, double(part.x), double(y), double(part.width));
        y = toInt(double(y) + g.stringHeight(part.label, double(part.width)) + 5);
        g.setTextSize(m_pointSize);
        break;
    case Part::Kind::Bar:
        g.setForeColor(m_onScreen ? RecipePage::bandColor : QColor(Qt::black));
        g.fillRect(double(m_columnX + 9), double(y) - g.textHeight(), double(m_columnWidth - 12),
                   double(part.barHeight));
        g.setForeColor(Qt::black);
        y += part.barHeight;
        break;
    case Part::Kind::Row:
        RecipePage::printField(g, part.label, part.boldLabel, part.value, part.unit, part.x, y, part.width, true,
                               part.ruleBelow);
        break;
    }
}

void NutritionBox::draw(DrawingSurface &g, qint64 &y, double bottom)
{
    if (finished())
        return;
    const double size = g.textSize();
    const bool bold = g.bold();
    const bool italic = g.italic();
    const QColor color = g.foreColor();
    g.setBold(false);
    g.setItalic(false);
    g.setTextSize(m_pointSize);
    g.setForeColor(Qt::black);

    // The frame starts at the box's top; where the box goes on at the top of a later
    // page, just above the first line there.
    const qint64 top = m_next == 0 ? y : std::max<qint64>(0, y - toInt(std::ceil(g.textHeight())) - 3);
    double ink = double(top);
    const bool paged = std::isfinite(bottom);
    bool drewAny = false;
    while (!finished()) {
        if (paged && drewAny && !fits(g, m_next, y, bottom))
            break;
        const Part &part = m_parts.at(m_next);
        // On screen the box is drawn whole and its last part's letters reach lowest.
        if (paged || m_next + 1 == m_parts.size())
            ink = std::max(ink, inkBelow(g, part, y));
        drawPart(g, part, y);
        ++m_next;
        drewAny = true;
    }

    // The frame's foot stands below the last line's descenders, never on them.
    const double foot = std::max(double(y) - g.textHeight() - 1, std::ceil(ink) + 2);
    g.setForeColor(m_onScreen ? RecipePage::bandColor : QColor(Qt::black));
    g.drawRect(double(m_columnX + 6), double(top), double(m_columnWidth - 6), double(toInt(foot) - top));

    g.setForeColor(color);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
}
