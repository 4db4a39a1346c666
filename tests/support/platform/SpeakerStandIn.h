#pragma once

// Stand-ins for cardovelle-speaker: shell scripts that answer the program as the speaker
// does, or fail as a speaker may (crash, hang, stop, name a failure), so that the
// program's side of speech is tried with a real process it cannot see into.

#include "platform/QtSpeechService.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace speakerstandin {

// A speaker stand-in: a shell script that answers as cardovelle-speaker does. Every
// phrase it is handed is written to "said" in its folder, and every start to "starts".
#define CV_SPEAKS_EVERY_PHRASE                                                                            \
    "while IFS= read -r line; do printf '%s\\n' \"$line\" >> said; echo speaking; echo alive; echo done; done"
inline const char *const speaksAfterReady = CV_SPEAKS_EVERY_PHRASE;
inline const char *const speaks = "echo ready; " CV_SPEAKS_EVERY_PHRASE;

// The service over a stand-in that runs `body` at its first start and speaks at every
// later one: a failure is replaced by a fresh speaker, which speaks.
struct StandIn
{
    QTemporaryDir dir;
    std::unique_ptr<QtSpeechService> speech;

    explicit StandIn(const QString &firstStart, const QString &laterStarts = QString::fromLatin1(speaksAfterReady))
    {
        const QString body = QStringLiteral("cd '%1'; echo x >> starts; "
                                            "if [ -e first ]; then echo ready; %2; else touch first; %3; fi")
                                 .arg(dir.path(), laterStarts, firstStart);
        speech = std::make_unique<QtSpeechService>(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), body});
    }

    QStringList said() const { return lines(QStringLiteral("said")); }
    int starts() const { return int(lines(QStringLiteral("starts")).size()); }

    QStringList lines(const QString &name) const
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (!line.isEmpty())
                out << QString::fromUtf8(line);
        return out;
    }
};

// Whether a process of that id still runs (a zombie left for its parent counts as gone).
inline bool runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

} // namespace speakerstandin
