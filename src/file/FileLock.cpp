/*
 * Takes flock locks on files with a bounded wait, and words what the user is told when a file
 * stays busy or cannot be locked. take() opens the path, passes the descriptor to lockWithin(),
 * which polls through lockOnce(), and keeps it in m_fd only if the name still leads to the file
 * locked. The wait and the lock call come from process-wide settings that tests can replace.
 */
#include "FileLock.h"

#include "FileCalls.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int &waitSetting()
{
    static int wait = -1;
    return wait;
}

FileLock::LockCall &lockCall()
{
    static FileLock::LockCall call = nullptr;
    return call;
}

// One lock call: 0 or its error number.
int lockOnce(int fd, int operation)
{
    if (lockCall())
        return lockCall()(fd, operation);
    return ::flock(fd, operation) == 0 ? 0 : FileCalls::lastError();
}

} // namespace

FileLock::~FileLock()
{
    drop();
}

int FileLock::release()
{
    // With m_fd back at -1, the destructor closes nothing and held() turns false.
    return std::exchange(m_fd, -1);
}

void FileLock::drop()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}

int FileLock::lockWithin(int fd, Mode mode, int waitMs)
{
    // LOCK_NB makes the call answer at once, so the loop below bounds the wait, not the kernel.
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    QElapsedTimer clock;
    clock.start();
    // The pauses run 2, 4, 8, 16, 32, then 50 ms: 32 doubled is 64, which the cap cuts.
    for (unsigned long pause = 2;; pause = std::min(pause * 2, 50UL)) {
        const int error = lockOnce(fd, operation);
        if (error == 0)
            return 0;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK)
            return error;
        if (clock.elapsed() >= waitMs)
            return EWOULDBLOCK;
        QThread::msleep(pause);
    }
}

int FileLock::take(const QString &path, int flags, Mode mode, int waitMs)
{
    drop();
    m_lockFailed = false;
    const QByteArray name = FileCalls::native(path);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Not blocking: a special file put in the file's place must not hold the program.
        const int opened = ::open(name.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (opened < 0)
            return FileCalls::lastError();
        // Each round gets only what is left of waitMs; clamped at 0, a late round still tries
        // once.
        if (const int error = lockWithin(opened, mode, int(std::max<qint64>(0, waitMs - clock.elapsed())))) {
            ::close(opened);
            m_lockFailed = error != EWOULDBLOCK;
            return error;
        }
        // The lock belongs to the file opened, not to its name, which a rename during the wait may
        // have given to another file.
        struct stat held {};
        struct stat named {};
        if (::fstat(opened, &held) == 0 && ::stat(name.constData(), &named) == 0
            && FileCalls::sameFile(held, named)) {
            m_fd = opened;
            return 0;
        }
        ::close(opened);
        if (clock.elapsed() > waitMs)
            return EWOULDBLOCK;
    }
}

int FileLock::waitMs()
{
    // 0 is a setting too (one try, no pause); only a negative value gives kWaitMs.
    return waitSetting() >= 0 ? waitSetting() : kWaitMs;
}

void FileLock::setWaitForTesting(int milliseconds)
{
    waitSetting() = milliseconds;
}

QString FileLock::busySaving(const QString &path)
{
    return QStringLiteral("Another program (another Cardovelle, perhaps) is saving \"%1\" at this moment, so it "
                          "was left as it is. Try again in a moment.")
        .arg(FileCalls::shownName(QDir::toNativeSeparators(path)));
}

QString FileLock::busyReading(const QString &path)
{
    return QStringLiteral("Another program (another Cardovelle, perhaps) is saving \"%1\" at this moment, and a "
                          "file half written is never read. Try again in a moment.")
        .arg(FileCalls::shownName(QDir::toNativeSeparators(path)));
}

QString FileLock::cannotLock(const QString &path, int error)
{
    // One arg() call fills both places, so a "%2" within the file's name is not replaced by the
    // reason.
    return QStringLiteral("\"%1\" could not be locked against another program's save of it (%2), so it was "
                          "neither read nor written.")
        .arg(FileCalls::shownName(QDir::toNativeSeparators(path)), FileCalls::systemReason(error));
}

void FileLock::setLockCallForTesting(LockCall call)
{
    lockCall() = call;
}
