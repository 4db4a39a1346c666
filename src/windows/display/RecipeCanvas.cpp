/*
 * Turns Qt's paint, wheel, press and context-menu events into calls to the callbacks a window
 * sets. An event whose callback is unset calls nothing, and only the fraction of a wheel step
 * carries over between events.
 */
#include "RecipeCanvas.h"

#include "RecipePage.h"

#include "platform/AccessibleCanvas.h"
#include "platform/PainterSurface.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

RecipeCanvas::RecipeCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    AccessibleCanvas::installFactory();
}

void RecipeCanvas::paintEvent(QPaintEvent *)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    RecipePage::setScreenHints(painter);
    painter.setClipRect(rect());
    {
        // The inner block ends the surface before the painter it draws through.
        PainterSurface surface(&painter, surfaceScale);
        onPaint(surface);
    }
    // What is painted is what a screen reader is told has changed.
    AccessibleCanvas::textMayHaveChanged(this);
}

void RecipeCanvas::wheelEvent(QWheelEvent *event)
{
    // 120 units are one notch of the wheel; a notch moves as many lines as the desktop says.
    m_wheelRemainder += -double(event->angleDelta().y()) / 120.0 * QApplication::wheelScrollLines();
    // Truncates toward zero, so both directions behave alike: at 3 lines a notch, a delta of -60
    // gives 1.5, one step now and 0.5 kept.
    const int steps = int(m_wheelRemainder);
    m_wheelRemainder -= steps;
    if (steps != 0 && onWheel)
        onWheel(steps);
    event->accept();
}

void RecipeCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onMouseDown)
        onMouseDown(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void RecipeCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    if (!onConstructContextualMenu) {
        // An ignored request goes on to the parent widget.
        event->ignore();
        return;
    }
    QMenu menu(this);
    onConstructContextualMenu(menu);
    // Blocks until the menu closes; null when it is dismissed without a choice.
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen && onContextualMenuAction)
        onContextualMenuAction(chosen->text());
    event->accept();
}
