#include "AccessibleHeldItem.h"

#include <QApplication>
#include <QColor>
#include <QRect>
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
    // Qt deletes its items when the rows change or the widget goes, through the
    // registry of interfaces: the item is still there while its id still finds it.
    if (QAccessible::accessibleInterface(m_itemId) != m_item)
        return nullptr;
    return m_item;
}

bool AccessibleHeldItem::isValid() const
{
    QAccessibleInterface *it = item();
    return m_holder && it && it->isValid();
}

QObject *AccessibleHeldItem::object() const
{
    QAccessibleInterface *it = item();
    return it ? it->object() : nullptr;
}

QWindow *AccessibleHeldItem::window() const
{
    QAccessibleInterface *it = item();
    return it ? it->window() : nullptr;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleHeldItem::relations(QAccessible::Relation match) const
{
    QAccessibleInterface *it = item();
    return it ? it->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
}

QAccessibleInterface *AccessibleHeldItem::focusChild() const
{
    QAccessibleInterface *it = item();
    return it && holderHasTheKeys() ? it->focusChild() : nullptr;
}

QAccessibleInterface *AccessibleHeldItem::childAt(int x, int y) const
{
    QAccessibleInterface *it = item();
    return it ? it->childAt(x, y) : nullptr;
}

QAccessibleInterface *AccessibleHeldItem::parent() const
{
    QAccessibleInterface *it = item();
    return it ? it->parent() : nullptr;
}

QAccessibleInterface *AccessibleHeldItem::child(int index) const
{
    QAccessibleInterface *it = item();
    return it ? it->child(index) : nullptr;
}

int AccessibleHeldItem::childCount() const
{
    QAccessibleInterface *it = item();
    return it ? it->childCount() : 0;
}

int AccessibleHeldItem::indexOfChild(const QAccessibleInterface *child) const
{
    QAccessibleInterface *it = item();
    return it ? it->indexOfChild(child) : -1;
}

QString AccessibleHeldItem::text(QAccessible::Text t) const
{
    QAccessibleInterface *it = item();
    return it ? it->text(t) : QString();
}

void AccessibleHeldItem::setText(QAccessible::Text t, const QString &text)
{
    if (QAccessibleInterface *it = item())
        it->setText(t, text);
}

QRect AccessibleHeldItem::rect() const
{
    QAccessibleInterface *it = item();
    return it ? it->rect() : QRect();
}

QAccessible::Role AccessibleHeldItem::role() const
{
    QAccessibleInterface *it = item();
    return it ? it->role() : QAccessible::NoRole;
}

QAccessible::State AccessibleHeldItem::state() const
{
    QAccessibleInterface *it = item();
    if (!it) {
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QAccessible::State state = it->state();
    // The keys are elsewhere (in another field, in another window): the item is only
    // the current one.
    if (state.focused && !holderHasTheKeys())
        state.focused = false;
    return state;
}

QColor AccessibleHeldItem::foregroundColor() const
{
    QAccessibleInterface *it = item();
    return it ? it->foregroundColor() : QColor();
}

QColor AccessibleHeldItem::backgroundColor() const
{
    QAccessibleInterface *it = item();
    return it ? it->backgroundColor() : QColor();
}

void *AccessibleHeldItem::interface_cast(QAccessible::InterfaceType type)
{
    QAccessibleInterface *it = item();
    return it ? it->interface_cast(type) : nullptr;
}
