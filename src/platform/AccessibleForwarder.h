#pragma once

#include <QAccessibleInterface>

// An interface that answers a screen reader through another one, Qt's own for the same
// widget or item, and says nothing once that one is gone. The classes built on it
// answer for themselves only where they differ from Qt's.
class AccessibleForwarder : public QAccessibleInterface
{
public:
    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

protected:
    // The interface answered through, while it is still there; nullptr once it is gone.
    virtual QAccessibleInterface *target() const = 0;
    // Whether `target` is still the interface registered under `id`: Qt deletes its
    // interfaces through the registry, so one is there while its id still finds it.
    static bool stillRegistered(const QAccessibleInterface *target, QAccessible::Id id);
};
