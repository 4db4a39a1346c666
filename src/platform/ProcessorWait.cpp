#include "ProcessorWait.h"

#include <QDir>
#include <QFile>

QHash<qint64, ProcessorWait::Thread> ProcessorWait::threadsOf(qint64 pid)
{
    QHash<qint64, Thread> threads;
    if (pid <= 0)
        return threads;
    const QString tasks = QStringLiteral("/proc/%1/task/").arg(pid);
    for (const QString &name : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isId = false;
        const qint64 id = name.toLongLong(&isId);
        QFile stat(tasks + name + QStringLiteral("/stat"));
        QFile schedstat(tasks + name + QStringLiteral("/schedstat"));
        if (!isId || !stat.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
            continue;
        // The state follows the command name, which may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        // "<time on a processor> <time waiting for one> <times run>", in nanoseconds.
        const QList<QByteArray> fields = schedstat.readAll().simplified().split(' ');
        if (close < 0 || close + 2 >= line.size() || fields.size() < 2)
            continue;
        Thread thread;
        thread.state = line.at(close + 2);
        thread.ranNs = fields.at(0).toLongLong();
        thread.waitedNs = fields.at(1).toLongLong();
        threads.insert(id, thread);
    }
    return threads;
}

void ProcessorWait::follow(qint64 pid)
{
    m_pid = pid;
    m_heldBackNs = 0;
    m_threads = threadsOf(pid);
    m_lookedAt.start();
}

void ProcessorWait::look()
{
    if (m_pid <= 0 || !m_lookedAt.isValid())
        return;
    const qint64 spell = m_lookedAt.nsecsElapsed();
    m_lookedAt.start();
    const QHash<qint64, Thread> now = threadsOf(m_pid);
    qint64 held = 0;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const Thread before = m_threads.value(it.key());
        // Waits that ended in the spell, and one going on: ready to run both times it
        // was looked at, and given less than half the spell.
        held = qMax(held, it->waitedNs - before.waitedNs);
        if (it->state == 'R' && before.state == 'R' && it->ranNs - before.ranNs < spell / 2)
            held = qMax(held, spell);
    }
    m_threads = now;
    m_heldBackNs += qMin(held, spell);
}
