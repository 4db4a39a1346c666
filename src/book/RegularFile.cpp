#include "RegularFile.h"

#include "file/FileLock.h"
#include "file/SafeSaveFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Opened failed(int error, QString *reason)
{
    if (reason)
        *reason = SafeSaveFile::systemReason(error);
    return RegularFile::Opened::Failed;
}

// What a path that is no regular file is, told as the user hears it.
RegularFile::Opened notRegular(mode_t mode, QString *reason)
{
    if (reason) {
        if (S_ISDIR(mode))
            *reason = QStringLiteral("It is a folder, not a file.");
        else if (S_ISFIFO(mode))
            *reason = QStringLiteral("It is a named pipe, not a file.");
        else if (S_ISCHR(mode) || S_ISBLK(mode))
            *reason = QStringLiteral("It is a device, not a file.");
        else if (S_ISSOCK(mode))
            *reason = QStringLiteral("It is a socket, not a file.");
        else
            *reason = QStringLiteral("It is not a file.");
    }
    return RegularFile::Opened::NotRegular;
}

} // namespace

RegularFile::Opened RegularFile::open(QFile &file, const QString &path, QString *reason)
{
    if (path.isEmpty())
        return failed(ENOENT, reason);
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return failed(errno, reason);
    if (!S_ISREG(status.st_mode))
        return notRegular(status.st_mode, reason);
    return openChecked(file, path, reason);
}

RegularFile::Opened RegularFile::openChecked(QFile &file, const QString &path, QString *reason)
{
    if (path.isEmpty())
        return failed(ENOENT, reason);
    // Opened without waiting for a writer (a pipe would wait), and held shared: a save
    // that writes the file over in place holds it exclusively, so the file is read
    // whole, before or after that save, never half written.
    FileLock lock;
    for (int attempt = 0;; ++attempt) {
        const int error = lock.take(path, O_RDONLY, FileLock::Mode::Shared, FileLock::waitMs());
        if (error == EWOULDBLOCK) {
            if (reason)
                *reason = FileLock::busyReading(path);
            return Opened::Failed;
        }
        if (error != 0 && lock.lockFailed()) {
            if (reason)
                *reason = FileLock::cannotLock(path, error);
            return Opened::Failed;
        }
        if (error != 0)
            return failed(error, reason);
        // A save of it that held it while this waited and was then stopped half way
        // (killed) left it torn: it is put back first, then read.
        if (!SafeSaveFile::hasStoppedSave(path))
            break;
        lock.drop();
        if (attempt > 0) {
            if (reason)
                *reason = QStringLiteral("A save of it was stopped half way, and it could not be put back as it was.");
            return Opened::Failed;
        }
        SafeSaveFile::settleStoppedSave(path);
    }
    const int fd = lock.fd();
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failed(errno, reason);
    if (!S_ISREG(status.st_mode))
        return notRegular(status.st_mode, reason);
    // Left half written by a save of another user's (whose record this user cannot
    // read), or of this user's that could not be put back: it says so itself, and is
    // never taken.
    if (SafeSaveFile::isHalfWritten(fd, reason))
        return Opened::Failed;
    // A regular file reads the same either way; the flag is dropped all the same.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The file, and its lock with it, is the caller's until it closes it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return failed(EIO, reason);
    lock.release();
    return Opened::Yes;
}

QByteArray RegularFile::firstPart(QFile &file, qint64 length)
{
    file.seek(0);
    const QByteArray part = file.read(length);
    file.seek(0);
    return part;
}

bool RegularFile::isText(const QByteArray &firstPart)
{
    return !firstPart.contains('\0');
}
