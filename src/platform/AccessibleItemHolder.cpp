/*
 * Answers a screen reader by asking Qt's own interface for the widget and giving its items back
 * wrapped. Calls that return items pass them through held(), which finds or makes the wrapper;
 * indexOfChild() goes the other way, through underlying(). Wrappers live in Qt's accessibility
 * registry, so m_held keeps ids, not pointers, and const queries may add to it. Table calls go
 * through ownTable() and answer null, zero, false or empty when it finds no table.
 */
#include "AccessibleItemHolder.h"

#include "AccessibleHeldItem.h"

#include <QWidget>

AccessibleItemHolder::AccessibleItemHolder(QWidget *widget, QAccessibleInterface *own)
    : m_widget(widget)
    , m_own(own)
    , m_ownId(QAccessible::uniqueId(own))
{
}

AccessibleItemHolder::~AccessibleItemHolder()
{
    // The held items go first, before Qt's interface, whose items they wrap, is deleted below.
    for (const QAccessible::Id heldId : std::as_const(m_held))
        QAccessible::deleteAccessibleInterface(heldId);
    m_held.clear();
    // Qt's interface goes with ours (it deletes its own items).
    if (own())
        QAccessible::deleteAccessibleInterface(m_ownId);
}

QAccessibleInterface *AccessibleItemHolder::own() const
{
    return stillRegistered(m_own, m_ownId) ? m_own : nullptr;
}

QAccessibleInterface *AccessibleItemHolder::target() const
{
    return own();
}

QAccessibleTableInterface *AccessibleItemHolder::ownTable() const
{
    // Asked for anew at each call, since Qt may have deleted its interface since the last one.
    QAccessibleInterface *o = own();
    return o ? o->tableInterface() : nullptr;
}

// Gives the same wrapper for the same item as long as both live. If Qt's cell has id 7 and its
// wrapper was registered as 12, m_held has 7 -> 12, and asking for that cell again returns 12's
// interface.
QAccessibleInterface *AccessibleItemHolder::held(QAccessibleInterface *item) const
{
    if (!item || item->object())
        return item;
    const QAccessible::Id itemId = QAccessible::uniqueId(item);
    const auto found = m_held.constFind(itemId);
    if (found != m_held.cend()) {
        auto *existing = static_cast<AccessibleHeldItem *>(QAccessible::accessibleInterface(*found));
        // A known id is not enough: the wrapper may be gone, or may stand for an item Qt has
        // deleted, in which case item() is nullptr and the comparison fails.
        if (existing && existing->item() == item)
            return existing;
        QAccessible::deleteAccessibleInterface(*found);
    }
    auto *wrapped = new AccessibleHeldItem(item, m_widget);
    // Registering hands the wrapper to Qt's registry, which is why it is deleted by id. The insert
    // replaces a stale entry under the same key.
    m_held.insert(itemId, QAccessible::registerAccessibleInterface(wrapped));
    return wrapped;
}

const QAccessibleInterface *AccessibleItemHolder::underlying(const QAccessibleInterface *child) const
{
    if (!child)
        return nullptr;
    // Only the held items this one made are looked through.
    for (auto it = m_held.cbegin(); it != m_held.cend(); ++it) {
        // The map is keyed by Qt's ids, so a wrapper is found by going through the values. Only a
        // match makes the cast below sound; its result is nullptr once Qt's item is gone.
        if (QAccessible::accessibleInterface(it.value()) == child)
            return static_cast<const AccessibleHeldItem *>(child)->item();
    }
    return child;
}

// With 7 -> 12 and 8 -> 13 in the map and Qt's item 8 deleted, wrapper 13 is deleted and 7 -> 12
// stays.
void AccessibleItemHolder::dropGoneItems()
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        auto *wrapped = static_cast<AccessibleHeldItem *>(QAccessible::accessibleInterface(it.value()));
        if (wrapped && wrapped->item()) {
            ++it;
            continue;
        }
        if (wrapped)
            QAccessible::deleteAccessibleInterface(it.value());
        // erase() gives the next entry, so the iterator is stepped by hand only for entries that
        // are kept.
        it = m_held.erase(it);
    }
}

bool AccessibleItemHolder::isValid() const
{
    return m_widget && AccessibleForwarder::isValid();
}

QObject *AccessibleItemHolder::object() const
{
    return m_widget;
}

QAccessibleInterface *AccessibleItemHolder::focusChild() const
{
    QAccessibleInterface *o = own();
    if (!o)
        return nullptr;
    QAccessibleInterface *child = held(o->focusChild());
    // Qt names a current item even while the keys are elsewhere; the held item's state() clears
    // `focused` then, and the answer is nullptr.
    return child && child->state().focused ? child : nullptr;
}

QAccessibleInterface *AccessibleItemHolder::childAt(int x, int y) const
{
    QAccessibleInterface *o = own();
    return o ? held(o->childAt(x, y)) : nullptr;
}

QAccessibleInterface *AccessibleItemHolder::child(int index) const
{
    QAccessibleInterface *o = own();
    return o ? held(o->child(index)) : nullptr;
}

int AccessibleItemHolder::indexOfChild(const QAccessibleInterface *child) const
{
    QAccessibleInterface *o = own();
    // Qt knows only its own items, so the wrapper is taken off first. Indexes are Qt's, as in
    // child(), so the two agree; a null or vanished child gives -1.
    const QAccessibleInterface *item = underlying(child);
    return o && item ? o->indexOfChild(item) : -1;
}

// The cast to the table base matters: the caller gets a bare void pointer, and that base lies at
// another address than the start of this object.
void *AccessibleItemHolder::interface_cast(QAccessible::InterfaceType type)
{
    QAccessibleInterface *o = own();
    if (!o)
        return nullptr;
    // The table's answers give cells: they come through here to be given as held items.
    if (type == QAccessible::TableInterface)
        return o->tableInterface() ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
    return o->interface_cast(type);
}

QAccessibleInterface *AccessibleItemHolder::caption() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? held(table->caption()) : nullptr;
}

QAccessibleInterface *AccessibleItemHolder::summary() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? held(table->summary()) : nullptr;
}

QAccessibleInterface *AccessibleItemHolder::cellAt(int row, int column) const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? held(table->cellAt(row, column)) : nullptr;
}

int AccessibleItemHolder::selectedCellCount() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->selectedCellCount() : 0;
}

QList<QAccessibleInterface *> AccessibleItemHolder::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (QAccessibleTableInterface *table = ownTable()) {
        // This local list hides the method own() within the block. Its cells are wrapped one for
        // one, in Qt's order.
        const QList<QAccessibleInterface *> own = table->selectedCells();
        for (QAccessibleInterface *cell : own)
            cells << held(cell);
    }
    return cells;
}

QString AccessibleItemHolder::columnDescription(int column) const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->columnDescription(column) : QString();
}

QString AccessibleItemHolder::rowDescription(int row) const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->rowDescription(row) : QString();
}

int AccessibleItemHolder::selectedColumnCount() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->selectedColumnCount() : 0;
}

int AccessibleItemHolder::selectedRowCount() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->selectedRowCount() : 0;
}

int AccessibleItemHolder::columnCount() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->columnCount() : 0;
}

int AccessibleItemHolder::rowCount() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->rowCount() : 0;
}

QList<int> AccessibleItemHolder::selectedColumns() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->selectedColumns() : QList<int>();
}

QList<int> AccessibleItemHolder::selectedRows() const
{
    QAccessibleTableInterface *table = ownTable();
    return table ? table->selectedRows() : QList<int>();
}

bool AccessibleItemHolder::isColumnSelected(int column) const
{
    QAccessibleTableInterface *table = ownTable();
    return table && table->isColumnSelected(column);
}

bool AccessibleItemHolder::isRowSelected(int row) const
{
    QAccessibleTableInterface *table = ownTable();
    return table && table->isRowSelected(row);
}

bool AccessibleItemHolder::selectRow(int row)
{
    QAccessibleTableInterface *table = ownTable();
    return table && table->selectRow(row);
}

bool AccessibleItemHolder::selectColumn(int column)
{
    QAccessibleTableInterface *table = ownTable();
    return table && table->selectColumn(column);
}

bool AccessibleItemHolder::unselectRow(int row)
{
    QAccessibleTableInterface *table = ownTable();
    return table && table->unselectRow(row);
}

bool AccessibleItemHolder::unselectColumn(int column)
{
    QAccessibleTableInterface *table = ownTable();
    return table && table->unselectColumn(column);
}

void AccessibleItemHolder::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // Qt renumbers its cells and deletes those of rows gone; the held items of those
    // go with them.
    if (QAccessibleTableInterface *table = ownTable())
        table->modelChange(event);
    // Must follow Qt's own update: until Qt has deleted its items, their wrappers still look alive
    // and would be kept.
    dropGoneItems();
}
