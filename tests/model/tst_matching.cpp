/*
 * Checks how recipeClass answers three yes/no questions: whether a search word occurs in its
 * texts, whether a course filter fits it, and whether its instructions mention its ingredients.
 * Recipe lines hold row numbers into the shared dictionaries in globals, so a name is found only
 * through the dictionary entry its row points at. Qt Test runs init() and cleanup() around every
 * data row as well as every plain test, so each starts from the same small dictionaries and may
 * change them freely. The tests use fixed row numbers and so depend on the order in which init()
 * adds its entries.
 */
#include "FreshGlobals.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <QtTest>

using namespace globals;

// Search words, course filters and the instructions check on one recipe.
class tst_matching : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        freshDictionaries();
        theIngredients->init();
        theMeasurements->init();
        // The order matters: tests refer to zucchini as row 0 and flour as row 1. Adding a name
        // ahead of these would shift the rows and make those tests look at other ingredients.
        for (const char *n : {"zucchini", "flour", "olive oil", "extra virgin olive oil", "salt"})
            theIngredients->add(QLatin1String(n));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        thePreparations->add(QStringLiteral("julienned"));
    }
    // Runs after a failed test too, so changed dictionaries don't leak into the next one.
    void cleanup() { resetToStartValues(); }

    // Each word that should be found occurs in one kind of text only, so a failing row names the
    // text that is no longer searched. For example, "trace" is only in the nutrition values and
    // "crust" only in the title of the recipe used.
    void keywordSearchesEveryText_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("found");
        QTest::newRow("empty word") << "" << true;
        QTest::newRow("title part") << "PIE" << true;
        QTest::newRow("serves") << "dozen" << true;
        QTest::newRow("prep time") << "overnight" << true;
        QTest::newRow("third course") << "brunch" << true;
        QTest::newRow("nutrient") << "trace" << true;
        QTest::newRow("other nutrients") << "zinc" << true;
        QTest::newRow("amount") << "1/2" << true;
        QTest::newRow("ingredient name") << "flour" << true;
        QTest::newRow("preparation") << "julienne" << true;
        QTest::newRow("unit, singular") << "cup" << true;
        // The line has the quantity "1/2" and is searched with the singular "cup", which doesn't
        // contain "cups".
        QTest::newRow("unit, plural") << "cups" << false;
        QTest::newRow("label") << "sauce" << true;
        QTest::newRow("recipe used") << "crust" << true;
        QTest::newRow("rating") << "5" << false;
        QTest::newRow("absent") << "walnut" << false;
    }
    void keywordSearchesEveryText()
    {
        QFETCH(QString, word);
        QFETCH(bool, found);
        recipeClass r;
        r.set(QStringLiteral("Apple Pie"), QStringLiteral("Dessert"), QString(), QStringLiteral("Brunch"),
              QString(), QStringLiteral("overnight"), QStringLiteral("a dozen"), QString(), QString(),
              QString(), 0);
        r.setNutrition({}, {}, {}, {}, {}, {}, QStringLiteral("trace"), {}, {}, {}, {}, {}, {}, {}, {},
                       QStringLiteral("zinc"));
        // Gives the "rating" row something to miss: no text of the recipe contains a 5, so finding
        // it would mean that the rating is searched.
        r.setRating(5);
        r.addIngredient(1, QStringLiteral("1/2"), 0, 0); // flour, cup, julienned
        r.addLabel(QStringLiteral("For the sauce:"), QString());
        r.addRecipe(QStringLiteral("Pie Crust"), QStringLiteral("1"));
        QCOMPARE(r.containsKeyword(word), found);
    }

    // Label and recipe lines keep rows 0, which mean nothing for them: the first
    // dictionary entries must not make them match.
    void labelAndRecipeLinesNameNoDictionaryEntry()
    {
        recipeClass r;
        r.addLabel(QStringLiteral("Topping"), QString());
        r.addRecipe(QStringLiteral("Pie Crust"), QString());
        QVERIFY(!r.containsKeyword(QStringLiteral("zucchini")));
        QVERIFY(!r.containsKeyword(QStringLiteral("cup")));
        QVERIFY(!r.containsKeyword(QStringLiteral("julienned")));
        // A real ingredient line with the same row 0 does match, which shows that the misses above
        // come from the kind of line and not from an absent entry.
        r.addIngredient(0, QString(), -1, -1);
        QVERIFY(r.containsKeyword(QStringLiteral("zucchini")));
    }

    // Ingredient row -2 stands for a deleted ingredient and is found by the word "deleted"; row -1
    // means no ingredient and adds no such text. The empty word still matches that recipe.
    void deletedIngredientMatchesTheMarker()
    {
        recipeClass r;
        r.addIngredient(-2, QString(), -1, -1);
        QVERIFY(r.containsKeyword(QStringLiteral("deleted")));
        recipeClass none;
        none.addIngredient(-1, QString(), -1, -1);
        QVERIFY(!none.containsKeyword(QStringLiteral("deleted")));
        QVERIFY(none.containsKeyword(QString()));
    }

    // The list search keeps each recipe's texts folded between keystrokes: every kind of
    // change must show in the next search.
    void preparedKeywordSeesEveryChange()
    {
        recipeClass r;
        r.set(QStringLiteral("Apple Pie"), QString(), QString(), QString(), QString(), QString(),
              QString(), QStringLiteral("Grandma"), QString(), QString(), 0);
        r.addIngredient(1, QStringLiteral("2"), 0, 0); // flour, cup, julienned
        // Passes a Keyword object instead of a plain string, which selects the overload for
        // prepared words.
        const auto has = [&r](const char *w) { return r.containsKeyword(recipeClass::Keyword(QLatin1String(w))); };
        QVERIFY(has("APPLE"));
        QVERIFY(has("Flour"));
        QVERIFY(has("grandma"));
        // The texts between the title and "Grandma" are empty, so joining them without a separator
        // would produce "apple piegrandma" and a false match.
        QVERIFY(!has("piegrandma")); // one text never runs into the next

        r.setTitle(QStringLiteral("Pear Tart"));
        QVERIFY(!has("apple"));
        QVERIFY(has("tart"));

        // The recipe itself isn't touched here: its line still holds row 1, and only the
        // dictionary entry behind it changes. Texts kept from the searches above must be noticed
        // as outdated all the same.
        theIngredients->update(1, QStringLiteral("spelt flour"));
        QVERIFY(has("spelt"));
        thePreparations->update(0, QStringLiteral("sifted"));
        QVERIFY(has("sifted"));
        theMeasurements->update(0, QStringLiteral("mug"), QStringLiteral("mugs"));
        QVERIFY(has("mug"));
        QVERIFY(!has("cup"));

        // The change goes through the line's pointer, past the recipe's own setters.
        r.getIngredient(0)->updateQty(QStringLiteral("7/8"));
        QVERIFY(has("7/8"));
        // Turning the line into a label must also drop its ingredient name from the search, hence
        // the miss for "spelt".
        r.getIngredient(0)->setLabel(QStringLiteral("For the glaze"), QString());
        QVERIFY(has("glaze"));
        QVERIFY(!has("spelt"));
        r.ingredientDeleted(0);
        r.deleteIngredient(0);
        QVERIFY(!has("glaze"));
        QVERIFY(has("")); // an empty word matches every recipe
    }

    // The search keeps each recipe's texts folded to UTF-8 character by character: for
    // every character that must be what Qt's own case folding gives (letters with case
    // outside the first plane included), so a word matches as QString::compare would.
    void foldingIsQtsCaseFolding()
    {
        for (char32_t c = 1; c < 0x20000; ++c) {
            // Surrogates are halves of a UTF-16 pair, not characters, and have no UTF-8 form of
            // their own.
            if (c >= 0xD800 && c < 0xE000)
                continue;
            // Above U+FFFF this gives a string of two UTF-16 units, so folding unit by unit would
            // fail here.
            const QString one = QString::fromUcs4(&c, 1);
            if (recipeClass::foldedBytes(one) != one.toCaseFolded().toUtf8())
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
        }
        const QString mixed = QStringLiteral("Crème BRÛLÉE, STRASSE und Straße, ΣΊΣΥΦΟΣ 🍋");
        QCOMPARE(recipeClass::foldedBytes(mixed), mixed.toCaseFolded().toUtf8());
        recipeClass r;
        r.setTitle(mixed);
        QVERIFY(r.containsKeyword(QStringLiteral("brûlée, strasse")));
        // The final sigma of the search word and the capital sigma of the title both fold to the
        // ordinary small sigma.
        QVERIFY(r.containsKeyword(QStringLiteral("σίσυφος")));
        // The sharp s isn't expanded to "ss", so only the first "STRASSE" of the title can match
        // "strasse".
        QVERIFY(!r.containsKeyword(QStringLiteral("strasse und strasse")));
    }

    void keywordWithoutDictionaries()
    {
        // Takes away what init() has just set up. The line's row 0 then leads to no name, while
        // the quantity is stored in the line and is still found. cleanup() resets a second time,
        // so resetting must be repeatable.
        resetToStartValues();
        recipeClass r;
        r.addIngredient(0, QStringLiteral("2"), 0, 0);
        QVERIFY(!r.containsKeyword(QStringLiteral("zucchini")));
        QVERIFY(r.containsKeyword(QStringLiteral("2")));
    }

    void courseFilter_data()
    {
        QTest::addColumn<QString>("course1");
        QTest::addColumn<QString>("course3");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("match");
        QTest::newRow("All, no courses") << "" << "" << "All" << true;
        QTest::newRow("empty filter") << "" << "" << "" << true;
        QTest::newRow("all lower case") << "" << "" << "all" << true;
        QTest::newRow("same course") << "Soup" << "" << "soup" << true;
        QTest::newRow("third course") << "" << "Salad" << "Salad" << true;
        // The filter needs only to occur within the course name, ignoring case.
        QTest::newRow("inside a longer name") << "Marinade/Sauce" << "" << "Sauce" << true;
        QTest::newRow("Dish") << "Side Dish" << "" << "Dish" << true;
        QTest::newRow("other course") << "Soup" << "" << "Dessert" << false;
    }
    void courseFilter()
    {
        QFETCH(QString, course1);
        QFETCH(QString, course3);
        QFETCH(QString, filter);
        QFETCH(bool, match);
        recipeClass r;
        r.itsCourse1 = course1;
        r.itsCourse3 = course3;
        QCOMPARE(r.containsCourse(filter), match);
    }

    void instructionsCheck_data()
    {
        QTest::addColumn<QStringList>("ingredients");
        QTest::addColumn<QString>("instructions");
        QTest::addColumn<bool>("mentioned");
        QTest::newRow("no lines") << QStringList() << "" << true;
        QTest::newRow("empty instructions") << QStringList{"flour"} << "" << false;
        QTest::newRow("mix all") << QStringList{"flour", "salt"} << "Mix all of the ingredients." << true;
        // "small" contains "all", which together with "ingredients" is enough, although flour is
        // never named.
        QTest::newRow("small counts as all") << QStringList{"flour"} << "Put the ingredients in a small bowl" << true;
        QTest::newRow("the rest") << QStringList{"flour"} << "Add the REST of the Ingredients" << true;
        // One of two words is found, which is enough; in the next row "oil" is one of four, which
        // isn't.
        QTest::newRow("half the words") << QStringList{"olive oil"} << "Heat the oil." << true;
        QTest::newRow("too few words") << QStringList{"extra virgin olive oil"} << "Heat the oil." << false;
        // A single unmentioned ingredient decides the result, even when a later one is mentioned.
        QTest::newRow("missing before mentioned")
            << QStringList{"salt", "olive oil"} << "Warm the olive oil." << false;
        QTest::newRow("named, any case") << QStringList{"flour", "salt"} << "Sift FLOUR with salt." << true;
    }
    void instructionsCheck()
    {
        QFETCH(QStringList, ingredients);
        QFETCH(QString, instructions);
        QFETCH(bool, mentioned);
        recipeClass r;
        // Names in the data rows must be among those init() adds, as the line stores the row that
        // find() returns.
        for (const QString &name : ingredients)
            r.addIngredient(theIngredients->find(name), QString(), -1, -1);
        r.itsInstructions = instructions;
        QCOMPARE(r.checkInstructions(), mentioned);
    }

    void instructionsCheckSkipsOtherLines()
    {
        recipeClass r;
        r.addLabel(QStringLiteral("Topping"), QString());
        r.addRecipe(QStringLiteral("Pie Crust"), QString());
        r.addIngredient(-1, QString(), -1, -1); // no ingredient: skipped
        r.itsInstructions = QStringLiteral("Bake.");
        // Neither "Topping" nor "Pie Crust" occurs in "Bake.", so this passes only if label and
        // recipe lines are left out of the check.
        QVERIFY(r.checkInstructions());
        r.addIngredient(-2, QString(), -1, -1); // the marker is tested like a name
        QVERIFY(!r.checkInstructions());
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_matching)
#include "tst_matching.moc"
