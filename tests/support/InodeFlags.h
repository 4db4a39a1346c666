#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// A file marked immutable or append-only (as chattr +i or +a does) while this lives.
// Marking needs root and a file system that keeps the marks; set() says whether it
// worked.
class InodeFlags
{
public:
    InodeFlags(const QString &path, int flag)
        : m_path(QFile::encodeName(path))
        , m_flag(flag)
    {
    }
    ~InodeFlags()
    {
        if (m_set)
            change(0);
    }
    bool set() { return m_set = change(m_flag); }
    // Takes the marks off before the object's end, as an administrator mending it would.
    bool clear() { return change(0); }

private:
    bool change(int to)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
            && (flags = (flags & ~(FS_IMMUTABLE_FL | FS_APPEND_FL)) | to, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (fd >= 0)
            ::close(fd);
        return done;
    }

    QByteArray m_path;
    int m_flag;
    bool m_set = false;
};
