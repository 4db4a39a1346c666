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
        // Any other fraction is read as so many parts of the whole, the part named as a
        // cook says it; a "th" glued to the denominator would say another number.
        QTest::newRow("eighths") << "3/8" << "3·eighths";
        QTest::newRow("mixed eighths") << "1·3/8" << "1·3·eighths";
        QTest::newRow("one eighth") << "1/8" << "1·eighth";
        QTest::newRow("sixteenths") << "5/16" << "5·sixteenths";
        QTest::newRow("eleven sixteenths") << "11/16" << "11·sixteenths";
        QTest::newRow("twelfths") << "5/12" << "5·twelfths";
        QTest::newRow("one twelfth") << "1/12" << "1·twelfth";
        QTest::newRow("thirty-second") << "1/32" << "1·thirty-second";
        QTest::newRow("thirty-seconds") << "3/32" << "3·thirty-seconds";
        QTest::newRow("sixty-fourths") << "7/64" << "7·sixty-fourths";
        QTest::newRow("twentieths") << "3/20" << "3·twentieths";
        QTest::newRow("hundredths") << "7/100" << "7·one·hundredths";
        QTest::newRow("a hundred and twenty-eighth") << "1/128" << "1·one·hundred·twenty-eighth";
        QTest::newRow("thousandths") << "3/1000" << "3·one·thousandths";
        QTest::newRow("fifths with a unit word after") << "2/5·heaped" << "2·fifths·heaped";
        QTest::newRow("a numerator of one with a leading zero") << "01/8" << "01·eighth";
        // A common fraction is read only where it stands whole.
        QTest::newRow("eleven halves") << "11/2" << "11·halves";
        QTest::newRow("twenty-fourths") << "1/24" << "1·twenty-fourth";
        QTest::newRow("thirteen quarters") << "13/4" << "13·quarters";
        QTest::newRow("a whole half after a part of one") << "1/24·1/2" << "1·twenty-fourth··one·half·";
        QTest::newRow("second half keeps its digits") << "1/2·1/2" << "·one·half··1·half";
        // No part is named after one or nothing, nor past what is said as one word.
        QTest::newRow("over one") << "5/1" << "5·over·1";
        QTest::newRow("over nothing") << "3/0" << "3·over·0";
        QTest::newRow("over a million") << "1/1000000" << "1·over·1000000";
        // A slash that does not stand between two numbers keeps the reading it had.
        QTest::newRow("slash before a word") << "1/x" << "1/xth";
        QTest::newRow("slash after a word") << "a/8·cup" << "a/8th·cup";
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
