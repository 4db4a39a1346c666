// The session ends without Quit: logging out or shutting down (the session manager asks
// the program to save its data) or a stop signal (SIGTERM, SIGHUP). Everything is saved
// as Quit saves it, nothing is asked, a recipe editor's changes go into the book, and
// what could not be saved is told at the next start.

#include "ChildProcess.h"
#include "StartupTestSupport.h"

#include "app/BookCommands.h"
#include "app/SessionEnd.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/menuList.h"
#include "windows/editor/oneRecipeWindow.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <csignal>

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

    // The program, in a child process, is sent the signal and left to run its event
    // loop: its wait status.
    static int signalledChild(int signal)
    {
        return childprocess::run([signal] {
            ::raise(signal);
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            return 7; // still running: the signal was not acted on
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
        BookCommands::setMenusSaver([](QString *reason) {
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

    // A file that cannot be saved when the session ends is told at the next start, once.
    void failedSaveAtTheEndIsToldAtTheNextStart()
    {
        changeEverything();
        BookCommands::setMenusSaver([](QString *reason) {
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
};

CV_APP_TEST_MAIN(tst_sessionend)
#include "tst_sessionend.moc"
