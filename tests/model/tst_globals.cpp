/*
 * Checks the variables in globals that parts of the program share, and the one function that puts
 * them back to their start values. Because the variables outlive a single test, a test that
 * depends on start values calls resetToStartValues itself and does not rely on the order in which
 * tests run.
 */
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"

#include <QWidget>
#include <QtTest>

using namespace globals;

class tst_globals : public QObject
{
    Q_OBJECT
private slots:
    void startValues()
    {
        resetToStartValues();
        QCOMPARE(theRecipeListSize, 4999);
        QCOMPARE(itsFileExtension, QStringLiteral(".cvbook"));
        QVERIFY(FileDisplayName.isEmpty());
        QVERIFY(theRecipeToEdit.isEmpty());
        QVERIFY(searchTitles && searchSources && searchNotes && searchIngredients && searchInstructions);
        QVERIFY(searchAllAtOnce);
        QVERIFY(!searchNutrition);
        QCOMPARE(lastSearchedRecipe, -1);
        QVERIFY(searchString.isEmpty());
        QCOMPARE(theShoppingListHeight, 100);
        QCOMPARE(shoppingListNumExtras, 0);
        QVERIFY(!shoppingListOpen);
        // With 5000 places, index 4999 is the last valid one, which is why the next test writes
        // and checks exactly that place. The extras likewise end at 499.
        QCOMPARE(addListRecipes.size(), size_t(5000));
        QVERIFY(shoppingListRecipes.isEmpty());
        QVERIFY(shoppingListScaling.isEmpty());
        QCOMPARE(shoppingListExtras.size(), size_t(500));
        QVERIFY(thePageSetup.isEmpty());
        QVERIFY(!theIngredients && !theRecipes && !theCourses);
    }

    void resetClearsEveryHandOver()
    {
        theIngredients = std::make_shared<ingredientList>();
        searchNutrition = true;
        searchTitles = false;
        lastSearchedRecipe = 12;
        addListRecipes[4999] = QStringLiteral("Pie");
        shoppingListRecipes = QStringList{QStringLiteral("Pie")};
        shoppingListScaling = QList<float>{2.0f};
        shoppingListIngredients.push_back(std::make_shared<ingredientClass>());
        shoppingListExtras[499] = QStringLiteral("milk");
        theShoppingListHeight = 900;
        errorCode = 40;
        // The widget is still alive when the reset runs, so the null check at the end proves that
        // the reset let go of it.
        QWidget w;
        theFocusedWidget = &w;

        resetToStartValues();
        QVERIFY(!theIngredients);
        QVERIFY(!searchNutrition);
        QVERIFY(searchTitles);
        QCOMPARE(lastSearchedRecipe, -1);
        QVERIFY(addListRecipes[4999].isEmpty());
        QVERIFY(shoppingListRecipes.isEmpty());
        QVERIFY(shoppingListScaling.isEmpty());
        QVERIFY(shoppingListIngredients.empty());
        QVERIFY(shoppingListExtras[499].isEmpty());
        QCOMPARE(theShoppingListHeight, 100);
        QCOMPARE(errorCode, 0);
        QVERIFY(theFocusedWidget.isNull());
    }

    // The pointer must turn null by itself when the widget is destroyed at the end of the inner
    // block, with no reset in between.
    void focusedWidgetForgetsAClosedControl()
    {
        {
            QWidget w;
            theFocusedWidget = &w;
            QVERIFY(!theFocusedWidget.isNull());
        }
        QVERIFY(theFocusedWidget.isNull());
    }
};

// Widgets are created here, so a full QApplication is needed; a guiless main would abort on the
// first QWidget.
QTEST_MAIN(tst_globals)
#include "tst_globals.moc"
