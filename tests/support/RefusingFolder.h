#pragma once

// A folder that refuses new files while the files in it may still be written, as a
// folder that belongs to another user does. Its write permission is taken away and,
// while the object lives, the calling thread is held to permissions even when the tests
// run as root (PermissionsEnforced). works() is false where that could not be had; the
// test then skips. The folder gets its permissions back at the end.

#include "PermissionsEnforced.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <optional>

class RefusingFolder
{
public:
    explicit RefusingFolder(const QString &folder)
        : m_folder(folder)
    {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::ExeOther);
        m_enforced.emplace();
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        m_works = !probe.open(QIODevice::WriteOnly);
        if (!m_works)
            probe.remove();
    }
    ~RefusingFolder()
    {
        m_enforced.reset();
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    RefusingFolder(const RefusingFolder &) = delete;
    RefusingFolder &operator=(const RefusingFolder &) = delete;

    bool works() const { return m_works; }

private:
    QString m_folder;
    std::optional<PermissionsEnforced> m_enforced;
    bool m_works = false;
};
