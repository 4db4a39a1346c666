#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QWidget;

// An item of a list, table, tree or tab bar (a row, a cell, a tab): Qt's own interface
// for it, but focused only while the widget holding it, or an editor open in it, has
// the keyboard focus. Qt reports the current item as focused wherever the focus is.
class AccessibleHeldItem : public QAccessibleInterface
{
public:
    // `item` stays Qt's: it is deleted by the interface that made it, and this one says
    // nothing from then on.
    AccessibleHeldItem(QAccessibleInterface *item, QWidget *holder);

    // Qt's item, while Qt still has it.
    QAccessibleInterface *item() const;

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

private:
    // Whether the keys are in the widget holding the item, or in an editor open in it.
    bool holderHasTheKeys() const;

    QAccessibleInterface *m_item;
    QAccessible::Id m_itemId;
    QPointer<QWidget> m_holder;
};
