#include "SafeReadFile.h"

#include "FileCalls.h"
#include "FileLock.h"
#include "InPlaceWrite.h"
#include "SafeSaveFile.h"

#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int failed(int error, const QString &why, QString *reason, int *errorOut)
{
    if (reason)
        *reason = why;
    if (errorOut)
        *errorOut = error;
    return -1;
}

// The file a save writes when it is named through a link: the copy of its previous
// version lies beside that file, not beside the link.
QString writtenFile(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

int SafeReadFile::open(const QString &path, QString *reason, int *error, HalfWritten *half)
{
    if (error)
        *error = 0;
    if (half)
        *half = HalfWritten();
    if (path.isEmpty())
        return failed(ENOENT, FileCalls::systemReason(ENOENT), reason, error);
    FileLock lock;
    bool ownRepaired = false;
    bool besideRepaired = false;
    for (;;) {
        const int taken = lock.take(path, O_RDONLY, FileLock::Mode::Shared, FileLock::waitMs());
        if (taken == EWOULDBLOCK)
            return failed(taken, busyReason(path), reason, error);
        if (taken != 0 && lock.lockFailed())
            return failed(taken, FileLock::cannotLock(path, taken), reason, error);
        if (taken != 0)
            return failed(taken, FileCalls::systemReason(taken), reason, error);
        // A save of it that held it while this waited and was then stopped half way
        // (killed) left it torn: it is put back first, then read.
        if (!ownRepaired && InPlaceWrite::hasRecordFor(path)) {
            lock.drop();
            ownRepaired = true;
            if (const QString told = InPlaceWrite::recoverInterruptedSave(path); !told.isEmpty())
                SafeSaveFile::addNotice(path, told);
            continue;
        }
        // Only a regular file can be half written; what is none is the caller's to refuse.
        struct stat status {};
        InPlaceWrite::Mark mark;
        if (::fstat(lock.fd(), &status) != 0 || !S_ISREG(status.st_mode) || !InPlaceWrite::isUnfinished(lock.fd(), &mark))
            break;

        // Left half written by a save that was stopped. Another user's save of a file
        // not its own kept the previous version beside it: a user who may write the
        // file puts it back, as that user's next start would.
        const QString target = writtenFile(path);
        const std::optional<InPlaceWrite::KeptBeside> kept =
            mark.uid >= 0 ? InPlaceWrite::findKeptBeside(target, lock.fd(), mark.uid) : std::nullopt;
        const bool beside = kept.has_value();
        if (beside && !besideRepaired) {
            lock.drop();
            besideRepaired = true;
            FileLock writing;
            const int held = writing.take(path, O_RDWR, FileLock::Mode::Exclusive, FileLock::waitMs());
            if (held == EWOULDBLOCK)
                return failed(held, busyReason(path), reason, error);
            if (held == 0) {
                bool back = false;
                if (const QString told = InPlaceWrite::recoverBeside(target, writing.fd(), mark.uid, &back);
                    !told.isEmpty())
                    SafeSaveFile::addNotice(path, told);
                continue;
            }
            // This user may not write it: any user who may puts it back.
            if (half) {
                half->repair = HalfWritten::Repair::AnyWriter;
                half->copy = kept->copy;
            }
        } else if (half) {
            // Another user's save may have kept a copy among that user's own, and so may
            // this user's, whose record stays where it could not put the file back yet.
            // This user's own save without a record, or a copy beside it that was not
            // that save's: nothing here can put it back.
            // A file the mark shows is not the one that save wrote (a copy of it made
            // since) is one no program of that user's ever puts back.
            const bool mine = mark.uid >= 0 && uid_t(mark.uid) == ::geteuid();
            const bool copyMadeSince = mark.namesFile
                && (mark.device != quint64(status.st_dev) || mark.inode != quint64(status.st_ino));
            half->repair = (mark.uid >= 0 && !mine && !beside && !copyMadeSince)
                    || (mine && InPlaceWrite::hasRecordFor(path))
                ? HalfWritten::Repair::WritersCopy
                : HalfWritten::Repair::None;
        }
        if (half) {
            half->refused = true;
            half->uid = mark.uid;
            half->name = mark.name;
            half->systemName.clear();
            if (mark.uid >= 0) {
                const QString known = FileCalls::userName(uint(mark.uid));
                if (known != QString::number(mark.uid))
                    half->systemName = known;
            }
            half->owner = status.st_uid;
        }
        return failed(EIO, halfWrittenReason(), reason, error);
    }
    return lock.release();
}

int SafeReadFile::readAll(const QString &path, QByteArray *bytes, QString *reason, HalfWritten *half)
{
    bytes->clear();
    int error = 0;
    const FileCalls::Fd file(open(path, reason, &error, half));
    if (!file.isOpen())
        return error;
    struct stat status {};
    error = ::fstat(file.fd(), &status) == 0 ? 0 : FileCalls::lastError();
    if (error == 0 && !S_ISREG(status.st_mode)) {
        if (reason)
            *reason = notAFileReason(status.st_mode);
        return EINVAL;
    }
    // Its size says at once what the reading would take; the reading itself stops at
    // the limit, should the file grow meanwhile or give more than its size said.
    if (error == 0 && qint64(status.st_size) > kLargestSupportFile)
        error = EFBIG;
    if (error == 0)
        error = FileCalls::readSmall(file.fd(), bytes, kLargestSupportFile);
    if (error != 0) {
        bytes->clear();
        if (reason)
            *reason = error == EFBIG ? tooLargeReason() : FileCalls::systemReason(error);
    }
    return error;
}

QString SafeReadFile::tooLargeReason()
{
    return QStringLiteral("It is larger than %1.").arg(largestSupportFileText());
}

QString SafeReadFile::largestSupportFileText()
{
    return QStringLiteral("%1 MB, the most a support file of Cardovelle can hold")
        .arg(kLargestSupportFile / (1024 * 1024));
}

QString SafeReadFile::busyReason(const QString &path)
{
    return FileLock::busyReading(path);
}

QString SafeReadFile::notAFileReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a named pipe, not a file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a file.");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a file.");
    return QStringLiteral("It is not a file.");
}

QString SafeReadFile::halfWrittenReason()
{
    return QStringLiteral("It is half written: a save of it was stopped before it ended, and it is not read.");
}
