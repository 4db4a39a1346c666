// Find Again over a small book, the fixed lists and the search-results window: what
// the window lists and in which order, how it opens recipes, its keys, menus, context
// menu and bounds. Editors are stand-ins the editor hand-over finds.

#include "SearchTestSupport.h"

#include "book/AppBook.h"
#include "commands/ApplicationCommands.h"
#include "commands/RecipeSelection.h"
#include "commands/theMenuBar.h"
#include "model/applicationClipboardClass.h"
#include "windows/display/PrintCommands.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/RecipeListModel.h"
#include "windows/search/searchResultsWindow.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

using namespace globals;
using namespace searchtest;

namespace {

// Asks the registry anew each time and gives null when no results window is registered, so a
// closed window is not held on to between steps.
searchResultsWindow *resultsWindow()
{
    return WindowRegistry::instance().instanceOf<searchResultsWindow>();
}

// Titles only, without the source that rowTexts() has after them: the row reading "CakeZed" gives
// "Cake" here.
QStringList rowTitles(searchResultsWindow *w)
{
    QStringList titles;
    for (int row = 0; row < w->recipesField()->rowCount(); ++row)
        titles << w->recipesField()->rowTitle(row);
    return titles;
}

// Replaces the selection. Each Select adds a row to those before it, so the earlier one has to be
// cleared first. Going through the selection model sends the usual change signals, which the Open
// button's state depends on.
void selectRows(searchResultsWindow *w, const QList<int> &rows)
{
    RecipeListBox *list = w->recipesField();
    list->clearSelectionOfRows();
    for (int row : rows)
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Sets up a complete all-at-once search and runs it without the dialog. Starting at -1 puts slot 0
// within the search, whatever an earlier test step left in the cursor.
void searchEverything(const QString &text)
{
    searchString = text;
    globals::searchAllAtOnce = true;
    lastSearchedRecipe = -1;
    SearchCommands::findAgain();
}

// True when some route took the command, whichever it was. Tests that care which one call the
// router themselves.
bool dispatch(const char *item)
{
    return CommandRouter::instance().dispatch(QString::fromLatin1(item)) != CommandRouter::Route::None;
}

// Menu states are brought up to date first, since an item otherwise still shows the state from
// before the last selection or search.
bool itemEnabled(const char *item)
{
    CommandRouter::instance().updateMenus();
    return theMenuBar::instance().item(QString::fromLatin1(item))->isEnabled();
}

} // namespace

// Each test fills the window from the fixture's small book, mostly by searching for "ca", which
// matches Cake, Cake Pops and Pancakes. The editors are recorded by the fixture, so what was
// opened and in which order can be read from editorsOpened.
class tst_searchresults : public QObject
{
    Q_OBJECT

    std::unique_ptr<SearchFixture> fx;

private slots:
    void initTestCase()
    {
        // Bound once for the whole run, because the router is a single shared object that outlasts
        // the fixtures.
        ApplicationCommands::bindApplicationHandlers();
        SearchCommands::install(CommandRouter::instance());
    }

    // Called before each data row as well, so the three fixed lists each start from their own book
    // and an empty editor record.
    void init() { fx = std::make_unique<SearchFixture>(); }
    void cleanup() { fx.reset(); }

    // --- All at once --------------------------------------------------------------------

    void allAtOnceListsEveryMatchSortedByItsText()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        QVERIFY(w && w->isVisible());
        QCOMPARE(WindowRegistry::instance().frontWindow(), w);
        QCOMPARE(WindowRegistry::instance().logicalTitle(w), QStringLiteral("Search Results for 'ca'"));
        // The source takes part in the order: "Cake Pops" before "CakeZed".
        QCOMPARE(w->recipesField()->rowTexts(), QStringList({"Cake Pops", "CakeZed", "PancakesGrandma"}));
        // The titles come in the order of the full texts, so Cake follows Cake Pops although it
        // would come first by title alone.
        QCOMPARE(rowTitles(w), QStringList({"Cake Pops", "Cake", "Pancakes"}));
        const QAbstractItemModel *model = w->recipesField()->model();
        // The role tells where the title ends in the joined text: 4 characters of "CakeZed" are
        // the title and the rest is the source.
        QCOMPARE(model->index(1, 0).data(RecipeListModel::kTitleLengthRole).toInt(), 4);
        QCOMPARE(model->index(2, 0).data(RecipeListModel::kTitleLengthRole).toInt(), 8);
        // Rows showing a source use the taller height, to fit the second line under the title.
        QCOMPARE(w->recipesField()->verticalHeader()->defaultSectionSize(), RecipeListBox::kDetailRowHeight);
        // The search's rows show the recipe's thumbnail.
        QVERIFY(!model->index(2, 0).data(Qt::DecorationRole).isNull());
        QVERIFY(model->index(0, 0).data(Qt::DecorationRole).isNull());
        // An all-at-once run leaves the cursor at the end of the book, as it has already looked at
        // every slot.
        QCOMPARE(lastSearchedRecipe, theRecipeListSize);
        QCOMPARE(fx->sound.beeps(), 0);
        QCOMPARE(theRecipeToEdit, QString());
    }

    void withoutSourcesTheRowsAreTheTitles()
    {
        thePreferences->showSource = false;
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        // With the sources gone the order changes too: "Cake" is now shorter than "Cake Pops" and
        // comes before it.
        QCOMPARE(w->recipesField()->rowTexts(), QStringList({"Cake", "Cake Pops", "Pancakes"}));
        // Pancakes has a photo, so a missing picture here comes from the setting and not from the
        // recipe.
        QVERIFY(w->recipesField()->model()->index(2, 0).data(Qt::DecorationRole).isNull());
        QVERIFY(w->recipesField()->verticalHeader()->defaultSectionSize() < RecipeListBox::kDetailRowHeight);
    }

    // A selected row keeps its colours over the selection: the title in black, the
    // source in dark grey, nothing in the selection's white.
    void aSelectedRowKeepsItsColours()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        QCOMPARE(w->recipesField()->rowTexts().value(1), QStringLiteral("CakeZed"));
        // Row 1 is used because "CakeZed" has both a title and a source, so both text colours are
        // drawn over the selection.
        selectRows(w, {1});
        QWidget *viewport = w->recipesField()->viewport();
        // visualRect() is in viewport coordinates, so the picture has to be taken from the
        // viewport and not from the list itself, whose header and frame would shift it.
        const QRect row = w->recipesField()->visualRect(w->recipesField()->model()->index(1, 0));
        const QImage image = viewport->grab(row).toImage();
        bool black = false, light = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The margins allow for smoothed letter edges. A blue selection such as 0, 120,
                // 215 counts as neither: green is too high for black and red too low for light.
                black = black || (c.red() < 60 && c.green() < 60 && c.blue() < 60);
                light = light || (c.red() > 200 && c.green() > 200 && c.blue() > 200);
            }
        QVERIFY2(black, "no text in black on the selected row");
        QVERIFY2(!light, "text in the selection's white on the selected row");
    }

    void aSearchWithoutMatchesShowsAnEmptyListWithoutABeep()
    {
        searchEverything(QStringLiteral("quinoa"));
        // The window opens even with nothing to list. The beep belongs to the search one at a
        // time.
        QCOMPARE(resultsWindow()->recipesField()->rowCount(), 0);
        QCOMPARE(WindowRegistry::instance().logicalTitle(resultsWindow()),
                 QStringLiteral("Search Results for 'quinoa'"));
        QCOMPARE(fx->sound.beeps(), 0);
        // With no book at all the same.
        theRecipes.reset();
        // The book pointer is null from here on, so this search has no recipes to walk through at
        // all, not just none that match.
        searchEverything(QStringLiteral("cake"));
        QCOMPARE(resultsWindow()->recipesField()->rowCount(), 0);
        QCOMPARE(fx->sound.beeps(), 0);
    }

    // --- One at a time --------------------------------------------------------------------

    void findAgainWalksTheBookAndBeepsAtTheEnd()
    {
        searchString = QStringLiteral("lemon"); // Chicken Pie's instructions, Lemon Curd's title
        globals::searchAllAtOnce = false;
        lastSearchedRecipe = -1;

        // From -1 the search passes slots 0 and 1 and stops at slot 2. The next press goes on from
        // slot 3 and reaches Lemon Curd in slot 6.
        QVERIFY(dispatch("EditFindAgain"));
        QCOMPARE(fx->editorsOpened, QStringList({"Chicken Pie"}));
        QCOMPARE(lastSearchedRecipe, 2);
        // The title handed to the editor is cleared again once the editor is open, so nothing is
        // left for a later one to pick up.
        QCOMPARE(theRecipeToEdit, QString());
        QVERIFY(dispatch("EditFindAgain"));
        QCOMPARE(fx->editorsOpened, QStringList({"Chicken Pie", "Lemon Curd"}));
        QCOMPARE(lastSearchedRecipe, 6);
        QCOMPARE(fx->sound.beeps(), 0);

        // The end of the book: a beep, and no wrap-around.
        QVERIFY(dispatch("EditFindAgain"));
        QCOMPARE(fx->sound.beeps(), 1);
        // Parking the cursor at the end is what stops a wrap-around: the next press has no slots
        // left and beeps again.
        QCOMPARE(lastSearchedRecipe, theRecipeListSize);
        QVERIFY(dispatch("EditFindAgain"));
        QCOMPARE(fx->sound.beeps(), 2);
        QCOMPARE(fx->editorsOpened.size(), 2);
        // A search one at a time answers with editors, so no results window may appear.
        QVERIFY(!resultsWindow());
    }

    void findAgainBringsAnOpenEditorForward()
    {
        searchString = QStringLiteral("lemon");
        globals::searchAllAtOnce = false;
        lastSearchedRecipe = -1;
        // Chicken Pie is opened first and Lemon Curd after it, so the search has to move the pie's
        // editor forward for the check to pass.
        QWidget *pie = RecipeCommands::openEditor(QStringLiteral("Chicken Pie"));
        RecipeCommands::openEditor(QStringLiteral("Lemon Curd"));
        QCOMPARE(fx->editorsOpened.size(), 2);
        SearchCommands::findAgain();
        // No second editor on the same recipe.
        QCOMPARE(fx->editorsOpened.size(), 2);
        QCOMPARE(WindowRegistry::instance().frontWindow(), pie);
    }

    void aMatchInTheLastSlotLeavesNothingToFind()
    {
        auto last = std::make_shared<recipeClass>();
        last->itsTitle = QStringLiteral("Last Lemonade");
        // theRecipeListSize is itself a slot that can hold a recipe, the last one, so a loop over
        // the book has to include it.
        theRecipes->replaceRecipe(theRecipeListSize, last);
        // The longer word is needed: "lemon" would stop at Chicken Pie in slot 2 long before the
        // last slot.
        searchString = QStringLiteral("lemonade");
        globals::searchAllAtOnce = false;
        lastSearchedRecipe = -1;
        SearchCommands::findAgain();
        // This value stands both for a match in the last slot and for a finished search. The two
        // need no telling apart, as nothing is left to look at in either case.
        QCOMPARE(lastSearchedRecipe, theRecipeListSize);
        QCOMPARE(fx->editorsOpened, QStringList({"Last Lemonade"}));
        SearchCommands::findAgain();
        QCOMPARE(fx->sound.beeps(), 1);
    }

    void anEmptyBookOnlyBeeps()
    {
        // The book exists but holds no recipes, unlike the case of the null book above.
        theRecipes->init();
        searchString = QStringLiteral("x");
        globals::searchAllAtOnce = false;
        lastSearchedRecipe = -1;
        SearchCommands::findAgain();
        QCOMPARE(fx->sound.beeps(), 1);
        QVERIFY(fx->editorsOpened.isEmpty());
    }

    // --- The fixed lists ------------------------------------------------------------------

    void fixedListsFillTheSameWindowAndLeaveTheSearchAlone_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");
        // Cake Pops has no source, so its row text is the title alone.
        QTest::newRow("deleted ingredients") << "EditFindDeletedIngredients"
                                             << "Recipes Containing Deleted Ingredients" << QStringList{"Cake Pops"};
        // Slot order, not sorted; the source under the title.
        QTest::newRow("top rated") << "RecipesMyTopRatedRecipes" << "My Top Rated Recipes"
                                   << QStringList{"Chicken Pie", "CakeZed"};
        QTest::newRow("untried") << "RecipesMyUntriedRecipes" << "My Untried Recipes"
                                 << QStringList{"PancakesGrandma"};
    }

    void fixedListsFillTheSameWindowAndLeaveTheSearchAlone()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        // A search one at a time, stopped at slot 3. Each of the three values differs from what a
        // fresh all-at-once search would leave, so any interference shows.
        searchString = QStringLiteral("ca");
        globals::searchAllAtOnce = false;
        lastSearchedRecipe = 3;
        // Creates the window before the command runs, so the comparison below shows that the list
        // went into this one and not into a second.
        searchResultsWindow *before = searchResultsWindow::sharedInstance();

        // The lists are served by the application's handlers, since no results window needs to be
        // in front to ask for them.
        QCOMPARE(CommandRouter::instance().dispatch(item), CommandRouter::Route::Application);
        searchResultsWindow *w = resultsWindow();
        QCOMPARE(w, before);
        QCOMPARE(WindowRegistry::instance().logicalTitle(w), title);
        QCOMPARE(w->recipesField()->rowTexts(), texts);
        // The fixed lists show no pictures, even of a recipe with a photo.
        for (int row = 0; row < w->recipesField()->rowCount(); ++row)
            QVERIFY(w->recipesField()->model()->index(row, 0).data(Qt::DecorationRole).isNull());
        QCOMPARE(searchString, QStringLiteral("ca"));
        QVERIFY(!globals::searchAllAtOnce);
        QCOMPARE(lastSearchedRecipe, 3);
        // The interrupted search is still one at a time and has its text, so it can be carried on
        // from the list's window.
        QVERIFY(itemEnabled("EditFindAgain"));
    }

    // --- Opening rows ------------------------------------------------------------------------

    void openFollowsTheSelection()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        // Filling the list selects nothing, so the button starts disabled and follows each change
        // of selection from there.
        QVERIFY(!w->openButton()->isEnabled());
        selectRows(w, {1});
        QVERIFY(w->openButton()->isEnabled());
        w->recipesField()->clearSelectionOfRows();
        QVERIFY(!w->openButton()->isEnabled());
        // Opening with nothing selected opens nothing.
        w->openButton_Action();
        // The action was called directly, past the disabled button, so it has to cope with an
        // empty selection by itself.
        QVERIFY(fx->editorsOpened.isEmpty());
    }

    void openGoesThroughTheEditorHandOver()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        QWidget *cake = RecipeCommands::openEditor(QStringLiteral("Cake"));
        // Opening Cake was recorded too. Clearing the record leaves only what the Open button
        // adds.
        fx->editorsOpened.clear();
        selectRows(w, {0, 1, 2});
        w->openButton()->click();
        // An editor per recipe, in row order; the open one is reused, not doubled.
        QCOMPARE(fx->editorsOpened, QStringList({"Cake Pops", "Pancakes"}));
        // The same widget as before, so Cake's editor was neither closed nor replaced while the
        // other two opened.
        QCOMPARE(RecipeCommands::findEditorOf(QStringLiteral("Cake")), cake);
        QCOMPARE(theRecipeToEdit, QString());
        // A double click opens the same way.
        fx->editorsOpened.clear();
        // The handler acts on the selection, so the row is selected first, as the first click of a
        // real double click would do.
        selectRows(w, {1});
        w->recipesField_DoubleClick();
        QVERIFY(fx->editorsOpened.isEmpty());
        // Nothing new was opened, because Cake already had an editor; that one came to the front
        // instead.
        QCOMPARE(WindowRegistry::instance().frontWindow(), cake);
    }

    void aRowWhoseRecipeLeftTheBookIsSaidAndSkipped()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        // Cake is renamed and Cake Pops deleted after the list was filled.
        auto renamed = theRecipes->getRecipe(3)->clone();
        // The change is made on a copy and put into slot 3 afterwards, so the recipe held by the
        // book is replaced as a whole.
        renamed->itsTitle = QStringLiteral("Sponge");
        theRecipes->replaceRecipe(3, renamed);
        theRecipes->deleteRecipe(QStringLiteral("Cake Pops"));
        // The rows are a snapshot: they read as they were filled.
        QCOMPARE(w->recipesField()->rowTexts(), QStringList({"Cake Pops", "CakeZed", "PancakesGrandma"}));

        // One answer for each of the two recipes that will not be found, queued before the prompts
        // appear.
        fx->prompts->answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        selectRows(w, {0, 1, 2});
        w->openButton_Action();
        // Rows are looked up by title. The renamed Cake still fills slot 3, yet its old title
        // finds nothing, just as for the deleted recipe.
        QCOMPARE(fx->prompts->texts(), QStringList({"Recipe 'Cake Pops' is not in this Recipe Book.",
                                                    "Recipe 'Cake' is not in this Recipe Book."}));
        // The two failures do not stop the run: Pancakes, in the row after them, is still opened.
        QCOMPARE(fx->editorsOpened, QStringList({"Pancakes"}));
    }

    // --- Menus, keys and the context menu ------------------------------------------------------

    void theRecipeCommandsTakeTheSelectedTitles()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        // Selected in reverse on purpose: the titles come back in row order, not in the order of
        // selection.
        selectRows(w, {2, 0});
        QStringList titles;
        RecipeSelection::getRecipeListFromSelection(titles);
        QCOMPARE(titles, QStringList({"Cake Pops", "Pancakes"}));
        // Printing takes the same titles, never the sources after them.
        const PrintCommands::Job job = PrintCommands::jobForFrontWindow();
        QCOMPARE(job.kind, PrintCommands::Job::Kind::Recipes);
        QCOMPARE(job.titles, titles);
        QVERIFY(itemEnabled("FilePrint"));
        QVERIFY(itemEnabled("RecipesEditRecipe"));
        QVERIFY(!itemEnabled("EditCut"));
        w->recipesField()->clearSelectionOfRows();
        // With the selection gone printing has nothing to work on, while Copy stays enabled
        // regardless.
        QVERIFY(!itemEnabled("FilePrint"));
        QVERIFY(itemEnabled("EditCopy"));
        // The last search was all at once and listed every match, so there is no next one to go
        // to.
        QVERIFY(!itemEnabled("EditFindAgain"));
    }

    void copyAndSelectAllActOnTheRows()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        // The window takes these commands itself and applies them to its rows, unlike the search
        // field in the Find dialog, where they act on text.
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("EditSelectAll")), CommandRouter::Route::Window);
        QCOMPARE(w->recipesField()->selectedRowCount(), 3);
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("EditCopy")), CommandRouter::Route::Window);
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), 3);
        // The book is left as it was.
        QCOMPARE(theRecipes->getNumRecipes(), 5);
    }

    void contextMenuCallsTheRecipeCommands()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        QMenu menu;
        // The window fills the menu it is given and returns true to have it shown. Nothing is
        // selected yet, and the items are enabled all the same.
        QVERIFY(w->recipesField_ConstructContextualMenu(menu));
        QStringList texts;
        for (const QAction *a : menu.actions()) {
            // Separators have no useful text, so a dash marks their place and the comparison
            // covers the grouping too.
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            QVERIFY(a->isEnabled() || a->isSeparator());
        }
        QCOMPARE(texts, QStringList({"Edit Recipe", "View Recipe", "-", "Copy Recipe", "Copy Ingredients",
                                     "e-Mail Recipe"}));

        QStringList ran;
        using Op = ApplicationCommands::Operation;
        // The real operations are replaced by ones that only note their name, so the test sees
        // which ran without copying or mailing anything.
        ApplicationCommands::setOperation(Op::doCopyRecipeAsText, [&ran] { ran << "copy"; });
        ApplicationCommands::setOperation(Op::doCopyIngredientsAsText, [&ran] { ran << "ingredients"; });
        ApplicationCommands::setOperation(Op::doEMailRecipe, [&ran] { ran << "mail"; });
        selectRows(w, {1});
        // Written in lower case here, though the menu says "Copy Recipe": the item is matched
        // without regard to case.
        QVERIFY(w->recipesField_ContextualMenuAction(QStringLiteral("copy recipe")));
        QVERIFY(w->recipesField_ContextualMenuAction(QStringLiteral("Copy Ingredients")));
        QVERIFY(w->recipesField_ContextualMenuAction(QStringLiteral("e-Mail Recipe")));
        QCOMPARE(ran, QStringList({"copy", "ingredients", "mail"}));
        // Edit Recipe goes through the hand-over too.
        QVERIFY(w->recipesField_ContextualMenuAction(QStringLiteral("Edit Recipe")));
        QCOMPARE(fx->editorsOpened, QStringList({"Cake"}));
        for (Op op : {Op::doCopyRecipeAsText, Op::doCopyIngredientsAsText, Op::doEMailRecipe})
            ApplicationCommands::setOperation(op, nullptr);
    }

    void returnOpensAndEscapeCloses()
    {
        searchEverything(QStringLiteral("ca"));
        // Escape closes the window and may delete it; the QPointer is then null and the check
        // below stays valid.
        QPointer<searchResultsWindow> w = resultsWindow();
        // Return with no row selected must do nothing; only with a selection does it act as the
        // Open button.
        QTest::keyClick(w->recipesField(), Qt::Key_Return);
        QVERIFY(fx->editorsOpened.isEmpty());
        selectRows(w, {2});
        QTest::keyClick(w->recipesField(), Qt::Key_Return);
        QCOMPARE(fx->editorsOpened, QStringList({"Pancakes"}));
        QTest::keyClick(w->recipesField(), Qt::Key_Escape);
        QVERIFY(!w || !w->isVisible());
        QVERIFY(!resultsWindow());
    }

    void typedLettersSelectARow()
    {
        searchEverything(QStringLiteral("ca")); // Cake Pops, CakeZed, PancakesGrandma
        searchResultsWindow *w = resultsWindow();
        // Two rows are selected first, to show that typing replaces the whole selection and does
        // not add to it.
        selectRows(w, {0, 1});
        QTest::keyClick(w->recipesField(), Qt::Key_P);
        QCOMPARE(w->recipesField()->selectedRowNumbers(), QList<int>({2}));
        QVERIFY(w->openButton()->isEnabled());
        // Within half a second the letters make one word: "pz" sorts after every row.
        fx->clock.advanceTicks(10);
        // Ten ticks is soon enough to continue the word, giving "pz". No row sorts at or after it,
        // so the last one is taken, row 2 again.
        QTest::keyClicks(w->recipesField(), QStringLiteral("z"));
        QCOMPARE(w->entryString(), QStringLiteral("pz"));
        QCOMPARE(w->recipesField()->selectedRowNumbers(), QList<int>({2}));
        // Now the pause is too long and a new word begins: "C" alone, not "pzC". Cake Pops in row
        // 0 is the first to match.
        fx->clock.advanceTicks(31);
        QTest::keyClicks(w->recipesField(), QStringLiteral("C"));
        QCOMPARE(w->entryString(), QStringLiteral("C"));
        QCOMPARE(w->recipesField()->selectedRowNumbers(), QList<int>({0}));
        // The typed word stays when the list is filled again.
        searchEverything(QStringLiteral("quinoa"));
        QCOMPARE(w->entryString(), QStringLiteral("C"));
    }

    void typingInAnEmptyListDoesNothing()
    {
        searchEverything(QStringLiteral("quinoa"));
        searchResultsWindow *w = resultsWindow();
        // False means the key was not used. The word and the time of the last key also stay at
        // their starting values, so it does not count towards a later word.
        QVERIFY(!w->Event_KeyDown(QStringLiteral("a")));
        QCOMPARE(w->entryString(), QString());
        QCOMPARE(w->lastKeyTime(), 0);
        QCOMPARE(w->recipesField()->selectedRowCount(), 0);
    }

    // --- Bounds and closing ---------------------------------------------------------------------

    void opensAtTheSavedBoundsWithoutMarkingTheBook()
    {
        App::searchResultsTop = 120;
        App::searchResultsLeft = 90;
        App::searchResultsHeight = 150; // below the minimum
        App::searchResultsWidth = 520;
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        QCOMPARE(w->geometry().top(), 120);
        QCOMPARE(w->geometry().left(), 90);
        QCOMPARE(w->width(), 520);
        // Only the height is corrected, from 150 up to the minimum; the other three saved values
        // are used as they are.
        QCOMPARE(w->height(), w->minimumHeight());
        // As narrow as 200, or as its menu bar needs to show every title.
        QCOMPARE(w->minimumWidth(), std::max(200, w->menuWidget()->sizeHint().width()));
        // The flag marks the time in which the window is still settling, and changes of position
        // are not written back while it is up.
        QVERIFY(w->resizeWindowNeeded());
        // Moves while the window settles are not the user's.
        w->move(w->pos() + QPoint(3, 4));
        QVERIFY(!theRecipes->isChanged());
        // Keeps processing events until the flag drops, as the settling ends on its own only when
        // the event loop runs.
        QTRY_VERIFY(!w->resizeWindowNeeded());
        QVERIFY(!theRecipes->isChanged());
        QCOMPARE(App::searchResultsWidth, 520);
    }

    void withoutSavedBoundsItOpensAtItsDesignSize()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        QCOMPARE(w->centralWidget()->size(), QSize(450, 428));
        // The list ends at 21 + 409 = 430, and so does the Open button at 361 + 69, so their right
        // edges line up. PushButton2 shares the list's left edge at 21.
        QCOMPARE(w->recipesField()->geometry(), QRect(21, 14, 409, 362));
        QCOMPARE(w->openButton()->geometry(), QRect(361, 388, 69, 20));
        QCOMPARE(w->PushButton2()->geometry(), QRect(21, 388, 69, 20));
    }

    void movesAndResizesAreWrittenBack()
    {
        searchEverything(QStringLiteral("ca"));
        searchResultsWindow *w = resultsWindow();
        // Ends the settling at once. Without it the new geometry would be taken for the window's
        // own opening moves and not be stored.
        w->finishOpening();
        w->setGeometry(QRect(QPoint(140, 110), QSize(500, 460)));
        QCOMPARE(App::searchResultsLeft, 140);
        QCOMPARE(App::searchResultsTop, 110);
        QCOMPARE(App::searchResultsWidth, 500);
        QCOMPARE(App::searchResultsHeight, 460);
        // Storing the bounds marks the book as changed, because they are saved within the book
        // file.
        QVERIFY(theRecipes->isChanged());
        // The controls keep to their edges.
        QCOMPARE(w->openButton()->geometry().right(), w->centralWidget()->width() - 21);
        // The margins stay fixed while the list grows: 450 - 409 leaves 41 at the design size, and
        // the same 41 must remain at a width of 500.
        QCOMPARE(w->recipesField()->width(), w->centralWidget()->width() - 41);
        // The book file carries the bounds.
        const QString path = fx->folders.scratchFile(QStringLiteral("bounds.cvbook"));
        QVERIFY(theRecipes->save(path));
        // The stored order is top, left, height, width, not the order QRect uses: 110 and 140,
        // then 460 and 500.
        QVERIFY(readAllText(path).contains(QStringLiteral("<key>search results</key><string>110,140,460,500</string>")));
    }

    void closingTheLastWindowShowsTheMainWindow()
    {
        const QPointer<QWidget> &main = fx->standInMainWindow();
        searchEverything(QStringLiteral("ca"));
        // Another window open: nothing else happens.
        QWidget *editor = RecipeCommands::openEditor(QStringLiteral("Cake"));
        resultsWindow()->PushButton2()->click();
        // Cake's editor was still open when the results window closed, so the main window was not
        // called for.
        QVERIFY(!main);
        editor->close();
        searchEverything(QStringLiteral("ca"));
        resultsWindow()->close();
        QVERIFY(main && main->isVisible());
        QCOMPARE(WindowRegistry::instance().frontWindow(), main.data());
    }

private:
    // Gives an empty text when the file cannot be opened, so the caller's search for the key fails
    // as an ordinary check.
    static QString readAllText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// The moc code for the class is included after this line, as the class is declared in a source
// file and not in a header.
CV_APP_TEST_MAIN(tst_searchresults)
#include "tst_searchresults.moc"
