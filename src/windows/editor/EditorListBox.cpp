#include "EditorListBox.h"

#include "platform/FieldPasteRule.h"
#include "platform/ListKeyboard.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// A cell edited in place (an extra shopping item) takes a paste or a drop by the rule of
// a field of one line: no control character, a line break or a tab a blank.
class PlainTextCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            FieldPasteRule::attach(line, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
        return editor;
    }
};

} // namespace

EditorListBox::EditorListBox(QWidget *parent)
    : QTableWidget(0, 2, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false);
    setDragDropOverwriteMode(false);
    setShowGrid(false);
    setWordWrap(false);
    setItemDelegate(new PlainTextCellDelegate(this));
    fitRowHeight();
    // Tab leaves the list, a ring shows while it has the keys, the first Down selects.
    ListKeyboard::attach(this);
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (onChange)
            onChange();
    });
}

void EditorListBox::fitColumns()
{
    const int width = viewport()->width();
    const int first = width * m_firstColumnPercent / 100;
    setColumnWidth(0, first);
    setColumnWidth(1, width - first);
}

void EditorListBox::commitEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EditorListBox::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab and Shift+Tab stay in the edited row (ListKeyboard::goOnFromCellEditor): Qt's
    // own move would open the first cell of the row below.
    const bool movesOn = ListKeyboard::movesOn(hint);
    const QPersistentModelIndex edited = currentIndex();
    QTableWidget::closeEditor(editor, movesOn ? QAbstractItemDelegate::NoHint : hint);
    if (movesOn)
        ListKeyboard::goOnFromCellEditor(this, edited, hint == QAbstractItemDelegate::EditNextItem);
}

void EditorListBox::setFirstColumnPercent(int percent)
{
    m_firstColumnPercent = std::clamp(percent, 0, 100);
    fitColumns();
}

void EditorListBox::fitRowHeight()
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void EditorListBox::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

void EditorListBox::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    fitColumns();
}

void EditorListBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    m_dragRow = index.isValid() ? index.row() : -1;
    if (index.isValid() && event->button() == Qt::LeftButton && onCellClick) {
        const QRect cell = visualRect(index);
        if (onCellClick(index.row(), index.column(), pos.x() - cell.left(), pos.y() - cell.top())) {
            event->accept();
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
}

void EditorListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (onDoubleClick)
        onDoubleClick();
}

void EditorListBox::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // Coming back to the window, or out of a menu, is no new focus of the list.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason && onGotFocus)
        onGotFocus();
}

void EditorListBox::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    ListKeyboard::paintCurrentRowMark(this);
}

void EditorListBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (!onConstructContextualMenu)
        return;
    QMenu menu;
    const QPoint pos = viewport()->mapFrom(this, event->pos());
    if (!onConstructContextualMenu(menu, pos.x(), pos.y()))
        return;
    QPointer<EditorListBox> self(this);
    QAction *chosen = menu.exec(event->globalPos());
    if (self && chosen && onContextualMenuAction)
        onContextualMenuAction(chosen);
}

int EditorListBox::finalPosition(int from, int dropRow, int rowCount)
{
    if (dropRow < 0 || dropRow > rowCount)
        dropRow = rowCount;
    return dropRow > from ? dropRow - 1 : dropRow;
}

void EditorListBox::moveRow(int from, int to)
{
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to)
        return;
    const bool signalsWereBlocked = blockSignals(true);
    QList<QTableWidgetItem *> cells;
    for (int column = 0; column < columnCount(); ++column)
        cells.append(takeItem(from, column));
    removeRow(from);
    insertRow(to);
    for (int column = 0; column < cells.size(); ++column)
        setItem(to, column, cells.at(column));
    blockSignals(signalsWereBlocked);
    selectRow(to);
}

void EditorListBox::dropEvent(QDropEvent *event)
{
    // Only rows of this list are moved; nothing is dropped in from outside.
    if (event->source() != this || m_dragRow < 0) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    int dropRow = rowAt(pos.y());
    if (dropRow >= 0) {
        // Below the middle of a row means after it.
        const QRect cell = visualRect(model()->index(dropRow, 0));
        if (pos.y() > cell.center().y())
            ++dropRow;
    } else {
        dropRow = rowCount();
    }
    const int from = m_dragRow;
    const int to = finalPosition(from, dropRow, rowCount());
    // The list's own move would copy the cells; the row is moved here instead.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (to == from)
        return;
    const bool movedByWindow = onDragReorderRows && onDragReorderRows(to, -1);
    if (!movedByWindow)
        moveRow(from, to);
}
