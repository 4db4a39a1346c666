#pragma once

#include "platform/TickClock.h"

#include <QPointer>

// A clock that moves only when the test moves it. Installs itself while it lives.
class FakeTickClock : public TickClock
{
    Q_OBJECT
public:
    explicit FakeTickClock(const QDateTime &now = QDateTime(QDate(2024, 3, 1), QTime(9, 0)), qint64 ticks = 1000);
    ~FakeTickClock() override;

    qint64 ticks() const override { return m_ticks; }
    QDateTime now() const override { return m_now; }

    void setNow(const QDateTime &now) { m_now = now; }
    // Moves both the ticks and the date and time.
    void advanceTicks(qint64 ticks);
    void advanceSeconds(qint64 seconds) { advanceTicks(seconds * ticksPerSecond); }

private:
    QDateTime m_now;
    qint64 m_ticks;
    qint64 m_tickRemainder = 0; // ticks not yet a whole millisecond of the date
    QPointer<TickClock> m_previous;
};
