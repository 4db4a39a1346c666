// The lock by which saves and reads of one file take turns: readers share it, a write
// in place holds it alone, a hold that ends within the wait is waited for, and a file
// replaced under its name while one waited is the one held afterwards.

#include "../model/ModelTestHelpers.h"

#include "file/FileLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Mode = FileLock::Mode;

ino_t inodeOf(int fd)
{
    struct stat st {};
    ::fstat(fd, &st);
    return st.st_ino;
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// Another program's hold on the file: an open file of its own with the lock taken.
int holdOf(const QString &path, int operation)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, operation | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

class tst_filelock : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    QString m_path;

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        m_path = m_folders->scratchFile(QStringLiteral("Family.cvbook"));
        QVERIFY(modeltest::writeAll(m_path, "the book"));
    }
    void cleanup() { m_folders.reset(); }

    void whoWaitsForWhom_data()
    {
        QTest::addColumn<int>("held"); // 0: nothing held
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("error");
        QTest::newRow("a reader, nothing held") << 0 << int(Mode::Shared) << 0;
        QTest::newRow("a write in place, nothing held") << 0 << int(Mode::Exclusive) << 0;
        QTest::newRow("a reader beside a reader") << LOCK_SH << int(Mode::Shared) << 0;
        QTest::newRow("a reader while a write in place runs") << LOCK_EX << int(Mode::Shared) << EWOULDBLOCK;
        QTest::newRow("a write in place while a reader reads") << LOCK_SH << int(Mode::Exclusive) << EWOULDBLOCK;
        QTest::newRow("a write in place while another runs") << LOCK_EX << int(Mode::Exclusive) << EWOULDBLOCK;
    }
    void whoWaitsForWhom()
    {
        QFETCH(int, held);
        QFETCH(int, wanted);
        QFETCH(int, error);
        const int other = held ? holdOf(m_path, held) : -1;
        QVERIFY(!held || other >= 0);
        FileLock lock;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(lock.take(m_path, Mode(wanted) == Mode::Shared ? O_RDONLY : O_RDWR, Mode(wanted), 150), error);
        QCOMPARE(lock.held(), error == 0);
        if (error == EWOULDBLOCK)
            QVERIFY2(clock.elapsed() >= 150, "gave up before its wait was over");
        if (other >= 0)
            ::close(other);
    }

    // The other program is done within the wait: the lock is had, not refused.
    void aHoldThatEndsWithinTheWait_isWaitedFor()
    {
        const int other = holdOf(m_path, LOCK_EX);
        QVERIFY(other >= 0);
        std::unique_ptr<QThread> done(QThread::create([other] {
            QThread::msleep(200);
            ::close(other);
        }));
        done->start();
        FileLock lock;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(lock.take(m_path, O_RDONLY, Mode::Shared, 10000), 0);
        QVERIFY(clock.elapsed() >= 150);
        done->wait();
    }

    // While one waited, a save renamed a new file over the name: the lock held is that
    // of the file the name gives now, not of the file replaced.
    void aFileReplacedWhileWaiting_theNewOneIsHeld()
    {
        const int other = holdOf(m_path, LOCK_EX);
        QVERIFY(other >= 0);
        const QString next = m_folders->scratchFile(QStringLiteral("next"));
        QVERIFY(modeltest::writeAll(next, "the next version"));
        std::unique_ptr<QThread> replace(QThread::create([&next, this, other] {
            QThread::msleep(150);
            ::rename(QFile::encodeName(next).constData(), QFile::encodeName(m_path).constData());
            QThread::msleep(50);
            ::close(other);
        }));
        replace->start();
        FileLock lock;
        QCOMPARE(lock.take(m_path, O_RDONLY, Mode::Shared, 10000), 0);
        replace->wait();
        QCOMPARE(inodeOf(lock.fd()), inodeOf(m_path));
    }

    // The file handed over to its reader keeps the lock until the reader closes it.
    void aReleasedFileKeepsItsLockUntilClosed()
    {
        int fd = -1;
        {
            FileLock lock;
            QCOMPARE(lock.take(m_path, O_RDONLY, Mode::Shared, 0), 0);
            fd = lock.release();
            QVERIFY(!lock.held());
        }
        FileLock writer;
        QCOMPARE(writer.take(m_path, O_RDWR, Mode::Exclusive, 0), EWOULDBLOCK);
        ::close(fd);
        QCOMPARE(writer.take(m_path, O_RDWR, Mode::Exclusive, 0), 0);
    }

    void noFileThere()
    {
        FileLock lock;
        QCOMPARE(lock.take(m_folders->scratchFile(QStringLiteral("gone")), O_RDONLY, Mode::Shared, 0), ENOENT);
        QVERIFY(!lock.held());
    }
};

QTEST_GUILESS_MAIN(tst_filelock)
#include "tst_filelock.moc"
