/*
 * Exercises the preparation methods window against a small dictionary that init() builds anew for
 * each case, on top of the shared fixture. The tests edit or select in the list, call the window's
 * handlers directly and then compare the list, the dictionary and the recipe lines that refer to
 * it. List positions follow the sorted names, while handlers and recipes meet in dictionary rows,
 * held as text in the list's second column. A test that needs other entries changes the dictionary
 * before it opens the window.
 */
#include "AppTestMain.h"
#include "DictionaryTestData.h"
#include "DictionaryWindowFixture.h"
#include "FakeScreenService.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "commands/theMenuBar.h"
#include "windows/dictionaries/ConfirmDeleteSheet.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/PreparationsWindow.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace dictionarytest;

class PreparationsWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsNamedEntriesWithTheirRows();
    void renameInPlace_data();
    void renameInPlace();
    void removeButtonFollowsTheSelection();
    void removalClearsThePreparationOfEveryLine();
    void menuStatesHaveNoSelectAll();
    void heightOfTwentyRows();

private:
    PreparationsWindow *openWindow();
    DictionaryWindowFixture m_fixture;
};

void PreparationsWindowTest::init()
{
    m_fixture.start();
    // Chopped in row 0, a blanked row 1, Diced in row 2 and Beaten in row 3.
    globals::thePreparations = std::make_shared<prepClass>();
    // The order of the names fixes their row numbers, which the recipe lines refer to. remove(1)
    // blanks its row without moving the others, so Diced stays row 2.
    for (const char *name : { "Chopped", "Sliced", "Diced", "Beaten" })
        globals::thePreparations->add(name);
    globals::thePreparations->remove(1);
}

void PreparationsWindowTest::cleanup()
{
    m_fixture.finish();
}

PreparationsWindow *PreparationsWindowTest::openWindow()
{
    PreparationsWindow *window = PreparationsWindow::sharedInstance();
    window->move(100, 50);
    return window;
}

void PreparationsWindowTest::listsNamedEntriesWithTheirRows()
{
    // This becomes row 4. It is listed although the blanked row 1 is not, so only a truly empty
    // name is left out, and it sorts first because a space precedes letters.
    globals::thePreparations->add("  "); // only blanks: listed
    PreparationsWindow *w = openWindow();
    QCOMPARE(w->windowTitle(), QString("Preparation Methods Dictionary"));
    QCOMPARE(w->Label1()->text(), QString("Double-click, F2 or Return edits an entry."));
    // The hint shows whole on its one line.
    QVERIFY(w->Label1()->fontMetrics().horizontalAdvance(w->Label1()->text()) <= w->Label1()->width());
    QCOMPARE(w->RemovePreparationButton()->text(), QString("Remove Preparation"));
    QCOMPARE(w->RemovePreparationButton()->toolTip(), QString("Click to remove the selected preparation method(s)."));
    // This window has no list of alternates, so the accessor gives null; code that handles both
    // kinds of dictionary window has to check for it.
    QVERIFY(!w->alternatesList());
    DictionaryListBox *list = w->PreparationsListBox();
    QCOMPARE(list->columnTexts(0), QStringList({ "  ", "Beaten", "Chopped", "Diced" }));
    QCOMPARE(list->columnTexts(1), QStringList({ "4", "3", "0", "2" }));
}

void PreparationsWindowTest::renameInPlace_data()
{
    // "typed" goes into the cell and "stored" is what dictionary row 2 must hold afterwards. They
    // differ only for empty input, which is not written.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("new name") << "Cubed" << "Cubed";
    QTest::newRow("empty keeps the name") << "" << "Diced";
    QTest::newRow("another entry's name") << "Chopped" << "Chopped";
    QTest::newRow("unchanged") << "Diced" << "Diced";
}

void PreparationsWindowTest::renameInPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Saving first clears the changed mark left by the entries init() added, so that isChanged()
    // below reports on the rename alone.
    QVERIFY(globals::thePreparations->save("Cardovelle Preparations"));
    PreparationsWindow *w = openWindow();
    DictionaryListBox *list = w->PreparationsListBox();
    const int diced = int(list->columnTexts(0).indexOf("Diced"));
    list->setCell(diced, 0, typed);
    w->PreparationsListBox_CellLostFocus(diced, 0);
    QCOMPARE(globals::thePreparations->getPrep(2), stored);
    // Any text that is not empty counts as a change, even "Diced" typed over "Diced"; empty input
    // leaves the dictionary unmarked.
    QCOMPARE(globals::thePreparations->isChanged(), !typed.isEmpty());
    QCOMPARE(list->cell(diced, 0), typed); // the row keeps its place and text until refilled
    // doOpen() fills the list again from the dictionary, so after empty input the blank cell gives
    // way to "Diced".
    w->doOpen();
    QVERIFY(list->columnTexts(0).contains(stored));
}

void PreparationsWindowTest::removeButtonFollowsTheSelection()
{
    PreparationsWindow *w = openWindow();
    QVERIFY(!w->RemovePreparationButton()->isEnabled());
    w->PreparationsListBox()->selectRow(1);
    QVERIFY(w->RemovePreparationButton()->isEnabled());
    w->PreparationsListBox()->clearRowSelection();
    QVERIFY(!w->RemovePreparationButton()->isEnabled());
}

void PreparationsWindowTest::removalClearsThePreparationOfEveryLine()
{
    // The book's Cake uses rows 0 (line 1), 1 (line 2) and 2 (line 3).
    PreparationsWindow *w = openWindow();
    DictionaryListBox *list = w->PreparationsListBox();
    // The position is looked up by name, because the sorted list need not match the dictionary's
    // order: Beaten is row 3 there but comes first here.
    list->selectRow(int(list->columnTexts(0).indexOf("Diced"))); // dictionary row 2
    ScriptedPromptService prompts;
    QString warning;
    prompts.answerDialog([&](QDialog *dialog) {
        auto *sheet = qobject_cast<ConfirmDeletePrepWindow *>(dialog);
        // Another kind of dialog is rejected and leaves the warning empty, so the comparison below
        // fails instead of a null pointer being used.
        if (!sheet)
            return int(QDialog::Rejected);
        warning = sheet->warning()->text();
        sheet->deletePrepButton()->click();
        return sheet->result();
    });
    w->RemovePreparationButton_Action();
    QCOMPARE(prompts.lastPrompt().title, QString("Delete Preparation Method"));
    QCOMPARE(warning, QString("Are you sure you want to delete the preparation method 'Diced'?  Any recipes that use "
                              "this method will no longer specify it in their ingredient lists.  You cannot Undo "
                              "this action."));
    QCOMPARE(w->prepNumToDelete, qint64(2));
    QCOMPARE(list->columnTexts(0), QStringList({ "Beaten", "Chopped" }));
    const auto cake = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Cake"));
    QCOMPARE(line(*cake, 3).prep, qint64(-1));
    QCOMPARE(line(*cake, 3).name, qint64(2));
    QCOMPARE(line(*cake, 3).qty, QString("3"));
    QCOMPARE(line(*cake, 1).prep, qint64(0));
}

void PreparationsWindowTest::menuStatesHaveNoSelectAll()
{
    PreparationsWindow *w = openWindow();
    // The window hands its states to the one shared menu bar, so they are read from there and not
    // from the window.
    w->enableMenuItems();
    const auto states = theMenuBar::instance().enabledStates();
    QVERIFY(!states.value("EditSelectAll"));
    QVERIFY(states.value("EditCopy"));
    QVERIFY(states.value("RecipesManageMenus"));
}

void PreparationsWindowTest::heightOfTwentyRows()
{
    globals::thePreparations = std::make_shared<prepClass>();
    for (int i = 0; i < 20; ++i)
        globals::thePreparations->add(QStringLiteral("method %1").arg(i, 2, 10, QLatin1Char('0')));
    PreparationsWindow *w = openWindow();
    const int h = w->PreparationsListBox()->measuredRowHeight();
    w->resizeWindowNeeded = true;
    w->Event_Activate();
    // Twenty rows count as nineteen row heights. With rows of 20 pixels the sum is 92 + 380 + 50 =
    // 522, plus the menu bar.
    QCOMPARE(w->height(), 2 * 46 + 19 * h + 50 + w->menuBar()->height());
    // Near the bottom of the screen the room left limits it.
    w->resizeWindowNeeded = true;
    w->move(100, 700);
    w->Event_Activate();
    // From y = 700 to the screen's end at 900 there are 200 pixels. If the minimum height is
    // larger it wins, and the window would then reach past the edge unless it moved up.
    QCOMPARE(w->height(), qMax(900 - 700, w->minimumHeight()));
    // Too tall for the room left, it is moved up: the whole window stays on the screen.
    QVERIFY(w->frameGeometry().bottom() < 900);
}

CV_APP_TEST_MAIN(PreparationsWindowTest)
#include "tst_preparationswindow.moc"
