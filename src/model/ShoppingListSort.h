#pragma once

#include <QString>

#include <memory>
#include <vector>

class ingredientClass;

// The shopping list's order: its lines by ingredient name, letter case ignored, the
// empty name first. A quicksort that takes the first line of each range as its pivot;
// equal names end next to each other in the order its exchanges leave them (the sort
// is not stable), which is the order the list has always had.
class ShoppingListSort
{
public:
    using Lines = std::vector<std::shared_ptr<ingredientClass>>;

    // Sorts positions lo to hi (both included) of globals::shoppingListIngredients.
    static void QuickSort(qint64 lo, qint64 hi);
    static void QuickSort(Lines &lines, qint64 lo, qint64 hi);

    // The name a line sorts by: its ingredient row's name in the dictionary
    // ("<ingredient deleted>" for row -2; empty for no row, or a row beyond it).
    static QString key(const ingredientClass *line);
};
