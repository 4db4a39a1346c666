#include "SafeSaveFile.h"

#include "BackupTurn.h"
#include "FileAccess.h"
#include "FileCalls.h"
#include "InPlaceWrite.h"
#include "SafeReadFile.h"
#include "SupportPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = SaveSteps::Step;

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

QString quoted(const QString &text) { return QLatin1Char('"') + FileCalls::shownName(text) + QLatin1Char('"'); }

// Whether this user may write the file at path (a regular file), without opening
// anything that is no file.
bool writable(const QString &path)
{
    const FileCalls::Fd probe(::open(FileCalls::native(path).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    return probe.isOpen() && QFileInfo(path).isFile();
}

// A file of this user's written over in place is made private before anything of it is.
void makePrivate(const QString &path)
{
    if (const FileCalls::Fd file = FileCalls::Fd::forReading(path); file.isOpen())
        FileAccess::makePrivate(file.fd());
}

// Who a file belongs to, as the user is told: "alice (group staff)".
QString ownersOf(const struct stat &st)
{
    const QString user = FileCalls::userName(st.st_uid);
    const QString group = FileCalls::groupName(st.st_gid);
    return QStringLiteral("%1 (group %2)").arg(quoted(user), quoted(group));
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

bool SafeSaveFile::writePrivateFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    SafeSaveFile file(path, InPlace::Allowed);
    file.setPrivate();
    if (file.open(WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

bool SafeSaveFile::writeCopy(const QString &path, int source, qint64 length, const QString &accessPath,
                             QString *reason)
{
    // The mode and group come from the file the copy is read from, not from what its
    // name may stand for by now.
    struct stat access {};
    int error = ::fstat(source, &access) == 0 ? 0 : FileCalls::lastError();
    if (error == 0)
        error = RenameSave::copy(source, length, access, accessPath, path);
    if (error != 0 && reason)
        *reason = error == EWOULDBLOCK ? busyReason(path) : FileCalls::systemReason(error);
    return error == 0;
}

bool SafeSaveFile::fail(const QString &reason)
{
    m_failed = true;
    setErrorString(reason);
    return false;
}

// A failed step is told by the system's reason for its error ("No space left on device").
bool SafeSaveFile::failWith(int error)
{
    return fail(FileCalls::systemReason(error));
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
    m_written = 0;
    m_inPlace = false;
    m_because = InPlaceBecause::FolderRefusesNewFiles;
    m_owners.clear();
    m_backupProblem.clear();
    m_pending.clear();

    // A link is written through: the file it names gets the new contents.
    const QFileInfo named(m_path);
    if (named.isSymLink())
        m_target = named.exists() ? named.canonicalFilePath() : named.symLinkTarget();
    const QFileInfo target(m_target);
    if (target.isDir())
        return failWith(EISDIR);
    // Only a regular file is written: a new file renamed over a device or a named pipe
    // (the link's or the name's own) would put it out of the system for good.
    if (struct stat named {}; ::stat(FileCalls::native(m_target).constData(), &named) == 0 && !S_ISREG(named.st_mode))
        return fail(SafeReadFile::notAFileReason(named.st_mode));
    // A file that no one may write over or replace is refused before anything is made
    // for it.
    if (const QString marked = markedRefusal(); !marked.isEmpty())
        return fail(marked);

    // A new file that is to take the old one's access is this user's alone until it has
    // it; a file with no previous version gets what the folder gives new files.
    struct stat existing {};
    const bool replaces = ::stat(FileCalls::native(m_target).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    // A folder marked append-only or immutable keeps every name given in it for good:
    // a new file named there beside the old one could never be removed again, nor take
    // the old one's place. No file is named there: the file itself is written over in
    // place where the caller allows it, or it is not saved, and the user hears why.
    m_folderMark = FileCalls::nameMarkAt(target.absolutePath(), true);
    if (m_folderMark != FileCalls::NameMark::None) {
        if (!replaces || !m_allowInPlace || !writable(m_target))
            return fail(QStringLiteral("Cardovelle names no file where it could never be removed again, and %1, so "
                                       "it was not saved there.")
                            .arg(FileCalls::markedText(target.absolutePath(), m_folderMark, true))
                        + (m_refusalAdvice.isEmpty() ? QString() : QLatin1Char(' ') + m_refusalAdvice));
        m_inPlace = true;
        m_because = InPlaceBecause::FolderKeepsNames;
        if (const int spoolError = InPlaceWrite::createSpool(&m_file))
            return fail(refusal(FileCalls::systemReason(spoolError)));
        if (m_private)
            makePrivate(m_target);
    } else if (const int error = m_file.create(target.absolutePath(), target.fileName(),
                                               replaces ? RenameSave::kPrivateUntilGiven : mode_t(0666))) {
        // The folder refuses new files. The file itself may still be writable: then
        // it is written over in place, when the caller allows it, its new contents
        // gathered first in a spool of the program's own.
        const bool refused = error == EACCES || error == EPERM;
        if (!refused || !m_allowInPlace || !writable(m_target))
            return failWith(error);
        m_inPlace = true;
        m_folderError = error;
        // A folder that takes a new file but renames none keeps its name for good: the
        // one that asked could not be removed again, and no more are made there.
        if (m_file.renameRefused())
            m_because = InPlaceBecause::FolderRefusesRename;
        if (const int spoolError = InPlaceWrite::createSpool(&m_file))
            return fail(refusal(FileCalls::systemReason(spoolError)));
        if (m_private)
            makePrivate(m_target);
    } else {
        if (const int stop = reachStep(Step::TempCreated)) {
            cancelWriting();
            return failWith(stop);
        }
        // The new file takes the old one's owner, group, permissions, access list and
        // attributes, so a save changes nothing but the contents. Where it cannot (the
        // file is another user's, or its group one the user is not in), it would
        // change hands: the file is written over in place instead, which keeps all of
        // it, or left as it is.
        struct stat st {};
        if (::stat(FileCalls::native(m_target).constData(), &st) == 0 && S_ISREG(st.st_mode)
            && !FileAccess::copy(st, m_target, m_file.fd(), FileAccess::Group::KeepMode) && !m_private
            && !keepAccessInPlace(st))
            return false;
        if (m_private && !m_inPlace)
            FileAccess::makePrivate(m_file.fd());
    }
    m_saving.emplace();
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 SafeSaveFile::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    if (!m_wroteAny) {
        m_wroteAny = true;
        m_pending.reserve(kWriteSize + 64 * 1024);
        if (!m_inPlace)
            if (const int error = reachStep(Step::TempWriting)) {
                failWith(error);
                return -1;
            }
    }
    // A piece as large as a write goes out as it is: a whole support file handed over
    // at once is not copied first.
    if (m_pending.isEmpty() && size >= kWriteSize) {
        const int error = FileCalls::writeAll(m_file.fd(), data, size);
        m_written += size;
        return error == 0 || failWith(error) ? size : -1;
    }
    // Writers hand over a recipe block at a time: the bytes are gathered into writes
    // of a good size.
    m_pending.append(data, size);
    if (m_pending.size() >= kWriteSize && !writePending())
        return -1;
    return size;
}

bool SafeSaveFile::keepAccessInPlace(const struct stat &old)
{
    m_file.discard();
    m_because = InPlaceBecause::AccessNotKept;
    m_owners = ownersOf(old);
    if (!m_allowInPlace || !writable(m_target))
        return fail(QStringLiteral("It belongs to %1, which a new file that Cardovelle writes in its place would not "
                                   "keep, so it was not written over.")
                        .arg(m_owners)
                    + (m_refusalAdvice.isEmpty() ? QString() : QLatin1Char(' ') + m_refusalAdvice));
    m_inPlace = true;
    if (const int spoolError = InPlaceWrite::createSpool(&m_file))
        return fail(refusal(FileCalls::systemReason(spoolError)));
    return true;
}

bool SafeSaveFile::writePending()
{
    const int error = FileCalls::writeAll(m_file.fd(), m_pending.constData(), m_pending.size());
    m_written += m_pending.size();
    m_pending.resize(0); // keeps its room for the next bytes
    return error == 0 || failWith(error);
}

void SafeSaveFile::cancelWriting()
{
    m_file.discard();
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
    if (m_failed || !writePending()) {
        cancelWriting();
        return false;
    }
    if (m_inPlace) {
        const bool written = commitInPlace();
        cancelWriting();
        m_committed = written;
        if (written)
            removeLeftovers();
        return written;
    }

    // The hook is kept past the rename's last check: a rename the system then refuses
    // goes on in place, where what the hook made ready for a rename (a second name of
    // the old file, which a write in place would take along) is made ready again.
    const int error = m_file.place(m_target, Step::TempWritten, [this](int held) {
        if (m_beforeReplacing)
            m_beforeReplacing(held, held >= 0 ? FileCalls::lengthOf(held) : -1, false);
    });
    if (error == 0)
        m_beforeReplacing = {};
    if (error != 0 && m_file.renameRefused() && m_allowInPlace && writable(m_target)) {
        // The rename over the old file is refused where the user may still write it: a
        // folder with the sticky bit keeps another user's file from being replaced,
        // and some file systems replace no file by a rename (sshfs without its rename
        // extension, a layer over an append-only folder). The new file, whole, is
        // written over the old one in place, and then goes.
        m_inPlace = true;
        m_because = InPlaceBecause::FolderRefusesRename;
        m_folderError = error;
        const bool written = commitInPlace();
        cancelWriting();
        m_committed = written;
        if (written)
            removeLeftovers();
        return written;
    }
    if (error != 0) {
        cancelWriting();
        // Marked while the new contents were written.
        if (error == EPERM && m_file.renameRefused())
            if (const QString marked = markedRefusal(); !marked.isEmpty())
                return fail(marked);
        if (m_file.lockFailed())
            return fail(FileLock::cannotLock(m_target, error));
        if (m_file.renameRefused())
            return fail(QStringLiteral("Its folder %1 does not let Cardovelle replace it (%2), so it was not saved.")
                            .arg(quoted(QFileInfo(m_target).absolutePath()), FileCalls::systemReason(error))
                        + (m_refusalAdvice.isEmpty() ? QString() : QLatin1Char(' ') + m_refusalAdvice));
        return error == EWOULDBLOCK ? fail(busyReason(m_target)) : failWith(error);
    }
    m_committed = true;
    QIODevice::close();
    reachStep(Step::Renamed);
    m_saving.reset();
    return true;
}

void SafeSaveFile::removeLeftovers() const
{
    // A save in place that was killed while its new contents lay beside the file (the
    // rename over it refused) left them there; a save that replaces the file removes
    // such files as it renames, one in place once it is written.
    const QFileInfo target(m_target);
    RenameSave::removeLeftovers(target.absolutePath(), target.fileName());
}

QString SafeSaveFile::becauseText() const
{
    const QString folder = quoted(QFileInfo(m_target).absolutePath());
    switch (m_because) {
    case InPlaceBecause::FolderRefusesNewFiles:
        return QStringLiteral("its folder %1 does not let Cardovelle add files (%2)")
            .arg(folder, FileCalls::systemReason(m_folderError));
    case InPlaceBecause::FolderRefusesRename:
        return QStringLiteral("its folder %1 does not let Cardovelle replace it (%2)")
            .arg(folder, FileCalls::systemReason(m_folderError));
    case InPlaceBecause::FolderKeepsNames:
        return FileCalls::markedText(QFileInfo(m_target).absolutePath(), m_folderMark, true);
    case InPlaceBecause::AccessNotKept:
        break;
    }
    return QStringLiteral("it belongs to %1, which a new file that Cardovelle writes in its place would not keep")
        .arg(m_owners);
}

QString SafeSaveFile::refusal(const QString &why) const
{
    QString text = QStringLiteral("It could not be written over in place: %1, and no safe copy of its previous "
                                  "version could be kept in %2 (%3), so it was not written over.")
                       .arg(becauseText(), quoted(SupportPaths::safeCopiesFolder()), why);
    if (!m_refusalAdvice.isEmpty())
        text += QLatin1Char(' ') + m_refusalAdvice;
    return text;
}

QString SafeSaveFile::markedRefusal() const
{
    const FileCalls::NameMark mark = FileCalls::nameMarkAt(m_target, false);
    if (mark == FileCalls::NameMark::None)
        return QString();
    QString text = FileCalls::markedText(QFileInfo(m_target).fileName(), mark, false) + QStringLiteral(", so it was not saved.");
    if (!m_refusalAdvice.isEmpty())
        text += QLatin1Char(' ') + m_refusalAdvice;
    return text;
}

QString SafeSaveFile::besideRefusal(const QString &why) const
{
    struct stat st {};
    const QString owner = ::stat(FileCalls::native(m_target).constData(), &st) == 0
        ? quoted(FileCalls::userName(st.st_uid))
        : QStringLiteral("another user");
    QString text = QStringLiteral("It belongs to %1, and Cardovelle writes over another user's file only after keeping "
                                  "a copy of its previous version beside it, for its owner to have it put back should "
                                  "the save be stopped. No such copy could be kept in %2 (%3), so it was not written "
                                  "over.")
                       .arg(owner, quoted(QFileInfo(m_target).absolutePath()), why);
    if (!m_refusalAdvice.isEmpty())
        text += QLatin1Char(' ') + m_refusalAdvice;
    return text;
}

bool SafeSaveFile::commitInPlace()
{
    InPlaceWrite write(m_target);
    write.protectBackup(m_backup);
    if (m_beforeReplacing)
        write.setBeforeOverwriting([hook = std::exchange(m_beforeReplacing, {})](int held, qint64 length) {
            hook(held, length, true);
        });
    const bool written = write.write(m_file.fd(), m_written);
    for (const QString &told : write.told())
        pendingNotices().append({m_path, told});
    m_backupProblem = write.backupProblem();
    switch (write.failure()) {
    case InPlaceWrite::Failure::None:
        break;
    case InPlaceWrite::Failure::Busy:
        return fail(busyReason(m_target));
    case InPlaceWrite::Failure::NoSafeCopy:
        return fail(refusal(write.why()));
    case InPlaceWrite::Failure::NoCopyBeside:
        return fail(besideRefusal(write.why()));
    case InPlaceWrite::Failure::Write:
        return fail(write.why());
    }
    if (!written)
        return failWith(EIO);
    m_safeCopy = write.safeCopy();
    queueNotice();
    return true;
}

void SafeSaveFile::queueNotice()
{
    if (toldInPlace().contains(m_target))
        return;
    toldInPlace().insert(m_target);
    pendingNotices().append(
        {m_path, QStringLiteral("%1 was saved by writing over it, because %2. Before each such save a whole copy of "
                                "the previous version is kept at %3; a save that fails puts it back.")
                     .arg(quoted(QFileInfo(m_target).fileName()), becauseText(), quoted(m_safeCopy))});
}

QList<SafeSaveFile::Notice> SafeSaveFile::takeNotices()
{
    return std::exchange(pendingNotices(), {});
}

QString SafeSaveFile::safeCopyPathFor(const QString &path)
{
    return InPlaceWrite::safeCopyPathFor(path);
}

QStringList SafeSaveFile::recoverInterruptedSaves()
{
    const QStringList told = InPlaceWrite::recoverInterruptedSaves();
    // Once every file written over in place is whole again, the turns of backups that
    // stopped saves made ready end, or are dropped, by what those files hold now.
    return told + BackupTurn::settleAll();
}

void SafeSaveFile::addNotice(const QString &path, const QString &text)
{
    pendingNotices().append({path, text});
}
