#include "DictionaryListBox.h"

#include "TypeAheadSearch.h"

#include "platform/FieldPasteRule.h"
#include "platform/ListKeyboard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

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

// Opens the cell editor with its whole text selected, and tells the list which cell
// each editor it makes belongs to.
class SelectAllDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(QWidget *editor, const QModelIndex &index)> editorMade;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Framed in the selection's colour: a field opened on a new, empty row would
        // otherwise be white on the list's white, with nothing but a text cursor to show.
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(highlight); padding: 0px; }"));
            // A cell names a dictionary entry: a paste or a drop brings no control
            // character, and its line breaks and tabs become blanks, as in the editor.
            FieldPasteRule::attach(line, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
        }
        if (editor && editorMade)
            editorMade(editor, index);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
    }
};

}

DictionaryListBox::DictionaryListBox(int columnCount, QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(columnCount);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    auto *delegate = new SelectAllDelegate(this);
    delegate->editorMade = [this](QWidget *editor, const QModelIndex &index) {
        m_editorCells.insert(editor, QPersistentModelIndex(index));
    };
    setItemDelegate(delegate);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &DictionaryListBox::selectionChanged);
    // Tab leaves the list, a ring shows while it has the keys, the first Down selects.
    ListKeyboard::attach(this);
}

int DictionaryListBox::rowCount() const
{
    return topLevelItemCount();
}

QString DictionaryListBox::cell(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void DictionaryListBox::setCell(int row, int column, const QString &text)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setText(column, text);
}

void DictionaryListBox::addRow(const QStringList &cells)
{
    auto *item = new Row(cells);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    addTopLevelItem(item);
}

void DictionaryListBox::addRows(const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &cells : rows) {
        auto *item = new Row(cells);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        items.append(item);
    }
    addTopLevelItems(items);
}

QStringList DictionaryListBox::columnTexts(int column) const
{
    QStringList texts;
    texts.reserve(topLevelItemCount());
    for (int row = 0; row < topLevelItemCount(); ++row)
        texts.append(topLevelItem(row)->text(column));
    return texts;
}

void DictionaryListBox::removeRow(int row)
{
    delete takeTopLevelItem(row);
}

void DictionaryListBox::removeAllRows()
{
    // clear() drops a selected row without telling; the windows follow the selection.
    const bool hadSelection = selectedRow() >= 0;
    {
        QSignalBlocker block(this);
        clear();
    }
    if (hadSelection)
        emit selectionChanged();
}

void DictionaryListBox::sortAscending()
{
    sortItems(0, Qt::AscendingOrder);
}

int DictionaryListBox::selectedRow() const
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

bool DictionaryListBox::isRowSelected(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->isSelected();
}

void DictionaryListBox::selectRow(int row)
{
    if (QTreeWidgetItem *item = topLevelItem(row)) {
        if (selectionMode() == QAbstractItemView::SingleSelection)
            setCurrentItem(item);
        item->setSelected(true);
    }
}

void DictionaryListBox::selectAllRows()
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setSelected(true);
}

void DictionaryListBox::clearRowSelection()
{
    clearSelection();
}

void DictionaryListBox::editCell(int row, int column)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return;
    scrollToItem(item);
    setFocus();
    editItem(item, column);
}

void DictionaryListBox::editNewRow(int row)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return;
    m_newRow = QPersistentModelIndex(indexFromItem(item, 0));
    // The current row only: what the user selected stays selected for the buttons.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    editCell(row, 0);
}

void DictionaryListBox::commitEdit()
{
    // Copied first: closing an editor takes it out of the table.
    const auto cells = m_editorCells;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        QWidget *editor = it.key();
        // An editor whose row went away is gone too; only those still open are closed.
        if (!it.value().isValid() || indexWidget(it.value()) != editor) {
            m_editorCells.remove(editor);
            continue;
        }
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int DictionaryListBox::rowAtPoint(const QPoint &viewportPoint) const
{
    const QTreeWidgetItem *item = itemAt(viewportPoint);
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)) : -1;
}

int DictionaryListBox::measuredRowHeight() const
{
    if (topLevelItemCount() == 0)
        return 0;
    return rowHeight(indexFromItem(topLevelItem(0)));
}

void DictionaryListBox::scrollRowToTop(int row)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void DictionaryListBox::keyPressEvent(QKeyEvent *event)
{
    if (!isEditingCell()) {
        const ListKeyboard::RowKey key = ListKeyboard::rowKeyOf(event);
        const bool rename = key == ListKeyboard::RowKey::Edit;
        const bool remove = key == ListKeyboard::RowKey::Remove;
        if ((rename && onRenameKey && onRenameKey()) || (remove && onRemoveKey && onRemoveKey())) {
            event->accept();
            return;
        }
    }
    if (!isEditingCell() && typeAheadKey && TypeAheadSearch::takesPart(event->text())
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typeAheadKey(event->text());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void DictionaryListBox::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    ListKeyboard::paintCurrentRowMark(this);
}

void DictionaryListBox::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit cellClicked(index.row(), index.column());
    QTreeWidget::mousePressEvent(event);
}

void DictionaryListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit cellDoubleClicked();
}

void DictionaryListBox::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab and Shift+Tab stay in the edited row (ListKeyboard::goOnFromCellEditor): Qt's
    // own move would open the editor of the row below.
    const bool movesOn = ListKeyboard::movesOn(hint);
    QTreeWidget::closeEditor(editor, movesOn ? QAbstractItemDelegate::NoHint : hint);
    // The cell of this very editor, where its row stands now: a second editor opened
    // meanwhile, or rows moved while it was open, must not shift the report.
    const QPersistentModelIndex edited = m_editorCells.take(editor);
    reportClosedEditor(edited, hint == QAbstractItemDelegate::RevertModelCache);
    if (movesOn)
        ListKeyboard::goOnFromCellEditor(this, edited, hint == QAbstractItemDelegate::EditNextItem);
}

void DictionaryListBox::reportClosedEditor(const QPersistentModelIndex &edited, bool cancelled)
{
    if (!edited.isValid() || edited.row() >= rowCount())
        return;
    const int row = edited.row();
    if (m_newRow.isValid() && m_newRow.row() == row) {
        m_newRow = QPersistentModelIndex();
        if (cancelled || cell(row, edited.column()).isEmpty()) {
            removeRow(row);
            emit newRowDropped();
            return;
        }
    }
    if (cancelled)
        emit cellEditCancelled(row, edited.column());
    else
        emit cellLostFocus(row, edited.column());
}
