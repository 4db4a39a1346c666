#pragma once

#include "ScreenService.h"

class QtScreenService : public ScreenService
{
    Q_OBJECT
public:
    QtScreenService() = default;

    QList<ScreenInfo> screens() const override;
    // The frame of a shown window of ours, once one has been seen; until then what a
    // window manager of the X Window System commonly draws (none elsewhere).
    QMargins frameMargins() const override;

private:
    mutable QMargins m_seen;
};
