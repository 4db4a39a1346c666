#include "InPlaceWrite.h"

#include "FileAccess.h"
#include "FileCalls.h"
#include "FileLock.h"
#include "RenameSave.h"
#include "SaveRecord.h"
#include "SaveSteps.h"
#include "SupportPaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = SaveSteps::Step;
using Checksum = SaveRecord::Checksum;

QString quoted(const QString &text) { return QLatin1Char('"') + FileCalls::shownName(text) + QLatin1Char('"'); }

using Fd = FileCalls::Fd;

// --- The safe copies -----------------------------------------------------------------

// Makes the folder so that only its user may look into it, with every folder between
// the safe-copies folder and it (one of ours made more open before is closed again);
// the folders above the safe-copies folder are made as any other. 0 or the error number.
int makePrivateFolderAt(const QString &folder)
{
    const QString root = QDir::cleanPath(SupportPaths::safeCopiesFolder());
    const QString clean = QDir::cleanPath(folder);
    const QString from = clean == root || clean.startsWith(root + QLatin1Char('/')) ? root : clean;
    errno = 0;
    if (!QDir().mkpath(QFileInfo(from).absolutePath()))
        return FileCalls::lastError();
    QString at = from;
    const QStringList below = clean.mid(from.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = -1; i < below.size(); ++i) {
        if (i >= 0)
            at += QLatin1Char('/') + below.at(i);
        const QByteArray name = FileCalls::native(at);
        if (::mkdir(name.constData(), 0700) == 0)
            continue;
        if (errno != EEXIST)
            return FileCalls::lastError();
        struct stat st {};
        if (::stat(name.constData(), &st) != 0)
            return FileCalls::lastError();
        if (!S_ISDIR(st.st_mode))
            return ENOTDIR;
        if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
            ::chmod(name.constData(), 0700);
    }
    return 0;
}

// The permissions of a file's safe copy: no more open to others than the file itself.
mode_t privateMode(mode_t fileMode) { return 0600 | (fileMode & 0066); }

// Writes a file at path through a new file that `prepare` gives its access and `fill`
// writes, that is flushed, read back from the disk and found right by `check`, then
// renamed into place; `written` and `kept` (when given) are the steps after the write
// and the rename. 0 or the error number (EIO when what was read back differs).
int writeVerified(const QString &path, const std::function<int(int)> &prepare, const std::function<int(int)> &fill,
                  const std::function<int(int, bool *)> &check, std::optional<Step> written, std::optional<Step> kept,
                  bool replace = true)
{
    const QFileInfo info(path);
    RenameSave file;
    if (!replace)
        file.setNoReplace();
    if (const int error = file.create(info.absolutePath(), info.fileName(), RenameSave::kPrivateUntilGiven))
        return error;
    int error = prepare(file.fd());
    if (error == 0)
        error = fill(file.fd());
    if (error == 0)
        error = FileCalls::syncFile(file.fd());
    if (error == 0) {
        // Once flushed, the cached pages are dropped, so what is read back comes from
        // the disk and not from the memory that wrote it.
        ::posix_fadvise(file.fd(), 0, 0, POSIX_FADV_DONTNEED);
        bool right = false;
        error = check(file.fd(), &right);
        if (error == 0 && !right)
            error = EIO;
    }
    if (error == 0)
        error = file.place(path, written);
    if (error != 0)
        return error;
    return kept ? SaveSteps::reach(*kept) : 0;
}

// A file given the mode: what the program keeps in its private folder.
std::function<int(int)> withMode(mode_t mode)
{
    return [mode](int fd) { return ::fchmod(fd, mode) == 0 ? 0 : FileCalls::lastError(); };
}

// The first `length` bytes of the open file `source` as the verified file at path,
// given its access by `prepare`; *sum is the checksum of what was copied.
int copyVerified(int source, qint64 length, const QString &path, const std::function<int(int)> &prepare, quint64 *sum,
                 std::optional<Step> written, std::optional<Step> kept, bool replace = true)
{
    return writeVerified(
        path, prepare,
        [&](int to) {
            Checksum checksum(length);
            const int error = FileCalls::copyRange(source, 0, to, 0, length, [&](const char *data, qint64 size, qint64) {
                checksum.add(data, size);
                return 0;
            });
            *sum = checksum.value();
            return error;
        },
        [&](int copy, bool *right) {
            *right = false;
            if (FileCalls::lengthOf(copy) != length)
                return 0;
            return FileCalls::sameContents(copy, source, length, right);
        },
        written, kept, replace);
}

// Small bytes (a record) as the verified file at path, given its access by `prepare`.
int bytesVerified(const QByteArray &bytes, const QString &path, const std::function<int(int)> &prepare,
                  std::optional<Step> kept, bool replace = true)
{
    return writeVerified(
        path, prepare, [&](int to) { return FileCalls::writeAll(to, bytes.constData(), bytes.size(), 0); },
        [&](int copy, bool *right) {
            QByteArray back;
            const int error = FileCalls::readSmall(copy, &back);
            *right = back == bytes;
            return error;
        },
        std::nullopt, kept, replace);
}

// Moves a safe copy to a name of its own beside it, where no later write in place of
// the same file writes over it: "<name> (before a save that was stopped, <when>).<ext>".
// The new path, or "" when it could not be moved.
QString keepAside(const QString &copy)
{
    const QFileInfo info(copy);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString when = info.lastModified().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QByteArray from = FileCalls::native(copy);
    for (int n = 1; n < 100; ++n) {
        const QString tail = QStringLiteral(" (before a save that was stopped, %1%2)%3")
                                 .arg(when, n > 1 ? QStringLiteral(" %1").arg(n) : QString(), extension);
        const QString aside = info.dir().filePath(RenameSave::namePrefix(base, FileCalls::native(tail).size()) + tail);
        const QByteArray to = FileCalls::native(aside);
        int moved = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing: a second name, then
            // the first one goes.
            moved = ::link(from.constData(), to.constData());
            if (moved == 0)
                ::unlink(from.constData());
        }
        if (moved == 0) {
            FileCalls::syncFolder(info.absolutePath());
            return aside;
        }
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

// --- Writing over in place -----------------------------------------------------------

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
    const int error = FileCalls::lastError();
    if (error != EOPNOTSUPP && error != ENOSYS)
        return error;
    return ::posix_fallocate(fd, 0, off_t(length));
}

// --- The mark of a file half written ----------------------------------------------------

// While a file is written over in place its first bytes say so: until the last write
// they are this mark, and only then the file's own first bytes. A reader of any user
// (who cannot read the record, which is its writer's) thus tells a file left half
// written by a killed save from a whole one, and whose save it was: the user's number,
// by which the copy of the previous version kept beside the file is found (where the
// writer is not the file's owner), and the user's name, as the writer's system knows
// it. A file that begins so is no book for any version of the program (its first line
// is not the XML prolog), so none of them takes it; a support file, whose first line
// may be an entry of the user's, is never written so (beginsAsMark).
const QByteArray kUnfinishedMark = QByteArrayLiteral("<?cardovelle unfinished save");
const QByteArray kMarkEnd = QByteArrayLiteral("?>");

// The longest a user's name is written in the mark, in characters: longer than any
// name the system gives a user, short enough for the mark of a small file.
constexpr qsizetype kNameRoom = 32;

// The mark, `size` bytes long (blanks fill it, a line feed ends it): the mark's words,
// the user's number, the file written (its device and inode, so that a reader tells the
// very file that save wrote from a copy of it made since, which no repair of that
// user's program would ever reach) and the user's name. Where `size` leaves no room for
// the name, the mark goes without it, and then without the file; empty where it leaves
// no room for the words.
QByteArray unfinishedMark(qint64 size, int fd)
{
    if (size < kUnfinishedMark.size() + 2)
        return {};
    const uid_t uid = ::geteuid();
    const QByteArray number = kUnfinishedMark + " uid=" + QByteArray::number(uid);
    struct stat st {};
    const QByteArray file = ::fstat(fd, &st) == 0
        ? number + " file=" + QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino))
        : number;
    QByteArray mark = file + " user=" + FileCalls::userName(uid).left(kNameRoom).toUtf8().toPercentEncoding() + kMarkEnd;
    if (mark.size() > size - 1)
        mark = file + kMarkEnd;
    if (mark.size() > size - 1)
        mark = number + kMarkEnd;
    mark.truncate(size - 1);
    return mark.leftJustified(size - 1, ' ') + '\n';
}

bool isMarked(const char *data, qint64 size)
{
    return size >= kUnfinishedMark.size() && std::memcmp(data, kUnfinishedMark.constData(), kUnfinishedMark.size()) == 0;
}

// The value of a field of the mark's line (" uid=", " user="): up to the next blank,
// or the end of the mark; empty where the line has no such field or the mark was cut
// before the field ended.
QByteArray markField(const QByteArray &line, const char *field)
{
    const qsizetype at = line.indexOf(field);
    if (at < 0)
        return {};
    const qsizetype from = at + qsizetype(qstrlen(field));
    const qsizetype end = line.indexOf(kMarkEnd, from);
    const qsizetype blank = line.indexOf(' ', from);
    if (end < 0)
        return {};
    return line.mid(from, (blank >= 0 && blank < end ? blank : end) - from);
}

// The `length` bytes of the open file `from` over the file, marked unfinished first
// (unless too short for the mark) and flushed, then from the end of the mark to the
// half, then the rest: stopped on the way, the file holds whole units of the one or the
// other but for its first, which is the mark. `half` is the step between the halves.
// *head is how much the mark took, which unmark() writes last.
int writeMarked(int fd, int from, qint64 length, qint64 unit, std::optional<Step> half, qint64 *head)
{
    *head = 0;
    int error = 0;
    if (const QByteArray mark = unfinishedMark(std::min(unit, length), fd); !mark.isEmpty()) {
        error = FileCalls::writeAll(fd, mark.constData(), mark.size(), 0);
        if (error == 0)
            error = FileCalls::syncFile(fd);
        if (error == 0)
            *head = mark.size();
    }
    const qint64 first = std::max(*head, halfOf(length, unit));
    if (error == 0)
        error = FileCalls::copyRange(from, *head, fd, *head, first - *head);
    if (error == 0 && half)
        error = SaveSteps::reach(*half);
    if (error == 0)
        error = FileCalls::copyRange(from, first, fd, first, length - first);
    return error;
}

// The last write: the file's own first bytes over the mark, once all the rest is on
// the disk.
int unmark(int fd, int from, qint64 head)
{
    int error = FileCalls::syncFile(fd);
    if (error == 0 && head > 0)
        error = FileCalls::copyRange(from, 0, fd, 0, head);
    if (error == 0 && head > 0)
        error = FileCalls::syncFile(fd);
    return error;
}

// The old contents (the first `oldLength` bytes of the open safe copy) back in the
// file, at their old length. The length is cut first where it grew, so that a put-back
// stopped on the way leaves only units of the old or the new contents, and the mark.
int putBack(int fd, int old, qint64 oldLength, qint64 unit)
{
    const qint64 now = FileCalls::lengthOf(fd);
    int error = now >= 0 ? 0 : FileCalls::lastError();
    if (error == 0 && now > oldLength && ::ftruncate(fd, off_t(oldLength)) != 0)
        error = FileCalls::lastError();
    qint64 head = 0;
    if (error == 0)
        error = writeMarked(fd, old, oldLength, unit, Step::HalfPutBack, &head);
    if (error == 0 && ::ftruncate(fd, off_t(oldLength)) != 0)
        error = FileCalls::lastError();
    if (error == 0)
        error = unmark(fd, old, head);
    return error;
}

// Reserves the room for `length` bytes over the open file of `oldLength` bytes, before
// anything of it is overwritten. 0 or the error of the reservation; *putBackError is
// that of cutting the file back to its length where the reservation had made it longer.
int reserveFor(int fd, qint64 length, qint64 oldLength, int *putBackError)
{
    *putBackError = 0;
    int error = reserveRoom(fd, length);
    if (error == 0)
        error = SaveSteps::reach(Step::RoomReserved);
    // Nothing was overwritten; only the length may have grown.
    if (error != 0 && FileCalls::lengthOf(fd) != oldLength && ::ftruncate(fd, off_t(oldLength)) != 0)
        *putBackError = FileCalls::lastError();
    return error;
}

// Writes the spool's `length` bytes over the open file in place, its room reserved; a
// failed write puts the old contents back from the safe copy. 0 or the error of the
// write; *putBackError is the error of putting the old contents back (0 when they are
// back).
int overwrite(int fd, int spool, qint64 length, int old, qint64 oldLength, qint64 unit, int *putBackError)
{
    *putBackError = 0;
    qint64 head = 0;
    int error = writeMarked(fd, spool, length, unit, Step::HalfOverwritten, &head);
    if (error == 0)
        error = SaveSteps::reach(Step::Overwritten);
    if (error == 0 && ::ftruncate(fd, off_t(length)) != 0)
        error = FileCalls::lastError();
    if (error == 0)
        error = SaveSteps::reach(Step::Truncated);
    if (error == 0)
        error = unmark(fd, spool, head);
    if (error != 0)
        *putBackError = putBack(fd, old, oldLength, unit);
    return error;
}

// The checksum of each unit of the first `length` bytes of the open file.
int unitSums(int fd, qint64 length, qint64 unit, QList<quint64> *sums)
{
    sums->clear();
    sums->reserve((length + unit - 1) / unit);
    return FileCalls::readThrough(
        fd, 0, length,
        [&](const char *data, qint64 size, qint64) {
            for (qint64 at = 0; at < size; at += unit)
                *sums << Checksum::of(data + at, std::min(unit, size - at));
            return 0;
        },
        unit);
}

// --- The repair of a write stopped on the way ------------------------------------------

// Whether the open file holds the new contents, whole: the write had ended but for its
// record.
int holdsNew(int fd, qint64 length, const SaveRecord &r, bool *whole)
{
    *whole = false;
    if (length != r.newLength)
        return 0;
    if (r.legacy) {
        QCryptographicHash digest(QCryptographicHash::Sha256);
        const int error = FileCalls::readThrough(fd, 0, length, [&](const char *data, qint64 size, qint64) {
            digest.addData(QByteArrayView(data, size));
            return 0;
        });
        *whole = error == 0 && digest.result().toHex() == r.newDigest;
        return error;
    }
    *whole = true;
    const int error = FileCalls::readThrough(
        fd, 0, length,
        [&](const char *data, qint64 size, qint64 offset) {
            for (qint64 at = 0; at < size; at += r.unit) {
                if (Checksum::of(data + at, std::min(r.unit, size - at)) != r.newSums.at((offset + at) / r.unit)) {
                    *whole = false;
                    return ECANCELED;
                }
            }
            return 0;
        },
        r.unit);
    return error == ECANCELED ? 0 : error;
}

// Whether the bytes [from, to) of a piece of the file are those of the previous
// contents at the same place (`old`, of which `oldSize` bytes lie in the piece), or
// zeros past their end (where reserving the room made the file longer).
bool holdsOld(const char *now, const char *old, qint64 oldSize, qint64 from, qint64 to)
{
    const qint64 inOld = std::clamp<qint64>(oldSize, from, to);
    if (inOld > from && std::memcmp(now + from, old + from, size_t(inOld - from)) != 0)
        return false;
    return std::all_of(now + inOld, now + to, [](char c) { return c == 0; });
}

// Whether the open file (`size` bytes) is what a write of the new contents over the
// old ones, or of the old ones back over those, leaves when it is stopped on the way:
// a length between the two and every unit one of the old contents or of the new ones,
// the first perhaps the mark of a file half written.
int isPartlyWritten(int fd, qint64 size, const SaveRecord &r, int old, bool *partly)
{
    *partly = size >= std::min(r.oldLength, r.newLength) && size <= std::max(r.oldLength, r.newLength);
    if (!*partly)
        return 0;
    QByteArray previous(FileCalls::kBufferSize, Qt::Uninitialized);
    const int error = FileCalls::readThrough(
        fd, 0, size,
        [&](const char *now, qint64 length, qint64 offset) {
            if (previous.size() < length)
                previous.resize(length);
            qint64 oldSize = 0;
            if (offset < r.oldLength)
                if (const int readError =
                        FileCalls::readAt(old, previous.data(), std::min(length, r.oldLength - offset), offset, &oldSize))
                    return readError;
            for (qint64 at = 0; at < length; at += r.unit) {
                const qint64 end = std::min(at + r.unit, length);
                if (holdsOld(now, previous.constData(), oldSize, at, end))
                    continue;
                if (offset + at == 0 && isMarked(now, end))
                    continue; // the first unit, still the mark

                const qint64 unitAt = offset + at;
                const qint64 newEnd = std::min(unitAt + r.unit, r.newLength);
                if (unitAt >= r.newLength || newEnd > size
                    || Checksum::of(now + at, newEnd - unitAt) != r.newSums.at(unitAt / r.unit)
                    || !holdsOld(now, previous.constData(), oldSize, newEnd - offset, end)) {
                    *partly = false;
                    return ECANCELED;
                }
            }
            return 0;
        },
        r.unit);
    return error == ECANCELED ? 0 : error;
}

// The checksum of the whole of an open file of `length` bytes.
int sumOfFile(int fd, qint64 length, quint64 *sum)
{
    Checksum checksum(length);
    const int error = FileCalls::readThrough(fd, 0, length, [&](const char *data, qint64 size, qint64) {
        checksum.add(data, size);
        return 0;
    });
    *sum = checksum.value();
    return error;
}

// How a text about a write that was stopped begins: this program's own (`by` empty),
// or another user's, whose copy beside the file is in hand.
QString stoppedWrite(const QString &shown, const QString &by)
{
    if (by.isEmpty())
        return QStringLiteral("Cardovelle was stopped while it was writing over %1").arg(shown);
    return QStringLiteral("A save of %1 by the user %2 was stopped before it ended").arg(shown, quoted(by));
}

QString unreachableText(const SaveRecord &r, int error, const QString &by = {})
{
    const QString shown = quoted(QDir::toNativeSeparators(r.target));
    return QStringLiteral("%1, and the file cannot be reached now (%2). Its previous version is kept whole at %3; "
                          "the file is looked at again when it is next read or Cardovelle next starts.")
        .arg(stoppedWrite(shown, by), FileCalls::systemReason(error), quoted(r.copy));
}

// Settles the record of a write in place that never ended, with its file open and
// locked: the file put back from the safe copy when it is still the one that write
// left, the record dropped when that write had in fact ended or never began; a file
// changed or replaced since is left as it is and the safe copy moved out of the way of
// later writes. The record stays where the file could not be read or put back, or the
// copy not moved. What the user should hear, "" for nothing.
//
// `by` names the user whose write it was where that is not this program's own (the
// record and copy lie beside the file, and the copy is given open, as copyFd).
//
// `copied`: the file is not the one the record names but a copy of it (its folder was
// copied whole, the record and copy with it); it is taken for that file when what it
// holds is what that write left.
QString settle(const QString &recordPath, const SaveRecord &r, int fd, const QString &by = {}, int copyFd = -1,
               bool copied = false)
{
    const QString shown = quoted(QDir::toNativeSeparators(r.target));
    const qint64 nowLength = FileCalls::lengthOf(fd);
    if (nowLength < 0)
        return unreachableText(r, FileCalls::lastError(), by);
    bool isNew = false;
    if (const int error = holdsNew(fd, nowLength, r, &isNew))
        return unreachableText(r, error, by);
    if (isNew) {
        SaveRecord::remove(recordPath);
        return QString();
    }

    std::optional<Fd> copy(std::in_place, copyFd >= 0 ? Fd(::fcntl(copyFd, F_DUPFD_CLOEXEC, 0)) : Fd::forReading(r.copy));
    int copyError = copy->isOpen() ? 0 : FileCalls::lastError();
    const qint64 copyLength = copy->isOpen() ? FileCalls::lengthOf(copy->fd()) : -1;
    bool copyWhole = copyError == 0 && copyLength >= 0;
    if (copyWhole && !r.legacy) {
        quint64 sum = 0;
        copyError = copyLength == r.oldLength ? sumOfFile(copy->fd(), copyLength, &sum) : 0;
        copyWhole = copyError == 0 && copyLength == r.oldLength && sum == r.oldSum;
    }
    if (copyWhole) {
        bool same = false;
        if (FileCalls::sameContents(fd, copy->fd(), copyLength, &same) == 0 && same && nowLength == copyLength) {
            SaveRecord::remove(recordPath); // stopped before anything was overwritten
            return QString();
        }
    }
    if (!copyWhole) {
        SaveRecord::remove(recordPath);
        const QString why = copyError != 0 ? FileCalls::systemReason(copyError) : QStringLiteral("it is not the whole file");
        return QStringLiteral("%1, and the copy of its previous version at %2 cannot be used (%3); the file was "
                              "left as it is and may be damaged.")
            .arg(stoppedWrite(shown, by), quoted(r.copy), why);
    }
    struct stat st {};
    bool thatFile = !r.legacy && ::fstat(fd, &st) == 0
        && (copied || (quint64(st.st_dev) == r.device && quint64(st.st_ino) == r.inode));
    if (thatFile && isPartlyWritten(fd, nowLength, r, copy->fd(), &thatFile) != 0)
        thatFile = false;
    if (thatFile) {
        bool back = false;
        if (putBack(fd, copy->fd(), copyLength, r.unit) == 0 && FileCalls::lengthOf(fd) == copyLength
            && FileCalls::sameContents(fd, copy->fd(), copyLength, &back) == 0 && back) {
            SaveRecord::remove(recordPath);
            return QStringLiteral("%1. The file was put back as it was before that save, from the copy kept at %2; "
                                  "the changes that save was writing are lost.")
                .arg(stoppedWrite(shown, by), quoted(r.copy));
        }
        return QStringLiteral("%1, and the file could not be put back as it was. Its previous version is kept "
                              "whole at %2.")
            .arg(stoppedWrite(shown, by), quoted(r.copy));
    }
    // Not the file that write left: it was changed or replaced since by other means,
    // and whatever it holds now is the user's.
    copy.reset();
    const QString aside = keepAside(r.copy);
    if (!aside.isEmpty())
        SaveRecord::remove(recordPath);
    return QStringLiteral("%1, but the file there now is not the one that save left: it was changed or replaced "
                          "since, so it was left as it is. The version from before that save is kept at %2.")
        .arg(stoppedWrite(shown, by), quoted(aside.isEmpty() ? r.copy : aside));
}

// Drops what a write of the file at target by the user `uid` kept beside it for the
// file's owner (the copy of its previous version, and its record) once the file no
// longer needs it.
void dropKeptBeside(const QString &target, qint64 uid, const QString &tag)
{
    ::unlink(FileCalls::native(InPlaceWrite::copyBesidePath(target, uid, tag)).constData());
    SaveRecord::remove(InPlaceWrite::recordBesidePath(target, uid, tag));
}

// The same, only where they are this user's own files: a name anyone else may have
// taken is left to them.
void dropOwnKeptBeside(const QString &target, const QString &tag)
{
    for (const QString &path : {InPlaceWrite::copyBesidePath(target, ::geteuid(), tag),
                                InPlaceWrite::recordBesidePath(target, ::geteuid(), tag)}) {
        struct stat st {};
        if (::lstat(FileCalls::native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            SaveRecord::remove(path);
    }
}

// Every file this user's writes of the file at target kept beside it, under the fixed
// names or any tag: only this user's own regular files, never another's.
void dropStaleKeptBeside(const QString &target)
{
    const QFileInfo info(target);
    const QDir folder = info.dir();
    const qint64 uid = qint64(::geteuid());
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        for (const char *kind : {"previous", "record"}) {
            const QString marker = QStringLiteral(".cv%1-%2").arg(QLatin1String(kind)).arg(uid);
            const qsizetype at = entry.lastIndexOf(marker);
            if (at < 0)
                continue;
            const QString rest = entry.mid(at + marker.size());
            const QString tag = rest.startsWith(QLatin1Char('-')) ? rest.mid(1) : QString();
            if (!rest.isEmpty() && !SaveRecord::isBesideTag(tag))
                continue;
            const QString named = qstrcmp(kind, "record") == 0 ? InPlaceWrite::recordBesidePath(target, uid, tag)
                                                                : InPlaceWrite::copyBesidePath(target, uid, tag);
            struct stat st {};
            if (QFileInfo(named).fileName() == entry && ::lstat(FileCalls::native(named).constData(), &st) == 0
                && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
                ::unlink(FileCalls::native(named).constData());
        }
    }
}

// A name beside the file at target for what a write of it keeps there: the file's name
// (shortened where the tail would not fit in a file name with it), then the tail.
QString besidePath(const QString &target, const QString &tail)
{
    const QFileInfo info(target);
    return info.dir().filePath(RenameSave::namePrefix(info.fileName(), FileCalls::native(tail).size()) + tail);
}

} // namespace

InPlaceWrite::InPlaceWrite(const QString &target)
    : m_target(target)
{
}

bool InPlaceWrite::fail(Failure failure, const QString &why)
{
    m_failure = failure;
    m_why = why;
    return false;
}

int InPlaceWrite::createSpool(RenameSave *spool)
{
    const QString folder = SupportPaths::safeCopiesFolder();
    if (const int error = makePrivateFolderAt(folder))
        return error;
    const QString name = QStringLiteral("New contents");
    // Where the system gives no file without a name, a spool that a killed program left
    // has one: it goes as any leftover of a save.
    RenameSave::removeLeftovers(folder, name);
    if (const int error = spool->create(folder, name))
        return error;
    return ::fchmod(spool->fd(), 0600) == 0 ? 0 : FileCalls::lastError();
}

bool InPlaceWrite::write(int spool, qint64 length)
{
    m_failure = Failure::None;
    m_why.clear();
    m_told.clear();
    m_backupProblem.clear();
    m_safeCopy.clear();

    // The file is held for the whole write: another program's save of it waits, a
    // reader of it waits, and the repair of interrupted writes at another program's
    // start leaves it alone.
    FileLock lock;
    if (const int error = lock.take(m_target, O_RDWR, FileLock::Mode::Exclusive, FileLock::waitMs())) {
        if (lock.lockFailed())
            return fail(Failure::Write, FileLock::cannotLock(m_target, error));
        return fail(error == EWOULDBLOCK ? Failure::Busy : Failure::NoSafeCopy, FileCalls::systemReason(error));
    }
    const int fd = lock.fd();

    // An earlier write of this file that was stopped on the way left its record: it is
    // settled first, since its safe copy is about to make room for this write's.
    const QString recordPath = SaveRecord::pathFor(m_target);
    if (QFileInfo::exists(recordPath)) {
        const std::optional<SaveRecord> earlier = SaveRecord::read(recordPath);
        if (!earlier) {
            SaveRecord::remove(recordPath);
        } else if (earlier->target == m_target) {
            if (const QString told = settle(recordPath, *earlier, fd); !told.isEmpty())
                m_told << told;
        }
        if (QFileInfo::exists(recordPath))
            return fail(Failure::NoSafeCopy,
                        QStringLiteral("the copy that an earlier save which was stopped kept there is still needed"));
    }
    // A write of another user's that was stopped half way and kept the previous version
    // beside the file: put back first, so that what this write keeps as the previous
    // version is a whole one.
    Mark mark;
    if (isUnfinished(fd, &mark) && mark.uid >= 0) {
        bool back = false;
        if (const QString told = recoverBeside(m_target, fd, mark.uid, &back); !told.isEmpty())
            m_told << told;
    }

    // The previous contents, whole, in their safe copy.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(Failure::NoSafeCopy, FileCalls::systemReason(FileCalls::lastError()));
    const qint64 oldLength = qint64(st.st_size);
    const QString copyPath = safeCopyPathFor(m_target);
    SaveRecord r;
    if (const int error = makePrivateFolderAt(QFileInfo(copyPath).absolutePath()))
        return fail(Failure::NoSafeCopy, FileCalls::systemReason(error));
    if (const int error = copyVerified(fd, oldLength, copyPath, withMode(privateMode(st.st_mode)), &r.oldSum,
                                       Step::SafeCopyWritten, Step::SafeCopyKept))
        return fail(Failure::NoSafeCopy, FileCalls::systemReason(error));
    // Should the write fail, the old contents are put back from there.
    const Fd old = Fd::forReading(copyPath);
    if (!old.isOpen() || FileCalls::lengthOf(old.fd()) != oldLength)
        return fail(Failure::NoSafeCopy, FileCalls::systemReason(!old.isOpen() ? FileCalls::lastError() : EIO));
    // The record that says which file is being written over, what it holds before and
    // after, and where its previous version is, so that a start after a kill can tell
    // that file and put it back.
    r.target = m_target;
    r.copy = copyPath;
    r.device = quint64(st.st_dev);
    r.inode = quint64(st.st_ino);
    r.oldLength = oldLength;
    r.newLength = length;
    r.unit = SaveRecord::unitFor(r.oldLength, r.newLength);
    if (const int error = unitSums(spool, length, r.unit, &r.newSums))
        return fail(Failure::Write, FileCalls::systemReason(error));
    // Another user's file (a book shared with this user): its previous version is kept
    // beside it as well, where its owner, and every user who may write it, can have it
    // put back without this user. Where it cannot be, the file is not written over.
    const bool beside = st.st_uid != ::geteuid();
    if (beside) {
        // What earlier writes of this user's left beside the file, whose records are
        // gone (settled above, or lost), is no longer needed once the file is whole:
        // at most one pair of this user's stays beside it.
        if (!isUnfinished(fd))
            dropStaleKeptBeside(m_target);
        // A folder that keeps every name given in it (chattr +a, +i) would keep that
        // copy and its record for good: none is made there.
        const QString folder = QFileInfo(m_target).absolutePath();
        if (const FileCalls::NameMark mark = FileCalls::nameMarkAt(folder, true); mark != FileCalls::NameMark::None)
            return fail(Failure::NoCopyBeside, FileCalls::markedText(QString(), mark, true));
        if (const int error = keepBeside(st, fd, &r))
            return fail(Failure::NoCopyBeside, FileCalls::systemReason(error));
    }
    const auto dropBeside = [&] {
        if (beside)
            dropKeptBeside(m_target, ::geteuid(), r.besideTag);
    };
    if (const int error = makePrivateFolderAt(SaveRecord::folder()))
        return fail(Failure::NoSafeCopy, FileCalls::systemReason(error));
    if (const int error = bytesVerified(r.text(), recordPath, withMode(0600), Step::RecordWritten)) {
        dropBeside();
        return fail(Failure::NoSafeCopy, FileCalls::systemReason(error));
    }

    int putBackError = 0;
    const auto failed = [&](int error) {
        if (putBackError != 0)
            // The records stay: the next start, or a reader of the file, tries again to
            // put it back.
            return fail(Failure::Write,
                        FileCalls::systemReason(error)
                            + QStringLiteral(" It could not be put back as it was (%1); its previous version is "
                                             "kept whole at %2.")
                                  .arg(FileCalls::systemReason(putBackError), quoted(copyPath)));
        SaveRecord::remove(recordPath);
        dropBeside();
        return fail(Failure::Write, FileCalls::systemReason(error));
    };
    // The room the new contents need is the last check that may refuse the write.
    if (const int error = reserveFor(fd, length, oldLength, &putBackError))
        return failed(error);

    // Nothing refuses the write from here on: what belongs to the write that replaces
    // the file (a book's backups) is done now, not before a check that could refuse it.
    if (m_beforeOverwriting)
        std::exchange(m_beforeOverwriting, {})(fd, oldLength);
    // A backup that is a second name of this very file would be written over with it:
    // it is made a file of its own before anything is written over. A write stopped
    // before this point left the file untouched, so the second name held the same.
    separateBackup(st, fd);

    if (const int error = overwrite(fd, spool, length, old.fd(), oldLength, r.unit, &putBackError))
        return failed(error);
    SaveRecord::remove(recordPath);
    dropBeside();
    SaveSteps::reach(Step::RecordRemoved);
    m_safeCopy = copyPath;
    return true;
}

int InPlaceWrite::keepBeside(const struct stat &file, int fd, SaveRecord *record)
{
    // Each no more open than the file (its group and access list where this user may
    // give them, else narrowed), and its owner may read it.
    const auto access = [&](int to) {
        FileAccess::copy(file, m_target, to, FileAccess::Group::NarrowWhereLost);
        return FileAccess::letInTheUsersOf(file, m_target, to, true) ? 0 : EACCES;
    };
    // Under names no one could foresee, each only ever made new: a file that anyone who
    // may add files to the folder put there first under a name a save would take (a
    // file, a pipe, a link) is never written through, and never stops the save; the
    // names are found again by what the save records (the tag, in its own record) and
    // by what such a file holds (a record of this file's).
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int error = EEXIST;
    for (int attempt = 0; attempt < 20 && error == EEXIST; ++attempt) {
        QString tag;
        for (int i = 0; i < 8; ++i)
            tag += QLatin1Char(letters[QRandomGenerator::system()->bounded(62)]);
        const QString copyPath = copyBesidePath(m_target, ::geteuid(), tag);
        quint64 sum = 0;
        error = copyVerified(fd, record->oldLength, copyPath, access, &sum, std::nullopt, std::nullopt, false);
        if (error != 0)
            continue;
        record->besideTag = tag;
        SaveRecord beside = *record;
        beside.copy = copyPath;
        error = bytesVerified(beside.text(), recordBesidePath(m_target, ::geteuid(), tag), access, std::nullopt, false);
        if (error != 0) {
            ::unlink(FileCalls::native(copyPath).constData());
            record->besideTag.clear();
        }
    }
    return error;
}

void InPlaceWrite::separateBackup(const struct stat &file, int fd)
{
    struct stat backup {};
    const QByteArray name = FileCalls::native(m_backup);
    if (m_backup.isEmpty() || ::stat(name.constData(), &backup) != 0 || !FileCalls::sameFile(backup, file))
        return;
    const QFileInfo info(m_backup);
    // In a folder that keeps every name given in it, the copy could take no name there:
    // nothing is named there that could never be removed again.
    if (const FileCalls::NameMark mark = FileCalls::nameMarkAt(info.absolutePath(), true);
        mark != FileCalls::NameMark::None) {
        m_backupProblem = QStringLiteral("\"%1\" could not be made a file of its own: %2.")
                              .arg(FileCalls::shownName(info.fileName()),
                                   FileCalls::markedText(info.absolutePath(), mark, true));
        return;
    }
    // A file left half written (by a save that was stopped and that nothing here could
    // put back) is never made a backup.
    if (isUnfinished(fd)) {
        ::unlink(name.constData());
        m_backupProblem = QStringLiteral("No backup was made of \"%1\": it is half written, and a half-written "
                                         "book is never made a backup.")
                              .arg(FileCalls::shownName(QFileInfo(m_target).fileName()));
        return;
    }
    // The copy takes the second name's place at once, by a rename: at no moment is
    // there no backup.
    RenameSave copy;
    int error = copy.prepareCopy(fd, qint64(file.st_size), file, m_target, m_backup);
    if (error == 0)
        error = copy.replace(m_backup);
    if (error != 0)
        m_backupProblem = QStringLiteral("\"%1\" could not be made in \"%2\": %3")
                              .arg(FileCalls::shownName(info.fileName()), FileCalls::shownName(info.absolutePath()),
                                   FileCalls::systemReason(error));
}

QString InPlaceWrite::safeCopyPathFor(const QString &path)
{
    const QFileInfo info(path);
    return QDir(SupportPaths::safeCopiesFolder())
        .filePath(FileCalls::shortDigest(info.absolutePath()) + QLatin1Char('/') + info.fileName());
}

namespace {

// Settles one record of a write that never ended; what the user should hear ("" for
// nothing).
QString recover(const QString &recordPath)
{
    std::optional<SaveRecord> record = SaveRecord::read(recordPath);
    if (!record) {
        SaveRecord::remove(recordPath);
        return QString();
    }
    // A program still writing the file (another start of this program that did not end
    // yet) is waited for as a save waits for it: once it is done, its record is gone;
    // once it was killed, the file is this repair's.
    FileLock lock;
    const int error = lock.take(record->target, O_RDWR, FileLock::Mode::Exclusive, FileLock::waitMs());
    if (error == EWOULDBLOCK)
        return QString(); // that program is writing the file still: the record is its own
    if (error != 0)
        // A drive not mounted yet, a folder out of reach: the record waits for a start
        // that finds the file.
        return unreachableText(*record, error);
    // Read again with the file held: a write that ended meanwhile took its record.
    record = SaveRecord::read(recordPath);
    if (!record)
        return QString();
    const QString told = settle(recordPath, *record, lock.fd());
    // What that write kept beside the file for its owner goes once the file is whole.
    if (!InPlaceWrite::isUnfinished(lock.fd()))
        dropOwnKeptBeside(record->target, record->besideTag);
    return told;
}

// The paths under which a write of the file at path keeps its record: the path as
// named, and the file it names where that is another (a link followed).
QStringList recordPathsOf(const QString &path)
{
    QStringList paths{SaveRecord::pathFor(path)};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != path)
        paths << SaveRecord::pathFor(canonical);
    return paths;
}

} // namespace

QStringList InPlaceWrite::recoverInterruptedSaves()
{
    QStringList told;
    RenameSave::forEachWhole(SaveRecord::folder(), [&told](const QString &recordPath) {
        if (const QString text = recover(recordPath); !text.isEmpty())
            told << text;
    });
    return told;
}

bool InPlaceWrite::hasRecordFor(const QString &path)
{
    const QStringList paths = recordPathsOf(path);
    return std::any_of(paths.begin(), paths.end(), [](const QString &record) { return QFileInfo::exists(record); });
}

QString InPlaceWrite::recoverInterruptedSave(const QString &path)
{
    QStringList told;
    for (const QString &record : recordPathsOf(path))
        if (QFileInfo::exists(record))
            if (const QString text = recover(record); !text.isEmpty())
                told << text;
    return told.join(QLatin1Char('\n'));
}

bool InPlaceWrite::isUnfinished(int fd, Mark *mark)
{
    // The whole mark: as long as the first unit of the file, a page at most.
    QByteArray first(SaveRecord::kPage, Qt::Uninitialized);
    qint64 got = 0;
    if (FileCalls::readAt(fd, first.data(), first.size(), 0, &got) != 0 || !isMarked(first.constData(), got))
        return false;
    if (mark) {
        first.truncate(got);
        if (const qsizetype end = first.indexOf('\n'); end >= 0)
            first.truncate(end);
        bool number = false;
        const QByteArray uid = markField(first, " uid=");
        const qint64 value = uid.toLongLong(&number);
        mark->uid = number && value >= 0 && std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; })
            ? value
            : -1;
        mark->name = QString::fromUtf8(QByteArray::fromPercentEncoding(markField(first, " user=")));
        const QList<QByteArray> file = markField(first, " file=").split(':');
        bool device = false;
        bool inode = false;
        mark->device = file.value(0).toULongLong(&device);
        mark->inode = file.value(1).toULongLong(&inode);
        mark->namesFile = file.size() == 2 && device && inode;
    }
    return true;
}

bool InPlaceWrite::beginsAsMark(const QByteArray &bytes)
{
    return isMarked(bytes.constData(), bytes.size());
}

namespace {
QString besideTail(const char *kind, qint64 uid, const QString &tag)
{
    QString tail = QStringLiteral(".cv%1-%2").arg(QLatin1String(kind)).arg(uid);
    if (!tag.isEmpty())
        tail += QLatin1Char('-') + tag;
    return tail;
}
} // namespace

QString InPlaceWrite::copyBesidePath(const QString &target, qint64 uid, const QString &tag)
{
    return besidePath(target, besideTail("previous", uid, tag));
}

QString InPlaceWrite::recordBesidePath(const QString &target, qint64 uid, const QString &tag)
{
    return besidePath(target, besideTail("record", uid, tag));
}

namespace {

// A file kept beside another, opened for reading, when it is what a write of the user
// `uid` kept there: a file (no link, no pipe) of that user's, or of `owner`'s (the file's
// owner, whose file it copies where the writer was root). Anyone else who may add files
// to the folder could put a file of that name there: what it says is never acted on.
FileCalls::Fd openKeptBeside(const QString &path, qint64 uid, uid_t owner)
{
    FileCalls::Fd file(::open(FileCalls::native(path).constData(),
                              O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat st {};
    if (file.isOpen()
        && (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_uid != uid_t(uid) && st.st_uid != owner)))
        file.reset();
    return file;
}

} // namespace

std::optional<InPlaceWrite::KeptBeside> InPlaceWrite::findKeptBeside(const QString &target, int fd, qint64 uid)
{
    struct stat st {};
    if (uid < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    const qint64 length = qint64(st.st_size);
    // The names a write of that user gives: the fixed ones of earlier versions, and
    // those with a tag.
    const QFileInfo info(target);
    const QString marker = QStringLiteral(".cvrecord-%1").arg(uid);
    QStringList tags;
    const QStringList entries = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const qsizetype at = entry.lastIndexOf(marker);
        if (at < 0)
            continue;
        const QString rest = entry.mid(at + marker.size());
        const QString tag = rest.startsWith(QLatin1Char('-')) ? rest.mid(1) : QString();
        if ((!rest.isEmpty() && !SaveRecord::isBesideTag(tag))
            || QFileInfo(recordBesidePath(target, uid, tag)).fileName() != entry)
            continue;
        tags << tag;
    }
    std::optional<KeptBeside> copied;
    for (const QString &tag : std::as_const(tags)) {
        KeptBeside kept;
        kept.tag = tag;
        kept.record = recordBesidePath(target, uid, tag);
        kept.copy = copyBesidePath(target, uid, tag);
        const Fd recordFile = openKeptBeside(kept.record, uid, st.st_uid);
        const Fd copyFile = openKeptBeside(kept.copy, uid, st.st_uid);
        QByteArray text;
        if (!recordFile.isOpen() || !copyFile.isOpen() || FileCalls::readSmall(recordFile.fd(), &text) != 0)
            continue;
        const std::optional<SaveRecord> record = SaveRecord::parse(text);
        if (!record || record->legacy)
            continue;
        if (quint64(st.st_dev) == record->device && quint64(st.st_ino) == record->inode)
            return kept; // that write's, of this very file
        if (copied)
            continue;
        // Another file: a copy of the one that write left (its folder was copied whole)
        // takes it for its own only where its previous version there is whole and the
        // file holds, unit by unit, what that write left.
        quint64 sum = 0;
        bool partly = false;
        if (FileCalls::lengthOf(copyFile.fd()) == record->oldLength
            && sumOfFile(copyFile.fd(), record->oldLength, &sum) == 0 && sum == record->oldSum
            && isPartlyWritten(fd, length, *record, copyFile.fd(), &partly) == 0 && partly) {
            kept.copied = true;
            copied = kept;
        }
    }
    return copied;
}

QString InPlaceWrite::recoverBeside(const QString &target, int fd, qint64 uid, bool *back)
{
    *back = false;
    struct stat st {};
    const std::optional<KeptBeside> kept = findKeptBeside(target, fd, uid);
    if (!kept || ::fstat(fd, &st) != 0)
        return QString();
    const FileCalls::Fd recordFile = openKeptBeside(kept->record, uid, st.st_uid);
    const FileCalls::Fd copyFile = openKeptBeside(kept->copy, uid, st.st_uid);
    QByteArray text;
    if (!recordFile.isOpen() || !copyFile.isOpen() || FileCalls::readSmall(recordFile.fd(), &text) != 0)
        return QString();
    std::optional<SaveRecord> record = SaveRecord::parse(text);
    if (!record || record->legacy)
        return QString();
    // The copy is the one beside the file, whatever name that write gave the file.
    record->target = target;
    record->copy = kept->copy;
    const QString told =
        settle(kept->record, *record, fd, FileCalls::userName(uint(uid)), copyFile.fd(), kept->copied);
    *back = !isUnfinished(fd);
    if (*back) {
        // Where this user may not remove them (another user's, in a folder with the
        // sticky bit), they stay; they are looked at only while the file is half written
        // by that user's save again, and then a record of that save stands there.
        dropKeptBeside(target, uid, kept->tag);
    }
    return told;
}

int InPlaceWrite::makePrivateFolder(const QString &folder)
{
    return makePrivateFolderAt(folder);
}
