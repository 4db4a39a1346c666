#include "SafeSaveFile.h"
#include "SupportPaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = SafeSaveFile::Step;
using NewFile = SafeSaveFile::NewFile;

SafeSaveFile::StepHook &stepHook()
{
    static SafeSaveFile::StepHook hook;
    return hook;
}

int &lockWaitSetting()
{
    static int wait = -1;
    return wait;
}

int lockWait()
{
    return lockWaitSetting() >= 0 ? lockWaitSetting() : SafeSaveFile::kLockWaitMs;
}

QList<SafeSaveFile::Notice> &pendingNotices()
{
    static QList<SafeSaveFile::Notice> notices;
    return notices;
}

// The files whose save in place the user has heard of in this run.
QSet<QString> &toldInPlace()
{
    static QSet<QString> told;
    return told;
}

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The error number of the call that just failed; never 0, so a failure is never taken
// for a success.
int lastError() { return errno != 0 ? errno : EIO; }

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString shortDigest(const QString &text) { return QString::fromLatin1(digest(native(text)).left(16)); }

// The longest file name the file systems take, in bytes.
constexpr qsizetype kNameMax = NAME_MAX;

// What the names made from a file's name begin with: the name itself, or, where the name
// and `room` more bytes would not fit in a file name, its first letters followed by "~"
// and a hash of the whole name (so two long names that begin alike still differ).
QString namePrefix(const QString &name, qsizetype room)
{
    if (native(name).size() + room <= kNameMax)
        return name;
    const QString mark = QLatin1Char('~') + shortDigest(name).left(8);
    QString cut = name;
    while (!cut.isEmpty() && native(cut).size() + mark.size() + room > kNameMax)
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    return cut + mark;
}

constexpr qsizetype kTempSuffixLength = 6;

QString tempPrefix(const QString &name)
{
    return namePrefix(name, SafeSaveFile::tempInfix.size() + kTempSuffixLength) + SafeSaveFile::tempInfix;
}

// Writes all of data, at the file's offset (pwrite) or, for a negative offset, where
// the file stands; 0 or the error number.
int writeAll(int fd, const char *data, qint64 size, qint64 offset = -1)
{
    while (size > 0) {
        const size_t chunk = size_t(std::min<qint64>(size, qint64(1) << 30));
        const ssize_t n = offset < 0 ? ::write(fd, data, chunk) : ::pwrite(fd, data, chunk, off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            return EIO;
        data += n;
        size -= n;
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

// The whole of an open file, read from its start; 0 or the error number.
int readFd(int fd, QByteArray *bytes)
{
    bytes->clear();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes->reserve(qsizetype(st.st_size));
    char chunk[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            return 0;
        bytes->append(chunk, n);
        at += n;
    }
}

// The whole file; 0 or the error number.
int readWhole(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return lastError();
    const int error = readFd(fd, bytes);
    ::close(fd);
    return error;
}

// Flushes the file to the disk. A file system that cannot (EINVAL: a special file) has
// nothing more to do; any other failure means the data may not be on the disk.
int syncFile(int fd)
{
    if (::fdatasync(fd) == 0 || errno == EINVAL)
        return 0;
    return lastError();
}

// After a rename, the folder's new entry is flushed too; a folder that cannot be
// flushed still holds it.
void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// --- Locks ---------------------------------------------------------------------------

// Takes the advisory lock of the open file, trying for waitMs at most (0: once). 0, or
// EWOULDBLOCK when another open file holds it still. A file system without such locks
// counts as locked: refusing every save there would be worse than the lock it lacks.
int lockWithin(int fd, int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    for (unsigned long pause = 2;; pause = std::min(pause * 2, 50UL)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return 0;
        if (clock.elapsed() >= waitMs)
            return EWOULDBLOCK;
        QThread::msleep(pause);
    }
}

// Opens the file at path (flags: O_RDONLY, O_WRONLY or O_RDWR) and takes its lock,
// waiting waitMs at most. A file replaced under its name while this waited is opened
// again: the lock held is that of the file the name now gives. 0 with *fd, or the error
// (ENOENT: no file there; EWOULDBLOCK: another program holds it).
int openLocked(const QString &path, int flags, int waitMs, int *fd)
{
    *fd = -1;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Not blocking: a special file put in the file's place must not hold the program.
        const int opened = ::open(native(path).constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (opened < 0)
            return lastError();
        if (const int error = lockWithin(opened, int(std::max<qint64>(0, waitMs - clock.elapsed())))) {
            ::close(opened);
            return error;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(opened, &held) == 0 && ::stat(native(path).constData(), &named) == 0 && sameFile(held, named)) {
            *fd = opened;
            return 0;
        }
        ::close(opened);
        if (clock.elapsed() > waitMs)
            return EWOULDBLOCK;
    }
}

// Takes the lock of the file that a new file is about to replace, so the rename never
// lands in the middle of another program's save of it in place. *fd is the file held,
// -1 when there is none (or none this user may open, which no save of ours can hold
// either). 0, or EWOULDBLOCK.
int lockForReplace(const QString &target, int *fd)
{
    int error = openLocked(target, O_RDONLY, lockWait(), fd);
    if (error == EACCES)
        error = openLocked(target, O_WRONLY, lockWait(), fd);
    if (error == EWOULDBLOCK)
        return error;
    if (error != 0)
        *fd = -1;
    return 0;
}

// --- New files -----------------------------------------------------------------------

// A name of the pattern for a new file of `name` in the folder, not yet checked.
QString tempName(const QString &folder, const QString &name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (qsizetype i = 0; i < kTempSuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return QDir(folder).filePath(tempPrefix(name) + suffix);
}

// A new file "<folder>/<name>.cvsave-XXXXXX" that did not exist before, open for reading
// back too: its descriptor, or -1 with errno.
int createNamedTemp(const QString &folder, const QString &name, QString *tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = tempName(folder, name);
        const int fd = ::open(native(*tempPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A new file in the folder, open for reading back too, and locked while it is written:
// the removal of leftovers leaves a locked file alone. Where the system can, it has no
// name until it is put in place, so a program killed before leaves nothing of it; else
// it is named by the pattern. False with errno.
bool createNewFile(const QString &folder, const QString &name, NewFile *file)
{
    file->tempPath.clear();
    file->renameRefused = false;
    file->fd = ::open(native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (file->fd < 0) {
        // A folder that refuses new files refuses a file without a name too.
        if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC || errno == EDQUOT)
            return false;
        file->fd = createNamedTemp(folder, name, &file->tempPath);
        if (file->fd < 0)
            return false;
    }
    ::flock(file->fd, LOCK_EX | LOCK_NB);
    return true;
}

// Gives the file without a name the name `to`; 0 or the error number (EEXIST when the
// name is taken).
int linkUnnamed(int fd, const QString &to)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, native(to).constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT) // no /proc: the call that needs no path to the file
        return lastError();
    if (::linkat(fd, "", AT_FDCWD, native(to).constData(), AT_EMPTY_PATH) == 0)
        return 0;
    return lastError();
}

// Puts the new file in the place of `target`: a file without a name is linked there
// when the name is free; otherwise it is named by the pattern first, and that name is
// renamed over the old file. 0 or the error number; the new file is then discarded by
// the caller.
int putInPlace(NewFile *file, const QString &target)
{
    if (file->tempPath.isEmpty()) {
        if (!QFileInfo::exists(target)) {
            const int error = linkUnnamed(file->fd, target);
            if (error != EEXIST)
                return error;
        }
        const QFileInfo info(target);
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            const QString name = tempName(info.absolutePath(), info.fileName());
            error = linkUnnamed(file->fd, name);
            if (error == 0)
                file->tempPath = name;
        }
        if (error != 0)
            return error;
        if (const int stop = SafeSaveFile::reachStep(Step::TempNamed))
            return stop;
    }
    if (::rename(native(file->tempPath).constData(), native(target).constData()) != 0) {
        file->renameRefused = true;
        return lastError();
    }
    file->tempPath.clear();
    return 0;
}

// Drops a new file that did not take its place.
void discard(NewFile *file)
{
    if (file->fd >= 0)
        ::close(file->fd);
    file->fd = -1;
    if (!file->tempPath.isEmpty())
        ::unlink(native(file->tempPath).constData());
    file->tempPath.clear();
}

bool isTempOf(const QString &entry, const QString &name)
{
    const QString prefix = tempPrefix(name);
    if (entry.size() != prefix.size() + kTempSuffixLength || !entry.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(entry).right(kTempSuffixLength))
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

// Removes a file that a save left behind, unless a program is still writing it (it
// holds its lock) or it cannot be told (it cannot be opened).
void removeIfUnused(const QString &path)
{
    const QByteArray name = native(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ELOOP) // a link of that name: nothing writes through it
            ::unlink(name.constData());
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(held, named))
            ::unlink(name.constData());
    }
    ::close(fd);
}

// Removes what saves of the file `name` in that folder left behind when they never
// ended: only names of the program's own pattern, and none another program still writes.
void removeLeftovers(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (isTempOf(entry, name))
            removeIfUnused(dir.filePath(entry));
}

// Flushes the new file to the disk and puts it in the place of `target` (reaching the
// step `written` between the two, when given), holding the old file's lock from just
// before the rename; then the folder's entry is flushed and what unfinished saves of
// that file left behind goes. 0 or the error number; the new file is then left to the
// caller to drop or read back.
int placeNewFile(NewFile *file, const QString &target, std::optional<Step> written)
{
    int error = syncFile(file->fd);
    if (error == 0 && written)
        error = SafeSaveFile::reachStep(*written);
    int held = -1;
    if (error == 0)
        error = lockForReplace(target, &held);
    const auto release = qScopeGuard([&held] {
        if (held >= 0)
            ::close(held);
    });
    if (error == 0)
        error = putInPlace(file, target);
    if (error != 0)
        return error;
    // Closed once: the data is on the disk already, and a number closed twice may by
    // then be another file's.
    ::close(std::exchange(file->fd, -1));
    const QFileInfo info(target);
    syncFolder(info.absolutePath());
    removeLeftovers(info.absolutePath(), info.fileName());
    return 0;
}

// --- The safe copies -----------------------------------------------------------------

// Makes the folder so that only its user may look into it, with every folder between
// the safe-copies folder and it (one of ours made more open before is closed again);
// the folders above the safe-copies folder are made as any other. 0 or the error number.
int makePrivateFolder(const QString &folder)
{
    const QString root = QDir::cleanPath(SupportPaths::safeCopiesFolder());
    const QString clean = QDir::cleanPath(folder);
    const QString from = clean == root || clean.startsWith(root + QLatin1Char('/')) ? root : clean;
    errno = 0;
    if (!QDir().mkpath(QFileInfo(from).absolutePath()))
        return lastError();
    QString at = from;
    const QStringList below = clean.mid(from.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = -1; i < below.size(); ++i) {
        if (i >= 0)
            at += QLatin1Char('/') + below.at(i);
        const QByteArray name = native(at);
        if (::mkdir(name.constData(), 0700) == 0)
            continue;
        if (errno != EEXIST)
            return lastError();
        struct stat st {};
        if (::stat(name.constData(), &st) != 0)
            return lastError();
        if (!S_ISDIR(st.st_mode))
            return ENOTDIR;
        if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
            ::chmod(name.constData(), 0700);
    }
    return 0;
}

// The permissions of a file's safe copy: no more open to others than the file itself.
mode_t privateMode(mode_t fileMode) { return 0600 | (fileMode & 0066); }

// Writes bytes as the file at path, with the mode, through a new file that is read back
// from the disk, compared and then renamed into place; `written` (when given) and `kept`
// are the steps after the write and the rename. Its folder is made private. 0 or the
// error number (EIO when what was read back differs).
int writeVerified(const QString &path, const QByteArray &bytes, mode_t mode, std::optional<Step> written, Step kept)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (const int error = makePrivateFolder(folder))
        return error;
    NewFile file;
    errno = 0;
    if (!createNewFile(folder, info.fileName(), &file))
        return lastError();
    int error = ::fchmod(file.fd, mode) == 0 ? 0 : lastError();
    if (error == 0)
        error = writeAll(file.fd, bytes.constData(), bytes.size());
    if (error == 0)
        error = syncFile(file.fd);
    if (error == 0) {
        // Once flushed, the cached pages are dropped, so what is read back comes from
        // the disk and not from the memory that wrote it.
        ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_DONTNEED);
        QByteArray back(bytes.size(), Qt::Uninitialized);
        qint64 at = 0;
        while (error == 0 && at < back.size()) {
            const ssize_t n = ::pread(file.fd, back.data() + at, size_t(back.size() - at), off_t(at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                error = n < 0 ? lastError() : EIO;
            else
                at += n;
        }
        if (error == 0 && back != bytes)
            error = EIO;
    }
    if (error == 0)
        error = placeNewFile(&file, path, written);
    if (error != 0) {
        discard(&file);
        return error;
    }
    return SafeSaveFile::reachStep(kept);
}

// Moves a safe copy to a name of its own beside it, where no later save in place of the
// same file writes over it: "<name> (before a save that was stopped, <when>).<ext>".
// The new path, or "" when it could not be moved.
QString keepAside(const QString &copy)
{
    const QFileInfo info(copy);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString when = info.lastModified().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QByteArray from = native(copy);
    for (int n = 1; n < 100; ++n) {
        const QString tail = QStringLiteral(" (before a save that was stopped, %1%2)%3")
                                 .arg(when, n > 1 ? QStringLiteral(" %1").arg(n) : QString(), extension);
        const QString aside = info.dir().filePath(namePrefix(base, native(tail).size()) + tail);
        const QByteArray to = native(aside);
        int moved = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing: a second name, then
            // the first one goes.
            moved = ::link(from.constData(), to.constData());
            if (moved == 0)
                ::unlink(from.constData());
        }
        if (moved == 0) {
            syncFolder(info.absolutePath());
            return aside;
        }
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

// --- Writing over in place -----------------------------------------------------------

// The unit in which a file written over in place is checked afterwards, as long as the
// system's pages or shorter (an eighth of the file, for a small one): a write stopped
// on the way ends at the boundary of a page, so at the boundary of a unit.
constexpr qint64 kPage = 4096;

qint64 unitFor(qint64 oldLength, qint64 newLength)
{
    const quint64 eighth = quint64(std::max(oldLength, newLength)) / 8;
    return qint64(std::clamp<quint64>(std::bit_floor(eighth), 64, kPage));
}

// The first half of `size` bytes, ending on a unit's boundary.
qint64 halfOf(qint64 size, qint64 unit) { return size / 2 / unit * unit; }

// Reserves the room for `length` bytes of the file before anything in it is
// overwritten. Where the file system cannot reserve without changing the file's
// length, the length grows first (the old contents stay; a write that fails then cuts
// it back when it puts them back).
int reserveRoom(int fd, qint64 length)
{
    if (length <= 0)
        return 0;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(length)) == 0)
        return 0;
    const int error = lastError();
    if (error != EOPNOTSUPP && error != ENOSYS)
        return error;
    return ::posix_fallocate(fd, 0, off_t(length));
}

// The old contents back in the file, at their old length; 0 or the error number. The
// length is cut first where it grew, so that a put-back stopped on the way leaves only
// pages of the old or the new contents.
int putBack(int fd, const QByteArray &old, qint64 unit)
{
    struct stat st {};
    int error = ::fstat(fd, &st) == 0 ? 0 : lastError();
    if (error == 0 && qint64(st.st_size) > old.size() && ::ftruncate(fd, off_t(old.size())) != 0)
        error = lastError();
    const qint64 half = halfOf(old.size(), unit);
    if (error == 0)
        error = writeAll(fd, old.constData(), half, 0);
    if (error == 0)
        error = SafeSaveFile::reachStep(Step::HalfPutBack);
    if (error == 0)
        error = writeAll(fd, old.constData() + half, old.size() - half, half);
    if (error == 0 && ::ftruncate(fd, off_t(old.size())) != 0)
        error = lastError();
    if (error == 0)
        error = syncFile(fd);
    return error;
}

// Writes `contents` over the open file in place, after reserving their room; a failed
// write puts `old` back. Stopped on the way, the file holds whole units of the one or
// the other. 0 or the error of the write; *putBackError is the error of putting the old
// contents back (0 when they are back or were never touched).
int overwrite(int fd, const QByteArray &contents, const QByteArray &old, qint64 unit, int *putBackError)
{
    *putBackError = 0;
    int error = reserveRoom(fd, contents.size());
    if (error == 0)
        error = SafeSaveFile::reachStep(Step::RoomReserved);
    if (error != 0) {
        // Nothing was overwritten; only the length may have grown.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && qint64(st.st_size) != old.size() && ::ftruncate(fd, off_t(old.size())) != 0)
            *putBackError = lastError();
        return error;
    }
    const qint64 half = halfOf(contents.size(), unit);
    error = writeAll(fd, contents.constData(), half, 0);
    if (error == 0)
        error = SafeSaveFile::reachStep(Step::HalfOverwritten);
    if (error == 0)
        error = writeAll(fd, contents.constData() + half, contents.size() - half, half);
    if (error == 0)
        error = SafeSaveFile::reachStep(Step::Overwritten);
    if (error == 0 && ::ftruncate(fd, off_t(contents.size())) != 0)
        error = lastError();
    if (error == 0)
        error = SafeSaveFile::reachStep(Step::Truncated);
    if (error == 0)
        error = syncFile(fd);
    if (error != 0)
        *putBackError = putBack(fd, old, unit);
    return error;
}

// A 64-bit checksum that tells one version of some bytes from another (no defence
// against anyone forging them): sixteen bytes a round in two lanes, many times faster
// than a cryptographic digest, which a book of thousands of recipes would wait for.
quint64 sumOf(const char *data, qint64 size)
{
    constexpr quint64 k1 = 0x9E3779B97F4A7C15ull;
    constexpr quint64 k2 = 0xC2B2AE3D27D4EB4Full;
    constexpr quint64 k3 = 0xFF51AFD7ED558CCDull;
    quint64 a = k1 ^ quint64(size);
    quint64 b = k2;
    const auto round = [&a, &b](const char *at) {
        quint64 x = 0;
        quint64 y = 0;
        std::memcpy(&x, at, 8);
        std::memcpy(&y, at + 8, 8);
        a = std::rotl(a ^ x, 29) * k3;
        b = std::rotl(b ^ y, 31) * k1;
    };
    qint64 at = 0;
    for (; at + 16 <= size; at += 16)
        round(data + at);
    if (at < size) {
        char tail[16] = {};
        std::memcpy(tail, data + at, size_t(size - at));
        round(tail);
    }
    quint64 h = a ^ std::rotl(b, 17);
    h ^= h >> 33;
    h *= k3;
    h ^= h >> 29;
    h *= k2;
    return h ^ (h >> 32);
}

quint64 sumOf(const QByteArray &bytes) { return sumOf(bytes.constData(), bytes.size()); }

// The checksum of each unit of the bytes, the last one as long as what is left.
QList<quint64> unitSums(const QByteArray &bytes, qint64 unit)
{
    QList<quint64> sums;
    sums.reserve((bytes.size() + unit - 1) / unit);
    for (qint64 at = 0; at < bytes.size(); at += unit)
        sums << sumOf(bytes.constData() + at, std::min<qint64>(unit, bytes.size() - at));
    return sums;
}

// --- Records of saves in place -------------------------------------------------------

QString recordsFolder() { return QDir(SupportPaths::safeCopiesFolder()).filePath(QStringLiteral("Saves in progress")); }

QString recordPathFor(const QString &path) { return QDir(recordsFolder()).filePath(shortDigest(path)); }

// One line of a record: a path, its bytes percent-encoded so no line break can split it.
QByteArray recordLine(const QString &path) { return native(path).toPercentEncoding() + '\n'; }
QString pathFromRecord(const QByteArray &line) { return QFile::decodeName(QByteArray::fromPercentEncoding(line)); }

void removeRecord(const QString &recordPath)
{
    ::unlink(native(recordPath).constData());
    syncFolder(QFileInfo(recordPath).absolutePath());
}

// What a save in place records before it writes over a file: enough to tell, after the
// program was killed, whether the file there is still the one that save left.
struct Record
{
    QString target;
    QString copy;
    // A record of an earlier version of the program holds only the new length and a
    // digest of the new contents besides the two paths.
    bool legacy = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 oldLength = 0;
    quint64 oldSum = 0;
    qint64 newLength = 0;
    qint64 unit = kPage;
    QList<quint64> newSums; // of each unit of the new contents
    QByteArray newDigest;
};

const QByteArray kRecordMark = QByteArrayLiteral("Cardovelle save in place 2");

QByteArray recordText(const Record &r)
{
    QByteArray text = kRecordMark + '\n' + recordLine(r.target) + recordLine(r.copy) + QByteArray::number(r.device)
        + ' ' + QByteArray::number(r.inode) + '\n' + QByteArray::number(r.oldLength) + ' '
        + QByteArray::number(r.oldSum, 16) + '\n' + QByteArray::number(r.newLength) + ' '
        + QByteArray::number(r.unit) + '\n';
    text.reserve(text.size() + r.newSums.size() * 16 + 1);
    for (const quint64 sum : r.newSums)
        text += QByteArray::number(sum, 16).rightJustified(16, '0');
    return text + '\n';
}

std::optional<Record> parseRecord(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    Record r;
    if (lines.value(0) != kRecordMark) {
        if (lines.size() < 4)
            return std::nullopt;
        r.legacy = true;
        r.target = pathFromRecord(lines.at(0));
        r.newLength = lines.at(1).toLongLong();
        r.newDigest = lines.at(2);
        r.copy = pathFromRecord(lines.at(3));
        if (r.target.isEmpty() || r.copy.isEmpty())
            return std::nullopt;
        return r;
    }
    if (lines.size() < 7)
        return std::nullopt;
    r.target = pathFromRecord(lines.at(1));
    r.copy = pathFromRecord(lines.at(2));
    const QList<QByteArray> identity = lines.at(3).split(' ');
    const QList<QByteArray> old = lines.at(4).split(' ');
    const QList<QByteArray> next = lines.at(5).split(' ');
    bool ok[6] = {};
    r.device = identity.value(0).toULongLong(&ok[0]);
    r.inode = identity.value(1).toULongLong(&ok[1]);
    r.oldLength = old.value(0).toLongLong(&ok[2]);
    r.oldSum = old.value(1).toULongLong(&ok[3], 16);
    r.newLength = next.value(0).toLongLong(&ok[4]);
    r.unit = next.value(1).toLongLong(&ok[5]);
    const QByteArray &sums = lines.at(6);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || r.target.isEmpty()
        || r.copy.isEmpty() || r.oldLength < 0 || r.newLength < 0 || r.unit <= 0 || r.unit > kPage
        || sums.size() != (r.newLength + r.unit - 1) / r.unit * 16)
        return std::nullopt;
    for (qsizetype at = 0; at < sums.size(); at += 16) {
        bool read = false;
        r.newSums << sums.mid(at, 16).toULongLong(&read, 16);
        if (!read)
            return std::nullopt;
    }
    return r;
}

std::optional<Record> readRecord(const QString &recordPath)
{
    QByteArray text;
    if (readWhole(recordPath, &text) != 0)
        return std::nullopt;
    return parseRecord(text);
}

// Whether `now` is the new contents, whole: the save had ended but for its record.
bool holdsNew(const QByteArray &now, const Record &r)
{
    if (now.size() != r.newLength)
        return false;
    if (r.legacy)
        return digest(now) == r.newDigest;
    for (qsizetype u = 0; u < r.newSums.size(); ++u) {
        const qint64 at = u * r.unit;
        if (sumOf(now.constData() + at, std::min<qint64>(r.unit, now.size() - at)) != r.newSums.at(u))
            return false;
    }
    return true;
}

// Whether the bytes [from, to) of `now` are those of the previous contents, or zeros
// past their end (where reserving the room made the file longer).
bool holdsOld(const QByteArray &now, const QByteArray &old, qint64 from, qint64 to)
{
    const qint64 inOld = std::clamp<qint64>(old.size(), from, to);
    if (inOld > from && std::memcmp(now.constData() + from, old.constData() + from, size_t(inOld - from)) != 0)
        return false;
    return std::all_of(now.constData() + inOld, now.constData() + to, [](char c) { return c == 0; });
}

// Whether `now` is what a write of the new contents over the old ones, or of the old
// ones back over those, leaves when it is stopped on the way: a length between the two
// and every unit one of the old contents or of the new ones.
bool isPartlyWritten(const QByteArray &now, const Record &r, const QByteArray &old)
{
    const qint64 size = now.size();
    if (size < std::min(r.oldLength, r.newLength) || size > std::max(r.oldLength, r.newLength))
        return false;
    for (qint64 at = 0; at < size; at += r.unit) {
        const qint64 end = std::min(at + r.unit, size);
        if (holdsOld(now, old, at, end))
            continue;
        const qint64 newEnd = std::min(at + r.unit, r.newLength);
        if (at >= r.newLength || newEnd > size
            || sumOf(now.constData() + at, newEnd - at) != r.newSums.at(at / r.unit)
            || !holdsOld(now, old, newEnd, end))
            return false;
    }
    return true;
}

QString unreachableText(const Record &r, int error)
{
    return QStringLiteral("Cardovelle was stopped while it was writing over %1, which cannot be reached now (%2). "
                          "Its previous version is kept whole at %3; the file is looked at again at the next "
                          "start.")
        .arg(quoted(QDir::toNativeSeparators(r.target)), SafeSaveFile::systemReason(error), quoted(r.copy));
}

// Settles the record of a save in place that never ended, with its file open and
// locked: the file put back from the safe copy when it is still the one that save
// left, the record dropped when that save had in fact ended or never began; a file
// changed or replaced since is left as it is and the safe copy moved out of the way
// of later saves. The record stays where the file could not be read or put back, or
// the copy not moved. What the user should hear, "" for nothing.
QString settle(const QString &recordPath, const Record &r, int fd)
{
    const QString shown = quoted(QDir::toNativeSeparators(r.target));
    QByteArray now;
    if (const int error = readFd(fd, &now))
        return unreachableText(r, error);
    if (holdsNew(now, r)) {
        removeRecord(recordPath);
        return QString();
    }
    QByteArray previous;
    const int copyError = readWhole(r.copy, &previous);
    const bool copyWhole =
        copyError == 0 && (r.legacy || (previous.size() == r.oldLength && sumOf(previous) == r.oldSum));
    if (copyWhole && now == previous) {
        removeRecord(recordPath); // stopped before anything was overwritten
        return QString();
    }
    if (!copyWhole) {
        removeRecord(recordPath);
        const QString why = copyError != 0 ? SafeSaveFile::systemReason(copyError)
                                           : QStringLiteral("it is not the whole file");
        return QStringLiteral("Cardovelle was stopped while it was writing over %1, and the copy of its previous "
                              "version at %2 cannot be used (%3); the file was left as it is and may be damaged.")
            .arg(shown, quoted(r.copy), why);
    }
    struct stat st {};
    const bool thatFile = !r.legacy && ::fstat(fd, &st) == 0 && quint64(st.st_dev) == r.device
        && quint64(st.st_ino) == r.inode && isPartlyWritten(now, r, previous);
    if (thatFile) {
        QByteArray after;
        if (putBack(fd, previous, r.unit) == 0 && readFd(fd, &after) == 0 && after == previous) {
            removeRecord(recordPath);
            return QStringLiteral("Cardovelle was stopped while it was writing over %1. The file was put back as it "
                                  "was before that save, from the copy kept at %2; the changes that save was "
                                  "writing are lost.")
                .arg(shown, quoted(r.copy));
        }
        return QStringLiteral("Cardovelle was stopped while it was writing over %1, and the file could not be put "
                              "back as it was. Its previous version is kept whole at %2.")
            .arg(shown, quoted(r.copy));
    }
    // Not the file that save left: it was changed or replaced since by other means, and
    // whatever it holds now is the user's.
    const QString aside = keepAside(r.copy);
    if (!aside.isEmpty())
        removeRecord(recordPath);
    return QStringLiteral("Cardovelle was stopped while it was writing over %1, but the file there now is not the "
                          "one that save left: it was changed or replaced since, so it was left as it is. The "
                          "version from before that save is kept at %2.")
        .arg(shown, quoted(aside.isEmpty() ? r.copy : aside));
}

} // namespace

SafeSaveFile::SafeSaveFile(const QString &path, InPlace inPlace)
    : m_path(path)
    , m_target(path)
    , m_allowInPlace(inPlace == InPlace::Allowed)
{
}

SafeSaveFile::~SafeSaveFile()
{
    if (!m_committed)
        cancelWriting();
}

bool SafeSaveFile::writeFile(const QString &path, const QByteArray &bytes, InPlace inPlace, QString *reason,
                         const QString &refusalAdvice)
{
    SafeSaveFile file(path, inPlace);
    file.setRefusalAdvice(refusalAdvice);
    if (file.open(WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

QString SafeSaveFile::systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString SafeSaveFile::busyReason(const QString &path)
{
    return QStringLiteral("Another program (another Cardovelle, perhaps) is saving %1 at this moment, so it was "
                          "left as it is. Try again in a moment.")
        .arg(quoted(QDir::toNativeSeparators(path)));
}

void SafeSaveFile::setLockWaitForTesting(int milliseconds)
{
    lockWaitSetting() = milliseconds;
}

bool SafeSaveFile::fail(const QString &reason)
{
    m_failed = true;
    setErrorString(reason);
    return false;
}

qint64 SafeSaveFile::readData(char *, qint64)
{
    return -1;
}

bool SafeSaveFile::open(OpenMode mode)
{
    if (isOpen() || m_committed || !(mode & WriteOnly) || (mode & ReadOnly))
        return failWith(EINVAL);
    m_failed = false;
    m_wroteAny = false;
    m_inPlace = false;
    m_renameRefused = false;
    m_backupProblem.clear();
    m_contents.clear();

    // A link is written through: the file it names gets the new contents.
    const QFileInfo named(m_path);
    if (named.isSymLink())
        m_target = named.exists() ? named.canonicalFilePath() : named.symLinkTarget();
    const QFileInfo target(m_target);
    if (target.isDir())
        return failWith(EISDIR);

    errno = 0;
    if (!createNewFile(target.absolutePath(), target.fileName(), &m_file)) {
        const int error = lastError();
        // The folder refuses new files. The file itself may still be writable: then
        // it is written over in place, when the caller allows it.
        const bool refused = error == EACCES || error == EPERM;
        if (!refused || !m_allowInPlace || !target.isFile())
            return failWith(error);
        const int probe = ::open(native(m_target).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (probe < 0)
            return failWith(error);
        ::close(probe);
        m_inPlace = true;
        m_folderError = error;
    } else {
        if (const int error = reachStep(Step::TempCreated)) {
            cancelWriting();
            return failWith(error);
        }
        // The new file takes the old one's permissions, owner and group, so a save
        // changes nothing but the contents. Another user's file cannot keep its owner;
        // it keeps its group where the user belongs to it (a group's shared book stays
        // the group's). The mode comes last: a change of owner may clear some of it.
        struct stat st {};
        if (::stat(native(m_target).constData(), &st) == 0) {
            if (::fchown(m_file.fd, st.st_uid, st.st_gid) != 0) {
                const bool groupKept = ::fchown(m_file.fd, uid_t(-1), st.st_gid) == 0;
                Q_UNUSED(groupKept);
            }
            ::fchmod(m_file.fd, st.st_mode & 07777);
        }
    }
    m_saving.emplace();
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 SafeSaveFile::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    if (m_inPlace) {
        m_contents.append(data, size);
        return size;
    }
    if (!m_wroteAny) {
        m_wroteAny = true;
        m_pending.reserve(kWriteSize + 64 * 1024);
        if (const int error = reachStep(Step::TempWriting)) {
            failWith(error);
            return -1;
        }
    }
    // Writers hand over a recipe block at a time: the bytes are gathered into writes
    // of a good size.
    m_pending.append(data, size);
    if (m_pending.size() >= kWriteSize && !writePending())
        return -1;
    return size;
}

bool SafeSaveFile::writePending()
{
    const int error = writeAll(m_file.fd, m_pending.constData(), m_pending.size());
    m_pending.resize(0); // keeps its room for the next bytes
    return error == 0 || failWith(error);
}

void SafeSaveFile::cancelWriting()
{
    discard(&m_file);
    m_contents.clear();
    m_pending.clear();
    if (isOpen())
        QIODevice::close();
    m_saving.reset();
}

bool SafeSaveFile::commit()
{
    if (!isOpen() || m_committed) {
        if (!m_failed)
            failWith(EBADF);
        return false;
    }
    if (m_failed) {
        cancelWriting();
        return false;
    }
    if (m_inPlace) {
        const bool written = commitInPlace();
        cancelWriting();
        m_committed = written;
        return written;
    }

    if (!writePending()) {
        cancelWriting();
        return false;
    }
    const int error = placeNewFile(&m_file, m_target, Step::TempWritten);
    if (error == EPERM && m_file.renameRefused && m_allowInPlace)
        return commitInPlaceAfterRefusedRename(error);
    if (error != 0) {
        cancelWriting();
        return error == EWOULDBLOCK ? fail(busyReason(m_target)) : failWith(error);
    }
    m_committed = true;
    QIODevice::close();
    reachStep(Step::Renamed);
    m_saving.reset();
    return true;
}

bool SafeSaveFile::commitInPlaceAfterRefusedRename(int renameError)
{
    // A folder with the sticky bit lets the user add files but not replace another
    // user's file, which the user may still write: the new contents, read back from
    // the new file (which then goes), are written over it in place.
    QByteArray contents;
    const int readError = readFd(m_file.fd, &contents);
    discard(&m_file);
    const int probe = ::open(native(m_target).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (readError != 0 || probe < 0 || !QFileInfo(m_target).isFile()) {
        if (probe >= 0)
            ::close(probe);
        cancelWriting();
        return failWith(readError != 0 ? readError : renameError);
    }
    ::close(probe);
    m_inPlace = true;
    m_renameRefused = true;
    m_folderError = renameError;
    m_contents = std::move(contents);
    const bool written = commitInPlace();
    cancelWriting();
    m_committed = written;
    return written;
}

void SafeSaveFile::separateBackup(const struct stat &file, const QByteArray &old)
{
    struct stat backup {};
    const QByteArray name = native(m_backup);
    if (m_backup.isEmpty() || ::stat(name.constData(), &backup) != 0 || !sameFile(backup, file))
        return;
    const QFileInfo info(m_backup);
    QString why;
    if (::unlink(name.constData()) != 0)
        why = systemReason(lastError());
    else if (writeFile(m_backup, old, InPlace::Refused, &why))
        return;
    m_backupProblem = QStringLiteral("\"%1\" could not be made in \"%2\": %3").arg(info.fileName(), info.absolutePath(), why);
}

QString SafeSaveFile::refusal(const QString &why) const
{
    const QString folderDoes = m_renameRefused ? QStringLiteral("does not let Cardovelle replace it")
                                               : QStringLiteral("does not let Cardovelle add files");
    QString text = QStringLiteral("Its folder %1 %2 (%3), and no safe copy of its previous version could be kept in "
                                  "%4 (%5), so it was not written over.")
                       .arg(quoted(QFileInfo(m_target).absolutePath()), folderDoes, systemReason(m_folderError),
                            quoted(SupportPaths::safeCopiesFolder()), why);
    if (!m_refusalAdvice.isEmpty())
        text += QLatin1Char(' ') + m_refusalAdvice;
    return text;
}

bool SafeSaveFile::commitInPlace()
{
    // The file is held for the whole save: another program's save of it waits, and
    // the repair of interrupted saves at another program's start leaves it alone.
    int fd = -1;
    if (const int error = openLocked(m_target, O_RDWR, lockWait(), &fd))
        return fail(error == EWOULDBLOCK ? busyReason(m_target) : refusal(systemReason(error)));
    const auto release = qScopeGuard([fd] { ::close(fd); });

    // An earlier save of this file that was stopped on the way left its record: it is
    // settled first, since its safe copy is about to make room for this save's.
    const QString record = recordPathFor(m_target);
    if (QFileInfo::exists(record)) {
        const std::optional<Record> earlier = readRecord(record);
        if (!earlier) {
            removeRecord(record);
        } else if (earlier->target == m_target) {
            if (const QString told = settle(record, *earlier, fd); !told.isEmpty())
                pendingNotices().append({m_path, told});
        }
        if (QFileInfo::exists(record))
            return fail(refusal(QStringLiteral("the copy that an earlier save which was stopped kept there is "
                                               "still needed")));
    }

    // The previous contents, whole, and their safe copy.
    QByteArray old;
    struct stat st {};
    if (const int error = readFd(fd, &old))
        return fail(refusal(systemReason(error)));
    if (::fstat(fd, &st) != 0)
        return fail(refusal(systemReason(lastError())));
    const QString copy = safeCopyPathFor(m_target);
    if (const int error = writeVerified(copy, old, privateMode(st.st_mode), Step::SafeCopyWritten, Step::SafeCopyKept))
        return fail(refusal(systemReason(error)));
    // A backup that is a second name of this very file would be written over with it:
    // it is made a file of its own before anything is written over (and before the
    // record, so a save stopped from here on never leaves it a second name).
    separateBackup(st, old);

    // The record that says which file is being written over, what it holds before and
    // after, and where its previous version is, so that a start after a kill can tell
    // that file and put it back.
    Record r;
    r.target = m_target;
    r.copy = copy;
    r.device = quint64(st.st_dev);
    r.inode = quint64(st.st_ino);
    r.oldLength = old.size();
    r.oldSum = sumOf(old);
    r.newLength = m_contents.size();
    r.unit = unitFor(r.oldLength, r.newLength);
    r.newSums = unitSums(m_contents, r.unit);
    if (const int error = writeVerified(record, recordText(r), 0600, std::nullopt, Step::RecordWritten))
        return fail(refusal(systemReason(error)));


    int putBackError = 0;
    const int error = overwrite(fd, m_contents, old, r.unit, &putBackError);
    if (error != 0) {
        if (putBackError != 0)
            // The record stays: the next start tries again to put the file back.
            return fail(systemReason(error)
                        + QStringLiteral(" It could not be put back as it was (%1); its previous version is "
                                         "kept whole at %2.")
                              .arg(systemReason(putBackError), quoted(copy)));
        removeRecord(record);
        return fail(systemReason(error));
    }
    removeRecord(record);
    reachStep(Step::RecordRemoved);
    m_safeCopy = copy;
    queueNotice();
    return true;
}

void SafeSaveFile::queueNotice()
{
    if (toldInPlace().contains(m_target))
        return;
    toldInPlace().insert(m_target);
    const QFileInfo target(m_target);
    const QString folderDoes = m_renameRefused ? QStringLiteral("does not let Cardovelle replace it")
                                               : QStringLiteral("does not let Cardovelle add files");
    pendingNotices().append(
        {m_path, QStringLiteral("%1 was saved by writing over it, because its folder %2 %3. Before each such save "
                                "a whole copy of the previous version is kept at %4; a save that fails puts it "
                                "back.")
                     .arg(quoted(target.fileName()), quoted(target.absolutePath()), folderDoes, quoted(m_safeCopy))});
}

QList<SafeSaveFile::Notice> SafeSaveFile::takeNotices()
{
    return std::exchange(pendingNotices(), {});
}

QString SafeSaveFile::safeCopyPathFor(const QString &path)
{
    const QFileInfo info(path);
    return QDir(SupportPaths::safeCopiesFolder())
        .filePath(shortDigest(info.absolutePath()) + QLatin1Char('/') + info.fileName());
}

QStringList SafeSaveFile::recoverInterruptedSaves()
{
    QStringList told;
    const QDir records(recordsFolder());
    if (!records.exists())
        return told;
    const QStringList entries = records.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const QString recordPath = records.filePath(entry);
        if (entry.contains(tempInfix)) {
            removeIfUnused(recordPath); // a record never written whole
            continue;
        }
        std::optional<Record> record = readRecord(recordPath);
        if (!record) {
            removeRecord(recordPath);
            continue;
        }
        int fd = -1;
        const int error = openLocked(record->target, O_RDWR, 0, &fd);
        if (error == EWOULDBLOCK)
            continue; // another program is saving that file at this moment: the record is its own
        if (error != 0) {
            // A drive not mounted yet, a folder out of reach: the record waits for a
            // start that finds the file.
            told << unreachableText(*record, error);
            continue;
        }
        // Read again with the file held: a save that ended meanwhile took its record.
        record = readRecord(recordPath);
        if (record) {
            if (const QString text = settle(recordPath, *record, fd); !text.isEmpty())
                told << text;
        }
        ::close(fd);
    }
    return told;
}

void SafeSaveFile::setStepHookForTesting(StepHook hook)
{
    stepHook() = std::move(hook);
}

int SafeSaveFile::reachStep(Step step)
{
    return stepHook() ? stepHook()(step) : 0;
}

