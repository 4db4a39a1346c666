/*
 * Drives the ingredient dictionary window through its two lists, buttons, typed keys and removal
 * sheet, and reads the outcome in globals::theIngredients and the recipes. The ingredient list is
 * sorted and carries each entry's dictionary row in a hidden second column, so a test finds a list
 * row by name but checks the dictionary by its own row: flour 0, sugar 1, egg 2, butter 3.
 * Dictionary changes made before openWindow show at once; later ones need doOpen, which refills
 * the list. A scripted answer must be queued before the action that raises the sheet.
 */
#include "AppTestMain.h"
#include "DictionaryTestData.h"
#include "DictionaryCells.h"
#include "DictionaryWindowFixture.h"
#include "FakeScreenService.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "platform/WindowRegistry.h"
#include "commands/ApplicationCommands.h"
#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "model/applicationClipboardClass.h"
#include "windows/dictionaries/ConfirmDeleteSheet.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/RecipeCopyHolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace dictionarytest;

namespace {

// A window holding recipe copies, as an open recipe editor does.
class EditorStandIn : public QWidget, public RecipeCopyHolder
{
public:
    std::shared_ptr<recipeClass> localRecipe = makeCake();
    std::shared_ptr<recipeClass> undoState = makeCake();
    std::shared_ptr<recipeClass> redoState = makeCake();
    int refreshes = 0;
    // Three separate recipes behind one holder: the removal has to patch each of them but call
    // dictionaryEntryRemoved once.
    QList<std::shared_ptr<recipeClass>> heldRecipes() const override { return { localRecipe, undoState, redoState }; }
    void dictionaryEntryRemoved() override { ++refreshes; }
};

// Turns a name into its list row, which is not the dictionary row: in butter, egg, flour, sugar
// the egg is list row 1 but dictionary row 2. The match is exact, letter case included, and a
// missing name gives -1.
int listRowOf(DictionaryListBox *list, const QString &name)
{
    return int(list->columnTexts(0).indexOf(name));
}

}

class IngredientsWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutAndTexts();
    void listsNamedRowsSortedWithTheirRows();
    void sharedInstanceIsTheOpenWindow();
    void renameGoesToTheHiddenRow();
    void renameInPlaceThroughTheCellEditor();
    void renameRules_data();
    void renameRules();
    void selectionDrivesButtonsAndAlternates();
    void alternatesFollowTheEntrysOwnRow();
    void alternatesEditing();
    void anAlternateAddedIsTheCurrentRow();
    void alternatesRemoveAndSelectAll();
    void typeAhead();
    void typeAheadLeavesCellEditorsAlone();
    void typeAheadOnEmptyListDoesNothing();
    void heightIsFittedOnce();
    void removalPatchesEveryHolder();
    void dontDeleteChangesNothing();
    void removalWithoutSelectionDoesNothing();
    void removalStopsWhenTheWindowCloses();
    void menuStatesWhileInFront();
    void closingShowsTheMainWindowWhenNothingElseIsOpen();

private:
    IngredientsWindow *openWindow();
    DictionaryWindowFixture m_fixture;
};

void IngredientsWindowTest::init()
{
    m_fixture.start();
}

void IngredientsWindowTest::cleanup()
{
    // EditorStandIn is made with new, without a parent, and its test does not delete it, so the
    // fixture is told how to recognise it. The cast goes sideways from QWidget to the other base
    // class and gives null for a widget that holds no recipes.
    m_fixture.finish([](QWidget *w) { return dynamic_cast<RecipeCopyHolder *>(w) != nullptr; });
}

IngredientsWindow *IngredientsWindowTest::openWindow()
{
    IngredientsWindow *window = IngredientsWindow::sharedInstance();
    // sharedInstance centres a new window on a screen; a fixed place keeps the room below it the
    // same for tests that depend on the height.
    window->move(100, 50);
    return window;
}

void IngredientsWindowTest::layoutAndTexts()
{
    IngredientsWindow *w = openWindow();
    QCOMPARE(w->windowTitle(), QString("Ingredient Dictionary"));
    QCOMPARE(w->Label1()->text(), QString("Double-click, F2 or Return edits an entry."));
    // The hint shows whole on its one line.
    QVERIFY(w->Label1()->fontMetrics().horizontalAdvance(w->Label1()->text()) <= w->Label1()->width());
    QCOMPARE(w->Label2()->text(), QString("Alternates"));
    QCOMPARE(w->RemoveIngredientButton()->text(), QString("Remove Ingredient"));
    QCOMPARE(w->RemoveIngredientButton()->toolTip(), QString("Click to remove the selected ingredient(s)."));
    QCOMPARE(w->ingredientListBox()->toolTip(), QString("List of all ingredients in the Cardovelle dictionary."));
    QCOMPARE(w->addAlternate()->text(), QString("+"));
    QCOMPARE(w->removeAlternate()->text(), QString("-"));
    // Nothing is selected in either list yet, so none of the three buttons has anything to work
    // on.
    QVERIFY(!w->RemoveIngredientButton()->isEnabled());
    QVERIFY(!w->addAlternate()->isEnabled());
    QVERIFY(!w->removeAlternate()->isEnabled());
    QVERIFY(w->ingredientListBox()->isColumnHidden(1));
    QCOMPARE(w->ingredientListBox()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(w->alternatesList()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // At the design size every control stands where it was designed (once the first
    // activation has fitted the height).
    QVERIFY(QTest::qWaitForWindowActive(w));
    // A fit still to come would override the height set next, and the positions below would not
    // hold.
    QVERIFY(!w->resizeWindowNeeded);
    // The menu bar takes its height from the window, so it is added to leave the central widget
    // exactly 649 by 500.
    w->resize(649, 500 + w->menuBar()->height());
    QApplication::processEvents();
    QCOMPARE(w->centralWidget()->size(), QSize(649, 500));
    QCOMPARE(w->ingredientListBox()->geometry(), QRect(20, 46, 298, 402));
    QCOMPARE(w->alternatesList()->geometry(), QRect(331, 46, 298, 402));
    // Wider and taller: the list grows, the alternates keep their width at the right.
    w->resize(749, w->height() + 100);
    QApplication::processEvents();
    // With 100 more each way the list goes from 298 by 402 to 398 by 502. The alternates move
    // right from 331 to 431 and grow in height alone.
    QCOMPARE(w->ingredientListBox()->geometry(), QRect(20, 46, 398, 502));
    QCOMPARE(w->alternatesList()->geometry(), QRect(431, 46, 298, 502));
    // The buttons follow the lists' lower edge: 46 + 502 = 548, and they stand 12 below it. Remove
    // Ingredient keeps its left edge, while "+" moves along with the alternates.
    QCOMPARE(w->RemoveIngredientButton()->geometry().topLeft(), QPoint(20, 560));
    QCOMPARE(w->addAlternate()->geometry().topLeft(), QPoint(432, 560));
}

void IngredientsWindowTest::listsNamedRowsSortedWithTheirRows()
{
    globals::theIngredients->add("Apple");   // 4
    globals::theIngredients->add("almond");  // 5
    globals::theIngredients->remove(1);      // sugar blanked
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    // Letter case is ignored in the sorting; by character code Apple would come before almond. The
    // blanked row 1 is missing from both columns.
    QCOMPARE(list->columnTexts(0), QStringList({ "almond", "Apple", "butter", "egg", "flour" }));
    QCOMPARE(list->columnTexts(1), QStringList({ "5", "4", "3", "2", "0" }));
    QCOMPARE(list->selectedRow(), -1);
    QCOMPARE(w->entryString(), QString());
}

void IngredientsWindowTest::sharedInstanceIsTheOpenWindow()
{
    // A second screen holds the front window: the dictionary opens centred there.
    m_fixture.screens->setScreens({ FakeScreenService::screen(QRect(0, 0, 1280, 900), 0),
                            FakeScreenService::screen(QRect(1280, 0, 1600, 1000), 0) });
    QWidget front;
    // Its left edge at 1400 lies on the second screen, which spans 1280 to 2879.
    front.setGeometry(1400, 100, 300, 200);
    front.show();
    WindowRegistry::instance().registerWindow(&front, WindowKind::Document, "viewWindow");
    WindowRegistry::instance().bringToFront(&front);
    IngredientsWindow *w = IngredientsWindow::sharedInstance();
    // Centred on the second screen: a window 700 wide would start at 1280 + 450 = 1730.
    QCOMPARE(w->pos(), QPoint(1280 + (1600 - w->width()) / 2, (1000 - w->height()) / 2));
    WindowRegistry::instance().unregisterWindow(&front);
    // With the front window unregistered a new window would have no reason to open there, but the
    // open one is handed back instead of another.
    QCOMPARE(IngredientsWindow::sharedInstance(), w);
    w->close();
    QApplication::processEvents();
    // Only a window is asked for, not a different address; the closed one is not touched again, as
    // it may be gone.
    QVERIFY(IngredientsWindow::sharedInstance() != nullptr);
}

void IngredientsWindowTest::renameGoesToTheHiddenRow()
{
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    // List row 0 is butter (dictionary row 3), not flour (dictionary row 0).
    QCOMPARE(list->cell(0, 0), QString("butter"));
    // setCell changes the list's text alone; calling the lost-focus handler afterwards stores it,
    // as the end of an edit would.
    list->setCell(0, 0, "ghee");
    w->ingredientListBox_CellLostFocus(0, 0);
    QCOMPARE(globals::theIngredients->getIngredient(3), QString("ghee"));
    QCOMPARE(globals::theIngredients->getIngredient(0), QString("flour"));
    // The row keeps its place until the list is filled again.
    QCOMPARE(list->cell(0, 0), QString("ghee"));
    // Every recipe line of that row now names the new text.
    const auto toast = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Toast"));
    // The recipe line still holds row 3 and looks its name up there, so a rename reaches it
    // without the recipe being written.
    QCOMPARE(globals::theIngredients->getIngredient(line(*toast, 0).name), QString("ghee"));
}

void IngredientsWindowTest::renameInPlaceThroughTheCellEditor()
{
    IngredientsWindow *w = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    DictionaryListBox *list = w->ingredientListBox();
    const int egg = listRowOf(list, "egg");
    // The cell's place is measured in the viewport's coordinates, so the click goes to the
    // viewport, and the window must be exposed first for the rows to be laid out.
    const QRect cell = list->visualRect(list->cellIndex(egg, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    // cellClickRow is a list row; the dictionary row is looked up from it when the edit is stored,
    // here 2.
    QCOMPARE(w->cellClickRow, qint64(egg));
    QLineEdit *editor = cellEditor(list);
    QVERIFY(editor);
    // The whole text starts out selected, so the typing replaces "egg" instead of adding to it.
    QCOMPARE(editor->selectedText(), QString("egg"));
    QTest::keyClicks(editor, "hen egg");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(globals::theIngredients->getIngredient(2), QString("hen egg"));
    // Typing in the cell never reached the type-ahead.
    QCOMPARE(w->entryString(), QString());
}

void IngredientsWindowTest::renameRules_data()
{
    // "typed" goes into the cell, "stored" is what dictionary row 2 holds afterwards, and "shown"
    // is what the cell then reads.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unchanged text") << "egg" << "egg" << "egg";
    // The cell stays empty although the dictionary keeps "egg"; the doOpen at the end of the test
    // brings the name back into the list.
    QTest::newRow("empty leaves the name") << "" << "egg" << "";
    QTest::newRow("blanks are kept") << " egg " << " egg " << " egg ";
    QTest::newRow("another entry's name is accepted") << "Flour" << "Flour" << "Flour";
    // Unlike an empty name, a refused marker also puts the old name back into the cell.
    QTest::newRow("the deleted marker is refused") << "<ingredient deleted>" << "egg" << "egg";
    QTest::newRow("the marker in other case is refused") << "<INGREDIENT DELETED>" << "egg" << "egg";
}

void IngredientsWindowTest::renameRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Saving clears the changed mark, so that what is seen later comes from the edit alone.
    QVERIFY(globals::theIngredients->save("Cardovelle Ingredients"));
    QVERIFY(!globals::theIngredients->isChanged());
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    const int egg = listRowOf(list, "egg");
    list->setCell(egg, 0, typed);
    w->ingredientListBox_CellLostFocus(egg, 0);
    QCOMPARE(globals::theIngredients->getIngredient(2), stored);
    QCOMPARE(list->cell(egg, 0), shown);
    // Text that is stored sets the mark even if it is the same: "egg" over "egg" counts as a
    // change. For the empty name and the marker, "stored" differs from "typed" and the mark stays
    // off.
    QCOMPARE(globals::theIngredients->isChanged(), stored == typed);
    w->doOpen();
    QCOMPARE(w->ingredientListBox()->columnTexts(0).contains(stored), true);
}

void IngredientsWindowTest::selectionDrivesButtonsAndAlternates()
{
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    list->selectRow(listRowOf(list, "egg"));
    QVERIFY(w->RemoveIngredientButton()->isEnabled());
    QVERIFY(w->addAlternate()->isEnabled());
    // The window remembers the list row here, not the dictionary row.
    QCOMPARE(w->selectedIngredient, qint64(listRowOf(list, "egg")));
    // The dictionary keeps alternates as one text, "eggs,hen's egg", which is split at the commas
    // into rows.
    QCOMPARE(w->alternatesList()->columnTexts(0), QStringList({ "eggs", "hen's egg" }));
    // Clearing the selection disables the buttons but leaves the alternates on view.
    list->clearRowSelection();
    QVERIFY(!w->RemoveIngredientButton()->isEnabled());
    QVERIFY(!w->addAlternate()->isEnabled());
    QCOMPARE(w->alternatesList()->rowCount(), 2);
    // An entry without alternates shows none.
    list->selectRow(listRowOf(list, "flour"));
    QCOMPARE(w->alternatesList()->rowCount(), 0);
    // Refilling drops the selection and the alternates.
    list->selectRow(listRowOf(list, "egg"));
    w->doOpen();
    QCOMPARE(w->ingredientListBox()->selectedRow(), -1);
    QCOMPARE(w->alternatesList()->rowCount(), 0);
    QVERIFY(!w->RemoveIngredientButton()->isEnabled());
}

void IngredientsWindowTest::alternatesFollowTheEntrysOwnRow()
{
    // butter (row 3) renamed to a name that row 2 already has.
    globals::theIngredients->update(3, "EGG");
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    // The entry is looked up by its hidden dictionary row, since "egg" and "EGG" are the same name
    // but for letter case.
    int second = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->cell(r, 1) == "3")
            second = r;
    QVERIFY(second >= 0);
    list->selectRow(second);
    QCOMPARE(w->alternatesList()->rowCount(), 0); // its own (none), not row 2's
    w->doAddAlternate();
    QLineEdit *editor = cellEditor(w->alternatesList());
    QVERIFY(editor);
    editor->setText("yolk");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The new alternate lands on row 3. A lookup by name that ignored case could have written it
    // to row 2, whose alternates must stay as they were.
    QCOMPARE(globals::theIngredients->getAlternates(3), QString("yolk"));
    QCOMPARE(globals::theIngredients->getAlternates(2), QString("eggs,hen's egg"));
}

void IngredientsWindowTest::alternatesEditing()
{
    globals::theIngredients->updateAlternate(0, "meal,,atta");
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    DictionaryListBox *alternates = w->alternatesList();
    list->selectRow(listRowOf(list, "flour"));
    // The doubled comma gives an empty row in the middle, which sets up the write-back below.
    QCOMPARE(alternates->columnTexts(0), QStringList({ "meal", "", "atta" }));
    // A write-back drops the empty row and keeps the order.
    alternates->setCell(0, 0, "Meal");
    // The handler writes back all rows of the list, not just the edited one: "Meal", "" and "atta"
    // become "Meal,atta".
    w->alternatesList_CellLostFocus(0, 0);
    QCOMPARE(globals::theIngredients->getAlternates(0), QString("Meal,atta"));
    // "+" then ending the edit without typing stores nothing new and leaves no row.
    w->addAlternate_Action();
    QLineEdit *editor = cellEditor(alternates);
    QVERIFY(editor);
    // The empty row dropped from the dictionary is still on view, so the list has Meal, blank,
    // atta and the new row. Ending the edit untyped takes away the new one and leaves three.
    QCOMPARE(alternates->rowCount(), 4);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(globals::theIngredients->getAlternates(0), QString("Meal,atta"));
    QCOMPARE(alternates->rowCount(), 3);
    // A comma typed into a new alternate is stored as typed and shows as two rows later.
    w->addAlternate_Action();
    editor = cellEditor(alternates);
    QVERIFY(editor);
    editor->setText("farina, semolina");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(globals::theIngredients->getAlternates(0), QString("Meal,atta,farina, semolina"));
    // Selecting another entry and coming back fills the alternates from the dictionary again,
    // which is when the typed comma splits the text. The blank before "semolina" is kept.
    list->selectRow(listRowOf(list, "sugar"));
    list->selectRow(listRowOf(list, "flour"));
    QCOMPARE(alternates->columnTexts(0), QStringList({ "Meal", "atta", "farina", " semolina" }));
    // Double-clicking a cell edits the clicked one.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::mouseDClick(alternates->viewport(), Qt::LeftButton, {},
                       alternates->visualRect(alternates->cellIndex(1, 0)).center());
    QCOMPARE(w->altClickRow, qint64(1));
    QVERIFY(cellEditor(alternates));
    QCOMPARE(cellEditor(alternates)->selectedText(), QString("atta"));
}

// "+" makes the new row current: once its name is typed the keys go on from it, not
// from the row that was current before.
void IngredientsWindowTest::anAlternateAddedIsTheCurrentRow()
{
    globals::theIngredients->updateAlternate(0, "meal,atta");
    IngredientsWindow *w = openWindow();
    DictionaryListBox *alternates = w->alternatesList();
    w->ingredientListBox()->selectRow(listRowOf(w->ingredientListBox(), "flour"));
    // The current row is set to 0 on purpose: had "+" left it there, the checks for row 2 and
    // "farina" would fail.
    alternates->setCurrentIndex(alternates->cellIndex(0, 0));
    w->addAlternate_Action();
    QLineEdit *editor = cellEditor(alternates);
    QVERIFY(editor);
    QCOMPARE(alternates->currentRow(), 2);
    editor->setText("farina");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(globals::theIngredients->getAlternates(0), QString("meal,atta,farina"));
    QCOMPARE(alternates->cell(alternates->currentRow(), 0), QString("farina"));
}

void IngredientsWindowTest::alternatesRemoveAndSelectAll()
{
    globals::theIngredients->updateAlternate(0, "a,b,c,d,e");
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    DictionaryListBox *alternates = w->alternatesList();
    list->selectRow(listRowOf(list, "flour"));
    QVERIFY(!w->removeAlternate()->isEnabled());
    // In this list selectRow adds to the selection, so b and d are both selected.
    alternates->selectRow(1);
    alternates->selectRow(3);
    QVERIFY(w->removeAlternate()->isEnabled());
    w->removeAlternate_Action();
    // Removing by stale row numbers would go wrong: with b gone, row 3 is e, and the result would
    // be a,c,d instead of a,c,e.
    QCOMPARE(globals::theIngredients->getAlternates(0), QString("a,c,e"));
    QCOMPARE(alternates->columnTexts(0), QStringList({ "a", "c", "e" }));

    // Select All through the menu command, with the window in front.
    ApplicationCommands::bindApplicationHandlers();
    // The command acts on the front window, so the dictionary has to be in front before the
    // dispatch.
    WindowRegistry::instance().bringToFront(w);
    QCOMPARE(CommandRouter::instance().dispatch("EditSelectAll"), CommandRouter::Route::Application);
    for (int r = 0; r < alternates->rowCount(); ++r)
        QVERIFY(alternates->isRowSelected(r));
    // Select All fills the alternates' selection and leaves the ingredient list alone, so flour is
    // still the entry whose alternates are removed next.
    QCOMPARE(list->selectedRow(), listRowOf(list, "flour"));
    w->removeAlternate_Action();
    QCOMPARE(globals::theIngredients->getAlternates(0), QString());
    QVERIFY(!w->removeAlternate()->isEnabled());
}

void IngredientsWindowTest::typeAhead()
{
    // Sorted with the starting entries, the list reads butter, egg, flour, saffron, sage, sal,
    // salt, sugar, yeast.
    for (const char *name : { "salt", "sage", "sal", "saffron", "yeast" })
        globals::theIngredients->add(name);
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    list->setFocus();
    auto selected = [&] { return list->cell(list->selectedRow(), 0); };

    QTest::keyClick(list, Qt::Key_S);
    // The selection goes to the first entry that does not sort before the typed text: "s" gives
    // saffron, "sal" gives sal, and "salt" moves on to salt.
    QCOMPARE(selected(), QString("saffron"));
    m_fixture.clock->advanceTicks(10);
    QTest::keyClick(list, Qt::Key_A);
    m_fixture.clock->advanceTicks(10);
    QTest::keyClick(list, 'L'); // letter case ignored
    // The letters are gathered as typed, capital included; case is ignored only when they are
    // compared with the names.
    QCOMPARE(w->entryString(), QString("saL"));
    QCOMPARE(selected(), QString("sal"));
    m_fixture.clock->advanceTicks(10);
    QTest::keyClick(list, Qt::Key_T);
    QCOMPARE(selected(), QString("salt"));
    // A pause starts a new word; a blank neither extends nor restarts it.
    m_fixture.clock->advanceTicks(31);
    QTest::keyClick(list, Qt::Key_E);
    QCOMPARE(selected(), QString("egg"));
    m_fixture.clock->advanceTicks(10);
    QTest::keyClick(list, Qt::Key_Space);
    m_fixture.clock->advanceTicks(10);
    QTest::keyClick(list, Qt::Key_G);
    // E and G are 20 ticks apart with the blank between them, and the word is "eg", without the
    // blank. After the pause of 31 ticks the earlier "salt" was dropped.
    QCOMPARE(w->entryString(), QString("eg"));
    // Text that sorts after every entry selects the last one (Qt's own search would not).
    m_fixture.clock->advanceTicks(60);
    QTest::keyClicks(list, "zzz");
    QCOMPARE(selected(), QString("yeast"));
    // Refilling the list begins a new word at once.
    w->doOpen();
    // The clock has not moved since "zzz", so without the refill this key would have made the word
    // "zzzb".
    QTest::keyClick(list, Qt::Key_B);
    QCOMPARE(w->entryString(), QString("b"));
    QCOMPARE(selected(), QString("butter"));
    QCOMPARE(w->lastKeyTime(), m_fixture.clock->ticks());
}

void IngredientsWindowTest::typeAheadLeavesCellEditorsAlone()
{
    IngredientsWindow *w = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    DictionaryListBox *list = w->ingredientListBox();
    const int sugar = listRowOf(list, "sugar");
    list->editCell(sugar, 0);
    QLineEdit *editor = cellEditor(list);
    QVERIFY(editor);
    // Had these keys reached the type-ahead, "b" would have selected butter; an empty entryString
    // and no selected row show that they stayed in the editor.
    QTest::keyClicks(editor, "brown");
    QCOMPARE(w->entryString(), QString());
    QCOMPARE(list->selectedRow(), -1);
    QCOMPARE(editor->text(), QString("brown"));
}

void IngredientsWindowTest::typeAheadOnEmptyListDoesNothing()
{
    // Replaced before the window opens, because the list is filled on opening.
    globals::theIngredients = std::make_shared<ingredientList>();
    IngredientsWindow *w = openWindow();
    QCOMPARE(w->ingredientListBox()->rowCount(), 0);
    // False means that the key was not taken; with no entry to select, the letter is not gathered
    // either.
    QCOMPARE(w->Event_KeyDown("s"), false);
    QCOMPARE(w->entryString(), QString());
    QCOMPARE(w->ingredientListBox()->selectedRow(), -1);
}

void IngredientsWindowTest::heightIsFittedOnce()
{
    IngredientsWindow *w = openWindow();
    // The fit waits for the first activation, so the flag is still set on a window that has just
    // been opened.
    QVERIFY(w->resizeWindowNeeded);
    const int rowHeight = w->ingredientListBox()->measuredRowHeight();
    QVERIFY(rowHeight > 0);
    // The factor is the number of entries less one, here 4 - 1 = 3.
    QCOMPARE(w->listboxSizeRequired, qint64(46 + 3 * rowHeight));
    const int bar = w->menuBar()->height();
    w->Event_Activate();
    QVERIFY(!w->resizeWindowNeeded);
    // 142 + (n - 1) * h, at least the minimum height.
    QCOMPARE(w->height(), qMax(142 + 3 * rowHeight + bar, w->minimumHeight()));
    // Later activations leave a height the user set.
    w->resize(w->width(), 600);
    // With the flag cleared this activation must leave the height of 600 alone.
    w->Event_Activate();
    QCOMPARE(w->height(), 600);

    // Many entries: the room below the window's top on its screen limits the height.
    for (int i = 0; i < 100; ++i)
        globals::theIngredients->add(QStringLiteral("spice %1").arg(i));
    // The fit is done once per window, so the long list needs a newly opened one.
    w->close();
    QApplication::processEvents();
    IngredientsWindow *again = openWindow();
    again->move(100, 400);
    // move places the frame while geometry leaves the frame out, so the top is read back instead
    // of being taken as 400.
    const int contentsTop = again->geometry().top(); // below the frame's top edge
    again->Event_Activate();
    // Its top stays; with its frame, the whole window ends at the screen's bottom.
    QCOMPARE(again->geometry().top(), contentsTop);
    // bottom() is the last row of pixels inside the frame, hence the + 1 to reach the screen's
    // lower edge at 900.
    QCOMPARE(again->frameGeometry().bottom() + 1, 900);
}

void IngredientsWindowTest::removalPatchesEveryHolder()
{
    // The window is never handed this editor; the removal has to find it by itself.
    auto *editor = new EditorStandIn;
    App::instance()->applicationClipboard->addRecipeToClipboard(makeCake());
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    list->selectRow(listRowOf(list, "sugar"));

    ScriptedPromptService prompts;
    QString warning;
    // Queued before the click, because the sheet is answered while that click is still being
    // handled.
    prompts.answerDialog([&](QDialog *dialog) {
        auto *sheet = qobject_cast<ConfirmDeleteIngrWindow *>(dialog);
        // If another dialog turns up it is rejected, so nothing is deleted and the checks below
        // fail instead of a null pointer being used.
        if (!sheet)
            return int(QDialog::Rejected);
        // Copied out while the sheet is open, as it need not outlast the removal.
        warning = sheet->warning()->text();
        sheet->deleteIngrButton()->click();
        return sheet->result();
    });
    w->RemoveIngredientButton()->click();

    QCOMPARE(prompts.lastPrompt().title, QString("Delete Ingredient"));
    QVERIFY(prompts.lastPrompt().sheet);
    QCOMPARE(warning, QString("Are you sure you want to delete the ingredient 'sugar'?  Any recipes that use this "
                              "ingredient will have it removed from their ingredient lists.  You cannot Undo this "
                              "action."));
    QCOMPARE(w->ingredientToDelete, QString("sugar"));
    // This is the dictionary row, 1; in the sorted list sugar was row 3.
    QCOMPARE(w->ingredientNumToDelete, qint64(1));
    QCOMPARE(globals::theIngredients->getIngredient(1), QString());
    QCOMPARE(list->columnTexts(0), QStringList({ "butter", "egg", "flour" }));
    QCOMPARE(list->selectedRow(), -1);
    const auto cake = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Cake"));
    for (const auto &recipe : { cake, App::instance()->applicationClipboard->getRecipe(0), editor->localRecipe,
                                editor->undoState, editor->redoState }) {
        // Both sugar lines are marked -2, while the egg line keeps row 2 and the unit of the first
        // stays 0: only the ingredient of matching lines is written.
        QCOMPARE(line(*recipe, 1).name, qint64(-2));
        QCOMPARE(line(*recipe, 2).name, qint64(-2));
        QCOMPARE(line(*recipe, 3).name, qint64(2));
        QCOMPARE(line(*recipe, 1).measure, qint64(0));
    }
    QCOMPARE(editor->refreshes, 1);
}

void IngredientsWindowTest::dontDeleteChangesNothing()
{
    QVERIFY(globals::theIngredients->save("Cardovelle Ingredients"));
    IngredientsWindow *w = openWindow();
    DictionaryListBox *list = w->ingredientListBox();
    const int sugar = listRowOf(list, "sugar");
    list->selectRow(sugar);
    ScriptedPromptService prompts;
    prompts.answerDialog([](QDialog *dialog) {
        auto *sheet = qobject_cast<ConfirmDeleteIngrWindow *>(dialog);
        // Return presses the default button, "Don't Delete".
        QTest::keyClick(sheet, Qt::Key_Return);
        return sheet->result();
    });
    // The action name is given in lower case here and with capitals in
    // removalWithoutSelectionDoesNothing; both are accepted.
    w->ingredientListBox_ContextualMenuAction("remove ingredient");
    // Shows that the sheet did come up and was answered; without this the test would also pass if
    // the action had done nothing.
    QCOMPARE(prompts.pendingAnswers(), 0);
    QCOMPARE(globals::theIngredients->getIngredient(1), QString("sugar"));
    QVERIFY(!globals::theIngredients->isChanged());
    QCOMPARE(list->selectedRow(), sugar);
    const auto cake = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Cake"));
    QCOMPARE(line(*cake, 1).name, qint64(1));
}

void IngredientsWindowTest::removalWithoutSelectionDoesNothing()
{
    IngredientsWindow *w = openWindow();
    ScriptedPromptService prompts; // fails the test on any prompt
    // The menu action counts as handled even with no row selected, but it must raise no sheet.
    QVERIFY(w->ingredientListBox_ContextualMenuAction("Remove Ingredient"));
    w->doDeleteIngredient();
    QVERIFY(prompts.prompts().isEmpty());
    QCOMPARE(globals::theIngredients->getIngredient(0), QString("flour"));
    QCOMPARE(globals::theIngredients->getIngredient(3), QString("butter"));
}

void IngredientsWindowTest::removalStopsWhenTheWindowCloses()
{
    IngredientsWindow *w = openWindow();
    w->ingredientListBox()->selectRow(listRowOf(w->ingredientListBox(), "egg"));
    ScriptedPromptService prompts;
    // The window closes while its sheet is open, yet the sheet still answers Accepted. The removal
    // has to notice that its window is gone before acting on the answer, so egg stays in row 2.
    prompts.answerDialog([w](QDialog *) {
        w->close();
        return int(QDialog::Accepted);
    });
    w->doDeleteIngredient();
    QCOMPARE(globals::theIngredients->getIngredient(2), QString("egg"));
}

void IngredientsWindowTest::menuStatesWhileInFront()
{
    IngredientsWindow *w = openWindow();
    // The count is compared with its value from before the call, so assertions that failed earlier
    // do not matter here.
    const int failed = AppCore::failedAssertions();
    // Find Again is expected to be enabled with this state: a search text is set and
    // searchAllAtOnce is off.
    globals::searchAllAtOnce = false;
    globals::searchString = "soup";
    w->enableMenuItems();
    const auto states = theMenuBar::instance().enabledStates();
    QCOMPARE(AppCore::failedAssertions(), failed);
    QVERIFY(states.value("EditSelectAll"));
    QVERIFY(states.value("EditFindAgain"));
    QVERIFY(states.value("RecipesNewRecipe"));
    QVERIFY(!states.value("EditUndo"));
    QVERIFY(!states.value("RecipesEditRecipe"));
    // With no book at all enableMenuItems must still run, and the commands that need a book, New
    // Recipe and Import Recipes, go off.
    globals::theRecipes.reset();
    w->enableMenuItems();
    QVERIFY(!theMenuBar::instance().enabledStates().value("RecipesNewRecipe"));
    QVERIFY(!theMenuBar::instance().enabledStates().value("FileImportRecipes"));
}

void IngredientsWindowTest::closingShowsTheMainWindowWhenNothingElseIsOpen()
{
    QWidget mainWindow;
    // Registered but never shown by the test, so if it becomes visible the closing dictionary
    // window has shown it.
    WindowRegistry::instance().registerWindow(&mainWindow, WindowKind::Document, "recipesWindow");
    IngredientsWindow *w = openWindow();
    QWidget other;
    other.show();
    WindowRegistry::instance().registerWindow(&other, WindowKind::Document, "viewWindow");
    w->close();
    QVERIFY(!mainWindow.isVisible());
    // The other window stays registered and is merely hidden, so it is being visible that counts,
    // not being registered.
    other.hide();
    w = openWindow();
    w->close();
    QVERIFY(mainWindow.isVisible());
    // Both widgets are locals, so they leave the registry before they are destroyed.
    WindowRegistry::instance().unregisterWindow(&mainWindow);
    WindowRegistry::instance().unregisterWindow(&other);
}

CV_APP_TEST_MAIN(IngredientsWindowTest)
#include "tst_ingredientswindow.moc"
