/*
 * Keeps one line of a recipe and turns its amount, stored as text, into a number when asked. The
 * three setters choose the kind and rewrite simple ranges, while updateQty stores the text
 * untouched. Each setter calls changed(), which is how a recipe holding the line learns that its
 * prepared search text is stale.
 */
#include "ingredientClass.h"

#include "AmountGrammar.h"

#include "AppCore.h"

#include <algorithm>
#include <limits>

void ingredientClass::changed()
{
    // fetch_add returns the value before the addition, so 1 is added again: the first change gets
    // stamp 1, which is also what latestChangeStamp then returns.
    if (m_held)
        m_stamp = s_latestStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

QString ingredientClass::normaliseRange(const QString &qty)
{
    const qsizetype dash = qty.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return qty;
    // Only the first dash splits: "2-3" becomes "2 to 3", while "1-1/2" stays as it is because
    // "1/2" is no decimal number.
    const QString before = qty.left(dash);
    const QString after = qty.mid(dash + 1);
    if (AppCore::isDecimalNumber(before) && AppCore::isDecimalNumber(after))
        return before + QStringLiteral(" to ") + after;
    return qty;
}

void ingredientClass::setIngredient(qint64 ingredientRow, const QString &qty, qint64 measureRow,
                                    qint64 prepRow)
{
    changed();
    ingrType = Ingredient;
    itsName = ingredientRow;
    itsMeasure = measureRow;
    itsPrep = prepRow;
    itsQty = normaliseRange(qty);
}

void ingredientClass::setRecipe(const QString &recipeTitle, const QString &qty)
{
    changed();
    ingrType = Recipe;
    itsLabel = recipeTitle;
    itsQty = normaliseRange(qty);
}

void ingredientClass::setLabel(const QString &label, const QString &qty)
{
    changed();
    ingrType = Label;
    itsLabel = label;
    itsQty = normaliseRange(qty);
}

float ingredientClass::getDecimalQty() const
{
    // The two letters count anywhere in the text and in either case, so -1 means "no single
    // number" and must not be used for scaling.
    if (itsQty.contains(QLatin1String("to"), Qt::CaseInsensitive))
        return -1.0f;
    return qty2Decimal(itsQty);
}

std::shared_ptr<ingredientClass> ingredientClass::clone() const
{
    // The copy starts unheld with stamp 0 and takes over only the fields of its kind. It goes
    // through the setters, so a "2-3" stored by updateQty comes out as "2 to 3".
    auto copy = std::make_shared<ingredientClass>();
    switch (ingrType) {
    case Recipe:
        copy->setRecipe(itsLabel, itsQty);
        break;
    case Label:
        copy->setLabel(itsLabel, itsQty);
        break;
    default:
        copy->setIngredient(itsName, itsQty, itsMeasure, itsPrep);
        break;
    }
    return copy;
}

void ingredientClass::setType(qint64 kind)
{
    // The stamp moves even when the kind is then refused.
    changed();
    if (kind >= Ingredient && kind <= Label)
        ingrType = kind;
}

float ingredientClass::qty2Decimal(const QString &text)
{
    const QString qty = AppCore::plainNumbers(text);
    // A range is worth its near end here ("2-3": 2, "1/2-3/4": a half), as the grammar
    // reads a range, never a mixed number of its ends.
    if (const AmountGrammar::Range range = AmountGrammar::rangeAt(qty); range.found)
        return float(std::clamp(range.low.getDecimal(), double(-std::numeric_limits<float>::max()),
                                double(std::numeric_limits<float>::max())));
    QString whole;
    QString rest;
    if (!qty.contains(QLatin1Char('/'))) {
        whole = qty;
    } else {
        const qsizetype dash = qty.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            rest = qty;
        } else {
            whole = qty.left(dash);
            const qsizetype second = qty.indexOf(QLatin1Char('-'), dash + 1);
            // A second dash ends the fraction: "1-1/2-x", if not read as a range, gives whole "1"
            // and rest "1/2".
            rest = second < 0 ? qty.mid(dash + 1) : qty.mid(dash + 1, second - dash - 1);
        }
    }
    const double value = AppCore::mixedNumber(whole, rest);
    // Amounts beyond the float range stay the largest float rather than infinity.
    return float(std::clamp(value, double(-std::numeric_limits<float>::max()),
                            double(std::numeric_limits<float>::max())));
}

// What a line shows changes with each of these, so a prepared search text is rebuilt.
void ingredientClass::updateQty(const QString &qty)
{
    changed();
    itsQty = qty;
}

void ingredientClass::setPrep(qint64 row)
{
    changed();
    itsPrep = row;
}

void ingredientClass::setMeasure(qint64 row)
{
    changed();
    itsMeasure = row;
}

void ingredientClass::setName(qint64 row)
{
    changed();
    itsName = row;
}
