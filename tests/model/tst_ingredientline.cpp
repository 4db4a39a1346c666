/*
 * Checks one line of a recipe's ingredient list, which is an ingredient (type 1), a recipe (type
 * 2) or a label (type 3). An ingredient points to its name, measure and preparation by row number,
 * while the other two kinds carry their text in the label. The three setters rewrite a quantity
 * such as 2-3 as a range; updateQty stores it as given, and clone goes back through a setter, so a
 * copy can differ from its source.
 */
#include "model/ingredientClass.h"

#include <QtTest>

class tst_ingredientline : public QObject
{
    Q_OBJECT
private slots:
    void newLineIsAnEmptyIngredient()
    {
        ingredientClass line;
        QCOMPARE(line.getIngredientType(), 1);
        QCOMPARE(line.getName(), 0);
        QCOMPARE(line.getMeasure(), 0);
        QCOMPARE(line.getPrep(), 0);
        QVERIFY(line.getQty().isEmpty());
        QVERIFY(line.getLabel().isEmpty());
    }

    // A hyphen becomes " to " when it stands alone between two plain numbers. In 1-1/2 the second
    // part is a fraction, so the text stays a mixed number; -3 has no first part and 2-3-4 has too
    // many.
    void rangeNormalisation_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("2-3") << "2-3" << "2 to 3";
        QTest::newRow("1.5-2") << "1.5-2" << "1.5 to 2";
        QTest::newRow("mixed number") << "1-1/2" << "1-1/2";
        QTest::newRow("leading dash") << "-3" << "-3";
        QTest::newRow("three parts") << "2-3-4" << "2-3-4";
        QTest::newRow("already a range") << "2 to 3" << "2 to 3";
        QTest::newRow("blanks are not numbers") << "2 - 3" << "2 - 3";
        QTest::newRow("words") << "1-inch" << "1-inch";
    }
    void rangeNormalisation()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        ingredientClass a, b, c;
        a.setIngredient(4, given, -1, -1);
        b.setRecipe(QStringLiteral("Pie Crust"), given);
        c.setLabel(QStringLiteral("Topping"), given);
        QCOMPARE(a.getQty(), stored);
        QCOMPARE(b.getQty(), stored);
        QCOMPARE(c.getQty(), stored);
    }

    void ingredientSetterKeepsRowsAndLabel()
    {
        ingredientClass line;
        line.setIngredient(4, QStringLiteral("2-3"), -1, -1);
        QCOMPARE(line.getName(), 4);
        QCOMPARE(line.getMeasure(), -1);
        QCOMPARE(line.getPrep(), -1);
        // The setter has stored "2 to 3", and a range in that form has no decimal value, which is
        // reported as -1.
        QCOMPARE(line.getDecimalQty(), -1.0f);

        line.setIngredient(4, QStringLiteral("1-1/2"), 2, 3);
        QCOMPARE(line.getDecimalQty(), 1.5f);

        // updateQty skips the rewriting, so the hyphen stays and the decimal value reads as 2.
        line.updateQty(QStringLiteral("2-3"));
        QCOMPARE(line.getQty(), QStringLiteral("2-3"));
        QCOMPARE(line.getDecimalQty(), 2.0f);
    }

    void recipeLineKeepsItsRows()
    {
        ingredientClass line;
        line.setIngredient(7, QStringLiteral("1"), 8, 9);
        line.setRecipe(QStringLiteral("Pie Crust"), QStringLiteral("2"));
        QCOMPARE(line.getIngredientType(), 2);
        QCOMPARE(line.getLabel(), QStringLiteral("Pie Crust"));
        QCOMPARE(line.getQty(), QStringLiteral("2"));
        QCOMPARE(line.getName(), 7);
        QCOMPARE(line.getMeasure(), 8);
        QCOMPARE(line.getPrep(), 9);
    }

    void cloneRebuildsTheLineThroughItsSetter()
    {
        ingredientClass label;
        label.setLabel(QStringLiteral("Topping"), QStringLiteral("1"));
        auto copy = label.clone();
        QCOMPARE(copy->getIngredientType(), 3);
        QCOMPARE(copy->getLabel(), QStringLiteral("Topping"));
        QCOMPARE(copy->getQty(), QStringLiteral("1"));

        ingredientClass recipe;
        recipe.setRecipe(QStringLiteral("Pie Crust"), QStringLiteral("1"));
        // Both the row and the raw quantity are set behind the setter's back. The clone calls
        // setRecipe again, which turns 1-2 into "1 to 2" and leaves the name row at its start
        // value 0.
        recipe.setName(5);
        recipe.updateQty(QStringLiteral("1-2"));
        copy = recipe.clone();
        QCOMPARE(copy->getQty(), QStringLiteral("1 to 2"));
        QCOMPARE(copy->getName(), 0); // rows carry no meaning for a recipe line

        ingredientClass ingredient;
        ingredient.setIngredient(3, QStringLiteral("2"), 4, 5);
        copy = ingredient.clone();
        QCOMPARE(copy->getName(), 3);
        QCOMPARE(copy->getMeasure(), 4);
        QCOMPARE(copy->getPrep(), 5);
        copy->setName(9);
        QCOMPARE(ingredient.getName(), 3); // a copy shares nothing
    }

    // Types 0 and 4 lie just outside the range 1 to 3 and are ignored. A valid change touches the
    // type alone: the name row is still 2 and no label text appears.
    void setTypeAcceptsOnlyKnownKinds()
    {
        ingredientClass line;
        line.setIngredient(2, QStringLiteral("1"), 3, 4);
        line.setType(0);
        QCOMPARE(line.getIngredientType(), 1);
        line.setType(4);
        QCOMPARE(line.getIngredientType(), 1);
        line.setType(3);
        QCOMPARE(line.getIngredientType(), 3);
        QVERIFY(line.getLabel().isEmpty());
        QCOMPARE(line.getName(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_ingredientline)
#include "tst_ingredientline.moc"
