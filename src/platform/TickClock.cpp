/*
 * Fetches or replaces the program's clock through one shared slot, built at the first call.
 */
#include "TickClock.h"

#include "QtTickClock.h"
#include "SeamSlot.h"

namespace {
SeamSlot<TickClock, QtTickClock> &slot()
{
    static SeamSlot<TickClock, QtTickClock> s;
    return s;
}
} // namespace

TickClock *TickClock::instance()
{
    return slot().get();
}

TickClock *TickClock::install(TickClock *clock)
{
    return slot().install(clock);
}
