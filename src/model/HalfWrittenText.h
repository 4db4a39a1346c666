#pragma once

#include "file/SafeReadFile.h"

#include <QString>
#include <QStringList>

// What the user is told of a file that is refused because a save of it was stopped half
// way: whose save it was, and what can still bring the file back. A repair is promised
// only where one can come; otherwise the file is called damaged, and the whole versions
// that remain (a book's backups) are named, with how to open one.
class HalfWrittenText
{
public:
    // The user whose save it was, as a sentence names them: "the user "alice"", from the
    // name the file gives (cleaned: it is any text), else the name this system knows
    // for the number, else the number.
    static QString writer(const SafeReadFile::HalfWritten &half);

    // Why the file is not read. `wholeVersions` are the whole versions that remain (a
    // book's backups, full paths); `howToOpen` is said after them. A caller that keeps
    // no such versions (a support file) passes none and says nothing of them.
    static QString reason(const SafeReadFile::HalfWritten &half, const QStringList &wholeVersions = {},
                          const QString &howToOpen = {});
};
