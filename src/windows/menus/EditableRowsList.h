#pragma once

#include <QAbstractItemDelegate>
#include <QHash>
#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <functional>

// A list of the menu planner and the course editor: rows of text cells that the list
// holds itself, sorted ascending by column 0 with letter case ignored, cells edited in
// place on request. Qt's own keyboard search is off: letters and digits go to the
// window's type-ahead instead, and keys typed in a cell editor stay in the editor.
class EditableRowsList : public QTreeWidget
{
    Q_OBJECT
public:
    EditableRowsList(int columnCount, QWidget *parent = nullptr);

    int rowCount() const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    void addRow(const QStringList &cells);
    // Appends many rows at once (filling a list of thousands of entries).
    void addRows(const QList<QStringList> &rows);
    // The texts of one column, top to bottom.
    QStringList columnTexts(int column) const;
    void removeRow(int row);
    void removeAllRows();

    // Sorts ascending on column 0, letter case ignored; rows of equal text keep their order.
    void sortAscending();

    // The first selected row from the top, -1 when none.
    int selectedRow() const;
    bool isRowSelected(int row) const;
    void selectRow(int row);          // adds the row to the selection
    void selectAllRows();
    void clearRowSelection();

    // Starts in-place editing of a cell with the editor's whole text selected.
    void editCell(int row, int column);
    // Starts in-place editing of a row just added for a new entry ("+"), made the
    // current row so the keys go on from it once its name is typed: an edit of it that
    // is cancelled (Escape), or that ends with its cell empty, takes the row away again
    // (newRowDropped), so an entry begun and cancelled leaves nothing behind.
    void editNewRow(int row);
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }
    // Ends the edit in progress as Return would: the typed text becomes the cell's text
    // and cellLostFocus follows. A button that takes no focus from the cell editor, and
    // so does not end the edit by itself, calls this before it changes the rows.
    void commitEdit();

    // The row under a point of the list's viewport, -1 where there is none.
    int rowAtPoint(const QPoint &viewportPoint) const;
    // Height of one row in pixels (0 for an empty list).
    int measuredRowHeight() const;
    // Scrolls so that `row` is the first visible row.
    void scrollRowToTop(int row);

    // Letters and digits typed while the list (not a cell editor) has the focus.
    std::function<void(const QString &key)> typeAheadKey;
    // What the mouse does, from the keys, while no cell is edited: F2, Return or Enter
    // renames the selected entry as a double click does; Delete or Backspace removes
    // the selected entries as the window's Remove does. Each answers whether it acted;
    // a key it leaves goes on as before (Return to a dialog's default button).
    std::function<bool()> onRenameKey;
    std::function<bool()> onRemoveKey;

signals:
    void cellClicked(int row, int column);
    void cellDoubleClicked();
    // A cell's editing ended; the edited text is already the cell's text.
    void cellLostFocus(int row, int column);
    // A cell's editing was cancelled (Escape): the cell keeps the text it had.
    void cellEditCancelled(int row, int column);
    // The row begun with editNewRow was cancelled or left empty, and is gone.
    void newRowDropped();
    // Any change of the selection: by the user, by code or by emptying the list.
    void selectionChanged();

protected:
    void keyboardSearch(const QString &) override {}
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Tells the window how the edit of `edited` ended.
    void reportClosedEditor(const QPersistentModelIndex &edited, bool cancelled);

    // The cell each open editor edits.
    QHash<QWidget *, QPersistentModelIndex> m_editorCells;
    // The row begun with editNewRow while its first edit is open.
    QPersistentModelIndex m_newRow;
};
