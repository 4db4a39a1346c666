#pragma once

#include "StructuredAmount.h"
#include "fractionClass.h"

#include <QHash>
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
// An amount is summed as the one grammar of an amount reads it (AmountGrammar::read,
// with the line's unit and name, which decide what "1,250" kilograms or "2 400" g cans
// are): one number, however written ("1,5", "1 000", "1½", "one"), is summed with the
// numbers of the other lines of that ingredient and unit; a count of packages or pieces
// of one size ("4 x 14,5 oz" cans, "8 (6-oz)" steaks) with the counts of that same size,
// and written as the first of them is, its count the total ("6 x 14,5 oz"; AmountWriter).
// The sums are kept as exact fractions and written once, at the end, so no rounding
// carries into the next addition (sumText). A count of a size summed with no other is
// written as the page writes it at its recipe's scale (RecipeScaling::scaledLine).
// Any other amount stands on a line of its own, scaled as a recipe shows it: a range
// ("1 to 2") end by end; words and sizes around a number ("about 2", "2 cans (to
// drain)") kept, the number scaled; counts of sizes that differ apart; words alone ("a
// few", an empty amount) as typed. Summed, such an amount would lose what its
// words say. One the grammar keeps as written (it reads two ways, or its numbers cannot
// be placed) is bought as written, and at a scale other than 1 says so
// (RecipeScaling::notScaledNote after its amount). A thing left to the cook's taste,
// by its amount ("to" "taste") or by its preparation with no amount ("salt, to taste"),
// is one line for its ingredient, in the words of the first recipe that has it.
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
        fractionClass total; // merged lines only: the exact sum (of the counts, for counts of a size)
        bool merged = true;
        // The forms of the amounts summed (sumText).
        bool fractions = false;
        bool decimals = false;
        bool decimalComma = false;
        int decimalPlaces = 0;
        bool blankThousands = false;
        // How many recipe lines were summed into it, and the first one's scale and amount
        // as the grammar read it.
        int lines = 1;
        fractionClass scale{1, 1, true};
        StructuredAmount firstRead;
        bool counted = false; // counts of one size ("2 x 400 g"), summed by the count
        bool tasteInPreparation = false; // left to the cook by its preparation ("salt, to taste")
    };
    // A line whose amount is no number the list can sum: on a line of its own.
    void addApart(const ingredientClass &line, const fractionClass &scale);
    // A line that leaves its amount to the cook ("salt, to taste", "to taste" typed in
    // Amount): one line for its ingredient, whichever way each recipe says so.
    void addToTaste(const ingredientClass &line, bool byPreparation);
    static QString writtenTotal(const Entry &entry);

    std::vector<Entry> m_entries;
    // The ingredient row and unit row of each merged line (and, for counts, their size)
    // -> its entry.
    QHash<QString, size_t> m_merged;
};
