// The editor's Amount and Ingredient fields with the shipped dictionaries: what the add
// rule stores for an amount typed as a cook writes it, and how the stored line is
// written at the scales a cook picks, each written form reading back as its quantity.

#include "TestSupport.h"
#include "TypedRows.h"

#include "model/AmountGrammar.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/DictionaryAdditions.h"
#include "windows/editor/IngredientEntryRules.h"

#include <QtTest>

class tst_amountfield : public QObject
{
    Q_OBJECT

    TempSupportFolders m_folders;

    // "quantity|unit|ingredient" as stored (the unit by its singular; "|preparation" after
    // it when the line has one), then the line's
    // amount written at 2, 1/2, 3/2 and 7/2; empty when nothing is stored.
    static QStringList added(const QString &amount, const QString &ingredient)
    {
        recipeClass recipe;
        if (TypedRows::addAnsweringAdd(recipe, {amount, ingredient, QString()}) != IngredientEntryRules::Outcome::Added)
            return {};
        const ingredientClass &line = *recipe.getIngredient(0);
        QStringList fields{line.getQty(), TypedRows::unitOf(line, QStringLiteral("1")), TypedRows::nameOf(line)};
        if (line.getPrep() >= 0)
            fields << TypedRows::prepOf(line);
        QStringList out{fields.join(QLatin1Char('|'))};
        for (const auto &[num, den] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}, std::pair{7, 2}})
            out << TypedRows::scaledAt(line, num, den);
        return out;
    }

private slots:
    void init()
    {
        QVERIFY(loadShippedDictionaries(m_folders.preferences()));
    }
    void cleanup() { TypedRows::dropDictionaries(); }

    void typedAndScaled_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QStringList>("expected"); // stored, then at 2, 1/2, 3/2, 7/2
        // Numbers in words are stored in digits.
        QTest::newRow("one and a half cups")
            << "one and a half cups" << "flour"
            << QStringList{"1-1/2|cup|flour", "3", "3/4", "2-1/4", "5-1/4"};
        QTest::newRow("half a") << "Half a" << "lemon" << QStringList{"1/2||lemon", "1", "1/4", "3/4", "1-3/4"};
        // Lone marks: the unit decides.
        QTest::newRow("1,250 kg") << "1,250 kg" << "flour"
                                  << QStringList{"1,250|kilogram|flour", "2,5", "0,625", "1,875", "4,375"};
        QTest::newRow("1.000 g") << "1.000 g" << "flour"
                                 << QStringList{"1.000|gram|flour", "2000", "500", "1500", "3500"};
        // What always read so reads so still.
        QTest::newRow("a plain amount") << "2 cups" << "flour" << QStringList{"2|cup|flour", "4", "1", "3", "7"};
        QTest::newRow("a decimal comma") << "1,5 kg" << "flour"
                                         << QStringList{"1,5|kilogram|flour", "3", "0,75", "2,25", "5,25"};
        // What reads two ways is shown as written, said to be unscaled.
        QTest::newRow("a mixed number that lost its blank")
            << "2-21/2 pounds" << "beef stew meat"
            << QStringList{"2-21/2|pound|beef stew meat", "2-21/2 (not scaled)", "2-21/2 (not scaled)", "2-21/2 (not scaled)",
                           "2-21/2 (not scaled)"};
        // One amount in two units: stored in the larger.
        QTest::newRow("1 lb 8 oz") << "1 lb 8 oz" << "beef stew meat"
                                   << QStringList{"1-1/2|pound|beef stew meat", "3", "3/4", "2-1/4", "5-1/4"};
        // A second measure scales with the first; the line's unit is the second's, in
        // one word or several: fluid ounces stay fluid ounces.
        QTest::newRow("100g/3\u00BDoz") << "100g/3\u00BDoz" << "butter"
                                       << QStringList{"100g/3-1/2|ounce|butter", "200 g / 7", "50 g / 1-3/4",
                                                      "150 g / 5-1/4", "350 g / 12-1/4"};
        QTest::newRow("300ml/11fl oz") << "300ml/11fl oz" << "milk"
                                       << QStringList{"300ml/11|fluid ounce|milk", "600 ml / 22", "150 ml / 5-1/2",
                                                      "450 ml / 16-1/2", "1050 ml / 38-1/2"};
        QTest::newRow("5 ml / 1 tsp as before") << "5 ml / 1 tsp" << "salt"
                                                << QStringList{"5 ml / 1|teaspoon|salt", "10 ml / 2", "2-1/2 ml / 1/2",
                                                               "7-1/2 ml / 1-1/2", "17-1/2 ml / 3-1/2"};
        // A second measure in brackets stays in the amount, which has no unit of the
        // line then, and scales with the first.
        QTest::newRow("Scant 2/3 cup (60g)") << "Scant 2/3 cup (60g)" << "rolled oats"
            << QStringList{"Scant 2/3 cup (60g)||rolled oats", "Scant 1-1/3 cups (120 g)", "Scant 1/3 cup (30 g)",
                           "Scant 1 cup (90 g)", "Scant 2-1/3 cups (210 g)"};
        QTest::newRow("1 can (4 ounces): the size of one can") << "1 can (4 ounces)" << "green chiles"
            << QStringList{"1 can (4 ounces)||green chiles", "2 cans (4 ounces)", "1/2 can (4 ounces)",
                           "1-1/2 cans (4 ounces)", "3-1/2 cans (4 ounces)"};
        // A unit in several words that the dictionary holds written out.
        QTest::newRow("3 c. de sopa") << "3 c. de sopa" << "tomato paste"
                                      << QStringList{"3|tablespoon|tomato paste", "6", "1-1/2", "4-1/2", "10-1/2"};
        QTest::newRow("scant kept") << "Scant 2/3 cup" << "rolled oats"
                                    << QStringList{"Scant 2/3|cup|rolled oats", "Scant 1-1/3", "Scant 1/3", "Scant 1",
                                                   "Scant 2-1/3"};
        // Number agreement: one tin of a size, a count of a decimal size.
        // The package word typed at the head of the name is the unit, as imported.
        QTest::newRow("1 400g tin") << "1 400g" << "tin chopped tomatoes"
                                    << QStringList{"1 x 400 g|can|chopped tomatoes", "2 x 400 g", "1/2 x 400 g",
                                                   "1-1/2 x 400 g", "3-1/2 x 400 g"};
        QTest::newRow("1 400g tin, the word in Amount")
            << "1 400g tin" << "chopped tomatoes"
            << QStringList{"1 x 400g|can|chopped tomatoes", "2 x 400g", "1/2 x 400g", "1-1/2 x 400g", "3-1/2 x 400g"};
        // A unit run into its number is the line's unit, as the import parts it; a range
        // across a thousand is one range in the smaller unit.
        QTest::newRow("400g") << "400g" << "flour" << QStringList{"400|gram|flour", "800", "200", "600", "1400"};
        QTest::newRow("1/2tsp") << "1/2tsp" << "salt" << QStringList{"1/2|teaspoon|salt", "1", "1/4", "3/4", "1-3/4"};
        QTest::newRow("800g-1kg") << "800g-1kg" << "flour"
                                  << QStringList{"800 to 1000|gram|flour", "1600 to 2000", "400 to 500", "1200 to 1500",
                                                 "2800 to 3500"};
        // "\u00E0" after a count: the size of each where the far number is many times the
        // count; a range where the ends lie close, as the pages write it.
        QTest::newRow("4 \u00E0 150 g") << "4 \u00E0 150 g" << "Schnitzel"
                                        << QStringList{"4 x 150|gram|Schnitzel", "8 x 150", "2 x 150", "6 x 150",
                                                       "14 x 150"};
        QTest::newRow("2 \u00E0 30 cl") << "2 \u00E0 30 cl" << "cr\u00E8me"
                                        << QStringList{"2 x 30|centiliter|cr\u00E8me", "4 x 30", "1 x 30", "3 x 30",
                                                       "7 x 30"};
        QTest::newRow("1 \u00E0 2 c. \u00E0 caf\u00E9") << "1 \u00E0 2 c. \u00E0 caf\u00E9" << "miel"
                                        << QStringList{"1 \u00E0 2|teaspoon|miel", "2 \u00E0 4", "1/2 \u00E0 1",
                                                       "1-1/2 \u00E0 3", "3-1/2 \u00E0 7"};
        QTest::newRow("2 \u00E0 3") << "2 \u00E0 3" << "blokjes tofu"
                                    << QStringList{"2 \u00E0 3||blokjes tofu", "4 \u00E0 6", "1 \u00E0 1-1/2",
                                                   "3 \u00E0 4-1/2", "7 \u00E0 10-1/2"};
        QTest::newRow("50 \u00E0 100 g") << "50 \u00E0 100 g" << "sucre"
                                         << QStringList{"50 \u00E0 100|gram|sucre", "100 \u00E0 200", "25 \u00E0 50",
                                                        "75 \u00E0 150", "175 \u00E0 350"};
        QTest::newRow("2 14,5 oz cans") << "2 14,5 oz" << "cans tomatoes"
                                        << QStringList{"2 x 14,5 oz|can|tomatoes", "4 x 14,5 oz", "1 x 14,5 oz",
                                                       "3 x 14,5 oz", "7 x 14,5 oz"};
        // A count before a name that begins with a number stays in digits.
        QTest::newRow("6 100 Grand bars") << "6" << "100 Grand bars"
                                          << QStringList{"6||100 Grand bars", "12", "3", "9", "21"};
        QTest::newRow("4 (6-oz) steaks") << "4 (6-oz)" << "steaks"
                                         << QStringList{"4 (6-oz)||steaks", "8 (6-oz)", "2 (6-oz)", "6 (6-oz)", "14 (6-oz)"};
        // A size: one piece of it, or a count of pieces where a plural follows.
        QTest::newRow("3-inch cinnamon stick") << "3-inch" << "Ceylon cinnamon stick"
                                               << QStringList{"3-inch||Ceylon cinnamon stick", "2 3-inch", "1/2 3-inch",
                                                              "1-1/2 3-inch", "3-1/2 3-inch"};
        QTest::newRow("8 1/2-inch slices") << "8 1/2-inch" << "slices baguette"
                                           << QStringList{"8 x 1/2-inch|slice|baguette", "16 x 1/2-inch",
                                                          "4 x 1/2-inch", "12 x 1/2-inch", "28 x 1/2-inch"};
        // The piece word after the size is the line's unit, as imported and as typed in
        // Amount.
        QTest::newRow("1 1/2-inch piece") << "1 1/2-inch" << "piece ginger"
                                          << QStringList{"1-1/2-inch|piece|ginger", "2 x 1-1/2-inch", "1/2 x 1-1/2-inch",
                                                         "1-1/2 x 1-1/2-inch", "3-1/2 x 1-1/2-inch"};
        // The same with the piece word typed in Amount, the unit's place: a plural after
        // the size counts the pieces, the size stays with the count and never scales; the
        // count is written with the times sign, so that it never runs into the size's
        // fraction as one mixed number.
        QTest::newRow("8 1/2-inch slices, the word in Amount")
            << "8 1/2-inch slices" << "baguette"
            << QStringList{"8 1/2-inch|slice|baguette", "16 x 1/2-inch", "4 x 1/2-inch", "12 x 1/2-inch", "28 x 1/2-inch"};
        QTest::newRow("10 1/2-inch slices, the word in Amount")
            << "10 1/2-inch slices" << "cheddar cheese"
            << QStringList{"10 1/2-inch|slice|cheddar cheese", "20 x 1/2-inch", "5 x 1/2-inch", "15 x 1/2-inch",
                           "35 x 1/2-inch"};
        QTest::newRow("1 1/2-inch piece, the word in Amount")
            << "1 1/2-inch piece" << "ginger"
            << QStringList{"1-1/2-inch|piece|ginger", "2 x 1-1/2-inch", "1/2 x 1-1/2-inch", "1-1/2 x 1-1/2-inch",
                           "3-1/2 x 1-1/2-inch"};
        // A package word with a link after it is the name's, in every language whose link
        // the grammar knows; without one it is the line's unit.
        QTest::newRow("15 oz can") << "15 oz" << "can tomatoes"
                                   << QStringList{"15 oz|can|tomatoes", "2 x 15 oz", "1/2 x 15 oz", "1-1/2 x 15 oz",
                                                  "3-1/2 x 15 oz"};
        QTest::newRow("bag of") << "500 g" << "bag of rice"
                                << QStringList{"500|gram|bag of rice", "1000", "250", "750", "1750"};
        QTest::newRow("bag di") << "500 g" << "bag di riso"
                                << QStringList{"500|gram|bag di riso", "1000", "250", "750", "1750"};
        QTest::newRow("Bag De, capitals") << "500 g" << "Bag De arroz"
                                << QStringList{"500|gram|Bag De arroz", "1000", "250", "750", "1750"};
        // The part of what is counted is the preparation, the count the amount.
        QTest::newRow("juice of 2") << "juice of 2" << "lemon" << QStringList{"2||lemon|juice", "4", "1", "3", "7"};
        QTest::newRow("Zest of one") << "Zest of one" << "orange"
                                     << QStringList{"1||orange|zest", "2", "1/2", "1-1/2", "3-1/2"};
        // Words without a number stay as typed; what reads two ways is said unscaled.
        QTest::newRow("to taste") << "to taste" << "salt" << QStringList{"to|taste|salt", "to", "to", "to", "to"};
        QTest::newRow("4-ish") << "4-ish" << "eggs"
                               << QStringList{"4-ish||eggs", "4-ish (not scaled)", "4-ish (not scaled)",
                                              "4-ish (not scaled)", "4-ish (not scaled)"};
    }
    void typedAndScaled()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QStringList, expected);
        QCOMPARE(added(amount, ingredient), expected);
    }

    // The Amount field completes a unit's first name, its singular, whatever the number
    // before it; the line added from the field lists the unit in the form its number
    // takes as the page reads it ("1.000 g" a thousand grams).
    void completedAndListed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("ingredient");
        QTest::newRow("a thousand grams") << "1.000 g" << "1.000 gram" << "grams" << "flour";
        QTest::newRow("one gram") << "1 g" << "1 gram" << "gram" << "yeast";
        QTest::newRow("a decimal comma of kilograms") << "1,5 k" << "1,5 kilogram" << "kilograms" << "flour";
        QTest::newRow("a lone mark of kilograms") << "1,250 k" << "1,250 kilogram" << "kilograms" << "flour";
        QTest::newRow("half a cup") << "1/2 c" << "1/2 cup" << "cup" << "milk";
        QTest::newRow("two cups") << "2 c" << "2 cup" << "cups" << "milk";
        // One piece of a size: its number is the size's, the piece one.
        QTest::newRow("one piece of a size") << "1 1/2-inch pie" << "1 1/2-inch piece" << "piece" << "ginger";
        QTest::newRow("a piece of a size, typed whole") << "1 1/2-inch piece" << "" << "piece" << "ginger";
        QTest::newRow("slices of a size, typed whole") << "8 1/2-inch slices" << "" << "slices" << "baguette";
    }
    void completedAndListed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        QFETCH(QString, listed);
        QFETCH(QString, ingredient);
        QCOMPARE(IngredientEntryRules::completeAmount(typed).value_or(QString()), completed);
        const QString field = completed.isEmpty() ? typed : completed;
        recipeClass recipe;
        QCOMPARE(IngredientEntryRules::addLine(recipe, {field, ingredient, QString()}, {}),
                 IngredientEntryRules::Outcome::Added);
        QCOMPARE(RecipeScaling::unitShown(*recipe.getIngredient(0)), listed);
    }
};

QTEST_MAIN(tst_amountfield)
#include "tst_amountfield.moc"
