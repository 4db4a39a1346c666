#pragma once

#include <QAbstractItemDelegate>
#include <QHash>
#include <QObject>
#include <QPersistentModelIndex>

#include <functional>

class CellEditorDelegate;
class QAbstractItemView;

// How the cells of a list of named rows are edited in place, the same in the dictionary
// windows' lists and in the menu and course lists. Each editor the list opens is followed
// to the cell it edits, so that when it closes the list tells of that very cell, where
// its row stands by then (a second editor opened meanwhile, or rows moved while it was
// open, must not shift the report). A row begun for a new entry ("+") whose first edit
// is cancelled (Escape), or ends with its cell empty, is taken away again, so an entry
// begun and cancelled leaves nothing behind.
class ListCellEditing : public QObject
{
    Q_OBJECT
public:
    // Gives `list` the editors of our lists (CellEditorDelegate); lives as long as the list.
    explicit ListCellEditing(QAbstractItemView *list);

    // The row just added for a new entry, whose first edit opens next.
    void beginNewRow(const QModelIndex &cell);
    // Ends every edit in progress as Return would: the typed text becomes the cell's
    // text and cellLostFocus follows.
    void commitAll();

    // The view's own closing of an editor (its base class's closeEditor).
    using CloseInView = std::function<void(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)>;
    // What the list's closeEditor does: Tab and Shift+Tab stay in the edited row
    // (ListKeyboard::goOnFromCellEditor), since the view's own move would open the
    // editor of the row below; every other hint is the view's. Then tells how it ended.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint, const CloseInView &closeInView);

signals:
    // A cell's editing ended; the edited text is already the cell's text.
    void cellLostFocus(int row, int column);
    // A cell's editing was cancelled (Escape): the cell keeps the text it had.
    void cellEditCancelled(int row, int column);
    // The row begun with beginNewRow was cancelled or left empty, and is gone.
    void newRowDropped();

private:
    void reportClosedEditor(const QPersistentModelIndex &edited, bool cancelled);

    QAbstractItemView *m_list;
    CellEditorDelegate *m_delegate;
    // The cell each open editor edits.
    QHash<QWidget *, QPersistentModelIndex> m_editorCells;
    // The row begun with beginNewRow while its first edit is open.
    QPersistentModelIndex m_newRow;
};
