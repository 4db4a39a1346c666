#include "StartupSequence.h"

#include "App.h"
#include "BookCommands.h"
#include "CrashReport.h"
#include "HelpCommands.h"
#include "platform/IdleSteps.h"
#include "platform/PictureResources.h"
#include "platform/PromptService.h"
#include "QuitSequence.h"
#include "SessionEnd.h"
#include "platform/TickClock.h"
#include "VersionCheck.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"

#include "book/BookReadAhead.h"
#include "book/recipeList.h"
#include "book/saveTimerClass.h"
#include "commands/CommandRouter.h"
#include "file/SafeSaveFile.h"
#include "file/SupportPaths.h"
#include "model/ControlCharacters.h"
#include "model/applicationClipboardClass.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/sourceList.h"
#include "windows/auxiliary/SplashWindow.h"
#include "windows/display/FirstPageWarmUp.h"
#include "windows/display/ViewerHandOver.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/recipesWindow.h"
#include "windows/main/shortcutsWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <utility>

using namespace globals;

namespace {

enum class Phase { NotStarted, Starting, OpeningBook, BookOpened };

Phase gPhase = Phase::NotStarted;
QString gWaitingDocument;
qint64 gSplashTicks = StartupSequence::splashTicks;

std::function<bool(QString *)> &menusLoader()
{
    static std::function<bool(QString *)> loader;
    return loader;
}

const char *const kDictionaryNames[] = {"Cardovelle Ingredients", "Cardovelle Measurements",
                                        "Cardovelle Preparations"};

// Step 20: the splash stays up while the platform goes on drawing and delivering. The
// program has nothing else to do meanwhile, so the book it opens next is read ahead in
// that time; the open after the splash takes what was read (nothing shared changes
// before it). A read that the second does not hold is stopped and left to the open.
void pauseForSplash(const QString &book)
{
    TickClock *clock = TickClock::instance();
    const qint64 start = clock->ticks();
    const std::function<bool()> over = [clock, start] { return clock->ticks() - start >= gSplashTicks; };
    if (!over())
        BookReadAhead::read(book, over);
    while (!over()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void showWindow(const QString &className)
{
    if (QWidget *window = App::sharedWindow(className))
        WindowRegistry::instance().bringToFront(window);
}

// The first recipe a cook looks at would pay for what every later one finds ready (the
// page's faces, the first viewer's window): it is made ready in the moments the cook
// spends looking at the list, once it is on the screen.
void warmUpFirstPage()
{
    recipesWindow *main = WindowRegistry::instance().instanceOf<recipesWindow>();
    if (!main)
        return;
    WindowRegistry::whenOnScreen(main, main, [main] {
        // A cook who knows what to look for types as the list shows: the first keys find
        // the program free, and the warm-up waits until the cook has been still a moment.
        IdleSteps::program().holdBack();
        FirstPageWarmUp::addSteps(IdleSteps::program(), main->presentCanvas(),
                                  thePreferences ? thePreferences->screenPtSize : 12);
    });
}

} // namespace

void StartupSequence::install()
{
    CrashReport::install();
    HelpCommands::bindMenuHandlers(CommandRouter::instance().applicationHandlers());
    CommandRouter::instance().setQuitAction(&QuitSequence::quit);
    BookCommands::setQuitAction(&QuitSequence::quit);
    ViewerHandOver::setQuittingProbe(&QuitSequence::isQuitting);
    // A book handed over while the start-up book was read waits for it; when that book
    // cannot be opened, the cannot-open question takes the waiting one as its answer.
    BookCommands::setWaitingDocumentSource([] {
        return gPhase == Phase::OpeningBook ? std::exchange(gWaitingDocument, QString()) : QString();
    });
}

void StartupSequence::Event_Open()
{
    App *app = App::instance();

    // 1. The moment of the start; the version check compares with it.
    const QDateTime startMoment = TickClock::instance()->now();
    // 2. Closing the last window does not end the program.
    app->setQuitOnLastWindowClosed(false);
    // 3.
    AppBook::nextFile2Open.clear();
    gPhase = Phase::Starting;

    // 4. The splash window, drawn before the slow steps begin.
    QPointer<SplashWindow> splash = SplashWindow::sharedInstance();
    splash->show();
    splash->update();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 5. The start-up values of the globals.
    theRecipeListSize = 4999;
    theRecipeToEdit.clear();
    itsFileExtension = QStringLiteral(".cvbook");
    thePageSetup.clear();
    theShoppingListHeight = 100;
    lastSearchedRecipe = -1;
    searchString.clear();
    searchTitles = searchSources = searchNotes = searchIngredients = searchInstructions = true;
    searchAllAtOnce = true;

    // 6. The course list with the built-in courses.
    theCourses = std::make_shared<courseClass>();
    App::appAssert(theCourses != nullptr, 60, 8);
    theCourses->init();

    // A save that was writing over a file in place when the program was killed left a
    // record: that file is put back from its safe copy before anything is read.
    const QStringList putBack = SafeSaveFile::recoverInterruptedSaves();

    // 7. The preferences (their defaults when the file is missing).
    thePreferences = std::make_shared<preferencesClass>();
    App::appAssert(thePreferences != nullptr, 70, 8);
    thePreferences->load(QStringLiteral("Cardovelle Preferences"));

    // 8.
    theFocusedWidget = nullptr;

    // 9. Dictionary files the user lacks come from the support folder.
    checkForFirstRun();

    // 10-12. The three dictionaries. A file that exists but cannot be read is kept as it
    // is; the user hears of it once the splash is gone.
    QStringList unreadable;
    // Preferences that could not be read leave the program without the book last
    // opened: said first, so that the question about the book the defaults name does
    // not hide why that book was looked for.
    if (!thePreferences->readProblem().isEmpty())
        unreadable << thePreferences->readProblem();
    const auto noteUnreadable = [&unreadable](bool loaded, const QString &error) {
        if (!loaded && !error.isEmpty())
            unreadable << error;
    };
    QString error;
    theIngredients = std::make_shared<ingredientList>();
    App::appAssert(theIngredients != nullptr, 80, 8);
    theIngredients->init();
    noteUnreadable(theIngredients->load(QStringLiteral("Cardovelle Ingredients"), &error), error);
    error.clear();
    theMeasurements = std::make_shared<measurementClass>();
    App::appAssert(theMeasurements != nullptr, 90, 8);
    noteUnreadable(theMeasurements->load(QStringLiteral("Cardovelle Measurements"), &error), error);
    error.clear();
    thePreparations = std::make_shared<prepClass>();
    App::appAssert(thePreparations != nullptr, 100, 8);
    noteUnreadable(thePreparations->load(QStringLiteral("Cardovelle Preparations"), &error), error);

    // 13. The book object, empty; the book itself is read in step 22.
    theRecipes = std::make_shared<recipeList>();
    App::appAssert(theRecipes != nullptr, 110, 8);
    theRecipes->init();

    // 14. The meal menus. A file that cannot be read is kept as it is; the user hears of
    // it once the splash is gone.
    QString menusWarning;
    if (menusLoader())
        App::appAssert(menusLoader()(&menusWarning), 120, 8);

    // 15. The hand-over arrays of the shopping list and the recipe chooser.
    shoppingListRecipes.clear();
    shoppingListScaling.clear();
    addListRecipes.fill(QString());
    shoppingListIngredients.clear();
    shoppingListOpen = false;

    // 16. The sources, from the book (still empty).
    theSourceList = std::make_shared<sourceList>();
    App::appAssert(theSourceList != nullptr, 130, 8);
    theSourceList->init();
    theSourceList->makeList([](qint64 slot) { return theRecipes->getRecipe(slot); }, theRecipeListSize);

    // 17. The five-minute autosave.
    saveTimer = std::make_shared<saveTimerClass>();
    App::appAssert(saveTimer != nullptr, 140, 8);
    saveTimer->setAction([] { BookCommands::saveAll(); });
    saveTimer->setWaitWhile(&BookCommands::cookIsBeingAsked);
    BookCommands::forgetFailuresTold();
    saveTimer->setInterval(saveTimerClass::kInterval);
    saveTimer->start();

    // 18. The two recipe clipboards.
    app->applicationClipboard = std::make_shared<applicationClipboardClass>();
    App::appAssert(app->applicationClipboard != nullptr, 150, 8);
    app->applicationClipboard->clear();
    app->addedOrDeletedRecipes = std::make_shared<applicationClipboardClass>();
    App::appAssert(app->addedOrDeletedRecipes != nullptr, 160, 8);
    app->addedOrDeletedRecipes->clear();

    // 19. The pictures. Ours carry their transparency in their own alpha channel, so no
    // picture waits for a mask to be drawn into it: each is loaded when a window first
    // shows it, and a start that shows only the main window pays for its pictures
    // alone. The star for paper is made from the star as it is.
    app->printStar = PictureResources::star().toImage().convertToFormat(QImage::Format_ARGB32);

    // 20, 21. A document handed over meanwhile takes the place of the book the
    // preferences name.
    const auto bookToOpen = [] {
        return gWaitingDocument.isEmpty() ? thePreferences->RecipeBookFilename : gWaitingDocument;
    };
    pauseForSplash(bookToOpen());
    if (splash)
        splash->close();
    if (!putBack.isEmpty())
        PromptService::instance()->inform(nullptr, putBack.join(QStringLiteral("\n\n")), QString(),
                                          PromptMessage::Icon::Caution);
    // What the last session could not save or tell when it ended without Quit.
    SessionEnd::tellWhatWasKept();
    if (!menusWarning.isEmpty())
        PromptService::instance()->inform(nullptr, menusWarning, QString(), PromptMessage::Icon::Caution);

    // Said once, in one message, before the book is opened.
    if (!unreadable.isEmpty())
        PromptService::instance()->inform(nullptr, unreadable.join(QStringLiteral("\n\n")), QString(),
                                          PromptMessage::Icon::Caution);

    // 22. The book. While the cannot-open window may be up, documents keep waiting.
    const QString firstBook = bookToOpen();
    gWaitingDocument.clear();
    gPhase = Phase::OpeningBook;
    BookCommands::doOpen(firstBook, false);
    BookReadAhead::drop(); // read ahead for a book that was not opened
    gPhase = Phase::BookOpened;
    if (!gWaitingDocument.isEmpty()) {
        const QString next = gWaitingDocument;
        gWaitingDocument.clear();
        BookCommands::openDocument(next);
    }

    // 23. Without a book start-up ends here; the main window still shows, so that the
    // menus can be reached (unless the user chose to quit).
    if (!BookCommands::bookIsOpen()) {
        QuitSequence::ensureAWindowIsOpen();
        return;
    }

    // 24. The first window: the main window on the book, with the shortcuts in front of
    // it when the preferences ask for them.
    if (thePreferences->showShortcutsOnStart)
        shortcutsWindow::showInFrontOfMainWindow();
    else
        showWindow(App::mainWindowClass);
    warmUpFirstPage();

    // 25.
    if (VersionCheck::isDue(startMoment))
        VersionCheck::checkForNewVersion();
}

void StartupSequence::Event_OpenDocument(const QString &path)
{
    if (path.isEmpty())
        return;
    // The cannot-open question takes it as its answer: a quit afterwards would drop a
    // book the later start was told was taken.
    if (BookCommands::answerOpenQuestionWith(path))
        return;
    if (gPhase != Phase::BookOpened) {
        // One book waits; an earlier one it takes the place of is told.
        if (!gWaitingDocument.isEmpty() && !BookCommands::samePath(gWaitingDocument, path))
            PromptService::instance()->inform(nullptr,
                                              BookCommands::passedOverText(gWaitingDocument, path,
                                                                           QStringLiteral("handed over")),
                                              {}, PromptMessage::Icon::Caution);
        gWaitingDocument = path;
        return;
    }
    BookCommands::openDocument(path);
    QuitSequence::ensureAWindowIsOpen();
}

void StartupSequence::openDocuments(const QStringList &paths)
{
    if (paths.isEmpty()) {
        if (gPhase == Phase::BookOpened) {
            if (QWidget *front = WindowRegistry::instance().frontWindow())
                WindowRegistry::instance().bringToFront(front);
            else
                QuitSequence::ensureAWindowIsOpen();
        }
        return;
    }
    for (const QString &path : paths)
        Event_OpenDocument(path);
}

StartupSequence::Arguments StartupSequence::readArguments(const QStringList &arguments)
{
    Arguments read;
    // A scheme followed by "//" is an address in every scheme that names a place; a
    // colon alone is not: a book's name may hold one ("Soup: Winter.cvbook").
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    // A file address is "file://" and a path, or "file:" and an absolute path; "file:"
    // before anything else is a part of a name ("file:Soup.cvbook", "File: Summer.cvbook").
    static const QRegularExpression fileAddress(QStringLiteral("^file:/"),
                                                QRegularExpression::CaseInsensitiveOption);
    bool onlyPaths = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Shown on a terminal: an argument's line feed would break the line, an escape
        // would reach the terminal as its command, a writing-direction control would
        // turn the rest of the line around. It is shown whole, on one line.
        const QString quoted = QStringLiteral("\"%1\"").arg(ControlCharacters::nameInSentence(argument));
        if (argument.isEmpty()) {
            read.refusals << QStringLiteral("An empty argument names no recipe book; it was passed over.");
            continue;
        }
        if (!onlyPaths && argument == QLatin1String("--")) {
            onlyPaths = true;
            continue;
        }
        if (!onlyPaths && argument.startsWith(QLatin1Char('-'))) {
            read.refusals << QStringLiteral("Cardovelle has no option %1; it was not used. A recipe book whose name "
                                            "begins with \"-\" is named after \"--\".")
                                 .arg(quoted);
            continue;
        }
        QString path = argument;
        if (!onlyPaths && (address.match(argument).hasMatch() || fileAddress.match(argument).hasMatch())) {
            // A file on another computer is no file of this one.
            const QUrl url(argument);
            const bool local = url.isValid() && url.isLocalFile() && !url.path().isEmpty()
                && (url.host().isEmpty() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
            if (!local) {
                read.refusals << QStringLiteral("Cardovelle opens recipe books from files; %1 is no file's address, "
                                                "so it was not opened.")
                                     .arg(quoted);
                continue;
            }
            path = url.path();
        }
        read.documents.append(QFileInfo(path).absoluteFilePath());
    }
    return read;
}

QStringList StartupSequence::keepOneBook(QStringList *documents)
{
    QStringList told;
    if (documents->size() < 2)
        return told;
    const QString opened = documents->takeLast();
    for (const QString &document : std::as_const(*documents))
        told << BookCommands::passedOverText(document, opened, QStringLiteral("named"));
    *documents = QStringList{opened};
    return told;
}

void StartupSequence::checkForFirstRun()
{
    for (const char *name : kDictionaryNames) {
        const QString fileName = QLatin1String(name) + itsFileExtension;
        if (!QFileInfo::exists(QDir(SupportPaths::preferencesFolder()).filePath(fileName)))
            restoreFile(fileName);
    }
}

void StartupSequence::restoreFile(const QString &fileName)
{
    const QString source = QDir(SupportPaths::programSupportFolder()).filePath(fileName);
    const QString destination = QDir(SupportPaths::preferencesFolder()).filePath(fileName);
    if (!QFileInfo(source).isFile())
        return;
    // A copy that fails leaves the dictionary without its file; its load then starts
    // it empty, as it would without the support folder.
    if (QFile::copy(source, destination))
        QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::WriteOwner);
}

bool StartupSequence::hasOpenedStartupBook()
{
    return gPhase == Phase::BookOpened;
}

void StartupSequence::setSplashTicksForTesting(qint64 ticks)
{
    gSplashTicks = ticks;
}

void StartupSequence::setMenusLoader(std::function<bool(QString *warning)> loader)
{
    menusLoader() = std::move(loader);
}

void StartupSequence::resetForTesting()
{
    gPhase = Phase::NotStarted;
    gWaitingDocument.clear();
    gSplashTicks = splashTicks;
    VersionCheck::cancel();
}
