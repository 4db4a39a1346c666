#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include <sys/types.h>

class RenameSave;
struct SaveRecord;
struct stat;

// Writes a file over in place, for a folder that refuses new files while the file itself
// may be written (the folder belongs to another user), or that lets the file be written
// but not replaced (a shared folder with the sticky bit): there is no room for a new
// file in its place. Only with safeguards:
//  - the file is held (FileLock, exclusively) from the first byte read to the last
//    written: another program's save of it waits, and so does any reader of it;
//  - a whole copy of the previous file is first kept in the safe-copies folder
//    (SupportPaths::safeCopiesFolder, which only its user may read), read back from the
//    disk and compared before it counts;
//  - a record of the write (SaveRecord) goes beside it before the first old byte is
//    overwritten;
//  - the room for the new contents is reserved before that, so a disk too full for them
//    leaves the file untouched;
//  - a write that fails puts the previous contents back, from the safe copy.
// The new contents come from a spool file of the caller's (made by createSpool, in the
// safe-copies folder) and pass, as the old ones do, through a buffer of a fixed size:
// a book is never held whole in memory.
//
// Until its last write the file's first bytes are a mark that says it is being written
// and by which user, so that any reader, of any user, refuses it half written
// (isUnfinished); its own first bytes are written last.
//
// A program killed while it writes over a file leaves the record behind; the next start
// (recoverInterruptedSaves) puts the previous contents back from the safe copy, but only
// over the very file that save left (the same file, every unit of it old or new
// contents); a file changed or replaced since by other means is left as it is, and its
// older version is kept under a name of its own.
//
// The safe copy and the record are the writer's alone. Where the file belongs to
// another user (a book shared with the writer), its owner must not depend on the
// writer's next start to have it back: the previous version is also kept beside the
// file, with the record, each no more open than the file and readable by its owner
// ("<name>.cvprevious-<number>" and "<name>.cvrecord-<number>", after the writer's
// number), and any user's program that meets the file half written, may write it and
// finds no program writing it, puts it back from there (recoverBeside), checking first
// that it is still the file that save left. Where no such copy can be kept beside it
// (its folder refuses new files), such a file is not written over at all.
class InPlaceWrite
{
public:
    enum class Failure {
        None,
        Busy,       // another program holds the file
        NoSafeCopy, // the file was not touched: no safe copy could be kept (why())
        NoCopyBeside, // the file was not touched: it is another user's, and no copy of its
                      // previous version could be kept beside it for them (why())
        Write,      // the write failed (why()); the file was put back unless why() says not
    };

    explicit InPlaceWrite(const QString &target);

    // A file that must keep the previous contents (a book's backup), which may be a
    // second name (a hard link) of the file written over and would take the new
    // contents along: before anything is written, such a second name is made a copy of
    // the previous contents, with the book's permissions. Whether that worked does not
    // change the write; backupProblem() says why it did not.
    void protectBackup(const QString &path) { m_backup = path; }
    // Called once every check that may refuse the write has passed (the safe copy, the
    // copy beside the file and the record are kept, the room for the new contents is
    // reserved) and before anything of the file is written over or its backup
    // separated, with the file open and held and the length of its previous contents
    // (reserving the room may have made the file longer, with zeros, where the file
    // system cannot reserve it otherwise): the point after which the write changes
    // anything. A book's backups are made ready here, so a refused write leaves them as
    // they were.
    void setBeforeOverwriting(std::function<void(int, qint64)> hook) { m_beforeOverwriting = std::move(hook); }

    // Writes the `length` bytes of the open spool file, from its start, over the file.
    // False with failure() and why() when it did not.
    bool write(int spool, qint64 length);

    Failure failure() const { return m_failure; }
    QString why() const { return m_why; }
    QString backupProblem() const { return m_backupProblem; }
    // Where the previous version is kept, once written.
    QString safeCopy() const { return m_safeCopy; }
    // What the user should hear of an earlier write of the same file that was stopped
    // and was settled first.
    QStringList told() const { return m_told; }

    // A new file for the new contents, in the safe-copies folder (private), open for
    // reading back. 0 or the error number.
    static int createSpool(RenameSave *spool);
    // Makes a folder in the safe-copies folder (or the folder itself) that only its
    // user may look into. 0 or the error number.
    static int makePrivateFolder(const QString &folder);

    // Looks for records of writes in place that never ended (the program was killed):
    // each file that is still the one that write left is put back as it was before it,
    // from its safe copy, unless the write had in fact ended. A file that cannot be
    // reached keeps its record for a later start; a file another program is writing is
    // waited for as a save waits, and left to that program when it is not done by then;
    // a file changed or replaced since is left as it is, and its older version is kept
    // under a name of its own. Answers what the user should hear.
    static QStringList recoverInterruptedSaves();
    // Whether a write in place of the file at path was stopped half way: its record
    // waits for the repair. (While a write runs, it holds the file.)
    static bool hasRecordFor(const QString &path);
    // The repair of that one file, as recoverInterruptedSaves does it; what the user
    // should hear, "" for nothing.
    static QString recoverInterruptedSave(const QString &path);
    // Where the safe copy of the file at path is kept.
    static QString safeCopyPathFor(const QString &path);

    // What the first bytes of a file being written over in place say of the write.
    struct Mark
    {
        qint64 uid = -1; // the writing user's number; -1 where the mark does not say
        QString name;    // that user's name as the mark gives it, untrusted: any bytes
                         // may stand there, so it is cleaned before it is shown
        // The file that write wrote over, where the mark says (earlier versions did
        // not): a file that is not it is a copy of it made since.
        bool namesFile = false;
        quint64 device = 0;
        quint64 inode = 0;
    };
    // Whether the open file is being written over in place, or was left half written by
    // such a write that was stopped: until its last write, its first bytes say so, and
    // whose write it is (*mark, when asked for).
    static bool isUnfinished(int fd, Mark *mark = nullptr);
    // Whether contents that begin with these bytes would read as that mark: a writer
    // whose file begins with text of the user's (a dictionary's first entry) must never
    // write them so, or every reader would refuse the file as half written.
    static bool beginsAsMark(const QByteArray &bytes);

    // Where a write of the file at target by the user `uid` keeps the previous version
    // beside it, and its record: names with a part (`tag`) that no one could foresee,
    // each only ever made new, so that no other user can take them first and stop the
    // save; an empty tag gives the fixed names of earlier versions, still read.
    static QString copyBesidePath(const QString &target, qint64 uid, const QString &tag = {});
    static QString recordBesidePath(const QString &target, qint64 uid, const QString &tag = {});
    // What a write of the user `uid` kept beside the file (open as fd) for it, found
    // among the names such a write gives: a record and a copy, each a file of that
    // user's or of the file's owner (a write of root's gives what it keeps to the
    // owner; one of anyone else's is not that write's), whose record is of this very
    // file, or else of the file it is a copy of (its folder was copied whole: `copied`),
    // where the copy there is whole and the file holds what that write left.
    struct KeptBeside
    {
        QString tag;
        QString record;
        QString copy;
        bool copied = false;
    };
    static std::optional<KeptBeside> findKeptBeside(const QString &target, int fd, qint64 uid);
    // With the file open for reading and writing and held alone, and left half written
    // by a write of the user `uid` that kept its previous version beside it: puts it
    // back from there when it is still the file that write left, and then drops the
    // copy and the record where this user may. *back: whether the file is whole now.
    // What the user should hear, "" for nothing.
    static QString recoverBeside(const QString &target, int fd, qint64 uid, bool *back);

private:
    bool fail(Failure failure, const QString &why);
    void separateBackup(const struct stat &file, int fd);
    // Keeps the previous version of the file (`file`, open as fd) and the record beside
    // it, for its owner, under names of a new tag (record->besideTag); 0 or the error number.
    int keepBeside(const struct stat &file, int fd, SaveRecord *record);

    QString m_target;
    QString m_backup;
    std::function<void(int, qint64)> m_beforeOverwriting;
    QString m_backupProblem;
    QString m_safeCopy;
    QStringList m_told;
    Failure m_failure = Failure::None;
    QString m_why;
};
