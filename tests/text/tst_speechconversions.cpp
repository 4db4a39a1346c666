#include "text/SpeechConversions.h"

#include <QtTest>

// Amounts, times and unit names as the speech synthesiser is given them. Blanks are
// written as "·" in the tables, so the ones the conversions leave are seen.
class tst_speechconversions : public QObject
{
    Q_OBJECT

    static QString blanks(QString text) { return text.replace(QChar(0xB7), QLatin1Char(' ')); }

private slots:
    void amounts_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("half") << "1/2" << "·one·half·";
        QTest::newRow("one and a half") << "1·1/2" << "1··one·half·";
        QTest::newRow("range") << "1-2" << "1·and·2";
        QTest::newRow("range to a fraction") << "2-3/4" << "2·and··three·quarters·";
        QTest::newRow("eighths") << "3/8" << "3/8th";
        QTest::newRow("mixed eighths") << "1·3/8" << "1·3/8th";
        QTest::newRow("sixteenths") << "5/16" << "5/16th";
        // A common fraction is read only where it stands whole.
        QTest::newRow("eleven halves") << "11/2" << "11/2th";
        QTest::newRow("twenty-fourths") << "1/24" << "1/24th";
        QTest::newRow("thirty-seconds") << "1/32" << "1/32th";
        QTest::newRow("thirteen quarters") << "13/4" << "13/4th";
        QTest::newRow("a whole half after a part of one") << "1/24·1/2" << "1/24th··one·half·";
        QTest::newRow("second half keeps its digits") << "1/2·1/2" << "·one·half··1/2th";
        QTest::newRow("thirds") << "2/3" << "·two·thirds·";
        QTest::newRow("one third") << "1/3" << "·one·third·";
        QTest::newRow("quarter") << "1/4" << "·one·quarter·";
        QTest::newRow("two quarters") << "2/4" << "·one·half·";
        QTest::newRow("four quarters") << "4/4" << "·one·";
        QTest::newRow("whole") << "2" << "2";
        QTest::newRow("words") << "a·few" << "a·few";
        QTest::newRow("empty") << "" << "";
    }
    void amounts()
    {
        QFETCH(QString, qty);
        QFETCH(QString, spoken);
        QCOMPARE(SpeechConversions::convertQtyForSpeech(blanks(qty)), blanks(spoken));
    }

    void times_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("hour and a half") << "1:30" << "1·hour·30·minutes";
        QTest::newRow("hours") << "2:45" << "2·hours·45·minutes";
        QTest::newRow("minutes only") << "0:45" << "45·minutes";
        QTest::newRow("one minute") << "1:01" << "1·hour·01·minute";
        QTest::newRow("whole hours") << "2:00" << "2·hours·";
        QTest::newRow("nothing") << "0:00" << "";
        QTest::newRow("no colon") << "45·min" << "45·min";
        QTest::newRow("two colons") << "1:30:00" << "1:30:00";
        QTest::newRow("words") << "soon:ish" << "";
        QTest::newRow("empty minutes") << "1:" << "";
        QTest::newRow("empty") << "" << "";
    }
    void times()
    {
        QFETCH(QString, time);
        QFETCH(QString, spoken);
        QCOMPARE(SpeechConversions::convertTimeForSpeech(blanks(time)), blanks(spoken));
    }

    void units_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("tbl") << "tbl" << "tablespoon";
        QTest::newRow("capitals") << "TBL" << "tablespoon";
        QTest::newRow("capital first") << "Tbl" << "tablespoon";
        QTest::newRow("plural stays") << "tbls" << "tbls";
        QTest::newRow("full stop stays") << "tbl." << "tbl.";
        QTest::newRow("other unit") << "cups" << "cups";
    }
    void units()
    {
        QFETCH(QString, unit);
        QFETCH(QString, spoken);
        QCOMPARE(SpeechConversions::convertMeasureForSpeech(unit), spoken);
    }
};

QTEST_GUILESS_MAIN(tst_speechconversions)
#include "tst_speechconversions.moc"
