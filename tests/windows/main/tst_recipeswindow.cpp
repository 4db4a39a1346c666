/*
 * Drives the main recipe window through its list, search field, preview, divider, menus and undo,
 * and checks both what the window shows and what it writes back to shared state. Before each test
 * or data row, init() builds a seven-recipe book in fresh program globals and installs hooks;
 * cleanup() closes the windows and takes the hooks down again. Tests act on the window with Qt
 * mouse and key events or by calling its handlers directly, then compare list titles, geometry and
 * globals such as App::mainDividerLocation. Time comes from a fake clock, and requests for an
 * editor are logged instead of opening one. Most tests start from openWindow(), which ends the
 * opening phase; those about opening itself call recipesWindow::instance() directly.
 */
#include "AppTestMain.h"
#include "FakeScreenService.h"
#include "FakeTickClock.h"
#include "FakeUrlOpener.h"
#include "FreshGlobals.h"
#include "RecordingSurface.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "app/App.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "commands/theMenuBar.h"
#include "model/applicationClipboardClass.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/display/RecipePage.h"
#include "windows/display/ViewerHandOver.h"
#include "windows/main/CourseEditing.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/main/shortcutsWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

using namespace globals;

namespace {

// Plain string literals, so the pointers stay valid for the whole run. An empty string stands for
// a field the recipe leaves blank. Members are filled by position in kBook, so their order
// matters.
struct Dish {
    const char *title;
    const char *course1;
    const char *course2;
    const char *source;
    const char *notes;
};

// A small book: courses, sources and words to search for.
const QList<Dish> kBook = {
    {"Pea Soup", "Soup", "", "Grandma", "Fresh mint makes it."},
    {"Tomato Soup", "Soup", "Side Dish", "", "Roast the tomatoes first."},
    {"apple Crumble", "Dessert", "", "Cafe Rose", "Warm with cream."},
    {"Beef Stew", "Main Dish", "", "Grandma", "Slow and low, with mint jelly."},
    {"Corn Bread", "Bread", "Side Dish", "County Fair", "Cast iron pan."},
    {"Lemonade", "Beverage", "", "Kitchen", "Fresh lemons, cold water."},
    {"Dish of the Day", "Dish", "", "", "Whatever is fresh."},
};

// Builds a new object on each call, so a test may change or delete its recipes without touching
// kBook or a later test's book.
std::shared_ptr<recipeClass> makeRecipe(const Dish &d)
{
    auto r = std::make_shared<recipeClass>();
    // set() takes its arguments by position: the title and two courses come first, source and
    // notes follow the "4", and then the method text. The unnamed blanks in between must stay, or
    // the source lands in another field.
    r->set(QString::fromUtf8(d.title), QString::fromUtf8(d.course1), QString::fromUtf8(d.course2), QString(),
           QString(), QString(), QStringLiteral("4"), QString::fromUtf8(d.source), QString::fromUtf8(d.notes),
           QStringLiteral("Cook it."), 0);
    return r;
}

// Reads the titles in the order the rows are shown, so comparing the result checks the sorting as
// well as the filtering.
QStringList listTitles(recipesWindow *w)
{
    QStringList titles;
    for (int row = 0; row < w->recipeListBox()->rowCount(); ++row)
        titles << w->recipeListBox()->rowTitle(row);
    return titles;
}

// Follows the order of selectedRowNumbers(), not the order in which a test picked the rows, so
// expected lists are written in list order.
QStringList selectedTitles(recipesWindow *w)
{
    QStringList titles;
    for (int row : w->recipeListBox()->selectedRowNumbers())
        titles << w->recipeListBox()->rowTitle(row);
    return titles;
}

// Gives -1 when the title is not listed, for instance because a search hides it. Callers that turn
// the result into a model index need a title that is listed at that moment.
int rowOf(recipesWindow *w, const QString &title)
{
    return int(listTitles(w).indexOf(title));
}

// Replaces the selection; an empty list of titles just clears it. Rows are added one by one, so
// the window passes through a one-row selection on the way to two. The current row does not move,
// because QItemSelectionModel::select() leaves it alone; tests that care about it set it
// separately.
void selectTitles(recipesWindow *w, const QStringList &titles)
{
    RecipeListBox *list = w->recipeListBox();
    list->clearSelectionOfRows();
    for (const QString &title : titles)
        list->selectionModel()->select(list->model()->index(rowOf(w, title), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Flattens a menu into strings that can be compared in one go: a separator becomes "-" and a
// disabled item gets " (off)" after its text, so a disabled Paste Recipe reads "Paste Recipe
// (off)".
QStringList menuTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
    return texts;
}

// The main window refuses to close while it is the last one, as closeVeto() checks, so the probe
// first claims that the program is quitting. The probe is put back at the end, or the next test
// would find closing allowed.
void closeAll()
{
    ViewerHandOver::setQuittingProbe([] { return true; });
    for (QWidget *w : WindowRegistry::instance().openWindows())
        w->close();
    // A main window hidden behind the shortcuts window has to be looked up by its class, as the
    // loop deals with the open windows.
    if (auto *hidden = WindowRegistry::instance().instanceOf<recipesWindow>())
        hidden->close();
    // Qt holds back deleteLater() deletions until control returns to the event loop. Sending the
    // DeferredDelete events by hand destroys the windows here, before cleanup() resets the globals
    // they use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ViewerHandOver::setQuittingProbe(nullptr);
}

} // namespace

// Qt Test runs the private slots as tests, except init(), cleanup() and those ending in _data,
// which supply the rows for the test of the same name. As init() and cleanup() run around each
// row, no row sees the window or book of the one before it.
class tst_recipeswindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> folders;
    // Time stands still until a test calls advanceTicks(), so the limits for type-ahead and double
    // clicks can be checked to the exact tick.
    std::unique_ptr<FakeTickClock> clock;
    // One entry for each editor requested, holding the title in theRecipeToEdit at that moment. An
    // empty string means an editor for a new recipe.
    QStringList editorsOpened;

    // finishOpening() ends the phase in which moves and resizes are put down to the window system.
    // Without it, tests that expect a move or resize to be recorded would depend on how soon the
    // phase ends by itself.
    recipesWindow *openWindow()
    {
        recipesWindow *w = recipesWindow::instance();
        w->finishOpening();
        return w;
    }

    // The count is the size the book should reach, not the number to add. With the seven recipes
    // of kBook, fillBook(100) adds Filler0007 to Filler0099; a book already that large is left as
    // it is.
    void fillBook(qint64 count)
    {
        for (qint64 i = theRecipes->getNumRecipes(); i < count; ++i) {
            auto r = std::make_shared<recipeClass>();
            // The number is padded to four digits, so that the alphabetical order of the list is
            // also the numeric order. The titles carry on from the present book size, so a second
            // call makes no duplicates.
            r->set(QStringLiteral("Filler%1").arg(i, 4, 10, QLatin1Char('0')), QString(), QString(), QString(),
                   QString(), QString(), QString(), QString(), QString(), QString(), 0);
            theRecipes->addRecipe(r);
        }
    }

private slots:
    // The order matters: the globals are renewed first, then filled, and the book is saved last,
    // so that each test starts with an unchanged book and can tell whether the window changed it.
    void init()
    {
        folders = std::make_unique<TempSupportFolders>();
        clock = std::make_unique<FakeTickClock>();
        freshProgramGlobals();
        // "Dish" is also part of "Main Dish" and "Side Dish", which lets the filter tests show
        // that a course matches inside longer course names.
        theCourses->add(QStringLiteral("Dish"));
        thePreferences = std::make_shared<preferencesClass>();
        // The window title comes out as "My Recipes", without the extension.
        // anotherBookForgetsTheRecord() changes this path later to act as if another book had been
        // opened.
        thePreferences->RecipeBookFilename = QStringLiteral("/books/My Recipes.cvbook");
        FileDisplayName = QStringLiteral("My Recipes.cvbook");
        for (const Dish &d : kBook)
            theRecipes->addRecipe(makeRecipe(d));
        theRecipes->save(folders->scratchFile(QStringLiteral("book.cvbook"))); // unchanged from here on
        // With all bounds at zero the window opens at its default content size of 750 by 500, the
        // base for the geometry numbers in the tests. A test that wants stored bounds sets them
        // before opening the window.
        App::mainTop = App::mainLeft = App::mainWidth = App::mainHeight = 0;
        App::mainDividerLocation = 0;
        App::instance()->createRecipeClipboards();
        // The filler reads the global theRecipes each time it runs and captures nothing, so it
        // follows whichever book is current at the time of the refill.
        App::setRecipeListFiller([](QAbstractItemView *list, const QString &course, const QString &words, bool detail) {
            RecipeListBox::fillList(list, theRecipes, course, words, detail);
        });
        editorsOpened.clear();
        // Returning nullptr means no editor window appears; the log entry is all that remains. The
        // lambda captures this test object, so cleanup() removes it.
        RecipeCommands::setEditorFactory([this]() -> QWidget * {
            editorsOpened << theRecipeToEdit;
            return nullptr;
        });
        ViewerHandOver::setQuittingProbe(nullptr);
    }

    // Qt Test calls this after a failed test too, so it cannot assume how far the test got. The
    // windows go first, while the clock, hooks and globals they may still use are in place; the
    // temporary folders go last.
    void cleanup()
    {
        closeAll();
        App::setSharedWindowFactory(App::mainWindowClass, nullptr);
        RecipeCommands::setEditorFactory(nullptr);
        CourseEditing::setCourseEditor(nullptr);
        clock.reset();
        resetToStartValues();
        folders.reset();
    }

    // --- Opening --------------------------------------------------------------------------

    void opensWithItsInitialState()
    {
        // instance() is called without finishOpening(), since the check of resizeWindowNeeded()
        // below expects the opening phase to be still running.
        recipesWindow *w = recipesWindow::instance();
        QVERIFY(w->isVisible());
        QCOMPARE(recipesWindow::instance(), w);
        QCOMPARE(App::sharedWindow(App::mainWindowClass), w);
        QCOMPARE(WindowRegistry::instance().logicalTitle(w), QStringLiteral("My Recipes"));
        QCOMPARE(w->centralWidget()->size(), QSize(750, 500));

        QVERIFY(w->newRecipeButton()->isEnabled());
        QVERIFY(!w->editRecipeButton()->isEnabled());
        QVERIFY(!w->viewRecipeButton()->isEnabled());
        QVERIFY(!w->cancelSearchCanvas()->isVisibleTo(w));
        QCOMPARE(w->theSearchField()->text(), QString());
        QCOMPARE(w->filterMenu()->currentText(), QStringLiteral("All"));
        // The menu holds "All" at index 0 and a separator at index 1 before the course names,
        // hence the 2.
        QCOMPARE(w->filterMenu()->count(), 2 + int(theCourses->numCourses()));
        QCOMPARE(w->presentationScrollBar()->minimum(), 0);
        QCOMPARE(w->presentationScrollBar()->maximum(), 0);
        QCOMPARE(w->presentationScrollBar()->value(), 0);
        QCOMPARE(w->undoAction, 0);
        QVERIFY(w->resizeWindowNeeded());
        // The starting offset differs from the one the scroll bar sets at value 0, which is 6;
        // previewScrolling() shows the change from one to the other.
        QCOMPARE(w->scrollPosn, 16);
        QCOMPARE(w->selectedRecipe, QString());

        // Every recipe, sorted with letter case ignored; rows tall enough for the source.
        QCOMPARE(listTitles(w), QStringList({"apple Crumble", "Beef Stew", "Corn Bread", "Dish of the Day",
                                             "Lemonade", "Pea Soup", "Tomato Soup"}));
        // A row's text is the title followed directly by the source, with no blank between.
        // Type-ahead compares against this joined text.
        QCOMPARE(w->recipeListBox()->rowText(0), QStringLiteral("apple CrumbleCafe Rose"));
        QCOMPARE(w->recipeListBox()->verticalHeader()->defaultSectionSize(), 38);
        QVERIFY(!theRecipes->isChanged());

        // Controls stand where the layout puts them.
        QCOMPARE(w->recipeListBox()->geometry(), QRect(20, 78, 199, 369));
        // The columns add up across a width of 750: the list covers 20 to 218, the divider 220 to
        // 229, and the preview starts at 231 and ends at 730, leaving a margin of 20.
        QCOMPARE(w->presentCanvas()->geometry(), QRect(231, 78, 499, 368));
        QCOMPARE(w->paneCanvas()->geometry(), QRect(220, 78, 10, 368));
        QCOMPARE(w->searchCanvas()->geometry(), QRect(416, 458, 314, 22));
        // The field is a child of the search canvas, so its geometry is local to it; adding the
        // canvas position gives window coordinates.
        QCOMPARE(w->theSearchField()->geometry().translated(w->searchCanvas()->pos()), QRect(436, 461, 270, 18));
        QCOMPARE(w->recipeListBox()->toolTip(),
                 QStringLiteral("Shows the list of recipes that match the meal course selected."));
        QCOMPARE(w->measureButton()->toolTip(),
                 QStringLiteral("Click to show or hide the measurement conversion window."));
    }

    void layoutFollowsTheWindowSize()
    {
        recipesWindow *w = openWindow();
        // resize() sets the whole window while the layout numbers are for the central widget, so
        // the height taken by the menu bar is added to each wanted height.
        const int menu = w->height() - w->centralWidget()->height();
        w->resize(850, 560 + menu);
        QTRY_COMPARE(w->centralWidget()->size(), QSize(850, 560));
        // Wider by 100, higher by 60.
        QCOMPARE(w->searchCanvas()->geometry(), QRect(516, 518, 314, 22));
        // The scroll bar keeps to the right edge, 850 - 16 = 834, and its height follows the
        // preview's 428.
        QCOMPARE(w->presentationScrollBar()->geometry(), QRect(834, 78, 16, 428));
        QCOMPARE(w->presentCanvas()->geometry(), QRect(231, 78, 599, 428));
        QCOMPARE(w->recipeListBox()->geometry(), QRect(20, 78, 199, 429));
        // The filter menu moves down by the extra 60 but keeps its width, while the New Recipe
        // button stays put, being tied to the top left.
        QCOMPARE(w->filterMenu()->geometry(), QRect(58, 520, 180, 20));
        QCOMPARE(w->newRecipeButton()->geometry(), QRect(231, 23, 100, 28));

        // Never below the minimum.
        w->resize(400, 100);
        // The request for 400 is held at 680. The height is checked with >= because the menu bar's
        // share of the window height can vary.
        QTRY_COMPARE(w->centralWidget()->width(), 680);
        QVERIFY(w->centralWidget()->height() >= 275);
    }

    // --- Course filter and live search ------------------------------------------------------

    void filterAndSearch_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("titles");

        const QStringList all = {"apple Crumble", "Beef Stew", "Corn Bread", "Dish of the Day",
                                 "Lemonade", "Pea Soup", "Tomato Soup"};
        QTest::newRow("everything") << "All" << "" << all;
        QTest::newRow("one course") << "Soup" << "" << QStringList({"Pea Soup", "Tomato Soup"});
        // Tomato Soup has Soup as its first course and Side Dish as its second, and turns up under
        // both filters.
        QTest::newRow("second course field") << "Side Dish" << "" << QStringList({"Corn Bread", "Tomato Soup"});
        // Beef Stew comes in through "Main Dish", Corn Bread and Tomato Soup through "Side Dish".
        // The filter looks for the name inside the course rather than for an equal course.
        QTest::newRow("course inside another course's name")
            << "Dish" << "" << QStringList({"Beef Stew", "Corn Bread", "Dish of the Day", "Tomato Soup"});
        QTest::newRow("a course without recipes") << "Salad" << "" << QStringList();
        // Both hits come from the notes: "Fresh mint makes it." and "with mint jelly."
        QTest::newRow("one word, any case") << "All" << "MINT" << QStringList({"Beef Stew", "Pea Soup"});
        QTest::newRow("word in the source") << "All" << "grandma" << QStringList({"Beef Stew", "Pea Soup"});
        // Beef Stew has mint but not fresh, and Lemonade has fresh but not mint, so Pea Soup alone
        // has both. The words need not stand together for this rule, but each has to be found.
        QTest::newRow("two words, both needed") << "All" << "fresh mint" << QStringList({"Pea Soup"});
        // The empty piece between two blanks must not count as a word that has to be matched, and
        // the same goes for blanks at either end.
        QTest::newRow("two blanks between words") << "All" << "fresh  mint" << QStringList({"Pea Soup"});
        QTest::newRow("leading and trailing blanks") << "All" << " mint " << QStringList({"Beef Stew", "Pea Soup"});
        QTest::newRow("filter and words combine") << "Soup" << "fresh" << QStringList({"Pea Soup"});
        QTest::newRow("part of a word") << "All" << "emon" << QStringList({"Lemonade"});
        QTest::newRow("nothing matches") << "All" << "saffron" << QStringList();
    }

    void filterAndSearch()
    {
        QFETCH(QString, course);
        QFETCH(QString, search);
        QFETCH(QStringList, titles);
        recipesWindow *w = openWindow();
        // With true as its second argument, getCourseIndex() gives the position in the filter
        // menu, including the "All" and separator rows. The check on currentText() confirms this
        // before the list is looked at.
        w->filterMenu()->setCurrentIndex(int(theCourses->getCourseIndex(course, true)));
        QCOMPARE(w->filterMenu()->currentText(), course);
        w->theSearchField()->setText(search);
        QCOMPARE(listTitles(w), titles);
        // The clear button follows the raw text of the field, so even surrounding blanks count as
        // something to clear.
        QCOMPARE(w->cancelSearchCanvas()->isVisibleTo(w), !search.isEmpty());
        // Typing never changes the book.
        QVERIFY(!theRecipes->isChanged());
    }

    void separatorRowMeansAll()
    {
        recipesWindow *w = openWindow();
        w->theSearchField()->setText(QStringLiteral("fresh"));
        w->filterMenu()->setCurrentIndex(int(theCourses->getCourseIndex(QStringLiteral("Soup"), true)));
        QCOMPARE(listTitles(w), QStringList({"Pea Soup"}));
        // Index 1 is the separator. Landing on it sends the menu back to index 0, and the refill
        // still applies the word "fresh", so the result is three recipes and not the whole book.
        w->filterMenu()->setCurrentIndex(1);
        QCOMPARE(w->filterMenu()->currentIndex(), 0);
        QCOMPARE(listTitles(w), QStringList({"Dish of the Day", "Lemonade", "Pea Soup"}));
    }

    void emptyCourseListListsEverything()
    {
        // The course list is replaced before the window opens, so that the menu is built from the
        // empty list.
        theCourses = std::make_shared<courseClass>(); // no course names at all
        recipesWindow *w = openWindow();
        QCOMPARE(w->filterMenu()->currentText(), QStringLiteral("All Recipes"));
        // The menu shows "All Recipes" here, but the filter value stays "All"; code that filters
        // has to use filterText() and not the visible text.
        QCOMPARE(w->filterText(), QStringLiteral("All"));
        QCOMPARE(listTitles(w).size(), kBook.size());
    }

    void clearSearchButton()
    {
        recipesWindow *w = openWindow();
        // Focus starts in the search field so that the last check proves the click moved it to the
        // list. QWidget::focusWidget() works for a window that is not active, which keeps the
        // check independent of the desktop.
        w->theSearchField()->setFocus();
        w->theSearchField()->setText(QStringLiteral("mint"));
        QCOMPARE(listTitles(w).size(), 2);
        QVERIFY(w->cancelSearchCanvas()->isVisibleTo(w));
        QTest::mouseClick(w->cancelSearchCanvas(), Qt::LeftButton);
        QCOMPARE(w->theSearchField()->text(), QString());
        QVERIFY(!w->cancelSearchCanvas()->isVisibleTo(w));
        QCOMPARE(listTitles(w).size(), kBook.size());
        QCOMPARE(w->focusWidget(), w->recipeListBox());
    }

    // A search that hides the cook's rows, or empties the list, and is then cleared
    // gives the list back as the cook left it: the rows chosen and the current row. What
    // the cook chooses (or unchooses) while the words stand is the place from then on.
    void searchGivesBackTheCooksPlace_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("chosenMeanwhile"); // "-": the cook changes nothing
        QTest::addColumn<QString>("moreWords");
        QTest::addColumn<QStringList>("chosenAfter");
        QTest::addColumn<QString>("currentAfter");
        // A marker is needed because an empty list already has a meaning of its own: the cook
        // unchooses everything.
        const QStringList nothing{QStringLiteral("-")};
        QTest::newRow("emptied, then cleared") << QStringList{"Pea Soup"} << "Pea Soup" << "saffron" << nothing << ""
                                               << QStringList{"Pea Soup"} << "Pea Soup";
        // "mint" lists Beef Stew and Pea Soup, and adding " fresh" narrows that to Pea Soup.
        // Lemonade stays hidden through both steps and has to come back from the place remembered
        // before them.
        QTest::newRow("hidden, then cleared") << QStringList{"Lemonade"} << "Lemonade" << "mint" << nothing << " fresh"
                                              << QStringList{"Lemonade"} << "Lemonade";
        QTest::newRow("two rows, emptied") << QStringList{"Beef Stew", "Pea Soup"} << "Pea Soup" << "saffron" << nothing
                                           << "" << QStringList{"Beef Stew", "Pea Soup"} << "Pea Soup";
        // The current row and the selection are remembered separately: nothing is chosen before or
        // after, yet Lemonade is the current row again.
        QTest::newRow("none chosen, current row kept") << QStringList{} << "Lemonade" << "saffron" << nothing << ""
                                                       << QStringList{} << "Lemonade";
        QTest::newRow("stays listed") << QStringList{"Pea Soup"} << "Pea Soup" << "soup" << nothing << ""
                                      << QStringList{"Pea Soup"} << "Pea Soup";
        // Choosing Beef Stew while "mint" stands replaces the remembered Pea Soup. The words then
        // grow to "mint saffron", which empties the list, and clearing brings back Beef Stew.
        QTest::newRow("chosen while searching") << QStringList{"Pea Soup"} << "Pea Soup" << "mint"
                                                << QStringList{"Beef Stew"} << " saffron" << QStringList{"Beef Stew"}
                                                << "Beef Stew";
        // Clearing the selection is a choice too, so Pea Soup must not be selected again
        // afterwards, although it is still the current row.
        QTest::newRow("unchosen while searching") << QStringList{"Pea Soup"} << "Pea Soup" << "soup" << QStringList{}
                                                  << "" << QStringList{} << "Pea Soup";
    }
    void searchGivesBackTheCooksPlace()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, current);
        QFETCH(QString, words);
        QFETCH(QStringList, chosenMeanwhile);
        QFETCH(QString, moreWords);
        QFETCH(QStringList, chosenAfter);
        QFETCH(QString, currentAfter);
        recipesWindow *w = openWindow();
        RecipeListBox *list = w->recipeListBox();
        // NoUpdate moves the current row without altering the selection, which lets a row such as
        // "none chosen" set up one without the other.
        const auto makeCurrent = [&](const QString &title) {
            list->selectionModel()->setCurrentIndex(list->model()->index(rowOf(w, title), 0),
                                                    QItemSelectionModel::NoUpdate);
        };
        selectTitles(w, chosen);
        makeCurrent(current);
        w->theSearchField()->setFocus();
        // The keys arrive one at a time, so the list is refilled after each letter. The remembered
        // place has to last through all the stages between, not just a single refill.
        QTest::keyClicks(w->theSearchField(), words);
        if (chosenMeanwhile != QStringList{QStringLiteral("-")}) {
            selectTitles(w, chosenMeanwhile);
            if (!chosenMeanwhile.isEmpty())
                makeCurrent(chosenMeanwhile.first());
        }
        QTest::keyClicks(w->theSearchField(), moreWords);
        QTest::mouseClick(w->cancelSearchCanvas(), Qt::LeftButton);
        QCOMPARE(listTitles(w).size(), kBook.size());
        QCOMPARE(selectedTitles(w), chosenAfter);
        QCOMPARE(list->rowTitle(list->currentIndex().row()), currentAfter);
        // selectedRecipe holds a title when exactly one row is chosen and is empty for none or
        // several, whereas Edit Recipe needs at least one.
        QCOMPARE(w->selectedRecipe, chosenAfter.size() == 1 ? chosenAfter.first() : QString());
        QCOMPARE(w->editRecipeButton()->isEnabled(), !chosenAfter.isEmpty());
    }

    void refillKeepsTheSelectedRecipe()
    {
        recipesWindow *w = openWindow();
        selectTitles(w, {QStringLiteral("Pea Soup")});
        QCOMPARE(w->selectedRecipe, QStringLiteral("Pea Soup"));
        w->theSearchField()->setText(QStringLiteral("soup"));
        QCOMPARE(selectedTitles(w), QStringList({"Pea Soup"}));
        QVERIFY(w->editRecipeButton()->isEnabled());
    }

    // Typing that keeps the selected recipe listed leaves its preview where the user
    // scrolled it; typing that drops it empties the preview, back at its top.
    void typingKeepsThePreviewOfARecipeStillListed()
    {
        recipesWindow *w = openWindow();
        selectTitles(w, {QStringLiteral("Pea Soup")});
        QScrollBar *bar = w->presentationScrollBar();
        // A scroll bar limits its value to its range, so the maximum has to be raised before 120
        // can be set.
        bar->setMaximum(500);
        bar->setValue(120);
        // Both "s" and "so" still match Pea Soup, so two refills pass without a change of
        // selection, and the preview must not jump to its top.
        w->theSearchField()->setText(QStringLiteral("s"));
        w->theSearchField()->setText(QStringLiteral("so"));
        QCOMPARE(w->selectedRecipe, QStringLiteral("Pea Soup"));
        QCOMPARE(bar->value(), 120);
        w->theSearchField()->setText(QStringLiteral("saffron"));
        QCOMPARE(w->selectedRecipe, QString());
        QCOMPARE(bar->value(), 0);
        QVERIFY(!w->editRecipeButton()->isEnabled());
    }

    // The list reads the book's recipes as they are; the refill after a change still
    // looks for the selected row's text as it was shown.
    void refillAfterAnEditKeepsOrDropsTheSelection()
    {
        recipesWindow *w = openWindow();
        selectTitles(w, {QStringLiteral("Lemonade")});
        // replaceRecipe() puts the new object into the same slot, so this number stays good for
        // both replacements below.
        const qint64 slot = theRecipes->findRecipe(QStringLiteral("Lemonade"));

        // An editor puts its copy back under the same title: still selected.
        std::shared_ptr<recipeClass> copy = theRecipes->getRecipe(slot)->clone();
        // The rating is not part of the row's text, which remains "LemonadeKitchen", so the refill
        // finds the row again.
        copy->setRating(3);
        theRecipes->replaceRecipe(slot, copy);
        // The window does not notice a changed book by itself in this test; this call is what
        // refills the list and settles the selection.
        App::instance()->doUpdateRecipeWindowList();
        QCOMPARE(selectedTitles(w), QStringList({"Lemonade"}));
        QCOMPARE(w->selectedRecipe, QStringLiteral("Lemonade"));

        // Under another title, or deleted: nothing is selected, and the window knows.
        std::shared_ptr<recipeClass> renamed = copy->clone();
        // The row now reads "Pink LemonadeKitchen". The refill looks for the old text, finds
        // nothing and drops the selection, even though the recipe is in the same slot.
        renamed->setTitle(QStringLiteral("Pink Lemonade"));
        theRecipes->replaceRecipe(slot, renamed);
        App::instance()->doUpdateRecipeWindowList();
        QVERIFY(listTitles(w).contains(QStringLiteral("Pink Lemonade")));
        QVERIFY(selectedTitles(w).isEmpty());
        QCOMPARE(w->selectedRecipe, QString());
        QVERIFY(!w->editRecipeButton()->isEnabled());

        selectTitles(w, {QStringLiteral("Pink Lemonade")});
        theRecipes->deleteRecipe(QStringLiteral("Pink Lemonade"));
        App::instance()->doUpdateRecipeWindowList();
        QVERIFY(selectedTitles(w).isEmpty());
        QCOMPARE(w->selectedRecipe, QString());
    }

    // --- Selection, keys and the buttons ------------------------------------------------------

    void selectionFollowsTheList()
    {
        recipesWindow *w = openWindow();
        selectTitles(w, {QStringLiteral("Corn Bread")});
        QCOMPARE(w->selectedRecipe, QStringLiteral("Corn Bread")); // without its source
        QVERIFY(w->editRecipeButton()->isEnabled());
        QVERIFY(w->viewRecipeButton()->isEnabled());
        // With two rows there is no single recipe to name, so selectedRecipe is emptied, but the
        // buttons stay enabled because they work on the whole selection.
        selectTitles(w, {QStringLiteral("Corn Bread"), QStringLiteral("Lemonade")});
        QCOMPARE(w->selectedRecipe, QString());
        QVERIFY(w->editRecipeButton()->isEnabled());
        selectTitles(w, {});
        QVERIFY(!w->editRecipeButton()->isEnabled());
        QVERIFY(!w->viewRecipeButton()->isEnabled());
    }

    void newRecipeNeedsRoom()
    {
        // The limit is 5000: at 4999 there is room for one more, and the next call adds just that
        // one. updateButtons() is then called by hand because fillBook() changes the book without
        // telling the window.
        fillBook(4999);
        recipesWindow *w = openWindow();
        QVERIFY(w->newRecipeButton()->isEnabled());
        fillBook(5000);
        w->updateButtons();
        QVERIFY(!w->newRecipeButton()->isEnabled());
    }

    // New Recipe greys out when the book is full; the window says why where the user
    // looks, and stops saying it once there is room again.
    void aFullBookIsNamedInTheStatusLine()
    {
        fillBook(4999);
        recipesWindow *w = openWindow();
        QCOMPARE(w->debug()->text(), QString());
        fillBook(5000);
        App::instance()->doUpdateRecipeWindowList();
        QVERIFY(!w->newRecipeButton()->isEnabled());
        QCOMPARE(w->debug()->text(), QStringLiteral("The book is full: 5000 recipes is the most it holds."));
        QVERIFY(w->debug()->isVisible());
        // Plain text keeps Qt from guessing at markup in the message.
        QCOMPARE(w->debug()->textFormat(), Qt::PlainText);
        // Whole, also at the narrowest the window goes.
        w->resize(w->minimumSize());
        // Measures the message in the label's own font at the window's minimum size, so a longer
        // text or a narrower window fails here instead of being cut off on screen.
        QVERIFY(QFontMetrics(w->debug()->font()).horizontalAdvance(w->debug()->text()) <= w->debug()->width());
        QVERIFY(w->centralWidget()->rect().contains(w->debug()->geometry()));

        // Titles count from zero, so Filler4999 is the 5000th recipe; deleting it gives back one
        // place.
        theRecipes->deleteRecipe(QStringLiteral("Filler4999"));
        App::instance()->doUpdateRecipeWindowList();
        QVERIFY(w->newRecipeButton()->isEnabled());
        QCOMPARE(w->debug()->text(), QString());
    }

    void typeAhead_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("pause"); // ticks between the keys
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("entry");

        QTest::newRow("one letter") << "c" << 0 << "Corn Bread" << "c";
        QTest::newRow("capital letter") << "L" << 0 << "Lemonade" << "L";
        // A gap of 30 ticks still joins the keys into "di", while 31 starts over. In the next row
        // the "i" therefore stands alone and picks the first title at or after it, Lemonade.
        QTest::newRow("two letters quickly") << "di" << 30 << "Dish of the Day" << "di";
        QTest::newRow("two letters with a pause") << "di" << 31 << "Lemonade" << "i";
        // No title starts with "bz". It sorts after Beef Stew, so the next row, Corn Bread, is
        // taken.
        QTest::newRow("between two rows") << "bz" << 10 << "Corn Bread" << "bz";
        // When the text sorts after every row there is no next one, and the last row is selected.
        QTest::newRow("after every row") << "z" << 0 << "Tomato Soup" << "z";
        QTest::newRow("a digit sorts first") << "4" << 0 << "apple Crumble" << "4";
        // The comparison runs on from the title into the source: "LemonadeKitchen".
        QTest::newRow("into the source, equal") << "lemonadek" << 1 << "Lemonade" << "lemonadek";
        // "lemonadel" sorts after "LemonadeKitchen" because l comes after k, which moves the
        // choice on to Pea Soup.
        QTest::newRow("into the source, after") << "lemonadel" << 1 << "Pea Soup" << "lemonadel";
    }

    void typeAhead()
    {
        QFETCH(QString, keys);
        QFETCH(int, pause);
        QFETCH(QString, selected);
        QFETCH(QString, entry);
        recipesWindow *w = openWindow();
        w->recipeListBox()->setFocus();
        for (int i = 0; i < keys.size(); ++i) {
            // The pause goes between keys and not before the first or after the last, so the clock
            // still shows the time of the last key when lastKeyTime() is compared with it.
            if (i > 0)
                clock->advanceTicks(pause);
            QTest::keyClick(w->recipeListBox(), keys.at(i).toLatin1());
        }
        QCOMPARE(selectedTitles(w), QStringList({selected}));
        QCOMPARE(w->selectedRecipe, selected);
        QCOMPARE(w->entryString(), entry);
        QCOMPARE(w->lastKeyTime(), clock->ticks());
        QCOMPARE(w->recipeListBox()->currentRow(), rowOf(w, selected));
    }

    void typeAheadScrollsTheRowIntoView()
    {
        // Adds 93 fillers, from Filler0007 to Filler0099. They sort after four of the kBook
        // titles, which puts Filler0050 at row 4 + 43 = 47, well below the visible part of the
        // list.
        fillBook(100);
        recipesWindow *w = openWindow();
        w->recipeListBox()->setFocus();
        QTest::keyClicks(w->recipeListBox(), QStringLiteral("filler005"));
        const int row = rowOf(w, QStringLiteral("Filler0050"));
        QVERIFY(row > 10);
        QCOMPARE(selectedTitles(w), QStringList({"Filler0050"}));
        // The chosen row is not placed at the very top: one row stays visible above it, so row 47
        // gives a scroll position of 46.
        QCOMPARE(w->recipeListBox()->scrollPosition(), row - 1);
    }

    void typeAheadInAnEmptyList()
    {
        recipesWindow *w = openWindow();
        // No recipe matches, so type-ahead has no row to fall back on, not even a last one, and
        // must leave the selection empty.
        w->theSearchField()->setText(QStringLiteral("saffron"));
        w->recipeListBox()->setFocus();
        QTest::keyClick(w->recipeListBox(), 'a');
        QVERIFY(selectedTitles(w).isEmpty());
    }

    void keysInTheSearchFieldStayThere()
    {
        recipesWindow *w = openWindow();
        w->theSearchField()->setFocus();
        QTest::keyClicks(w->theSearchField(), QStringLiteral("pea"));
        QCOMPARE(w->theSearchField()->text(), QStringLiteral("pea"));
        // The letters went to the search field alone; had type-ahead seen them as well, its entry
        // text would read "pea".
        QCOMPARE(w->entryString(), QString());
        QCOMPARE(listTitles(w), QStringList({"Pea Soup"}));
    }

    void returnEditsEverySelectedRecipe()
    {
        recipesWindow *w = openWindow();
        w->recipeListBox()->setFocus();
        // Return with nothing selected must open nothing; an entry with an empty title would mean
        // a new recipe had been started.
        QTest::keyClick(w->recipeListBox(), Qt::Key_Return);
        QVERIFY(editorsOpened.isEmpty());
        selectTitles(w, {QStringLiteral("Lemonade"), QStringLiteral("Beef Stew"), QStringLiteral("Pea Soup")});
        QTest::keyClick(w->recipeListBox(), Qt::Key_Return);
        // The editors open in list order, not in the order the rows were picked. theRecipeToEdit
        // is empty afterwards, so the last title does not leak into a later request.
        QCOMPARE(editorsOpened, QStringList({"Beef Stew", "Lemonade", "Pea Soup"}));
        QCOMPARE(theRecipeToEdit, QString());
    }

    void backspaceAndDeleteAskToDelete_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
        QTest::newRow("delete") << int(Qt::Key_Delete);
    }

    void backspaceAndDeleteAskToDelete()
    {
        QFETCH(int, key);
        recipesWindow *w = openWindow();
        w->recipeListBox()->setFocus();
        ScriptedPromptService prompts;
        QTest::keyClick(w->recipeListBox(), Qt::Key(key));
        QVERIFY(prompts.prompts().isEmpty()); // nothing selected: nothing asked

        selectTitles(w, {QStringLiteral("Lemonade")});
        // The answer is queued before the key is pressed, since the prompt is raised and answered
        // while the key event is being handled.
        prompts.answerDialog(QDialog::Rejected);
        QTest::keyClick(w->recipeListBox(), Qt::Key(key));
        QCOMPARE(prompts.prompts().size(), 1);
        QCOMPARE(prompts.lastPrompt().kind, PromptService::Kind::Dialog);
        // Rejecting the dialog must leave all seven recipes in the book.
        QCOMPARE(theRecipes->getNumRecipes(), qint64(kBook.size()));
    }

    void doubleClickOpensAnEditorPerRow()
    {
        recipesWindow *w = openWindow();
        selectTitles(w, {QStringLiteral("Tomato Soup"), QStringLiteral("apple Crumble"), QStringLiteral("Corn Bread")});
        // The handler is called directly, without a mouse event, because a real click would
        // replace the three-row selection with the clicked row.
        w->recipesField_DoubleClick();
        QCOMPARE(editorsOpened, QStringList({"apple Crumble", "Corn Bread", "Tomato Soup"}));
        editorsOpened.clear();
        selectTitles(w, {});
        w->recipesField_DoubleClick();
        QVERIFY(editorsOpened.isEmpty());
    }

    void buttonsRunTheRecipeCommands()
    {
        recipesWindow *w = openWindow();
        QTest::mouseClick(w->newRecipeButton(), Qt::LeftButton);
        // A list with one empty string, not an empty list: one editor was requested, with no title
        // given.
        QCOMPARE(editorsOpened, QStringList({QString()}));
        selectTitles(w, {QStringLiteral("Beef Stew")});
        QTest::mouseClick(w->editRecipeButton(), Qt::LeftButton);
        QCOMPARE(editorsOpened, QStringList({QString(), "Beef Stew"}));
    }

    void headingOpensTheMakersSite()
    {
        recipesWindow *w = openWindow();
        FakeUrlOpener urls;
        QTest::mouseClick(w->cardovelleText(), Qt::LeftButton);
        QTest::mouseClick(w->pelgrithLinkCanvas(), Qt::LeftButton, {}, QPoint(10, 10));
        // Each of the two places, the heading text and the link canvas, opens one address, so two
        // clicks give two entries.
        QCOMPARE(urls.openedUrls().size(), 2);
        QCOMPARE(urls.openedUrls().first(), QUrl(recipesWindow::makerWebSite));
    }

    // --- Context menus -------------------------------------------------------------------------

    void listContextMenu()
    {
        recipesWindow *w = openWindow();
        {
            // Each block uses its own QMenu because the method adds its items to the menu it is
            // given; reusing one would pile up the items of earlier states.
            QMenu menu;
            w->recipesField_ConstructContextualMenu(menu);
            QCOMPARE(menuTexts(menu), QStringList({"New Recipe", "-", "Manage Menus...", "Show Shortcuts Window"}));
        }
        selectTitles(w, {QStringLiteral("Lemonade")});
        {
            QMenu menu;
            w->recipesField_ConstructContextualMenu(menu);
            // With a recipe selected the editing items appear, but Paste Recipe is off because the
            // clipboard is still empty. Adding a recipe to it below turns the item on.
            QCOMPARE(menuTexts(menu),
                     QStringList({"New Recipe", "Edit Recipe", "View Recipe", "-", "Cut Recipe", "Copy Recipe",
                                  "Copy Ingredients", "Paste Recipe (off)", "e-Mail Recipe", "-", "Delete Recipe",
                                  "-", "Manage Menus...", "Show Shortcuts Window"}));
        }
        App::instance()->applicationClipboard->addRecipeToClipboard(theRecipes->getRecipe(0));
        {
            QMenu menu;
            w->recipesField_ConstructContextualMenu(menu);
            QVERIFY(menuTexts(menu).contains(QStringLiteral("Paste Recipe")));
        }
        // A full book offers neither a new recipe nor a paste.
        fillBook(5000);
        {
            QMenu menu;
            w->recipesField_ConstructContextualMenu(menu);
            const QStringList texts = menuTexts(menu);
            QVERIFY(texts.contains(QStringLiteral("New Recipe (off)")));
            QVERIFY(texts.contains(QStringLiteral("Paste Recipe (off)")));
        }
    }

    void listContextMenuActions()
    {
        recipesWindow *w = openWindow();
        selectTitles(w, {QStringLiteral("Lemonade")});
        // Written in lower case on purpose: the action is matched without regard to letter case.
        w->recipesField_ContextualMenuAction(QStringLiteral("edit recipe"));
        QCOMPARE(editorsOpened, QStringList({"Lemonade"}));

        QStringList ran;
        MenuHandlerTable &app = CommandRouter::instance().applicationHandlers();
        // Binds handlers that log their name in place of the program's own. They hold a reference
        // to the local ran, so the loop at the end has to unbind them before this function
        // returns.
        for (const char *item : {"CopySpecialCopyRecipe", "RecipeseMailRecipe", "RecipesManageMenus"})
            app.bind(QString::fromLatin1(item), [&ran, item] {
                ran << QString::fromLatin1(item);
                return true;
            });
        w->recipesField_ContextualMenuAction(QStringLiteral("Copy Recipe"));
        // The logging handler copies nothing, so the one recipe on the clipboard shows that the
        // window does the copying itself, besides running the bound command.
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), 1);
        w->recipesField_ContextualMenuAction(QStringLiteral("e-Mail Recipe"));
        w->recipesField_ContextualMenuAction(QStringLiteral("Manage Menus..."));
        // An unknown item text is ignored: it adds nothing to ran.
        w->recipesField_ContextualMenuAction(QStringLiteral("Something else"));
        QCOMPARE(ran, QStringList({"CopySpecialCopyRecipe", "RecipeseMailRecipe", "RecipesManageMenus"}));
        for (const char *item : {"CopySpecialCopyRecipe", "RecipeseMailRecipe", "RecipesManageMenus"})
            app.bind(QString::fromLatin1(item));
    }

    void previewContextMenu()
    {
        recipesWindow *w = openWindow();
        QMenu menu;
        w->presentCanvas_ConstructContextualMenu(menu);
        QCOMPARE(menuTexts(menu), QStringList({"Edit Recipe (off)", "-", "Copy Recipe", "Copy Ingredients",
                                               "e-Mail Recipe", "-", "Close"}));
        // With no single recipe, Edit Recipe does nothing (no new untitled recipe).
        w->presentCanvas_ContextualMenuAction(QStringLiteral("Edit Recipe"));
        QVERIFY(editorsOpened.isEmpty());
        QVERIFY(w->isVisible());
    }

    // --- Preview ----------------------------------------------------------------------------------

    void previewDoubleClick()
    {
        recipesWindow *w = openWindow();
        // No recipe selected: a double click opens nothing.
        w->presentCanvas_MouseDown(5, 5);
        clock->advanceTicks(5);
        w->presentCanvas_MouseDown(5, 5);
        QVERIFY(editorsOpened.isEmpty());

        selectTitles(w, {QStringLiteral("Pea Soup")});
        // Moves well past the double-click time, so the earlier presses cannot pair with the next
        // one.
        clock->advanceTicks(100);
        w->presentCanvas_MouseDown(5, 5);
        clock->advanceTicks(25);
        w->presentCanvas_MouseDown(5, 5); // 25 ticks: a new first click
        QVERIFY(editorsOpened.isEmpty());
        // The limit is exclusive: a gap of 25 ticks starts a new first click, and 24 makes a
        // double click.
        clock->advanceTicks(24);
        w->presentCanvas_MouseDown(5, 5);
        QCOMPARE(editorsOpened, QStringList({"Pea Soup"}));
        // Within 25 ticks of that first click every press is again a double click.
        w->presentCanvas_MouseDown(5, 5);
        // The double click does not reset the time of the first click, so another press still 24
        // ticks after it opens a second editor.
        QCOMPARE(editorsOpened.size(), 2);
    }

    void previewScrolling()
    {
        recipesWindow *w = openWindow();
        QScrollBar *bar = w->presentationScrollBar();
        selectTitles(w, {QStringLiteral("Pea Soup")});
        thePresentationHeight = 0;
        w->presentCanvas()->grab(); // paints: no page drawing yet gives height 0
        thePresentationHeight = 199;
        w->updatePresentScrollBar();
        // One scroll step covers ten units of page height, and the remainder is dropped: 199 / 10
        // gives 19.
        QCOMPARE(bar->maximum(), 19);
        QCOMPARE(w->scrollPosn, 16); // until the scroll bar first reports a change
        bar->setValue(3);
        // Once the bar reports a change, the offset is 6 - 10 * value, so value 3 gives -24 and
        // value 0 gives 6.
        QCOMPARE(w->scrollPosn, -24);
        bar->setValue(0);
        QCOMPARE(w->scrollPosn, 6);
        // The wheel moves within the range, sideways not at all.
        QVERIFY(w->presentCanvas_MouseWheel(0, 50));
        // The wheel asks for 50 steps from 0 and stops at the maximum of 19; the later -100 stops
        // at 0 in the same way.
        QCOMPARE(bar->value(), 19);
        w->presentCanvas_MouseWheel(5, 0);
        QCOMPARE(bar->value(), 19);
        w->presentCanvas_MouseWheel(0, -100);
        QCOMPARE(bar->value(), 0);
        thePresentationHeight = -5;
        w->updatePresentScrollBar();
        // A negative height must not lead to a negative range, so the maximum is held at 0.
        QCOMPARE(bar->maximum(), 0);

        // A new selection brings the page back to its top.
        thePresentationHeight = 100;
        // A height of 100 gives a maximum of 10, which leaves room for the value 4 set next.
        // Without a value above 0, the return to the top could not be seen.
        w->updatePresentScrollBar();
        bar->setValue(4);
        selectTitles(w, {QStringLiteral("Lemonade")});
        QCOMPARE(bar->value(), 0);
    }

    // The preview is a page as wide as its canvas in pixels (one unit a pixel on screen),
    // so it picks the text size a viewer of that width picks, not a smaller one.
    void previewIsAPageOfItsWidthInPixels()
    {
        recipesWindow *w = openWindow();
        selectTitles(w, {QStringLiteral("Pea Soup")});
        MainCanvas *canvas = w->presentCanvas();
        QVERIFY(canvas->width() >= 450); // wide enough for the full size
        thePresentationHeight = 0;
        canvas->grab();
        // Kept in a local because PrintPage() works with the same global height when the page is
        // drawn a second time below.
        const qint64 drawn = thePresentationHeight;

        RecordingSurface page(QSizeF(canvas->width(), canvas->height()), false);
        // Repeats the drawing on a recording surface with the canvas's own width, height and
        // scroll offset, so that the two heights can be compared and the title's text size looked
        // up.
        RecipePage::PrintPage(page, canvas->width(), canvas->height(), QStringLiteral("Pea Soup"),
                              thePreferences->screenPtSize, false, w->scrollPosn, 1, 1, true);
        QCOMPARE(drawn, thePresentationHeight);
        const DrawCall *title = page.findText(QStringLiteral("Pea Soup"));
        QVERIFY(title);
        QCOMPARE(title->size, 1.5 * double(thePreferences->screenPtSize));
    }

    void previewWithoutARecipeIsBlank()
    {
        recipesWindow *w = openWindow();
        // A height left from an earlier page would give a range of 50 steps. Painting without a
        // recipe has to bring the range back to 0, even though nothing is scrolled.
        thePresentationHeight = 500;
        w->updatePresentScrollBar();
        const QImage blank = w->presentCanvas()->grab().toImage();
        QCOMPARE(w->presentationScrollBar()->maximum(), 0);
        const QPoint middle(blank.width() / 2, blank.height() / 2);
        QCOMPARE(blank.pixelColor(middle), QColor(Qt::white));
        // Column 0 belongs to the black frame, while the middle is plain white.
        QCOMPARE(blank.pixelColor(0, middle.y()), QColor(Qt::black));
    }

    // --- Divider ---------------------------------------------------------------------------------------

    void dividerDragStaysWithinLimits()
    {
        recipesWindow *w = openWindow();
        // The press point, 5 units into the divider, is the reference for the drags, so they are
        // written as 5 plus or minus the distance moved.
        QVERIFY(w->paneCanvas_MouseDown(5, 100));
        w->paneCanvas_MouseDrag(5 + 1000, 100);
        // The divider stops 170 short of the right edge: 750 - 170 = 580. The list is then 580 -
        // 21 = 559 wide, and the preview, from 591 to the margin at 730, is 139.
        QCOMPARE(w->splitterLeft(), 750 - 170);
        QTRY_COMPARE(w->paneCanvas()->geometry(), QRect(580, 78, 10, 368));
        QCOMPARE(w->recipeListBox()->width(), 580 - 21);
        QCOMPARE(w->presentCanvas()->geometry(), QRect(591, 78, 139, 368));
        QCOMPARE(App::mainDividerLocation, 580);
        QVERIFY(theRecipes->isChanged());

        w->paneCanvas_MouseDrag(5 - 1000, 100);
        // On the left the divider stops at 180, which leaves the list 180 - 21 = 159.
        QCOMPARE(w->splitterLeft(), 180);
        QCOMPARE(w->recipeListBox()->width(), 159);
        QCOMPARE(App::mainDividerLocation, 180);
    }

    void resizingKeepsThePreviewWide()
    {
        recipesWindow *w = openWindow();
        w->paneCanvas_MouseDown(5, 100);
        w->paneCanvas_MouseDrag(5 + 1000, 100); // preview 139 wide
        theRecipes->save(folders->scratchFile(QStringLiteral("book.cvbook")));
        const int menu = w->height() - w->centralWidget()->height();
        w->resize(749, 500 + menu);
        QTRY_COMPARE(w->centralWidget()->width(), 749);
        // At a width of 749 the preview would shrink to 138. A resize makes it at least 150 wide,
        // so the divider moves to 749 - 20 - 150 - 11 = 568, which is the 749 - 181 below.
        QCOMPARE(w->presentCanvas()->width(), 150);
        QCOMPARE(w->splitterLeft(), 749 - 181);
        QCOMPARE(w->recipeListBox()->width(), 749 - 181 - 21);
        // Resizing moves the divider without recording it.
        QCOMPARE(App::mainDividerLocation, 580);
    }

    void opensWithTheStoredDivider()
    {
        // Set before the window opens, as the stored divider is read at that time. The list gets
        // 400 - 21 = 379 and the preview starts at 400 + 11 = 411, and putting the divider there
        // must not mark the book as changed.
        App::mainDividerLocation = 400;
        recipesWindow *w = openWindow();
        QCOMPARE(w->splitterLeft(), 400);
        QCOMPARE(w->recipeListBox()->width(), 379);
        QCOMPARE(w->presentCanvas()->geometry().left(), 411);
        QVERIFY(!theRecipes->isChanged());
    }

    // --- Bounds ------------------------------------------------------------------------------------------

    void openingLeavesTheBookUnchanged()
    {
        App::mainLeft = 40;
        App::mainTop = 60;
        App::mainWidth = 500; // below the minimum
        App::mainHeight = 520;
        // finishOpening() is left out on purpose, so the moves below arrive while the window still
        // counts as opening.
        recipesWindow *w = recipesWindow::instance();
        QCOMPARE(w->width(), 680);
        QCOMPARE(w->geometry().left(), 40);
        // What the window system does after showing the window is not the user's.
        QMoveEvent late(QPoint(43, 81), QPoint(40, 60));
        QCoreApplication::sendEvent(w, &late);
        w->move(w->pos() + QPoint(2, 3));
        QCoreApplication::processEvents();
        QVERIFY(!theRecipes->isChanged());
        // The window was widened to 680, but the stored 500 stays, because the minimum is not a
        // size the user chose.
        QCOMPARE(App::mainWidth, 500);
        // The opening phase also ends by itself once the event loop has run for a while, and its
        // end must not mark the book as changed either.
        QTRY_VERIFY(!w->resizeWindowNeeded());
        QVERIFY(!theRecipes->isChanged());
    }

    void movesAndResizesAreRecorded()
    {
        recipesWindow *w = openWindow();
        QVERIFY(!theRecipes->isChanged());
        // A move to where the window already is records nothing.
        QMoveEvent same(w->pos(), w->pos());
        QCoreApplication::sendEvent(w, &same);
        QVERIFY(!theRecipes->isChanged());

        // Moves and resizes in one call. The new values are waited for, since the window system
        // may deliver the events later, and they are compared with geometry(), which leaves out
        // the window frame.
        w->setGeometry(QRect(QPoint(120, 90), w->size() + QSize(40, 30)));
        QTRY_COMPARE(App::mainWidth, qint64(w->width()));
        QCOMPARE(App::mainLeft, qint64(w->geometry().left()));
        QCOMPARE(App::mainTop, qint64(w->geometry().top()));
        QCOMPARE(App::mainHeight, qint64(w->geometry().height()));
        QVERIFY(theRecipes->isChanged());
    }

    // Hidden behind the shortcuts window and shown again, the window comes back where the
    // user left it, whatever the window system reported while it was hidden.
    void shownAgainWhereItWasLeft()
    {
        FakeScreenService screens({FakeScreenService::screen(QRect(0, 0, 1440, 900), 25)});
        App::mainLeft = 200;
        App::mainTop = 150;
        App::mainWidth = 700;
        App::mainHeight = 500;
        recipesWindow *w = recipesWindow::instance();
        // The phase has to be over before the geometry is noted, or a late adjustment could change
        // the position the test compares with.
        QTRY_VERIFY(!w->resizeWindowNeeded());
        const QRect placed = w->geometry();
        QCOMPARE(placed.topLeft(), QPoint(200, 150));

        w->hide();
        // Acts as a window system that moves a hidden window. The new position must neither reach
        // App::mainLeft and App::mainTop nor still be in force after show().
        w->move(0, 0);
        w->show();
        QCoreApplication::processEvents();
        QCOMPARE(w->geometry(), placed);
        QCOMPARE(App::mainLeft, qint64(200));
        QCOMPARE(App::mainTop, qint64(150));
    }

    // --- Closing -------------------------------------------------------------------------------------------

    void closeVeto()
    {
        recipesWindow *w = openWindow();
        // As the only open window it refuses to close. Once a second one is registered and shown,
        // the same call succeeds.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());

        QWidget other;
        WindowRegistry::instance().registerWindow(&other, WindowKind::Document, QStringLiteral("viewWindow"));
        other.show();
        // QPointer turns null when the window is destroyed, which tells a deleted window apart
        // from one that is just hidden.
        QPointer<recipesWindow> old = w;
        // A value that should vanish with the window: the one opened next must start at 0 again.
        setUndoActionOf(w, 2);
        QVERIFY(w->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        recipesWindow *fresh = openWindow();
        QCOMPARE(fresh->undoAction, 0);
        other.hide();
        // other lives on the stack, so it is taken out of the registry before it goes out of scope
        // and leaves a dangling pointer there.
        WindowRegistry::instance().unregisterWindow(&other);

        // Quitting closes it whatever.
        ViewerHandOver::setQuittingProbe([] { return true; });
        QVERIFY(fresh->close());
    }

    // --- Undo and redo ------------------------------------------------------------------------------------

    void undoAndRedoOfADeletion()
    {
        recipesWindow *w = openWindow();
        selectTitles(w, {QStringLiteral("Lemonade"), QStringLiteral("Pea Soup"), QStringLiteral("Beef Stew")});
        RecipeCommands::deleteRecipes({QStringLiteral("Lemonade"), QStringLiteral("Pea Soup"),
                                       QStringLiteral("Beef Stew")});
        // undoAction is 2 when the recorded recipes are out of the book, 1 when they are in it,
        // and 0 when there is no record. Undo and redo switch between 2 and 1.
        QCOMPARE(w->undoAction, 2);
        QCOMPARE(listTitles(w).size(), kBook.size() - 3);

        w->Event_EnableMenuItems();
        QVERIFY(theMenuBar::instance().item(QStringLiteral("EditUndo"))->isEnabled());
        QVERIFY(theMenuBar::instance().item(QStringLiteral("EditRedo"))->isEnabled());

        QVERIFY(w->menuHandlers().run(QStringLiteral("EditUndo")));
        QCOMPARE(w->undoAction, 1);
        QCOMPARE(listTitles(w).size(), kBook.size());
        QVERIFY(w->menuHandlers().run(QStringLiteral("EditRedo")));
        QCOMPARE(w->undoAction, 2);
        QCOMPARE(listTitles(w).size(), kBook.size() - 3);
        QVERIFY(!listTitles(w).contains(QStringLiteral("Pea Soup")));
    }

    void undoOfAnAddition()
    {
        recipesWindow *w = openWindow();
        // What an editor's Done does with a new recipe.
        auto added = makeRecipe({"Fig Jam", "Other", "", "", "Figs."});
        // The record is emptied first, so that undo concerns this recipe alone and not those of an
        // earlier change.
        App::instance()->addedOrDeletedRecipes->clear();
        App::instance()->addedOrDeletedRecipes->addRecipeToClipboard(added);
        w->setUndoAction(1);
        theRecipes->addRecipe(added);
        App::instance()->doUpdateRecipeWindowList();
        QVERIFY(listTitles(w).contains(QStringLiteral("Fig Jam")));

        w->doUndo();
        QVERIFY(!listTitles(w).contains(QStringLiteral("Fig Jam")));
        // A second doUndo() reverses the first, and so acts as redo.
        w->doUndo();
        QVERIFY(listTitles(w).contains(QStringLiteral("Fig Jam")));
        // The recipe that comes back is another object than the one first added, so code must look
        // it up again instead of keeping the old pointer across an undo.
        QVERIFY(theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Fig Jam"))) != added);
    }

    void anotherBookForgetsTheRecord()
    {
        recipesWindow *w = openWindow();
        RecipeCommands::deleteRecipes({QStringLiteral("Lemonade")});
        QCOMPARE(w->undoAction, 2);
        // Another book is opened.
        thePreferences->RecipeBookFilename = QStringLiteral("/books/Other.cvbook");
        // Updating the menus is also when the window notices that the book's path has changed, and
        // it drops the record then.
        w->Event_EnableMenuItems();
        QVERIFY(!theMenuBar::instance().item(QStringLiteral("EditUndo"))->isEnabled());
        QVERIFY(App::instance()->addedOrDeletedRecipes->isEmpty());
        // With the record gone this does nothing. Otherwise it would put Lemonade from the first
        // book into the second.
        w->doUndo();
        QCOMPARE(w->undoAction, 0);
        QVERIFY(!listTitles(w).contains(QStringLiteral("Lemonade")));
    }

    // --- Menu states --------------------------------------------------------------------------------------

    void menuStatesFollowTheWindow()
    {
        recipesWindow *w = openWindow();
        auto enabled = [](const char *item) {
            return theMenuBar::instance().item(QString::fromLatin1(item))->isEnabled();
        };
        w->Event_EnableMenuItems();
        QVERIFY(!enabled("RecipesEditRecipe"));
        QVERIFY(!enabled("FileClose")); // the only window
        QVERIFY(enabled("RecipesNewRecipe"));
        QVERIFY(!enabled("EditPaste"));
        selectTitles(w, {QStringLiteral("Pea Soup")});
        App::instance()->applicationClipboard->addRecipeToClipboard(theRecipes->getRecipe(0));
        w->Event_EnableMenuItems();
        QVERIFY(enabled("RecipesEditRecipe"));
        QVERIFY(enabled("SpeechStopSpeaking"));
        QVERIFY(enabled("EditPaste"));
        // A single selected recipe enables the recipe items, yet adding a photo stays off in this
        // window.
        QVERIFY(!enabled("RecipesAddaPhoto"));
    }

    void ownEditHandlersAnswerTrue()
    {
        recipesWindow *w = openWindow();
        for (const char *item : {"EditCopy", "EditCut", "EditUndo", "EditRedo"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(item)), item);
        // Copy with nothing selected does nothing, and still takes the command.
        QVERIFY(w->menuHandlers().run(QStringLiteral("EditCopy")));
        // An empty selection must not put anything on the clipboard, although the handler reports
        // the command as done, which keeps it from being passed on.
        QVERIFY(App::instance()->applicationClipboard->isEmpty());
        selectTitles(w, {QStringLiteral("Corn Bread")});
        QVERIFY(w->menuHandlers().run(QStringLiteral("EditCut")));
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), 1);
        QVERIFY(!listTitles(w).contains(QStringLiteral("Corn Bread")));
    }

    // --- Courses ----------------------------------------------------------------------------------------------

    void coursesButtonCarriesRenames()
    {
        recipesWindow *w = openWindow();
        w->filterMenu()->setCurrentIndex(int(theCourses->getCourseIndex(QStringLiteral("Soup"), true)));
        // Takes the place of the course dialog: it puts in a new course list, then returns the
        // renames as pairs of old and new name. The old name is given in lower case, while the
        // recipes say "Soup", so matching has to ignore case.
        CourseEditing::setCourseEditor([](QWidget *) {
            // The user renames Soup to Soups.
            auto courses = std::make_shared<courseClass>();
            courses->init();
            courses->add(QStringLiteral("Soups"));
            courses->add(QStringLiteral("Dish"));
            theCourses = courses;
            return CourseEditing::Renames{{QStringLiteral("soup"), QStringLiteral("Soups")}};
        });
        QTest::mouseClick(w->coursesButton(), Qt::LeftButton);
        // The menu was on Soup, which no longer exists; the filter moves to the new name instead
        // of falling back to "All".
        QCOMPARE(w->filterMenu()->currentText(), QStringLiteral("Soups"));
        QCOMPARE(listTitles(w), QStringList({"Pea Soup", "Tomato Soup"}));
        // The rename is written into the recipes themselves. If just the course list changed, the
        // filter "Soups" would find nothing, as "Soup" does not contain it.
        QCOMPARE(theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Pea Soup")))->getCourse1(),
                 QStringLiteral("Soups"));
        QVERIFY(theRecipes->isChanged());
    }

    // --- Shortcuts window -----------------------------------------------------------------------------------

    void shortcutsWindowStandsInForTheMainWindow()
    {
        recipesWindow *main = openWindow();
        shortcutsWindow *s = shortcutsWindow::instance();
        QVERIFY(s->isVisible());
        QCOMPARE(s->size(), QSize(240, 286));
        QCOMPARE(WindowRegistry::instance().logicalTitle(s), QStringLiteral("Cardovelle Shortcuts"));
        QVERIFY(!main->isVisible());
        // The main window is hidden and kept, so instance() gives back the same object with its
        // state intact.
        QCOMPARE(recipesWindow::instance(), main); // hidden, not closed
        QCOMPARE(shortcutsWindow::instance(), s);
        QCOMPARE(s->addARecipeButton()->geometry(), QRect(20, 86, 200, 28));
        QCOMPARE(s->shortcutQuitButton()->toolTip(), QStringLiteral("Click to exit the Cardovelle."));

        s->Event_EnableMenuItems();
        // Closing the shortcuts window is not offered, but recipe commands work from it, because
        // it takes over while the main window is hidden.
        QVERIFY(!theMenuBar::instance().item(QStringLiteral("FileClose"))->isEnabled());
        QVERIFY(theMenuBar::instance().item(QStringLiteral("RecipesNewRecipe"))->isEnabled());

        // Add a Recipe opens an editor on a new recipe each time.
        s->addARecipeButton_Action();
        s->addARecipeButton_Action();
        QCOMPARE(editorsOpened, QStringList({QString(), QString()}));

        QPointer<shortcutsWindow> gone = s;
        // Going back to the main window closes the shortcuts window for good, and the deferred
        // deletion is delivered by hand so that the QPointer can be checked.
        QTest::mouseClick(s->viewAllRecipesButton(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        QVERIFY(main->isVisible());
    }

    void shortcutsFromTheListMenu()
    {
        recipesWindow *main = openWindow();
        main->recipesField_ContextualMenuAction(QStringLiteral("Show Shortcuts Window"));
        QVERIFY(!main->isVisible());
        auto shortcuts = WindowRegistry::instance().windowsOf<shortcutsWindow>();
        QCOMPARE(shortcuts.size(), 1);
        // Asked again, the same window comes forward.
        main->recipesField_ContextualMenuAction(QStringLiteral("Show Shortcuts Window"));
        // Compares the window pointers and not just their number, so a window that was closed and
        // replaced by another would fail.
        QCOMPARE(WindowRegistry::instance().windowsOf<shortcutsWindow>(), shortcuts);
    }

private:
    static void setUndoActionOf(recipesWindow *w, qint64 action) { w->setUndoAction(action); }
};

// The class with Q_OBJECT is defined in a .cpp file and has no header for moc to process, so the
// generated .moc file has to be included here, after the class.
CV_APP_TEST_MAIN(tst_recipeswindow)
#include "tst_recipeswindow.moc"
