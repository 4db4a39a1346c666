#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::Opened RegularFile::open(QFile &file, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Opened::Failed;
    if (!info.isFile())
        return Opened::NotRegular;
    return openChecked(file, path);
}

RegularFile::Opened RegularFile::openChecked(QFile &file, const QString &path)
{
    if (path.isEmpty())
        return Opened::Failed;
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Opened::Failed;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return Opened::Failed;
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
        return Opened::Failed;
    }
    return Opened::Yes;
}
