#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The one door for reading a file that a save of this program may be writing: a book to
// open, import or copy as its backup, and every support file (the dictionaries, the
// preferences, the meal menus, the messages kept for the next start). The file is read
// whole, before or after any save of it, never half written.
//  - It is held shared (FileLock) for as long as it is read: a save that writes it over
//    in place holds it alone, so the reader waits for that save a few seconds, as a save
//    does, and is otherwise told the file is busy.
//  - A save of it in place by this user that was stopped half way (the program was
//    killed while the reader waited) left it torn: it is put back first, as the next
//    start would do, and the user hears of it with the save's notices.
//  - A save of it by another user that was stopped half way says so in the file's first
//    bytes (InPlaceWrite's mark). Where that save kept the previous version beside the
//    file (the file is not that user's own) and this user may write the file, it is put
//    back from there first, as that user's next start would; otherwise the file is
//    refused, and the caller is told what can still bring it back (HalfWritten).
//  - A lock that cannot be taken for another reason than another program's hold is
//    told as such.
class SafeReadFile
{
public:
    // A file refused because a save of it was stopped half way: whose save it was, and
    // what can put it back. The caller says it to the user (the name the file gives is
    // any text, shown only once cleaned).
    struct HalfWritten
    {
        bool refused = false; // the file was refused for this
        qint64 uid = -1; // the user whose save it was; -1 where the file does not say
        QString name;    // that user's name as the file gives it, untrusted
        QString systemName; // the name this system knows for uid; empty where none
        uid_t owner = 0;    // the owner of the file
        enum class Repair {
            // Nothing this program can see puts it back: it is damaged (this user's own
            // save, whose record is gone or whose copy cannot be used; a copy of a file
            // left half written, made elsewhere).
            None,
            // That user's program may keep the previous version among its own safe
            // copies; its next start puts the file back if so.
            WritersCopy,
            // The previous version is kept beside the file (copy): any user who may write
            // the file, its owner among them, has it put back by reading it.
            AnyWriter,
        };
        Repair repair = Repair::None;
        QString copy;
    };

    // Opens the file at path for reading (never blocking on something that is no file)
    // and holds it: the descriptor is the caller's, and closing it ends the hold.
    // -1 where it cannot be read, with *reason (when asked for) saying why and *error
    // the error number (EWOULDBLOCK: busy; EIO: half written, *half saying more; else
    // the system's).
    static int open(const QString &path, QString *reason = nullptr, int *error = nullptr,
                    HalfWritten *half = nullptr);

    // The whole of a small file (a support file), read through this door: 0, or the
    // error number as open() gives it (ENOENT: there is none) with *reason. Only a
    // regular file is read, and only one of at most kLargestSupportFile bytes: a larger
    // one (EFBIG, tooLargeReason) is refused before anything of it is read, and one that
    // grows past the limit while it is read is read no further.
    static int readAll(const QString &path, QByteArray *bytes, QString *reason = nullptr, HalfWritten *half = nullptr);

    // The most a support file may hold. The dictionaries of 5000 recipes of 51 lines
    // each have at most 255,000 entries of each kind: at some 250 bytes an entry (a long
    // name, alternates and notes) they stay below it, while an entry is some 15 bytes as
    // the cook writes it. A file past it is no file of the program's (a disk's worth of
    // zeros), and reading it whole would take the memory of several times its size.
    static constexpr qint64 kLargestSupportFile = qint64(64) * 1024 * 1024;
    // What a reader is told of a support file larger than that; the limit as a sentence
    // names it ("64 MB, the most ...").
    static QString tooLargeReason();
    static QString largestSupportFileText();

    // What a reader is told of a path that is no regular file: what it is instead
    // ("It is a named pipe, not a file.").
    static QString notAFileReason(mode_t mode);
    // What a reader is told when another program is saving the file.
    static QString busyReason(const QString &path);
    // What a reader is told of a half-written file where the caller says nothing more:
    // without the name the file gives, which the caller cleans before showing it.
    static QString halfWrittenReason();
};
