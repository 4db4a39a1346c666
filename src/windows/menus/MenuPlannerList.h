#pragma once

#include "EditableRowsList.h"

#include <QVariant>

#include <functional>

class QMenu;
class QToolButton;

// A list of the menu planner: one column of text rows, each with a tag (the menu a row
// shows, or the length of the title in a recipe row), edited in place on request. Keys
// typed while a name is being edited stay in its editor; the others reach onKeyDown as
// the planner names them (the character typed, "\b" Backspace, 127 Delete, 30 up, 31
// down). The menus list lets one row at a time be dragged to another place. The course
// editor's list is one too.
class MenuPlannerList : public EditableRowsList
{
    Q_OBJECT
public:
    explicit MenuPlannerList(QWidget *parent = nullptr);

    // Appends a row of that text and tag (an invalid tag: none). Rows never take drops
    // themselves, so a dragged row always lands between rows.
    void appendRow(const QString &text, const QVariant &tag = {});
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);
    void setRowColor(int row, const QColor &color);

    QList<int> selectedRows() const;
    int selectedRowCount() const;
    // Selects that row alone and makes it current.
    void selectOnlyRow(int row);
    // Puts the rows in another order: the row `order[i]` becomes row i. Each row keeps
    // its tag, its look and whether it is selected; the current row stays current.
    void arrangeRows(const QList<int> &order);

    // The row of the last double click, -1 when it fell below the rows.
    int doubleClickedRow() const { return m_doubleClickedRow; }

    // Rows may be dragged to another place, one row at a time.
    void setDragReorder(bool on);
    // Moves the row dropped before row `target` (rowCount(): after the last) and reports
    // the move through rowDragged; a drop on its own place moves nothing.
    void dropRowBefore(int from, int target);

    // Every key that reaches the list while no cell is edited, before the list moves its
    // selection.
    std::function<void(const QString &key)> onKeyDown;
    // Fills the context menu; the chosen item's text then goes to onContextualMenuAction.
    std::function<void(QMenu &menu)> onConstructContextualMenu;
    std::function<void(const QString &itemText)> onContextualMenuAction;

    // The key's name as the planner's handlers take it; empty for keys they ignore.
    static QString keyName(const QKeyEvent *event);

    // A "+" or "-" button under such a list: a flat push button with its caption at 14
    // design units. Tab reaches it, and Space or Return presses it, so a row can be added
    // by keys; a click leaves the keyboard focus in the list.
    static QToolButton *makeBevelButton(QWidget *parent, const QString &name, const QString &caption,
                                        const QString &tip);

signals:
    // A row was dragged from one place to another; the list has moved it already.
    void rowDragged(int from, int to);

protected:
    // A drag carries the row it moves, as this list's own kind of data: the menu object
    // a row holds has no form in which it could be carried (Qt's own data would try, and
    // warn at every drag). Dropped between rows of this list it is moved there
    // (dropRowBefore); a drop onto a row, or of another list's row, is refused.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    bool dropMimeData(QTreeWidgetItem *parent, int index, const QMimeData *data, Qt::DropAction action) override;
    Qt::DropActions supportedDropActions() const override;

    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent *event) override;

private:
    int m_doubleClickedRow = -1;
    int m_dragRow = -1;
};
