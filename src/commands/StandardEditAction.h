#pragma once

#include <QString>
#include <QStringList>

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

// The text widget that `widget` edits with (a line edit, text edit, plain text edit, or
// the line edit of an editable combo box), or nullptr when it is none.
QWidget *textWidget(QWidget *widget);

// Whether a focused text widget takes the Edit item before the window's own handler.
// Cut, Copy, Paste, Clear and Select All always act on the focused field's text (Ctrl+X
// in a search field must never remove a recipe). Undo and Redo do while the field has
// typing of its own to undo or redo; past that they go on to the window, whose own
// history (the editor's states) is next. A window may claim them before the field
// (CommandWindow::handlesBeforeFocusedField): the main window does while it has a
// recipe addition or deletion to undo.
bool focusedFieldTakes(const QString &item, QWidget *widget);

// The names of the seven Edit items.
const QStringList &editItems();

// Whether the Edit item can act on the text widget now (Cut and Clear: an editable
// field with a selection; Copy: a selection; Paste: an editable field; Select All:
// always; Undo and Redo: typing to undo or redo).
bool canPerform(const QString &item, QWidget *widget);

} // namespace StandardEditAction
