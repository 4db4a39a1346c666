#include "FileAccess.h"

#include "FileCalls.h"

#include <QByteArray>

#include <cerrno>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The names of the file's extended attributes, each ending in a 0 byte; empty when it
// has none or they cannot be listed.
QByteArray attributeNames(const QByteArray &path)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::listxattr(path.constData(), nullptr, 0);
        if (size <= 0)
            return {};
        QByteArray names(size, Qt::Uninitialized);
        const ssize_t got = ::listxattr(path.constData(), names.data(), size_t(names.size()));
        if (got >= 0) {
            names.truncate(got);
            return names;
        }
        if (errno != ERANGE) // else the list grew meanwhile: asked again
            return {};
    }
    return {};
}

bool attributeValue(const QByteArray &path, const char *name, QByteArray *value)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(path.constData(), name, nullptr, 0);
        if (size < 0)
            return false;
        value->resize(size);
        const ssize_t got = ::getxattr(path.constData(), name, value->data(), size_t(value->size()));
        if (got >= 0) {
            value->truncate(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

constexpr char kAccessList[] = "system.posix_acl_access";

// Whether an attribute is one the user's files carry (an access list, one of the user's
// own) rather than one the system keeps for itself (a security label), which a new file
// gets from the system and a user may not set.
bool isTheUsers(const char *name)
{
    return qstrcmp(name, kAccessList) == 0 || qstrncmp(name, "user.", 5) == 0
        || qstrcmp(name, "system.posix_acl_default") == 0;
}

// Copies every attribute but `left`; false when one of the user's could not be set.
bool copyAttributesExcept(const QString &fromPath, int to, const char *left)
{
    const QByteArray path = FileCalls::native(fromPath);
    const QByteArray names = attributeNames(path);
    QByteArray value;
    bool all = true;
    for (qsizetype at = 0; at < names.size();) {
        const char *name = names.constData() + at;
        const qsizetype length = qsizetype(qstrlen(name));
        at += length + 1;
        if (length == 0 || (left && qstrcmp(name, left) == 0))
            continue;
        const bool set = attributeValue(path, name, &value)
            && ::fsetxattr(to, name, value.constData(), size_t(value.size()), 0) == 0;
        if (!set && isTheUsers(name))
            all = false;
    }
    return all;
}

} // namespace

bool FileAccess::copy(const struct stat &from, const QString &fromPath, int to, Group group)
{
    if (::fchown(to, from.st_uid, from.st_gid) != 0) {
        const bool groupGiven = ::fchown(to, uid_t(-1), from.st_gid) == 0;
        Q_UNUSED(groupGiven); // told by the file's group below
    }
    struct stat given {};
    const bool groupKept = ::fstat(to, &given) == 0 && given.st_gid == from.st_gid;
    mode_t mode = from.st_mode & 07777;
    const bool narrow = group == Group::NarrowWhereLost && !groupKept;
    if (narrow)
        mode &= ~mode_t(S_IRWXG | S_ISGID);
    // The mode comes after the owner (a change of owner may clear some of it) and before
    // the access list, whose mask stands for the group's permissions in it.
    ::fchmod(to, mode);
    const bool attributes = copyAttributesExcept(fromPath, to, narrow ? kAccessList : nullptr);
    struct stat made {};
    return attributes && !narrow && ::fstat(to, &made) == 0 && made.st_uid == from.st_uid
        && made.st_gid == from.st_gid && (made.st_mode & 07777) == (from.st_mode & 07777);
}

void FileAccess::copyAttributes(const QString &fromPath, int to)
{
    copyAttributesExcept(fromPath, to, nullptr);
}

void FileAccess::makePrivate(int fd)
{
    ::fremovexattr(fd, kAccessList);
    ::fchmod(fd, 0600);
}
