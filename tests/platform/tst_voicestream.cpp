#include "platform/speaker/VoiceStream.h"

#include <QtTest>

// The stream the speaker's sound output plays: phrases appended as their sound is made,
// read by the output in blocks of whatever size it asks, however late. Every appended
// byte comes out once and in order, silence fills the rest, and each phrase's end is
// where its last byte comes out.
namespace {

QByteArray sound(char mark, int bytes)
{
    return QByteArray(bytes, mark);
}

} // namespace

class tst_voicestream : public QObject
{
    Q_OBJECT
private slots:
    // A script of appends ("+<mark><bytes>") and reads ("r<bytes>"): what the reads
    // hand out, in order, is every phrase once, with silence ('0') wherever none waited.
    void everyByteComesOutOnceInOrder_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("heard"); // what the reads handed out, runs as <mark><bytes>
        QTest::newRow("silence before anything") << "r8 r4" << "012";
        QTest::newRow("one phrase read whole at once") << "+a6 r6" << "a6";
        QTest::newRow("one phrase, silence after it") << "+a6 r10" << "a6 04";
        QTest::newRow("read in small blocks") << "+a6 r2 r2 r2 r2" << "a6 02";
        QTest::newRow("a phrase appended while the last one plays") << "+a6 r4 +b4 r8" << "a6 b4 02";
        QTest::newRow("a phrase appended after silence") << "r4 +a4 r4 r4" << "04 a4 04";
        QTest::newRow("two phrases waiting, read late") << "+a4 +b4 r16" << "a4 b4 08";
        QTest::newRow("an output held back reads the rest later") << "+a8 r2 r0 r0 r6" << "a8";
        QTest::newRow("blocks across phrase ends") << "+a3 +b3 +c3 r2 r2 r2 r2 r2" << "a3 b3 c3 01";
    }
    void everyByteComesOutOnceInOrder()
    {
        QFETCH(QString, script);
        QFETCH(QString, heard);
        VoiceStream stream;
        QVERIFY(stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QByteArray out;
        for (const QString &step : script.split(QLatin1Char(' '))) {
            if (step.startsWith(QLatin1Char('+'))) {
                stream.append(sound(step.at(1).toLatin1(), step.mid(2).toInt()));
            } else {
                const int asked = step.mid(1).toInt();
                const QByteArray block = stream.read(asked);
                QCOMPARE(block.size(), asked); // the output always gets all it asks for
                out += block;
            }
        }
        out.replace('\0', '0');
        QByteArray expected;
        for (const QString &run : heard.split(QLatin1Char(' ')))
            expected += sound(run.at(0).toLatin1(), run.mid(1).toInt());
        QCOMPARE(out, expected);
        QCOMPARE(stream.handedOut(), qint64(out.size()));
    }

    // A phrase's end is where its last byte leaves the stream; it is heard once the
    // output has taken its buffer's worth past that, not a byte sooner.
    void aPhraseEndsWhereItsLastByteComesOut_data()
    {
        QTest::addColumn<int>("silenceBefore");
        QTest::addColumn<int>("waitingBefore");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<qint64>("end");
        QTest::newRow("first thing in the stream") << 0 << 0 << 100 << qint64(100);
        QTest::newRow("after silence") << 40 << 0 << 100 << qint64(140);
        QTest::newRow("behind a phrase still waiting") << 0 << 60 << 100 << qint64(160);
        QTest::newRow("behind silence and a phrase") << 40 << 60 << 100 << qint64(200);
    }
    void aPhraseEndsWhereItsLastByteComesOut()
    {
        QFETCH(int, silenceBefore);
        QFETCH(int, waitingBefore);
        QFETCH(int, bytes);
        QFETCH(qint64, end);
        VoiceStream stream;
        QVERIFY(stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        stream.read(silenceBefore);
        if (waitingBefore > 0)
            stream.append(sound('a', waitingBefore));
        QCOMPARE(stream.append(sound('b', bytes)), end);
        const QByteArray out = stream.read(end - silenceBefore);
        QCOMPARE(out.right(bytes), sound('b', bytes));
        QCOMPARE(stream.waiting(), 0);

        const qint64 buffer = 32;
        QVERIFY(!VoiceStream::heard(end, end, buffer));
        QVERIFY(!VoiceStream::heard(end, end + buffer - 1, buffer));
        QVERIFY(VoiceStream::heard(end, end + buffer, buffer));
        QVERIFY(!VoiceStream::heard(end, silenceBefore, buffer));
    }
};

QTEST_APPLESS_MAIN(tst_voicestream)
#include "tst_voicestream.moc"
