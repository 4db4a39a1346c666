/*
 * Tests the decisions behind the main window without opening one: which menu items are enabled,
 * where the divider may go, how undo and redo change a book, and how course edits reach the
 * recipes. The table and geometry tests pass plain values in and compare the results. The undo
 * tests pair a recipeList with an applicationClipboardClass as the undo record and feed the action
 * that toggle() returns into the next call. Books and records are local to each test, but the menu
 * bar and the installed course editor are shared by the whole process.
 */
#include "AppTestMain.h"
#include "ScriptedPromptService.h"

#include "platform/PresentationScroll.h"
#include "platform/TickClock.h"
#include "book/recipeList.h"
#include "commands/theMenuBar.h"
#include "model/applicationClipboardClass.h"
#include "model/courseClass.h"
#include "model/recipeClass.h"
#include "windows/main/CourseEditing.h"
#include "windows/main/MainMenuStates.h"
#include "windows/main/MainWindowGeometry.h"
#include "windows/main/MainWindowUndo.h"

#include <QSet>

using C = MainMenuStates::Condition;
using G = MainWindowGeometry;

namespace {

// Arguments left out become empty strings, while servings and directions are fixed. Two recipes
// made here therefore differ only in title, courses and notes, which is what the undo tests vary
// to make recipes match or not.
std::shared_ptr<recipeClass> makeRecipe(const QString &title, const QString &course1 = {},
                                        const QString &course2 = {}, const QString &notes = {})
{
    auto r = std::make_shared<recipeClass>();
    r->set(title, course1, course2, QString(), QString(), QString(), QStringLiteral("4"), QString(), notes,
           QStringLiteral("Stir."), 0);
    return r;
}

// Visits every slot because a deletion can leave a gap among them; an empty slot yields a null
// recipe and is skipped. Sorting makes the result independent of the slot a recipe was put back
// into.
QStringList titlesIn(const recipeList &book)
{
    QStringList titles;
    for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
        if (const auto r = book.getRecipe(slot))
            titles << r->getTitle();
    titles.sort(Qt::CaseInsensitive);
    return titles;
}

// Tops the book up to count recipes in total, counting those already there. Starting from an empty
// book, fill(book, 4999) adds Filler 0 to Filler 4998.
void fill(recipeList &book, qint64 count)
{
    for (qint64 i = book.getNumRecipes(); i < count; ++i)
        book.addRecipe(makeRecipe(QStringLiteral("Filler %1").arg(i)));
}

} // namespace

// Qt Test runs each slot once for every row that its _data partner adds. The type in QFETCH has to
// match the type given to addColumn under the same name.
class tst_mainwindowlogic : public QObject
{
    Q_OBJECT

private slots:
    // --- The enabling tables ------------------------------------------------------------
    void tablesNameRealItemsOnce_data();
    void tablesNameRealItemsOnce();
    void mainWindowStates_data();
    void mainWindowStates();
    void mainWindowCounts();
    void shortcutsWindowStates_data();
    void shortcutsWindowStates();

    // --- Divider, preview scrolling, title ------------------------------------------------
    void dragKeepsTheDividerWithinLimits_data();
    void dragKeepsTheDividerWithinLimits();
    void resizingKeepsThePreviewWide_data();
    void resizingKeepsThePreviewWide();
    void scrollArithmetic();
    void doubleClickTiming_data();
    void doubleClickTiming();
    void titleForBook_data();
    void titleForBook();

    // --- Undo and redo ---------------------------------------------------------------------
    void undoOfAnAdditionAndRedo();
    void undoOfADeletionPutsBackCopies();
    void undoLeavesAnEditedRecipeAlone();
    void undoLeavesAnotherBooksRecipeAlone();
    void redoGivesAFreeTitle();
    void redoStopsInAFullBook();
    void nothingRecordedDoesNothing();

    // --- Courses ------------------------------------------------------------------------------
    void courseUpdateCarriesRenames();
    void courseEditingRunsTheEditor();
};

// --- The enabling tables ------------------------------------------------------------------------

void tst_mainwindowlogic::tablesNameRealItemsOnce_data()
{
    QTest::addColumn<bool>("main");
    QTest::addColumn<int>("size");
    QTest::newRow("main window") << true << 42;
    QTest::newRow("shortcuts window") << false << 41;
}

void tst_mainwindowlogic::tablesNameRealItemsOnce()
{
    QFETCH(bool, main);
    QFETCH(int, size);
    const auto &table = main ? MainMenuStates::mainWindowTable() : MainMenuStates::shortcutsWindowTable();
    QCOMPARE(table.size(), size);
    // A name listed twice would collapse into one entry here, so the later size comparison fails
    // if a table repeats an item.
    QSet<QString> names;
    for (const auto &row : table) {
        const QString name = QString::fromLatin1(row.item);
        // The rows hold item names as plain text, which the compiler cannot check. Asking the menu
        // bar catches a misspelt or renamed item and reports its name.
        QVERIFY2(theMenuBar::instance().hasItem(name), row.item);
        names.insert(name);
    }
    QCOMPARE(names.size(), size);
    // Items left to the menu bar's own enabling.
    for (const char *untouched : {"FileQuit", "RecipesEditIngredientNotes", "RecipesimportAssistant",
                                  "DictionariesIngredientsDictionary", "HelpMeasurementConversion", "UntitledItem"})
        QVERIFY2(!names.contains(QString::fromLatin1(untouched)), untouched);
    // Redo belongs to the main window's table alone, in line with its 42 rows against 41.
    QCOMPARE(names.contains(QStringLiteral("EditRedo")), main);
}

// Pins single items at the points where their state flips. The pairs with 4999 and 5000 recipes,
// for example, show that New Recipe and Import are still enabled with one place left and disabled
// once the book is full.
void tst_mainwindowlogic::mainWindowStates_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("enabled");

    // The situations below change one input of a plain state: an empty book of 10
    // recipes, nothing selected, empty clipboards, no search, one window, no extras.
    const QList<std::tuple<const char *, const char *, bool>> rows = {
        {"FileNewRecipeBook", "plain", true},
        {"FileClose", "plain", false},
        {"FileClose", "two windows", true},
        {"FileImportRecipes", "plain", true},
        {"FileImportRecipes", "4999 recipes", true},
        {"FileImportRecipes", "5000 recipes", false},
        {"FileImportRecipes", "no book", false},
        {"FileExportRecipes", "plain", false},
        {"FileExportRecipes", "selection", true},
        {"FilePrint", "selection", true},
        {"EditUndo", "plain", false},
        {"EditUndo", "undo record", true},
        {"EditRedo", "undo record", true},
        {"EditRedo", "plain", false},
        {"EditCut", "selection", true},
        {"EditCopySpecial", "selection", true},
        {"CopySpecialCopyIngredients", "plain", false},
        {"EditPaste", "plain", false},
        {"EditPaste", "clipboard", true},
        {"EditPaste", "clipboard, 5000 recipes", false},
        {"EditClear", "selection", true},
        {"EditSelectAll", "plain", true},
        {"EditFindAgain", "plain", false},
        {"EditFindAgain", "one-at-a-time search", true},
        {"EditFindAgain", "all-at-once search", false},
        {"EditSetasMainIngredient", "selection", false},
        {"RecipesNewRecipe", "4999 recipes", true},
        {"RecipesNewRecipe", "5000 recipes", false},
        {"RecipesEditRecipe", "selection", true},
        {"RecipesSpeech", "selection", true},
        {"SpeechStopSpeaking", "plain", false},
        {"SpeechStopSpeaking", "selection", true},
        {"RecipesDeleteRecipe", "selection", true},
        {"RecipesAddaPhoto", "selection", false},
        {"RecipesRemovePhoto", "selection", false},
        {"RecipesShowShortcutsWindow", "plain", true},
        {"ShoppingListsCreateShoppingList", "plain", false},
        {"ShoppingListsCreateShoppingList", "extras", true},
        {"ShoppingListsExportShoppingList", "selection", true},
        {"ShoppingListsAddItemstoList", "plain", true},
    };
    // The row name joins item and situation, so a failure says which pair went wrong.
    for (const auto &[item, situation, enabled] : rows)
        QTest::addRow("%s, %s", item, situation) << QString::fromLatin1(item) << QString::fromLatin1(situation)
                                                 << enabled;
}

// Turns a situation name into inputs by changing a plain state. "plain" has no branch of its own,
// and neither would a misspelt name: both return the plain inputs. A new situation therefore needs
// a branch here, or its rows silently test the plain state.
static MainMenuStates::Inputs situationInputs(const QString &situation)
{
    MainMenuStates::Inputs in;
    in.bookExists = true;
    in.numRecipes = 10;
    if (situation == "two windows")
        in.openWindows = 2;
    else if (situation == "4999 recipes")
        in.numRecipes = 4999;
    else if (situation == "5000 recipes")
        in.numRecipes = 5000;
    else if (situation == "no book")
        in.bookExists = false;
    else if (situation == "selection")
        in.selection = true;
    else if (situation == "undo record")
        in.undoRecordEmpty = false;
    else if (situation == "clipboard")
        in.clipboardRecipes = 1;
    else if (situation == "clipboard, 5000 recipes") {
        // The clipboard has recipes to paste, so a disabled Paste can only come from the full
        // book.
        in.clipboardRecipes = 3;
        in.numRecipes = 5000;
    } else if (situation == "one-at-a-time search") {
        in.searchAllAtOnce = false;
        in.searchString = QStringLiteral("soup");
    } else if (situation == "all-at-once search") {
        // Same search text as in the one-at-a-time case. Only the mode differs, so it alone
        // decides whether Find Again is enabled.
        in.searchAllAtOnce = true;
        in.searchString = QStringLiteral("soup");
    } else if (situation == "extras")
        in.shoppingListExtras = 2;
    return in;
}

void tst_mainwindowlogic::mainWindowStates()
{
    QFETCH(QString, item);
    QFETCH(QString, situation);
    QFETCH(bool, enabled);
    const auto states = MainMenuStates::resolve(MainMenuStates::mainWindowTable(), situationInputs(situation));
    // value() returns false for a missing key, so without this check an item absent from the table
    // would pass every row that expects false.
    QVERIFY(states.contains(item));
    QCOMPARE(states.value(item), enabled);
}

void tst_mainwindowlogic::mainWindowCounts()
{
    // 13 always on; with every condition true all but the 4 always-off items are on.
    MainMenuStates::Inputs none;
    // The book is taken away and the search text cleared explicitly; the remaining inputs keep
    // their defaults. Only items that depend on no condition should be left on.
    none.bookExists = false;
    none.searchString.clear();
    auto states = MainMenuStates::resolve(MainMenuStates::mainWindowTable(), none);
    QCOMPARE(int(std::count(states.cbegin(), states.cend(), true)), 13);

    MainMenuStates::Inputs all;
    all.selection = true;
    all.bookExists = true;
    // One recipe is enough for conditions that want a recipe and far below 5000, so those that
    // want free room hold as well.
    all.numRecipes = 1;
    all.clipboardRecipes = 1;
    all.undoRecordEmpty = false;
    // An all-at-once search would turn Find Again off, so this has to be false for the highest
    // count.
    all.searchAllAtOnce = false;
    all.searchString = QStringLiteral("x");
    all.openWindows = 3;
    all.shoppingListExtras = 1;
    states = MainMenuStates::resolve(MainMenuStates::mainWindowTable(), all);
    // 42 rows less the 4 that are always off leave 38.
    QCOMPARE(int(std::count(states.cbegin(), states.cend(), true)), 38);
    QCOMPARE(states.value("EditUndo"), states.value("EditRedo"));
}

void tst_mainwindowlogic::shortcutsWindowStates_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("enabled");
    // These 11 items stay on even with no book open. Each row below expects this list plus
    // whatever its situation adds, and nothing else.
    const QStringList always = {"FileNewRecipeBook", "FileOpenRecipeBook", "FilePageSetup", "EditFind",
                                "EditFindDeletedIngredients", "EditPreferences", "RecipesMyTopRatedRecipes",
                                "RecipesMyUntriedRecipes", "RecipesRecipeIndex", "RecipesManageMenus",
                                "ShoppingListsAddItemstoList"};
    QTest::newRow("no book") << "no book" << always;
    // A full book gives the same result as no book: Import and New Recipe need both a book and
    // room in it.
    QTest::newRow("5000 recipes") << "5000 recipes" << always;
    QTest::newRow("4999 recipes") << "4999 recipes"
                                  << (always + QStringList{"FileImportRecipes", "RecipesNewRecipe"});
    // The shortcuts window has no list: a selection changes nothing.
    QTest::newRow("selection, no book") << "selection, no book" << always;
    QTest::newRow("extras, no book") << "extras, no book"
                                     << (always + QStringList{"ShoppingListsCreateShoppingList",
                                                              "ShoppingListsExportShoppingList"});
    QTest::newRow("search, no book") << "search, no book" << (always + QStringList{"EditFindAgain"});
}

void tst_mainwindowlogic::shortcutsWindowStates()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, enabled);
    MainMenuStates::Inputs in;
    // The row name is parsed, not looked up: "no book" may stand anywhere in it, while the other
    // words count only at its start. Names other than "5000 recipes" get 4999 recipes, so without
    // a book the count alone must not enable anything.
    in.bookExists = !situation.contains("no book");
    in.numRecipes = situation.startsWith("5000") ? 5000 : 4999;
    in.selection = situation.startsWith("selection");
    in.shoppingListExtras = situation.startsWith("extras") ? 1 : 0;
    // Undo record, clipboard and window count are set in every row to values that enable Undo,
    // Paste and Close in the main window. The expected lists contain none of these, so the test
    // also shows that this window does not turn them on.
    in.undoRecordEmpty = false;
    in.clipboardRecipes = 2;
    in.openWindows = 4;
    if (situation.startsWith("search")) {
        in.searchAllAtOnce = false;
        in.searchString = QStringLiteral("pie");
    }
    const auto states = MainMenuStates::resolve(MainMenuStates::shortcutsWindowTable(), in);
    // Gathers all enabled items instead of checking them one by one, so an item that is
    // unexpectedly on fails as well. Both lists are sorted because the expected one is not written
    // in the order of the map.
    QStringList on;
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        if (it.value())
            on << it.key();
    on.sort();
    enabled.sort();
    QCOMPARE(on, enabled);
}

// --- Divider, preview scrolling, title -------------------------------------------------------------

void tst_mainwindowlogic::dragKeepsTheDividerWithinLimits_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("grabbedAt");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("splitterLeft");

    // The new place is from + x - grabbedAt, here 220 + 9 - 4 = 225. Subtracting the grab point
    // keeps the divider from jumping under the mouse.
    QTest::newRow("small step right") << 220 << 9 << 4 << 750 << 225;
    QTest::newRow("small step left") << 220 << 0 << 6 << 750 << 214;
    // 220 - 300 - 5 = -85 is raised to the left limit, 180.
    QTest::newRow("past the left end") << 220 << -300 << 5 << 750 << 180;
    // 1115 is cut to the right limit, which is the window width less 170: 750 - 170 = 580. In the
    // two rows below the limit moves with the width, to 1230 and 510.
    QTest::newRow("past the right end") << 220 << 900 << 5 << 750 << 580;
    QTest::newRow("right end of a wide window") << 400 << 2000 << 5 << 1400 << 1230;
    QTest::newRow("right end at the smallest width") << 220 << 900 << 5 << 680 << 510;
}

void tst_mainwindowlogic::dragKeepsTheDividerWithinLimits()
{
    QFETCH(int, from);
    QFETCH(int, x);
    QFETCH(int, grabbedAt);
    QFETCH(int, windowWidth);
    QFETCH(int, splitterLeft);
    const G::Split s = G::drag(from, x, grabbedAt, windowWidth);
    QCOMPARE(s.splitterLeft, splitterLeft);
    // The list, the divider and the preview are all derived from the divider's place. At 225 in a
    // window of 750 the list is 204 wide, and the preview starts at 236 and is 750 - 236 - 20 =
    // 494 wide.
    QCOMPARE(s.listWidth, splitterLeft - 21);
    QCOMPARE(s.previewLeft, splitterLeft + 11);
    QCOMPARE(s.previewWidth, windowWidth - (splitterLeft + 11) - 20);
    if (splitterLeft == G::smallestSplitterLeft)
        QCOMPARE(s.listWidth, 159);
    // At the right limit the preview is 170 - 11 - 20 = 139 wide whatever the window width.
    if (splitterLeft == windowWidth - 170)
        QCOMPARE(s.previewWidth, 139);
}

void tst_mainwindowlogic::resizingKeepsThePreviewWide_data()
{
    QTest::addColumn<int>("splitterLeft");
    QTest::addColumn<int>("windowWidth");
    // A negative value stands for an empty result, meaning the present layout can stay.
    QTest::addColumn<int>("newSplitterLeft"); // -1: nothing changes

    QTest::newRow("design width") << 220 << 750 << -1;
    QTest::newRow("smallest width, divider at design place") << 220 << 680 << -1;
    // 750 - (569 + 11) - 20 = 150, just wide enough, so nothing moves.
    QTest::newRow("preview exactly 150") << 569 << 750 << -1;
    // Dragging allows a preview of 139, but a resize asks for 150. A divider left at the drag
    // limit of 580 is therefore pulled back by 11 to 569.
    QTest::newRow("after a drag to the right limit") << 580 << 750 << 569;
    // At 560 the preview would be 700 - 571 - 20 = 109 wide. Moving the divider to 519 restores
    // 150.
    QTest::newRow("narrowing with the divider far right") << 560 << 700 << 519;
}

void tst_mainwindowlogic::resizingKeepsThePreviewWide()
{
    QFETCH(int, splitterLeft);
    QFETCH(int, windowWidth);
    QFETCH(int, newSplitterLeft);
    const auto s = G::resizing(splitterLeft, windowWidth);
    if (newSplitterLeft < 0) {
        // An optional that is empty must not be dereferenced, so this case ends before the layout
        // checks.
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    QCOMPARE(s->splitterLeft, newSplitterLeft);
    QCOMPARE(s->previewWidth, 150);
    QCOMPARE(s->previewLeft, windowWidth - 170);
    QCOMPARE(s->listWidth, newSplitterLeft - 21);
    // The corrected layout has to equal the one computed directly from the new divider place, so
    // the two ways of getting a layout cannot drift apart.
    QCOMPARE(*s, G::forSplitter(newSplitterLeft, windowWidth));
}

void tst_mainwindowlogic::scrollArithmetic()
{
    QCOMPARE(PresentationScroll::openingScrollPosn(12), 16);
    // These three values fit half the second argument, rounded down, less 10 for each step of the
    // first: 12 / 2 = 6, then 6 - 30 = -24, and 13 / 2 = 6 less 10 gives -4.
    QCOMPARE(PresentationScroll::scrollPosnFor(0, 12), 6);
    QCOMPARE(PresentationScroll::scrollPosnFor(3, 12), -24);
    QCOMPARE(PresentationScroll::scrollPosnFor(1, 13), -4);
    // The maximum counts whole tens: 9 gives 0, 10 gives 1 and 199 gives 19. A negative input
    // gives 0, so the range never turns negative.
    QCOMPARE(PresentationScroll::scrollMaximumFor(-5), 0);
    QCOMPARE(PresentationScroll::scrollMaximumFor(9), 0);
    QCOMPARE(PresentationScroll::scrollMaximumFor(10), 1);
    QCOMPARE(PresentationScroll::scrollMaximumFor(199), 19);
}

void tst_mainwindowlogic::doubleClickTiming_data()
{
    QTest::addColumn<qint64>("lastClick");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("24 ticks") << qint64(100) << qint64(124) << true;
    // The limit is exclusive: 125 - 100 = 25 ticks is already too slow, while 24 still counts, and
    // so does no gap at all.
    QTest::newRow("25 ticks") << qint64(100) << qint64(125) << false;
    QTest::newRow("same tick") << qint64(100) << qint64(100) << true;
}

void tst_mainwindowlogic::doubleClickTiming()
{
    QFETCH(qint64, lastClick);
    QFETCH(qint64, now);
    QFETCH(bool, doubleClick);
    // The later time goes first, the reverse of the column order above.
    QCOMPARE(TickClock::isDoubleClick(now, lastClick), doubleClick);
}

void tst_mainwindowlogic::titleForBook_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("title");
    QTest::newRow("book") << "My Recipes.cvbook" << "My Recipes";
    // Only the part from the last dot on is dropped, so the dot in "v2.1" survives.
    QTest::newRow("several dots") << "Mum's v2.1 Recipes.cvbook" << "Mum's v2.1 Recipes";
    QTest::newRow("no dot") << "Family Cookbook" << "Family Cookbook";
    // An empty name means no book and gives a fixed text, not an empty title.
    QTest::newRow("no book") << "" << "No Recipe Book Open";
}

void tst_mainwindowlogic::titleForBook()
{
    QFETCH(QString, displayName);
    QFETCH(QString, title);
    QCOMPARE(G::titleForBook(displayName), title);
}

// --- Undo and redo -------------------------------------------------------------------------------------

void tst_mainwindowlogic::undoOfAnAdditionAndRedo()
{
    recipeList book;
    book.addRecipe(makeRecipe(QStringLiteral("Bread")));
    // An editor's Done: the record gets a copy, the book the editor's own recipe.
    auto added = makeRecipe(QStringLiteral("Pea Soup"), QStringLiteral("Soup"));
    applicationClipboardClass record;
    record.addRecipeToClipboard(added);
    book.addRecipe(added);

    // toggle() carries out the given action and returns its opposite, which the caller keeps for
    // the next Undo or Redo. Taking out Pea Soup therefore answers PutBack.
    qint64 action = MainWindowUndo::toggle(MainWindowUndo::TakeOut, &book, &record);
    QCOMPARE(action, MainWindowUndo::PutBack);
    QCOMPARE(titlesIn(book), QStringList({"Bread"}));

    // Redo puts back a copy: never an object the record keeps.
    action = MainWindowUndo::toggle(action, &book, &record);
    QCOMPARE(action, MainWindowUndo::TakeOut);
    QCOMPARE(titlesIn(book), QStringList({"Bread", "Pea Soup"}));
    const auto back = book.getRecipe(book.findRecipe(QStringLiteral("Pea Soup")));
    // These compare pointers. If book and record shared one object, a later edit in the book would
    // also change what the record restores. sameRecipe() then confirms that the contents still
    // agree.
    QVERIFY(back != added);
    QVERIFY(back != record.getRecipe(0));
    QVERIFY(MainWindowUndo::sameRecipe(*back, *added));

    // The pair can be repeated.
    for (int i = 0; i < 3; ++i) {
        // Each round passes on the action just returned. The title stays plain "Pea Soup"
        // throughout, because taking the recipe out frees its title before it is put back.
        action = MainWindowUndo::toggle(action, &book, &record);
        QCOMPARE(titlesIn(book), QStringList({"Bread"}));
        action = MainWindowUndo::toggle(action, &book, &record);
        QCOMPARE(titlesIn(book), QStringList({"Bread", "Pea Soup"}));
    }
}

void tst_mainwindowlogic::undoOfADeletionPutsBackCopies()
{
    recipeList book;
    applicationClipboardClass record;
    for (const char *title : {"Apple Pie", "Beef Stew", "Corn Bread", "Dal"})
        book.addRecipe(makeRecipe(QString::fromLatin1(title)));
    // The delete command: copies recorded, recipes taken out.
    for (const char *title : {"Apple Pie", "Beef Stew", "Corn Bread"}) {
        const QString t = QString::fromLatin1(title);
        // Recording has to come before the deletion: once the title is gone from the book,
        // findRecipe() has nothing to hand over.
        record.addRecipeToClipboard(book.getRecipe(book.findRecipe(t)));
        book.deleteRecipe(t);
    }
    qint64 action = MainWindowUndo::toggle(MainWindowUndo::PutBack, &book, &record);
    QCOMPARE(action, MainWindowUndo::TakeOut);
    QCOMPARE(titlesIn(book), QStringList({"Apple Pie", "Beef Stew", "Corn Bread", "Dal"}));
    QVERIFY(book.isChanged());

    // Editing a put-back recipe does not change what the record would put back again.
    book.getRecipe(book.findRecipe(QStringLiteral("Dal")))->setRating(5);
    const auto stew = book.getRecipe(book.findRecipe(QStringLiteral("Beef Stew")));
    // Recipes stay in the record in the order they were added, so index 1 is Beef Stew.
    QVERIFY(stew != record.getRecipe(1));

    action = MainWindowUndo::toggle(action, &book, &record);
    QCOMPARE(action, MainWindowUndo::PutBack);
    // Dal was never recorded, so it stays while the three recorded recipes go.
    QCOMPARE(titlesIn(book), QStringList({"Dal"}));
}

void tst_mainwindowlogic::undoLeavesAnEditedRecipeAlone()
{
    recipeList book;
    applicationClipboardClass record;
    auto added = makeRecipe(QStringLiteral("Pea Soup"));
    record.addRecipeToClipboard(added);
    book.addRecipe(added);
    // Edited since: the editor put its working copy into the recipe's slot.
    auto edited = added->clone();
    edited->set(QStringLiteral("Pea Soup"), QStringLiteral("Soup"), QString(), QString(), QString(), QString(),
                QStringLiteral("6"), QString(), QStringLiteral("Better with mint."), QStringLiteral("Stir."), 0);
    // Only the object in the slot changes. The title still matches the record, so the title alone
    // cannot tell Undo that this recipe was edited.
    book.replaceRecipe(book.findRecipe(QStringLiteral("Pea Soup")), edited);

    const qint64 action = MainWindowUndo::toggle(MainWindowUndo::TakeOut, &book, &record);
    // The very object the editor stored has to be there still, not merely a recipe of that title.
    QCOMPARE(book.getRecipe(book.findRecipe(QStringLiteral("Pea Soup"))), edited);
    // Nothing was taken out, so Redo has nothing to put back: no second Pea Soup.
    QVERIFY(record.isEmpty());
    // With an empty record toggle() hands back the action it was given and leaves the book alone.
    QCOMPARE(MainWindowUndo::toggle(action, &book, &record), action);
    QCOMPARE(book.getNumRecipes(), 1);
}

void tst_mainwindowlogic::undoLeavesAnotherBooksRecipeAlone()
{
    recipeList first;
    applicationClipboardClass record;
    auto added = makeRecipe(QStringLiteral("Pancakes"), QStringLiteral("Breakfast"));
    record.addRecipeToClipboard(added);
    first.addRecipe(added);

    // Another book with a recipe of the same title, written by someone else.
    recipeList other;
    // The titles differ only in case, but the course and the notes differ too, so this recipe does
    // not match the recorded one and must not be taken out.
    other.addRecipe(makeRecipe(QStringLiteral("pancakes"), QStringLiteral("Dessert"), QString(),
                               QStringLiteral("Grandma's")));
    MainWindowUndo::toggle(MainWindowUndo::TakeOut, &other, &record);
    QCOMPARE(titlesIn(other), QStringList({"pancakes"}));
}

void tst_mainwindowlogic::redoGivesAFreeTitle()
{
    recipeList book;
    applicationClipboardClass record;
    auto gone = makeRecipe(QStringLiteral("Flan"));
    record.addRecipeToClipboard(gone);
    // Meanwhile a recipe of that title came back into the book (a paste or an import).
    book.addRecipe(makeRecipe(QStringLiteral("FLAN"), QStringLiteral("Dessert")));

    // FLAN occupies the title, since case does not count. The recipe is put back under a new title
    // that begins with "Flan ", which makes two recipes in the book.
    qint64 action = MainWindowUndo::toggle(MainWindowUndo::PutBack, &book, &record);
    QCOMPARE(book.getNumRecipes(), 2);
    // The new title is read from the record, not the book: the record has to take it over, or the
    // next Undo would look for plain "Flan". What follows the space is left open here.
    const QString newTitle = record.getRecipe(0)->getTitle();
    QVERIFY(newTitle.startsWith(QStringLiteral("Flan ")));
    QVERIFY(book.findRecipe(newTitle) >= 0);

    // The next Undo takes out exactly the copy it put back, not the other Flan.
    action = MainWindowUndo::toggle(action, &book, &record);
    QCOMPARE(titlesIn(book), QStringList({"FLAN"}));
}

void tst_mainwindowlogic::redoStopsInAFullBook()
{
    recipeList book;
    applicationClipboardClass record;
    record.addRecipeToClipboard(makeRecipe(QStringLiteral("One")));
    record.addRecipeToClipboard(makeRecipe(QStringLiteral("Two")));
    // Leaves one free place for two recorded recipes: 4999 + 2 = 5001 is over the limit of 5000.
    fill(book, 4999);

    // toggle() is not handed a prompt service, so this one has to exist, with its answer queued,
    // before the call that shows the message.
    ScriptedPromptService prompts;
    prompts.answerMessage(PromptButton::Action);
    // All or nothing: neither recipe is put back though one would fit. The action comes back
    // unchanged and the record keeps both, so the same Redo can be tried again.
    QCOMPARE(MainWindowUndo::toggle(MainWindowUndo::PutBack, &book, &record), MainWindowUndo::PutBack);
    QCOMPARE(prompts.texts(), QStringList({"Sorry, this recipe book is full: it can hold 5000 recipes."}));
    QCOMPARE(book.getNumRecipes(), 4999);
    QCOMPARE(record.numRecipesInClipboard(), 2);

    // With room for both it goes through.
    book.deleteRecipe(QStringLiteral("Filler 0"));
    // 4998 + 2 = 5000 fills the book exactly, which is allowed.
    QCOMPARE(MainWindowUndo::toggle(MainWindowUndo::PutBack, &book, &record), MainWindowUndo::TakeOut);
    QCOMPARE(book.getNumRecipes(), 5000);
}

void tst_mainwindowlogic::nothingRecordedDoesNothing()
{
    recipeList book;
    book.addRecipe(makeRecipe(QStringLiteral("Toast")));
    applicationClipboardClass record;
    // Nothing is recorded yet, so both actions come back unchanged and Toast stays.
    QCOMPARE(MainWindowUndo::toggle(MainWindowUndo::TakeOut, &book, &record), MainWindowUndo::TakeOut);
    QCOMPARE(MainWindowUndo::toggle(MainWindowUndo::PutBack, &book, &record), MainWindowUndo::PutBack);
    // From here the record holds a recipe that matches one in the book. The next two calls
    // therefore do nothing because of the action Nothing and the null book, not for lack of a
    // match.
    record.addRecipeToClipboard(book.getRecipe(0));
    QCOMPARE(MainWindowUndo::toggle(MainWindowUndo::Nothing, &book, &record), MainWindowUndo::Nothing);
    QCOMPARE(MainWindowUndo::toggle(MainWindowUndo::TakeOut, nullptr, &record), MainWindowUndo::TakeOut);
    QCOMPARE(book.getNumRecipes(), 1);
}

// --- Courses ---------------------------------------------------------------------------------------------------

void tst_mainwindowlogic::courseUpdateCarriesRenames()
{
    recipeList book;
    book.addRecipe(makeRecipe(QStringLiteral("Gazpacho"), QStringLiteral("Soup"), QStringLiteral("Starter")));
    // The lower-case course checks that renames match whatever the case: "Soup" and "soup" both
    // become "Soups".
    book.addRecipe(makeRecipe(QStringLiteral("Pho"), QStringLiteral("soup")));
    book.addRecipe(makeRecipe(QStringLiteral("Tart"), QStringLiteral("Dessert"), QStringLiteral("Brunch")));

    // The user renamed Soup to Soups, swapped nothing else, and removed Brunch.
    courseClass courses;
    courses.init();
    courses.add(QStringLiteral("Soups"));
    courses.add(QStringLiteral("Starter"));
    CourseEditing::Renames renames;
    // The keys are old names in lower case, the values new names spelt as they are to be stored.
    renames.insert(QStringLiteral("soup"), QStringLiteral("Soups"));
    // "Soup" itself is still a course name here (built in), yet the rename wins.
    CourseEditing::updateCourses(book, courses, renames);

    const auto gazpacho = book.getRecipe(book.findRecipe(QStringLiteral("Gazpacho")));
    QCOMPARE(gazpacho->getCourse1(), QStringLiteral("Soups"));
    QCOMPARE(gazpacho->getCourse2(), QStringLiteral("Starter"));
    QCOMPARE(book.getRecipe(book.findRecipe(QStringLiteral("Pho")))->getCourse1(), QStringLiteral("Soups"));
    const auto tart = book.getRecipe(book.findRecipe(QStringLiteral("Tart")));
    QCOMPARE(tart->getCourse1(), QStringLiteral("Dessert"));
    // Brunch is neither renamed nor held in courses, so it is cleared and not kept as an unknown
    // course.
    QCOMPARE(tart->getCourse2(), QString());
    QVERIFY(book.isChanged());

    // A swap of two names.
    courseClass swapped;
    swapped.init();
    // With Soups added, both names of the swap are held. Starter is left out on purpose, so that
    // the update has a course to clear.
    swapped.add(QStringLiteral("Soups"));
    // Each course has to be renamed just once. If the renames were applied one after the other,
    // Tart would go from Dessert to Soups and straight back to Dessert.
    CourseEditing::Renames swap;
    swap.insert(QStringLiteral("dessert"), QStringLiteral("Soups"));
    swap.insert(QStringLiteral("soups"), QStringLiteral("Dessert"));
    CourseEditing::updateCourses(book, swapped, swap);
    // tart and gazpacho were fetched before this second update and still show its result, so
    // updateCourses() changes the recipes in place.
    QCOMPARE(tart->getCourse1(), QStringLiteral("Soups"));
    QCOMPARE(gazpacho->getCourse1(), QStringLiteral("Dessert"));
    QCOMPARE(gazpacho->getCourse2(), QString()); // Starter is gone
}

void tst_mainwindowlogic::courseEditingRunsTheEditor()
{
    // With no editor installed there is nothing to run, and the result is an empty optional.
    QVERIFY(!CourseEditing::editCourses(nullptr));
    int runs = 0;
    // The editor stands in for the course dialog: it counts its runs and returns one fixed rename,
    // so the test needs no user.
    CourseEditing::setCourseEditor([&runs](QWidget *) -> std::optional<CourseEditing::Renames> {
        ++runs;
        return CourseEditing::Renames{{QStringLiteral("other"), QStringLiteral("Snacks")}};
    });
    const auto renames = CourseEditing::editCourses(nullptr);
    QCOMPARE(runs, 1);
    QVERIFY(renames);
    // The lookup ignores case, so "OTHER" finds the key "other". Names without an entry, and the
    // empty name, come back as they were.
    QCOMPARE(CourseEditing::renamed(QStringLiteral("OTHER"), *renames), QStringLiteral("Snacks"));
    QCOMPARE(CourseEditing::renamed(QStringLiteral("Soup"), *renames), QStringLiteral("Soup"));
    QCOMPARE(CourseEditing::renamed(QString(), *renames), QString());
    // The installed editor refers to the local variable runs and must not be called once this test
    // has returned, so it is removed here.
    CourseEditing::setCourseEditor(nullptr);
}

CV_APP_TEST_MAIN(tst_mainwindowlogic)
#include "tst_mainwindowlogic.moc"
