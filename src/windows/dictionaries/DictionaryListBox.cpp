/*
 * Shows rows of text cells in a table view, read from a model the list makes for itself or from
 * one handed to it. Both constructors set the model and then share one setup. The row, selection
 * and edit calls turn a row number into a model index and mostly pass over one that is not valid.
 * Edits start only from code, and the editing helper follows each one to its end and reports it
 * through the list's signals. Keys go to the window's callbacks first and to the table view when
 * those leave them.
 */
#include "DictionaryListBox.h"

#include "CellRowsModel.h"
#include "ListCellEditing.h"
#include "ListRowKeys.h"

#include "platform/ListKeyboard.h"

#include <QHeaderView>
#include <QKeyEvent>

// A non-null m_ownRows is what lets addRows, removeAllRows and sortAscending act. The other
// constructor leaves it null, so on a list over a given model these calls do nothing.
DictionaryListBox::DictionaryListBox(int columnCount, QWidget *parent)
    : QTableView(parent)
    , m_ownRows(new CellRowsModel(columnCount, this))
{
    setModel(m_ownRows);
    setUp();
}

DictionaryListBox::DictionaryListBox(QAbstractItemModel *model, QWidget *parent)
    : QTableView(parent)
{
    setModel(model);
    setUp();
}

// Needs the model in place: setModel creates the selection model that the last connection listens
// to. A model set later would bring another selection model, and selectionChanged would fall
// silent.
void DictionaryListBox::setUp()
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Neither keys nor clicks open an editor by themselves; edit(index), as editCell calls it,
    // works regardless of the triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    m_editing = new ListCellEditing(this);
    connect(m_editing, &ListCellEditing::cellLostFocus, this, &DictionaryListBox::cellLostFocus);
    connect(m_editing, &ListCellEditing::cellEditCancelled, this, &DictionaryListBox::cellEditCancelled);
    connect(m_editing, &ListCellEditing::newRowDropped, this, &DictionaryListBox::newRowDropped);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsMovable(false);
    // The style's own minimum would otherwise hold the rows higher than the height fitRowHeight
    // measures.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeight();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
    // Tab leaves the list, a ring shows while it has the keys, the first Down selects.
    ListKeyboard::attach(this);
}

void DictionaryListBox::fitRowHeight()
{
    // Asks the style for the size of a cell with a sample text. Without HasDisplay the style would
    // leave the text out of the measure. A height of 0 or an unchanged one leaves the rows as they
    // are.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    option.font = font();
    option.fontMetrics = fontMetrics();
    const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    if (height > 0 && height != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(height);
}

void DictionaryListBox::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
}

bool DictionaryListBox::event(QEvent *event)
{
    const bool done = QTableView::event(event);
    // A style sheet gives its font when the list is polished.
    if (event->type() == QEvent::Polish)
        fitRowHeight();
    return done;
}

int DictionaryListBox::rowCount() const
{
    return model() ? model()->rowCount() : 0;
}

int DictionaryListBox::columnCount() const
{
    return model() ? model()->columnCount() : 0;
}

QModelIndex DictionaryListBox::cellIndex(int row, int column) const
{
    return model() ? model()->index(row, column) : QModelIndex();
}

QString DictionaryListBox::cell(int row, int column) const
{
    // An invalid index gives an empty QVariant, so a cell that does not exist reads as an empty
    // string.
    return cellIndex(row, column).data(Qt::DisplayRole).toString();
}

void DictionaryListBox::setCell(int row, int column, const QString &text)
{
    const QModelIndex index = cellIndex(row, column);
    if (index.isValid())
        model()->setData(index, text, Qt::EditRole);
}

void DictionaryListBox::addRow(const QStringList &cells)
{
    addRows({cells});
}

void DictionaryListBox::addRows(const QList<QStringList> &rows)
{
    if (m_ownRows)
        m_ownRows->appendRows(rows);
}

QStringList DictionaryListBox::columnTexts(int column) const
{
    QStringList texts;
    const int rows = rowCount();
    texts.reserve(rows);
    for (int row = 0; row < rows; ++row)
        texts.append(cell(row, column));
    return texts;
}

void DictionaryListBox::removeRow(int row)
{
    // Goes to whichever model is shown, so on a list over a dictionary it asks the dictionary's
    // model to remove the row.
    if (model() && row >= 0 && row < rowCount())
        model()->removeRow(row);
}

void DictionaryListBox::removeAllRows()
{
    if (!m_ownRows)
        return;
    // Emptied, the list drops a selected row without telling; the windows follow the selection.
    const bool hadSelection = selectedRow() >= 0;
    {
        // Blocks only the list's own signals; the model still tells the view that its rows are
        // gone. The block must end before the emit below, or that signal would be swallowed too.
        QSignalBlocker block(this);
        m_ownRows->clear();
    }
    if (hadSelection)
        emit selectionChanged();
}

void DictionaryListBox::sortAscending()
{
    if (m_ownRows)
        m_ownRows->sortAscending();
}

int DictionaryListBox::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DictionaryListBox::setCurrentRow(int row)
{
    const QModelIndex index = cellIndex(row, 0);
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

int DictionaryListBox::selectedRow() const
{
    int first = -1;
    // The ranges come in no order of rows, so the smallest top is sought: with rows 7-9 and then
    // 2-3, first goes from 7 to 2.
    for (const QItemSelectionRange &range : selectionModel()->selection())
        if (first < 0 || range.top() < first)
            first = range.top();
    return first;
}

bool DictionaryListBox::isRowSelected(int row) const
{
    const QModelIndex index = cellIndex(row, 0);
    return index.isValid() && selectionModel()->isSelected(index);
}

void DictionaryListBox::selectRow(int row)
{
    const QModelIndex index = cellIndex(row, 0);
    if (!index.isValid())
        return;
    // A direct select() does not heed the view's selection mode, so single selection has to clear
    // the old row itself. With row 2 selected, selectRow(5) leaves only 5 in single mode, else
    // both 2 and 5, with the current row unmoved.
    if (selectionMode() == QAbstractItemView::SingleSelection)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DictionaryListBox::selectAllRows()
{
    // One range from the first cell to the last, so a long list needs no step per row.
    if (rowCount() > 0)
        selectionModel()->select(QItemSelection(cellIndex(0, 0), cellIndex(rowCount() - 1, columnCount() - 1)),
                                 QItemSelectionModel::Select);
}

void DictionaryListBox::clearRowSelection()
{
    clearSelection();
}

void DictionaryListBox::editCell(int row, int column)
{
    const QModelIndex index = cellIndex(row, column);
    if (!index.isValid())
        return;
    scrollTo(index);
    setFocus();
    edit(index);
}

void DictionaryListBox::editNewRow(int row)
{
    const QModelIndex index = cellIndex(row, 0);
    if (!index.isValid())
        return;
    // Told before the editor opens, so that however the edit ends, the row is already known as a
    // new one.
    m_editing->beginNewRow(index);
    // The current row only: what the user selected stays selected for the buttons.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    editCell(row, 0);
}

void DictionaryListBox::commitEdit()
{
    m_editing->commitAll();
}

int DictionaryListBox::rowAtPoint(const QPoint &viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    return index.isValid() ? index.row() : -1;
}

int DictionaryListBox::measuredRowHeight() const
{
    return rowCount() == 0 ? 0 : rowHeight(0);
}

void DictionaryListBox::scrollRowToTop(int row)
{
    const QModelIndex index = cellIndex(row, 0);
    if (index.isValid())
        scrollTo(index, QAbstractItemView::PositionAtTop);
}

void DictionaryListBox::keyPressEvent(QKeyEvent *event)
{
    if (ListRowKeys::take(event, isEditingCell(), onRenameKey, onRemoveKey, typeAheadKey))
        return;
    QTableView::keyPressEvent(event);
}

void DictionaryListBox::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    ListKeyboard::paintCurrentRowMark(this);
}

void DictionaryListBox::mousePressEvent(QMouseEvent *event)
{
    // cellClicked goes out before the table view handles the press, so its receivers still see the
    // selection as it was before the click.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit cellClicked(index.row(), index.column());
    QTableView::mousePressEvent(event);
}

void DictionaryListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Sent wherever in the viewport the double click fell, even below the last row, and carries no
    // row.
    emit cellDoubleClicked();
}

void DictionaryListBox::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The helper gets the table view's own closeEditor as a callback; calling the override from
    // there would come back here without end.
    m_editing->closeEditor(editor, hint, [this](QWidget *closed, QAbstractItemDelegate::EndEditHint asked) {
        QTableView::closeEditor(closed, asked);
    });
}
