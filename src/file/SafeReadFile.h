#pragma once

#include <QString>

// The one door for reading a file that a save of this program may be writing (a book
// to open, import or copy as its backup): the file is read whole, before or after any
// save of it, never half written.
//  - It is held shared (FileLock) for as long as it is read: a save that writes it over
//    in place holds it alone, so the reader waits for that save a few seconds, as a save
//    does, and is otherwise told the file is busy.
//  - A save of it in place by this user that was stopped half way (the program was
//    killed while the reader waited) left it torn: it is put back first, as the next
//    start would do, and the user hears of it with the save's notices.
//  - A file left half written by another user's save says so itself (InPlaceWrite's
//    mark), and is refused, naming the user whose next start puts it back.
//  - A lock that cannot be taken for another reason than another program's hold is
//    told as such.
class SafeReadFile
{
public:
    // Opens the file at path for reading (never blocking on something that is no file)
    // and holds it: the descriptor is the caller's, and closing it ends the hold.
    // -1 where it cannot be read, with *reason (when asked for) saying why and *error
    // the error number (EWOULDBLOCK: busy; EIO: half written; else the system's).
    static int open(const QString &path, QString *reason = nullptr, int *error = nullptr);

    // What a reader is told when another program is saving the file.
    static QString busyReason(const QString &path);
};
