#include "StandardEditAction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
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

template <class Edit> void clearSelection(Edit *e)
{
    QTextCursor cursor = e->textCursor();
    cursor.removeSelectedText();
    e->setTextCursor(cursor);
}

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

bool perform(const QString &item, QWidget *widget)
{
    const Op op = opFor(item);
    if (op == Op::None || !widget)
        return false;
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
        widget = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return onEdit(op, line);
    if (auto *text = qobject_cast<QTextEdit *>(widget))
        return onEdit(op, text);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return onEdit(op, plain);
    return false;
}

} // namespace StandardEditAction
