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
