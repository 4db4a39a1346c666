// The recipe index window on a small book: opening and closing with the Recipe Index
// command, its columns and their sorting, the filter, search, photos and Courses button,
// the height fitted to its rows and its bounds kept with the book, and what the user does
// to the listed recipes: double click, buttons, context menu, keys and the Edit items.

#include "AppTestMain.h"
#include "FakeClipboardService.h"
#include "FakeScreenService.h"
#include "FakeTickClock.h"
#include "OpenWindows.h"
#include "RecordingSurface.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"
#include "TextRecordingDevice.h"

#include "app/App.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/ApplicationCommands.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "commands/theMenuBar.h"
#include "model/applicationClipboardClass.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "windows/display/PrintCommands.h"
#include "windows/display/ViewerHandOver.h"
#include "platform/PictureResources.h"
#include "platform/ScreenUtils.h"
#include "windows/index/RecipeIndexColumns.h"
#include "windows/index/RecipeIndexDelegate.h"
#include "windows/index/RecipeIndexModel.h"
#include "windows/index/recipeIndexWindow.h"
#include "windows/main/CourseEditing.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/RecipeListBox.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>

using namespace globals;

namespace {

// One recipe of the sample book, as plain text in the form the user would type it. The rating is
// passed on as the stored number, which is one more than the stars: 0 is no rating, 1 is untried,
// 3 is two stars and 6 is five stars.
struct Dish {
    const char *title;
    const char *course1;
    // Tomato Soup is the one dish that fills only this second course, so it shows whether listing,
    // filtering and sorting look past an empty first course.
    const char *course2;
    const char *cook;
    const char *prep;
    const char *serves;
    const char *source;
    int rating;
};

// The expected lists of many tests are worked out by hand from these six rows, so a changed entry
// shifts several of them. The odd values are there for their edge cases: the small "a" of "apple
// Crumble" for sorting without regard to case, "6-8", "2.5", "some" and the empty text for Serves,
// and "3 hr" for sorting by text.
const QList<Dish> kBook = {
    {"Pea Soup", "Soup", "", "30 min", "10 min", "4", "Grandma", 3},
    {"Tomato Soup", "", "Soup", "45 min", "", "2.5", "", 1},
    {"apple Crumble", "Dessert", "", "40 min", "15 min", "6-8", "Cafe Rose", 6},
    {"Beef Stew", "Main Dish", "", "3 hr", "30 min", "10", "Grandma", 0},
    {"Corn Bread", "Bread", "", "25 min", "5 min", "", "County Fair", 2},
    {"Lemonade", "Beverage", "", "", "5 min", "some", "Kitchen", 4},
};

// Builds a new recipe object with each call, so a recipe put on the clipboard from kBook is not
// the object the book holds. No ingredient is added here; init() gives Pea Soup its one ingredient
// afterwards.
std::shared_ptr<recipeClass> makeRecipe(const Dish &d)
{
    auto r = std::make_shared<recipeClass>();
    r->set(QString::fromUtf8(d.title), QString::fromUtf8(d.course1), QString::fromUtf8(d.course2), QString(),
           QString::fromUtf8(d.cook), QString::fromUtf8(d.prep), QString::fromUtf8(d.serves),
           QString::fromUtf8(d.source), QString(), QStringLiteral("Cook it."), 0);
    r->setRating(d.rating);
    return r;
}

// Lists the titles from the top row down, in the order now sorted and filtered. It reads
// rowTitle() and not the row's text, because with photos shown the text of a row also holds the
// source.
QStringList titles(recipeIndexWindow *w)
{
    QStringList list;
    for (int row = 0; row < w->recipesField()->rowCount(); ++row)
        list << w->recipesField()->rowTitle(row);
    return list;
}

// Replaces the selection with the rows of these titles; an empty list just clears it. The titles
// must be listed at the moment of the call: for one that is filtered away indexOf() gives -1,
// which is no row. Calling select() on the selection model does not move the current row, so a
// test that needs a certain current row sets it itself.
void selectTitles(recipeIndexWindow *w, const QStringList &wanted)
{
    RecipeListBox *list = w->recipesField();
    list->clearSelectionOfRows();
    const QStringList all = titles(w);
    for (const QString &title : wanted)
        list->selectionModel()->select(list->model()->index(int(all.indexOf(title)), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Turns a menu into one list that a single comparison can check for order, separators and
// enabling: a separator becomes "-", and a disabled item gets " (off)" after its text.
QStringList menuTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
    return texts;
}

// Sorts as the user does, with a real click on the heading, so the header's own handling of the
// click is tested along with the sort.
void clickHeading(recipeIndexWindow *w, int column)
{
    QHeaderView *header = w->recipesField()->horizontalHeader();
    // The middle of the section, counted in the header's viewport, which is the widget that
    // receives the click. Near a section's edge a press can begin a column resize instead of a
    // sort.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Looks the window up in the registry and gives null when none is open, which
// theCommandOpensItOnce relies on before its first command.
recipeIndexWindow *openIndex()
{
    return WindowRegistry::instance().instanceOf<recipeIndexWindow>();
}

// Closes what a test left open while the quitting probe answers yes. The probe is set for the
// whole program and not for one window, so it is taken away again at once and the next test starts
// without it.
void closeAll()
{
    ViewerHandOver::setQuittingProbe([] { return true; });
    closeOpenWindows();
    ViewerHandOver::setQuittingProbe(nullptr);
}

// A window that stands for an open recipe editor of a title.
class OpenEditor : public QWidget, public RecipeEditorAccess
{
public:
    // Registers itself with the editor's class and the window title an editor of this recipe would
    // have, so code that searches the registry for an open editor finds it. It deletes itself when
    // closed, so it has to be made with new.
    explicit OpenEditor(const QString &title) : m_title(title)
    {
        WindowRegistry::instance().registerWindow(this, WindowKind::Document, App::editorClass);
        WindowRegistry::setLogicalTitle(this, App::editorWindowTitle(title));
        setAttribute(Qt::WA_DeleteOnClose);
        show();
    }
    // There is no recipe behind this window; a caller gets an empty pointer.
    std::shared_ptr<recipeClass> getLocalRecipe() override { return {}; }
    void updateEditWindow(bool) override {}
    // The title it was made with, which is how a caller learns which recipe is being edited here.
    QString recipeEditing() const override { return m_title; }

private:
    QString m_title;
};

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each of its
// data rows, so a test may change the book, the courses or the bounds without putting them back.
// Most tests change the data first, call open(), act on the window through its widgets, and then
// compare the listed titles.
class tst_recipeindexwindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> folders;
    // Time for the type-ahead: it moves on only when a test advances it, so the pause between two
    // keys is exact.
    std::unique_ptr<FakeTickClock> clock;
    // Fixes the screen layout, so heights and positions can be compared with numbers whatever
    // display the tests run on.
    std::unique_ptr<FakeScreenService> screens;
    std::unique_ptr<WindowRegistry> registry;
    std::unique_ptr<CommandRouter> router;
    // The titles for which an editor was asked, in the order of asking. Tests read it in place of
    // looking for editor windows.
    QStringList editorsOpened;

    // The index as the Recipe Index command opens it, settled on the screen.
    recipeIndexWindow *open()
    {
        // Goes through the command and not the constructor, so the window is registered and the
        // open flag set just as for the user. A second call returns the window already open.
        ApplicationCommands::_RecipesRecipeIndex_Action();
        recipeIndexWindow *w = openIndex();
        // The command may leave no window; the null pointer is then passed on for the test to
        // check.
        if (w) {
            QCoreApplication::processEvents(); // the first showing fits the height
            w->finishOpening();
        }
        return w;
    }

    // Fills the book up to a total and does not add that many: with the six dishes in it,
    // fillBook(200) adds Filler0006 to Filler0199, and a book that is already as large gets none.
    // The four digits with leading zeros keep the titles unique and make their text order the same
    // as their number order.
    void fillBook(qint64 count)
    {
        for (qint64 i = theRecipes->getNumRecipes(); i < count; ++i) {
            auto r = std::make_shared<recipeClass>();
            r->set(QStringLiteral("Filler%1").arg(i, 4, 10, QLatin1Char('0')), {}, {}, {}, {}, {}, {}, {}, {}, {}, 0);
            theRecipes->addRecipe(r);
        }
        theRecipes->save(folders->scratchFile(QStringLiteral("book.cvbook"))); // unchanged again
    }

private slots:
    // The order matters. The registry and router exist before the command handlers are bound, the
    // start values are reset before the globals of the book are filled, and the factories come
    // last, once there is a book for them to work on.
    void init()
    {
        folders = std::make_unique<TempSupportFolders>();
        clock = std::make_unique<FakeTickClock>();
        // One screen of 1440 by 900 with 25 pixels taken at its top. The available area is
        // therefore 875 pixels high, from 25 to 900, and the tests of height and placement count
        // with these numbers.
        screens = std::make_unique<FakeScreenService>(QList<ScreenInfo>{FakeScreenService::screen(QRect(0, 0, 1440, 900), 25)});
        registry = std::make_unique<WindowRegistry>();
        router = std::make_unique<CommandRouter>();
        ApplicationCommands::bindApplicationHandlers(router.get());
        // The globals outlive a single test, so they are brought back to their start values here
        // as well as in cleanup().
        resetToStartValues();
        theRecipes = std::make_shared<recipeList>();
        theIngredients = std::make_shared<ingredientList>();
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        thePreferences = std::make_shared<preferencesClass>();
        // The index window takes its title from this name, without the extension.
        FileDisplayName = QStringLiteral("My Recipes.cvbook");
        for (const Dish &d : kBook)
            theRecipes->addRecipe(makeRecipe(d));
        // Pea Soup's main ingredient is its first line, peas.
        theIngredients->add(QStringLiteral("peas"));
        // findRecipe() gives the number that getRecipe() takes, and -1 when no recipe has the
        // title.
        auto pea = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Pea Soup")));
        pea->addIngredient(theIngredients->find(QStringLiteral("peas")), QStringLiteral("2 cups"), -1, -1);
        pea->setMainIngredient(0);
        theRecipes->save(folders->scratchFile(QStringLiteral("book.cvbook"))); // unchanged from here on
        // These belong to the App class and would carry one test's bounds into the next. With
        // zeros the window opens as for a book that has no bounds of its own; tests of saved
        // bounds set them before open().
        App::indexTop = App::indexLeft = App::indexWidth = App::indexHeight = 0;
        // New clipboards, so that a test counting the recipes on them starts from none.
        App::instance()->createRecipeClipboards();
        App::instance()->recipeIndexOpen = false;
        // Reads the global theRecipes at each call and keeps no copy of it, so a test that puts
        // another book in place before opening the window gets that book listed.
        App::setRecipeListFiller([](QAbstractItemView *list, const QString &course, const QString &words, bool detail) {
            RecipeListBox::fillList(list, theRecipes, course, words, detail);
        });
        recipeIndexWindow::installFactory();
        editorsOpened.clear();
        // Notes the title waiting in theRecipeToEdit and returns no window. The tests can so count
        // and order the editors asked for without opening real ones.
        RecipeCommands::setEditorFactory([this]() -> QWidget * {
            editorsOpened << theRecipeToEdit;
            return nullptr;
        });
    }

    // Windows are closed first, while the registry, the router and the services they may use still
    // exist. The hooks set for the whole program follow; the editor factory holds a pointer to
    // this object. The services then go in the reverse of the order they were made, and the
    // folders last, as the book's file lies in them.
    void cleanup()
    {
        closeAll();
        App::setSharedWindowFactory(App::indexWindowClass, nullptr);
        App::setRecipeListFiller({});
        RecipeCommands::setEditorFactory(nullptr);
        // Only the test of the Courses button sets this hook, but clearing it each time keeps its
        // replacement course lists out of later tests even when that test stops halfway.
        CourseEditing::setCourseEditor(nullptr);
        router.reset();
        registry.reset();
        screens.reset();
        clock.reset();
        resetToStartValues();
        folders.reset();
    }

    // --- Opening and closing ----------------------------------------------------------------

    void theCommandOpensItOnce()
    {
        // Nothing may be open from an earlier test, or the checks below would say nothing about
        // the command.
        QVERIFY(!openIndex());
        recipeIndexWindow *w = open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(w));
        QCOMPARE(WindowRegistry::instance().logicalTitle(w), QStringLiteral("Recipe Index for My Recipes"));
        QVERIFY(App::instance()->recipeIndexOpen);
        QCOMPARE(w->indexStatus()->text(), QStringLiteral("6 recipes"));
        QCOMPARE(w->filterMenu()->itemText(0), QStringLiteral("All"));
        QCOMPARE(w->filterMenu()->currentIndex(), 0);
        QVERIFY(w->theSearchField()->text().isEmpty());
        QVERIFY(!w->cancelSearchCanvas()->isVisible());
        QVERIFY(!w->showPhotosCheckBox()->isChecked());
        QVERIFY(!w->editRecipeButton()->isEnabled() && !w->viewRecipeButton()->isEnabled());
        // The opening order is by title without regard to case. By plain character codes "apple
        // Crumble" would come last, since small letters follow capitals.
        QCOMPARE(titles(w), QStringList({"apple Crumble", "Beef Stew", "Corn Bread", "Lemonade", "Pea Soup", "Tomato Soup"}));

        // Again: the same window comes forward.
        ApplicationCommands::_RecipesRecipeIndex_Action();
        // The same pointer shows that the second command made no new window.
        QCOMPARE(openIndex(), w);

        // Closed, the flag goes; the next command makes a fresh window.
        w->showPhotosCheckBox()->setChecked(true);
        // Photos on and a sort by Serves both differ from the way the window opens, so the checks
        // on the fresh window would notice either of them being carried over.
        clickHeading(w, 5);
        // A QPointer turns null when its object is destroyed, whereas w would be left dangling;
        // from here on only this pointer may be asked about the closed window.
        QPointer<recipeIndexWindow> gone = w;
        w->close();
        // Deletion on close is posted as an event for later. Sending the deferred deletions here
        // makes sure the window is destroyed before the check, without returning to the event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        QVERIFY(!App::instance()->recipeIndexOpen);
        recipeIndexWindow *fresh = open();
        QVERIFY(!fresh->showPhotosCheckBox()->isChecked());
        QCOMPARE(fresh->theSortedColumn, qint64(0));
        QCOMPARE(titles(fresh).first(), QStringLiteral("apple Crumble"));
    }

    // Only the part after the last dot is dropped, so "Family.Old.cvbook" keeps "Family.Old". A
    // name without a dot stays whole, and with no name the title ends in the space after "for".
    void theWindowTitleDropsOnlyTheExtension_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("title");
        QTest::newRow("extension") << "Family.Old.cvbook" << "Recipe Index for Family.Old";
        QTest::newRow("none") << "Recipes" << "Recipe Index for Recipes";
        QTest::newRow("no book") << "" << "Recipe Index for ";
    }
    void theWindowTitleDropsOnlyTheExtension()
    {
        QFETCH(QString, displayName);
        QFETCH(QString, title);
        // Set before the window opens, in place of the name init() gave.
        FileDisplayName = displayName;
        QCOMPARE(WindowRegistry::instance().logicalTitle(open()), title);
    }

    void cellsShowTheRecipes()
    {
        recipeIndexWindow *w = open();
        RecipeIndexModel *m = w->indexModel();
        // The rows are looked up by title, so the test does not depend on where the sorting puts
        // these two recipes.
        const int pea = int(titles(w).indexOf(QStringLiteral("Pea Soup")));
        const int tomato = int(titles(w).indexOf(QStringLiteral("Tomato Soup")));
        QStringList peaCells, tomatoCells, headings;
        for (int c = 0; c < m->columnCount(); ++c) {
            peaCells << m->index(pea, c).data().toString();
            tomatoCells << m->index(tomato, c).data().toString();
            headings << m->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(headings,
                 QStringList({"Title", "Courses", "Main Ingredient", "Cook", "Prep", "Serves", "Source", "Rating"}));
        // The Rating cell holds the stored number as text, here "3", although the user sees two
        // stars.
        QCOMPARE(peaCells, QStringList({"Pea Soup", "Soup", "peas", "30 min", "10 min", "4", "Grandma", "3"}));
        // The first course set is the second one.
        QCOMPARE(tomatoCells, QStringList({"Tomato Soup", "Soup", "", "45 min", "", "2.5", "", "1"}));

        // A screen reader reads the cells as shown: the stars in words, not the number
        // the rating cell holds; every other cell its text.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w->recipesField());
        // The cells are reached through the table interface, the way assistive software reaches
        // them; without one there is nothing to compare.
        QVERIFY(table && table->tableInterface());
        QStringList peaHeard, tomatoHeard;
        for (int c = 0; c < m->columnCount(); ++c) {
            QAccessibleInterface *pc = table->tableInterface()->cellAt(pea, c);
            QAccessibleInterface *tc = table->tableInterface()->cellAt(tomato, c);
            QVERIFY(pc && tc);
            peaHeard << pc->text(QAccessible::Name);
            tomatoHeard << tc->text(QAccessible::Name);
        }
        // The words follow the same count as the stars: the stored 3 is "2 stars", and the stored
        // 1 of Tomato Soup is "Untried" and not a number of stars.
        QCOMPARE(peaHeard, QStringList({"Pea Soup", "Soup", "peas", "30 min", "10 min", "4", "Grandma", "2 stars"}));
        QCOMPARE(tomatoHeard, QStringList({"Tomato Soup", "Soup", "", "45 min", "", "2.5", "", "Untried"}));
        // The role gives the number of characters that belong to the title: "Pea Soup" has 8.
        QCOMPARE(m->index(pea, 0).data(RecipeListModel::kTitleLengthRole).toInt(), 8);
    }

    // Every heading can be read whole, the sorted one with its arrow beside it, at the
    // designed size and at the smallest the window may be.
    void everyHeadingIsWhole()
    {
        recipeIndexWindow *w = open();
        QHeaderView *header = w->recipesField()->horizontalHeader();
        const QFontMetrics metrics(header->font());
        // Measures the headings as they stand now. The QVERIFY2 inside leaves only the lambda when
        // it fails, so the failure is recorded and the test goes on to the next size.
        auto check = [&](const char *when) {
            // Column widths may still be waiting for a layout after the click or the resize; the
            // events are run before measuring.
            QCoreApplication::processEvents();
            int total = 0;
            for (int c = 0; c < header->count(); ++c) {
                const int text = metrics.horizontalAdvance(header->model()->headerData(c, Qt::Horizontal).toString());
                // Only the sorted column shows an arrow. The room for it is taken as a square as
                // wide as the header is high.
                const int arrow = c == header->sortIndicatorSection() ? header->height() : 0;
                // The text needs 8 pixels of margin besides its own width. A heading 90 pixels
                // wide in a header 24 high needs 98 pixels, or 122 while it is the sorted one.
                QVERIFY2(header->sectionSize(c) >= text + 8 + arrow, qPrintable(QStringLiteral("%1, column %2").arg(when).arg(c)));
                total += header->sectionSize(c);
            }
            // Wide enough columns are of no use if they push the last ones out of sight, so
            // together they must also fit the visible width.
            QVERIFY2(total <= w->recipesField()->viewport()->width(), when);
        };
        check("designed size");
        clickHeading(w, 2); // the longest heading, now with the arrow
        check("sorted by main ingredient");
        w->resize(w->minimumSize());
        check("smallest size");
    }

    // Every cell can be read whole: on opening, the window widens (as far as its screen
    // allows) until each column is as wide as its widest cell, five stars included; made
    // narrow again, the widest columns give way first and short ones stay whole.
    void everyCellIsWhole()
    {
        // The long texts are set before the window opens, because the widening under test happens
        // on opening.
        auto stew = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Beef Stew")));
        stew->set(QStringLiteral("Beef Stew with Dumplings and Winter Roots"), QStringLiteral("Main Dish"), QString(),
                  QString(), QStringLiteral("1 hour 30 minutes"), QStringLiteral("45 minutes"),
                  QStringLiteral("a crowd"), QStringLiteral("The Complete Kitchen Companion"), QString(), QString(), 0);
        // 6 is the highest rating in use, five stars, and so needs the widest Rating column.
        stew->setRating(6);
        // Saving clears the changed mark, so the later check of isChanged() speaks only of what
        // opening the window does.
        theRecipes->save(folders->scratchFile(QStringLiteral("book.cvbook")));
        recipeIndexWindow *w = open();
        QVERIFY(!w->resizeWindowNeeded);
        RecipeListBox *list = w->recipesField();
        QHeaderView *header = list->horizontalHeader();
        const QFontMetrics metrics(list->font());
        // The space Qt's item views leave beside a cell's text: the style's focus margin plus one
        // pixel, on both sides. A focus margin of 2 gives 2 * (2 + 1) = 6 pixels.
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        // The first star starts one pixel in, the other four follow at the fixed spacing, and the
        // last needs its full width. At the 13-pixel steps the painting test uses, that is 53
        // pixels plus one star.
        const int fiveStars = 1 + 4 * RecipeIndexDelegate::starSpacing + PictureResources::star().width();

        // Gives the first text in a column that does not fit, or an empty string when all fit, so
        // a failure can name the cell that is cut. The title is asked of the list, the other
        // columns of the model.
        auto whole = [&](int column) {
            for (int row = 0; row < list->rowCount(); ++row) {
                const QString text = column == 0 ? list->rowTitle(row) : w->indexModel()->cellText(row, column);
                if (metrics.horizontalAdvance(text) > header->sectionSize(column) - margin)
                    return text;
            }
            return QString();
        };
        // Stops before Rating, which is drawn as stars and not as its text; its width is compared
        // with five stars instead.
        for (int column = 0; column < RecipeIndexColumns::Rating; ++column)
            QVERIFY2(whole(column).isEmpty(), qPrintable(QStringLiteral("column %1 cuts \"%2\"").arg(column).arg(whole(column))));
        QVERIFY(header->sectionSize(RecipeIndexColumns::Rating) >= fiveStars);
        QVERIFY(header->length() <= list->viewport()->width());
        // The columns fit because the window grew past its designed width, not because they were
        // squeezed.
        QVERIFY(w->width() > recipeIndexWindow::designWidth);
        // The window with its frame has to stay within the available area, so below the 25 pixels
        // at the top of the screen.
        QVERIFY(QRect(0, 25, 1440, 875).contains(ScreenUtils::frameRect(w)));
        // The widening is the program's doing and must not mark the book as changed by the user.
        QVERIFY(!theRecipes->isChanged());

        // Only the width is reduced. Now there is not room for all, and the loop below leaves out
        // Title, Main Ingredient and Source, the columns that may be cut.
        w->resize(w->minimumWidth(), w->height());
        QCoreApplication::processEvents();
        for (int column : {int(RecipeIndexColumns::Courses), int(RecipeIndexColumns::Cook),
                           int(RecipeIndexColumns::Prep), int(RecipeIndexColumns::Serves)})
            QVERIFY2(whole(column).isEmpty(), qPrintable(QStringLiteral("column %1 cuts \"%2\"").arg(column).arg(whole(column))));
        QVERIFY(header->sectionSize(RecipeIndexColumns::Rating) >= fiveStars);
        QVERIFY(header->length() <= list->viewport()->width());
    }

    // A big book of recipes that differ at the end of their titles and sources, at the
    // width a book keeps for its index (800) and at the smallest (680): the main
    // ingredient keeps no more than its heading while the title and the source are cut,
    // and a cut title or source keeps its end, the number that tells the rows apart.
    void titlesAndSourcesKeepTheirNumbers_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("saved width") << 800;
        QTest::newRow("smallest") << 680;
    }

    // Uses a book of its own in place of the six dishes. The main point is what the cells really
    // draw, so the text is taken from the delegate's painting and not from the model.
    void titlesAndSourcesKeepTheirNumbers()
    {
        QFETCH(int, width);
        theRecipes = std::make_shared<recipeList>();
        const QStringList kinds{QStringLiteral("apple"), QStringLiteral("brown pepper flakes"),
                                QStringLiteral("fresh rosemary")};
        const QStringList courses{QStringLiteral("Appetizer"), QStringLiteral("Main Dish"), QStringLiteral("Side Dish")};
        // The remainders repeat the values, while the number at the end keeps each title unique.
        // Recipe 301 is "brown pepper flakes Main Dish No. 301", with 71 minutes of cooking, 26 of
        // preparation, 7 servings and "Family cookbook, page 1". No recipe has an ingredient, so
        // the Main Ingredient column has only its heading to show.
        for (int i = 1; i <= 5000; ++i) {
            auto r = std::make_shared<recipeClass>();
            const QString course = courses.at(i % 3);
            r->set(QStringLiteral("%1 %2 No. %3").arg(kinds.at(i % 3), course).arg(i), course, {}, {},
                   QStringLiteral("%1 minutes").arg(10 + i % 120), QStringLiteral("%1 minutes").arg(5 + i % 40),
                   QString::number(2 + i % 8), QStringLiteral("Family cookbook, page %1").arg(i % 300), {}, {}, 0);
            theRecipes->addRecipe(r);
        }
        theRecipes->save(folders->scratchFile(QStringLiteral("book.cvbook")));
        // Saved bounds have to be in place before the window opens, as it takes them up on
        // opening.
        App::indexTop = 60;
        App::indexLeft = 80;
        App::indexHeight = 500;
        App::indexWidth = width;
        recipeIndexWindow *w = open();
        QVERIFY(w);
        // Opening may widen the window to fit its cells, so the width under test is set again and
        // then checked.
        w->resize(width, w->height());
        QCoreApplication::processEvents();
        QCOMPARE(w->width(), width);

        RecipeListBox *list = w->recipesField();
        QHeaderView *header = list->horizontalHeader();
        // While the sort indicator is shown, the size hint of a section includes room for the
        // arrow. Hiding it gives the width of the plain heading; it is shown again before anything
        // is drawn.
        header->setSortIndicatorShown(false);
        const int mainHeading = header->sectionSizeHint(RecipeIndexColumns::MainIngredient);
        header->setSortIndicatorShown(true);
        QVERIFY(header->sectionSize(RecipeIndexColumns::MainIngredient) <= mainHeading);

        // What the cells draw: a cut one keeps both ends.
        auto drawn = [&](int row, int column) {
            // Sets up by hand the option a view would hand to its delegate: the cell's rectangle,
            // the list's font and its way of shortening text. A setting left out here would make
            // the drawing differ from the list's own.
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualRect(list->model()->index(row, column));
            option.font = list->font();
            option.fontMetrics = QFontMetrics(option.font);
            option.widget = list;
            option.textElideMode = list->textElideMode();
            option.features |= QStyleOptionViewItem::HasDisplay;
            const QModelIndex index = list->model()->index(row, column);
            // The device keeps the text painted on it, which is what shows where a title was
            // shortened.
            TextRecordingDevice device(list->viewport()->size());
            QPainter painter(&device);
            list->itemDelegateForIndex(index)->paint(&painter, option, index);
            // The painter is ended before the device is read, so the drawing is complete.
            painter.end();
            return device.shownText().simplified();
        };
        int cut = 0;
        // Forty rows are a sample of the 5000; each cell is painted separately, so the full book
        // would take much longer.
        for (int row = 0; row < 40; ++row) {
            const QString title = list->rowTitle(row);
            // The last word is the number, "102" for a title ending in "No. 102". Cut at its right
            // end, the drawn title would lose just this part.
            const QString number = title.section(QLatin1Char(' '), -1);
            const QString shownTitle = drawn(row, RecipeIndexColumns::Title);
            QVERIFY2(shownTitle.endsWith(number), qPrintable(shownTitle + QStringLiteral(" for ") + title));
            // A drawn title that differs from the full one was shortened; the count is needed for
            // the last check.
            if (shownTitle != title)
                ++cut;
            const QString source = w->indexModel()->cellText(row, RecipeIndexColumns::Source);
            const QString shownSource = drawn(row, RecipeIndexColumns::Source);
            QVERIFY2(shownSource.endsWith(source.section(QLatin1Char(' '), -1)),
                     qPrintable(shownSource + QStringLiteral(" for ") + source));
        }
        QVERIFY(cut > 0); // the titles are longer than the room: some are cut, in the middle
    }

    // While photos are shown, the titles of rows with a photo, with a narrow one and
    // without one all start at one place.
    void titlesLineUpWithAndWithoutPhotos()
    {
        // The thumbnails are given to the recipes before the window opens. One is square, one half
        // as wide, and Beef Stew has none, which covers the three cases compared below.
        auto pea = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Pea Soup")));
        pea->itsThumb = QImage(36, 36, QImage::Format_RGB32);
        // Plain green has a gray value of 127, above the limit of 90 used in the search for dark
        // pixels, so the picture is not taken for text.
        pea->itsThumb.fill(Qt::green);
        auto bread = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Corn Bread")));
        bread->itsThumb = QImage(18, 36, QImage::Format_RGB32);
        bread->itsThumb.fill(Qt::green);
        recipeIndexWindow *w = open();
        w->showPhotosCheckBox()->setChecked(true);
        RecipeListBox *list = w->recipesField();
        // A selected row's highlight or the frame of the current cell could hold dark pixels and
        // would be mistaken for the start of the title.
        list->clearSelectionOfRows();
        list->setCurrentIndex(QModelIndex());
        QCoreApplication::processEvents();
        const QImage image = list->viewport()->grab().toImage();
        // Goes through the cell column by column from the left and returns the first x that holds
        // a dark pixel, which is where the title's text begins, or -1 when there is none.
        auto titleStart = [&](const QString &title) {
            const int row = int(titles(w).indexOf(title));
            const QRect cell = list->visualRect(list->model()->index(row, 0)).intersected(image.rect());
            for (int x = cell.left(); x <= cell.right(); ++x)
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    if (qGray(image.pixel(x, y)) < 90)
                        return x;
            return -1;
        };
        const int withPhoto = titleStart(QStringLiteral("Pea Soup"));
        // The title has to start to the right of the 36 pixels of the picture. This also rules out
        // -1, so the comparisons below cannot succeed on three cells without text.
        QVERIFY(withPhoto > 36);
        QCOMPARE(titleStart(QStringLiteral("Corn Bread")), withPhoto);
        QCOMPARE(titleStart(QStringLiteral("Beef Stew")), withPhoto);
    }

    // --- Sorting ------------------------------------------------------------------------------

    void sortingByEachColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // Ties keep title order; descending is the ascending order turned round.
        QTest::newRow("title") << 0
                               << QStringList{"apple Crumble", "Beef Stew", "Corn Bread", "Lemonade", "Pea Soup",
                                              "Tomato Soup"};
        // By the first course set: Beverage, Bread, Dessert, Main Dish, then the two soups. Tomato
        // Soup counts as Soup through its second course and follows Pea Soup by title.
        QTest::newRow("courses") << 1
                                 << QStringList{"Lemonade", "Corn Bread", "apple Crumble", "Beef Stew", "Pea Soup",
                                                "Tomato Soup"};
        // Five recipes have no main ingredient and come first in title order; "peas" puts Pea Soup
        // last.
        QTest::newRow("main ingredient")
            << 2 << QStringList{"apple Crumble", "Beef Stew", "Corn Bread", "Lemonade", "Tomato Soup", "Pea Soup"};
        // By the text and not by the time: the empty cell first, then "25 min", "3 hr", "30 min",
        // "40 min" and "45 min". "3 hr" stands before "30 min" because a space sorts before a
        // digit.
        QTest::newRow("cook") << 3
                              << QStringList{"Lemonade", "Corn Bread", "Beef Stew", "Pea Soup", "apple Crumble",
                                             "Tomato Soup"};
        // By the text: "10 min" before "15 min" before "5 min".
        QTest::newRow("prep") << 4
                              << QStringList{"Tomato Soup", "Pea Soup", "apple Crumble", "Beef Stew", "Corn Bread",
                                             "Lemonade"};
        // Empty first, a word counts as 0, then by the whole part of the leading number.
        QTest::newRow("serves") << 5
                                << QStringList{"Corn Bread", "Lemonade", "Tomato Soup", "Pea Soup", "apple Crumble",
                                               "Beef Stew"};
        // The two recipes from Grandma are a tie and stay in title order, Beef Stew before Pea
        // Soup.
        QTest::newRow("source") << 6
                                << QStringList{"Tomato Soup", "apple Crumble", "Corn Bread", "Beef Stew", "Pea Soup",
                                               "Lemonade"};
        // By the stored numbers 0, 1, 2, 3, 4 and 6, so a recipe without a rating comes before an
        // untried one.
        QTest::newRow("rating") << 7
                                << QStringList{"Beef Stew", "Tomato Soup", "Corn Bread", "Pea Soup", "Lemonade",
                                               "apple Crumble"};
    }
    // Clicks each heading twice and expects the second order to be the exact reverse of the first,
    // ties included: by Courses, Tomato Soup then stands before Pea Soup.
    void sortingByEachColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        recipeIndexWindow *w = open();
        if (column == 0)
            clickHeading(w, 1); // from another column, so the title's first click sorts ascending
        clickHeading(w, column);
        QCOMPARE(w->theSortedColumn, qint64(column));
        QCOMPARE(titles(w), ascending);
        clickHeading(w, column);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(titles(w), descending);
    }

    // Shows that the direction is remembered for each column: sorting by another column in between
    // does not turn Cook back to ascending.
    void eachColumnKeepsItsDirection()
    {
        recipeIndexWindow *w = open();
        clickHeading(w, 3);
        clickHeading(w, 3); // cook, descending
        clickHeading(w, 6); // source, ascending
        QCOMPARE(titles(w).first(), QStringLiteral("Tomato Soup"));
        clickHeading(w, 3); // cook again: descending, as it was left
        // Descending by Cook begins with "45 min" and ends with the empty cell of Lemonade.
        // Ascending would have Lemonade first.
        QCOMPARE(titles(w).first(), QStringLiteral("Tomato Soup"));
        QCOMPARE(titles(w).last(), QStringLiteral("Lemonade"));
        QCOMPARE(w->recipesField()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // A change of the search text fills the table again, and the new rows must take the sort now
    // in force. The title column is the exception: its descending order lasts only until the next
    // refill.
    void aRefillSortsByTheColumnClickedLast()
    {
        recipeIndexWindow *w = open();
        clickHeading(w, 5);
        // Only the two soups match. By Serves the 2.5 of Tomato Soup comes before the 4 of Pea
        // Soup, while by title they would stand the other way round.
        w->theSearchField()->setText(QStringLiteral("soup"));
        QCOMPARE(titles(w), QStringList({"Tomato Soup", "Pea Soup"}));
        QCOMPARE(w->recipesField()->horizontalHeader()->sortIndicatorSection(), 5);

        // The title column sorted descending comes back ascending with the next refill.
        clickHeading(w, 0);
        // The first click comes from the Serves column and sorts ascending; this second one turns
        // it to descending.
        clickHeading(w, 0);
        QCOMPARE(titles(w), QStringList({"Tomato Soup", "Pea Soup"}));
        w->theSearchField()->setText(QString());
        QCOMPARE(titles(w).first(), QStringLiteral("apple Crumble"));
        QCOMPARE(w->recipesField()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // The selection belongs to the recipes and not to row numbers. The titles come back in row
    // order, so the same two recipes change places when the rating order is turned round: Beef
    // Stew has 0 and Lemonade 4.
    void sortingKeepsTheSelection()
    {
        recipeIndexWindow *w = open();
        selectTitles(w, {QStringLiteral("Lemonade"), QStringLiteral("Beef Stew")});
        clickHeading(w, 7);
        QCOMPARE(w->selectedRecipeTitles(), QStringList({"Beef Stew", "Lemonade"}));
        clickHeading(w, 7);
        QCOMPARE(w->selectedRecipeTitles(), QStringList({"Lemonade", "Beef Stew"}));
    }

    // --- Filter, search, photos, courses ---------------------------------------------------

    void theCourseFilter()
    {
        recipeIndexWindow *w = open();
        // The number the course list gives for a course is used directly as its place in the
        // filter menu.
        w->filterMenu()->setCurrentIndex(int(theCourses->getCourseIndex(QStringLiteral("Soup"), true)));
        QCOMPARE(titles(w), QStringList({"Pea Soup", "Tomato Soup"}));
        // The status counts the rows listed, not the recipes in the book, which still has six.
        QCOMPARE(w->indexStatus()->text(), QStringLiteral("2 recipes"));
        // The separator is no course. Choosing it sets the menu back to "All" and lists the whole
        // book.
        w->filterMenu()->setCurrentIndex(1); // the separator
        QCOMPARE(w->filterMenu()->currentIndex(), 0);
        QCOMPARE(titles(w).size(), 6);
    }

    void searchAndItsCancelCanvas()
    {
        recipeIndexWindow *w = open();
        w->theSearchField()->setFocus();
        // Typed key by key, as the table is refilled while the user types. "grandma" in small
        // letters finds the source "Grandma", so the search reads more than titles and ignores
        // case.
        QTest::keyClicks(w->theSearchField(), QStringLiteral("grandma"));
        QCOMPARE(titles(w), QStringList({"Beef Stew", "Pea Soup"}));
        QVERIFY(w->cancelSearchCanvas()->isVisible());
        // Letters typed into the search field must not also be collected for the type-ahead of the
        // table.
        QCOMPARE(w->entryString(), QString());
        QCOMPARE(w->indexStatus()->text(), QStringLiteral("2 recipes"));

        QTest::mouseClick(w->cancelSearchCanvas(), Qt::LeftButton);
        QVERIFY(w->theSearchField()->text().isEmpty());
        QVERIFY(!w->cancelSearchCanvas()->isVisible());
        QCOMPARE(titles(w).size(), 6);
        // After cancelling, the table has the focus, so the next keys act on the recipes and no
        // longer on the search text.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->recipesField()));

        w->theSearchField()->setText(QStringLiteral("saffron"));
        QCOMPARE(w->indexStatus()->text(), QStringLiteral("0 recipes"));
    }

    // A search that empties the table or hides the chosen rows, then cleared, gives the
    // table back as the cook left it: the rows chosen and the current row.
    void searchGivesBackTheCooksPlace_data()
    {
        // The first and third rows empty the table; the second leaves rows listed, but not the
        // chosen one. The last has nothing selected and only a current row to give back.
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("words");
        QTest::newRow("emptied") << QStringList{"Pea Soup"} << "saffron";
        QTest::newRow("hidden") << QStringList{"Lemonade"} << "grandma";
        QTest::newRow("two rows, emptied") << QStringList{"Beef Stew", "Lemonade"} << "saffron";
        QTest::newRow("nothing chosen") << QStringList{} << "saffron";
    }
    void searchGivesBackTheCooksPlace()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, words);
        recipeIndexWindow *w = open();
        RecipeListBox *list = w->recipesField();
        selectTitles(w, chosen);
        // With nothing chosen, Lemonade is made the current row, so that case too has a place to
        // come back to.
        const int currentRow = int(titles(w).indexOf(chosen.isEmpty() ? QStringLiteral("Lemonade") : chosen.last()));
        // NoUpdate moves the current row and leaves the selection as selectTitles() made it.
        list->selectionModel()->setCurrentIndex(list->model()->index(currentRow, 0), QItemSelectionModel::NoUpdate);
        // Kept as a title, because a row number means nothing once the table has been refilled.
        const QString current = titles(w).at(currentRow);
        w->theSearchField()->setFocus();
        QTest::keyClicks(w->theSearchField(), words);
        QTest::mouseClick(w->cancelSearchCanvas(), Qt::LeftButton);
        QCOMPARE(titles(w).size(), 6);
        QStringList expected = chosen;
        // Both lists are sorted, since the test is about which recipes are selected and not about
        // their order.
        std::sort(expected.begin(), expected.end());
        QStringList got = w->selectedRecipeTitles();
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
        QCOMPARE(titles(w).at(list->currentIndex().row()), current);
    }

    void photosShowThumbnailsAndTheSource()
    {
        auto pea = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Pea Soup")));
        pea->itsThumb = QImage(36, 36, QImage::Format_RGB32);
        pea->itsThumb.fill(Qt::green);
        recipeIndexWindow *w = open();
        RecipeListBox *list = w->recipesField();
        // Measured before the photos are shown, as the plain height depends on the font in use.
        const int defaultHeight = list->measuredRowHeight();
        w->showPhotosCheckBox()->setChecked(true);
        // Two pixels more than the 36-pixel thumbnail.
        QCOMPARE(list->measuredRowHeight(), 38);
        const int row = int(titles(w).indexOf(QStringLiteral("Pea Soup")));
        // The row's text is the title followed directly by the source. Code that needs the
        // recipe's title has to ask rowTitle(), which leaves the source out.
        QCOMPARE(list->rowText(row), QStringLiteral("Pea SoupGrandma"));
        QCOMPARE(list->rowTitle(row), QStringLiteral("Pea Soup"));
        QVERIFY(!list->model()->index(row, 0).data(Qt::DecorationRole).isNull());
        QVERIFY(list->model()->index(0, 0).data(Qt::DecorationRole).isNull()); // apple Crumble has none
        // Unticked, every row is one line high again, also when as many rows are listed.
        w->showPhotosCheckBox()->setChecked(false);
        QCOMPARE(list->measuredRowHeight(), defaultHeight);
        // The last row is checked by itself, since a height set for single rows could remain
        // although the list's measured height is right.
        QCOMPARE(list->rowHeight(list->rowCount() - 1), defaultHeight);
        QCOMPARE(list->rowText(row), QStringLiteral("Pea Soup"));
    }

    // The course editor is replaced by functions that put a new course list into the global and
    // report the renames, as if the user had just closed the dialog.
    void coursesButtonKeepsARenamedFilter()
    {
        recipeIndexWindow *w = open();
        w->filterMenu()->setCurrentIndex(int(theCourses->getCourseIndex(QStringLiteral("Soup"), true)));
        // The old name is reported in small letters, and both the filter and the recipes still
        // have to follow it to "Soups".
        CourseEditing::setCourseEditor([](QWidget *) {
            // The user renames Soup to Soups.
            auto courses = std::make_shared<courseClass>();
            courses->init();
            courses->add(QStringLiteral("Soups"));
            theCourses = courses;
            return CourseEditing::Renames{{QStringLiteral("soup"), QStringLiteral("Soups")}};
        });
        QTest::mouseClick(w->coursesButton(), Qt::LeftButton);
        QCOMPARE(w->filterMenu()->currentText(), QStringLiteral("Soups"));
        // Both soups are still listed, so the filter works with the new name and the recipes have
        // taken it over.
        QCOMPARE(titles(w), QStringList({"Pea Soup", "Tomato Soup"}));
        // The Courses column shows the new name at once.
        QCOMPARE(w->indexModel()->index(0, 1).data().toString(), QStringLiteral("Soups"));

        // A course the user removes: the filter falls back to "All".
        CourseEditing::setCourseEditor([](QWidget *) {
            auto courses = std::make_shared<courseClass>();
            courses->init();
            theCourses = courses;
            return CourseEditing::Renames{};
        });
        // No rename is reported this time and the new list lacks "Soups", so there is nothing for
        // the filter to follow.
        QTest::mouseClick(w->coursesButton(), Qt::LeftButton);
        QCOMPARE(w->filterMenu()->currentIndex(), 0);
        QCOMPARE(titles(w).size(), 6);
    }

    // The recipe is added straight to the book, behind the window's back; the application's
    // refresh is what brings the table and the count up to date. "Zucchini Bake" belongs last by
    // title, so it must also have been sorted in.
    void theApplicationsRefreshRefillsIt()
    {
        recipeIndexWindow *w = open();
        auto r = std::make_shared<recipeClass>();
        r->set(QStringLiteral("Zucchini Bake"), {}, {}, {}, {}, {}, {}, {}, {}, {}, 0);
        theRecipes->addRecipe(r);
        App::instance()->doUpdateRecipeWindowList();
        QCOMPARE(titles(w).last(), QStringLiteral("Zucchini Bake"));
        QCOMPARE(w->indexStatus()->text(), QStringLiteral("7 recipes"));
    }

    // --- Height and bounds --------------------------------------------------------------------

    void theHeightFitsTheRows()
    {
        recipeIndexWindow *w = open();
        // The menu bar adds to the window's height only when the window carries one itself;
        // without a menu widget it counts as 0.
        const int bar = w->menuWidget() ? w->menuWidget()->height() : 0;
        const int rowHeight = w->recipesField()->measuredRowHeight();
        QVERIFY(rowHeight > 0);
        QVERIFY(!w->resizeWindowNeeded);
        // For the six recipes the list asks for 55 pixels plus five row heights. With rows of 20
        // pixels that is 155.
        QCOMPARE(w->listboxSizeRequired, qint64(55 + 5 * rowHeight));
        // Never below the smallest the window may be.
        QCOMPARE(w->height(), std::max(55 + 55 + 5 * rowHeight + 50 + bar, w->minimumHeight()));
        // The fitting and the placement are not the user's: the book is unchanged.
        QVERIFY(!theRecipes->isChanged());
        // Still 0: the fitted height is not written back as if the user had chosen it.
        QCOMPARE(App::indexHeight, qint64(0));
    }

    // Two hundred rows ask for far more than the 400 pixels between the saved top at 500 and the
    // end of the available area at 900, so the window grows past its saved 350 and stops there.
    void theHeightStopsAtTheScreensBottom()
    {
        fillBook(200);
        App::indexTop = 500;
        App::indexLeft = 100;
        App::indexHeight = 350;
        App::indexWidth = 750;
        recipeIndexWindow *w = open();
        // From its top to the bottom of the available area, and no further.
        QCOMPARE(w->geometry().top(), 500);
        // QRect::bottom() is the last row of pixels inside the rectangle, one less than top plus
        // height, hence the added 1.
        QCOMPARE(w->frameGeometry().bottom() + 1, 900);
        QVERIFY(!theRecipes->isChanged());
    }

    void theHeightOnASecondScreen()
    {
        // The second screen stands above the first; the room is measured on it alone.
        screens->setScreens({FakeScreenService::screen(QRect(0, 0, 1440, 900)),
                             FakeScreenService::screen(QRect(0, -1200, 1920, 1200))});
        fillBook(200);
        // On the second screen, which spans -1200 to 0, this leaves 1100 pixels below the top.
        // Measured to the bottom of the first screen at 900, it would be 2000.
        App::indexTop = -1100;
        App::indexLeft = 100;
        App::indexHeight = 400;
        App::indexWidth = 750;
        recipeIndexWindow *w = open();
        // From -1100 down to the second screen's bottom at 0, its frame included (the
        // offscreen platform may nudge the window a little afterwards).
        const int frameBottom = w->frameGeometry().bottom() - w->geometry().bottom();
        // Compares the height with the frame's lower edge and not the position, which may have
        // shifted a little.
        QCOMPARE(w->height() + frameBottom, 1100);
    }

    void movesAndResizesAreKeptWithTheBook()
    {
        recipeIndexWindow *w = open();
        QVERIFY(!theRecipes->isChanged());
        // A move to where the window already is records nothing.
        QMoveEvent same(w->pos(), w->pos());
        // The event is sent directly, with the same old and new position, because moving a window
        // to its own place need not produce one.
        QCoreApplication::sendEvent(w, &same);
        QVERIFY(!theRecipes->isChanged());

        w->setGeometry(QRect(QPoint(120, 90), QSize(900, 600)));
        // The move and resize reach the window as events, so the value is awaited and not read at
        // once. The other bounds are compared after it.
        QTRY_COMPARE(App::indexWidth, qint64(900));
        QCOMPARE(App::indexHeight, qint64(600));
        // Compared with where the window really is and not with 90, since the platform may place
        // it a little differently.
        QCOMPARE(App::indexTop, qint64(w->geometry().top()));
        QCOMPARE(App::indexLeft, qint64(w->geometry().left()));
        QVERIFY(theRecipes->isChanged());
    }

    // With no rows there is nothing to fit the height to, so the window keeps its opening height
    // of 500 plus the menu bar.
    void anEmptyBookIsNeverFitted()
    {
        theRecipes = std::make_shared<recipeList>();
        recipeIndexWindow *w = open();
        QCOMPARE(w->indexStatus()->text(), QStringLiteral("0 recipes"));
        QVERIFY(!w->resizeWindowNeeded);
        const int menu = w->menuWidget() ? w->menuWidget()->sizeHint().height() : 0;
        QCOMPARE(w->height(), 500 + menu);
        // The empty book must not keep the window from recording the user's own resizing.
        w->resize(800, 520);
        QTRY_COMPARE(App::indexWidth, qint64(800));
    }

    // --- Selection, buttons, double click ------------------------------------------------------

    void theSelectionAndTheButtons()
    {
        // Renames Lemonade and gives it a source, so that with photos on the row's text is more
        // than the title. The selected recipe must still be named "Lemon Tart" alone.
        theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Lemonade")))
            ->set(QStringLiteral("Lemon Tart"), {}, {}, {}, {}, {}, {}, QStringLiteral("Aunt May"), {}, {}, 0);
        recipeIndexWindow *w = open();
        w->showPhotosCheckBox()->setChecked(true);
        selectTitles(w, {QStringLiteral("Lemon Tart")});
        QCOMPARE(w->getSelectedRecipe(), QStringLiteral("Lemon Tart"));
        QVERIFY(w->editRecipeButton()->isEnabled() && w->viewRecipeButton()->isEnabled());
        // With two rows selected there is no single recipe to name, so getSelectedRecipe() is
        // empty, while both buttons stay enabled because they work on several recipes.
        selectTitles(w, {QStringLiteral("Lemon Tart"), QStringLiteral("Beef Stew")});
        QCOMPARE(w->getSelectedRecipe(), QString());
        QVERIFY(w->editRecipeButton()->isEnabled() && w->viewRecipeButton()->isEnabled());
        selectTitles(w, {});
        QVERIFY(!w->editRecipeButton()->isEnabled() && !w->viewRecipeButton()->isEnabled());
    }

    void doubleClickHandsOverToAnOpenEditor()
    {
        recipeIndexWindow *w = open();
        selectTitles(w, {QStringLiteral("Pea Soup"), QStringLiteral("Beef Stew"), QStringLiteral("Lemonade")});
        w->recipesField_DoubleClick();
        // The editors are asked for in the order of the rows, not in the order of selecting.
        QCOMPARE(editorsOpened, QStringList({"Beef Stew", "Lemonade", "Pea Soup"}));
        // The title is handed over through this global, which has to be empty again once the
        // editors have been asked for.
        QCOMPARE(theRecipeToEdit, QString());

        // An editor open on a recipe comes forward; no second editor opens on it.
        editorsOpened.clear();
        auto *editor = new OpenEditor(QStringLiteral("Beef Stew"));
        // Showing the editor may have brought it to the front already. With the index in front
        // first, the last check proves that the double click brought the editor forward.
        WindowRegistry::instance().bringToFront(w);
        selectTitles(w, {QStringLiteral("Beef Stew")});
        w->recipesField_DoubleClick();
        QVERIFY(editorsOpened.isEmpty());
        QCOMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(editor));
    }

    // The Edit Recipe button takes the same path as the double click: one editor for each selected
    // recipe, from the top row down.
    void editButtonEditsEverySelectedRecipe()
    {
        recipeIndexWindow *w = open();
        selectTitles(w, {QStringLiteral("Corn Bread"), QStringLiteral("apple Crumble")});
        QTest::mouseClick(w->editRecipeButton(), Qt::LeftButton);
        QCOMPARE(editorsOpened, QStringList({"apple Crumble", "Corn Bread"}));
    }

    // --- Context menu ----------------------------------------------------------------------------

    void theContextMenu()
    {
        // Each menu is built into a new QMenu, because the method adds its items to the one it is
        // given.
        recipeIndexWindow *w = open();
        {
            QMenu menu;
            w->recipesField_ConstructContextualMenu(menu);
            // Without a selection the items that act on recipes are left out altogether and not
            // just disabled.
            QCOMPARE(menuTexts(menu), QStringList({"New Recipe", "-", "Manage Menus...", "Show Shortcuts Window"}));
        }
        selectTitles(w, {QStringLiteral("Pea Soup")});
        {
            QMenu menu;
            w->recipesField_ConstructContextualMenu(menu);
            // Paste Recipe is listed but off, because there is no recipe on the clipboard yet.
            QCOMPARE(menuTexts(menu),
                     QStringList({"New Recipe", "Edit Recipe", "View Recipe", "-", "Cut Recipe", "Copy Recipe",
                                  "Copy Ingredients", "Paste Recipe (off)", "e-Mail Recipe", "-", "Delete Recipe", "-",
                                  "Manage Menus...", "Show Shortcuts Window"}));
        }
        App::instance()->applicationClipboard->addRecipeToClipboard(makeRecipe(kBook.first()));
        QMenu menu;
        w->recipesField_ConstructContextualMenu(menu);
        QVERIFY(menuTexts(menu).contains(QStringLiteral("Paste Recipe")));
    }

    // Adding from the context menu needs room in the book, as the menu bar's items do.
    void aFullBookOffersNoAdding()
    {
        // 5000 recipes are the most a book takes, so neither a new recipe nor a paste has room.
        fillBook(5000);
        // With a recipe on the clipboard, only the full book can be the reason why Paste Recipe is
        // off.
        App::instance()->applicationClipboard->addRecipeToClipboard(makeRecipe(kBook.first()));
        recipeIndexWindow *w = open();
        selectTitles(w, {QStringLiteral("Pea Soup")});
        QMenu menu;
        w->recipesField_ConstructContextualMenu(menu);
        QVERIFY(menuTexts(menu).contains(QStringLiteral("New Recipe (off)")));
        QVERIFY(menuTexts(menu).contains(QStringLiteral("Paste Recipe (off)")));
        // Chosen anyway (as by a stale menu), nothing is added beyond the 5000.
        ScriptedPromptService prompts;
        // Two answers, one for the message each of the two refused commands shows.
        prompts.answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        // The action is called with the item's text directly, which goes past the disabled menu
        // item and reaches the command's own check.
        w->recipesField_ContextualMenuAction(QStringLiteral("New Recipe"));
        w->recipesField_ContextualMenuAction(QStringLiteral("Paste Recipe"));
        QVERIFY(editorsOpened.isEmpty());
        QCOMPARE(theRecipes->getNumRecipes(), qint64(5000));
        QCOMPARE(prompts.prompts().size(), 2);
    }

    void contextMenuCopyAndCut()
    {
        // Takes the place of the system clipboard, so the test can read what was written and
        // leaves the user's clipboard alone.
        FakeClipboardService clipboard;
        recipeIndexWindow *w = open();
        selectTitles(w, {QStringLiteral("Pea Soup")});
        w->recipesField_ContextualMenuAction(QStringLiteral("Copy Recipe"));
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), qint64(1));
        // Copying fills two places: the application's clipboard with the recipe itself and the
        // system clipboard with its text.
        QVERIFY(clipboard.text().contains(QStringLiteral("Pea Soup")));

        selectTitles(w, {QStringLiteral("Pea Soup"), QStringLiteral("Lemonade")});
        w->recipesField_ContextualMenuAction(QStringLiteral("Cut Recipe"));
        // Two and not three: the cut replaces the recipe copied before.
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), qint64(2));
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("Lemonade")), qint64(-1));
        QVERIFY(!titles(w).contains(QStringLiteral("Pea Soup")));
        QCOMPARE(w->indexStatus()->text(), QStringLiteral("4 recipes"));
    }

    void contextMenuDeleteAsks()
    {
        recipeIndexWindow *w = open();
        selectTitles(w, {QStringLiteral("Corn Bread")});
        ScriptedPromptService prompts;
        // The user's refusal is queued before the command runs, since the question is answered
        // while the command is under way.
        prompts.answerDialog(QDialog::Rejected);
        w->recipesField_ContextualMenuAction(QStringLiteral("Delete Recipe"));
        QCOMPARE(prompts.prompts().size(), 1);
        // The question is recognised by this text, whatever words the user gets to see.
        QCOMPARE(prompts.lastPrompt().text, QStringLiteral("confirmDelete"));
        // The question has to belong to the index window as a sheet, not stand alone.
        QVERIFY(prompts.lastPrompt().sheet);
        QCOMPARE(prompts.lastPrompt().parent.data(), static_cast<QWidget *>(w));
        QCOMPARE(theRecipes->getNumRecipes(), qint64(6));
    }

    // --- Keys ------------------------------------------------------------------------------------------

    void typeAhead()
    {
        recipeIndexWindow *w = open();
        // By Serves the rows run Corn Bread, Lemonade, Tomato Soup, Pea Soup, apple Crumble, Beef
        // Stew, so the row found first is not the one that comes first by title.
        clickHeading(w, 5); // sorted by serves: the first row from the top not before "c"
        w->recipesField()->setFocus();
        QTest::keyClick(w->recipesField(), 'c');
        QCOMPARE(w->selectedRecipeTitles(), QStringList({"Corn Bread"}));
        clock->advanceTicks(10);
        QTest::keyClick(w->recipesField(), 'z');
        // Ten ticks after the first key the letters still belong together. "Corn Bread" comes
        // before "cz", so the next row down, Lemonade, is the first that does not.
        QCOMPARE(w->entryString(), QStringLiteral("cz"));
        QCOMPARE(w->selectedRecipeTitles(), QStringList({"Lemonade"}));
        QCOMPARE(w->lastKeyTime(), clock->ticks());
        // After 31 ticks the next key starts a new entry. Had it been added, the entry would be
        // "czt" and Lemonade would stay selected.
        clock->advanceTicks(31);
        QTest::keyClick(w->recipesField(), 't');
        QCOMPARE(w->entryString(), QStringLiteral("t"));
        QCOMPARE(w->getSelectedRecipe(), QStringLiteral("Tomato Soup"));
    }

    void typeAheadOnAnEmptyListDoesNothing()
    {
        recipeIndexWindow *w = open();
        w->theSearchField()->setText(QStringLiteral("saffron"));
        w->recipesField()->setFocus();
        // Moves the clock on, so that a key wrongly recorded would leave a time other than 0.
        clock->advanceTicks(100);
        QTest::keyClick(w->recipesField(), 'a');
        QCOMPARE(w->entryString(), QString());
        QCOMPARE(w->lastKeyTime(), qint64(0));
        QVERIFY(w->selectedRecipeTitles().isEmpty());
    }

    void backspaceAndDeleteAskWithASelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
        QTest::newRow("delete") << int(Qt::Key_Delete);
    }
    void backspaceAndDeleteAskWithASelection()
    {
        QFETCH(int, key);
        recipeIndexWindow *w = open();
        w->recipesField()->setFocus();
        ScriptedPromptService prompts;
        // Without a selection there is nothing to delete and no question may come. No answer has
        // been queued at this point.
        QTest::keyClick(w->recipesField(), Qt::Key(key));
        QVERIFY(prompts.prompts().isEmpty());
        selectTitles(w, {QStringLiteral("Lemonade")});
        prompts.answerDialog(QDialog::Rejected);
        QTest::keyClick(w->recipesField(), Qt::Key(key));
        QCOMPARE(prompts.prompts().size(), 1);
        // Both keys are commands here and must not become part of the type-ahead entry.
        QCOMPARE(w->entryString(), QString());
    }

    void keysInTheSearchFieldNeverActOnRecipes()
    {
        recipeIndexWindow *w = open();
        // The selection gives a wrongly passed key something to act on; without it the test could
        // not fail.
        selectTitles(w, {QStringLiteral("Lemonade")});
        w->theSearchField()->setFocus();
        ScriptedPromptService prompts; // any question would fail the test
        QTest::keyClick(w->theSearchField(), Qt::Key_Backspace);
        QTest::keyClick(w->theSearchField(), Qt::Key_Delete);
        QTest::keyClick(w->theSearchField(), Qt::Key_Return);
        QVERIFY(prompts.prompts().isEmpty());
        QVERIFY(editorsOpened.isEmpty());
        QCOMPARE(theRecipes->getNumRecipes(), qint64(6));
    }

    void returnEditsTheSelection()
    {
        recipeIndexWindow *w = open();
        w->recipesField()->setFocus();
        // Return without a selection does nothing, even though the table has the focus and may
        // have a current row.
        QTest::keyClick(w->recipesField(), Qt::Key_Return);
        QVERIFY(editorsOpened.isEmpty());
        selectTitles(w, {QStringLiteral("Beef Stew")});
        QTest::keyClick(w->recipesField(), Qt::Key_Return);
        QCOMPARE(editorsOpened, QStringList({"Beef Stew"}));
    }

    // --- Menus ---------------------------------------------------------------------------------------------

    void theMenusFollowTheTable()
    {
        recipeIndexWindow *w = open();
        theMenuBar &bar = theMenuBar::instance();
        // The items keep their last state until the menus are updated, so this is repeated after
        // each change before they are asked.
        router->updateMenus();
        QVERIFY(bar.item(QStringLiteral("FilePrint"))->isEnabled()); // rows, none selected
        QVERIFY(!bar.item(QStringLiteral("RecipesDeleteRecipe"))->isEnabled());
        QVERIFY(!bar.item(QStringLiteral("FileClose"))->isEnabled()); // the only window
        QVERIFY(bar.item(QStringLiteral("EditSelectAll"))->isEnabled());
        selectTitles(w, {QStringLiteral("Beef Stew")});
        router->updateMenus();
        QVERIFY(bar.item(QStringLiteral("RecipesDeleteRecipe"))->isEnabled());
        QVERIFY(bar.item(QStringLiteral("EditClear"))->isEnabled());
        // A selected recipe does not make Paste available; the recipe clipboard is still empty.
        QVERIFY(!bar.item(QStringLiteral("EditPaste"))->isEnabled());
        w->theSearchField()->setText(QStringLiteral("saffron"));
        router->updateMenus();
        // The search leaves no rows, so there is nothing to print, although the book still has its
        // recipes.
        QVERIFY(!bar.item(QStringLiteral("FilePrint"))->isEnabled());
    }

    void editItemsActOnTheRecipes()
    {
        recipeIndexWindow *w = open();
        w->recipesField()->setFocus();
        // The route tells who handled the command. Window means the index acted on its recipes;
        // Standard would mean the focused text field edited its text.
        QCOMPARE(router->dispatch(QStringLiteral("EditSelectAll")), CommandRouter::Route::Window);
        QCOMPARE(w->selectedRecipeTitles().size(), 6);
        QVERIFY(w->editRecipeButton()->isEnabled());

        selectTitles(w, {QStringLiteral("Corn Bread")});
        QCOMPARE(router->dispatch(QStringLiteral("EditCopy")), CommandRouter::Route::Window);
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), qint64(1));

        // Paste: the one paste, under a free title.
        QCOMPARE(router->dispatch(QStringLiteral("EditPaste")), CommandRouter::Route::Window);
        // The book still has a Corn Bread, so the pasted one is added under another title and
        // replaces nothing.
        QCOMPARE(theRecipes->getNumRecipes(), qint64(7));
        QCOMPARE(titles(w).size(), 7);

        ScriptedPromptService prompts;
        // The one queued answer is for EditClear. EditCut, which follows, takes the recipe out
        // without asking.
        prompts.answerDialog(QDialog::Rejected);
        selectTitles(w, {QStringLiteral("Corn Bread")});
        QCOMPARE(router->dispatch(QStringLiteral("EditClear")), CommandRouter::Route::Window);
        QCOMPARE(prompts.lastPrompt().text, QStringLiteral("confirmDelete"));

        QCOMPARE(router->dispatch(QStringLiteral("EditCut")), CommandRouter::Route::Window);
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("Corn Bread")), qint64(-1));
        // Compares whole titles, so the pasted copy under its own title does not count as Corn
        // Bread.
        QVERIFY(!titles(w).contains(QStringLiteral("Corn Bread")));
    }

    void pasteStopsAtAFullBook()
    {
        // One place is left and two recipes are on the clipboard: the first is pasted, the message
        // reports the one left out, and the book ends at exactly 5000.
        fillBook(4999);
        recipeIndexWindow *w = open();
        App::instance()->applicationClipboard->addRecipeToClipboard(makeRecipe(kBook.at(0)));
        App::instance()->applicationClipboard->addRecipeToClipboard(makeRecipe(kBook.at(1)));
        w->recipesField()->setFocus();
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);
        router->dispatch(QStringLiteral("EditPaste"));
        QCOMPARE(theRecipes->getNumRecipes(), qint64(5000));
        QCOMPARE(prompts.lastPrompt().text, RecipeCommands::notPastedMessage(1));
    }

    // Ctrl+X, Ctrl+C, Ctrl+V and Select All typed in the search field edit its text; the
    // recipes stay as they are.
    void editItemsInTheSearchFieldEditItsText()
    {
        FakeClipboardService clipboard;
        recipeIndexWindow *w = open();
        selectTitles(w, {QStringLiteral("Lemonade"), QStringLiteral("Pea Soup")});
        w->theSearchField()->setFocus();
        // Setting the text also filters the table, so Lemonade, which holds an "e" and is still
        // listed, is selected afresh. Recipes are thus selected while the focus is in the field,
        // the case in which a wrong route would cut them.
        w->theSearchField()->setText(QStringLiteral("e"));
        selectTitles(w, {QStringLiteral("Lemonade")});
        w->theSearchField()->selectAll();
        QCOMPARE(router->dispatch(QStringLiteral("EditCut")), CommandRouter::Route::Standard);
        QCOMPARE(theRecipes->getNumRecipes(), qint64(6));
        // The cut went to the text field alone, so no recipe reached the application's clipboard.
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), qint64(0));
        QVERIFY(w->theSearchField()->text().isEmpty());

        // Select All may be taken by the field in more than one way; what counts is that the
        // window does not select its recipes.
        QVERIFY(router->dispatch(QStringLiteral("EditSelectAll")) != CommandRouter::Route::Window);
        QVERIFY(w->selectedRecipeTitles().size() < 6);
        QCOMPARE(router->dispatch(QStringLiteral("EditClear")), CommandRouter::Route::Standard);
        QCOMPARE(theRecipes->getNumRecipes(), qint64(6));
    }

    // --- Printing -----------------------------------------------------------------------------------------------

    void printsTheRowsAsListed()
    {
        // The filter and the sort are both changed first, so the printout can match only if it
        // follows the table and not the book.
        recipeIndexWindow *w = open();
        w->filterMenu()->setCurrentIndex(int(theCourses->getCourseIndex(QStringLiteral("Soup"), true)));
        clickHeading(w, 5); // serves: Tomato Soup (2.5) before Pea Soup (4)
        // The job is made from whatever window is in front, which is the index just opened.
        PrintCommands::Job job = PrintCommands::jobForFrontWindow();
        QCOMPARE(job.kind, PrintCommands::Job::Kind::Window);
        // Notes each drawing call with its page in place of printing, on an area of 540 by 720.
        RecordingSurface g(QSizeF(540, 720));
        PrintCommands::printJob(job, g, 2, 12);
        // Two copies, each from page 1, a new page between them.
        QCOMPARE(g.pageCount(), 2);
        for (int page = 0; page < 2; ++page) {
            QStringList rows;
            // The titles are picked out by their place and size, at x 10 in size 12; other text on
            // the page is passed over.
            for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
                if (call.page == page && call.rect.x() == 10 && call.size == 12)
                    rows << call.text;
            QCOMPARE(rows, QStringList({"Tomato Soup", "Pea Soup"}));
        }
        QVERIFY(!g.texts().contains(QStringLiteral("Page 1")));
    }

    // --- Painting ------------------------------------------------------------------------------------------------

    void ratingCellsPaintStarsOrUntried_data()
    {
        // The stored number, the stars it should give and whether the word for an untried recipe
        // should appear. The stars are one fewer than the number, 3 for "4" and 5 for "6"; "0"
        // leaves the cell blank.
        QTest::addColumn<QString>("rating");
        QTest::addColumn<int>("stars");
        QTest::addColumn<bool>("untried");
        QTest::newRow("none") << "0" << 0 << false;
        QTest::newRow("untried") << "1" << 0 << true;
        QTest::newRow("three") << "4" << 3 << false;
        QTest::newRow("five") << "6" << 5 << false;
    }
    void ratingCellsPaintStarsOrUntried()
    {
        QFETCH(QString, rating);
        QFETCH(int, stars);
        QFETCH(bool, untried);
        // A plain model with just enough columns to have the Rating column, number 7, so the
        // delegate is tested without a window or a book. The model owns the item it is given.
        QStandardItemModel model(1, 8);
        model.setItem(0, 7, new QStandardItem(rating));
        RecipeIndexDelegate delegate;
        QImage image(80, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The block ends the painter before the pixels are read.
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            option.state = QStyle::State_Enabled;
            option.palette = QApplication::palette();
            delegate.paint(&painter, option, model.index(0, 7));
        }
        // A star in each 13-pixel step that holds one; none after the last.
        auto inked = [&image](int fromX, int toX) {
            for (int x = fromX; x < toX; ++x)
                for (int y = 0; y < image.height(); ++y)
                    if (image.pixelColor(x, y) != QColor(Qt::white))
                        return true;
            return false;
        };
        // Six steps for at most five stars, so the last one shows that nothing follows the fifth;
        // it ends at pixel 77, inside the image of 80. For three stars, steps 0 to 2 must hold ink
        // and steps 3 to 5 must be white.
        for (int k = 0; k < 6; ++k)
            if (!untried)
                QCOMPARE(inked(1 + 13 * k, 13 + 13 * k), k < stars);
        // The word has no fixed place in the star steps, so for an untried recipe it is enough
        // that something is painted in the left half.
        if (untried)
            QVERIFY(inked(0, 40));
    }
};

// The class is declared in a source file with Q_OBJECT, so the code generated for it has to be
// included here, after the class.
CV_APP_TEST_MAIN(tst_recipeindexwindow)
#include "tst_recipeindexwindow.moc"
