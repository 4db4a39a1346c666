// Filling recipe lists from the book by course filter and search words.

#include "bookTestSupport.h"

#include "windows/main/RecipeListFill.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

namespace {

std::shared_ptr<recipeClass> make(const QString &title, const QString &course = {},
                                  const QString &source = {}, const QString &notes = {})
{
    auto recipe = recipeTitled(title);
    recipe->itsCourse1 = course;
    recipe->itsSource = source;
    recipe->itsNotes = notes;
    return recipe;
}

QStringList titles(const QList<RecipeListFill::Row> &rows)
{
    QStringList result;
    for (const RecipeListFill::Row &row : rows)
        result << row.text.left(row.titleLength);
    return result;
}

QStringList texts(const QTableWidget &list)
{
    QStringList result;
    for (int row = 0; row < list.rowCount(); ++row)
        result << list.item(row, 0)->text();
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
        if (b.getNumRecipes() == 0) {
            b.replaceRecipe(0, make(QStringLiteral("Peach Pie"), QStringLiteral("Dessert")));
            b.replaceRecipe(3, make(QStringLiteral("Mushroom Soup"), QStringLiteral("Main Dish"), {},
                                    QStringLiteral("Serve with a piece of toast.")));
            b.replaceRecipe(7, make(QStringLiteral("Egg Nog"), QStringLiteral("Beverage"), {},
                                    QStringLiteral("Warm the milk first.")));
            b.replaceRecipe(8, make(QStringLiteral("Milk Toast"), {}, {}, QStringLiteral("One egg yolk.")));
            b.replaceRecipe(20, make(QStringLiteral("Side Salad"), QStringLiteral("Side Dish")));
            b.replaceRecipe(4999, make(QStringLiteral("Tab Cake"), {}, {}, QStringLiteral("egg\tmilk")));
        }
        return b;
    }

private slots:
    void init() { m_state = std::make_unique<freshProgramState>(); }
    void cleanup() { m_state.reset(); }

    void filterAndWords_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        const QStringList all = {"Egg Nog", "Milk Toast", "Mushroom Soup", "Peach Pie", "Side Salad", "Tab Cake"};
        QTest::newRow("every recipe once") << "All" << "" << all;
        QTest::newRow("empty filter") << "" << "" << all;
        QTest::newRow("part of course names") << "dish" << "" << QStringList{"Mushroom Soup", "Side Salad"};
        QTest::newRow("inside longer words") << "All" << "PIE" << QStringList{"Mushroom Soup", "Peach Pie"};
        QTest::newRow("every word") << "All" << "egg milk" << QStringList{"Egg Nog", "Milk Toast", "Tab Cake"};
        QTest::newRow("doubled blank") << "All" << "egg  milk" << QStringList{"Egg Nog", "Milk Toast", "Tab Cake"};
        QTest::newRow("blanks around") << "All" << " egg milk " << QStringList{"Egg Nog", "Milk Toast", "Tab Cake"};
        QTest::newRow("a tab is part of a word") << "All" << "egg\tmilk" << QStringList{"Tab Cake"};
        QTest::newRow("course before words") << "Dessert" << "pie" << QStringList{"Peach Pie"};
        QTest::newRow("no recipe has the word") << "All" << "saffron" << QStringList{};
    }

    void filterAndWords()
    {
        QFETCH(QString, course);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        QCOMPARE(titles(RecipeListFill::rows(book(), course, search, false)), expected);
    }

    void emptyBook_givesAnEmptyList()
    {
        QTableWidget list(3, 1);
        RecipeListFill::updateList(*globals::theRecipes, &list, QStringLiteral("All"), QString(), false);
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(list.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void detailMode_putsTheSourceAfterTheTitle()
    {
        recipeList &b = *globals::theRecipes;
        b.addRecipe(make(QStringLiteral("Pancakes"), {}, QStringLiteral("Grandma")));
        b.addRecipe(make(QStringLiteral("Crème brûlée")));
        const QList<RecipeListFill::Row> rows = RecipeListFill::rows(b, QString(), QString(), true);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).text, QStringLiteral("Crème brûlée"));
        QCOMPARE(rows.at(0).titleLength, 12); // characters, not bytes
        QCOMPARE(rows.at(1).text, QStringLiteral("PancakesGrandma"));
        QCOMPARE(rows.at(1).titleLength, 8);

        QTableWidget list(0, 1);
        RecipeListFill::updateList(b, &list, QString(), QString(), true);
        QCOMPARE(RecipeListFill::titleOf(list.item(1, 0)), QStringLiteral("Pancakes"));
        QCOMPARE(list.item(1, 0)->data(RecipeListFill::kTitleLengthRole).toInt(), 8);
    }

    void detailMode_sortsOnTitleAndSourceTogether()
    {
        recipeList &b = *globals::theRecipes;
        b.addRecipe(make(QStringLiteral("Pie"), {}, QStringLiteral("Zed")));
        b.addRecipe(make(QStringLiteral("Pie Crust")));
        b.addRecipe(make(QStringLiteral("apple tart")));
        QCOMPARE(titles(RecipeListFill::rows(b, {}, {}, false)), (QStringList{"apple tart", "Pie", "Pie Crust"}));
        QCOMPARE(titles(RecipeListFill::rows(b, {}, {}, true)), (QStringList{"apple tart", "Pie Crust", "Pie"}));
    }

    void rowsAndPictures_followTheMode()
    {
        recipeList &b = *globals::theRecipes;
        auto withPhoto = make(QStringLiteral("Photo Loaf"));
        withPhoto->itsThumb = QImage(36, 36, QImage::Format_ARGB32);
        withPhoto->itsThumb.fill(Qt::red);
        b.addRecipe(withPhoto);
        b.addRecipe(make(QStringLiteral("Plain Loaf")));

        QTableWidget list(0, 1);
        const int automatic = list.verticalHeader()->defaultSectionSize();
        RecipeListFill::updateList(b, &list, QString(), QString(), true);
        QCOMPARE(list.verticalHeader()->defaultSectionSize(), RecipeListFill::kDetailRowHeight);
        QVERIFY(list.item(0, 0)->data(Qt::DecorationRole).isValid());
        QVERIFY(!list.item(1, 0)->data(Qt::DecorationRole).isValid());

        RecipeListFill::updateList(b, &list, QString(), QString(), false);
        QCOMPARE(list.verticalHeader()->defaultSectionSize(), automatic);
        QVERIFY(!list.item(0, 0)->data(Qt::DecorationRole).isValid());
    }

    void refill_dropsTheOldRowsAndSelection()
    {
        QTableWidget list(0, 1);
        list.setSelectionBehavior(QAbstractItemView::SelectRows);
        RecipeListFill::updateList(book(), &list, QStringLiteral("All"), QString(), false);
        list.selectRow(2);
        RecipeListFill::updateList(book(), &list, QStringLiteral("All"), QStringLiteral("soup"), false);
        QCOMPARE(texts(list), QStringList{QStringLiteral("Mushroom Soup")});
        QVERIFY(list.selectedItems().isEmpty());
    }

    void listWithoutColumns_getsItsRowsAll()
    {
        QTableWidget list;
        RecipeListFill::updateList(book(), &list, QStringLiteral("All"), QString(), false);
        QCOMPARE(list.columnCount(), 1);
        QCOMPARE(texts(list), titles(RecipeListFill::rows(book(), QStringLiteral("All"), {}, false)));
    }

    void listThatSortsItself_keepsTheSameOrder()
    {
        recipeList &b = book();
        b.addRecipe(make(QStringLiteral("apple tart")));
        QTableWidget list(0, 1);
        list.setSortingEnabled(true);
        RecipeListFill::updateList(b, &list, QString(), QString(), false);
        QVERIFY(list.isSortingEnabled());
        QCOMPARE(texts(list), titles(RecipeListFill::rows(b, {}, {}, false)));
        QCOMPARE(texts(list).constFirst(), QStringLiteral("apple tart"));
    }
};

QTEST_MAIN(tst_recipelistfill)
#include "tst_recipelistfill.moc"
