#pragma once

#include <QStyledItemDelegate>

#include <functional>

// How a cell of our lists opens for editing in place: its whole text selected, framed
// in the selection's colour, a paste or a drop taken as a name is (no control
// character; line breaks and tabs become blanks); the list is told which cell each
// editor it makes belongs to. The list's current row is marked across the list
// (ListKeyboard), so no cell draws a focus frame of its own.
class CellEditorDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(QWidget *editor, const QModelIndex &index)> editorMade;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
