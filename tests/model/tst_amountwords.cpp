#include "model/AmountWords.h"

#include <QtTest>

// The words of an amount read as numbers and units: the reader both the editor's
// Amount and the import ask.
class tst_amountwords : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("read");
        // Read: units in several words, halves and counts in words.
        QTest::newRow("a whole and a half") << "1 e meia colher (sopa)" << "1-1/2 tablespoon";
        QTest::newRow("a French range") << "1 \u00E0 2 c. \u00E0 caf\u00E9" << "1 \u00E0 2 teaspoon";
        QTest::newRow("a half in words") << "meia x\u00EDcara (ch\u00E1)" << "1/2 x\u00EDcara";
        QTest::newRow("half a unit") << "half a cup" << "1/2 cup";
        QTest::newRow("an article before a unit") << "a pinch" << "1 pinch";
        QTest::newRow("a count in words") << "two cups" << "2 cups";
        QTest::newRow("a count by a times sign") << "x2" << "2";
        // Left as written: an article before no unit, a whole and a half of no unit, an
        // "and" with no half after it, a number alone.
        QTest::newRow("an article before a name") << "an onion" << "an onion";
        QTest::newRow("a half of no unit") << "1 e meia" << "1 e meia";
        QTest::newRow("two numbers and an and") << "1 e 2" << "1 e 2";
        QTest::newRow("a plain amount") << "1 1/2 cups" << "1 1/2 cups";
        QTest::newRow("nothing") << "" << "";
    }
    void read()
    {
        QFETCH(QString, amount);
        QFETCH(QString, read);
        const QStringList units{QStringLiteral("cup"), QStringLiteral("cups"), QStringLiteral("tablespoon"),
                                QStringLiteral("teaspoon"), QStringLiteral("x\u00EDcara")};
        const auto known = [&units](const QString &word) { return units.contains(word, Qt::CaseInsensitive); };
        QCOMPARE(AmountWords::read(amount, known), read);
    }

    void numberWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("number");
        for (const char *w : {"2", "1.5", "1,5", "1/2", "1-1/2", "2-3", "\u00BD"})
            QTest::newRow(w) << QString::fromUtf8(w) << true;
        for (const char *w : {"", "two", "2cups", "about", "1-inch"})
            QTest::newRow(w) << QString::fromUtf8(w) << false;
    }
    void numberWords()
    {
        QFETCH(QString, word);
        QFETCH(bool, number);
        QCOMPARE(AmountWords::isNumberWord(word), number);
    }

    // Counts written as words, read and written alike: what is written reads back as the
    // count, and words that are no count read as none.
    void countsInWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<qint64>("count");
        const auto row = [](const char *word, qint64 count) { QTest::newRow(word) << QString::fromUtf8(word) << count; };
        row("one", 1);
        row("Two", 2);
        row("twelve", 12);
        row("Sixteen", 16);
        row("twenty", 20);
        row("thirty-two", 32);
        row("Ninety-nine", 99);
        row("seventh", 0);
        row("thirty-ten", 0);
        row("one-two", 0);
        row("hundred", 0);
        row("2", 0);
        row("", 0);
    }
    void countsInWords()
    {
        QFETCH(QString, word);
        QFETCH(qint64, count);
        QCOMPARE(AmountWords::countOf(word), count);
        if (count > 0)
            QCOMPARE(AmountWords::countOf(AmountWords::countWord(count)), count);
    }
    void countsPastWordsStayDigits()
    {
        QCOMPARE(AmountWords::countWord(32), QStringLiteral("Thirty-two"));
        QVERIFY(AmountWords::countWord(0).isEmpty());
        QVERIFY(AmountWords::countWord(100).isEmpty());
    }
};

QTEST_MAIN(tst_amountwords)
#include "tst_amountwords.moc"
