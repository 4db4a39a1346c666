/*
 * Checks which recipe titles the app takes as selected, depending on the windows that are open and
 * their order. Each test starts on a fresh desk holding the same eight recipes, opens windows on
 * it, marks rows or fills fields, and compares what selection() returns. Since the answer depends
 * on which window stands in front, the order in which a test opens its windows is part of what it
 * tests. The last two tests need no window and check the list helpers of App directly.
 */
#include "AppTestMain.h"

#include "RecipeTestWindows.h"

#include <QListWidget>

using namespace testwindows;

class tst_recipeselection : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;

    // The list passed in starts empty, so an empty result means that the call added no title.
    QStringList selection()
    {
        QStringList titles;
        App::instance()->getRecipeListFromSelection(titles);
        return titles;
    }

private slots:
    void init()
    {
        desk = std::make_unique<Desk>();
        // Tests pick main window rows by index into this list, counted from 0: row 1 is Bean Soup,
        // and rows 2, 5 and 7 are Carrot Cake, Fig Jam and Ham Hock. Adding or reordering titles
        // here shifts those expectations.
        desk->addRecipes({ "Apple Pie", "Bean Soup", "Carrot Cake", "Date Loaf", "Egg Salad",
                           "Fig Jam", "Gumbo", "Ham Hock" });
    }
    void cleanup() { desk.reset(); }

    void noWindowGivesNothing()
    {
        QVERIFY(selection().isEmpty());
        desk->open(new OtherWindow(App::conversionWindowClass, "Measurement Conversion", WindowKind::Floating));
        QVERIFY(selection().isEmpty());
    }

    void mainWindowRowsTopDown()
    {
        MainWindow *main = desk->openMainWindow();
        QVERIFY(selection().isEmpty());
        // Rows are marked out of order on purpose: 7, 2, 5 must come back as 2, 5, 7.
        main->rows->selectRows({ 7, 2, 5 });
        QCOMPARE(selection(), QStringList({ "Carrot Cake", "Fig Jam", "Ham Hock" }));
    }

    void rowWithSourceGivesTheTitleAlone()
    {
        MainWindow *main = desk->openMainWindow();
        // Empties the table so that the row added next is row 0.
        main->rows->setRowCount(0);
        main->rows->addRecipeRow("Gumbo", "Grandma");
        main->rows->selectRows({ 0 });
        // Makes sure that the cell really shows the source; otherwise the next comparison could
        // pass on plain cell text.
        QCOMPARE(main->rows->item(0, 0)->text(), QStringLiteral("Gumbo  (Grandma)"));
        QCOMPARE(selection(), QStringList({ "Gumbo" }));
    }

    void oneWindowInFrontIsPassedOver_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("sheet") << int(WindowKind::Sheet);
        QTest::newRow("modal dialog") << int(WindowKind::Modal);
        QTest::newRow("floating") << int(WindowKind::Floating);
    }
    void oneWindowInFrontIsPassedOver()
    {
        QFETCH(int, kind);
        MainWindow *main = desk->openMainWindow();
        main->rows->selectRows({ 2, 5, 7 });
        desk->open(new OtherWindow("someDialog", "In front", WindowKind(kind)));
        QCOMPARE(selection(), QStringList({ "Carrot Cake", "Fig Jam", "Ham Hock" }));
    }

    void onlyOneWindowIsPassedOver()
    {
        MainWindow *main = desk->openMainWindow();
        // A row is selected so that the empty result below can only mean the main window was not
        // reached: the label window is passed over, and the search ends at the delete sheet.
        main->rows->selectRows({ 1 });
        desk->open(new OtherWindow("confirmDelete", "Confirm Delete", WindowKind::Sheet));
        desk->open(new OtherWindow("labelWindow", "Label", WindowKind::Modal));
        QVERIFY(selection().isEmpty());
    }

    // The conversion tables shown last float behind the other windows: the delete sheet
    // over the main window asks for the main window's rows, not for the tables'.
    void theTablesOpenLastStandBehindTheDeleteSheet()
    {
        MainWindow *main = desk->openMainWindow();
        main->rows->selectRows({ 1 });
        desk->open(new OtherWindow("confirmDelete", "Confirm Delete", WindowKind::Sheet));
        desk->open(new OtherWindow(App::conversionWindowClass, "Measurement Conversion", WindowKind::Floating));
        // Were the tables counted as the front window, they would be the one passed over, the
        // sheet would end the search, and the list would be empty.
        QCOMPARE(selection(), QStringList({ "Bean Soup" }));
    }

    void editorGivesTheTitleInItsField()
    {
        desk->openMainWindow()->rows->selectRows({ 0 });
        // Set before the editor is built and cleared right after: the title expected below must
        // come from the editor itself, no longer from this global.
        globals::theRecipeToEdit = "Gumbo";
        Editor *editor = desk->open(new Editor);
        globals::theRecipeToEdit.clear();
        QCOMPARE(selection(), QStringList({ "Gumbo" }));
        editor->titleField->setText("Gumbo Ya-Ya");
        QCOMPARE(selection(), QStringList({ "Gumbo Ya-Ya" }));
        editor->titleField->clear();
        // An emptied field still counts as one title, an empty one, so callers get a list of size
        // 1 and not an empty list.
        QCOMPARE(selection(), QStringList({ QString() }));
        // Behind the floating conversion window, the editor still counts.
        editor->titleField->setText("Gumbo");
        desk->open(new OtherWindow(App::conversionWindowClass, "Measurement Conversion", WindowKind::Floating));
        QCOMPARE(selection(), QStringList({ "Gumbo" }));
    }

    void viewerGivesItsRecipe()
    {
        desk->open(new Viewer("Fig Jam", makeRecipe("Fig Jam")));
        QCOMPARE(selection(), QStringList({ "Fig Jam" }));
    }

    void windowsOfOtherClassesGiveNothing_data()
    {
        QTest::addColumn<QString>("className");
        for (const char *cls : { "ShoppingListWindow", "IngredientsWindow", "findWindow", "importAssistant",
                                 "shortcutsWindow" })
            QTest::newRow(cls) << QString::fromLatin1(cls);
    }
    void windowsOfOtherClassesGiveNothing()
    {
        QFETCH(QString, className);
        // Two rows are selected behind the other window, so falling through to the main window
        // would show up as Apple Pie and Bean Soup.
        desk->openMainWindow()->rows->selectRows({ 0, 1 });
        desk->open(new OtherWindow(className, "Other"));
        QVERIFY(selection().isEmpty());
    }

    void indexAndSearchResultsGiveTheirRows()
    {
        desk->openMainWindow()->rows->selectRows({ 0 });
        auto *results = desk->open(new ListWindow("searchResultsWindow", "Search Results"));
        results->rows->addRecipeRow("Gumbo");
        results->rows->addRecipeRow("Bean Soup");
        results->rows->selectRows({ 0, 1 });
        // Row order is kept, not sorted: Gumbo was added first and stays ahead of Bean Soup.
        QCOMPARE(selection(), QStringList({ "Gumbo", "Bean Soup" }));
        auto *index = desk->open(new IndexWindow);
        index->rows->addRecipeRow("Date Loaf", "Aunt May");
        index->rows->selectRows({ 0 });
        QCOMPARE(selection(), QStringList({ "Date Loaf" }));
    }

    void mealMenusKeepKnownRecipesOnly()
    {
        auto *menus = desk->open(new MenusWindow);
        // An editor's working copy counts as known, under its new title.
        globals::theRecipeToEdit = "Gumbo";
        Editor *editor = desk->keep(new Editor);
        globals::theRecipeToEdit.clear();
        editor->titleField->setText("Seafood Gumbo");
        editor->show();
        // With the editor in front, its title field would be the answer; the menus must be the
        // front window for their recipes to be asked for.
        WindowRegistry::instance().moveToFront(menus);

        // Two selected menus sharing a recipe: both menus' recipes in slot order, the
        // shared one twice, the unknown one left out.
        menus->menuRecipes = { "Apple Pie", "Lost Recipe", "Gumbo", "Gumbo", "seafood gumbo" };
        // Five titles go in and four come out. The lower-case "seafood gumbo" matches the editor's
        // "Seafood Gumbo" regardless of case and is returned as the menu spells it.
        QCOMPARE(selection(), QStringList({ "Apple Pie", "Gumbo", "Gumbo", "seafood gumbo" }));

        // Selected recipe rows win over the menus, even when none of them is known.
        menus->selectedRows = { "Lost Recipe" };
        QVERIFY(selection().isEmpty());
        menus->selectedRows = { "Fig Jam", "Lost Recipe", "Apple Pie" };
        QCOMPARE(selection(), QStringList({ "Fig Jam", "Apple Pie" }));
    }

    void containsIgnoresCase()
    {
        QVERIFY(App::recipeListContains("lemon tart", { "Gumbo", "Lemon Tart" }));
        // Only a whole title matches: "Lemon" is not found in "Lemon Tart".
        QVERIFY(!App::recipeListContains("Lemon", { "Gumbo", "Lemon Tart" }));
        QVERIFY(!App::recipeListContains("Gumbo", {}));
    }

    void clearingAListLeavesNoRowSelected()
    {
        QListWidget list;
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.addItems({ "a", "b", "c" });
        // In this selection mode, making row 1 current also selects it, so with row 2 below there
        // are two selected rows and a current one to clear.
        list.setCurrentRow(1);
        list.item(2)->setSelected(true);
        App::clearListBoxSelection(&list);
        QVERIFY(list.selectedItems().isEmpty());
        // Deselecting the items alone would leave row 1 current, so the current row is checked
        // separately.
        QCOMPARE(list.currentRow(), -1);
        App::clearListBoxSelection(nullptr); // no list, nothing to do
    }
};

CV_APP_TEST_MAIN(tst_recipeselection)
#include "tst_recipeselection.moc"
