#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class DrawingSurface;
class recipeClass;

// The recipe index on paper: every page begins with a head (the book's name, the column
// headings and a rule across the page), each recipe takes one row whose cells wrap in
// their columns, the rating shows as "Untried" or a row of stars, a row that would run
// into the bottom margin starts a new page, and an index of more than one page carries
// a centred page number at the foot of every page.
class RecipeIndexPrintout
{
public:
    // The rating column's width on the designed page.
    static constexpr int kRatingWidth = 67;

    // Where the columns stand on a page `pageWidth` units wide: the left edges of the
    // eight columns (the title at the margin of 10, the rating 67 from the right edge)
    // and the widths the text cells wrap at, each 5 short of the next column.
    struct Columns
    {
        int left[8] = {};
        int wrap[7] = {};
        double untriedWrap = 0; // "Untried" wraps at the rest of the page
    };
    static Columns columnsFor(double pageWidth);
    // The same page with the columns made no narrower than `least` needs (the width of
    // each text column's heading or longest word, with its gap of 5), taken first from
    // the room the columns' texts (`wanted`: each column's widest cell whole, with its
    // gap) do not need, then from what the others have to spare; where the page is too
    // narrow for all of that, the widest needs give way first, never below `floor` (what
    // the headings need). The rating column is `ratingWidth` wide at the page's right edge.
    static Columns columnsFor(double pageWidth, const QList<int> &least, const QList<int> &floor,
                              int ratingWidth = kRatingWidth, const QList<int> &wanted = {});

    // The columns for printing these recipes on the surface's page at `pointSize`: no
    // column narrower than its heading or the longest word of its cells, the rating
    // column 67 wide or as wide as its stars or "Untried" need. A column gives up of its
    // share of the page only room its cells do not need, and what the others' words need
    // where that is not enough. Where the page cannot hold all that (large type on
    // narrow paper), a two-word heading takes two lines, the rating column is no wider
    // than what it shows, a column holding text longer than its share gets its share
    // (as far as the headings leave room), the titles keep their words whole, and the
    // rest of the room goes where it keeps the most cells whole.
    static Columns columnsFor(DrawingSurface &g, qint64 pointSize, const QList<std::shared_ptr<recipeClass>> &recipes);

    // "Recipe Index for " and the book's display name without its extension.
    static QString header(const QString &displayName);

    // Prints the recipes of these titles (the index's rows, top to bottom) from the
    // surface's current page on, in Helvetica at `pointSize`, and leaves the surface on
    // its last page. A title the open book does not hold is left out. A row taller than
    // a whole page goes on over the next pages rather than past the bottom margin. Cells
    // break between words only: a word wider than its column shows whole, reaching into
    // the next column where that shows nothing, and a cell it would run into starts on
    // a lower line of the row. The book's name wraps inside the page.
    static void PrintRecipeIndex(DrawingSurface &g, qint64 pointSize, const QStringList &titles);
};
