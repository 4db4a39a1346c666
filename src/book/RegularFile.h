#pragma once

#include "file/SafeReadFile.h"

#include <QByteArray>
#include <QString>

class QFile;

// Opens a file the user named, for reading, without ever blocking on something that is
// no file: a named pipe holds a reader until something writes to it, and a device may
// never end (or, opened, do something). Only a regular file (symbolic links followed) is
// opened. Every file the user names - a book to open or import, a photo, a text file -
// is read through here, so each is refused the same way and with the same reasons.
//
// The file is read whole or not at all, through the file layer's one door for reading
// (SafeReadFile): while another program (another Cardovelle) writes it over in place,
// the opening waits for it a few seconds as a save does, and otherwise fails saying that
// the file is busy; a file left half written is refused, saying what can still bring it
// back: a repair only where one can come, else that it is damaged, with the whole
// versions that remain (its backups) and how to open one. The file opened is held until
// it is closed, so no such write begins while it is read.
class RegularFile
{
public:
    enum class Opened { Yes, NotRegular, Failed };

    // Looks at the path first (a device is never opened), then opens it as
    // openChecked() does. On NotRegular, *reason (when asked for) says what the path
    // is instead ("It is a named pipe, not a file."); on Failed it is the system's.
    static Opened open(QFile &file, const QString &path, QString *reason = nullptr);
    // The opening itself: it cannot block on a pipe (a path swapped for one after the
    // look is caught here) and checks again what it opened. `file` is open for reading
    // on Yes. On Failed, *reason says why: the system's reason, that another program
    // is saving the file (SafeReadFile::busyReason), or that it is half written.
    static Opened openChecked(QFile &file, const QString &path, QString *reason = nullptr);

    // The first part of a file open for reading, at most `length` bytes from its start;
    // the file is left at its start. What a file is shows there: a reader looks at it
    // before it reads more, so a file that is not what it wants (a file of zeros
    // gigabytes long) is refused at once.
    static constexpr qint64 kFirstPart = 4096;
    static QByteArray firstPart(QFile &file, qint64 length = kFirstPart);
    // Whether a file's first part can be the start of a text: text holds no zero byte.
    static bool isText(const QByteArray &firstPart);

    // What the file at path is as a version of a book (a backup): Whole, HalfWritten (a
    // save of it was stopped half way, as its first bytes say), or Unread where no file
    // could be read there (none, a folder, a pipe). A half-written file is no version to
    // keep or to offer: it is never made a backup, nor named as a whole one.
    enum class Version { Whole, HalfWritten, Unread };
    static Version versionAt(const QString &path);

    // Why the book at path, left half written, is not read, with its whole backups.
    static QString halfWrittenReason(const SafeReadFile::HalfWritten &half, const QString &path);
    // How a backup is opened, as the user is told.
    static QString openBackupAdvice();
};
