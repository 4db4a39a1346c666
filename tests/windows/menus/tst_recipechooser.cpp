// The recipe chooser "Select a Recipe" on its own: what it shows when it opens, what it
// hands back through addListRecipes and addListRecipeQty however it closes, its search
// box, its two-line rows while sources are shown, and type-ahead in its list (never in
// its text fields).

#include "AppTestMain.h"
#include "FakeAlertSound.h"
#include "FakeScreenService.h"
#include "FakeTickClock.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "platform/ClipboardService.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/theMenuBar.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/RecipeListModel.h"
#include "windows/menus/recipeSelectWind.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

using namespace globals;

namespace {

// The recipe goes into the global book, so theRecipes must already exist, as init() arranges.
// Source and course may be left out and are then empty; of the courses only the first is set.
void addRecipe(const QString &title, const QString &source = {}, const QString &course = {})
{
    auto recipe = std::make_shared<recipeClass>();
    recipe->setTitle(title);
    recipe->itsSource = source;
    recipe->itsCourse1 = course;
    theRecipes->addRecipe(recipe);
}

// Reads what the list box is showing, from top to bottom, so recipes narrowed away by the search
// or the course are absent and the order is the one on screen.
QStringList titles(const RecipeListBox *list)
{
    QStringList out;
    for (int row = 0; row < list->rowCount(); ++row)
        out << list->rowTitle(row);
    return out;
}

// The chooser's answer ends at the first empty entry of addListRecipes, so reading stops there and
// whatever lies behind it is ignored. An empty first entry means nothing was chosen.
QStringList handedBack()
{
    QStringList out;
    for (const QString &title : addListRecipes) {
        if (title.isEmpty())
            break;
        out << title;
    }
    return out;
}

// Select adds to the selection instead of replacing it, so the old selection is cleared first and
// each row then joins the ones before. The rows are selected in the order given, which lets a test
// choose them out of list order.
void selectRows(RecipeListBox *list, const QList<int> &rows)
{
    list->clearSelection();
    for (int row : rows)
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Every test works on the same three recipes, which the unfiltered list shows as row 0 Bread, row
// 1 Cake and row 2 Fudge. The row numbers used throughout rest on that order.
class tst_recipechooser : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    // Type-ahead depends on the time between keys, so the tests move this clock by hand instead of
    // waiting.
    std::unique_ptr<FakeTickClock> m_clock;
    std::unique_ptr<FakeScreenService> m_screens;
    // Becomes null by itself when the window is destroyed, so a test may delete the chooser
    // halfway and cleanup() can still delete what is left.
    QPointer<recipeSelectWind> m_chooser;

    // The quantity is the caller's question: with 0 the chooser hides its quantity field, with 1
    // it shows the field holding 1. Both globals are set before the window is made. The planted
    // "left over" makes it visible whether opening clears the previous answer.
    recipeSelectWind *open(qint64 quantity)
    {
        addListRecipeQty = quantity;
        addListRecipes[0] = QStringLiteral("left over");
        m_chooser = recipeSelectWind::instance();
        m_chooser->show();
        return m_chooser;
    }

private slots:
    // The menu bar is made once, ahead of all tests; the last test reads its enabled states.
    void initTestCase() { theMenuBar::instance(); }

    // QtTest runs this before each test and each data row. The globals are filled after the reset,
    // and the recipes come last because addRecipe() writes into the book made just above.
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        m_clock = std::make_unique<FakeTickClock>();
        // A single screen of known size makes the expected window position a fixed number: 1440
        // wide, so the middle lies at about x = 720.
        m_screens = std::make_unique<FakeScreenService>(
            QList<ScreenInfo>{FakeScreenService::screen(QRect(0, 0, 1440, 900), 0)});
        resetToStartValues();
        thePreferences = std::make_shared<preferencesClass>();
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        theRecipes = std::make_shared<recipeList>();
        theRecipes->init();
        // The recipes are added out of alphabetical order, so a sorted list can be told from one
        // in book order. Bread has no source, and two of the three share a course, which the
        // narrowing test needs.
        addRecipe(QStringLiteral("Fudge"), QStringLiteral("Aunt May"), QStringLiteral("Dessert"));
        addRecipe(QStringLiteral("Bread"), QString(), QStringLiteral("Bread"));
        addRecipe(QStringLiteral("Cake"), QStringLiteral("Grandma"), QStringLiteral("Dessert"));
    }

    void cleanup()
    {
        delete m_chooser.data();
        resetToStartValues();
        m_screens.reset();
        m_clock.reset();
        m_folders.reset();
    }

    void itOpensOnEveryRecipeAndForgetsTheLastAnswer()
    {
        recipeSelectWind *c = open(0);
        QCOMPARE(c->windowTitle(), QStringLiteral("Select a Recipe"));
        QCOMPARE(titles(c->recipeSelectField()), QStringList({"Bread", "Cake", "Fudge"}));
        QCOMPARE(c->filterMenu()->currentText(), QStringLiteral("All"));
        QVERIFY(c->theSelectSearchField()->text().isEmpty());
        QVERIFY(!c->cancelSelectSearchCanvas()->isVisibleTo(c));
        QVERIFY(!c->selectAddButton()->isEnabled());
        QVERIFY(!c->selectQtyField()->isVisibleTo(c) && !c->selectQtyLabel()->isVisibleTo(c));
        QCOMPARE(addListRecipes[0], QString());
        // Shown at its size, in the middle of the screen.
        QCOMPARE(c->size(), QSize(614, 428));
        // Two pixels of play allow for whole-number rounding: QRect puts the centre of 0 to 1439
        // at 719, not 720.
        QVERIFY(qAbs(c->frameGeometry().center().x() - 720) <= 2);
    }

    void addHandsBackTheSelectedTitlesInListOrder()
    {
        recipeSelectWind *c = open(0);
        selectRows(c->recipeSelectField(), {2, 0, 1});
        QVERIFY(c->selectAddButton()->isEnabled());
        c->selectAddButton()->click();
        // With sources shown the titles come without them.
        QCOMPARE(handedBack(), QStringList({"Bread", "Cake", "Fudge"}));
        // The entry after the last title must be empty, since that is how a reader finds the end
        // of the answer.
        QCOMPARE(addListRecipes[3], QString());
        QCOMPARE(addListRecipeQty, qint64(0));
        QCOMPARE(c->result(), int(QDialog::Accepted));
    }

    void theQuantityIsTakenOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("12") << "12" << qint64(12);
        // An emptied field counts as 0, not as the 1 it was opened with.
        QTest::newRow("emptied") << "" << qint64(0);
        QTest::newRow("five digits") << "99999" << qint64(99999);
    }

    void theQuantityIsTakenOnlyWhenAsked()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, quantity);
        // Opened with 1, which none of the data rows expects back, so a quantity left untouched
        // would show up as a failure.
        recipeSelectWind *c = open(1);
        QVERIFY(c->selectQtyField()->isVisibleTo(c));
        QCOMPARE(c->selectQtyField()->text(), QStringLiteral("1"));
        c->selectQtyField()->setText(typed);
        // Add with nothing selected still takes the quantity.
        c->selectAddButton_Action();
        QCOMPARE(handedBack(), QStringList());
        QCOMPARE(addListRecipeQty, quantity);
    }

    // The quantity is a number of copies, typed key by key: a "," or "." is refused
    // and the alert tells it, and so are the digits typed straight on after it, so
    // "1,5" never becomes 15 copies, nor "1 / 2" twelve. A paste is
    // refused whole, and told the same way; control characters never come in.
    void aDecimalMarkInTheQuantityIsRefusedAloud_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Beeps are counted per refused key, but only once for a refused paste. Typing "1,5" gives
        // two: one for the comma, one for the 5 after it.
        QTest::addColumn<int>("beeps");
        QTest::newRow("comma") << "typed" << "1,5" << "1" << 2;
        QTest::newRow("point") << "typed" << "2.5" << "2" << 2;
        // The first space is refused, and so are the slash, the second space and the 2 that follow
        // it: four beeps, and only the 1 stays.
        QTest::newRow("a fraction") << "typed" << "1 / 2" << "1" << 4;
        QTest::newRow("a letter first") << "typed" << "x12" << "" << 3;
        QTest::newRow("digits") << "typed" << "12" << "12" << 0;
        QTest::newRow("past five digits") << "typed" << "123456" << "12345" << 1;
        QTest::newRow("comma pasted") << "pasted" << "1,5" << "" << 1;
        QTest::newRow("digits pasted") << "pasted" << "12" << "12" << 0;
        // The literal is in two pieces because a \x escape takes in all hex digits that follow;
        // written together, the 2 would become part of the escape.
        QTest::newRow("digits and a bell pasted") << "pasted" << "1\x07" "2" << "12" << 0;
        QTest::newRow("past five digits pasted") << "pasted" << "123456" << "" << 1;
        // A spreadsheet's cell is copied with a line end after it.
        QTest::newRow("a spreadsheet cell pasted") << "pasted" << "3\n" << "3" << 0;
        // Once the line end is dropped no digit remains, so this paste is refused with a beep,
        // unlike "3\n", which leaves a 3.
        QTest::newRow("a line end alone pasted") << "pasted" << "\r\n" << "" << 1;
    }
    void aDecimalMarkInTheQuantityIsRefusedAloud()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        FakeAlertSound sound;
        recipeSelectWind *c = open(1);
        QLineEdit *qty = c->selectQtyField();
        // The field opens holding 1; without clearing it, the expected texts would have to include
        // that digit.
        qty->clear();
        qty->setFocus();
        QToolTip::hideText();
        if (how == QLatin1String("typed")) {
            QTest::keyClicks(qty, typed);
        } else {
            // The text goes onto the clipboard and comes in by Ctrl+V, so it takes the field's own
            // way of pasting.
            ClipboardService::instance()->setText(typed);
            QTest::keyClick(qty, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(qty->text(), shown);
        QCOMPARE(sound.beeps(), beeps);
        QCOMPARE(QToolTip::isVisible(), beeps > 0);
        if (beeps > 0)
            QCOMPARE(QToolTip::text(), QStringLiteral("Type a whole number of up to five digits."));
        QToolTip::hideText();
    }

    // Unlike Add, a double-click ignores the quantity field: 7 is typed, yet the global keeps the
    // 1 it was opened with.
    void aDoubleClickHandsBackOneTitleAndLeavesTheQuantity()
    {
        recipeSelectWind *c = open(1);
        c->selectQtyField()->setText(QStringLiteral("7"));
        RecipeListBox *list = c->recipeSelectField();
        // visualRect() answers in viewport coordinates, and item views take their mouse events on
        // the viewport, so the clicks are sent there and not to the list itself.
        const QPoint cake = list->visualRect(list->model()->index(1, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cake);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cake);
        QCOMPARE(handedBack(), QStringList{"Cake"});
        QCOMPARE(addListRecipeQty, qint64(1));
        QCOMPARE(c->result(), int(QDialog::Accepted));
    }

    void aDoubleClickBelowTheRowsChoosesNothing()
    {
        recipeSelectWind *c = open(0);
        RecipeListBox *list = c->recipeSelectField();
        // The point is five pixels above the bottom edge, which three rows must not reach for this
        // test to mean anything.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, list->viewport()->height() - 5));
        QCOMPARE(handedBack(), QStringList());
        QVERIFY(c->isVisible());
    }

    // A row is selected first, so the empty answer comes from cancelling and not from having
    // nothing to give. The quantity stays the caller's 3.
    void cancelHandsBackNothing()
    {
        recipeSelectWind *c = open(3);
        selectRows(c->recipeSelectField(), {0});
        c->selectCancelButton()->click();
        QCOMPARE(handedBack(), QStringList());
        QCOMPARE(addListRecipeQty, qint64(3));
        QCOMPARE(c->result(), int(QDialog::Rejected));
    }

    void theSearchAndTheCourseNarrowTheList()
    {
        recipeSelectWind *c = open(0);
        QTest::keyClicks(c->theSelectSearchField(), QStringLiteral("b"));
        QVERIFY(c->cancelSelectSearchCanvas()->isVisibleTo(c));
        QCOMPARE(titles(c->recipeSelectField()), QStringList({"Bread"}));
        // The course keeps the search text: both narrow.
        c->filterMenu()->setCurrentIndex(c->filterMenu()->findText(QStringLiteral("Dessert")));
        // Bread matches the "b" but is no dessert, and neither dessert matches, so nothing is
        // left.
        QCOMPARE(titles(c->recipeSelectField()), QStringList());
        QTest::keyClick(c->theSelectSearchField(), Qt::Key_Backspace);
        QVERIFY(!c->cancelSelectSearchCanvas()->isVisibleTo(c));
        // No title holds this word; Cake is found by its source "Grandma", which also shows that
        // case does not matter.
        QTest::keyClicks(c->theSelectSearchField(), QStringLiteral("grandma"));
        QCOMPARE(titles(c->recipeSelectField()), QStringList({"Cake"}));
        // The clear picture empties the search and puts the focus in the list.
        QTest::mousePress(c->cancelSelectSearchCanvas(), Qt::LeftButton);
        QVERIFY(c->theSelectSearchField()->text().isEmpty());
        QVERIFY(!c->cancelSelectSearchCanvas()->isVisibleTo(c));
        // Only the search was cleared. The course is still Dessert, so Bread stays away.
        QCOMPARE(titles(c->recipeSelectField()), QStringList({"Cake", "Fudge"}));
    }

    void withSourcesShownTheRowsAreTwoLinesHigh()
    {
        recipeSelectWind *c = open(0);
        RecipeListBox *list = c->recipeSelectField();
        QVERIFY(list->recipeModel()->detailMode());
        QCOMPARE(list->rowHeight(0), RecipeListBox::kDetailRowHeight);
        // The row's text is title and source run together with nothing between, while rowTitle()
        // gives the title alone.
        QCOMPARE(list->rowText(1), QStringLiteral("CakeGrandma"));
        delete m_chooser.data();

        // Changed while no chooser exists, so the next one opens under the new setting.
        thePreferences->showSource = false;
        c = open(0);
        QVERIFY(!c->recipeSelectField()->recipeModel()->detailMode());
        QCOMPARE(c->recipeSelectField()->rowText(1), QStringLiteral("Cake"));
    }

    void lettersTypedInTheListSelectTheFirstRecipeAtOrAfterThem()
    {
        recipeSelectWind *c = open(0);
        RecipeListBox *list = c->recipeSelectField();
        list->setFocus();
        c->activateWindow();
        // Focus may arrive only after the window system has activated the window, so this waits
        // for it before sending keys.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        QTest::keyClick(list, Qt::Key_B);
        QCOMPARE(list->selectedRowNumbers(), QList<int>{0});
        // A pause of 30 ticks still continues the typed text, so the next key makes "bz"; after 31
        // ticks, as further down, the text starts afresh.
        m_clock->advanceTicks(30);
        QTest::keyClick(list, Qt::Key_Z); // "bz": after Bread, Cake
        QCOMPARE(list->selectedRowNumbers(), QList<int>{1});
        m_clock->advanceTicks(31);
        QTest::keyClick(list, Qt::Key_Z); // "z" alone: after every row, the last
        QCOMPARE(list->selectedRowNumbers(), QList<int>{2});
        QCOMPARE(c->entryString(), QStringLiteral("z"));

        // Typed in the search field they only search.
        c->theSelectSearchField()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c->theSelectSearchField()));
        m_clock->advanceTicks(31);
        // The clock has moved on since the last key in the list, so a key counted as type-ahead
        // would change this time.
        const qint64 lastKey = c->lastKeyTime();
        QTest::keyClick(c->theSelectSearchField(), Qt::Key_C);
        QCOMPARE(c->lastKeyTime(), lastKey);
        QCOMPARE(c->theSelectSearchField()->text(), QStringLiteral("c"));
        QCOMPARE(titles(c->recipeSelectField()), QStringList({"Cake"}));
        QCOMPARE(c->recipeSelectField()->selectedRowCount(), 0);
        // Nor in the quantity field, whose check turns letters away.
        delete m_chooser.data();
        c = open(1);
        c->activateWindow();
        c->selectQtyField()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c->selectQtyField()));
        QTest::keyClick(c->selectQtyField(), Qt::Key_F);
        QCOMPARE(c->recipeSelectField()->selectedRowCount(), 0);
        // The chooser is a new one, so its type-ahead text must still be empty after the F; had
        // the key reached the list's search, Fudge would be selected.
        QCOMPARE(c->entryString(), QString());
    }

    void onlyTheTextCommandsAreOn()
    {
        recipeSelectWind *c = open(0);
        c->enableMenuItems();
        const auto states = theMenuBar::instance().enabledStates();
        QVERIFY(states.value("EditCut") && states.value("EditSelectAll"));
        QVERIFY(!states.value("RecipesManageMenus") && !states.value("FilePrint") && !states.value("EditFind"));
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file and
// not in a header.
CV_APP_TEST_MAIN(tst_recipechooser)
#include "tst_recipechooser.moc"
