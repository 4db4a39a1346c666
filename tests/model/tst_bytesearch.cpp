#include "model/ByteSearch.h"

#include <QRandomGenerator>
#include <QTest>

#include <string_view>

// The typed search's byte test: its wide compares cover sixteen or thirty-two starting
// positions at a time by the word's first and last bytes, so the places to get wrong
// are the edges of those blocks and of the text, and words as long as a block.
class tst_bytesearch : public QObject
{
    Q_OBJECT

    static bool reference(const QByteArray &text, const QByteArray &word)
    {
        return std::string_view(text.constData(), size_t(text.size()))
                   .find(std::string_view(word.constData(), size_t(word.size())))
            != std::string_view::npos;
    }

private slots:
    void table_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("found");
        const QByteArray block = QByteArray(16, 'x');
        QTest::newRow("empty word") << QByteArray("abc") << QByteArray() << true;
        QTest::newRow("empty text") << QByteArray() << QByteArray("a") << false;
        QTest::newRow("word longer than text") << QByteArray("ga") << QByteArray("gar") << false;
        QTest::newRow("whole text") << QByteArray("garlic") << QByteArray("garlic") << true;
        QTest::newRow("one byte") << QByteArray("lemon") << QByteArray("n") << true;
        QTest::newRow("one byte missing") << QByteArray("lemon") << QByteArray("z") << false;
        QTest::newRow("at the start") << (QByteArray("ga") + block + block) << QByteArray("ga") << true;
        QTest::newRow("at the very end") << (block + block + "ga") << QByteArray("ga") << true;
        QTest::newRow("across a block's edge") << (QByteArray(15, 'x') + "garlic" + block) << QByteArray("garlic") << true;
        QTest::newRow("across a wide block's edge") << (QByteArray(29, 'x') + "garlic" + block + block) << QByteArray("garlic")
                                                    << true;
        QTest::newRow("first and last bytes, other middle") << (block + block + "gaxlic" + block + "garlix")
                                                            << QByteArray("garlic") << false;
        QTest::newRow("a word as long as two blocks") << (block + QByteArray(40, 'y') + "z" + block)
                                                      << (QByteArray(40, 'y') + "z") << true;
        QTest::newRow("first bytes at a block's last place") << (QByteArray(15, 'x') + "ga" + block) << QByteArray("ga")
                                                                << true;
        QTest::newRow("last byte cut off") << (block + block + "garli") << QByteArray("garlic") << false;
        QTest::newRow("first two bytes only") << (block + "gax" + block + "gaz") << QByteArray("gar") << false;
        QTest::newRow("many near misses, then a hit") << (QByteArray("gagagagagagagagagagagagagagagagab")) << QByteArray("gab")
                                                         << true;
        QTest::newRow("never across a NUL") << QByteArray("lem\0on", 6) << QByteArray("lemon") << false;
        QTest::newRow("high bytes (folded UTF-8)") << QByteArray("cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" + block)
                                                    << QByteArray("br\xc3\xbbl\xc3\xa9") << true;
    }

    void table()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, word);
        QFETCH(bool, found);
        QCOMPARE(ByteSearch::contains(text, word), found);
        QCOMPARE(reference(text, word), found);
    }

    // Every length of text around the block size, every word placed at every position:
    // found exactly where the plain search finds it.
    void agreesWithThePlainSearch()
    {
        QRandomGenerator random(20261214);
        for (int length = 0; length < 140; ++length) {
            QByteArray text(length, '\0');
            for (char &c : text)
                c = char('a' + random.bounded(3)); // few letters: many near misses
            for (const int size : {1, 2, 3, 4, 5, 16, 17, 33}) {
                for (int round = 0; round < 20; ++round) {
                    QByteArray word(size, '\0');
                    for (char &c : word)
                        c = char('a' + random.bounded(3));
                    QCOMPARE(ByteSearch::contains(text, word), reference(text, word));
                }
            }
            // Pieces of the text itself, up to a block and more long, each found; with one
            // byte inside changed, found exactly where the plain search finds it.
            for (int round = 0; length > 0 && round < 20; ++round) {
                const int size = 1 + random.bounded(std::min(length, 40));
                const int at = random.bounded(length - size + 1);
                QByteArray word = text.mid(at, size);
                QVERIFY(ByteSearch::contains(text, word));
                word[random.bounded(size)] = 'd';
                QCOMPARE(ByteSearch::contains(text, word), reference(text, word));
            }
        }
    }
};

QTEST_APPLESS_MAIN(tst_bytesearch)
#include "tst_bytesearch.moc"
