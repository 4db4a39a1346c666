#pragma once

#include <QList>
#include <QString>

// The user's extra shopping-list items: an amount and an item each, appended to every
// shopping list and kept with the preferences, one extra item text per line:
// "<qty>" amount "</qty>" "<item>" item "</item>", with nothing in between. The store
// is the globals shoppingListExtras (slots 0 to shoppingListNumExtras - 1).
class ShoppingListExtras
{
public:
    // The store holds this many items at most.
    static constexpr qint64 maxItems = 500;

    struct Item
    {
        QString amount;
        QString item;
        bool operator==(const Item &other) const = default;
    };

    // The extra item text of an amount and an item. The form has no escaping and the
    // preferences keep one item a line, so line breaks and other control characters are
    // left out, and a "</qty>" (any letter case) in either part is broken to "</ qty>",
    // as the book writer breaks "</string>": the amount would otherwise end early.
    static QString makeText(const QString &amount, const QString &item);
    // An extra item text taken apart: the amount runs from after "<qty>" to the first
    // "</qty>"; the item from six characters after that to the end, less the seven of
    // "</item>". A text the rule cannot take apart (no "</qty>" after the opening tag,
    // or too short for the item's tags), which only a preferences file edited by hand
    // holds, is the item whole, without an amount.
    static Item readText(const QString &text);

    // The items of the store, in order.
    static QList<Item> stored();
    // Replaces the store with these items. Answers false, changing nothing, when they
    // are more than the store holds.
    static bool store(const QList<Item> &items);
    static qint64 count();
};
