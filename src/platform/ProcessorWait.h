#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QtGlobal>

// How long a process has been held back by a busy machine: time it was ready to run and
// waited for a processor. A process that sleeps, waits on another process or is stopped
// waits for no processor, so this tells a process the machine held back from one that
// hangs. Read from /proc without waiting on the process; where the system does not tell,
// nothing counts as held back.
//
// The kernel adds a wait to a thread's run-queue delay only once the thread runs again,
// so a wait still going on is seen by looking now and then: a thread found ready to run
// that got less than half the time since the look before was held back for that time.
class ProcessorWait
{
public:
    // Follows that process from now on, the count at nought.
    void follow(qint64 pid);
    // Looks at the process: called some five times a second while it matters.
    void look();
    // The time the process has been held back since follow(), in milliseconds, as of the
    // last look.
    qint64 heldBackMs() const { return m_heldBackNs / 1000000; }

private:
    struct Thread
    {
        char state = '?';
        qint64 ranNs = 0;    // time on a processor
        qint64 waitedNs = 0; // time waiting for one, counted as each wait ends
    };
    static QHash<qint64, Thread> threadsOf(qint64 pid);

    qint64 m_pid = 0;
    QHash<qint64, Thread> m_threads; // as at the last look
    QElapsedTimer m_lookedAt;
    qint64 m_heldBackNs = 0;
};
