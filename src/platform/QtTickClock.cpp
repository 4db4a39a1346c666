#include "QtTickClock.h"

#include <QElapsedTimer>

qint64 QtTickClock::ticks() const
{
    // Counted from the monotonic clock's own reference point, so every clock object
    // counts alike and the count never jumps with the wall clock.
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference() * ticksPerSecond / 1000;
}

QDateTime QtTickClock::now() const
{
    return QDateTime::currentDateTime();
}
