#pragma once

#include "SaveInProgress.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct stat;

// Writes a file so that neither a failed write nor the end of the program at any moment
// leaves the only copy of the previous file broken. Every file the program writes goes
// through it: books, exports, support files, preferences and shopping lists.
//
// Opened for writing, it takes what is written (through a QTextStream, say) and puts it
// in place on commit(). The new contents go into a new file beside the old one and are
// flushed to the disk; the new file then takes the old one's place: it has no name
// until then where the system allows (nothing of it is left when the program is killed
// before), and is renamed over the old file under a name of the program's own
// ("<name>.cvsave-XXXXXX", the name cut short and marked with a hash of it where the
// whole would be too long for the file system). A file of that pattern is what a save
// that never ended left behind: the next save of the same file that succeeds removes
// it, unless another program still holds it open for writing (see below).
//
// A folder that refuses new files while the file itself may be written (the folder
// belongs to another user), or that lets the file be written but not replaced (a
// shared folder with the sticky bit), leaves no room for a new file in its place. Where
// the caller allows it, the file is then written over in place, and only with
// safeguards:
//  - a whole copy of the previous file is first kept in the safe-copies folder
//    (SupportPaths::safeCopiesFolder, which only its user may read), read back and
//    compared before it counts;
//  - a record that the file is being written over goes beside it: which file (its
//    device and inode), its old and new lengths, and a checksum of every unit of the
//    new contents (4 KiB pages; an eighth of a small file);
//  - the room for the new contents is reserved before the first old byte is
//    overwritten, so a disk too full for them leaves the file untouched;
//  - a write that fails puts the previous contents back.
// When the safe copy cannot be had, the file is not written over: the save fails and
// says that the folder refuses new files, with the caller's advice on saving elsewhere.
// A program killed while it writes over a file leaves the record behind; the next start
// (recoverInterruptedSaves) puts the previous contents back from the safe copy, but only
// over the very file that save left (the same file, every page of it old or new
// contents); a file changed or replaced since by other means is left as it is, and its
// older version is kept under a name of its own.
//
// Two programs never write one file at once: a save holds an advisory lock (flock) on
// the file while it writes it over in place, and takes it just before it renames a new
// file over it; a second save waits for it a few seconds and otherwise fails, changing
// nothing. The repair of interrupted saves leaves a file alone while its lock is held.
// A new file holds its own lock while it is written, so the removal of leftovers never
// takes a file another program is still writing.
class SafeSaveFile : public QIODevice
{
public:
    enum class InPlace { Refused, Allowed };

    explicit SafeSaveFile(const QString &path, InPlace inPlace = InPlace::Refused);
    // A file neither committed nor cancelled is cancelled: the old file stays.
    ~SafeSaveFile() override;
    SafeSaveFile(const SafeSaveFile &) = delete;
    SafeSaveFile &operator=(const SafeSaveFile &) = delete;

    // Opens for writing (the mode must be WriteOnly). False, with errorString() saying
    // why, when no new file can be written there.
    bool open(OpenMode mode) override;
    // Puts what was written in place of the old file. False, with errorString() saying
    // why, when any write or step failed; the old file is then as it was.
    bool commit();
    // Drops what was written; the old file stays as it was.
    void cancelWriting();

    // Writes the bytes as the file at path; false with the reason on failure.
    static bool writeFile(const QString &path, const QByteArray &bytes, InPlace inPlace, QString *reason,
                      const QString &refusalAdvice = {});

    // For a file written over in place: said when it cannot be, after the reason.
    void setRefusalAdvice(const QString &advice) { m_refusalAdvice = advice; }
    // A file that must keep the previous contents (a book's backup), which may be a
    // second name (a hard link) of the file saved: harmless where the new file is
    // renamed over the old one, but a file written over in place would take it along.
    // Before a save in place, such a second name is made a copy of the previous
    // contents. Whether that worked does not change the save; backupProblem() says why
    // it did not.
    void protectBackup(const QString &path) { m_backup = path; }
    QString backupProblem() const { return m_backupProblem; }
    // The committed file was written over in place; its previous version is kept at
    // safeCopyPath().
    bool wroteInPlace() const { return m_inPlace && m_committed; }
    QString safeCopyPath() const { return m_safeCopy; }

    // The one way a failed step of saving is told: the system's reason for the error
    // number of the call that failed ("No space left on device").
    static QString systemReason(int error);

    // What the user is told once per file and run, after its first save in place: the
    // file, its folder and where the previous version is kept. Taken once.
    struct Notice
    {
        QString path;
        QString text;
    };
    static QList<Notice> takeNotices();

    // Looks for records of saves in place that never ended (the program was killed):
    // each file that is still the one that save left is put back as it was before it,
    // from its safe copy, unless the save had in fact been written whole. A file that
    // cannot be reached keeps its record for a later start; a file another program is
    // saving is left alone; a file changed or replaced since is left as it is, and its
    // older version is kept under a name of its own. Answers what the user should hear.
    static QStringList recoverInterruptedSaves();
    // Where the safe copy of the file at path is kept.
    static QString safeCopyPathFor(const QString &path);

    // The steps of a save, for tests that stop or fail a save at each one.
    enum class Step {
        TempCreated,      // the new file beside the old one exists
        TempWriting,      // its first bytes are being written
        TempWritten,      // all of it is on the disk
        TempNamed,        // it has a name of the pattern, to be renamed over the old file
        Renamed,          // it has taken the old file's name
        SafeCopyWritten,  // in place: the safe copy is written under a name of its own
        SafeCopyKept,     // ... and has taken its name
        RecordWritten,    // the record of the save in place exists
        RoomReserved,     // the room for the new contents is reserved
        HalfOverwritten,  // half the new contents are over the old ones
        Overwritten,      // all of them
        Truncated,        // the file has its new length
        RecordRemoved,    // the save in place is over
        HalfPutBack,      // half the previous contents are back over the new ones
        OldBackupRemoved, // a book's older backup is gone
        BackupRenamed,    // its backup has become the older backup
        BackupMade,       // the book's present file is its backup
    };
    // Called at each step: 0 goes on, an error number makes that step fail with it.
    using StepHook = std::function<int(Step)>;
    static void setStepHookForTesting(StepHook hook);
    // Used by the savers around this one (the book's backups) to mark their own steps.
    static int reachStep(Step step);

    // How long a save waits for another program's save of the same file to end.
    static constexpr int kLockWaitMs = 5000;
    static void setLockWaitForTesting(int milliseconds); // negative: back to kLockWaitMs
    // What a save that could not have the file is told.
    static QString busyReason(const QString &path);

    // The name pattern of the files a save writes before it renames them: the file's
    // name followed by this and six letters or digits.
    static inline const QString tempInfix = QStringLiteral(".cvsave-");

    // The new contents of a file, written beside it before they take its place.
    struct NewFile
    {
        int fd = -1;
        QString tempPath; // empty while the file has no name
        bool renameRefused = false; // its rename over the old file failed
    };

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(const QString &reason);
    bool failWith(int error) { return fail(systemReason(error)); }
    bool commitInPlace();
    // The new file could not be renamed over the old one: the new contents go over it in place.
    bool commitInPlaceAfterRefusedRename(int renameError);
    // Makes the backup a file of its own holding the old contents, where it is a second
    // name of the file about to be written over in place (described by `file`).
    void separateBackup(const struct stat &file, const QByteArray &old);
    // Writes the gathered bytes to the new file; false (and failed) when that fails.
    bool writePending();
    QString refusal(const QString &why) const;
    void queueNotice();

    QString m_path;   // the file as named; a link is written through to its target
    QString m_target; // the file written
    bool m_allowInPlace = false;
    QString m_refusalAdvice;
    NewFile m_file;
    bool m_inPlace = false;
    int m_folderError = 0; // why the folder refused the new file
    bool m_renameRefused = false; // ... or refused to let it replace the old one
    QString m_backup;
    QString m_backupProblem;
    bool m_wroteAny = false;
    bool m_failed = false;
    bool m_committed = false;
    QByteArray m_contents; // in place: what replaces the old contents
    QByteArray m_pending;  // beside the old file: bytes not yet written
    static constexpr qsizetype kWriteSize = 256 * 1024;
    QString m_safeCopy;
    // From open() until the file is in place or dropped: nothing may end the program
    // half way.
    std::optional<SaveInProgress> m_saving;
};
