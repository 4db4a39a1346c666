// Bytes of text as text: by their byte-order mark, the charset they are declared in where
// it reads them, else UTF-8, else Windows-1252, no byte dropped; whole or read piece by
// piece from a file.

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
        // The bytes Windows-1252 leaves empty are no character: each shows as U+FFFD, none
        // is dropped.
        QTest::newRow("bytes that are no character") << QByteArray("a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D" "f\xE9")
                                                     << QStringLiteral("a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf\u00E9");
        // What is UTF-8 in them reads as UTF-8, every other byte as Windows-1252: a text
        // pieced together from both reads whole.
        QTest::newRow("UTF-8 cut inside a character") << QByteArray("br\xC3\xBBl\xC3") << QStringLiteral("brûlÃ");
        QTest::newRow("UTF-8 and Windows-1252 in one text")
            << QByteArray("\xC2\xBD cup cr\xC3\xA8me, 2 jalape\xF1os \x96 \xE2\x80\x9Chot\xE2\x80\x9D")
            << QStringLiteral("½ cup crème, 2 jalapeños – “hot”");
        QTest::newRow("overlong and surrogate UTF-8 are no UTF-8")
            << QByteArray("\xC0\xAF \xED\xA0\x80") << QStringLiteral("À¯ í\u00A0€");
        QTest::newRow("UTF-16 by its byte-order mark") << QByteArray("\xFF\xFEp\0i\0e\0", 8) << QStringLiteral("pie");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextDecoding::decode(bytes), text);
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
        QTest::newRow("UTF-8, what is no character shown as such")
            << QByteArray("cr\xc3\xa8me \xff\xfe!") << "utf-8" << QStringLiteral("crème \uFFFD\uFFFD!");
        QTest::newRow("Shift_JIS, a broken character shown as such")
            << QByteArray("\x82\xb6\xff!") << "Shift_JIS" << QStringLiteral("じ\uFFFD!");
        QTest::newRow("Windows-1251, the byte it leaves empty shown as such")
            << QByteArray("\xcc\x98") << "windows-1251" << QStringLiteral("М\uFFFD");
        QTest::newRow("Windows-1252, the byte it leaves empty shown as such")
            << QByteArray("a\x81") << "iso-8859-1" << QStringLiteral("a\uFFFD");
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
    }

    // The charsets a page is declared in, in order (its HTTP header's, its <meta>'s):
    // the first that reads the bytes whole, but a declaration that fails on them gives
    // way to UTF-8 where UTF-8 reads them whole, else to Windows-1252; valid UTF-8 beyond
    // ASCII is UTF-8 whatever single-byte charset is declared.
    void decodeDeclared_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("declared");
        QTest::addColumn<QString>("text");
        const QByteArray cp1252("\xBD cup cr\xE8me fra\xEE" "che, 2 jalape\xF1os");
        const QByteArray utf8("\xC2\xBD cup cr\xC3\xA8me fra\xC3\xAE" "che, 2 jalape\xC3\xB1os");
        const QString cream = QStringLiteral("½ cup crème fraîche, 2 jalapeños");
        const QByteArray sjis("\x82\xb6\x82\xe1\x82\xaa\x82\xa2\x82\xe0 3\x8c\xc2"); // じゃがいも 3個
        const QString potatoes = QStringLiteral("じゃがいも 3個");
        const QByteArray cyrillic("\xcc\xf3\xea\xe0"); // Мука in Windows-1251

        // What the declaration fails on.
        QTest::newRow("UTF-8 declared, a Windows-1252 body") << cp1252 << QStringList{"UTF-8"} << cream;
        QTest::newRow("Latin-1 declared, a UTF-8 body") << utf8 << QStringList{"ISO-8859-1"} << cream;
        QTest::newRow("Windows-1252 declared, a UTF-8 body") << utf8 << QStringList{"windows-1252"} << cream;
        QTest::newRow("Windows-1251 declared, a UTF-8 body")
            << QByteArray("\xd0\x9c\xd1\x83\xd0\xba\xd0\xb0") << QStringList{"windows-1251"} << QStringLiteral("Мука");
        QTest::newRow("KOI8-R declared, a UTF-8 body") << utf8 << QStringList{"KOI8-R"} << cream;
        QTest::newRow("UTF-8 declared, a template of UTF-8 with a Windows-1252 name")
            << QByteArray("\xC2\xBD cup, 2 jalape\xF1os") << QStringList{"utf-8"} << QStringLiteral("½ cup, 2 jalapeños");
        QTest::newRow("the header's UTF-8 fails, the meta's Windows-1251 reads")
            << cyrillic << QStringList{"utf-8", "windows-1251"} << QStringLiteral("Мука");
        QTest::newRow("a byte nothing reads") << QByteArray("a\x81" "b \xBD") << QStringList{"utf-8"}
                                              << QStringLiteral("a\uFFFDb ½");
        QTest::newRow("a byte-order mark over every declaration")
            << QByteArray("\xEF\xBB\xBF") + utf8 << QStringList{"Shift_JIS"} << cream;
        // What the declaration reads as the page means it.
        QTest::newRow("UTF-8 declared, a UTF-8 body") << utf8 << QStringList{"utf-8"} << cream;
        QTest::newRow("Latin-1 declared, a Windows-1252 body") << cp1252 << QStringList{"ISO-8859-1"} << cream;
        QTest::newRow("Latin-1 declared, an ASCII body") << QByteArray("2 eggs") << QStringList{"ISO-8859-1"}
                                                         << QStringLiteral("2 eggs");
        QTest::newRow("Windows-1251 declared, its own body") << cyrillic << QStringList{"windows-1251"}
                                                             << QStringLiteral("Мука");
        QTest::newRow("Shift_JIS declared, its own body") << sjis << QStringList{"Shift_JIS"} << potatoes;
        QTest::newRow("Shift_JIS declared, one broken character among many")
            << sjis + sjis + sjis + sjis + "\xff" << QStringList{"Shift_JIS"}
            << potatoes + potatoes + potatoes + potatoes + QChar(QChar::ReplacementCharacter);
        QTest::newRow("EUC-JP declared, its own body")
            << QByteArray("\xa4\xb8\xa4\xe3\xa4\xac\xa4\xa4\xa4\xe2 3\xb8\xc4") << QStringList{"EUC-JP"} << potatoes;
        QTest::newRow("UTF-16 declared, its own body") << QByteArray("p\0i\0e\0", 6) << QStringList{"utf-16"}
                                                       << QStringLiteral("pie");
        QTest::newRow("a name no decoder knows, then UTF-8") << utf8 << QStringList{"x-no-such-charset"} << cream;
        QTest::newRow("nothing declared, Windows-1252") << cp1252 << QStringList{} << cream;
    }
    void decodeDeclared()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, declared);
        QFETCH(QString, text);
        QCOMPARE(TextDecoding::decodeDeclared(bytes, declared), text);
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
        // Text of a page or a file shows the byte as such; an old book's reader leaves it
        // out of the names its dictionaries inherit.
        QCOMPARE(TextDecoding::decode(bytes), QStringLiteral("“Crème”\uFFFD"));
    }
};

QTEST_APPLESS_MAIN(tst_textdecoding)
#include "tst_textdecoding.moc"
