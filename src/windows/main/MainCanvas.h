#pragma once

#include <QPixmap>
#include "platform/AccessibleTextSource.h"

#include <QWidget>

#include <functional>

class QMenu;
class QPainter;

// A drawn area of the main and shortcuts windows: the preview, the divider, the logo and
// the pictures of the search box. It shows an optional backdrop picture at its top left
// and hands its window the paint, the presses, the drags, the wheel and the context menu.
// It never takes the keyboard focus.
class MainCanvas : public QWidget, public AccessibleTextSource
{
public:
    explicit MainCanvas(QWidget *parent = nullptr);

    void setBackdrop(const QPixmap &picture);
    const QPixmap &backdrop() const { return m_backdrop; }
    // Draws the picture over the whole canvas rather than at its own size: a box drawn
    // as a picture (the search field's) that grows with the font.
    void setStretchesBackdrop(bool stretches) { m_stretchesBackdrop = stretches; }
    // Whether the window's background is painted before the canvas draws.
    void setErasesBackground(bool erases);

    std::function<void(QPainter &painter)> onPaint;
    // Answers true to take over the drag that follows.
    std::function<bool(const QPoint &position)> onMouseDown;
    std::function<void(const QPoint &position)> onMouseDrag;
    // Vertical steps of the wheel, positive downwards; answers whether it took them.
    std::function<bool(int horizontal, int vertical)> onWheel;
    // Fills the menu; the chosen item's text then goes to onContextualMenuAction.
    std::function<void(QMenu &menu)> onConstructContextualMenu;
    std::function<void(const QString &itemText)> onContextualMenuAction;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPixmap m_backdrop;
    bool m_stretchesBackdrop = false;
    bool m_dragging = false;
    QPointF m_wheelRemainder; // touchpads send parts of a step
};
