// The menu planner driven as a user drives it, offscreen: menus made, named, renamed,
// deleted and dragged; recipes added through the chooser, removed and opened; Done; the
// context menus, the keys, the selection the recipe commands take, and the saved bounds.
// Every change must mark theMenus changed, and every command must act on the menu of
// its own row, also where two menus share a name.

#include "AppTestMain.h"
#include "MenuTestSupport.h"
#include "FakeScreenService.h"
#include "FakeTickClock.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/ApplicationCommands.h"
#include "commands/RecipeCommands.h"
#include "commands/RecipeSelection.h"
#include "commands/theMenuBar.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/menuClass.h"
#include "model/menuList.h"
#include "model/recipeClass.h"
#include "platform/WindowRegistry.h"
#include "windows/display/PrintCommands.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/menuWindow.h"
#include "windows/menus/recipeSelectWind.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace globals;
using namespace menutest;

namespace {

// Puts the recipe into theRecipes, so init() must have made the book first. Recipes with a source
// show it in brackets in the planner's rows.
std::shared_ptr<recipeClass> addRecipe(const QString &title, const QString &source = {})
{
    auto recipe = std::make_shared<recipeClass>();
    recipe->setTitle(title);
    recipe->itsSource = source;
    theRecipes->addRecipe(recipe);
    return recipe;
}

// Fills the slots in the order given and does not ask whether the book has the titles, which is
// how a test gets a menu with a missing recipe.
std::shared_ptr<menuClass> addMenu(const QString &name, const QStringList &titles = {})
{
    auto menu = theMenus->add(name);
    for (const QString &title : titles)
        menu->add(title);
    return menu;
}

// Reads what the list shows. Tests compare it with menuNames() to see that the window and theMenus
// agree after a change.
QStringList texts(const MenuPlannerList *list)
{
    return list->columnTexts(0);
}

// Reads the names from theMenus itself, in its own order, without going through the window.
QStringList menuNames()
{
    QStringList names;
    for (qint64 i = 0; i < theMenus->count(); ++i)
        names << theMenus->menuAt(i)->getName();
    return names;
}

// A separator becomes "-", so a comparison covers the grouping of the entries as well as their
// texts.
QStringList actionTexts(const QMenu &menu)
{
    QStringList out;
    for (const QAction *action : menu.actions())
        out << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return out;
}

// Answers the chooser by selecting the rows titled so and pressing Add.
std::function<int(QDialog *)> choose(const QStringList &titles)
{
    // The titles are captured by value because the answer runs later, when a click brings up the
    // dialog and the caller's list is gone.
    return [titles](QDialog *d) {
        // A dialog of another class, or a chooser that offers its quantity field, is answered with
        // Rejected, so a test that meets the wrong dialog gets no recipes. isVisibleTo() asks
        // about the field itself, whether or not the dialog is on screen.
        auto *chooser = qobject_cast<recipeSelectWind *>(d);
        if (!chooser || chooser->selectQtyField()->isVisibleTo(d))
            return int(QDialog::Rejected);
        RecipeListBox *list = chooser->recipeSelectField();
        // Walks the list's rows, not the titles asked for, so the order of the titles has no
        // effect. Select without a clear keeps the rows picked before.
        for (int row = 0; row < list->rowCount(); ++row)
            if (titles.contains(list->rowTitle(row)))
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The click runs the chooser's own Add code, and the result returned is the one that code
        // left in the dialog.
        chooser->selectAddButton()->click();
        return chooser->result();
    };
}

// The planner's list's drag start, reached through a member pointer taken in a derived
// class: called on the list itself, never on a cast to a class the list is not.
class DragProbe : public MenuPlannerList
{
public:
    // startDrag() is protected, hence the pointer taken inside a derived class. The call through
    // it is still virtual and reaches the list's own version.
    static void startDragOf(MenuPlannerList *list, Qt::DropActions actions)
    {
        (list->*(&DragProbe::startDrag))(actions);
    }
};

} // namespace

class tst_menuwindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    // Type-ahead tests move time forward with this clock rather than wait.
    std::unique_ptr<FakeTickClock> m_clock;
    std::unique_ptr<FakeScreenService> m_screens;
    // Answers are queued here before the click that brings up the dialog or message, since the
    // prompt is answered within that click. The prompts shown can be read afterwards.
    std::unique_ptr<ScriptedPromptService> m_prompts;

    // The planner must be in front because the print command, for one, works from the front
    // window. The pointer is good only until the window closes: Done gets it deleted.
    menuWindow *open()
    {
        menuWindow *w = menuWindow::sharedInstance();
        WindowRegistry::instance().bringToFront(w);
        return w;
    }

    void closeAll()
    {
        // Deleting one window may take others with it. A QPointer turns null then, and deleting
        // null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowType() != Qt::Popup && w->windowType() != Qt::Desktop)
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        // Objects waiting for deleteLater() go now, while the services and the model they may use
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Runs once for the whole class, unlike init(), which runs before each test.
    void initTestCase()
    {
        theMenuBar::instance();
        oneRecipeWindow::installHandOver();
    }

    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        m_clock = std::make_unique<FakeTickClock>();
        // One screen of 1440 by 900 at the origin, so bounds do not depend on the machine the
        // tests run on.
        m_screens = std::make_unique<FakeScreenService>(
            QList<ScreenInfo>{FakeScreenService::screen(QRect(0, 0, 1440, 900), 0)});
        m_prompts = std::make_unique<ScriptedPromptService>();
        // The reset comes before the new book, courses and menus are assigned, so a test starts
        // with none of the values left by the one before.
        resetToStartValues();
        thePreferences = std::make_shared<preferencesClass>();
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        theRecipes = std::make_shared<recipeList>();
        theRecipes->init();
        theMenus = std::make_shared<menuList>();
        // With all four at zero there are no saved bounds, and the window opens at its own size.
        App::menuTop = App::menuLeft = App::menuHeight = App::menuWidth = 0;
        addRecipe(QStringLiteral("Pie"), QStringLiteral("Grandma"));
        addRecipe(QStringLiteral("Soup"));
        addRecipe(QStringLiteral("Apple Crisp"), QStringLiteral("Mom"));
        addRecipe(QStringLiteral("Bread"));
        // "Zucchini Bread" is not among the four recipes, so it gives the grey row. In Weekdays
        // and Party the slots are out of alphabetical order, which lets a test see whether a menu
        // was rewritten in the list's order.
        addMenu(QStringLiteral("Weekdays"), {"Zucchini Bread", "Pie"});
        addMenu(QStringLiteral("Party"), {"Soup", "Apple Crisp"});
        addMenu(QStringLiteral("Winter"));
        theMenus->save(QStringLiteral("Scratch Menus")); // clears the flag
        // The book is saved as well, so that a test can tell from isChanged() whether the planner
        // marked it.
        theRecipes->save(m_folders->scratchFile(QStringLiteral("book.cvbook")));
    }

    // The windows go first, while the model and the services they use still exist. The temporary
    // folders go last.
    void cleanup()
    {
        closeAll();
        m_prompts.reset();
        resetToStartValues();
        m_screens.reset();
        m_clock.reset();
        m_folders.reset();
    }

    // --- The window ------------------------------------------------------------------------------

    void itOpensOnTheMenusWithNothingSelected()
    {
        menuWindow *w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Menus"));
        QCOMPARE(texts(w->menuList()), QStringList({"Weekdays", "Party", "Winter"}));
        QCOMPARE(w->recipeList()->rowCount(), 0);
        QVERIFY(!w->selectedMenu);
        QVERIFY(w->addMenuButton()->isEnabled() && w->doneButton()->isEnabled());
        QVERIFY(!w->removeMenuButton()->isEnabled() && !w->addRecipeButton()->isEnabled()
                && !w->removeRecipeButton()->isEnabled());
        // This is also the least size, which the test of small saved bounds relies on.
        QCOMPARE(w->centralWidget()->size(), QSize(600, 400));
        // Asked for again it is the same window, selections kept.
        clickRow(w->menuList(), 1);
        // While the window is open sharedInstance() gives the same one back, and the click made
        // before must not be lost.
        QCOMPARE(menuWindow::sharedInstance(), w);
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{1});
    }

    void selectingAMenuShowsItsRecipesSortedWithTheMissingOnesGrey()
    {
        menuWindow *w = open();
        clickRow(w->menuList(), 0);
        QCOMPARE(texts(w->recipeList()), QStringList({"Pie  (Grandma)", "Zucchini Bread"}));
        // The tag is the length of the title, 3 for "Pie", and -1 for a title the book lacks.
        QCOMPARE(w->recipeList()->rowTag(0).toInt(), 3);
        QCOMPARE(w->recipeList()->rowTag(1).toInt(), -1);
        QCOMPARE(w->recipeList()->topLevelItem(1)->foreground(0).color(), QColor(128, 128, 128));
        QVERIFY(w->removeMenuButton()->isEnabled() && w->addRecipeButton()->isEnabled());
        // Two menus selected: no recipes shown, "+" still offered.
        clickRow(w->menuList(), 1, Qt::ControlModifier);
        QCOMPARE(w->recipeList()->rowCount(), 0);
        QVERIFY(w->addRecipeButton()->isEnabled());
        // None: both buttons off.
        clickRow(w->menuList(), 0, Qt::ControlModifier);
        clickRow(w->menuList(), 1, Qt::ControlModifier);
        QCOMPARE(w->menuList()->selectedRowCount(), 0);
        QVERIFY(!w->removeMenuButton()->isEnabled() && !w->addRecipeButton()->isEnabled());
    }

    // --- Menus made, renamed, deleted and moved --------------------------------------------------

    void aNewMenuIsNamedInPlace()
    {
        menuWindow *w = open();
        // Party is shown first, so that "+" has a recipes list to write back before it moves the
        // selection to the new row.
        clickRow(w->menuList(), 1);
        w->addMenuButton()->click();
        QCOMPARE(w->menuList()->rowCount(), 4);
        QVERIFY(w->menuList()->isEditingCell());
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{3});
        QCOMPARE(w->recipeList()->rowCount(), 0);
        // The new row has no menu behind it yet. One is made when a name is entered, which is why
        // a cancelled row leaves theMenus alone.
        QVERIFY(!w->selectedMenu);
        // The recipes list went back into the menu it showed, in the list's order.
        QCOMPARE(theMenus->menuAt(1)->titles(), QStringList({"Apple Crisp", "Soup"}));

        // The line break in the typed name becomes a space: one row, one line.
        typeIntoCell(w->menuList(), QStringLiteral("Sunday\nDinner"));
        QCOMPARE(menuNames(), QStringList({"Weekdays", "Party", "Winter", "Sunday Dinner"}));
        QVERIFY(theMenus->isChanged());
        // Row and menu are matched by object, not by name; after the commit the new row must hold
        // the very menu that stands last in theMenus.
        QCOMPARE(w->menuOfRow(3), theMenus->menuAt(3));
        QCOMPARE(w->selectedMenu, theMenus->menuAt(3));
        QCOMPARE(texts(w->menuList()).last(), QStringLiteral("Sunday Dinner"));

        // A new row cancelled, or left empty, makes no menu and leaves no row.
        theMenus->save(QStringLiteral("Scratch Menus"));
        // Escape cancels the edit and Return enters an empty name. Both must take the list from
        // five rows back to four.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            w->addMenuButton()->click();
            QCOMPARE(w->menuList()->rowCount(), 5);
            typeIntoCell(w->menuList(), QString(), key);
            QCOMPARE(w->menuList()->rowCount(), 4);
            QCOMPARE(theMenus->count(), 4);
            QVERIFY(!theMenus->isChanged());
            QVERIFY(!w->menuList()->isEditingCell());
        }
        // A name being changed and then cancelled stays as it was, and nothing is marked.
        doubleClickRow(w->menuList(), 3);
        typeIntoCell(w->menuList(), QStringLiteral("Brunch"), Qt::Key_Escape);
        QCOMPARE(menuNames(), QStringList({"Weekdays", "Party", "Winter", "Sunday Dinner"}));
        QVERIFY(!theMenus->isChanged());
    }

    // The row "+" adds is there to be seen: in view, with its name field open on it and
    // holding the keyboard focus, and the field drawn so that, empty, it still shows
    // where it is (not white on the list's white with a lone text cursor).
    void aNewMenusFieldCanBeSeen()
    {
        menuWindow *w = open();
        // Keyboard focus is given only within the active window, so the planner is activated
        // before the focus is checked.
        QApplication::setActiveWindow(w);
        w->addMenuButton()->click();
        MenuPlannerList *list = w->menuList();
        QLineEdit *field = cellEditor(list);
        QVERIFY(field);
        QVERIFY(field->isVisible() && field->width() > 0 && field->height() > 0);
        const QRect row = list->visualItemRect(list->topLevelItem(list->rowCount() - 1));
        QVERIFY(list->viewport()->rect().contains(row));
        QVERIFY(field->geometry().intersects(row));
        // Focus may arrive by way of the event loop, so the check is repeated until it holds or
        // time runs out.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));

        const QImage drawn = field->grab().toImage();
        const QRgb paper = list->palette().color(QPalette::Base).rgb();
        int marked = 0;
        // Looks along the field's top and bottom pixel rows for a visible edge, leaving out two
        // pixels at either end. A field 200 wide has columns 2 to 197 checked, which is 196, or
        // its width less 4.
        for (int x = 2; x < drawn.width() - 2; ++x)
            if (drawn.pixel(x, 0) != paper && drawn.pixel(x, drawn.height() - 1) != paper)
                ++marked;
        QCOMPARE(marked, drawn.width() - 4);
        typeIntoCell(list, QString(), Qt::Key_Escape);
    }

    void aNewMenuNamedLikeAnotherIsItsOwnMenu()
    {
        menuWindow *w = open();
        w->addMenuButton()->click();
        // "party" differs from "Party" only in letter case. If the new row found its menu by name
        // it could end up with the old one and its two recipes.
        typeIntoCell(w->menuList(), QStringLiteral("party"));
        QCOMPARE(theMenus->count(), 4);
        QCOMPARE(w->menuOfRow(3), theMenus->menuAt(3));
        QVERIFY(w->menuOfRow(3) != w->menuOfRow(1));
        QVERIFY(w->menuOfRow(3)->titles().isEmpty());
    }

    void thereIsNo102ndMenu()
    {
        // init() has made three menus, so counting starts at 3 and stops when kSlots menus exist.
        // The last check shows that number to be 101.
        for (int i = 3; i < menuList::kSlots; ++i)
            addMenu(QStringLiteral("M%1").arg(i));
        menuWindow *w = open();
        // Queued before the click because the message comes up while the click is handled.
        m_prompts->answerMessage(PromptButton::Action);
        w->addMenuButton()->click();
        QCOMPARE(m_prompts->lastPrompt().text, menuWindow::noRoomForMenuMessage());
        QCOMPARE(w->menuList()->rowCount(), 101);
        QVERIFY(!w->menuList()->isEditingCell());
    }

    void aDoubleClickRenamesTheMenuUnderThePointer()
    {
        menuWindow *w = open();
        clickRow(w->recipeList(), 0); // nothing there: no row of the other list is remembered
        doubleClickRow(w->menuList(), 1);
        QVERIFY(w->menuList()->isEditingCell());
        QVERIFY(w->editingCell);
        // The whole old name is selected, so typing replaces it rather than adding to it.
        QCOMPARE(cellEditor(w->menuList())->selectedText(), QStringLiteral("Party"));
        QCOMPARE(texts(w->recipeList()), QStringList({"Apple Crisp  (Mom)", "Soup"}));
        typeIntoCell(w->menuList(), QStringLiteral("Big Party"));
        QCOMPARE(menuNames(), QStringList({"Weekdays", "Big Party", "Winter"}));
        // Renaming leaves the slots in their old order, unlike "+", which writes the shown recipes
        // back sorted.
        QCOMPARE(theMenus->menuAt(1)->titles(), QStringList({"Soup", "Apple Crisp"}));
        // A rename is a change to save.
        QVERIFY(theMenus->isChanged());
        QVERIFY(!w->editingCell);
    }

    void emptyingANameRemovesThatVeryMenu()
    {
        // Holding the pointer keeps the menu object alive after its removal, so indexOf() can
        // still be asked about that object. A search by name would find the first Party.
        const auto second = addMenu(QStringLiteral("Party"), {"Bread"});
        menuWindow *w = open();
        doubleClickRow(w->menuList(), 3);
        typeIntoCell(w->menuList(), QString());
        QCOMPARE(menuNames(), QStringList({"Weekdays", "Party", "Winter"}));
        QCOMPARE(theMenus->indexOf(second.get()), -1);
        QCOMPARE(theMenus->menuAt(1)->titles(), QStringList({"Soup", "Apple Crisp"}));
        QCOMPARE(texts(w->menuList()), QStringList({"Weekdays", "Party", "Winter"}));
        QCOMPARE(w->menuList()->selectedRowCount(), 0);
    }

    void keysWhileRenamingNeverReachTheList()
    {
        menuWindow *w = open();
        clickRow(w->menuList(), 0);
        doubleClickRow(w->menuList(), 0);
        QVERIFY(w->menuList()->isEditingCell());
        // A key the editor lets through comes to the list: it must not delete the menu.
        QTest::keyClick(w->menuList(), Qt::Key_Backspace);
        QTest::keyClick(w->menuList(), Qt::Key_W);
        QCOMPARE(theMenus->count(), 3);
        QCOMPARE(w->entryString(), QString());
        // In the field itself Backspace edits the name and leaves the menus alone.
        QTest::keyClick(cellEditor(w->menuList()), Qt::Key_Backspace);
        QCOMPARE(theMenus->count(), 3);
    }

    void deletingTakesTheMenusOfTheSelectedRows()
    {
        const auto second = addMenu(QStringLiteral("Party"), {"Bread"});
        menuWindow *w = open();
        // The rows are selected from the bottom up and are not neighbours. Taking out row 0 moves
        // the second Party from row 3 to row 2, so removal must not go by stale row numbers.
        clickRow(w->menuList(), 3);
        clickRow(w->menuList(), 0, Qt::ControlModifier);
        w->removeMenuButton()->click();
        // The first "Party" stays: the row of the second one was selected.
        QCOMPARE(menuNames(), QStringList({"Party", "Winter"}));
        QCOMPARE(theMenus->menuAt(0)->titles(), QStringList({"Soup", "Apple Crisp"}));
        QCOMPARE(texts(w->menuList()), QStringList({"Party", "Winter"}));
        QVERIFY(theMenus->isChanged());
        QVERIFY(!w->removeMenuButton()->isEnabled());
        QCOMPARE(w->recipeList()->rowCount(), 0);

        // Backspace deletes the selected menus; forward Delete does not.
        clickRow(w->menuList(), 1);
        // In the menus list forward Delete does nothing, although in the recipes list it removes a
        // recipe.
        QTest::keyClick(w->menuList(), Qt::Key_Delete);
        QCOMPARE(theMenus->count(), 2);
        QTest::keyClick(w->menuList(), Qt::Key_Backspace);
        QCOMPARE(menuNames(), QStringList({"Party"}));
    }

    void draggingARowMovesItsMenu()
    {
        addMenu(QStringLiteral("D"));
        menuWindow *w = open();
        clickRow(w->recipeList(), 0);
        clickRow(w->menuList(), 0);
        // The second number is the row to drop before, counted while the dragged row is still in
        // place. Weekdays dropped before row 3, "D", therefore ends at row 2.
        w->menuList()->dropRowBefore(0, 3);
        QCOMPARE(texts(w->menuList()), QStringList({"Party", "Winter", "Weekdays", "D"}));
        QCOMPARE(menuNames(), QStringList({"Party", "Winter", "Weekdays", "D"}));
        QVERIFY(theMenus->isChanged());
        theMenus->save(QStringLiteral("Scratch Menus"));
        // Upwards the target row is also the final one: "D" goes from row 3 to row 1 and stays
        // selected there.
        w->menuList()->dropRowBefore(3, 1);
        QCOMPARE(menuNames(), QStringList({"Party", "D", "Winter", "Weekdays"}));
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{1});
        QVERIFY(theMenus->isChanged());
        // A drop on its own place moves nothing.
        theMenus->save(QStringLiteral("Scratch Menus"));
        // Before row 2 is where row 1 already stands, so neither the order nor the flag may
        // change.
        w->menuList()->dropRowBefore(1, 2);
        QCOMPARE(menuNames(), QStringList({"Party", "D", "Winter", "Weekdays"}));
        QVERIFY(!theMenus->isChanged());

        // A new row begun and cancelled leaves nothing to drop a menu below.
        w->addMenuButton()->click();
        typeIntoCell(w->menuList(), QString(), Qt::Key_Escape);
        // With four rows, 4 means below the last. A row left over from the cancelled "+" would put
        // that place one further down.
        w->menuList()->dropRowBefore(0, 4);
        QCOMPARE(texts(w->menuList()), QStringList({"D", "Winter", "Weekdays", "Party"}));
        QCOMPARE(menuNames(), QStringList({"D", "Winter", "Weekdays", "Party"}));
    }

    // A drag carries the row it moves, not the menu object the row holds (which has no
    // form to be carried in, and was warned about at every drag); dropped between rows,
    // the menu moves. A drop onto a row, or of another list's row, moves nothing.
    void aDragCarriesTheRowAndMovesTheMenu()
    {
        addMenu(QStringLiteral("D"));
        menuWindow *w = open();
        clickRow(w->menuList(), 0);
        // The message handler is a plain function pointer, so its lambda can capture nothing and
        // needs a static list. That list outlives the call and is cleared first.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &,
                                                                    const QString &message) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                warnings << message;
        });
        QAbstractItemModel *model = w->menuList()->model();
        // The caller owns what mimeData() returns, hence the unique_ptr. It may be null, so each
        // later step tests it first.
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(0, 0)}));
        const bool dropsBetween = data && model->canDropMimeData(data.get(), Qt::MoveAction, 3, 0, QModelIndex());
        // Row 3 with no parent means the gap before row 3. For the drop onto a row, Qt passes -1,
        // -1 and that row as the parent.
        const bool dropped = data && model->dropMimeData(data.get(), Qt::MoveAction, 3, 0, QModelIndex());
        const bool droppedOnARow = data && model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, model->index(1, 0));
        // Data from a second list of the same class has the same form, so the planner must look at
        // where the row came from, not just at the kind of data.
        MenuPlannerList other;
        other.appendRow(QStringLiteral("Elsewhere"));
        std::unique_ptr<QMimeData> foreign(other.model()->mimeData({other.model()->index(0, 0)}));
        const bool droppedForeign = foreign && model->dropMimeData(foreign.get(), Qt::MoveAction, 1, 0, QModelIndex());
        // The handler is put back before the first check, because a failing QVERIFY returns from
        // the function and would leave the handler installed for later tests.
        qInstallMessageHandler(previous);

        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        QVERIFY(dropsBetween);
        QVERIFY(dropped);
        QVERIFY(!droppedOnARow);
        QVERIFY(!droppedForeign);
        QCOMPARE(texts(w->menuList()), QStringList({"Party", "Winter", "Weekdays", "D"}));
        QCOMPARE(menuNames(), QStringList({"Party", "Winter", "Weekdays", "D"}));
        // The moved menu stays selected at its new row, 2.
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{2});
        QVERIFY(theMenus->isChanged());
    }

    void onlyOneRowAtATimeIsDragged()
    {
        menuWindow *w = open();
        QVERIFY(w->menuList()->dragEnabled());
        QCOMPARE(w->menuList()->dragDropMode(), QAbstractItemView::InternalMove);
        QVERIFY(!w->recipeList()->dragEnabled());
        // With two rows selected no drag starts (one menu moves at a time).
        clickRow(w->menuList(), 0);
        clickRow(w->menuList(), 2, Qt::ControlModifier);
        // A drag that did start would run a loop of its own until the drop. Here the call must
        // come straight back with the order and the flag as they were.
        DragProbe::startDragOf(w->menuList(), Qt::MoveAction);
        QCOMPARE(texts(w->menuList()), QStringList({"Weekdays", "Party", "Winter"}));
        QVERIFY(!theMenus->isChanged());
    }

    // --- Recipes of a menu ---------------------------------------------------------------------------

    void recipesAreAddedThroughTheChooser()
    {
        menuWindow *w = open();
        clickRow(w->menuList(), 2); // Winter, empty
        m_prompts->answerDialog(choose({"Soup", "Bread", "Pie"}));
        w->addRecipeButton()->click();
        // The menu takes the recipes in the chooser's row order, not in the order asked for.
        QCOMPARE(theMenus->menuAt(2)->titles(), QStringList({"Bread", "Pie", "Soup"}));
        QVERIFY(theMenus->isChanged());
        QCOMPARE(texts(w->recipeList()), QStringList({"Bread", "Pie  (Grandma)", "Soup"}));
        QCOMPARE(addListRecipeQty, qint64(0));

        // Cancelled: nothing added, the list is filled afresh.
        theMenus->save(QStringLiteral("Scratch Menus"));
        // A recipe is selected first so that the empty selection after the cancel shows the list
        // was filled again.
        clickRow(w->recipeList(), 0);
        m_prompts->answerDialog(QDialog::Rejected);
        w->addRecipeButton()->click();
        QCOMPARE(theMenus->menuAt(2)->titles().size(), 3);
        QVERIFY(!theMenus->isChanged());
        QCOMPARE(w->recipeList()->selectedRowCount(), 0);

        // A recipe the menu holds already is added again.
        m_prompts->answerDialog(choose({"Soup"}));
        w->addRecipeButton()->click();
        // The same title may stand twice in a menu and then has two rows.
        QCOMPARE(texts(w->recipeList()), QStringList({"Bread", "Pie  (Grandma)", "Soup", "Soup"}));
    }

    void aFullMenuSaysWhatItCouldNotTake()
    {
        QStringList many;
        // 99 old titles and three new ones make 102. A menu holds 101, so two go in and the
        // message speaks of one.
        for (int i = 0; i < 99; ++i)
            many << QStringLiteral("Old %1").arg(i);
        addMenu(QStringLiteral("Big"), many);
        menuWindow *w = open();
        clickRow(w->menuList(), 3);
        m_prompts->answerDialog(choose({"Soup", "Bread", "Pie"}));
        m_prompts->answerMessage(PromptButton::Action);
        w->addRecipeButton()->click();
        QCOMPARE(m_prompts->lastPrompt().text, menuWindow::menuFullMessage(QStringLiteral("Big"), 1));
        QVERIFY(theMenus->menuAt(3)->isFull());
        QCOMPARE(w->recipeList()->rowCount(), 101);
    }

    void recipesAreRemovedFromTheMenuOfTheirRows()
    {
        addRecipe(QStringLiteral("Cake"));
        addMenu(QStringLiteral("Five"), {"Pie", "Soup", "Bread", "Cake", "Apple Crisp"});
        menuWindow *w = open();
        clickRow(w->menuList(), 3);
        QCOMPARE(texts(w->recipeList()),
                 QStringList({"Apple Crisp  (Mom)", "Bread", "Cake", "Pie  (Grandma)", "Soup"}));
        // Rows 1 and 3 of the sorted list are Bread and Pie, while in the menu they stand in slots
        // 2 and 0. The titles must be found from the rows, not from equal numbers.
        clickRow(w->recipeList(), 1);
        clickRow(w->recipeList(), 3, Qt::ControlModifier);
        QVERIFY(w->removeRecipeButton()->isEnabled());
        w->removeRecipeButton()->click();
        QCOMPARE(texts(w->recipeList()), QStringList({"Apple Crisp  (Mom)", "Cake", "Soup"}));
        // What remains keeps its slot order; removing does not rewrite the menu in the list's
        // order.
        QCOMPARE(theMenus->menuAt(3)->titles(), QStringList({"Soup", "Cake", "Apple Crisp"}));
        QVERIFY(theMenus->isChanged());
        QVERIFY(!w->removeRecipeButton()->isEnabled());

        // Backspace and forward Delete remove too; a grey row goes by its whole text.
        clickRow(w->menuList(), 0);
        clickRow(w->recipeList(), 1);
        QTest::keyClick(w->recipeList(), Qt::Key_Delete);
        QCOMPARE(theMenus->menuAt(0)->titles(), QStringList({"Pie"}));
        // Now a row with a source is removed: "Pie  (Grandma)" must be cut to "Pie" before the
        // menu is searched.
        clickRow(w->recipeList(), 0);
        QTest::keyClick(w->recipeList(), Qt::Key_Backspace);
        QCOMPARE(theMenus->menuAt(0)->titles(), QStringList());
    }

    void aDoubleClickOpensTheRecipeOnceAndTellsOfOneNotInTheBook()
    {
        menuWindow *w = open();
        clickRow(w->menuList(), 0);
        doubleClickRow(w->recipeList(), 0);
        QCOMPARE(WindowRegistry::instance().windowsOfClass(App::editorClass).size(), 1);
        QVERIFY(RecipeCommands::findEditorOf(QStringLiteral("Pie")));
        // Again: the open editor comes forward, no second one.
        WindowRegistry::instance().bringToFront(w);
        doubleClickRow(w->recipeList(), 0);
        QCOMPARE(WindowRegistry::instance().windowsOfClass(App::editorClass).size(), 1);
        QCOMPARE(WindowRegistry::instance().frontWindow(), RecipeCommands::findEditorOf(QStringLiteral("Pie")));

        WindowRegistry::instance().bringToFront(w);
        m_prompts->answerMessage(PromptButton::Action);
        doubleClickRow(w->recipeList(), 1);
        QCOMPARE(m_prompts->lastPrompt().text, QStringLiteral("Recipe 'Zucchini Bread' is not in this Recipe Book."));
        QCOMPARE(WindowRegistry::instance().windowsOfClass(App::editorClass).size(), 1);

        // Below the rows: nothing, whatever cell was clicked last.
        QTest::mouseDClick(w->recipeList()->viewport(), Qt::LeftButton, {}, QPoint(30, 280));
        QCOMPARE(WindowRegistry::instance().windowsOfClass(App::editorClass).size(), 1);
    }

    void doneWritesTheShownRecipesBackAndCloses()
    {
        menuWindow *w = open();
        // The QPointer turns null when the window is deleted. That happens through a deferred
        // delete, so the posted events are sent before it is looked at.
        QPointer<menuWindow> alive(w);
        clickRow(w->menuList(), 0);
        w->doneButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        // The menu takes the list's order.
        QCOMPARE(theMenus->menuAt(0)->titles(), QStringList({"Pie", "Zucchini Bread"}));
        QVERIFY(theMenus->isChanged());

        // With several menus selected nothing is written; it closes all the same.
        theMenus->save(QStringLiteral("Scratch Menus"));
        w = open();
        alive = w;
        clickRow(w->menuList(), 1);
        clickRow(w->menuList(), 2, Qt::ControlModifier);
        // Return in the menus list does the same as the Done button.
        QTest::keyClick(w->menuList(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(!theMenus->isChanged());
    }

    void doneWritesIntoTheMenuOfTheSelectedRowAlone()
    {
        const auto second = addMenu(QStringLiteral("Party"), {"Bread", "Pie"});
        menuWindow *w = open();
        clickRow(w->menuList(), 3);
        clickRow(w->recipeList(), 0);
        // The removal and Done both write to a menu here, and both must pick the Party of row 3.
        // The first Party keeps its recipes and even its slot order.
        w->removeRecipeButton()->click();
        w->doneButton()->click();
        QCOMPARE(second->titles(), QStringList({"Pie"}));
        QCOMPARE(theMenus->menuAt(1)->titles(), QStringList({"Soup", "Apple Crisp"}));
    }

    void closingTheLastWindowShowsTheMainWindow()
    {
        QPointer<QWidget> main;
        // The factory takes the place of the real main window and holds a reference to a local
        // variable, so it must be cleared before the test ends.
        App::setSharedWindowFactory(App::mainWindowClass, [&main] {
            main = new QWidget;
            return main.data();
        });
        menuWindow *w = open();
        w->close();
        QVERIFY(main && main->isVisible());
        // Deleting the window sets the QPointer to null, so a later non-null value can only mean
        // that the factory was called again.
        delete main.data();

        // Another window still open: nothing more.
        QWidget other;
        // The second window has to be registered, since the planner's closing is judged by the
        // windows still open.
        WindowRegistry::instance().registerWindow(&other, WindowKind::Document, QStringLiteral("other"));
        other.show();
        open()->close();
        QVERIFY(!main);
        App::setSharedWindowFactory(App::mainWindowClass, {});
    }

    // --- Context menus ---------------------------------------------------------------------------------

    void theContextMenusFollowTheSelections()
    {
        menuWindow *w = open();
        QMenu menu;
        w->menuList_ConstructContextualMenu(menu);
        QCOMPARE(actionTexts(menu), QStringList{"New Menu"});
        QMenu recipes;
        // The answer false means there is no context menu to show.
        QVERIFY(!w->recipeList_ConstructContextualMenu(recipes)); // no menu shown yet: none

        clickRow(w->menuList(), 0);
        // A fresh QMenu is used for each call because the entries are added to the menu passed in.
        QMenu menu2;
        w->menuList_ConstructContextualMenu(menu2);
        QCOMPARE(actionTexts(menu2), QStringList({"New Menu", "Delete Menu", "-", "Create Shopping List",
                                                  "Export Shopping List", "-", "Copy Recipes", "Copy Ingredients",
                                                  "e-Mail Recipes"}));
        QMenu recipes2;
        QVERIFY(w->recipeList_ConstructContextualMenu(recipes2));
        QCOMPARE(actionTexts(recipes2), QStringList{"Add Recipes"});
        clickRow(w->recipeList(), 0);
        QMenu recipes3;
        w->recipeList_ConstructContextualMenu(recipes3);
        QCOMPARE(actionTexts(recipes3), QStringList({"Add Recipes", "Remove Recipe", "-", "Create Shopping List",
                                                     "Export Shopping List", "-", "Copy Recipe", "Copy Ingredients",
                                                     "e-Mail Recipe"}));

        // The entries run their commands.
        m_prompts->answerDialog(QDialog::Rejected);
        // The entry reads "Add Recipes"; its small-letter form must work too. One prompt recorded
        // shows that the chooser came up.
        w->recipeList_ContextualMenuAction(QStringLiteral("add recipes"));
        QCOMPARE(m_prompts->prompts().size(), 1);
        w->menuList_ContextualMenuAction(QStringLiteral("New Menu"));
        QVERIFY(w->menuList()->isEditingCell());
        // A text that fits no entry is still reported as handled.
        QVERIFY(w->menuList_ContextualMenuAction(QStringLiteral("no such item")));
    }

    // --- The selection the recipe commands take ------------------------------------------------------

    void theCommandsTakeTheSelectedRecipesElseTheSelectedMenus()
    {
        const auto second = addMenu(QStringLiteral("Party"), {"Bread", "Pie"});
        menuWindow *w = open();
        QStringList titles;
        RecipeSelection::getRecipeListFromSelection(titles);
        QVERIFY(titles.isEmpty());

        // Two menus: in list order, slot order, twice where both hold it, missing ones left out.
        clickRow(w->menuList(), 0);
        clickRow(w->menuList(), 3, Qt::ControlModifier);
        RecipeSelection::getRecipeListFromSelection(titles);
        // Weekdays gives only Pie, as Zucchini Bread is not in the book, and the second Party adds
        // Bread and Pie.
        QCOMPARE(titles, QStringList({"Pie", "Bread", "Pie"}));

        // The second "Party" alone: its own recipes, not the first one's.
        clickRow(w->menuList(), 3);
        // The list is emptied before each new request, so the titles compared come from that
        // request alone.
        titles.clear();
        RecipeSelection::getRecipeListFromSelection(titles);
        QCOMPARE(titles, QStringList({"Bread", "Pie"}));
        QCOMPARE(w->recipesOfSelectedMenus(), QStringList({"Bread", "Pie"}));

        // Print takes the same menu.
        QCOMPARE(PrintCommands::jobForFrontWindow().titles, QStringList({"Bread", "Pie"}));

        // Recipes selected on the right win.
        clickRow(w->recipeList(), 1);
        titles.clear();
        RecipeSelection::getRecipeListFromSelection(titles);
        QCOMPARE(titles, QStringList({"Pie"}));
    }

    void theShoppingListOfAMenuTakesItsRecipes()
    {
        QStringList taken;
        // The command's work is replaced by one that notes the selection it would have used. The
        // lambda refers to a local list, so the empty operation at the end is needed.
        ApplicationCommands::setOperation(ApplicationCommands::Operation::doCreateShoppingList, [&taken] {
            RecipeSelection::getRecipeListFromSelection(taken);
        });
        menuWindow *w = open();
        clickRow(w->menuList(), 1);
        w->menuList_ContextualMenuAction(QStringLiteral("Create Shopping List"));
        // The recipes come in slot order, not in the sorted order the window shows.
        QCOMPARE(taken, QStringList({"Soup", "Apple Crisp"}));
        ApplicationCommands::setOperation(ApplicationCommands::Operation::doCreateShoppingList, {});
    }

    // --- Keys ---------------------------------------------------------------------------------------------

    void typingFindsAMenuThatBeginsWithTheWord()
    {
        menuWindow *w = open();
        w->menuList()->setFocus();
        QTest::keyClick(w->menuList(), Qt::Key_W);
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{0});
        QCOMPARE(texts(w->recipeList()), QStringList({"Pie  (Grandma)", "Zucchini Bread"}));
        // After 10 ticks the word goes on: "w" and "i" make "wi", which passes over Weekdays to
        // Winter.
        m_clock->advanceTicks(10);
        QTest::keyClick(w->menuList(), Qt::Key_I);
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{2});
        // After 31 ticks a new word begins, so "x" stands alone. No menu begins with it and the
        // search ends on the last row, where the selection already was.
        m_clock->advanceTicks(31);
        QTest::keyClick(w->menuList(), Qt::Key_X);
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{2});
        QCOMPARE(w->entryString(), QStringLiteral("x"));

        // The two lists share the word: "p" in the menus, then "i" in the recipes is "pi".
        m_clock->advanceTicks(31);
        QTest::keyClick(w->menuList(), Qt::Key_P);
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{1});
        addMenu(QStringLiteral("Pies"), {"Pie", "Apple Crisp", "Soup"});
        clickRow(w->menuList(), 0);
        // 15 ticks are still within the same word, although a click and a change of list lie
        // between the two keys.
        m_clock->advanceTicks(15);
        QTest::keyClick(w->recipeList(), Qt::Key_I);
        QCOMPARE(w->entryString(), QStringLiteral("pi"));
        QCOMPARE(w->recipeList()->selectedRows(), QList<int>{0});
    }

    void theArrowsShowTheNeighbouringMenuWithinTheRows()
    {
        menuWindow *w = open();
        clickRow(w->menuList(), 0);
        w->menuList()->setFocus();
        // Up on the first row stays there, and below the second Down on the last row does the
        // same: the selection does not wrap round.
        QTest::keyClick(w->menuList(), Qt::Key_Up);
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{0});
        QTest::keyClick(w->menuList(), Qt::Key_Down);
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{1});
        QCOMPARE(w->cellClickRow, 1);
        QCOMPARE(w->selectedMenu, theMenus->menuAt(1));
        QCOMPARE(texts(w->recipeList()), QStringList({"Apple Crisp  (Mom)", "Soup"}));
        QTest::keyClick(w->menuList(), Qt::Key_Down);
        QTest::keyClick(w->menuList(), Qt::Key_Down);
        QCOMPARE(w->menuList()->selectedRows(), QList<int>{2});
        QCOMPARE(w->cellClickRow, 2);

        // A row remembered from the recipes list, beyond the menus, is not taken.
        clickRow(w->menuList(), 2);
        // No menu has row 40. Up must start from the selected row 2 and arrive at 1.
        w->cellClickRow = 40;
        QTest::keyClick(w->menuList(), Qt::Key_Up);
        QCOMPARE(w->cellClickRow, 1);
        QCOMPARE(w->selectedMenu, theMenus->menuAt(1));
    }

    // --- Bounds and menus -------------------------------------------------------------------------------

    void theBoundsAreRecordedOnlyOnceTheWindowHasOpened()
    {
        menuWindow *w = open();
        // Placing the window while it opens also moves it. Until finishOpening() such moves must
        // neither be recorded nor mark the book changed.
        w->move(w->pos() + QPoint(5, 5));
        QCOMPARE(App::menuTop, qint64(0));
        QVERIFY(!theRecipes->isChanged());
        w->finishOpening();
        w->move(QPoint(100, 120));
        // The window's geometry leaves out its frame while move() counts it, so the values are
        // compared with geometry() and not with 100 and 120.
        QCOMPARE(App::menuLeft, qint64(w->geometry().left()));
        QCOMPARE(App::menuTop, qint64(w->geometry().top()));
        QCOMPARE(App::menuWidth, qint64(w->geometry().width()));
        QCOMPARE(App::menuHeight, qint64(w->geometry().height()));
        // New bounds mark the book, not the menus, as having something to save.
        QVERIFY(theRecipes->isChanged());
    }

    void savedBoundsSmallerThanTheWindowKeepItsLeastSize()
    {
        // The bounds must be set before open(), which reads them. The position is taken as saved,
        // but 100 by 100 gives way to the least size of 600 by 400.
        App::menuTop = 100;
        App::menuLeft = 200;
        App::menuHeight = 100;
        App::menuWidth = 100;
        menuWindow *w = open();
        QCOMPARE(w->geometry().topLeft(), QPoint(200, 100));
        QCOMPARE(w->centralWidget()->size(), QSize(600, 400));
    }

    void theMenuItemsFollowThePlannersSelection()
    {
        menuWindow *w = open();
        // The menu bar is brought up to date by this call, so it is made again after the selection
        // changes.
        w->enableMenuItems();
        auto enabled = [](const char *item) { return theMenuBar::instance().enabledStates().value(QLatin1String(item)); };
        QVERIFY(!enabled("ShoppingListsCreateShoppingList") && enabled("FilePageSetup"));
        QVERIFY(!enabled("RecipesManageMenus"));
        clickRow(w->menuList(), 0);
        w->enableMenuItems();
        QVERIFY(enabled("ShoppingListsCreateShoppingList") && enabled("RecipesEditRecipe"));
    }
};

// As the Q_OBJECT class is declared in this .cpp, its moc output has to be included after it.
CV_APP_TEST_MAIN(tst_menuwindow)
#include "tst_menuwindow.moc"
