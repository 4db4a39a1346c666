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
    // Where the amounts end on a surface that wide, given (in the list's text style) the
    // widest amount, the widest of the amounts' parts (between an "or" or a "plus" and
    // the next), the widest of what no line parts in them (a number with its unit, a
    // word) and the names' longest word with its note's number. A third of the width
    // where the amounts fit between the leader's start and there, else where the widest
    // fits whole, else where its widest part does, so long as the names' longest word
    // still fits beside it and it is no further than two thirds: the names keep the
    // rest. Where neither column can hold its longest word, the amounts wrap between
    // their parts and keep every number and unit whole; the names' longest word is then
    // what breaks.
    static qint64 amountColumn(double width, double widestAmount, double widestPart, double widestUnit,
                               double widestNameWord);

    // The parts of an amount between which a line may go on: after each "or", "plus" or
    // "+" that stands between two amounts ("1 000 000 grams or", "12 tablespoons"),
    // never inside a number read whole ("250 or 500 grams") unless `insideNumbers`, for a
    // column that holds no more ("250 or", "500 grams").
    static QStringList amountParts(const QString &amount, bool insideNumbers = false);
    // What no line parts in an amount where even its parts are wider than the column: a
    // number with its unit, a join, a word, with the joins inside a range parted too
    // ("1 250 or", "1 500 grams").
    static QStringList amountPieces(const QString &amount);
    // The lines of an amount in a column `room` wide: as many of its parts on a line as
    // it holds; where a part is wider than the column, as many of its pieces
    // (amountPieces), and a word is cut only where it is wider than the column itself.
    static QStringList amountLines(const DrawingSurface &g, const QString &amount, double room);
};
