#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class DrawingSurface;
class recipeClass;

// The recipe index on paper: every page begins with a head (the book's name, the column
// headings and a rule across the page), each recipe takes one row whose cells wrap in
// their columns (in bands where the page is too narrow for them side by side), the
// rating shows as "Untried" or a row of stars, a row that would run into the bottom
// margin starts a new page, and an index of more than one page carries a centred page
// number at the foot of every page.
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
        // The band of a row each text column stands on, and how many bands a row has:
        // one where the seven columns stand side by side. Where the page cannot give each
        // of them its heading's and its cells' longest word (large type on small paper),
        // the title stands alone across the first band with the rating at its end, and the
        // other columns stand under it in their order, in the bands that hold every word
        // whole and take the rows the fewest lines, set in a little from the title where
        // that costs no line.
        int band[7] = {};
        int bands = 1;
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

    // The columns for printing these recipes on the surface's page at `pointSize`, as
    // RecipeIndexColumns::printedWidths lays them out from what the headings and cells
    // measure: every column as wide as its longest word and its heading where the page
    // allows; Title and Source share the rest. The rating column is 67 wide, or as wide
    // as its heading, stars and "Untried" need where the other columns' words need the
    // room. A two-word heading in a column too narrow for it takes two lines; a heading
    // never wraps inside a word nor is set smaller. Where the page cannot set the seven
    // columns side by side each with its words whole (large type on small paper), a row
    // stands in bands (RecipeIndexColumns::printedBands). Cells are measured on what the
    // page never parts: their words, and their numbers read whole with their units
    // ("12 345", "1 200 minutes"), so a time stands on one line with its unit.
    static Columns columnsFor(DrawingSurface &g, qint64 pointSize, const QList<std::shared_ptr<recipeClass>> &recipes);

    // "Recipe Index for " and the book's display name without its extension.
    static QString header(const QString &displayName);

    // Prints the recipes of these titles (the index's rows, top to bottom) from the
    // surface's current page on, in Helvetica at `pointSize`, and leaves the surface on
    // its last page. A title the open book does not hold is left out. A row taller than
    // a whole page starts a page and goes on over the next pages rather than past the
    // bottom margin; one taller than half a page starts where it comes and goes on at
    // the next. Every cell wraps inside its column, between words: where the page cannot
    // set the seven columns side by side with every word whole (large type on small
    // paper), each row stands in bands (Columns), its title in bold on a line of its own,
    // and a word is broken only where it is wider than a whole band. No text ever runs
    // into the next column. The book's name wraps inside the page.
    static void PrintRecipeIndex(DrawingSurface &g, qint64 pointSize, const QStringList &titles);
};
