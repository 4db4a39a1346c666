#pragma once

#include "AccessibleForwarder.h"

#include <QPointer>

class QWidget;

// An item of a list, table, tree or tab bar (a row, a cell, a tab): Qt's own interface
// for it, but focused only while the widget holding it, or an editor open in it, has
// the keyboard focus. Qt reports the current item as focused wherever the focus is.
class AccessibleHeldItem : public AccessibleForwarder
{
public:
    // `item` stays Qt's: it is deleted by the interface that made it, and this one says
    // nothing from then on.
    AccessibleHeldItem(QAccessibleInterface *item, QWidget *holder);

    // Qt's item, while Qt still has it.
    QAccessibleInterface *item() const;

    bool isValid() const override;
    QAccessibleInterface *focusChild() const override;
    QAccessible::State state() const override;

protected:
    QAccessibleInterface *target() const override;

private:
    // Whether the keys are in the widget holding the item, or in an editor open in it.
    bool holderHasTheKeys() const;

    QAccessibleInterface *m_item;
    QAccessible::Id m_itemId;
    QPointer<QWidget> m_holder;
};
