#pragma once

#include "SaveSteps.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <optional>

struct stat;

// A new file written beside the file it is to replace, then renamed over it: neither a
// failed write nor the end of the program at any moment leaves the old file broken.
//
// Where the system allows, the new file has no name until it takes its place, so a
// program killed before leaves nothing of it; elsewhere, and for the moment of the
// rename, it is named "<name>.cvsave-XXXXXX" (the name cut short and marked with a hash
// of it where the whole would be too long for the file system). A file of that pattern
// is what a save that never ended left behind: the next save of the same file that
// succeeds removes it, unless another program still writes it (it holds its own lock
// while it is written). The rename takes the old file's lock (FileLock) first, so it
// never lands in the middle of another program's write of that file in place.
class RenameSave
{
public:
    RenameSave() = default;
    // A new file not put in place is dropped.
    ~RenameSave();
    RenameSave(const RenameSave &) = delete;
    RenameSave &operator=(const RenameSave &) = delete;

    // Creates the new file for `name` in the folder, open for reading back too, and
    // locked while it is written. 0 or the error number (a folder that refuses new
    // files: EACCES, EPERM, EROFS...). A file that is to take another's access
    // (kPrivateUntilGiven) is its user's alone until it is given it: no other user
    // opens it meanwhile by its name, nor through the folder's default access list.
    static constexpr mode_t kPrivateUntilGiven = 0600;
    int create(const QString &folder, const QString &name, mode_t mode = 0666);
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    // Flushes the new file to the disk and puts it in the place of `target` (reaching
    // the step `written` between the two, when given); then the folder's entry is
    // flushed and what unfinished saves of that file left behind goes. 0, EWOULDBLOCK
    // when another program holds the old file, or the error number (lockFailed(): of a
    // lock call that failed); the new file is then left open, to be dropped or read
    // back. `beforeRename`, when given, is called once the old file is held, the new
    // one named beside it and every check that may refuse the rename passed, just
    // before the rename, with the old file open for reading (-1 where there is none or
    // it cannot be read): the last moment at which it is still in place.
    int place(const QString &target, std::optional<SaveSteps::Step> written = std::nullopt,
              const std::function<void(int)> &beforeRename = {});
    // The system refused to rename the new file (EPERM or EACCES): over the old file (a
    // folder with the sticky bit lets the user add files but not replace another
    // user's; a file or folder marked immutable or append-only keeps its name; sshfs
    // without its rename extension replaces no file by a rename), or at all, which a
    // folder is asked as soon as a new file has a name in it (a file system over an
    // append-only folder that does not show the mark). Known before the rename where
    // it can be; no other failure is a refusal.
    bool renameRefused() const { return m_renameRefused; }
    // Whether a folder was found, in this run, to refuse every rename of a file in it:
    // every name given there stays for good, so no save names a file there again.
    static bool refusesRenames(const QString &folder);

    // The steps of a file that is to take another's name only once something else is
    // done (a book's backups, each of which must stay whole under its name at every
    // moment): it is made whole and flushed under a name of its own beside `to` first,
    // and renamed over `to`, which replaces the file there at once, later (replace()).
    // A file prepared and never put in place is dropped with this object.
    //
    // A copy of the first `length` bytes of the open file `source`, with the access
    // `copy()` gives. 0 or the error number.
    int prepareCopy(int source, qint64 length, const struct stat &access, const QString &accessPath,
                    const QString &to);
    // A second name of the open file `fd` (found at `knownAs`, where the system cannot
    // name an open file otherwise): no copy. 0 or the error number (EPERM, EMLINK,
    // EOPNOTSUPP, EXDEV or EAGAIN where the file cannot have that name: a copy can).
    int prepareLink(int fd, const QString &knownAs, const QString &to);
    // Renames the prepared file over `to` (renameOver), flushes the folder's entry and removes what
    // stopped turns of that name left and no version needs (removeSpareCopies). 0 or
    // the error number; the file stays prepared.
    int replace(const QString &to);
    // The files whose versions a file a stopped turn left under a name of the pattern
    // may repeat, beside the file it was to replace: only one that repeats a version
    // they hold goes (removeSpareCopies).
    void setVersionsKept(const QStringList &paths) { m_versions = paths; }
    // Renames the file at `from` over the file at `to`. Where the system renames no file
    // over another but renames one to a free name (sshfs without its rename extension),
    // the file at `to` steps aside first and goes once `from` has its name: for a name
    // whose version may go, as a rename over it would make it go. 0 or the error number
    // (the rename's, where neither way could be taken; the file at `to` is then as it was).
    static int renameOver(const QString &from, const QString &to);
    // The name of its own that the prepared file has until it is put in place.
    QString preparedPath() const { return m_tempPath; }
    // The lock of the old file could not be taken for another reason than another
    // program's hold (the error place() answered is the lock call's).
    bool lockFailed() const { return m_lockFailed; }

    // The new file only ever takes a free name: place() answers EEXIST where the name
    // is taken, whoever's file stands there, rather than replace it.
    void setNoReplace() { m_noReplace = true; }

    // Drops a new file that did not take its place.
    void discard();

    // What names made from a file's name begin with: the name itself, or, where the
    // name and `room` more bytes would not fit in a file name, its first letters
    // followed by "~" and a hash of the whole name (so two long names that begin alike
    // still differ).
    static QString namePrefix(const QString &name, qsizetype room);
    // The name pattern of the new files: the file's name followed by this and six
    // letters or digits.
    static inline const QString tempInfix = QStringLiteral(".cvsave-");
    // Removes a file that a save left behind, unless a program is still writing it (it
    // holds its lock) or it cannot be told (it cannot be opened).
    static void removeIfUnused(const QString &path);
    // Hands each file of the folder that was written whole (a record of a save) to
    // `each`; one of the pattern that a stopped save left unnamed goes instead.
    static void forEachWhole(const QString &folder, const std::function<void(const QString &path)> &each);
    // Removes what saves of the file `name` in that folder left behind when they never
    // ended: only names of the program's own pattern, and none another program still
    // writes. A second name of the file `ours` describes (a turn of backups made it and
    // was stopped: nothing writes through such a name) goes though that file is held.
    static void removeLeftovers(const QString &folder, const QString &name, const struct stat *ours = nullptr);
    // What stopped turns of backups left under names of `name`'s pattern holds a
    // version that had a name, which the turn's record (kept by the program that made
    // it, and perhaps by another user) may still be waiting to give back: a file goes
    // only where no version needs it, being a second name of the file `ours`
    // describes, or the same file as, or the same bytes as, one of the files at
    // `versions`. Anything else stays, whoever's it is; so does one that another
    // program still writes.
    // Whether the open file holds the version of one of the files at `paths`: it is
    // that file, or has the same bytes.
    static bool repeatsAVersion(int fd, const QStringList &paths);
    static void removeSpareCopies(const QString &folder, const QString &name, const struct stat *ours,
                                  const QStringList &versions);
    // The files of `name`'s pattern in the folder that are this user's, that no program
    // still writes, and that hold a version none of the files at `versions` holds: what
    // a stopped turn of backups left under names of its own where no record of it could
    // be kept or read.
    static QStringList unmatchedVersions(const QString &folder, const QString &name, const QStringList &versions);

    // Writes the first `length` bytes of the open file `source` as the file at `to`,
    // through a buffer of a fixed size, with the owner, group, permissions, access list
    // and attributes of the file `access` describes (found at accessPath); where its
    // group cannot be kept the copy loses the group's permissions (FileAccess), so it
    // is no more open than the file it copies. A copy that is another user's than the
    // file's lets the file's owner (and its group, where it lost it) read it through its
    // access list. 0 or the error number.
    static int copy(int source, qint64 length, const struct stat &access, const QString &accessPath,
                    const QString &to);

private:
    int putInPlace(const QString &target);
    // Gives the new file, which has no name yet, one of the pattern beside `target`
    // (reaching `named` then, when given). 0 or the error number.
    int nameBeside(const QString &target, std::optional<SaveSteps::Step> named);
    // Creates the new file for `to` and gives it `copy()`'s access; 0 or the error.
    int createCopy(const struct stat &access, const QString &accessPath, const QString &to);

    // Gives the new file, named m_tempPath, another name of the pattern beside it: a
    // folder that refuses that refuses every rename (refusesRenames()). 0 or the error.
    int askFolderToRename(const QString &folder, const QString &name);
    // Removes the empty files of this user's, of the pattern of `name`, that saves
    // which found the folder refusing left there; 0, or the error where the folder
    // refuses to remove them too (it is then known to keep every name).
    static int removeEmptyLeftovers(const QString &folder, const QString &name);

    int m_fd = -1;
    QString m_tempPath; // empty while the file has no name
    QStringList m_versions;
    bool m_made = false; // the open file was made by create(), not a second name
    bool m_renameRefused = false;
    bool m_lockFailed = false;
    bool m_noReplace = false;
};
