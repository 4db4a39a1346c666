#pragma once

#include <QtGlobal>

// Where the columns of a recipe page stand across its width: the side column at the
// right, the amounts' right edge, and the ingredient names after them. The side column
// is a quarter of the page, wider where a word of its own would not fit it, up to two
// fifths; the amounts end a quarter into the page, or further right for the widest of
// them, up to half of what is left of the side column.
//
// A word is never broken where the page has room for it: where a word of the names or
// preparations is wider than the name column, the amounts give up the white beside
// them first and then the side column gives up what its own words do not need (never
// below a sixth of the page); where a word of the notes or instructions is wider than
// the left column, the side column gives way in the same way. Only a word wider than
// all that is broken, at its column's edge. Pages whose words fit keep these columns
// where they always stood.
class RecipePageColumns
{
public:
    // The widths the page's texts ask for, in the page's units, as they are drawn.
    struct Needs
    {
        qint64 width = 0;       // the page
        double sideWord = 0;    // the widest word of the side column's texts
        double sideWhole = 0;   // and the widest of what it keeps on one line ("10 minutes")
        double amount = 0;      // the widest amount with its unit
        double nameWord = 0;    // the widest word of the names and preparations
        double textWord = 0;    // the widest word of the notes and instructions
    };

    struct Columns
    {
        qint64 columnWidth = 0;  // a quarter of the page
        qint64 sideWidth = 0;
        qint64 rightColumnX = 0; // where the side column starts (its shade 5 further)
        qint64 amountEnd = 0;    // where the amounts end, right-aligned
        qint64 nameX = 0;        // where the names start
        qint64 nameWidth = 0;    // how wide the names wrap
    };

    static Columns of(const Needs &needs);
};
