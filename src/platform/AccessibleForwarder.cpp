/*
 * Stands in for another accessible interface by passing queries on to whatever target() returns.
 * The target is asked for afresh in each call and no answer is kept, so it may vanish between two
 * calls. Without a target the answers are neutral ones: null, empty, zero, or a state marked
 * invalid.
 */
#include "AccessibleForwarder.h"

#include <QColor>
#include <QRect>

// Looks the id up in Qt's registry and compares addresses only, so a pointer to a deleted
// interface is never followed. The id guards against a new interface that was given the old one's
// address, since it is registered under its own id.
bool AccessibleForwarder::stillRegistered(const QAccessibleInterface *target, QAccessible::Id id)
{
    return target && QAccessible::accessibleInterface(id) == target;
}

bool AccessibleForwarder::isValid() const
{
    QAccessibleInterface *t = target();
    return t && t->isValid();
}

QObject *AccessibleForwarder::object() const
{
    QAccessibleInterface *t = target();
    return t ? t->object() : nullptr;
}

QWindow *AccessibleForwarder::window() const
{
    QAccessibleInterface *t = target();
    return t ? t->window() : nullptr;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleForwarder::relations(QAccessible::Relation match) const
{
    QAccessibleInterface *t = target();
    return t ? t->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
}

QAccessibleInterface *AccessibleForwarder::focusChild() const
{
    QAccessibleInterface *t = target();
    return t ? t->focusChild() : nullptr;
}

QAccessibleInterface *AccessibleForwarder::childAt(int x, int y) const
{
    QAccessibleInterface *t = target();
    return t ? t->childAt(x, y) : nullptr;
}

// Parent, children and focus child are the target's own interfaces, not wrapped in forwarders, so
// a reader that moves on from here leaves the forwarder.
QAccessibleInterface *AccessibleForwarder::parent() const
{
    QAccessibleInterface *t = target();
    return t ? t->parent() : nullptr;
}

QAccessibleInterface *AccessibleForwarder::child(int index) const
{
    QAccessibleInterface *t = target();
    return t ? t->child(index) : nullptr;
}

int AccessibleForwarder::childCount() const
{
    QAccessibleInterface *t = target();
    return t ? t->childCount() : 0;
}

int AccessibleForwarder::indexOfChild(const QAccessibleInterface *child) const
{
    QAccessibleInterface *t = target();
    // -1 is Qt's answer for "not a child"; 0 would name the first one.
    return t ? t->indexOfChild(child) : -1;
}

QString AccessibleForwarder::text(QAccessible::Text t) const
{
    QAccessibleInterface *to = target();
    return to ? to->text(t) : QString();
}

// Without a target the new text is dropped silently.
void AccessibleForwarder::setText(QAccessible::Text t, const QString &text)
{
    if (QAccessibleInterface *to = target())
        to->setText(t, text);
}

QRect AccessibleForwarder::rect() const
{
    QAccessibleInterface *t = target();
    return t ? t->rect() : QRect();
}

QAccessible::Role AccessibleForwarder::role() const
{
    QAccessibleInterface *t = target();
    return t ? t->role() : QAccessible::NoRole;
}

QAccessible::State AccessibleForwarder::state() const
{
    if (QAccessibleInterface *t = target())
        return t->state();
    QAccessible::State gone;
    // A default State has no flag set and would pass for a usable object, so invalid has to be set
    // by hand.
    gone.invalid = true;
    return gone;
}

QColor AccessibleForwarder::foregroundColor() const
{
    QAccessibleInterface *t = target();
    return t ? t->foregroundColor() : QColor();
}

QColor AccessibleForwarder::backgroundColor() const
{
    QAccessibleInterface *t = target();
    return t ? t->backgroundColor() : QColor();
}

// The pointer leads into the target itself: calls made through it bypass the forwarder and its
// null checks, so it must not be used once the target is gone.
void *AccessibleForwarder::interface_cast(QAccessible::InterfaceType type)
{
    QAccessibleInterface *t = target();
    return t ? t->interface_cast(type) : nullptr;
}
