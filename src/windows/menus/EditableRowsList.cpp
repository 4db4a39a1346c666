/*
 * Wraps a flat tree widget so that its windows work with row numbers and strings instead of items.
 * Edits start only from code and pass through the ListCellEditing helper, whose signals are
 * relayed as the list's own. Keys go first to the window's callbacks and then to Qt, and changes
 * of selection are reported through one signal. Row numbers are positions of the moment, so
 * sorting or removing rows makes remembered ones stale.
 */
#include "EditableRowsList.h"

#include "windows/dictionaries/ListCellEditing.h"
#include "windows/dictionaries/ListRowKeys.h"

#include "platform/ListKeyboard.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

// Sorting ignores letter case, the same comparison that the type-ahead uses, so
// that typing walks the list in its shown order.
class Row : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
    }
};

}

EditableRowsList::EditableRowsList(int columnCount, QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(columnCount);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // Neither mouse nor keys open an editor by themselves; editCell() does it through editItem(),
    // which this setting does not stop.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    m_editing = new ListCellEditing(this);
    connect(m_editing, &ListCellEditing::cellLostFocus, this, &EditableRowsList::cellLostFocus);
    connect(m_editing, &ListCellEditing::cellEditCancelled, this, &EditableRowsList::cellEditCancelled);
    connect(m_editing, &ListCellEditing::newRowDropped, this, &EditableRowsList::newRowDropped);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &EditableRowsList::selectionChanged);
    // Tab leaves the list, a ring shows while it has the keys, the first Down selects.
    ListKeyboard::attach(this);
}

int EditableRowsList::rowCount() const
{
    return topLevelItemCount();
}

QString EditableRowsList::cell(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    // A row out of range reads as empty text, just like an empty cell.
    return item ? item->text(column) : QString();
}

void EditableRowsList::setCell(int row, int column, const QString &text)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setText(column, text);
}

void EditableRowsList::addRow(const QStringList &cells)
{
    auto *item = new Row(cells);
    // Tree items are not editable by default, and editItem() would open no editor on them.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    addTopLevelItem(item);
}

void EditableRowsList::addRows(const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &cells : rows) {
        auto *item = new Row(cells);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        items.append(item);
    }
    // One insertion for the whole batch spares the view an update for each row.
    addTopLevelItems(items);
}

QStringList EditableRowsList::columnTexts(int column) const
{
    QStringList texts;
    texts.reserve(topLevelItemCount());
    for (int row = 0; row < topLevelItemCount(); ++row)
        texts.append(topLevelItem(row)->text(column));
    return texts;
}

void EditableRowsList::removeRow(int row)
{
    // Taking the item hands its ownership over, hence the delete; a row out of range gives null,
    // which delete ignores.
    delete takeTopLevelItem(row);
}

void EditableRowsList::removeAllRows()
{
    // clear() drops a selected row without telling; the windows follow the selection.
    const bool hadSelection = selectedRow() >= 0;
    {
        // The blocker also silences this list's own selectionChanged, so its scope has to end
        // before the emit below.
        QSignalBlocker block(this);
        clear();
    }
    if (hadSelection)
        emit selectionChanged();
}

void EditableRowsList::sortAscending()
{
    sortItems(0, Qt::AscendingOrder);
}

int EditableRowsList::selectedRow() const
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

bool EditableRowsList::isRowSelected(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->isSelected();
}

void EditableRowsList::selectRow(int row)
{
    if (QTreeWidgetItem *item = topLevelItem(row)) {
        // In single selection the current row and the selected row move together. In the other
        // modes setCurrentItem() could drop the rows already selected, so only the item's own flag
        // is set.
        if (selectionMode() == QAbstractItemView::SingleSelection)
            setCurrentItem(item);
        item->setSelected(true);
    }
}

void EditableRowsList::selectAllRows()
{
    // Rows are selected one by one, so selectionChanged can go out many times during the loop.
    for (int row = 0; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setSelected(true);
}

void EditableRowsList::clearRowSelection()
{
    clearSelection();
}

void EditableRowsList::editCell(int row, int column)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return;
    scrollToItem(item);
    // The focus comes to the list before the editor opens; taken afterwards, it would pull the
    // keys away from the editor.
    setFocus();
    editItem(item, column);
}

void EditableRowsList::editNewRow(int row)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return;
    // The helper learns that the row is new before its editor opens, so that it can tell this edit
    // from that of an older row when it ends.
    m_editing->beginNewRow(indexFromItem(item, 0));
    // The current row only: what the user selected stays selected for the buttons.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    editCell(row, 0);
}

void EditableRowsList::commitEdit()
{
    m_editing->commitAll();
}

int EditableRowsList::rowAtPoint(const QPoint &viewportPoint) const
{
    const QTreeWidgetItem *item = itemAt(viewportPoint);
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)) : -1;
}

int EditableRowsList::measuredRowHeight() const
{
    if (topLevelItemCount() == 0)
        return 0;
    // Row heights are uniform, so the first row stands for all of them.
    return rowHeight(indexFromItem(topLevelItem(0)));
}

void EditableRowsList::scrollRowToTop(int row)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void EditableRowsList::keyPressEvent(QKeyEvent *event)
{
    // A key taken here never reaches Qt's handling; one left over still moves the selection or
    // goes on to the parent window.
    if (ListRowKeys::take(event, isEditingCell(), onRenameKey, onRemoveKey, typeAheadKey))
        return;
    QTreeWidget::keyPressEvent(event);
}

void EditableRowsList::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    // Drawn after the rows, or they would paint over the mark.
    ListKeyboard::paintCurrentRowMark(this);
}

void EditableRowsList::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Sent before Qt handles the press, so a listener still sees the selection as it was before
    // the click.
    if (index.isValid())
        emit cellClicked(index.row(), index.column());
    QTreeWidget::mousePressEvent(event);
}

void EditableRowsList::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // Sent even when no row lies under the pointer, and without a row number.
    emit cellDoubleClicked();
}

void EditableRowsList::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The helper gets Qt's own closing step as a callback and runs it with the hint it chooses.
    // The lambda must name the QTreeWidget version, since a plain closeEditor() would come back
    // here.
    m_editing->closeEditor(editor, hint, [this](QWidget *closed, QAbstractItemDelegate::EndEditHint asked) {
        QTreeWidget::closeEditor(closed, asked);
    });
}
