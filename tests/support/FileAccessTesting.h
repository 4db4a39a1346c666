#pragma once

// Who may read a file, as the tests of shared books set it and look at it: the users
// and groups they act as, the access list the system keeps in an extended attribute,
// and the file's owner and mode.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>

namespace sharedfiles {

// Users and a group the tests act as, none of them root: the owner of a shared book, a
// member of its group (with a group of its own), the group, and a user of no group.
constexpr uid_t kOwner = 41001;
constexpr uid_t kMember = 41002;
constexpr gid_t kMemberGroup = 41002;
constexpr gid_t kSharingGroup = 41010;
constexpr uid_t kNobody = 65534;

// The attribute that holds a file's access list.
constexpr char kAccessList[] = "system.posix_acl_access";

// An access list as the system keeps it: the owner may read and write, the user
// `reader` too, the group may read, others nothing (getfacl: user::rw-, user:N:rw-,
// group::r--, mask::rw-, other::---). A narrower `mask` holds the user and the group
// back to it (mask::r--: the user may only read).
inline QByteArray accessListSharedWith(uid_t reader, quint16 mask = 6)
{
    QByteArray bytes;
    const auto put32 = [&bytes](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        char b[4];
        qToLittleEndian(tag, b);
        qToLittleEndian(permissions, b + 2);
        bytes.append(b, 4);
        put32(id);
    };
    constexpr quint32 none = 0xFFFFFFFFu;
    put32(2); // the format's version
    entry(0x01, 6, none);   // the owner
    entry(0x02, 6, reader); // one more user
    entry(0x04, 4, none);   // the group
    entry(0x10, mask, none); // the mask
    entry(0x20, 0, none);   // others
    return bytes;
}

// The extended attribute `name` of the file; empty where it has none.
inline QByteArray attribute(const QString &path, const char *name)
{
    const QByteArray file = QFile::encodeName(path);
    const ssize_t size = ::getxattr(file.constData(), name, nullptr, 0);
    if (size < 0)
        return {};
    QByteArray value(size, '\0');
    value.truncate(std::max<ssize_t>(0, ::getxattr(file.constData(), name, value.data(), size_t(value.size()))));
    return value;
}

inline QByteArray accessListOf(const QString &path)
{
    return attribute(path, kAccessList);
}

// False where the file system keeps no such attribute.
inline bool setAttribute(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

inline struct stat statOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A folder on another file system than the scratch folder, for a book reached through a
// link from there (its backup beside the link is then a copy): none where /dev/shm is
// not one.
inline std::unique_ptr<QTemporaryDir> folderOnAnotherDisk(const QString &scratch)
{
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/cardovelle-XXXXXX"));
    if (!dir->isValid() || statOf(dir->path()).st_dev == statOf(scratch).st_dev)
        return nullptr;
    return dir;
}

} // namespace sharedfiles
