#include "PresentationScroll.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>

int PresentationScroll::scrollMaximumFor(qint64 presentationHeight)
{
    if (presentationHeight < 0)
        return 0;
    return int(std::min<qint64>(presentationHeight / 10, INT_MAX));
}

QScrollBar *PresentationScroll::createScrollBar(QWidget *parent, int maximum, const QString &accessibleName)
{
    auto *bar = new QScrollBar(Qt::Vertical, parent);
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

void PresentationScroll::wheel(QScrollBar *bar, int deltaY)
{
    bar->setValue(int(std::clamp<qint64>(qint64(bar->value()) + deltaY, bar->minimum(), bar->maximum())));
}
