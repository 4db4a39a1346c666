#include "FileAccess.h"

#include "FileCalls.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <grp.h>
#include <pwd.h>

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

// An access list as the system keeps it in its attribute: a version, then entries of a
// kind (tag), permissions and, for a named user or group, its number; sorted by kind and
// number.
struct AccessEntry
{
    quint16 tag = 0;
    quint16 permissions = 0;
    quint32 id = 0;
};
constexpr quint32 kAccessListVersion = 2;
constexpr quint16 kOwnerEntry = 0x01;
constexpr quint16 kUserEntry = 0x02;
constexpr quint16 kGroupOwnerEntry = 0x04;
constexpr quint16 kGroupEntry = 0x08;
constexpr quint16 kMaskEntry = 0x10;
constexpr quint16 kOtherEntry = 0x20;
constexpr quint32 kNoId = 0xFFFFFFFFu;
constexpr qsizetype kEntrySize = 8;

// The entries of an access list read by `get` (the call that reads the attribute, as
// fgetxattr or getxattr do); those the permissions `mode` stand for where there is none.
// False where the list cannot be read.
template<typename Get>
bool accessEntries(const Get &get, mode_t mode, std::vector<AccessEntry> *entries, bool *listed = nullptr)
{
    entries->clear();
    if (listed)
        *listed = false;
    QByteArray list(4 + 32 * kEntrySize, Qt::Uninitialized);
    ssize_t size = get(list.data(), size_t(list.size()));
    if (size < 0 && errno == ERANGE) {
        const ssize_t needed = get(nullptr, 0);
        if (needed > 0) {
            list.resize(needed);
            size = get(list.data(), size_t(list.size()));
        }
    }
    if (size < 0 && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    if (size >= 4 && (size - 4) % kEntrySize == 0 && qFromLittleEndian<quint32>(list.constData()) == kAccessListVersion) {
        for (qsizetype at = 4; at < size; at += kEntrySize)
            entries->push_back({qFromLittleEndian<quint16>(list.constData() + at),
                                qFromLittleEndian<quint16>(list.constData() + at + 2),
                                qFromLittleEndian<quint32>(list.constData() + at + 4)});
        if (listed)
            *listed = true;
        return true;
    }
    entries->push_back({kOwnerEntry, quint16((mode >> 6) & 7), kNoId});
    entries->push_back({kGroupOwnerEntry, quint16((mode >> 3) & 7), kNoId});
    entries->push_back({kOtherEntry, quint16(mode & 7), kNoId});
    return true;
}

// What the list lets the file's group do: its entry, held back by the mask.
quint16 groupPermissions(const std::vector<AccessEntry> &entries)
{
    quint16 group = 0;
    quint16 mask = 7;
    for (const AccessEntry &e : entries) {
        if (e.tag == kGroupOwnerEntry)
            group = e.permissions;
        else if (e.tag == kMaskEntry)
            mask = e.permissions;
    }
    return group & mask;
}

// Gives the named entry (a user's or a group's) at least the permissions.
void grant(std::vector<AccessEntry> *entries, quint16 tag, quint32 id, quint16 permissions)
{
    for (AccessEntry &e : *entries)
        if (e.tag == tag && e.id == id) {
            e.permissions |= permissions;
            return;
        }
    entries->push_back({tag, permissions, id});
}

QByteArray accessListBytes(std::vector<AccessEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const AccessEntry &a, const AccessEntry &b) {
        return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
    });
    QByteArray bytes(4 + qsizetype(entries.size()) * kEntrySize, Qt::Uninitialized);
    qToLittleEndian(kAccessListVersion, bytes.data());
    qsizetype at = 4;
    for (const AccessEntry &e : entries) {
        qToLittleEndian(e.tag, bytes.data() + at);
        qToLittleEndian(e.permissions, bytes.data() + at + 2);
        qToLittleEndian(e.id, bytes.data() + at + 4);
        at += kEntrySize;
    }
    return bytes;
}

// Whether the user is the group or one of the groups of the user.
bool isInGroup(uid_t user, gid_t group)
{
    struct passwd entry {};
    struct passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return false;
    if (found->pw_gid == group)
        return true;
    std::vector<gid_t> groups(64);
    for (int attempt = 0; attempt < 4; ++attempt) {
        int count = int(groups.size());
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0)
            return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
        groups.resize(size_t(std::max(count, int(groups.size()) * 2)));
    }
    return false;
}

} // namespace

bool FileAccess::modeLetsRead(const struct stat &st, uid_t user)
{
    if (st.st_uid == user)
        return (st.st_mode & S_IRUSR) != 0;
    if (isInGroup(user, st.st_gid))
        return (st.st_mode & S_IRGRP) != 0;
    return (st.st_mode & S_IROTH) != 0;
}

bool FileAccess::letInTheUsersOf(const struct stat &from, const QString &fromPath, int to, bool ownerWrites)
{
    struct stat st {};
    if (::fstat(to, &st) != 0)
        return false;
    const bool ownerLeftOut = st.st_uid != from.st_uid;
    const bool groupLeftOut = st.st_gid != from.st_gid;
    if (!ownerLeftOut && !groupLeftOut)
        return true;
    std::vector<AccessEntry> entries;
    const bool read = accessEntries(
        [&](void *value, size_t size) { return ::fgetxattr(to, kAccessList, value, size); }, st.st_mode, &entries);
    std::vector<AccessEntry> original;
    const QByteArray fromName = FileCalls::native(fromPath);
    const bool readOriginal = accessEntries(
        [&](void *value, size_t size) { return ::getxattr(fromName.constData(), kAccessList, value, size); },
        from.st_mode, &original);
    if (read && readOriginal) {
        // Each entry the mask stands over keeps what the mask let it have, so the new
        // mask, wide enough for the entries added, gives no one else more.
        const auto mask = std::find_if(entries.begin(), entries.end(), [](const AccessEntry &e) { return e.tag == kMaskEntry; });
        const quint16 held = mask != entries.end() ? mask->permissions : 7;
        if (mask != entries.end())
            entries.erase(mask);
        for (AccessEntry &e : entries)
            if (e.tag == kUserEntry || e.tag == kGroupOwnerEntry || e.tag == kGroupEntry)
                e.permissions &= held;
        if (ownerLeftOut)
            grant(&entries, kUserEntry, quint32(from.st_uid), ownerWrites ? 6 : 4);
        // The group gets no execution: a copy is no program.
        if (const quint16 group = groupPermissions(original) & 6; groupLeftOut && group != 0)
            grant(&entries, kGroupEntry, quint32(from.st_gid), group);
        quint16 widest = 0;
        for (const AccessEntry &e : entries)
            if (e.tag == kUserEntry || e.tag == kGroupOwnerEntry || e.tag == kGroupEntry)
                widest |= e.permissions;
        entries.push_back({kMaskEntry, widest, kNoId});
        const QByteArray bytes = accessListBytes(entries);
        if (::fsetxattr(to, kAccessList, bytes.constData(), size_t(bytes.size()), 0) == 0)
            return true;
    }
    return !ownerLeftOut || modeLetsRead(st, from.st_uid);
}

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

    // The file's access list, which the copy gets in place of the one its folder's
    // default list gave it: a folder that lets a third user read new files must not
    // open the copy of a book that is closed to that user.
    std::vector<AccessEntry> list;
    bool listed = false;
    const QByteArray fromName = FileCalls::native(fromPath);
    const bool listRead = accessEntries(
        [&](void *value, size_t size) { return ::getxattr(fromName.constData(), kAccessList, value, size); },
        from.st_mode, &list, &listed);
    const bool hadDefaults = ::fremovexattr(to, kAccessList) == 0;
    Q_UNUSED(hadDefaults);

    // The mode comes after the owner (a change of owner may clear some of it) and before
    // the access list, whose mask stands for the group's permissions in it.
    ::fchmod(to, mode);
    bool attributes = copyAttributesExcept(fromPath, to, kAccessList);
    bool listKept = !listed;
    if (listed) {
        if (narrow) {
            // The copy's group is not the file's: that group's entry grants nothing, so
            // its members get no more than they had, while every other entry (the
            // denials of named users among them) stays as the file has it.
            for (AccessEntry &e : list)
                if (e.tag == kGroupOwnerEntry)
                    e.permissions = 0;
        }
        const QByteArray bytes = accessListBytes(list);
        listKept = ::fsetxattr(to, kAccessList, bytes.constData(), size_t(bytes.size()), 0) == 0;
    }
    if (!listRead || !listKept) {
        // An access list that cannot be read or given (a file system without them) may
        // hold denials the permissions alone would open: the copy is then its owner's
        // alone, narrowed rather than widened.
        ::fremovexattr(to, kAccessList);
        ::fchmod(to, mode & ~mode_t(S_IRWXG | S_IRWXO | S_ISGID));
        attributes = false;
    }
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
