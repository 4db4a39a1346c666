// Where a line may not break a number from the rest of it or from its unit: the
// stretches held are the numbers as every amount is read, so that a number drawn on
// screen or paper is never parted where the amount rule reads one number.

#include "model/AmountNumber.h"
#include "platform/NumberWithUnit.h"

#include <QtTest>

namespace {

// The stretches held, in order, parted by "|".
QString heldStretches(const QString &text)
{
    QStringList held;
    for (const NumberWithUnit::Span &span : NumberWithUnit::spans(text))
        held << text.mid(span.start, span.length);
    return held.join(QLatin1Char('|'));
}

} // namespace

class tst_numberwithunit : public QObject
{
    Q_OBJECT
private slots:
    void spans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        // Held whole: the number however written, with the word after it.
        QTest::newRow("a mixed number") << "1 1/2 cups flour" << "1 1/2 cups";
        QTest::newRow("a mixed number with a vulgar fraction") << "1 \u00BD cups flour" << "1 \u00BD cups";
        QTest::newRow("a mixed number with and") << "add 1 and 1/2 cups" << "1 and 1/2 cups";
        QTest::newRow("a mixed number with e") << "1 e 1/2 x\u00EDcara" << "1 e 1/2 x\u00EDcara";
        QTest::newRow("a mixed number with a spaced dash") << "1 - 1/2 cups" << "1 - 1/2 cups";
        QTest::newRow("thousands with blanks") << "12 345 mg sodium" << "12 345 mg";
        QTest::newRow("a million") << "1 000 000 g" << "1 000 000 g";
        QTest::newRow("thousands with a decimal part") << "1 200,5 g" << "1 200,5 g";
        QTest::newRow("a decimal comma") << "1,5 kg" << "1,5 kg";
        QTest::newRow("separators") << "12,345.6 mg" << "12,345.6 mg";
        QTest::newRow("a count of a size") << "2 x 400 g tins" << "2 x 400 g";
        QTest::newRow("a count of a size run in") << "2x400 g" << "2x400 g";
        QTest::newRow("two choices") << "10 / 12 ounces" << "10 / 12 ounces";
        QTest::newRow("two choices with or") << "250 or 500 grams" << "250 or 500 grams";
        QTest::newRow("a vulgar fraction alone") << "\u00BD cup" << "\u00BD cup";
        QTest::newRow("a percent") << "2 % fat" << "2 %";
        QTest::newRow("a thousand run into a percent") << "Vitamin A 1 200% daily" << "1 200";
        QTest::newRow("a thousand with a decimal run into a percent") << "1 200,5% more" << "1 200,5";
        QTest::newRow("a no-break space already") << "1\u00A01/2 cups" << "1\u00A01/2 cups";
        QTest::newRow("two numbers in one line") << "2 cups and 3 tbsp" << "2 cups|3 tbsp";
        QTest::newRow("a range before its unit") << "800-1000 g flour" << "800-1000 g";
        QTest::newRow("a spaced range before its unit") << "bake 20 - 25 minutes" << "20 - 25 minutes";
        QTest::newRow("a thousand with a blank alone") << "serves 1 000" << "1 000";
        // Left as they are: no blank to hold, a number inside a word, numbers that are
        // no one number.
        QTest::newRow("no blank") << "400g" << "";
        QTest::newRow("inside a word") << "A4 paper" << "";
        QTest::newRow("three loose numbers") << "1 2 3" << "";
        QTest::newRow("a number and a sign") << "2 + 3" << "";
        QTest::newRow("nothing") << "" << "";
    }
    void spans()
    {
        QFETCH(QString, text);
        QFETCH(QString, held);
        QCOMPARE(heldStretches(text), held);
    }

    // Each number the amount rule reads whole lies inside one stretch held.
    void numbersHeldAsRead_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *t : {"1 1/2 cups", "1 \u00BD cups", "1 and 1/2 cups", "1 e 1/2 cups", "1 - 1/2 cups",
                              "12 345 mg", "1 000,5 g", "1\u202F000 g", "1\u2009\u00BD cup"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void numbersHeldAsRead()
    {
        QFETCH(QString, text);
        const AmountNumber number = AmountNumber::at(text, 0, false);
        QVERIFY(number.found(0));
        const QList<NumberWithUnit::Span> spans = NumberWithUnit::spans(text);
        QVERIFY(!spans.isEmpty());
        QCOMPARE(spans.constFirst().start, 0);
        QVERIFY(spans.constFirst().length >= number.end);
    }

    // Held, the blanks are ones no line breaks at, each character in its place.
    void heldBlanksDoNotBreak()
    {
        const QString text = QStringLiteral("mix 1 and 1/2 cups in");
        const QString kept = NumberWithUnit::held(text, [](const QString &) { return true; });
        QCOMPARE(kept, QStringLiteral("mix 1\u00A0and\u00A01/2\u00A0cups in"));
        QCOMPARE(NumberWithUnit::held(text, [](const QString &) { return false; }), text);
    }
};

QTEST_MAIN(tst_numberwithunit)
#include "tst_numberwithunit.moc"
