// Files the user names, in the program as it runs: a recipe book given on the command
// line, chosen in File > Open Recipe Book or File > Import Recipe Book, or handed over by
// a second start, that is a named pipe, a device or a file that never ends (truncate -s
// 2G) is refused at once with why, and the program goes on answering; so is a book whose
// header is right but one of whose lines never ends. Reading one whole would hold the
// program for good (a pipe) or fill the memory (a device, a file of gigabytes).

#include "HangGuard.h"
#include "SanitizerBuild.h"
#include "StartupTestSupport.h"

#include "app/SingleInstance.h"
#include "commands/CommandRouter.h"
#include "windows/auxiliary/cantOpenFileWindow.h"

#include <QThread>
#include <QUuid>

#include <sys/stat.h>

using namespace globals;

class tst_namedfilesinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    // A path of that kind: a named pipe, a device under a book's name, or a file of two
    // gigabytes that is zeros from its start or after a book's header (taking no room on
    // the disk).
    QString noFile(const QString &kind, const QString &name) const
    {
        const QString path = f->folders.scratchFile(name);
        if (kind == QLatin1String("pipe"))
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
        if (kind == QLatin1String("device"))
            return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
        // The line that never ends is the first recipe's title: letters past the file's
        // first part, then zeros.
        QByteArray start;
        if (kind == QLatin1String("endless line"))
            start = StartupFixture::contents(fixturePath(QStringLiteral("open/book-a.cvbook"))).split('<').mid(0, 40).join('<')
                + QByteArray(8192, 'x');
        return writeSparse(path, start, qint64(2) << 30) ? path : QString();
    }

    // The prompts the program showed, one a line: text, then explanation.
    QByteArray told() const
    {
        QStringList lines;
        const QStringList texts = f->prompts->texts();
        for (qsizetype i = 0; i < texts.size(); ++i)
            lines << texts.at(i) + QStringLiteral(" / ") + f->prompts->prompts().at(i).explanation;
        return lines.join(u'\n').toUtf8();
    }

    // What the program says of each: a book that cannot be read, and why; for an import,
    // the file that cannot be taken.
    static void kinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("importRefusal");
        const QString unread = QStringLiteral("Sorry, the recipe book 'Family.cvbook' could not be read. / ");
        const QString unimported = QStringLiteral("Sorry, the file 'Family.cvbook' could not be read. / ");
        QTest::newRow("a named pipe") << "pipe" << unread + "It is a named pipe, not a file."
                                      << unimported + "It is a named pipe, not a file.";
        QTest::newRow("a device") << "device" << unread + "It is a device, not a file."
                                  << unimported + "It is a device, not a file.";
        QTest::newRow("a file that never ends")
            << "endless" << "Sorry, this file is not a valid recipe book. / "
            << "Sorry, the file 'Family.cvbook' is not a recipe book, an export file or recipe text. / "
               "It holds bytes that are no text.";
        QTest::newRow("a book one of whose lines never ends")
            << "endless line"
            << "Sorry, the recipe book file could not be opened because the data has become corrupted. / "
            << "Sorry, the input file cannot be read. / No recipe was added to the recipe book.";
    }

private slots:
    void init() { f = std::make_unique<StartupFixture>(); }
    void cleanup() { f.reset(); }

    // A book on the command line takes the place of the preferences' book at start-up:
    // refused with why, then the cannot-open window offers another.
    void aBookOnTheCommandLine_data() { kinds(); }
    void aBookOnTheCommandLine()
    {
        QFETCH(QString, kind);
        CV_SKIP_LONGEST_LINE_IN_SANITIZED_BUILD(kind == QLatin1String("endless line"));
        QFETCH(QString, refusal);
        const QString sample = f->book(QStringLiteral("open/book-a.cvbook"));
        f->writePreferences(sample);
        const QString path = noFile(kind, QStringLiteral("Family.cvbook"));
        QVERIFY(!path.isEmpty());

        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            hangguard::limitMemory();
            f->prompts->answerMessage(PromptButton::Action);
            f->prompts->answerDialog(cantOpenFileWindow::OpenBook);
            f->prompts->answerOpenFile(sample);
            App::instance()->Event_OpenDocument(path);
            App::instance()->Event_Open();
            return told() + "\n=" + FileDisplayName.toUtf8();
        }, 20000);
        QVERIFY2(result.has_value(), "start-up waited on the file");
        QCOMPARE(QString::fromUtf8(*result),
                 refusal + QStringLiteral("\n"
                                       "Error Opening Recipe Book / \n"
                                       "Open Recipe Book / \n"
                                       "=book-a.cvbook"));
    }

    // File > Open Recipe Book, through the file dialog as a cook uses it: the open book
    // stays open.
    void aBookChosenInFileOpen_data() { kinds(); }
    void aBookChosenInFileOpen()
    {
        QFETCH(QString, kind);
        CV_SKIP_LONGEST_LINE_IN_SANITIZED_BUILD(kind == QLatin1String("endless line"));
        QFETCH(QString, refusal);
        f->openSampleBook();
        const QString path = noFile(kind, QStringLiteral("Family.cvbook"));
        QVERIFY(!path.isEmpty());

        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            hangguard::limitMemory();
            f->prompts->clearPrompts();
            f->prompts->answerOpenFile(path);
            f->prompts->answerMessage(PromptButton::Action);
            CommandRouter::instance().dispatch(QStringLiteral("FileOpenRecipeBook"));
            return told() + "\n=" + FileDisplayName.toUtf8() + '=' + QByteArray::number(theRecipes->getNumRecipes());
        }, 20000);
        QVERIFY2(result.has_value(), "the open waited on the file");
        QCOMPARE(QString::fromUtf8(*result), QStringLiteral("Open Recipe Book / \n") + refusal + QStringLiteral("\n=book-a.cvbook=2"));
    }

    // File > Import Recipe Book: the open book stays as it was.
    void aFileChosenInFileImport_data() { kinds(); }
    void aFileChosenInFileImport()
    {
        QFETCH(QString, kind);
        CV_SKIP_LONGEST_LINE_IN_SANITIZED_BUILD(kind == QLatin1String("endless line"));
        QFETCH(QString, importRefusal);
        f->openSampleBook();
        const QString path = noFile(kind, QStringLiteral("Family.cvbook"));
        QVERIFY(!path.isEmpty());

        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            hangguard::limitMemory();
            f->prompts->clearPrompts();
            f->prompts->answerOpenFile(path);
            f->prompts->answerMessage(PromptButton::Action);
            CommandRouter::instance().dispatch(QStringLiteral("FileImportRecipes"));
            return told() + "\n=" + QByteArray::number(theRecipes->getNumRecipes());
        }, 20000);
        QVERIFY2(result.has_value(), "the import waited on the file, or took the memory of it");
        QCOMPARE(QString::fromUtf8(*result),
                 QStringLiteral("Import Recipe Book / \n") + importRefusal + QStringLiteral("\n=2"));
    }

    // A second start hands the book over through the running program's socket.
    void aBookHandedOverByASecondStart_data() { kinds(); }
    void aBookHandedOverByASecondStart()
    {
        QFETCH(QString, kind);
        CV_SKIP_LONGEST_LINE_IN_SANITIZED_BUILD(kind == QLatin1String("endless line"));
        QFETCH(QString, refusal);
        f->openSampleBook();
        const QString path = noFile(kind, QStringLiteral("Family.cvbook"));
        QVERIFY(!path.isEmpty());

        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            hangguard::limitMemory();
            f->prompts->clearPrompts();
            f->prompts->answerMessage(PromptButton::Action);
            const QString name = QStringLiteral("cv-test-") + QUuid::createUuid().toString(QUuid::Id128);
            SingleInstance running(name);
            if (!running.listen())
                return QByteArray("could not listen");
            QObject::connect(&running, &SingleInstance::documentsHandedOver, &running,
                             &StartupSequence::openDocuments);
            std::unique_ptr<QThread> later(QThread::create([name, path] {
                SingleInstance start(name);
                start.handOver({path}, 5000);
            }));
            later->start();
            QElapsedTimer clock;
            clock.start();
            while (f->prompts->prompts().isEmpty() && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            later->wait(5000);
            return told() + "\n=" + FileDisplayName.toUtf8();
        }, 20000);
        QVERIFY2(result.has_value(), "the hand-over waited on the file");
        QCOMPARE(QString::fromUtf8(*result), refusal + QStringLiteral("\n=book-a.cvbook"));
    }
};

CV_APP_TEST_MAIN(tst_namedfilesinprogram)
#include "tst_namedfilesinprogram.moc"
