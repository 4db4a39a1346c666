#pragma once

#include <QString>

#include <vector>

class recipeClass;
class recipeList;

// The three lists of the book's recipes that need no search words: those using an
// ingredient taken out of the ingredients dictionary, the top-rated ones (four and five
// stars) and the untried ones. Each is listed in slot order, each recipe once. It
// needs no window.
class FixedRecipeLists
{
public:
    enum class List { DeletedIngredients, TopRated, Untried };

    // The title of the window that shows the list.
    static QString title(List list);
    // Whether the recipe belongs on the list.
    static bool admits(List list, const recipeClass &recipe);
    // The slots of the book whose recipes belong on the list, ascending.
    static std::vector<qint32> slotsOf(const recipeList &book, List list);
};
