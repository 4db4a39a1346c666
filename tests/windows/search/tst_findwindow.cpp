// The Find dialog: filled from the search settings, each Include box writing its
// setting at once, what Find, Don't Find and the close button leave behind, its keys,
// its Edit items on the search text and its menu states.

#include "SearchTestSupport.h"

#include "commands/ApplicationCommands.h"
#include "model/applicationClipboardClass.h"
#include "commands/theMenuBar.h"
#include "windows/search/findWindow.h"
#include "windows/search/searchResultsWindow.h"
#include "windows/main/RecipeListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace globals;
using namespace searchtest;

namespace {

// The order is titles, sources, notes, ingredients, instructions, nutrition. includeBoxes() uses
// the same order, so either list can be compared with one written-out list position by position.
QList<bool> includeSettings()
{
    return {searchTitles, searchSources, searchNotes, searchIngredients, searchInstructions, searchNutrition};
}

// Reads what the boxes show, not what is stored. Keep the order in step with includeSettings():
// the third entry of both is notes.
QList<bool> includeBoxes(findWindow *w)
{
    return {w->IncludeTitleBox()->isChecked(), w->IncludeSourceBox()->isChecked(), w->IncludeNotesBox()->isChecked(),
            w->IncludeIngrBox()->isChecked(),  w->IncludeInstBox()->isChecked(),   w->IncludeNutrBox()->isChecked()};
}

// Runs the same handler as Edit > Find and then asks the registry for the dialog, so a test gets
// the registered window rather than one it built itself. The result is null when no dialog is
// registered.
findWindow *openDialog()
{
    ApplicationCommands::_EditFind_Action();
    return WindowRegistry::instance().instanceOf<findWindow>();
}

// Activation is only a request to the window system, so the wait is what makes it dependable. A
// timeout gives false, which callers check before they rely on the focus.
bool activate(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

// The tests share nothing but the handlers bound in initTestCase(). Each one gets a fresh fixture,
// so the settings, book and cursor that one test changes do not reach the next.
class tst_findwindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<SearchFixture> fx;

private slots:
    void initTestCase()
    {
        ApplicationCommands::bindApplicationHandlers();
        SearchCommands::install(CommandRouter::instance());
        // Gives the application a way to produce the dialog by its name. The cast fixes the
        // lambda's return type as QWidget *, where it would otherwise be deduced from
        // sharedInstance().
        App::setSharedWindowFactory(QStringLiteral("findWindow"),
                                    [] { return static_cast<QWidget *>(findWindow::sharedInstance()); });
    }

    // Qt Test calls init() before every test function and before every data row, so each row of
    // closingLeavesTheSettings() starts from a new fixture too.
    void init() { fx = std::make_unique<SearchFixture>(); }
    // This also runs after a failed check, so a test that stops half way still gives up its
    // fixture before the next one is made.
    void cleanup() { fx.reset(); }

    void opensFilledFromTheSearchSettings()
    {
        searchString = QStringLiteral("lemon pie");
        searchAllAtOnce = false;
        // Of the six Include settings only notes is turned off, which gives the single false in
        // third place in the expected list below.
        searchNotes = false;
        searchNutrition = true;
        findWindow *w = openDialog();
        QVERIFY(w && w->isVisible());
        QCOMPARE(WindowRegistry::instance().frontWindow(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Find"));
        QCOMPARE(w->size(), QSize(340, 300));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog, so the fixed
        // control positions checked below hold for as long as it is open.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!w->findAllCheckBox()->isChecked());
        QCOMPARE(includeBoxes(w), QList<bool>({true, true, false, true, true, true}));
        // The stored text wholly selected, so typing replaces it.
        QCOMPARE(w->searchField()->text(), QStringLiteral("lemon pie"));
        QCOMPARE(w->searchField()->selectedText(), QStringLiteral("lemon pie"));
        QCOMPARE(w->findButton()->geometry(), QRect(246, 260, 69, 20));
        QVERIFY(w->findButton()->isDefault());
        // geometry() counts from a control's direct parent. mapTo() turns the box's own corner
        // into dialog coordinates, so the check holds whatever container the box sits in.
        QCOMPARE(w->IncludeNutrBox()->mapTo(w, QPoint(0, 0)), QPoint(202, 174));
        QCOMPARE(w->chooseAllButton()->mapTo(w, QPoint(0, 0)), QPoint(199, 210));
    }

    void asecondFindBringsTheSameDialogForward()
    {
        findWindow *w = openDialog();
        // Neither change matches what the dialog was filled with. If the second Find filled it
        // again, the text and the notes box would both go back.
        w->searchField()->setText(QStringLiteral("typed so far"));
        w->IncludeNotesBox()->setChecked(false);
        QWidget other;
        // Another window has to be in front first; otherwise the dialog would be the front window
        // whether or not the second Find raised it.
        WindowRegistry::instance().registerWindow(&other, WindowKind::Document, QStringLiteral("other"));
        WindowRegistry::instance().bringToFront(&other);
        QCOMPARE(openDialog(), w);
        QCOMPARE(WindowRegistry::instance().frontWindow(), w);
        QCOMPARE(w->searchField()->text(), QStringLiteral("typed so far"));
        QVERIFY(!w->IncludeNotesBox()->isChecked());
    }

    void includeBoxesWriteTheirSettingsAtOnce()
    {
        findWindow *w = openDialog();
        w->searchField()->setText(QStringLiteral("pie"));
        // click() toggles as a user would. The box starts checked because the fixture starts with
        // sources on, so one click turns the setting off.
        w->IncludeSourceBox()->click();
        QVERIFY(!searchSources);
        // The two buttons are checked one after the other, so that all six settings are seen to
        // change both ways, from true to false and back.
        w->chooseNoneButton()->click();
        QCOMPARE(includeSettings(), QList<bool>(6, false));
        w->chooseAllButton()->click();
        QCOMPARE(includeSettings(), QList<bool>(6, true));
        // Neither touches the text or the mode.
        QCOMPARE(w->searchField()->text(), QStringLiteral("pie"));
        QVERIFY(w->findAllCheckBox()->isChecked());
        // The text is still only in the field. Unlike the boxes, it waits for Find or Don't Find
        // before it is stored.
        QCOMPARE(searchString, QString());
        // However the dialog closes, the boxes' last values stay.
        w->IncludeTitleBox()->setChecked(false);
        w->close();
        QVERIFY(!searchTitles);
        QCOMPARE(searchString, QString());
    }

    void closingLeavesTheSettings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allAtOnce");
        QTest::addColumn<QString>("storedText");
        // Qt Test needs the streamed value to have exactly the column's type, which is why the
        // plain numbers below are wrapped in qint64.
        QTest::addColumn<qint64>("storedCursor");
        QTest::addColumn<bool>("storedAllAtOnce");
        QTest::addColumn<bool>("searched");
        // Before each: "old" stored, cursor at slot 3, one at a time.
        QTest::newRow("Find") << "find" << "cake" << true << "cake" << theRecipeListSize << true << true;
        // Blanks are not treated as empty and are not trimmed: both spaces are stored and a search
        // runs.
        QTest::newRow("Find, blanks only") << "find" << "  " << true << "  " << theRecipeListSize << true << true;
        // An empty Find still closes the dialog but stores nothing, not even the mode: the box is
        // checked, yet the setting stays false.
        QTest::newRow("Find, empty") << "find" << "" << true << "old" << qint64(3) << false << false;
        // Don't Find stores the text and mode without searching. The cursor goes to -1, one before
        // slot 0, so a later Find Again begins with the first recipe.
        QTest::newRow("Don't Find") << "dont" << "cake" << false << "cake" << qint64(-1) << false << false;
        // Here the empty text does replace "old", which is where Don't Find differs from Find.
        QTest::newRow("Don't Find, empty") << "dont" << "" << true << "" << qint64(-1) << true << false;
        // Closing drops both the typed text and the changed mode, and leaves the cursor on slot 3.
        QTest::newRow("close button") << "close" << "cake" << true << "old" << qint64(3) << false << false;
        QTest::newRow("File > Close") << "file close" << "cake" << true << "old" << qint64(3) << false << false;
        QTest::newRow("Return") << "return" << "cake" << true << "cake" << theRecipeListSize << true << true;
        QTest::newRow("Escape") << "escape" << "cake" << false << "cake" << qint64(-1) << false << false;
    }

    void closingLeavesTheSettings()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(bool, allAtOnce);
        QFETCH(QString, storedText);
        QFETCH(qint64, storedCursor);
        QFETCH(bool, storedAllAtOnce);
        QFETCH(bool, searched);
        searchString = QStringLiteral("old");
        lastSearchedRecipe = 3;
        searchAllAtOnce = false;
        // Closing may delete the dialog, and a QPointer then turns null instead of dangling.
        QPointer<findWindow> w = openDialog();
        w->searchField()->setText(text);
        w->findAllCheckBox()->setChecked(allAtOnce);
        // Each branch ends the dialog in one way, named by the row. A new way needs both a row and
        // a branch, or the dialog would stay open and the next checks fail.
        if (how == "find")
            w->findButton()->click();
        else if (how == "dont")
            w->dontFind()->click();
        else if (how == "close")
            w->close();
        else if (how == "file close")
            CommandRouter::instance().dispatch(QStringLiteral("FileClose"));
        else if (how == "return")
            QTest::keyClick(w->searchField(), Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(w->searchField(), Qt::Key_Escape);

        // Hidden and already deleted both count as closed. The registry must have let go of the
        // dialog in either case.
        QVERIFY(!w || !w->isVisible());
        QVERIFY(!WindowRegistry::instance().instanceOf<findWindow>());
        QCOMPARE(searchString, storedText);
        QCOMPARE(lastSearchedRecipe, storedCursor);
        QCOMPARE(searchAllAtOnce, storedAllAtOnce);
        // A results window is the sign that a search ran. That works because every row expected to
        // search does so all at once; a search one at a time opens an editor instead.
        QCOMPARE(WindowRegistry::instance().instanceOf<searchResultsWindow>() != nullptr, searched);
    }

    void aBlankSearchListsEveryRecipe()
    {
        findWindow *w = openDialog();
        w->searchField()->setText(QStringLiteral("   "));
        w->findButton()->click();
        auto *results = WindowRegistry::instance().instanceOf<searchResultsWindow>();
        QVERIFY(results);
        // Five is the whole of the fixture's book, so the blanks matched every recipe instead of
        // being looked for literally.
        QCOMPARE(results->recipesField()->rowCount(), 5);
        QCOMPARE(WindowRegistry::instance().frontWindow(), results);
    }

    void theNextDialogShowsTheOldTextSelected()
    {
        searchString = QStringLiteral("pie");
        findWindow *w = openDialog();
        w->searchField()->setText(QStringLiteral("new words"));
        w->close();
        // Carries out any pending deleteLater(), with null standing for all receivers. The next
        // Find then cannot meet a closed dialog still waiting for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        findWindow *again = openDialog();
        QCOMPARE(again->searchField()->text(), QStringLiteral("pie"));
        QCOMPARE(again->searchField()->selectedText(), QStringLiteral("pie"));
    }

    void findOneAtATimeStartsAgainFromTheFirstRecipe()
    {
        searchString = QStringLiteral("lemon");
        searchAllAtOnce = false;
        lastSearchedRecipe = theRecipeListSize; // an earlier pass reached the end
        findWindow *w = openDialog();
        w->findButton()->click();
        QCOMPARE(fx->editorsOpened, QStringList({"Chicken Pie"}));
        // The cursor stays on the slot that matched. Starting from the end it would have found
        // nothing, so reaching slot 2 shows that Find went back to the beginning.
        QCOMPARE(lastSearchedRecipe, 2);
        // Don't Find sets the search up for Find Again from the first slot.
        w = openDialog();
        w->searchField()->setText(QStringLiteral("zed")); // Cake's source
        w->dontFind()->click();
        // Find Again goes on from the -1 that Don't Find left, and reaches Cake in slot 3.
        QVERIFY(CommandRouter::instance().dispatch(QStringLiteral("EditFindAgain")) != CommandRouter::Route::None);
        QCOMPARE(fx->editorsOpened, QStringList({"Chicken Pie", "Cake"}));
    }

    void eachBoxHasItsOwnTooltip()
    {
        findWindow *w = openDialog();
        const QList<QWidget *> controls = {w->searchField(),      w->findAllCheckBox(), w->findButton(),
                                           w->dontFind(),         w->IncludeTitleBox(), w->IncludeSourceBox(),
                                           w->IncludeNotesBox(),  w->IncludeIngrBox(),  w->IncludeInstBox(),
                                           w->IncludeNutrBox(),   w->chooseNoneButton(), w->chooseAllButton()};
        // A set drops duplicates: if two of the twelve controls shared a tooltip, it would hold
        // eleven entries and the comparison would fail.
        QSet<QString> tips;
        for (QWidget *control : controls)
            tips.insert(control->toolTip());
        QCOMPARE(tips.size(), controls.size());
        QVERIFY(w->IncludeNutrBox()->toolTip().contains(QStringLiteral("nutrition")));
        QCOMPARE(w->IncludeNutrBox()->text(), QStringLiteral("Nutrition"));
        QCOMPARE(w->GroupBox1()->title(), QStringLiteral("Include in search:"));
        QCOMPARE(w->Label1()->text(), QStringLiteral("Find:"));
    }

    void editItemsActOnTheSearchText()
    {
        findWindow *w = openDialog();
        QVERIFY(activate(w));
        w->searchField()->setText(QStringLiteral("lemon"));
        // Wherever the focus stands in the dialog.
        w->IncludeTitleBox()->setFocus();
        CommandRouter &router = CommandRouter::instance();
        QVERIFY(router.dispatch(QStringLiteral("EditSelectAll")) != CommandRouter::Route::None);
        QCOMPARE(w->searchField()->selectedText(), QStringLiteral("lemon"));
        QVERIFY(router.dispatch(QStringLiteral("EditCopy")) != CommandRouter::Route::None);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("lemon"));
        // Cut leaves "lemon" on the clipboard and the field empty, so the paste that follows has
        // to bring back exactly the same text.
        QVERIFY(router.dispatch(QStringLiteral("EditCut")) != CommandRouter::Route::None);
        QCOMPARE(w->searchField()->text(), QString());
        QVERIFY(router.dispatch(QStringLiteral("EditPaste")) != CommandRouter::Route::None);
        QCOMPARE(w->searchField()->text(), QStringLiteral("lemon"));
        // After the paste nothing is selected, so the text is selected again to give Clear
        // something to remove.
        w->searchField()->selectAll();
        QVERIFY(router.dispatch(QStringLiteral("EditClear")) != CommandRouter::Route::None);
        QCOMPARE(w->searchField()->text(), QString());
        // Never on recipes: the book and the recipe clipboard are as they were.
        QCOMPARE(theRecipes->getNumRecipes(), 5);
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), 0);
    }

    void aFocusedSearchFieldTakesTheEditItemsAsText()
    {
        findWindow *w = openDialog();
        QVERIFY(activate(w));
        w->searchField()->setFocus();
        w->searchField()->setText(QStringLiteral("lemon curd"));
        // Six characters take in the blank after "lemon", so the cut leaves "curd" without a
        // leading space.
        w->searchField()->setSelection(0, 6);
        CommandRouter &router = CommandRouter::instance();
        // The items say what they would do to the field's text.
        router.updateMenus();
        QVERIFY(theMenuBar::instance().item(QStringLiteral("EditCut"))->isEnabled());
        // With the focus in the field, the command is reported as the Standard route, not as one
        // handled by the window or the application.
        QCOMPARE(router.dispatch(QStringLiteral("EditCut")), CommandRouter::Route::Standard);
        QCOMPARE(w->searchField()->text(), QStringLiteral("curd"));
        router.updateMenus();
        QVERIFY(theMenuBar::instance().item(QStringLiteral("EditPaste"))->isEnabled());
        // The cut left the text cursor at position 0, so "lemon " goes back in front of "curd" and
        // the first text is restored.
        QCOMPARE(router.dispatch(QStringLiteral("EditPaste")), CommandRouter::Route::Standard);
        QCOMPARE(w->searchField()->text(), QStringLiteral("lemon curd"));
        QCOMPARE(theRecipes->getNumRecipes(), 5);
    }

    void menuStatesWhileInFront()
    {
        findWindow *w = openDialog();
        QVERIFY(w);
        // The items' states are worked out on request, so this has to run before any of them is
        // read.
        CommandRouter::instance().updateMenus();
        const auto enabled = [](const char *item) {
            return theMenuBar::instance().item(QString::fromLatin1(item))->isEnabled();
        };
        QVERIFY(enabled("EditCut"));
        QVERIFY(enabled("EditSelectAll"));
        QVERIFY(!enabled("EditFind"));
        QVERIFY(!enabled("EditFindAgain"));
        // The five recipes leave room in the book for another; the 5000 limit is covered in the
        // menu-state tables' own tests.
        QVERIFY(enabled("RecipesNewRecipe"));
        QVERIFY(!enabled("ShoppingListsCreateShoppingList"));
        QVERIFY(enabled("FileQuit")); // left to the menu bar
    }

    void closingTheLastWindowShowsTheMainWindow()
    {
        const QPointer<QWidget> &main = fx->standInMainWindow();
        // Closing it while another window is open shows nothing else.
        QWidget *editor = RecipeCommands::openEditor(QStringLiteral("Cake"));
        openDialog()->dontFind()->click();
        // The editor was still open, so the dialog was not the last window and no main window was
        // made.
        QVERIFY(!main);
        editor->close();
        openDialog()->close();
        QVERIFY(main && main->isVisible());
    }
};

// The class is declared in this source file with Q_OBJECT, so the generated moc code has to be
// included here after it.
CV_APP_TEST_MAIN(tst_findwindow)
#include "tst_findwindow.moc"
