/*
 * Applies the Edit commands to text widgets and answers beforehand whether they could act. An item
 * name is mapped to an Op, the widget is reduced to the field that holds its text, and a cast to
 * the field's type picks the code that does the work. An unknown name becomes Op::None, which the
 * queries and perform all refuse. perform itself checks for read-only fields but not for a
 * selection or an undo history; canPerform looks at those too.
 */
#include "StandardEditAction.h"

#include "platform/FieldPasteRule.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace StandardEditAction {

namespace {
enum class Op { None, Undo, Redo, Cut, Copy, Paste, Clear, SelectAll };

Op opFor(const QString &item)
{
    static const QHash<QString, Op> ops = {
        { QStringLiteral("EditUndo"), Op::Undo },
        { QStringLiteral("EditRedo"), Op::Redo },
        { QStringLiteral("EditCut"), Op::Cut },
        { QStringLiteral("EditCopy"), Op::Copy },
        { QStringLiteral("EditPaste"), Op::Paste },
        { QStringLiteral("EditClear"), Op::Clear },
        { QStringLiteral("EditSelectAll"), Op::SelectAll },
    };
    return ops.value(item, Op::None);
}

// Lists the operations that leave the text alone, so an Op added later counts as a change, and is
// refused on read-only fields, until it is named here.
bool changes(Op op)
{
    return op != Op::Copy && op != Op::SelectAll;
}

// Clear removes the selection only; del() would take a character instead.
void clearSelection(QLineEdit *e)
{
    if (e->hasSelectedText())
        e->del();
}

// For a QLineEdit the plain overload above wins over this template, so onEdit can call
// clearSelection with each of its widget types.
template <class Edit> void clearSelection(Edit *e)
{
    // textCursor() returns a copy. Removing text through it changes the document, and setting it
    // back brings the widget's own cursor in line. Without a selection nothing is removed.
    QTextCursor cursor = e->textCursor();
    cursor.removeSelectedText();
    e->setTextCursor(cursor);
}

// True means the command was taken, not that the text changed: Undo with an empty history still
// answers true.
template <class Edit> bool onEdit(Op op, Edit *e)
{
    if (e->isReadOnly() && changes(op))
        return false;
    switch (op) {
    case Op::Undo: e->undo(); break;
    case Op::Redo: e->redo(); break;
    case Op::Cut: e->cut(); break;
    case Op::Copy: e->copy(); break;
    case Op::Paste: e->paste(); break;
    case Op::Clear: clearSelection(e); break;
    case Op::SelectAll: e->selectAll(); break;
    case Op::None: return false;
    }
    return true;
}
} // namespace

bool isEditItem(const QString &item)
{
    return opFor(item) != Op::None;
}

QWidget *textWidget(QWidget *widget)
{
    // A combo box that cannot be edited has no line edit, so the answer is nullptr and it counts
    // as no text widget.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
        || qobject_cast<QPlainTextEdit *>(widget))
        return widget;
    return nullptr;
}

const QStringList &editItems()
{
    static const QStringList items = {
        QStringLiteral("EditUndo"), QStringLiteral("EditRedo"),  QStringLiteral("EditCut"),
        QStringLiteral("EditCopy"), QStringLiteral("EditPaste"), QStringLiteral("EditClear"),
        QStringLiteral("EditSelectAll"),
    };
    return items;
}

namespace {
// Both text edits keep their undo history in the document, while a QLineEdit answers for itself,
// which is why canPerform treats line edits apart from this template.
template <class Edit> bool canPerformOn(Op op, Edit *e, bool hasSelection)
{
    const bool editable = !e->isReadOnly();
    switch (op) {
    case Op::Undo: return editable && e->document()->isUndoAvailable();
    case Op::Redo: return editable && e->document()->isRedoAvailable();
    case Op::Cut:
    case Op::Clear: return editable && hasSelection;
    case Op::Copy: return hasSelection;
    case Op::Paste: return editable;
    case Op::SelectAll: return true;
    case Op::None: return false;
    }
    return false;
}
} // namespace

bool canPerform(const QString &item, QWidget *widget)
{
    const Op op = opFor(item);
    // The casts below accept nullptr, so a widget without a text field falls through to the final
    // false.
    QWidget *field = textWidget(widget);
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        const bool editable = !line->isReadOnly();
        switch (op) {
        case Op::Undo: return editable && line->isUndoAvailable();
        case Op::Redo: return editable && line->isRedoAvailable();
        case Op::Cut:
        case Op::Clear: return editable && line->hasSelectedText();
        case Op::Copy: return line->hasSelectedText();
        case Op::Paste: return editable;
        case Op::SelectAll: return true;
        case Op::None: return false;
        }
        return false;
    }
    if (auto *text = qobject_cast<QTextEdit *>(field))
        return canPerformOn(op, text, text->textCursor().hasSelection());
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return canPerformOn(op, plain, plain->textCursor().hasSelection());
    return false;
}

bool focusedFieldTakes(const QString &item, QWidget *widget)
{
    QWidget *field = textWidget(widget);
    if (!field)
        return false;
    const Op op = opFor(item);
    // Cut with nothing selected is still taken by the field, although canPerform would say no.
    // Only Undo and Redo depend on what the field can do at the moment.
    if (op != Op::Undo && op != Op::Redo)
        return op != Op::None;
    return canPerform(item, field);
}

bool perform(const QString &item, QWidget *widget)
{
    const Op op = opFor(item);
    if (op == Op::None || !widget)
        return false;
    // An editable combo box is swapped for its line edit. A widget that holds no text stays as it
    // is and fails the casts below, which ends in false.
    if (QWidget *field = textWidget(widget))
        widget = field;
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        // A field with a paste rule pastes through it.
        if (FieldPasteRule *rule = FieldPasteRule::of(line); rule && op == Op::Paste && !line->isReadOnly()) {
            // The rule gets the paste only on a field that can be edited; a read-only one goes on
            // to onEdit, which refuses it. Plain text edits follow the same path below, while a
            // QTextEdit pastes by itself.
            rule->paste();
            return true;
        }
        return onEdit(op, line);
    }
    if (auto *text = qobject_cast<QTextEdit *>(widget))
        return onEdit(op, text);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        if (FieldPasteRule *rule = FieldPasteRule::of(plain); rule && op == Op::Paste && !plain->isReadOnly()) {
            rule->paste();
            return true;
        }
        return onEdit(op, plain);
    }
    return false;
}

} // namespace StandardEditAction
