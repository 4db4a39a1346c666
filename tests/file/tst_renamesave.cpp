// What a stopped turn of a book's backups left under a backup's name pattern: a file
// goes only where no version needs it (a second name of the book, or the same bytes as
// the book or a backup), whoever's it is; a version no name holds stays, and so does a
// file another program still writes, or one of another pattern.

#include "TestSupport.h"

#include "file/RenameSave.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the file or empties an existing one, and returns true only if `write` took each byte.
// The QFile closes on return, so the contents are in place before a later step links, locks or
// compares the file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_renamesave : public QObject
{
    Q_OBJECT

private slots:
    // A `holds` of "book" makes a hard link; any other letter is the end of a "version X" text. A,
    // B and C match one of the three files the test writes, and Z matches none.
    void spareCopiesOfABackupsName_goOnlyWhereNoVersionNeedsThem_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("holds"); // "book" (a second name), or the bytes: "B", "A", "C", "Z"
        QTest::addColumn<QString>("how");   // "", "link", "locked", "another user's"
        QTest::addColumn<bool>("removed");
        const QString name = QStringLiteral("Family backup.cvbook.cvsave-Ab12Cd");
        QTest::newRow("a second name of the book") << name << "book" << "" << true;
        QTest::newRow("the backup's bytes") << name << "B" << "" << true;
        QTest::newRow("the older backup's bytes") << name << "A" << "" << true;
        QTest::newRow("the book's bytes") << name << "C" << "" << true;
        QTest::newRow("the backup's bytes, another user's") << name << "B" << "another user's" << true;
        QTest::newRow("a link") << name << "B" << "link" << true;
        QTest::newRow("a version no name holds") << name << "Z" << "" << false;
        QTest::newRow("a version no name holds, another user's") << name << "Z" << "another user's" << false;
        // Same name and bytes as "the backup's bytes", which goes; only the lock differs, so this
        // row shows that the lock alone keeps a spare copy.
        QTest::newRow("the backup's bytes, still being written") << name << "B" << "locked" << false;
        QTest::newRow("a version no name holds, still being written") << name << "Z" << "locked" << false;
        // The bytes are the backup's, so only the name can keep this file: four characters follow
        // "cvsave-" where the other rows have six.
        QTest::newRow("another pattern: too short") << QStringLiteral("Family backup.cvbook.cvsave-Ab12") << "B" << "" << false;
        QTest::newRow("another pattern: the book's own") << QStringLiteral("Family.cvbook.cvsave-Ab12Cd") << "B" << "" << false;
    }
    void spareCopiesOfABackupsName_goOnlyWhereNoVersionNeedsThem()
    {
        QFETCH(QString, entry);
        QFETCH(QString, holds);
        QFETCH(QString, how);
        QFETCH(bool, removed);
        if (how == QLatin1String("another user's") && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        TempSupportFolders folders;
        const QString folder = folders.scratchFile(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(folder));
        const QString book = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        const QString backup = QDir(folder).filePath(QStringLiteral("Family backup.cvbook"));
        const QString older = QDir(folder).filePath(QStringLiteral("Family old backup.cvbook"));
        QVERIFY(writeFile(book, "version C") && writeFile(backup, "version B") && writeFile(older, "version A"));
        const QString path = QDir(folder).filePath(entry);
        const QByteArray native = QFile::encodeName(path);
        // The hard link gives the book's inode a second name, while the symbolic link is an inode
        // of its own that leads to the backup.
        if (holds == QLatin1String("book"))
            QVERIFY(::link(QFile::encodeName(book).constData(), native.constData()) == 0);
        else if (how == QLatin1String("link"))
            QVERIFY(::symlink(QFile::encodeName(backup).constData(), native.constData()) == 0);
        else
            QVERIFY(writeFile(path, "version " + holds.toLatin1()));
        // `lchown` changes the entry itself and would not follow a link.
        if (how == QLatin1String("another user's"))
            QVERIFY(::lchown(native.constData(), 41002, 41002) == 0);
        int lock = -1;
        if (how == QLatin1String("locked")) {
            // A `flock` lock belongs to this open file description, so it conflicts with a lock
            // tried through another `open`, even in this same process. The descriptor must stay
            // open until the call under test returns, as closing it drops the lock.
            lock = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0);
        }
        // Taken after the entry is made, so in the hard link row the link count already includes
        // the second name.
        struct stat bookStat {};
        QVERIFY(::stat(QFile::encodeName(book).constData(), &bookStat) == 0);

        RenameSave::removeSpareCopies(folder, QStringLiteral("Family backup.cvbook"), &bookStat, {book, backup, older});
        if (lock >= 0)
            ::close(lock);
        struct stat left {};
        // `lstat` looks at the name and not at what it leads to, so a symbolic link left behind
        // counts as present. A nonzero result means the name is gone.
        QCOMPARE(::lstat(native.constData(), &left) != 0, removed);
        // The three versions stay whatever goes.
        QFile b(book), k(backup), o(older);
        QVERIFY(b.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly) && o.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll() + k.readAll() + o.readAll(), QByteArray("version Cversion Bversion A"));
    }
};

QTEST_GUILESS_MAIN(tst_renamesave)
#include "tst_renamesave.moc"
