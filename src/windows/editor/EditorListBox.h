#pragma once

#include <QTableWidget>

#include <functional>

class QAction;
class QMenu;

// The editor's list of ingredient lines: two columns sharing the width 35% to 65%, no
// headings or grid, rows as high as a line of its type, one row selected at a time, rows reordered by dragging them within the
// list. It passes its events on to its window: a row dragged to a new place is reported
// with its final position before the list moves it (unless the window moves it itself).
class EditorListBox : public QTableWidget
{
    Q_OBJECT
public:
    explicit EditorListBox(QWidget *parent = nullptr);

    // The first column's share of the width, in percent.
    void setFirstColumnPercent(int percent);

    std::function<void()> onDoubleClick;
    std::function<void()> onGotFocus;
    // Answers true to take the click itself.
    std::function<bool(int row, int column, int x, int y)> onCellClick;
    // The moved row's final position; answers true when the window moved the row itself.
    std::function<bool(int newPosition, int parentRow)> onDragReorderRows;
    std::function<void()> onChange;
    std::function<bool(QMenu &menu, int x, int y)> onConstructContextualMenu;
    std::function<bool(QAction *item)> onContextualMenuAction;

    // A cell still being edited in place takes the text typed into it, and its editor
    // closes.
    void commitEdit();

    // Moves a row with its cells, as a drag does.
    void moveRow(int from, int to);
    // Where a row dragged from `from` and dropped above row `dropRow` ends up
    // (`dropRow` equal to the row count: below the last row).
    static int finalPosition(int from, int dropRow, int rowCount);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void fitColumns();
    void fitRowHeight();
    int m_dragRow = -1;
    int m_firstColumnPercent = 35;
};
