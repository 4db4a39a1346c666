#include "model/RecipeScaling.h"
#include "model/fractionClass.h"

#include <QtTest>

// The one scaling rule of amounts and servings that the page, the recipe text and the
// text for speech share.
class tst_recipescaling : public QObject
{
    Q_OBJECT

    static fractionClass scale(qint64 num, qint64 den)
    {
        fractionClass f;
        f.set(num, den);
        return f;
    }

private slots:
    void amounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("scaled");
        QTest::newRow("1 to 2 doubled") << "1 to 2" << 2 << 1 << "2 to 4";
        QTest::newRow("TO any case") << "2 TO 3" << 1 << 2 << "1 to 1-1/2";
        // Words before the number stay however they read ("up to", "few to").
        QTest::newRow("words before the number end in to") << "few to 3" << 2 << 1 << "few to 6";
        QTest::newRow("up to") << "up to 2" << 2 << 1 << "up to 4";
        QTest::newRow("pinch") << "a pinch" << 4 << 1 << "a pinch";
        QTest::newRow("empty") << "" << 2 << 1 << "";
        QTest::newRow("eight fifths") << "1/2" << 8 << 5 << "4/5";
        QTest::newRow("half of a half") << "1/2" << 1 << 2 << "1/4";
        QTest::newRow("mixed doubled") << "1-1/2" << 2 << 1 << "3";
        QTest::newRow("decimal") << "1.5" << 2 << 1 << "3";
        // A mixed number typed with a blank is one number, not its fraction alone.
        QTest::newRow("blank mixed doubled") << "1 1/2" << 2 << 1 << "3";
        QTest::newRow("blank mixed eighths") << "1 3/8" << 2 << 1 << "2-3/4";
        QTest::newRow("blank mixed range") << "1 1/2 to 2" << 2 << 1 << "3 to 4";
        QTest::newRow("blank mixed upper end") << "1 to 1 1/2" << 1 << 2 << "1/2 to 3/4";
        // Only the first number counts: the rest is the cook's words.
        QTest::newRow("three numbers, the first counts") << "1 1 1/2" << 2 << 1 << "2 1 1/2";
        QTest::newRow("dash range stays one number") << "2-3" << 2 << 1 << "6";
        // Words before the number stay; only the number is scaled.
        QTest::newRow("about, mixed number doubled") << "about 1-1/2" << 2 << 1 << "about 3";
        QTest::newRow("about, blank mixed number doubled") << "about 1 1/2" << 2 << 1 << "about 3";
        QTest::newRow("approximately, halved") << "approximately 1 1/2" << 1 << 2 << "approximately 3/4";
        QTest::newRow("scant half doubled") << "scant 1/2" << 2 << 1 << "scant 1";
        QTest::newRow("two words before the number") << "a good 2" << 3 << 1 << "a good 6";
        QTest::newRow("about, fraction character") << "about 1½" << 2 << 1 << "about 3";
        QTest::newRow("about, range") << "about 2 to 3" << 2 << 1 << "about 4 to 6";
        QTest::newRow("about, unscaled") << "about 2" << 1 << 1 << "about 2";
        // Words after the number stay as typed, the number is scaled; a "to" that no
        // number follows is one of those words, not a range.
        QTest::newRow("to at the end") << "2 to" << 2 << 1 << "4 to";
        QTest::newRow("to in words after the number") << "2 cans (to drain)" << 3 << 1 << "6 cans (to drain)";
        QTest::newRow("to in words, unscaled") << "2 cans (to drain)" << 1 << 1 << "2 cans (to drain)";
        QTest::newRow("2 to taste doubled") << "2 to taste" << 2 << 1 << "4 to taste";
        QTest::newRow("to taste") << "to taste" << 2 << 1 << "to taste";
        QTest::newRow("to tomatoes") << "2 tomatoes" << 2 << 1 << "4 tomatoes";
        QTest::newRow("words after, halved") << "3 large" << 1 << 2 << "1-1/2 large";
        QTest::newRow("range then words") << "2 to 3 cans (to drain)" << 2 << 1 << "4 to 6 cans (to drain)";
        // A size is words: one can of 28 oz, three times over, is three such cans.
        QTest::newRow("size in brackets") << "1 (28 oz)" << 3 << 1 << "3 (28 oz)";
        QTest::newRow("size, unscaled") << "1 (28 oz)" << 1 << 1 << "1 (28 oz)";
        QTest::newRow("size with a mixed number stays as typed")
            << "1 (14 1/2 oz)" << 2 << 1 << "2 (14 1/2 oz)";
        QTest::newRow("size joined to its count") << "2 8-oz" << 2 << 1 << "4 8-oz";
        // A number joined to a word is a size with no count: nothing to scale.
        QTest::newRow("size alone") << "1-inch piece" << 2 << 1 << "1-inch piece";
        // The ends of a range are its numbers, a mixed number's "-" its own.
        QTest::newRow("mixed range, three quarters") << "1 1/2 to 2" << 3 << 4 << "1-1/8 to 1-1/2";
        QTest::newRow("range halved to a mixed end") << "2 to 3" << 1 << 2 << "1 to 1-1/2";
        QTest::newRow("zero stays as typed") << "0 cans" << 2 << 1 << "0 cans";
    }
    void amounts()
    {
        QFETCH(QString, amount);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, scaled);
        QCOMPARE(RecipeScaling::scaleAmount(amount, scale(num, den)), scaled);
    }

    // How an amount is taken apart: the words before its number, the number (and a
    // range's far end) as typed, and the words after it.
    void parts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("parts"); // before, low, high, after
        QTest::newRow("number") << "2" << QStringList{"", "2", "", ""};
        QTest::newRow("mixed, blank") << "1 1/2" << QStringList{"", "1 1/2", "", ""};
        QTest::newRow("mixed, dash") << "1-1/2" << QStringList{"", "1-1/2", "", ""};
        QTest::newRow("mixed, character") << "1½ cups" << QStringList{"", "1½", "", " cups"};
        QTest::newRow("mixed, blank and character") << "1 ½" << QStringList{"", "1 ½", "", ""};
        QTest::newRow("fraction") << "3/4" << QStringList{"", "3/4", "", ""};
        QTest::newRow("decimal") << "1.5" << QStringList{"", "1.5", "", ""};
        QTest::newRow("range") << "about 1 1/2 TO 2 cans" << QStringList{"about ", "1 1/2", "2", " cans"};
        QTest::newRow("to with no number after it") << "2 to taste" << QStringList{"", "2", "", " to taste"};
        QTest::newRow("size") << "1 (28 oz)" << QStringList{"", "1", "", " (28 oz)"};
        QTest::newRow("words alone") << "a pinch" << QStringList{"", "", "", ""};
        QTest::newRow("size alone") << "9-inch" << QStringList{"", "", "", ""};
        QTest::newRow("empty") << "" << QStringList{"", "", "", ""};
    }
    void parts()
    {
        QFETCH(QString, amount);
        QFETCH(QStringList, parts);
        const RecipeScaling::AmountParts p = RecipeScaling::amountParts(amount);
        QCOMPARE((QStringList{p.before, p.low, p.high, p.after}), parts);
    }

    // Only a number and nothing else adds up with other amounts.
    void plainQuantities_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("plain");
        for (const char *a : {"2", "1 1/2", "1-1/2", "½", "1.5", " 3 ", "2-3"})
            QTest::newRow(a) << QString::fromUtf8(a) << true;
        for (const char *a : {"", "a few", "about 2", "2 to 3", "2 to", "2 cans (to drain)", "1 (28 oz)", "2 large",
                              "1-inch piece", "to taste"})
            QTest::newRow(a) << QString::fromUtf8(a) << false;
    }
    void plainQuantities()
    {
        QFETCH(QString, amount);
        QFETCH(bool, plain);
        QCOMPARE(RecipeScaling::isPlainQuantity(amount), plain);
    }

    void serves_data()
    {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("join");
        QTest::addColumn<QString>("scaled");
        QTest::newRow("range doubled") << "4-6" << 2 << 1 << "-" << "8-12 (scaled from 4-6)";
        QTest::newRow("range spoken") << "4-6" << 2 << 1 << " to " << "8 to 12 (scaled from 4 to 6)";
        QTest::newRow("three parts") << "2-3-4" << 2 << 1 << " to " << "4 to 6 (scaled from 2 to 3-4)";
        QTest::newRow("halved") << "4" << 1 << 2 << "-" << "2 (scaled from 4)";
        QTest::newRow("words after the number") << "4 to 6" << 2 << 1 << "-" << "8 (scaled from 4 to 6)";
        QTest::newRow("people") << "4 people" << 3 << 2 << "-" << "6 (scaled from 4 people)";
        QTest::newRow("halves round up") << "3" << 1 << 2 << "-" << "2 (scaled from 3)";
        // A text that is no number is never scaled to 0.
        QTest::newRow("words") << "about six" << 2 << 1 << "-" << "about six";
        QTest::newRow("words with a dash, spoken") << "six-eight" << 2 << 1 << " to " << "six to eight";
        QTest::newRow("number then words") << "4-lots" << 2 << 1 << "-" << "4-lots";
    }
    void serves()
    {
        QFETCH(QString, serves);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, join);
        QFETCH(QString, scaled);
        QCOMPARE(RecipeScaling::scaledServes(serves, scale(num, den), join), scaled);
    }
};

QTEST_GUILESS_MAIN(tst_recipescaling)
#include "tst_recipescaling.moc"
