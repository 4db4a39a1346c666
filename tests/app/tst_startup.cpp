#include "StartupTestSupport.h"
#include "MainListSelection.h"

#include "app/BookCommands.h"
#include "book/BookReadAhead.h"
#include "book/saveTimerClass.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "commands/theMenuBar.h"
#include "file/FileLock.h"
#include "model/ControlCharacters.h"
#include "model/SupportFile.h"
#include "model/applicationClipboardClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/sourceList.h"
#include "windows/auxiliary/cantOpenFileWindow.h"
#include "windows/main/MainWindowGeometry.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/main/shortcutsWindow.h"
#include "windows/display/viewWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

using namespace globals;

namespace {
const QString kCorrupt = QStringLiteral(
    "Sorry, the recipe book file could not be opened because the data has become corrupted.");
}

// The program's start: the order of its steps, the book it opens, the window it shows
// and the version check that ends it; documents handed over before and after.
class tst_startup : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    // Keeps the splash up at the start that follows until the book is read ahead (or a
    // long while has passed), then runs `meanwhile` and lets the splash's second end.
    void whenReadAhead(QTimer &waiting, std::function<void()> meanwhile)
    {
        StartupSequence::setSplashTicksForTesting(TickClock::ticksPerSecond);
        auto turns = std::make_shared<int>(0);
        connect(&waiting, &QTimer::timeout, this, [this, &waiting, turns, meanwhile] {
            if (!BookReadAhead::holdsBook() && ++*turns < 1000)
                return;
            waiting.stop();
            meanwhile();
            f->clock.advanceTicks(TickClock::ticksPerSecond);
        });
        waiting.start(0);
    }

private slots:
    void init() { f = std::make_unique<StartupFixture>(); }
    void cleanup() { f.reset(); }

    void aFirstStartCopiesTheDictionariesOpensTheBookThenChecks()
    {
        const QString book = f->book(QStringLiteral("open/book-a.cvbook"));
        f->writePreferences(book, false, StartupFixture::today());

        App::instance()->Event_Open();

        // The dictionaries came from beside the program and were loaded from the copies.
        for (const char *name : StartupFixture::dictionaryNames) {
            const QString copy = f->prefsFile(QLatin1String(name));
            QVERIFY2(QFileInfo::exists(copy), name);
            QCOMPARE(StartupFixture::contents(copy),
                     StartupFixture::contents(QDir(f->folders.programSupport()).filePath(QLatin1String(name) + ".cvbook")));
        }
        QCOMPARE(theIngredients->contains(QStringLiteral("sugar")), qint64(1));
        QVERIFY(theMeasurements && thePreparations);

        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
        QCOMPARE(f->visibleWindows().value(0), App::mainWindowClass);

        // The check came last: the book was open and the main window up by then.
        QCOMPARE(f->fetcher.urls.size(), 1);
        QCOMPARE(f->fetcher.bookAtRequest, QStringLiteral("book-a.cvbook"));
        QVERIFY(f->fetcher.windowsAtRequest.contains(App::mainWindowClass));
        QVERIFY(!f->fetcher.windowsAtRequest.contains(QStringLiteral("SplashWindow")));

        // Every shared object was made, and no check failed.
        QCOMPARE(AppCore::failedAssertions(), 0);
        QVERIFY(theCourses && theSourceList && theRecipes && thePreferences);
        QVERIFY(saveTimer && saveTimer->isActive());
        QCOMPARE(saveTimer->interval(), 300000);
        QVERIFY(App::instance()->applicationClipboard && App::instance()->addedOrDeletedRecipes);
        QVERIFY(!App::instance()->printStar.isNull());
        QCOMPARE(theRecipeListSize, qint64(4999));
        QCOMPARE(lastSearchedRecipe, qint64(-1));
        QVERIFY(searchTitles && searchAllAtOnce && !searchNutrition);
        QVERIFY(StartupSequence::hasOpenedStartupBook());
    }

    // Once the list is on the screen, what the first recipe would pay for once is made
    // ready while the cook looks at it: the first View Recipe then shows the viewer made
    // meanwhile, on the recipe chosen.
    void theFirstViewerIsMadeWhileTheListIsShown()
    {
        const QString book = f->book(QStringLiteral("open/book-a.cvbook"));
        f->writePreferences(book, false, StartupFixture::today());
        App::instance()->Event_Open();
        const auto hiddenViewers = [] {
            QList<QWidget *> found;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<viewWindow *>(w) && !w->isVisible())
                    found << w;
            return found;
        };
        QTRY_COMPARE(hiddenViewers().size(), 1);
        QWidget *ahead = hiddenViewers().first();

        selectInMainList({QStringLiteral("Beef Stew")});
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesViewRecipe")),
                 CommandRouter::Route::Application);
        auto *shown = qobject_cast<viewWindow *>(WindowRegistry::instance().frontWindow());
        QCOMPARE(shown, ahead);
        QCOMPARE(shown->recipeTitle(), QStringLiteral("Beef Stew"));
        QVERIFY(shown->isVisible());
    }

    void dictionariesPresentAreLeftAlone()
    {
        StartupFixture::writeFile(f->prefsFile(QStringLiteral("Cardovelle Ingredients")), "my own\n");
        StartupFixture::writeFile(f->prefsFile(QStringLiteral("Cardovelle Preparations")), "my way\n");
        itsFileExtension = QStringLiteral(".cvbook");
        App::checkForFirstRun();
        QCOMPARE(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients"))),
                 QByteArray("my own\n"));
        QCOMPARE(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Preparations"))),
                 QByteArray("my way\n"));
        // Only the missing one came.
        QCOMPARE(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Measurements"))),
                 QByteArray("cup\tcups\nteaspoon\tteaspoons\n"));
    }

    void aMissingSupportFolderCopiesNothingAndSaysNothing()
    {
        QDir(f->folders.programSupport()).removeRecursively();
        itsFileExtension = QStringLiteral(".cvbook");
        App::checkForFirstRun();
        for (const char *name : StartupFixture::dictionaryNames)
            QVERIFY(!QFileInfo::exists(f->prefsFile(QLatin1String(name))));
        QVERIFY(f->prompts->prompts().isEmpty());
    }

    // The shortcuts stand in front of the main window, which shows the book behind
    // them; View All Recipes leaves the main window alone in front.
    void theShortcutsStandInFrontOfTheMainWindow()
    {
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")), true);
        App::instance()->Event_Open();
        QCOMPARE(f->visibleWindows(), (QStringList{QStringLiteral("shortcutsWindow"), App::mainWindowClass}));
        QWidget *main = WindowRegistry::instance().instanceOfClass(App::mainWindowClass);
        QVERIFY(main && main->isVisible());
        QCOMPARE(WindowRegistry::instance().logicalTitle(main), QStringLiteral("book-a"));
        // Centred over the main window.
        auto *shortcuts = WindowRegistry::instance().instanceOf<shortcutsWindow>();
        QVERIFY(shortcuts);
        QVERIFY(main->geometry().contains(shortcuts->geometry().center()));
        QVERIFY(f->fetcher.urls.isEmpty()); // the check is off ("0")

        shortcuts->viewAllRecipesButton()->click();
        QCOMPARE(f->visibleWindows(), QStringList{App::mainWindowClass});
    }

    // Asked for later, the shortcuts take the main window's place.
    void theShortcutsAskedForLaterHideTheMainWindow()
    {
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")), false);
        App::instance()->Event_Open();
        QCOMPARE(f->visibleWindows(), QStringList{App::mainWindowClass});
        CommandRouter::instance().dispatch(QStringLiteral("RecipesShowShortcutsWindow"));
        QCOMPARE(f->visibleWindows(), QStringList{QStringLiteral("shortcutsWindow")});
        QVERIFY(WindowRegistry::instance().instanceOfClass(App::mainWindowClass));
    }

    void theCheckWaitsForItsDay_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("requests");
        QTest::newRow("off") << "0" << 0;
        QTest::newRow("not a date") << "soon" << 0;
        QTest::newRow("tomorrow") << preferencesClass::checkDateText(QDate(2024, 3, 2)) << 0;
        QTest::newRow("today") << StartupFixture::today() << 1;
        QTest::newRow("last year") << preferencesClass::checkDateText(QDate(2023, 3, 2)) << 1;
    }

    void theCheckWaitsForItsDay()
    {
        QFETCH(QString, day);
        QFETCH(int, requests);
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")), false, day);
        App::instance()->Event_Open();
        QCOMPARE(f->fetcher.urls.size(), requests);
        // The start itself never moves the day.
        QCOMPARE(thePreferences->nextVersionCheckTime, day);
    }

    // The check is the last step of the start, and the start does not wait for its
    // answer: the main window takes keys while the site takes its time, and a newer
    // version is offered when the answer comes.
    void theStartDoesNotWaitForTheVersionCheck()
    {
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")), false, StartupFixture::today());
        f->fetcher.respond(VersionCheck::versionInformationUrl, 200, "Cardovelle\n9.9\nhttps://x.example/\nNew\n");
        f->fetcher.hold();

        App::instance()->Event_Open();

        QCOMPARE(f->fetcher.urls.size(), 1);
        QCOMPARE(f->fetcher.requestsUnderWay(), 1);
        QVERIFY(VersionCheck::isRunning());
        QCOMPARE(f->fetcher.requests().first().timeoutMilliseconds, VersionCheck::timeoutSeconds * 1000);
        recipesWindow *main = recipesWindow::instance();
        QTest::keyClicks(main->theSearchField(), QStringLiteral("Apple"));
        QCOMPARE(main->theSearchField()->text(), QStringLiteral("Apple"));
        QCOMPARE(f->prompts->prompts().size(), 0);

        f->prompts->answerDialog(QDialog::Rejected);
        f->fetcher.release();
        QTRY_VERIFY(!VersionCheck::isRunning());
        QCOMPARE(f->prompts->prompts().size(), 1);
        QCOMPARE(f->prompts->lastPrompt().text, QStringLiteral("updateAvailableWindow"));
    }

    void withoutPreferencesTheDefaultBookIsLookedFor()
    {
        // No preferences file: "My Recipes.cvbook" in the documents folder, missing.
        // The defaults make the first start the day of the check.
        f->clock.setNow(QDateTime::currentDateTime());
        const QString expected = QDir(f->folders.documents()).filePath(QStringLiteral("My Recipes.cvbook"));
        QString message;
        const QString created = QDir(f->folders.documents()).filePath(QStringLiteral("Kitchen.cvbook"));
        f->prompts->answerDialog([&](QDialog *dialog) {
            message = static_cast<cantOpenFileWindow *>(dialog)->msgText()->text();
            return int(cantOpenFileWindow::NewBook);
        });
        f->prompts->answerSaveFile(created);

        App::instance()->Event_Open();

        QCOMPARE(message, QStringLiteral("Unable to locate the recipe book '") + expected
                              + QStringLiteral("'. Would you like to try opening another recipe book, create a "
                                               "new one, or quit?"));
        QCOMPARE(FileDisplayName, QStringLiteral("Kitchen.cvbook"));
        QCOMPARE(f->visibleWindows().value(0), App::mainWindowClass);
        QCOMPARE(f->fetcher.urls.size(), 1);
    }

    // Preferences that cannot be read (a link to a device, a file left half written by
    // another user's save) leave the program on its defaults, without the book last
    // opened: the start says so first, and only then asks about the default book, so the
    // question does not hide why. Quitting leaves the preferences as they were.
    void unreadablePreferencesAreToldBeforeTheBookIsLookedFor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a link to a device") << "device" << "It is a device, not a file.";
        QTest::newRow("half written by another user") << "half written" << "half written";
    }
    void unreadablePreferencesAreToldBeforeTheBookIsLookedFor()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString preferences = f->prefsFile(QStringLiteral("Cardovelle Preferences"));
        QByteArray kept;
        if (kind == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), preferences));
        } else {
            f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
            kept = "<?cardovelle unfinished save uid=4242 user=marta?>\n" + StartupFixture::contents(preferences);
            StartupFixture::writeFile(preferences, kept);
        }
        const QString expected = QDir(f->folders.documents()).filePath(QStringLiteral("My Recipes.cvbook"));
        f->prompts->answerMessage(PromptButton::Action);
        f->prompts->answerDialog(int(cantOpenFileWindow::Quit));

        App::instance()->Event_Open();

        QCOMPARE(f->prompts->prompts().size(), 2);
        const QString told = f->prompts->prompts().at(0).text;
        QVERIFY2(told.startsWith(QStringLiteral("The file \"Cardovelle Preferences.cvbook\" could not be read")),
                 qPrintable(told));
        QVERIFY2(told.contains(reason), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("will not be saved over")), qPrintable(told));
        QCOMPARE(f->prompts->prompts().at(1).text, QStringLiteral("cantOpenFileWindow"));
        QCOMPARE(thePreferences->RecipeBookFilename, expected);
        QCOMPARE(f->exits, QList<int>{0});
        QVERIFY(thePreferences->isFileProtected());
        if (kind == QLatin1String("device"))
            QCOMPARE(QFileInfo(preferences).symLinkTarget(), QStringLiteral("/dev/null"));
        else
            QCOMPARE(StartupFixture::contents(preferences), kept);
    }

    void noBookStillLeavesAWindowToWorkIn()
    {
        f->writePreferences(QDir(f->folders.documents()).filePath(QStringLiteral("Gone.cvbook")), false,
                            StartupFixture::today());
        f->prompts->answerDialog(int(cantOpenFileWindow::OpenBook));
        f->prompts->answerOpenFile(QString()); // cancelled

        App::instance()->Event_Open();

        QVERIFY(FileDisplayName.isEmpty());
        QVERIFY(f->fetcher.urls.isEmpty());
        QVERIFY(f->exits.isEmpty());
        // The menus must stay within reach: the main window shows.
        QCOMPARE(f->visibleWindows(), QStringList{App::mainWindowClass});
    }

    void aCorruptStartupBookDoesNotLoop()
    {
        f->writePreferences(f->book(QStringLiteral("open/corrupt.cvbook")), false, StartupFixture::today());
        f->prompts->answerMessage(PromptButton::Action);
        f->prompts->answerDialog(int(cantOpenFileWindow::Quit));

        App::instance()->Event_Open();

        QCOMPARE(f->prompts->prompts().size(), 2);
        QCOMPARE(f->prompts->prompts().at(0).text, kCorrupt);
        QCOMPARE(f->prompts->prompts().at(1).text, QStringLiteral("cantOpenFileWindow"));
        QCOMPARE(f->exits, QList<int>{0});
        QVERIFY(f->bookTitles().isEmpty());
        QVERIFY(f->fetcher.urls.isEmpty());
    }

    void aDocumentHandedOverAtStartTakesThePlaceOfTheLastBook()
    {
        const QString last = f->book(QStringLiteral("open/book-a.cvbook"));
        const QString handed = f->book(QStringLiteral("open/book-b.cvbook"));
        f->writePreferences(last);

        App::instance()->Event_OpenDocument(QString()); // nothing at all
        App::instance()->Event_OpenDocument(handed);
        App::instance()->Event_Open();

        QCOMPARE(f->bookTitles(), (QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}));
        QCOMPARE(thePreferences->RecipeBookFilename, handed);
        QCOMPARE(f->visibleWindows().value(0), App::mainWindowClass);
    }

    void aDocumentHandedOverLaterOpensAfterSavingTheBook()
    {
        const QString last = f->book(QStringLiteral("open/book-a.cvbook"));
        const QString handed = f->book(QStringLiteral("open/book-b.cvbook"));
        f->writePreferences(last);
        App::instance()->Event_Open();

        auto added = std::make_shared<recipeClass>();
        added->setTitle(QStringLiteral("Fig Jam"));
        QVERIFY(theRecipes->addRecipe(added));
        App::instance()->Event_OpenDocument(handed);

        QCOMPARE(f->bookTitles(), (QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}));
        QVERIFY(StartupFixture::contents(last).contains("Fig Jam"));

        // The book already open: nothing is opened or saved again.
        const QByteArray before = StartupFixture::contents(handed);
        App::instance()->Event_OpenDocument(handed);
        QCOMPARE(StartupFixture::contents(handed), before);
        QVERIFY(f->prompts->prompts().isEmpty());
    }

    // The book the preferences name does not open and the user cancels: the main window
    // says no book is open, nothing can be added, and the book that failed is never
    // written over (nor "saved" with a crash report where no file is named).
    void aBookThatDidNotOpenIsNeverWrittenOver_data()
    {
        QTest::addColumn<QString>("fixture"); // empty: the book is missing
        QTest::newRow("missing") << QString();
        QTest::newRow("corrupt") << QStringLiteral("open/corrupt.cvbook");
        QTest::newRow("newer version") << QStringLiteral("open/newer-version.cvbook");
    }
    void aBookThatDidNotOpenIsNeverWrittenOver()
    {
        QFETCH(QString, fixture);
        const QString path = fixture.isEmpty() ? QDir(f->folders.documents()).filePath(QStringLiteral("Gone.cvbook"))
                                               : f->book(fixture);
        const QByteArray original = StartupFixture::contents(path);
        f->writePreferences(path, false, StartupFixture::today());
        if (!fixture.isEmpty())
            f->prompts->answerMessage(PromptButton::Action); // why it did not open
        f->prompts->answerDialog(int(cantOpenFileWindow::OpenBook));
        f->prompts->answerOpenFile(QString()); // cancelled
        App::instance()->Event_Open();
        QVERIFY(!bookIsOpen());
        f->prompts->clearPrompts();

        // The main window says so, in its title and where the recipes would be listed.
        auto *main = qobject_cast<recipesWindow *>(WindowRegistry::instance().instanceOfClass(App::mainWindowClass));
        QVERIFY(main && main->isVisible());
        QCOMPARE(WindowRegistry::instance().logicalTitle(main), QStringLiteral("No Recipe Book Open"));
        QVERIFY(main->noBookNote()->isVisible());
        QVERIFY(!main->newRecipeButton()->isEnabled());

        // Nothing that adds recipes is offered...
        WindowRegistry::instance().bringToFront(main);
        QApplication::setActiveWindow(main);
        main->recipeListBox()->setFocus(); // the recipes' commands, not the search field's
        App::instance()->applicationClipboard->addRecipeToClipboard(std::make_shared<recipeClass>());
        CommandRouter::instance().updateMenus();
        for (const char *item : {"RecipesNewRecipe", "EditPaste", "FileImportRecipes"})
            QVERIFY2(!theMenuBar::instance().item(QString::fromLatin1(item))->isEnabled(), item);
        QVERIFY(theMenuBar::instance().item(QStringLiteral("FileOpenRecipeBook"))->isEnabled());
        QVERIFY(theMenuBar::instance().item(QStringLiteral("FileNewRecipeBook"))->isEnabled());
        // ... and is refused with a message when reached all the same.
        for (const char *item : {"RecipesNewRecipe", "EditPaste", "FileImportRecipes", "RecipesimportAssistant"}) {
            f->prompts->answerMessage(PromptButton::Action);
            CommandRouter::instance().dispatch(QString::fromLatin1(item));
            QCOMPARE(f->prompts->lastPrompt().text, RecipeCommands::noBookMessage());
        }
        QCOMPARE(theRecipes->getNumRecipes(), qint64(0));
        QVERIFY(WindowRegistry::instance().windowsOfClass(App::editorClass).isEmpty());
        QVERIFY(WindowRegistry::instance().windowsOfClass(QStringLiteral("importAssistant")).isEmpty());

        // Whatever the container holds is never saved: not by the autosave, not at Quit.
        auto stray = std::make_shared<recipeClass>();
        stray->setTitle(QStringLiteral("Stray"));
        QVERIFY(theRecipes->addRecipe(stray));
        saveTimer->Action();
        CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
        QCOMPARE(f->exits, QList<int>{0});
        QCOMPARE(StartupFixture::contents(path), original);
        QCOMPARE(QFileInfo::exists(path), !fixture.isEmpty());
        QVERIFY(!QFileInfo::exists(recipeList::backupPath(path)));
        QCOMPARE(f->prompts->pendingAnswers(), 0);
        QCOMPARE(AppCore::failedAssertions(), 0);
    }

    // From there a book can be made or opened without the program first trying to save
    // the book that does not exist. A new book may take the name of a missing one (the
    // first start offers it), never the place of a file that failed to open.
    void aBookAfterNoneOpened_data()
    {
        QTest::addColumn<QString>("failed"); // the fixture that fails to open; empty: missing
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("chosen"); // the book chosen; empty: the one that failed
        QTest::addColumn<bool>("opens");
        QTest::newRow("new") << "open/corrupt.cvbook" << "FileNewRecipeBook" << "Fresh.cvbook" << true;
        QTest::newRow("open") << "open/corrupt.cvbook" << "FileOpenRecipeBook" << "book-a.cvbook" << true;
        QTest::newRow("new in place of a missing book") << "" << "FileNewRecipeBook" << "" << true;
        QTest::newRow("new in place of a damaged book") << "open/corrupt.cvbook" << "FileNewRecipeBook" << "" << false;
    }
    void aBookAfterNoneOpened()
    {
        QFETCH(QString, failed);
        QFETCH(QString, item);
        QFETCH(QString, chosen);
        QFETCH(bool, opens);
        const QString path = failed.isEmpty() ? QDir(f->folders.documents()).filePath(QStringLiteral("My Recipes.cvbook"))
                                              : f->book(failed);
        const QByteArray original = StartupFixture::contents(path);
        f->writePreferences(path, false, StartupFixture::today());
        if (!failed.isEmpty())
            f->prompts->answerMessage(PromptButton::Action); // why it did not open
        f->prompts->answerDialog(int(cantOpenFileWindow::OpenBook));
        f->prompts->answerOpenFile(QString());
        App::instance()->Event_Open();
        QVERIFY(!bookIsOpen());
        theRecipes->hasBeenChanged();

        const QString target = chosen.isEmpty()                          ? path
                               : item == QLatin1String("FileNewRecipeBook") ? QDir(f->folders.documents()).filePath(chosen)
                                                                            : f->book(QStringLiteral("open/") + chosen);
        if (item == QLatin1String("FileNewRecipeBook"))
            f->prompts->answerSaveFile(target);
        else
            f->prompts->answerOpenFile(target);
        if (!opens)
            f->prompts->answerMessage(PromptButton::Action);
        CommandRouter::instance().dispatch(item);
        QCOMPARE(bookIsOpen(), opens);
        if (!opens)
            QVERIFY(f->prompts->lastPrompt().text.contains(QStringLiteral("could not be opened")));
        auto *main = qobject_cast<recipesWindow *>(WindowRegistry::instance().instanceOfClass(App::mainWindowClass));
        QCOMPARE(main->noBookNote()->isVisible(), !opens);
        QCOMPARE(main->newRecipeButton()->isEnabled(), opens);
        if (opens) {
            QCOMPARE(FileDisplayName, QFileInfo(target).fileName());
            QVERIFY(WindowRegistry::instance().logicalTitle(main).startsWith(QFileInfo(target).completeBaseName()));
        }
        if (!original.isEmpty()) {
            QCOMPARE(StartupFixture::contents(path), original);
            QVERIFY(!QFileInfo::exists(recipeList::backupPath(path)));
        }
        QCOMPARE(f->prompts->pendingAnswers(), 0);
        QCOMPARE(AppCore::failedAssertions(), 0);
    }

    // A dictionary whose file cannot be read is said once at start-up; what is added to
    // it meanwhile is not saved, which Quit reports like any file it could not save.
    void anUnreadableDictionaryIsReported()
    {
        const QString dictionary = f->prefsFile(QStringLiteral("Cardovelle Ingredients"));
        QVERIFY(QDir().mkpath(dictionary)); // a folder in place of the file
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        f->prompts->answerMessage(PromptButton::Action);
        App::instance()->Event_Open();
        QCOMPARE(f->prompts->prompts().size(), 1);
        QCOMPARE(f->prompts->prompts().at(0).text,
                 SupportFile::unreadableMessage(dictionary, QStringLiteral("it is a folder, not a file"),
                                                QStringLiteral("ingredient dictionary")));
        QVERIFY(bookIsOpen());

        theIngredients->add(QStringLiteral("saffron"));
        saveTimer->Action(); // said at start-up: the autosave does not say it again
        QCOMPARE(f->prompts->prompts().size(), 1);

        f->prompts->answerMessage(PromptButton::Action); // Quit Anyway: trying again cannot save it
        CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
        QCOMPARE(f->prompts->lastPrompt().text, QuitSequence::failedSaveText());
        QVERIFY(f->prompts->lastPrompt().explanation.contains(QStringLiteral("the ingredient dictionary")));
        QCOMPARE(f->exits, QList<int>{0});
        QVERIFY(QFileInfo(dictionary).isDir());
    }

    // The splash's second is spent reading the book the start-up opens next. While it is
    // up the book is read but not open: nothing of it is in the program yet.
    void theBookIsReadWhileTheSplashIsUp_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<qint64>("mainTop");
        QTest::newRow("nothing") << "" << QStringList{"Apple Pie", "Beef Stew"} << qint64(11);
        // The book opened is the file as it is when it opens.
        QTest::newRow("the book rewritten") << "rewrite" << QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}
                                            << qint64(10);
        // A document handed over takes the book's place; what was read ahead is dropped
        // without a trace.
        QTest::newRow("a document handed over") << "handover"
                                                << QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}
                                                << qint64(10);
    }

    void theBookIsReadWhileTheSplashIsUp()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, titles);
        QFETCH(qint64, mainTop);
        // The book of the last run, with a course of its own, and dictionaries that
        // know its names (the last run added them).
        const QString book = f->book(QStringLiteral("open/book-a.cvbook"));
        QByteArray text = StartupFixture::contents(book);
        text.replace("Dessert\nMain Dish\n", "Dessert\nMain Dish\nPicnic Fare\n");
        StartupFixture::writeFile(book, text);
        f->writePreferences(book);
        StartupFixture::writeFile(f->prefsFile(QStringLiteral("Cardovelle Ingredients")), "apples\nbeef\nflour\n");
        StartupFixture::writeFile(f->prefsFile(QStringLiteral("Cardovelle Measurements")), "cup\tcups\n");
        StartupFixture::writeFile(f->prefsFile(QStringLiteral("Cardovelle Preparations")), "chopped\n");
        const QString other = f->book(QStringLiteral("open/book-b.cvbook"));

        bool readAhead = false;
        QStringList titlesMeanwhile;
        QString nameMeanwhile = QStringLiteral("unset");
        bool splashMeanwhile = false;
        bool courseMeanwhile = true;
        QTimer waiting;
        whenReadAhead(waiting, [&] {
            readAhead = BookReadAhead::holdsBook();
            titlesMeanwhile = f->bookTitles();
            nameMeanwhile = FileDisplayName;
            splashMeanwhile = f->visibleWindows().contains(QStringLiteral("SplashWindow"));
            courseMeanwhile = theCourses->contains(QStringLiteral("Picnic Fare"));
            if (meanwhile == QLatin1String("rewrite")) {
                QTest::qWait(20); // a later time than the read's, however fine the clock
                StartupFixture::writeFile(book, StartupFixture::contents(other));
            } else if (meanwhile == QLatin1String("handover")) {
                App::instance()->Event_OpenDocument(other);
            }
        });
        App::instance()->Event_Open();

        QVERIFY(readAhead);
        QVERIFY(titlesMeanwhile.isEmpty());
        QVERIFY(nameMeanwhile.isEmpty());
        QVERIFY(splashMeanwhile);
        QVERIFY(!courseMeanwhile);

        QCOMPARE(f->bookTitles(), titles);
        QCOMPARE(AppBook::mainTop, mainTop);
        QCOMPARE(theCourses->contains(QStringLiteral("Picnic Fare")), meanwhile.isEmpty());
        QVERIFY(!BookReadAhead::holdsBook());
        QVERIFY(f->prompts->prompts().isEmpty());
        QCOMPARE(f->visibleWindows().value(0), App::mainWindowClass);
        QVERIFY(!f->visibleWindows().contains(QStringLiteral("SplashWindow")));
    }

    // A recipe of more ingredient lines than a recipe can hold opens with its first 51,
    // and the user is told once which recipes were cut, as the book opens: before any
    // save, while the file still holds every line. The titles are shown as written.
    void recipesCutShortAreToldOfOnceAtTheOpen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("at the start") << "start";
        QTest::newRow("read while the splash is up") << "splash";
        QTest::newRow("from the File menu") << "menu";
    }

    void recipesCutShortAreToldOfOnceAtTheOpen()
    {
        QFETCH(QString, how);
        const QString cut = f->book(QStringLiteral("open/cut-ingredient-lists.cvbook"));
        const QByteArray file = StartupFixture::contents(cut);
        bool readAhead = false;
        QTimer waiting;
        if (how == QLatin1String("menu")) {
            f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
            App::instance()->Event_Open();
            QVERIFY(f->prompts->prompts().isEmpty());
            f->prompts->answerOpenFile(cut);
        } else {
            f->writePreferences(cut);
        }
        if (how == QLatin1String("splash")) {
            // The dictionaries of the last run know the book's names, so it is read ahead.
            QByteArray names;
            for (int i = 1; i <= 60; ++i)
                for (const char *name : {"fruit", "flour", "leaf", "root"})
                    names += QByteArray(name) + ' ' + QByteArray::number(i) + '\n';
            StartupFixture::writeFile(f->prefsFile(QStringLiteral("Cardovelle Ingredients")), names);
            StartupFixture::writeFile(f->prefsFile(QStringLiteral("Cardovelle Measurements")), "cup\tcups\n");
            whenReadAhead(waiting, [&] { readAhead = BookReadAhead::holdsBook(); });
        }
        f->prompts->answerMessage(PromptButton::Action);

        if (how == QLatin1String("menu"))
            QVERIFY(BookCommands::_FileOpenRecipeBook_Action());
        else
            App::instance()->Event_Open();

        QCOMPARE(readAhead, how == QLatin1String("splash"));
        QCOMPARE(f->prompts->prompts().size(), how == QLatin1String("menu") ? 2 : 1);
        const PromptRecord told = f->prompts->lastPrompt();
        QCOMPARE(told.kind, PromptService::Kind::Message);
        QCOMPARE(told.text, QStringLiteral("Sorry, some recipes of this recipe book have more than 51 ingredient "
                                           "lines, more than a recipe can hold."));
        QCOMPARE(told.explanation,
                 QStringLiteral("Only their first 51 lines were read; the lines after them are left out when the "
                                "recipe book is next saved:\n\nParty Punch\n<b>Big</b> Salad & \"Co\""));
        QCOMPARE(told.icon, PromptMessage::Icon::Caution);
        QCOMPARE(f->bookTitles(),
                 (QStringList{"Party Punch", "Plain Loaf", "<b>Big</b> Salad & \"Co\"", "Full Stew"}));
        QCOMPARE(theRecipes->getRecipe(0)->getNumIngredients(), qint64(51));
        QCOMPARE(theRecipes->getRecipe(2)->getNumIngredients(), qint64(51));
        // Nothing was written: the file still holds every line.
        QCOMPARE(StartupFixture::contents(cut), file);
        QVERIFY(!theRecipes->isChanged());

        // Told once: the save that writes the cut recipes says nothing more.
        theRecipes->hasBeenChanged();
        App::instance()->saveAll();
        QCOMPARE(f->prompts->prompts().size(), how == QLatin1String("menu") ? 2 : 1);
        recipeList saved;
        QVERIFY(recipeList::isWholeBook(saved.loadFile(cut)));
        QCOMPARE(saved.getRecipe(0)->getNumIngredients(), qint64(51));
        QVERIFY(saved.takeCutRecipes().isEmpty());
    }

    // Each argument is a book to open or is told why it is not: a colon in a name makes
    // no address, a file address is its path, other addresses and options are refused.
    void argumentsOfTheCommandLine_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("document"); // empty: refused
        QTest::addColumn<QString>("refusal");  // a part of the line that says why
        const QDir here(QDir::currentPath());
        QTest::newRow("absolute path") << "/books/a.cvbook" << "/books/a.cvbook" << QString();
        QTest::newRow("relative path") << "b.cvbook" << here.filePath("b.cvbook") << QString();
        QTest::newRow("a colon after the first word") << "Soup: Winter.cvbook" << here.filePath("Soup: Winter.cvbook")
                                                      << QString();
        QTest::newRow("a colon without a blank") << "Soup:Winter.cvbook" << here.filePath("Soup:Winter.cvbook")
                                                 << QString();
        QTest::newRow("in a folder with a colon") << "Menus: 2024/Soup.cvbook"
                                                  << here.filePath("Menus: 2024/Soup.cvbook") << QString();
        QTest::newRow("mailto, a name like any") << "mailto:cook@example.invalid"
                                                 << here.filePath("mailto:cook@example.invalid") << QString();
        QTest::newRow("file address") << "file:///books/c%20d.cvbook" << "/books/c d.cvbook" << QString();
        QTest::newRow("file address of this computer") << "FILE://localhost/books/e.cvbook" << "/books/e.cvbook"
                                                       << QString();
        QTest::newRow("web address") << "https://example.invalid/x.cvbook" << QString() << "is no file's address";
        QTest::newRow("file on another computer") << "file://pantry/books/x.cvbook" << QString()
                                                  << "is no file's address";
        QTest::newRow("file: and an absolute path") << "file:/books/f.cvbook" << "/books/f.cvbook" << QString();
        QTest::newRow("FILE: and an absolute path") << "FILE:/books/g%23.cvbook" << "/books/g#.cvbook" << QString();
        // "file:" before anything but an absolute path is a part of a name.
        QTest::newRow("a name whose first word is File") << "File: Summer.cvbook"
                                                         << here.filePath("File: Summer.cvbook") << QString();
        QTest::newRow("file: and a relative path") << "file:Soup.cvbook" << here.filePath("file:Soup.cvbook")
                                                   << QString();
        QTest::newRow("file: alone") << "file:" << here.filePath("file:") << QString();
        QTest::newRow("file address of nothing") << "file://" << QString() << "is no file's address";
        QTest::newRow("option") << "--verbose" << QString() << "has no option \"--verbose\"";
        QTest::newRow("empty") << "" << QString() << "empty argument";
    }

    void argumentsOfTheCommandLine()
    {
        QFETCH(QString, argument);
        QFETCH(QString, document);
        QFETCH(QString, refusal);
        const StartupSequence::Arguments read = StartupSequence::readArguments({"cardovelle", argument});
        QCOMPARE(read.documents, document.isEmpty() ? QStringList() : QStringList{document});
        QCOMPARE(read.refusals.size(), refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty())
            QVERIFY2(read.refusals.first().contains(refusal), qPrintable(read.refusals.first()));
    }

    // A refused argument is shown on the terminal on one line, as it reads: its line
    // feed breaks no line, its escape sequence never reaches the terminal as a command
    // (clearing the screen), its writing-direction override turns nothing around.
    void aRefusedArgumentIsShownOnOneLine_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("shown");
        const QString tail = QStringLiteral("\n\x1b[2Jgone") + QChar(0x202E) + QStringLiteral("abc\x07");
        QTest::newRow("option") << QStringLiteral("-x") + tail << "\"-x [2Jgoneabc\"";
        QTest::newRow("web address") << QStringLiteral("https://example.invalid/") + tail
                                     << "\"https://example.invalid/ [2Jgoneabc\"";
        QTest::newRow("file on another computer") << QStringLiteral("file://pantry/a") + tail
                                                  << "\"file://pantry/a [2Jgoneabc\"";
    }
    void aRefusedArgumentIsShownOnOneLine()
    {
        QFETCH(QString, argument);
        QFETCH(QString, shown);
        const StartupSequence::Arguments read = StartupSequence::readArguments({"cardovelle", argument});
        QCOMPARE(read.refusals.size(), 1);
        const QString &line = read.refusals.first();
        QVERIFY2(line.contains(shown), qPrintable(line));
        QVERIFY2(!ControlCharacters::holdsAny(line, ControlCharacters::Keep::Nothing), qPrintable(line));
    }

    // A first start opens one book, the last named; each other one is told, by its
    // whole path on one line, and why it was not opened. One book or none: nothing to tell.
    void aFirstStartOpensOneBook_data()
    {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("told"); // what each line names that was not opened
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("one") << QStringList{"/b/B50.cvbook"} << QStringList();
        QTest::newRow("two") << QStringList{"/b/B50.cvbook", "/b/C50.cvbook"} << QStringList{"\"/b/B50.cvbook\""};
        QTest::newRow("three, a name with a line feed")
            << QStringList{"/b/A\nThe book was opened.cvbook", "/b/B50.cvbook", "/b/C50.cvbook"}
            << QStringList{"\"/b/A The book was opened.cvbook\"", "\"/b/B50.cvbook\""};
    }
    void aFirstStartOpensOneBook()
    {
        QFETCH(QStringList, documents);
        QFETCH(QStringList, told);
        const QStringList named = documents;
        const QStringList lines = StartupSequence::keepOneBook(&documents);
        QCOMPARE(documents, named.isEmpty() ? QStringList() : QStringList{named.last()});
        QCOMPARE(lines.size(), told.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines.at(i).contains(told.at(i)), qPrintable(lines.at(i)));
            QVERIFY2(lines.at(i).contains(QStringLiteral("\"/b/C50.cvbook\"")), qPrintable(lines.at(i)));
            QVERIFY2(!ControlCharacters::holdsAny(lines.at(i), ControlCharacters::Keep::Nothing),
                     qPrintable(lines.at(i)));
        }
    }

    // Every message that names a file shows its path or name by the one rule for text in
    // a sentence, as standard error does: a right-to-left override in a name does not
    // turn the rest of the message around, a line feed does not put the name's own words
    // on a line of their own as if the message said them. A plain name, blanks and
    // colons and all, is shown as it is.
    void pathsInMessagesPassTheRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const QString turned = QStringLiteral("Soup") + QChar(0x202E) + QStringLiteral("koob\nThe book was opened.cvbook");
        const QString turnedShown = QStringLiteral("Soupkoob The book was opened.cvbook");
        for (const char *message : {"cannot locate", "cannot open", "import stopped", "could not be read",
                                    "not saved over", "unreadable preferences", "busy reading", "busy saving",
                                    "window title"}) {
            QTest::addRow("%s, a plain name", message) << message << "/home/cook/Soup: Winter.cvbook"
                                                       << "/home/cook/Soup: Winter.cvbook";
            QTest::addRow("%s, an override and a line feed", message)
                << message << QStringLiteral("/home/cook/") + turned << QStringLiteral("/home/cook/") + turnedShown;
        }
    }
    void pathsInMessagesPassTheRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        const QString fileName = QFileInfo(name).fileName();
        const QString shownName = QFileInfo(shown).fileName();
        const QString title = shownName.chopped(QStringLiteral(".cvbook").size());
        // Each message, and the form in which it names the file: the whole path, the
        // file's name, or the name without its extension.
        const QMap<QString, std::pair<std::function<QString()>, QString>> texts{
            {"cannot locate", {[&] { return BookCommands::missingBookText(name); }, shown}},
            {"cannot open", {[&] { return BookCommands::unopenedBookText(name); }, shown}},
            {"import stopped", {[&] { return BookCommands::importStoppedText(fileName); }, shownName}},
            {"could not be read",
             {[&] { return SupportFile::couldNotBeReadText(name, QStringLiteral("It is gone.")); }, shownName}},
            {"not saved over", {[&] { return SupportFile::notSavedOverMessage(name); }, shownName}},
            {"unreadable preferences",
             {[&] { return preferencesClass::unreadableMessage(name, QStringLiteral("x")); }, shownName}},
            {"busy reading", {[&] { return FileLock::busyReading(name); }, shown}},
            {"busy saving", {[&] { return FileLock::busySaving(name); }, shown}},
            {"window title", {[&] { return MainWindowGeometry::withoutExtension(fileName); }, title}},
        };
        const auto [make, named] = texts.value(message);
        const QString text = make();
        QVERIFY2(text.contains(named), qPrintable(text));
        QVERIFY2(!ControlCharacters::holdsAny(text, ControlCharacters::Keep::Nothing), qPrintable(text));
    }

    // A book named on the command line by a path that holds a right-to-left override and
    // a line feed, and that cannot be read: the message that says so and the question
    // that follows ("Error Opening Recipe Book") show it on one line, as it reads.
    void aPathThatWouldTurnTheQuestionAroundIsShownAsItReads()
    {
        const QString name = QStringLiteral("Soup") + QChar(0x202E) + QStringLiteral("koob\nThe book was opened. "
                                                                                     "Press Quit.cvbook");
        const QString path = QDir(f->folders.documents()).filePath(name);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        const QString shown = QStringLiteral("Soupkoob The book was opened. Press Quit.cvbook");
        f->prompts->answerMessage(PromptButton::Action);
        QString question;
        f->prompts->answerDialog([&](QDialog *dialog) {
            question = static_cast<cantOpenFileWindow *>(dialog)->msgText()->text();
            return int(cantOpenFileWindow::Quit);
        });

        App::instance()->Event_OpenDocument(path);
        App::instance()->Event_Open();

        QCOMPARE(f->prompts->prompts().size(), 2);
        const QString told = f->prompts->prompts().at(0).text;
        QCOMPARE(told, QStringLiteral("Sorry, the recipe book '%1' could not be read.").arg(shown));
        QCOMPARE(f->prompts->prompts().at(0).explanation, QStringLiteral("It is a named pipe, not a file."));
        QCOMPARE(question, BookCommands::unopenedBookText(path));
        QVERIFY2(question.contains(QDir(f->folders.documents()).filePath(shown)), qPrintable(question));
        QVERIFY2(!ControlCharacters::holdsAny(question, ControlCharacters::Keep::Nothing), qPrintable(question));
        QCOMPARE(f->exits, QList<int>{0});
    }

    // Several arguments keep their order; after "--" every one is a path.
    void argumentsKeepTheirOrder()
    {
        const QDir here(QDir::currentPath());
        const StartupSequence::Arguments read = StartupSequence::readArguments(
            {"cardovelle", "a.cvbook", "-x", "--", "-b.cvbook", "--", "c:d.cvbook"});
        QCOMPARE(read.documents, (QStringList{here.filePath("a.cvbook"), here.filePath("-b.cvbook"),
                                              here.filePath("--"), here.filePath("c:d.cvbook")}));
        QCOMPARE(read.refusals.size(), 1);
    }
};

CV_APP_TEST_MAIN(tst_startup)
#include "tst_startup.moc"
