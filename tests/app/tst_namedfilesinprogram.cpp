// Files the user names, in the program as it runs: a recipe book given on the command
// line, chosen in File > Open Recipe Book or handed over by a second start, that is a
// named pipe or a device is refused at once with why, and the program goes on answering.
// Reading one would hold the program for good (a pipe) or fill the memory (a device).

#include "HangGuard.h"
#include "StartupTestSupport.h"

#include "app/SingleInstance.h"
#include "commands/CommandRouter.h"
#include "windows/auxiliary/cantOpenFileWindow.h"

#include <QThread>
#include <QUuid>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace globals;

namespace {

// A reader that would swallow a device whole fails in the child, instead of taking the
// machine's memory with it.
void limitMemory()
{
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(768) << 20);
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
}

} // namespace

class tst_namedfilesinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    // A path of that kind: a named pipe, or a device under a book's name.
    QString noFile(const QString &kind, const QString &name) const
    {
        const QString path = f->folders.scratchFile(name);
        if (kind == QLatin1String("pipe"))
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
        return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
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

    static void kinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("a named pipe") << "pipe" << "It is a named pipe, not a file.";
        QTest::newRow("a device") << "device" << "It is a device, not a file.";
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
        QFETCH(QString, why);
        const QString sample = f->book(QStringLiteral("open/book-a.cvbook"));
        f->writePreferences(sample);
        const QString path = noFile(kind, QStringLiteral("Family.cvbook"));
        QVERIFY(!path.isEmpty());

        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            limitMemory();
            f->prompts->answerMessage(PromptButton::Action);
            f->prompts->answerDialog(cantOpenFileWindow::OpenBook);
            f->prompts->answerOpenFile(sample);
            App::instance()->Event_OpenDocument(path);
            App::instance()->Event_Open();
            return told() + "\n=" + FileDisplayName.toUtf8();
        }, 20000);
        QVERIFY2(result.has_value(), "start-up waited on the file");
        QCOMPARE(QString::fromUtf8(*result),
                 QStringLiteral("Sorry, the recipe book 'Family.cvbook' could not be read. / %1\n"
                                "Error Opening Recipe Book / \n"
                                "Open Recipe Book / \n"
                                "=book-a.cvbook")
                     .arg(why));
    }

    // File > Open Recipe Book, through the file dialog as a cook uses it: the open book
    // stays open.
    void aBookChosenInFileOpen_data() { kinds(); }
    void aBookChosenInFileOpen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        f->openSampleBook();
        const QString path = noFile(kind, QStringLiteral("Family.cvbook"));
        QVERIFY(!path.isEmpty());

        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            limitMemory();
            f->prompts->clearPrompts();
            f->prompts->answerOpenFile(path);
            f->prompts->answerMessage(PromptButton::Action);
            CommandRouter::instance().dispatch(QStringLiteral("FileOpenRecipeBook"));
            return told() + "\n=" + FileDisplayName.toUtf8() + '=' + QByteArray::number(theRecipes->getNumRecipes());
        }, 20000);
        QVERIFY2(result.has_value(), "the open waited on the file");
        QCOMPARE(QString::fromUtf8(*result),
                 QStringLiteral("Open Recipe Book / \n"
                                "Sorry, the recipe book 'Family.cvbook' could not be read. / %1\n"
                                "=book-a.cvbook=2")
                     .arg(why));
    }

    // A second start hands the book over through the running program's socket.
    void aBookHandedOverByASecondStart_data() { kinds(); }
    void aBookHandedOverByASecondStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        f->openSampleBook();
        const QString path = noFile(kind, QStringLiteral("Family.cvbook"));
        QVERIFY(!path.isEmpty());

        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            limitMemory();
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
        QCOMPARE(QString::fromUtf8(*result),
                 QStringLiteral("Sorry, the recipe book 'Family.cvbook' could not be read. / %1\n"
                                "=book-a.cvbook")
                     .arg(why));
    }
};

CV_APP_TEST_MAIN(tst_namedfilesinprogram)
#include "tst_namedfilesinprogram.moc"
