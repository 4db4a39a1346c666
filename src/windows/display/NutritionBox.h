#pragma once

#include <QColor>
#include <QList>
#include <QString>

class DrawingSurface;
class PageColumn;
class recipeClass;

// The nutrition facts box at the foot of a recipe page's side column: the heading, the
// rows with their units, the bars that group them and a frame around them. Each part is
// laid out here, once, into the column, which measures, places and draws it from that
// one layout: whole on screen, and on paper down the page and on at the next, each row
// whole where it fits on a page, framed again on each page, the heading never left
// without its first row.
class NutritionBox
{
public:
    // The box of that recipe, in the side column that starts at `columnX` and is
    // `columnWidth` wide, in body type of `pointSize`. On screen the first rows are left
    // out where they are empty; on paper they show their labels.
    NutritionBox(const recipeClass &recipe, qint64 columnX, qint64 columnWidth, qint64 pointSize, bool onScreen);

    // Lays the box out into the column with its top at y; leaves y below its last row.
    // The bars and the frame are drawn in `lineColor`. Leaves the surface's text settings
    // as it found them.
    void layOut(DrawingSurface &g, PageColumn &column, qint64 &y, const QColor &lineColor) const;

    // One row at baseline y, wrapped within `width`: a plain label's row as one text; a
    // bold label's value after the label, what does not fit beside it below, from the
    // row's left edge. A rule under its last line where asked; y goes below the row.
    static void layOutRow(DrawingSurface &g, PageColumn &column, const QString &label, bool boldLabel,
                          const QString &value, const QString &unit, qint64 x, qint64 &y, qint64 width,
                          bool ruleBelow);

    // A nutrient's value with its unit (" mg", " g", "%"): the unit is added only to a
    // value that ends in its number, so "130mg" and "trace" are shown as typed.
    static QString nutrientText(const QString &value, const QString &unit);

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

    qint64 m_columnX;
    qint64 m_columnWidth;
    double m_pointSize;
    QList<Part> m_parts;
};
