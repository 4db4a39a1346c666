#pragma once

#include <QDateTime>
#include <QObject>

// The clock: the date and time now, and a tick counter in sixtieths of a second for
// short intervals (type-ahead, double clicks).
class TickClock : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 ticksPerSecond = 60;
    static constexpr qint64 doubleClickTicks = 25;

    static TickClock *instance();
    static TickClock *install(TickClock *clock);

    // Ticks since a fixed moment before the program started; never goes backwards.
    virtual qint64 ticks() const = 0;
    virtual QDateTime now() const = 0;

    // A press this many ticks after the last first click is a double click.
    static bool isDoubleClick(qint64 now, qint64 lastClickTime) { return now - lastClickTime < doubleClickTicks; }

protected:
    using QObject::QObject;
};
