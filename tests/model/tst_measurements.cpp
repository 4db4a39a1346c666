#include "ModelTestHelpers.h"
#include "file/SupportPaths.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/measurementClass.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

using namespace modeltest;

namespace {
const QString kBase = QStringLiteral("Cardovelle Measurements");
}

class tst_measurements : public QObject
{
    Q_OBJECT
private slots:
    void pluralRule_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("plural");
        for (const char *a : {"1", "0", "", "1/2", "3/0", "1/2 to 1", "1.0", "abc", "½", "¾ cup",
                              // Words before the number leave the form to the number.
                              "about 1", "scant 1/2", "a few", "a good 1", "about ½",
                              // A size or words after the number leave the form to it.
                              "1 (28 oz)", "1 to taste", "1/2 to 3/4", "1 to 1",
                              // Ranges however joined, decimals with a comma.
                              "1/2 - 1", "1/2–1", "1/2 or 1", "0,5", "1,0",
                              // A fraction with blanks round its bar.
                              "1 / 2", "1 / 2 cup", "3 /4",
                              // The unit after the last term of a sum or a second measure
                              // takes that term's form; a size counted by "a" is one.
                              "5 ml / 1", "1 cup plus 1/2", "2/3 + 1/4", "a 2 lb", "an 8 oz", "one 400 g",
                              // The unit after a size by a times sign is the size's.
                              "2 x 1", "2 x 1/2", "1 x 400 g",
                              // Nothing, and a number over nothing.
                              "0 / 1", "0/4", "1 / 0",
                              // Two choices below two, and a thousand a count was wrongly
                              // taken from.
                              "1 / 1/2", "1 x 000",
                              // A size with no count of its own, read as every number is,
                              // is the size of one piece ("¾-inch piece", "2-inch piece").
                              "3/4-inch", "¾-inch", "1/2-inch", "2-inch", "6-8-inch-long", "9-inch", "1-1/2-inch", "2-inch piece",
                              // A lone 0 before the mark: a decimal below one.
                              "0,750 kg"})
            QTest::newRow(a) << QString::fromUtf8(a) << false;
        for (const char *a : {"1-1/2", "1.5", "2", "2-3", "2 to 3", "1-1/2 to 2", "2 cups", "1 TO 3", "1 ½", "1½",
                              "1 ½ cups", "1 1/2", "1 1/2 mugs", "about 2", "about 1-1/2", "about 1 1/2",
                              "approximately 1 1/2", "a good 2", "about 1 to 2", "up to 2",
                              // A range is cut at its "to", never inside a mixed number.
                              "1-1/8 to 1-1/2", "1 to 1-1/2", "1/2 to 1-1/2", "3 (28 oz)", "2 cans (to drain)",
                              // Mixed numbers and ranges however written, a decimal comma.
                              "1 and 1/2", "1 - 1/2", "1 - 2", "1–2", "1 or 2", "1/2 - 1 1/2", "1,5", "1,500",
                              // A count of pieces of a size.
                              "2 3/4-inch", "2 1/4-ounce",
                              // A lone mark read by its unit: more than one either way.
                              "1,250 kg", "1.000 g", "1.250 g",
                              // A mixed number joined by a no-break, thin or narrow no-break
                              // space is one number as one joined by a blank is.
                              "1\u00A01/2", "1\u00A01/2 cup", "1\u2009\u00BD cup", "1\u202F1/2", "1\u00A0\u00BD",
                              "1 1 / 2 cups", "1\u00A0200",
                              // Thousands parted by blanks, choices, sums, counts of a size.
                              "1 000 000", "1 200", "10 / 12", "1/2 / 2", "1 cup plus 2", "50 +150",
                              "4 x 125", "1 x 400", "1 x 1.5", "2 eggs + 3", "about 2 lb",
                              // A mixed number joined by another language's "and", a
                              // thousand with a decimal part, choices with or without blanks,
                              // the larger of two choices over one.
                              "1 e 1/2", "1 000,5", "250/500", "10/12", "3 / 2", "1-1/2 / 1",
                              "2 x 400 g", "2 x 400g"})
            QTest::newRow(a) << QString::fromUtf8(a) << true;
    }
    void pluralRule()
    {
        QFETCH(QString, amount);
        QFETCH(bool, plural);
        QCOMPARE(measurementClass::isPlural(amount), plural);
    }

    // The form follows the number the amount rule reads, exactly: however the number is
    // written, one more than one takes the plural and one or less the singular.
    void pluralAsAmountsRead_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("plural");
        QTest::newRow("a decimal comma") << "1,5" << true;
        QTest::newRow("a decimal comma below one") << "0,999" << false;
        QTest::newRow("a thousand with a blank") << "1 000" << true;
        QTest::newRow("a thousand with a no-break space") << "1\u00A0000" << true;
        QTest::newRow("point thousands before a comma") << "1.000,5" << true;
        QTest::newRow("a vulgar fraction") << "\u00BD" << false;
        QTest::newRow("a mixed number") << "1 1/2" << true;
        QTest::newRow("a mixed number with and") << "1 e 1/2" << true;
        QTest::newRow("an improper fraction") << "3/2" << true;
        QTest::newRow("a range") << "2-3" << true;
        QTest::newRow("just over one") << "1.0000001" << true;
        QTest::newRow("over one by less than a float tells") << "1.00000001" << true;
        QTest::newRow("one written long") << "1.0000000" << false;
        QTest::newRow("just under one") << "0.99999999" << false;
        QTest::newRow("a fraction just over one") << "1000001/1000000" << true;
    }
    void pluralAsAmountsRead()
    {
        QFETCH(QString, amount);
        QFETCH(bool, plural);
        QCOMPARE(measurementClass::isPlural(amount), plural);
        const fractionClass read = RecipeScaling::scaledValue(amount, fractionClass{1, 1, true});
        QVERIFY(read.denominator > 0);
        QCOMPARE(read.numerator > read.denominator, plural);
    }

    // With the units the program ships: a number and a unit's word alone are the size of
    // one package the line's unit counts ("1 000 g" bag), while a count of a size and a
    // number with other words are counted as before.
    void pluralRuleWithShippedUnits_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("plural");
        QTest::newRow("a thousand grams") << "1 000 g" << false;
        QTest::newRow("half a litre") << "500 ml" << false;
        QTest::newRow("two pounds") << "2 lb" << false;
        QTest::newRow("a count of cans of a size") << "2 x 400 g" << true;
        QTest::newRow("two of a size in brackets") << "2 (28 oz)" << true;
        QTest::newRow("two large") << "2 large" << true;
        QTest::newRow("two medium") << "2 Medium" << true;
        QTest::newRow("two large, abbreviated") << "2 lg" << true;
        QTest::newRow("a thousand alone") << "1 000" << true;
        QTest::newRow("a range of sizes") << "400 to 500 g" << true;
        // Measures one after another, the last one's unit the line's: it agrees with the
        // last ("1 cup/150" grams, "128 g/4 1/2 oz/1/2" cup).
        QTest::newRow("a second measure, its unit after it") << "1 cup/150" << true;
        QTest::newRow("a second measure of a quarter") << "1/4 cup/4" << true;
        QTest::newRow("a third measure of a half") << "128 g/4 1/2 oz/1/2" << false;
        QTest::newRow("a sum, then a measure") << "1/8 plus 1/16 teaspoon /1.2" << true;
        QTest::newRow("a sum, its unit after it") << "1/2 plus 1/8" << false;
        QTest::newRow("a sum, its unit after its last of two") << "1/2 plus 2" << true;
        // Words before the amount that are none of its own: the amount after them counts,
        // but after "a" or "one" it is the size of one thing.
        QTest::newRow("words before") << "Leaves from 2" << true;
        QTest::newRow("at least") << "at least 4" << true;
        QTest::newRow("a thing of a range of sizes") << "A 5 to 6" << false;
        QTest::newRow("one thing of a size") << "one 2" << false;
        // A count by a times sign: the unit after a size without its own is the size's.
        QTest::newRow("a count of a range of sizes") << "1 x 300-400" << true;
        QTest::newRow("a count of a range of sizes with their unit") << "1 x 350-400g" << false;
        // The size of one piece, however its number is written; a whole count set apart
        // before it counts the pieces.
        QTest::newRow("a range of sizes of one piece") << "6-8-inch-long" << false;
        QTest::newRow("a mixed size of one piece") << "4-1/2-inch-thick" << false;
        QTest::newRow("a fraction of an inch") << "3/4-inch" << false;
        QTest::newRow("two pieces of a size") << "2 3/4-inch" << true;
        // Two to choose from after a fraction: the larger decides.
        QTest::newRow("a fraction or two") << "1/2 / 2" << true;
    }
    void pluralRuleWithShippedUnits()
    {
        QFETCH(QString, amount);
        QFETCH(bool, plural);
        TempSupportFolders folders;
        QVERIFY(installShippedDictionaries(folders.preferences()));
        globals::theMeasurements = std::make_shared<measurementClass>();
        QVERIFY(globals::theMeasurements->load(kBase));
        QCOMPARE(measurementClass::isPlural(amount), plural);
        globals::theMeasurements.reset();
    }

    // Which last words of a typed amount may become a new unit: words, but no number,
    // size, bracket, how-full word or joining word.
    void unitNames_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("names");
        for (const char *w : {"cup", "mugs", "BOXES", "fl.oz", "extra-large", "Prise", "tsk", "c."})
            QTest::newRow(w) << QString::fromUtf8(w) << true;
        for (const char *w : {"lb)", "(about", "[1", "400g", "2", "½", "heaping", "Heaped", "level", "scant",
                              "rounded", "generous", "x", "\u00D7", "to", "or", "plus", "", " ", ":", "+", "/", "--",
                              "..."})
            QTest::newRow(w) << QString::fromUtf8(w) << false;
    }
    void unitNames()
    {
        QFETCH(QString, word);
        QFETCH(bool, names);
        QCOMPARE(measurementClass::mayNameUnit(word), names);
    }

    void amountParts()
    {
        // A range as every output reads one: however joined, and never a "to" of words.
        for (const char *range : {"2 to 3", "2-3", "2 - 3", "2–3", "2 or 3", "about 1 to 2 cans"})
            QVERIFY2(measurementClass::isRange(QString::fromUtf8(range)), range);
        for (const char *other : {"2 cans (to drain)", "to taste", "2 to taste", "1-1/2", "1 - 1/2", "2"})
            QVERIFY2(!measurementClass::isRange(QString::fromUtf8(other)), other);
        QCOMPARE(measurementClass::lowerBound(QStringLiteral("2 or 3")), QStringLiteral("2"));
        QCOMPARE(measurementClass::upperBound(QStringLiteral("2 – 3")), QStringLiteral("3"));
        QCOMPARE(measurementClass::lowerBound(QStringLiteral(" 2 - 3")), QStringLiteral("2"));
        QCOMPARE(measurementClass::upperBound(QStringLiteral(" 2 - 3 ")), QStringLiteral("3"));
        QCOMPARE(measurementClass::lowerBound(QStringLiteral("2 to 3")), QStringLiteral("2"));
        QCOMPARE(measurementClass::upperBound(QStringLiteral("2 to 3")), QStringLiteral("3"));
        QCOMPARE(measurementClass::lowerBound(QStringLiteral("4")), QStringLiteral("4"));
        QCOMPARE(measurementClass::lowerBound(QStringLiteral("1-1/8 to 1-1/2")), QStringLiteral("1-1/8"));
        QCOMPARE(measurementClass::upperBound(QStringLiteral("1-1/8 to 1-1/2")), QStringLiteral("1-1/2"));
        // An amount that is no range has no ends apart from itself: its "to" or "-"
        // belongs to its words or to a mixed number.
        for (const char *other : {"2 cans (to drain)", "to taste", "1 - 1/2", "1-inch piece"}) {
            QCOMPARE(measurementClass::lowerBound(QString::fromUtf8(other)), QString::fromUtf8(other));
            QCOMPARE(measurementClass::upperBound(QString::fromUtf8(other)), QString::fromUtf8(other));
        }
        QCOMPARE(measurementClass::valueOf(QStringLiteral("1-1/2")), 1.5f);
        QCOMPARE(measurementClass::valueOf(QStringLiteral("3/4")), 0.75f);
        QCOMPARE(measurementClass::valueOf(QStringLiteral("2-3")), 3.0f);
        QCOMPARE(measurementClass::valueOf(QStringLiteral("1/2")), 0.5f);
        QVERIFY(std::isfinite(measurementClass::valueOf(QString(500, QLatin1Char('9')))));
    }

    void getMeasureChoosesTheForm()
    {
        measurementClass m;
        m.init();
        m.add(QStringLiteral("cup"), QStringLiteral("cups"));
        QCOMPARE(m.getMeasure(0, QStringLiteral("1")), QStringLiteral("cup"));
        QCOMPARE(m.getMeasure(0, QStringLiteral("2")), QStringLiteral("cups"));
        QCOMPARE(m.getMeasure(-1, QStringLiteral("2")), QString());
        QCOMPARE(m.getMeasure(1, QStringLiteral("2")), QString());
    }

    // The unit "t" is found only where "t" is a whole alternate, not inside "tbsp".
    void alternatesMatchWhole()
    {
        measurementClass m;
        m.init();
        m.add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        m.updateAlternate(0, QStringLiteral("tbsp,tbl"));
        m.add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
        m.updateAlternate(1, QStringLiteral("tsp, t"));
        QCOMPARE(m.contains(QStringLiteral("t")), 1);
        QCOMPARE(m.contains(QStringLiteral("TBSP")), 0);
        QCOMPARE(m.contains(QStringLiteral("bsp")), -1);
        QCOMPARE(m.contains(QStringLiteral("tbsp,tbl")), -1);
        QCOMPARE(m.contains(QString()), -1);
        m.add(QStringLiteral("t"), QStringLiteral("ts")); // "t" is known: refused
        QCOMPARE(m.measurementCount(), 2);
        m.add(QStringLiteral("bsp"), QStringLiteral("bsps"));
        QCOMPARE(m.measurementCount(), 3);
    }

    void formsBeforeAlternates()
    {
        measurementClass m;
        m.init();
        m.add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
        m.updateAlternate(0, QStringLiteral("tsp"));
        m.add(QStringLiteral("tsp"), QStringLiteral("tsps")); // refused: contains finds row 0
        QCOMPARE(m.measurementCount(), 1);
        m.update(0, QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
        m.add(QStringLiteral("x"), QStringLiteral("xs"));
        m.update(1, QStringLiteral("tsp"), QStringLiteral("tsps"));
        m.updateAlternate(0, QStringLiteral("tsp"));
        // A row whose form equals the name wins over an earlier row's alternate.
        QCOMPARE(m.contains(QStringLiteral("TSP")), 1);
        QCOMPARE(m.find(QStringLiteral("TSPS")), 1);
        QCOMPARE(m.find(QStringLiteral("tsp")), 1);
    }

    void addUpdateRemove()
    {
        measurementClass m;
        m.init();
        m.add(QString(), QString());
        QCOMPARE(m.measurementCount(), 0);
        m.add(QStringLiteral("pinch"), QString());
        QCOMPARE(m.measurementCount(), 1);
        m.add(QStringLiteral("cup"), QStringLiteral("cups"));
        QCOMPARE(m.find(QStringLiteral("cups")), 1);

        m.remove(1);
        QCOMPARE(m.measurementCount(), 2);
        QCOMPARE(m.getMeasure(1, QStringLiteral("1")), QString());
        QCOMPARE(m.getMeasure(1, QStringLiteral("2")), QString());
        QVERIFY(m.getAlternates(1).isEmpty());
        QCOMPARE(m.find(QStringLiteral("cups")), -1);

        m.update(0, QString(), QString()); // ignored
        QCOMPARE(m.getMeasure(0, QStringLiteral("1")), QStringLiteral("pinch"));
        m.update(0, QStringLiteral("dash"), QString());
        QCOMPARE(m.find(QStringLiteral("pinch")), -1);
        QCOMPARE(m.find(QStringLiteral("dash")), 0);
        m.update(9, QStringLiteral("x"), QStringLiteral("y"));
        m.updateAlternate(9, QStringLiteral("x"));
        m.remove(-1);
        QCOMPARE(m.measurementCount(), 2);
    }

    // The indexed lookups answer exactly what a scan in row order answers, through any
    // mix of additions, renames, new alternates and removals, letter case and accented
    // letters included.
    void indexesAgreeWithAScan()
    {
        const QStringList words = {"cup", "Cup", "cups", "CUPS", "lb", "LB", "pound", "", "pincée", "PINCÉE",
                                   "x", "\u212A"};
        QRandomGenerator rng(2718);
        const auto pick = [&] { return words.at(int(rng.bounded(int(words.size())))); };
        struct Row
        {
            QString singular, plural, alternates;
        };
        std::vector<Row> mirror;
        const auto same = [](const QString &a, const QString &b) { return a.toCaseFolded() == b.toCaseFolded(); };
        const auto scanFind = [&](const QString &n) -> qint64 {
            for (size_t i = 0; i < mirror.size(); ++i)
                if (same(mirror[i].singular, n) || same(mirror[i].plural, n))
                    return qint64(i);
            return -1;
        };
        const auto scanContains = [&](const QString &n) -> qint64 {
            if (mirror.empty())
                return -1;
            const qint64 byForm = scanFind(n);
            if (byForm >= 0 || n.trimmed().isEmpty())
                return byForm;
            for (size_t i = 0; i < mirror.size(); ++i)
                for (const QString &piece : mirror[i].alternates.split(QLatin1Char(',')))
                    if (!piece.trimmed().isEmpty() && same(piece.trimmed(), n.trimmed()))
                        return qint64(i);
            return -1;
        };
        measurementClass m;
        m.init();
        for (int step = 0; step < 3000; ++step) {
            const int op = int(rng.bounded(4));
            const qint64 row = mirror.empty() ? 0 : qint64(rng.bounded(int(mirror.size())));
            const QString a = pick();
            const QString b = pick();
            if (op == 0) {
                if ((!a.isEmpty() || !b.isEmpty()) && scanContains(a.isEmpty() ? b : a) == -1)
                    mirror.push_back({a, b, QString()});
                m.add(a, b);
            } else if (op == 1 && !mirror.empty()) {
                if (!a.isEmpty() || !b.isEmpty()) {
                    mirror[size_t(row)].singular = a;
                    mirror[size_t(row)].plural = b;
                }
                m.update(row, a, b);
            } else if (op == 2 && !mirror.empty()) {
                mirror[size_t(row)].alternates = a + QStringLiteral(", ") + b;
                m.updateAlternate(row, a + QStringLiteral(", ") + b);
            } else if (!mirror.empty()) {
                mirror[size_t(row)] = Row();
                m.remove(row);
            }
            QCOMPARE(m.measurementCount(), qint64(mirror.size()));
            for (const QString &w : words) {
                QCOMPARE(m.find(w), scanFind(w));
                QCOMPARE(m.contains(w), scanContains(w));
            }
        }
    }

    // A unit without a singular is known by its plural. The empty name is never looked
    // up: it would find a unit without a plural, or a blanked row.
    void unitWithoutSingular_isKnownByItsPlural()
    {
        measurementClass m;
        m.init();
        m.add(QStringLiteral("pinch"), QString());
        m.add(QString(), QStringLiteral("cups"));
        QCOMPARE(m.measurementCount(), 2);
        QCOMPARE(m.contains(QStringLiteral("cups")), 1);
        m.add(QString(), QStringLiteral("CUPS"));
        QCOMPARE(m.measurementCount(), 2);
        m.remove(0);
        m.add(QString(), QStringLiteral("dashes"));
        QCOMPARE(m.measurementCount(), 3);
        QCOMPARE(m.contains(QStringLiteral("dashes")), 2);
    }

    void closestMatch()
    {
        measurementClass m;
        m.init();
        m.add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        m.updateAlternate(0, QStringLiteral("T,tbsp,tbl"));
        QCOMPARE(m.closestMatch(QStringLiteral("tb"), false), QStringLiteral("tbsp"));
        QCOMPARE(m.closestMatch(QStringLiteral("ta"), false), QStringLiteral("tablespoon"));
        QCOMPARE(m.closestMatch(QStringLiteral("ta"), true), QStringLiteral("tablespoons"));
        m.updateAlternate(0, QStringLiteral("T, tbsp"));
        QCOMPARE(m.closestMatch(QStringLiteral("tb"), false), QString());

        measurementClass forms;
        forms.init();
        forms.add(QStringLiteral("leaf"), QStringLiteral("leaves"));
        // "lea" occurs at the start of the singular: the plural is given when asked for.
        QCOMPARE(forms.closestMatch(QStringLiteral("lea"), true), QStringLiteral("leaves"));
        // "ves" does not occur in the singular, and in the plural not at the start.
        QCOMPARE(forms.closestMatch(QStringLiteral("ves"), false), QString());

        // A unit the text names exactly beats other units that begin with it; within
        // that unit an abbreviation still completes to the unit's name.
        measurementClass exact;
        exact.init();
        exact.add(QStringLiteral("canister"), QStringLiteral("canisters"));
        exact.add(QStringLiteral("can"), QStringLiteral("cans"));
        exact.add(QStringLiteral("cup"), QStringLiteral("cups"));
        exact.updateAlternate(2, QStringLiteral("c"));
        QCOMPARE(exact.closestMatch(QStringLiteral("can"), false), QStringLiteral("can"));
        QCOMPARE(exact.closestMatch(QStringLiteral("cans"), false), QStringLiteral("can"));
        QCOMPARE(exact.closestMatch(QStringLiteral("c"), false), QStringLiteral("cup"));
        QCOMPARE(exact.closestMatch(QStringLiteral("ca"), false), QStringLiteral("canister"));
        // With a blank after it the text names no unit, and nothing begins with it.
        QCOMPARE(exact.closestMatch(QStringLiteral("c "), false), QString());

        measurementClass empty;
        QCOMPARE(empty.closestMatch(QStringLiteral("c"), false), QString());
    }

    void loadTabSeparatedFile()
    {
        TempSupportFolders folders;
        QVERIFY(installFixture(QStringLiteral("dictionaries/measurements-tab-separated.cvbook"), kBase));
        measurementClass m;
        m.add(QStringLiteral("gone"), QStringLiteral("gone")); // load replaces the rows
        QVERIFY(m.load(kBase));
        QVERIFY(!m.isChanged());
        QCOMPARE(m.measurementCount(), 3);
        QCOMPARE(m.getMeasure(0, QStringLiteral("1")), QStringLiteral("cup"));
        QCOMPARE(m.getMeasure(0, QStringLiteral("2")), QStringLiteral("cups"));
        QCOMPARE(m.getAlternates(0), QStringLiteral("c,C"));
        QCOMPARE(m.getAlternates(1), QStringLiteral("T,tbsp,tbl"));
        QCOMPARE(m.getMeasure(2, QStringLiteral("2")), QStringLiteral("pinch")); // last line, no line end
        QCOMPARE(m.find(QStringLiteral("gone")), -1);
        QCOMPARE(m.find(QStringLiteral("stick")), -1); // four fields: skipped
    }

    void loadBlankSeparatedFile()
    {
        TempSupportFolders folders;
        QVERIFY(installFixture(QStringLiteral("dictionaries/measurements-blank-separated.cvbook"), kBase));
        measurementClass m;
        QVERIFY(m.load(kBase));
        QCOMPARE(m.measurementCount(), 3);
        QCOMPARE(m.getMeasure(0, QStringLiteral("2")), QStringLiteral("cups"));
        QCOMPARE(m.getMeasure(1, QStringLiteral("2")), QStringLiteral("pinch"));
        // Split at blanks throughout; a tab inside an entry is kept as a blank, as every
        // dictionary entry is.
        QCOMPARE(m.getMeasure(2, QStringLiteral("1")), QStringLiteral("tsp x"));
        QCOMPARE(m.getMeasure(2, QStringLiteral("2")), QStringLiteral("tsps"));
    }

    void saveWritesCompleteRowsOnly()
    {
        TempSupportFolders folders;
        measurementClass m;
        QVERIFY(m.load(kBase)); // missing: empty and changed
        QVERIFY(m.isChanged());
        m.add(QStringLiteral("cup"), QStringLiteral("cups"));
        m.updateAlternate(0, QStringLiteral("c"));
        m.add(QStringLiteral("pinch"), QString()); // lasts for the run only
        m.add(QStringLiteral("stick"), QStringLiteral("sticks"));
        m.add(QStringLiteral("can"), QStringLiteral("cans"));
        m.remove(2);
        m.add(QStringLiteral("fl\toz"), QStringLiteral("fl\noz"));
        QVERIFY(m.save(kBase));
        QVERIFY(!m.isChanged());
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)),
                 QByteArray("cup\tcups\tc\ncan\tcans\nfl oz\tfl oz\n"));

        QVERIFY(writeAll(SupportPaths::supportFile(kBase), "kept\n"));
        QVERIFY(m.save(kBase)); // unchanged: file untouched
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray("kept\n"));
    }

    void unreadableFileIsKept()
    {
        TempSupportFolders folders;
        QVERIFY(QDir().mkpath(SupportPaths::supportFile(kBase)));
        measurementClass m;
        m.add(QStringLiteral("cup"), QStringLiteral("cups"));
        const bool changedBefore = m.isChanged();
        QString error;
        QVERIFY(!m.load(kBase, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(m.measurementCount(), 1); // nothing loaded, nothing dropped
        QCOMPARE(m.isChanged(), changedBefore);
        QVERIFY(changedBefore);
        QVERIFY(!m.save(kBase)); // the unit added is not saved, and not reported as saved
        QVERIFY(QFileInfo(SupportPaths::supportFile(kBase)).isDir());
    }

    void failedWriteKeepsChangedFlag()
    {
        TempSupportFolders folders;
        measurementClass m;
        m.init();
        m.add(QStringLiteral("cup"), QStringLiteral("cups"));
        const QString blocker = folders.scratchFile(QStringLiteral("plain-file"));
        QVERIFY(writeAll(blocker, "x"));
        const QString good = SupportPaths::preferencesFolder();
        SupportPaths::setPreferencesFolder(blocker + QStringLiteral("/prefs"));
        QString error;
        QVERIFY(!m.save(kBase, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(m.isChanged());
        SupportPaths::setPreferencesFolder(good);
    }
};

QTEST_GUILESS_MAIN(tst_measurements)
#include "tst_measurements.moc"
