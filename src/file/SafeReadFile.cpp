#include "SafeReadFile.h"

#include "FileCalls.h"
#include "FileLock.h"
#include "InPlaceWrite.h"
#include "SafeSaveFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

int failed(int error, const QString &why, QString *reason, int *errorOut)
{
    if (reason)
        *reason = why;
    if (errorOut)
        *errorOut = error;
    return -1;
}

QString halfWrittenReason(const QString &whose)
{
    const QString user = whose.isEmpty() ? QStringLiteral("the user who was saving it")
                                         : QStringLiteral("the user \"%1\"").arg(whose);
    return QStringLiteral("It is half written: a save of it by %1 was stopped before it ended. The next start of "
                          "Cardovelle by %1 puts it back as it was; until then it is not read.")
        .arg(user);
}

} // namespace

int SafeReadFile::open(const QString &path, QString *reason, int *error)
{
    if (error)
        *error = 0;
    if (path.isEmpty())
        return failed(ENOENT, FileCalls::systemReason(ENOENT), reason, error);
    FileLock lock;
    for (int attempt = 0;; ++attempt) {
        const int taken = lock.take(path, O_RDONLY, FileLock::Mode::Shared, FileLock::waitMs());
        if (taken == EWOULDBLOCK)
            return failed(taken, busyReason(path), reason, error);
        if (taken != 0 && lock.lockFailed())
            return failed(taken, FileLock::cannotLock(path, taken), reason, error);
        if (taken != 0)
            return failed(taken, FileCalls::systemReason(taken), reason, error);
        // A save of it that held it while this waited and was then stopped half way
        // (killed) left it torn: it is put back first, then read.
        if (!InPlaceWrite::hasRecordFor(path))
            break;
        lock.drop();
        if (attempt > 0)
            return failed(EIO,
                          QStringLiteral("A save of it was stopped half way, and it could not be put back as it was."),
                          reason, error);
        if (const QString told = InPlaceWrite::recoverInterruptedSave(path); !told.isEmpty())
            SafeSaveFile::addNotice(path, told);
    }
    // Left half written by a save of another user's (whose record this user cannot
    // read), or of this user's that could not be put back: it says so itself, and is
    // never taken. (Only a regular file can be; what is none is the caller's to refuse.)
    struct stat status {};
    QString whose;
    if (::fstat(lock.fd(), &status) == 0 && S_ISREG(status.st_mode) && InPlaceWrite::isUnfinished(lock.fd(), &whose))
        return failed(EIO, halfWrittenReason(whose), reason, error);
    return lock.release();
}

QString SafeReadFile::busyReason(const QString &path)
{
    return FileLock::busyReading(path);
}
