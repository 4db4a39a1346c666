#pragma once

#include "ScreenService.h"

class QtScreenService : public ScreenService
{
    Q_OBJECT
public:
    QtScreenService() = default;

    QList<ScreenInfo> screens() const override;
};
