#include "ExtraItemEntry.h"

#include "model/RecipeScaling.h"
#include "model/globals.h"
#include "model/measurementClass.h"
#include "windows/editor/IngredientEntryRules.h"

std::optional<ShoppingListExtras::Item> ExtraItemEntry::rowFor(const QString &amountText, const QString &itemText)
{
    const QString item = IngredientEntryRules::stripEscape(itemText);
    if (item.isEmpty())
        return std::nullopt;

    // "1 1/2 cup" is the amount "1 1/2" of a cup; "1 1/2" alone is all amount. The
    // amount stays as typed but for a count of a size (below): only a unit the
    // dictionary knows is put into its form.
    const QString typed = IngredientEntryRules::stripEscape(amountText.trimmed());
    // The split takes its escape mark off itself: only one comes off.
    const IngredientEntryRules::AmountSplit split = IngredientEntryRules::splitAmount(amountText.trimmed());
    QString amount = split.unitText.isEmpty() ? typed : typed.left(typed.lastIndexOf(QLatin1Char(' '))).trimmed();
    QString unit = split.unitText;
    // "2 400 g" of cans is two cans of 400 g, as the recipe's line reads it, and is
    // written so ("2 x 400 g"): as typed it would read as the thousand "2 400", and
    // "cans" would be given the singular of one can that size.
    const QString counted =
        unit.isEmpty() ? amount : RecipeScaling::countedSizeAmount(amount, unit + QLatin1Char(' ') + item);
    const bool countsASize = counted != amount;
    amount = counted;
    if (!unit.isEmpty() && globals::theMeasurements) {
        const qint64 row = globals::theMeasurements->contains(unit);
        if (row >= 0) {
            // One and a half asks for the plural as "1-1/2" does.
            const QString value = countsASize
                ? amount
                : IngredientEntryRules::withMixedNumberDash(split.qty, split.endsInPlainNumber);
            unit = globals::theMeasurements->getMeasure(row, value);
        }
    }
    return ShoppingListExtras::Item{unit.isEmpty() ? amount : amount + QLatin1Char(' ') + unit, item};
}

QString ExtraItemEntry::fullMessage()
{
    return QStringLiteral("Sorry, shopping lists can carry no more than %1 additional items.")
        .arg(ShoppingListExtras::maxItems);
}

QString ExtraItemEntry::fullExplanation()
{
    return QStringLiteral("Delete an item you no longer need before you add another.");
}
