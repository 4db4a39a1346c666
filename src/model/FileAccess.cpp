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

void copyAttributesExcept(const QString &fromPath, int to, const char *left)
{
    const QByteArray path = FileCalls::native(fromPath);
    const QByteArray names = attributeNames(path);
    QByteArray value;
    for (qsizetype at = 0; at < names.size();) {
        const char *name = names.constData() + at;
        const qsizetype length = qsizetype(qstrlen(name));
        at += length + 1;
        if (length == 0 || (left && qstrcmp(name, left) == 0))
            continue;
        if (attributeValue(path, name, &value))
            ::fsetxattr(to, name, value.constData(), size_t(value.size()), 0);
    }
}

} // namespace

void FileAccess::copy(const struct stat &from, const QString &fromPath, int to, Group group)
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
    copyAttributesExcept(fromPath, to, narrow ? kAccessList : nullptr);
}

void FileAccess::copyAttributes(const QString &fromPath, int to)
{
    copyAttributesExcept(fromPath, to, nullptr);
}
