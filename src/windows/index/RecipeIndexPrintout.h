#pragma once

#include <QString>
#include <QStringList>

class DrawingSurface;

// The recipe index on paper: every page begins with a head (the book's name, the column
// headings and a rule across the page), each recipe takes one row whose cells wrap in
// their columns, the rating shows as "Untried" or a row of stars, a row that would run
// into the bottom margin starts a new page, and an index of more than one page carries
// a centred page number at the foot of every page.
class RecipeIndexPrintout
{
public:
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

    // "Recipe Index for " and the book's display name without its extension.
    static QString header(const QString &displayName);

    // Prints the recipes of these titles (the index's rows, top to bottom) from the
    // surface's current page on, in Helvetica at `pointSize`, and leaves the surface on
    // its last page. A title the open book does not hold is left out. A row taller than
    // a whole page goes on over the next pages rather than past the bottom margin.
    static void PrintRecipeIndex(DrawingSurface &g, qint64 pointSize, const QStringList &titles);
};
