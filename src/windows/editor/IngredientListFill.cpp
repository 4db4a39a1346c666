/*
 * Rebuilds a two-column table from a recipe's ingredient lines. Each pass empties the table, sizes
 * it to the line count, then picks an amount, a text, a font and perhaps an icon by the kind of
 * line before making the two cells. Names, preparations and notes come from the global
 * dictionaries, which may be absent, so each use tests the pointer first. The delegate that insets
 * the amounts is installed once, belongs to the table, and is found again by later fills.
 */
#include "IngredientListFill.h"

#include "platform/DesignFont.h"
#include "platform/PictureResources.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/RecipeScaling.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

namespace {
// Draws the amount column right-aligned, ending a few pixels before the column's edge.
class AmountDelegate : public QStyledItemDelegate
{
public:
    static constexpr int kOffset = -10;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The option arrives const, so a copy is narrowed. The negative offset pulls in only the
        // right edge: a cell ending at x = 100 is painted as if it ended at 90, and right-aligned
        // text follows.
        QStyleOptionViewItem shifted(option);
        shifted.rect.adjust(0, 0, kOffset, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
};

// Without a dictionary, row -2 still gives the deleted marker, and other rows give an empty name.
QString ingredientName(qint64 row)
{
    if (globals::theIngredients)
        return globals::theIngredients->getIngredient(row);
    return row == -2 ? ingredientList::kDeletedMarker : QString();
}
} // namespace

void IngredientListFill::updateList(const recipeClass &recipe, QTableWidget *box, bool scrollToEnd)
{
    if (!box)
        return;
    box->setRowCount(0);
    if (box->columnCount() < 2)
        box->setColumnCount(2);

    // The stored count is capped at the recipe's maximum, so the loop stays within the lines a
    // recipe can hold.
    const qint64 count = std::min(recipe.itsNumIngredients, recipeClass::kMaxIngredients);
    box->setRowCount(int(count));
    const Qt::Alignment amountAlignment = Qt::AlignRight | Qt::AlignVCenter;
    for (qint64 i = 0; i < count; ++i) {
        const std::shared_ptr<ingredientClass> &line = recipe.itsIngredients[size_t(i)];
        QString amount;
        QString text;
        QFont font = box->font();
        QIcon icon;
        // A null line still gets its two empty cells, which keeps row n matched to line n.
        if (line) {
            switch (line->getIngredientType()) {
            case ingredientClass::Recipe:
                amount = recipeClass::recipeAmountShown(line->getQty()) ? line->getQty() : QString();
                text = line->getLabel();
                font.setItalic(true);
                break;
            case ingredientClass::Label:
                amount = QStringLiteral(" ");
                text = line->getLabel();
                font.setBold(true);
                break;
            default: {
                // "1.000 g" is listed a thousand grams, as the page shows it.
                const QString unit = RecipeScaling::unitShown(*line);
                // A unit is joined with one blank ("2" and "cups" give "2 cups"); without one the
                // quantity stands alone, with no trailing blank.
                amount = unit.isEmpty() ? line->getQty() : line->getQty() + QLatin1Char(' ') + unit;
                text = ingredientName(line->getName());
                // Only -1 means no preparation, so row 0 is looked up like other rows.
                if (line->getPrep() != -1) {
                    const QString prep = globals::thePreparations
                                             ? globals::thePreparations->getPrep(line->getPrep())
                                             : QString();
                    text += QStringLiteral(", ") + prep;
                }
                if (globals::theIngredients && !globals::theIngredients->getNotes(line->getName()).isEmpty())
                    icon = QIcon(PictureResources::noteicon());
                break;
            }
            }
        }
        // Set on every pass, on top of italic or bold. A main-ingredient index outside the rows
        // underlines nothing.
        font.setUnderline(i == recipe.itsMainIngredient);

        auto *amountItem = new QTableWidgetItem(amount);
        amountItem->setTextAlignment(amountAlignment);
        // Clears just the editable flag, so the cell can still be selected but not typed into.
        amountItem->setFlags(amountItem->flags() & ~Qt::ItemIsEditable);
        if (!icon.isNull())
            amountItem->setIcon(icon);
        auto *textItem = new QTableWidgetItem(text);
        // A cell has one font: a recipe's title in a script the italic faces lack is
        // shown upright rather than as empty boxes.
        textItem->setFont(DesignFont::forText(font, text));
        textItem->setFlags(textItem->flags() & ~Qt::ItemIsEditable);
        box->setItem(int(i), 0, amountItem);
        box->setItem(int(i), 1, textItem);
    }

    // Column 0 ends its text 10 pixels before the column's right edge.
    if (!dynamic_cast<AmountDelegate *>(box->itemDelegateForColumn(0)))
        box->setItemDelegateForColumn(0, new AmountDelegate(box));
    box->setProperty("amountAlignmentOffset", AmountDelegate::kOffset);

    // scrollToBottom lays out the new rows first, so the range already includes them.
    if (scrollToEnd && count > 0)
        box->scrollToBottom();
}
