/*
 * Packs an amount and an item into one tagged line of text, takes such lines apart again, and
 * keeps them in a global array with a separate count. store writes through makeText and stored
 * reads through readText, so the two must agree on the tags and their lengths.
 */
#include "ShoppingListExtras.h"

#include "globals.h"

#include <algorithm>

namespace {

const QString kQtyOpen = QStringLiteral("<qty>");
const QString kQtyClose = QStringLiteral("</qty>");
const QString kItemOpen = QStringLiteral("<item>");
const QString kItemClose = QStringLiteral("</item>");

QString cleaned(QString text)
{
    // Control characters go first: one inside a closing tag would hide it from the replacement
    // below, and removing it afterwards would put the tag together again.
    text.removeIf([](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph;
    });
    text.replace(kQtyClose, QStringLiteral("</ qty>"), Qt::CaseInsensitive);
    return text;
}

} // namespace

QString ShoppingListExtras::makeText(const QString &amount, const QString &item)
{
    return kQtyOpen + cleaned(amount) + kQtyClose + kItemOpen + cleaned(item) + kItemClose;
}

ShoppingListExtras::Item ShoppingListExtras::readText(const QString &text)
{
    const qsizetype close = text.indexOf(kQtyClose, 0, Qt::CaseInsensitive);
    const qsizetype itemStart = close + kQtyClose.size() + kItemOpen.size();
    const qsizetype itemLength = text.size() - itemStart - kItemClose.size();
    // The first test also catches a missing tag, where close is -1. For
    // "<qty>2</qty><item>egg</item>", close is 6, itemStart 18 and itemLength 28 - 18 - 7 = 3.
    if (close < kQtyOpen.size() || itemLength < 0)
        return {QString(), text};
    return {text.mid(kQtyOpen.size(), close - kQtyOpen.size()), text.mid(itemStart, itemLength)};
}

qint64 ShoppingListExtras::count()
{
    return std::clamp<qint64>(globals::shoppingListNumExtras, 0, maxItems);
}

QList<ShoppingListExtras::Item> ShoppingListExtras::stored()
{
    QList<Item> items;
    for (qint64 i = 0; i < count(); ++i)
        items.append(readText(globals::shoppingListExtras[size_t(i)]));
    return items;
}

bool ShoppingListExtras::store(const QList<Item> &items)
{
    if (items.size() > maxItems)
        return false;
    for (qsizetype i = 0; i < items.size(); ++i)
        globals::shoppingListExtras[size_t(i)] = makeText(items.at(i).amount, items.at(i).item);
    // Slots past the new count keep their old text; only this number ends the list.
    globals::shoppingListNumExtras = items.size();
    return true;
}
