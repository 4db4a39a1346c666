// Opening a file the user named, for reading: only regular files, and never a wait on
// a named pipe, also one put in place of a file after the first look.

#include "HangGuard.h"
#include "TestSupport.h"
#include "bookTestSupport.h"

#include "book/RegularFile.h"
#include "book/recipeList.h"
#include "file/FileLock.h"
#include "file/FileTesting.h"
#include "model/globals.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Each test makes a path of some kind, has it opened in a child process and compares the outcome
// and reason that the child sends back as one text. The parent only prepares the path and judges
// the answer, so an opening that blocks shows up as a missing result. The folders are made anew
// for every data row, which lets all rows use the same file names.
class tst_regularfile : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

    // Returns an empty path when the pipe cannot be made, for instance because the name is already
    // taken; callers test for that.
    QString makePipe(const QString &name) const
    {
        const QString path = m_folders->scratchFile(name);
        // The owner may read and write the pipe, so a refusal comes from its kind and not from
        // missing permissions.
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            return {};
        return path;
    }

private slots:
    void init() { m_folders = std::make_unique<TempSupportFolders>(); }
    void cleanup() { m_folders.reset(); }

    // The outcome is stored as an int, which can be compared directly with the number the child
    // sends back as text.
    void whatOpens_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("opened");
        QTest::addColumn<QString>("why");
        using O = RegularFile::Opened;
        QTest::newRow("a file") << "file" << int(O::Yes) << "";
        QTest::newRow("a link to a file") << "link" << int(O::Yes) << "";
        QTest::newRow("a named pipe") << "pipe" << int(O::NotRegular) << "It is a named pipe, not a file.";
        QTest::newRow("a link to a named pipe") << "pipe link" << int(O::NotRegular)
                                                << "It is a named pipe, not a file.";
        QTest::newRow("a device") << "device" << int(O::NotRegular) << "It is a device, not a file.";
        QTest::newRow("a folder") << "folder" << int(O::NotRegular) << "It is a folder, not a file.";
        QTest::newRow("nothing there") << "missing" << int(O::Failed) << "No such file or directory";
        QTest::newRow("no name") << "empty" << int(O::Failed) << "No such file or directory";
        // Another program (another Cardovelle) is writing the file over in place: it is
        // waited for, then said to be busy, never read half written.
        QTest::newRow("a file being written over") << "held" << int(O::Failed) << "busy";
    }

    void whatOpens()
    {
        QFETCH(QString, kind);
        QFETCH(int, opened);
        QFETCH(QString, why);
        const QString file = m_folders->scratchFile(QStringLiteral("pie.txt"));
        {
            // The inner block closes the file at its end, so the text is written out before
            // anything is opened for reading.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("2 cups flour\n");
        }
        // The kinds "file" and "held" match no branch that changes the path and go on with the
        // plain file.
        QString path = file;
        if (kind == QLatin1String("link")) {
            path = m_folders->scratchFile(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(file, path));
        } else if (kind == QLatin1String("pipe")) {
            path = makePipe(QStringLiteral("pipe.txt"));
            QVERIFY(!path.isEmpty());
        } else if (kind == QLatin1String("pipe link")) {
            path = m_folders->scratchFile(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(makePipe(QStringLiteral("pipe.txt")), path));
        } else if (kind == QLatin1String("device")) {
            // Reading this device never comes to an end, so it has to be refused before its
            // content is read.
            path = QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("folder")) {
            path = m_folders->scratch();
        } else if (kind == QLatin1String("missing")) {
            path = m_folders->scratchFile(QStringLiteral("gone.txt"));
        } else if (kind == QLatin1String("empty")) {
            path.clear();
        }
        int held = -1;
        if (kind == QLatin1String("held")) {
            // A lock taken with flock belongs to this one opening of the file. The child's own
            // opening therefore conflicts with it, although both are on the same file. LOCK_NB
            // makes the test fail here instead of waiting if the lock cannot be had.
            held = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
            QVERIFY(held >= 0 && ::flock(held, LOCK_EX | LOCK_NB) == 0);
            // Set before the child starts, so that the child has it too. The wait must stay well
            // below the child's time limit, or the guard would end the child before it could
            // answer that the file is busy.
            FileTesting::setLockWait(200);
            // Replaces the text from the data row, because the message is made from the path,
            // which is known only now.
            why = FileLock::busyReading(file);
        }
        // A failed check returns from the test function at once. The guard still puts the usual
        // wait back and closes the descriptor, which gives up the lock.
        const auto release = qScopeGuard([held] {
            FileTesting::setLockWait(-1);
            if (held >= 0)
                ::close(held);
        });

        // In a child process, so a regression that waits on the pipe fails instead of
        // hanging the test.
        const std::optional<QByteArray> result = hangguard::runInChild([path] {
            QFile in;
            QString reason;
            const RegularFile::Opened how = RegularFile::open(in, path, &reason);
            // The answer is the outcome, the reason and, only for an opened file, the content,
            // with colons between them. A plain file gives its number, an empty reason and "2 cups
            // flour". Neither reason nor content may contain a colon, or the split below would cut
            // it apart.
            QByteArray out = QByteArray::number(int(how)) + ':' + reason.toUtf8();
            if (how == RegularFile::Opened::Yes)
                out += ':' + in.readAll();
            return out;
        }, 10000);
        // No value means that the child gave no answer in time. This must be checked before the
        // result is used.
        QVERIFY2(result.has_value(), "opening blocked");
        const QList<QByteArray> parts = result->split(':');
        QCOMPARE(parts.first().toInt(), opened);
        QCOMPARE(QString::fromUtf8(parts.at(1)), why);
        // Only an opened file has a third part; asking for it after a refusal would go past the
        // end of the list.
        if (opened == int(RegularFile::Opened::Yes))
            QCOMPARE(parts.at(2), QByteArray("2 cups flour\n"));
    }

    // A file swapped for a pipe after the look: the opening itself neither waits nor
    // takes it.
    void aPipeAtTheMomentOfOpeningIsRefused()
    {
        const QString pipe = makePipe(QStringLiteral("swapped.txt"));
        QVERIFY(!pipe.isEmpty());
        const std::optional<QByteArray> result = hangguard::runInChild([pipe] {
            QFile in;
            QString reason;
            // Calling openChecked directly leaves out the first look, so the pipe meets the
            // opening itself and no swap has to be timed.
            const RegularFile::Opened how = RegularFile::openChecked(in, pipe, &reason);
            return QByteArray::number(int(how)) + ':' + reason.toUtf8();
        }, 10000);
        QVERIFY2(result.has_value(), "opening blocked");
        QCOMPARE(*result, QByteArray::number(int(RegularFile::Opened::NotRegular)) + ":It is a named pipe, not a file.");
    }

    // A recipe book named by a path that is no file (chosen in the Open dialog, given
    // on the command line, or left in the preferences) is refused at once with why.
    void aBookThatIsNoFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("a named pipe") << "pipe" << "It is a named pipe, not a file.";
        QTest::newRow("a device") << "device" << "It is a device, not a file.";
        QTest::newRow("a folder") << "folder" << "It is a folder, not a file.";
        QTest::newRow("nothing there") << "missing" << "No such file or directory";
    }
    void aBookThatIsNoFileIsRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        // The last branch serves "missing": the path is named but nothing is created there. An
        // empty path can only come from a pipe that could not be made, which the check below
        // catches.
        QString path = kind == QLatin1String("pipe")     ? makePipe(QStringLiteral("Family.cvbook"))
                       : kind == QLatin1String("device") ? QStringLiteral("/dev/zero")
                       : kind == QLatin1String("folder") ? m_folders->scratch()
                                                         : m_folders->scratchFile(QStringLiteral("Gone.cvbook"));
        QVERIFY(!path.isEmpty());
        const std::optional<QByteArray> result = hangguard::runInChild([path] {
            // Made inside the child and kept until loadFile is done, since the book is reached
            // through the global theRecipes.
            freshProgramState state;
            QString message;
            const qint64 status = globals::theRecipes->loadFile(path, nullptr, &message);
            return QByteArray::number(status) + '|' + message.toUtf8();
        }, 10000);
        QVERIFY2(result.has_value(), "opening blocked");
        // Only the first bar separates, and the status before it is a plain number. The message
        // may therefore hold colons, line breaks or further bars.
        const qsizetype bar = result->indexOf('|');
        QCOMPARE(result->left(bar).toLongLong(), recipeList::kCannotOpen);
        // Both texts are put in by one call of arg, so a percent sign and digit in the path would
        // not be taken for a place to fill.
        QCOMPARE(QString::fromUtf8(result->mid(bar + 1)),
                 QStringLiteral("Sorry, the recipe book '%1' could not be read.\n%2").arg(path, why));
    }
};

QTEST_GUILESS_MAIN(tst_regularfile)
#include "tst_regularfile.moc"
