#pragma once

#include <QtGlobal>

class DrawingSurface;

// Draws the shopping list as it was produced last: the titles of its recipes with their
// scaling notes, the lines with their amounts right-aligned behind a leader of dots,
// the extra items, and the ingredients' notes numbered in the order they are met. One
// routine serves the list window (shifted by its scroll offset, no pages) and the
// printer (a new page, continuing at y 40, wherever the next entry would fall below
// the page; an entry goes there whole where it fits on one, a heading only with its
// first entry).
class ShoppingListDrawing
{
public:
    // On screen (toPrinter false) the drawing starts at globals::shoppingListScrollPosn
    // + 20 and leaves globals::shoppingListHeightRequired (the y where it ended) and
    // globals::theShoppingListHeight (how far it reaches, with a margin of 20, below the
    // surface; negative when it fits).
    static void PrintShoppingList(DrawingSurface &g, qint64 pointSize, bool toPrinter);

    // Where the amounts' leaders start: just right of the tick.
    static constexpr qint64 leaderStart = 55;
    // Where the amounts end on a surface that wide, the widest of them that wide (in the
    // list's text style): a third of the width where the widest fits between the leader's
    // start and there, else where it fits whole, so that no amount is parted from its
    // unit; but never past two thirds, nor so far that the names' longest word (with its
    // note's number) no longer fits beside it: the names keep the rest. An amount wider
    // than that wraps in its column.
    static qint64 amountColumn(double width, double widestAmount, double widestNameWord);
};
