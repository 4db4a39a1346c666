#pragma once

#include <QString>

#include <sys/types.h>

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
    // system or the user may not set is left out. Answers whether `to` has it all: the
    // owner, group and mode, and every attribute of the user's (the access list, the
    // user's own; not the labels the system keeps itself). Where it has not, a save
    // must not put it in the old file's place: the file would change hands.
    static bool copy(const struct stat &from, const QString &fromPath, int to, Group group);

    // Makes the open file its user's alone: mode 0600 and no access list.
    static void makePrivate(int fd);

    // For a copy that another user makes of the file `from` describes (at fromPath): the
    // open copy `to` is that user's, and where its group could not be the file's, it
    // lost the group's permissions (copy() with NarrowWhereLost). Its access list is
    // given entries that let in the file's owner (to read it, and to write it where
    // `ownerWrites`) and the file's group (as the file lets it); what every other user
    // may do stays as it was (entries the list's mask held back stay held back). The
    // copy is then no more open than the file. Answers whether the file's owner may read
    // the copy now: by that entry or, where the file system keeps no access lists,
    // through the copy's group or its permissions for others.
    static bool letInTheUsersOf(const struct stat &from, const QString &fromPath, int to, bool ownerWrites);
    // Whether the user may read the file `st` describes by its owner, group and
    // permissions (the access list left aside).
    static bool modeLetsRead(const struct stat &st, uid_t user);

    // The extended attributes alone, each one the file system takes.
    static void copyAttributes(const QString &fromPath, int to);
};
