/*
 * Supplies ticks and the current date through the TickClock interface.
 */
#pragma once

#include "TickClock.h"

class QtTickClock : public TickClock
{
    Q_OBJECT
public:
    QtTickClock() = default;

    qint64 ticks() const override;
    QDateTime now() const override;
};
