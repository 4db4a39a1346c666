#include "RenameSave.h"

#include "FileAccess.h"
#include "FileCalls.h"
#include "FileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = SaveSteps::Step;

// The longest file name the file systems take, in bytes.
constexpr qsizetype kNameMax = NAME_MAX;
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

} // namespace

void RenameSave::removeLeftovers(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (isTempOf(entry, name))
            removeIfUnused(dir.filePath(entry));
}

int RenameSave::copy(int source, qint64 length, const struct stat &access, const QString &accessPath,
                     const QString &to)
{
    const QFileInfo info(to);
    RenameSave file;
    int error = file.create(info.absolutePath(), info.fileName(), kPrivateUntilGiven);
    if (error == 0) {
        FileAccess::copy(access, accessPath, file.fd(), FileAccess::Group::NarrowWhereLost);
        // A copy another user makes of the file (a backup of a book shared with them) is
        // that user's: the file's owner, and its group where the copy could not have it,
        // are let read it through its access list.
        FileAccess::letInTheUsersOf(access, accessPath, file.fd(), false);
        error = FileCalls::copyRange(source, 0, file.fd(), 0, length);
    }
    if (error == 0)
        error = file.place(to);
    return error;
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
    }
    ::flock(m_fd, LOCK_EX | LOCK_NB);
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
        const QFileInfo info(target);
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            const QString name = tempName(info.absolutePath(), info.fileName());
            error = linkUnnamed(m_fd, name);
            if (error == 0)
                m_tempPath = name;
        }
        if (error != 0)
            return error;
        if (const int stop = SaveSteps::reach(Step::TempNamed))
            return stop;
    }
    if (::rename(FileCalls::native(m_tempPath).constData(), FileCalls::native(target).constData()) != 0) {
        m_renameRefused = true;
        return FileCalls::lastError();
    }
    m_tempPath.clear();
    return 0;
}

int RenameSave::place(const QString &target, std::optional<Step> written, const std::function<void(int)> &beforeRename)
{
    m_lockFailed = false;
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
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_tempPath.isEmpty())
        ::unlink(FileCalls::native(m_tempPath).constData());
    m_tempPath.clear();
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
