#include "ShoppingListMerge.h"

#include "AppCore.h"
#include "RecipeScaling.h"
#include "ShoppingListSort.h"
#include "fractionClass.h"
#include "globals.h"
#include "ingredientClass.h"
#include "recipeClass.h"

#include <algorithm>
#include <limits>

ShoppingListMerge::ShoppingListMerge() = default;
ShoppingListMerge::~ShoppingListMerge() = default;

void ShoppingListMerge::addRecipe(const recipeClass &recipe, const fractionClass &scale)
{
    for (qint64 i = 0; i < recipe.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = recipe.getIngredient(i);
        if (!line || line->getIngredientType() != ingredientClass::Ingredient)
            continue;
        const QString qty = line->getQty();
        const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(qty);
        if (!RecipeScaling::isPlainQuantity(parts)) {
            Entry entry{line->clone(), fractionClass{0, 1, true}, false};
            // Its number scaled, its words as typed; read as a number it would be 0.
            entry.line->updateQty(RecipeScaling::scaleAmount(qty, parts, scale));
            m_entries.push_back(std::move(entry));
            continue;
        }
        const fractionClass amount = RecipeScaling::scaledValue(parts, scale);
        const QPair<qint64, qint64> key(line->getName(), line->getMeasure());
        const auto found = m_merged.constFind(key);
        if (found != m_merged.constEnd()) {
            Entry &merged = m_entries[*found];
            merged.total.addTo(amount);
            // "7 egg, beaten" would send the cook out for five eggs too few to beat.
            if (merged.line->getPrep() != line->getPrep())
                merged.line->setPrep(-1);
            continue;
        }
        m_merged.insert(key, m_entries.size());
        m_entries.push_back(Entry{line->clone(), amount, true});
    }
}

QString ShoppingListMerge::sumText(const fractionClass &sum)
{
    // A sum that a cook can measure out is written as it is: 1/8 and 1/16 teaspoon are
    // 3/16, as the page writes 1/8 at one and a half times. Only a sum in finer parts
    // (a decimal's thousandths) is approximated, as the program writes every computed
    // amount.
    if (sum.numerator == 0)
        return QStringLiteral("0");
    if (sum.denominator >= 1 && sum.denominator <= 16)
        return sum.getFraction();
    constexpr double largest = std::numeric_limits<float>::max();
    return AppCore::DecimalToFraction(float(std::clamp(sum.getDecimal(), -largest, largest)));
}

void ShoppingListMerge::finish()
{
    auto &list = globals::shoppingListIngredients;
    list.clear();
    list.reserve(m_entries.size());
    for (Entry &entry : m_entries) {
        if (entry.merged)
            entry.line->updateQty(sumText(entry.total));
        list.push_back(entry.line);
    }
    if (!list.empty())
        ShoppingListSort::QuickSort(0, qint64(list.size()) - 1);
    m_entries.clear();
    m_merged.clear();
}
