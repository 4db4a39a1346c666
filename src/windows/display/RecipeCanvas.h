#pragma once

#include "platform/AccessibleTextSource.h"

#include <QWidget>

#include <functional>

class DrawingSurface;
class QMenu;

// A canvas that draws a recipe page: it hands its window a drawing surface in points
// at each paint and passes on the wheel, presses and context-menu requests. It paints
// no background of its own, so the window's backdrop shows where the page leaves room.
class RecipeCanvas : public QWidget, public AccessibleTextSource
{
public:
    explicit RecipeCanvas(QWidget *parent = nullptr);

    // The surface is only valid during the call.
    std::function<void(DrawingSurface &g)> onPaint;
    // Device pixels per unit of the surface; 0 gives points, as on paper. A canvas that
    // is laid out in the design's pixels sets 1.
    double surfaceScale = 0;
    // Vertical steps of the wheel, positive downwards (lines, as the desktop sets them).
    std::function<void(int steps)> onWheel;
    std::function<void(const QPoint &position)> onMouseDown;
    // Fills the menu; the canvas then runs it and reports the chosen item's text.
    std::function<void(QMenu &menu)> onConstructContextualMenu;
    std::function<void(const QString &itemText)> onContextualMenuAction;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    double m_wheelRemainder = 0; // touchpads send parts of a step
};
