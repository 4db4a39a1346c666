// The one rule of what text from outside keeps of its control characters.

#include "model/ControlCharacters.h"

#include <QtTest>

class tst_controlcharacters : public QObject
{
    Q_OBJECT

private slots:
    void cleaned_data()
    {
        using K = ControlCharacters::Keep;
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("expected");
        const QString bells = QStringLiteral("a\x07" "b\x0B" "c\x0C" "d\x1B" "e\x7F" "f") + QChar(0x85) + QChar(0x9F)
            + QStringLiteral("g");
        for (const K keep : {K::LinesAndTabs, K::Lines, K::Nothing})
            QTest::addRow("controls go, %d", int(keep)) << bells << int(keep) << QStringLiteral("abcdefg");
        const QString text = QStringLiteral("one\r\ntwo\rthree\nfour\tfive");
        QTest::newRow("multi-line field") << text << int(K::LinesAndTabs) << text;
        QTest::newRow("import") << text << int(K::Lines) << QStringLiteral("one\r\ntwo\rthree\nfour five");
        QTest::newRow("one-line field") << text << int(K::Nothing) << QStringLiteral("one two three four five");
        QTest::newRow("two line ends are two blanks") << QStringLiteral("a\n\nb") << int(K::Nothing)
                                                      << QStringLiteral("a  b");
        const QString letters = QStringLiteral("Crème brûlée ") + QChar(0xA0) + QStringLiteral("½ ") + QChar(0x2028)
            + QStringLiteral("é");
        QTest::newRow("no control: unchanged") << letters << int(K::Nothing) << letters;
        QTest::newRow("empty") << QString() << int(K::Nothing) << QString();
    }

    void cleaned()
    {
        QFETCH(QString, text);
        QFETCH(int, keep);
        QFETCH(QString, expected);
        const auto k = ControlCharacters::Keep(keep);
        QCOMPARE(ControlCharacters::cleaned(text, k), expected);
        QCOMPARE(ControlCharacters::holdsAny(text, k), text != expected);
    }

    // Line ends from any system end one line each, as a book file's are read.
    void withLineFeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("CR alone") << QStringLiteral("a\rb\r") << QStringLiteral("a\nb\n");
        QTest::newRow("CR CR LF is one") << QStringLiteral("a\r\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("LF LF stays two") << QStringLiteral("a\n\nb") << QStringLiteral("a\n\nb");
        QTest::newRow("CR LF CR LF is two") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a\n\nb");
    }

    void withLineFeeds()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ControlCharacters::withLineFeeds(text), expected);
    }
};

QTEST_APPLESS_MAIN(tst_controlcharacters)
#include "tst_controlcharacters.moc"
