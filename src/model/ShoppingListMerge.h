#pragma once

#include "fractionClass.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class ingredientClass;
class recipeClass;

// Sums the ingredient lines of recipes into the shopping list's lines
// (globals::shoppingListIngredients): one line for each ingredient and unit, a copy of
// the first recipe line met with them, its amount the sum of all of them at each
// recipe's scale, its preparation the one every merged line has (none when they differ).
// Units are never converted. Divider labels and recipes used as ingredients add nothing.
//
// The sums are kept as exact fractions and written as text once, at the end, so no
// rounding carries into the next addition, the way the page writes an amount of their
// form (sumText). An amount that is more than a number
// stands on a line of its own, scaled as a recipe shows it (RecipeScaling::scaleAmount):
// a range ("1 to 2") end by end; words and sizes around a number ("about 2",
// "2 cans (to drain)", "1 (28 oz)") kept, the number scaled; words alone ("to taste",
// "a few", an empty amount) as typed. Summed, such an amount would lose what its words
// say: two "1 (28 oz)" cans are not "2" cans of any size. One whose numbers the rule
// cannot place is bought as written, and at a scale other than 1 says so
// (RecipeScaling::notScaledNote after its amount).
class ShoppingListMerge
{
public:
    ShoppingListMerge();
    ~ShoppingListMerge();

    // Adds the kind-1 lines of the recipe, each amount multiplied by `scale`.
    void addRecipe(const recipeClass &recipe, const fractionClass &scale);
    // Writes the summed amounts (sumText) and puts the lines into the list's order
    // (ShoppingListSort). The list then holds the lines of every recipe added since the
    // merge was made, and nothing else.
    void finish();

    // A sum as the list writes it, by the one writer of a computed amount
    // (RecipeScaling::writtenValue), in the form of the amounts summed: `fractions` when
    // one was typed with a fraction, `decimals` when one was typed as a decimal
    // (`decimalComma`: the first such with a comma).
    // `typedPlaces`: the most decimal places an amount summed was typed with.
    // `blankThousands`: an amount summed was typed with blanks between its thousands
    // ("1 000 000"), and the sum is written so too. `words`: the line's unit and name,
    // with which the sum must read back as itself (RecipeScaling::writtenValue).
    static QString sumText(const fractionClass &sum, bool fractions, bool decimals, bool decimalComma,
                           int typedPlaces = 0, bool blankThousands = false, const QString &words = QString());

private:
    struct Entry
    {
        std::shared_ptr<ingredientClass> line;
        fractionClass total; // merged lines only: the exact sum
        bool merged = true;
        // The forms of the amounts summed (sumText).
        bool fractions = false;
        bool decimals = false;
        bool decimalComma = false;
        int decimalPlaces = 0;
        bool blankThousands = false;
    };
    std::vector<Entry> m_entries;
    // Ingredient row and unit row of each merged line -> its entry.
    QHash<QPair<qint64, qint64>, size_t> m_merged;
};
