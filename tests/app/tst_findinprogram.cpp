// Finding recipes in the program as it is assembled and started: the Find dialog from
// the menu and the shortcuts window, the results window it fills, real editors opened
// from the results and by Find Again, the fixed lists from their menu items, and the
// search windows closed with the others when another book opens.

#include "FakeAlertSound.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/shortcutsWindow.h"
#include "windows/search/findWindow.h"
#include "windows/search/searchResultsWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace globals;

namespace {

// Looked up afresh on each call, so a test gets null once the dialog has left the registry instead
// of a kept pointer to a deleted window.
findWindow *findDialog()
{
    return WindowRegistry::instance().instanceOf<findWindow>();
}

searchResultsWindow *results()
{
    return WindowRegistry::instance().instanceOf<searchResultsWindow>();
}

// Sorted, so that the comparisons below do not depend on the order in which the registry lists the
// editors.
QStringList editorTitles()
{
    QStringList titles;
    for (QWidget *w : WindowRegistry::instance().windowsOfClass(App::editorClass))
        titles << WindowRegistry::instance().logicalTitle(w);
    titles.sort();
    return titles;
}

CommandRouter::Route choose(const char *item)
{
    return CommandRouter::instance().dispatch(QString::fromLatin1(item));
}

} // namespace

// QtTest runs init() before and cleanup() after each test function, so every test starts with its
// own program, its own beep count and no editors left from the test before.
class tst_findinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeAlertSound> sound;

    // Finds the text through the dialog as the user does.
    void find(const QString &text, bool allAtOnce)
    {
        // The QtTest macros return from the function they stand in: a failed check here ends
        // find(), and the calling test goes on to its own checks.
        QCOMPARE(choose("EditFind"), CommandRouter::Route::Application);
        findWindow *dialog = findDialog();
        QVERIFY(dialog);
        dialog->searchField()->setText(text);
        dialog->findAllCheckBox()->setChecked(allAtOnce);
        dialog->findButton()->click();
        // The dialog must have left the registry by the time the click returns, with no turn of
        // the event loop in between, whether or not all matches were asked for.
        QVERIFY(!findDialog());
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        sound = std::make_unique<FakeAlertSound>();
        // The preferences must name the book before Event_Open() runs, since the tests use its two
        // recipes without opening anything themselves.
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook"))); // Apple Pie (Grandma), Beef Stew
        App::instance()->Event_Open();
    }

    void cleanup()
    {
        // Torn down in the reverse order of init().
        sound.reset();
        f.reset();
    }

    void theMenuItemAndTheShortcutsButtonOpenTheDialog()
    {
        QCOMPARE(choose("EditFind"), CommandRouter::Route::Application);
        QVERIFY(findDialog());
        QCOMPARE(WindowRegistry::instance().frontWindow(), findDialog());
        findDialog()->close();
        // Delivers a deletion that close() may have left posted, so that the dialog found below is
        // the one the shortcuts button opened and not the first one still waiting to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        shortcutsWindow::instance()->findARecipeButton()->click();
        QVERIFY(findDialog());
        QCOMPARE(WindowRegistry::instance().frontWindow(), findDialog());
    }

    void allAtOnceListsTheMatchesAndOpensThemInEditors()
    {
        // The lower-case text has to match "Grandma", so case is ignored, while the window title
        // keeps the text as it was typed. The row text runs both parts together without a
        // separator: "Apple PieGrandma".
        find(QStringLiteral("grandma"), true);
        searchResultsWindow *w = results();
        QVERIFY(w);
        QCOMPARE(WindowRegistry::instance().frontWindow(), w);
        QCOMPARE(WindowRegistry::instance().logicalTitle(w), QStringLiteral("Search Results for 'grandma'"));
        QCOMPARE(w->recipesField()->rowTexts(), QStringList({"Apple PieGrandma"}));

        w->recipesField()->selectOnlyRow(0);
        w->openButton()->click();
        QCOMPARE(editorTitles(), QStringList({"Cardovelle: Apple Pie"}));
        // Opening it again brings the same editor forward.
        WindowRegistry::instance().bringToFront(w);
        w->openButton()->click();
        // A second editor for the same recipe would show here as the same title listed twice.
        QCOMPARE(editorTitles(), QStringList({"Cardovelle: Apple Pie"}));
    }

    void findAgainOpensEachMatchOnceAndThenBeeps()
    {
        find(QStringLiteral("cook"), false); // both instructions say "Mix and cook."
        QCOMPARE(editorTitles(), QStringList({"Cardovelle: Apple Pie"}));
        QCOMPARE(choose("EditFindAgain"), CommandRouter::Route::Application);
        QCOMPARE(editorTitles(), QStringList({"Cardovelle: Apple Pie", "Cardovelle: Beef Stew"}));
        QCOMPARE(sound->beeps(), 0);
        // Both matches are used up by now, so this step opens no third editor and takes the beep
        // count from 0 to 1.
        QCOMPARE(choose("EditFindAgain"), CommandRouter::Route::Application);
        QCOMPARE(sound->beeps(), 1);
        QCOMPARE(editorTitles().size(), 2);
        // Stepping through the matches one at a time goes straight to editors and never makes a
        // results window.
        QVERIFY(!results());
    }

    void theFixedListsComeFromTheirMenuItems()
    {
        // With rating 1 Beef Stew has to appear among the untried recipes and not among the top
        // rated. Apple Pie keeps the rating it has in the book and is expected in neither list.
        globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(QStringLiteral("Beef Stew")))->setRating(1);
        QCOMPARE(choose("RecipesMyUntriedRecipes"), CommandRouter::Route::Application);
        QCOMPARE(WindowRegistry::instance().logicalTitle(results()), QStringLiteral("My Untried Recipes"));
        QCOMPARE(results()->recipesField()->rowTexts(), QStringList({"Beef Stew"}));
        QCOMPARE(choose("RecipesMyTopRatedRecipes"), CommandRouter::Route::Application);
        QCOMPARE(WindowRegistry::instance().logicalTitle(results()), QStringLiteral("My Top Rated Recipes"));
        QCOMPARE(results()->recipesField()->rowCount(), 0);
        QCOMPARE(choose("EditFindDeletedIngredients"), CommandRouter::Route::Application);
        QCOMPARE(WindowRegistry::instance().logicalTitle(results()),
                 QStringLiteral("Recipes Containing Deleted Ingredients"));
        // Three lists have been shown by now, and still only one results window is registered.
        QCOMPARE(WindowRegistry::instance().windowsOfClass(QStringLiteral("searchResultsWindow")).size(), 1);
    }

    void anotherBookClosesTheSearchWindows()
    {
        find(QStringLiteral("stew"), true);
        QVERIFY(results());
        // find() leaves no dialog behind, so it is opened again here: both search windows are then
        // up when the book changes.
        QCOMPARE(choose("EditFind"), CommandRouter::Route::Application);
        QVERIFY(findDialog());
        App::instance()->doOpen(f->book(QStringLiteral("open/book-b.cvbook")), true);
        QCOMPARE(globals::FileDisplayName, QStringLiteral("book-b.cvbook"));
        // A closed window may stay registered until its deferred deletion is delivered, so a
        // hidden one counts as closed too.
        QVERIFY(!results() || !results()->isVisible());
        QVERIFY(!findDialog() || !findDialog()->isVisible());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
CV_APP_TEST_MAIN(tst_findinprogram)
#include "tst_findinprogram.moc"
