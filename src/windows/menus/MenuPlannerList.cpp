/*
 * Extends the editable list to one column whose rows carry a tag and a colour, can be selected in
 * groups and can be reordered by dragging. A drag notes its row and packs it with a mark of this
 * list; the drop turns the pointer's position into a gap between rows, and the data is checked
 * before the row moves and rowDragged is sent. Keys and the context menu are offered to callbacks
 * set by the window. Dragging works only after setDragReorder() has turned it on.
 */
#include "MenuPlannerList.h"

#include "platform/DesignFont.h"
#include "windows/main/MainContextualMenu.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

MenuPlannerList::MenuPlannerList(QWidget *parent)
    : EditableRowsList(1, parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void MenuPlannerList::appendRow(const QString &text, const QVariant &tag)
{
    addRow({text});
    QTreeWidgetItem *item = topLevelItem(rowCount() - 1);
    // Without this flag Qt does not offer the row itself as a place to drop on, which leaves the
    // gaps between rows.
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    item->setData(0, Qt::UserRole, tag);
}

QVariant MenuPlannerList::rowTag(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

void MenuPlannerList::setRowTag(int row, const QVariant &tag)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setData(0, Qt::UserRole, tag);
}

void MenuPlannerList::setRowColor(int row, const QColor &color)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setForeground(0, color);
}

QList<int> MenuPlannerList::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isRowSelected(row))
            rows << row;
    return rows;
}

int MenuPlannerList::selectedRowCount() const
{
    return int(selectedRows().size());
}

void MenuPlannerList::selectOnlyRow(int row)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return;
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Each entry of the order is the old row to show at that place: A, B, C with 2, 0, 1 becomes C, A,
// B. The order must name every row exactly once; only its length is checked.
void MenuPlannerList::arrangeRows(const QList<int> &order)
{
    if (order.size() != rowCount())
        return;
    QTreeWidgetItem *current = currentItem();
    QList<QTreeWidgetItem *> items;
    QList<bool> selected;
    for (int row = 0; row < rowCount(); ++row) {
        items << topLevelItem(row);
        selected << topLevelItem(row)->isSelected();
    }
    // Selection and current row were noted above because taking items out loses them. They are put
    // back below, so listeners are spared the changes in between.
    const QSignalBlocker quiet(this);
    while (topLevelItemCount() > 0)
        takeTopLevelItem(topLevelItemCount() - 1);
    for (int from : order)
        addTopLevelItem(items.at(from));
    // Selection can be restored only now, as an item outside the list cannot be selected.
    for (int row = 0; row < items.size(); ++row)
        items.at(row)->setSelected(selected.at(row));
    // NoUpdate moves the current row without disturbing the selection just restored.
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}

void MenuPlannerList::setDragReorder(bool on)
{
    setDragEnabled(on);
    setAcceptDrops(on);
    setDropIndicatorShown(on);
    setDragDropOverwriteMode(false);
    // InternalMove accepts moves from this same list only.
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

void MenuPlannerList::dropRowBefore(int from, int target)
{
    if (from < 0 || from >= rowCount() || target < 0 || target > rowCount())
        return;
    // The target is a gap counted before the row is taken out, so gaps below it shift up by one.
    // Row 1 dropped at gap 3 lands at 2, while gaps 1 and 2 both leave it where it is.
    const int to = target > from ? target - 1 : target;
    if (to == from)
        return;
    QTreeWidgetItem *item = takeTopLevelItem(from);
    insertTopLevelItem(to, item);
    selectOnlyRow(to);
    // Sent last, when the rows already stand in their new order; selectionChanged may have gone
    // out earlier in the move.
    emit rowDragged(from, to);
}

QToolButton *MenuPlannerList::makeBevelButton(QWidget *parent, const QString &name, const QString &caption,
                                              const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setFont(DesignFont::font(14));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QString MenuPlannerList::keyName(const QKeyEvent *event)
{
    // A key held with Control, Alt or Meta gets an empty name, which keeps shortcuts away from
    // onKeyDown.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QString(QChar(127));
    // Arrow keys carry no text of their own, so control characters stand for them.
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return event->text();
    }
}

void MenuPlannerList::keyPressEvent(QKeyEvent *event)
{
    // While a name is edited in place its keys belong to the editor; one the editor lets
    // through must not delete menus or move the selection under it.
    if (isEditingCell()) {
        EditableRowsList::keyPressEvent(event);
        return;
    }
    const QString key = keyName(event);
    // The callback does not use the key up: it goes on to the base class, where the other key
    // callbacks and Qt's navigation still see it.
    if (onKeyDown && !key.isEmpty())
        onKeyDown(key);
    EditableRowsList::keyPressEvent(event);
}

void MenuPlannerList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Noted before the base class emits cellDoubleClicked, which names no row; -1 means the click
    // fell on empty space.
    m_doubleClickedRow = rowAtPoint(event->position().toPoint());
    EditableRowsList::mouseDoubleClickEvent(event);
}

void MenuPlannerList::contextMenuEvent(QContextMenuEvent *event)
{
    if (!onConstructContextualMenu) {
        EditableRowsList::contextMenuEvent(event);
        return;
    }
    MainContextualMenu::show(this, event, onConstructContextualMenu, onContextualMenuAction);
}

namespace {
const QString kRowType = QStringLiteral("application/x-cardovelle-planner-row");

// Which list a row came from, so that a row is dropped only where it was taken.
QByteArray listMark(const MenuPlannerList *list)
{
    return QByteArray::number(quintptr(list), 16);
}
} // namespace

QStringList MenuPlannerList::mimeTypes() const
{
    return {kRowType};
}

QMimeData *MenuPlannerList::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    if (items.size() != 1)
        return nullptr;
    auto *data = new QMimeData;
    // The mark is the list's address in hexadecimal, so a list at 0x5f20 dragging row 3 writes
    // "5f20 3". Neither part contains a space, which lets the drop split the text in two.
    data->setData(kRowType, listMark(this) + ' ' + QByteArray::number(indexOfTopLevelItem(items.first())));
    return data;
}

bool MenuPlannerList::dropMimeData(QTreeWidgetItem *parent, int index, const QMimeData *data, Qt::DropAction action)
{
    // Rows take no drops themselves: a row lands between rows.
    if (parent || !data || action != Qt::MoveAction)
        return false;
    const QList<QByteArray> parts = data->data(kRowType).split(' ');
    if (parts.size() != 2 || parts.first() != listMark(this))
        return false;
    bool isRow = false;
    const int from = parts.last().toInt(&isRow);
    // The gap may equal the row count, meaning below the last row, but the dragged row may not.
    if (!isRow || from < 0 || from >= rowCount() || index < 0 || index > rowCount())
        return false;
    dropRowBefore(from, index);
    return true;
}

Qt::DropActions MenuPlannerList::supportedDropActions() const
{
    return Qt::MoveAction;
}

void MenuPlannerList::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    // One menu moves at a time: a drag of several selected rows does not start.
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    // Set for dropEvent(), which runs while exec() is waiting. The reset after exec() also covers
    // a drag that was cancelled.
    m_dragRow = rows.first();
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData({topLevelItem(m_dragRow)}));
    drag->exec(Qt::MoveAction);
    m_dragRow = -1;
}

void MenuPlannerList::dropEvent(QDropEvent *event)
{
    // The list moves the row itself; Qt's own move would also take rows out afterwards.
    if (event->source() != this || m_dragRow < 0) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    int target = rowCount();
    // The upper half of a row means the gap above it, the lower half the gap below. For row 2
    // covering y 40 to 59, y 45 gives gap 2 and y 55 gives gap 3; empty space gives the end.
    if (index.isValid())
        target = at.y() < visualRect(index).center().y() ? index.row() : index.row() + 1;
    m_dragRow = -1;
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // Qt's own drop handler is not called, so its tidying is done here: scrolling stops, the
    // dragging state ends and the drop indicator is painted away.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    // The model passes this on to dropMimeData() above with no parent item. The move action is
    // given outright, because the event's action is now IgnoreAction, which would be turned down
    // there.
    model()->dropMimeData(event->mimeData(), Qt::MoveAction, target, 0, QModelIndex());
}
