#include "RegularFile.h"

#include "model/SafeSaveFile.h"

#include <QFile>
#include <QFileInfo>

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

} // namespace

RegularFile::Opened RegularFile::open(QFile &file, const QString &path, QString *reason)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failed(ENOENT, reason);
    if (!info.isFile())
        return Opened::NotRegular;
    return openChecked(file, path, reason);
}

RegularFile::Opened RegularFile::openChecked(QFile &file, const QString &path, QString *reason)
{
    if (path.isEmpty())
        return failed(ENOENT, reason);
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed(errno, reason);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error, reason);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return Opened::NotRegular;
    }
    // A regular file reads the same either way; the flag is dropped all the same.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(EIO, reason);
    }
    return Opened::Yes;
}
