#pragma once

#include <functional>

// The steps of a save, named so that tests can stop or fail a save at each one: the
// parts of a save (the new file and its rename, the write in place, the backups) mark
// each step they reach, and a test's hook answers whether it goes on.
class SaveSteps
{
public:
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
        BackupPrepared,      // a book's present file is ready, under a name of its own, to be its backup
        OlderBackupPrepared, // ... and so is its backup, to be its older backup, with the record of both
        OlderBackupMade,     // the book replaced, its backup is its older backup too (the older one before is gone)
        BackupMade,          // the book's previous file is its backup
    };

    // Called at each step: 0 goes on, an error number makes that step fail with it.
    using Hook = std::function<int(Step)>;
    static void setHookForTesting(Hook hook);
    // Marks a step: 0, or the error number the hook makes it fail with.
    static int reach(Step step);
};
