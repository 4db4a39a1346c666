// The one door of saving where a file or its folder is marked so that no one may remove
// or replace a name there (chattr +i, +a): every writer (a book's export, a support
// file, a shopping list) is told the mark, and nothing is named in such a folder that
// could never be removed again. A file that is not marked is saved as ever.

#include "InodeFlags.h"
#include "TestSupport.h"

#include "file/SafeSaveFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <optional>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_safesavefile : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SafeSaveFile::takeNotices(); }

    void aMarkedFileOrFolder_isToldAndKeepsItsNames_data()
    {
        QTest::addColumn<QString>("marked"); // "", "folder" or "file"
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("inPlace"); // the writer allows a write in place
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("told");
        QTest::newRow("a new file") << "" << 0 << false << false << true << "";
        QTest::newRow("a file replaced") << "" << 0 << false << true << true << "";
        QTest::newRow("a support file replaced") << "" << 0 << true << true << true << "";
        QTest::newRow("append-only folder: a new export") << "folder" << FS_APPEND_FL << false << false << false << "append-only (chattr +a)";
        QTest::newRow("append-only folder: an export over a file") << "folder" << FS_APPEND_FL << false << true << false << "append-only (chattr +a)";
        QTest::newRow("append-only folder: a support file") << "folder" << FS_APPEND_FL << true << true << true << "";
        QTest::newRow("append-only folder: a new support file") << "folder" << FS_APPEND_FL << true << false << false << "append-only (chattr +a)";
        QTest::newRow("immutable folder: a support file") << "folder" << FS_IMMUTABLE_FL << true << true << true << "";
        QTest::newRow("immutable folder: a new file") << "folder" << FS_IMMUTABLE_FL << true << false << false << "immutable (chattr +i)";
        QTest::newRow("immutable file") << "file" << FS_IMMUTABLE_FL << true << true << false << "immutable (chattr +i)";
        QTest::newRow("append-only file") << "file" << FS_APPEND_FL << true << true << false << "append-only (chattr +a)";
        QTest::newRow("append-only export") << "file" << FS_APPEND_FL << false << true << false << "append-only (chattr +a)";
    }
    void aMarkedFileOrFolder_isToldAndKeepsItsNames()
    {
        QFETCH(QString, marked);
        QFETCH(int, flag);
        QFETCH(bool, inPlace);
        QFETCH(bool, exists);
        QFETCH(bool, written);
        QFETCH(QString, told);
        TempSupportFolders folders;
        const QString folder = folders.scratchFile(QStringLiteral("Kept"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Cardovelle Ingredients.cvbook"));
        if (exists)
            QVERIFY(writeFile(path, "the version before\n"));
        std::optional<InodeFlags> mark;
        if (!marked.isEmpty()) {
            mark.emplace(marked == QLatin1String("folder") ? folder : path, flag);
            if (!mark->set())
                QSKIP("the file system or this process cannot mark a file immutable or append-only");
        }

        QString reason;
        const bool saved = SafeSaveFile::writeFile(path, "the new version\n",
                                                   inPlace ? SafeSaveFile::InPlace::Allowed : SafeSaveFile::InPlace::Refused,
                                                   &reason);
        QCOMPARE(saved, written);
        QCOMPARE(readAll(path), written ? QByteArray("the new version\n")
                                        : exists ? QByteArray("the version before\n") : QByteArray());
        if (told.isEmpty())
            QVERIFY2(reason.isEmpty(), qPrintable(reason));
        else
            QVERIFY2(reason.contains(told), qPrintable(reason));
        // Only the file itself stands in the folder: no new file beside it, whole or not.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 exists || written ? QStringList{QStringLiteral("Cardovelle Ingredients.cvbook")} : QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_safesavefile)
#include "tst_safesavefile.moc"
