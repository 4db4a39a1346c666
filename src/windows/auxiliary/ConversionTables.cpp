/*
 * Holds the cells of two measurement tables and paints one of them for a scroll offset. paint lays
 * the ground and the band, walks the rows from the first baseline downwards, and for each row lets
 * setColor choose colour and weight before drawUnit places the cells. rowInBand and rowText turn
 * the same offset and table into a row number and a line of words, with the rounding of
 * ConversionScroll::snapped, so what they report is the row the table comes to rest on. Nothing is
 * kept between calls but the two constant tables.
 */
#include "ConversionTables.h"

#include "ConversionScroll.h"

#include "platform/DesignFont.h"
#include "platform/DrawingSurface.h"

#include <algorithm>
#include <cstdlib>

namespace {
const QColor kWhite(255, 255, 255);
const QColor kBandFrame(160, 160, 160);
} // namespace

// The table is built at the first call and kept for the rest of the run, so the reference stays
// valid. Its row count sets the lowest offset: 33 rows give -20 * 32 = -640, and a row added here
// moves that limit with it.
const ConversionTables::Table &ConversionTables::liquid()
{
    // Cells pair with the x values by position, so a missing measure needs an empty text to keep
    // later cells in their columns. The last two rows put quarts and the gallon in the third
    // column, which holds tablespoons above them.
    static const Table table{
        {100, 215, 330, 440, 550},
        {
            {"", "", "Dash or pinch", "", "less than 1/8 teaspoon"},
            {"", "", "", "1/4 teaspoon", "1.3 milliliters"},
            {"", "", "", "1/2 teaspoon", "2.5 milliliters"},
            {"", "", "1/4 tablespoon", "3/4 teaspoon", "3.7 milliliters"},
            {"", "", "1/3 tablespoon", "1 teaspoon", "4.9 milliliters"},
            {"1/16 cup", "1/2 fluid ounce", "1 tablespoons", "3 teaspoons", "14.8 milliliters"},
            {"1/8 cup", "1 fluid ounces", "2 tablespoons", "6 teaspoons", "29.6 milliliters"},
            {"1/4 cup", "2 fluid ounces", "4 tablespoons", "12 teaspoons", "59.3 milliliters"},
            {"3/8 cup", "3 fluid ounces", "6 tablespoons", "18 teaspoons", "88.9 milliliters"},
            {"1/2 cup", "4 fluid ounces", "8 tablespoons", "24 teaspoons", "118.5 milliliters"},
            {"5/8 cup", "5 fluid ounces", "10 tablespoons", "30 teaspoons", "148.1 milliliters"},
            {"3/4 cup", "6 fluid ounces", "12 tablespoons", "36 teaspoons", "177.8 milliliters"},
            {"7/8 cup", "7 fluid ounces", "14 tablespoons", "42 teaspoons", "207.4 milliliters"},
            {"1 cup", "8 fluid ounces", "16 tablespoons", "48 teaspoons", "237.0 milliliters"},
            {"1-1/8 cups", "9 fluid ounces", "18 tablespoons", "54 teaspoons", "266.7 milliliters"},
            {"1-1/4 cups", "10 fluid ounces", "20 tablespoons", "60 teaspoons", "296.3 milliliters"},
            {"1-3/8 cups", "11 fluid ounces", "22 tablespoons", "66 teaspoons", "325.9 milliliters"},
            {"1-1/2 cups", "12 fluid ounces", "24 tablespoons", "72 teaspoons", "355.5 milliliters"},
            {"1-5/8 cups", "13 fluid ounces", "26 tablespoons", "78 teaspoons", "385.1 milliliters"},
            {"1-3/4 cups", "14 fluid ounces", "28 tablespoons", "84 teaspoons", "414.8 milliliters"},
            {"1-7/8 cups", "15 fluid ounces", "30 tablespoons", "90 teaspoons", "444.4 milliliters"},
            {"2 cups", "16 fluid ounces", "32 tablespoons", "96 teaspoons", "474.0 milliliters"},
            {"2-1/8 cups", "17 fluid ounces", "34 tablespoons", "102 teaspoons", "503.6 milliliters"},
            {"2-1/4 cups", "18 fluid ounces", "36 tablespoons", "108 teaspoons", "533.3 milliliters"},
            {"2-3/8 cups", "19 fluid ounces", "38 tablespoons", "114 teaspoons", "562.9 milliliters"},
            {"2-1/2 cups", "20 fluid ounces", "40 tablespoons", "120 teaspoons", "592.5 milliliters"},
            {"2-5/8 cups", "21 fluid ounces", "42 tablespoons", "126 teaspoons", "622.1 milliliters"},
            {"2-3/4 cups", "22 fluid ounces", "44 tablespoons", "132 teaspoons", "651.8 milliliters"},
            {"2-7/8 cups", "23 fluid ounces", "46 tablespoons", "138 teaspoons", "681.4 milliliters"},
            {"3 cups", "24 fluid ounces", "48 tablespoons", "144 teaspoons", "711.0 milliliters"},
            // Sixteen tablespoons to the cup, as in every row above.
            {"4 cups", "32 fluid ounces", "64 tablespoons", "", "948.0 milliliters"},
            {"8 cups", "64 fluid ounces", "2 quarts", "", ""},
            {"16 cups", "128 fluid ounces", "1 gallon", "", ""},
        },
    };
    return table;
}

// Built once like liquid(), with three columns instead of five; its 15 rows give a lowest offset
// of -280.
const ConversionTables::Table &ConversionTables::dry()
{
    static const Table table{
        {215, 330, 440},
        {
            {".035 ounce", "", "1 gram"},
            {".35 ounce", "", "10 grams"},
            {"1.0 ounce", "", "28 gram"},
            {"2.0 ounces", "1/8 pound", "56 grams"},
            {"3.0 ounces", "", "84 grams"},
            {"3.5 ounces", "", "100 grams"},
            {"4.0 ounces", "1/4 pound", "112 grams"},
            {"7.0 ounces", "", "200 grams"},
            {"8.0 ounces", "1/2 pound", "227 grams"},
            {"10.5 ounces", "", "300 grams"},
            {"12.0 ounces", "3/4 pound", "336 grams"},
            {"14.0 ounces", "", "400 grams"},
            {"16.0 ounces", "1.0 pounds", "454 grams"},
            {"17.5 ounces", "1.1 pounds", "500 grams"},
            {"35.0 ounces", "2.2 pounds", "1000 grams"},
        },
    };
    return table;
}

void ConversionTables::paint(DrawingSurface &g, const Table &table, qint64 offset)
{
    const double width = g.width();
    const double height = g.height();
    // The surface's default size in a narrow sans face: the columns stand 110 to 115
    // pixels apart, and the widest cells of the bold row need nearly all of that.
    g.setTextFont(DesignFont::family(QStringLiteral("Helvetica")));

    // This white serves both the ground and the band below; the colour is not set again until the
    // first row is drawn.
    g.setForeColor(kWhite);
    g.fillRect(0, 0, width, height);
    g.clearRect(0, 0, width, height);

    // For a canvas 134 high the middle is 67, the baseline of row 0 at offset 0, and the band runs
    // from 55 to 79. At another height the resting row is off the middle by the difference, as
    // firstBaseline is fixed.
    const int mid = middle(height);
    const double bandTop = mid - bandHalfHeight;
    g.fillRect(0, bandTop, width, 2 * bandHalfHeight);

    // At offset -40 the first baseline is 27 and row 2 lands on 27 + 40 = 67, the resting
    // baseline.
    qint64 y = offset + firstBaseline;
    for (const QStringList &row : table.rows) {
        // Rows far outside the canvas draw nothing visible; y stays small either way.
        setColor(g, mid, int(y));
        // The second bound drops cells beyond the last column, so a row longer than the column
        // list cannot index past its end.
        for (qsizetype column = 0; column < row.size() && column < table.columns.size(); ++column)
            if (!row.at(column).isEmpty())
                drawUnit(g, row.at(column), table.columns.at(column), int(y));
        y += rowPitch;
    }

    // Drawn after the rows so that their text cannot cover the frame.
    g.setForeColor(kBandFrame);
    g.drawRect(0, bandTop, width, 2 * bandHalfHeight);
}

// The limits are inclusive and fit a pitch of 20: with one row on the middle, its neighbours at
// 20, 40 and 60 take the three greys in turn. Halfway between two rows both are 10 away, so both
// are black and bold and the band is never without a bold row while the table scrolls from one to
// the next.
ConversionTables::RowStyle ConversionTables::rowStyle(int mid, int y)
{
    const int d = std::abs(mid - y);
    if (d <= 11)
        return {QColor(0, 0, 0), true};
    if (d <= 23)
        return {QColor(60, 60, 60), false};
    if (d <= 47)
        return {QColor(100, 100, 100), false};
    return {QColor(180, 180, 180), false};
}

void ConversionTables::setColor(DrawingSurface &g, int mid, int y)
{
    const RowStyle style = rowStyle(mid, y);
    g.setForeColor(style.color);
    g.setBold(style.bold);
}

// The text is measured with the surface's state at that moment, so setColor must have run for the
// row first. A text 60 wide with x = 215 starts at 155.
void ConversionTables::drawUnit(DrawingSurface &g, const QString &text, int x, int y)
{
    g.drawString(text, x - g.stringWidth(text), y);
}

// Gives -1 for a table without rows, which also keeps the clamp's upper bound from falling below
// its lower one. Offset -47 snaps to -40 and gives row 2; the halfway offset -50 snaps to -60 and
// gives row 3.
int ConversionTables::rowInBand(const Table &table, qint64 offset)
{
    if (table.rows.isEmpty())
        return -1;
    // Row i sits in the band at offset -20 i: the row the table settles on.
    const qint64 row = -ConversionScroll::snapped(offset) / rowPitch;
    // An offset outside the table's range still gives a real row: 30 snaps to 20, which makes row
    // -1, and the clamp turns it into row 0.
    return int(std::clamp<qint64>(row, 0, table.rows.size() - 1));
}

// Takes the -1 of rowInBand as well and answers it with an empty text. Empty cells are left out
// before joining, so no separator stands alone: row 0 of the liquid table reads "Dash or pinch =
// less than 1/8 teaspoon".
QString ConversionTables::rowText(const Table &table, int row)
{
    if (row < 0 || row >= table.rows.size())
        return QString();
    QStringList measures;
    for (const QString &cell : table.rows.at(row))
        if (!cell.isEmpty())
            measures << cell;
    return measures.join(QStringLiteral(" = "));
}
