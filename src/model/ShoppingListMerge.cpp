#include "ShoppingListMerge.h"

#include "AmountGrammar.h"
#include "AmountWriter.h"
#include "RecipeScaling.h"
#include "ShoppingListSort.h"
#include "fractionClass.h"
#include "globals.h"
#include "ingredientClass.h"
#include "measurementClass.h"
#include "prepClass.h"
#include "recipeClass.h"

#include <algorithm>


ShoppingListMerge::ShoppingListMerge() = default;
ShoppingListMerge::~ShoppingListMerge() = default;

namespace {

// The amount as the grammar reads it, if it is one number that the line's unit follows
// (read with the unit and the name, which decide a lone mark: "1,250" kilograms is one
// and a quarter): no words before or after it, no unit of its own, no range, sum or
// second measure. Summed with others of the same ingredient and unit by that number.
const StructuredAmount::Term *singleNumber(const StructuredAmount &read, const QString &qty)
{
    if (!read.scalable() || read.countOfSize || read.twoUnits || read.terms.size() != 1 || !read.before.isEmpty()
        || !read.partOf.isEmpty() || !read.portionName.isEmpty() || read.end < qty.trimmed().size())
        return nullptr;
    const StructuredAmount::Term &term = read.terms.first();
    if (!term.unit.isEmpty())
        return nullptr;
    // A quantity of nothing written as a fraction ("0 / 1") is bought as written; a
    // plain 0 adds nothing.
    if (term.value.numerator == 0 && !AmountGrammar::isWholeNumber(term.typed))
        return nullptr;
    return &term;
}

// Whether the grammar reads the amount as a count of packages or pieces of one size, and
// nothing else ("4 x 14,5 oz" cans, "8 (6-oz)" steaks, "2 400 g" cans): summed with the
// counts of the same size, by the count.
bool countOfOneSize(const StructuredAmount &read, const QString &qty)
{
    return read.scalable() && read.countOfSize && read.terms.size() == 1 && read.before.isEmpty()
        && read.partOf.isEmpty() && read.portionName.isEmpty() && read.terms.first().value.numerator > 0
        && read.size.value.numerator > 0 && read.end >= qty.trimmed().size();
}

// The size that counts of one size share: its value in lowest terms and its unit
// (the dictionary's singular where the dictionary holds it, "ounce" for "oz" and "(6-oz)").
QString sizeKey(const StructuredAmount &read)
{
    fractionClass value = read.size.value;
    value.reduce();
    const QString unit = read.size.unitKey.isEmpty() ? read.size.unit.toCaseFolded() : read.size.unitKey;
    return QStringLiteral("%1/%2 %3").arg(value.numerator).arg(value.denominator).arg(unit);
}

// A line's amount as the page writes it at the scale; one the grammar keeps as written
// says so at a scale other than 1.
QString asThePageWrites(const ingredientClass &line, const fractionClass &scale)
{
    const RecipeScaling::ScaledAmount scaled = RecipeScaling::scaledLine(line, scale);
    return scaled.notScaled ? scaled.written + QLatin1Char(' ') + RecipeScaling::notScaledNote() : scaled.written;
}

// How a line leaves its amount to the cook, if it does: by its amount and unit alone
// ("to" and the unit "taste", as the editor keeps "to taste" typed in Amount; "q.b."), or
// by its preparation with no amount at all ("salt, to taste", as the import reads both
// "salt, to taste" and "to taste salt"). Either way the cook buys the thing once.
enum class LeftToCook { No, ByAmount, ByPreparation };

bool isTastePhrase(const QString &text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && AmountGrammar::tastePhraseLength(trimmed) == trimmed.size();
}

LeftToCook leftToCook(const ingredientClass &line)
{
    const QString qty = line.getQty().trimmed();
    const QString unit = globals::theMeasurements && line.getMeasure() >= 0
        ? globals::theMeasurements->getMeasure(line.getMeasure(), QStringLiteral("1"))
        : QString();
    if (!qty.isEmpty())
        return isTastePhrase(qty + QLatin1Char(' ') + unit) ? LeftToCook::ByAmount : LeftToCook::No;
    if (unit.isEmpty() && globals::thePreparations && line.getPrep() >= 0
        && isTastePhrase(globals::thePreparations->getPrep(line.getPrep())))
        return LeftToCook::ByPreparation;
    return LeftToCook::No;
}

fractionClass times(fractionClass value, const fractionClass &scale)
{
    value.multiplyBy(scale);
    value.reduce();
    return value;
}

} // namespace

void ShoppingListMerge::addRecipe(const recipeClass &recipe, const fractionClass &scale)
{
    for (qint64 i = 0; i < recipe.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = recipe.getIngredient(i);
        if (!line || line->getIngredientType() != ingredientClass::Ingredient)
            continue;
        const QString qty = RecipeScaling::lineAmount(*line);
        const QString words = RecipeScaling::lineWords(*line);
        const StructuredAmount read = AmountGrammar::read(qty, words);
        const StructuredAmount::Term *number = singleNumber(read, qty);
        const bool counted = !number && countOfOneSize(read, qty);
        if (!number && !counted) {
            if (const LeftToCook taste = leftToCook(*line); taste != LeftToCook::No) {
                addToTaste(*line, taste == LeftToCook::ByPreparation);
                continue;
            }
            // Its numbers scaled as the page shows them, its words as typed; one the
            // grammar keeps as written is bought as written, and the list says so.
            addApart(*line, scale);
            continue;
        }
        const QString key = QStringLiteral("%1 %2").arg(line->getName()).arg(line->getMeasure())
            + (counted ? QLatin1Char(' ') + sizeKey(read) : QString());
        const fractionClass amount = times(read.terms.first().value, scale);
        const auto found = m_merged.constFind(key);
        Entry *entry = nullptr;
        if (found != m_merged.constEnd()) {
            entry = &m_entries[*found];
            entry->total.addTo(amount);
            ++entry->lines;
            // "7 egg, beaten" would send the cook out for five eggs too few to beat.
            if (entry->line->getPrep() != line->getPrep())
                entry->line->setPrep(-1);
        } else {
            m_merged.insert(key, m_entries.size());
            Entry added;
            added.line = line->clone();
            added.total = amount;
            added.scale = scale;
            added.firstRead = read;
            added.counted = counted;
            m_entries.push_back(std::move(added));
            entry = &m_entries.back();
        }
        if (counted)
            continue;
        entry->blankThousands = entry->blankThousands || number->blankThousands;
        // How the cook wrote the amount decides how the sum is written; a whole number
        // ("2") is written alike either way.
        if (!number->value.preferFraction) {
            if (!entry->decimals)
                entry->decimalComma = number->decimalComma;
            entry->decimals = true;
            entry->decimalPlaces = std::max(entry->decimalPlaces, number->places);
        } else if (number->value.denominator != 0 && number->value.numerator % number->value.denominator != 0) {
            entry->fractions = true;
        }
    }
}

void ShoppingListMerge::addToTaste(const ingredientClass &line, bool byPreparation)
{
    // One line for the thing however each recipe says so, in the words of the first: the
    // key holds no unit, since "to" "taste" stores a unit that "salt, to taste" lacks.
    const QString key = QStringLiteral("%1 to taste").arg(line.getName());
    if (const auto found = m_merged.constFind(key); found != m_merged.constEnd()) {
        Entry &entry = m_entries[*found];
        ++entry.lines;
        // A preparation besides the words of taste stays where every line has it; the
        // first line's words of taste stay in any case.
        if (!entry.tasteInPreparation && entry.line->getPrep() != (byPreparation ? -1 : line.getPrep()))
            entry.line->setPrep(-1);
        return;
    }
    m_merged.insert(key, m_entries.size());
    Entry entry;
    entry.line = line.clone();
    entry.merged = false;
    entry.tasteInPreparation = byPreparation;
    m_entries.push_back(std::move(entry));
}

void ShoppingListMerge::addApart(const ingredientClass &line, const fractionClass &scale)
{
    Entry entry;
    entry.line = line.clone();
    entry.merged = false;
    entry.line->updateQty(asThePageWrites(line, scale));
    m_entries.push_back(std::move(entry));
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

QString ShoppingListMerge::writtenTotal(const Entry &entry)
{
    // Counts of one size: a line bought once as the page shows it at its recipe's scale;
    // else the first line's amount, its count made the total, in the cook's notation
    // ("4 x 14,5 oz" and "2 x 14,5 oz" are "6 x 14,5 oz").
    if (entry.counted && entry.lines == 1)
        return asThePageWrites(*entry.line, entry.scale);
    if (entry.counted) {
        const fractionClass &first = entry.firstRead.terms.first().value;
        fractionClass by = entry.total;
        by.multiplyBy(fractionClass{first.denominator, first.numerator, true});
        by.reduce();
        return AmountWriter::write(entry.firstRead, by);
    }
    return sumText(entry.total, entry.fractions, entry.decimals, entry.decimalComma, entry.decimalPlaces,
                   entry.blankThousands, RecipeScaling::lineWords(*entry.line));
}

void ShoppingListMerge::finish()
{
    auto &list = globals::shoppingListIngredients;
    list.clear();
    list.reserve(m_entries.size());
    for (Entry &entry : m_entries) {
        if (entry.merged)
            entry.line->updateQty(writtenTotal(entry));
        list.push_back(entry.line);
    }
    if (!list.empty())
        ShoppingListSort::QuickSort(0, qint64(list.size()) - 1);
    m_entries.clear();
    m_merged.clear();
}
