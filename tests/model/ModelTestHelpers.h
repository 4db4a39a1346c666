#pragma once

#include "TestSupport.h"
#include "file/SupportPaths.h"

#include <QFile>
#include <QString>

// Small file helpers shared by the model tests.
namespace modeltest {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// Puts a fixture (or given bytes) in place as the support file `baseName`.cvbook.
inline bool installFixture(const QString &fixture, const QString &baseName)
{
    QFile::remove(SupportPaths::supportFile(baseName));
    return QFile::copy(fixturePath(fixture), SupportPaths::supportFile(baseName));
}
inline bool installText(const QByteArray &bytes, const QString &baseName)
{
    return writeAll(SupportPaths::supportFile(baseName), bytes);
}

} // namespace modeltest
