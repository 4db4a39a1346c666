#pragma once

#include "AccessibleForwarder.h"

#include <QHash>
#include <QPointer>

class QWidget;

// A list, table, tree or tab bar as a screen reader meets it: everything Qt's own
// interface for it says, but its items (rows, cells, tabs) are given as
// AccessibleHeldItem, which is focused only while the widget has the keyboard focus.
// The items are Qt's own underneath; this keeps one AccessibleHeldItem for each, for as
// long as Qt keeps the item.
class AccessibleItemHolder : public AccessibleForwarder, public QAccessibleTableInterface
{
public:
    // `own` is the interface Qt made for `widget`; this one owns it from now on.
    AccessibleItemHolder(QWidget *widget, QAccessibleInterface *own);
    ~AccessibleItemHolder() override;

    bool isValid() const override;
    QObject *object() const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface, for a list, table or tree: Qt's answers, with its
    // cells given as held items.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

protected:
    QAccessibleInterface *target() const override;

private:
    // Qt's interface, while Qt still has it.
    QAccessibleInterface *own() const;
    QAccessibleTableInterface *ownTable() const;
    // The held item for Qt's item `item`; a child with an object of its own (a scroll
    // button of a tab bar) is given as it is, having its own interface.
    QAccessibleInterface *held(QAccessibleInterface *item) const;
    // Qt's item under a held item, or the child itself when it is not one of ours.
    const QAccessibleInterface *underlying(const QAccessibleInterface *child) const;
    // Lets go of the held items whose Qt item is gone.
    void dropGoneItems();

    QPointer<QWidget> m_widget;
    QAccessibleInterface *m_own;
    QAccessible::Id m_ownId;
    // Qt's item's id -> the held item's id.
    mutable QHash<QAccessible::Id, QAccessible::Id> m_held;
};
