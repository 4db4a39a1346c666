/*
 * Paints a filled rectangle and lays its border over the fill as four strips inside the edges;
 * each setter schedules a repaint.
 */
#include "EditorRectangle.h"

#include <QPainter>

EditorRectangle::EditorRectangle(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through to whatever lies beneath this widget.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EditorRectangle::setFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

void EditorRectangle::setBorder(int width, const QColor &color)
{
    m_borderWidth = qMax(0, width);
    m_border = color;
    update();
}

void EditorRectangle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, m_fill);
    if (m_borderWidth <= 0)
        return;
    // Drawn as filled strips, so a border as wide as the rectangle fills it whole.
    const int w = m_borderWidth;
    painter.fillRect(QRect(area.left(), area.top(), area.width(), qMin(w, area.height())), m_border);
    // QRect::bottom() is the last row inside, hence the + 1: at height 10 and border 3 the strip
    // starts at 9 - 3 + 1 = 7 and covers rows 7 to 9.
    painter.fillRect(QRect(area.left(), area.bottom() - w + 1, area.width(), qMin(w, area.height())), m_border);
    painter.fillRect(QRect(area.left(), area.top(), qMin(w, area.width()), area.height()), m_border);
    painter.fillRect(QRect(area.right() - w + 1, area.top(), qMin(w, area.width()), area.height()), m_border);
}
