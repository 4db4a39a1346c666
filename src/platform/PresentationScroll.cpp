/*
 * Builds a drawn page's scroll bar and turns the page's height into the bar's range, one step for
 * each 10 pixels.
 */
#include "PresentationScroll.h"

#include "PageScrollBar.h"

#include <algorithm>
#include <climits>

int PresentationScroll::scrollMaximumFor(qint64 presentationHeight)
{
    if (presentationHeight < 0)
        return 0;
    // A height of 1234 gives 123; a huge one is capped so the cast to int can't overflow.
    return int(std::min<qint64>(presentationHeight / 10, INT_MAX));
}

QScrollBar *PresentationScroll::createScrollBar(QWidget *parent, int maximum, const QString &accessibleName)
{
    auto *bar = new PageScrollBar(Qt::Vertical, parent);
    bar->setObjectName(QStringLiteral("presentationScrollBar"));
    bar->setAccessibleName(accessibleName);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

void PresentationScroll::setMaximumFromPaint(QScrollBar *bar, qint64 presentationHeight)
{
    const int maximum = scrollMaximumFor(presentationHeight);
    // A bar of another class gets the plain setMaximum() instead.
    if (auto *pageBar = dynamic_cast<PageScrollBar *>(bar))
        pageBar->setMaximumFromPaint(maximum);
    else
        bar->setMaximum(maximum);
}

void PresentationScroll::wheel(QScrollBar *bar, int deltaY)
{
    // The sum is made in 64 bits, so a large delta can't overflow before it is clamped.
    bar->setValue(int(std::clamp<qint64>(qint64(bar->value()) + deltaY, bar->minimum(), bar->maximum())));
}
