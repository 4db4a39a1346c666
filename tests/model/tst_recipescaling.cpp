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
        QTest::newRow("low end no number") << "few to 3" << 2 << 1 << "few to 3";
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
        QTest::newRow("three numbers stay as read") << "1 1 1/2" << 2 << 1 << "1";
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
        // A "to" that no number follows is no range: the amount stays as typed.
        QTest::newRow("to at the end") << "2 to" << 2 << 1 << "2 to";
        QTest::newRow("to in words after the number") << "2 cans (to drain)" << 2 << 1 << "2 cans (to drain)";
        QTest::newRow("to in words, unscaled") << "2 cans (to drain)" << 1 << 1 << "2 cans (to drain)";
        QTest::newRow("to taste") << "to taste" << 2 << 1 << "to taste";
    }
    void amounts()
    {
        QFETCH(QString, amount);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, scaled);
        QCOMPARE(RecipeScaling::scaleAmount(amount, scale(num, den)), scaled);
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
