#pragma once

#include <QString>

struct stat;

// Who may read and write a file: its owner, group, permissions, access control list and
// other extended attributes. A save changes nothing but a file's contents, so the new
// file that takes the old one's place gets all of these first; a backup is no more
// open than the book it copies.
class FileAccess
{
public:
    enum class Group {
        // The file keeps its permissions whatever group it could be given (the new
        // version of a file: it is no more open than the user's save made it before).
        KeepMode,
        // A file that cannot be given the group of the one it copies loses the group's
        // permissions and the access list, which would grant them to another group.
        NarrowWhereLost,
    };

    // Gives the open file `to` the owner, group and permissions of the file `from`
    // describes, then the extended attributes (the access list among them) of the file
    // at fromPath. Another user's file cannot keep its owner; it keeps its group where
    // the user belongs to it (a group's shared book stays the group's). What the file
    // system or the user may not set is left out: the save goes on without it.
    static void copy(const struct stat &from, const QString &fromPath, int to, Group group);

    // The extended attributes alone, each one the file system takes.
    static void copyAttributes(const QString &fromPath, int to);
};
