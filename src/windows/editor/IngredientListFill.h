#pragma once

class QTableWidget;
class recipeClass;

// The editor's ingredient list, filled from a recipe.
class IngredientListFill
{
public:
    // Fills a two-column list with one row per line (row n is line n): column 0 the
    // amount (right-aligned, 10 pixels in from the edge; the note icon beside an
    // ingredient with notes), column 1 the ingredient, recipe (italic) or divider label
    // (bold), underlined on the main-ingredient line.
    static void updateList(const recipeClass &recipe, QTableWidget *box, bool scrollToEnd);
};
