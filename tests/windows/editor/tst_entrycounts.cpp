// A count typed with the name in the editor's Ingredient field, or a portion's size typed
// after the name, with the shipped dictionaries: the row the editor stores is the row the
// import stores for the same words, and a number a name owns stays in the name.

#include "TestSupport.h"
#include "TypedRows.h"

#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/DictionaryAdditions.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/importer/IngredientLineParser.h"

#include <QtTest>

class tst_entrycounts : public QObject
{
    Q_OBJECT

    TempSupportFolders m_folders;

    // "quantity|unit|ingredient" as stored, the unit in the form its quantity takes, with
    // the Confirm Additions sheet answered with Add; empty when the row is not added (the
    // sheet refused a name).
    static QString stored(const IngredientEntryRules::Entry &entry)
    {
        recipeClass recipe;
        if (TypedRows::addAnsweringAdd(recipe, entry) != IngredientEntryRules::Outcome::Added)
            return QString();
        const ingredientClass &line = *recipe.getIngredient(0);
        return line.getQty() + QLatin1Char('|') + TypedRows::unitOf(line, line.getQty()) + QLatin1Char('|')
            + TypedRows::nameOf(line);
    }

private slots:
    void init()
    {
        QVERIFY(loadShippedDictionaries(m_folders.preferences()));
    }
    void cleanup() { TypedRows::dropDictionaries(); }

    void typedRow_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asImported"); // the import stores the same words alike

        // The count is the amount, in the languages the dictionaries and pages show.
        QTest::newRow("German count") << "" << "3 Eier" << "3||Eier" << true;
        QTest::newRow("Italian count") << "" << "2 uova" << "2||uova" << true;
        QTest::newRow("Polish count") << "" << "3 jajka" << "3||jajka" << true;
        QTest::newRow("German onions") << "" << "2 Zwiebeln" << "2||Zwiebeln" << true;
        QTest::newRow("count in words") << "" << "two eggs" << "2||eggs" << true;
        QTest::newRow("count after the name with its counter") << "" << "\u5375 2\u500B" << "2||\u5375" << true;
        QTest::newRow("count before a name the dictionary holds") << "" << "3 eggs" << "3||eggs" << true;
        QTest::newRow("count before words of the name") << "" << "2 ripe avocados" << "2||ripe avocados" << true;
        QTest::newRow("portion's size after the name") << "4" << "Schnitzel \u00E0 150 g" << "4 x 150|grams|Schnitzel"
                                                        << true;
        // A whole line typed in the Ingredient field, the Amount field empty: an amount
        // with a unit, a size, a portion's size or a part of the thing counted is the
        // amount, as the import reads the same words.
        QTest::newRow("count of a size in brackets") << "" << "4 (6-oz) steaks" << "4 (6-oz)||steaks" << true;
        QTest::newRow("count of a tin of a size")
            << "" << "1 400g tin chopped tomatoes" << "1 x 400 g|can|chopped tomatoes" << true;
        QTest::newRow("count of cans of a decimal-comma size")
            << "" << "2 14,5 oz cans tomatoes" << "2 x 14,5 oz|cans|tomatoes" << true;
        QTest::newRow("portion's size after the name, all in one field")
            << "" << "4 Schnitzel \u00E0 150 g" << "4 x 150|grams|Schnitzel" << true;
        QTest::newRow("unit run into its number") << "" << "10fl oz fish stock" << "10|fluid ounces|fish stock" << true;
        QTest::newRow("amount after the name, its unit run into its number")
            << "" << "fish stock 10fl oz" << "10|fluid ounces|fish stock" << true;
        QTest::newRow("amount after the name in a unit of two words")
            << "" << "fish stock 10 fl oz" << "10|fluid ounces|fish stock" << true;
        QTest::newRow("amount after the name") << "" << "Brown sugar 1 cup" << "1|cup|brown sugar" << true;
        QTest::newRow("amount in words with its unit") << "" << "one and a half cups flour" << "1-1/2|cups|flour"
                                                       << true;
        QTest::newRow("part of the thing counted") << "" << "Zest of one lemon" << "1||lemon" << true;
        // A count before a name that begins with a number, a package word agreeing with
        // the count: the count is the amount, the number the name's.
        QTest::newRow("count before a number the name owns")
            << "" << "6 100 Grand bars" << "6||100 Grand bars" << true;
        QTest::newRow("one before a number the name owns")
            << "" << "1 100 Grand bar" << "1||100 Grand bar" << true;
        // Words the import puts aside in the recipe's notes, where they size each thing
        // counted, stay in the typed row's amount (which has no note) and scale with the
        // count: the row is the import's otherwise.
        QTest::newRow("size beside the name, in one field") << "" << "1 1,5 kg chicken" << "1 x 1,5|kilograms|chicken"
                                                            << false;
        QTest::newRow("weight said to be about so, in one field") << "" << "3 onions ca. 150 g" << "3 (ca. 150 g)||onions"
                                                                  << false;
        QTest::newRow("size of each slice, in one field")
            << "" << "Sixteen \u00BE-inch bread slices" << "Sixteen x 3/4-inch|slices|bread" << false;

        // A number the name owns stays in the name.
        QTest::newRow("soft drink") << "" << "7 Up" << "||7 Up" << false;
        QTest::newRow("bar with a count") << "2" << "100 Grand bars" << "2||100 Grand bars" << true;
        QTest::newRow("name alone") << "" << "Schnitzel" << "||Schnitzel" << true;
        QTest::newRow("number inside the name") << "" << "Chinese 5 spice" << "||Chinese 5 spice" << false;
        // An escaped name is kept as typed, and the sheet still refuses a count in it.
        QTest::newRow("escaped count") << "" << "'3 Eier" << "" << false;
        // A size said to be about so stays in the amount, in brackets after the count.
        QTest::newRow("size said to be about so")
            << "2" << "Kalbs- oder Schweineschnitzel \u00E0 ca. 125 g" << "2 (\u00E0 ca. 125 g)||Kalbs- oder Schweineschnitzel"
            << false;
        QTest::newRow("weight said to be about so, the count in Amount")
            << "3" << "onions ca. 150 g" << "3 (ca. 150 g)||onions" << false;
        QTest::newRow("size of each slice, the count in words in Amount")
            << "Sixteen" << "\u00BE-inch bread slices" << "Sixteen x 3/4-inch|slices|bread" << false;
        // The measure a cup gives is what is taken, no size of one: as typed.
        QTest::newRow("cups after a count stay as typed") << "" << "1 1 1/2 cups flour" << "" << false;
    }
    void typedRow()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, expected);
        QFETCH(bool, asImported);
        QCOMPARE(stored({amount, ingredient, QString()}), expected);
        if (!asImported)
            return;
        const QString line = (amount + QLatin1Char(' ') + ingredient).trimmed();
        const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
        QCOMPARE(stored({parts.amount(), IngredientEntryRules::asFieldText(parts.ingredient),
                         IngredientEntryRules::asFieldText(parts.preparation)}),
                 expected);
    }

    // The cook's road: a line typed (or imported) once, its new name added at Confirm
    // Additions, then the same words typed whole again in the Ingredient field. The name
    // the dictionary now holds is still the thing counted, as the import reads it; a
    // number a name owns stays in it however often it is typed.
    void typedAgainOnceTheNameIsKnown_data()
    {
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("expected");

        QTest::newRow("German count") << "3 Eier" << "3||Eier";
        QTest::newRow("Italian count") << "2 uova" << "2||uova";
        QTest::newRow("Polish count") << "3 jajka" << "3||jajka";
        QTest::newRow("German onions") << "2 Zwiebeln" << "2||Zwiebeln";
        QTest::newRow("count after the name with its counter") << "\u5375 2\u500B" << "2||\u5375";
        QTest::newRow("potatoes with a counter")
            << "\u3058\u3083\u304C\u3044\u3082 3\u500B" << "3||\u3058\u3083\u304C\u3044\u3082";
        QTest::newRow("count in words") << "two eggs" << "2||eggs";
        QTest::newRow("count before a number the name owns") << "6 100 Grand bars" << "6||100 Grand bars";
        // A number the name owns stays in the name, the name once known as before.
        QTest::newRow("soft drink") << "7 Up" << "||7 Up";
        QTest::newRow("number inside the name") << "Chinese 5 spice" << "||Chinese 5 spice";
    }
    void typedAgainOnceTheNameIsKnown()
    {
        QFETCH(QString, ingredient);
        QFETCH(QString, expected);
        QCOMPARE(stored({QString(), ingredient, QString()}), expected);
        QCOMPARE(stored({QString(), ingredient, QString()}), expected);
    }

    // A count before one word the dictionary holds as a whole name counts it, whatever
    // the word's letters, as the import reads the line; a word that is only part of a
    // longer name, or a word a number names, keeps its number.
    void countBeforeAKnownName_data()
    {
        QTest::addColumn<QString>("known"); // added to the dictionary before typing
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("expected");

        QTest::newRow("German name added") << "Eier" << "3 Eier" << "3||Eier";
        QTest::newRow("Italian name added") << "uova" << "2 uova" << "2||uova";
        QTest::newRow("shipped name in the singular") << "" << "2 garlic" << "2||garlic";
        QTest::newRow("one of a name added") << "Ei" << "1 Ei" << "1||Ei";
        QTest::newRow("word of a longer name only") << "Musketeers bar" << "3 Musketeers" << "||3 Musketeers";
        QTest::newRow("a word a number names") << "spice" << "7 spice" << "";
    }
    void countBeforeAKnownName()
    {
        QFETCH(QString, known);
        QFETCH(QString, ingredient);
        QFETCH(QString, expected);
        if (!known.isEmpty())
            globals::theIngredients->add(known);
        QCOMPARE(stored({QString(), ingredient, QString()}), expected);
        const IngredientLineParser::Parts parts = IngredientLineParser::parse(ingredient);
        if (!expected.isEmpty())
            QCOMPARE(stored({parts.amount(), IngredientEntryRules::asFieldText(parts.ingredient),
                             IngredientEntryRules::asFieldText(parts.preparation)}),
                     expected);
    }
};

QTEST_MAIN(tst_entrycounts)
#include "tst_entrycounts.moc"
