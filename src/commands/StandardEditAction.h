#pragma once

#include <QString>

class QWidget;

// What a text widget does with an Edit command by itself, the last stop of a command
// that neither the front window nor the application handled.
namespace StandardEditAction {

// Performs the Edit item (`EditUndo`, `EditRedo`, `EditCut`, `EditCopy`, `EditPaste`,
// `EditClear`, `EditSelectAll`) on `widget` when it is a text widget (line edit, text
// edit, plain text edit, editable combo box). Changing commands do nothing on a
// read-only widget. Answers whether the widget took the command.
bool perform(const QString &item, QWidget *widget);

// Whether the item has a standard text action at all.
bool isEditItem(const QString &item);

} // namespace StandardEditAction
