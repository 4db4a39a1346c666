// Filling recipe lists from the book by course filter and search words.

#include "bookTestSupport.h"

#include "windows/main/RecipeListBox.h"
#include "windows/main/RecipeListModel.h"

#include <QHeaderView>
#include <QtTest>

namespace {

// Only the title is required. A test passes just the fields it checks, and the course, source and
// notes it leaves out are set to empty strings.
std::shared_ptr<recipeClass> make(const QString &title, const QString &course = {},
                                  const QString &source = {}, const QString &notes = {})
{
    auto recipe = recipeTitled(title);
    recipe->itsCourse1 = course;
    recipe->itsSource = source;
    recipe->itsNotes = notes;
    return recipe;
}

// A listed row as the list's model reads it.
struct Row
{
    QString text;
    // Number of characters at the start of text that belong to the title; in detail mode the
    // source follows them.
    qint64 titleLength = 0;
};

// The rows a list of the open book shows.
QList<Row> rows(const QString &course, const QString &search, bool detailMode)
{
    // The model lives only for this call, so its rows are copied into plain values that outlast
    // it.
    RecipeListModel model;
    model.fill(globals::theRecipes, course, search, detailMode);
    QList<Row> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append({model.index(row, 0).data().toString(),
                       model.index(row, 0).data(RecipeListModel::kTitleLengthRole).toLongLong()});
    return result;
}

// Cutting at titleLength makes the result independent of the mode: "PancakesGrandma" with length 8
// gives "Pancakes".
QStringList titles(const QList<Row> &rows)
{
    QStringList result;
    for (const Row &row : rows)
        result << row.text.left(row.titleLength);
    return result;
}

// Reads through the widget, whereas rows() asks a model of its own. Comparing the two shows that
// the box lists what the model delivers.
QStringList texts(const RecipeListBox &list)
{
    QStringList result;
    for (int row = 0; row < list.rowCount(); ++row)
        result << list.rowText(row);
    return result;
}

} // namespace

class tst_recipelistfill : public QObject
{
    Q_OBJECT

    std::unique_ptr<freshProgramState> m_state;

    // A book with free slots between its recipes.
    recipeList &book()
    {
        recipeList &b = *globals::theRecipes;
        // Filled only while empty, so a second call within a test returns the same book and leaves
        // its slots alone.
        if (b.getNumRecipes() == 0) {
            b.replaceRecipe(0, make(QStringLiteral("Peach Pie"), QStringLiteral("Dessert")));
            // "piece" in the notes contains "pie", which lets a search match inside a longer word.
            b.replaceRecipe(3, make(QStringLiteral("Mushroom Soup"), QStringLiteral("Main Dish"), {},
                                    QStringLiteral("Serve with a piece of toast.")));
            b.replaceRecipe(7, make(QStringLiteral("Egg Nog"), QStringLiteral("Beverage"), {},
                                    QStringLiteral("Warm the milk first.")));
            // The two searched words sit in different fields here, "Milk" in the title and "egg"
            // in the notes.
            b.replaceRecipe(8, make(QStringLiteral("Milk Toast"), {}, {}, QStringLiteral("One egg yolk.")));
            b.replaceRecipe(20, make(QStringLiteral("Side Salad"), QStringLiteral("Side Dish")));
            b.replaceRecipe(4999, make(QStringLiteral("Tab Cake"), {}, {}, QStringLiteral("egg\tmilk")));
        }
        return b;
    }

private slots:
    // Qt Test runs this before each test function and each data row, so recipes added by one test
    // don't reach the next.
    void init() { m_state = std::make_unique<freshProgramState>(); }
    void cleanup() { m_state.reset(); }

    void filterAndWords_data()
    {
        // Column names and types must match the QFETCH lines in filterAndWords().
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Expected in title order, not slot order: Peach Pie is in slot 0 but comes fourth.
        const QStringList all = {"Egg Nog", "Milk Toast", "Mushroom Soup", "Peach Pie", "Side Salad", "Tab Cake"};
        QTest::newRow("every recipe once") << "All" << "" << all;
        QTest::newRow("empty filter") << "" << "" << all;
        // The filter matches part of a course name and ignores case, so "dish" finds both "Main
        // Dish" and "Side Dish".
        QTest::newRow("part of course names") << "dish" << "" << QStringList{"Mushroom Soup", "Side Salad"};
        QTest::newRow("inside longer words") << "All" << "PIE" << QStringList{"Mushroom Soup", "Peach Pie"};
        QTest::newRow("every word") << "All" << "egg milk" << QStringList{"Egg Nog", "Milk Toast", "Tab Cake"};
        // The empty piece between the two blanks must not count as a word or change the result.
        QTest::newRow("doubled blank") << "All" << "egg  milk" << QStringList{"Egg Nog", "Milk Toast", "Tab Cake"};
        QTest::newRow("blanks around") << "All" << " egg milk " << QStringList{"Egg Nog", "Milk Toast", "Tab Cake"};
        // Only blanks separate words. The tab stays inside one search word, so recipes that merely
        // contain both "egg" and "milk" drop out.
        QTest::newRow("a tab is part of a word") << "All" << "egg\tmilk" << QStringList{"Tab Cake"};
        // "pie" alone also finds Mushroom Soup, but its course is "Main Dish", so the filter
        // removes it.
        QTest::newRow("course before words") << "Dessert" << "pie" << QStringList{"Peach Pie"};
        QTest::newRow("no recipe has the word") << "All" << "saffron" << QStringList{};
    }

    void filterAndWords()
    {
        QFETCH(QString, course);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        book();
        QCOMPARE(titles(rows(course, search, false)), expected);
    }

    void emptyBook_givesAnEmptyList()
    {
        RecipeListBox list;
        auto three = std::make_shared<recipeList>();
        for (const char *title : {"Aa", "Bb", "Cc"})
            three->addRecipe(make(QLatin1String(title)));
        list.fill(three, QStringLiteral("All"), QString(), false);
        QCOMPARE(list.rowCount(), 3);
        // The open book has no recipes in this test. Starting from three rows shows that the fill
        // clears old ones instead of returning early.
        list.fill(globals::theRecipes, QStringLiteral("All"), QString(), false);
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(list.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void detailMode_putsTheSourceAfterTheTitle()
    {
        recipeList &b = *globals::theRecipes;
        b.addRecipe(make(QStringLiteral("Pancakes"), {}, QStringLiteral("Grandma")));
        b.addRecipe(make(QStringLiteral("Crème brûlée")));
        const QList<Row> found = rows(QString(), QString(), true);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).text, QStringLiteral("Crème brûlée"));
        // In UTF-8 the three accented letters take two bytes each, which would give 15.
        QCOMPARE(found.at(0).titleLength, 12); // characters, not bytes
        // No separator stands between title and source, so the length is what marks where the
        // title ends.
        QCOMPARE(found.at(1).text, QStringLiteral("PancakesGrandma"));
        QCOMPARE(found.at(1).titleLength, 8);

        RecipeListBox list;
        list.fill(globals::theRecipes, QString(), QString(), true);
        QCOMPARE(list.rowTitle(1), QStringLiteral("Pancakes"));
        QCOMPARE(list.model()->index(1, 0).data(RecipeListModel::kTitleLengthRole).toInt(), 8);
    }

    void detailMode_sortsOnTitleAndSourceTogether()
    {
        recipeList &b = *globals::theRecipes;
        b.addRecipe(make(QStringLiteral("Pie"), {}, QStringLiteral("Zed")));
        b.addRecipe(make(QStringLiteral("Pie Crust")));
        b.addRecipe(make(QStringLiteral("apple tart")));
        QCOMPARE(titles(rows({}, {}, false)), (QStringList{"apple tart", "Pie", "Pie Crust"}));
        // With sources joined on, "PieZed" is compared with "Pie Crust", so Pie moves behind
        // although its title alone is shorter.
        QCOMPARE(titles(rows({}, {}, true)), (QStringList{"apple tart", "Pie Crust", "Pie"}));
    }

    void rowsAndPictures_followTheMode()
    {
        recipeList &b = *globals::theRecipes;
        auto withPhoto = make(QStringLiteral("Photo Loaf"));
        withPhoto->itsThumb = QImage(36, 36, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, so it is filled before use.
        withPhoto->itsThumb.fill(Qt::red);
        b.addRecipe(withPhoto);
        b.addRecipe(make(QStringLiteral("Plain Loaf")));

        RecipeListBox list;
        // Read before the first fill, because detail mode replaces this height and the plain fill
        // below must bring it back.
        const int automatic = list.verticalHeader()->defaultSectionSize();
        list.fill(globals::theRecipes, QString(), QString(), true);
        QCOMPARE(list.verticalHeader()->defaultSectionSize(), RecipeListBox::kDetailRowHeight);
        QVERIFY(list.model()->index(0, 0).data(Qt::DecorationRole).isValid());
        QVERIFY(!list.model()->index(1, 0).data(Qt::DecorationRole).isValid());

        list.fill(globals::theRecipes, QString(), QString(), false);
        QCOMPARE(list.verticalHeader()->defaultSectionSize(), automatic);
        // Row 0 is still the recipe with a photo; the mode alone takes its picture away.
        QVERIFY(!list.model()->index(0, 0).data(Qt::DecorationRole).isValid());
    }

    void refill_dropsTheOldRowsAndSelection()
    {
        RecipeListBox list;
        book();
        list.fill(globals::theRecipes, QStringLiteral("All"), QString(), false);
        // Row 2 is Mushroom Soup, the very recipe the next search keeps. The selection must go
        // even though its recipe is still listed.
        list.selectRow(2);
        list.fill(globals::theRecipes, QStringLiteral("All"), QStringLiteral("soup"), false);
        QCOMPARE(texts(list), QStringList{QStringLiteral("Mushroom Soup")});
        QVERIFY(list.selectionModel()->selectedIndexes().isEmpty());
    }

    void listWithoutColumns_getsItsRowsAll()
    {
        RecipeListBox list;
        book();
        list.fill(globals::theRecipes, QStringLiteral("All"), QString(), false);
        QCOMPARE(list.model()->columnCount(), 1);
        QCOMPARE(texts(list), titles(rows(QStringLiteral("All"), {}, false)));
    }

    void listThatSortsItself_keepsTheSameOrder()
    {
        recipeList &b = book();
        b.addRecipe(make(QStringLiteral("apple tart")));
        RecipeListBox list;
        // Switched on before the fill, so the view's own sorting is active when the rows arrive
        // and must not reorder them.
        list.setSortingEnabled(true);
        list.fill(globals::theRecipes, QString(), QString(), false);
        QVERIFY(list.isSortingEnabled());
        QCOMPARE(texts(list), titles(rows({}, {}, false)));
        // A case-sensitive sort would put this lower-case title last, behind the capitals.
        QCOMPARE(texts(list).constFirst(), QStringLiteral("apple tart"));
    }
};

QTEST_MAIN(tst_recipelistfill)
#include "tst_recipelistfill.moc"
