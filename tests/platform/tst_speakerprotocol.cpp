/*
 * Checks that the line protocol between the program and its speaker survives a round trip.
 * Phrases, and answers in both well-formed and stray form, go through SpeakerProtocol's writers or
 * are given as raw bytes, lose their closing line end and are handed to read(). The data tables
 * feed the two test functions, and no process or sound server is involved.
 */
#include "platform/SpeakerProtocol.h"

#include <QtTest>

using Kind = SpeakerProtocol::Kind;

class tst_speakerprotocol : public QObject
{
    Q_OBJECT
private slots:
    // A phrase reaches the speaker whole, on one line, whatever it holds.
    void aPhraseArrivesAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("2 cups flour.");
        QTest::newRow("line ends") << QStringLiteral("Apple Pie.\nDessert.\r\nServes: 8.\n");
        // The text holds a backslash followed by the letter n, which must come back as those two
        // characters. Escaped, it travels as two backslashes and an n, so unescaping has to
        // consume backslashes in pairs from the left.
        QTest::newRow("backslashes") << QStringLiteral("C:\\n is no line end; \\\\ two");
        QTest::newRow("escape-like ending") << QStringLiteral("ends with a backslash \\");
        QTest::newRow("letters beyond Latin-1") << QStringLiteral("½ Tasse Zucker, 砂糖, «crème»");
    }
    void aPhraseArrivesAsWritten()
    {
        QFETCH(QString, text);
        const QByteArray line = SpeakerProtocol::say(text);
        QVERIFY(line.endsWith('\n'));
        // Together with the check above, this makes the closing line end the only one. A raw one
        // inside the phrase would split it into two lines for a reader that takes a line at a
        // time.
        QCOMPARE(line.count('\n'), 1);
        // read() takes the line without its terminator, so the last byte is dropped first.
        const SpeakerProtocol::Message message = SpeakerProtocol::read(line.chopped(1));
        QCOMPARE(message.kind, Kind::Say);
        QCOMPARE(message.text, text);
    }

    void answersReadBack_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("detail");
        QTest::newRow("ready") << SpeakerProtocol::answer(Kind::Ready) << int(Kind::Ready) << 0 << "";
        QTest::newRow("speaking") << SpeakerProtocol::answer(Kind::Speaking) << int(Kind::Speaking) << 0 << "";
        QTest::newRow("alive") << SpeakerProtocol::answer(Kind::Alive) << int(Kind::Alive) << 0 << "";
        QTest::newRow("done") << SpeakerProtocol::answer(Kind::Done) << int(Kind::Done) << 0 << "";
        QTest::newRow("playback failure")
            << SpeakerProtocol::failed(SpeakerProtocol::Failure::Playback, QStringLiteral("No sound server\nis running."))
            << int(Kind::Failed) << int(SpeakerProtocol::Failure::Playback) << "No sound server\nis running.";
        QTest::newRow("lost under a phrase")
            << SpeakerProtocol::failed(SpeakerProtocol::Failure::Lost, QString()) << int(Kind::Failed)
            << int(SpeakerProtocol::Failure::Lost) << "";
        QTest::newRow("no engine, nothing said")
            << SpeakerProtocol::failed(SpeakerProtocol::Failure::NoEngine, QString()) << int(Kind::Failed)
            << int(SpeakerProtocol::Failure::NoEngine) << "";
        // What the speaker's libraries may write is no answer.
        QTest::newRow("a stray line") << QByteArray("PulseAudioService: pa_context_connect() failed\n")
                                      << int(Kind::Unknown) << 0 << "";
        // A known word followed by more text must not pass as that answer.
        QTest::newRow("done with more") << QByteArray("done twice\n") << int(Kind::Unknown) << 0 << "";
        // Once chopped, this row hands read() an empty line.
        QTest::newRow("empty") << QByteArray("\n") << int(Kind::Unknown) << 0 << "";
    }
    void answersReadBack()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, kind);
        QFETCH(int, failure);
        QFETCH(QString, detail);
        const SpeakerProtocol::Message message = SpeakerProtocol::read(line.chopped(1));
        QCOMPARE(int(message.kind), kind);
        // Only a failure carries these two values; the 0 and empty detail in the other rows are
        // fillers and are not compared.
        if (message.kind == Kind::Failed) {
            QCOMPARE(int(message.failure), failure);
            QCOMPARE(message.text, detail);
        }
    }
};

QTEST_APPLESS_MAIN(tst_speakerprotocol)
#include "tst_speakerprotocol.moc"
