#pragma once

#include "FileCalls.h"
#include "RenameSave.h"

#include <QString>
#include <QStringList>

#include <optional>

// Turns the two generations of backups kept beside a file: the backup becomes the older
// backup, and the previous version of the file becomes the backup. No version is lost
// while the file's new version has not taken its name, whenever the program is stopped:
//  - made ready (prepare), before the file is replaced: the previous version (a second
//    name of the file, or a copy) and the backup, by a second name, are each whole under
//    a name of their own beside the backups, and a record of those names is kept in the
//    user's own safe-copies folder; nothing under the backups' names changes;
//  - finished (finish), once the new version has its name: each takes its backup's name
//    by a rename, which replaces the file there at once, and only then does the oldest
//    version go.
// A turn that is dropped (the save refused or failed) leaves the backups as they were.
// One that was stopped is settled by the next save of the file or the next start
// (settle): finished where the file was replaced, dropped where it was not. At any
// moment the three versions are whole under names the program finds again.
class BackupTurn
{
public:
    struct Options
    {
        // The new backup may be a second name of the file (a hard link), which costs
        // nothing; otherwise, or where the system gives none, it is a copy. A file
        // about to be written over in place must get a copy.
        bool secondName = true;
        // The backup there is kept as the older backup; false where it is no version to
        // keep (left half written by an earlier version): the new backup replaces it,
        // and the older backup stays.
        bool keepBackup = true;
        // The new file that is to take the file's name, open (its identity is recorded,
        // so a later start tells it from any other file given that name); -1 where the
        // file itself is written over in place.
        int replacement = -1;
    };
    struct Failure
    {
        QString path; // the file that could not be made
        QString reason;
    };

    BackupTurn() = default;
    // A turn made ready and not finished is dropped: the backups stay as they were.
    ~BackupTurn();
    BackupTurn(const BackupTurn &) = delete;
    BackupTurn &operator=(const BackupTurn &) = delete;

    // Makes the turn ready, with the file open as `source` (found at sourcePath), whose
    // previous version is its first `length` bytes, and the backups named `backup` and
    // `older`. Nothing, or what failed (nothing is then ready). A copy is no more open
    // than the file it copies (RenameSave::copy).
    std::optional<Failure> prepare(int source, qint64 length, const QString &sourcePath, const QString &backup,
                                   const QString &older, Options options);
    // Once the file's new version has its name: the backups take theirs. Nothing (also
    // where nothing was made ready), or what failed.
    std::optional<Failure> finish();
    // Drops what was made ready.
    void drop();

    // A turn of the backups of the file at path that a stopped program made ready:
    // finished where the file was replaced by the save that made it, dropped where it
    // is still the version made ready as its backup, left for later where the file is
    // half written (its repair comes first) or out of reach. A turn made for a file that
    // is gone or was replaced by another (moved away, another file given its name) is
    // dropped: what it held that none of the file and its backups holds is kept beside
    // the backups under a name of its own, and the user is told (SafeSaveFile's
    // notices). With the file open as `file` and its previous contents its first
    // `length` bytes (-1: the file is read here).
    static void settle(const QString &path, int file = -1, qint64 length = -1);
    // What stopped turns of the backups of the file at path left beside them under
    // names of their own where no record of the turn could be kept (or it cannot be
    // read), holding a version that none of the file and its backups holds: each is kept
    // beside the backups as keptPath() says, and the user is told (SafeSaveFile's
    // notices). Files a record that can be read still names are its turn's to settle.
    static void keepStrayVersions(const QString &path, const QString &backup, const QString &older);
    // Every turn that a stopped program of this user's made ready (at a start); answers
    // what the user should hear.
    static QStringList settleAll();
    // The name under which a version a dropped turn of the book at path held is kept:
    // "<book> kept <n> backup<extension>" beside it.
    static QString keptPath(const QString &path, int n);

private:
    RenameSave m_newBackup;
    RenameSave m_newOlder;
    QString m_backup;
    QString m_older;
    QString m_record;
    // Held while the turn runs, so that no other start of the program settles it.
    FileCalls::Fd m_recordHold;
};
