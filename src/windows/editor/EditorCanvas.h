#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QMimeData;
class QPainter;

// A drawing area of the recipe editor (the rating and the photo). It hands its window
// a painter at each paint and passes on presses, drags after a taken press, drops and
// context-menu requests. It never takes the keyboard focus.
class EditorCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit EditorCanvas(QWidget *parent = nullptr);

    std::function<void(QPainter &g)> onPaint;
    // Answers true to take the press; the moves that follow arrive as onMouseDrag.
    std::function<bool(const QPoint &position)> onMouseDown;
    std::function<void(const QPoint &position)> onMouseDrag;
    // Answers true where it took the key. A canvas that takes the focus shows a ring
    // while it has the keys.
    std::function<bool(int key)> onKeyDown;
    // Dropped pictures or picture files (only while drops are accepted).
    std::function<void(const QMimeData *data, Qt::DropAction action)> onDropObject;
    // Fills the menu and answers whether to show it; the chosen item follows.
    std::function<bool(QMenu &menu, const QPoint &position)> onConstructContextualMenu;
    std::function<bool(QAction *item)> onContextualMenuAction;
    // A canvas that shows a rating (the stars): the rating it shows, and what sets one
    // that a screen reader chooses. Such a canvas stands to a screen reader as a slider.
    std::function<qint64()> shownRating;
    std::function<void(qint64 rating)> onRatingChosen;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_dragging = false;
};
