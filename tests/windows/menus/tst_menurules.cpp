// The rules the meal-menu windows follow without a window: the recipe rows of a menu,
// the menu states of the planner, the chooser and the course editor, the course list
// that the course editor's Done makes, and type-ahead in a list in the user's order.

#include "AppTestMain.h"

#include "model/courseClass.h"
#include "model/globals.h"
#include "model/menuClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/TypeAheadSearch.h"
#include "windows/menus/CourseListRules.h"
#include "windows/menus/MenuRecipeRows.h"
#include "windows/menus/MenuWindowStates.h"

#include <QtTest>

using Row = MenuRecipeRows::Row;

namespace {

// Makes a recipe that no lookup finds until it is handed to bookOf(). The title goes through its
// setter, while the source is a plain field.
std::shared_ptr<recipeClass> recipe(const QString &title, const QString &source)
{
    auto r = std::make_shared<recipeClass>();
    r->setTitle(title);
    r->itsSource = source;
    return r;
}

// The small book the row tests look titles up in.
MenuRecipeRows::Lookup bookOf(const QList<std::shared_ptr<recipeClass>> &recipes)
{
    // The list is captured by value because callers pass a temporary; a captured reference would
    // dangle as soon as bookOf() returned.
    return [recipes](const QString &title) -> std::shared_ptr<recipeClass> {
        // Letter case is ignored and the first match wins, so a menu's "soup" finds the book's
        // "Soup".
        for (const auto &r : recipes)
            if (r->getTitle().compare(title, Qt::CaseInsensitive) == 0)
                return r;
        // A null answer means the title is not in the book. The row tests expect such a title to
        // get the tag -1.
        return nullptr;
    };
}

// Reduces a table of states to the names that are on. A hash has no fixed order of iteration, so
// the names are sorted before they are compared with a written list.
QStringList onItems(const QHash<QString, bool> &states)
{
    QStringList on;
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        if (it.value())
            on << it.key();
    // QString sorts by character code, capitals first: "RecipesViewRecipe" stands before
    // "RecipeseMailRecipe". Expected lists must follow the same order.
    on.sort();
    return on;
}

} // namespace

// QtTest pairs a slot with the slot of the same name ending in _data and runs it once per row of
// data, so the two names must be changed together.
class tst_menurules : public QObject
{
    Q_OBJECT

private slots:
    // --- The recipe rows of a menu ----------------------------------------------------------

    void aMenusRowsCarryTheirTitlesAndGreyTheMissingOnes_data()
    {
        QTest::addColumn<bool>("showSource");
        QTest::addColumn<QList<Row>>("rows");
        // A row's number is the length of its title within the text: 3 for "Pie" in "Pie
        // (Grandma)". It is -1 where the book lacks the title. Two spaces part title and source.
        QTest::newRow("sources shown") << true
            << QList<Row>{{"Pie  (Grandma)", 3}, {"soup", 4}, {"Zucchini Bread", -1}};
        QTest::newRow("sources hidden") << false << QList<Row>{{"Pie", 3}, {"soup", 4}, {"Zucchini Bread", -1}};
    }

    void aMenusRowsCarryTheirTitlesAndGreyTheMissingOnes()
    {
        QFETCH(bool, showSource);
        QFETCH(QList<Row>, rows);
        menuClass menu;
        // The slots are filled out of alphabetical order. A sort by character code would give Pie,
        // Zucchini Bread, soup; the expected Pie, soup, Zucchini Bread needs letter case ignored.
        menu.add(QStringLiteral("Zucchini Bread"));
        menu.add(QStringLiteral("Pie"));
        menu.add(QStringLiteral("soup")); // no source: its title alone whatever the setting
        const auto book = bookOf({recipe(QStringLiteral("Pie"), QStringLiteral("Grandma")),
                                  recipe(QStringLiteral("Soup"), QString())});
        // Sorted by text, letter case ignored, not in slot order.
        QCOMPARE(MenuRecipeRows::rowsOf(menu, book, showSource), rows);
        // The way back from row to menu: titleOf() must give the title as the menu spells it,
        // "soup" and not the book's "Soup", because contains() here heeds letter case.
        for (const Row &row : rows)
            QVERIFY(menu.titles().contains(MenuRecipeRows::titleOf(row.text, row.tag)));
    }

    void aTitleIsTheWholeTextOfAGreyRowAndTheTaggedPartOfAnother()
    {
        // "Apple Crisp" is 11 characters long, so the tag cuts off the two spaces and the source.
        // With -1 nothing is cut, even from a text that looks as if it ended in a source.
        QCOMPARE(MenuRecipeRows::titleOf(QStringLiteral("Apple Crisp  (Mom)"), 11), QStringLiteral("Apple Crisp"));
        QCOMPARE(MenuRecipeRows::titleOf(QStringLiteral("Gone  (x)"), -1), QStringLiteral("Gone  (x)"));
    }

    // --- Menu states ----------------------------------------------------------------------------

    void theThreeWindowsSetTheSame41Items()
    {
        QCOMPARE(MenuWindowStates::table().size(), 41);
        // The row count alone would miss a name listed twice in place of another: that table still
        // has 41 rows but gives only 40 different names.
        QSet<QString> names;
        for (const auto &row : MenuWindowStates::table())
            names.insert(QString::fromLatin1(row.item));
        QCOMPARE(names.size(), 41);
    }

    void thePlannerFollowsItsSelectionAndTheStoredSearch()
    {
        using W = MenuWindowStates::Window;
        // The inputs start with nothing selected, no search text and searchAllAtOnce on, as the
        // Find Again steps below rely on.
        MainMenuStates::Inputs in;
        const QStringList fixedOn = {"EditClear", "EditCopy", "EditCut", "EditFind", "EditFindDeletedIngredients",
                                     "EditPaste", "EditPreferences", "EditSelectAll", "FilePageSetup",
                                     "RecipesShowShortcutsWindow", "ShoppingListsAddItemstoList"};
        QCOMPARE(onItems(MenuWindowStates::resolve(W::Planner, in)), fixedOn);

        in.selection = true;
        const QStringList selectionItems = {
            "CopySpecialCopyIngredients", "CopySpecialCopyRecipe", "EditCopySpecial", "FileExportRecipes",
            "FilePrint", "RecipesEditRecipe", "RecipesSpeech", "RecipesViewRecipe", "RecipeseMailRecipe",
            "ShoppingListsCreateShoppingList", "ShoppingListsExportShoppingList", "SpeechSpeakIngredients",
            "SpeechSpeakRecipe", "SpeechStopSpeaking"};
        // The joined list is out of order, since "CopySpecialCopyIngredients" belongs before
        // "EditClear", so it is sorted to match onItems(). That makes 11 items on without a
        // selection and 25 with one.
        QStringList expected = fixedOn + selectionItems;
        expected.sort();
        QCOMPARE(onItems(MenuWindowStates::resolve(W::Planner, in)), expected);
        const auto states = MenuWindowStates::resolve(W::Planner, in);
        // These two stay off even with a selection. value() answers false for an unknown key too,
        // so the names must be spelled as in the table.
        QVERIFY(!states.value("RecipesManageMenus") && !states.value("RecipesNewRecipe"));

        // Find Again: a one-at-a-time search with a text.
        QVERIFY(!states.value("EditFindAgain"));
        // A text alone is not enough while searchAllAtOnce is still on. The states are resolved
        // afresh at each step because the earlier result is a copy that does not follow the
        // inputs.
        in.searchString = QStringLiteral("pie");
        QVERIFY(!MenuWindowStates::resolve(W::Planner, in).value("EditFindAgain"));
        in.searchAllAtOnce = false;
        QVERIFY(MenuWindowStates::resolve(W::Planner, in).value("EditFindAgain"));
        in.searchString.clear();
        QVERIFY(!MenuWindowStates::resolve(W::Planner, in).value("EditFindAgain"));
    }

    void theChooserLeavesTheTextCommandsOnAndTheCourseEditorNothing()
    {
        using W = MenuWindowStates::Window;
        MainMenuStates::Inputs in;
        // These are the inputs that turn on the selection items and Find Again in the planner. The
        // chooser and the course editor must not react to them.
        in.selection = true;
        in.searchAllAtOnce = false;
        in.searchString = QStringLiteral("pie");
        QCOMPARE(onItems(MenuWindowStates::resolve(W::Chooser, in)),
                 QStringList({"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"}));
        QCOMPARE(onItems(MenuWindowStates::resolve(W::CourseEditor, in)), QStringList());
        // onItems() cannot tell an item that is off from one left out. The size shows that the
        // course editor's 41 items are present and switched off.
        QCOMPARE(MenuWindowStates::resolve(W::CourseEditor, in).size(), 41);
    }

    // --- The course list the course editor's Done makes ---------------------------------------

    void doneAddsOnlyNewNamesInRowOrder()
    {
        using R = CourseListRules::Row;
        // A row is its present text, whether it is a built-in course, and the name it began with,
        // which is empty for a row newly added.
        const QList<R> rows = {{"Appetizer", true, "Appetizer"}, {"", false, ""}, {"all", false, ""},
                               {"soup", false, ""},            {"Brunch", false, ""}, {"brunch", false, ""},
                               {"Line\nbreak", false, ""}};
        const auto out = CourseListRules::rebuild(rows);
        // Ten built-in courses plus "Brunch" and "Line break" make 12. The empty row, "all",
        // "soup" and the second "brunch" add nothing, and the line break turns into a space.
        QCOMPARE(out.courses.numCourses(), 12);
        QVERIFY(out.courses.contains(QStringLiteral("Brunch")) && out.courses.contains(QStringLiteral("Line break")));
        QVERIFY(!out.courses.contains(QStringLiteral("All")));
        // The filter ignores letter case, so a "soup" added beside the built-in "Soup" would show
        // up as a second entry.
        QCOMPARE(out.courses.courseNames().filter(QStringLiteral("Soup"), Qt::CaseInsensitive),
                 QStringList{"Soup"});
        QVERIFY(out.noRoom.isEmpty());
        QVERIFY(out.renames.isEmpty());
    }

    void aRemovedBuiltInRowIsStillACourse()
    {
        // The ten built-in courses come back although no row names them, so the single row of
        // one's own brings the count to 11.
        const auto out = CourseListRules::rebuild({{"Brunch", false, "Brunch"}});
        QCOMPARE(out.courses.numCourses(), 11);
        QVERIFY(out.courses.contains(QStringLiteral("Soup")));
    }

    void namesBeyondTheRoomAreTold()
    {
        QList<CourseListRules::Row> rows;
        // The names run from "Course 00" to "Course 34", padded to two digits. The first 31 fit
        // beside the ten built-in ones, which gives 41; the last four are reported in row order.
        for (int i = 0; i < 35; ++i)
            rows.append({QStringLiteral("Course %1").arg(i, 2, 10, QLatin1Char('0')), false, QString()});
        const auto out = CourseListRules::rebuild(rows);
        QCOMPARE(out.courses.numCourses(), 41);
        QCOMPARE(out.noRoom, QStringList({"Course 31", "Course 32", "Course 33", "Course 34"}));
        // The message takes the number of names left over, here the four from above, not the
        // number of rows.
        QCOMPARE(CourseListRules::noRoomMessage(4),
                 QStringLiteral("Sorry, Cardovelle keeps at most 31 courses of your own beside the ten built-in "
                                "ones. Remove 4 of your courses, then click Done again."));
    }

    void aCourseEditedToAnotherNameCarriesItsRecipes()
    {
        using R = CourseListRules::Row;
        // Brunch renamed to Late Breakfast; two names swapped; Tapas emptied (removed);
        // Picnic left alone; Snack renamed to a course another row holds.
        const QList<R> rows = {{"Late Breakfast", false, "Brunch"}, {"Dinner", false, "Lunch"},
                               {"Lunch", false, "Dinner"},          {"", false, "Tapas"},
                               {"Picnic", false, "Picnic"},         {"picnic", false, "Snack"}};
        const auto out = CourseListRules::rebuild(rows);
        // The map leads from the old name in small letters to the new name. "Picnic" kept its name
        // and "Tapas" was emptied, so neither has an entry.
        CourseEditing::Renames expected;
        expected.insert(QStringLiteral("brunch"), QStringLiteral("Late Breakfast"));
        // Both halves of the swap start from the names before the edit. Applied one after the
        // other they would turn Lunch into Dinner and then back into Lunch.
        expected.insert(QStringLiteral("lunch"), QStringLiteral("Dinner"));
        expected.insert(QStringLiteral("dinner"), QStringLiteral("Lunch"));
        // The row says "picnic", but the new name takes the spelling of the row that already holds
        // that course.
        expected.insert(QStringLiteral("snack"), QStringLiteral("Picnic"));
        QCOMPARE(out.renames, expected);
        QVERIFY(!out.courses.contains(QStringLiteral("Tapas")));
    }

    // The editor shows its rows in the order the course list will hold them: the order
    // of the course pop-ups once Done has rebuilt it. Rows are given as their texts, a
    // "*" before a built-in course's.
    void theRowsStandInTheCourseListsOrder_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("shown");
        const QStringList builtIn = {"*Appetizer", "*Beverage", "*Bread",  "*Dessert", "*Main Dish",
                                     "*Marinade/Sauce", "*Salad", "*Side Dish", "*Soup", "*Other"};
        // Strict alphabetical order of the same ten courses, used below as input and to cut
        // expected lists from.
        QStringList sorted = builtIn;
        sorted.move(9, 6); // Other between Marinade/Sauce and Salad

        QTest::newRow("the built-in courses alone: Other last") << sorted << builtIn;
        // The outer brackets make the inner << append to the list; without them it would feed the
        // test row another column. Brunch goes in after the three names up to Bread, and Other
        // loses its place at the end.
        QTest::newRow("a course of one's own: all in alphabetical order")
            << (QStringList(builtIn) << "Brunch")
            << (QStringList(sorted.mid(0, 3)) << "Brunch" << sorted.mid(3));
        // "" and "All" lead in the order given. The first seven sorted names end with Other, then
        // come both spellings of Picnic, the last three built-in names, and "soup" after "*Soup".
        QTest::newRow("rows that add no course first, a repeated name beside the first")
            << (QStringList(builtIn) << "Picnic" << "" << "soup" << "All" << "picnic")
            << (QStringList{"", "All"} << sorted.mid(0, 7) << "Picnic" << "picnic" << sorted.mid(7, 3) << "soup");
        // An empty row is no course of one's own, so Other still stands last.
        QTest::newRow("an empty row left beside the built-in courses alone")
            << (QStringList{""} << sorted) << (QStringList{""} << builtIn);
    }

    void theRowsStandInTheCourseListsOrder()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, shown);
        QList<CourseListRules::Row> given;
        for (const QString &row : rows) {
            const bool builtIn = row.startsWith(QLatin1Char('*'));
            given.append({builtIn ? row.mid(1) : row, builtIn, QString()});
        }
        QStringList result;
        // shownOrder() answers with indexes into the rows it was given. Reading the starred texts
        // back through them keeps "*Soup" and "soup" apart in the comparison.
        for (int index : CourseListRules::shownOrder(given))
            result << rows.at(index);
        QCOMPARE(result, shown);
    }

    // --- Type-ahead in a list in the user's own order ---------------------------------------

    void theMenusListTakesOnlyARowThatBeginsWithTheWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // The menus are Weekdays, Party, Winter. "w" stops at the first of two fits, "wi" passes
        // over Weekdays, and letter case does not matter.
        QTest::newRow("w") << "w" << 0;
        QTest::newRow("wi") << "wi" << 2;
        QTest::newRow("P") << "P" << 1;
        QTest::newRow("x: the last row") << "x" << 2;
        // "a" sorts before all three names, yet no row begins with it, so the search ends on the
        // last row just as it does for "x".
        QTest::newRow("a: no row after it counts") << "a" << 2;
    }

    void theMenusListTakesOnlyARowThatBeginsWithTheWord()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        const QStringList menus = {"Weekdays", "Party", "Winter"};
        // The search gets a row count and a function that gives the text of a row, so it needs no
        // list widget.
        QCOMPARE(TypeAheadSearch::rowFor(int(menus.size()), [&menus](int r) { return menus.at(r); }, typed,
                                         TypeAheadSearch::Match::BeginsWith),
                 row);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
CV_APP_TEST_MAIN(tst_menurules)
#include "tst_menurules.moc"
