#include "AppTestMain.h"
#include "StartPreferences.h"
#include "StartupTestSupport.h"
#include "TestSupport.h"

#include "app/SingleInstance.h"
#include "model/ControlCharacters.h"
#include "file/SupportPaths.h"
#include "windows/auxiliary/cantOpenFileWindow.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <atomic>

#include <csignal>
#include <sys/stat.h>

// One program per user and preferences folder: a later start hands its paths over.
class tst_singleinstance : public QObject
{
    Q_OBJECT

    static QString uniqueName() { return QStringLiteral("cv-test-") + QUuid::createUuid().toString(QUuid::Id128); }

    // The program the build made, for the tests that start it for real.
    static QString builtProgram()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/cardovelle");
    }

    // What the real program is started with: a home of its own, where it keeps its
    // preferences and its place to listen, and no screen.
    static QProcessEnvironment environmentIn(const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // The preferences the real program finds in the folder `prefs` at its start: `book`
    // as the last book.
    static void writePreferencesIn(const QString &prefs, const QString &book)
    {
        SupportPaths::setPreferencesFolder(prefs);
        writeStartPreferences(book, false, QStringLiteral("0"));
        SupportPaths::setPreferencesFolder({});
    }

    // Starts the real program in `env` and waits until it takes a later start's hand-over
    // on `name`, as it does once started: false where it never does.
    static bool startUntilItListens(QProcess &program, const QProcessEnvironment &env, const QString &name)
    {
        program.setProcessEnvironment(env);
        program.start(builtProgram(), {});
        if (!program.waitForStarted(5000))
            return false;
        return QTest::qWaitFor(
            [&] { return SingleInstance(name).handOver({}, 500) == SingleInstance::HandOver::Taken; }, 15000);
    }

    // A later start of the real program with `arguments`, run to its end: what was wrong
    // with how it ended (not within ten seconds, by a crash, with a failure), else empty.
    static QString laterStartFault(const QProcessEnvironment &env, const QStringList &arguments)
    {
        QProcess later;
        later.setProcessEnvironment(env);
        later.start(builtProgram(), arguments);
        if (!later.waitForFinished(10000))
            return QStringLiteral("the later start did not end");
        if (later.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("the later start crashed");
        if (later.exitCode() != 0)
            return QStringLiteral("the later start ended with %1").arg(later.exitCode());
        return {};
    }

    // A later start of the real program with `arguments` from the folder `folder`, run
    // to its end: its exit code (-1 where it did not end normally within ten seconds)
    // and what it wrote on standard error.
    struct Ended
    {
        int exitCode = -1;
        QString errors;
    };
    static Ended laterStartIn(const QProcessEnvironment &env, const QString &folder, const QStringList &arguments)
    {
        QProcess later;
        later.setProcessEnvironment(env);
        later.setWorkingDirectory(folder);
        later.start(builtProgram(), arguments);
        Ended ended;
        if (!later.waitForFinished(10000)) {
            later.kill();
            later.waitForFinished(5000);
            return ended;
        }
        if (later.exitStatus() == QProcess::NormalExit)
            ended.exitCode = later.exitCode();
        ended.errors = QString::fromLocal8Bit(later.readAllStandardError());
        return ended;
    }

    // The book the program in `prefs` keeps as its last one.
    static QString keptBook(const QString &prefs)
    {
        SupportPaths::setPreferencesFolder(prefs);
        globals::theCourses = std::make_shared<courseClass>();
        globals::theCourses->init();
        preferencesClass kept;
        kept.load(QStringLiteral("Cardovelle Preferences"));
        globals::theCourses.reset();
        SupportPaths::setPreferencesFolder({});
        return kept.RecipeBookFilename;
    }

    // The stop signal, as the session's end sends it; a program it does not end within
    // ten seconds is killed. Answers whether the signal ended it.
    static bool stopBySignal(QProcess &program)
    {
        ::kill(pid_t(program.processId()), SIGTERM);
        const bool ended = program.waitForFinished(10000);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        return ended;
    }

private slots:
    void namesDependOnThePreferencesFolder()
    {
        const QString a = SingleInstance::serverNameFor(QStringLiteral("/home/cook/.config/Cardovelle"));
        QCOMPARE(SingleInstance::serverNameFor(QStringLiteral("/home/cook/.config/Cardovelle/")), a);
        QVERIFY(SingleInstance::serverNameFor(QStringLiteral("/tmp/other")) != a);
        QVERIFY(!a.contains(QLatin1Char('/')));
    }

    void withNoProgramRunningNothingIsHandedOver()
    {
        SingleInstance later(uniqueName());
        QVERIFY(later.handOver({QStringLiteral("/books/a.cvbook")}, 500) == SingleInstance::HandOver::NoProgram);
    }

    void aLaterStartHandsItsPathsOver()
    {
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy handed(&running, &SingleInstance::documentsHandedOver);

        // The later start is another process in life; its socket waits for the answer,
        // so here it runs on a thread of its own.
        std::atomic<bool> taken = false;
        std::unique_ptr<QThread> later(QThread::create([&] {
            SingleInstance start(name);
            taken = start.handOver({QStringLiteral("/books/a.cvbook"), QStringLiteral("relative.cvbook"),
                                    QStringLiteral("/books/b c.cvbook")},
                                   3000)
                == SingleInstance::HandOver::Taken;
        }));
        later->start();
        QTRY_COMPARE(handed.size(), 1);
        QVERIFY(later->wait(5000));
        QVERIFY(taken);
        // Only absolute paths are taken.
        QCOMPARE(handed.first().first().toStringList(),
                 (QStringList{"/books/a.cvbook", "/books/b c.cvbook"}));
    }

    void aStrangerIsTurnedAway()
    {
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy handed(&running, &SingleInstance::documentsHandedOver);

        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
        QByteArray message;
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x12345678) << QStringList{QStringLiteral("/etc/passwd")};
        socket.write(message);
        socket.flush();
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(handed.size(), 0);
    }

    // A later start that gave up waiting (the program was busy) has told its user that
    // its paths were not taken: when the program gets to its message, it opens nothing.
    void aLaterStartThatGaveUpIsNotOpenedBehindItsBack()
    {
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy handed(&running, &SingleInstance::documentsHandedOver);
        {
            QLocalSocket socket;
            socket.connectToServer(name);
            QVERIFY(socket.waitForConnected(1000));
            QByteArray message;
            QDataStream out(&message, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_4);
            out << SingleInstance::kMagic << QStringList{QStringLiteral("/books/a.cvbook")};
            socket.write(message);
            QVERIFY(socket.waitForBytesWritten(1000));
        } // gone before the program answered
        QTest::qWait(500);
        QCOMPARE(handed.size(), 0);
    }

    // A later start hands a book over while "Error Opening Recipe Book" is on screen at
    // start-up: the book is the question's answer and is opened, whatever the cook
    // presses afterwards (Quit among them); the later start was told it was taken.
    void aBookHandedOverDuringTheCannotOpenQuestion_isOpened_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::newRow("then Quit") << int(cantOpenFileWindow::Quit);
        QTest::newRow("then Open a Recipe Book, cancelled") << int(cantOpenFileWindow::OpenBook);
    }
    void aBookHandedOverDuringTheCannotOpenQuestion_isOpened()
    {
        QFETCH(int, pressed);
        StartupFixture f;
        const QString handed = f.book(QStringLiteral("open/book-b.cvbook"), QStringLiteral("Handed.cvbook"));
        f.writePreferences(QDir(f.folders.documents()).filePath(QStringLiteral("Gone.cvbook")));
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(ProgramSetup::listenForLaterStarts(running));

        std::atomic<int> answer = -1;
        std::unique_ptr<QThread> later;
        bool asked = false;
        f.prompts->answerDialog([&](QDialog *dialog) {
            if (!qobject_cast<cantOpenFileWindow *>(dialog))
                return int(QDialog::Rejected);
            asked = true;
            later.reset(QThread::create([&] { answer = int(SingleInstance(name).handOver({handed}, 5000)); }));
            later->start();
            // The question's own event loop runs meanwhile.
            QDeadlineTimer deadline(5000);
            while (!later->isFinished() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            return pressed;
        });

        App::instance()->Event_Open();

        QVERIFY(asked);
        QVERIFY(later && later->wait(5000));
        QCOMPARE(answer.load(), int(SingleInstance::HandOver::Taken));
        QCOMPARE(globals::FileDisplayName, QStringLiteral("Handed.cvbook"));
        QCOMPARE(globals::thePreferences->RecipeBookFilename, handed);
        QVERIFY(f.exits.isEmpty());
        QCOMPARE(f.visibleWindows().value(0), App::mainWindowClass);
        // With Open a Recipe Book pressed, no file dialog was shown: the book came first.
        QCOMPARE(f.prompts->texts(), QStringList{QStringLiteral("Error Opening Recipe Book")});
    }

    // The same in the program itself, with the question really on screen: the later
    // start ends with success, the question closes, the book handed over is opened and
    // is the book the program keeps in its preferences when it is stopped.
    void theRealProgramOpensABookHandedOverDuringTheQuestion()
    {
        const QString program = builtProgram();
        if (!QFileInfo::exists(program))
            QSKIP("The program is not built beside the tests.");
        QTemporaryDir home;
        const QProcessEnvironment env = environmentIn(home);
        const QString prefs = home.filePath(QStringLiteral("config/Cardovelle"));
        const QString book = copyFixture(QStringLiteral("open/book-a.cvbook"), home.path(), QStringLiteral("Handed.cvbook"));
        writePreferencesIn(prefs, home.filePath(QStringLiteral("Gone.cvbook")));
        const QString name = SingleInstance::serverNameFor(prefs);

        QProcess first;
        QVERIFY2(startUntilItListens(first, env, name), "the program never listened");
        QTest::qWait(2500); // the splash's second, then the question

        const QString fault = laterStartFault(env, {book});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTest::qWait(2000);
        const bool running = first.state() == QProcess::Running;
        stopBySignal(first); // saves everything, the preferences among them
        QVERIFY2(running, "the program ended");

        QCOMPARE(keptBook(prefs), book);
    }

    // A book named by a relative path whose first part ends in a colon is a book, not a
    // web address: the first start opens it, and a later start hands it over and ends
    // with success, the running program then on that book. A real address is refused
    // with a reason, and the start that was given it does not end with success; the
    // running program stays on its book.
    void aBookWithAColonInItsNameIsOpenedFromTheCommandLine_data()
    {
        QTest::addColumn<bool>("later");
        QTest::newRow("first start") << false;
        QTest::newRow("later start") << true;
    }
    void aBookWithAColonInItsNameIsOpenedFromTheCommandLine()
    {
        QFETCH(bool, later);
        const QString program = builtProgram();
        if (!QFileInfo::exists(program))
            QSKIP("The program is not built beside the tests.");
        QTemporaryDir home;
        const QProcessEnvironment env = environmentIn(home);
        const QString prefs = home.filePath(QStringLiteral("config/Cardovelle"));
        const QString first = copyFixture(QStringLiteral("open/book-a.cvbook"), home.path());
        const QString soup = copyFixture(QStringLiteral("open/book-b.cvbook"), home.path(),
                                         QStringLiteral("Soup: Winter.cvbook"));
        writePreferencesIn(prefs, first);
        const QString name = SingleInstance::serverNameFor(prefs);

        QProcess running;
        running.setWorkingDirectory(home.path());
        const auto stopped = qScopeGuard([&running] {
            if (running.state() != QProcess::NotRunning) {
                running.kill();
                running.waitForFinished(5000);
            }
        });
        if (later) {
            QVERIFY2(startUntilItListens(running, env, name), "the program never listened");
            const Ended address = laterStartIn(env, home.path(), {QStringLiteral("https://example.invalid/Soup.cvbook")});
            QCOMPARE(address.exitCode, 1);
            QVERIFY2(address.errors.contains(QStringLiteral("\"https://example.invalid/Soup.cvbook\" is no file's address")),
                     qPrintable(address.errors));
            const Ended handed = laterStartIn(env, home.path(), {QStringLiteral("Soup: Winter.cvbook")});
            QCOMPARE(handed.exitCode, 0);
            QCOMPARE(handed.errors, QString());
        } else {
            running.setProcessEnvironment(env);
            running.start(program, {QStringLiteral("Soup: Winter.cvbook")});
            QVERIFY(running.waitForStarted(5000));
            QVERIFY(QTest::qWaitFor(
                [&] { return SingleInstance(name).handOver({}, 500) == SingleInstance::HandOver::Taken; }, 15000));
        }
        QTest::qWait(3000); // the splash's second, then the book
        const bool stillRunning = running.state() == QProcess::Running;
        stopBySignal(running); // saves everything, the preferences among them
        QVERIFY2(stillRunning, "the program ended");
        QCOMPARE(keptBook(prefs), soup);
    }

    // A program that is quitting takes no book: the later start is told so and ends with
    // a failure, rather than hearing that a book it will never see was taken.
    void aProgramThatIsQuitting_refusesALaterStart()
    {
        StartupFixture f;
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(ProgramSetup::listenForLaterStarts(running));
        QSignalSpy handed(&running, &SingleInstance::documentsHandedOver);
        App::setQuitting(true);
        const auto notQuitting = qScopeGuard([] { App::setQuitting(false); });

        std::atomic<int> answer = -1;
        std::unique_ptr<QThread> later(QThread::create(
            [&] { answer = int(SingleInstance(name).handOver({QStringLiteral("/books/a.cvbook")}, 3000)); }));
        later->start();
        QTRY_VERIFY(later->isFinished());
        QCOMPARE(answer.load(), int(SingleInstance::HandOver::Refused));
        QTest::qWait(50);
        QCOMPARE(handed.size(), 0);
        QCOMPARE(SingleInstance::refusedText({QStringLiteral("/books/a.cvbook")}),
                 QStringLiteral("Cardovelle is quitting; it did not open \"/books/a.cvbook\". Start it again to open it."));
    }

    // The paths a second start could not hand over are shown on the terminal on one
    // line each, as they read: a file's name may hold a line feed, an escape sequence or
    // a writing-direction override, none of which reaches the terminal.
    void unhandedPathsAreShownOnOneLine()
    {
        const QString path = QStringLiteral("/books/a\n\x1b]0;title\x07") + QChar(0x202E) + QStringLiteral("b.cvbook");
        const QString shown = QStringLiteral("\"/books/a ]0;titleb.cvbook\"");
        for (const QString &text : {SingleInstance::notAnsweredText({path}), SingleInstance::refusedText({path})}) {
            QVERIFY2(text.contains(shown), qPrintable(text));
            QVERIFY2(!ControlCharacters::holdsAny(text, ControlCharacters::Keep::Nothing), qPrintable(text));
        }
    }

    void aSecondProgramEndsAndTheFirstGoesOn()
    {
        // The real program, twice, with a home of its own.
        const QString program = builtProgram();
        if (!QFileInfo::exists(program))
            QSKIP("The program is not built beside the tests.");
        QTemporaryDir home;
        const QProcessEnvironment env = environmentIn(home);

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(program, {});
        QVERIFY(first.waitForStarted(5000));
        // It has started once it listens: the first-run copies are made by then too.
        const QString prefs = home.filePath(QStringLiteral("config/Cardovelle"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(prefs + QStringLiteral("/Cardovelle Ingredients.cvbook")), 10000);

        const QString fault = laterStartFault(env, {home.filePath(QStringLiteral("Another.cvbook"))});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        first.waitForFinished(5000);
    }

    // A program that listens but does not answer (busy, or no program of ours): the later
    // start ends with a failure and a line that says why, and never takes the name over
    // to run as a second program beside it.
    void aStartThatIsNotAnsweredEndsWithoutTakingThePlace()
    {
        const QString program = builtProgram();
        if (!QFileInfo::exists(program))
            QSKIP("The program is not built beside the tests.");
        QTemporaryDir home;
        const QProcessEnvironment env = environmentIn(home);
        const QString name = SingleInstance::serverNameFor(home.filePath(QStringLiteral("config/Cardovelle")));
        QLocalServer silent;
        silent.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(silent.listen(name));

        const QString book = home.filePath(QStringLiteral("Another.cvbook"));
        QProcess later;
        later.setProcessEnvironment(env);
        later.start(program, {book});
        const bool ended = later.waitForFinished(30000);
        if (!ended) {
            later.kill();
            later.waitForFinished(5000);
        }
        QVERIFY2(ended, "the later start ran on as a second program");
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QVERIFY(later.exitCode() != 0);
        QVERIFY2(QString::fromLocal8Bit(later.readAllStandardError()).contains(SingleInstance::notAnsweredText({book})),
                 "the later start did not say why it ended");
        // The name is still the running program's: a start after it still reaches it.
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
    }

    // A later start hands over a named pipe as a book: the running program refuses it
    // and goes on answering, later starts and the stop signal alike (its save needs the
    // event loop).
    void aPipeHandedOverLeavesTheProgramAnswering()
    {
        const QString program = builtProgram();
        if (!QFileInfo::exists(program))
            QSKIP("The program is not built beside the tests.");
        QTemporaryDir home;
        const QProcessEnvironment env = environmentIn(home);

        // The first program starts whole, on a book of its own.
        const QString prefs = home.filePath(QStringLiteral("config/Cardovelle"));
        const QString book = copyFixture(QStringLiteral("open/book-a.cvbook"), home.path());
        writePreferencesIn(prefs, book);
        const QString name = SingleInstance::serverNameFor(prefs);

        QProcess first;
        QVERIFY2(startUntilItListens(first, env, name), "the program never listened");

        const QString pipe = home.filePath(QStringLiteral("Family.cvbook"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString fault = laterStartFault(env, {pipe});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Handed over during start-up, the pipe waits for the splash's second; the
        // program takes it up in that time or soon after.
        QTest::qWait(3000);

        // Its answer comes from the event loop, which a read of the pipe would hold.
        const bool answering = SingleInstance(name).handOver({}, 5000) == SingleInstance::HandOver::Taken;
        const bool ended = stopBySignal(first);
        QVERIFY2(answering, "the program no longer answers a later start");
        QVERIFY2(ended, "the stop signal did not end the program");
        QCOMPARE(first.exitStatus(), QProcess::CrashExit); // ended by the signal, as it asks
    }
};

CV_APP_TEST_MAIN(tst_singleinstance)
#include "tst_singleinstance.moc"
