// The Find dialog's search over a small book, field by field, and the three fixed
// lists: which recipes each finds, in which order, and what is never compared.

#include "bookTestSupport.h"

#include "book/FixedRecipeLists.h"
#include "book/RecipeListQuery.h"
#include "book/RecipeSearch.h"

#include <QtTest>

using namespace globals;

namespace {

using Fields = RecipeSearch::Fields;

// The fields named by letters: T title, S source, N notes, I instructions,
// G ingredients, U nutrition.
Fields fieldsOf(const QString &letters)
{
    // Each flag is assigned, so the defaults of Fields never show through. Letters are matched as
    // capitals; a letter left out switches its field off, and an empty text switches off all six.
    Fields f;
    f.titles = letters.contains(QLatin1Char('T'));
    f.sources = letters.contains(QLatin1Char('S'));
    f.notes = letters.contains(QLatin1Char('N'));
    f.instructions = letters.contains(QLatin1Char('I'));
    f.ingredients = letters.contains(QLatin1Char('G'));
    f.nutrition = letters.contains(QLatin1Char('U'));
    return f;
}

// Fills only the four text fields. Ingredients and nutrition are added by the caller, so a recipe
// made here and left alone can be found by its texts only.
std::shared_ptr<recipeClass> recipe(const QString &title, const QString &source, const QString &notes,
                                    const QString &instructions)
{
    auto r = recipeTitled(title);
    r->itsSource = source;
    r->itsNotes = notes;
    r->itsInstructions = instructions;
    return r;
}

// Keeps the order of the slots given, so comparing the titles checks the order of a result as well
// as its contents. Each slot must hold a recipe, because the result of recipeAt is used without a
// check.
QStringList titlesOf(const recipeList &book, const std::vector<qint32> &listed)
{
    QStringList titles;
    for (qint32 slot : listed)
        titles << book.recipeAt(slot)->getTitle();
    return titles;
}

} // namespace

// Every test starts from the book that init builds: recipes in slots 0, 1, 3 and 4, with slot 2
// free. QtTest calls init and cleanup around each test and each data row, so tests may change the
// book, its recipes or the search settings freely. Expected titles stand in slot order, except
// where sorting is tested. Changing a text in init can change the outcome of many rows, since
// words are matched as parts of the texts.
class tst_recipesearch : public QObject
{
    Q_OBJECT

    recipeList book;

private slots:
    void init()
    {
        // Has to come first: the dictionaries filled below are reached through global pointers,
        // and the recipes refer to their rows by number.
        freshProgramGlobals();
        // Dictionary rows: 0 flour, 1 lemon, 2 chicken breast, 3 egg.
        for (const char *name : {"flour", "lemon", "chicken breast", "egg"})
            theIngredients->add(QLatin1String(name));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        thePreparations->add(QStringLiteral("chopped"));
        // The book is a member and lives as long as the test object, so it is set up anew here.
        // Otherwise a recipe that another test put in the last slot would still turn up.
        book.init();

        auto stew = recipe("Eggplant Stew", "Grandma", "Serve hot.", "Simmer slowly.");
        stew->addIngredient(0, QStringLiteral("2"), 0, 0); // 2 cup flour chopped
        // Only the calories are filled here and only the last text, the other nutrients, for the
        // pancakes below. Each recipe therefore shows on its own that its end of the nutrition
        // texts is searched.
        stew->setNutrition({}, QStringLiteral("350"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
        book.replaceRecipe(0, stew);

        auto pie = recipe("Chicken Pie", "", "Family favourite.", "Add lemon juice at the end.");
        // "chicken" is in the title and in this ingredient, "lemon" only in the instructions. The
        // pair of words is thus found with all the start fields, but not with titles alone.
        pie->addIngredient(2, QStringLiteral("1"), -1, -1);
        book.replaceRecipe(1, pie);

        // Slot 2 stays free.

        auto pancakes = recipe("Pancakes", "Grandma", "Weekend breakfast.", "Fry in butter.");
        pancakes->addIngredient(0, QStringLiteral("1"), 0, -1);
        pancakes->setNutrition({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("zinc"));
        // Going from slot 1 to 3 leaves a gap in the middle of the book, which the searches have
        // to step over instead of ending there.
        book.replaceRecipe(3, pancakes);

        // A curd with a divider label, a recipe used as an ingredient and an ingredient
        // deleted from the dictionary: the first two keep the dictionary row a new line
        // starts with (0, "flour").
        auto curd = recipe("Lemon Curd", "", "", "Whisk over low heat.");
        curd->addLabel(QStringLiteral("For the glaze"), QString());
        // Neither text of this line may be found: "350" with the start fields gives no recipe, and
        // "pancakes" without titles gives none either.
        curd->addRecipe(QStringLiteral("Pancakes"), QStringLiteral("350"));
        // -2 marks an ingredient deleted from the dictionary. It is no row number, yet the line
        // can still be found by the word "deleted".
        curd->addIngredient(-2, QStringLiteral("3"), -1, -1);
        book.replaceRecipe(4, curd);
    }

    // QtTest runs this after a failed test too, so settings changed by one test, such as
    // searchNotes, do not reach the next.
    void cleanup() { resetToStartValues(); }

    // Each row gives the typed text, the letters for fieldsOf and the titles expected in slot
    // order. Most rows come in pairs, with a field on and then off, to show that a hit comes from
    // that field alone.
    void searchesEachFieldOnItsOwn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QStringList>("found");

        const QString all = QStringLiteral("TSNIGU");
        const QString start = QStringLiteral("TSNIG"); // the settings at start-up
        // The hit comes from "Eggplant" in the title. The dictionary has an "egg" row as well, but
        // no recipe uses it, so an unused ingredient finds nothing.
        QTest::newRow("substring, case ignored") << "egg" << start << QStringList{"Eggplant Stew"};
        QTest::newRow("capitals") << "EGGPLANT" << start << QStringList{"Eggplant Stew"};
        // Every word must be found, but each may be in another field: "chicken" in the pie's
        // title, "lemon" in its instructions. Lemon Curd has only one of the two and stays out.
        QTest::newRow("words in different fields") << "chicken lemon" << start << QStringList{"Chicken Pie"};
        QTest::newRow("a word in no chosen field") << "chicken lemon" << "T" << QStringList{};
        QTest::newRow("source only") << "grandma" << "S" << QStringList{"Eggplant Stew", "Pancakes"};
        QTest::newRow("source not chosen") << "grandma" << "TNIGU" << QStringList{};
        QTest::newRow("notes only") << "breakfast" << "N" << QStringList{"Pancakes"};
        QTest::newRow("notes not chosen") << "breakfast" << "TSIGU" << QStringList{};
        QTest::newRow("instructions only") << "simmer" << "I" << QStringList{"Eggplant Stew"};
        QTest::newRow("title only") << "pie" << "T" << QStringList{"Chicken Pie"};
        QTest::newRow("source and instructions") << "grandma simmer" << start << QStringList{"Eggplant Stew"};
        QTest::newRow("nutrition off: calories") << "350" << start << QStringList{};
        QTest::newRow("nutrition on: calories") << "350" << "U" << QStringList{"Eggplant Stew"};
        QTest::newRow("nutrition on: other nutrients") << "ZINC" << "U" << QStringList{"Pancakes"};
        // Lemon Curd must be missing here. Its label and its referenced recipe both carry row 0,
        // so a search that looked up the row without regard to the kind of line would list it for
        // "flour".
        QTest::newRow("ingredient names") << "flour" << "G" << QStringList{"Eggplant Stew", "Pancakes"};
        QTest::newRow("ingredient part of a name") << "breast" << "G" << QStringList{"Chicken Pie"};
        QTest::newRow("ingredients not chosen") << "flour" << "TSNIU" << QStringList{};
        QTest::newRow("a deleted ingredient") << "deleted" << "G" << QStringList{"Lemon Curd"};
        // Amounts, units, preparations, labels and referenced recipes are no fields.
        QTest::newRow("an amount") << "3" << start << QStringList{};
        // With all fields on, nutrition is searched too. The amount "3" above could not be tested
        // that way, as it is part of the stew's calories, "350".
        QTest::newRow("a unit") << "cup" << all << QStringList{};
        QTest::newRow("a preparation") << "chopped" << all << QStringList{};
        QTest::newRow("a divider label") << "glaze" << all << QStringList{};
        // Titles are left out because Pancakes itself would be found by its own. What remains to
        // be shown is that the curd, which refers to it, is not.
        QTest::newRow("a referenced recipe") << "pancakes" << "SNIGU" << QStringList{};
        QTest::newRow("no field chosen") << "egg" << "" << QStringList{};
        // Blanks between, before and after the words make no empty words.
        QTest::newRow("double and trailing blanks") << " egg  stew " << start << QStringList{"Eggplant Stew"};
        // Without words there is nothing that could fail to match, so each recipe is listed and
        // only free slots are passed over.
        QTest::newRow("blanks only") << "   " << start
                                     << QStringList{"Eggplant Stew", "Chicken Pie", "Pancakes", "Lemon Curd"};
    }

    void searchesEachFieldOnItsOwn()
    {
        QFETCH(QString, text);
        QFETCH(QString, fields);
        QFETCH(QStringList, found);
        const QStringList words = RecipeSearch::words(text);
        // The search begins after the slot given, so -1 makes it begin at slot 0.
        QCOMPARE(titlesOf(book, RecipeSearch::findAll(book, -1, words, fieldsOf(fields), theIngredients.get())), found);
        // The one-at-a-time search meets the same recipes, one by one.
        QStringList walked;
        // Handing back the slot just found moves the search on, and -1 ends the loop. If findNext
        // ever returned the slot it was given, this loop would not end.
        for (qint64 slot = RecipeSearch::findNext(book, -1, words, fieldsOf(fields), theIngredients.get()); slot >= 0;
             slot = RecipeSearch::findNext(book, slot, words, fieldsOf(fields), theIngredients.get()))
            walked << book.recipeAt(slot)->getTitle();
        QCOMPARE(walked, found);
    }

    void wordsAreTheTextsBetweenBlanks()
    {
        QCOMPARE(RecipeSearch::words(QStringLiteral("  lemon   curd ")), QStringList({"lemon", "curd"}));
        QCOMPARE(RecipeSearch::words(QStringLiteral("   ")), QStringList());
        QCOMPARE(RecipeSearch::words(QString()), QStringList());
    }

    void theFieldsComeFromTheSearchSettings()
    {
        const Fields start = Fields::fromSettings();
        QVERIFY(start.titles && start.sources && start.notes && start.instructions && start.ingredients);
        QVERIFY(!start.nutrition);
        // One setting that starts on is turned off and one that starts off is turned on, so fixed
        // values in fromSettings could not pass both checks.
        searchNotes = false;
        searchNutrition = true;
        const Fields changed = Fields::fromSettings();
        QVERIFY(!changed.notes);
        QVERIFY(changed.nutrition);
    }

    void aSearchGoesOnAfterTheSlotGiven()
    {
        const QStringList words = {QStringLiteral("grandma")};
        const Fields fields = fieldsOf(QStringLiteral("S"));
        QCOMPARE(RecipeSearch::findNext(book, -1, words, fields, theIngredients.get()), 0);
        // From slot 0 the search passes the pie, which has an empty source, and the free slot 2
        // before it meets the pancakes in 3.
        QCOMPARE(RecipeSearch::findNext(book, 0, words, fields, theIngredients.get()), 3);
        QCOMPARE(RecipeSearch::findNext(book, 3, words, fields, theIngredients.get()), -1);
        // theRecipeListSize is itself the last slot, not one past it, so nothing can follow it.
        QCOMPARE(RecipeSearch::findNext(book, theRecipeListSize, words, fields, theIngredients.get()), -1);
        QCOMPARE(titlesOf(book, RecipeSearch::findAll(book, 0, words, fields, theIngredients.get())),
                 QStringList({"Pancakes"}));
        // The last slot is searched too.
        book.replaceRecipe(theRecipeListSize, recipe("Grandma's Loaf", "", "", ""));
        // Only titles are searched, since this recipe has no source. The search passes the curd in
        // slot 4 and the free slots after it.
        QCOMPARE(RecipeSearch::findNext(book, 3, {QStringLiteral("grandma")}, fieldsOf("T"), theIngredients.get()),
                 theRecipeListSize);
    }

    void withoutADictionaryOnlyTheDeletedMarkHasAName()
    {
        // Without a dictionary, row 0 has no name to compare. That counts as no match, while the
        // deleted mark needs no dictionary to be found.
        QVERIFY(!RecipeSearch::matches(*book.recipeAt(0), {QStringLiteral("flour")}, fieldsOf("G"), nullptr));
        QVERIFY(RecipeSearch::matches(*book.recipeAt(4), {QStringLiteral("deleted")}, fieldsOf("G"), nullptr));
    }

    void resultsSortByTheirRowText()
    {
        book.init();
        book.replaceRecipe(0, recipe("Cake", "Zed", "", ""));
        book.replaceRecipe(1, recipe("Cake Pops", "", "", ""));
        book.replaceRecipe(2, recipe("apple tart", "", "", ""));
        std::vector<qint32> listed = {0, 1, 2};
        // Sorts the slots in place and ignores case: by plain character codes "apple tart" would
        // come after both cakes.
        RecipeListQuery::sortByRowText(book, listed, true);
        // With sources the source takes part: "CakeZed" after "Cake Pops".
        QCOMPARE(titlesOf(book, listed), QStringList({"apple tart", "Cake Pops", "Cake"}));
        // Begins with the order left by the first sort, so the two cakes really have to change
        // places.
        RecipeListQuery::sortByRowText(book, listed, false);
        QCOMPARE(titlesOf(book, listed), QStringList({"apple tart", "Cake", "Cake Pops"}));
    }

    // --- The fixed lists ----------------------------------------------------------------

    void fixedListTitles()
    {
        using L = FixedRecipeLists::List;
        QCOMPARE(FixedRecipeLists::title(L::DeletedIngredients), QStringLiteral("Recipes Containing Deleted Ingredients"));
        QCOMPARE(FixedRecipeLists::title(L::TopRated), QStringLiteral("My Top Rated Recipes"));
        QCOMPARE(FixedRecipeLists::title(L::Untried), QStringLiteral("My Untried Recipes"));
    }

    // The stored rating is one more than the stars, because 1 means untried: four stars are stored
    // as 5, the lowest value that is top rated. 0, no rating, is in neither list.
    void ratingsDecideTopRatedAndUntried_data()
    {
        QTest::addColumn<qint64>("rating");
        QTest::addColumn<bool>("topRated");
        QTest::addColumn<bool>("untried");
        QTest::newRow("no rating") << qint64(0) << false << false;
        QTest::newRow("untried") << qint64(1) << false << true;
        QTest::newRow("one star") << qint64(2) << false << false;
        QTest::newRow("three stars") << qint64(4) << false << false;
        QTest::newRow("four stars") << qint64(5) << true << false;
        QTest::newRow("five stars") << qint64(6) << true << false;
    }

    void ratingsDecideTopRatedAndUntried()
    {
        QFETCH(qint64, rating);
        QFETCH(bool, topRated);
        QFETCH(bool, untried);
        auto r = recipeTitled(QStringLiteral("Rated"));
        r->setRating(rating);
        QCOMPARE(FixedRecipeLists::admits(FixedRecipeLists::List::TopRated, *r), topRated);
        QCOMPARE(FixedRecipeLists::admits(FixedRecipeLists::List::Untried, *r), untried);
    }

    void fixedListsWalkEverySlotInOrder()
    {
        book.init();
        // Low slots freed, a recipe in the very last slot.
        for (qint64 slot : {qint64(7), qint64(3), theRecipeListSize, qint64(12)}) {
            // The slots are filled out of order, 7, 3, the last, then 12, and each title carries
            // its slot number, so the result shows whether the list follows the slots or the order
            // of adding.
            auto r = recipeTitled(QStringLiteral("Recipe %1").arg(slot));
            r->setRating(1);
            book.replaceRecipe(slot, r);
        }
        // A null recipe frees the slot again. "Recipe 3" must drop out, and the walk must go on to
        // 7.
        book.replaceRecipe(3, nullptr);
        QCOMPARE(titlesOf(book, FixedRecipeLists::slotsOf(book, FixedRecipeLists::List::Untried)),
                 QStringList({"Recipe 7", "Recipe 12", QStringLiteral("Recipe %1").arg(theRecipeListSize)}));
        QVERIFY(FixedRecipeLists::slotsOf(book, FixedRecipeLists::List::TopRated).empty());
    }

    void aRecipeWithTwoDeletedIngredientsIsListedOnce()
    {
        // Turns the stew's flour into a deleted ingredient; the next line adds a second. The curd
        // has had one since init, so two recipes are expected from three such lines.
        book.recipeAt(0)->getIngredient(0)->setName(-2);
        book.getRecipe(0)->addIngredient(-2, QStringLiteral("1"), -1, -1);
        QCOMPARE(titlesOf(book, FixedRecipeLists::slotsOf(book, FixedRecipeLists::List::DeletedIngredients)),
                 QStringList({"Eggplant Stew", "Lemon Curd"}));
        recipeList empty;
        QVERIFY(FixedRecipeLists::slotsOf(empty, FixedRecipeLists::List::DeletedIngredients).empty());
    }
};

// Runs without a display, since nothing here needs a window. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_recipesearch)
#include "tst_recipesearch.moc"
