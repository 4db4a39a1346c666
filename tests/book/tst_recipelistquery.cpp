// Which recipes a list shows and in which order, found by a query that is kept from
// one keystroke to the next: whatever it reuses, it must find what a fresh query finds.

#include "bookTestSupport.h"

#include "book/RecipeListQuery.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

const char *const kWords[] = {"garlic", "lemon", "gravy", "glaze", "gratin", "leek", "lentil", "saffron",
                              "stir", "simmer", "serve", "Ägg", "straße", "CRÈME", "pie", "piece"};
const char *const kCourses[] = {"Soup", "Main Dish", "Side Dish", "Dessert", "Bread"};

std::shared_ptr<recipeClass> make(const QString &title, const QString &course = {}, const QString &source = {},
                                  const QString &notes = {})
{
    auto recipe = recipeTitled(title);
    recipe->itsCourse1 = course;
    recipe->itsSource = source;
    recipe->itsNotes = notes;
    return recipe;
}

// A book of a few hundred recipes of random words, with ingredient lines, sources and
// free slots between them.
void fillBook(recipeList &book)
{
    for (const char *name : {"garlic", "onion", "lemon zest", "saffron threads", "leeks"})
        globals::theIngredients->add(QLatin1String(name));
    globals::theMeasurements->add(QStringLiteral("glass"), QStringLiteral("glasses"));
    globals::thePreparations->add(QStringLiteral("grated"));
    QRandomGenerator random(7);
    const auto word = [&random] { return QLatin1String(kWords[random.bounded(int(std::size(kWords)))]); };
    for (int i = 0; i < 300; ++i) {
        auto recipe = make(QStringLiteral("%1 %2 %3").arg(word(), word()).arg(i),
                           QLatin1String(kCourses[random.bounded(int(std::size(kCourses)))]),
                           random.bounded(2) ? QString(word()) : QString(), word() + QLatin1Char(' ') + word());
        for (int l = 0; l < random.bounded(4); ++l)
            recipe->addIngredient(random.bounded(5), QString::number(1 + random.bounded(3)), random.bounded(2) - 1,
                                  random.bounded(2) - 1);
        book.replaceRecipe(i * 3 + random.bounded(3), recipe);
    }
}

QStringList texts(const recipeList &book, const std::vector<RecipeListQuery::Row> &rows, bool detail)
{
    QStringList result;
    for (const RecipeListQuery::Row &row : rows)
        result << RecipeListQuery::rowText(*book.recipeAt(row.slot), detail);
    return result;
}

// What a query made for this one search finds.
QStringList fresh(const recipeList &book, const QString &course, const QString &search, bool detail)
{
    RecipeListQuery query;
    return texts(book, query.run(book, course, search, detail), detail);
}

} // namespace

class tst_recipelistquery : public QObject
{
    Q_OBJECT

    std::unique_ptr<freshProgramState> m_state;

private slots:
    void init() { m_state = std::make_unique<freshProgramState>(); }
    void cleanup() { m_state.reset(); }

    // The list is in the order of a sort of the row texts that ignores case first and
    // lets the exact text break ties, whatever the letters.
    void orderIsTheRowTextsIgnoringCaseFirst_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::newRow("titles") << false;
        QTest::newRow("titles and sources") << true;
    }
    void orderIsTheRowTextsIgnoringCaseFirst()
    {
        QFETCH(bool, detail);
        recipeList &book = *globals::theRecipes;
        const char16_t *const titles[] = {u"apple pie", u"Apple Pie", u"APPLE", u"Äpfel", u"äpfel", u"Straße",
                                          u"STRASSE", u"strasse", u"Σίσυφος", u"ΣΊΣΥΦΟΣ", u"10 Minute Soup",
                                          u"2 Egg Omelette", u"zucchini", u"Zwieback", u"ﬁsh", u"Fish", u"🍋 Tart",
                                          u"Pie", u"Pie Crust", u"pie"};
        int source = 0;
        for (const char16_t *title : titles)
            book.addRecipe(make(QString::fromUtf16(title), {}, ++source % 3 ? QString() : QStringLiteral("Zed")));
        QStringList expected;
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
            if (const recipeClass *r = book.recipeAt(slot))
                expected << RecipeListQuery::rowText(*r, detail);
        std::stable_sort(expected.begin(), expected.end(), RecipeListQuery::lessThan);
        RecipeListQuery query;
        QCOMPARE(texts(book, query.run(book, QString(), QString(), detail), detail), expected);
        // Kept, the order is the same the next time.
        QCOMPARE(texts(book, query.run(book, QStringLiteral("All"), QString(), detail), detail), expected);
    }

    // Typing, deleting and changing the filter with one kept query: every step finds
    // exactly what a query made for that step alone finds.
    void keptQueryFindsWhatAFreshOneFinds()
    {
        recipeList &book = *globals::theRecipes;
        fillBook(book);
        RecipeListQuery query;
        struct Step
        {
            const char *course;
            const char *search;
            bool detail;
        };
        const Step steps[] = {
            {"All", "", true},         {"All", "g", true},       {"All", "gr", true},     {"All", "gra", true},
            {"All", "grat", true},     {"All", "grat ", true},   {"All", "grat l", true}, {"All", "grat le", true},
            {"All", "grat l", true},   {"All", "gr", true},      {"Dish", "gr", true},    {"Dish", "gre", true},
            {"All", "gre", true},      {"All", "gre", false},    {"All", "s", false},     {"All", "st", false},
            {"All", "str", false},     {"All", "straß", false},  {"All", "STRASSE", false}, {"Soup", "", false},
            {"Soup", "ä", false},      {"Soup", "äg", false},    {"Soup", "ägg", false},  {"All", "zest", true},
            {"All", "zest  gar", true}, {"All", " ", true},      {"All", "1", true},      {"All", "1 g", true},
        };
        for (const Step &step : steps) {
            const QString course = QString::fromUtf8(step.course);
            const QString search = QString::fromUtf8(step.search);
            QCOMPARE(texts(book, query.run(book, course, search, step.detail), step.detail),
                     fresh(book, course, search, step.detail));
        }
    }

    // Between two keystrokes the book or its dictionaries change: the kept query sees it
    // as a fresh one does, also where one more letter would otherwise only narrow.
    void keptQueryFollowsChanges_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("title changed in place") << 0;
        QTest::newRow("source changed in place") << 1;
        QTest::newRow("recipe replaced") << 2;
        QTest::newRow("recipe deleted") << 3;
        QTest::newRow("recipe added") << 4;
        QTest::newRow("dictionary entry renamed") << 5;
        QTest::newRow("line amount changed in place") << 6;
        QTest::newRow("line made a label in place") << 7;
        QTest::newRow("notes changed") << 8;
    }
    void keptQueryFollowsChanges()
    {
        QFETCH(int, change);
        recipeList &book = *globals::theRecipes;
        fillBook(book);
        const qint64 slot = book.findRecipe(texts(book, RecipeListQuery().run(book, {}, {}, false), false).at(5));
        const std::shared_ptr<recipeClass> recipe = book.getRecipe(slot);
        recipe->clearIngredients();
        recipe->addIngredient(1, QStringLiteral("2"), -1, -1); // onion
        RecipeListQuery query;
        for (bool detail : {false, true}) {
            QCOMPARE(texts(book, query.run(book, {}, QStringLiteral("zz"), detail), detail), QStringList());
            query.run(book, {}, {}, detail);
        }
        query.run(book, {}, QStringLiteral("zz"), true);

        switch (change) {
        case 0:
            recipe->setTitle(QStringLiteral("Aaa zzz"));
            book.titleChanged(slot);
            break;
        case 1:
            recipe->set(recipe->itsTitle, recipe->itsCourse1, {}, {}, {}, {}, {}, QStringLiteral("A zzz source"),
                        recipe->itsNotes, {}, recipe->itsNumIngredients);
            break;
        case 2:
            book.replaceRecipe(slot, make(QStringLiteral("0 zzz first")));
            break;
        case 3:
            book.deleteRecipe(recipe->itsTitle);
            break;
        case 4:
            book.addRecipe(make(QStringLiteral("Zzz new")));
            break;
        case 5:
            globals::theIngredients->update(1, QStringLiteral("zzz onion"));
            break;
        case 6:
            recipe->getIngredient(0)->updateQty(QStringLiteral("zzz"));
            break;
        case 7:
            recipe->getIngredient(0)->setLabel(QStringLiteral("zzz topping"), QString());
            break;
        default:
            recipe->set(recipe->itsTitle, recipe->itsCourse1, {}, {}, {}, {}, {}, recipe->itsSource,
                        QStringLiteral("zzzz"), {}, recipe->itsNumIngredients);
            break;
        }
        // "zzz" would only narrow what "zz" found, had nothing changed.
        for (bool detail : {true, false})
            for (const char *search : {"zzz", "", "zzz", "o"})
                QCOMPARE(texts(book, query.run(book, {}, QLatin1String(search), detail), detail),
                         fresh(book, {}, QLatin1String(search), detail));
    }

    // Opening a book makes every recipe's search texts on the loader's workers: the
    // first search after opening needs nothing made.
    void searchTextsAreReadyWhenABookOpens()
    {
        QString text = booktext::frame14();
        for (int i = 0; i < 40; ++i) {
            booktext::block14 block;
            block.title = QStringLiteral("Dish %1").arg(i);
            block.entries << booktext::normalEntry(i % 2 ? QStringLiteral("Garlic") : QStringLiteral("Leeks"));
            text += block.text();
        }
        text += QStringLiteral("</plist>\n");
        const QString path = writeScratch(m_state->folders, QStringLiteral("book.cvbook"), text);
        QString message;
        QVERIFY2(recipeList::isWholeBook(globals::theRecipes->loadFile(path, nullptr, &message)), qPrintable(message));
        QCOMPARE(globals::theRecipes->getNumRecipes(), 40);
        for (qint64 slot = 0; slot < 40; ++slot)
            QVERIFY(globals::theRecipes->recipeAt(slot)->hasSearchTexts());
        QCOMPARE(fresh(*globals::theRecipes, {}, QStringLiteral("dish 3 garl"), false),
                 QStringList({"Dish 13", "Dish 23", "Dish 3", "Dish 31", "Dish 33", "Dish 35", "Dish 37", "Dish 39"}));
    }

    // Where a recipe that left the book stood, told by the order the query last made of
    // the whole book: the recipe after it in the list's course, else the one before it;
    // search words typed since change nothing, and recipes deleted with it are passed.
    void theNeighbourOfARecipeGoneIsFromTheBooksOrder_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("neighbour");
        const QStringList cherry{QStringLiteral("Cherry Pie")};
        QTest::newRow("the next") << "All" << false << cherry << "Cherry Pie" << "Cherry Pie Deluxe";
        QTest::newRow("asked in other letters") << "All" << false << cherry << "CHERRY pie" << "Cherry Pie Deluxe";
        QTest::newRow("the last: the one before") << "All" << false << QStringList{"Zucchini Pie"} << "Zucchini Pie"
                                                   << "Plum Tart";
        QTest::newRow("its neighbours deleted with it")
            << "All" << false << QStringList{"Cherry Pie", "Cherry Pie Deluxe"} << "Cherry Pie" << "Lemon Pie";
        QTest::newRow("the next of its course") << "Dessert" << false << cherry << "Cherry Pie" << "Zucchini Pie";
        // "Cherry Pie Deluxe" sorts before "Cherry PieMom" once sources are shown: the row
        // texts decide, not the titles alone.
        QTest::newRow("sources shown") << "All" << true << cherry << "Cherry Pie" << "Lemon Pie";
        QTest::newRow("sources shown, the title sorting after its source")
            << "All" << true << QStringList{"Cherry Pie Deluxe"} << "Cherry Pie Deluxe" << "Cherry Pie";
        QTest::newRow("a title the order never held") << "All" << false << cherry << "Quince Jam" << "";
        QTest::newRow("nothing else left in the course") << "Soup" << false << cherry << "Cherry Pie" << "";
    }
    void theNeighbourOfARecipeGoneIsFromTheBooksOrder()
    {
        QFETCH(QString, course);
        QFETCH(bool, detail);
        QFETCH(QStringList, deleted);
        QFETCH(QString, asked);
        QFETCH(QString, neighbour);
        recipeList book;
        book.addRecipe(make(QStringLiteral("Apple Crumble"), QStringLiteral("Dessert")));
        book.addRecipe(make(QStringLiteral("Cherry Pie"), QStringLiteral("Soup"), QStringLiteral("Mom")));
        book.addRecipe(make(QStringLiteral("Cherry Pie Deluxe"), QStringLiteral("Main Dish")));
        book.addRecipe(make(QStringLiteral("Lemon Pie"), QStringLiteral("Main Dish")));
        book.addRecipe(make(QStringLiteral("Plum Tart"), QStringLiteral("Main Dish")));
        book.addRecipe(make(QStringLiteral("Zucchini Pie"), QStringLiteral("Dessert")));
        RecipeListQuery query;
        query.run(book, course, QString(), detail);
        // The cook narrows the list, then the recipes leave the book.
        query.run(book, course, QStringLiteral("p"), detail);
        query.run(book, course, QStringLiteral("pi"), detail);
        for (const QString &title : deleted)
            book.deleteRecipe(title);
        QCOMPARE(query.neighbourOf(book, asked, course, detail), neighbour);
    }
};

QTEST_GUILESS_MAIN(tst_recipelistquery)
#include "tst_recipelistquery.moc"
