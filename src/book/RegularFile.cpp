#include "RegularFile.h"

#include "file/FileCalls.h"
#include "file/InPlaceWrite.h"
#include "file/SafeReadFile.h"
#include "model/HalfWrittenText.h"
#include "recipeList.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Opened failed(int error, QString *reason)
{
    if (reason)
        *reason = FileCalls::systemReason(error);
    return RegularFile::Opened::Failed;
}

// What a path that is no regular file is, told as the user hears it.
RegularFile::Opened notRegular(mode_t mode, QString *reason)
{
    if (reason)
        *reason = SafeReadFile::notAFileReason(mode);
    return RegularFile::Opened::NotRegular;
}

// The backups of the book at path that are whole: there, files, and not half written
// themselves.
QStringList wholeBackupsOf(const QString &path)
{
    QStringList whole;
    for (const QString &backup : {recipeList::backupPath(path), recipeList::oldBackupPath(path)})
        if (RegularFile::versionAt(backup) == RegularFile::Version::Whole)
            whole << backup;
    return whole;
}

} // namespace

RegularFile::Version RegularFile::versionAt(const QString &path)
{
    const FileCalls::Fd file = FileCalls::Fd::forReading(path);
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode))
        return Version::Unread;
    return InPlaceWrite::isUnfinished(file.fd()) ? Version::HalfWritten : Version::Whole;
}

QString RegularFile::halfWrittenReason(const SafeReadFile::HalfWritten &half, const QString &path)
{
    return HalfWrittenText::reason(half, wholeBackupsOf(path), openBackupAdvice());
}

QString RegularFile::openBackupAdvice()
{
    return QStringLiteral("To open one, choose File > Open Recipe Book... and pick it.");
}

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
    // Opened without waiting for a writer (a pipe would wait), and read through the one
    // door that reads a file whole, before or after any save of it, never half written.
    SafeReadFile::HalfWritten half;
    const int fd = SafeReadFile::open(path, reason, nullptr, &half);
    if (fd < 0) {
        if (half.refused && reason)
            *reason = halfWrittenReason(half, path);
        return Opened::Failed;
    }
    FileCalls::Fd held(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failed(errno, reason);
    if (!S_ISREG(status.st_mode))
        return notRegular(status.st_mode, reason);
    // A regular file reads the same either way; the flag is dropped all the same.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The file, and its hold with it, is the caller's until it closes it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return failed(EIO, reason);
    held.release();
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
