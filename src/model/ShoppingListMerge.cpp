#include "ShoppingListMerge.h"

#include "AmountGrammar.h"
#include "RecipeScaling.h"
#include "ShoppingListSort.h"
#include "fractionClass.h"
#include "globals.h"
#include "ingredientClass.h"
#include "recipeClass.h"

#include <algorithm>


ShoppingListMerge::ShoppingListMerge() = default;
ShoppingListMerge::~ShoppingListMerge() = default;

void ShoppingListMerge::addRecipe(const recipeClass &recipe, const fractionClass &scale)
{
    for (qint64 i = 0; i < recipe.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = recipe.getIngredient(i);
        if (!line || line->getIngredientType() != ingredientClass::Ingredient)
            continue;
        const QString qty = RecipeScaling::lineAmount(*line);
        const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(qty);
        // Where the line's unit decides what the amount reads as ("1,500" kilograms) or it
        // reads two ways, the grammar's reading is listed as the page shows it, not summed.
        const StructuredAmount read = AmountGrammar::read(qty, RecipeScaling::lineWords(*line));
        const bool unitDecides = read.asWritten
            || (read.scalable() && !read.countOfSize && read.terms.size() == 1
                && read.terms.first().value.getDecimal()
                    != RecipeScaling::scaledValue(parts, fractionClass{1, 1, true}).getDecimal());
        if (!RecipeScaling::isPlainQuantity(parts) || unitDecides) {
            Entry entry{line->clone(), fractionClass{0, 1, true}, false, false, false, false};
            // Its number scaled, its words as typed; read as a number it would be 0. One
            // the rule cannot scale is bought as written, and the list says so.
            const RecipeScaling::ScaledAmount scaled = RecipeScaling::scaled(qty, parts, scale, RecipeScaling::lineWords(*line));
            QString listed = scaled.written;
            if (scaled.notScaled)
                listed += QLatin1Char(' ') + RecipeScaling::notScaledNote();
            entry.line->updateQty(listed);
            m_entries.push_back(std::move(entry));
            continue;
        }
        const fractionClass amount = RecipeScaling::scaledValue(parts, scale);
        const QPair<qint64, qint64> key(line->getName(), line->getMeasure());
        const auto found = m_merged.constFind(key);
        Entry *entry = nullptr;
        if (found != m_merged.constEnd()) {
            entry = &m_entries[*found];
            entry->total.addTo(amount);
            // "7 egg, beaten" would send the cook out for five eggs too few to beat.
            if (entry->line->getPrep() != line->getPrep())
                entry->line->setPrep(-1);
        } else {
            m_merged.insert(key, m_entries.size());
            m_entries.push_back(Entry{line->clone(), amount, true});
            entry = &m_entries.back();
        }
        entry->blankThousands = entry->blankThousands || parts.blankThousands;
        // How the cook wrote the amount decides how the sum is written; a whole number
        // ("2") is written alike either way.
        if (!amount.preferFraction) {
            if (!entry->decimals)
                entry->decimalComma = parts.decimalComma;
            entry->decimals = true;
            entry->decimalPlaces = std::max(entry->decimalPlaces, parts.decimalPlaces);
        } else if (parts.lowNumber.contains(QLatin1Char('/'))) {
            entry->fractions = true;
        }
    }
}

QString ShoppingListMerge::sumText(const fractionClass &sum, bool fractions, bool decimals, bool decimalComma,
                                  int typedPlaces, bool blankThousands, const QString &words)
{
    // Written as the page writes an amount of the same form: fractions exactly
    // (1/16 teaspoon two and a half times over is 5/32), decimals to at most three
    // places, or as many as they were typed with, with the mark they were typed with
    // (0.333 cup four times over is 1.332; 0.0625 teaspoon twice over 0.125).
    // Fractions and decimals summed together give a fraction where a cook measures it
    // in halves, thirds and quarters and their halves, down to sixteenths (1/2 and
    // 0.25 cup are 3/4 cup), else a decimal (1/3 and 0.1 cup are 0.433 cup).
    fractionClass written = sum;
    written.reduce();
    if (fractions && decimals)
        written.preferFraction = written.denominator >= 1 && written.denominator <= 16 && 48 % written.denominator == 0;
    else
        written.preferFraction = !decimals;
    return RecipeScaling::writtenValue(RecipeScaling::writtenForm(written, blankThousands, typedPlaces), decimalComma,
                                       typedPlaces, blankThousands, words);
}

void ShoppingListMerge::finish()
{
    auto &list = globals::shoppingListIngredients;
    list.clear();
    list.reserve(m_entries.size());
    for (Entry &entry : m_entries) {
        if (entry.merged)
            entry.line->updateQty(sumText(entry.total, entry.fractions, entry.decimals, entry.decimalComma,
                                          entry.decimalPlaces, entry.blankThousands,
                                          RecipeScaling::lineWords(*entry.line)));
        list.push_back(entry.line);
    }
    if (!list.empty())
        ShoppingListSort::QuickSort(0, qint64(list.size()) - 1);
    m_entries.clear();
    m_merged.clear();
}
