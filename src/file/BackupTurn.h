#pragma once

#include <QString>

#include <optional>

// Turns the two generations of backups kept beside a file: the backup becomes the older
// backup, and the file as it is becomes the backup. At no moment is either name empty
// or a file there half made: both new files are made whole under names of their own
// first, and each then takes its name by a rename, which replaces the file there at
// once. A turn that fails, or is stopped, before the renames leaves both backups as they
// were; stopped between them, it leaves the older backup as the backup is (the turn
// half done, three whole files still); nothing is ever removed first.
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
    };
    struct Failure
    {
        QString path;  // the backup that could not be made
        QString reason;
    };

    // With the file open as `source` (found at sourcePath) and the backups named
    // `backup` and `older`: nothing, or what failed. A copy is no more open than the file
    // it copies (RenameSave::copy).
    static std::optional<Failure> turn(int source, const QString &sourcePath, const QString &backup,
                                       const QString &older, Options options);
};
