#pragma once

#include <QAbstractItemDelegate>
#include <QTableView>

#include <functional>

class CellRowsModel;
class ListCellEditing;

// The list of a dictionary window: rows of text cells, the last column usually
// hidden (it carries the entry's dictionary row), cells edited in place on request.
// Qt's own keyboard search is off: letters and digits go to the window's type-ahead
// instead, and keys typed in a cell editor stay in the editor. A table view with
// rows of one height: it keeps nothing per row beyond its height, so a dictionary's
// millions of entries are shown from the model that holds them.
class DictionaryListBox : public QTableView
{
    Q_OBJECT
public:
    // A list of rows of its own (the alternates), `columnCount` cells each.
    DictionaryListBox(int columnCount, QWidget *parent = nullptr);
    // A list showing `model` (a dictionary's entries), which outlives the list.
    explicit DictionaryListBox(QAbstractItemModel *model, QWidget *parent = nullptr);

    int rowCount() const;
    int columnCount() const;
    QModelIndex cellIndex(int row, int column) const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The texts of one column, top to bottom.
    QStringList columnTexts(int column) const;
    void removeRow(int row);
    // For a list of its own rows: added at the end, all removed, sorted ascending on
    // column 0 (letter case ignored, rows of equal text in their order).
    void addRow(const QStringList &cells);
    void addRows(const QList<QStringList> &rows);
    void removeAllRows();
    void sortAscending();

    // The current row (where the keys act), -1 when none; setting it selects nothing.
    int currentRow() const;
    void setCurrentRow(int row);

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
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void setUp();
    // Every row is as high as one line of the list's font in its cell (the height a
    // tree view's rows of one height take from their first row).
    void fitRowHeight();
    // Follows the cell editors and the row begun for a new entry, and tells how each
    // edit ended (the signals above).
    ListCellEditing *m_editing = nullptr;
    // The rows of a list of its own; null for a list over a dictionary.
    CellRowsModel *m_ownRows = nullptr;
};
