#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class DrawingSurface;

// The two fixed tables of the measurement conversion window and how a canvas draws one
// for a scroll offset. Nothing is computed: every cell is a fixed text drawn right-aligned
// to its column's x. Row i has its baseline at offset + 67 + 20 i, so an offset of -20 i
// puts row i in the white band across the middle of the canvas, drawn black and bold;
// the other rows turn lighter the farther they are from the middle.
class ConversionTables
{
public:
    struct Table {
        QList<int> columns;      // the x at which each column's texts end
        QList<QStringList> rows; // one text per column; an empty text draws nothing
    };

    static constexpr int rowPitch = 20;
    static constexpr int firstBaseline = 67; // of row 0 at offset 0
    static constexpr int bandHalfHeight = 12;

    // Cups, fluid ounces, tablespoons, teaspoons, milliliters: 33 rows.
    static const Table &liquid();
    // Ounces, pounds, grams: 15 rows.
    static const Table &dry();

    // The lowest offset: the last row in the band.
    static int minimumOffset(const Table &table) { return -rowPitch * int(table.rows.size() - 1); }

    // The row in the band (or nearest it, while the table is between rows) at that offset.
    static int rowInBand(const Table &table, qint64 offset);
    // A row as one line of text, its measures in column order, joined by " = "
    // ("1/4 cup = 2 fluid ounces = 4 tablespoons = 12 teaspoons = 59.3 milliliters").
    static QString rowText(const Table &table, int row);

    // Draws the whole table on the surface for the offset: white ground, the band
    // across the middle, the rows, and the band's grey frame over them.
    static void paint(DrawingSurface &g, const Table &table, qint64 offset);

    // The middle line of a surface of that height.
    static int middle(double surfaceHeight) { return int(surfaceHeight) / 2; }

    // The colour and boldness of a row whose baseline is at y, by its distance to mid.
    struct RowStyle {
        QColor color;
        bool bold = false;
    };
    static RowStyle rowStyle(int mid, int y);
    // Sets the surface's colour and bold for that row.
    static void setColor(DrawingSurface &g, int mid, int y);
    // Draws the text in one line, its right end at x and its baseline at y.
    static void drawUnit(DrawingSurface &g, const QString &text, int x, int y);
};
