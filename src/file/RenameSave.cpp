#include "RenameSave.h"

#include "FileAccess.h"
#include "FileCalls.h"
#include "FileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QPair>
#include <QRandomGenerator>
#include <QHash>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = SaveSteps::Step;

// The longest file name the file systems take, in bytes.
constexpr qsizetype kNameMax = FileCalls::kLongestName;
constexpr qsizetype kTempSuffixLength = 6;

QString tempPrefix(const QString &name)
{
    return RenameSave::namePrefix(name, RenameSave::tempInfix.size() + kTempSuffixLength) + RenameSave::tempInfix;
}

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
int createNamedTemp(const QString &folder, const QString &name, QString *tempPath, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = tempName(folder, name);
        const int fd =
            ::open(FileCalls::native(*tempPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the file without a name the name `to`; 0 or the error number (EEXIST when the
// name is taken).
int linkUnnamed(int fd, const QString &to)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, FileCalls::native(to).constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT) // no /proc: the call that needs no path to the file
        return FileCalls::lastError();
    if (::linkat(fd, "", AT_FDCWD, FileCalls::native(to).constData(), AT_EMPTY_PATH) == 0)
        return 0;
    return FileCalls::lastError();
}

// Gives the open file `fd` the name `to` as a second one: the very file that is held,
// whatever its name `knownAs` stands for by now. 0 or the error number (EAGAIN where the
// name no longer gives that file).
int linkOpenFile(int fd, const QString &knownAs, const QString &to)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray name = FileCalls::native(to);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return FileCalls::lastError();
    // No /proc: the name, checked to give that file.
    if (::linkat(AT_FDCWD, FileCalls::native(knownAs).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0)
        return FileCalls::lastError();
    struct stat held {};
    struct stat linked {};
    if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &linked) == 0 && FileCalls::sameFile(held, linked))
        return 0;
    ::unlink(name.constData());
    return EAGAIN;
}

std::optional<QPair<quint64, quint64>> folderId(const QString &folder)
{
    struct stat st {};
    if (::stat(FileCalls::native(folder).constData(), &st) != 0)
        return std::nullopt;
    return QPair<quint64, quint64>(quint64(st.st_dev), quint64(st.st_ino));
}

// A file of this user's that showed a folder to refuse renames, by its name and the very
// file it was (emptied once its save is over, it stays where the folder removes no name
// either).
struct RefusalShownBy
{
    QString path;
    quint64 inode = 0;
};

// The folders found in this run to refuse every rename, by their device and inode.
QHash<QPair<quint64, quint64>, RefusalShownBy> &foldersRefusingRenames()
{
    static QHash<QPair<quint64, quint64>, RefusalShownBy> folders;
    return folders;
}

// Notes that the folder refused to rename the file at `shownBy`.
void noteRefusingFolder(const QString &folder, const QString &shownBy)
{
    struct stat st {};
    const quint64 inode = ::lstat(FileCalls::native(shownBy).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    if (const auto id = folderId(folder))
        foldersRefusingRenames().insert(*id, RefusalShownBy{shownBy, inode});
}

bool refusal(int error) { return error == EPERM || error == EACCES; }

// Whether the open file (described by `st`) holds the version of one of the files at
// `paths`: it is that file, or has the same bytes.
bool holdsVersionOf(int fd, const struct stat &st, const QStringList &paths)
{
    for (const QString &path : paths) {
        const FileCalls::Fd other = FileCalls::Fd::forReading(path);
        struct stat os {};
        if (!other.isOpen() || ::fstat(other.fd(), &os) != 0 || !S_ISREG(os.st_mode))
            continue;
        if (FileCalls::sameFile(st, os))
            return true;
        bool same = false;
        if (os.st_size == st.st_size && FileCalls::sameContents(fd, other.fd(), qint64(st.st_size), &same) == 0 && same)
            return true;
    }
    return false;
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

// The paths in `folder` of the names a save of `name` gives its files on their way.
QStringList tempsOf(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isTempOf(entry, name))
            paths.append(dir.filePath(entry));
    return paths;
}

} // namespace

void RenameSave::removeLeftovers(const QString &folder, const QString &name, const struct stat *ours)
{
    for (const QString &path : tempsOf(folder, name)) {
        struct stat st {};
        if (ours && ::lstat(FileCalls::native(path).constData(), &st) == 0 && FileCalls::sameFile(st, *ours))
            ::unlink(FileCalls::native(path).constData());
        else
            removeIfUnused(path);
    }
}

void RenameSave::removeSpareCopies(const QString &folder, const QString &name, const struct stat *ours,
                                   const QStringList &versions)
{
    for (const QString &temp : tempsOf(folder, name)) {
        const QByteArray path = FileCalls::native(temp);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode) || (ours && FileCalls::sameFile(st, *ours))) {
            ::unlink(path.constData()); // a link holds no version; the file `ours` has its own name
            continue;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        const FileCalls::Fd file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat held {};
        if (!file.isOpen() || ::fstat(file.fd(), &held) != 0 || !FileCalls::sameFile(held, st))
            continue; // what cannot be told stays
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue; // still being written
        if (holdsVersionOf(file.fd(), held, versions))
            ::unlink(path.constData());
    }
}

QStringList RenameSave::unmatchedVersions(const QString &folder, const QString &name, const QStringList &versions)
{
    QStringList found;
    for (const QString &temp : tempsOf(folder, name)) {
        const QByteArray path = FileCalls::native(temp);
        const FileCalls::Fd file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat held {};
        struct stat named {};
        if (!file.isOpen() || ::fstat(file.fd(), &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid()
            || held.st_size == 0 || ::lstat(path.constData(), &named) != 0 || !FileCalls::sameFile(held, named))
            continue;
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue; // still being written
        if (!holdsVersionOf(file.fd(), held, versions))
            found << temp;
    }
    return found;
}

bool RenameSave::repeatsAVersion(int fd, const QStringList &paths)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && holdsVersionOf(fd, st, paths);
}

bool RenameSave::refusesRenames(const QString &folder)
{
    const auto id = folderId(folder);
    if (!id)
        return false;
    const auto found = foldersRefusingRenames().constFind(*id);
    if (found == foldersRefusingRenames().cend())
        return false;
    // A folder may be mended while the program runs (the mark taken off the folder a
    // layer shows): it is asked again each time it matters. The name that could not go
    // is asked first, which names nothing new; where it goes now, or went at once, an
    // empty file of the pattern asks whether a rename is let through.
    const QString shownBy = found.value().path;
    const QByteArray shown = FileCalls::native(shownBy);
    struct stat st {};
    // Only the very file of this user's that asked is asked again; anything else of that
    // name now is left as it is.
    if (!shownBy.isEmpty() && ::lstat(shown.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && quint64(st.st_ino) == found.value().inode && ::unlink(shown.constData()) != 0 && errno != ENOENT)
        return true;
    foldersRefusingRenames().remove(*id);
    const QString name = shownBy.isEmpty() ? QStringLiteral("Cardovelle")
                                           : QFileInfo(shownBy).fileName().section(tempInfix, 0, 0);
    RenameSave probe;
    const int fd = createNamedTemp(folder, name, &probe.m_tempPath, 0600);
    if (fd < 0)
        return false; // no new name can be made there: none is asked
    probe.m_fd = fd;
    probe.m_made = true;
    return probe.askFolderToRename(folder, name) != 0;
}

int RenameSave::removeEmptyLeftovers(const QString &folder, const QString &name)
{
    for (const QString &temp : tempsOf(folder, name)) {
        const QByteArray path = FileCalls::native(temp);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_size != 0)
            continue;
        const FileCalls::Fd file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat held {};
        if (!file.isOpen() || ::fstat(file.fd(), &held) != 0 || !FileCalls::sameFile(held, st) || held.st_size != 0
            || ::flock(file.fd(), LOCK_EX | LOCK_NB) != 0)
            continue; // another program's save still has it
        if (::unlink(path.constData()) == 0)
            continue;
        const int error = FileCalls::lastError();
        if (refusal(error)) {
            noteRefusingFolder(folder, temp);
            return error;
        }
    }
    return 0;
}

int RenameSave::askFolderToRename(const QString &folder, const QString &name)
{
    const QString other = tempName(folder, name);
    if (::rename(FileCalls::native(m_tempPath).constData(), FileCalls::native(other).constData()) == 0) {
        m_tempPath = other;
        return 0;
    }
    const int error = FileCalls::lastError();
    if (!refusal(error))
        return 0; // the rename that counts will tell
    m_renameRefused = true;
    // The name stays where the folder will not remove it either (discard() empties it).
    noteRefusingFolder(folder, m_tempPath);
    return error;
}

int RenameSave::createCopy(const struct stat &access, const QString &accessPath, const QString &to)
{
    const QFileInfo info(to);
    const int error = create(info.absolutePath(), info.fileName(), kPrivateUntilGiven);
    if (error == 0) {
        FileAccess::copy(access, accessPath, m_fd, FileAccess::Group::NarrowWhereLost);
        // A copy another user makes of the file (a backup of a book shared with them) is
        // that user's: the file's owner, and its group where the copy could not have it,
        // are let read it through its access list.
        FileAccess::letInTheUsersOf(access, accessPath, m_fd, false);
    }
    return error;
}

int RenameSave::copy(int source, qint64 length, const struct stat &access, const QString &accessPath,
                     const QString &to)
{
    RenameSave file;
    int error = file.createCopy(access, accessPath, to);
    if (error == 0)
        error = FileCalls::copyRange(source, 0, file.fd(), 0, length);
    if (error == 0)
        error = file.place(to);
    return error;
}

int RenameSave::prepareCopy(int source, qint64 length, const struct stat &access, const QString &accessPath,
                            const QString &to)
{
    int error = createCopy(access, accessPath, to);
    if (error == 0)
        error = FileCalls::copyRange(source, 0, m_fd, 0, length);
    if (error == 0)
        error = FileCalls::syncFile(m_fd);
    if (error == 0 && m_tempPath.isEmpty())
        error = nameBeside(to, std::nullopt);
    if (error != 0)
        discard();
    return error;
}

int RenameSave::prepareLink(int fd, const QString &knownAs, const QString &to)
{
    discard();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return FileCalls::lastError();
    const QFileInfo info(to);
    // A folder that keeps every name given in it never has this one taken away again.
    if (refusesRenames(info.absolutePath())) {
        m_renameRefused = true;
        return EPERM;
    }
    // A second name of this file that a stopped turn left goes first.
    removeSpareCopies(info.absolutePath(), info.fileName(), &st, m_versions + QStringList{to});
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString name = tempName(info.absolutePath(), info.fileName());
        error = linkOpenFile(fd, knownAs, name);
        if (error == 0)
            m_tempPath = name;
    }
    if (error != 0)
        return error;
    // Opened afresh by its new name, never a duplicate of `fd`: a lock held through
    // `fd` (a save's hold on the file) must not outlast that save in this turn's hands,
    // where it would keep the save's own write in place from the file.
    m_fd = ::open(FileCalls::native(m_tempPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat named {};
    if (m_fd < 0 || ::fstat(m_fd, &named) != 0 || !FileCalls::sameFile(named, st)) {
        error = m_fd < 0 ? FileCalls::lastError() : EAGAIN;
        discard();
    }
    return error;
}

int RenameSave::replace(const QString &to)
{
    if (m_fd < 0 || m_tempPath.isEmpty())
        return EBADF;
    const QByteArray from = FileCalls::native(m_tempPath);
    const QByteArray name = FileCalls::native(to);
    // Two names of one file: a rename between them does nothing, and the new name would
    // stay behind.
    struct stat prepared {};
    struct stat there {};
    if (::lstat(from.constData(), &prepared) == 0 && ::lstat(name.constData(), &there) == 0
        && FileCalls::sameFile(prepared, there)) {
        discard();
        return 0;
    }
    if (const int error = renameOver(m_tempPath, to))
        return error;
    m_tempPath.clear();
    ::close(std::exchange(m_fd, -1));
    const QFileInfo info(to);
    FileCalls::syncFolder(info.absolutePath());
    removeSpareCopies(info.absolutePath(), info.fileName(), nullptr, m_versions + QStringList{to});
    return 0;
}

int RenameSave::renameOver(const QString &from, const QString &to)
{
    const QByteArray source = FileCalls::native(from);
    const QByteArray name = FileCalls::native(to);
    if (::rename(source.constData(), name.constData()) == 0)
        return 0;
    const int error = FileCalls::lastError();
    struct stat there {};
    if (!refusal(error) || ::lstat(name.constData(), &there) != 0)
        return error;
    // A file system that renames no file over another (sshfs without its rename
    // extension) may still rename one to a free name: the file there steps aside under
    // a name of the pattern, the new one takes the name, and only then does the one
    // aside go. A program stopped between leaves the one aside whole under its name.
    const QString asidePath = tempName(QFileInfo(to).absolutePath(), QFileInfo(to).fileName());
    const QByteArray aside = FileCalls::native(asidePath);
    if (::lstat(aside.constData(), &there) == 0 || ::rename(name.constData(), aside.constData()) != 0)
        return error;
    if (::rename(source.constData(), name.constData()) != 0) {
        const int refused = FileCalls::lastError();
        ::rename(aside.constData(), name.constData());
        return refused;
    }
    ::unlink(aside.constData());
    return 0;
}

RenameSave::~RenameSave()
{
    discard();
}

QString RenameSave::namePrefix(const QString &name, qsizetype room)
{
    if (FileCalls::native(name).size() + room <= kNameMax)
        return name;
    const QString mark = QLatin1Char('~') + FileCalls::shortDigest(name).left(8);
    QString cut = name;
    while (!cut.isEmpty() && FileCalls::native(cut).size() + mark.size() + room > kNameMax)
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    return cut + mark;
}

int RenameSave::create(const QString &folder, const QString &name, mode_t mode)
{
    discard();
    m_renameRefused = false;
    // A folder that keeps every name given in it gets no new one that could never go.
    // An empty file of this user's that an earlier run named here and could not remove
    // tells, as it goes, whether names can go here, before a new one is made.
    if (refusesRenames(folder) || removeEmptyLeftovers(folder, name) != 0) {
        m_renameRefused = true;
        return EPERM;
    }
    m_fd = ::open(FileCalls::native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (m_fd < 0) {
        const int error = FileCalls::lastError();
        // A folder that refuses new files refuses a file without a name too.
        if (error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT)
            return error;
        errno = 0;
        m_fd = createNamedTemp(folder, name, &m_tempPath, mode);
        if (m_fd < 0)
            return FileCalls::lastError();
        // Named at once: whether that name can ever go again is asked while the file is
        // still empty, before anything else is named there.
        if (const int refused = askFolderToRename(folder, name)) {
            discard();
            return refused;
        }
    }
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    m_made = true;
    return 0;
}

int RenameSave::putInPlace(const QString &target)
{
    if (m_noReplace) {
        if (m_tempPath.isEmpty())
            return linkUnnamed(m_fd, target);
        const QByteArray from = FileCalls::native(m_tempPath);
        const QByteArray to = FileCalls::native(target);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS)
                return FileCalls::lastError();
            // A file system that cannot rename without replacing: a second name, then
            // the first one goes.
            if (::link(from.constData(), to.constData()) != 0)
                return FileCalls::lastError();
            ::unlink(from.constData());
        }
        m_tempPath.clear();
        return 0;
    }
    if (m_tempPath.isEmpty()) {
        if (!QFileInfo::exists(target)) {
            const int error = linkUnnamed(m_fd, target);
            if (error != EEXIST)
                return error;
        }
        if (const int error = nameBeside(target, Step::TempNamed))
            return error;
    }
    if (::rename(FileCalls::native(m_tempPath).constData(), FileCalls::native(target).constData()) != 0) {
        const int error = FileCalls::lastError();
        m_renameRefused = refusal(error);
        return error;
    }
    m_tempPath.clear();
    return 0;
}

int RenameSave::nameBeside(const QString &target, std::optional<Step> named)
{
    const QFileInfo info(target);
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString name = tempName(info.absolutePath(), info.fileName());
        error = linkUnnamed(m_fd, name);
        if (error == 0)
            m_tempPath = name;
    }
    if (error == 0)
        error = askFolderToRename(info.absolutePath(), info.fileName());
    if (error == 0 && named)
        error = SaveSteps::reach(*named);
    return error;
}

namespace {

// Whether a rename over the file at target (open as `held`, or -1) is sure to be
// refused, whatever is renamed: the file or its folder keeps its names (immutable,
// append-only), or a folder with the sticky bit keeps another user's file from this
// user.
bool renameOverRefused(const QString &target, int held)
{
    const QByteArray name = FileCalls::native(target);
    const FileCalls::Fd folder(::open(FileCalls::native(QFileInfo(target).absolutePath()).constData(),
                                      O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen() && FileCalls::nameIsFixed(folder.fd()))
        return true;
    if (held >= 0 && FileCalls::nameIsFixed(held))
        return true;
    struct stat file {};
    struct stat folderStat {};
    return folder.isOpen() && ::lstat(name.constData(), &file) == 0 && ::fstat(folder.fd(), &folderStat) == 0
        && FileCalls::stickyKeeps(folderStat, file);
}

} // namespace

int RenameSave::place(const QString &target, std::optional<Step> written, const std::function<void(int)> &beforeRename)
{
    m_lockFailed = false;
    m_renameRefused = false;
    int error = FileCalls::syncFile(m_fd);
    if (error == 0 && written)
        error = SaveSteps::reach(*written);
    // The old file is held shared for the rename: a write of it in place by another
    // program is never cut in two, while readers of it, who read the old file whole
    // whatever happens to its name, need not wait. A file this user cannot open no
    // save of ours can hold either.
    FileLock held;
    bool readable = false;
    if (error == 0) {
        const int wait = FileLock::waitMs();
        int taken = held.take(target, O_RDONLY, FileLock::Mode::Shared, wait);
        readable = taken == 0;
        if (taken == EACCES)
            taken = held.take(target, O_WRONLY, FileLock::Mode::Shared, wait);
        if (taken == EWOULDBLOCK || held.lockFailed())
            error = taken;
        m_lockFailed = held.lockFailed();
    }
    // Every step that may refuse the rename comes before the caller's last word: the new
    // file's name beside the old one, and whether the old one's name may be replaced.
    if (error == 0 && !m_noReplace && m_tempPath.isEmpty() && QFileInfo::exists(target))
        error = nameBeside(target, Step::TempNamed);
    if (error == 0 && !m_noReplace && QFileInfo::exists(target)
        && renameOverRefused(target, held.held() ? held.fd() : -1)) {
        m_renameRefused = true;
        error = EPERM;
    }
    if (error == 0 && beforeRename)
        beforeRename(readable && held.held() ? held.fd() : -1);
    if (error == 0)
        error = putInPlace(target);
    if (error != 0)
        return error;
    // Closed once: the data is on the disk already, and a number closed twice may by
    // then be another file's.
    ::close(std::exchange(m_fd, -1));
    held.drop();
    const QFileInfo info(target);
    FileCalls::syncFolder(info.absolutePath());
    removeLeftovers(info.absolutePath(), info.fileName());
    return 0;
}

void RenameSave::discard()
{
    // A name the folder will not take away again keeps nothing of a file made here: it
    // is emptied (never a second name of another file, which would empty that file).
    if (!m_tempPath.isEmpty() && ::unlink(FileCalls::native(m_tempPath).constData()) != 0 && m_made && m_fd >= 0) {
        [[maybe_unused]] const int emptied = ::ftruncate(m_fd, 0);
    }
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    m_tempPath.clear();
    m_made = false;
}

void RenameSave::forEachWhole(const QString &folder, const std::function<void(const QString &)> &each)
{
    const QDir records(folder);
    const QStringList entries = records.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const QString path = records.filePath(entry);
        if (entry.contains(tempInfix))
            removeIfUnused(path); // never written whole
        else
            each(path);
    }
}

void RenameSave::removeIfUnused(const QString &path)
{
    const QByteArray name = FileCalls::native(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ELOOP) // a link of that name: nothing writes through it
            ::unlink(name.constData());
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && FileCalls::sameFile(held, named))
            ::unlink(name.constData());
    }
    ::close(fd);
}
