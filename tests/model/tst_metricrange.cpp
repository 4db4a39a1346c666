// A range printed with its ends in two metric units of one kind, written in one unit so
// that the amount rule reads, scales and sums it as the range it is.

#include "model/MetricRange.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"

#include <QtTest>

class tst_metricrange : public QObject
{
    Q_OBJECT

    static fractionClass scale(qint64 num, qint64 den)
    {
        fractionClass f;
        f.set(num, den);
        return f;
    }

private slots:
    // Both sides: the ranges that cross a unit, and what must come back as it was.
    void inOneUnit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("grams to a kilogram, run in") << "800g-1kg/1lb 12oz-2lb 4oz squash"
                                                     << "800-1000g/1lb 12oz-2lb 4oz squash";
        QTest::newRow("units apart, blanks round the dash") << "800 g - 1 kg potatoes" << "800-1000 g potatoes";
        QTest::newRow("an en dash") << "800g\u20131.2kg chicken" << "800-1200g chicken";
        QTest::newRow("a decimal of a kilogram") << "900g-1.3kg" << "900-1300g";
        QTest::newRow("a decimal comma") << "750 g-1,25 kg Mehl" << "750-1250 g Mehl";
        QTest::newRow("millilitres to a litre") << "750ml-1 litre stock" << "750-1000 ml stock";
        QTest::newRow("centilitres to a litre") << "75cl-1L wine" << "75-100cl wine";
        QTest::newRow("a count and its times sign first") << "1 x 800g-1kg squash" << "1 x 800-1000g squash";
        QTest::newRow("kilos in words") << "500 grams-2 kilograms beef" << "500-2000 grams beef";
        // What must stay as it was.
        QTest::newRow("one unit") << "1-2 kg potatoes" << "1-2 kg potatoes";
        QTest::newRow("one unit at both ends") << "110ml-150ml water" << "110ml-150ml water";
        QTest::newRow("two kinds") << "100g-1l milk" << "100g-1l milk";
        QTest::newRow("not metric") << "1lb 12oz-2lb 4oz squash" << "1lb 12oz-2lb 4oz squash";
        QTest::newRow("a range that does not rise") << "1kg-800g squash" << "1kg-800g squash";
        QTest::newRow("a unit that only begins like one") << "2 gallons-3 litres" << "2 gallons-3 litres";
        QTest::newRow("a second measure after a slash") << "4 litres/7 pints stock" << "4 litres/7 pints stock";
        QTest::newRow("not at the start") << "squash 800g-1kg" << "squash 800g-1kg";
        QTest::newRow("a name after the dash") << "200 g - 1 kilo bag" << "200-1000 g bag";
    }
    void inOneUnit()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(MetricRange::inOneUnit(text), written);
    }

    // The range written in one unit is one range to the amount rule, scaled whole and
    // read back as the same range.
    void scalesAsOneRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<QString>("scaled");
        QTest::newRow("doubled") << "800 g - 1 kg" << qint64(2) << qint64(1) << "1600 to 2000";
        QTest::newRow("halved") << "800 g - 1 kg" << qint64(1) << qint64(2) << "400 to 500";
        QTest::newRow("half again") << "750ml-1 litre" << qint64(3) << qint64(2) << "1125 to 1500";
    }
    void scalesAsOneRange()
    {
        QFETCH(QString, text);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(QString, scaled);
        const QString amount = MetricRange::inOneUnit(text).section(QLatin1Char(' '), 0, 0);
        const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(amount);
        QVERIFY(parts.scalable());
        QVERIFY(parts.isRange());
        const RecipeScaling::ScaledAmount written = RecipeScaling::scaled(amount, scale(num, den));
        QCOMPARE(written.written, scaled);
        QVERIFY(RecipeScaling::readsBackAs(written.written, QString(), written));
    }
};

QTEST_GUILESS_MAIN(tst_metricrange)
#include "tst_metricrange.moc"
