#include "TestSupport.h"

#include "model/AmountGrammar.h"
#include "model/AppCore.h"
#include "model/AmountWriter.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"

#include <QtTest>

// The grammar of an amount and its writer, with the units the program ships: what each
// form reads as, how it is written at the scales a cook picks, and that what is written
// reads back through the grammar as the quantity written.
class tst_amountgrammar : public QObject
{
    Q_OBJECT

    static fractionClass scale(qint64 num, qint64 den)
    {
        fractionClass f;
        f.set(num, den);
        return f;
    }

    // "count x size unit" or the terms' values with their units' keys, or "as written".
    static QString reading(const StructuredAmount &a)
    {
        if (a.asWritten)
            return QStringLiteral("as written");
        if (!a.hasNumber())
            return QStringLiteral("none");
        QStringList parts;
        if (a.countOfSize) {
            return a.terms.first().value.getFraction() + QStringLiteral(" x ") + a.size.value.getFraction()
                + (a.size.unitKey.isEmpty() ? QString() : QLatin1Char(' ') + a.size.unitKey);
        }
        for (const StructuredAmount::Term &t : a.terms) {
            QString join;
            switch (t.join) {
            case StructuredAmount::Join::First: break;
            case StructuredAmount::Join::RangeEnd: join = QStringLiteral("to "); break;
            case StructuredAmount::Join::Choice: join = QStringLiteral("or "); break;
            case StructuredAmount::Join::Sum: join = QStringLiteral("+ "); break;
            case StructuredAmount::Join::SecondMeasure: join = QStringLiteral("/ "); break;
            }
            parts << join + t.value.getFraction() + (t.unitKey.isEmpty() ? QString() : QLatin1Char(' ') + t.unitKey);
        }
        return parts.join(QLatin1Char(' '));
    }

    // The row's line read as far as the grammar goes: its reading and the words it took.
    static void readsLineUpTo()
    {
        QFETCH(QString, line);
        QFETCH(QString, reads);
        QFETCH(QString, amount);
        const StructuredAmount read = AmountGrammar::readLine(line);
        QCOMPARE(reading(read), reads);
        QCOMPARE(line.left(read.end), amount);
    }

    // The text with "|" where the grammar says a thing stands; as it is where none does.
    static QString markedAt(const QString &text, qsizetype at)
    {
        return at >= 0 ? text.left(at) + QLatin1Char('|') + text.mid(at) : text;
    }

    // A unit of the shipped Measurements dictionary, as the import asks it.
    // The row's line as a reader of second measures leaves it, and the note it takes.
    template <typename Read>
    static void takesSecondMeasure(Read read)
    {
        QFETCH(QString, line);
        QFETCH(QString, rest);
        QFETCH(QString, note);
        const AmountGrammar::SecondMeasure m = read(line);
        QCOMPARE(m.line, rest);
        QCOMPARE(m.note, note);
    }

    TempSupportFolders folders;

    // The parts of a line whose amount follows its name: "name | quantity | unit |
    // preparation", or "none" where it holds no such amount.
    static QString afterNameParts(const AmountGrammar::AfterName &read)
    {
        return read.found
            ? QStringList{read.name, read.quantity, read.unit, read.preparation}.join(QStringLiteral(" | "))
            : QStringLiteral("none");
    }

    // A unit of the shipped Measurements dictionary, as the import asks it.
    static bool shippedUnit(const QString &word)
    {
        return !word.isEmpty() && globals::theMeasurements && globals::theMeasurements->contains(word) >= 0;
    }

private slots:
    // An amount that stands after the name, read by the grammar with the shipped units:
    // the name, the quantity, the unit and the words after it; and the lines whose
    // number is no such amount (a name's own number, a purpose, a length of a piece).
    void amountAfterName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts"); // "name | quantity | unit | preparation", or "none"
        const auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("Butter 250 g", "Butter | 250 | g | ");
        row("Beurre doux : 120 g", "Beurre doux | 120 | g | ");
        row("Butter 250 g, softened", "Butter | 250 | g | softened");
        row("Brown sugar 1 cup packed", "Brown sugar | 1 | cup | packed");
        row("flour - 2 cups", "flour | 2 | cups | ");
        row("Eggs, 3", "Eggs | 3 |  | ");
        row("Farina 00 200 g", "Farina 00 | 200 | g | ");
        row("fish stock 10fl oz", "fish stock | 10 | fl oz | ");
        row("Sugar 100 g + 2 tbsp", "Sugar | 100 g + 2 | tbsp | ");
        row("Apples 3 or 4", "Apples | 3 or 4 |  | ");
        row("Cocoa 2 heaping tbsp", "Cocoa | 2 heaping | tbsp | ");
        row("\u3058\u3083\u304C\u3044\u3082 3\u500B", "\u3058\u3083\u304C\u3044\u3082 | 3 |  | ");
        // Words after the amount that go on at length: the first amount, all after its unit
        // the preparation.
        row("limoncino 30 ml oppure succo di arancia o di limone",
            "limoncino | 30 | ml | oppure succo di arancia o di limone");
        // No amount after a name.
        row("Mehl Type 405", "none");
        row("For 2 people", "none");
        row("Pork, cut into 2 inch cubes", "none");
        row("Top 4 inches from a bunch of celery", "none");
        row("Enough water to equal 3/4 cup plus more if needed", "none");
        row("2 eggs", "none");
        row("salt", "none");
    }
    void amountAfterName()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        const AmountGrammar::AfterName read = AmountGrammar::amountAfterName(line, shippedUnit);
        QCOMPARE(afterNameParts(read), parts);
    }

    // A portion's size after the name: the count the amount, the size each portion has
    // the amount's, one said to be about so the note; none where a unit begins the name
    // or no "à" or "ca." joins the size.
    void portionAfterName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts"); // "name | quantity | unit | note", or "none"
        const auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("4 Schnitzel \u00E0 150 g", "Schnitzel | 4 x 150 | g | ");
        row("2 Kalbs- oder Schweineschnitzel \u00E0 ca. 125 g", "Kalbs- oder Schweineschnitzel | 2 |  | \u00E0 ca. 125 g");
        row("3 onions ca. 150 g", "onions | 3 |  | ca. 150 g");
        row("2 cups flour \u00E0 150 g", "none");
        row("2 cups flour 250 g", "none");
        row("7 spice powder 2 tbsp", "none");
        row("Schnitzel \u00E0 150 g", "none");
    }
    void portionAfterName()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        const AmountGrammar::AfterName read = AmountGrammar::portionAfterName(line, shippedUnit);
        const QString got = read.found
            ? QStringList{read.name, read.quantity, read.unit, read.note}.join(QStringLiteral(" | "))
            : QStringLiteral("none");
        QCOMPARE(got, parts);
    }

    // A name that begins with a number and a measure after it, the number the name's; and
    // the lines where that number is the line's count or no name begins with one.
    void amountAfterNumberedName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts"); // "name | quantity | unit | preparation", or "none"
        const auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("7 spice powder 2 tbsp", "7 spice powder | 2 | tbsp | ");
        row("5 spice 1 tsp", "5 spice | 1 | tsp | ");
        row("4 halibut steaks or fillets, 6 ounces each", "none");
        row("2 flank steaks totaling about 2 pounds", "none");
        row("7 spice powder 2 tbsp divided", "none");
        row("2 cups flour 250 g", "none");
        row("Butter 250 g", "none");
    }
    void amountAfterNumberedName()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        const AmountGrammar::AfterName read = AmountGrammar::amountAfterNumberedName(line, shippedUnit);
        QCOMPARE(afterNameParts(read), parts);
    }

    // An amount after the name before the words that leave it to the cook: those words,
    // an "or" before them kept, are the preparation's last; a name alone before them
    // holds no amount.
    void amountBeforeTastePhrase_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("parts"); // "name | quantity | unit | preparation", or "none"
        const auto row = [](const char *line, const char *phrase, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(phrase) << QString::fromUtf8(parts);
        };
        row("Garlic 3 cloves or to taste", " to taste", "Garlic | 3 | cloves | or to taste");
        row("Salt 1 tsp, to taste", " to taste", "Salt | 1 | tsp | to taste");
        row("Sugar 2 tbsp, finely ground, or to taste", ", or to taste", "Sugar | 2 | tbsp | finely ground, or to taste");
        row("Salz 1 TL nach Belieben", " nach Belieben", "Salz | 1 | TL | nach Belieben");
        row("Salt to taste", " to taste", "none");
        row("Pepper, to taste", ", to taste", "none");
        row("Chili for 2 people, to taste", ", to taste", "none");
    }
    void amountBeforeTastePhrase()
    {
        QFETCH(QString, line);
        QFETCH(QString, phrase);
        QFETCH(QString, parts);
        const qsizetype at = line.indexOf(phrase);
        QVERIFY(at > 0);
        const AmountGrammar::AfterName read = AmountGrammar::amountBeforeTastePhrase(line, at, shippedUnit);
        QCOMPARE(afterNameParts(read), parts);
    }

    // An amount after the name and a comma: read whole where it stands before the comma,
    // else parted for the line reader (the name, the words before the number, the amount
    // up to the next comma, what follows it); none where the name holds a number or says
    // "to taste", or the words after the comma are a preparation.
    void amountAfterComma_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts"); // "whole: name | quantity | unit | preparation",
                                             // "name | lead | amount | rest", or "none"
        const auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("Salt, about 1/2 teaspoon", "Salt | about  | 1/2 teaspoon | ");
        row("Eggs, 5, or 6 at high altitude", "Eggs |  | 5 | or 6 at high altitude");
        row("Vegetable oil for deep frying, about 2 cups", "Vegetable oil for deep frying | about  | 2 cups | ");
        row("Flour 13-1/2 ounces, or 14-1/2 ounces at high altitude",
            "whole: Flour | 13-1/2 | ounces | or 14-1/2 ounces at high altitude");
        row("Pork, cut into 2 inch cubes", "none");
        row("Vegeta to taste, approximately 1 tablespoon", "none");
        row("Juice of 2 lemons, about 1/4 cup", "none");
        row("Lemons, juice of 2", "none");
        row("Salt, pepper", "none");
        row("Salt 1/2 teaspoon", "none");
    }
    void amountAfterComma()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        const AmountGrammar::AfterComma read = AmountGrammar::amountAfterComma(line, shippedUnit);
        QString got = QStringLiteral("none");
        if (read.found && read.whole.found)
            got = QStringLiteral("whole: ") + afterNameParts(read.whole);
        else if (read.found)
            got = QStringList{read.name, read.lead, read.amount, read.rest}.join(QStringLiteral(" | "));
        QCOMPARE(got, parts);
    }

    // A metric measure written short that ends a name, which pages give as the amount
    // again: the name before it and the measure; none for a measure in other units, a
    // unit written otherwise, or a number a word of the name joins to it.
    void metricMeasureAfterName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parts"); // "name | measure", or "none"
        const auto row = [](const char *name, const char *parts) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(parts);
        };
        row("chopped bok choy 250 mL", "chopped bok choy | 250 mL");
        row("chicken stock 250ml", "chicken stock | 250 ml");
        row("vegetable stock 1 - 1,5 l", "vegetable stock | 1 - 1,5 l");
        row("flour plus 50 g", "none");
        row("onion studded with 1 g", "none");
        row("milk 2 cups", "none");
        row("water 250 G", "none");
        row("butter 250 g softened", "none");
        row("250 g", "none");
    }
    void metricMeasureAfterName()
    {
        QFETCH(QString, name);
        QFETCH(QString, parts);
        const AmountGrammar::MeasureAfterName read = AmountGrammar::metricMeasureAfterName(name, shippedUnit);
        QCOMPARE(read.measure.isEmpty() ? QStringLiteral("none") : read.name + QStringLiteral(" | ") + read.measure,
                 parts);
    }

    void initTestCase()
    {
        QVERIFY(installShippedDictionaries(folders.preferences()));
        globals::theMeasurements = std::make_shared<measurementClass>();
        QVERIFY(globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        globals::theIngredients = std::make_shared<ingredientList>();
        QVERIFY(globals::theIngredients->load(QStringLiteral("Cardovelle Ingredients")));
    }
    void cleanupTestCase()
    {
        globals::theMeasurements.reset();
        globals::theIngredients.reset();
    }

    // Units of several words: the grammar's one table of them, which the Amount field and
    // the import both read by. Each spelling gives the unit it stands for; words that only
    // begin or hold such a unit give none.
    void unitsOfSeveralWords_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("unit");
        const auto row = [](const char *words, const char *unit) {
            QTest::newRow(words) << QString::fromUtf8(words) << QString::fromUtf8(unit);
        };
        row("c. à soupe", "tablespoon");
        row("c.à.s.", "tablespoon");
        row("c. à s.", "tablespoon");
        row("cuillères à soupe", "tablespoon");
        row("cuil. à soupe", "tablespoon");
        row("C. à S.", "tablespoon");
        row("c. à café", "teaspoon");
        row("cuillère à thé", "teaspoon");
        row("càc", "teaspoon");
        row("cucharada sopera", "tablespoon");
        row("cucharadas soperas", "tablespoon");
        row("colher (sopa)", "tablespoon");
        row("colheres (de sopa)", "tablespoon");
        row("colher de sopa", "tablespoon");
        row("c. de sopa", "tablespoon");
        row("c. sopa", "tablespoon");
        row("colheres de chá", "teaspoon");
        row("colher (chá)", "teaspoon");
        row("c. de chá", "teaspoon");
        row("c. chá", "teaspoon");
        row("xícaras (chá)", "xícaras");
        row("xícara de chá", "xícara");
        // No such unit.
        row("cuillère", "");
        row("colher", "");
        row("c. de", "");
        row("de sopa", "");
        row("casserole", "");
        row("cacao", "");
        row("c. à soupe d'huile", "");
        row("tablespoon", "");
    }
    void unitsOfSeveralWords()
    {
        QFETCH(QString, words);
        QFETCH(QString, unit);
        QCOMPARE(AmountGrammar::unitPhrase(words), unit);
    }

    // The same units within a line, as the import and the Amount field find them: each
    // written as the unit it stands for, only where a word begins.
    void unitsOfSeveralWordsInALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("read");
        const auto row = [](const char *name, const char *line, const char *read) {
            QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(read);
        };
        row("French", "1 c. à soupe d'huile", "1 tablespoon d'huile");
        row("run into the number", "2càs de sucre", "2tablespoon de sucre");
        row("a range", "1 à 2 c. à café", "1 à 2 teaspoon");
        row("Portuguese after the name", "sal, 1 colher (chá)", "sal, 1 teaspoon");
        row("the cup keeps its word", "2 xícaras (chá) de farinha", "2 xícaras de farinha");
        row("two of them", "1 c. à soupe + 1 c. à café", "1 tablespoon + 1 teaspoon");
        row("inside a word", "cacao en poudre", "cacao en poudre");
        row("a soup named", "Doce de colher (sopa de letras)", "Doce de colher (sopa de letras)");
        row("nothing", "", "");
    }
    void unitsOfSeveralWordsInALine()
    {
        QFETCH(QString, line);
        QFETCH(QString, read);
        QCOMPARE(AmountGrammar::withUnitPhrasesAsWords(line), read);
    }

    // Whether a name holds a count of what it names: the count agrees in number with the
    // words after it, in any language the dictionaries show; a number the name owns is no
    // count. With the ingredients the program ships, whose words tell English names.
    void countsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("counts");
        const auto row = [](const char *name, bool counts) {
            QTest::newRow(name) << QString::fromUtf8(name) << counts;
        };
        row("3 Eier", true);
        row("2 uova", true);
        row("3 jajka", true);
        row("2 Zwiebeln", true);
        row("2 cipolle", true);
        row("1 Ei", true);
        row("two eggs", true);
        row("One hundred raisins", true);
        row("2 ripe avocados", true);
        row("1 lemon, juiced", true);
        row("卵 2個", true);
        row("じゃがいも 3個", true);
        row("7 spice", false);
        row("5 spice powder", false);
        row("3 Musketeers bar", false);
        row("1000 Island dressing", false);
        row("7 grain bread", false);
        row("1 percent milk", false);
        row("00 flour", false);
        row("2% milk", false);
        row("7-Up", false);
        row("V-8 Juice", false);
        row("Weizenmehl Type 405", false);
        row("0 fat Greek yogurt", false);
        row("eggs", false);
        row("じゃがいも", false);
    }
    void countsName()
    {
        QFETCH(QString, name);
        QFETCH(bool, counts);
        QCOMPARE(AmountGrammar::countsName(name), counts);
    }

    // What the amount reads as, with the words after it, and how it is written at 2, 1/2,
    // 3/2 and 7/2. Both sides of each rule stand in the table: what must change and what
    // must read as it always has.
    void readAndWrite_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("reads");
        QTest::addColumn<QStringList>("written"); // at 2, 1/2, 3/2, 7/2

        // Number agreement after a size: a singular package word makes a count, a plural
        // after a count of one a thousand.
        QTest::newRow("one tin of a size") << "1 400g" << "tin chopped tomatoes" << "1 x 400 gram"
                                           << QStringList{"2 x 400 g", "1/2 x 400 g", "1-1/2 x 400 g", "3-1/2 x 400 g"};
        QTest::newRow("one bottle of a size") << "1 750 ml" << "bottle wine" << "1 x 750 milliliter"
                                              << QStringList{"2 x 750 ml", "1/2 x 750 ml", "1-1/2 x 750 ml", "3-1/2 x 750 ml"};
        QTest::newRow("stored: one block") << "1 500" << "g block cheddar cheese" << "1 x 500 gram"
                                           << QStringList{"2 x 500", "1/2 x 500", "1-1/2 x 500", "3-1/2 x 500"};
        QTest::newRow("a plural after one: a thousand") << "1 200 g" << "chicken breasts" << "1200 gram"
                                                        << QStringList{"2400 g", "600 g", "1 800 g", "4200 g"};
        QTest::newRow("singular after one: a count") << "1 200 g" << "chicken breast" << "1 x 200 gram"
                                                     << QStringList{"2 x 200 g", "1/2 x 200 g", "1-1/2 x 200 g", "3-1/2 x 200 g"};
        QTest::newRow("a thousand before no package") << "1 200 g" << "flour" << "1200 gram"
                                                      << QStringList{"2 400 g", "600 g", "1 800 g", "4 200 g"};
        QTest::newRow("a size that begins with 0 is none") << "1 000 g" << "bag cornmeal" << "1000 gram"
                                                           << QStringList{"2 000 g", "500 g", "1500 g", "3500 g"};
        QTest::newRow("two cans of a size") << "2 400 g" << "cans tomatoes" << "2 x 400 gram"
                                            << QStringList{"4 x 400 g", "1 x 400 g", "3 x 400 g", "7 x 400 g"};
        QTest::newRow("a count of a decimal size") << "2 14,5 oz" << "cans tomatoes" << "2 x 14-1/2 ounce"
                                                   << QStringList{"4 x 14,5 oz", "1 x 14,5 oz", "3 x 14,5 oz", "7 x 14,5 oz"};
        // A size with decimals after a count is the size of each thing counted, whatever
        // the words after it: one or two digits after the mark make no thousand. The
        // cook's decimal comma or point is kept; a cup is no size, a thousand parted by a
        // blank and a lone mark before three digits stay as they read alone.
        QTest::newRow("one of a decimal size, no package") << "1 1,5 kg" << "chicken" << "1 x 1-1/2 kilogram"
            << QStringList{"2 x 1,5 kg", "1/2 x 1,5 kg", "1-1/2 x 1,5 kg", "3-1/2 x 1,5 kg"};
        QTest::newRow("bottles of a decimal size") << "2 1,5 l" << "bottles water" << "2 x 1-1/2 liter"
            << QStringList{"4 x 1,5 l", "1 x 1,5 l", "3 x 1,5 l", "7 x 1,5 l"};
        QTest::newRow("a decimal point, a plural name") << "2 1.5 kg" << "chickens" << "2 x 1-1/2 kilogram"
            << QStringList{"4 x 1.5 kg", "1 x 1.5 kg", "3 x 1.5 kg", "7 x 1.5 kg"};
        QTest::newRow("a decimal size run into its unit") << "1 2,5kg" << "turkey" << "1 x 2-1/2 kilogram"
            << QStringList{"2 x 2,5 kg", "1/2 x 2,5 kg", "1-1/2 x 2,5 kg", "3-1/2 x 2,5 kg"};
        QTest::newRow("a decimal thousand parted by a blank") << "6 172,5 g" << "chicken" << "6172-1/2 gram"
            << QStringList{"12 345 g", "3 086,25 g", "9 258,75 g", "21 603,75 g"};
        QTest::newRow("a decimal weight alone") << "1,5 kg" << "chicken" << "1-1/2 kilogram"
            << QStringList{"3 kg", "0,75 kg", "2,25 kg", "5,25 kg"};
        QTest::newRow("a blank thousand, no package") << "1 500 g" << "flour" << "1500 gram"
            << QStringList{"3 000 g", "750 g", "2 250 g", "5 250 g"};
        QTest::newRow("a mixed number of cups") << "2 1/2 cups" << "flour" << "2-1/2 cup"
            << QStringList{"5 cups", "1-1/4 cups", "3-3/4 cups", "8-3/4 cups"};
        QTest::newRow("times sign") << "2 x 400 g" << "" << "2 x 400 gram"
                                    << QStringList{"4 x 400 g", "1 x 400 g", "3 x 400 g", "7 x 400 g"};
        QTest::newRow("a size in brackets") << "2 (15 ounce)" << "cans beans" << "2 x 15 ounce"
                                            << QStringList{"4 (15 ounce)", "1 (15 ounce)", "3 (15 ounce)", "7 (15 ounce)"};
        QTest::newRow("a dashed size in brackets") << "4 (6-oz)" << "steaks" << "4 x 6 ounce"
                                                   << QStringList{"8 (6-oz)", "2 (6-oz)", "6 (6-oz)", "14 (6-oz)"};
        QTest::newRow("a dashed size after a count") << "4 6-oz" << "steaks" << "4 x 6 ounce"
                                                     << QStringList{"8 6-oz", "2 6-oz", "6 6-oz", "14 6-oz"};
        QTest::newRow("a plural makes a count of slices") << "8 1/2-inch" << "slices baguette" << "8 x 1/2 inch"
                                                          << QStringList{"16 x 1/2-inch", "4 x 1/2-inch", "12 x 1/2-inch", "28 x 1/2-inch"};
        QTest::newRow("one piece of a mixed size") << "1 1/2-inch" << "piece ginger" << "1 x 1-1/2 inch"
                                                   << QStringList{"2 x 1 1/2-inch", "1/2 x 1 1/2-inch", "1-1/2 x 1 1/2-inch", "3-1/2 x 1 1/2-inch"};
        QTest::newRow("a size alone") << "3-inch" << "Ceylon cinnamon stick" << "1 x 3 inch"
                                      << QStringList{"2 3-inch", "1/2 3-inch", "1-1/2 3-inch", "3-1/2 3-inch"};
        // A size apart from its unit or run into it, the package right after it: one
        // package of that size, no count written. A stored line's unit is named in the
        // plural ("cans"); "1 large" is how big, no size; with no package next the size is
        // the amount.
        QTest::newRow("a size before a can") << "15 oz" << "can white beans" << "1 x 15 ounce"
                                             << QStringList{"2 x 15 oz", "1/2 x 15 oz", "1-1/2 x 15 oz", "3-1/2 x 15 oz"};
        QTest::newRow("a size run in before a tin") << "400g" << "tin chopped tomatoes" << "1 x 400 gram"
                                                    << QStringList{"2 x 400 g", "1/2 x 400 g", "1-1/2 x 400 g", "3-1/2 x 400 g"};
        QTest::newRow("stored: a size of the unit cans") << "15 oz" << "cans white beans" << "1 x 15 ounce"
                                                         << QStringList{"2 x 15 oz", "1/2 x 15 oz", "1-1/2 x 15 oz", "3-1/2 x 15 oz"};
        // The size's unit as the cook wrote it, whatever the count: "12 ounce" tells what
        // one container holds, so two are "2 x 12 ounce", never "12 ounces".
        QTest::newRow("a size in a unit's full name") << "12 ounce" << "container yogurt" << "1 x 12 ounce"
                                                      << QStringList{"2 x 12 ounce", "1/2 x 12 ounce", "1-1/2 x 12 ounce", "3-1/2 x 12 ounce"};
        QTest::newRow("a size the cook wrote in the plural") << "8 ounces" << "jar honey mustard" << "1 x 8 ounce"
                                                             << QStringList{"2 x 8 ounces", "1/2 x 8 ounces", "1-1/2 x 8 ounces", "3-1/2 x 8 ounces"};
        QTest::newRow("a length before a piece") << "10cm" << "piece ginger" << "1 x 10 centimeter"
                                                 << QStringList{"2 x 10 cm", "1/2 x 10 cm", "1-1/2 x 10 cm", "3-1/2 x 10 cm"};
        QTest::newRow("an abbreviation's point before a bag") << "3.5 oz." << "bag wonton strips" << "1 x 3-1/2 ounce"
                                                              << QStringList{"2 x 3.5 oz.", "1/2 x 3.5 oz.", "1-1/2 x 3.5 oz.", "3-1/2 x 3.5 oz."};
        QTest::newRow("how big is no size") << "1 large" << "piece ginger" << "1 large"
                                            << QStringList{"2 large", "1/2 large", "1-1/2 large", "3-1/2 large"};
        QTest::newRow("a weight of meat") << "500 g" << "chicken breast" << "500 gram"
                                          << QStringList{"1000 g", "250 g", "750 g", "1750 g"};
        QTest::newRow("a pot roast is no pot") << "2 lb" << "pot roast" << "2 pound"
                                               << QStringList{"4 lb", "1 lb", "3 lb", "7 lb"};
        // A count before a name that begins with a number, in digits as written.
        QTest::newRow("a count before a numbered name") << "6" << "100 Grand bars" << "6"
                                                        << QStringList{"12", "3", "9", "21"};
        QTest::newRow("a count of two digits before a numbered name") << "12" << "100 Grand bars" << "12"
                                                                      << QStringList{"24", "6", "18", "42"};
        // A thousand parted by a blank before a capitalised name with no package word: a
        // count of a numbered name ("300 Club crackers") or a thousand of the things; the
        // words decide neither, so it is kept as written. Where they decide, it reads so.
        QTest::newRow("a count of a numbered name or a thousand") << "4 300" << "Club crackers" << "as written"
                                                                  << QStringList{"4 300", "4 300", "4 300", "4 300"};
        QTest::newRow("one of a numbered name or a thousand") << "1 300" << "Club cracker" << "as written"
                                                              << QStringList{"1 300", "1 300", "1 300", "1 300"};
        QTest::newRow("a plural after one: a thousand of the things") << "1 300" << "Club crackers" << "1300"
                                                                      << QStringList{"2600", "650", "1 950", "4550"};
        QTest::newRow("a thousand before a name of one word") << "12 345" << "Serves" << "12345"
                                                             << QStringList{"24 690", "6 172.5", "18 517.5", "43 207.5"};
        QTest::newRow("a thousand grams of a name") << "4 300 g" << "flour" << "4300 gram"
                                                    << QStringList{"8 600 g", "2 150 g", "6 450 g", "15 050 g"};
        QTest::newRow("a round thousand grams") << "1 000 g" << "flour" << "1000 gram"
                                                << QStringList{"2 000 g", "500 g", "1 500 g", "3 500 g"};
        // Decimal comma, lone marks.
        QTest::newRow("a decimal comma") << "14,5 oz" << "" << "14-1/2 ounce"
                                         << QStringList{"29 oz", "7,25 oz", "21,75 oz", "50,75 oz"};
        QTest::newRow("a lone mark before kg: a decimal") << "1,250 kg" << "farine" << "1-1/4 kilogram"
                                                          << QStringList{"2,5 kg", "0,625 kg", "1,875 kg", "4,375 kg"};
        QTest::newRow("a lone mark before g: thousands") << "1.000 g" << "Mehl" << "1000 gram"
                                                         << QStringList{"2000 g", "500 g", "1500 g", "3500 g"};
        QTest::newRow("a lone mark, three zeros") << "1,000" << "raisins" << "1000"
                                                  << QStringList{"2000", "500", "1500", "3500"};
        QTest::newRow("a lone mark nothing decides") << "1,250" << "raisins" << "as written"
                                                     << QStringList{"1,250", "1,250", "1,250", "1,250"};
        QTest::newRow("a leading 0 is a decimal") << "0,750 kg" << "" << "3/4 kilogram"
                                                  << QStringList{"1,5 kg", "0,375 kg", "1,125 kg", "2,625 kg"};
        // Words for numbers.
        QTest::newRow("one and a half") << "one and a half cups" << "flour" << "1-1/2 cup"
                                        << QStringList{"3 cups", "3/4 cup", "2-1/4 cups", "5-1/4 cups"};
        QTest::newRow("half a") << "Half a" << "lemon" << "1/2"
                                << QStringList{"1", "1/4", "3/4", "1-3/4"};
        QTest::newRow("a hundred") << "a hundred" << "raisins" << "100"
                                   << QStringList{"200", "50", "150", "350"};
        QTest::newRow("a count word stays a word") << "two" << "eggs" << "2"
                                                   << QStringList{"four", "one", "three", "seven"};
        // One amount in two units; a second measure.
        QTest::newRow("pounds and ounces") << "1 lb 8 oz" << "beef" << "1-1/2 pound"
                                           << QStringList{"3 lb", "3/4 lb", "2-1/4 lb", "5-1/4 lb"};
        QTest::newRow("kilo and grams unsaid") << "1 kg 500" << "de boeuf" << "1-1/2 kilogram"
                                               << QStringList{"3 kg", "3/4 kg", "2-1/4 kg", "5-1/4 kg"};
        QTest::newRow("a kilo and a half") << "1 kilo y medio" << "de carne" << "1-1/2 kilogram"
                                           << QStringList{"3 kilo", "3/4 kilo", "2-1/4 kilo", "5-1/4 kilo"};
        QTest::newRow("a second measure") << "100g/3\u00BDoz" << "butter" << "100 gram / 3-1/2 ounce"
                                          << QStringList{"200 g / 7 oz", "50 g / 1-3/4 oz", "150 g / 5-1/4 oz", "350 g / 12-1/4 oz"};
        QTest::newRow("fluid ounces stay fluid ounces") << "300ml/11fl oz" << "milk" << "300 milliliter / 11 fluid ounce"
                                                        << QStringList{"600 ml / 22 fl oz", "150 ml / 5-1/2 fl oz", "450 ml / 16-1/2 fl oz", "1050 ml / 38-1/2 fl oz"};
        // A second measure whose unit the page left out scales with the first; a number
        // after a measure and a slash with a unit is a second measure with its unit.
        // A second measure in brackets, as a cook types it in the Amount field, scales
        // with the first; after a count of a size it is the size's, which never scales,
        // and after a range nothing tells which end it measures.
        QTest::newRow("a second measure in brackets") << "Scant 2/3 cup (60g)" << "old-fashioned rolled oats" << "2/3 cup / 60 gram"
            << QStringList{"Scant 1-1/3 cups (120 g)", "Scant 1/3 cup (30 g)", "Scant 1 cup (90 g)", "Scant 2-1/3 cups (210 g)"};
        QTest::newRow("a bracketed measure of a cup") << "1 cup (240 ml)" << "milk" << "1 cup / 240 milliliter"
            << QStringList{"2 cups (480 ml)", "1/2 cup (120 ml)", "1-1/2 cups (360 ml)", "3-1/2 cups (840 ml)"};
        QTest::newRow("a bracketed measure of a package's size") << "2 x 400 g (14 oz)" << "tomatoes" << "2 x 400 gram"
            << QStringList{"4 x 400", "1 x 400", "3 x 400", "7 x 400"};
        QTest::newRow("a bracketed measure after a range") << "1 to 2 cups (240 ml)" << "milk" << "as written"
            << QStringList{"1 to 2 cups (240 ml)", "1 to 2 cups (240 ml)", "1 to 2 cups (240 ml)", "1 to 2 cups (240 ml)"};
        QTest::newRow("a second measure without its unit") << "50g/1\u00BE" << "cornflour" << "50 gram / 1-3/4"
                                                           << QStringList{"100 g / 3-1/2", "25 g / 7/8", "75 g / 2-5/8", "175 g / 6-1/8"};
        // A bare dash between measures of no one kind joins the same amount in two
        // systems; of one kind it is a range, or two units kept as written.
        QTest::newRow("a second measure after a bare dash") << "15ml-1 tbsp" << "chilli oil" << "15 milliliter / 1 tablespoon"
                                                            << QStringList{"30 ml / 2 tbsp", "7-1/2 ml / 1/2 tbsp", "22-1/2 ml / 1-1/2 tbsp", "52-1/2 ml / 3-1/2 tbsp"};
        QTest::newRow("one unit on both sides of a bare dash") << "2tbsp-3tbsp" << "oil" << "2 tablespoon to 3 tablespoon"
                                                               << QStringList{"4 tbsp to 6 tbsp", "1 tbsp to 1-1/2 tbsp", "3 tbsp to 4-1/2 tbsp", "7 tbsp to 10-1/2 tbsp"};
        QTest::newRow("units of one kind on both sides of a bare dash") << "800g-1kg" << "potatoes" << "as written"
                                                                        << QStringList{"800g-1kg", "800g-1kg", "800g-1kg", "800g-1kg"};
        // Units in several words.
        QTest::newRow("c. de sopa") << "3 c. de sopa" << "polpa de tomate" << "3 tablespoon"
                                    << QStringList{"6 c. de sopa", "1-1/2 c. de sopa", "4-1/2 c. de sopa", "10-1/2 c. de sopa"};
        QTest::newRow("c. de chá") << "2 c. de ch\u00e1" << "sal" << "2 teaspoon"
                                   << QStringList{"4 c. de ch\u00e1", "1 c. de ch\u00e1", "3 c. de ch\u00e1", "7 c. de ch\u00e1"};
        // Words before, kept.
        QTest::newRow("scant") << "Scant 2/3 cup" << "" << "2/3 cup"
                               << QStringList{"Scant 1-1/3 cups", "Scant 1/3 cup", "Scant 1 cup", "Scant 2-1/3 cups"};
        QTest::newRow("zest of") << "Zest of 1" << "lemon" << "1"
                                 << QStringList{"Zest of 2", "Zest of 1/2", "Zest of 1-1/2", "Zest of 3-1/2"};
        // What reads two ways is kept as written.
        QTest::newRow("a mixed number that lost its blank") << "2-21/2 pounds" << "beef" << "as written"
                                                            << QStringList{"2-21/2 pounds", "2-21/2 pounds", "2-21/2 pounds", "2-21/2 pounds"};
        QTest::newRow("-ish") << "4-ish" << "eggs" << "as written"
                              << QStringList{"4-ish", "4-ish", "4-ish", "4-ish"};
        // The forms that always read so, untouched.
        QTest::newRow("a mixed number") << "1-1/2 cups" << "flour" << "1-1/2 cup"
                                        << QStringList{"3 cups", "3/4 cup", "2-1/4 cups", "5-1/4 cups"};
        QTest::newRow("a range") << "2 to 3" << "eggs" << "2 to 3"
                                 << QStringList{"4 to 6", "1 to 1-1/2", "3 to 4-1/2", "7 to 10-1/2"};
        QTest::newRow("a range with its unit twice") << "3/4 cup to 1 cup" << "milk" << "3/4 cup to 1 cup"
                                                    << QStringList{"1-1/2 cups to 2 cups", "3/8 cup to 1/2 cup", "1-1/8 cups to 1-1/2 cups", "2-5/8 cups to 3-1/2 cups"};
        QTest::newRow("a choice") << "10 / 12" << "tortillas" << "10 or 12"
                                  << QStringList{"20 / 24", "5 or 6", "15 / 18", "35 / 42"};
        QTest::newRow("blank thousands") << "12 345 g" << "" << "12345 gram"
                                         << QStringList{"24 690 g", "6 172.5 g", "18 517.5 g", "43 207.5 g"};
        QTest::newRow("to taste has no number") << "to taste" << "salt" << "none"
                                                << QStringList{"to taste", "to taste", "to taste", "to taste"};
    }
    void readAndWrite()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QFETCH(QString, reads);
        QFETCH(QStringList, written);
        const StructuredAmount a = AmountGrammar::read(amount, words);
        QCOMPARE(reading(a), reads);
        const QList<fractionClass> scales = {scale(2, 1), scale(1, 2), scale(3, 2), scale(7, 2)};
        QStringList got;
        for (const fractionClass &s : scales)
            got << AmountWriter::write(a, s);
        QCOMPARE(got, written);
        // What is written reads back as the quantity written: its number, or a count of
        // packages times their size where either reading counts packages ("500 g" before
        // "bag cornmeal" is one bag of 500 g, as much as the thousand halved).
        const auto quantity = [](const StructuredAmount &amount) {
            fractionClass q = amount.terms.first().value;
            if (amount.countOfSize && amount.size.value.numerator > 0)
                q.multiplyBy(amount.size.value);
            q.reduce();
            return q;
        };
        if (a.scalable()) {
            for (qsizetype i = 0; i < scales.size(); ++i) {
                const StructuredAmount back = AmountGrammar::read(got.at(i), words);
                QVERIFY2(back.scalable(), qPrintable(got.at(i)));
                fractionClass meant = a.terms.first().value;
                meant.multiplyBy(scales.at(i));
                meant.reduce();
                fractionClass read = back.terms.first().value;
                read.reduce();
                if (!a.countOfSize && back.countOfSize) {
                    meant = quantity(a);
                    meant.multiplyBy(scales.at(i));
                    meant.reduce();
                    read = quantity(back);
                }
                QCOMPARE(read.getFraction(), meant.getFraction());
            }
        }
    }

    // A line whose portion's size stands after the name: the count is the amount.
    // The number token the readers of a number alone ask: a lone mark before three digits
    // is decided by the unit after it (a point as a comma); with no unit three zeros make a
    // thousand, a point before other digits is the decimal the program writes, a comma
    // reads two ways; a number that runs on into letters and digits is none.
    void numberToken_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reads"); // the value, "two ways" or "none"
        QTest::addColumn<int>("end");
        QTest::newRow("1,250 kg") << "1,250 kg de farine" << "1-1/4" << 5;
        QTest::newRow("1,250kg run in") << "1,250kg" << "1-1/4" << 5;
        QTest::newRow("1.000 g") << "1.000 g Mehl" << "1000" << 5;
        QTest::newRow("1.250 g") << "1.250 g Mehl" << "1250" << 5;
        QTest::newRow("1.250 l") << "1.250 l" << "1-1/4" << 5;
        QTest::newRow("1,250 lb") << "1,250 lb" << "1-1/4" << 5;
        QTest::newRow("1,250 cups") << "1,250 cups" << "1-1/4" << 5;
        QTest::newRow("1,500 mg") << "1,500 mg" << "1500" << 5;
        QTest::newRow("1,250 alone") << "1,250" << "two ways" << 5;
        QTest::newRow("1,250 raisins") << "1,250 raisins" << "two ways" << 5;
        QTest::newRow("1,000 alone") << "1,000" << "1000" << 5;
        QTest::newRow("1.125 alone") << "1.125" << "1-1/8" << 5;
        QTest::newRow("1.5e2") << "1.5e2" << "none" << 0;
        QTest::newRow("1e3 g") << "1e3 g" << "none" << 0;
        // Untouched.
        QTest::newRow("0,750 kg") << "0,750 kg" << "3/4" << 5;
        QTest::newRow("1 000 g") << "1 000 g" << "1000" << 5;
        QTest::newRow("1,5") << "1,5" << "1-1/2" << 3;
        QTest::newRow("400g") << "400g" << "400" << 3;
        QTest::newRow("1 1/2") << "1 1/2 cups" << "1-1/2" << 5;
    }
    void numberToken()
    {
        QFETCH(QString, text);
        QFETCH(QString, reads);
        QFETCH(int, end);
        const AmountGrammar::Number n = AmountGrammar::numberAt(text, 0);
        fractionClass v = n.value;
        v.reduce();
        QCOMPARE(!n.found ? QStringLiteral("none") : n.twoWays ? QStringLiteral("two ways") : v.getFraction(), reads);
        QCOMPARE(int(n.end), end);
    }

    // A stored quantity is the fraction's own notation, read as the book wrote it,
    // where the same characters typed by a cook read by their unit: "1.000" stored is
    // one, "1.000 g" typed a thousand. A number is the one the text begins with, never
    // one found further on.
    void storedQuantity_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reads"); // numerator/denominator as stored
        QTest::addColumn<bool>("asFraction");
        QTest::addColumn<QString>("typed"); // the number token's reading of the same text
        QTest::newRow("a point before three digits") << "1.000" << "1/1" << false << "1000";
        QTest::newRow("unreduced fraction") << "4/8" << "4/8" << true << "1/2";
        QTest::newRow("mixed") << "1-1/2" << "3/2" << true << "1-1/2";
        QTest::newRow("mixed with blanks") << "2 - 1/2" << "5/2" << true << "2-1/2";
        QTest::newRow("decimal") << "0.0625" << "625/10000" << false << "1/16";
        QTest::newRow("range") << "2 to 3" << "3/1" << true << "2";
        QTest::newRow("a fraction before a dashed word") << "1/2 cup-ish" << "1/2" << true << "1/2";
        QTest::newRow("a decimal before a bar") << "1.5 cups/day" << "15/10" << false << "1-1/2";
        QTest::newRow("a decimal before a dash") << "1.5 cups - sifted" << "15/10" << false << "1-1/2";
        QTest::newRow("a count before a size in brackets") << "1 (1/2 pound)" << "1/1" << true << "1";
        QTest::newRow("no number first") << "(1 1/2 cups)" << "0/1" << true << "none";
        QTest::newRow("no number") << "to taste" << "0/1" << true << "none";
    }
    void storedQuantity()
    {
        QFETCH(QString, stored);
        QFETCH(QString, reads);
        QFETCH(bool, asFraction);
        QFETCH(QString, typed);
        const fractionClass f = AmountGrammar::storedQuantity(AppCore::plainNumbers(stored));
        QCOMPARE(QStringLiteral("%1/%2").arg(f.numerator).arg(f.denominator), reads);
        QCOMPARE(f.preferFraction, asFraction);
        const AmountGrammar::Number n = AmountGrammar::numberAt(stored, 0);
        fractionClass v = n.value;
        v.reduce();
        QCOMPARE(n.found ? v.getFraction() : QStringLiteral("none"), typed);
    }

    void portionAfterTheName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reads");
        QTest::newRow("à ca.") << "2 Kalbs- oder Schweineschnitzel \u00e0 ca. 125 g" << "2 x 125 gram";
        QTest::newRow("à") << "4 Schnitzel \u00e0 150 g" << "4 x 150 gram";
        QTest::newRow("ca.") << "3 onions ca. 150 g" << "3 x 150 gram";
        QTest::newRow("an amount that begins a line") << "2 cups flour" << "2 cup";
        // Only "à" or "ca." joins a portion's size to the name.
        QTest::newRow("a second measure after the name") << "2 cups flour 250 g" << "2 cup";
        QTest::newRow("what a thing weighs, after a comma") << "1 red cabbage, about 2 pounds" << "1";
        QTest::newRow("a range before a bracket") << "7 to 8 (3 \u00BD pounds) peaches about 9 cups" << "7 to 8";
    }
    void portionAfterTheName()
    {
        QFETCH(QString, line);
        QFETCH(QString, reads);
        QCOMPARE(reading(AmountGrammar::readLine(line)), reads);
    }

    // A count times the thickness of each piece, its inches after a slash: the count of
    // pieces of a size, read to the end of the inches, with "mm", which the dictionary
    // does not hold, as well as "cm"; a count times a weight is still one of a size.
    void countTimesAThickness_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reads");
        QTest::addColumn<QString>("amount");
        QTest::newRow("millimetres and inches") << "4 x 5mm/1/4 in slices cheese" << "4 x 5 mm" << "4 x 5mm/1/4 in";
        QTest::newRow("centimetres and inches") << "4 x 2.5cm/1in pieces ginger" << "4 x 2-1/2 centimeter"
                                                << "4 x 2.5cm/1in";
        QTest::newRow("inches first, centimetres after") << "3 x 2in/5cm pieces cinnamon stick" << "3 x 2 inch"
                                                         << "3 x 2in/5cm";
        QTest::newRow("millimetres alone") << "8 x 3 mm slices bacon" << "8 x 3 mm" << "8 x 3 mm";
        QTest::newRow("no inches") << "6 x 1 cm slices bread" << "6 x 1 centimeter" << "6 x 1 cm";
        QTest::newRow("a weight") << "2 x 400 g cans tomatoes" << "2 x 400 gram" << "2 x 400 g";
        QTest::newRow("a count times a bare number") << "3 x 5 eggs" << "3 x 5" << "3 x 5";
        QTest::newRow("the word thick after the inches") << "4 x 1cm/\u00BD inch thick slices calf's liver"
                                                         << "4 x 1 centimeter" << "4 x 1cm/\u00BD inch thick";
        QTest::newRow("the word thick after one length") << "6 x 1 cm thick slices bread" << "6 x 1 centimeter"
                                                         << "6 x 1 cm thick";
        QTest::newRow("a word that begins with thick") << "6 x 1 cm thickish slices bread" << "6 x 1 centimeter"
                                                       << "6 x 1 cm";
    }
    void countTimesAThickness()
    {
        readsLineUpTo();
    }

    // An article for the count of a unit, a word that sizes the unit between them: one of
    // that unit, read up to the unit, which the line's reader takes; the words for a
    // little the dictionary lacks ("dash") are such units too. A sizing word before a name
    // is no amount.
    void articleAndASizedUnit_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reads");
        QTest::addColumn<QString>("amount");
        QTest::newRow("a good cup") << "A good cup mozzarella" << "1 cup" << "A good ";
        QTest::newRow("a generous handful") << "a generous handful of basil" << "1 handful" << "a generous ";
        QTest::newRow("a heaping tablespoon") << "a heaping tablespoon sugar" << "1 tablespoon" << "a heaping ";
        QTest::newRow("a word for a little") << "a good dash of hot sauce" << "1 dash" << "a good ";
        QTest::newRow("the article alone") << "a cup flour" << "1 cup" << "a ";
        QTest::newRow("a sizing word before a name") << "a good onion" << "none" << "";
        QTest::newRow("a count in a word") << "Two handfuls of lettuce" << "2 handful" << "Two handfuls";
    }
    void articleAndASizedUnit()
    {
        readsLineUpTo();
    }

    // A range with its unit at both ends, as pages write it: one range where the unit is
    // one, in any of its forms; two units are no range of one amount.
    void rangeWithItsUnitTwice_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reads");
        QTest::newRow("one unit twice") << "3/4 cup to 1 cup milk" << "3/4 cup to 1 cup";
        QTest::newRow("its two forms") << "2 tbsp to 3 tablespoons oil" << "2 tablespoon to 3 tablespoon";
        QTest::newRow("a choice") << "1 cup or 2 cups stock" << "1 cup to 2 cup";
        QTest::newRow("two units") << "1 cup to 2 tbsp oil" << "as written";
        QTest::newRow("the unit after the far end alone") << "2 to 3 cups flour" << "2 cup to 3 cup";
        QTest::newRow("run into both ends") << "110ml-150ml water" << "110 milliliter to 150 milliliter";
        QTest::newRow("run in, an en dash, a decimal") << "1kg\u20131.3kg chicken" << "1 kilogram to 1-3/10 kilogram";
        QTest::newRow("run in, two units of a kind") << "800g-1kg potatoes" << "as written";
        QTest::newRow("run in, two units of no one kind") << "15ml-1tbsp oil" << "15 milliliter / 1 tablespoon";
    }
    void rangeWithItsUnitTwice()
    {
        QFETCH(QString, line);
        QFETCH(QString, reads);
        QCOMPARE(reading(AmountGrammar::readLine(line)), reads);
    }

    // The shipped units' names in the languages of the lines cooks bring: the millilitres
    // of Spanish, Portuguese and Italian pages as their grams and litres already read;
    // a word that only begins like one is the name's.
    void unitsInOtherLanguages_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reads");
        QTest::addColumn<QString>("amount");
        QTest::newRow("mililitros") << "200 mililitros de nata l\u00EDquida" << "200 milliliter" << "200 mililitros";
        QTest::newRow("mililitro") << "1 mililitro de extracto" << "1 milliliter" << "1 mililitro";
        QTest::newRow("millilitri") << "250 millilitri di latte" << "250 milliliter" << "250 millilitri";
        QTest::newRow("gramos as before") << "240 gramos de arroz" << "240 gram" << "240 gramos";
        QTest::newRow("litros as before") << "2 litros de agua" << "2 liter" << "2 litros";
        QTest::newRow("a name that begins like one") << "3 milanesas de pollo" << "3" << "3 ";
    }
    void unitsInOtherLanguages()
    {
        readsLineUpTo();
    }

    // A second measure after a slash, the page's other system: the first measure stays
    // the line's amount, the second goes to the note as far as it goes, a blank between
    // each number and its unit. A second measure of the amount's own, a length followed
    // by no length, a size in the preparation and a line with no measure are left as
    // they are.
    void secondMeasureAfterSlash_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("note");
        QTest::newRow("run in, a fluid ounce") << "300ml/11fl oz buttermilk" << "300ml buttermilk" << "11 fl oz";
        QTest::newRow("pounds and ounces") << "600g/1lb 5oz cream cheese" << "600g cream cheese" << "1 lb 5 oz";
        QTest::newRow("a vulgar half") << "100g/3\u00BDoz butter" << "100g butter" << "3\u00BDoz";
        QTest::newRow("a part apart") << "100g/3 1/2 oz butter" << "100g butter" << "3 1/2 oz";
        QTest::newRow("a count of a size") << "2 x 400 g / 14 oz can of chickpeas" << "2 x 400 g can of chickpeas"
                                           << "14 oz";
        QTest::newRow("ranges") << "250-300g/9-10-1/2oz haggis" << "250-300g haggis" << "9-10-1/2 oz";
        QTest::newRow("a third measure") << "6g/1/4 oz/1 teaspoon salt" << "6g salt" << "1/4 oz / 1 teaspoon";
        QTest::newRow("words for about") << "about 100g/3\u00BDoz butter" << "about 100g butter" << "3\u00BDoz";
        QTest::newRow("goes on past the amount's") << "2 litres/3 pints 10fl oz stock" << "2 litres stock"
                                                   << "3 pints 10 fl oz";
        QTest::newRow("a number after it, the name's") << "1 x 142ml/5fl oz pot double cream"
                                                       << "1 x 142ml pot double cream" << "5 fl oz";
        QTest::newRow("the amount's own") << "5 ml / 1 tsp vanilla" << "5 ml / 1 tsp vanilla" << "";
        QTest::newRow("the amount's own, a third") << "6 g/1/4 oz/1 teaspoon salt" << "6 g/1/4 oz/1 teaspoon salt"
                                                  << "";
        QTest::newRow("a length, then no length") << "carrots, cut into 0.5cm/1/4 cubes"
                                                  << "carrots, cut into 0.5cm/1/4 cubes" << "";
        QTest::newRow("a size in the preparation") << "2 sheets pastry, 23x15cm/9x6in each"
                                                   << "2 sheets pastry, 23x15cm/9x6in each" << "";
        QTest::newRow("no measure after the slash") << "1 cup salt/pepper mix" << "1 cup salt/pepper mix" << "";
        QTest::newRow("no number before it") << "salt/2 pinches" << "salt/2 pinches" << "";
    }
    void secondMeasureAfterSlash()
    {
        takesSecondMeasure([](const QString &line) { return AmountGrammar::secondMeasureAfterSlash(line, shippedUnit); });
    }

    // A second measure as pages mistype it, mended to the slash form; one without its
    // unit taken out whole for the note. A range of one kind, a unit apart from its
    // number and a line of one measure are left as they are.
    void secondMeasureMended_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("note");
        QTest::newRow("a dash for the slash") << "15ml-1 tbsp oil" << "15ml/1 tbsp oil" << "";
        QTest::newRow("a slash before the name") << "10g/ baby capers" << "10g baby capers" << "";
        QTest::newRow("a bracket none opened") << "110ml/4fl oz) red wine" << "110ml/4fl oz red wine" << "";
        QTest::newRow("a bracket opened after") << "110ml/4fl oz) red wine (dry)" << "110ml/4fl oz) red wine (dry)" << "";
        QTest::newRow("a third measure run in") << "60ml/2fl oz/4 tbsp milk" << "60ml/2fl oz / 4 tbsp milk" << "";
        QTest::newRow("a range run in") << "300g/10-1/2oz\u201314oz tomatoes" << "300g/10-1/2oz \u2013 14oz tomatoes" << "";
        QTest::newRow("no unit after the slash") << "50g/1-3/4 cornflour" << "50g cornflour" << "1-3/4";
        QTest::newRow("a count of a size") << "2 x 400g/14oz cans tomatoes" << "2 x 400g/14oz cans tomatoes" << "";
        QTest::newRow("a range of one kind") << "800g-1kg potatoes" << "800g-1kg potatoes" << "";
        QTest::newRow("a unit apart") << "15 ml-1 tbsp oil" << "15 ml-1 tbsp oil" << "";
        QTest::newRow("one measure") << "250g flour" << "250g flour" << "";
    }
    void secondMeasureMended()
    {
        takesSecondMeasure([](const QString &line) { return AmountGrammar::secondMeasureMended(line, shippedUnit); });
    }

    // One amount in two units of a kind, read to the end of the smaller part; the smaller
    // unit left unsaid only in the three digits of the grams or millilitres of a kilogram
    // or a litre. Look-alikes read as the larger measure alone, the number after it the
    // name's or a size's.
    void oneAmountInTwoUnits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reads");
        QTest::addColumn<QString>("amount");
        QTest::newRow("pounds and ounces") << "1 lb 8 oz beef" << "1-1/2 pound" << "1 lb 8 oz";
        QTest::newRow("run into their numbers") << "2lb 4oz skinless haddock fillet" << "2-1/4 pound" << "2lb 4oz";
        QTest::newRow("grams unsaid") << "1 kg 500 de boeuf" << "1-1/2 kilogram" << "1 kg 500";
        QTest::newRow("millilitres unsaid") << "1 l 250 de lait" << "1-1/4 liter" << "1 l 250";
        QTest::newRow("a kilo and a half") << "1 kilo y medio de carne" << "1-1/2 kilogram" << "1 kilo y medio";
        QTest::newRow("ounces unsaid after a pound") << "1 pound 2 by 1/4-inch strips" << "1 pound" << "1 pound";
        QTest::newRow("fewer digits than grams") << "1 kg 2 onions" << "1 kilogram" << "1 kg";
        QTest::newRow("a size goes on from it") << "1 kg 500 x 2 cm pieces" << "1 kilogram" << "1 kg";
        QTest::newRow("a count of strips by") << "1 kg 250 by 5 cm strips" << "1 kilogram" << "1 kg";
    }
    void oneAmountInTwoUnits()
    {
        readsLineUpTo();
    }

    // A count of nought before words is no amount, read to where the words begin; a
    // nought that a longer number begins, a measure of nought and a name that begins with
    // a nought read as they always have.
    void noughtBeforeWords_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("nought");
        QTest::addColumn<QString>("amount");
        const auto row = [](const char *line, bool nought, const char *amount) {
            QTest::newRow(line) << QString::fromUtf8(line) << nought << QString::fromUtf8(amount);
        };
        row("0 ízlés szerint Só", true, "0 ");
        row("0  par listova salate", true, "0  ");
        row("0 e 1/2 colher (sopa) de manteiga", false, "0 e 1/2 colher (sopa)");
        row("0 and a half cups milk", false, "0 and a half cups");
        row("0 to 1 cup milk", false, "0 to 1 cup");
        row("0 g sugar", false, "0 g");
        row("0 fat Greek yogurt", false, "0 ");
        row("0% milk", false, "0");
        row("0.5 cup milk", false, "0.5 cup");
        row("00 flour", false, "00 ");
    }
    void noughtBeforeWords()
    {
        QFETCH(QString, line);
        QFETCH(bool, nought);
        QFETCH(QString, amount);
        const StructuredAmount read = AmountGrammar::readLine(line);
        QCOMPARE(read.nought, nought);
        QCOMPARE(line.left(read.end), amount);
        // The typed door reads a nought in the Amount field as the number it is.
        const StructuredAmount typed = AmountGrammar::read(QStringLiteral("0"), line.mid(read.end));
        QVERIFY(!typed.nought);
    }

    // A range of sizes joined to their unit that begins a line, asked apart from the line.
    void leadingSizeRange_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reads");
        QTest::newRow("weights") << "4- to 5-pound pot roast" << "4 pound to 5 pound";
        QTest::newRow("run together") << "3-1/2-to-4-pound chicken" << "3-1/2 pound to 4 pound";
        QTest::newRow("a choice") << "2- or 3-pound chicken" << "2 pound to 3 pound";
        QTest::newRow("lengths") << "6- to 8-inch-long piece" << "6 inch to 8 inch";
        QTest::newRow("a measure") << "3 to 4-tablespoons lemon juice" << "3 tablespoon to 4 tablespoon";
        QTest::newRow("a count before it") << "1 13- to 14-ounce can" << "none";
        QTest::newRow("a range with its unit after") << "4 to 5 pounds beef" << "none";
    }
    void leadingSizeRange()
    {
        QFETCH(QString, line);
        QFETCH(QString, reads);
        QCOMPARE(reading(AmountGrammar::leadingSizeRange(line)), reads);
    }

    // A count before the size of its pieces, where the size is no part of the count: the
    // thickness in a fraction of a length ("9 3/4-inch thick": nine, never 9-3/4), and the
    // near end of a range of sizes run into its "to" or "or". Shown by brackets round the
    // thickness and a bar where the joining word begins; a line with neither is as written.
    void sizesAfterACount_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("marked");
        QTest::newRow("a thickness") << "9 3/4-inch thick pork chops" << "9 [3/4-inch thick] pork chops";
        QTest::newRow("a vulgar fraction, a blank") << "4 \u00BD inch-thick slices" << "4 [\u00BD inch-thick] slices";
        QTest::newRow("inch marks") << "2 1/2\" thick steaks" << "2 [1/2\" thick] steaks";
        QTest::newRow("centimetres, blanks") << "6  3/4 cm thick slices" << "6  [3/4 cm thick] slices";
        QTest::newRow("millimetres") << "4 1/2 mm thick slices" << "4 [1/2 mm thick] slices";
        QTest::newRow("inches with a point") << "2 3/4 in. thick chops" << "2 [3/4 in. thick] chops";
        QTest::newRow("a whole thickness is a size of its own") << "4 1-inch thick steaks" << "4 1-inch thick steaks";
        QTest::newRow("no thickness: a mixed number") << "9 3/4 cups flour" << "9 3/4 cups flour";
        QTest::newRow("thick ending the line") << "9 3/4-inch thick" << "9 3/4-inch thick";
        QTest::newRow("a range run into to") << "1 3-1/2-to 4-pound chicken" << "1 3-1/2-|to 4-pound chicken";
        QTest::newRow("a range run into or") << "2 2-or 3-pound chickens" << "2 2-|or 3-pound chickens";
        QTest::newRow("a range already apart") << "1 3-1/2- to 4-pound chicken" << "1 3-1/2- to 4-pound chicken";
        QTest::newRow("a range with no count") << "3-1/2-to 4-pound chicken" << "3-1/2-to 4-pound chicken";
        QTest::newRow("to before no number") << "1 3-to taste" << "1 3-to taste";
        QTest::newRow("a range of sizes before a bag") << "1 10-13 oz Bag Tortilla Chips" << "1 [10-13 oz] Bag Tortilla Chips";
        QTest::newRow("a range of sizes before cans") << "2 14-16 ounce cans tomatoes" << "2 [14-16 ounce] cans tomatoes";
        QTest::newRow("a range of sizes before no package") << "1 10-13 oz tortilla chips" << "1 10-13 oz tortilla chips";
        QTest::newRow("a range of lengths is no package's") << "2 3-4 inch pieces ginger" << "2 3-4 inch pieces ginger";
    }
    void sizesAfterACount()
    {
        QFETCH(QString, line);
        QFETCH(QString, marked);
        QString out = line;
        qsizetype from = -1;
        qsizetype to = -1;
        if (AmountGrammar::countBeforeThickness(line, &from, &to))
            out = line.left(from) + QLatin1Char('[') + line.mid(from, to - from) + QLatin1Char(']') + line.mid(to);
        if (AmountGrammar::countBeforeSizeRange(line, &from, &to))
            out = line.left(from) + QLatin1Char('[') + line.mid(from, to - from) + QLatin1Char(']') + line.mid(to);
        if (const qsizetype join = AmountGrammar::sizeRangeRunInJoin(line); join > 0)
            out = line.left(join) + QLatin1Char('|') + line.mid(join);
        QCOMPARE(out, marked);
    }

    // "a little of" in French, its article a word or a figure: where the name begins and
    // the words as written, the figure left out. A count of one before other words, "peu"
    // with no link after it, or "peu" begun by another count is no such phrase.
    void aLittleOf_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");  // the line from where the name begins; empty: none
        QTest::addColumn<QString>("words");
        QTest::newRow("a figure") << "1 peu de noix de muscade" << "noix de muscade" << "peu";
        QTest::newRow("the word") << "un peu de sel" << "sel" << "un peu";
        QTest::newRow("capitalised, elided link") << "Un peu d'huile d'olive" << "huile d'olive" << "Un peu";
        QTest::newRow("a typeset apostrophe") << "1 peu d\u2019huile" << "huile" << "peu";
        QTest::newRow("a pinch is a unit") << "1 pinc\u00E9e de sel" << "" << "";
        QTest::newRow("q.b. is read apart") << "1 q.b. sale" << "" << "";
        QTest::newRow("two is no article") << "2 peu de sel" << "" << "";
        QTest::newRow("a decimal is no article") << "1.5 peu de sel" << "" << "";
        QTest::newRow("no link after peu") << "un peu sel" << "" << "";
        QTest::newRow("nothing after the link") << "un peu de" << "" << "";
        QTest::newRow("a word that begins so") << "1 peuplier de sel" << "" << "";
    }
    void aLittleOf()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, words);
        QString said;
        const qsizetype at = AmountGrammar::aLittleOfLength(line, &said);
        QCOMPARE(at > 0 ? line.mid(at) : QString(), name);
        QCOMPARE(at > 0 ? said : QString(), words);
    }

    // Whether the first package or piece word after a size is a plural, wherever it stands
    // among the name's words, up to the preparation's comma or bracket.
    void pluralPackageAhead_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("plural");
        QTest::newRow("right after") << "slices baguette" << true;
        QTest::newRow("after the name") << "bread slices" << true;
        QTest::newRow("cubes after two words") << "aged cheddar cubes, chilled" << true;
        QTest::newRow("a singular") << "piece ginger" << false;
        QTest::newRow("the singular comes first") << "slice of bread slices" << false;
        QTest::newRow("after the comma") << "bread, in slices" << false;
        QTest::newRow("in brackets") << "bread (slices)" << false;
        QTest::newRow("no package word") << "cinnamon" << false;
    }
    void pluralPackageAhead()
    {
        QFETCH(QString, words);
        QFETCH(bool, plural);
        QCOMPARE(AmountGrammar::pluralPackageAhead(words), plural);
    }

    // The units of a length, one list for every reader: each spelling, a point after it,
    // the inch's marks; no weight, volume or word that merely begins like one.
    void lengthUnits_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("length");
        for (const char *w : {"inch", "Inches", "in", "in.", "\"", "\u2033", "cm", "cm.", "centimetre", "centimeters",
                              "mm", "millimetre", "millimeters", "ft", "foot", "feet", "Zoll"})
            QTest::newRow(w) << QString::fromUtf8(w) << true;
        for (const char *w : {"g", "oz", "cup", "inn", "inchy", "cmx", "into", "m", "", "in..", "fl oz"})
            QTest::newRow(w) << QString::fromUtf8(w) << false;
    }
    void lengthUnits()
    {
        QFETCH(QString, word);
        QFETCH(bool, length);
        QCOMPARE(AmountGrammar::isLengthUnit(word), length);
    }

    // Where the preparation begins inside a name's words, shown by a bar at the blank
    // before it: what the thing is mixed with (small letters only) or was cut from.
    void preparationInsideTheName_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("marked");
        QTest::newRow("mixed with") << "mixed" << "cornstarch| mixed with 2 tbsp water";
        QTest::newRow("dissolved in") << "mixed" << "yeast| dissolved in warm water";
        QTest::newRow("whisked with, accented name") << "mixed" << "cr\u00E8me| whisked with milk";
        QTest::newRow("diluted with, the first") << "mixed" << "stock| diluted with water diluted with wine";
        QTest::newRow("Mixed in capitals") << "mixed" << "cornstarch Mixed with water";
        QTest::newRow("unmixed") << "mixed" << "cornstarch unmixed with water";
        QTest::newRow("a letter beyond ASCII before it") << "mixed" << "x\u00E9mixed with water";
        QTest::newRow("nothing after with") << "mixed" << "cornstarch mixed with";
        QTest::newRow("mixed together") << "mixed" << "flours mixed together";
        QTest::newRow("cut from") << "cut" << "Kernels| cut from 3 ears of corn";
        QTest::newRow("CUT OFF") << "cut" << "rind| CUT OFF the ham";
        QTest::newRow("cut from, accented name") << "cut" << "ma\u00EFs| cut from the cob";
        QTest::newRow("precut") << "cut" << "kernels precut from the cob";
        QTest::newRow("cuts from") << "cut" << "kernels cuts from the cob";
        QTest::newRow("cut into") << "cut" << "onion cut into rings";
        QTest::newRow("nothing after from") << "cut" << "kernels cut from";
    }
    void preparationInsideTheName()
    {
        QFETCH(QString, rule);
        QFETCH(QString, marked);
        const qsizetype bar = marked.indexOf(QLatin1Char('|'));
        const QString name = QString(marked).remove(QLatin1Char('|'));
        const qsizetype at
            = rule == QLatin1String("mixed") ? AmountGrammar::mixedWithAt(name) : AmountGrammar::cutFromAt(name);
        QCOMPARE(at, bar);
    }

    // What a line is for before its colon, "optional" too where asked: whole words of
    // ASCII letters, so a letter beyond ASCII ends one ("Forêt" begins with "For").
    void purposeFirst_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("purpose");
        QTest::addColumn<bool>("orOptional");
        QTest::newRow("To flavor") << "To flavor the sauce" << true << true;
        QTest::newRow("for the glaze") << "for the glaze" << true << true;
        QTest::newRow("FOR alone") << "FOR" << true << true;
        QTest::newRow("Optional") << "Optional" << false << true;
        QTest::newRow("OPTIONAL, a comma") << "OPTIONAL, garnish" << false << true;
        QTest::newRow("Forêt") << "For\u00EAt noire" << true << true;
        QTest::newRow("tomato") << "tomato" << false << false;
        QTest::newRow("forest") << "forest" << false << false;
        QTest::newRow("optionally") << "optionally" << false << false;
        QTest::newRow("to_go") << "to_go" << false << false;
        QTest::newRow("for2") << "for2" << false << false;
        QTest::newRow("a word before") << "sauce for" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void purposeFirst()
    {
        QFETCH(QString, words);
        QFETCH(bool, purpose);
        QFETCH(bool, orOptional);
        QCOMPARE(AmountGrammar::beginsWithPurpose(words), purpose);
        QCOMPARE(AmountGrammar::beginsWithPurposeOrOptional(words), orOptional);
    }

    // A name, its colon and what follows it; and whether that holds "with" or "and" as a
    // word of its own (empty: no name found).
    void nameBeforeItsMakings_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("makings");
        QTest::addColumn<bool>("madeOf");
        QTest::newRow("egg wash") << "Egg wash: 1 egg yolk mixed with 1 tablespoon water" << "Egg wash"
                                  << "1 egg yolk mixed with 1 tablespoon water" << true;
        QTest::newRow("blanks after the colon") << "Bouquet garni:   3 rosemary sprigs AND 3 thyme sprigs"
                                                << "Bouquet garni" << "3 rosemary sprigs AND 3 thyme sprigs" << true;
        QTest::newRow("accented name") << "Cr\u00E8me fra\u00EEche: 2 tbsp with chives" << "Cr\u00E8me fra\u00EEche"
                                       << "2 tbsp with chives" << true;
        QTest::newRow("an accented letter first")
            << "\u00C9pices: 1 tsp cumin" << "\u00C9pices" << "1 tsp cumin" << false;
        QTest::newRow("the first colon") << "Note: a: b" << "Note" << "a: b" << false;
        QTest::newRow("sandwich and bands")
            << "Filling: 1 sandwich, 2 bands" << "Filling" << "1 sandwich, 2 bands" << false;
        QTest::newRow("with_ and and2") << "Filling: 1 with_x, 2 and2" << "Filling" << "1 with_x, 2 and2" << false;
        QTest::newRow("a letter beyond ASCII beside with")
            << "Filling: 1 \u00E9with\u00E9" << "Filling" << "1 \u00E9with\u00E9" << true;
        const QString longest(41, QLatin1Char('a'));
        QTest::newRow("41 letters") << longest + QStringLiteral(": 1 cup") << longest << "1 cup" << false;
        QTest::newRow("42 letters") << longest + QStringLiteral("a: 1 cup") << "" << "" << false;
        QTest::newRow("a digit first") << "1 tbsp: sugar" << "" << "" << false;
        QTest::newRow("a digit in the name") << "Sauce 2: 1 cup" << "" << "" << false;
        QTest::newRow("no blank after the colon") << "Egg wash:1 egg" << "" << "" << false;
        QTest::newRow("a bracket first") << "(Optional): 1 tsp" << "" << "" << false;
        QTest::newRow("two lines") << "Egg wash: 1 egg\nand 1 tbsp water" << "" << "" << false;
    }
    void nameBeforeItsMakings()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, makings);
        QFETCH(bool, madeOf);
        const AmountGrammar::NameAndMakings read = AmountGrammar::nameAndMakings(line);
        QCOMPARE(read.found, !name.isEmpty());
        QCOMPARE(read.name, name);
        QCOMPARE(read.makings, makings);
        if (read.found)
            QCOMPARE(AmountGrammar::holdsMadeOfWord(read.makings), madeOf);
    }

    // The lead taken off an alternative's words, shown by a bar where the rest begins.
    void alternativeLead_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::newRow("or") << "or |lard";
        QTest::newRow("a bar") << "/| lard";
        QTest::newRow("dashes") << "\u2013\u2014-| lard";
        QTest::newRow("a tab") << "oder\t|Schmalz";
        QTest::newRow("an accented word") << "\u00F3 |manteca";
        QTest::newRow("a no-break space is no white space") << "or\u00A0lard |x";
        QTest::newRow("a word alone") << "lard";
    }
    void alternativeLead()
    {
        QFETCH(QString, marked);
        const qsizetype bar = marked.indexOf(QLatin1Char('|'));
        const QString words = QString(marked).remove(QLatin1Char('|'));
        QCOMPARE(AmountGrammar::alternativeLeadLength(words), bar < 0 ? 0 : bar);
    }

    // A word that joins one more name at the start of the words after "to taste": the
    // word as written and the words after it (empty join: none found).
    void joinedNameAfter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("join");
        QTest::addColumn<QString>("rest");
        QTest::newRow("and") << " and pepper to taste" << "and" << "pepper to taste";
        QTest::newRow("ET, blanks") << "  ET  poivre au go\u00FBt" << "ET" << "poivre au go\u00FBt";
        QTest::newRow("y") << " y sal" << "y" << "sal";
        QTest::newRow("&") << " & pepper" << "&" << "pepper";
        QTest::newRow("och") << " och peppar" << "och" << "peppar";
        QTest::newRow("Plus") << " Plus more" << "Plus" << "more";
        QTest::newRow("e before t") << " e t" << "e" << "t";
        QTest::newRow("a line feed that ends it") << " or pepper\n" << "or" << "pepper";
        QTest::newRow("nothing after it") << " et  " << "" << "";
        QTest::newRow("a word that begins so") << " andouille" << "" << "";
        QTest::newRow("a letter beyond ASCII after it") << " und\u00E9 x" << "" << "";
        QTest::newRow("no blank before it") << "and pepper" << "" << "";
        QTest::newRow("another line") << " and pepper\nsalt" << "" << "";
        QTest::newRow("a name") << " pepper" << "" << "";
    }
    void joinedNameAfter()
    {
        QFETCH(QString, text);
        QFETCH(QString, join);
        QFETCH(QString, rest);
        const AmountGrammar::JoinedName read = AmountGrammar::joinedNameAfter(text);
        QCOMPARE(read.found, !join.isEmpty());
        QCOMPARE(read.join, join);
        QCOMPARE(read.rest, rest);
    }

    void foreignParticiples_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("participle");
        for (const char *w : {"gehackt", "GESCHNITTEN", "gew\u00FCrfelt", "gemahlen", "hach\u00E9", "HACH\u00C9ES",
                              "r\u00E2p\u00E9s", "picado", "Picadas", "tritato", "tritati", "skivad", "xxado"})
            QTest::newRow(w) << QString::fromUtf8(w) << true;
        for (const char *w : {"gebt", "gexxd", "ge1ckt", "ado", "xado", "\u00E9", "chopped", "Zwiebel", "lait",
                              "pollo", "hach\u00E9 ", "picado,", ""})
            QTest::newRow(w) << QString::fromUtf8(w) << false;
    }
    void foreignParticiples()
    {
        QFETCH(QString, word);
        QFETCH(bool, participle);
        QCOMPARE(AmountGrammar::isForeignParticiple(word), participle);
    }

    // What joins the next number of an amount to the one that ends at the bar: shown by a
    // second bar where the join ends, and a star for a times sign.
    void joinAfter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        QTest::newRow("a dash") << "2|-3 cups" << "2|-|3 cups";
        QTest::newRow("an en dash after blanks") << "2| \u2013 3" << "2| \u2013| 3";
        QTest::newRow("a bar") << "10| / 12" << "10| /| 12";
        QTest::newRow("a plus run in") << "50| +150" << "50| +|150";
        QTest::newRow("plus") << "1 cup| plus 2 tbsp" << "1 cup| plus| 2 tbsp";
        QTest::newRow("a times sign") << "2| x 400 g" << "2| x*| 400 g";
        QTest::newRow("a times sign run in") << "2|x400g" << "2|x*|400g";
        QTest::newRow("a times sign ending the text") << "2|x" << "2|x*|";
        QTest::newRow("to") << "2| to 3" << "2| to| 3";
        QTest::newRow("TO") << "2| TO 3" << "2| TO| 3";
        QTest::newRow("or") << "2| or 3" << "2| or| 3";
        QTest::newRow("\u00E0") << "1| \u00E0 2" << "1| \u00E0| 2";
        QTest::newRow("and in Portuguese") << "1| e 2" << "1| e| 2";
        QTest::newRow("extra-large") << "2| xl eggs" << "2| xl eggs";
        QTest::newRow("a word that begins with to") << "2| tomatoes" << "2| tomatoes";
        QTest::newRow("oregano") << "2| oregano" << "2| oregano";
        QTest::newRow("to run into the number") << "2|to3" << "2|to3";
        QTest::newRow("plus run into a word") << "2| plusses" << "2| plusses";
        QTest::newRow("a name") << "2| eggs" << "2| eggs";
    }
    void joinAfter()
    {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        const qsizetype from = text.indexOf(QLatin1Char('|'));
        const QString plain = QString(text).remove(from, 1);
        bool times = false;
        const qsizetype end = AmountGrammar::joinAfter(plain, from, &times);
        QString out = text;
        if (end >= 0)
            out = text.left(end + 1) + (times ? QStringLiteral("*|") : QStringLiteral("|")) + text.mid(end + 1);
        QCOMPARE(out, marked);
    }

    // The word that links an amount to its name, taken off the front of the name's words
    // (shown by a bar where the name begins), whole words only; and the links of a part
    // of a thing to what is counted.
    void linkWords_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("marked");
        QTest::newRow("of") << "of flour" << "of |flour";
        QTest::newRow("De, capitals, blanks") << "De  farine" << "De  |farine";
        QTest::newRow("di") << "di olio" << "di |olio";
        QTest::newRow("van") << "van de bloem" << "van |de bloem";
        QTest::newRow("d' run in") << "d'huile" << "d'|huile";
        QTest::newRow("d\u2019 apart") << "d\u2019 huile" << "d\u2019 |huile";
        QTest::newRow("a word that begins so") << "offal" << "offal";
        QTest::newRow("decorations") << "de-seeded chillies" << "de-seeded chillies";
        QTest::newRow("nothing after it") << "of " << "of ";
        QTest::newRow("a number after it") << "of 2 lemons" << "of 2 lemons";
        QTest::newRow("a name") << "flour" << "flour";
    }
    void linkWords()
    {
        QFETCH(QString, words);
        QFETCH(QString, marked);
        const qsizetype at = AmountGrammar::linkBeforeName(words);
        QCOMPARE(at > 0 ? words.left(at) + QLatin1Char('|') + words.mid(at) : words, marked);
    }
    void partLinks_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("partLink");
        for (const char *w : {"of", "de", "Di", "van"})
            QTest::newRow(w) << QString::fromUtf8(w) << true << true;
        for (const char *w : {"von", "av", "from", "From"})
            QTest::newRow(w) << QString::fromUtf8(w) << false << true;
        for (const char *w : {"cut", "for", "d'", "offer", "fro", "of flour", ""})
            QTest::newRow(w) << QString::fromUtf8(w) << false << false;
    }
    void partLinks()
    {
        QFETCH(QString, word);
        QFETCH(bool, link);
        QFETCH(bool, partLink);
        QCOMPARE(AmountGrammar::isLinkWord(word), link);
        QCOMPARE(AmountGrammar::isPartLink(word), partLink);
    }

    // A unit in the singular that begins a line before "of" is one of that unit; a plural,
    // a number after "of", a word for a little (read as the line's amount word) or a word
    // that is no unit is none.
    void unitOfOneFirst_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("one");
        QTest::newRow("handful") << "Handful of mint leaves" << true;
        QTest::newRow("in small letters") << "sprig of rosemary" << true;
        QTest::newRow("a package") << "Bottle of Tabasco sauce" << true;
        QTest::newRow("a plural") << "Sprigs of fresh cilantro" << false;
        QTest::newRow("a plural of the dictionary") << "Leaves of 1 sprig fresh thyme" << false;
        QTest::newRow("a number after of") << "Clove of 1 garlic bulb" << false;
        QTest::newRow("a word for a little") << "Pinch of salt" << false;
        QTest::newRow("no unit") << "Zest of lemon" << false;
        QTest::newRow("no of") << "Handful coriander" << false;
    }
    void unitOfOneFirst()
    {
        QFETCH(QString, line);
        QFETCH(bool, one);
        QCOMPARE(AmountGrammar::beginsWithUnitOfOne(line), one);
    }

    // The numbers a name's words are written with, read as numbers but never as amounts.
    void numbersOfANamesWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("exponent");
        QTest::newRow("a count") << "8" << true << false;
        QTest::newRow("a grade of zeros") << "00" << true << false;
        QTest::newRow("a leading zero") << "08" << true << false;
        QTest::newRow("a decimal") << "1.5" << false << false;
        QTest::newRow("a fraction") << "1/2" << false << false;
        QTest::newRow("run into a word") << "8a" << false << false;
        QTest::newRow("an exponent") << "1.5e2" << false << true;
        QTest::newRow("an exponent with its sign") << "1e-3" << false << true;
        QTest::newRow("a capital E, a decimal comma") << "1,5E+2" << false << true;
        QTest::newRow("letters and a number run into a number") << "3in1" << false << false;
        QTest::newRow("an exponent with no digits") << "2e" << false << false;
        QTest::newRow("a times sign") << "2x4" << false << false;
    }
    void numbersOfANamesWords()
    {
        QFETCH(QString, word);
        QFETCH(bool, whole);
        QFETCH(bool, exponent);
        QCOMPARE(AmountGrammar::isWholeNumber(word), whole);
        QCOMPARE(AmountGrammar::isExponentNumber(word), exponent);
    }

    // The words a line sets before its amount: the amount's where each is such a word, or
    // where they end in a part of what is counted; a name's where any other word stands
    // among them ("Brown sugar"), and "cut from" names how a part was had.
    void wordsBeforeAnAmount_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("lead");
        QTest::newRow("none") << "" << true;
        QTest::newRow("about") << "about " << true;
        QTest::newRow("up to, capitals") << "Up To " << true;
        QTest::newRow("at least") << "at least" << true;
        QTest::newRow("just over") << "just over" << true;
        QTest::newRow("approx. with its point") << "approx." << true;
        QTest::newRow("German, a capital umlaut") << "UNGEF\u00C4HR" << true;
        QTest::newRow("Dutch plus or minus") << "Plm." << true;
        QTest::newRow("the sign for about") << "\u2248" << true;
        QTest::newRow("juice of") << "juice of " << true;
        QTest::newRow("any words before a part link") << "the grated zest from" << true;
        QTest::newRow("Saft von") << "Saft von" << true;
        QTest::newRow("cut from") << "Kernels cut from" << false;
        QTest::newRow("a name") << "Brown sugar" << false;
        QTest::newRow("a lead and a name") << "about flour" << false;
        QTest::newRow("a comma") << "Eggs," << false;
    }
    void wordsBeforeAnAmount()
    {
        QFETCH(QString, words);
        QFETCH(bool, lead);
        QCOMPARE(AmountGrammar::isAmountLead(words), lead);
    }

    // The half a line begins with, up to what it halves (shown by a bar), and the names
    // that begin with the word "half", which keep it.
    void halfThatBeginsALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("marked");
        QTest::newRow("half a") << "Half a lemon" << "Half a |lemon";
        QTest::newRow("half an") << "half an onion, diced" << "half an |onion, diced";
        QTest::newRow("half before a unit") << "half tsp soda" << "half |tsp soda";
        QTest::newRow("blanks after it") << "half  cup milk" << "half  |cup milk";
        QTest::newRow("a number after it") << "half 400g tin" << "half |400g tin";
        QTest::newRow("half and half") << "half and half" << "half and half";
        QTest::newRow("Half-and-half") << "Half-and-half" << "Half-and-half";
        QTest::newRow("half & half") << "Half & half" << "Half & half";
        QTest::newRow("half n half") << "half n half" << "half n half";
        QTest::newRow("half fat, a comma after it") << "half fat, creme fraiche" << "half fat, creme fraiche";
        QTest::newRow("half of") << "half of the butter" << "half of the butter";
        QTest::newRow("a word that begins with of") << "half often" << "half |often";
        QTest::newRow("half alone") << "half" << "half";
        QTest::newRow("a mark after it") << "half (about 1 cup)" << "half (about 1 cup)";
        QTest::newRow("another language's half") << "halbe Zitrone" << "halbe Zitrone";
        QTest::newRow("a word that begins so") << "halfway mark" << "halfway mark";
    }
    void halfThatBeginsALine()
    {
        QFETCH(QString, line);
        QFETCH(QString, marked);
        const qsizetype at = AmountGrammar::leadingHalfEnd(line);
        QCOMPARE(at > 0 ? line.left(at) + QLatin1Char('|') + line.mid(at) : line, marked);
    }

    // A size that leads a line, after "a" or "an" at most: where the size begins and how
    // it reads; none where a count stands first, where the size runs on into a word, or
    // where the line begins with no size.
    void sizeThatLeadsALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("reads");
        QTest::newRow("an article and a weight") << "A 10-pound bass" << 2 << "1 x 10 pound";
        QTest::newRow("an and a length") << "an 8-inch round" << 3 << "1 x 8 inch";
        QTest::newRow("a comma after the size") << "A 3-lb, ready-to-cook chicken" << 2 << "1 x 3 pound";
        QTest::newRow("a range of weights") << "4- to 5-pound pot roast" << 0 << "4 pound to 5 pound";
        QTest::newRow("a range of lengths run on") << "6- to 8-inch-long piece" << 0 << "6 inch to 8 inch";
        QTest::newRow("a size alone") << "2-inch piece ginger" << 0 << "1 x 2 inch";
        QTest::newRow("two blanks after the article") << "a  10-pound bass" << 0 << "none";
        QTest::newRow("a count first") << "1 13- to 14-ounce can" << 0 << "none";
        QTest::newRow("a number and its unit apart") << "4 pounds beef" << 0 << "none";
        QTest::newRow("no size") << "A bunch of parsley" << 0 << "none";
    }
    void sizeThatLeadsALine()
    {
        QFETCH(QString, line);
        QFETCH(int, from);
        QFETCH(QString, reads);
        const AmountGrammar::LeadingSize lead = AmountGrammar::leadingSize(line);
        QCOMPARE(lead.found ? reading(lead.size) : QStringLiteral("none"), reads);
        QCOMPARE(lead.from, qsizetype(from));
    }

    // The units a thing is weighed in, in any letter case; a length, a volume and a word
    // that begins with one are none.
    void weightUnits_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("weight");
        for (const char *w : {"pound", "Pounds", "lb", "LBS", "ounce", "oz", "kg", "kilo", "kilos", "kilogram", "g", "grams"})
            QTest::newRow(w) << QString::fromUtf8(w) << true;
        for (const char *w : {"inch", "cup", "ml", "l", "gr", "kgs", "oz.", "grammes", "pint", ""})
            QTest::newRow(w) << QString::fromUtf8(w) << false;
    }
    void weightUnits()
    {
        QFETCH(QString, word);
        QFETCH(bool, weight);
        QCOMPARE(AmountGrammar::isWeightUnit(word), weight);
    }

    // A count in a word after the words before an amount, or before a size in a fraction
    // (the word it is, its count, and "size" where such a size follows); none where words
    // of a name stand before it, where it stands first before a word (read where counts
    // are), or where nothing follows it.
    void countWordAfterTheWordsBefore_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("found");
        QTest::newRow("juice of one") << "Juice of one lime" << "2: 1";
        QTest::newRow("about three") << "About three eggs" << "1: 3";
        QTest::newRow("before a number") << "about two 400g tins" << "1: 2";
        QTest::newRow("a size in a fraction after it") << "About three 1/2-inch-thick slices" << "1: 3 size";
        QTest::newRow("first, before a size in a fraction") << "One 1/2-inch piece ginger" << "0: 1 size";
        QTest::newRow("tens and ones") << "about twenty-four cherries" << "1: 24";
        QTest::newRow("first, before a word") << "two eggs" << "none";
        QTest::newRow("a name before it") << "Brown sugar one cup" << "none";
        QTest::newRow("nothing after it") << "about three" << "none";
        QTest::newRow("a mark after it") << "about three (large)" << "none";
        QTest::newRow("a whole size after it") << "about two 8-inch rounds" << "1: 2";
        QTest::newRow("past the sixth word") << "about about about about about about three eggs" << "none";
        QTest::newRow("no count word") << "about 3 eggs" << "none";
    }
    void countWordAfterTheWordsBefore()
    {
        QFETCH(QString, line);
        QFETCH(QString, found);
        const AmountGrammar::CountWord c = AmountGrammar::countWordAfterLead(line);
        QCOMPARE(c.found ? QString::number(c.word) + QStringLiteral(": ") + QString::number(c.count)
                         + (c.beforeSize ? QStringLiteral(" size") : QString())
                         : QStringLiteral("none"),
                 found);
    }

    // The article that counts one before a word, with its blank (shown by a bar).
    void articleBeforeAWord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("marked");
        QTest::newRow("a") << "a bunch of parsley" << "a |bunch of parsley";
        QTest::newRow("An, a capital") << "An onion" << "An |onion";
        QTest::newRow("a letter of another script") << "a \u00E9chalote" << "a |\u00E9chalote";
        QTest::newRow("a number after it") << "a 10-pound bass" << "a 10-pound bass";
        QTest::newRow("two blanks") << "a  bunch" << "a  bunch";
        QTest::newRow("a word that begins so") << "anise seed" << "anise seed";
        QTest::newRow("alone") << "a" << "a";
    }
    void articleBeforeAWord()
    {
        QFETCH(QString, line);
        QFETCH(QString, marked);
        const qsizetype at = AmountGrammar::articleEnd(line);
        QCOMPARE(at > 0 ? line.left(at) + QLatin1Char('|') + line.mid(at) : line, marked);
    }

    // The words that join two amounts of a sum or a choice, white space on either side,
    // each shown in brackets; the same letters within a word, or without white space on
    // both sides, join nothing.
    void joinsBetweenAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        QTest::newRow("or") << "1 000 000 grams or 12 tablespoons" << "1 000 000 grams [or] 12 tablespoons";
        QTest::newRow("plus, capitals") << "2 cups PLUS 2 tablespoons" << "2 cups [PLUS] 2 tablespoons";
        QTest::newRow("a plus sign") << "50 g + 2 tbsp" << "50 g [+] 2 tbsp";
        QTest::newRow("two joins") << "1 cup or 2 cups plus 3 tbsp" << "1 cup [or] 2 cups [plus] 3 tbsp";
        QTest::newRow("inside a number read whole") << "250 or 500 grams" << "250 [or] 500 grams";
        QTest::newRow("a tab") << "1 cup\tor\t2 cups" << "1 cup\t[or]\t2 cups";
        QTest::newRow("within words") << "2 orange plums" << "2 orange plums";
        QTest::newRow("a sign run in") << "2+3 cups" << "2+3 cups";
        QTest::newRow("at the end") << "2 cups or" << "2 cups or";
        QTest::newRow("at the start") << "or 2 cups" << "or 2 cups";
    }
    void joinsBetweenAmounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        QString out = text;
        const QList<AmountGrammar::Span> joins = AmountGrammar::joinsBetweenAmounts(text);
        for (auto it = joins.crbegin(); it != joins.crend(); ++it)
            out.insert(it->end, QLatin1Char(']')).insert(it->start, QLatin1Char('['));
        QCOMPARE(out, marked);
    }

    // The quantity an amount begins with, as the outputs scale it: the words before, the
    // number, a range's far end or a choice and how it is joined, the further terms, and
    // what is left as typed. Each join in its places and next to what looks like it but
    // joins nothing; text of other scripts and blanks before and among the numbers.
    void quantityOf_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("parts"); // [before]<low>join<high>{between|term}...[after]
        QTest::addColumn<bool>("placed");
        QTest::newRow("one number") << "2" << "[]<2>[]" << true;
        QTest::newRow("words before") << "about 2 cups" << "[about ]<2>[ cups]" << true;
        QTest::newRow("about sign run in") << "~4 eggs" << "[~]<4>[ eggs]" << true;
        QTest::newRow("about sign before a word") << "~a 4" << "[~a ]<4>[]" << true;
        QTest::newRow("words alone") << "to taste" << "none" << true;
        QTest::newRow("a word run into digits") << "abc2 3" << "[abc2 ]<3>[]" << true;
        QTest::newRow("dash range") << "2-3 cloves" << "[]<2> to <3>[ cloves]" << true;
        QTest::newRow("en dash range, blanks") << "2 \u2013 3" << "[]<2> to <3>[]" << true;
        QTest::newRow("mixed number, no range") << "1 - 1/2 cups" << "[]<1 - 1/2>[ cups]" << true;
        QTest::newRow("to") << "2 to 3" << "[]<2> to <3>[]" << true;
        QTest::newRow("to of a word") << "2 tomatoes" << "[]<2>[ tomatoes]" << true;
        QTest::newRow("or") << "2 or 3" << "[]<2> or <3>[]" << true;
        QTest::newRow("or of a word") << "2 orange" << "[]<2>[ orange]" << true;
        QTest::newRow("a grave") << "1 \u00E0 2 c." << "[]<1> \u00E0 <2>[ c.]" << true;
        QTest::newRow("a grave capital") << "1 \u00C0 2" << "[]<1> \u00C0 <2>[]" << true;
        QTest::newRow("a grave run in") << "1\u00E0 2" << "[]<1>[\u00E0 2]" << false;
        QTest::newRow("choice run in") << "250/500" << "[]<250> / <500>[]" << true;
        QTest::newRow("choice with blanks") << "10 / 12" << "[]<10> / <12>[]" << true;
        QTest::newRow("fraction") << "1/2 cup" << "[]<1/2>[ cup]" << true;
        QTest::newRow("fraction then a bar") << "1/2/3" << "[]<1/2>[/3]" << false;
        QTest::newRow("bars chained") << "1 / 2 / 3 cups" << "[]<1 / 2> / <3>[ cups]" << false;
        QTest::newRow("third number after a bar") << "10 / 12 / 14" << "[]<10> / <12>[ / 14]" << false;
        QTest::newRow("size first") << "1-inch piece" << "none" << true;
        QTest::newRow("size at the far end") << "1 to 2-inch" << "none" << true;
        QTest::newRow("sum") << "2/3 + 1/4" << "[]<2/3>{ + |1/4}[]" << true;
        QTest::newRow("sum run in") << "50 +150" << "[]<50>{ +|150}[]" << true;
        QTest::newRow("plus after a unit") << "1-1/2 cups plus 3 tbsp" << "[]<1-1/2>{ cups plus |3}[ tbsp]" << true;
        QTest::newRow("second measure") << "5 ml / 1 tsp" << "[]<5>{ ml / |1}[ tsp]" << true;
        QTest::newRow("second measure run in") << "1 cup/240 ml" << "[]<1>{ cup/|240}[ ml]" << true;
        QTest::newRow("and after a unit") << "1 cup and 2 tbsp" << "[]<1>{ cup and |2}[ tbsp]" << true;
        QTest::newRow("a name is no unit") << "2 eggs + 3" << "[]<2>[ eggs + 3]" << false;
        QTest::newRow("a term that is a size") << "1 cup + 2-inch" << "[]<1>[ cup + 2-inch]" << true;
        QTest::newRow("no-break blanks") << "1\u00A0to\u00A02\u00A0cups" << "[]<1> to <2>[\u00A0cups]" << true;
        QTest::newRow("other script before") << "\U0001F95A\u00A0\u5375 2\u500B" << "[\U0001F95A\u00A0\u5375 ]<2>[\u500B]" << true;
        QTest::newRow("other script between") << "2 \U0001F95A + 3" << "[]<2>[ \U0001F95A + 3]" << false;
        QTest::newRow("runs on into digits") << "1e3 g" << "[]<1>[e3 g]" << false;
        QTest::newRow("times sign and a size") << "2x400 g" << "[]<2>[x400 g]" << true;
        QTest::newRow("a size in brackets") << "1 (28 oz)" << "[]<1>[ (28 oz)]" << true;
        QTest::newRow("a loose number") << "1 1 1/2" << "[]<1>[ 1 1/2]" << false;
        QTest::newRow("a sign") << "-1" << "[]<-1>[]" << false;
    }
    void quantityOf()
    {
        QFETCH(QString, amount);
        QFETCH(QString, parts);
        QFETCH(bool, placed);
        const AmountGrammar::Quantity q = AmountGrammar::quantityOf(amount);
        QString out = QStringLiteral("none");
        if (!q.low.isEmpty()) {
            out = QLatin1Char('[') + q.before + QStringLiteral("]<") + q.low + QLatin1Char('>');
            switch (q.join) {
            case AmountGrammar::QuantityJoin::None: break;
            case AmountGrammar::QuantityJoin::To: out += QStringLiteral(" to "); break;
            case AmountGrammar::QuantityJoin::Or: out += QStringLiteral(" or "); break;
            case AmountGrammar::QuantityJoin::Choice: out += QStringLiteral(" / "); break;
            case AmountGrammar::QuantityJoin::AsTyped: out += q.joinTyped; break;
            }
            if (!q.high.isEmpty())
                out += QLatin1Char('<') + q.high + QLatin1Char('>');
            for (const AmountGrammar::QuantityTerm &t : q.terms)
                out += QLatin1Char('{') + t.between + QLatin1Char('|') + t.typed + QLatin1Char('}');
            out += QLatin1Char('[') + q.after + QLatin1Char(']');
        }
        QCOMPARE(out, parts);
        QCOMPARE(q.placed, placed);
        // The parts are the text as typed, whole and in order.
        if (!q.low.isEmpty()) {
            QVERIFY(amount.startsWith(q.before + q.low));
            QVERIFY(amount.endsWith(q.after));
        }
    }

    // What follows a name and its colon begins as an amount does, or the line is no name
    // with what it is made of.
    void beginsAsAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("begins");
        QTest::newRow("digit") << "3 rosemary sprigs" << true;
        QTest::newRow("vulgar fraction") << "\u00BD cup" << true;
        QTest::newRow("eighth") << "\u215E cup" << true;
        QTest::newRow("article") << "a pinch of salt" << true;
        QTest::newRow("article, capital, blanks") << "An  egg" << true;
        QTest::newRow("fraction slash alone") << "\u2044 cup" << false;
        QTest::newRow("article run into its word") << "apple" << false;
        QTest::newRow("article before a digit") << "a 2 kg bag" << false;
        QTest::newRow("word") << "mixed herbs" << false;
        QTest::newRow("blank first") << " 3 sprigs" << false;
        QTest::newRow("empty") << "" << false;
    }
    void beginsAsAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, begins);
        QCOMPARE(AmountGrammar::beginsAsAmount(text), begins);
    }

    // Words that leave the amount to the cook, in each language, first and at a line's
    // end after blanks or commas; words that only hold or begin them are none.
    void tastePhrases_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("first"); // the phrase's length at the start
        QTest::addColumn<int>("atEnd"); // where the blanks before the phrase at the end begin
        QTest::addColumn<QString>("phrase");
        QTest::newRow("to taste first") << "to taste salt" << 8 << -1 << "";
        QTest::newRow("salt, to taste") << "salt, to taste" << 0 << 4 << "to taste";
        QTest::newRow("capitals") << "Salt , TO TASTE" << 0 << 4 << "TO TASTE";
        QTest::newRow("q.b.") << "coentros q.b." << 0 << 8 << "q.b.";
        QTest::newRow("q. b") << "q. b sal" << 4 << -1 << "";
        QTest::newRow("qb") << "sal qb" << 0 << 3 << "qb";
        QTest::newRow("nach Belieben") << "Salz nach Belieben" << 0 << 4 << "nach Belieben";
        QTest::newRow("\u00E0 volont\u00E9") << "sel \u00C0 VOLONT\u00C9" << 0 << 3 << "\u00C0 VOLONT\u00C9";
        QTest::newRow("selon votre go\u00FBt") << "poivre selon votre go\u00FBt" << 0 << 6 << "selon votre go\u00FBt";
        QTest::newRow("au go\u00FBt first") << "au go\u00FBt poivre" << 7 << -1 << "";
        QTest::newRow("\u00EDzl\u00E9s szerint") << "S\u00F3 \u00EDzl\u00E9s szerint" << 0 << 2 << "\u00EDzl\u00E9s szerint";
        QTest::newRow("as needed") << "oil, as needed" << 0 << 3 << "as needed";
        QTest::newRow("for serving") << "lemon wedges, for serving" << 0 << 12 << "for serving";
        QTest::newRow("pour la d\u00E9coration") << "menthe pour la d\u00E9coration" << 0 << 6 << "pour la d\u00E9coration";
        QTest::newRow("zum Bestreuen") << "Zucker zum Bestreuen" << 0 << 6 << "zum Bestreuen";
        // Untouched.
        QTest::newRow("to serve is no first phrase") << "to serve 4" << 0 << -1 << "";
        QTest::newRow("taste in a name") << "tasted salt" << 0 << -1 << "";
        QTest::newRow("phrase not at the end") << "salt, to taste, fine" << 0 << -1 << "";
        QTest::newRow("run into a word") << "salt to tastes" << 0 << -1 << "";
        QTest::newRow("nothing before it") << "to taste" << 8 << -1 << "";
        QTest::newRow("a word begins with q b") << "qbert" << 2 << -1 << "";
    }
    void tastePhrases()
    {
        QFETCH(QString, line);
        QFETCH(int, first);
        QFETCH(int, atEnd);
        QFETCH(QString, phrase);
        QCOMPARE(int(AmountGrammar::tastePhraseLength(line)), first);
        QString said;
        QCOMPARE(int(AmountGrammar::tastePhraseAtEnd(line, &said)), atEnd);
        QCOMPARE(said, phrase);
    }

    // The marks and words around a leading amount the line reader asks the grammar for,
    // each marked "|" where the grammar says it stands. A comma between the amount and
    // its unit or a word of an amount, the amount before it whole; none where a name or
    // a unit stands before the comma, or a name after it.
    void commaBeforeUnit_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("marked");
        QTest::newRow("a mixed number") << "1-1/2, cups flour" << "1-1/2|, cups flour";
        QTest::newRow("a range") << "2 to 3, teaspoons salt" << "2 to 3|, teaspoons salt";
        QTest::newRow("a word of an amount") << "2, pinches salt" << "2|, pinches salt";
        QTest::newRow("a unit with a mark after it") << "1, cup; sifted" << "1|, cup; sifted";
        // Untouched.
        QTest::newRow("a name after the comma") << "2, eggs" << "2, eggs";
        QTest::newRow("the unit before the comma") << "2 cups, sifted flour" << "2 cups, sifted flour";
        QTest::newRow("a name before the comma") << "2 lemons, pinch of salt" << "2 lemons, pinch of salt";
        QTest::newRow("no number first") << "Flour, cups" << "Flour, cups";
        QTest::newRow("a comma with no blank") << "2,cups flour" << "2,cups flour";
    }
    void commaBeforeUnit()
    {
        QFETCH(QString, line);
        QFETCH(QString, marked);
        const qsizetype at = AmountGrammar::commaBeforeUnit(line);
        QCOMPARE(markedAt(line, at), marked);
    }

    // The blanks, commas and semicolons that end an amount after the name before "to
    // taste", with the "or" among them as written; none where the text ends in a word,
    // one that ends in "or" too.
    void choiceJoinAtEnd_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("join");
        QTest::newRow("or") << "Garlic 3 cloves or " << "Garlic 3 cloves| or " << "or";
        QTest::newRow("a comma before or") << "Garlic 3 cloves, or" << "Garlic 3 cloves|, or" << "or";
        QTest::newRow("oder") << "Salz 1 Prise oder " << "Salz 1 Prise| oder " << "oder";
        QTest::newRow("ou after an accent") << "Sel 1 pinc\u00E9e ou " << "Sel 1 pinc\u00E9e| ou " << "ou";
        QTest::newRow("of, a short o among the words") << "Garlic 3 cloves of " << "Garlic 3 cloves| of " << "of";
        QTest::newRow("eller in capitals") << "Salt 1 knivsudd ELLER" << "Salt 1 knivsudd| ELLER" << "ELLER";
        QTest::newRow("a comma alone") << "Garlic 3 cloves," << "Garlic 3 cloves|," << "";
        QTest::newRow("a word that begins with or") << "Sauce ortolan " << "Sauce ortolan| " << "";
        // Untouched.
        QTest::newRow("a word at the end") << "Garlic 3 cloves" << "Garlic 3 cloves" << "";
        QTest::newRow("a word that ends in or") << "Garlic 3 cloves color" << "Garlic 3 cloves color" << "";
        QTest::newRow("or run into a mark") << "Garlic 3 cloves or." << "Garlic 3 cloves or." << "";
    }
    void choiceJoinAtEnd()
    {
        QFETCH(QString, head);
        QFETCH(QString, marked);
        QFETCH(QString, join);
        QString said;
        const qsizetype at = AmountGrammar::choiceJoinAtEnd(head, &said);
        QCOMPARE(markedAt(head, at), marked);
        QCOMPARE(said, join);
    }

    // "weighing" before what a thing weighs; none where it is another word or stands
    // elsewhere.
    void weighingEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        QTest::newRow("weighing about") << "weighing about 500g" << "weighing |about 500g";
        QTest::newRow("a capital, two blanks") << "Weighing  2 lb" << "Weighing  |2 lb";
        // Untouched.
        QTest::newRow("the word alone") << "weighing" << "weighing";
        QTest::newRow("weighed") << "weighed 500g" << "weighed 500g";
        QTest::newRow("not first") << "about 500g weighing" << "about 500g weighing";
        QTest::newRow("run on") << "weighings 2" << "weighings 2";
    }
    void weighingEnd()
    {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        const qsizetype at = AmountGrammar::weighingEnd(text);
        QCOMPARE(markedAt(text, at > 0 ? at : -1), marked);
    }

    // The words a several-word unit stands for, as words of their own in any case; a
    // word that holds one, its plural among them, is none.
    void holdsPhraseUnitWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holds");
        QTest::newRow("tablespoon") << "tablespoon" << true;
        QTest::newRow("a capital, amid words") << "2 Tablespoon olive oil" << true;
        QTest::newRow("after a comma") << "de azeite,teaspoon" << true;
        QTest::newRow("after a fraction") << "\u00BDteaspoon sal" << true;
        // Untouched.
        QTest::newRow("a plural") << "2 tablespoons oil" << false;
        QTest::newRow("run on") << "a teaspoonful" << false;
        QTest::newRow("a letter before it") << "\u00E9tablespoon" << false;
        QTest::newRow("the phrase itself") << "1 colher (sopa) de azeite" << false;
        QTest::newRow("none") << "" << false;
    }
    void holdsPhraseUnitWord()
    {
        QFETCH(QString, text);
        QFETCH(bool, holds);
        QCOMPARE(AmountGrammar::holdsPhraseUnitWord(text), holds);
    }

    // Whether a line of a name and a measure holds words of a further amount: whole words
    // only, any case; a name that only holds such letters inside a word passes.
    void holdsMoreThanOneMeasure_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("holds");
        QTest::newRow("or") << "4 halibut steaks or fillets" << true;
        QTest::newRow("each after a comma") << "4 halibut steaks, 6 ounces each" << true;
        QTest::newRow("totaling about") << "2 flank steaks totaling about 2 pounds" << true;
        QTest::newRow("a size in inches") << "2 INCH pieces ginger" << true;
        QTest::newRow("a times sign") << "2 x 400 g" << true;
        QTest::newRow("a bracket") << "7 spice (powder) 2 tbsp" << true;
        QTest::newRow("a bar") << "7 spice 2 tbsp/30 ml" << true;
        QTest::newRow("a word after a letter of another script") << "\u00E9or 2 tbsp" << true;
        // Untouched.
        QTest::newRow("a name and its measure") << "7 spice powder 2 tbsp" << false;
        QTest::newRow("the words inside a word") << "5 spice orange tomato 1 tsp" << false;
        QTest::newRow("inches run into a number") << "2inch pieces" << false;
        QTest::newRow("an underscore joins") << "7_or spice" << false;
    }
    void holdsMoreThanOneMeasure()
    {
        QFETCH(QString, line);
        QFETCH(bool, holds);
        QCOMPARE(AmountGrammar::holdsMoreThanOneMeasure(line), holds);
    }

    // The plural marks run into a word's last letter go; a bracket after a blank or a
    // mark, or one that holds more, stays, as does every other character.
    void withoutPluralMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("cup(s)") << "2 cup(s) flour" << "2 cup flour";
        QTest::newRow("Zehe(n)") << "2 Zehe(n) Knoblauch" << "2 Zehe Knoblauch";
        QTest::newRow("Ei(er) in capitals") << "2 Ei(ER)" << "2 Ei";
        QTest::newRow("after an accent") << "2 oignon\u00E9(s)" << "2 oignon\u00E9";
        QTest::newRow("two words") << "2 tomato(es), onion(s)" << "2 tomato, onion";
        // Untouched.
        QTest::newRow("after a blank") << "2 cups (s)" << "2 cups (s)";
        QTest::newRow("a bracket that holds more") << "2 cup(sifted) flour" << "2 cup(sifted) flour";
        QTest::newRow("after a figure") << "2(s) cups" << "2(s) cups";
        QTest::newRow("a second mark after the first") << "cup(s)(s)" << "cup(s)";
        QTest::newRow("none") << "2 cups flour" << "2 cups flour";
    }
    void withoutPluralMarks()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(AmountGrammar::withoutPluralMarks(text), plain);
    }

    // A unit in both its forms parted by a bar is written as its first form where the
    // dictionary holds both; any other pair of words, or forms not between blanks, stay.
    void withOneUnitForm_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("one");
        QTest::newRow("blanks around the bar") << "1 pitada | pitadas de pimenta" << "1 pitada de pimenta";
        QTest::newRow("no blanks") << "2 cup|cups flour" << "2 cup flour";
        QTest::newRow("at the end") << "salt 1 pinch | pinches" << "salt 1 pinch";
        QTest::newRow("a second pair") << "1 cup|cups or 2 tbsp | tbsps" << "1 cup or 2 tbsp";
        QTest::newRow("a pair after one that is not") << "red|green 2 cup|cups" << "red|green 2 cup";
        // Untouched.
        QTest::newRow("a word the dictionary does not hold") << "1 cup | mug milk" << "1 cup | mug milk";
        QTest::newRow("three forms") << "1 cup|cups|cup milk" << "1 cup|cups|cup milk";
        QTest::newRow("run into a mark before") << "2 (cup|cups) flour" << "2 (cup|cups) flour";
        QTest::newRow("no bar") << "2 cups flour" << "2 cups flour";
    }
    void withOneUnitForm()
    {
        QFETCH(QString, line);
        QFETCH(QString, one);
        const AmountGrammar::UnitLookup known = [](const QString &word) {
            return globals::theMeasurements->contains(word) >= 0;
        };
        QCOMPARE(AmountGrammar::withOneUnitForm(line, known), one);
        QCOMPARE(AmountGrammar::withOneUnitForm(line, AmountGrammar::UnitLookup()), line);
    }

    // A word before a line's amount that is no word of it: its kind, the words as
    // written, and "|" where the rest begins.
    void leadingWord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("marked");
        using Kind = AmountGrammar::LeadingWord::Kind;
        auto row = [](const char *name, const char *line, Kind kind, const char *words, const char *marked) {
            QTest::newRow(name) << QString::fromUtf8(line) << int(kind) << QString::fromUtf8(words)
                                << QString::fromUtf8(marked);
        };
        row("or, as written", "OR one 13-ounce can", Kind::Or, "OR", "OR |one 13-ounce can");
        row("optional and a colon", "Optional: 1 tsp cornstarch", Kind::Optional, "Optional:", "Optional: |1 tsp cornstarch");
        row("optional, a blank before the colon", "optional : 1 tsp", Kind::Optional, "optional :", "optional : |1 tsp");
        row("optional in brackets", "(optional) 2 eggs", Kind::Optional, "(optional)", "(optional) |2 eggs");
        row("a participle", "Baked 9-inch pastry shell", Kind::How, "Baked", "Baked |9-inch pastry shell");
        row("an -ly word before it", "Lightly packed 1/2 cup", Kind::How, "Lightly packed", "Lightly packed |1/2 cup");
        row("several blanks after it", "Shredded   2 cups", Kind::How, "Shredded", "Shredded   |2 cups");
        row("in small letters", "softened 2 tbsp", Kind::How, "softened", "softened |2 tbsp");
        // None.
        row("seed", "Seeded 2 peppers", Kind::None, "", "Seeded 2 peppers");
        row("need", "needed 2 cups", Kind::None, "", "needed 2 cups");
        row("shred", "shreded 2 cups", Kind::None, "", "shreded 2 cups");
        row("too short a participle", "red 2 apples", Kind::None, "", "red 2 apples");
        row("or within a word", "orange 1", Kind::None, "", "orange 1");
        row("nothing after the blanks", "or   ", Kind::None, "", "or   ");
        row("a mark after the participle", "Baked, 9-inch shell", Kind::None, "", "Baked, 9-inch shell");
        row("an -ly word alone", "Lightly 2 cups", Kind::None, "", "Lightly 2 cups");
        row("a number first", "2 cups flour", Kind::None, "", "2 cups flour");
    }
    void leadingWord()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(QString, words);
        QFETCH(QString, marked);
        const AmountGrammar::LeadingWord read = AmountGrammar::leadingWord(line);
        QCOMPARE(int(read.kind), kind);
        QCOMPARE(read.words, words);
        QCOMPARE(read.kind == AmountGrammar::LeadingWord::Kind::None ? line : markedAt(line, read.end), marked);
    }

    // Brackets after a count: a package size ("2 (15 ounce) cans"), the things counted of
    // that size ("4 (6-oz) steaks"), a second amount whose unit is the line's; and what
    // stays a note or words: a length, a range, words before the size, an amount that is
    // no count, a bracket inside a word or never closed. With the shipped units.
    void bracketsAfterCount_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("quantity"); // empty: no amount taken from the brackets
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("words");
        QTest::newRow("package size") << "2 (15 ounce) cans tomatoes" << "2 (15 ounce)" << "cans" << "tomatoes" << "" << "";
        QTest::newRow("package size, dash") << "1 (14.5-oz) can beans" << "1 (14.5-oz)" << "can" << "beans" << "" << "";
        QTest::newRow("square brackets") << "2 [400 g] tins tomatoes" << "2 (400 g)" << "tins" << "tomatoes" << "" << "";
        QTest::newRow("packages that are pieces") << "4 (6-oz) steaks" << "4 (6-oz)" << "steaks" << "" << "" << "";
        QTest::newRow("things counted") << "4 (6-oz) chicken breasts" << "4 (6-oz)" << "" << "chicken breasts" << "" << "";
        QTest::newRow("things counted, words after") << "6 (6-ounce) salmon fillets, skinned" << "6 (6-ounce)" << ""
                                                     << "salmon fillets, skinned" << "" << "";
        QTest::newRow("a sizing word after") << "2 (8 ounce) large tomatoes" << "16" << "ounce" << "large tomatoes"
                                             << "" << "";
        QTest::newRow("part of one times the size") << "1/2 (8 ounce) cream cheese" << "4" << "ounce"
                                                    << "cream cheese" << "" << "";
        QTest::newRow("fraction of a fraction") << "1 (1/4 oz) envelope yeast" << "1 (1/4 oz)" << "envelope"
                                                << "yeast" << "" << "";
        // Untouched: notes and words.
        QTest::newRow("a length") << "2 (3-inch) cinnamon sticks" << "" << "" << "2 cinnamon sticks" << "3-inch" << "";
        QTest::newRow("a range") << "2 (10 to 12 ounce) cans corn" << "" << "" << "2 cans corn" << "10 to 12 ounce" << "";
        QTest::newRow("words before the size") << "2 (about 1 lb) steaks" << "" << "" << "2 steaks" << "about 1 lb" << "";
        QTest::newRow("a unit after it") << "1-1/2 (5 g) teaspoons salt" << "" << "" << "1-1/2 teaspoons salt"
                                         << "5 g" << "";
        QTest::newRow("after a unit") << "2 cups (250 g) flour" << "" << "" << "2 cups flour" << "250 g" << "";
        QTest::newRow("a second bracket") << "2 cups flour (250 g)" << "" << "" << "2 cups flour" << "250 g" << "";
        QTest::newRow("words") << "Paprika (for serving)" << "" << "" << "Paprika" << "" << "for serving";
        QTest::newRow("a comma after it") << "1 egg (large), beaten" << "" << "" << "1 egg, beaten" << "" << "large";
        QTest::newRow("inside a word") << "200 g (kook)room" << "" << "" << "200 g (kook)room" << "" << "";
        QTest::newRow("brackets inside brackets") << "1/2 stick ((4 tbsp) butter)" << "" << "" << "1/2 stick"
                                                  << "(4 tbsp) butter" << "";
        QTest::newRow("never closed") << "Butter (250 g" << "" << "" << "Butter (250 g" << "" << "";
    }
    void bracketsAfterCount()
    {
        QFETCH(QString, line);
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, rest);
        QFETCH(QString, notes);
        QFETCH(QString, words);
        const AmountGrammar::UnitLookup known = [](const QString &word) {
            return globals::theMeasurements->contains(word) >= 0;
        };
        const AmountGrammar::Brackets b = AmountGrammar::brackets(line, known);
        QCOMPARE(b.package, !quantity.isEmpty());
        QCOMPARE(b.quantity, quantity);
        QCOMPARE(b.unit, unit);
        QCOMPARE(b.line, rest);
        QCOMPARE(b.notes.join(QLatin1Char('|')), notes);
        QCOMPARE(b.words.join(QLatin1Char('|')), words);
    }

    // A count before a name that begins with a number is the amount alone ("6 100 Grand
    // bars"); a thousand whose group is led by a zero never begins a name, so "12 000"
    // is one number, and a unit after it keeps the thousand.
    void countBeforeNumberedName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("reads");
        QTest::addColumn<QString>("count");  // empty: not found
        QTest::addColumn<QString>("number");
        QTest::newRow("one digit") << "6 100 Grand bars" << "6 100" << "6" << "6" << "100";
        QTest::newRow("two digits") << "12 100 Grand bars" << "12 100" << "12" << "12" << "100";
        QTest::newRow("one bar") << "1 100 Grand bar" << "1 100" << "1" << "1" << "100";
        // Untouched: a thousand.
        QTest::newRow("zero-led group") << "12 000 Grand bars" << "12 000" << "12000" << "" << "";
        QTest::newRow("zero-led group, one digit") << "5 000 Grand bars" << "5 000" << "5000" << "" << "";
        QTest::newRow("zero-led group, one bar") << "1 000 Grand bar" << "1 000" << "1000" << "" << "";
        QTest::newRow("a unit") << "1 000 g flour" << "1 000" << "1000 gram" << "" << "";
        QTest::newRow("a plural after one") << "1 000 eggs" << "1 000" << "1000" << "" << "";
    }
    void countBeforeNumberedName()
    {
        QFETCH(QString, line);
        QFETCH(QString, quantity);
        QFETCH(QString, reads);
        QFETCH(QString, count);
        QFETCH(QString, number);
        QCOMPARE(reading(AmountGrammar::readLine(line)), reads);
        QVERIFY(AmountGrammar::isBlankThousand(quantity));
        const AmountGrammar::NumberedName named
            = AmountGrammar::countBeforeNumberedName(line, quantity, AmountGrammar::UnitLookup());
        QCOMPARE(named.found, !count.isEmpty());
        QCOMPARE(named.count, count);
        QCOMPARE(named.number, number);
    }

    // A count's size run apart from its dash reads as run in, a count of that size; a
    // cook's measure, a length without a count, a size that ends the line and a range stay.
    void countedSizeJoined_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("reads");
        QTest::newRow("a can") << "1 15.5 -Ounce Can black beans" << "1 15.5-Ounce Can black beans" << "1 x 15-1/2 ounce";
        QTest::newRow("cans") << "2 15 -ounce cans tomatoes" << "2 15-ounce cans tomatoes" << "2 x 15 ounce";
        QTest::newRow("decimal comma") << "2 14,5 -oz cans tomatoes" << "2 14,5-oz cans tomatoes" << "2 x 14-1/2 ounce";
        QTest::newRow("an en dash") << "1 15 \u2013oz can corn" << "1 15\u2013oz can corn" << "1 x 15 ounce";
        // Untouched.
        QTest::newRow("run in") << "1 15.5-Ounce Can black beans" << "1 15.5-Ounce Can black beans" << "1 x 15-1/2 ounce";
        QTest::newRow("a cook's measure") << "1 2 -cups flour" << "1 2 -cups flour" << "1";
        QTest::newRow("nothing after") << "1 15.5 -Ounce" << "1 15.5 -Ounce" << "1";
        QTest::newRow("no count") << "15.5 -Ounce can beans" << "15.5 -Ounce can beans" << "15-1/2";
        QTest::newRow("a blank after the dash") << "1 - 2 cups flour" << "1 - 2 cups flour" << "1 cup to 2 cup";
        QTest::newRow("a length later on") << "2 cups beans, cut into 1 \u2013inch pieces"
                                           << "2 cups beans, cut into 1 \u2013inch pieces" << "2 cup";
    }
    void countedSizeJoined()
    {
        QFETCH(QString, line);
        QFETCH(QString, joined);
        QFETCH(QString, reads);
        const QString read = AmountGrammar::withCountedSizeJoined(line);
        QCOMPARE(read, joined);
        QCOMPARE(reading(AmountGrammar::readLine(read)), reads);
    }

    // The first words of a line written as the amount they give: a half, a part counted by
    // its article, a count word after the words of an amount, a range with its unit twice,
    // a leading size, a comma before the unit. Any other line, and a name the dictionary
    // holds, stay.
    void leadingCountRead_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("read");
        QTest::newRow("half a") << "Half a lemon" << "1/2 lemon";
        QTest::newRow("half before a unit") << "half tsp soda" << "1/2 tsp soda";
        QTest::newRow("a part and its article") << "1/2 an onion" << "1/2 onion";
        QTest::newRow("a count word after a part") << "Juice of one lime" << "Juice of 1 lime";
        QTest::newRow("a count word before a size") << "About three 1/2-inch-thick slices"
                                                    << "About 3 (1/2-inch-thick) slices";
        QTest::newRow("a unit at both ends") << "3/4 cup to 1 cup milk" << "3/4 to 1 cup milk";
        QTest::newRow("a weight after an article") << "A 10-pound bass" << "10 pound bass";
        QTest::newRow("a range of weights") << "4- to 5-pound pot roast" << "4 to 5 pound pot roast";
        QTest::newRow("a range of lengths") << "6- to 8-inch-long piece" << "6-8-inch-long piece";
        QTest::newRow("a length after an article") << "A 2-inch piece ginger" << "2-inch piece ginger";
        QTest::newRow("a comma before the unit") << "1-1/2, cups flour" << "1-1/2 cups flour";
        // Untouched.
        QTest::newRow("a name of half") << "Half-and-half" << "Half-and-half";
        QTest::newRow("half and half") << "half and half" << "half and half";
        QTest::newRow("a name with a number") << "A1 sauce" << "A1 sauce";
        QTest::newRow("an amount") << "2 cups flour" << "2 cups flour";
        QTest::newRow("a count of a size") << "2 15-ounce cans" << "2 15-ounce cans";
        QTest::newRow("a length and a comma after an article") << "A 2-inch, thick piece" << "A 2-inch, thick piece";
    }
    void leadingCountRead()
    {
        QFETCH(QString, line);
        QFETCH(QString, read);
        const AmountGrammar::UnitLookup known = [](const QString &word) {
            return globals::theMeasurements->contains(word) >= 0;
        };
        const AmountGrammar::UnitLookup knownName = [](const QString &name) {
            return globals::theIngredients->contains(name) >= 0;
        };
        QCOMPARE(AmountGrammar::withLeadingCountRead(line, known, knownName), read);
    }
};

QTEST_GUILESS_MAIN(tst_amountgrammar)
#include "tst_amountgrammar.moc"
