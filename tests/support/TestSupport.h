#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the preferences, documents, program-support and data folders at temporary
// folders for the lifetime of the object, so no test touches the user's files.
class TempSupportFolders
{
public:
    TempSupportFolders();
    ~TempSupportFolders();

    QString preferences() const;
    QString documents() const;
    QString programSupport() const;
    // The program's data folder (safe copies, messages for the next start).
    QString data() const;
    // A scratch folder for the test's own files.
    QString scratch() const;
    QString scratchFile(const QString &name) const;

private:
    QTemporaryDir m_root;
};

// Path of a file under tests/fixtures.
QString fixturePath(const QString &name);

// Path of a file of the starter set shipped beside the program ("Cardovelle Support
// Files" in the source tree's data folder).
QString shippedSupportFile(const QString &fileName);
// Copies the three starter dictionaries into a folder (the preferences folder, where
// the dictionaries load from, or the program-support folder a first start copies from).
bool installShippedDictionaries(const QString &folder);
// The shipped dictionaries installed in `folder` (the preferences folder) and loaded as
// the program's own, as it starts with them.
bool loadShippedDictionaries(const QString &folder);

// A file of `length` bytes that begins with `start`, the rest zeros without a line end:
// a file made with truncate(1), taking no room on the disk. False where it could not be
// made.
bool writeSparse(const QString &path, const QByteArray &start, qint64 length);

// A writable copy of a fixture in a folder, under the fixture's own name or `as`; any
// file of that name there before is replaced. The copy's path.
QString copyFixture(const QString &fixture, const QString &folder, const QString &as = {});
