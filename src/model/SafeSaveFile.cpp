#include "SafeSaveFile.h"
#include "SupportPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SafeSaveFile::StepHook &stepHook()
{
    static SafeSaveFile::StepHook hook;
    return hook;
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

// The whole file; 0 or the error number.
int readWhole(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    int error = 0;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes->reserve(qsizetype(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = lastError();
            break;
        }
        if (n == 0)
            break;
        bytes->append(chunk, n);
    }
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

// A name of the pattern for a new file of `name` in the folder, not yet checked.
QString tempName(const QString &folder, const QString &name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return QDir(folder).filePath(name + SafeSaveFile::tempInfix + suffix);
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

using NewFile = SafeSaveFile::NewFile;

// A new file in the folder, open for reading back too. Where the system can, it has no
// name until it is put in place, so a program killed before leaves nothing of it; else
// it is named by the pattern. False with errno.
bool createNewFile(const QString &folder, const QString &name, NewFile *file)
{
    file->tempPath.clear();
    file->fd = ::open(native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (file->fd >= 0)
        return true;
    // A folder that refuses new files refuses a file without a name too.
    if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC || errno == EDQUOT)
        return false;
    file->fd = createNamedTemp(folder, name, &file->tempPath);
    return file->fd >= 0;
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
        if (const int stop = SafeSaveFile::reachStep(SafeSaveFile::Step::TempNamed))
            return stop;
    }
    if (::rename(native(file->tempPath).constData(), native(target).constData()) != 0)
        return lastError();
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
    const QString &infix = SafeSaveFile::tempInfix;
    if (entry.size() != name.size() + infix.size() + 6 || !entry.startsWith(name)
        || QStringView(entry).mid(name.size(), infix.size()) != infix)
        return false;
    for (const QChar c : QStringView(entry).right(6))
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

// Removes what saves of the file `name` in that folder left behind when they never
// ended: only names of the program's own pattern.
void removeLeftovers(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (isTempOf(entry, name))
            ::unlink(native(dir.filePath(entry)).constData());
}

// Flushes the new file to the disk and puts it in the place of `target` (reaching the
// step `written` between the two, when given); then the folder's entry is flushed and
// what unfinished saves of that file left behind goes. 0 or the error number, the new
// file then dropped.
int placeNewFile(NewFile *file, const QString &target, std::optional<SafeSaveFile::Step> written)
{
    int error = syncFile(file->fd);
    if (error == 0 && written)
        error = SafeSaveFile::reachStep(*written);
    if (error == 0)
        error = putInPlace(file, target);
    // Closed once, whatever it answers: the data is on the disk already, and a number
    // closed twice may by then be another file's.
    ::close(std::exchange(file->fd, -1));
    if (error != 0) {
        discard(file);
        return error;
    }
    const QFileInfo info(target);
    syncFolder(info.absolutePath());
    removeLeftovers(info.absolutePath(), info.fileName());
    return 0;
}

// Writes bytes as the file at path through a new file that is read back from the disk,
// compared and then renamed into place; `written` (when given) and `kept` are the steps after the
// write and the rename. 0 or the error number (EIO when what was read back differs).
int writeVerified(const QString &path, const QByteArray &bytes, std::optional<SafeSaveFile::Step> written,
                  SafeSaveFile::Step kept)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder))
        return lastError();
    NewFile file;
    if (!createNewFile(folder, info.fileName(), &file))
        return lastError();
    int error = writeAll(file.fd, bytes.constData(), bytes.size());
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
    else
        discard(&file);
    return error != 0 ? error : SafeSaveFile::reachStep(kept);
}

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

// The old contents back in the file, at their old length; 0 or the error number.
int putBack(int fd, const QByteArray &old)
{
    int error = writeAll(fd, old.constData(), old.size(), 0);
    if (error == 0 && ::ftruncate(fd, off_t(old.size())) != 0)
        error = lastError();
    if (error == 0)
        error = syncFile(fd);
    return error;
}

// Writes `contents` over the file at path in place, after reserving their room; a
// failed write puts `old` back. 0 or the error of the write; *putBackError is the
// error of putting the old contents back (0 when they are back or were never touched).
int overwrite(const QString &path, const QByteArray &contents, const QByteArray &old, int *putBackError)
{
    *putBackError = 0;
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    int error = reserveRoom(fd, contents.size());
    if (error == 0)
        error = SafeSaveFile::reachStep(SafeSaveFile::Step::RoomReserved);
    if (error != 0) {
        // Nothing was overwritten; only the length may have grown.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && qint64(st.st_size) != old.size() && ::ftruncate(fd, off_t(old.size())) != 0)
            *putBackError = lastError();
        ::close(fd);
        return error;
    }
    const qint64 half = contents.size() / 2;
    error = writeAll(fd, contents.constData(), half, 0);
    if (error == 0)
        error = SafeSaveFile::reachStep(SafeSaveFile::Step::HalfOverwritten);
    if (error == 0)
        error = writeAll(fd, contents.constData() + half, contents.size() - half, half);
    if (error == 0)
        error = SafeSaveFile::reachStep(SafeSaveFile::Step::Overwritten);
    if (error == 0 && ::ftruncate(fd, off_t(contents.size())) != 0)
        error = lastError();
    if (error == 0)
        error = SafeSaveFile::reachStep(SafeSaveFile::Step::Truncated);
    if (error == 0)
        error = syncFile(fd);
    if (error != 0)
        *putBackError = putBack(fd, old);
    if (::close(fd) != 0 && error == 0)
        error = lastError();
    return error;
}

QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString shortDigest(const QString &text) { return QString::fromLatin1(digest(native(text)).left(16)); }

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
        const int probe = ::open(native(m_target).constData(), O_WRONLY | O_CLOEXEC);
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
        // The new file takes the old one's permissions (and owner, where that may be
        // given), so a save changes nothing but the contents.
        struct stat st {};
        if (::stat(native(m_target).constData(), &st) == 0) {
            // Another user's file keeps its owner only where the system lets us give it.
            const bool ownerKept = ::fchown(m_file.fd, st.st_uid, st.st_gid) == 0;
            Q_UNUSED(ownerKept);
            ::fchmod(m_file.fd, st.st_mode & 07777);
        }
    }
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
    if (const int error = placeNewFile(&m_file, m_target, Step::TempWritten)) {
        cancelWriting();
        return failWith(error);
    }
    m_committed = true;
    QIODevice::close();
    reachStep(Step::Renamed);
    return true;
}

QString SafeSaveFile::refusal(const QString &why) const
{
    QString text = QStringLiteral("Its folder %1 does not let Cardovelle add files (%2), and no safe copy of its "
                                  "previous version could be kept in %3 (%4), so it was not written over.")
                       .arg(quoted(QFileInfo(m_target).absolutePath()), systemReason(m_folderError),
                            quoted(SupportPaths::safeCopiesFolder()), why);
    if (!m_refusalAdvice.isEmpty())
        text += QLatin1Char(' ') + m_refusalAdvice;
    return text;
}

bool SafeSaveFile::commitInPlace()
{
    // The previous contents, whole, and their safe copy.
    QByteArray old;
    if (const int error = readWhole(m_target, &old))
        return fail(refusal(systemReason(error)));
    const QString copy = safeCopyPathFor(m_target);
    if (const int error = writeVerified(copy, old, Step::SafeCopyWritten, Step::SafeCopyKept))
        return fail(refusal(systemReason(error)));

    // The record that says which file is being written over, what it will hold and
    // where its previous version is, so that a start after a kill can put it back.
    const QString record = recordPathFor(m_target);
    const QByteArray recordText = recordLine(m_target) + QByteArray::number(m_contents.size()) + '\n'
        + digest(m_contents) + '\n' + recordLine(copy);
    if (const int error = writeVerified(record, recordText, std::nullopt, Step::RecordWritten))
        return fail(refusal(systemReason(error)));

    int putBackError = 0;
    const int error = overwrite(m_target, m_contents, old, &putBackError);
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
    pendingNotices().append(
        {m_path, QStringLiteral("%1 was saved by writing over it, because its folder %2 does not let Cardovelle "
                                "add files. Before each such save a whole copy of the previous version is kept "
                                "at %3; a save that fails puts it back.")
                     .arg(quoted(target.fileName()), quoted(target.absolutePath()), quoted(m_safeCopy))});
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
            ::unlink(native(recordPath).constData()); // a record that was never written whole
            continue;
        }
        QByteArray text;
        readWhole(recordPath, &text);
        const QList<QByteArray> lines = text.split('\n');
        if (lines.size() < 4) {
            removeRecord(recordPath);
            continue;
        }
        const QString target = pathFromRecord(lines.at(0));
        const qint64 newLength = lines.at(1).toLongLong();
        const QByteArray newDigest = lines.at(2);
        const QString copy = pathFromRecord(lines.at(3));

        QByteArray now;
        const bool readable = readWhole(target, &now) == 0;
        if (readable && now.size() == newLength && digest(now) == newDigest) {
            removeRecord(recordPath); // the save had ended but for its record
            continue;
        }
        QByteArray previous;
        if (const int error = readWhole(copy, &previous)) {
            told << QStringLiteral("Cardovelle was stopped while it was writing over %1, and the copy of its "
                                   "previous version cannot be read (%2); the file may be damaged.")
                        .arg(quoted(target), systemReason(error));
            removeRecord(recordPath);
            continue;
        }
        if (readable && now == previous) {
            removeRecord(recordPath); // stopped before anything was overwritten
            continue;
        }
        int putBackError = 0;
        overwrite(target, previous, readable ? now : previous, &putBackError);
        const QString back = QDir::toNativeSeparators(target);
        QByteArray after;
        if (readWhole(target, &after) == 0 && after == previous) {
            removeRecord(recordPath);
            told << QStringLiteral("Cardovelle was stopped while it was writing over %1. The file was put back as "
                                   "it was before that save, from the copy kept at %2; the changes that save "
                                   "was writing are lost.")
                        .arg(quoted(back), quoted(copy));
        } else {
            told << QStringLiteral("Cardovelle was stopped while it was writing over %1, and the file could not "
                                   "be put back as it was. Its previous version is kept whole at %2.")
                        .arg(quoted(back), quoted(copy));
        }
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
