#include "FakeTickClock.h"

FakeTickClock::FakeTickClock(const QDateTime &now, qint64 ticks)
    : m_now(now)
    , m_ticks(ticks)
    , m_previous(TickClock::install(this))
{
}

FakeTickClock::~FakeTickClock()
{
    if (TickClock::instance() == this)
        TickClock::install(m_previous);
}

void FakeTickClock::advanceTicks(qint64 ticks)
{
    m_ticks += ticks;
    // Milliseconds of the date, carrying the part a tick count does not divide evenly.
    const qint64 scaled = ticks * 1000 + m_tickRemainder;
    m_now = m_now.addMSecs(scaled / ticksPerSecond);
    m_tickRemainder = scaled % ticksPerSecond;
}
