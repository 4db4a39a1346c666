#include "AccessibleHeldItem.h"

#include <QApplication>
#include <QWidget>

AccessibleHeldItem::AccessibleHeldItem(QAccessibleInterface *item, QWidget *holder)
    : m_item(item)
    , m_itemId(QAccessible::uniqueId(item))
    , m_holder(holder)
{
}

bool AccessibleHeldItem::holderHasTheKeys() const
{
    if (!m_holder)
        return false;
    // An editor open in a cell (a menu's name being typed) has the keys inside it: the
    // cell being edited is still where they are.
    return m_holder->hasFocus() || m_holder->isAncestorOf(QApplication::focusWidget());
}

QAccessibleInterface *AccessibleHeldItem::item() const
{
    // Qt deletes its items when the rows change or the widget goes.
    return stillRegistered(m_item, m_itemId) ? m_item : nullptr;
}

QAccessibleInterface *AccessibleHeldItem::target() const
{
    return item();
}

bool AccessibleHeldItem::isValid() const
{
    return m_holder && AccessibleForwarder::isValid();
}

QAccessibleInterface *AccessibleHeldItem::focusChild() const
{
    return holderHasTheKeys() ? AccessibleForwarder::focusChild() : nullptr;
}

QAccessible::State AccessibleHeldItem::state() const
{
    QAccessible::State state = AccessibleForwarder::state();
    // The keys are elsewhere (in another field, in another window): the item is only
    // the current one.
    if (state.focused && !holderHasTheKeys())
        state.focused = false;
    return state;
}
