#include "CellEditorDelegate.h"

#include "platform/FieldPasteRule.h"

#include <QLineEdit>
#include <QStyle>

QWidget *CellEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Framed in the selection's colour: a field opened on a new, empty row would
    // otherwise be white on the list's white, with nothing but a text cursor to show.
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(highlight); padding: 0px; }"));
        // A cell names a dictionary entry: a paste or a drop brings no control
        // character, and its line breaks and tabs become blanks, as in the editor.
        FieldPasteRule::attach(line, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
    }
    if (editor && editorMade)
        editorMade(editor, index);
    return editor;
}

void CellEditorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
}

void CellEditorDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
}
