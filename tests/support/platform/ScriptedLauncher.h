#pragma once

// A stand-in for the desktop's launcher (xdg-open), written by a test into a folder of
// its own: it notes its arguments, sleeps a while if asked, and exits with the status
// the test chose, as xdg-open does when it found an application (0) or none (3).

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace scriptedlauncher {

// The launcher's path. It writes the count of its arguments and then each argument, a
// line each, to "arguments.txt" in the same folder.
inline QString write(const QString &folder, int exitStatus, int sleepSeconds = 0)
{
    const QString path = QDir(folder).filePath(QStringLiteral("launcher-%1-%2").arg(exitStatus).arg(sleepSeconds));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const QString record = QDir(folder).filePath(QStringLiteral("arguments.txt"));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\n' \"$#\" \"$@\" > '%1'\n"
                                "sleep %2\n"
                                "exit %3\n")
                     .arg(record)
                     .arg(sleepSeconds)
                     .arg(exitStatus)
                     .toLocal8Bit());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// What the launcher last noted: the count, then the arguments.
inline QStringList arguments(const QString &folder)
{
    QFile record(QDir(folder).filePath(QStringLiteral("arguments.txt")));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(record.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace scriptedlauncher
