// The session ends without Quit: logging out or shutting down (the session manager asks
// the program to save its data) or a stop signal (SIGTERM, SIGHUP). Everything is saved
// as Quit saves it, nothing is asked, a recipe editor's changes go into the book, and
// what could not be saved is told at the next start.

#include "ChildProcess.h"
#include "StartupTestSupport.h"

#include "RefusingFolder.h"

#include "app/BookCommands.h"
#include "app/SessionEnd.h"
#include "book/saveTimerClass.h"
#include "commands/CommandRouter.h"
#include "file/FileTesting.h"
#include "file/SafeReadFile.h"
#include "file/SafeSaveFile.h"
#include "file/SaveInProgress.h"
#include "file/SupportPaths.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/SupportFile.h"
#include "model/menuList.h"
#include "windows/editor/oneRecipeWindow.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A prompt service under which the session ends while a note is on screen: the first
// note shown waits, and the program is told to stop meanwhile (as a stop signal's save
// runs in the note's own event loop).
class SessionEndsUnderANote : public ScriptedPromptService
{
public:
    explicit SessionEndsUnderANote(SessionEnd::Ending ending = SessionEnd::Ending::ProgramEnds)
        : m_ending(ending)
    {
    }
    PromptButton message(QWidget *parent, const PromptMessage &box) override
    {
        if (!m_ended) {
            m_ended = true;
            SessionEnd::saveWithoutAsking(m_ending);
        }
        return ScriptedPromptService::message(parent, box);
    }

private:
    SessionEnd::Ending m_ending;
    bool m_ended = false;
};

// A prompt service under which the program is stopped (or killed) while the first
// message is on screen: the signal comes, and the message's event loop goes on until
// the signal has ended the program.
class StoppedUnderANote : public ScriptedPromptService
{
public:
    explicit StoppedUnderANote(int signal)
        : m_signal(signal)
    {
    }
    PromptButton message(QWidget *, const PromptMessage &) override
    {
        ::raise(m_signal);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ::_exit(7); // the signal was not acted on
    }

private:
    int m_signal;
};

// A disk so slow that every file's flush outlasts the watchdog's delay; with `stop`,
// the program is told to stop during the first of them.
void slowDisk(bool stop)
{
    FileTesting::setStepHook([stop, stopped = false](SafeSaveFile::Step step) mutable {
        if (step == SafeSaveFile::Step::TempWritten) {
            if (stop && !stopped) {
                stopped = true;
                ::raise(SIGTERM);
            }
            QThread::msleep(2000);
        }
        return 0;
    });
}

} // namespace

using namespace globals;

class tst_sessionend : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    QString m_book;

    static oneRecipeWindow *editorOn(const QString &title)
    {
        App::instance()->openEditor(title);
        const QList<oneRecipeWindow *> editors = WindowRegistry::instance().windowsOf<oneRecipeWindow>();
        return editors.isEmpty() ? nullptr : editors.first();
    }

    // Changes in the book, a dictionary and the preferences, and an editor with changes.
    void changeEverything()
    {
        StartupFixture::changeBookDictionariesAndPreferences();
        oneRecipeWindow *editor = editorOn(QStringLiteral("Beef Stew"));
        QVERIFY(editor);
        editor->titleField()->setText(QStringLiteral("Beef and Barley Stew"));
        editor->notesEntry()->setPlainText(QStringLiteral("Brown the beef first."));
    }

    // A book file of that many recipes to import or open, none of them in the open book.
    QString bigBook(int recipes, const QString &name = QStringLiteral("Big Import.cvbook")) const
    {
        const QString path = f->folders.scratchFile(name);
        auto book = std::make_unique<recipeList>();
        for (int i = 0; i < recipes; ++i) {
            auto recipe = std::make_shared<recipeClass>();
            recipe->set(QStringLiteral("Imported %1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Dessert"), {},
                        {}, QStringLiteral("30 min"), QStringLiteral("10 min"), QStringLiteral("4"), {},
                        QStringLiteral("Stir gently until the mixture is smooth and golden."),
                        QStringLiteral("Bake for twenty minutes at moderate heat."), 0);
            book->addRecipe(recipe);
        }
        return book->save(path) ? path : QString();
    }

    // What the next start tells of the last session, in one text.
    QString toldAtTheNextStart()
    {
        f->prompts->clearPrompts();
        if (QFile::exists(SessionEnd::keptMessagesPath()))
            f->prompts->answerMessage(PromptButton::Action);
        f->startAgain();
        QString told;
        for (const PromptRecord &prompt : f->prompts->prompts())
            told += prompt.text + u'\n' + prompt.explanation + u'\n';
        return told;
    }

    // The child's event loop, run until the signal ends the program (7 if it never does).
    static int runUntilTheSignalEnds()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return 7;
    }

    // Standard error of the child goes to a file, for the test to read.
    QString redirectStandardError() const
    {
        const QString path = f->folders.scratchFile(QStringLiteral("stderr.txt"));
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
        return path;
    }

    // Changes everything, then ends the session with a stop signal in a child process
    // while the meal menus cannot be saved (`before` runs there first): *errors is what
    // the child wrote to standard error.
    void endWithTheMenusUnsaved(QByteArray *errors, const std::function<void()> &before = {})
    {
        changeEverything();
        BookCommands::setMenusSaver([](QString *reason, bool *) {
            *reason = QStringLiteral("the disk is full");
            return false;
        });
        const int status = childprocess::run([this, before] {
            redirectStandardError();
            if (before)
                before();
            ::raise(SIGTERM);
            return runUntilTheSignalEnds();
        });
        QVERIFY2(childprocess::killedBy(status, SIGTERM), "the program did not end with the signal");
        *errors = StartupFixture::contents(f->folders.scratchFile(QStringLiteral("stderr.txt")));
    }

    // The program, in a child process, is sent the signal and left to run its event
    // loop: its wait status.
    static int signalledChild(int signal)
    {
        return childprocess::run([signal] {
            ::raise(signal);
            return runUntilTheSignalEnds();
        });
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        m_book = f->openSampleBook();
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    void cleanup()
    {
        BookCommands::setMenusSaver([](QString *reason, bool *) {
            return !theMenus || theMenus->save(menuList::kFileName, reason);
        });
        f.reset();
    }

    // A stop signal saves everything that changed, the editor's recipe included, and
    // then the program ends as the signal asks.
    void stopSignalSavesEverything_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void stopSignalSavesEverything()
    {
        QFETCH(int, signal);
        changeEverything();

        const int status = signalledChild(signal);
        QVERIFY2(childprocess::killedBy(status, signal), "the program did not end with the signal");
        const QByteArray book = StartupFixture::contents(m_book);
        QVERIFY2(book.contains("Quince Paste"), "the book's changes were lost");
        QVERIFY2(book.contains("Beef and Barley Stew"), "the editor's changes were lost");
        QVERIFY(book.contains("Brown the beef first."));
        QVERIFY(!book.contains("<string>Beef Stew</string>"));
        QVERIFY(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients"))).contains("quince"));
        QVERIFY(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Preferences")))
                    .contains("<key>source</key><string>false</string>"));
    }

    // The session's end after a stop signal is one save as a whole: the watchdog, which
    // waits for a save, is not let loose between the files it saves (the book, the
    // dictionaries, the preferences), and the last save is over only once, at its end.
    void theSessionsEndIsOneSave()
    {
        changeEverything();
        const int status = childprocess::run([] {
            static int endings = 0;
            SaveInProgress::setEndedHandler([] { ++endings; });
            SessionEnd::setEndActionForTesting([](int) { ::_exit(endings); });
            ::raise(SIGTERM);
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            return 100;
        });
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QVERIFY(StartupFixture::contents(m_book).contains("Quince Paste"));
    }

    // A file that cannot be saved when the session ends is told at the next start, once.
    void failedSaveAtTheEndIsToldAtTheNextStart()
    {
        changeEverything();
        BookCommands::setMenusSaver([](QString *reason, bool *) {
            *reason = QStringLiteral("the disk is full");
            return false;
        });
        const int status = signalledChild(SIGTERM);
        QVERIFY2(childprocess::killedBy(status, SIGTERM), "the program did not end with the signal");
        QVERIFY2(f->prompts->prompts().isEmpty(), "the parent was asked something");

        f->prompts->answerMessage(PromptButton::Action);
        f->startAgain();
        bool told = false;
        for (const PromptRecord &prompt : f->prompts->prompts())
            told = told || (prompt.text + prompt.explanation).contains(QStringLiteral("the disk is full"));
        QVERIFY2(told, qPrintable(f->prompts->texts().join(u'|')));
        QVERIFY((f->prompts->texts().join(u'|')).contains(QStringLiteral("meal menus"), Qt::CaseInsensitive)
                || f->prompts->lastPrompt().explanation.contains(QStringLiteral("meal menus"), Qt::CaseInsensitive));

        // Told once.
        const qsizetype before = f->prompts->prompts().size();
        f->startAgain();
        QCOMPARE(f->prompts->prompts().size(), before);
    }

    // The session manager asks the program to save its data; the session may still go
    // on, so the program keeps running with its windows as they were. Nothing is asked:
    // the editor's recipe goes into the book as Save Recipe puts it.
    void sessionManagerRequestSavesWithoutAsking()
    {
        QVERIFY2(SessionEnd::answersSessionManager(), "nothing answers the session manager");
        changeEverything();
        oneRecipeWindow *editor = WindowRegistry::instance().windowsOf<oneRecipeWindow>().first();

        SessionEnd::saveWithoutAsking();

        QVERIFY(f->prompts->prompts().isEmpty());
        QVERIFY(editor->isVisible());
        QVERIFY(!editor->itsChanged);
        QVERIFY(!theRecipes->isChanged() && !theIngredients->isChanged() && !thePreferences->itsChanged);
        const QByteArray book = StartupFixture::contents(m_book);
        QVERIFY(book.contains("Quince Paste"));
        QVERIFY(book.contains("Beef and Barley Stew"));
        QVERIFY(!QFile::exists(SessionEnd::keptMessagesPath()));
        // Done later puts the same recipe back, not a second one.
        editor->notesEntry()->setPlainText(QStringLiteral("Brown the beef well."));
        editor->doneButton()->click();
        QCOMPARE(f->bookTitles().count(QStringLiteral("Beef and Barley Stew")), 1);
    }

    // An ingredient typed in the editor but not added goes in when the dictionaries know
    // all of it; one that would need new entries stays out, and the next start says so.
    void typedIngredientNeedingNewEntriesIsLeftOutAndTold()
    {
        oneRecipeWindow *known = editorOn(QStringLiteral("Apple Pie"));
        known->amountEntry()->setText(QStringLiteral("1 cup"));
        known->ingredientEntry()->setText(QStringLiteral("sugar"));
        oneRecipeWindow *unknown = editorOn(QStringLiteral("Beef Stew"));
        QVERIFY(unknown != known);
        unknown->amountEntry()->setText(QStringLiteral("2 pinches"));
        unknown->ingredientEntry()->setText(QStringLiteral("saffron threads"));

        SessionEnd::saveWithoutAsking();

        QVERIFY(f->prompts->prompts().isEmpty());
        const auto pie = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Apple Pie")));
        bool sugar = false;
        for (qint64 i = 0; i < pie->getNumIngredients(); ++i)
            sugar = sugar || theIngredients->getIngredient(pie->getIngredient(i)->getName()) == QLatin1String("sugar");
        QVERIFY2(sugar, "a line the dictionaries know was left out");
        QCOMPARE(theIngredients->contains(QStringLiteral("saffron threads")), qint64(-1));
        QCOMPARE(unknown->ingredientEntry()->text(), QStringLiteral("saffron threads"));

        f->prompts->answerMessage(PromptButton::Action);
        f->startAgain();
        QVERIFY2(f->prompts->lastPrompt().explanation.contains(QStringLiteral("saffron threads")),
                 qPrintable(f->prompts->lastPrompt().explanation));
    }

    // --- The session ends while a book file is read --------------------------------------------

    // A recipe deleted, then File > Import Recipe Book of a long book, and the signal
    // arrives while it reads (the import lets events run): the book is saved with the
    // deletion and the recipes imported so far, and the next start says the import
    // stopped.
    void stopSignalDuringAnImport_savesTheBook_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void stopSignalDuringAnImport_savesTheBook()
    {
        QFETCH(int, signal);
        const QString big = bigBook(4000);
        QVERIFY(!big.isEmpty());
        theRecipes->deleteRecipe(QStringLiteral("Apple Pie"));

        const int status = childprocess::run([this, big, signal] {
            f->prompts->answerOpenFile(big);
            // The first turn of the event loop comes after the import's first recipe.
            QTimer::singleShot(0, [signal] { ::raise(signal); });
            CommandRouter::instance().dispatch(QStringLiteral("FileImportRecipes"));
            return 7; // the import ran to its end: the signal waited for it
        });
        QVERIFY2(childprocess::killedBy(status, signal), "the program did not end with the signal");

        const QByteArray book = StartupFixture::contents(m_book);
        QVERIFY2(!book.contains("<string>Apple Pie</string>"), "the deletion was lost");
        QVERIFY(book.contains("<string>Beef Stew</string>"));
        const qsizetype imported = book.count("<string>Imported ");
        QVERIFY2(imported > 0 && imported < 4000, qPrintable(QString::number(imported)));

        const QString told = toldAtTheNextStart();
        QVERIFY2(told.contains(QStringLiteral("The import of 'Big Import.cvbook' was stopped when the session ended.")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("%1 of its recipes had been added to the recipe book").arg(imported)),
                 qPrintable(told));
        // The book opens as it was saved: whole.
        QCOMPARE(theRecipes->getNumRecipes(), qint64(imported + 1));
    }

    // The session manager asks for the data in the middle of an import: the import stops
    // at the recipe it has reached, the book on disk is the book in the program, and the
    // user, who may still be there, is told.
    void sessionManagerRequestDuringAnImport_stopsItWhereTheSaveWas()
    {
        const QString big = bigBook(4000);
        QVERIFY(!big.isEmpty());
        theRecipes->deleteRecipe(QStringLiteral("Apple Pie"));
        f->prompts->answerOpenFile(big);
        f->prompts->answerMessage(PromptButton::Action);
        QTimer::singleShot(0, [] { SessionEnd::saveWithoutAsking(); });
        CommandRouter::instance().dispatch(QStringLiteral("FileImportRecipes"));

        const qint64 imported = f->bookTitles().filter(QStringLiteral("Imported ")).size();
        QVERIFY2(imported > 0 && imported < 4000, qPrintable(QString::number(imported)));
        QCOMPARE(f->prompts->lastPrompt().text,
                 QStringLiteral("The import of 'Big Import.cvbook' was stopped when the session ended."));
        QCOMPARE(f->prompts->lastPrompt().explanation,
                 QStringLiteral("%1 of its recipes had been added to the recipe book; the rest of the file was "
                                "not imported.")
                     .arg(imported));
        const QByteArray book = StartupFixture::contents(m_book);
        QVERIFY(!book.contains("<string>Apple Pie</string>"));
        QCOMPARE(book.count("<string>Imported "), imported);
    }

    // File > Open Recipe Book of a long book, and the signal arrives while it reads: the
    // open book stays the one on disk and in the preferences, and the next start says
    // the other was not opened.
    void stopSignalWhileAnotherBookOpens_isToldAtTheNextStart()
    {
        const QString big = bigBook(4000, QStringLiteral("Big Book.cvbook"));
        QVERIFY(!big.isEmpty());
        theRecipes->deleteRecipe(QStringLiteral("Apple Pie"));

        const int status = childprocess::run([this, big] {
            f->prompts->answerOpenFile(big);
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            CommandRouter::instance().dispatch(QStringLiteral("FileOpenRecipeBook"));
            return 7;
        });
        QVERIFY2(childprocess::killedBy(status, SIGTERM), "the program did not end with the signal");
        QVERIFY(!StartupFixture::contents(m_book).contains("<string>Apple Pie</string>"));

        const QString told = toldAtTheNextStart();
        QVERIFY2(told.contains(QStringLiteral("The recipe book 'Big Book.cvbook' was being opened when Cardovelle "
                                              "was stopped; it was not opened.")),
                 qPrintable(told));
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    // --- The signal cannot be answered -----------------------------------------------------------

    // The program is stuck where no event runs: the stop signal still ends it within a
    // few seconds, leaves a line on standard error and a note for the next start, also
    // on a new account, where not even the data folder's parents are there yet.
    void stopSignalEndsAProgramThatCannotAnswer_data()
    {
        QTest::addColumn<bool>("parentsThere");
        QTest::newRow("the data folder's parents there") << true;
        QTest::newRow("the data folder's parents missing") << false;
    }
    void stopSignalEndsAProgramThatCannotAnswer()
    {
        QFETCH(bool, parentsThere);
        if (!parentsThere) {
            SupportPaths::setDataFolder(
                f->folders.scratchFile(QStringLiteral("new account/.local/share/Cardovelle")));
            f->startAgain(); // the folders the program starts with
        }
        const auto restore = qScopeGuard([this] { SupportPaths::setDataFolder(f->folders.data()); });
        const QString kept = SessionEnd::keptMessagesPath();
        const int status = childprocess::run([this] {
            redirectStandardError();
            SessionEnd::setWatchdogSecondsForTesting(1);
            ::raise(SIGTERM);
            QThread::sleep(30); // holds the event loop, as an endless read did
            return 7;
        }, 20000);
        // The child never read the signal's byte, and this process shares its socket:
        // taken here, it does not end the test.
        int taken = 0;
        SessionEnd::setEndActionForTesting([&taken](int signal) { taken = signal; });
        QTRY_COMPARE_WITH_TIMEOUT(taken, SIGTERM, 5000);
        SessionEnd::setEndActionForTesting({});
        QVERIFY2(childprocess::killedBy(status, SIGTERM), "the signal did not end the program");
        QVERIFY(StartupFixture::contents(f->folders.scratchFile(QStringLiteral("stderr.txt")))
                    .contains("told to stop while it was not answering"));
        QVERIFY(StartupFixture::contents(kept).contains("ended without saving"));
        QVERIFY(toldAtTheNextStart().contains(QStringLiteral("was told to stop while it was not answering")));
    }

    // A save that takes longer than the watchdog's delay, but runs, is never cut,
    // whoever began it: the session's end, or the cook (Quit, the autosave, the save
    // before another book opens) when the signal comes in the middle of it.
    void aSaveThatHasBegunIsNotCutByTheWatchdog_data()
    {
        QTest::addColumn<QString>("save");
        QTest::newRow("the session's end") << "session end";
        QTest::newRow("Quit") << "FileQuit";
        QTest::newRow("the autosave") << "autosave";
        QTest::newRow("the save before another book opens") << "open";
    }
    void aSaveThatHasBegunIsNotCutByTheWatchdog()
    {
        QFETCH(QString, save);
        theRecipes->deleteRecipe(QStringLiteral("Apple Pie"));
        const QString other = f->book(QStringLiteral("open/book-b.cvbook"));
        const int status = childprocess::run([&] {
            redirectStandardError();
            SessionEnd::setWatchdogSecondsForTesting(1);
            slowDisk(save != QLatin1String("session end"));
            if (save == QLatin1String("session end"))
                ::raise(SIGTERM);
            else if (save == QLatin1String("autosave"))
                saveTimer->Action();
            else if (save == QLatin1String("open"))
                BookCommands::doOpen(other, true);
            else
                CommandRouter::instance().dispatch(save);
            return runUntilTheSignalEnds();
        });
        QVERIFY2(childprocess::killedBy(status, SIGTERM), "the program did not end with the signal");
        QVERIFY2(!StartupFixture::contents(m_book).contains("<string>Apple Pie</string>"), "the save was cut");
        QVERIFY(!StartupFixture::contents(f->folders.scratchFile(QStringLiteral("stderr.txt"))).contains("not answering"));
        QVERIFY(!StartupFixture::contents(SessionEnd::keptMessagesPath()).contains("not answering"));
    }

    // --- What the session end has to tell ------------------------------------------------------

    // The data folder cannot keep the messages: standard error, which the session's log
    // keeps, has them, line by line as they were to be shown. A name in them (here a folder
    // whose name holds a terminal's escape sequence and a direction override) reaches the
    // terminal without the controls it would obey.
    void whatCannotBeKeptGoesToStandardError()
    {
        const QString blocker = f->folders.scratchFile(QStringLiteral("not-a-\x1b[2J\u202Efolder"));
        StartupFixture::writeFile(blocker, "a file where the data folder's parent should be");
        QByteArray errors;
        endWithTheMenusUnsaved(&errors, [blocker] {
            SupportPaths::setDataFolder(QDir(blocker).filePath(QStringLiteral("Cardovelle")));
        });
        QVERIFY2(errors.contains("the disk is full") && errors.contains("meal menus"), errors.constData());
        QVERIFY2(!errors.contains('\x1b') && !errors.contains("\u202E"), errors.constData());
        QVERIFY2(errors.contains("not-a-[2Jfolder"), errors.constData());
        QVERIFY(errors.contains("\n\n"));
    }

    // The messages kept for the next start are added to those kept before, but never
    // past the size the next start reads: there, what was kept stays as it was and the
    // new messages go to standard error with the reason.
    void keptMessagesStayWithinWhatTheNextStartReads_data()
    {
        QTest::addColumn<qint64>("keptBefore"); // bytes already kept
        QTest::addColumn<bool>("added");
        QTest::newRow("room left") << qint64(1000) << true;
        QTest::newRow("no room left") << SafeReadFile::kLargestSupportFile - 10 << false;
    }
    void keptMessagesStayWithinWhatTheNextStartReads()
    {
        QFETCH(qint64, keptBefore);
        QFETCH(bool, added);
        const QString kept = SessionEnd::keptMessagesPath();
        QDir().mkpath(QFileInfo(kept).absolutePath());
        const QByteArray before = "When the session ended (1 March):\n\n"
            + QByteArray(qsizetype(keptBefore) - 36, 'x') + '\n';
        StartupFixture::writeFile(kept, before);
        QByteArray errors;
        endWithTheMenusUnsaved(&errors);
        const QByteArray now = StartupFixture::contents(kept);
        QVERIFY(now.startsWith(before));
        QCOMPARE(now.contains("the disk is full"), added);
        QCOMPARE(errors.contains("the disk is full"), !added);
        if (!added)
            QVERIFY2(errors.contains(SupportFile::tooLargeReason().toUtf8()), errors.constData());
        QVERIFY(now.size() <= SafeReadFile::kLargestSupportFile);
    }

    // A note on screen when the session ends was never read: the next start tells it.
    void aNoteOnScreenWhenTheSessionEnds_isToldAtTheNextStart()
    {
        BookCommands::setMenusSaver([](QString *reason, bool *) {
            *reason = QStringLiteral("the disk is full");
            return false;
        });
        {
            SessionEndsUnderANote prompts;
            prompts.answerMessage(PromptButton::Action);
            BookCommands::saveAll(); // the autosave's note of the failure is on screen
            QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Sorry, a file could not be saved.")});
        }
        QVERIFY(StartupFixture::contents(SessionEnd::keptMessagesPath()).contains("Sorry, a file could not be saved."));
        // They name books and folders: they are the user's alone.
        struct stat kept {};
        QCOMPARE(::stat(QFile::encodeName(SessionEnd::keptMessagesPath()).constData(), &kept), 0);
        QCOMPARE(kept.st_mode & 07777, 0600u);
    }

    // The notice of a book written over in place is said once a run: on screen when the
    // session ends, it is told at the next start.
    void theNoticeOfASaveInPlace_onScreenWhenTheSessionEnds_isKept()
    {
        const QString folder = f->folders.scratchFile(QStringLiteral("Shared"));
        QVERIFY(QDir().mkpath(folder));
        const QString book = copyFixture(QStringLiteral("open/book-a.cvbook"), folder, QStringLiteral("Family.cvbook"));
        BookCommands::doOpen(book, true);
        QCOMPARE(FileDisplayName, QStringLiteral("Family.cvbook"));
        // The first save makes the backup while the folder still takes new files.
        theRecipes->deleteRecipe(QStringLiteral("Apple Pie"));
        BookCommands::saveAll();
        QVERIFY(f->prompts->prompts().isEmpty());
        RefusingFolder refusing(folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        theRecipes->deleteRecipe(QStringLiteral("Beef Stew"));
        QString notice;
        {
            SessionEndsUnderANote prompts;
            prompts.answerMessage(PromptButton::Action);
            BookCommands::saveAll();
            QCOMPARE(prompts.prompts().size(), 1);
            notice = prompts.lastPrompt().text;
        }
        QVERIFY(notice.contains(QStringLiteral("Family.cvbook")));
        QVERIFY2(QString::fromUtf8(StartupFixture::contents(SessionEnd::keptMessagesPath())).contains(notice),
                 qPrintable(notice));
    }

    // The next start is stopped, or killed, while it shows what the last session kept:
    // the messages are still there for the start after it, once, as they were.
    void keptMessagesStayUntilShown_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("stopped under the message") << SIGTERM;
        QTest::newRow("killed under the message") << SIGKILL;
    }
    void keptMessagesStayUntilShown()
    {
        QFETCH(int, signal);
        BookCommands::setMenusSaver([](QString *reason, bool *) {
            *reason = QStringLiteral("the disk is full");
            return false;
        });
        SessionEnd::saveWithoutAsking(SessionEnd::Ending::ProgramEnds);
        BookCommands::setMenusSaver([](QString *reason, bool *) {
            return !theMenus || theMenus->save(menuList::kFileName, reason);
        });
        const QByteArray kept = StartupFixture::contents(SessionEnd::keptMessagesPath());
        QVERIFY(kept.contains("the disk is full"));

        const int status = childprocess::run([this, signal] {
            StoppedUnderANote stopped(signal);
            f->startAgain();
            return 8; // the start went on without showing the messages
        });
        QVERIFY2(childprocess::killedBy(status, signal), qPrintable(QString::number(status)));
        QCOMPARE(StartupFixture::contents(SessionEnd::keptMessagesPath()), kept);

        const QString told = toldAtTheNextStart();
        QCOMPARE(told.count(QStringLiteral("the disk is full")), 1);
        QCOMPARE(told.count(SessionEnd::keptMessagesHeading()), 1);
        QVERIFY(!QFile::exists(SessionEnd::keptMessagesPath()));
    }

    // The session manager asks the program to save while the last session's messages are
    // on screen, and the program goes on: what that request had to tell is kept for the
    // next start, and the messages read are not told again.
    void messagesKeptWhileTheLastOnesAreShown_waitForTheNextStart()
    {
        StartupFixture::writeFile(SessionEnd::keptMessagesPath(), "When the session ended (1 March):\n\nOld news.\n");
        BookCommands::setMenusSaver([](QString *reason, bool *) {
            *reason = QStringLiteral("the disk is full");
            return false;
        });
        {
            SessionEndsUnderANote prompts(SessionEnd::Ending::SessionMayGoOn);
            prompts.answerMessage(PromptButton::Action);
            SessionEnd::tellWhatWasKept();
            QCOMPARE(prompts.lastPrompt().explanation, QStringLiteral("When the session ended (1 March):\n\nOld news."));
        }
        const QString told = toldAtTheNextStart();
        QVERIFY2(told.contains(QStringLiteral("the disk is full")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("Old news.")), qPrintable(told));
    }
};

CV_APP_TEST_MAIN(tst_sessionend)
#include "tst_sessionend.moc"
