// The wiring of the program as `main` assembles it: every item of the menu bar is
// chosen through the command router in a window where it applies, and must reach its
// handler - a prompt, a window, or a change the user can see.
//
// One row per item (the table `rows()` below) says in which window the item is chosen
// and what counts as reached. Items whose subsystem is still to be built are named in
// `stillToCome`: their rows already say what they will do, the test accepts that they
// do nothing yet, and it fails as soon as one of them is reached, so the name must then
// leave the list. An item of the menu bar without a row fails the test too.
//
// To wire a new item: take its name off `stillToCome`, run this test, and make the row
// say exactly what the item does (its window, its prompt, or a check of its change).

#include "StartupTestSupport.h"

#include "FakeClipboardService.h"
#include "FakeScreenService.h"
#include "FakeSpeechService.h"
#include "FakeUrlOpener.h"

#include "book/recipeList.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "commands/theMenuBar.h"
#include "model/applicationClipboardClass.h"
#include "model/recipeClass.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/PhotoCommands.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

#include <QAction>
#include <QDialog>
#include <QPainter>

using namespace globals;

// Chooses menu items through CommandRouter and compares what followed with an expectation kept in
// a table. A Row joins an item's name, the window to start from (In) and the evidence to look for
// (Reached); choose() turns a Row into an Outcome, and everyItemReachesItsHandler judges that
// Outcome against stillToCome. QTest runs init() and cleanup() around each data row, so a row that
// deletes a recipe or quits gets its own fixture. The checks in Reached take the test object by
// reference, so the class is declared ahead of the table's types, and the table is defined after
// the class, where the lambdas can use its members.
class tst_wiring;

namespace {

// The items whose subsystem is still to come. Each leaves this list the day it is wired.
const QStringList stillToCome = {
    // Find and the search results
    QStringLiteral("EditFind"),
    QStringLiteral("EditFindAgain"),
    QStringLiteral("EditFindDeletedIngredients"),
    QStringLiteral("RecipesMyTopRatedRecipes"),
    QStringLiteral("RecipesMyUntriedRecipes"),
    // The recipe index
    QStringLiteral("RecipesRecipeIndex"),
    // Shopping lists
    QStringLiteral("ShoppingListsCreateShoppingList"),
    QStringLiteral("ShoppingListsExportShoppingList"),
    QStringLiteral("ShoppingListsAddItemstoList"),
    // Meal menus and the course editor
    QStringLiteral("RecipesManageMenus"),
};

// Where an item is chosen.
enum class In {
    Main,              // the main window in front, its recipe list focused, nothing selected
    MainWithSelection, // the same with "Beef Stew" selected
    Editor,            // an editor on "Apple Pie" in front, its ingredient list focused
    EditorWithLine,    // the same with its first ingredient line selected
    EditorWithPhoto,   // the same with a photo in the working copy
    Viewer,            // a viewer of "Beef Stew" in front
};

// Gives the words for a starting window that appear in failure messages; nothing is decided by
// them.
QString describe(In in)
{
    // There is no default label, so a compiler that checks enum switches can point out a new In
    // value that has no case here.
    switch (in) {
    case In::Main: return QStringLiteral("the main window");
    case In::MainWithSelection: return QStringLiteral("the main window with a recipe selected");
    case In::Editor: return QStringLiteral("an editor");
    case In::EditorWithLine: return QStringLiteral("an editor with a line selected");
    case In::EditorWithPhoto: return QStringLiteral("an editor with a photo");
    case In::Viewer: return QStringLiteral("a viewer");
    }
    // Reached only by a value outside the enumerators; the function still has to return something
    // on that path.
    return QString();
}

// What counts as reached.
struct Reached
{
    // Selects which of the fields below choose() reads. Nothing is the default, so a Reached left
    // untouched expects the router to find no route.
    enum class Kind { Prompt, Window, Change, Nothing };
    Kind kind = Kind::Nothing;
    PromptService::Kind prompt = PromptService::Kind::Message; // Prompt: its kind, answered "cancel"
    QString windowClass;                                       // Window: shown by the item
    QString what;                                              // Change: what the user sees
    // May be empty, and choose() then skips it. It runs with the row's window already in front and
    // before the item's prompt script exists, so a prompt raised here is not counted as the item's
    // own.
    std::function<void(tst_wiring &)> prepare;                 // Change: set up before the item
    // Must be set for Kind::Change: choose() calls it without a test, and calling an empty
    // std::function throws std::bad_function_call.
    std::function<bool(tst_wiring &)> happened;                // Change: the check after it
};

// Expects at least one recorded prompt of this kind. The same kind also decides which single
// "cancel" answer choose() scripts, so the item stops at its first question.
Reached prompt(PromptService::Kind kind)
{
    Reached r;
    r.kind = Reached::Kind::Prompt;
    r.prompt = kind;
    return r;
}

// The name is matched against the registry's class names, both to find the window and to see that
// none of that class was showing beforehand.
Reached window(const QString &className)
{
    Reached r;
    r.kind = Reached::Kind::Window;
    r.windowClass = className;
    return r;
}

// Both functions are taken by value and moved into the result, so a lambda written in the table
// lives as long as its row. The check comes first in the parameters because it is required, while
// the preparation may be left out.
Reached change(const QString &what, std::function<bool(tst_wiring &)> happened,
               std::function<void(tst_wiring &)> prepare = {})
{
    Reached r;
    r.kind = Reached::Kind::Change;
    r.what = what;
    r.happened = std::move(happened);
    r.prepare = std::move(prepare);
    return r;
}

// An item without a handler by design (the caption-less entry of Copy Special).
Reached nothing()
{
    return Reached{};
}

// The item is a plain string literal: it is the action's object name on the menu bar, the command
// given to the router and the name of the QTest data row, all at once.
struct Row
{
    const char *item;
    In in;
    Reached reached;
};

// Declared here because the class below walks the table, while the table's lambdas need the
// complete class.
const QList<Row> &rows();

} // namespace

// The fixture and the fakes are public because the table's lambdas, which are not members, read
// them to see what an item did.
class tst_wiring : public QObject
{
    Q_OBJECT

public:
    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeClipboardService> clipboard;
    std::unique_ptr<FakeUrlOpener> urls;
    std::unique_ptr<FakeSpeechService> speech;
    std::unique_ptr<FakeScreenService> screens;

    // Null when no main window is registered; putInFront() and init() test for that before going
    // on.
    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }

    // Takes the first editor the registry lists. With none open, value(0) gives a null pointer, so
    // the checks in the table test the result before they look into it.
    static oneRecipeWindow *frontEditor()
    {
        return WindowRegistry::instance().windowsOf<oneRecipeWindow>().value(0);
    }

    // With no book loaded the answer is -1, which keeps that state apart from a book with 0
    // recipes.
    static qint64 bookCount() { return theRecipes ? theRecipes->getNumRecipes() : -1; }

    // A title is present when its index is 0 or more. With no book loaded the answer is false.
    static bool inBook(const QString &title) { return theRecipes && theRecipes->findRecipe(title) >= 0; }

    // Brings a window forward and moves the keyboard focus to one of its controls; both pointers
    // must be valid. The window is activated before setFocus(), because a widget in an inactive
    // window gets the real focus only once its window becomes active. The events are then
    // processed, so that handlers of the focus change have run before an item is chosen.
    static void focus(QWidget *window, QWidget *control)
    {
        WindowRegistry::instance().bringToFront(window);
        QApplication::setActiveWindow(window);
        control->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    // Puts the window the row names in front; false when it cannot be made.
    bool putInFront(In in)
    {
        // All the cases start from the main window and build on one another: the viewer is opened
        // from its selection, and the editor cases pass through the same steps before they open
        // their own window.
        recipesWindow *main = mainWindow();
        if (!main)
            return false;
        RecipeListBox *list = main->recipeListBox();
        focus(main, list);
        // Whatever startup left selected would otherwise make In::Main the same as
        // In::MainWithSelection.
        list->clearSelectionOfRows();
        if (in == In::Main)
            return true;

        // The row is found by its title, so the order of the list does not matter. A missing title
        // selects nothing, which the comparison below turns into a failure.
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->rowTitle(r) == QLatin1String("Beef Stew"))
                list->selectOnlyRow(r);
        // Asks the window itself, not the list box, and wants exactly this one title. This guards
        // the viewer and editor cases too, since they come after it.
        if (main->selectedRecipeTitles() != QStringList{QStringLiteral("Beef Stew")})
            return false;
        if (in == In::MainWithSelection)
            return true;

        // doViewRecipe() is given no title, so it depends on the selection made above. The viewer
        // is then looked up by the recipe's title, and a null result means that it did not open.
        if (in == In::Viewer) {
            RecipeCommands::doViewRecipe();
            QWidget *viewer = RecipeCommands::findViewerOf(QStringLiteral("Beef Stew"));
            if (!viewer)
                return false;
            WindowRegistry::instance().bringToFront(viewer);
            QApplication::setActiveWindow(viewer);
            return true;
        }

        // The cast gives null both for a null result and for a window of another class, so a
        // single test covers the two.
        auto *editor = qobject_cast<oneRecipeWindow *>(RecipeCommands::openEditor(QStringLiteral("Apple Pie")));
        if (!editor)
            return false;
        // The ingredient list takes the focus in all three editor cases; they differ only in the
        // selected line or the stored photo.
        focus(editor, editor->ingredientBox());
        if (in == In::EditorWithLine)
            editor->ingredientBox()->selectRow(0);
        if (in == In::EditorWithPhoto) {
            // A plain picture, 120 by 90, is stored through the program's own photo command. If
            // that command refuses it, the row fails as a window that could not be set up, not as
            // an item that did nothing.
            QImage photo(120, 90, QImage::Format_RGB32);
            photo.fill(Qt::darkGreen);
            if (!PhotoCommands::storePicture(editor, photo))
                return false;
        }
        return true;
    }

    // The detail is filled in even when the item was reached; it is shown only when an item that
    // should be wired was not.
    struct Outcome
    {
        bool reached = false;
        QString detail;
    };

    // Chooses the item of the row and says whether it reached its handler.
    Outcome choose(const Row &row)
    {
        // The steps have a fixed order: window, preparation, prompt script, snapshot of the
        // visible windows, dispatch, events, judgement. Moving the snapshot ahead of the
        // preparation, for instance, would credit the item with a window that the preparation
        // opened.
        Outcome out;
        if (!putInFront(row.in)) {
            out.detail = QStringLiteral("%1 could not be put in front").arg(describe(row.in));
            return out;
        }
        if (row.reached.prepare)
            row.reached.prepare(*this);

        // The prompts of this one item, answered as the row expects ("cancel").
        ScriptedPromptService prompts;
        // Prompt errors are read back at the end of this method and become part of the Outcome,
        // which leaves it to the caller to decide what they mean for an item still to come.
        prompts.setFailsTest(false);
        // Only a row that expects a prompt gets an answer, and only for that one kind. For the
        // other rows the script stays empty.
        if (row.reached.kind == Reached::Kind::Prompt) {
            switch (row.reached.prompt) {
            case PromptService::Kind::OpenFile: prompts.answerOpenFile({}); break;
            case PromptService::Kind::SaveFile: prompts.answerSaveFile({}); break;
            case PromptService::Kind::SelectFolder: prompts.answerSelectFolder({}); break;
            case PromptService::Kind::Print: prompts.answerPrint(false); break;
            case PromptService::Kind::PageSetup: prompts.answerPageSetup(false); break;
            case PromptService::Kind::Dialog: prompts.answerDialog(int(QDialog::Rejected)); break;
            case PromptService::Kind::Message: prompts.answerMessage(PromptButton::Cancel); break;
            }
        }

        // Class names are kept, not pointers: a window counts as opened by the item only if no
        // window of its class was visible before. A second window of a class already showing does
        // not count.
        QStringList visibleBefore;
        for (QWidget *w : WindowRegistry::instance().openWindows())
            if (w->isVisible())
                visibleBefore << WindowRegistry::instance().className(w);

        // Read before the dispatch, since the command may bring another window forward or close
        // this one; the name is copied so that the message does not need the window later.
        QWidget *front = WindowRegistry::instance().frontWindow();
        const QString frontClass = WindowRegistry::instance().className(front);
        const CommandRouter::Route route = CommandRouter::instance().dispatch(QString::fromLatin1(row.item));
        // Work that the handler posted to the event loop has to run before the result is judged.
        QCoreApplication::processEvents();
        // Describes the circumstances for a failure message. The front window is the one from
        // before the command, but the focus is read after it; with no focused widget it says
        // "none".
        const QString where = QStringLiteral(" [front: %1, focus: %2, route %3]")
                                  .arg(frontClass,
                                       QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                   : QStringLiteral("none"))
                                  .arg(int(route));

        switch (row.reached.kind) {
        case Reached::Kind::Prompt:
            // One prompt of the expected kind is enough, wherever it stands in the record. Others
            // beside it are left to the check of errors() below.
            for (const PromptRecord &record : prompts.prompts())
                if (record.kind == row.reached.prompt)
                    out.reached = true;
            out.detail = QStringLiteral("no prompt of the expected kind; prompts: %1")
                             .arg(prompts.texts().join(QStringLiteral(" | ")));
            break;
        case Reached::Kind::Window: {
            // Three things are needed: the window exists, it is visible, and its class was not
            // already on show. A window that was created but kept hidden is not taken as opened.
            QWidget *shown = WindowRegistry::instance().instanceOfClass(row.reached.windowClass);
            out.reached = shown && shown->isVisible() && !visibleBefore.contains(row.reached.windowClass);
            out.detail = QStringLiteral("no window of class %1 came up").arg(row.reached.windowClass);
            break;
        }
        case Reached::Kind::Change:
            // The check receives this object, so it can look at the fakes as well as at the
            // program's own state.
            out.reached = row.reached.happened(*this);
            out.detail = QStringLiteral("not seen: %1").arg(row.reached.what);
            break;
        case Reached::Kind::Nothing:
            // The only case that judges by the route. It also wants no prompt, so an item that
            // asks something while reporting Route::None still fails.
            out.reached = route == CommandRouter::Route::None && prompts.prompts().isEmpty();
            out.detail = QStringLiteral("an item without a handler was taken (route %1)").arg(int(route));
            break;
        }
        out.detail += where;
        // A wired item asks nothing it was not expected to ask.
        if (out.reached && !prompts.errors().isEmpty()) {
            // Takes back a success. If EditCopy put its recipe on the clipboard but the script
            // also recorded an error, the row is not reached, and the error text replaces the
            // detail built above.
            out.reached = false;
            out.detail = prompts.errors().join(QStringLiteral("; "));
        }
        return out;
    }

private slots:
    // Sets up a program with an open book for one data row. If a check here fails, QTest skips the
    // test function for that row.
    void init()
    {
        // The fakes are made before the fixture and before Event_Open(), so they exist by the time
        // the program starts and opens its windows.
        screens = std::make_unique<FakeScreenService>(
            QList<ScreenInfo>{FakeScreenService::screen(QRect(0, 0, 1440, 900), 25)});
        clipboard = std::make_unique<FakeClipboardService>();
        urls = std::make_unique<FakeUrlOpener>();
        speech = std::make_unique<FakeSpeechService>();
        f = std::make_unique<StartupFixture>();
        // The user guide beside the program, as the install puts it.
        StartupFixture::writeFile(QDir(f->folders.programSupport()).filePath(QStringLiteral("Cardovelle User Guide.pdf")),
                                  "%PDF-1.4\n% a stand-in guide\n");
        // The preferences have to name the book before Event_Open() runs. The table relies on that
        // book holding two recipes: selecting all must give 2 titles, and pasting one more must
        // give 3.
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        App::instance()->Event_Open();
        QVERIFY(mainWindow());
        QVERIFY(mainWindow()->isVisible());
    }

    // Takes the fixture down first, while the fakes still exist, and then the fakes in the reverse
    // of the order init() made them. Left to the destructor, the fixture would go last, because it
    // is the first member declared.
    void cleanup()
    {
        f.reset();
        speech.reset();
        urls.reset();
        clipboard.reset();
        screens.reset();
    }

    // Compares the table with the menu bar in both directions, so neither a new item without a row
    // nor a row for a renamed or removed item goes unnoticed.
    void everyItemOfTheMenuBarHasARow()
    {
        QStringList inTable;
        for (const Row &row : rows())
            inTable << QString::fromLatin1(row.item);
        QStringList onTheBar;
        for (QAction *action : theMenuBar::instance().commandActions())
            onTheBar << action->objectName();
        for (const QString &item : std::as_const(onTheBar))
            QVERIFY2(inTable.contains(item), qPrintable(item + QStringLiteral(" has no row")));
        for (const QString &item : std::as_const(inTable)) {
            QVERIFY2(onTheBar.contains(item), qPrintable(item + QStringLiteral(" is not an item of the menu bar")));
            // A doubled item would hide a row: the handler test finds its row by name and takes
            // the first match, so the second expectation would never be tried.
            QCOMPARE(inTable.count(item), 1);
        }
        // stillToCome is only searched by name, so without this a misspelt entry would simply have
        // no effect.
        for (const QString &item : stillToCome)
            QVERIFY2(inTable.contains(item), qPrintable(item + QStringLiteral(" is still to come but has no row")));
    }

    void everyItemReachesItsHandler_data()
    {
        // Only the name goes through QTest's data table; the test looks the full Row up again,
        // because its functions are not a type that a data column holds as it stands.
        QTest::addColumn<QString>("item");
        for (const Row &row : rows())
            QTest::newRow(row.item) << QString::fromLatin1(row.item);
    }

    void everyItemReachesItsHandler()
    {
        QFETCH(QString, item);
        // The iterators from separate calls of rows() can be compared because each call returns
        // the same static list.
        const auto it = std::find_if(rows().cbegin(), rows().cend(),
                                     [&item](const Row &r) { return item == QLatin1String(r.item); });
        QVERIFY(it != rows().cend());
        const Outcome outcome = choose(*it);
        const QString where = QStringLiteral("%1 in %2: ").arg(item, describe(it->in));
        // For an item still to come the judgement is turned round: being reached is the failure.
        if (stillToCome.contains(item))
            QVERIFY2(!outcome.reached,
                     qPrintable(where + QStringLiteral("now reaches its handler: take it off stillToCome")));
        else
            QVERIFY2(outcome.reached, qPrintable(where + outcome.detail));
    }
};

namespace {

// Both class and title have to match, because several editors can be open and only the title tells
// which recipe one shows. The title is the registry's logical one, and hidden windows are passed
// over.
bool visibleWindowTitled(const QString &className, const QString &title)
{
    for (QWidget *w : WindowRegistry::instance().windowsOfClass(className))
        if (w->isVisible() && WindowRegistry::instance().logicalTitle(w) == title)
            return true;
    return false;
}

// The list is built on the first call and kept until the program ends, so references and iterators
// into it stay valid. Building it this late also means that the window class names taken from App
// are initialised by then; the order between global objects of different source files is not
// fixed.
const QList<Row> &rows()
{
    using K = PromptService::Kind;
    using T = tst_wiring;
    static const QList<Row> table = {
        // --- File ------------------------------------------------------------------------------
        {"FileNewRecipeBook", In::Main, prompt(K::SaveFile)},
        {"FileOpenRecipeBook", In::Main, prompt(K::OpenFile)},
        {"FileClose", In::Viewer,
         change("the viewer closes", [](T &) { return !RecipeCommands::findViewerOf(QStringLiteral("Beef Stew")); })},
        {"FileImportRecipes", In::Main, prompt(K::OpenFile)},
        {"FileExportRecipes", In::MainWithSelection, prompt(K::SaveFile)},
        {"FilePageSetup", In::Main, prompt(K::PageSetup)},
        {"FilePrint", In::MainWithSelection, prompt(K::Print)},
        {"FileQuit", In::Main, change("the program ends", [](T &t) { return t.f->exits == QList<int>{0}; })},

        // --- Edit ------------------------------------------------------------------------------
        {"EditUndo", In::Main,
         change("the deleted recipe is back", [](T &) { return T::inBook(QStringLiteral("Beef Stew")); },
                [](T &) { RecipeCommands::deleteRecipes({QStringLiteral("Beef Stew")}); })},
        {"EditRedo", In::Main,
         change("the recipe is deleted again", [](T &) { return !T::inBook(QStringLiteral("Beef Stew")); },
                [](T &) {
                    // There must be something to redo, so the recipe is deleted and the deletion
                    // is undone through the router. Beef Stew is then back in the book, and only a
                    // working redo removes it again.
                    RecipeCommands::deleteRecipes({QStringLiteral("Beef Stew")});
                    CommandRouter::instance().dispatch(QStringLiteral("EditUndo"));
                })},
        {"EditCut", In::MainWithSelection,
         change("the recipe moves to the recipe clipboard", [](T &) {
             // Both halves are needed: absence alone would also fit a plain delete, and the
             // clipboard count alone would also fit a copy.
             return !T::inBook(QStringLiteral("Beef Stew"))
                 && App::instance()->applicationClipboard->numRecipesInClipboard() == 1;
         })},
        {"EditCopy", In::MainWithSelection,
         change("the recipe is copied to the recipe clipboard", [](T &) {
             // Differs from the cut row in its first half: the recipe has to remain in the book.
             return T::inBook(QStringLiteral("Beef Stew"))
                 && App::instance()->applicationClipboard->numRecipesInClipboard() == 1;
         })},
        {"CopySpecialCopyRecipe", In::MainWithSelection,
         change("the recipe is on the clipboard as text",
                [](T &t) { return t.clipboard->text().contains(QStringLiteral("Beef Stew")); })},
        {"CopySpecialCopyIngredients", In::MainWithSelection,
         change("the ingredients are on the clipboard as text", [](T &t) { return !t.clipboard->text().isEmpty(); })},
        {"UntitledMenu13", In::Main, nothing()},
        {"EditPaste", In::Main,
         change("a copy of the recipe is added", [](T &) { return T::bookCount() == 3; },
                [](T &) {
                    // Emptied first, so that exactly one recipe is pasted: the book's 2 and this 1
                    // make the 3 that the check wants.
                    App::instance()->applicationClipboard->clear();
                    App::instance()->applicationClipboard->addRecipeToClipboard(
                        theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Beef Stew"))));
                })},
        {"EditClear", In::MainWithSelection, prompt(K::Dialog)},
        {"EditSelectAll", In::Main,
         change("every recipe is selected", [](T &) { return T::mainWindow()->selectedRecipeTitles().size() == 2; })},
        {"EditFind", In::Main, window(QStringLiteral("findWindow"))},
        {"EditFindAgain", In::Main,
         change("the next match opens in an editor",
                [](T &) { return visibleWindowTitled(App::editorClass, QStringLiteral("Cardovelle: Beef Stew")); },
                [](T &) {
                    // The search state is set directly, since this row does not pass through the
                    // find window. An index of -1 is no recipe's position, as positions begin at
                    // 0.
                    searchString = QStringLiteral("beef");
                    searchAllAtOnce = false;
                    lastSearchedRecipe = -1;
                })},
        {"EditFindDeletedIngredients", In::Main, window(QStringLiteral("searchResultsWindow"))},
        {"EditPreferences", In::Main, window(QStringLiteral("PreferencesWindow"))},
        {"EditSetasMainIngredient", In::EditorWithLine,
         change("the first line becomes the main ingredient",
                [](T &) { return T::frontEditor() && T::frontEditor()->localRecipe->itsMainIngredient == 0; },
                [](T &) {
                    // The recipe might already have its first line as main ingredient, and the
                    // check for 0 would then pass without the item. The count is therefore set
                    // beforehand, one past the last position: with 5 ingredients the lines are 0
                    // to 4 and the value given is 5.
                    if (oneRecipeWindow *editor = T::frontEditor())
                        editor->localRecipe->setMainIngredient(editor->localRecipe->getNumIngredients());
                })},

        // --- Recipes ---------------------------------------------------------------------------
        {"RecipesNewRecipe", In::Main,
         change("an editor opens on a new recipe",
                [](T &) { return visibleWindowTitled(App::editorClass, QStringLiteral("Cardovelle: Untitled Recipe")); })},
        {"RecipesEditRecipe", In::MainWithSelection,
         change("an editor opens on the recipe",
                [](T &) { return visibleWindowTitled(App::editorClass, QStringLiteral("Cardovelle: Beef Stew")); })},
        {"RecipesViewRecipe", In::MainWithSelection, window(QStringLiteral("viewWindow"))},
        {"RecipeseMailRecipe", In::MainWithSelection,
         change("a mail message is handed to the mail program", [](T &t) {
             // The test for an empty list has to come first, because constLast() may not be called
             // on one. Only the scheme of the latest address is compared, not the message in it.
             return !t.urls->openedUrls().isEmpty() && t.urls->openedUrls().constLast().scheme() == u"mailto";
         })},
        {"SpeechSpeakRecipe", In::MainWithSelection,
         change("the recipe is spoken", [](T &t) { return !t.speech->spokenPhrases().isEmpty(); })},
        {"SpeechSpeakIngredients", In::MainWithSelection,
         change("the ingredients are spoken", [](T &t) { return !t.speech->spokenPhrases().isEmpty(); })},
        {"SpeechStopSpeaking", In::MainWithSelection,
         change("speaking stops", [](T &t) { return t.speech->stopCount() > 0; },
                [](T &t) { t.speech->speak(QStringLiteral("Beef Stew")); })},
        {"RecipesDeleteRecipe", In::MainWithSelection, prompt(K::Dialog)},
        {"RecipesAddaPhoto", In::Editor, prompt(K::OpenFile)},
        {"RecipesReducePhotoSize", In::Editor,
         change("the photo is made smaller",
                [](T &) { return T::frontEditor() && T::frontEditor()->itsPicture.width() < 2400; },
                [](T &) {
                    // Prepares a photo of known size, 2400 by 1800, so that any width below 2400
                    // afterwards shows a reduction. The pixmap is put straight into the editor,
                    // without the photo command that the EditorWithPhoto case uses.
                    oneRecipeWindow *editor = T::frontEditor();
                    QImage large(2400, 1800, QImage::Format_RGB32);
                    large.fill(Qt::darkYellow);
                    editor->itsPicture = QPixmap::fromImage(large);
                    // The recipe holds its picture as text apart from the editor's pixmap, and an
                    // empty text is what the RecipesRemovePhoto row reads as no photo; so both are
                    // set here.
                    editor->localRecipe->addPicture(QStringLiteral("stand-in"));
                })},
        {"RecipesRemovePhoto", In::EditorWithPhoto,
         change("the photo leaves the recipe",
                [](T &) { return T::frontEditor() && T::frontEditor()->localRecipe->getPicture().isEmpty(); })},
        {"RecipesEditIngredientNotes", In::EditorWithLine, prompt(K::Dialog)},
        {"RecipesMyTopRatedRecipes", In::Main, window(QStringLiteral("searchResultsWindow"))},
        {"RecipesMyUntriedRecipes", In::Main, window(QStringLiteral("searchResultsWindow"))},
        {"RecipesimportAssistant", In::Main, window(QStringLiteral("importAssistant"))},
        {"RecipesRecipeIndex", In::Main, window(App::indexWindowClass)},
        {"RecipesManageMenus", In::Main, window(QStringLiteral("menuWindow"))},
        {"RecipesShowShortcutsWindow", In::Main, window(QStringLiteral("shortcutsWindow"))},

        // --- Shopping Lists --------------------------------------------------------------------
        {"ShoppingListsCreateShoppingList", In::MainWithSelection, window(QStringLiteral("ShoppingListWindow"))},
        {"ShoppingListsExportShoppingList", In::MainWithSelection, prompt(K::SaveFile)},
        {"ShoppingListsAddItemstoList", In::Main, window(QStringLiteral("shoppingListAddWindow"))},

        // --- Dictionaries ----------------------------------------------------------------------
        {"DictionariesIngredientsDictionary", In::Main, window(QStringLiteral("IngredientsWindow"))},
        {"DictionariesMeasurementsDictionary", In::Main, window(QStringLiteral("MeasurementsWindow"))},
        {"DictionariesPreparationsDictionary", In::Main, window(QStringLiteral("PreparationsWindow"))},

        // --- Help ------------------------------------------------------------------------------
        {"HelpCardovelleHelp", In::Main,
         change("the user guide is handed to the desktop", [](T &t) { return !t.urls->openedFiles().isEmpty(); })},
        {"AppleAboutCardovelle", In::Main, window(QStringLiteral("aboutWindow"))},
        {"HelpMeasurementConversion", In::Main, window(App::conversionWindowClass)},
    };
    return table;
}

} // namespace

// The moc output is included below because a class with Q_OBJECT is defined in this source file;
// without it the class's meta-object code would be missing at link time.
CV_APP_TEST_MAIN(tst_wiring)
#include "tst_wiring.moc"
