#pragma once

#include <QScrollBar>

// The scroll bar of a drawn recipe page. Its range is known only once the page has
// been drawn, so it is set from the page's paint; the bar stands above the page, so
// when both are drawn in one pass (a window's first frame, a page and its bar both to
// be drawn anew) the bar is drawn after the page, with the new range. Asking for its
// repaint as well would draw another frame with nothing new in it a moment later: that
// repaint is asked for only when the bar was not drawn in the pass after all.
class PageScrollBar : public QScrollBar
{
public:
    explicit PageScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The maximum, set while the page is being painted.
    void setMaximumFromPaint(int maximum);
    // How many times the bar has been painted.
    quint64 paints() const { return m_paints; }

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_rangeFromPaint = false;
    quint64 m_paints = 0;
};
