#pragma once

#include "model/ShoppingListExtras.h"

#include <optional>

// What the extra-items window's Add makes of its two fields: the amount split into its
// number and unit (a unit the dictionary knows in the form the number asks for, "2 cup"
// giving "2 cups"; any other as typed) and the item; a count of a size is written as a
// recipe's line writes it ("2 400 g cans" giving "2 x 400 g cans"); a leading
// apostrophe, which only kept completion away, is dropped from each. No row without an
// item.
class ExtraItemEntry
{
public:
    static std::optional<ShoppingListExtras::Item> rowFor(const QString &amountText, const QString &itemText);

    // Add with the store's room taken.
    static QString fullMessage();
    static QString fullExplanation();
};
