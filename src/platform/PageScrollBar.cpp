#include "PageScrollBar.h"

#include <QPointer>
#include <QTimer>

PageScrollBar::PageScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void PageScrollBar::setMaximumFromPaint(int maximum)
{
    if (maximum == this->maximum())
        return;
    m_rangeFromPaint = true;
    setMaximum(maximum);
    m_rangeFromPaint = false;
    // Once the pass is over (the paint runs inside one delivery to the window): drawn
    // in it, the bar shows the new range already; otherwise it is drawn now.
    const quint64 paintsBefore = m_paints;
    QTimer::singleShot(0, this, [this, paintsBefore] {
        if (m_paints == paintsBefore)
            update();
    });
}

void PageScrollBar::sliderChange(SliderChange change)
{
    // The range change alone waits for the pass; a value the new range moves is drawn
    // as always.
    if (change == SliderRangeChange && m_rangeFromPaint)
        return;
    QScrollBar::sliderChange(change);
}

void PageScrollBar::paintEvent(QPaintEvent *event)
{
    ++m_paints;
    QScrollBar::paintEvent(event);
}
