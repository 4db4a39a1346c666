// Ingredient lines of web pages and text files split into amount, unit, ingredient and
// preparation.

#include "TestSupport.h"

#include "model/globals.h"
#include "model/measurementClass.h"
#include "windows/importer/IngredientLineParser.h"

#include <QFile>
#include <QtTest>

namespace {

// The units the worked examples assume.
bool exampleUnit(const QString &unit)
{
    static const QStringList units = {"cup", "cups", "teaspoon", "teaspoons", "tablespoon", "tablespoons",
                                      "ounce", "ounces", "clove", "cloves"};
    return units.contains(unit, Qt::CaseInsensitive);
}

QString partsText(const IngredientLineParser::Parts &p)
{
    if (p.isLabel)
        return QStringLiteral("label ") + p.label;
    return QStringList{p.quantity, p.unit, p.ingredient, p.preparation}.join(QLatin1Char('|'));
}

} // namespace

class tst_ingredientlineparser : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts"); // quantity|unit|ingredient|preparation, or "label ..."

        // The rules' own examples.
        QTest::newRow("label") << "Frosting:" << "label Frosting:";
        QTest::newRow("amount and unit") << "2 cups flour" << "2|cups|flour|";
        QTest::newRow("mixed number") << "1 1/2 cups flour, sifted" << "1-1/2|cups|flour|sifted";
        QTest::newRow("fraction") << "1/2 teaspoon sugar" << "1/2|teaspoon|sugar|";
        QTest::newRow("range") << "1-2 cups water" << "1-2|cups|water|";
        QTest::newRow("two numbers multiply") << "2 8 ounce packages cream cheese" << "16|ounce|packages cream cheese|";
        QTest::newRow("package in parentheses") << "2 (16 ounce) cans tomatoes" << "32|ounce|cans tomatoes|";
        QTest::newRow("package and preparation") << "1 (15 ounce) can black beans, rinsed and drained"
                                                 << "15|ounce|can black beans|rinsed and drained";
        QTest::newRow("unknown unit in parentheses") << "1 cup (2 sticks) butter" << "1 cup||2 sticks butter|";
        QTest::newRow("long amount before parentheses") << "2 cups chicken broth (or water)"
                                                        << "2 cups||chicken broth|or water";
        QTest::newRow("no unit") << "3 eggs" << "3||eggs|";
        QTest::newRow("unknown unit joins the ingredient") << "2 large eggs, beaten" << "2||large eggs|beaten";
        QTest::newRow("first comma splits") << "3 tablespoons butter, melted, divided"
                                            << "3|tablespoons|butter|melted, divided";
        QTest::newRow("double dash") << "2 cups flour -- sifted" << "2|cups|flour|sifted";
        QTest::newRow("semicolon") << "4 cloves garlic; minced" << "4|cloves|garlic|minced";
        QTest::newRow("or to taste is a preparation") << "1 teaspoon pepper, or to taste"
                                                      << "1|teaspoon|pepper|or to taste";
        QTest::newRow("one word") << "paprika" << "||paprika|";
        QTest::newRow("to taste") << "pepper to taste" << "||pepper|to taste";
        QTest::newRow("pinch") << "a pinch of nutmeg" << "pinch||a of nutmeg|";
        QTest::newRow("dash") << "1 dash hot sauce" << "dash||1 hot sauce|";
        QTest::newRow("smidge") << "1 smidge nutmeg" << "smidge||1 nutmeg|";
        QTest::newRow("pinch beats dash inside a word") << "1 pinch dashi powder" << "pinch||1 dashi powder|";

        // Labels.
        QTest::newRow("a number makes no label") << "For 2 people:" << "For 2||people:|";
        QTest::newRow("a number with its colon is no number") << "Serves 4:" << "label Serves 4:";

        // Unicode fractions, as decoded pages and modern files write them.
        QTest::newRow("vulgar fraction") << "½ cup sugar" << "1/2|cup|sugar|";
        QTest::newRow("vulgar fraction after a number") << "1½ cups flour" << "1-1/2|cups|flour|";
        QTest::newRow("vulgar fraction after a blank") << "2 ¾ cups milk, warm" << "2-3/4|cups|milk|warm";
        QTest::newRow("fraction slash") << "1⁄3 cup oil" << "1/3|cup|oil|";
        QTest::newRow("vulgar fraction before a word") << "¼cup honey" << "1/4|cup|honey|";

        // Parentheses out of order: only a "(" before the first ")" makes a package size.
        QTest::newRow("a ')' without '('") << "2 cups flour)" << "2|cups|flour)|";
        QTest::newRow("a ')' before the '('") << "1) 2 cups flour (sifted" << "||1) 2 cups flour (sifted|";

        // Products.
        QTest::newRow("decimal product") << "1.5 (5 ounce) cans tuna" << "7.5|ounce|cans tuna|";
        QTest::newRow("fraction times package") << "1/2 (8 ounce) package cream cheese"
                                                << "4|ounce|package cream cheese|";

        // Blanks and words that are no amounts.
        QTest::newRow("tabs") << "2\tcups\tflour" << "2|cups|flour|";
        QTest::newRow("three blanks leave an empty word") << "2   cups flour" << "2||cups flour|";
        QTest::newRow("an amount alone") << "3" << "3|||";
        QTest::newRow("a mixed number alone") << "2 1/2" << "2-1/2|||";
        QTest::newRow("an amount and a unit alone") << "2 cups" << "2|cups||";
        QTest::newRow("a word with a dash is no range") << "low-fat milk" << "||low-fat milk|";
        QTest::newRow("a word with a slash is no fraction") << "half/half cream" << "||half/half cream|";
        QTest::newRow("the first word stays in the ingredient") << "fresh parsley, chopped"
                                                               << "||fresh parsley|chopped";
        QTest::newRow("letter case of units") << "2 CUPS Flour" << "2|CUPS|Flour|";

        // The quantity a line begins with is read as every amount is read: a range
        // however it is joined, a mixed number before a range, a decimal comma.
        QTest::newRow("range with an en dash") << "2\u20133 cloves garlic" << "2\u20133|cloves|garlic|";
        QTest::newRow("range with an em dash") << "2\u20143 cloves garlic" << "2\u20143|cloves|garlic|";
        QTest::newRow("range with blanks round the dash") << "2 - 3 cloves garlic" << "2 - 3|cloves|garlic|";
        QTest::newRow("range with to") << "2 to 3 tablespoons oil" << "2 to 3|tablespoons|oil|";
        QTest::newRow("range with or") << "2 or 3 garlic cloves" << "2 or 3||garlic cloves|";
        QTest::newRow("mixed number before a range") << "1 1/2 - 2 cups broth" << "1-1/2 - 2|cups|broth|";
        QTest::newRow("vulgar fraction before an en dash") << "1\u00BD\u20132 cups broth"
                                                           << "1-1/2\u20132|cups|broth|";
        QTest::newRow("decimal comma") << "1,5 cups flour" << "1,5|cups|flour|";
        QTest::newRow("decimal comma times package") << "1,5 (5 ounce) cans tuna" << "7.5|ounce|cans tuna|";
        QTest::newRow("a range is no factor") << "2-3 8 ounce packages cream cheese"
                                             << "2-3||8 ounce packages cream cheese|";
        QTest::newRow("a number run into a word that is no unit") << "7up soda" << "||7up soda|";
        QTest::newRow("no-break space") << "2\u00A0cups flour" << "2|cups|flour|";
        QTest::newRow("narrow no-break space") << "1\u202F1/2 cups flour" << "1-1/2|cups|flour|";

        // A count and its size joined by a times sign stay the amount as typed, the
        // count the page scales and the size it keeps ("1 x 400 g", twice over
        // "2 x 400 g"); the size's unit is the amount's, and the word after it the unit.
        QTest::newRow("times sign") << "2 x 16 ounce cans tomatoes" << "2 x 16 ounce||cans tomatoes|";
        QTest::newRow("capital times sign") << "2 X 16 ounce cans tomatoes" << "2 X 16 ounce||cans tomatoes|";
        QTest::newRow("multiplication sign") << "2 \u00D7 16 ounce cans tomatoes"
                                             << "2 \u00D7 16 ounce||cans tomatoes|";
        QTest::newRow("times sign joined to both") << "2x16 ounce cans tomatoes" << "2x16 ounce||cans tomatoes|";
        QTest::newRow("times sign joined to the size") << "2 x16 ounce cans tomatoes" << "2 x16 ounce||cans tomatoes|";
        QTest::newRow("times sign and a preparation") << "1,5 x 5 ounce cans tuna, drained"
                                                      << "1,5 x 5 ounce||cans tuna|drained";
        QTest::newRow("fraction times a size") << "1/2 x 8 ounce package cream cheese"
                                               << "1/2 x 8 ounce||package cream cheese|";
        QTest::newRow("a size whose unit is unknown") << "2 x 400 large cans tomatoes"
                                                      << "2 x 400||large cans tomatoes|";
        QTest::newRow("a range keeps its size") << "2-3 x 16 ounce cans tomatoes"
                                                << "2-3 x 16 ounce||cans tomatoes|";
        QTest::newRow("a unit after the size") << "1 x 16 ounce cup yogurt" << "1 x 16 ounce|cup|yogurt|";
        QTest::newRow("a range of sizes") << "1 x 14-16 ounce cup yogurt" << "1 x 14-16 ounce|cup|yogurt|";
        QTest::newRow("an x that begins a word") << "3 x-large eggs" << "3||x-large eggs|";

        // What the amount rule leaves as written beside the number stays whole in the
        // amount, never in the ingredient's name.
        QTest::newRow("a times sign run into the count") << "2x eggs" << "2x||eggs|";
        QTest::newRow("a times sign and no size") << "2 x large eggs" << "2 x||large eggs|";
        QTest::newRow("words before the number") << "about 2 cups beans" << "about 2|cups|beans|";
        QTest::newRow("an abbreviation before the number") << "approx. 1/2 cup milk, warm"
                                                          << "approx. 1/2|cup|milk|warm";
        QTest::newRow("words before a range") << "up to 2-3 tablespoons oil" << "up to 2-3|tablespoons|oil|";
        QTest::newRow("words before a number, then no unit") << "juice of 2 lemons" << "juice of 2||lemons|";
        QTest::newRow("a range of three") << "2-3-4 cloves garlic" << "2-3-4|cloves|garlic|";
        QTest::newRow("a range of three with to") << "2 to 3 to 4 cloves garlic" << "2 to 3 to 4|cloves|garlic|";
        // A fraction with blanks round its bar is a fraction, written as the others are.
        QTest::newRow("a fraction with blanks round its bar") << "1 / 2 cup butter" << "1/2|cup|butter|";
        QTest::newRow("a size joined by a dash") << "2 8-ounce packages cream cheese"
                                                 << "2 8-ounce||packages cream cheese|";
        QTest::newRow("a number with a sign") << "-1 cup flour" << "-1|cup|flour|";
        // Words with other marks before a number are a name; so are words before a number
        // that nothing follows.
        QTest::newRow("a name, a comma, a count") << "Eggs, 2 large" << "||Eggs|2 large";
        QTest::newRow("a name and its count") << "Eggs 2" << "||Eggs 2|";
        QTest::newRow("a name and its amount") << "Flour 2 cups" << "||Flour 2 cups|";
        QTest::newRow("words before a number to taste") << "about 1 teaspoon salt, or to taste"
                                                        << "about 1|teaspoon|salt|or to taste";
    }
    void parse()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        QCOMPARE(partsText(IngredientLineParser::parse(line, exampleUnit)), parts);
    }

    // A count times a size is one amount however the sign is written, and the editor's
    // Amount field gets it with the unit after it.
    void aCountTimesASizeKeepsItsCount()
    {
        for (const char *times : {"2 x 16 ounce", "2 \u00D7 16 ounce", "2 X 16 ounce"}) {
            const QString count = QString::fromUtf8(times);
            const IngredientLineParser::Parts p =
                IngredientLineParser::parse(count + QStringLiteral(" cup tomatoes, drained"), exampleUnit);
            QCOMPARE(partsText(p), count + QStringLiteral("|cup|tomatoes|drained"));
            QCOMPARE(p.amount(), count + QStringLiteral(" cup"));
        }
    }

    void theAmountFieldGetsQuantityAndUnit()
    {
        QCOMPARE(IngredientLineParser::parse(QStringLiteral("1 1/2 cups flour"), exampleUnit).amount(),
                 QStringLiteral("1-1/2 cups"));
        QCOMPARE(IngredientLineParser::parse(QStringLiteral("3 eggs"), exampleUnit).amount(), QStringLiteral("3"));
        QCOMPARE(IngredientLineParser::parse(QStringLiteral("1 cup (2 sticks) butter"), exampleUnit).amount(),
                 QStringLiteral("1 cup"));
    }

    // With the units dictionary the program ships, as a user's first import meets it.
    void withTheShippedUnits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        QTest::newRow("alternate name") << "2 tbsp olive oil" << "2|tbsp|olive oil|";
        QTest::newRow("size as unit") << "2 large eggs, beaten" << "2|large|eggs|beaten";
        QTest::newRow("can") << "1 (14 oz) can coconut milk" << "14|oz|can coconut milk|";
        QTest::newRow("grams") << "250 g butter, softened" << "250|g|butter|softened";
        QTest::newRow("decimal comma and a symbol") << "1,5 kg flour" << "1,5|kg|flour|";
        QTest::newRow("thousands") << "1,500 g flour" << "1,500|g|flour|";
        QTest::newRow("litre symbol") << "1 l water" << "1|l|water|";
        QTest::newRow("millilitres") << "250 ml milk" << "250|ml|milk|";
        QTest::newRow("a symbol run into the number") << "500g flour" << "500|g|flour|";
        QTest::newRow("en dash and cloves") << "2\u20133 cloves garlic, minced" << "2\u20133|cloves|garlic|minced";
        QTest::newRow("a size first") << "1-inch piece ginger, grated" << "1-inch|piece|ginger|grated";
        QTest::newRow("package with a symbol") << "2 (400 g) cans tomatoes" << "800|g|cans tomatoes|";
        QTest::newRow("count times a size") << "2 x 400 g cans tomatoes" << "2 x 400 g|cans|tomatoes|";
        QTest::newRow("count times a size run into its symbol") << "2 x 400g cans tomatoes"
                                                                 << "2 x 400g|cans|tomatoes|";
        QTest::newRow("multiplication sign and millilitres") << "4 \u00D7 250 ml cartons cream, chilled"
                                                             << "4 \u00D7 250 ml||cartons cream|chilled";
        QTest::newRow("a range of three and cloves") << "2-3-4 cloves garlic" << "2-3-4|cloves|garlic|";
        QTest::newRow("a can of a size") << "1 x 400 g can coconut milk" << "1 x 400 g|can|coconut milk|";
        QTest::newRow("a tin of a size") << "1 x 400g tin chickpeas, drained" << "1 x 400g|tin|chickpeas|drained";
        QTest::newRow("about, then a symbol") << "about 250 g butter" << "about 250|g|butter|";
    }
    void withTheShippedUnits()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        TempSupportFolders folders;
        const QString name = QStringLiteral("Cardovelle Measurements.cvbook");
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("../../data/Cardovelle Support Files/") + name),
                            folders.preferences() + QLatin1Char('/') + name));
        globals::theMeasurements = std::make_shared<measurementClass>();
        QVERIFY(globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        QCOMPARE(partsText(IngredientLineParser::parse(line)), parts);
        globals::theMeasurements.reset();
    }

    void containsNoNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("none");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("words") << "For the sauce:" << true;
        QTest::newRow("a number") << "For 2 people:" << false;
        QTest::newRow("a decimal") << "add 1.5" << false;
        QTest::newRow("a sign") << "-3 degrees" << false;
        QTest::newRow("a fraction is no number") << "1/2 of it" << true;
        QTest::newRow("a range is no number") << "1-2" << true;
        QTest::newRow("a colon attached") << "Serves 4:" << true;
    }
    void containsNoNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, none);
        QCOMPARE(IngredientLineParser::containsNoNumbers(text), none);
    }

    void numberText()
    {
        QCOMPARE(IngredientLineParser::numberText(32), QStringLiteral("32"));
        QCOMPARE(IngredientLineParser::numberText(7.5), QStringLiteral("7.5"));
        QCOMPARE(IngredientLineParser::numberText(1.0 / 3.0), QStringLiteral("0.333333"));
        QCOMPARE(IngredientLineParser::numberText(-4), QStringLiteral("-4"));
    }

    // Numbers too large for any product still give a line, never a crash or "inf".
    void hugeNumbers()
    {
        const QString digits(400, QLatin1Char('9'));
        const auto p = IngredientLineParser::parse(digits + QStringLiteral(" ") + digits + QStringLiteral(" cups flour"),
                                                   exampleUnit);
        QVERIFY(!p.quantity.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        QCOMPARE(p.unit, QStringLiteral("cups"));
        QCOMPARE(p.ingredient, QStringLiteral("flour"));
    }
};

QTEST_GUILESS_MAIN(tst_ingredientlineparser)
#include "tst_ingredientlineparser.moc"
