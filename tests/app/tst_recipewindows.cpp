#include "AppTestMain.h"
#include "TestSupport.h"

#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/MenuLookup.h"
#include "commands/RecipeCommands.h"
#include "model/globals.h"
#include "model/recipeClass.h"

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace globals;

namespace {

std::shared_ptr<recipeClass> makeRecipe(const QString &title, const QString &notes = {})
{
    auto recipe = std::make_shared<recipeClass>();
    recipe->setTitle(title);
    recipe->itsNotes = notes;
    return recipe;
}

// A window that counts its paints.
class PaintCounter : public QWidget
{
public:
    // Tests note this count before a refresh and expect it to have grown afterwards. The exact
    // number of paints is left open, since the window system may ask for extra ones.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// An editor with one field, the notes, over a working copy.
class FakeEditor : public PaintCounter, public RecipeEditorAccess
{
public:
    // `openedOn`: the book's recipe the editor was opened on, empty for a new recipe.
    explicit FakeEditor(std::shared_ptr<recipeClass> workingCopy, const QString &openedOn = {})
        : copy(std::move(workingCopy)), notes(new QLineEdit(this)), m_openedOn(openedOn)
    {
        // Reads copy, not workingCopy: the parameter was moved from in the initialiser list and is
        // null by now.
        notes->setText(copy->itsNotes);
    }
    QString recipeEditing() const override { return m_openedOn; }
    // Carries the field's text into the working copy and returns that same shared object, not a
    // duplicate. Tests can therefore compare pointers to prove that a recipe came from this
    // editor, and the call log shows whether the editor was read at all.
    std::shared_ptr<recipeClass> getLocalRecipe() override
    {
        calls << QStringLiteral("read");
        copy->itsNotes = notes->text();
        return copy;
    }
    // The opposite direction to getLocalRecipe(): the copy overwrites the field. Text typed since
    // the last read is lost here, so a caller that wants to keep it has to read first. The log
    // entry records which value of keepChangedState was passed.
    void updateEditWindow(bool keepChangedState) override
    {
        calls << (keepChangedState ? QStringLiteral("fill keeping state") : QStringLiteral("fill"));
        notes->setText(copy->itsNotes);
    }

    std::shared_ptr<recipeClass> copy;
    QLineEdit *notes;
    QStringList calls;

private:
    QString m_openedOn;
};

// Stands in for the main window with a one-column table and a filter and search text that a test
// can set directly. Button updates are counted so that a test can tell one refill from two.
class FakeMainWindow : public QWidget, public RecipeListWindowAccess
{
public:
    FakeMainWindow() : list(new QTableWidget(0, 1, this))
    {
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    QTableWidget *recipesField() override { return list; }
    QString filterText() const override { return filter; }
    QString searchText() const override { return search; }
    void updateButtons() override { ++buttonUpdates; }

    QTableWidget *list;
    QString filter = QStringLiteral("All");
    QString search;
    int buttonUpdates = 0;
};

// Counts refill requests and shows nothing, which is enough to tell whether the index was touched.
class FakeIndexWindow : public QWidget, public RecipeIndexAccess
{
public:
    void updateIndexField() override { ++refills; }
    int refills = 0;
};

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of the
// functions that have a _data partner, so windows, registry, book and filler log do not carry over
// from one case to the next.
class tst_recipewindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    std::unique_ptr<WindowRegistry> m_registry;
    // Guarded pointers, because a test may delete a window itself, as the conversion window test
    // does. Such an entry turns null and cleanup() can still delete it harmlessly.
    QList<QPointer<QWidget>> m_windows;
    // What the list filler was asked for, and the rows it lists (title + source).
    QStringList m_bookRows;
    QStringList m_fillerCalls;

    // Creates a window of type W, registers it under className and brings it to the front, so the
    // window opened last is the front-most one. W and className are independent: a FakeEditor
    // registered as "viewWindow" must not be treated as an editor. The window belongs to m_windows
    // and is deleted in cleanup(), so tests must not keep the pointer beyond their own run.
    template <class W, class... Args>
    W *openWindow(const QString &title, const QString &className, Args &&...args)
    {
        auto *window = new W(std::forward<Args>(args)...);
        m_registry->registerWindow(window, WindowKind::Document, className);
        WindowRegistry::setLogicalTitle(window, title);
        m_registry->bringToFront(window);
        m_windows << window;
        // A window that is not exposed in time gives only a warning. Tests that look at titles or
        // selections can still pass, while those that count paints need the exposure.
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("window not exposed");
        return window;
    }

    // Replaces the selection with the given rows. The Select flag adds to what is there, so {0, 1}
    // ends with both rows selected, and the clearSelection() call is what drops earlier ones. An
    // empty list leaves nothing selected.
    void selectRows(QTableWidget *list, const QList<int> &rows)
    {
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QStringList selectedTexts(QTableWidget *list)
    {
        QStringList texts;
        for (const QModelIndex &index : list->selectionModel()->selectedRows(0))
            texts << index.data().toString();
        return texts;
    }

private slots:
    void init()
    {
        // The support folders are in place before the preferences are loaded further down.
        m_folders = std::make_unique<TempSupportFolders>();
        m_registry = std::make_unique<WindowRegistry>();
        resetToStartValues();
        theRecipes = std::make_shared<recipeList>();
        thePreferences = std::make_shared<preferencesClass>();
        thePreferences->load(QStringLiteral("Cardovelle Preferences"));
        // The flag sits on the shared App object rather than in this class, so it is set for every
        // test instead of relying on what the previous one left.
        App::instance()->recipeIndexOpen = false;
        m_bookRows.clear();
        m_fillerCalls.clear();
        // Plays the part of the code that lists the book. The filter and the detail flag are only
        // logged and do not affect the rows, while the search text does: with "pie", "Apple Pie"
        // is listed and "Waffles" is not. An empty search matches every row.
        App::setRecipeListFiller([this](QAbstractItemView *view, const QString &filter, const QString &search,
                                        bool detail) {
            // The cast holds because the views reaching this filler come from
            // FakeMainWindow::recipesField(), which returns a QTableWidget.
            auto *list = static_cast<QTableWidget *>(view);
            m_fillerCalls << QStringLiteral("%1|%2|%3").arg(filter, search, detail ? "detail" : "plain");
            // Removing all rows also removes the selection, as a real refill would. A row that is
            // selected after the refill has therefore been selected again by App.
            list->setRowCount(0);
            for (const QString &row : m_bookRows) {
                if (!row.contains(search, Qt::CaseInsensitive))
                    continue;
                list->insertRow(list->rowCount());
                list->setItem(list->rowCount() - 1, 0, new QTableWidgetItem(row));
            }
        });
    }

    void cleanup()
    {
        // Windows are deleted while the registry they were registered with still exists; the
        // registry goes a few lines later.
        for (const QPointer<QWidget> &window : std::as_const(m_windows))
            delete window.data();
        m_windows.clear();
        // Factories set by the tests capture local variables by reference, and those are gone once
        // the test function has returned. An empty factory keeps a later test from calling into
        // them.
        for (const QString &name : {App::mainWindowClass, App::indexWindowClass, App::conversionWindowClass})
            App::setSharedWindowFactory(name, {});
        // The filler captures this object and writes to its members, so it is taken out too.
        App::setRecipeListFiller({});
        m_registry.reset();
        resetToStartValues();
        m_folders.reset();
    }

    // --- Window titles ----------------------------------------------------------------

    void recipeNameFromWindowTitle_data()
    {
        QTest::addColumn<QString>("windowTitle");
        QTest::addColumn<QString>("recipe");
        QTest::newRow("editor title") << "Cardovelle: Pancakes" << "Pancakes";
        QTest::newRow("prefix in other capitals") << "CARDOVELLE: Pancakes" << "Pancakes";
        QTest::newRow("viewer title") << "Pancakes" << "Pancakes";
        QTest::newRow("cut at the first tab") << "Cardovelle: Pancakes\tserves 4\tx" << "Pancakes";
        QTest::newRow("prefix alone") << "Cardovelle: " << "";
        QTest::newRow("shorter than the prefix") << "Cardo" << "Cardo";
        QTest::newRow("recipe title beginning with the prefix")
            << "Cardovelle: Cardovelle: Pie" << "Cardovelle: Pie";
        QTest::newRow("prefix without its blank is no prefix") << "Cardovelle:Pie" << "Cardovelle:Pie";
    }

    void recipeNameFromWindowTitle()
    {
        QFETCH(QString, windowTitle);
        QFETCH(QString, recipe);
        QCOMPARE(App::recipeNameFromWindowTitle(windowTitle), recipe);
    }

    void editorAndViewerTitles()
    {
        QCOMPARE(App::editorWindowTitle(QStringLiteral("Pancakes")), QStringLiteral("Cardovelle: Pancakes"));
        QCOMPARE(App::viewerWindowTitle(QStringLiteral("Pancakes")), QStringLiteral("Pancakes"));
        // The round trip has to return the title unchanged even when it holds "[*]", which Qt
        // reads in window titles as the place for its modified mark.
        QCOMPARE(App::recipeNameFromWindowTitle(App::editorWindowTitle(QStringLiteral("Pie [*] ok"))),
                 QStringLiteral("Pie [*] ok"));
    }

    // --- Finding windows ----------------------------------------------------------------

    void findWindowGivesTheFrontMostWindowOfThatTitle()
    {
        QCOMPARE(App::findWindow(QStringLiteral("Pancakes")), nullptr); // no window open

        auto *viewer = openWindow<QWidget>(QStringLiteral("Pancakes"), QStringLiteral("viewWindow"));
        auto *editor = openWindow<QWidget>(QStringLiteral("Cardovelle: Pancakes"), App::editorClass);
        QCOMPARE(App::findWindow(QStringLiteral("Pancakes")), viewer);
        // Titles are compared without regard to capitals, but the editor's prefix counts:
        // "Pancakes" finds the viewer and "Cardovelle: Pancakes" the editor.
        QCOMPARE(App::findWindow(QStringLiteral("cardovelle: PANCAKES")), editor);
        QCOMPARE(App::findWindow(QStringLiteral("Waffles")), nullptr);

        // Two windows of one title: only the front-most counts, whatever its class.
        auto *other = openWindow<QWidget>(QStringLiteral("pancakes"), QStringLiteral("recipesWindow"));
        QCOMPARE(App::findWindow(QStringLiteral("Pancakes")), other);
        m_registry->bringToFront(viewer);
        QCOMPARE(App::findWindow(QStringLiteral("Pancakes")), viewer);

        // A closed window is not found.
        viewer->close();
        // The viewer was front-most until it closed, so the search has to pass over it and go on
        // to the next window of that title instead of giving up.
        QCOMPARE(App::findWindow(QStringLiteral("Pancakes")), other);
    }

    void aLiteralModifiedMarkInATitleIsFound()
    {
        // Qt takes "[*]" out of the title it displays. The lookup must therefore work on the
        // logical title given to setLogicalTitle(), or this window could not be found by its full
        // name.
        auto *viewer = openWindow<QWidget>(QStringLiteral("Pie [*] Deluxe"), QStringLiteral("viewWindow"));
        QCOMPARE(App::findWindow(QStringLiteral("pie [*] deluxe")), viewer);
    }

    // --- Recipe lookup ------------------------------------------------------------------

    void getRecipeByNamePrefersAnOpenEditorsUnsavedCopy()
    {
        auto bookRecipe = makeRecipe(QStringLiteral("Pancakes"), QStringLiteral("as in the book"));
        QVERIFY(theRecipes->addRecipe(bookRecipe));

        QCOMPARE(App::instance()->getRecipeByName(QStringLiteral("pancakes")), bookRecipe);
        QCOMPARE(App::instance()->getRecipeByName(QStringLiteral("Waffles")), nullptr);

        // The editor gets a clone, as the last checks depend on the book's recipe and the working
        // copy being separate objects.
        auto *editor = openWindow<FakeEditor>(QStringLiteral("Cardovelle: Pancakes"), App::editorClass,
                                              bookRecipe->clone(), QStringLiteral("Pancakes"));
        editor->notes->setText(QStringLiteral("typed, not saved"));
        const auto found = App::instance()->getRecipeByName(QStringLiteral("Pancakes"));
        // Same pointer as the editor's copy, and the typed text is in it. That text reached the
        // copy only because the lookup called getLocalRecipe(), which reads the field first.
        QCOMPARE(found, editor->copy);
        QCOMPARE(found->itsNotes, QStringLiteral("typed, not saved"));
        QCOMPARE(bookRecipe->itsNotes, QStringLiteral("as in the book"));

        // Closed without saving: the book's recipe again.
        editor->close();
        QCOMPARE(App::instance()->getRecipeByName(QStringLiteral("Pancakes")), bookRecipe);
    }

    // What an editor stands for is decided by recipeEditing(), the recipe it was opened on, and
    // not by its window title or the title in its copy. Otherwise typing another recipe's name
    // into the title field would make lookups of that recipe return the wrong contents.
    void anEditorRetitledAsAnotherRecipeDoesNotStandForIt()
    {
        auto pancakes = makeRecipe(QStringLiteral("Pancakes"), QStringLiteral("the book's pancakes"));
        auto waffles = makeRecipe(QStringLiteral("Waffles"), QStringLiteral("the book's waffles"));
        QVERIFY(theRecipes->addRecipe(pancakes));
        QVERIFY(theRecipes->addRecipe(waffles));
        // Opened on Waffles; its title field now says Pancakes, and nothing is saved.
        auto *editor = openWindow<FakeEditor>(QStringLiteral("Cardovelle: Pancakes"), App::editorClass,
                                              waffles->clone(), QStringLiteral("Waffles"));
        editor->copy->setTitle(QStringLiteral("Pancakes"));

        QCOMPARE(App::instance()->getRecipeByName(QStringLiteral("Pancakes")), pancakes);
        // The copy calls itself Pancakes by now, yet it is still the unsaved state of Waffles and
        // is returned for that name.
        QCOMPARE(App::instance()->getRecipeByName(QStringLiteral("Waffles")), editor->copy);
        QCOMPARE(RecipeCommands::findEditorOf(QStringLiteral("Pancakes")), nullptr);
        QCOMPARE(RecipeCommands::findEditorOf(QStringLiteral("waffles")), editor);

        // A new recipe's editor titled as a recipe of the book does not stand for it either.
        auto *fresh = openWindow<FakeEditor>(QStringLiteral("Cardovelle: Waffles"), App::editorClass,
                                             makeRecipe(QStringLiteral("Waffles")));
        // The new editor is in front and bears the right title, but it was opened on no recipe, so
        // the search goes past it to the editor opened on Waffles. The empty call log below shows
        // that it was not even read.
        QCOMPARE(RecipeCommands::findEditorOf(QStringLiteral("Waffles")), editor);
        QVERIFY(fresh->calls.isEmpty());
    }

    // The fallback for a name the book does not hold: an unsaved new recipe has an empty
    // recipeEditing(), and its editor's copy is still the answer. Compare the previous test, where
    // the book does hold the name and such an editor is passed over.
    void anEditorsCopyIsFoundForARecipeTheBookLacks()
    {
        auto *editor = openWindow<FakeEditor>(QStringLiteral("Cardovelle: New Soup"), App::editorClass,
                                              makeRecipe(QStringLiteral("New Soup")));
        QCOMPARE(App::instance()->getRecipeByName(QStringLiteral("New Soup")), editor->copy);
    }

    // Both windows are FakeEditor objects with the same title, and neither names a recipe it was
    // opened on. The book's recipe wins, and the empty logs prove that neither window was read on
    // the way.
    void aWindowOfAnotherClassWithTheEditorsTitleGivesTheBooksRecipe()
    {
        auto bookRecipe = makeRecipe(QStringLiteral("Pancakes"));
        QVERIFY(theRecipes->addRecipe(bookRecipe));
        auto *editor = openWindow<FakeEditor>(QStringLiteral("Cardovelle: Pancakes"), App::editorClass,
                                              bookRecipe->clone());
        // Same title, in front, not an editor.
        auto *impostor = openWindow<FakeEditor>(QStringLiteral("Cardovelle: Pancakes"),
                                                QStringLiteral("viewWindow"), bookRecipe->clone());
        QCOMPARE(App::instance()->getRecipeByName(QStringLiteral("Pancakes")), bookRecipe);
        QVERIFY(impostor->calls.isEmpty());
        QVERIFY(editor->calls.isEmpty());
    }

    // With no book and no window open, the lookup must return null instead of reaching through the
    // empty theRecipes pointer.
    void withoutABookOnlyEditorsAnswer()
    {
        theRecipes.reset();
        QCOMPARE(App::instance()->getRecipeByName(QStringLiteral("Pancakes")), nullptr);
    }

    // --- Refilling the recipe lists ---------------------------------------------------

    void theOneSelectedRecipeStaysSelected_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::addColumn<QStringList>("selectedAfter");
        const QStringList rows{"Apple Pie", "Pancakes", "Waffles"};
        QTest::newRow("still listed") << QList<int>{1} << rows << QStringList{"Pancakes"};
        QTest::newRow("listed in other capitals and place")
            << QList<int>{1} << QStringList{"Bread", "Crepes", "PANCAKES"} << QStringList{"PANCAKES"};
        QTest::newRow("deleted") << QList<int>{1} << QStringList{"Apple Pie", "Waffles"} << QStringList{};
        QTest::newRow("several selected") << QList<int>{0, 1} << rows << QStringList{};
        QTest::newRow("none selected") << QList<int>{} << rows << QStringList{};
    }

    void theOneSelectedRecipeStaysSelected()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, rowsAfter);
        QFETCH(QStringList, selectedAfter);

        auto *main = openWindow<FakeMainWindow>(QStringLiteral("Recipes"), App::mainWindowClass);
        m_bookRows = {"Apple Pie", "Pancakes", "Waffles"};
        App::instance()->doUpdateRecipeWindowList();
        QCOMPARE(main->list->rowCount(), 3);
        selectRows(main->list, selected);

        m_bookRows = rowsAfter;
        // Taken after the first fill, which updates the buttons as well, so the check below counts
        // the second refill alone. One update is expected even when the selection is lost, because
        // the buttons depend on it.
        const int buttonsBefore = main->buttonUpdates;
        App::instance()->doUpdateRecipeWindowList();
        QCOMPARE(main->list->rowCount(), rowsAfter.size());
        QCOMPARE(selectedTexts(main->list), selectedAfter);
        QCOMPARE(main->buttonUpdates, buttonsBefore + 1);
    }

    void theListIsFilledWithTheWindowsFilterSearchAndTheSourceSetting()
    {
        auto *main = openWindow<FakeMainWindow>(QStringLiteral("Recipes"), App::mainWindowClass);
        main->filter = QStringLiteral("Dessert");
        main->search = QStringLiteral("pie");
        thePreferences->setSourceDisplay(false);
        App::instance()->doUpdateRecipeWindowList();
        QCOMPARE(m_fillerCalls, QStringList{"Dessert|pie|plain"});
    }

    // Rows are matched by their whole text, source included. "PancakesGrandma" becomes "Pancakes"
    // when sources are switched off, so no row matches and the selection is dropped, while
    // "Waffles" has no source, reads the same before and after, and stays selected.
    void aSourceSwitchLosesTheSelectionOfARecipeWithASource()
    {
        auto *main = openWindow<FakeMainWindow>(QStringLiteral("Recipes"), App::mainWindowClass);
        m_bookRows = {"PancakesGrandma", "Waffles"};
        App::instance()->doUpdateRecipeWindowList();
        selectRows(main->list, {0});
        m_bookRows = {"Pancakes", "Waffles"};
        App::instance()->prefChange(true);
        QCOMPARE(selectedTexts(main->list), QStringList{});

        selectRows(main->list, {1});
        App::instance()->prefChange(true);
        QCOMPARE(selectedTexts(main->list), QStringList{"Waffles"});
    }

    void prefChangeRefillsOnlyWhenTheSourceSettingChanged()
    {
        openWindow<FakeMainWindow>(QStringLiteral("Recipes"), App::mainWindowClass);
        App::instance()->prefChange(false);
        QVERIFY(m_fillerCalls.isEmpty());
        App::instance()->prefChange(true);
        QCOMPARE(m_fillerCalls.size(), 1);
    }

    // A refill of the index needs both the recipeIndexOpen flag and an existing window. The
    // factory counts its calls to show that updating the recipe list does not create an index
    // window as a side effect.
    void theIndexIsRefilledOnlyWhileOpenAndNeverOpened()
    {
        openWindow<FakeMainWindow>(QStringLiteral("Recipes"), App::mainWindowClass);
        int made = 0;
        App::setSharedWindowFactory(App::indexWindowClass, [&made]() -> QWidget * {
            ++made;
            return nullptr;
        });
        App::instance()->doUpdateRecipeWindowList();
        QCOMPARE(made, 0);

        auto *index = openWindow<FakeIndexWindow>(QStringLiteral("Recipe Index"), App::indexWindowClass);
        App::instance()->doUpdateRecipeWindowList();
        // The window is registered and visible here, but the flag is still false from init(), and
        // the flag decides.
        QCOMPARE(index->refills, 0); // the flag says it is closed

        App::instance()->recipeIndexOpen = true;
        App::instance()->doUpdateRecipeWindowList();
        QCOMPARE(index->refills, 1);
        QCOMPARE(made, 0);
    }

    void aClosedMainWindowIsOpenedAgainThroughItsSharedInstance()
    {
        auto *palette = openWindow<QWidget>(QStringLiteral("Shortcuts"), QStringLiteral("shortcutsWindow"));
        FakeMainWindow *made = nullptr;
        // Goes through openWindow() so that the new window is registered under the main window's
        // class; the second update below can then find it without asking the factory again.
        App::setSharedWindowFactory(App::mainWindowClass, [&]() -> QWidget * {
            made = openWindow<FakeMainWindow>(QStringLiteral("Recipes"), App::mainWindowClass);
            return made;
        });
        m_bookRows = {"Pancakes"};
        App::instance()->doUpdateRecipeWindowList();
        QVERIFY(made);
        QCOMPARE(made->list->rowCount(), 1);
        QCOMPARE(made->buttonUpdates, 1);

        // Once it exists it is the one reused.
        FakeMainWindow *first = made;
        // Set to null so that another factory call would show: made stays null only if the
        // existing window was reused.
        made = nullptr;
        App::instance()->doUpdateRecipeWindowList();
        QCOMPARE(made, nullptr);
        QCOMPARE(first->buttonUpdates, 2);
        QVERIFY(palette->isVisible());
    }

    // --- Refreshing windows ---------------------------------------------------------------

    void refreshReadsEachEditorBeforeRefillingItAndRepaintsEveryWindow()
    {
        auto *plain = openWindow<PaintCounter>(QStringLiteral("Recipes"), App::mainWindowClass);
        auto *first = openWindow<FakeEditor>(QStringLiteral("Cardovelle: Pancakes"), App::editorClass,
                                             makeRecipe(QStringLiteral("Pancakes"), QStringLiteral("old")));
        auto *second = openWindow<FakeEditor>(QStringLiteral("Cardovelle: Waffles"), App::editorClass,
                                              makeRecipe(QStringLiteral("Waffles"), QStringLiteral("old")));
        first->notes->setText(QStringLiteral("typed in the first editor"));
        // The copy changed behind the second editor's back (a dictionary edit, say).
        second->copy->itsNotes = QStringLiteral("changed elsewhere");
        second->notes->setText(QStringLiteral("changed elsewhere"));
        // Read immediately before the refresh. No event loop runs in the test between the call and
        // the checks, so the windows must have been painted by the time refreshAllWindows()
        // returns; a merely scheduled update would not count.
        const int paintsBefore[] = {plain->paints, first->paints, second->paints};

        App::instance()->refreshAllWindows();

        QCOMPARE(first->calls, (QStringList{"read", "fill keeping state"}));
        QCOMPARE(second->calls, (QStringList{"read", "fill keeping state"}));
        QCOMPARE(first->notes->text(), QStringLiteral("typed in the first editor"));
        QCOMPARE(first->copy->itsNotes, QStringLiteral("typed in the first editor"));
        QCOMPARE(second->notes->text(), QStringLiteral("changed elsewhere"));
        QVERIFY(plain->paints > paintsBefore[0]);
        QVERIFY(first->paints > paintsBefore[1]);
        QVERIFY(second->paints > paintsBefore[2]);
    }

    void aWindowOfAnotherClassIsOnlyRepainted()
    {
        // It has the editor's type and title but another registered class, so reading or refilling
        // it would show up in calls.
        auto *lookalike = openWindow<FakeEditor>(QStringLiteral("Cardovelle: Pancakes"),
                                                 QStringLiteral("viewWindow"), makeRecipe(QStringLiteral("Pancakes")));
        const int paints = lookalike->paints;
        App::instance()->refreshAllWindows();
        QVERIFY(lookalike->calls.isEmpty());
        QVERIFY(lookalike->paints > paints);
    }

    // --- The conversion window ------------------------------------------------------------

    void toggleShowsAndHidesTheConversionWindowAndNamesTheMenuItem()
    {
        // Guarded, because the test deletes the window near the end and the factory then has to
        // supply another one.
        QPointer<QWidget> conversions;
        int made = 0;
        App::setSharedWindowFactory(App::conversionWindowClass, [&]() -> QWidget * {
            ++made;
            conversions = new QWidget;
            m_registry->registerWindow(conversions, WindowKind::Floating, App::conversionWindowClass);
            m_windows << conversions;
            return conversions;
        });
        // Fetched once and kept: the toggles are expected to rename this same menu item. Its text
        // names what the next use will do, so it says "Hide" while the window is shown.
        QAction *item = MenuLookup::HelpMeasurementConversion();

        App::instance()->toggleMeasurementsWindowVisible();
        QCOMPARE(made, 1);
        QVERIFY(conversions->isVisible());
        QCOMPARE(item->text(), QStringLiteral("Hide Measurement Conversions"));

        // Behind another window it is still shown, so the toggle hides it.
        openWindow<QWidget>(QStringLiteral("Recipes"), App::mainWindowClass);
        // Visibility decides, not the place in the window order. A window covered by another one
        // is hidden by this call, not brought forward.
        App::instance()->toggleMeasurementsWindowVisible();
        QCOMPARE(made, 1);
        QVERIFY(!conversions->isVisible());
        QCOMPARE(item->text(), QStringLiteral("Show Measurement Conversions"));

        // The hidden window is the one shown again.
        App::instance()->toggleMeasurementsWindowVisible();
        QCOMPARE(made, 1);
        QVERIFY(conversions->isVisible());

        // Once it is gone, the next use makes a new one.
        delete conversions.data();
        // With the old window deleted, App must not hold on to a stale pointer; it has to ask the
        // factory a second time, which brings made to 2.
        App::instance()->toggleMeasurementsWindowVisible();
        QCOMPARE(made, 2);
        QCOMPARE(item->text(), QStringLiteral("Hide Measurement Conversions"));
    }

    // --- Page cache ------------------------------------------------------------------------

    void clearingTheRecipeCacheKeepsThePhoto()
    {
        App *app = App::instance();
        app->cachedLocalRecipe = makeRecipe(QStringLiteral("Pancakes"));
        // Any image that is not null will do, as the pixels are not looked at.
        app->cachedPhoto = QImage(4, 4, QImage::Format_RGB32);
        app->clearRecipeCache();
        QCOMPARE(app->cachedLocalRecipe, nullptr);
        QVERIFY(!app->cachedPhoto.isNull());
        // The photo lives on the shared App object and clearRecipeCache() leaves it there, so the
        // test removes it by hand before the next one runs.
        app->cachedPhoto = QImage();
    }
};

CV_APP_TEST_MAIN(tst_recipewindows)
#include "tst_recipewindows.moc"
