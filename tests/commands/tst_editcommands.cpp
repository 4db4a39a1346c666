/*
 * Exercises the handlers behind Close, Undo, Redo, Cut, Copy, Paste, Clear and Select All against
 * windows set up on a desk of three recipes. A test opens the windows that make up its scene, then
 * calls an EditCommands handler directly, dispatches an item name through a CommandRouter, or has
 * the router refresh the menus. Direct calls show how a handler answers for the front window;
 * routed calls also show who took the command: the focused field (Standard), the window's own
 * handler (Window) or the application handlers (Application). The remembered field and the recipe
 * to edit are globals, so tests set them right before use and clear them. Tests that rely on
 * keyboard focus must activate their window first.
 */
#include "AppTestMain.h"
#include "FakeClipboardService.h"
#include "ScriptedPromptService.h"

#include "RecipeTestWindows.h"

#include "commands/ApplicationCommands.h"
#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "platform/CommandWindow.h"
#include "model/applicationClipboardClass.h"

#include <QListWidget>
#include <QPlainTextEdit>

using namespace testwindows;
using Route = CommandRouter::Route;

namespace {

// A window with a list whose rows Select All selects, and a text field; with buttons
// that follow the list's selection when asked.
class ListAndFieldWindow : public QWidget, public SelectionButtonsAccess
{
public:
    // The class name serves both as the registered class and as the logical title, and listName
    // becomes the list's object name, so a test can pose as different application windows by
    // changing strings alone. The field starts out holding "flour", which the Select All tests
    // compare against.
    ListAndFieldWindow(const QString &className, const char *listName, int rows)
        : list(new QListWidget(this)), field(new QLineEdit(QStringLiteral("flour"), this))
    {
        list->setObjectName(QString::fromLatin1(listName));
        // A QListWidget allows one selected row by default; without this mode the tests that
        // expect 3 or 4 selected rows could not pass.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (int i = 0; i < rows; ++i)
            list->addItem(QStringLiteral("row %1").arg(i));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(list);
        layout->addWidget(field);
        registerAs(this, className);
        WindowRegistry::setLogicalTitle(this, className);
    }
    // The flag is worked out from the selection at the moment of the call, so it is only as fresh
    // as the last call. The counter lets a test see that a call came even when the flag kept its
    // value.
    void updateButtons() override { deleteEnabled = !list->selectedItems().isEmpty(); ++updates; }

    QListWidget *list;
    QLineEdit *field;
    bool deleteEnabled = false;
    int updates = 0;
};

// A window with its own Undo (as the editor has) and a text field.
class UndoWindow : public QWidget, public CommandWindow
{
public:
    // QWidget stands first in the base list, so it is already built when CommandWindow is handed
    // this. Swapping the two bases would pass on a widget that does not exist yet.
    UndoWindow() : CommandWindow(this, WindowKind::Document, QStringLiteral("oneRecipeWindow")), field(new QLineEdit(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(field);
        WindowRegistry::setLogicalTitle(this, QStringLiteral("Cardovelle: Soup"));
        // Counts its runs and returns true to report the command as carried out. The undo test
        // reads the counter to tell whether Undo came here or stayed with the field.
        bindMenuHandler(QStringLiteral("EditUndo"), [this] { ++undos; return true; });
    }
    QLineEdit *field;
    int undos = 0;
};

// A window whose own table closes every Edit item but Undo, as a window without text of
// its own would.
class ClosedEditWindow : public UndoWindow
{
public:
    void enableMenuItems() override
    {
        // Undo and Redo are not in the list and keep their state. Since these five are switched
        // off here, a test that finds one of them enabled after a menu refresh knows that the
        // focused field opened it.
        for (const char *item : { "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll" })
            theMenuBar::instance().item(QString::fromLatin1(item))->setEnabled(false);
    }
};

// Shows the window in front, asks for activation and waits for it, returning false if it does not
// come in time. Callers must check the result: a widget gets the keyboard focus only in an active
// window, so a later setFocus() would otherwise have no effect.
bool showActive(QWidget *w)
{
    showInFront(w);
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

// Holds one Desk for the length of one test. The routers in the tests are given the address of its
// registry; being locals of the test function, they are gone before cleanup() destroys the desk.
class tst_editcommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;

private slots:
    // QtTest calls this before each test function and before each data row, so no row inherits
    // windows or recipes from the one before. The remembered field is a global that outlives the
    // desk and therefore has to be cleared separately.
    void init()
    {
        desk = std::make_unique<Desk>();
        desk->addRecipes({ "Apple Pie", "Bean Soup", "Lemon Tart" });
        globals::theFocusedWidget.clear();
    }
    // Runs after a failed test too, so the windows go even when a QVERIFY has left the function
    // early.
    void cleanup() { desk.reset(); }

    // --- Close ------------------------------------------------------------------------

    void closeTheMainWindowAlone()
    {
        MainWindow *main = desk->openMainWindow();
        // The answer is true although the window stays open: declining to close the main window
        // when it stands alone still counts as handling the command.
        QVERIFY(EditCommands::_FileClose_Action());
        QVERIFY(main->isVisible());
        QCOMPARE(WindowRegistry::instance().count(), 1);
    }

    void closeTheFrontOfTwoDocuments()
    {
        auto *viewer = desk->open(new Viewer("Bean Soup", makeRecipe("Bean Soup")));
        auto *other = desk->open(new OtherWindow("menuWindow", "Menus"));
        // The factory is installed in the expectation that it stays unused. Two documents less the
        // closed one leave a count of 1, so a main window registered in addition would show up as
        // 2.
        App::setSharedWindowFactory(App::mainWindowClass, [this]() -> QWidget * { return desk->keep(new MainWindow); });
        QVERIFY(EditCommands::_FileClose_Action());
        QVERIFY(!other->isVisible());
        QVERIFY(viewer->isVisible());
        // One window left, not behind a floating one: no main window is brought up.
        QCOMPARE(WindowRegistry::instance().count(), 1);
    }

    void closeBehindTheFloatingWindow()
    {
        auto *viewer = desk->open(new Viewer("Bean Soup", makeRecipe("Bean Soup")));
        // Opened last and so in front, yet Close is expected to pass over it and take the viewer,
        // because it is registered as floating.
        auto *conversion = desk->open(new OtherWindow(App::conversionWindowClass, "Measurement Conversion", WindowKind::Floating));
        int made = 0;
        // Counting the calls separates a main window made once from one made repeatedly, which the
        // registry check alone might not tell apart.
        App::setSharedWindowFactory(App::mainWindowClass, [this, &made]() -> QWidget * {
            ++made;
            return desk->keep(new MainWindow);
        });
        QVERIFY(EditCommands::_FileClose_Action());
        QVERIFY(!viewer->isVisible());
        QVERIFY(conversion->isVisible());
        // Only the floating window was left: a main window is made and shown.
        QCOMPARE(made, 1);
        QCOMPARE(WindowRegistry::instance().windowsOfClass(App::mainWindowClass).size(), 1);
    }

    void closeTheMainWindowBehindTheFloatingWindow()
    {
        MainWindow *main = desk->openMainWindow();
        desk->open(new OtherWindow(App::conversionWindowClass, "Measurement Conversion", WindowKind::Floating));
        QVERIFY(EditCommands::_FileClose_Action());
        // With two windows open the main window lets itself close, and is shown again at once.
        QVERIFY(main->isVisible());
        // Visibility alone would also hold for a window that had been left where it was. Index 0
        // pins the main window to the first place in the registry, ahead of the floating window
        // opened after it.
        QCOMPARE(WindowRegistry::instance().windowAt(0), main);
    }

    void closeWithOnlyTheFloatingWindow()
    {
        auto *conversion = desk->open(new OtherWindow(App::conversionWindowClass, "Measurement Conversion", WindowKind::Floating));
        int made = 0;
        // Returning null is enough, as the factory is expected not to run: with no document to
        // close there is nothing whose place a main window would have to take.
        App::setSharedWindowFactory(App::mainWindowClass, [&made]() -> QWidget * { ++made; return nullptr; });
        QVERIFY(EditCommands::_FileClose_Action());
        QVERIFY(conversion->isVisible());
        QCOMPARE(made, 0);
        // And with no window at all.
        conversion->hide();
        QVERIFY(EditCommands::_FileClose_Action());
    }

    // --- Select All -------------------------------------------------------------------

    void selectAllInTheMainWindowSelectsEveryRecipe()
    {
        MainWindow *main = desk->openMainWindow();
        main->search->setText("pie");
        // Selects just the "p" of "pie". Had Select All gone to the field, the selection would
        // have grown to "pie", so the check for "p" below shows that the rows were chosen and the
        // field was left alone.
        main->search->setSelection(0, 1);
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QCOMPARE(main->selectedRecipeTitles(), QStringList({ "Apple Pie", "Bean Soup", "Lemon Tart" }));
        QCOMPARE(main->search->selectedText(), QStringLiteral("p"));

        // With no rows the command is still handled: the answer stays true and the selection comes
        // back empty.
        main->rows->setRowCount(0);
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QVERIFY(main->selectedRecipeTitles().isEmpty());
    }

    void selectAllInAnEditorSelectsAllOfTheRememberedField()
    {
        // The title is set only while the editor is built and opened, then cleared so that it does
        // not carry over into later windows or tests.
        globals::theRecipeToEdit = "Lemon Tart";
        Editor *editor = desk->open(new Editor);
        globals::theRecipeToEdit.clear();
        auto *instructions = new QPlainTextEdit(editor);
        // 40000 characters are more than a signed 16-bit count can hold (32767), so a selection
        // cut off at such a limit would fail the size comparison below.
        const QString longText(40000, QLatin1Char('x'));
        instructions->setPlainText(longText);
        globals::theFocusedWidget = instructions;

        QVERIFY(EditCommands::_EditSelectAll_Action());
        QCOMPARE(instructions->textCursor().selectedText().size(), longText.size());

        // Nothing remembered: nothing changes.
        globals::theFocusedWidget.clear();
        // Removes any selection the editor may have started with, so that one found afterwards
        // could come only from the handler.
        editor->notes->deselect();
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QVERIFY(!editor->notes->hasSelectedText());
    }

    void selectAllIgnoresAFieldThatIsGoneOrBehind()
    {
        globals::theRecipeToEdit = "Lemon Tart";
        Editor *behind = desk->open(new Editor);
        Editor *front = desk->open(new Editor);
        globals::theRecipeToEdit.clear();
        QCOMPARE(WindowRegistry::instance().frontWindow(), front);

        // The remembered field belongs to the window behind. Select All must neither reach back to
        // it nor turn to the same field of the front editor, and still answers true.
        globals::theFocusedWidget = behind->notes;
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QVERIFY(!behind->notes->hasSelectedText());
        QVERIFY(!front->notes->hasSelectedText());

        auto *gone = new QLineEdit(QStringLiteral("gone"), front);
        globals::theFocusedWidget = gone;
        // The global is a guarded pointer that becomes null when its widget is destroyed, so the
        // handler meets null instead of a dangling address. Deleting the child by hand is allowed,
        // as Qt takes it off its parent's list of children.
        delete gone;
        QVERIFY(globals::theFocusedWidget.isNull());
        QVERIFY(EditCommands::_EditSelectAll_Action());
    }

    void selectAllInTheDictionaries_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("selects");
        QTest::newRow("ingredients") << "IngredientsWindow" << true;
        QTest::newRow("units of measure") << "MeasurementsWindow" << true;
        // Here the command is handled without effect: the handler answers true, but the list is
        // expected to have 0 of its 4 rows selected.
        QTest::newRow("preparations") << "PreparationsWindow" << false;
    }
    void selectAllInTheDictionaries()
    {
        QFETCH(QString, className);
        QFETCH(bool, selects);
        // The list has the same object name and row count in each data row, so the window class
        // alone decides between 4 selected rows and 0.
        auto *window = desk->open(new ListAndFieldWindow(className, "alternatesList", 4));
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QCOMPARE(window->list->selectedItems().size(), selects ? 4 : 0);
    }

    void selectAllInTheExtrasWindow()
    {
        auto *extras = desk->open(new ListAndFieldWindow("shoppingListAddWindow", "shoppingListItems", 3));
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QCOMPARE(extras->list->selectedItems().size(), 3);
        QVERIFY(extras->deleteEnabled);

        // A remembered field of the window takes it instead of the list.
        extras->list->clearSelection();
        globals::theFocusedWidget = extras->field;
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QCOMPARE(extras->field->selectedText(), QStringLiteral("flour"));
        QVERIFY(extras->list->selectedItems().isEmpty());
        QVERIFY(!extras->deleteEnabled);
        // One update for the Select All that chose the three rows, one for the Select All that
        // went to the field. clearSelection() in between adds none, because this window connects
        // no selection signal to updateButtons(); the flag turned false only through the second
        // update.
        QCOMPARE(extras->updates, 2);
    }

    void selectAllChangesNothingElsewhere_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        for (const char *cls : { "recipeIndexWindow", "searchResultsWindow", "menuWindow", "viewWindow", "ShoppingListWindow" })
            QTest::newRow(cls) << QString::fromLatin1(cls) << int(WindowKind::Document);
    }
    void selectAllChangesNothingElsewhere()
    {
        QFETCH(QString, className);
        QFETCH(int, kind);
        // The main window is opened first so that it lies behind the document under test. Its rows
        // staying unselected shows that the command stops at a front document and does not fall
        // through to the recipes.
        MainWindow *main = desk->openMainWindow();
        auto *window = desk->keep(new ListAndFieldWindow(className, "recipesField", 3));
        if (WindowKind(kind) == WindowKind::Floating)
            WindowRegistry::instance().registerWindow(window, WindowKind::Floating, className);
        showInFront(window);
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QVERIFY(window->list->selectedItems().isEmpty());
        QVERIFY(main->selectedRecipeTitles().isEmpty());
    }

    // The conversion tables shown over the main window float beside it: Select All
    // chooses the main window's rows, not the tables' (which have none).
    void selectAllReachesTheMainWindowBehindTheTables()
    {
        MainWindow *main = desk->openMainWindow();
        auto *tables = desk->keep(new ListAndFieldWindow(App::conversionWindowClass, "recipesField", 3));
        WindowRegistry::instance().registerWindow(tables, WindowKind::Floating, App::conversionWindowClass);
        showInFront(tables);
        QVERIFY(EditCommands::_EditSelectAll_Action());
        QVERIFY(tables->list->selectedItems().isEmpty());
        // Compared with the table's own row count, so the check means every row however many
        // recipes the desk holds.
        QCOMPARE(main->selectedRecipeTitles().size(), main->rows->rowCount());
    }

    // --- Cut, Copy, Paste, Clear, Undo, Redo ---------------------------------------------

    void editAnswersByTheFrontWindow_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("answers"); // Cut Copy Paste Clear Undo Redo, 1 handled
        // Each digit is one handler's answer, read from the left: "111100" means that Cut, Copy,
        // Paste and Clear are handled while Undo and Redo are not.
        QTest::newRow("main window") << App::mainWindowClass << "111100";
        QTest::newRow("shopping list") << "ShoppingListWindow" << "010000";
        QTest::newRow("viewer") << "viewWindow" << "010000";
        // All zeros means that the application handlers decline for an editor, not that Cut does
        // nothing there: the routed test below expects the same command to end as Route::Standard
        // in the focused field.
        QTest::newRow("editor") << App::editorClass << "000000";
        QTest::newRow("recipe index") << App::indexWindowClass << "000000";
        QTest::newRow("search results") << "searchResultsWindow" << "000000";
        QTest::newRow("conversion window") << App::conversionWindowClass << "000000";
    }
    void editAnswersByTheFrontWindow()
    {
        QFETCH(QString, className);
        QFETCH(QString, answers);
        // An OtherWindow carries each of the class names, the main window's included, so the
        // answers hang on the registered class and not on the C++ type of the window.
        desk->open(new OtherWindow(className, "front"));
        // The order must match the digits of the answers column, since the loop appends one digit
        // per handler.
        bool (*handlers[])() = { &EditCommands::_EditCut_Action, &EditCommands::_EditCopy_Action,
                                 &EditCommands::_EditPaste_Action, &EditCommands::_EditClear_Action,
                                 &EditCommands::_EditUndo_Action, &EditCommands::_EditRedo_Action };
        QString got;
        ScriptedPromptService prompts;
        prompts.setFailsTest(false); // Clear in the main window asks; nothing answers here
        for (auto handler : handlers)
            got += handler() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, answers);
        // Cut and Clear have both answered as handled for the main window's class, yet none of the
        // three recipes may have left the book.
        QCOMPARE(desk->bookTitles().size(), 3);
    }

    void copyTheShoppingList()
    {
        FakeClipboardService clipboard;
        clipboard.setText("before");
        desk->open(new OtherWindow("ShoppingListWindow", "Shopping List"));
        QString listText;
        // Captures the local text by reference, so assigning listText below changes what the next
        // Copy gets without installing the function again.
        EditCommands::setShoppingListText([&listText] { return listText; });

        // Empty list text is handled too, but it must not wipe the clipboard, which still reads
        // "before".
        QVERIFY(EditCommands::_EditCopy_Action());
        QCOMPARE(clipboard.text(), QStringLiteral("before"));
        listText = "2 cups flour\n";
        QVERIFY(EditCommands::_EditCopy_Action());
        QCOMPARE(clipboard.text(), QStringLiteral("2 cups flour\n"));
        // Takes the function away while listText still exists; left installed, it would refer to a
        // dead local.
        EditCommands::setShoppingListText({});
    }

    void copyInAViewerCopiesItsRecipeAsText()
    {
        desk->open(new Viewer("Bean Soup", makeRecipe("Bean Soup")));
        int runs = 0;
        // Replaces the operation with a counter. The test checks that Copy in a viewer runs it
        // exactly once and says nothing about the text it would produce.
        ApplicationCommands::setOperation(ApplicationCommands::Operation::doCopyRecipeAsText, [&runs] { ++runs; });
        QVERIFY(EditCommands::_EditCopy_Action());
        QCOMPARE(runs, 1);
        // The installed function refers to the local counter, so it has to go before the test
        // returns.
        ApplicationCommands::setOperation(ApplicationCommands::Operation::doCopyRecipeAsText, {});
    }

    // --- Through the router ------------------------------------------------------------

    void routedCutTakesRecipesInTheMainWindowAndTextElsewhere()
    {
        CommandRouter router(&desk->registry);
        ApplicationCommands::bindApplicationHandlers(&router);

        MainWindow *main = desk->openMainWindow();
        // Row 1 is the second title, "Bean Soup", so that is the recipe which leaves the book and
        // makes the count on the recipe clipboard 1.
        main->rows->selectRows({ 1 });
        QCOMPARE(router.dispatch("EditCut"), Route::Application);
        QCOMPARE(desk->bookTitles(), QStringList({ "Apple Pie", "Lemon Tart" }));
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), 1);

        // In an editor the focused field cuts its own text.
        globals::theRecipeToEdit = "Lemon Tart";
        Editor *editor = desk->keep(new Editor);
        globals::theRecipeToEdit.clear();
        QVERIFY(showActive(editor));
        editor->notes->setFocus();
        editor->notes->selectAll();
        // Standard means that the field with the focus took the command. The titles checked next
        // are unchanged, so this Cut removed text and no second recipe.
        QCOMPARE(router.dispatch("EditCut"), Route::Standard);
        QVERIFY(editor->notes->text().isEmpty());
        QCOMPARE(desk->bookTitles(), QStringList({ "Apple Pie", "Lemon Tart" }));

        // Paste in the main window puts the cut recipe back.
        QVERIFY(showActive(main));
        // The editor's text was cut in between, yet "Bean Soup" comes back: a text cut does not
        // displace the recipes cut before it.
        QCOMPARE(router.dispatch("EditPaste"), Route::Application);
        QCOMPARE(desk->bookTitles(), QStringList({ "Apple Pie", "Bean Soup", "Lemon Tart" }));
    }

    void routedSelectAllSelectsTheFocusedFieldsText()
    {
        CommandRouter router(&desk->registry);
        ApplicationCommands::bindApplicationHandlers(&router);
        auto *other = desk->keep(new ListAndFieldWindow("findWindow", "results", 2));
        QVERIFY(showActive(other));
        other->field->setFocus();
        QCOMPARE(router.dispatch("EditSelectAll"), Route::Standard);
        QCOMPARE(other->field->selectedText(), QStringLiteral("flour"));
        QVERIFY(other->list->selectedItems().isEmpty());
        // Undo passes on to the field.
        other->field->setText("flour and sugar");
        // setText() clears a QLineEdit's undo history, so the field has nothing to undo. This
        // window has no Undo handler either, and the command therefore still ends with the field;
        // in an UndoWindow the window would take it.
        QCOMPARE(router.dispatch("EditUndo"), Route::Standard);
        // Without a text field focused, the window's rows are selected.
        other->list->setFocus();
        QCOMPARE(router.dispatch("EditSelectAll"), Route::Application);
        QVERIFY(other->list->selectedItems().isEmpty()); // a window of its class has no Select All
    }

    // One rule for every window: while a text field has the keyboard focus, Cut, Copy,
    // Paste, Clear and Select All act on its text, never on the recipes (Ctrl+X in the
    // search field must not take a recipe out of the book).
    void aFocusedFieldKeepsTheEditCommandsFromTheRecipes()
    {
        CommandRouter router(&desk->registry);
        ApplicationCommands::bindApplicationHandlers(&router);
        MainWindow *main = desk->openMainWindow();
        QVERIFY(showActive(main));
        // With a recipe selected as well as text in the focused field, Cut has two possible
        // targets, and the checks that follow can tell which one was taken.
        main->rows->selectRows({ 1 });
        main->search->setText("soup");
        main->search->setFocus();
        QVERIFY(main->search->hasFocus());
        main->search->selectAll();
        const QStringList all{ "Apple Pie", "Bean Soup", "Lemon Tart" };

        QCOMPARE(router.dispatch("EditCut"), Route::Standard);
        QVERIFY(main->search->text().isEmpty());
        QCOMPARE(desk->bookTitles(), all);
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), 0);

        // Brings back "soup", the text that Cut has just taken out of this field.
        QCOMPARE(router.dispatch("EditPaste"), Route::Standard);
        QCOMPARE(main->search->text(), QStringLiteral("soup"));
        QCOMPARE(desk->bookTitles(), all);

        // The field's text is selected while the row selection stays at "Bean Soup". Had the
        // command reached the recipes, all three titles would be selected.
        QCOMPARE(router.dispatch("EditSelectAll"), Route::Standard);
        QCOMPARE(main->search->selectedText(), QStringLiteral("soup"));
        QCOMPARE(main->selectedRecipeTitles(), QStringList{ "Bean Soup" });

        QCOMPARE(router.dispatch("EditCopy"), Route::Standard);
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), 0);

        // Copy left the field's selection in place, so Clear has the whole text to remove.
        QCOMPARE(router.dispatch("EditClear"), Route::Standard);
        QVERIFY(main->search->text().isEmpty());
        QCOMPARE(desk->bookTitles(), all);

        // The list focused, the same commands act on the recipes again.
        main->rows->setFocus();
        // Row 1 is still selected from the start of the test, so moving the focus is enough for
        // Cut to take "Bean Soup" now.
        QCOMPARE(router.dispatch("EditCut"), Route::Application);
        QCOMPARE(desk->bookTitles(), QStringList({ "Apple Pie", "Lemon Tart" }));
    }

    // Undo and Redo act on the focused field's own typing; once it has none, the window's
    // own history (the editor's states) is next, so it stays reachable while typing.
    void undoGoesToTheFieldWhileItHasTypingToUndo()
    {
        CommandRouter router(&desk->registry);
        ApplicationCommands::bindApplicationHandlers(&router);
        auto *window = desk->keep(new UndoWindow);
        QVERIFY(showActive(window));
        window->field->setFocus();
        // Sent as key events because typing builds up the undo history that setText() would clear.
        // The three letters are expected to go in a single Undo and to return in a single Redo.
        QTest::keyClicks(window->field, "abc");
        QCOMPARE(router.dispatch("EditUndo"), Route::Standard);
        QVERIFY(window->field->text().isEmpty());
        QCOMPARE(window->undos, 0);
        QCOMPARE(router.dispatch("EditRedo"), Route::Standard);
        QCOMPARE(window->field->text(), QStringLiteral("abc"));

        window->field->setText("set by the window"); // no typing of its own to undo
        // With no history left in the field the router moves on to the window's handler: undos
        // goes from 0 to 1 and the field's text stays as it was.
        QCOMPARE(router.dispatch("EditUndo"), Route::Window);
        QCOMPARE(window->undos, 1);
        QCOMPARE(window->field->text(), QStringLiteral("set by the window"));
    }

    // The Edit items a focused field can carry out are open, though the window's own
    // table closes them.
    void theMenuFollowsTheFocusedField()
    {
        // No application handlers are bound, since this test only has the router refresh the menus
        // and dispatches nothing.
        CommandRouter router(&desk->registry);
        auto *window = desk->keep(new ClosedEditWindow);
        QVERIFY(showActive(window));
        window->field->setText("soup");
        window->field->setFocus();
        window->field->deselect();
        // The item states are refreshed on request. Each change of selection, read-only state or
        // focus below needs another call before the items are checked, or the checks would read
        // the previous state.
        router.updateMenus();
        theMenuBar &bar = theMenuBar::instance();
        QVERIFY(!bar.item("EditCut")->isEnabled());
        QVERIFY(!bar.item("EditCopy")->isEnabled());
        QVERIFY(bar.item("EditPaste")->isEnabled());
        QVERIFY(bar.item("EditSelectAll")->isEnabled());
        window->field->selectAll();
        router.updateMenus();
        QVERIFY(bar.item("EditCut")->isEnabled());
        QVERIFY(bar.item("EditCopy")->isEnabled());
        QVERIFY(bar.item("EditClear")->isEnabled());
        // A read-only field can only be copied from.
        window->field->setReadOnly(true);
        router.updateMenus();
        QVERIFY(!bar.item("EditCut")->isEnabled());
        QVERIFY(bar.item("EditCopy")->isEnabled());
        QVERIFY(!bar.item("EditPaste")->isEnabled());
        // The field no longer focused, its abilities no longer count.
        window->setFocus();
        // Confirms that the focus really moved, so that the closed Copy item below can be put down
        // to the field's loss of focus.
        QVERIFY(!window->field->hasFocus());
        router.updateMenus();
        QVERIFY(!bar.item("EditCopy")->isEnabled());
    }
};

// The .moc file is included next because the Q_OBJECT class is declared in a source file and not
// in a header; it has to come after the class definition.
CV_APP_TEST_MAIN(tst_editcommands)
#include "tst_editcommands.moc"
