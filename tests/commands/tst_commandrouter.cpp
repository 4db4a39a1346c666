/*
 * Checks who receives a menu command and which menu items are enabled, using small windows whose
 * answers each test scripts. A dispatch may end at the front window, the application's handler
 * table or the focused field, and the returned Route tells which. Enabled states are computed from
 * defaults and bound handlers, after which the front window's own step may override them. Windows
 * are declared after the registry and router they work with, so they are destroyed first. The menu
 * bar is a single instance, so states left by one test are still there when the next begins.
 */
#include "AppTestMain.h"

#include "platform/CommandWindow.h"
#include "platform/WindowRegistry.h"
#include "commands/CommandRouter.h"
#include "commands/MenuLookup.h"
#include "commands/StandardEditAction.h"
#include "commands/theMenuBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QWindow>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

using Route = CommandRouter::Route;

namespace {
// A document window with a text field, whose handlers and enabling step a test sets.
class testWindow : public QMainWindow, public CommandWindow
{
    Q_OBJECT
public:
    // QMainWindow is the first base, so it is already constructed when CommandWindow receives the
    // pointer to this object.
    explicit testWindow(const QString &title)
        : CommandWindow(this, WindowKind::Document)
        , field(new QLineEdit(QStringLiteral("lemon tart"), this))
    {
        setWindowTitle(title);
        setCentralWidget(field);
        installMenuBar();
    }
    // Counts the run even when no step is set, so a test can tell that the menus were updated
    // although no state changed.
    void enableMenuItems() override
    {
        ++enablingRuns;
        if (step)
            step();
    }
    // The list is empty unless a test fills it, which gives a focused field the first turn at its
    // Edit items.
    bool handlesBeforeFocusedField(const QString &item) const override { return beforeField.contains(item); }
    // The window owns the field as its parent and central widget, so the pointer is good for as
    // long as the window lives.
    QLineEdit *field;
    std::function<void()> step;
    int enablingRuns = 0;
    QStringList beforeField; // the Edit items the window takes before a focused field
};

// Reads the action as it stands, without an update first. Several tests rely on this to see
// whether some other event refreshed the state.
bool enabled(const char *name)
{
    return theMenuBar::instance().item(QString::fromLatin1(name))->isEnabled();
}

// Shows the window and makes it the active one, as a click on it would.
bool showActive(QWidget *w)
{
    // Activation is only a request to the window system, so the result is waited for. It is false
    // on a time-out, which is why callers wrap it in QVERIFY. Keyboard focus reaches the text
    // field only in an active window.
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Application items that start disabled even though the application table names them. A front
// window's step can still turn one on, as the FileClose case shows; a handler bound by the window
// does not, as RecipesNewRecipe shows.
const QStringList autoEnableOff = {
    "FileClose", "FileExportRecipes", "FilePrint", "RecipesNewRecipe", "RecipesEditRecipe",
    "RecipesDeleteRecipe", "RecipesAddaPhoto", "RecipesRemovePhoto", "ShoppingListsExportShoppingList",
};
} // namespace

// QTest runs the private slots as tests and uses a slot ending in _data to fill the table for the
// slot of the same name. No member is shared between tests; each builds what it needs.
class tst_commandrouter : public QObject
{
    Q_OBJECT
private slots:
    void applicationTableNamesItsItems();
    void defaultStatesWithNoWindow();
    void frontWindowHandlersAndStepDecide();
    void windowBehindIsNotAsked();
    void aRouterWithoutRegistryFollowsTheCurrentOne();
    void dispatchOrder_data();
    void dispatchOrder();
    void aWindowMayTakeAnEditItemBeforeTheField_data();
    void aWindowMayTakeAnEditItemBeforeTheField();
    void fieldOfAWindowBehindTakesNoCommand();
    void quitRunsTheQuitAction();
    void choosingAnItemDispatchesOnceThroughTheCurrentRouter();
    void openingAMenuUpdatesTheStates();
    void shortcutSeesFreshStates();
    void aModalDialogKeepsTheMenusShortcuts_data();
    void aModalDialogKeepsTheMenusShortcuts();
    void disabledShortcutLeavesTheKeyToTheField();
    void shortcutFallsBackToTheFocusedField();
    void standardEditActions_data();
    void standardEditActions();
};

void tst_commandrouter::applicationTableNamesItsItems()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    const QStringList &names = CommandRouter::applicationItemNames();
    QCOMPARE(names.size(), 46);
    // A name listed twice would shrink the set to 45.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 46);
    // List equality also compares order, so the handlers must keep the order of the table.
    QCOMPARE(router.applicationHandlers().items(), names);
    for (const QString &name : names) {
        QVERIFY2(theMenuBar::instance().hasItem(name), qPrintable(name));
        // A new router knows the names but has no bodies for them; those are bound afterwards.
        QVERIFY(!router.applicationHandlers().isImplemented(name));
    }
    // FileQuit is absent because it runs through the quit action and reports Standard, as
    // quitRunsTheQuitAction() checks.
    for (const char *notBound : { "FileQuit", "EditSetasMainIngredient", "RecipesEditIngredientNotes",
                                  "EditCopySpecial", "RecipesSpeech", "UntitledMenu13" })
        QVERIFY2(!names.contains(QLatin1String(notBound)), notBound);
    // A bound name without a body yet answers "not handled".
    QVERIFY(!router.applicationHandlers().run(QStringLiteral("EditFind")));
}

void tst_commandrouter::defaultStatesWithNoWindow()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    // Flipping the states, rather than clearing them, forces updateMenus() to correct items in
    // both directions.
    for (QAction *a : theMenuBar::instance().commandActions())
        a->setEnabled(!a->isEnabled()); // stale states, all wrong
    router.updateMenus();

    QStringList enabledItems;
    for (const theMenuBar::Item &item : theMenuBar::instance().items()) {
        // Menus must be enabled in any case, or the items inside could not be reached, so they are
        // checked here and kept out of the compared list.
        if (item.kind == theMenuBar::ItemKind::Menu)
            QVERIFY2(item.action->isEnabled(), qPrintable(item.name));
        else if (item.action->isEnabled())
            enabledItems << item.name;
    }
    QStringList expected = CommandRouter::applicationItemNames();
    // removeAll() passes silently over a name the table lacks. A misspelt entry in autoEnableOff
    // still fails the comparison below, because the real name stays in the expected list.
    for (const QString &off : autoEnableOff)
        expected.removeAll(off);
    // Quit is outside the application table but enabled even without a window, so it is added by
    // hand.
    expected << QStringLiteral("FileQuit");
    // The menu bar and the table list their items in different orders of their own, so both are
    // sorted and only the content counts.
    enabledItems.sort();
    expected.sort();
    QCOMPARE(enabledItems, expected);
    // None of these four is in the application table and no window is there to bind them, so they
    // stay off.
    QVERIFY(!enabled("EditCopySpecial"));
    QVERIFY(!enabled("RecipesSpeech"));
    QVERIFY(!enabled("EditSetasMainIngredient"));
    QVERIFY(!enabled("RecipesEditIngredientNotes"));
}

void tst_commandrouter::frontWindowHandlersAndStepDecide()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow editor(QStringLiteral("Cardovelle: Lemon Tart"));
    // The application table lacks this item, so the window's handler is what turns it on.
    editor.bindMenuHandler(QStringLiteral("EditSetasMainIngredient"), [] { return true; });
    editor.bindMenuHandler(QStringLiteral("RecipesNewRecipe"), [] { return true; }); // flag off
    // Changes states in both directions, which shows that the step runs after the defaults have
    // been written and has the last word.
    editor.step = [] {
        MenuLookup::EditCopy()->setEnabled(false);
        MenuLookup::FileClose()->setEnabled(true);
        MenuLookup::EditCopySpecial()->setEnabled(true);
    };
    editor.show();
    QCOMPARE(router.frontCommandWindow(), &editor);
    // Checked before the explicit updateMenus() below, which would raise the count by itself.
    QVERIFY(editor.enablingRuns > 0); // coming to the front updated the menus

    router.updateMenus();
    QVERIFY(enabled("EditSetasMainIngredient"));  // bound by the window, flag on
    QVERIFY(!enabled("RecipesNewRecipe"));        // bound, but the flag is off
    QVERIFY(!enabled("EditCopy"));                // the step overrides the default
    QVERIFY(enabled("FileClose"));                // the step turns on a flag-off item
    QVERIFY(enabled("EditCopySpecial"));
    QVERIFY(enabled("EditPaste"));                // untouched: default
    QVERIFY(!enabled("RecipesEditIngredientNotes"));
}

// The application's router is made with the application object, before any window and
// before any registry that a test (or the program) makes later: it asks the registry
// current at each use, and updates the menus when another window of it comes forward.
void tst_commandrouter::aRouterWithoutRegistryFollowsTheCurrentOne()
{
    // Current when the router is made, then replaced by the newer registry. A router that
    // remembered this one would not find the editor, which registers with the newer one.
    WindowRegistry older;
    CommandRouter router;
    WindowRegistry newer;
    testWindow editor(QStringLiteral("Cardovelle: Lemon Tart"));
    int asked = 0;
    editor.bindMenuHandler(QStringLiteral("EditSetasMainIngredient"), [&] { ++asked; return true; });
    editor.show();
    QCOMPARE(router.frontWindow(), &editor);
    // Looking up the front window is not enough: the dispatch must reach a handler bound in the
    // newer registry's window too.
    QCOMPARE(router.dispatch(QStringLiteral("EditSetasMainIngredient")), Route::Window);
    QCOMPARE(asked, 1);
    testWindow viewer(QStringLiteral("Lemon Tart"));
    // Taken before show(), so runs during construction do not count. No updateMenus() call
    // follows, so the increase must come from the window moving to the front.
    const int runs = viewer.enablingRuns;
    viewer.show();
    QVERIFY(viewer.enablingRuns > runs);
}

void tst_commandrouter::windowBehindIsNotAsked()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow editor(QStringLiteral("Cardovelle: Lemon Tart"));
    testWindow viewer(QStringLiteral("Lemon Tart"));
    int editorUndo = 0;
    editor.bindMenuHandler(QStringLiteral("EditSetasMainIngredient"), [&] { ++editorUndo; return true; });
    // Leaves a visible trace: if the editor's step ran while the viewer is in front, Copy would be
    // off.
    editor.step = [] { MenuLookup::EditCopy()->setEnabled(false); };
    editor.show();
    viewer.show(); // now in front: its states, not the editor's
    QVERIFY(!enabled("EditSetasMainIngredient"));
    QVERIFY(enabled("EditCopy"));
    // The viewer has no handler for this item and the application table does not name it, so
    // nothing is left to take it.
    QCOMPARE(router.dispatch(QStringLiteral("EditSetasMainIngredient")), Route::None);
    QCOMPARE(editorUndo, 0);

    // Hiding is enough to bring the editor's states back; there is no updateMenus() call before
    // the checks.
    viewer.hide(); // the editor is in front again
    QVERIFY(enabled("EditSetasMainIngredient"));
    QVERIFY(!enabled("EditCopy"));
    QCOMPARE(router.dispatch(QStringLiteral("EditSetasMainIngredient")), Route::Window);
    QCOMPARE(editorUndo, 1);
}

void tst_commandrouter::dispatchOrder_data()
{
    // -1: no handler bound; 0: bound, answers false; 1: bound, answers true.
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("typed"); // the focused field has typing of its own to undo
    QTest::addColumn<int>("windowAnswer");
    // A further value, 2, binds the item without a body. Such a handler is not called and the
    // command moves on to the field.
    QTest::addColumn<int>("appAnswer");
    // Names of the handlers that ran, in order and joined by a space. Empty means that neither was
    // asked.
    QTest::addColumn<QString>("expectedCalls");
    QTest::addColumn<Route>("expectedRoute");
    QTest::addColumn<QString>("fieldAfter");
    const QString tart = QStringLiteral("lemon tart");
    // Undo with nothing typed in the field: the window, then the application, then the
    // field's own (empty) undo.
    QTest::newRow("window handles") << "EditUndo" << false << 1 << 1 << "window" << Route::Window << tart;
    QTest::newRow("window declines, app handles")
        << "EditUndo" << false << 0 << 1 << "window app" << Route::Application << tart;
    QTest::newRow("no window handler, app handles")
        << "EditUndo" << false << -1 << 1 << "app" << Route::Application << tart;
    // Standard is reported although the field has nothing to undo: the route names the last one
    // asked, not a change in the text.
    QTest::newRow("both decline: field") << "EditUndo" << false << 0 << 0 << "window app" << Route::Standard << tart;
    QTest::newRow("only field") << "EditUndo" << false << -1 << -1 << "" << Route::Standard << tart;
    QTest::newRow("app body missing: field") << "EditUndo" << false << -1 << 2 << "" << Route::Standard << tart;
    // Typing to undo, or any other Edit item: the focused field first, nobody else asked.
    QTest::newRow("typing undone first") << "EditUndo" << true << 1 << 1 << "" << Route::Standard << tart;
    QTest::newRow("select all in the field") << "EditSelectAll" << false << 1 << 1 << "" << Route::Standard << tart;
    // The test selects the whole text before Cut, so nothing remains. A null QString compares
    // equal to an empty one.
    QTest::newRow("cut in the field") << "EditCut" << false << 1 << 1 << "" << Route::Standard << QString();
}

void tst_commandrouter::dispatchOrder()
{
    QFETCH(QString, item);
    QFETCH(bool, typed);
    QFETCH(int, windowAnswer);
    QFETCH(int, appAnswer);
    QFETCH(QString, expectedCalls);
    QFETCH(Route, expectedRoute);
    QFETCH(QString, fieldAfter);

    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow window(QStringLiteral("Window"));
    QStringList calls;
    // A value of -1 binds nothing at all, which differs from a bound handler that answers false:
    // the latter is asked and appears in calls.
    if (windowAnswer >= 0)
        window.bindMenuHandler(item, [&] { calls << "window"; return windowAnswer == 1; });
    if (appAnswer == 2)
        router.applicationHandlers().bind(item); // bound, body not given yet
    else if (appAnswer >= 0)
        router.applicationHandlers().bind(item, [&] { calls << "app"; return appAnswer == 1; });
    // The field must really hold the focus for the dispatch to find it, and that needs an active
    // window.
    QVERIFY(showActive(&window));
    window.field->setFocus();
    if (typed) {
        // Puts the cursor at the end without selecting, so the keys append and give "lemon tart
        // pie". Typed text enters the field's undo history; undoing it leads back to "lemon tart".
        window.field->end(false);
        QTest::keyClicks(window.field, " pie");
    }
    // Cut keeps this full selection. The other items start with none, so the Select All row can
    // pass only if the command itself made the selection.
    window.field->selectAll();
    if (item != QLatin1String("EditCut"))
        window.field->deselect();

    QCOMPARE(router.dispatch(item), expectedRoute);
    // In the rows where the field goes first this list must be empty, although both handlers are
    // bound and would answer true.
    QCOMPARE(calls.join(' '), expectedCalls);
    QCOMPARE(window.field->text(), fieldAfter);
    if (item == QLatin1String("EditSelectAll"))
        QCOMPARE(window.field->selectedText(), QStringLiteral("lemon tart"));
}

void tst_commandrouter::aWindowMayTakeAnEditItemBeforeTheField_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("beforeField"); // what the window takes before the field
    QTest::addColumn<bool>("bound");              // the window has a handler for the item
    QTest::addColumn<Route>("expectedRoute");
    QTest::addColumn<QString>("fieldAfter");
    const QString typed = QStringLiteral("lemon tart pie");
    // Claims two items, so the Cut row can show that a claim covers just the items it names.
    const QStringList undoRedo{QStringLiteral("EditUndo"), QStringLiteral("EditRedo")};
    // The field has typing to undo in every row.
    QTest::newRow("Undo taken first") << "EditUndo" << undoRedo << true << Route::Window << typed;
    // The field has nothing to redo, so its text would be the same whoever took the command. The
    // route and the handler count decide this row.
    QTest::newRow("Redo taken first") << "EditRedo" << undoRedo << true << Route::Window << typed;
    QTest::newRow("nothing taken: the field's typing undone")
        << "EditUndo" << QStringList() << true << Route::Standard << "lemon tart";
    // A claim without a handler does not swallow the command: the field still undoes its typing.
    QTest::newRow("taken but no handler: the field") << "EditUndo" << undoRedo << false << Route::Standard
                                                    << "lemon tart";
    // The window has a handler for Cut but does not claim it, so the field cuts its selected text
    // and the handler is not asked.
    QTest::newRow("Undo taken, Cut stays the field's") << "EditCut" << undoRedo << true << Route::Standard
                                                      << QString();
}

void tst_commandrouter::aWindowMayTakeAnEditItemBeforeTheField()
{
    QFETCH(QString, item);
    QFETCH(QStringList, beforeField);
    QFETCH(bool, bound);
    QFETCH(Route, expectedRoute);
    QFETCH(QString, fieldAfter);

    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow window(QStringLiteral("Window"));
    window.beforeField = beforeField;
    int handled = 0;
    if (bound)
        window.bindMenuHandler(item, [&] { ++handled; return true; });
    QVERIFY(showActive(&window));
    window.field->setFocus();
    // Appends " pie" as typed text, which gives the field an undo step of its own before the
    // dispatch.
    window.field->end(false);
    QTest::keyClicks(window.field, " pie");
    // Needed by the Cut row, which must empty the field.
    window.field->selectAll();
    QCOMPARE(router.dispatch(item), expectedRoute);
    // Also proves the reverse: a bound handler does not run when the field took the command.
    QCOMPARE(handled, expectedRoute == Route::Window ? 1 : 0);
    QCOMPARE(window.field->text(), fieldAfter);
}

void tst_commandrouter::fieldOfAWindowBehindTakesNoCommand()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow behind(QStringLiteral("Behind"));
    QVERIFY(showActive(&behind));
    behind.field->setFocus();
    // A plain widget, not a CommandWindow, so it is registered by hand and offers neither handlers
    // nor a field.
    QWidget front;
    registry.registerWindow(&front, WindowKind::Document);
    // Must be set before show(). The test needs the registry's front window and Qt's focus widget
    // to be in different windows.
    front.setAttribute(Qt::WA_ShowWithoutActivating);
    front.show();
    registry.moveToFront(&front);
    if (QApplication::focusWidget() != behind.field)
        QSKIP("the platform moved the focus with the new window");
    // The application knows this item but has no body for it here, so the focused field would be
    // the last candidate. It is passed over because it is not in the front window.
    QCOMPARE(router.dispatch(QStringLiteral("EditSelectAll")), Route::None);
    QVERIFY(behind.field->selectedText().isEmpty());
}

void tst_commandrouter::quitRunsTheQuitAction()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    int quits = 0;
    // The counter takes the place of ending the program, so the test run can continue.
    router.setQuitAction([&] { ++quits; });
    // Neither a window nor the application table takes Quit, so it counts as Standard.
    QCOMPARE(router.dispatch(QStringLiteral("FileQuit")), Route::Standard);
    QCOMPARE(quits, 1);
    router.updateMenus();
    QVERIFY(enabled("FileQuit"));
}

void tst_commandrouter::choosingAnItemDispatchesOnceThroughTheCurrentRouter()
{
    WindowRegistry registry;
    CommandRouter outer(&registry);
    int outerRuns = 0, innerRuns = 0;
    outer.applicationHandlers().bind(QStringLiteral("EditFind"), [&] { ++outerRuns; return true; });
    {
        // The newest router becomes the current one, and its end makes the outer one current
        // again. The inner scope exists to test that return.
        CommandRouter inner(&registry);
        QCOMPARE(&CommandRouter::instance(), &inner);
        inner.applicationHandlers().bind(QStringLiteral("EditFind"), [&] { ++innerRuns; return true; });
        // QAction::trigger() does nothing on a disabled action, so the states must be right before
        // the item is chosen.
        inner.updateMenus();
        MenuLookup::EditFind()->trigger();
        // Both routers are alive and have a handler for the item. Together the two counts show
        // that one choice leads to one dispatch, through the inner router alone.
        QCOMPARE(innerRuns, 1);
        QCOMPARE(outerRuns, 0);
    }
    QCOMPARE(&CommandRouter::instance(), &outer);
    outer.updateMenus();
    // The same action now reaches the outer router. A count of 1 also means the choice made
    // earlier did not reach it late.
    MenuLookup::EditFind()->trigger();
    QCOMPARE(outerRuns, 1);

    // A disabled item cannot be chosen.
    MenuLookup::EditFind()->setEnabled(false);
    MenuLookup::EditFind()->trigger();
    QCOMPARE(outerRuns, 1);
}

void tst_commandrouter::openingAMenuUpdatesTheStates()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow window(QStringLiteral("Window"));
    window.step = [] { MenuLookup::RecipesSpeech()->setEnabled(true); };
    window.show();
    // Showing the window has already updated the menus, so two states are made wrong on purpose,
    // one off and one on.
    MenuLookup::RecipesSpeech()->setEnabled(false);
    MenuLookup::FileClose()->setEnabled(true);
    // Taken after show(), so the comparison below covers the opening of the menu alone.
    const int runs = window.enablingRuns;
    // Emits the signal by hand, so no menu has to open on the screen. Exactly one more run is
    // expected; a second update for the same opening would fail.
    emit theMenuBar::instance().menu(QStringLiteral("RecipesMenu"))->aboutToShow();
    QCOMPARE(window.enablingRuns, runs + 1);
    QVERIFY(enabled("RecipesSpeech"));
    // FileClose is off by default and this window's step leaves it alone, so the update must turn
    // it off again.
    QVERIFY(!enabled("FileClose"));
}

void tst_commandrouter::shortcutSeesFreshStates()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow editor(QStringLiteral("Cardovelle: Lemon Tart"));
    int undos = 0;
    bool canUndo = true;
    editor.bindMenuHandler(QStringLiteral("EditUndo"), [&] { ++undos; return true; });
    // Reads canUndo through a reference, so the test can change the true state without touching
    // the menu action.
    editor.step = [&] { MenuLookup::EditUndo()->setEnabled(canUndo); };
    QVERIFY(showActive(&editor));
    editor.field->setFocus();
    // Set, not typed: the field has nothing of its own to undo, so Undo is the window's.
    editor.field->setText(QStringLiteral("lemon tart"));

    // Stale off, really on: the window's Undo runs.
    MenuLookup::EditUndo()->setEnabled(false);
    // Qt does not match the shortcut of a disabled action. The handler can run only if the states
    // are refreshed after the key arrives and before the shortcut is matched.
    QTest::keyClick(editor.field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undos, 1);
    QCOMPARE(editor.field->text(), QStringLiteral("lemon tart"));

    // Stale on, really off: the window's Undo must not run.
    canUndo = false;
    // Turned on by hand against what the step would say, so only a refresh on the key press can
    // stop the handler.
    MenuLookup::EditUndo()->setEnabled(true);
    QTest::keyClick(editor.field, Qt::Key_Z, Qt::ControlModifier);
    // Still 1 from the first key press.
    QCOMPARE(undos, 1);
}

void tst_commandrouter::disabledShortcutLeavesTheKeyToTheField()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow window(QStringLiteral("Find"));
    int selectAlls = 0;
    router.applicationHandlers().bind(QStringLiteral("EditSelectAll"), [&] { ++selectAlls; return true; });
    // The handler bound above is ready to run; only this step keeps the command from it.
    window.step = [] { MenuLookup::EditSelectAll()->setEnabled(false); };
    QVERIFY(showActive(&window));
    window.field->setFocus();
    window.field->deselect();
    // With the item off, the key reaches the field as an ordinary key press, and QLineEdit's own
    // Ctrl+A selects the text.
    QTest::keyClick(window.field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selectAlls, 0);
    QCOMPARE(window.field->selectedText(), QStringLiteral("lemon tart"));
}

void tst_commandrouter::shortcutFallsBackToTheFocusedField()
{
    WindowRegistry registry;
    CommandRouter router(&registry);
    testWindow window(QStringLiteral("Viewer"));
    QStringList calls;
    window.bindMenuHandler(QStringLiteral("EditSelectAll"), [&] { calls << "window"; return true; });
    router.applicationHandlers().bind(QStringLiteral("EditSelectAll"), [&] { calls << "app"; return true; });
    // Both Undo handlers answer false, so each records its turn and passes the command on.
    window.bindMenuHandler(QStringLiteral("EditUndo"), [&] { calls << "window undo"; return false; });
    router.applicationHandlers().bind(QStringLiteral("EditUndo"), [&] { calls << "app undo"; return false; });
    QVERIFY(showActive(&window));
    window.field->setFocus();
    window.field->deselect();
    // Select All by its key: the focused field's text, before any handler that would
    // select rows.
    QTest::keyClick(window.field, Qt::Key_A, Qt::ControlModifier);
    // Empty although the window and the application both have a Select All handler that would
    // answer true.
    QCOMPARE(calls, QStringList());
    QCOMPARE(window.field->selectedText(), QStringLiteral("lemon tart"));
    // Undo with nothing typed: the window and the application decline, the field's own
    // Undo comes last.
    QTest::keyClick(window.field, Qt::Key_Z, Qt::ControlModifier);
    // Select All added nothing, so the list holds just the two Undo calls, window before
    // application. The extra parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(calls, (QStringList{ "window undo", "app undo" }));
}

void tst_commandrouter::standardEditActions_data()
{
    QTest::addColumn<QString>("widgetKind");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("item");
    // The expected return value of perform(): false means it declined and the text must be
    // unchanged.
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("textAfter");
    // Each starts from "lemon tart" with "tart" selected.
    for (const char *kind : { "line", "plain", "rich" }) {
        const QString k = QString::fromLatin1(kind);
        // "tart" is removed and the space before it stays, so the result ends in a blank.
        QTest::addRow("%s clear", kind) << k << false << "EditClear" << true << "lemon ";
        QTest::addRow("%s cut", kind) << k << false << "EditCut" << true << "lemon ";
        QTest::addRow("%s copy", kind) << k << false << "EditCopy" << true << "lemon tart";
        // Read-only widgets decline the items that would change text, even with a selection.
        QTest::addRow("%s cut read-only", kind) << k << true << "EditCut" << false << "lemon tart";
        QTest::addRow("%s clear read-only", kind) << k << true << "EditClear" << false << "lemon tart";
        // Accepted on a read-only widget, since selecting changes no text.
        QTest::addRow("%s select all read-only", kind) << k << true << "EditSelectAll" << true << "lemon tart";
        QTest::addRow("%s not an edit item", kind) << k << false << "EditFind" << false << "lemon tart";
    }
}

void tst_commandrouter::standardEditActions()
{
    QFETCH(QString, widgetKind);
    QFETCH(bool, readOnly);
    QFETCH(QString, item);
    QFETCH(bool, taken);
    QFETCH(QString, textAfter);

    // The widget has no parent, so this pointer owns it. The text function keeps a plain pointer
    // to the same widget and is used only while it lives.
    std::unique_ptr<QWidget> widget;
    std::function<QString()> text;
    if (widgetKind == QLatin1String("line")) {
        auto *e = new QLineEdit(QStringLiteral("lemon tart"));
        // Start and length: "lemon " fills positions 0 to 5, so 6 and 4 select "tart". The text
        // cursors below take start and end instead, 6 and 10.
        e->setSelection(6, 4);
        e->setReadOnly(readOnly);
        text = [e] { return e->text(); };
        widget.reset(e);
    } else if (widgetKind == QLatin1String("plain")) {
        auto *e = new QPlainTextEdit(QStringLiteral("lemon tart"));
        QTextCursor c = e->textCursor();
        c.setPosition(6);
        // KeepAnchor leaves the anchor at 6 and moves just the position, which makes the
        // selection.
        c.setPosition(10, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the selection takes effect only when the cursor is set
        // back.
        e->setTextCursor(c);
        e->setReadOnly(readOnly);
        text = [e] { return e->toPlainText(); };
        widget.reset(e);
    } else {
        auto *e = new QTextEdit;
        // Set as plain text so the widget does not interpret the string as markup.
        e->setPlainText(QStringLiteral("lemon tart"));
        QTextCursor c = e->textCursor();
        c.setPosition(6);
        c.setPosition(10, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
        e->setReadOnly(readOnly);
        text = [e] { return e->toPlainText(); };
        widget.reset(e);
    }
    QCOMPARE(StandardEditAction::perform(item, widget.get()), taken);
    QCOMPARE(text(), textAfter);

    // Clear takes nothing without a selection (unlike the Delete key).
    if (item == QLatin1String("EditClear") && !readOnly) {
        // The first Clear removed the selected word, so this call finds no selection and must
        // leave "lemon " as it is.
        StandardEditAction::perform(item, widget.get());
        QCOMPARE(text(), textAfter);
    }
}

// The moc output included below needs the complete class. The two member functions defined after
// it are already declared there, so their place does not matter.
CV_APP_TEST_MAIN(tst_commandrouter)
#include "tst_commandrouter.moc"

// A menu's shortcut typed in a dialog run modally is the dialog's key: its override is
// taken, so Qt never matches the shortcut, wherever the window system sends it first (the
// dialog's native window, as X11 does, or its focused field); the key then reaches the
// field as a plain key press. In a window that is not modal the shortcut is matched.
void tst_commandrouter::aModalDialogKeepsTheMenusShortcuts_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("toNativeWindow"); // else to the focused field
    QTest::addColumn<int>("key");
    // Whether the override event comes back accepted. Accepted means Qt does not go on to match
    // the shortcut.
    QTest::addColumn<bool>("kept");
    QTest::newRow("modal, native window, Ctrl+F") << true << true << int(Qt::Key_F) << true;
    QTest::newRow("modal, field, Ctrl+F") << true << false << int(Qt::Key_F) << true;
    QTest::newRow("modal, native window, Ctrl+Q") << true << true << int(Qt::Key_Q) << true;
    QTest::newRow("modal, field, Ctrl+C") << true << false << int(Qt::Key_C) << true;
    // The counterpart rows: without modality the event stays ignored on both paths, so a filter
    // that took the key in any window would fail here.
    QTest::newRow("not modal, native window, Ctrl+F") << false << true << int(Qt::Key_F) << false;
    QTest::newRow("not modal, field, Ctrl+F") << false << false << int(Qt::Key_F) << false;
}

void tst_commandrouter::aModalDialogKeepsTheMenusShortcuts()
{
    QFETCH(bool, modal);
    QFETCH(bool, toNativeWindow);
    QFETCH(int, key);
    QFETCH(bool, kept);
    WindowRegistry registry;
    CommandRouter router(&registry);
    router.applicationHandlers().bind(QStringLiteral("EditFind"), [] { return true; });
    router.applicationHandlers().bind(QStringLiteral("EditCopy"), [] { return false; });
    testWindow window(QStringLiteral("Ingredient Notes"));
    // Set before the window is shown, because a change of modality on a visible window takes
    // effect only after it is hidden and shown again.
    if (modal)
        window.setWindowModality(Qt::ApplicationModal);
    QVERIFY(showActive(&window));
    window.field->setFocus();
    // The native window exists only after showing, so windowHandle() is read here and not earlier.
    // The cast gives both branches of the conditional a common type.
    QObject *receiver = toNativeWindow ? static_cast<QObject *>(window.windowHandle()) : window.field;
    // Only the override is sent, with no key press after it, so the test looks at the decision and
    // runs no command.
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::ControlModifier);
    // Starts from ignored, so an accepted event afterwards can only mean that something on its way
    // took it.
    override.ignore();
    // sendEvent() delivers before it returns, so the event may live on the stack and its answer
    // can be read at once.
    QCoreApplication::sendEvent(receiver, &override);
    QCOMPARE(override.isAccepted(), kept);
}
