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
};
