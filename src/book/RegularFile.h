#pragma once

#include <QString>

class QFile;

// Opens a file the user named, for reading, without ever blocking on something that is
// no file: a named pipe holds a reader until something writes to it, and a device may
// never end. Only a regular file (symbolic links followed) is opened.
class RegularFile
{
public:
    enum class Opened { Yes, NotRegular, Failed };

    // Looks at the path first, then opens it as openChecked() does.
    static Opened open(QFile &file, const QString &path, QString *reason = nullptr);
    // The opening itself: it cannot block (a path swapped for a pipe after the look is
    // caught here) and checks again what it opened. `file` is open for reading on Yes;
    // on Failed, *reason (when asked for) is the system's.
    static Opened openChecked(QFile &file, const QString &path, QString *reason = nullptr);
};
