// Bytes of text that name no encoding: UTF-8 when they are, else Windows-1252, whole or
// read piece by piece from a file.

#include "model/TextDecoding.h"

#include <QBuffer>
#include <QtTest>

class tst_textdecoding : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xC2\xBD \xE2\x80\x93")
                               << QStringLiteral("Crème brûlée ½ –");
        QTest::newRow("a byte-order mark is skipped") << QByteArray("\xEF\xBB\xBFpie") << QStringLiteral("pie");
        QTest::newRow("Latin-1 letters") << QByteArray("Cr\xE8me br\xFBl\xE9" "e") << QStringLiteral("Crème brûlée");
        QTest::newRow("a Windows program's quotes, dashes and euro")
            << QByteArray("\x93Mom\x92s\x94 \x96 \x97 \x80" "5 \x85") << QStringLiteral("“Mom’s” – — €5 …");
        // The bytes Windows-1252 leaves empty are no character: nothing takes their place,
        // neither a control character nor U+FFFD.
        QTest::newRow("bytes that are no character") << QByteArray("a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D" "f\xE9")
                                                     << QStringLiteral("abcdefé");
        QTest::newRow("UTF-8 cut inside a character") << QByteArray("br\xC3\xBBl\xC3") << QStringLiteral("brÃ»lÃ");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString decoded = TextDecoding::decode(bytes);
        QCOMPARE(decoded, text);
        QVERIFY(!decoded.contains(QChar::ReplacementCharacter));
    }

    // Bytes in the charset they are said to be in, by the names pages use for it: what
    // a browser reads for the name, through Qt's decoders.
    void decodeAs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("text"); // null: no decoder knows the name
        const QByteArray sjis("\x82\xb6\x82\xe1\x82\xaa\x82\xa2\x82\xe0 3\x8c\xc2");
        const QString potatoes = QStringLiteral("じゃがいも 3個");
        QTest::newRow("Shift_JIS") << sjis << "Shift_JIS" << potatoes;
        QTest::newRow("Shift_JIS by another name") << sjis << " x-sjis " << potatoes;
        QTest::newRow("Shift_JIS's Windows characters") << QByteArray("\x87\x40") << "shift_jis" << QStringLiteral("①");
        QTest::newRow("EUC-JP") << QByteArray("\xa4\xb8\xa4\xe3\xa4\xac\xa4\xa4\xa4\xe2 3\xb8\xc4") << "EUC-JP"
                                << potatoes;
        QTest::newRow("UTF-16 is little-endian") << QByteArray("p\0i\0e\0", 6) << "utf-16" << QStringLiteral("pie");
        QTest::newRow("UTF-16BE, its byte-order mark skipped") << QByteArray("\xfe\xff\0p\0i\0e", 8) << "UTF-16BE"
                                                               << QStringLiteral("pie");
        QTest::newRow("Latin-1 is Windows-1252") << QByteArray("\x93" "cr\xe8" "me\x94") << "ISO-8859-1"
                                                 << QStringLiteral("“crème”");
        QTest::newRow("ASCII is Windows-1252") << QByteArray("5\x80") << "us-ascii" << QStringLiteral("5€");
        QTest::newRow("Windows-1251") << QByteArray("\xcc\xf3\xea\xe0") << "windows-1251" << QStringLiteral("Мука");
        QTest::newRow("UTF-8, what is no character left out")
            << QByteArray("cr\xc3\xa8me \xff\xfe!") << "utf-8" << QStringLiteral("crème !");
        QTest::newRow("a name no decoder knows") << QByteArray("pie") << "x-no-such-charset" << QString();
        QTest::newRow("no name") << QByteArray("pie") << "" << QString();
    }
    void decodeAs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, charset);
        QFETCH(QString, text);
        const QString decoded = TextDecoding::decodeAs(bytes, charset);
        QCOMPARE(decoded, text);
        QCOMPARE(decoded.isNull(), text.isNull());
        QCOMPARE(TextDecoding::knows(charset), !text.isNull());
        QVERIFY(!decoded.contains(QChar::ReplacementCharacter));
    }

    void byteOrderMark()
    {
        QCOMPARE(TextDecoding::byteOrderMark("\xef\xbb\xbfpie"), QStringLiteral("UTF-8"));
        QCOMPARE(TextDecoding::byteOrderMark("\xff\xfep\0"), QStringLiteral("UTF-16LE"));
        QCOMPARE(TextDecoding::byteOrderMark("\xfe\xff\0p"), QStringLiteral("UTF-16BE"));
        QCOMPARE(TextDecoding::byteOrderMark("pie"), QString());
        QCOMPARE(TextDecoding::byteOrderMark("\xef\xbb"), QString());
    }

    // Read piece by piece the answer is the one for the whole, also where a piece ends
    // inside a character.
    void isUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        const QByteArray piece(64 * 1024, 'a');
        const QByteArray cake = "\xF0\x9F\x8D\xB0"; // four bytes
        for (int before = 1; before <= 4; ++before) {
            const QByteArray across = piece.left(piece.size() - before) + cake + "end";
            QTest::addRow("a character across pieces, %d bytes before", before) << across << true;
            QTest::addRow("a character cut at the end, %d bytes", before)
                << piece.left(piece.size() - before) + cake.left(before == 4 ? 3 : before) << false;
        }
        QTest::newRow("Latin-1 in the second piece") << piece + "cr\xE8me" << false;
        QTest::newRow("Latin-1 at the end") << QByteArray("cr\xE8") << false;
        QTest::newRow("a stray continuation byte") << piece + "\x80\x80\x80\x80" << false;
        QTest::newRow("empty") << QByteArray() << true;
    }

    void isUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(bytes.isValidUtf8(), utf8);
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QCOMPARE(TextDecoding::isUtf8(device), utf8);
    }

    void fromLatin1Reading()
    {
        const QByteArray bytes("\x93" "Cr\xE8" "me\x94\x81");
        QCOMPARE(TextDecoding::fromLatin1Reading(QString::fromLatin1(bytes)), QStringLiteral("“Crème”"));
        QCOMPARE(TextDecoding::fromLatin1Reading(QString::fromLatin1(bytes)), TextDecoding::decode(bytes));
    }
};

QTEST_APPLESS_MAIN(tst_textdecoding)
#include "tst_textdecoding.moc"
