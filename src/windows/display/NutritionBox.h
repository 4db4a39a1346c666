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
    // nutrientText with the blank between the value's number and the unit it is given
    // made one that no line breaks at ("6,5" and "g" stay together), where a row
    // `width` wide holds the two on one line.
    static QString keepingUnit(const DrawingSurface &g, const QString &value, const QString &unit, double width);
    // The text with the blanks between each number and the unit after it ("12,345.6 mg",
    // "2 mcg", "10 %") made ones that no line breaks at, wherever a line `width` wide
    // holds the number and its unit; other blanks, and numbers too wide for that beside
    // their units, are left as they are.
    static QString keepingUnits(const DrawingSurface &g, const QString &text, double width);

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
