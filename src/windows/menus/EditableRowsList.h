#pragma once

#include <QAbstractItemDelegate>
#include <QTreeWidget>

#include <functional>

class ListCellEditing;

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
    // current row so the keys go on from it once its name is typed; cancelled or left
    // empty, it goes again (ListCellEditing, newRowDropped).
    void editNewRow(int row);
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }
    // Ends the edit in progress as Return would (ListCellEditing::commitAll): a button
    // that takes no focus from the cell editor calls this before it changes the rows.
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
    // How an edit ended, as ListCellEditing tells it.
    void cellLostFocus(int row, int column);
    void cellEditCancelled(int row, int column);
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
    // Follows the cell editors and the row begun for a new entry, and tells how each
    // edit ended (the signals above).
    ListCellEditing *m_editing = nullptr;
};
