/*
 * Paints a backdrop and passes painting, left-button drags, wheel steps and context menus to
 * callbacks that the owning window may leave unset. A press decides through onMouseDown whether
 * the moves after it reach onMouseDrag, until the left button is released. Wheel movement is
 * gathered across events until it makes a whole step.
 */
#include "MainCanvas.h"

#include "MainContextualMenu.h"

#include "platform/AccessibleCanvas.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

MainCanvas::MainCanvas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    AccessibleCanvas::installFactory();
}

void MainCanvas::setBackdrop(const QPixmap &picture)
{
    m_backdrop = picture;
    update();
}

void MainCanvas::setErasesBackground(bool erases)
{
    setAutoFillBackground(erases);
}

void MainCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_backdrop.isNull()) {
        if (m_stretchesBackdrop)
            painter.drawPixmap(rect(), m_backdrop);
        else
            painter.drawPixmap(0, 0, m_backdrop);
    }
    // Runs after the backdrop, so the window's drawing lies on top of it.
    if (onPaint)
        onPaint(painter);
    // What is painted is what a screen reader is told has changed.
    AccessibleCanvas::textMayHaveChanged(this);
}

void MainCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = onMouseDown && onMouseDown(event->position().toPoint());
    event->accept();
}

void MainCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no button() of its own; the held ones are in buttons().
    if (m_dragging && (event->buttons() & Qt::LeftButton) && onMouseDrag)
        onMouseDrag(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void MainCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void MainCanvas::wheelEvent(QWheelEvent *event)
{
    if (!onWheel) {
        event->ignore();
        return;
    }
    // 120 units are one notch; a notch moves as many lines as the desktop says.
    m_wheelRemainder += QPointF(event->angleDelta()) / -120.0 * QApplication::wheelScrollLines();
    // int() cuts toward zero and the rest waits for the next event: at 3 lines a notch, 30 units
    // up give -0.75, so no step; 30 more give -1.5, so one step up with -0.5 kept.
    const int horizontal = int(m_wheelRemainder.x());
    const int vertical = int(m_wheelRemainder.y());
    m_wheelRemainder -= QPointF(horizontal, vertical);
    if (horizontal == 0 && vertical == 0) {
        // Accepted although nothing moved, so a parent does not scroll on the part already counted
        // here.
        event->accept();
        return;
    }
    event->setAccepted(onWheel(horizontal, vertical));
}

void MainCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    MainContextualMenu::show(this, event, onConstructContextualMenu, onContextualMenuAction);
}
