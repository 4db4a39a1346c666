#pragma once

#include <QString>

#include <functional>

class QKeyEvent;

// The keys a list of named rows takes before its view does: the key that renames the
// chosen row, the one that removes it, and a letter typed to find a row. The dictionary
// windows' lists and the lists of meal menus and courses answer them alike.
namespace ListRowKeys {

// Whether `event` was taken by one of the handlers (each may be empty; a rename or
// remove handler that answers false leaves the key to the view). None is taken while a
// cell is being edited.
bool take(QKeyEvent *event, bool editingCell, const std::function<bool()> &onRename,
          const std::function<bool()> &onRemove, const std::function<void(const QString &)> &typeAhead);

} // namespace ListRowKeys
