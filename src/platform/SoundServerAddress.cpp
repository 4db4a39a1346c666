/*
 * Finds the local socket of the sound server and probes it without blocking. The path comes from
 * the environment first and the file system second, and can be handed on to the other two methods.
 * For an empty path these give an empty identity and a no.
 */
#include "SoundServerAddress.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

QString SoundServerAddress::socketPath()
{
    const QString server = qEnvironmentVariable("PULSE_SERVER").trimmed();
    if (!server.isEmpty()) {
        // A list of servers, the first a local socket or not.
        const QString first = server.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        // "unix:/tmp/p" gives "/tmp/p" and "/tmp/p" stays as it is, while "tcp:host" gives an
        // empty path.
        if (first.startsWith(QLatin1String("unix:")))
            return first.mid(5);
        return first.startsWith(QLatin1Char('/')) ? first : QString();
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString own = (runtime.isEmpty() ? QStringLiteral("/run/user/%1").arg(getuid()) : runtime)
                        + QStringLiteral("/pulse/native");
    const QString systemWide = QStringLiteral("/run/pulse/native");
    // With neither file there, the user's own path is returned, not an empty one.
    return QFileInfo::exists(own) || !QFileInfo::exists(systemWide) ? own : systemWide;
}

QString SoundServerAddress::identity(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    // An inode number can be used again once its file is gone, so the change time, down to the
    // nanosecond, tells the two sockets apart.
    return QStringLiteral("%1:%2:%3.%4")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_ctim.tv_sec))
        .arg(qint64(st.st_ctim.tv_nsec));
}

bool SoundServerAddress::answers(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // Equal length is refused too: the zeroed structure then always keeps a zero byte after the
    // name.
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // A blocking connect waits while a paused server's queue is full (PulseAudio queues
    // five), for as long as the pause lasts: the asker would fall silent with it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    int result = -1;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    // Worked out before close(), which may change errno. EAGAIN is the full queue; ECONNREFUSED or
    // ENOENT gives false.
    const bool listens = result == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return listens;
}
