#include "ListCellEditing.h"

#include "CellEditorDelegate.h"

#include "platform/ListKeyboard.h"

#include <QAbstractItemView>

ListCellEditing::ListCellEditing(QAbstractItemView *list)
    : QObject(list)
    , m_list(list)
    , m_delegate(new CellEditorDelegate(list))
{
    m_delegate->editorMade = [this](QWidget *editor, const QModelIndex &index) {
        m_editorCells.insert(editor, QPersistentModelIndex(index));
    };
    list->setItemDelegate(m_delegate);
}

void ListCellEditing::beginNewRow(const QModelIndex &cell)
{
    m_newRow = QPersistentModelIndex(cell);
}

void ListCellEditing::commitAll()
{
    // Copied first: closing an editor takes it out of the list.
    const auto cells = m_editorCells;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        QWidget *editor = it.key();
        // An editor whose row went away is gone too; only those still open are closed.
        if (!it.value().isValid() || m_list->indexWidget(it.value()) != editor) {
            m_editorCells.remove(editor);
            continue;
        }
        // What the editor's own Return asks of the list (the view takes both from its
        // delegate), without a hint to move on.
        emit m_delegate->commitData(editor);
        emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ListCellEditing::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint,
                                  const CloseInView &closeInView)
{
    const bool movesOn = ListKeyboard::movesOn(hint);
    closeInView(editor, movesOn ? QAbstractItemDelegate::NoHint : hint);
    const QPersistentModelIndex edited = m_editorCells.take(editor);
    reportClosedEditor(edited, hint == QAbstractItemDelegate::RevertModelCache);
    if (movesOn)
        ListKeyboard::goOnFromCellEditor(m_list, edited, hint == QAbstractItemDelegate::EditNextItem);
}

void ListCellEditing::reportClosedEditor(const QPersistentModelIndex &edited, bool cancelled)
{
    QAbstractItemModel *model = m_list->model();
    if (!edited.isValid() || !model || edited.row() >= model->rowCount())
        return;
    const int row = edited.row();
    if (m_newRow.isValid() && m_newRow.row() == row) {
        m_newRow = QPersistentModelIndex();
        if (cancelled || edited.data(Qt::DisplayRole).toString().isEmpty()) {
            model->removeRow(row);
            emit newRowDropped();
            return;
        }
    }
    if (cancelled)
        emit cellEditCancelled(row, edited.column());
    else
        emit cellLostFocus(row, edited.column());
}
