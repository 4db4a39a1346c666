/*
 * Wraps the system calls for files so that a failure comes back as an errno value, with 0 for
 * success. readAt and writeAll carry on after interrupted or partial transfers; the larger
 * operations are built on them. readThrough feeds a file piece by piece to a callback, and
 * copyRange and sameContents are each readThrough with their own callback. Reads give their offset
 * explicitly, so they neither use nor move the descriptor's position. The one state shared across
 * calls is the name rule, which shownName consults whenever markedText names a path.
 */
#include "FileCalls.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <linux/limits.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

FileCalls::Fd FileCalls::Fd::forReading(const QString &path)
{
    // O_NONBLOCK keeps the open from waiting on a named pipe without a writer, and O_NOCTTY keeps
    // a terminal from becoming the program's own.
    return Fd(::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
}

FileCalls::Fd &FileCalls::Fd::operator=(Fd &&other) noexcept
{
    if (this != &other)
        reset(other.release());
    return *this;
}

int FileCalls::Fd::release()
{
    return std::exchange(m_fd, -1);
}

// The number passed must not be the one already held: it would be closed and then kept.
void FileCalls::Fd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

QByteArray FileCalls::native(const QString &path)
{
    return QFile::encodeName(path);
}

FileCalls::PathLength FileCalls::pathLength(const QString &path)
{
    // The header spells these limits out as numbers; the build stops if they differ from the
    // system's.
    static_assert(kLongestName == NAME_MAX && kLongestPath == PATH_MAX - 1);
    const QByteArray bytes = native(path);
    qsizetype partStart = 0;
    // Runs one step past the last byte, so the end closes the final part as a slash would. For
    // "/a/" and a name of 256 bytes, partStart is 3 and at reaches 259: 256 is over 255, so
    // NameTooLong.
    for (qsizetype at = 0; at <= bytes.size(); ++at) {
        if (at < bytes.size() && bytes.at(at) != '/')
            continue;
        if (at - partStart > kLongestName)
            return PathLength::NameTooLong;
        partStart = at + 1;
    }
    return bytes.size() > kLongestPath ? PathLength::PathTooLong : PathLength::Fits;
}

int FileCalls::lastError()
{
    // Must be asked before another call can change errno. An errno of 0 becomes EIO, since callers
    // return this value and 0 would read as success.
    return errno != 0 ? errno : EIO;
}

QString FileCalls::systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool FileCalls::sameFile(const struct stat &a, const struct stat &b)
{
    // An inode number is unique only within its device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileCalls::NameMark FileCalls::nameMark(int fd)
{
    // The file system keeps these flags in the inode; this call is the only way to read
    // them.
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        return NameMark::None;
    // Tested first, so a file with both marks is reported as immutable, the stricter one.
    if (flags & FS_IMMUTABLE_FL)
        return NameMark::Immutable;
    return (flags & FS_APPEND_FL) ? NameMark::AppendOnly : NameMark::None;
}

FileCalls::NameMark FileCalls::nameMarkAt(const QString &path, bool folder)
{
    // With O_NOFOLLOW a link fails to open and so answers None, while a folder reached through a
    // link is asked for its own mark.
    const Fd file(::open(native(path).constData(),
                         O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (folder ? O_DIRECTORY : O_NOFOLLOW)));
    return file.isOpen() ? nameMark(file.fd()) : NameMark::None;
}

QString FileCalls::markedText(const QString &path, NameMark mark, bool folder)
{
    if (path.isEmpty()) {
        // Said of a folder the sentence has named already.
        if (mark == NameMark::None)
            return QString();
        return mark == NameMark::Immutable
            ? QStringLiteral("it is marked immutable (chattr +i), so no file may be added to it")
            : QStringLiteral("it is marked append-only (chattr +a), so no file named in it could ever be removed "
                             "again");
    }
    const QString named = QLatin1Char('"') + shownName(path) + QLatin1Char('"');
    switch (mark) {
    case NameMark::None:
        break;
    case NameMark::Immutable:
        return folder ? QStringLiteral("the folder %1 is marked immutable (chattr +i): no file in it may be added, "
                                       "renamed or removed, by any user, until that mark is taken off")
                            .arg(named)
                      : QStringLiteral("%1 is marked immutable (chattr +i): it may be neither changed, renamed nor "
                                       "removed, by any user, until that mark is taken off")
                            .arg(named);
    case NameMark::AppendOnly:
        return folder ? QStringLiteral("the folder %1 is marked append-only (chattr +a): files may be added to it, "
                                       "but none in it may be renamed or removed, by any user, until that mark is "
                                       "taken off")
                            .arg(named)
                      : QStringLiteral("%1 is marked append-only (chattr +a): it may only be added to, never "
                                       "written over, renamed or removed, by any user, until that mark is taken off")
                            .arg(named);
    }
    return QString();
}

bool FileCalls::stickyKeeps(const struct stat &folder, const struct stat &file)
{
    const uid_t user = ::geteuid();
    // For example, in a sticky folder of root's, user 1001 is kept from a file of user 1000, but
    // not from one of their own.
    return (folder.st_mode & S_ISVTX) != 0 && user != 0 && folder.st_uid != user && file.st_uid != user;
}

QString FileCalls::shortDigest(const QString &text)
{
    // The first 64 bits of the hash: equal texts always give equal digits, and different ones are
    // very unlikely to.
    return QString::fromLatin1(QCryptographicHash::hash(native(text), QCryptographicHash::Sha256).toHex().left(16));
}

int FileCalls::writeAll(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const size_t chunk = size_t(std::min<qint64>(size, qint64(1) << 30));
        const ssize_t n = offset < 0 ? ::write(fd, data, chunk) : ::pwrite(fd, data, chunk, off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        // Without this a write that takes nothing would repeat forever.
        if (n == 0)
            return EIO;
        data += n;
        size -= n;
        // A negative offset has to stay negative: -1 plus 4096 written would turn the next round
        // into a pwrite at 4095.
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

int FileCalls::readAt(int fd, char *data, qint64 size, qint64 offset, qint64 *got)
{
    *got = 0;
    while (*got < size) {
        const ssize_t n = ::pread(fd, data + *got, size_t(size - *got), off_t(offset + *got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        // The end of the file is no error here, so callers must compare *got with the size they
        // asked for.
        if (n == 0)
            break;
        *got += n;
    }
    return 0;
}

int FileCalls::readSmall(int fd, QByteArray *bytes, qint64 limit)
{
    bytes->clear();
    // Read straight into one buffer the size the file says it has, and one byte more to
    // see its end: a dictionary of 64 MB is then read in a few calls, never copied as the
    // buffer grows. A file that grows meanwhile, or says no size (a pipe, a file of a
    // kernel's), is read on to its end all the same.
    struct stat st;
    const qint64 said = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
    if (limit >= 0 && said > limit)
        return EFBIG;
    // A file of 20000 bytes gets a buffer of 20001, one of 100 bytes the minimum of 16384.
    bytes->resize(qsizetype(std::max<qint64>(said + 1, 1 << 14)));
    qint64 at = 0;
    for (;;) {
        if (at == bytes->size())
            bytes->resize(bytes->size() * 2);
        qint64 got = 0;
        if (const int error = readAt(fd, bytes->data() + at, bytes->size() - at, at, &got)) {
            bytes->clear();
            return error;
        }
        // Checked again on what was really read, as the file may have grown or given no size.
        if (limit >= 0 && at + got > limit) {
            bytes->clear();
            return EFBIG;
        }
        at += got;
        // readAt stops short of a full buffer only at the end of the file, so room left over means
        // all is read. A full buffer proves nothing and is doubled for another round.
        if (at < bytes->size())
            break;
    }
    bytes->resize(qsizetype(at));
    return 0;
}

int FileCalls::readSmallFile(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    const Fd file = Fd::forReading(path);
    if (!file.isOpen())
        return lastError();
    return readSmall(file.fd(), bytes);
}

int FileCalls::readThrough(int fd, qint64 offset, qint64 size, const Piece &piece, qint64 grain)
{
    QByteArray buffer(kBufferSize, Qt::Uninitialized);
    // The largest multiple of grain that fits the buffer, or one grain where grain is larger: a
    // grain of 2 MiB divides to 0, so room becomes 2 MiB. A grain of 0 must not be passed, as it
    // is divided by.
    const qint64 room = std::max<qint64>(grain, kBufferSize / grain * grain);
    if (buffer.size() < room)
        buffer.resize(room);
    for (qint64 done = 0; done < size;) {
        const qint64 want = std::min(room, size - done);
        qint64 got = 0;
        if (const int error = readAt(fd, buffer.data(), want, offset + done, &got))
            return error;
        if (got < want)
            return EIO;
        // Any number but 0 from the callback ends the reading and is returned unchanged;
        // sameContents stops early this way.
        if (const int error = piece(buffer.constData(), got, offset + done))
            return error;
        done += got;
    }
    return 0;
}

int FileCalls::copyRange(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size, const Piece &seen)
{
    return readThrough(from, fromOffset, size, [&](const char *data, qint64 length, qint64 at) {
        // Called before the write, so an error from it leaves this piece uncopied.
        if (seen)
            if (const int error = seen(data, length, at))
                return error;
        // The piece's offset is counted in the source file: copying from 100 to 0, the piece at
        // 100 lands at 0. toOffset must not be negative, which writeAll takes to mean the current
        // position.
        return writeAll(to, data, length, toOffset + (at - fromOffset));
    });
}

int FileCalls::sameContents(int a, int b, qint64 size, bool *same)
{
    *same = false;
    const qint64 lengthA = lengthOf(a);
    const qint64 lengthB = lengthOf(b);
    if (lengthA < 0 || lengthB < 0)
        return lastError();
    // A file shorter than size cannot match, which is an answer and not an error: *same stays
    // false.
    if (lengthA < size || lengthB < size)
        return 0;
    *same = true;
    // Large enough for each piece only because readThrough is called below with its default grain,
    // which keeps pieces within kBufferSize.
    QByteArray other(kBufferSize, Qt::Uninitialized);
    const int error = readThrough(a, 0, size, [&](const char *data, qint64 length, qint64 at) {
        qint64 got = 0;
        if (const int readError = readAt(b, other.data(), length, at, &got))
            return readError;
        if (got != length || std::memcmp(data, other.constData(), size_t(length)) != 0) {
            *same = false;
            return ECANCELED; // the rest need not be read
        }
        return 0;
    });
    // ECANCELED with *same false is the callback's own stop at a difference, so it becomes 0.
    // After a real error *same may still be true; it counts only when 0 is returned.
    return error == ECANCELED && !*same ? 0 : error;
}

int FileCalls::syncFile(int fd)
{
    // fdatasync flushes the contents and the length needed to read them back, but may leave out
    // details such as the times.
    if (::fdatasync(fd) == 0 || errno == EINVAL)
        return 0;
    return lastError();
}

void FileCalls::syncFolder(const QString &folder)
{
    const Fd dir(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.isOpen())
        ::fsync(dir.fd());
}

qint64 FileCalls::lengthOf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    return qint64(st.st_size);
}

QString FileCalls::userName(uint uid)
{
    struct passwd entry {};
    struct passwd *found = nullptr;
    char buffer[4096];
    // A call that succeeds with found null means there is no such user. The name lies in the local
    // buffer, so it is copied into the QString before returning.
    if (::getpwuid_r(uid_t(uid), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

namespace {
FileCalls::NameRule &nameRule()
{
    // Set up at first use, so a rule can be installed while other static objects are still being
    // constructed, in whatever order.
    static FileCalls::NameRule rule = nullptr;
    return rule;
}
} // namespace

QString FileCalls::shownName(const QString &path)
{
    return nameRule() ? nameRule()(path) : path;
}

void FileCalls::setNameRule(NameRule rule)
{
    nameRule() = rule;
}

QString FileCalls::groupName(uint gid)
{
    struct group entry {};
    struct group *found = nullptr;
    char buffer[4096];
    // An entry too long for the buffer, such as a group with very many members, fails here and is
    // shown by its number.
    if (::getgrgid_r(gid_t(gid), &entry, buffer, sizeof buffer, &found) == 0 && found && found->gr_name)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}
