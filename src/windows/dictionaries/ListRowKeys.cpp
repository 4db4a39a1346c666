/*
 * Offers a key press first to rename or remove, then to type-ahead, and answers false when the
 * view should handle it.
 */
#include "ListRowKeys.h"

#include "TypeAheadSearch.h"

#include "platform/ListKeyboard.h"

#include <QKeyEvent>

bool ListRowKeys::take(QKeyEvent *event, bool editingCell, const std::function<bool()> &onRename,
                       const std::function<bool()> &onRemove, const std::function<void(const QString &)> &typeAhead)
{
    if (editingCell)
        return false;
    const ListKeyboard::RowKey key = ListKeyboard::rowKeyOf(event);
    const bool rename = key == ListKeyboard::RowKey::Edit;
    const bool remove = key == ListKeyboard::RowKey::Remove;
    // A handler that is empty or answers false does not end the search: the key may still count as
    // type-ahead text below.
    if ((rename && onRename && onRename()) || (remove && onRemove && onRemove())) {
        event->accept();
        return true;
    }
    // Shift is not excluded, so capitals can be typed.
    if (typeAhead && TypeAheadSearch::takesPart(event->text())
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typeAhead(event->text());
        event->accept();
        return true;
    }
    return false;
}
