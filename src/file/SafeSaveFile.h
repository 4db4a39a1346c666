#pragma once

#include "FileCalls.h"
#include "FileLock.h"
#include "RenameSave.h"
#include "SaveInProgress.h"
#include "SaveSteps.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// Writes a file so that neither a failed write nor the end of the program at any moment
// leaves the only copy of the previous file broken. Every file the program writes goes
// through it: books, exports, support files, preferences, shopping lists and backups.
// It is the one door; the work is done by the parts behind it, each of which a test can
// call alone:
//  - RenameSave: the new contents go into a new file beside the old one, are flushed to
//    the disk and take the old file's place by a rename;
//  - InPlaceWrite: where the folder leaves no room for a new file and the caller allows
//    it, the file is written over in place, with a safe copy, a record and a repair at
//    the next start should the program be killed (and, for another user's file, a copy
//    beside it from which its owner gets it back);
//  - FileLock: two programs never write one file at once, and no reader takes a file
//    half written (the one door for reading is SafeReadFile).
// The new file takes the old one's owner, group, permissions, access list and extended
// attributes, so a save changes nothing but the contents (a link stays a link and is
// written through to its target).
//
// Opened for writing, it takes what is written (through a QTextStream, say) and puts it
// in place on commit(). What is written passes to the disk as it comes, through a
// buffer of a fixed size: the new contents are never held whole in memory, nor are the
// old ones where the file is written over in place.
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
    // Writes the bytes as the file at path, its user's alone (0600) whatever it was
    // before: what it holds names the user's books and folders.
    static bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *reason);
    // Writes the first `length` bytes of the open file `source` as a new file at path
    // (a book's backup), through a buffer of a fixed size, with the owner, group and
    // permissions of `source` and the access list and attributes of the file at
    // accessPath (its name), and no more open than it where its group cannot be kept;
    // made by another user than the file's owner, the owner may still read it. False
    // with the reason on failure.
    static bool writeCopy(const QString &path, int source, qint64 length, const QString &accessPath,
                          QString *reason);

    // The file is made its user's alone (0600, no access list), whatever it was.
    void setPrivate() { m_private = true; }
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
    // Called at the point after which the save changes anything: every check that
    // may refuse it has passed (the room the new contents need and the rename that puts
    // them in place included), and the file it replaces is held, open for reading as
    // the hook's first argument (-1 where there is none or it cannot be read); the
    // second is the length of its previous contents, which is all of them (reserving
    // the room for a save in place may have made the file longer, with zeros); the
    // third says whether it is about to be written over in place, so that no second
    // name of it can keep its contents. A book's backups are made ready here, so a
    // refused save leaves them as they were. Where the system then refuses the rename
    // and the file is written over in place instead, it is called once more, with the
    // third argument true, and makes ready again what it had made for the rename.
    using BeforeReplacing = std::function<void(int held, qint64 length, bool inPlace)>;
    void setBeforeReplacing(BeforeReplacing hook) { m_beforeReplacing = std::move(hook); }
    // The new file that is to take the old one's name, open (-1 where the file is written
    // over in place).
    int replacementFd() const { return m_inPlace ? -1 : m_file.fd(); }
    // The committed file was written over in place; its previous version is kept at
    // safeCopyPath().
    bool wroteInPlace() const { return m_inPlace && m_committed; }
    QString safeCopyPath() const { return m_safeCopy; }

    // What the user is told once per file and run, after its first save in place: the
    // file, its folder and where the previous version is kept. Taken once.
    struct Notice
    {
        QString path;
        QString text;
    };
    static QList<Notice> takeNotices();

    // Puts back the files that saves in place left half written when the program was
    // killed (InPlaceWrite::recoverInterruptedSaves), then settles the turns of backups
    // such saves left (BackupTurn::settleAll); answers what the user should hear.
    static QStringList recoverInterruptedSaves();
    // Where the safe copy of the file at path is kept.
    static QString safeCopyPathFor(const QString &path);
    // The steps of a save (FileTesting stops or fails a save at each one); the savers
    // around this one (the book's backups) mark their own steps.
    using Step = SaveSteps::Step;
    static int reachStep(Step step) { return SaveSteps::reach(step); }

    // How long a save waits for another program's save of the same file to end.
    static constexpr int kLockWaitMs = FileLock::kWaitMs;
    // What a save that could not have the file is told.
    static QString busyReason(const QString &path) { return FileLock::busySaving(path); }

    // The name pattern of the files a save writes before it renames them: the file's
    // name followed by this and six letters or digits.
    static inline const QString &tempInfix = RenameSave::tempInfix;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    friend class SafeReadFile;
    friend class BackupTurn;
    // A notice of the file at path, told with the others (takeNotices).
    static void addNotice(const QString &path, const QString &text);

    bool fail(const QString &reason);
    bool failWith(int error);
    // Writes the new contents, now whole in m_file, over the file in place.
    bool commitInPlace();
    // Removes what saves of the file that never ended left beside it, after a save in
    // place.
    void removeLeftovers() const;
    // Writes the gathered bytes to the new file; false (and failed) when that fails.
    bool writePending();
    QString refusal(const QString &why) const;
    // Why another user's file was not written over: no copy of its previous version
    // could be kept beside it for its owner.
    QString besideRefusal(const QString &why) const;
    // Why a file marked so that no one may write it over or replace it (chattr +i, +a)
    // was not saved; empty where it is not marked.
    QString markedRefusal() const;
    // Why the file was, or would have been, written over in place, as the user is told.
    QString becauseText() const;
    void queueNotice();
    // The new file beside the old one would not keep the old one's owner, group, mode or
    // access list: it is dropped, and the file is written over in place where allowed.
    bool keepAccessInPlace(const struct stat &old);

    QString m_path;   // the file as named; a link is written through to its target
    QString m_target; // the file written
    bool m_allowInPlace = false;
    bool m_private = false;
    QString m_refusalAdvice;
    // The new file beside the old one; for a save in place, the spool of the new
    // contents in the safe-copies folder.
    RenameSave m_file;
    qint64 m_written = 0;
    bool m_inPlace = false;
    // Why the file is written over in place rather than replaced.
    enum class InPlaceBecause {
        FolderRefusesNewFiles, // m_folderError says why
        FolderRefusesRename,   // a folder with the sticky bit
        AccessNotKept,         // a new file would not keep the owner, group or access
        FolderKeepsNames,      // a folder marked append-only or immutable (m_folderMark)
    };
    InPlaceBecause m_because = InPlaceBecause::FolderRefusesNewFiles;
    int m_folderError = 0;
    FileCalls::NameMark m_folderMark = FileCalls::NameMark::None;
    QString m_owners; // for AccessNotKept: who the file belongs to, as the user is told
    QString m_backup;
    BeforeReplacing m_beforeReplacing;
    QString m_backupProblem;
    bool m_wroteAny = false;
    bool m_failed = false;
    bool m_committed = false;
    QByteArray m_pending; // bytes not yet written
    static constexpr qsizetype kWriteSize = 256 * 1024;
    QString m_safeCopy;
    // From open() until the file is in place or dropped: nothing may end the program
    // half way.
    std::optional<SaveInProgress> m_saving;
};
