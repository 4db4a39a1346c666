#include "platform/speaker/SoundProgress.h"

#include <QtTest>

// The speaker's judgement of the sound server, on a clock of its own: the server's
// timeline is given as spells of playing and pausing, looked at five times a second as
// the speaker looks at it. A server that pauses and plays on (stopped for half a second
// or three, held back while another program starts) ends nothing and is told nothing;
// only one silent past its bound, or gone, is.
namespace {

constexpr qint64 tick = 200;

// A sound server on a clock: it takes the watch's sound as time passes, except in its
// pauses ([from, to) in milliseconds; `to` -1 for a server that never plays again).
// Its processed time is brought up to date every 100 ms, as PulseAudio's is.
struct Server
{
    QList<QPair<qint64, qint64>> pauses;

    qint64 takenUs(qint64 nowMs) const
    {
        qint64 played = (nowMs / 100) * 100;
        for (const auto &[from, to] : pauses) {
            const qint64 end = to < 0 ? nowMs : qMin(to, nowMs);
            if (from < end)
                played -= ((end - from) / 100) * 100;
        }
        return qMax<qint64>(0, played) * 1000;
    }
};

struct Run
{
    SoundProgress progress;
    Server server;
    qint64 now = 0;
    int silentTicks = 0;  // ticks at which the speaker said nothing ("alive" not sent)
    int stalledSince = -1;

    explicit Run(const Server &s)
        : server(s)
    {
        progress.start(0);
    }
    // Looks on, tick by tick, up to `until`.
    void lookUntil(qint64 until)
    {
        while (now + tick <= until) {
            now += tick;
            progress.observe(now, server.takenUs(now));
            if (progress.server(now) == SoundProgress::Server::Stalled) {
                ++silentTicks;
                if (stalledSince < 0)
                    stalledSince = int(now);
            }
        }
    }
};

} // namespace

class tst_soundprogress : public QObject
{
    Q_OBJECT
private slots:
    // Looked at through a server's pause and after it: the speaker goes on saying it is
    // alive (the program lets it be) unless the server stays silent past the bound.
    void onlyASilencePastTheBoundStopsTheSpeaker_data()
    {
        QTest::addColumn<qint64>("pauseFrom");
        QTest::addColumn<qint64>("pauseTo"); // -1: never plays again
        QTest::addColumn<bool>("stalls");
        QTest::newRow("plays steadily") << qint64(0) << qint64(0) << false;
        QTest::newRow("paused 0.2 s") << qint64(2000) << qint64(2200) << false;
        QTest::newRow("paused 0.5 s") << qint64(2000) << qint64(2500) << false;
        QTest::newRow("paused 3 s") << qint64(2000) << qint64(5000) << false;
        QTest::newRow("paused 9 s") << qint64(2000) << qint64(11000) << false;
        QTest::newRow("paused past the bound") << qint64(2000) << qint64(2000 + SoundProgress::stallBoundMs + 500) << true;
        QTest::newRow("never plays again") << qint64(2000) << qint64(-1) << true;
    }
    void onlyASilencePastTheBoundStopsTheSpeaker()
    {
        QFETCH(qint64, pauseFrom);
        QFETCH(qint64, pauseTo);
        QFETCH(bool, stalls);
        Server server;
        if (pauseTo != pauseFrom)
            server.pauses << qMakePair(pauseFrom, pauseTo);
        Run run(server);
        run.lookUntil(30000);
        QCOMPARE(run.stalledSince >= 0, stalls);
        if (stalls) {
            // Told once the silence has lasted its bound, not before, and not much after.
            QVERIFY(run.stalledSince >= pauseFrom + SoundProgress::stallBoundMs);
            QVERIFY(run.stalledSince <= pauseFrom + SoundProgress::stallBoundMs + 2 * tick);
        }
        if (pauseTo > 0 && !stalls) {
            // It plays on: Playing again once the pause is over.
            QCOMPARE(run.progress.server(run.now), SoundProgress::Server::Playing);
        }
    }

    // A speaker held back (a busy machine, a system asleep) looks again long after the
    // look before, and the server was held back as long: that spell is not a server
    // silent past its bound, however long it was. A server that stays silent after it is
    // still told, once the speaker has run the bound's time.
    void aSpeakerHeldBackCountsOnlyTheTimeItRan_data()
    {
        QTest::addColumn<qint64>("held");
        QTest::addColumn<bool>("playsOn");
        QTest::newRow("held 3 s") << qint64(3000) << true;
        QTest::newRow("held 12 s") << qint64(12000) << true;
        QTest::newRow("held a minute") << qint64(60000) << true;
        QTest::newRow("held 12 s, then silent") << qint64(12000) << false;
    }
    void aSpeakerHeldBackCountsOnlyTheTimeItRan()
    {
        QFETCH(qint64, held);
        QFETCH(bool, playsOn);
        const qint64 from = 2000, to = from + held;
        Server server;
        server.pauses << qMakePair(from, playsOn ? to : qint64(-1));
        Run run(server);
        run.lookUntil(from);
        run.now = to; // the next look
        run.progress.observe(to, server.takenUs(to));
        QVERIFY(run.progress.server(to) != SoundProgress::Server::Stalled);
        run.lookUntil(to + 30000);
        if (playsOn) {
            QCOMPARE(run.stalledSince, -1);
            QCOMPARE(run.progress.server(run.now), SoundProgress::Server::Playing);
        } else {
            QVERIFY(run.stalledSince >= to + SoundProgress::stallBoundMs - SoundProgress::lookGapMs);
            QVERIFY(run.stalledSince <= to + SoundProgress::stallBoundMs + 2 * tick);
        }
    }

    // What a sound output's error and state say: a stream that ran short (the server
    // paused, or the machine held the output back) is no failure; one refused, broken or
    // stopped is.
    void anOutputThatRanShortHasNotFailed_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("failed");
        QTest::newRow("playing") << int(QAudio::NoError) << int(QAudio::ActiveState) << false;
        QTest::newRow("ran short") << int(QAudio::UnderrunError) << int(QAudio::IdleState) << false;
        QTest::newRow("ran short, playing again") << int(QAudio::UnderrunError) << int(QAudio::ActiveState) << false;
        QTest::newRow("idle") << int(QAudio::NoError) << int(QAudio::IdleState) << false;
        QTest::newRow("stream broke") << int(QAudio::IOError) << int(QAudio::StoppedState) << true;
        QTest::newRow("server went") << int(QAudio::FatalError) << int(QAudio::StoppedState) << true;
        QTest::newRow("refused to open") << int(QAudio::OpenError) << int(QAudio::StoppedState) << true;
        QTest::newRow("stopped") << int(QAudio::NoError) << int(QAudio::StoppedState) << true;
    }
    void anOutputThatRanShortHasNotFailed()
    {
        QFETCH(int, error);
        QFETCH(int, state);
        QFETCH(bool, failed);
        QCOMPARE(SoundProgress::outputFailed(QAudio::Error(error), QAudio::State(state)), failed);
    }
};

QTEST_GUILESS_MAIN(tst_soundprogress)
#include "tst_soundprogress.moc"
