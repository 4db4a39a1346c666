#pragma once

#include <QList>
#include <QString>

#include <limits>

class DrawingSurface;
class recipeClass;

// The nutrition facts box at the foot of a recipe page's side column: the heading, the
// rows with their units, the bars that group them and a frame around them. On screen it
// is drawn whole. On paper it goes down the page as far as the page has room; what is
// left is drawn at the top of a later page, framed there too, so no row is lost off the
// sheet and none is drawn twice.
class NutritionBox
{
public:
    static constexpr double noBottom = std::numeric_limits<double>::infinity();

    // The box of that recipe, in the side column that starts at `columnX` and is
    // `columnWidth` wide, in body type of `pointSize`. On screen the first rows are left
    // out where they are empty; on paper they show their labels.
    NutritionBox(const recipeClass &recipe, qint64 columnX, qint64 columnWidth, qint64 pointSize, bool onScreen);

    // Draws the parts not drawn yet from y (the next baseline) on, as many as end above
    // `bottom`, and frames them; leaves y below them as the rows do. A heading or a bar
    // is kept with the row that follows it. At least one part is drawn, so a part
    // taller than the room goes on all the same. Leaves the surface's text settings as
    // it found them.
    void draw(DrawingSurface &g, qint64 &y, double bottom = noBottom);
    bool finished() const { return m_next >= m_parts.size(); }

private:
    struct Part
    {
        enum class Kind { Heading, Row, Bar } kind = Kind::Row;
        QString label;
        bool boldLabel = false;
        QString value;
        QString unit;
        qint64 x = 0;
        qint64 width = 0;
        bool ruleBelow = false;
        qint64 barHeight = 0;
    };

    void addRow(const QString &label, bool boldLabel, const QString &value, const QString &unit, bool subRow,
                bool showIfEmpty, bool ruleBelow);
    void addBar(qint64 height);
    // How far below the baseline y the part's ink reaches once it is drawn there.
    double inkBelow(DrawingSurface &g, const Part &part, qint64 y) const;
    // The baseline after the part drawn at y, as drawing it leaves it.
    qint64 after(DrawingSurface &g, const Part &part, qint64 y) const;
    bool fits(DrawingSurface &g, qsizetype index, qint64 y, double bottom) const;
    void drawPart(DrawingSurface &g, const Part &part, qint64 &y) const;

    qint64 m_columnX;
    qint64 m_columnWidth;
    double m_pointSize;
    bool m_onScreen;
    QList<Part> m_parts;
    qsizetype m_next = 0;
};
