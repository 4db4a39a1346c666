#include "BookCommands.h"

#include "App.h"
#include "platform/BookWindowAccess.h"
#include "platform/PromptService.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"

#include "book/AppBook.h"
#include "book/BookImport.h"
#include "book/BookReadAhead.h"
#include "book/FileTypes.h"
#include "book/RegularFile.h"
#include "book/recipeList.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "file/BackupTurn.h"
#include "file/FileCalls.h"
#include "file/SafeSaveFile.h"
#include "file/SupportPaths.h"
#include "model/ControlCharacters.h"
#include "model/SupportFile.h"
#include "model/applicationClipboardClass.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "platform/MenuHandlerTable.h"
#include "windows/auxiliary/cantOpenFileWindow.h"
#include "windows/auxiliary/progressWindow.h"
#include "windows/main/CourseMenus.h"
#include "windows/main/RecipeListBox.h"
#include "windows/shopping/confirmReference.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QTextStream>

#include <algorithm>

#include <cerrno>
#include <memory>
#include <utility>

using namespace globals;

namespace {

std::function<bool(QString *, bool *)> &menusSaver()
{
    static std::function<bool(QString *, bool *)> saver;
    return saver;
}

std::function<void()> &quitAction()
{
    static std::function<void()> action;
    return action;
}

PromptService *prompts()
{
    return PromptService::instance();
}

void tell(const QString &text, const QString &explanation = {},
          PromptMessage::Icon icon = PromptMessage::Icon::Stop)
{
    prompts()->inform(nullptr, text, explanation, icon);
}

// Names the recipes whose lines did not all fit (nothing when none).
void tellCutRecipes(const QStringList &titles, bool imported)
{
    if (!titles.isEmpty())
        tell(recipeList::cutRecipesText(imported), recipeList::cutRecipesExplanation(titles, imported),
             PromptMessage::Icon::Caution);
}

// The open-book dialog offers recipe books and, as text files, books that still carry
// the ".txt" name of their time as plain text; opening renames those.
FileTypeFilter openBookFilter()
{
    FileTypeFilter filter = FileTypeFilter::of({FileTypes::Recipebook()});
    filter.description = FileTypes::labelForNames(QStringLiteral("recipebook;text"));
    filter.extensions << QStringLiteral("txt");
    return filter;
}

// A path or a file's name inside a message: on one line, and turned around by nothing
// it holds (a line feed, a right-to-left override).
QString shown(const QString &path)
{
    return ControlCharacters::nameInSentence(path);
}

QString currentBookPath()
{
    return thePreferences ? thePreferences->RecipeBookFilename : QString();
}

bool sameLine(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// --- The book file being read ---------------------------------------------------------------

// Reading a book file lets events run between its recipes, so the end of a session is
// answered in the middle of a read: what that answer must know of it.
struct bookRead
{
    enum class Kind { None, Opening, Importing };
    Kind kind = Kind::None;
    QString path;
    // Opening: a book was open, and the container still holds it (the new book goes in
    // only once it was read whole).
    bool bookWasOpen = false;
    // Importing: the book's recipes when the import began, and whether it is to stop
    // before its next recipe.
    qint64 recipesBefore = 0;
    bool stopRequested = false;
};

bookRead gRead;

// File > Import from its first question (the file dialog, the warning about an old
// format) to its last message: a book handed over meanwhile waits in nextFile2Open, so
// that the recipes go into the book the cook chose to import into, and opens after.
int gImporting = 0;

class importScope
{
public:
    importScope() { ++gImporting; }
    ~importScope() { --gImporting; }
    importScope(const importScope &) = delete;
    importScope &operator=(const importScope &) = delete;
};

// A book handed over that waited for its turn and was replaced by a later one is not
// dropped without a word.
void tellPassedOver(const QString &waiting, const QString &later)
{
    if (waiting.isEmpty() || BookCommands::samePath(waiting, later))
        return;
    tell(BookCommands::passedOverText(waiting, later, QStringLiteral("handed over")), {},
         PromptMessage::Icon::Caution);
}

// The book handed over while an import asked or read, opened once the import is over.
void openWaitingAfterImport()
{
    if (gImporting > 0 || AppBook::nextFile2Open.isEmpty())
        return;
    BookCommands::openDocument(std::exchange(AppBook::nextFile2Open, QString()));
}

class bookReadScope
{
public:
    explicit bookReadScope(bookRead read)
        : m_previous(std::exchange(gRead, std::move(read)))
    {
    }
    ~bookReadScope() { gRead = std::move(m_previous); }
    bookReadScope(const bookReadScope &) = delete;
    bookReadScope &operator=(const bookReadScope &) = delete;

private:
    bookRead m_previous;
};

// The import's progress window, through which the end of a session stops the import.
class importProgress : public progressWindow::Display
{
public:
    bool shouldStop() const override { return gRead.stopRequested; }
};

// --- The windows the commands work with ---------------------------------------------------

QWidget *mainWindow()
{
    return App::sharedWindow(App::mainWindowClass);
}

QComboBox *filterMenuOf(QWidget *window)
{
    if (auto *book = dynamic_cast<BookWindowAccess *>(window))
        return book->filterMenu();
    return window ? window->findChild<QComboBox *>(QStringLiteral("filterMenu")) : nullptr;
}

QLineEdit *searchFieldOf(QWidget *window)
{
    if (auto *book = dynamic_cast<BookWindowAccess *>(window))
        return book->theSearchField();
    return window ? window->findChild<QLineEdit *>(QStringLiteral("theSearchField")) : nullptr;
}

// Closes, from the back to the front, every window but those of the kept classes. False
// when one refuses (an editor whose user chose Cancel): the command then stops.
bool closeWindowsExcept(const QStringList &keptClasses)
{
    WindowRegistry &registry = WindowRegistry::instance();
    QList<QWidget *> windows = registry.openWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QPointer<QWidget> window = *it;
        if (!window || keptClasses.contains(registry.className(window)))
            continue;
        if (!window->close())
            return false;
    }
    return true;
}

bool closeOldBookWindows()
{
    return closeWindowsExcept({App::mainWindowClass, QStringLiteral("shortcutsWindow"),
                               QStringLiteral("SplashWindow"), QStringLiteral("progressWindow")});
}

bool closeWindowsForNewBook()
{
    return closeWindowsExcept(
        {App::mainWindowClass, QStringLiteral("SplashWindow"), QStringLiteral("progressWindow")});
}

// Tells, once per file and run, each file that had to be written over in place and
// where its previous version is kept; the book's notice comes with the backup that could
// not be made beside it (`backupProblem`, which is then told): the notice says the
// backup was not made, and why.
void tellNotices(const QString &bookPath = {}, QString *backupProblem = nullptr)
{
    for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices()) {
        QString explanation;
        if (backupProblem && !backupProblem->isEmpty() && notice.path == bookPath)
            explanation = BookCommands::backupNotMadeText(std::exchange(*backupProblem, QString()));
        tell(notice.text, explanation, PromptMessage::Icon::Note);
    }
}

// Saves the book to path when it has changed. A backup that could not be made does
// not stop the save, but the previous version of the book is then kept nowhere: the
// user is told, once.
bool saveBook(recipeList &book, const QString &path, QString *reason)
{
    const bool saved = book.save(path, reason);
    QString problem = book.takeBackupProblem();
    tellNotices(path, &problem);
    if (!problem.isEmpty()) {
        const QString kept = book.lastSafeCopy();
        tell(recipeList::backupProblemMessage(),
             problem + (kept.isEmpty() ? QStringLiteral("\nThe previous version of the book was not kept.")
                                       : QStringLiteral("\nIts previous version is kept at \"%1\".").arg(shown(kept))),
             PromptMessage::Icon::Caution);
    }
    return saved;
}

// Saves the open book to its own file when it has changed; tells the user and answers
// false when that fails. `bookWasOpen`: a book had been opened (or created), so the
// container is that book; without one it has no file of its own, and a file named in
// the preferences that failed to open must never be written over.
bool saveCurrentBook(bool bookWasOpen)
{
    if (!bookWasOpen)
        return true;
    QString reason;
    if (saveBook(*theRecipes, currentBookPath(), &reason))
        return true;
    tell(BookCommands::saveFailedText(), reason);
    return false;
}

// The main window after a book was opened or created: the course filter back on "All"
// (refilled from the course list when asked), the search field empty, the lists
// refilled, and the title: the open book's display name without its extension, one
// form whether the book was opened or created.
void resetMainWindow(bool refillFilter, const QString &displayName)
{
    const qint64 dot = AppCore::lastOccurence(displayName, QStringLiteral("."));
    const QString title = shown(dot > 0 ? displayName.left(dot - 1) : displayName);
    QWidget *window = mainWindow();
    // What Undo would put back or take out belongs to the book that was open before:
    // a book opened (the same file again too) starts with nothing to undo, at once.
    if (App *app = App::instance(); app && app->addedOrDeletedRecipes)
        app->addedOrDeletedRecipes->clear();
    if (auto *list = dynamic_cast<RecipeListWindowAccess *>(window))
        list->setUndoAction(0);
    if (QComboBox *filter = filterMenuOf(window)) {
        if (refillFilter && theCourses)
            CourseMenus::setFilterMenu(*theCourses, filter);
        filter->setCurrentIndex(0);
    }
    if (QLineEdit *search = searchFieldOf(window))
        search->clear();
    App::instance()->doUpdateRecipeWindowList();
    if (window)
        WindowRegistry::setLogicalTitle(window, title);
    if (auto *list = dynamic_cast<RecipeListWindowAccess *>(window)) {
        // The list is refilled in place: without this it stood where the book before
        // had been scrolled to.
        if (QAbstractItemView *rows = list->recipesField())
            rows->scrollToTop();
        list->updateButtons();
    }
}

// The course filter refilled from the course list, still showing the course it showed.
void refillFilterKeepingCourse()
{
    QComboBox *filter = filterMenuOf(mainWindow());
    if (filter && theCourses) {
        const QString kept = filter->currentText();
        CourseMenus::setFilterMenu(*theCourses, filter);
        filter->setCurrentIndex(int(theCourses->getCourseIndex(kept, true)));
    }
    App::instance()->doUpdateRecipeWindowList();
}

// --- Opening ----------------------------------------------------------------------------------

enum class Outcome {
    Opened,
    AlreadyOpen,
    Missing,   // the file does not exist
    Refused,   // not opened; the user was told why (or the path named nothing)
    Cancelled, // a window of the old book refused to close
    Abandoned, // another document was handed over while this one was read
};

// Opens a book file for reading through the one rule for files the user names: a named
// pipe or a device is refused at once (reading one would hold the program for good),
// with why, as anything else that cannot be read.
bool openToRead(QFile &file, const QString &path)
{
    QString reason;
    if (RegularFile::open(file, path, &reason) == RegularFile::Opened::Yes)
        return true;
    tell(QStringLiteral("Sorry, the recipe book '%1' could not be read.").arg(shown(QFileInfo(path).fileName())), reason);
    return false;
}

// Opens one book; the queue is the caller's.
Outcome openBook(const QString &path, bool saveFirst)
{
    if (saveFirst && BookCommands::bookIsOpen() && BookCommands::samePath(path, currentBookPath()))
        return Outcome::AlreadyOpen;
    if (!AppCore::appAssert(theRecipes != nullptr, 60, 8))
        return Outcome::Refused;

    // From the moment the old book has been left until the new book is in, no book is
    // open (its name is empty); on every way out but success it is the old one's again.
    const QString previousName = FileDisplayName;
    bool opened = false;
    // A save of the book in place that was stopped half way is put back before the book
    // is read: the user hears of it once the open is over.
    const auto tellRepairs = qScopeGuard([] { tellNotices(); });
    AppBook::openInProgressScope inProgress;
    const auto restoreName = qScopeGuard([&] {
        if (!opened)
            FileDisplayName = previousName;
    });

    if (path.isEmpty())
        return Outcome::Refused;
    const QFileInfo info(path);
    if (!info.exists())
        return Outcome::Missing;

    QString bookPath = info.absoluteFilePath();
    const bookReadScope reading({bookRead::Kind::Opening, bookPath, !previousName.isEmpty()});
    auto file = std::make_unique<QFile>();
    if (!openToRead(*file, bookPath))
        return Outcome::Refused;
    auto in = std::make_unique<QTextStream>(file.get());
    in->setEncoding(QStringConverter::Utf8);
    QString version;
    const AppBook::HeaderResult header = AppBook::readFileHeader(*in, &version);
    if (header != AppBook::HeaderOk) {
        tell(AppBook::headerMessage(header));
        return Outcome::Refused;
    }

    // A book of old times named ".txt" opens under the book extension; an existing file
    // of that name is never replaced.
    QString newName;
    if (info.fileName().endsWith(QLatin1StringView(".txt"), Qt::CaseInsensitive)) {
        newName = QDir(info.absolutePath()).filePath(info.fileName().chopped(4) + itsFileExtension);
        if (QFileInfo::exists(newName)) {
            tell(QStringLiteral("Sorry, the recipe book '%1' cannot be renamed to '%2'.")
                     .arg(shown(info.fileName()), shown(QFileInfo(newName).fileName())),
                 QStringLiteral("A file of that name already exists in the same folder."));
            return Outcome::Refused;
        }
    }

    // The file is let go while the open book is saved and the windows close: the book
    // held for reading would keep a save of that same file (a second name of it)
    // waiting for this very program. It is read again from its start afterwards.
    in.reset();
    file->close();
    // The old book's windows close while it is still the open book: an editor whose user
    // answers Save Recipe puts its recipe into it, and the book is saved with it.
    if (!closeOldBookWindows())
        return Outcome::Cancelled;
    if (saveFirst && !saveCurrentBook(!previousName.isEmpty()))
        return Outcome::Refused;
    FileDisplayName.clear();

    if (!newName.isEmpty()) {
        if (QFileInfo::exists(newName) || !QFile::rename(bookPath, newName)) {
            tell(QStringLiteral("Sorry, the recipe book '%1' cannot be renamed to '%2'.")
                     .arg(shown(info.fileName()), shown(QFileInfo(newName).fileName())),
                 QFileInfo::exists(newName)
                     ? QStringLiteral("A file of that name already exists in the same folder.")
                     : QStringLiteral("The folder does not allow it."));
            return Outcome::Refused;
        }
        bookPath = newName;
        gRead.path = bookPath;
    }
    file = std::make_unique<QFile>();
    if (!openToRead(*file, bookPath))
        return Outcome::Refused;
    in = std::make_unique<QTextStream>(file.get());
    in->setEncoding(QStringConverter::Utf8);
    if (const AppBook::HeaderResult again = AppBook::readFileHeader(*in, &version); again != AppBook::HeaderOk) {
        tell(AppBook::headerMessage(again));
        return Outcome::Refused;
    }

    FileDisplayName = BookCommands::displayName(bookPath);
    // A book read ahead from this very file is taken as it is (start-up reads the book
    // while its splash is up); any other is read now.
    qint64 result = 0;
    std::unique_ptr<recipeList> fresh = BookReadAhead::take(bookPath, &result);
    if (!fresh) {
        fresh = std::make_unique<recipeList>();
        progressWindow::Display progress(true);
        result = fresh->load(*in, version, file->size(), &progress);
    }
    in.reset();
    file->close();

    if (!AppBook::nextFile2Open.isEmpty())
        return Outcome::Abandoned;
    const QString failure = recipeList::loadFailureMessage(result);
    if (!failure.isEmpty()) {
        tell(failure);
        return Outcome::Refused;
    }

    theRecipes->takeContentsOf(*fresh);
    opened = true;
    // A version a stopped turn of its backups left under a name of its own, where no
    // record of that turn could be kept, is kept beside them and told with the repairs.
    BackupTurn::keepStrayVersions(bookPath, recipeList::backupPath(bookPath), recipeList::oldBackupPath(bookPath));
    gRead.kind = bookRead::Kind::None; // the book is in: nothing of the read is left undone
    App::instance()->clearRecipeCache();
    if (thePreferences)
        thePreferences->setFileName(bookPath);
    resetMainWindow(true, FileDisplayName);
    // Recipes that held more lines than a recipe can are told of once, now, while the
    // file still holds every line.
    tellCutRecipes(theRecipes->takeCutRecipes(), false);
    return Outcome::Opened;
}

// Opens the book, then whatever was handed over meanwhile, each in its turn. Answers
// the outcome of the last attempt and, in *lastPath, its path.
Outcome openWithQueue(const QString &path, bool saveFirst, QString *lastPath)
{
    QString attempted = path;
    Outcome outcome = openBook(attempted, saveFirst);
    while (!AppBook::nextFile2Open.isEmpty()) {
        attempted = AppBook::nextFile2Open;
        AppBook::nextFile2Open.clear();
        // The book in memory is never a part of the abandoned one, so the queued book
        // is opened like any other: the open book is saved first when it has changed.
        outcome = openBook(attempted, true);
    }
    *lastPath = attempted;
    return outcome;
}

void quitProgram()
{
    if (quitAction())
        quitAction()();
    else
        CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
}

// The cannot-open question while it is being asked, and a book handed over meanwhile.
struct openQuestion
{
    bool asking = false;
    QPointer<cantOpenFileWindow> window;
    QString handedOver;
};

openQuestion &question()
{
    static openQuestion q;
    return q;
}

std::function<QString()> &waitingDocumentSource()
{
    static std::function<QString()> source;
    return source;
}

QString takeHandedOver()
{
    QString path = std::exchange(question().handedOver, QString());
    if (path.isEmpty() && waitingDocumentSource())
        path = waitingDocumentSource()();
    return path;
}

// The cannot-open dialog, for as long as an attempt it leads to leaves no book open. A
// book handed over while it is asked is its answer, whatever the cook pressed since.
void offerWaysOn(QString text)
{
    openQuestion &q = question();
    const bool outer = !q.asking;
    q.asking = true;
    const auto done = qScopeGuard([&q, outer] {
        if (outer)
            q.asking = false;
    });
    QString next;
    for (;;) {
        if (next.isEmpty())
            next = takeHandedOver();
        if (next.isEmpty()) {
            cantOpenFileWindow dialog;
            dialog.setMessage(text);
            q.window = &dialog;
            const int choice = prompts()->runDialog(&dialog);
            q.window = nullptr;
            next = takeHandedOver();
            if (next.isEmpty()) {
                if (choice == cantOpenFileWindow::OpenBook) {
                    next = prompts()->openFile(nullptr, QStringLiteral("Open Recipe Book"), {openBookFilter()},
                                               SupportPaths::fileDialogFolder());
                    if (next.isEmpty())
                        next = takeHandedOver();
                    if (next.isEmpty())
                        return;
                } else if (choice == cantOpenFileWindow::NewBook) {
                    BookCommands::doNew();
                    next = takeHandedOver();
                    if (next.isEmpty())
                        return;
                } else if (choice == cantOpenFileWindow::Dismissed && BookCommands::bookIsOpen()) {
                    // The missing book was asked for while another one is open (a later
                    // start, a recent book): dismissing the question keeps that book and
                    // its windows, as a declined question changes nothing. Without a book
                    // there is nothing to go on with, and Escape ends the program as Quit.
                    return;
                } else {
                    quitProgram();
                    return;
                }
            }
        }
        QString attempted;
        const Outcome outcome = openWithQueue(next, true, &attempted);
        // A book handed over while this one was opened is opened in its turn.
        next = takeHandedOver();
        if (!next.isEmpty())
            continue;
        if (outcome == Outcome::Missing) {
            text = BookCommands::missingBookText(attempted);
            continue;
        }
        if (outcome == Outcome::Refused && !BookCommands::bookIsOpen()) {
            text = BookCommands::unopenedBookText(attempted);
            continue;
        }
        return;
    }
}

} // namespace

// --- Installing ---------------------------------------------------------------------------

void BookCommands::install()
{
    bindMenuHandlers(CommandRouter::instance().applicationHandlers());
    App::setRecipeListFiller([](QAbstractItemView *list, const QString &courseFilter, const QString &searchText,
                                bool detailMode) {
        if (theRecipes)
            RecipeListBox::fillList(list, theRecipes, courseFilter, searchText, detailMode);
    });
}

void BookCommands::bindMenuHandlers(MenuHandlerTable &table)
{
    table.bind(QStringLiteral("FileOpenRecipeBook"), &BookCommands::_FileOpenRecipeBook_Action);
    table.bind(QStringLiteral("FileNewRecipeBook"), &BookCommands::_FileNewRecipeBook_Action);
    table.bind(QStringLiteral("FileImportRecipes"), &BookCommands::_FileImportRecipes_Action);
    table.bind(QStringLiteral("FileExportRecipes"), &BookCommands::_FileExportRecipes_Action);
}

void BookCommands::setMenusSaver(std::function<bool(QString *reason, bool *lasting)> saver)
{
    menusSaver() = std::move(saver);
}

void BookCommands::setQuitAction(std::function<void()> action)
{
    quitAction() = std::move(action);
}

// --- Helpers ------------------------------------------------------------------------------

bool BookCommands::samePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

bool BookCommands::isBookOrBackup(const QString &path)
{
    const QString book = currentBookPath();
    if (book.isEmpty())
        return false;
    return samePath(path, book) || samePath(path, recipeList::backupPath(book))
        || samePath(path, recipeList::oldBackupPath(book));
}

QString BookCommands::displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

bool BookCommands::bookIsOpen()
{
    return globals::bookIsOpen();
}

QString BookCommands::missingBookText(const QString &path)
{
    // Qt names files by text decoded from the system's bytes (UTF-8): a name with bytes
    // that are no UTF-8 comes with a replacement character in their place and names a
    // file that is not there. The cook learns why, and what to do.
    QString why = path.contains(QChar::ReplacementCharacter)
        ? QStringLiteral(" Its name holds bytes that are not UTF-8 text (shown as \uFFFD), and Cardovelle can "
                         "only open a file whose name is; rename the file and open it again.")
        : QString();
    // A path no file can have (cut or joined wrongly where it came from) is not merely
    // missing: looking for the file again would never find it.
    switch (FileCalls::pathLength(path)) {
    case FileCalls::PathLength::NameTooLong:
        why += QStringLiteral(" A part of its path is longer than %1 bytes, more than the name of a file or "
                              "folder may hold, so no file can have that path.")
                   .arg(FileCalls::kLongestName);
        break;
    case FileCalls::PathLength::PathTooLong:
        why += QStringLiteral(" Its path is longer than %1 bytes, more than a path may hold, so no file can "
                              "have it.")
                   .arg(QLocale(QLocale::English).toString(FileCalls::kLongestPath));
        break;
    case FileCalls::PathLength::Fits:
        break;
    }
    return QStringLiteral("Unable to locate the recipe book '") + shown(path) + QStringLiteral("'.") + why
        + QStringLiteral(" Would you like to try opening another recipe book, create a new one, or quit?");
}

QString BookCommands::passedOverText(const QString &passedOver, const QString &opened, const QString &how)
{
    return QStringLiteral("The recipe book \"%1\" was not opened: Cardovelle keeps one recipe book open at a time, "
                          "and opens \"%2\", the last one %3.")
        .arg(shown(passedOver), shown(opened), how);
}

QString BookCommands::unopenedBookText(const QString &path)
{
    return QStringLiteral("Unable to open the recipe book '") + shown(path)
        + QStringLiteral("'. Would you like to try opening another recipe book, create a new one, or quit?");
}

QString BookCommands::notInBookText(const QString &title)
{
    return QStringLiteral("Recipe '") + title + QStringLiteral("' is not in this Recipe Book.");
}

QString BookCommands::saveFailedText()
{
    return QStringLiteral("Sorry, the recipe book could not be saved.");
}

QString BookCommands::backupNotMadeText(const QString &problem)
{
    return QStringLiteral("The backup was not made: ") + problem;
}

// --- Opening ----------------------------------------------------------------------------------

void BookCommands::doOpen(const QString &path, bool saveFirst)
{
    QString attempted;
    const Outcome outcome = openWithQueue(path, saveFirst, &attempted);
    if (outcome == Outcome::Missing)
        offerWaysOn(missingBookText(attempted));
    else if (outcome == Outcome::Refused && !bookIsOpen())
        offerWaysOn(unopenedBookText(attempted));
}

bool BookCommands::_FileOpenRecipeBook_Action()
{
    const QString path = prompts()->openFile(nullptr, QStringLiteral("Open Recipe Book"),
                                             {openBookFilter()}, SupportPaths::fileDialogFolder());
    if (!path.isEmpty())
        doOpen(path, true);
    return true;
}

void BookCommands::openDocument(const QString &path)
{
    if (path.isEmpty())
        return;
    if (AppBook::openInProgress || gImporting > 0) {
        tellPassedOver(std::exchange(AppBook::nextFile2Open, path), path);
        return;
    }
    if (answerOpenQuestionWith(path))
        return;
    doOpen(path, true);
    // Redrawn, never opened, by a document handed over.
    if (QWidget *window = WindowRegistry::instance().instanceOfClass(App::mainWindowClass))
        window->update();
}

void BookCommands::setWaitingDocumentSource(std::function<QString()> take)
{
    waitingDocumentSource() = std::move(take);
}

bool BookCommands::answerOpenQuestionWith(const QString &path)
{
    openQuestion &q = question();
    if (!q.asking || path.isEmpty())
        return false;
    // The later of two wins, as for a book queued behind an open; the earlier is told.
    tellPassedOver(std::exchange(q.handedOver, path), path);
    // Closed from its own event loop; the question then takes the book as its answer.
    if (q.window && q.window->isVisible())
        q.window->done(0);
    return true;
}

// --- Creating -------------------------------------------------------------------------------

void BookCommands::doNew()
{
    if (!AppCore::appAssert(theRecipes != nullptr, 60, 8))
        return;
    const QString path = prompts()->saveFile(nullptr, QStringLiteral("New Recipe Book"),
                                             QStringLiteral("My Recipes.cvbook"),
                                             {FileTypeFilter::of({FileTypes::Recipebook()})},
                                             SupportPaths::newBookFolder());
    if (path.isEmpty())
        return;
    if (bookIsOpen() && isBookOrBackup(path)) {
        tell(QStringLiteral("Sorry, a new recipe book cannot take the place of the open recipe "
                            "book or of one of its backups."),
             QStringLiteral("Choose another name for the new recipe book."));
        return;
    }
    // Without an open book, the book the preferences name did not open: where it is
    // missing a new one may take its name (the first start offers it), but a file that is
    // there is kept as it is, never replaced by an empty book.
    if (!bookIsOpen() && samePath(path, currentBookPath()) && QFileInfo::exists(path)) {
        tell(QStringLiteral("Sorry, a new recipe book cannot take the place of the recipe book "
                            "that could not be opened."),
             QStringLiteral("Choose another name for the new recipe book."));
        return;
    }
    if (!closeWindowsForNewBook())
        return;
    if (!saveCurrentBook(bookIsOpen()))
        return;

    // The new file is a whole book without recipes from the first moment. Saving it
    // first backs up a book that it replaces.
    {
        auto empty = std::make_unique<recipeList>();
        empty->hasBeenChanged();
        QString reason;
        if (!saveBook(*empty, path, &reason)) {
            tell(QStringLiteral("Sorry, the new recipe book could not be created."), reason);
            return;
        }
    }

    theRecipes->init();
    App::instance()->clearRecipeCache();
    const QString name = displayName(path);
    if (thePreferences)
        thePreferences->setFileName(QFileInfo(path).absoluteFilePath());
    // Named open before the main window is set up for it, so it shows the book's state.
    FileDisplayName = name;
    resetMainWindow(false, name);
}

bool BookCommands::_FileNewRecipeBook_Action()
{
    doNew();
    return true;
}

// --- Importing ------------------------------------------------------------------------------

void BookCommands::doImport(const QString &path)
{
    {
        const importScope importing;
        importFile(path);
    }
    openWaitingAfterImport();
}

void BookCommands::importFile(const QString &path)
{
    if (!RecipeCommands::checkBookIsOpen())
        return;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QFileInfo info(path);
    QFile file;
    QString reason;
    const bool readable = RegularFile::open(file, path, &reason) == RegularFile::Opened::Yes;
    tellNotices(); // a save of the file that was stopped half way, put back first
    if (!readable) {
        tell(QStringLiteral("Sorry, the file '%1' could not be read.").arg(shown(info.fileName())), reason);
        return;
    }
    // What the file is shows in its first part: a file that is no text at all (a file
    // of zeros gigabytes long, a picture) is refused at once, before anything more of
    // it is read.
    if (!RegularFile::isText(RegularFile::firstPart(file))) {
        tell(QStringLiteral("Sorry, the file '%1' is not a recipe book, an export file or recipe text.")
                 .arg(shown(info.fileName())),
             QStringLiteral("It holds bytes that are no text."));
        return;
    }
    BookImport::fileText text(file);
    QTextStream &in = text.stream;
    // Every read of the file from its start on is bounded by its length; the first line
    // is read once more after it was looked at, and only its first part is looked at.
    QString first;
    AppBook::readLine(in, first, AppBook::kLongestHeader);
    in.seek(0);
    in.resetStatus();
    const AppBook::lineLimit limit(in, file.size());
    if (!sameLine(first, AppBook::kProlog)) {
        // Any file without the prolog is taken for old recipe text; the user may have
        // chosen the wrong file, so the warning lets them stop here.
        PromptMessage warning;
        warning.text = QStringLiteral("Warning: the file you are opening is not in the current file "
                                      "format used by Cardovelle and may contain errors that the "
                                      "application cannot detect.");
        warning.cancelCaption = QStringLiteral("Cancel");
        warning.icon = PromptMessage::Icon::Caution;
        if (prompts()->message(nullptr, warning) != PromptButton::Action)
            return;
        QStringList cut;
        QStringList outOfStep;
        const qint64 recipesBefore = theRecipes->getNumRecipes();
        const qint64 result = BookImport::legacyimport(*theRecipes, in, &cut, &outOfStep);
        if (result == BookImport::kCorrupt)
            tell(BookImport::resultMessage(result), addedBeforeDamageText(theRecipes->getNumRecipes() - recipesBefore));
        else if (const QString message = BookImport::resultMessage(result); !message.isEmpty())
            tell(message);
        if (!outOfStep.isEmpty())
            tell(BookImport::outOfStepText(), BookImport::outOfStepExplanation(outOfStep), PromptMessage::Icon::Caution);
        tellCutRecipes(cut, true);
        App::instance()->clearRecipeCache();
        refillFilterKeepingCourse();
        return;
    }

    QString version;
    const AppBook::HeaderResult header = AppBook::readFileHeader(in, &version, true);
    if (header != AppBook::HeaderOk) {
        tell(AppBook::headerMessage(header, true));
        return;
    }
    if (version != QLatin1StringView("1.0") && theCourses) {
        QString line;
        while (line.isEmpty() && !AppBook::atEnd(in))
            line = AppBook::readLine(in);
        if (sameLine(line, u"<key>courses</key>")) {
            while (!AppBook::atEnd(in)) {
                line = AppBook::readLine(in);
                if (sameLine(line, u"<key>end courses</key>"))
                    break;
                theCourses->add(line);
            }
        }
    }

    qint64 result;
    QStringList cut;
    const qint64 recipesBefore = theRecipes->getNumRecipes();
    {
        // The import lets events run between recipes; while it fills the open book, no
        // autosave writes it half done, and a book handed over waits its turn. The end
        // of a session stops it (stopReadingForSessionEnd).
        AppBook::openInProgressScope inProgress;
        const bookReadScope reading({bookRead::Kind::Importing, path, true, recipesBefore});
        importProgress progress;
        result = BookImport::import(*theRecipes, in, version, file.size(), &progress, &cut);
    }
    const qint64 added = theRecipes->getNumRecipes() - recipesBefore;
    if (result == BookImport::kStopped)
        tell(importStoppedText(info.fileName()), importStoppedExplanation(added), PromptMessage::Icon::Caution);
    else if (result == BookImport::kCorrupt)
        tell(BookImport::resultMessage(result), addedBeforeDamageText(added));
    else if (const QString message = BookImport::resultMessage(result); !message.isEmpty())
        tell(message);
    tellCutRecipes(cut, true);
    App::instance()->clearRecipeCache();
    refillFilterKeepingCourse();
    // Read whole: the file's lock is let go before another book opens (and this one is
    // saved first), so that no program waits on it meanwhile.
    file.close();
}

bool BookCommands::_FileImportRecipes_Action()
{
    // The recipes would have nowhere to go: refused before the file is chosen.
    if (!RecipeCommands::checkBookIsOpen())
        return true;
    // The file dialog is the import's first question: the book it imports into stays
    // the open one while it is up.
    const auto openWaiting = qScopeGuard([] { openWaitingAfterImport(); }); // once the scope has ended
    const importScope importing;
    // Old recipe text came in files of any name, most often ".txt".
    const QString path = prompts()->openFile(
        nullptr, QStringLiteral("Import Recipe Book"),
        {FileTypeFilter::of({FileTypes::Recipebook(), FileTypes::Export()}),
         {FileTypes::textFilesLabel, {QStringLiteral("txt")}},
         {FileTypes::allFilesLabel, {}}},
        SupportPaths::fileDialogFolder());
    if (!path.isEmpty())
        doImport(path);
    return true;
}

// --- Exporting ------------------------------------------------------------------------------

bool BookCommands::_FileExportRecipes_Action()
{
    const QString path = prompts()->saveFile(nullptr, QStringLiteral("Export Selected Recipes"),
                                             QStringLiteral("Exported Recipes"),
                                             {FileTypeFilter::of({FileTypes::Export()})},
                                             SupportPaths::fileDialogFolder());
    if (path.isEmpty() || !theRecipes)
        return true;
    if (bookIsOpen() && isBookOrBackup(path)) {
        tell(QStringLiteral("Sorry, recipes cannot be exported into the open recipe book or one "
                            "of its backups."),
             QStringLiteral("Choose another name for the export file."));
        return true;
    }

    QStringList titles;
    App::instance()->getRecipeListFromSelection(titles);
    // Titles the walk appends are walked in their turn.
    for (qsizetype index = 0; index < titles.size(); ++index) {
        const QString title = titles.at(index);
        const std::shared_ptr<recipeClass> recipe = App::instance()->getRecipeByName(title);
        // A recipe that exists only in an open editor has no block in the book to write.
        if (!recipe || theRecipes->findRecipe(title) < 0)
            tell(notInBookText(title), {}, PromptMessage::Icon::Caution);
        if (!recipe)
            continue;
        confirmReference::askAboutUsedRecipes(
            *recipe, QStringLiteral("' as an ingredient. Do you want to export that recipe also?"),
            QStringLiteral("Export"), QStringLiteral("Don't Export"),
            [&titles](const QString &used) { return App::recipeListContains(used, titles); },
            [&titles](const QString &used) { titles.append(used); });
    }

    SafeSaveFile file(path);
    QString failure;
    if (!file.open(QIODevice::WriteOnly)) {
        failure = file.errorString();
    } else {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        AppBook::writeFileHeader(out, *theRecipes);
        for (const QString &title : std::as_const(titles))
            theRecipes->exportRecipe(theRecipes->findRecipe(title), &out);
        out << "</plist>\n";
        out.flush();
        if (!file.commit())
            failure = file.errorString();
    }
    if (!failure.isEmpty())
        tell(QStringLiteral("Sorry, the recipes could not be exported."), failure);
    return true;
}

// --- Saving -------------------------------------------------------------------------------------

QList<BookCommands::SaveFailure> BookCommands::saveAllFiles(Saving when)
{
    QList<SaveFailure> failures;
    const auto note = [&failures](const QString &what, const QString &reason, bool told = false,
                                  bool lasting = false) {
        failures.append({what, reason, told, lasting});
    };

    if (thePreferences && !thePreferences->save(QStringLiteral("Cardovelle Preferences")))
        note(QStringLiteral("the preferences"), thePreferences->lastSaveError(), true,
             thePreferences->isFileProtected() || thePreferences->lastSaveTooLarge());

    if (menusSaver()) {
        QString reason;
        bool lasting = false;
        if (!menusSaver()(&reason, &lasting))
            note(QStringLiteral("the meal menus"), reason, false, lasting);
    }

    // A dictionary whose file could not be read at start-up keeps that file and saves
    // nothing: the user was told then, so the autosave does not tell again, and Quit
    // names it among the files not saved.
    if (theIngredients) {
        QString reason;
        bool lasting = false;
        if (!theIngredients->save(QStringLiteral("Cardovelle Ingredients"), &reason, &lasting))
            note(QStringLiteral("the ingredient dictionary"), reason, theIngredients->isFileProtected(), lasting);
    }

    // While a book file is read the open book waits: it was saved before another one
    // is opened, and an import marks it changed when it is done, for the next save. The
    // end of the session cannot wait, and need not: events run only between two recipes
    // read, the container holds the book that was open until a new one was read whole,
    // and an import stops at the recipe it has reached (stopReadingForSessionEnd).
    // Without an open book nothing is saved: the path in the preferences names a book
    // that failed to open, and must never be written over.
    const bool bookInHand = bookIsOpen() || (gRead.kind == bookRead::Kind::Opening && gRead.bookWasOpen);
    if (bookInHand && (!AppBook::openInProgress || when == Saving::AtSessionEnd)) {
        QString reason;
        if (!saveBook(*theRecipes, currentBookPath(), &reason))
            note(QStringLiteral("the recipe book"), reason);
    }

    if (theMeasurements) {
        QString reason;
        bool lasting = false;
        if (!theMeasurements->save(QStringLiteral("Cardovelle Measurements"), &reason, &lasting))
            note(QStringLiteral("the measurement dictionary"), reason, theMeasurements->isFileProtected(), lasting);
    }

    if (thePreparations) {
        QString reason;
        bool lasting = false;
        if (!thePreparations->save(QStringLiteral("Cardovelle Preparations"), &reason, &lasting))
            note(QStringLiteral("the preparation dictionary"), reason, thePreparations->isFileProtected(), lasting);
    }
    tellNotices();
    return failures;
}

QStringList BookCommands::stopReadingForSessionEnd(bool programEnds)
{
    switch (gRead.kind) {
    case bookRead::Kind::Importing: {
        gRead.stopRequested = true;
        const qint64 added = theRecipes ? theRecipes->getNumRecipes() - gRead.recipesBefore : 0;
        return {importStoppedText(displayName(gRead.path)) + QLatin1Char('\n') + importStoppedExplanation(added)};
    }
    case bookRead::Kind::Opening:
        // The next start opens the book the preferences name: only another one needs a word.
        if (!programEnds || samePath(gRead.path, currentBookPath()))
            return {};
        return {QStringLiteral("The recipe book '%1' was being opened when Cardovelle was stopped; it was not "
                               "opened. Choose File > Open Recipe Book... to open it.")
                    .arg(shown(displayName(gRead.path)))};
    case bookRead::Kind::None:
        break;
    }
    return {};
}

QString BookCommands::importStoppedText(const QString &fileName)
{
    return QStringLiteral("The import of '%1' was stopped when the session ended.").arg(shown(fileName));
}

QString BookCommands::importStoppedExplanation(qint64 added)
{
    if (added == 1)
        return QStringLiteral("1 of its recipes had been added to the recipe book; the rest of the file was not "
                              "imported.");
    return QStringLiteral("%1 of its recipes had been added to the recipe book; the rest of the file was not "
                          "imported.")
        .arg(added);
}

QString BookCommands::addedBeforeDamageText(qint64 added)
{
    if (added == 0)
        return QStringLiteral("No recipe was added to the recipe book.");
    if (added == 1)
        return QStringLiteral("The 1 recipe before the damaged part was added to the recipe book.");
    return QStringLiteral("The %1 recipes before the damaged part were added to the recipe book.").arg(added);
}

namespace {
// The lines of the lasting failures the cook has been told of, so that an autosave does
// not tell them again every five minutes: nothing the cook does short of removing
// entries (or a new start) changes them.
QStringList &lastingFailuresTold()
{
    static QStringList lines;
    return lines;
}
} // namespace

QString BookCommands::SaveFailure::advice() const
{
    if (!lasting)
        return {};
    if (SupportFile::isTooLargeReason(reason))
        return QStringLiteral("It can be saved once entries are removed from it; until then the changes to it "
                              "are kept only while Cardovelle is open.");
    return QStringLiteral("The changes to it are kept only while Cardovelle is open.");
}

QString BookCommands::keptForNextSaveText()
{
    return QStringLiteral("Your changes are kept and will be saved again at the next save.");
}

void BookCommands::failuresTold(const QList<SaveFailure> &failures)
{
    QStringList &told = lastingFailuresTold();
    for (const SaveFailure &failure : failures)
        if (failure.lasting && !told.contains(failure.line()))
            told << failure.line();
}

void BookCommands::forgetFailuresTold()
{
    lastingFailuresTold().clear();
}

bool BookCommands::cookIsBeingAsked()
{
    return App::isQuitting() || QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || !PromptService::notesOnScreen().isEmpty();
}

void BookCommands::saveAll()
{
    const QList<SaveFailure> failures = saveAllFiles();
    // A lasting failure told before and still the same is not told again; one gone (its
    // file saved, or failing otherwise) is forgotten, to be told when it comes back.
    QStringList stillLasting;
    for (const SaveFailure &failure : failures)
        if (failure.lasting)
            stillLasting << failure.line();
    QStringList &told = lastingFailuresTold();
    told.removeIf([&stillLasting](const QString &line) { return !stillLasting.contains(line); });
    QList<SaveFailure> untold;
    for (const SaveFailure &failure : failures)
        if (!failure.told && !(failure.lasting && told.contains(failure.line())))
            untold.append(failure);
    if (untold.isEmpty())
        return;
    failuresTold(untold);
    // Only what another save can write is promised to the next save.
    const bool anyRetried = std::any_of(untold.cbegin(), untold.cend(),
                                        [](const SaveFailure &failure) { return !failure.lasting; });
    const bool anyLasting = std::any_of(untold.cbegin(), untold.cend(),
                                        [](const SaveFailure &failure) { return failure.lasting; });
    const QString kept = !anyRetried ? QString()
        : anyLasting ? QStringLiteral("Your other changes are kept and will be saved again at the next save.")
                     : keptForNextSaveText();
    const auto withKept = [&kept](const QString &lines) {
        return kept.isEmpty() ? lines : lines + QLatin1Char('\n') + kept;
    };
    if (untold.size() == 1 && untold.constFirst().what == QLatin1StringView("the recipe book")) {
        tell(saveFailedText(), withKept(untold.constFirst().reason));
        return;
    }
    QStringList lines;
    for (const SaveFailure &failure : std::as_const(untold)) {
        QString line = failure.line();
        line[0] = line[0].toUpper();
        lines << line;
        if (!failure.advice().isEmpty())
            lines << failure.advice();
    }
    tell(untold.size() == 1 ? QStringLiteral("Sorry, a file could not be saved.")
                            : QStringLiteral("Sorry, some files could not be saved."),
         withKept(lines.join(QLatin1Char('\n'))));
}
