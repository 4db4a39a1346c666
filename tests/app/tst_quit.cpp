#include "StartupTestSupport.h"

#include "app/BookCommands.h"
#include "book/saveTimerClass.h"
#include "commands/CommandRouter.h"
#include "file/SafeReadFile.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/SupportFile.h"
#include "model/menuList.h"
#include "platform/QtPromptService.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>

using namespace globals;

// A window that asks before it closes, as an editor with changes does.
class AskingWindow : public QWidget
{
public:
    bool refuse = false;
    bool sawQuitting = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        sawQuitting = App::isQuitting();
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Quitting: the windows close first (any may refuse), then every changed file is saved;
// a file that could not be saved is named, and the user may stay.
class tst_quit : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    QString m_book;

    AskingWindow *openAskingWindow()
    {
        auto *window = new AskingWindow;
        WindowRegistry::instance().registerWindow(window, WindowKind::Document, QStringLiteral("oneRecipeWindow"));
        WindowRegistry::instance().bringToFront(window);
        return window;
    }

    // Changes in the book, a dictionary and the preferences.
    static void changeEverything() { StartupFixture::changeBookDictionariesAndPreferences(); }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        m_book = f->openSampleBook();
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    void cleanup() { f.reset(); }

    void quittingSavesEveryChangedFile()
    {
        changeEverything();
        AskingWindow *editor = openAskingWindow();

        App::doQuit();

        QVERIFY(!editor->isVisible());
        QVERIFY(editor->sawQuitting);
        QVERIFY(f->visibleWindows().isEmpty());
        QVERIFY(StartupFixture::contents(m_book).contains("Quince Paste"));
        QVERIFY(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients"))).contains("quince"));
        QVERIFY(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Measurements"))).contains("sprig"));
        QVERIFY(QFileInfo::exists(f->prefsFile(QStringLiteral("Cardovelle Preferences"))));
        QVERIFY(!thePreferences->itsChanged && !theRecipes->isChanged() && !theIngredients->isChanged());
        QCOMPARE(f->exits, QList<int>{0});
        QVERIFY(f->prompts->prompts().isEmpty());
    }

    void quittingWithNothingChangedWritesNothing()
    {
        // What start-up itself marked changed is saved by an autosave first.
        App::instance()->saveAll();
        const QString prefs = f->prefsFile(QStringLiteral("Cardovelle Preferences"));
        const QDateTime bookTime = QFileInfo(m_book).lastModified();
        const QDateTime prefsTime = QFileInfo(prefs).lastModified();
        QFile::remove(f->prefsFile(QStringLiteral("Cardovelle Preparations")));
        QTest::qWait(20);

        App::doQuit();

        QCOMPARE(QFileInfo(m_book).lastModified(), bookTime);
        QCOMPARE(QFileInfo(prefs).lastModified(), prefsTime);
        QVERIFY(!QFileInfo::exists(f->prefsFile(QStringLiteral("Cardovelle Preparations"))));
        QCOMPARE(f->exits, QList<int>{0});
    }

    void aWindowThatRefusesStopsTheQuit()
    {
        changeEverything();
        AskingWindow *editor = openAskingWindow();
        editor->refuse = true;

        App::doQuit();

        QVERIFY(editor->isVisible());
        QVERIFY(f->exits.isEmpty());
        QVERIFY(!App::isQuitting());
        QVERIFY(theRecipes->isChanged());
        QVERIFY(!StartupFixture::contents(m_book).contains("Quince Paste"));

        // Once it agrees, the quit goes through.
        editor->refuse = false;
        App::doQuit();
        QCOMPARE(f->exits, QList<int>{0});
    }

    void aFailedSaveIsNamedAndTheUserMayStay()
    {
        changeEverything();
        // The book's file cannot be written: its folder is a file.
        const QString blocker = f->folders.scratchFile(QStringLiteral("not-a-folder"));
        StartupFixture::writeFile(blocker, "x");
        thePreferences->RecipeBookFilename = blocker + QStringLiteral("/book-a.cvbook");
        theRecipes->hasBeenChanged();

        f->prompts->answerMessage(PromptButton::Cancel); // Don't Quit
        App::doQuit();

        QCOMPARE(f->prompts->prompts().size(), 1);
        const PromptRecord asked = f->prompts->lastPrompt();
        QCOMPARE(asked.text, QuitSequence::failedSaveText());
        QCOMPARE(asked.buttons, (QStringList{"Try Again", "Quit Anyway", "Don't Quit"}));
        QVERIFY(asked.explanation.contains(QLatin1String("recipe book")));
        QVERIFY(f->exits.isEmpty());
        QVERIFY(!App::isQuitting());
        // The other files were saved all the same, and the user has a window again.
        QVERIFY(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients"))).contains("quince"));
        QVERIFY(theRecipes->isChanged());
        QCOMPARE(f->visibleWindows(), QStringList{App::mainWindowClass});

        // Try Again saves once more; it fails again and asks again.
        f->prompts->clearPrompts();
        f->prompts->answerMessage(PromptButton::Action).answerMessage(PromptButton::Cancel);
        App::doQuit();
        QCOMPARE(f->prompts->prompts().size(), 2);
        QVERIFY(f->exits.isEmpty());

        // With the trouble gone the quit saves the book and ends, without a question.
        thePreferences->RecipeBookFilename = m_book;
        f->prompts->clearPrompts();
        App::doQuit();
        QVERIFY(f->prompts->prompts().isEmpty());
        QCOMPARE(f->exits, QList<int>{0});
        QVERIFY(StartupFixture::contents(m_book).contains("Quince Paste"));
    }

    // A support file that could not be read at the start is kept as it is: no save of it
    // can succeed before the next start; one whose contents would be larger than its
    // reader takes is refused as often as it is saved. Either way the question after the
    // failed saves offers no Try Again (which failed every time), Return quits, and the
    // file saved before stays as it was. Where trying again may mend a failure (the
    // book's folder comes back), Try Again stays the default.
    void returnGivesAnAnswerThatCanSucceed_data()
    {
        QTest::addColumn<QString>("file"); // the support file that cannot be saved; "" for none
        QTest::addColumn<QString>("why");  // "kept" since the start, or "too large"
        QTest::addColumn<bool>("bookFails");
        QTest::addColumn<QStringList>("buttons");
        const QStringList quitOrStay{"Quit Anyway", "Don't Quit"};
        const QStringList all{"Try Again", "Quit Anyway", "Don't Quit"};
        QTest::newRow("the preferences kept") << "Cardovelle Preferences" << "kept" << false << quitOrStay;
        QTest::newRow("a dictionary kept") << "Cardovelle Ingredients" << "kept" << false << quitOrStay;
        QTest::newRow("the book not saved") << "" << "" << true << all;
        QTest::newRow("the preferences kept, the book not saved")
            << "Cardovelle Preferences" << "kept" << true << all;
        QTest::newRow("the preferences too large") << "Cardovelle Preferences" << "too large" << false << quitOrStay;
        QTest::newRow("the meal menus too large") << "Cardovelle Menus" << "too large" << false << quitOrStay;
        QTest::newRow("a dictionary too large") << "Cardovelle Ingredients" << "too large" << false << quitOrStay;
        QTest::newRow("the meal menus too large, the book not saved")
            << "Cardovelle Menus" << "too large" << true << all;
    }
    void returnGivesAnAnswerThatCanSucceed()
    {
        QFETCH(QString, file);
        QFETCH(QString, why);
        QFETCH(bool, bookFails);
        QFETCH(QStringList, buttons);
        const QString path = f->prefsFile(file);
        if (why == QLatin1String("kept")) {
            // Left half written by another user's save when the program started.
            StartupFixture::writeFile(path, "<?cardovelle unfinished save uid=4242 user=marta?>\n"
                                                + StartupFixture::contents(path));
            if (file == QLatin1String("Cardovelle Preferences")) {
                thePreferences->load(file);
                QVERIFY(thePreferences->isFileProtected());
            } else {
                QVERIFY(!theIngredients->load(file));
            }
        }
        const bool existed = QFileInfo::exists(path);
        const QByteArray before = StartupFixture::contents(path);
        changeEverything();
        // The preferences tell of their failed save themselves, before the question.
        const bool toldFirst = why == QLatin1String("too large") && file == QLatin1String("Cardovelle Preferences");
        if (why == QLatin1String("too large")) {
            const QString large(qsizetype(SafeReadFile::kLargestSupportFile), QLatin1Char('x'));
            if (file == QLatin1String("Cardovelle Preferences"))
                theCourses->add(large);
            else if (file == QLatin1String("Cardovelle Menus"))
                QVERIFY(theMenus->add(large));
            else
                theIngredients->add(large);
        }
        if (bookFails) {
            const QString blocker = f->folders.scratchFile(QStringLiteral("not-a-folder"));
            StartupFixture::writeFile(blocker, "x");
            thePreferences->RecipeBookFilename = blocker + QStringLiteral("/book-a.cvbook");
        }

        // Return, then (where it tried again and failed again) Don't Quit.
        if (toldFirst)
            f->prompts->answerMessage(PromptButton::Action);
        f->prompts->answerMessage(PromptButton::Action);
        const bool retryable = buttons.contains(QuitSequence::tryAgainCaption);
        if (retryable)
            f->prompts->answerMessage(PromptButton::Cancel);
        App::doQuit();

        QCOMPARE(f->prompts->prompts().size(), (retryable ? 2 : 1) + (toldFirst ? 1 : 0));
        const PromptRecord asked = f->prompts->prompts().at(toldFirst ? 1 : 0);
        QCOMPARE(asked.text, QuitSequence::failedSaveText());
        QCOMPARE(asked.buttons, buttons);
        if (why == QLatin1String("too large"))
            QVERIFY2(asked.explanation.contains(SupportFile::tooLargeReason()), qPrintable(asked.explanation));
        QCOMPARE(f->exits, retryable ? QList<int>{} : QList<int>{0});
        if (!file.isEmpty()) {
            QCOMPARE(QFileInfo::exists(path), existed);
            QCOMPARE(StartupFixture::contents(path), before);
        }
    }

    // The autosave that falls due while Quit's question waits for its answer waits too:
    // no second message over the question. Once the cook answers Don't Quit it runs,
    // and it does not tell again what the question told and no save can mend (a
    // dictionary too large); a failure that another save may mend it tells again, with
    // the promise of the next save. The question says what the cook can do about a
    // dictionary too large: remove entries.
    void theAutosaveWaitsWhileQuitAsks_data()
    {
        QTest::addColumn<bool>("dictionaryTooLarge");
        QTest::addColumn<bool>("bookFails");
        QTest::addColumn<QString>("toldAfter"); // the autosave's message after Don't Quit; "" for none
        QTest::newRow("a dictionary too large") << true << false << QString();
        QTest::newRow("the book's folder missing") << false << true << BookCommands::saveFailedText();
        QTest::newRow("both") << true << true << BookCommands::saveFailedText();
    }
    void theAutosaveWaitsWhileQuitAsks()
    {
        QFETCH(bool, dictionaryTooLarge);
        QFETCH(bool, bookFails);
        QFETCH(QString, toldAfter);
        QVERIFY(saveTimer);
        if (dictionaryTooLarge)
            theIngredients->add(QString(qsizetype(SafeReadFile::kLargestSupportFile), QLatin1Char('x')));
        if (bookFails) {
            const QString blocker = f->folders.scratchFile(QStringLiteral("not-a-folder"));
            StartupFixture::writeFile(blocker, "x");
            thePreferences->RecipeBookFilename = blocker + QStringLiteral("/book-a.cvbook");
            theRecipes->hasBeenChanged();
        }
        qsizetype promptsUnderTheQuestion = -1;
        bool waiting = false;
        f->prompts->answerMessage(PromptButton::Cancel, [&] {
            saveTimer->Action(); // five minutes are up
            promptsUnderTheQuestion = f->prompts->prompts().size();
            waiting = saveTimer->isWaiting();
        });
        App::doQuit();
        QCOMPARE(f->exits, QList<int>{});
        QCOMPARE(promptsUnderTheQuestion, qsizetype(1));
        QVERIFY(waiting);
        const PromptRecord asked = f->prompts->prompts().constFirst();
        QCOMPARE(asked.text, QuitSequence::failedSaveText());
        QCOMPARE(asked.explanation.contains(QStringLiteral("once entries are removed from it")), dictionaryTooLarge);
        QVERIFY(!asked.explanation.contains(QStringLiteral("saved again")));

        // The question answered, the autosave that waited runs.
        QVERIFY(saveTimer->isWaiting());
        if (!toldAfter.isEmpty())
            f->prompts->answerMessage(PromptButton::Action);
        QTRY_VERIFY_WITH_TIMEOUT(!saveTimer->isWaiting(), 10 * saveTimerClass::kRetryInterval);
        QCOMPARE(f->prompts->prompts().size(), toldAfter.isEmpty() ? 1 : 2);
        if (!toldAfter.isEmpty()) {
            const PromptRecord told = f->prompts->lastPrompt();
            QCOMPARE(told.text, toldAfter);
            QVERIFY2(told.explanation.endsWith(BookCommands::keptForNextSaveText()), qPrintable(told.explanation));
            QVERIFY(!told.explanation.contains(QStringLiteral("64 MB")));
        }
        QVERIFY(!StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients"))).contains("xxxx"));
    }

    // While any question or dialog is up the autosave waits, and runs once it is closed.
    void theAutosaveWaitsForAnOpenDialog()
    {
        QVERIFY(saveTimer);
        theIngredients->add(QStringLiteral("medlar"));
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QApplication::activeModalWidget());
        saveTimer->Action();
        QVERIFY(saveTimer->isWaiting());
        QVERIFY(!StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients"))).contains("medlar"));
        dialog.close();
        QTRY_VERIFY_WITH_TIMEOUT(!saveTimer->isWaiting(), 10 * saveTimerClass::kRetryInterval);
        QVERIFY(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients"))).contains("medlar"));
        QVERIFY(f->prompts->prompts().isEmpty());
    }

    // An autosave promises the next save only what another save can write: a dictionary
    // too large is told once, with what the cook can do (remove entries), and no more
    // until it saves again or fails otherwise; a failure another save may mend is told
    // at each autosave, with the promise.
    void anAutosaveTellsOnlyWhatCanComeTrue_data()
    {
        QTest::addColumn<bool>("dictionaryTooLarge");
        QTest::addColumn<bool>("bookFails");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");       // the closing line of the first message
        QTest::addColumn<bool>("toldAgain");      // the second autosave tells again
        QTest::newRow("a dictionary too large")
            << true << false << "Sorry, a file could not be saved."
            << "It can be saved once entries are removed from it; until then the changes to it are kept only "
               "while Cardovelle is open."
            << false;
        QTest::newRow("the book's folder missing")
            << false << true << BookCommands::saveFailedText() << BookCommands::keptForNextSaveText() << true;
        QTest::newRow("both") << true << true << "Sorry, some files could not be saved."
                              << "Your other changes are kept and will be saved again at the next save." << true;
    }
    void anAutosaveTellsOnlyWhatCanComeTrue()
    {
        QFETCH(bool, dictionaryTooLarge);
        QFETCH(bool, bookFails);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(bool, toldAgain);
        const QString large(qsizetype(SafeReadFile::kLargestSupportFile), QLatin1Char('x'));
        if (dictionaryTooLarge)
            theIngredients->add(large);
        const QString bookPath = thePreferences->RecipeBookFilename;
        if (bookFails) {
            const QString blocker = f->folders.scratchFile(QStringLiteral("not-a-folder"));
            StartupFixture::writeFile(blocker, "x");
            thePreferences->RecipeBookFilename = blocker + QStringLiteral("/book-a.cvbook");
            theRecipes->hasBeenChanged();
        }
        f->prompts->answerMessage(PromptButton::Action);
        saveTimer->Action();
        QCOMPARE(f->prompts->prompts().size(), 1);
        QCOMPARE(f->prompts->lastPrompt().text, text);
        QVERIFY2(f->prompts->lastPrompt().explanation.endsWith(kept), qPrintable(f->prompts->lastPrompt().explanation));
        QCOMPARE(f->prompts->lastPrompt().explanation.contains(QStringLiteral("64 MB")), dictionaryTooLarge);

        if (toldAgain)
            f->prompts->answerMessage(PromptButton::Action);
        saveTimer->Action();
        QCOMPARE(f->prompts->prompts().size(), toldAgain ? 2 : 1);
        if (toldAgain)
            QVERIFY(!f->prompts->lastPrompt().explanation.contains(QStringLiteral("64 MB")));

        if (!dictionaryTooLarge)
            return;
        // Entries removed: saved, quietly; grown too large again: told again.
        thePreferences->RecipeBookFilename = bookPath;
        theIngredients->remove(theIngredients->find(large));
        saveTimer->Action();
        QCOMPARE(f->prompts->prompts().size(), toldAgain ? 2 : 1);
        QVERIFY(!theIngredients->isChanged());
        theIngredients->add(large);
        f->prompts->answerMessage(PromptButton::Action);
        saveTimer->Action();
        QCOMPARE(f->prompts->prompts().size(), toldAgain ? 3 : 2);
        QVERIFY(f->prompts->lastPrompt().explanation.contains(QStringLiteral("once entries are removed from it")));
    }

    void quitAnywayEnds()
    {
        const QString blocker = f->folders.scratchFile(QStringLiteral("not-a-folder"));
        StartupFixture::writeFile(blocker, "x");
        thePreferences->RecipeBookFilename = blocker + QStringLiteral("/book-a.cvbook");
        theRecipes->hasBeenChanged();
        f->prompts->answerMessage(PromptButton::Alternate);
        App::doQuit();
        QCOMPARE(f->exits, QList<int>{0});
    }

    void theQuitMenuItemQuits()
    {
        CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
        QCOMPARE(f->exits, QList<int>{0});
    }

    // The Quit question and the autosave's message as the cook answers them on screen,
    // with the real message boxes: Return takes the default button, Escape and the
    // cancelling button close the question with nothing changed and nothing lost (the
    // program stays, the book's changes kept for the next save), and the other buttons do
    // what they say.
    void theQuestionsAnswerTheirKeys_data()
    {
        QTest::addColumn<bool>("atQuit");      // Quit's question, else the autosave's message
        QTest::addColumn<QString>("answer");   // "Return", "Escape" or a button's caption
        QTest::addColumn<bool>("mendFirst");   // the book's folder back before the answer
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("bookSaved");
        QTest::newRow("Quit, Return tries again") << true << "Return" << true << true << true;
        QTest::newRow("Quit, Escape stays") << true << "Escape" << true << false << false;
        QTest::newRow("Quit, Don't Quit stays") << true << QuitSequence::stayCaption << true << false << false;
        QTest::newRow("Quit, Quit Anyway quits") << true << QuitSequence::quitAnywayCaption << false << true << false;
        QTest::newRow("autosave, Return") << false << "Return" << false << false << false;
        QTest::newRow("autosave, Escape") << false << "Escape" << false << false << false;
        QTest::newRow("autosave, OK") << false << "OK" << false << false << false;
    }
    void theQuestionsAnswerTheirKeys()
    {
        QFETCH(bool, atQuit);
        QFETCH(QString, answer);
        QFETCH(bool, mendFirst);
        QFETCH(bool, quits);
        QFETCH(bool, bookSaved);
        changeEverything();
        const QByteArray before = StartupFixture::contents(m_book);
        const QString blocker = f->folders.scratchFile(QStringLiteral("not-a-folder"));
        StartupFixture::writeFile(blocker, "x");
        thePreferences->RecipeBookFilename = blocker + QStringLiteral("/book-a.cvbook");
        theRecipes->hasBeenChanged();

        QtPromptService screen;
        PromptService *const scripted = PromptService::install(&screen);
        const auto back = qScopeGuard([scripted] { PromptService::install(scripted); });
        QStringList shown;
        // Answers every box that comes up: the first as the row says; one that comes up
        // again (Try Again that failed again) by Escape.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown << box->text();
            if (shown.size() > 1) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            if (mendFirst)
                thePreferences->RecipeBookFilename = m_book;
            if (answer == QLatin1String("Return") || answer == QLatin1String("Escape")) {
                QTest::keyClick(box, answer == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *button : box->buttons())
                if (button->text() == answer)
                    button->click();
        });
        poll.start();
        if (atQuit)
            App::doQuit();
        else
            saveTimer->Action(); // five minutes are up
        poll.stop();

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst(), atQuit ? QuitSequence::failedSaveText() : BookCommands::saveFailedText());
        QCOMPARE(f->exits, quits ? QList<int>{0} : QList<int>{});
        QCOMPARE(App::isQuitting(), false);
        // Nothing lost: the book is written, or its changes are kept for the next save and
        // the file stays as it was.
        QCOMPARE(StartupFixture::contents(m_book).contains("Quince Paste"), bookSaved);
        if (!bookSaved) {
            QCOMPARE(StartupFixture::contents(m_book), before);
            QVERIFY(theRecipes->isChanged());
        }
        if (!quits)
            QVERIFY(!f->visibleWindows().isEmpty());
    }

};

CV_APP_TEST_MAIN(tst_quit)
#include "tst_quit.moc"
