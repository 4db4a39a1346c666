#include "AppTestMain.h"

#include "FakeSpeechService.h"
#include "SpeakerStandIn.h"
#include "TestSoundServer.h"
#include "platform/QtSpeechService.h"
#include "platform/SoundServerAddress.h"
#include "platform/SpeakerProtocol.h"
#include "text/PhraseReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <future>

using speakerstandin::StandIn;
using speakerstandin::speaks;
using speakerstandin::runs;
using testsoundserver::EnvironmentVariable;
using testsoundserver::TestSoundServer;

#include <csignal>
#include <cstdio>
#include <sched.h>
#include <unistd.h>

namespace {

// Everything written on the program's standard error (file descriptor 2, which a child
// process inherits) while the object lives, kept in a file.
struct StandardErrorCapture
{
    QTemporaryFile file;
    int saved = -1;
    StandardErrorCapture()
    {
        if (!file.open())
            return;
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        ::dup2(file.handle(), STDERR_FILENO);
    }
    // What was written, the capture ended.
    QByteArray finish()
    {
        if (saved >= 0) {
            std::fflush(stderr);
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
            saved = -1;
        }
        file.seek(0);
        return file.readAll();
    }
    ~StandardErrorCapture() { finish(); }
};

// What the speech engine's and the sound output's libraries write when the sound server
// is not there or goes.
const QByteArray serverWarnings[] = {"PulseAudioService: pa_context_connect() failed",
                                     "Stream error: Connection terminated"};

} // namespace

class tst_speechservice : public QObject
{
    Q_OBJECT
private slots:
    void phrasesAreSpokenInOrderAndTheEndIsToldOnce()
    {
        StandIn s(QString::fromLatin1(speaks));
        QSignalSpy done(s.speech.get(), &SpeechService::finished);
        QSignalSpy failed(s.speech.get(), &SpeechService::failed);
        // No speaker runs before speech is asked for.
        QTest::qWait(100);
        QCOMPARE(s.starts(), 0);
        QCOMPARE(s.speech->speakerProcessId(), 0);
        s.speech->speak(QStringLiteral("Apple Pie."));
        s.speech->speak(QStringLiteral("Serves: 8 to 12.\nTwo lines, and a \\ of its own."));
        s.speech->speak(QStringLiteral("Ingredients."));
        QVERIFY(s.speech->isSpeaking());
        const qint64 speaker = s.speech->speakerProcessId();
        QVERIFY(speaker > 0);
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(!s.speech->isSpeaking());
        // Each phrase whole, its line end and backslash escaped on the way.
        QCOMPARE(s.said(), (QStringList{"say Apple Pie.", "say Serves: 8 to 12.\\nTwo lines, and a \\\\ of its own.",
                                        "say Ingredients."}));
        QCOMPARE(failed.count(), 0);
        // One speaker serves every phrase of the reading, and ends with it: its engine
        // and voice hold no memory once the last phrase is heard.
        QCOMPARE(s.starts(), 1);
        QTRY_VERIFY(!runs(speaker));
        QCOMPARE(s.speech->speakerProcessId(), 0);
        // The next reading starts a fresh one.
        s.speech->speak(QStringLiteral("Bake."));
        QTRY_COMPARE(done.count(), 2);
        QCOMPARE(s.starts(), 2);
        QCOMPARE(s.said().last(), QStringLiteral("say Bake."));
        QCOMPARE(failed.count(), 0);
    }

    void blankPhrasesStartNothing()
    {
        StandIn s(QString::fromLatin1(speaks));
        s.speech->speak(QStringLiteral("  \n"));
        QVERIFY(!s.speech->isSpeaking());
        QCOMPARE(s.speech->speakerProcessId(), 0);
    }

    // Whatever becomes of the speaker, the program never waits on it: a speaker that
    // names its failure, ends, is stopped by a signal or hangs ends the command, the
    // cook is told once what happened, and the next command starts a fresh speaker.
    void aSpeakerThatFailsIsToldOnceAndReplaced_data()
    {
        QTest::addColumn<QString>("firstStart"); // what the speaker does at its first start
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("detail");
        const QString heard = QStringLiteral("echo ready; read -r line; echo speaking; echo alive; ");
        QTest::newRow("names a playback error")
            << heard + "echo 'failed playback Audio stream error'; exit 1" << int(SpeechService::Failure::Playback)
            << "Audio stream error";
        QTest::newRow("has no voice") << QStringLiteral("read -r line; echo 'failed noengine no voices'; exit 1")
                                      << int(SpeechService::Failure::NoEngine) << "no voices";
        QTest::newRow("tells its server went mid-phrase")
            << heard + "echo 'failed lost'; exit 1" << int(SpeechService::Failure::Lost) << "";
        QTest::newRow("crashes mid-phrase") << heard + "kill -SEGV $$" << int(SpeechService::Failure::Lost) << "";
        QTest::newRow("aborts mid-phrase") << heard + "kill -ABRT $$" << int(SpeechService::Failure::Lost) << "";
        // Ended by someone, the sound server still there: the speech stopped.
        QTest::newRow("killed mid-phrase") << heard + "kill -KILL $$" << int(SpeechService::Failure::Ended) << "";
        QTest::newRow("terminated mid-phrase")
            << heard + "kill -TERM $$" << int(SpeechService::Failure::Ended) << "";
        QTest::newRow("ends mid-phrase") << heard + "exit 0" << int(SpeechService::Failure::Lost) << "";
        QTest::newRow("stopped by a signal mid-phrase")
            << heard + "kill -STOP $$" << int(SpeechService::Failure::NoAnswer) << "";
        QTest::newRow("hangs mid-phrase") << heard + "exec sleep 60" << int(SpeechService::Failure::NoAnswer) << "";
        QTest::newRow("hangs before it begins") << QStringLiteral("echo ready; read -r line; exec sleep 60")
                                                << int(SpeechService::Failure::NoAnswer) << "";
        QTest::newRow("hangs as it starts") << QStringLiteral("exec sleep 60") << int(SpeechService::Failure::NoAnswer)
                                            << "";
    }
    void aSpeakerThatFailsIsToldOnceAndReplaced()
    {
        QFETCH(QString, firstStart);
        QFETCH(int, failure);
        QFETCH(QString, detail);
        StandIn s(firstStart);
        QSignalSpy done(s.speech.get(), &SpeechService::finished);
        QSignalSpy failed(s.speech.get(), &SpeechService::failed);
        QElapsedTimer asking;
        asking.start();
        s.speech->speak(QStringLiteral("One."));
        s.speech->speak(QStringLiteral("Two."));
        QVERIFY2(asking.elapsed() < 500, "handing phrases over waits on the speaker");
        QVERIFY(s.speech->isSpeaking());
        const qint64 first = s.speech->speakerProcessId();
        QVERIFY(first > 0);

        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, QtSpeechService::startBound * 3);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(int(s.speech->lastFailure()), failure);
        QCOMPARE(s.speech->lastFailureDetail(), detail);
        QVERIFY(!s.speech->isSpeaking());
        QCOMPARE(s.speech->waitingPhrases(), 0);
        // The failed speaker is gone, stopped or not; nothing waited for it to go.
        QTRY_VERIFY(!runs(first));

        s.speech->speak(QStringLiteral("Three."));
        QTRY_COMPARE(done.count(), 2);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(s.starts(), 2);
        QCOMPARE(s.said().last(), QStringLiteral("say Three."));
    }

    void aSpeakerThatCannotBeStartedIsToldOnce()
    {
        QtSpeechService speech(QStringLiteral("/nonexistent/cardovelle-speaker"), {});
        QSignalSpy done(&speech, &SpeechService::finished);
        QSignalSpy failed(&speech, &SpeechService::failed);
        // A command that queues its text phrase by phrase brings one message.
        speech.speak(QStringLiteral("One."));
        speech.speak(QStringLiteral("Two."));
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(done.count(), 1);
        QCOMPARE(speech.lastFailure(), SpeechService::Failure::NoEngine);
        QVERIFY(!speech.isSpeaking());
        QTest::qWait(50);
        QCOMPARE(failed.count(), 1);
    }

    // Stop silences at once, whatever the speaker is doing, and tells no one: the
    // speaker is let go, never asked, and the next phrase starts a fresh one.
    void stopEndsTheSpeakerAtOnce_data()
    {
        QTest::addColumn<QString>("speaker");
        QTest::newRow("speaking") << QStringLiteral("echo ready; read -r line; echo speaking; "
                                                    "while true; do echo alive; sleep 0.1; done");
        QTest::newRow("stopped by a signal") << QStringLiteral("echo ready; read -r line; echo speaking; kill -STOP $$");
        QTest::newRow("hanging as it starts") << QStringLiteral("exec sleep 60");
    }
    void stopEndsTheSpeakerAtOnce()
    {
        QFETCH(QString, speaker);
        StandIn s(speaker);
        QSignalSpy done(s.speech.get(), &SpeechService::finished);
        QSignalSpy failed(s.speech.get(), &SpeechService::failed);
        s.speech->speak(QStringLiteral("A long phrase."));
        s.speech->speak(QStringLiteral("Waits."));
        const qint64 first = s.speech->speakerProcessId();
        QTest::qWait(300);
        QElapsedTimer stopping;
        stopping.start();
        s.speech->stop();
        QVERIFY2(stopping.elapsed() < 500, "stopping waits on the speaker");
        QVERIFY(!s.speech->isSpeaking());
        QCOMPARE(s.speech->waitingPhrases(), 0);
        QTRY_VERIFY(!runs(first));
        // Nothing is owed any more: no bound runs out later.
        QTest::qWait(QtSpeechService::answerBound + 300);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(done.count(), 0);

        s.speech->speak(QStringLiteral("Again."));
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(s.said().last(), QStringLiteral("say Again."));
    }

    // A speaker keeps the sound output it opened; a server started anew in the middle
    // of a reading is found by a fresh speaker, and the same server keeps the speaker.
    void aServerStartedAnewGetsAFreshSpeaker_data()
    {
        QTest::addColumn<bool>("startedAnew");
        QTest::newRow("the same server") << false;
        QTest::newRow("started anew") << true;
    }
    void aServerStartedAnewGetsAFreshSpeaker()
    {
        QFETCH(bool, startedAnew);
        // Each phrase is spoken until the test lets it end ("go").
        const QString speaksUntilGo = QStringLiteral(
            "while IFS= read -r line; do printf '%s\\n' \"$line\" >> said; echo speaking; "
            "while [ ! -e go ]; do echo alive; sleep 0.05; done; rm -f go; echo done; done");
        StandIn s(QStringLiteral("echo ready; ") + speaksUntilGo, speaksUntilGo);
        // The server's socket, as a file whose identity the test controls.
        const QString socket = s.dir.filePath(QStringLiteral("native"));
        const auto makeSocket = [&socket] {
            QFile::remove(socket);
            QFile f(socket);
            return f.open(QIODevice::WriteOnly);
        };
        const auto letPhraseEnd = [&s] {
            QFile go(s.dir.filePath(QStringLiteral("go")));
            return go.open(QIODevice::WriteOnly);
        };
        QVERIFY(makeSocket());
        EnvironmentVariable server("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
        QSignalSpy done(s.speech.get(), &SpeechService::finished);
        s.speech->speak(QStringLiteral("One."));
        s.speech->speak(QStringLiteral("Two."));
        QTRY_COMPARE(s.said().size(), 1);
        if (startedAnew) {
            QFile::rename(socket, socket + QStringLiteral(".old")); // a new file, not the old one's inode
            QVERIFY(makeSocket());
        }
        QVERIFY(letPhraseEnd());
        QTRY_COMPARE(s.said().size(), 2);
        QCOMPARE(done.count(), 0);
        QVERIFY(letPhraseEnd());
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(s.starts(), startedAnew ? 2 : 1);
        QCOMPARE(s.said(), (QStringList{"say One.", "say Two."}));
    }

    // A speaker that ends by a signal someone sent is told as the speech stopping while
    // its sound server is where it was; where the server went or was started anew, the
    // server may be what stopped it, and the cook is told so.
    void aSpeakerEndedFromOutsideNamesTheServerOnlyWhereItWent_data()
    {
        QTest::addColumn<QString>("end");    // how the speaker ends
        QTest::addColumn<QString>("server"); // what became of the server's socket meanwhile
        QTest::addColumn<int>("failure");
        QTest::newRow("killed, server stays") << "kill -KILL $$" << "stays" << int(SpeechService::Failure::Ended);
        QTest::newRow("terminated, server stays") << "kill -TERM $$" << "stays" << int(SpeechService::Failure::Ended);
        QTest::newRow("interrupted, server stays") << "kill -INT $$" << "stays" << int(SpeechService::Failure::Ended);
        QTest::newRow("killed, server gone") << "kill -KILL $$" << "gone" << int(SpeechService::Failure::Lost);
        QTest::newRow("killed, server started anew")
            << "kill -KILL $$" << "anew" << int(SpeechService::Failure::Lost);
        QTest::newRow("crashed, server stays") << "kill -SEGV $$" << "stays" << int(SpeechService::Failure::Lost);
        QTest::newRow("ended, server stays") << "exit 0" << "stays" << int(SpeechService::Failure::Lost);
    }
    void aSpeakerEndedFromOutsideNamesTheServerOnlyWhereItWent()
    {
        QFETCH(QString, end);
        QFETCH(QString, server);
        QFETCH(int, failure);
        StandIn s(QStringLiteral("echo ready; read -r line; echo speaking; "
                                 "while [ ! -e end ]; do echo alive; sleep 0.05; done; ")
                  + end);
        const QString socket = s.dir.filePath(QStringLiteral("native"));
        {
            QFile f(socket);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        EnvironmentVariable address("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
        QSignalSpy failed(s.speech.get(), &SpeechService::failed);
        s.speech->speak(QStringLiteral("One."));
        QTest::qWait(300);
        QVERIFY(s.speech->isSpeaking());
        if (server != QLatin1String("stays")) {
            QFile::rename(socket, socket + QStringLiteral(".old"));
            if (server == QLatin1String("anew")) {
                QFile f(socket);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        {
            QFile f(s.dir.filePath(QStringLiteral("end")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(int(s.speech->lastFailure()), failure);
        QTest::qWait(100);
        QCOMPARE(failed.count(), 1);
    }

    // What the speaker's libraries write on its standard error never reaches the
    // program's: the cook hears of what matters in the program's own words.
    void theSpeakersOwnWarningsStayOffTheProgramsStandardError_data()
    {
        QTest::addColumn<QString>("speaker");
        QTest::addColumn<bool>("fails");
        const QString warn = QStringLiteral("echo 'PulseAudioService: pa_context_connect() failed' >&2; "
                                            "echo 'Stream error: Connection terminated' >&2; ");
        QTest::newRow("speaks") << warn + "echo ready; while IFS= read -r line; do " + warn
                                       + "echo speaking; echo done; done"
                                << false;
        QTest::newRow("fails") << warn + "echo ready; read -r line; echo speaking; " + warn + "echo 'failed lost'; exit 1"
                               << true;
        QTest::newRow("dies") << warn + "echo ready; read -r line; echo speaking; " + warn + "kill -KILL $$" << true;
    }
    void theSpeakersOwnWarningsStayOffTheProgramsStandardError()
    {
        QFETCH(QString, speaker);
        QFETCH(bool, fails);
        StandardErrorCapture captured;
        {
            StandIn s(speaker, speaker);
            QSignalSpy done(s.speech.get(), &SpeechService::finished);
            QSignalSpy failed(s.speech.get(), &SpeechService::failed);
            s.speech->speak(QStringLiteral("One."));
            s.speech->speak(QStringLiteral("Two."));
            QTRY_COMPARE(done.count(), 1);
            QCOMPARE(failed.count(), fails ? 1 : 0);
        }
        // The capture works: what the program itself writes there is kept.
        std::fputs("the program's own line\n", stderr);
        const QByteArray written = captured.finish();
        QVERIFY(written.contains("the program's own line"));
        for (const QByteArray &warning : serverWarnings)
            QVERIFY2(!written.contains(warning), written.constData());
    }

    // The speaker the program ships, against sound servers that are not there or hang:
    // each command ends, is told once, and the next starts a fresh speaker.
    void theShippedSpeakerAgainstServersThatFail_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("failure");
        QTest::newRow("none at all") << "none" << int(SpeechService::Failure::Playback);
        QTest::newRow("hangs") << "hangs" << int(SpeechService::Failure::NoAnswer);
    }
    void theShippedSpeakerAgainstServersThatFail()
    {
        QFETCH(QString, server);
        QFETCH(int, failure);
        QTemporaryDir dir;
        const QString socket = dir.filePath(QStringLiteral("native"));
        // A server that takes connections and never answers, as one stopped with SIGSTOP.
        QLocalServer hanging;
        if (server == QLatin1String("hangs"))
            QVERIFY(hanging.listen(socket));
        EnvironmentVariable address("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
        StandardErrorCapture captured;
        QtSpeechService speech(QStringLiteral(CV_SPEAKER_PROGRAM), {});
        QSignalSpy done(&speech, &SpeechService::finished);
        QSignalSpy failed(&speech, &SpeechService::failed);
        for (int command = 1; command <= 2; ++command) {
            QElapsedTimer asking;
            asking.start();
            speech.speak(QStringLiteral("Two cups of flour."));
            QVERIFY2(asking.elapsed() < 500, "handing a phrase over waits on the sound server");
            const qint64 speaker = speech.speakerProcessId();
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), command, QtSpeechService::startBound * 3);
            QCOMPARE(failed.count(), command);
            QCOMPARE(int(speech.lastFailure()), failure);
            QTRY_VERIFY(!runs(speaker));
        }
        // The sound output's complaints are the speaker's, not the program's.
        const QByteArray written = captured.finish();
        for (const QByteArray &warning : serverWarnings)
            QVERIFY2(!written.contains(warning), written.constData());
    }

    // A busy machine holds a speaker back: it is ready to run and waits for a processor,
    // for seconds at times. Here the speaker, once it has begun a phrase, is made the
    // machine's last claim on one processor (the idle scheduling class) beside loops the
    // test keeps busy on it, so its answers come seconds apart: it speaks on, and the
    // reading ends as it ends, late but untold. One that falls asleep there, or stops,
    // hangs and is told as soon as ever; one stuck in a loop there waits for processors
    // like the first, and is told all the same in time.
    void aSpeakerHeldBackByABusyMachineIsWaitedFor_data()
    {
        QTest::addColumn<QString>("then"); // what the speaker does once it has begun
        QTest::addColumn<int>("failure");  // -1: none, the reading is done
        QTest::addColumn<int>("toldWithin"); // ms; 0: no bound of its own
        // Says alive five times a second by its own clock for five seconds, then done;
        // shell words of its own only, so that nothing it waits for is held back instead.
        const QString speaksOn = QStringLiteral(
            "end=$(( ${EPOCHREALTIME/./} + 5000000 )); last=0; "
            "while :; do now=${EPOCHREALTIME/./}; (( now >= end )) && break; "
            "if (( now - last >= 200000 )); then echo alive; last=$now; fi; done; echo done; "
            "while IFS= read -r line; do echo speaking; echo done; done");
        QTest::newRow("speaks on") << speaksOn << -1 << 0;
        QTest::newRow("falls asleep") << QStringLiteral("read -r -t 600 line") << int(SpeechService::Failure::NoAnswer)
                                      << 10 * QtSpeechService::answerBound;
        QTest::newRow("stops") << QStringLiteral("kill -STOP $$") << int(SpeechService::Failure::NoAnswer)
                               << 10 * QtSpeechService::answerBound;
        QTest::newRow("stuck in a loop") << QStringLiteral("while :; do :; done") << int(SpeechService::Failure::NoAnswer)
                                         << 0;
    }
    void aSpeakerHeldBackByABusyMachineIsWaitedFor()
    {
        QFETCH(QString, then);
        QFETCH(int, failure);
        QFETCH(int, toldWithin);
        const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
        const QString taskset = QStandardPaths::findExecutable(QStringLiteral("taskset"));
        if (bash.isEmpty() || taskset.isEmpty())
            QSKIP("bash and taskset are not both installed here");
        // The last processor this test may run on, kept busy by loops of its own.
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        QVERIFY(::sched_getaffinity(0, sizeof allowed, &allowed) == 0);
        int processor = -1;
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &allowed))
                processor = i;
        QVERIFY(processor >= 0);
        QList<QProcess *> loops;
        // Ended before the speaker: a speaker let go on that processor ends only once it runs.
        const auto endLoops = [&loops] {
            for (QProcess *loop : loops) {
                loop->kill();
                loop->waitForFinished(5000);
                delete loop;
            }
            loops.clear();
        };
        const auto endLoopsAnyway = qScopeGuard(endLoops);
        for (int i = 0; i < 6; ++i) {
            auto *loop = new QProcess;
            loops << loop;
            loop->start(taskset, {QStringLiteral("-c"), QString::number(processor), QStringLiteral("/bin/sh"),
                                  QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            QVERIFY(loop->waitForStarted(5000));
        }

        QTemporaryDir dir;
        const QString body = QStringLiteral("cd '%1' || exit 1; echo ready; read -r line; echo speaking; echo alive; "
                                            ": > begun; %2")
                                 .arg(dir.path(), then);
        QtSpeechService speech(bash, {QStringLiteral("-c"), body});
        QSignalSpy done(&speech, &SpeechService::finished);
        QSignalSpy failed(&speech, &SpeechService::failed);
        QElapsedTimer clock;
        clock.start();
        speech.speak(QStringLiteral("Heat the oven to 375 degrees."));
        QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("begun"))));
        const pid_t speaker = pid_t(speech.speakerProcessId());
        QVERIFY(speaker > 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        const sched_param lowest{};
        QVERIFY(::sched_setaffinity(speaker, sizeof one, &one) == 0);
        QVERIFY(::sched_setscheduler(speaker, SCHED_IDLE, &lowest) == 0);

        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 240000);
        const qint64 took = clock.elapsed();
        qInfo("ended after %lld ms", took);
        endLoops();
        if (failure < 0) {
            QVERIFY2(failed.count() == 0, qPrintable(QStringLiteral("told a failure (%1) after %2 ms: %3")
                                                         .arg(int(speech.lastFailure()))
                                                         .arg(took)
                                                         .arg(speech.lastFailureDetail())));
        } else {
            QCOMPARE(failed.count(), 1);
            QCOMPARE(int(speech.lastFailure()), failure);
            if (toldWithin > 0)
                QVERIFY2(took < toldWithin, qPrintable(QStringLiteral("told after %1 ms").arg(took)));
        }
    }

    // With a real sound server (a PulseAudio of the test's own, playing into a sink
    // that only listens): a recipe read to its end is done as its voice ends, its speaker
    // ends with it, and the next command is heard at once.
    void aReadingIsDoneWhenItsVoiceEnds()
    {
        const QString recorder = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (recorder.isEmpty())
            QSKIP("PulseAudio's recorder is not installed here");
        TestSoundServer server;
        if (const QString why = server.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QString socket = server.socket;

        // What the sink plays, as it plays: when sound was last heard, and first heard
        // after a mark.
        QElapsedTimer clock;
        clock.start();
        qint64 lastHeard = -1, firstHeardAfterMark = -1, mark = 0;
        QProcess listener;
        listener.setStandardErrorFile(QProcess::nullDevice());
        connect(&listener, &QProcess::readyReadStandardOutput, &listener, [&] {
            const QByteArray chunk = listener.readAllStandardOutput();
            const auto *samples = reinterpret_cast<const qint16 *>(chunk.constData());
            for (qsizetype i = 0; i < chunk.size() / 2; ++i)
                if (qAbs(int(samples[i])) > 200) {
                    lastHeard = clock.elapsed();
                    if (firstHeardAfterMark < 0 && mark > 0 && lastHeard >= mark)
                        firstHeardAfterMark = lastHeard;
                    break;
                }
        });
        listener.start(recorder, {QStringLiteral("--server=unix:") + socket, QStringLiteral("--device=listener.monitor"),
                                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"),
                                  QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        QVERIFY(listener.waitForStarted(5000));
        const auto endListener = qScopeGuard([&listener] {
            listener.kill();
            listener.waitForFinished(5000);
        });

        // A recipe of lines and sentences, some forty seconds of voice.
        const QString recipe = QStringLiteral(
            "Apple Crumble.\nDessert.\nServes: 6 to 8.\n\nIngredients:\n6 tart apples, sliced.\n"
            " one half  cup sugar.\n1 cup flour.\n one half  cup cold butter.\n\n"
            "Heat the oven to 375 degrees. Toss the apples with half of the sugar and spread them in a "
            "buttered dish. Rub the butter into the flour and the rest of the sugar until it looks like "
            "coarse crumbs. Scatter the crumbs over the apples. Bake 35 to 40 minutes, until the top is "
            "golden and the juices bubble at the edges. Let it stand ten minutes before serving.\n");
        QtSpeechService speech(QStringLiteral(CV_SPEAKER_PROGRAM), {});
        QSignalSpy done(&speech, &SpeechService::finished);
        QSignalSpy failed(&speech, &SpeechService::failed);
        for (const QString &phrase : PhraseReader::phrases(recipe))
            speech.speak(phrase);
        const qint64 speaker = speech.speakerProcessId();
        QVERIFY(speaker > 0);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 240000);
        const qint64 doneAt = clock.elapsed();
        QCOMPARE(failed.count(), 0);
        QVERIFY2(lastHeard > 10000, "the recipe was not heard");
        // Done as the voice ends: some tenths of a second, never the tens of seconds
        // a reading handed over whole took.
        QVERIFY2(doneAt - lastHeard < 2000, qPrintable(QStringLiteral("done %1 ms after the voice ended")
                                                           .arg(doneAt - lastHeard)));
        qInfo("done %lld ms after the voice ended", doneAt - lastHeard);
        QTRY_VERIFY(!runs(speaker));

        // The next command is heard at once, through a fresh speaker.
        mark = clock.elapsed();
        speech.speak(QStringLiteral("Serve it warm."));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 30000);
        QCOMPARE(failed.count(), 0);
        QVERIFY2(firstHeardAfterMark >= mark && firstHeardAfterMark - mark < 3000,
                 qPrintable(QStringLiteral("heard %1 ms after it was asked").arg(firstHeardAfterMark - mark)));
        qInfo("the next phrase heard %lld ms after it was asked", firstHeardAfterMark - mark);
    }

    // With a real sound server: a reading goes on through a server that pauses and plays
    // on (stopped for half a second, three times, or for three seconds, as while another
    // program starts), through a machine kept busy and through the speaker itself held
    // for a second or two mid-phrase, untold; a server silent past its bound, or gone, or
    // the speaker killed, ends it and is told once, as what it was.
    void aReadingGoesOnThroughAServerThatPauses_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("failure"); // -1: none, the reading is done
        QTest::newRow("paused 0.5 s, three times") << "pause 500 500 500" << -1;
        QTest::newRow("paused 3 s") << "pause 3000" << -1;
        QTest::newRow("the speaker held 0.5 s, 1 s, 2 s") << "hold 500 1000 2000" << -1;
        QTest::newRow("the speaker held 1.5 s of every 3 s throughout") << "holding 1500 3000" << -1;
        QTest::newRow("held so, its server stopped for good")
            << "holding 1500 3000 stop" << int(SpeechService::Failure::NoAnswer);
        QTest::newRow("a busy machine") << "busy" << -1;
        QTest::newRow("stopped past its bound") << "stop" << int(SpeechService::Failure::NoAnswer);
        QTest::newRow("gone") << "end" << int(SpeechService::Failure::Lost);
        QTest::newRow("the speaker killed") << "kill" << int(SpeechService::Failure::Ended);
    }
    void aReadingGoesOnThroughAServerThatPauses()
    {
        QFETCH(QString, what);
        QFETCH(int, failure);
        TestSoundServer server;
        if (const QString why = server.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QString recipe = QStringLiteral(
            "Apple Crumble.\nServes: 6 to 8.\n\n"
            "Heat the oven to 375 degrees. Toss the apples with half of the sugar and spread them in a "
            "buttered dish. Rub the butter into the flour and the rest of the sugar until it looks like "
            "coarse crumbs. Scatter the crumbs over the apples and bake until golden.\n");
        QtSpeechService speech(QStringLiteral(CV_SPEAKER_PROGRAM), {});
        QSignalSpy done(&speech, &SpeechService::finished);
        QSignalSpy failed(&speech, &SpeechService::failed);
        QElapsedTimer clock;
        clock.start();
        for (const QString &phrase : PhraseReader::phrases(recipe))
            speech.speak(phrase);
        QTest::qWait(2500); // into the reading

        QList<QProcess *> hogs;
        const auto endHogs = qScopeGuard([&hogs] {
            for (QProcess *hog : hogs) {
                hog->kill();
                hog->waitForFinished(5000);
                delete hog;
            }
        });
        const QStringList words = what.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("pause")) {
            for (const QString &ms : words.mid(1)) {
                server.signal(SIGSTOP);
                QTest::qWait(ms.toInt());
                server.signal(SIGCONT);
                QTest::qWait(1500);
            }
        } else if (words.first() == QLatin1String("hold")) {
            // The whole speaker stopped and let go on, as a busy machine may hold it.
            for (const QString &ms : words.mid(1)) {
                const pid_t pid = pid_t(speech.speakerProcessId());
                QVERIFY2(pid > 0, "no speaker at work");
                ::kill(pid, SIGSTOP);
                QTest::qWait(ms.toInt());
                ::kill(pid, SIGCONT);
                QTest::qWait(1500);
            }
        } else if (words.first() == QLatin1String("holding")) {
            // Stopped and let go on again and again until the reading ends; the test's
            // own events go on meanwhile.
            auto *stopper = new QTimer(&speech);
            const int ms = words.at(1).toInt();
            connect(stopper, &QTimer::timeout, stopper, [&speech, stopper, ms] {
                const pid_t pid = pid_t(speech.speakerProcessId());
                if (pid <= 0)
                    return;
                ::kill(pid, SIGSTOP);
                QTimer::singleShot(ms, stopper, [pid] { ::kill(pid, SIGCONT); });
            });
            stopper->start(words.at(2).toInt());
            if (words.size() > 3)
                server.signal(SIGSTOP);
        } else if (what == QLatin1String("busy")) {
            // Every processor kept busy for some seconds, twice over.
            for (int i = 0; i < 2 * QThread::idealThreadCount(); ++i) {
                auto *hog = new QProcess;
                hog->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec timeout 4 sh -c 'while :; do :; done'")});
                hogs << hog;
            }
        } else if (what == QLatin1String("stop")) {
            server.signal(SIGSTOP);
        } else if (what == QLatin1String("kill")) {
            QVERIFY(speech.speakerProcessId() > 0);
            ::kill(pid_t(speech.speakerProcessId()), SIGKILL);
        } else {
            server.pulse.kill();
        }
        // Held half the time, the reading takes about twice its own length.
        const int readingBound = words.first() == QLatin1String("holding") ? 600000 : 120000;
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, readingBound);
        qInfo("ended after %lld ms", clock.elapsed());
        if (failure < 0) {
            QVERIFY2(failed.count() == 0, qPrintable(QStringLiteral("told a failure (%1): %2")
                                                         .arg(int(speech.lastFailure()))
                                                         .arg(speech.lastFailureDetail())));
        } else {
            QCOMPARE(failed.count(), 1);
            QCOMPARE(int(speech.lastFailure()), failure);
        }
        QTest::qWait(500);
        QCOMPARE(done.count(), 1);
        QCOMPARE(failed.count(), failure < 0 ? 0 : 1);
    }

    // Whether a sound server is there is asked without waiting on it: a server paused
    // past the few connections its queue holds still listens, and is told so at once; a
    // socket nobody listens at is no server.
    void aPausedServerIsAskedWithoutWaitingOnIt()
    {
        TestSoundServer server;
        if (const QString why = server.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QString socket = SoundServerAddress::socketPath();
        QCOMPARE(socket, server.socket);
        QVERIFY(SoundServerAddress::answers(socket));
        server.signal(SIGSTOP);
        auto asked = std::async(std::launch::async, [socket] {
            int listening = 0;
            for (int i = 0; i < 20; ++i)
                listening += SoundServerAddress::answers(socket) ? 1 : 0;
            return listening;
        });
        const bool answered = asked.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        server.signal(SIGCONT); // lets a waiting ask go, should one wait
        QVERIFY2(answered, "the ask waited on the paused server");
        QCOMPARE(asked.get(), 20);

        QTemporaryDir empty;
        const QString nobody = empty.filePath(QStringLiteral("native"));
        QLocalServer listener;
        QVERIFY(listener.listen(nobody));
        QVERIFY(SoundServerAddress::answers(nobody));
        listener.close();
        QVERIFY(!SoundServerAddress::answers(nobody));
    }

    // The speaker itself, a sound server paused for some seconds just as one phrase ends
    // and the next is handed over: it goes on answering through the pause (the program
    // lets a speaker go that stays silent past its bound), and speaks the phrase after.
    void theSpeakerAnswersThroughAPauseBetweenTwoPhrases()
    {
        TestSoundServer server;
        if (const QString why = server.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QProcess speaker;
        speaker.setStandardErrorFile(QProcess::nullDevice());
        speaker.start(QStringLiteral(CV_SPEAKER_PROGRAM), {});
        QVERIFY(speaker.waitForStarted());
        const auto endSpeaker = qScopeGuard([&speaker, &server] {
            server.signal(SIGCONT);
            speaker.kill();
            speaker.waitForFinished(5000);
        });
        QElapsedTimer clock;
        clock.start();
        qint64 lastAnswer = 0, longestSilence = 0;
        // The next answer of that kind within `bound` ms, every answer between noted as it
        // comes; false on a failure, or none by then.
        const auto answerOf = [&](SpeakerProtocol::Kind wanted, qint64 bound = 60000) {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < bound) {
                if (!speaker.canReadLine() && !speaker.waitForReadyRead(100))
                    continue;
                while (speaker.canReadLine()) {
                    QByteArray line = speaker.readLine();
                    line.chop(1);
                    const SpeakerProtocol::Message answer = SpeakerProtocol::read(line);
                    longestSilence = qMax(longestSilence, clock.elapsed() - lastAnswer);
                    lastAnswer = clock.elapsed();
                    if (answer.kind == SpeakerProtocol::Kind::Failed)
                        return false;
                    if (answer.kind == wanted)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(answerOf(SpeakerProtocol::Kind::Ready));
        speaker.write(SpeakerProtocol::say(QStringLiteral("Apple crumble.")));
        QVERIFY(answerOf(SpeakerProtocol::Kind::Done));

        server.signal(SIGSTOP);
        longestSilence = 0;
        lastAnswer = clock.elapsed();
        speaker.write(SpeakerProtocol::say(QStringLiteral("Heat the oven to 375 degrees.")));
        // Nothing it says in the pause is the end of the phrase.
        QVERIFY(!answerOf(SpeakerProtocol::Kind::Done, 5000));
        longestSilence = qMax(longestSilence, clock.elapsed() - lastAnswer);
        server.signal(SIGCONT);
        QVERIFY(answerOf(SpeakerProtocol::Kind::Done));
        QVERIFY2(longestSilence < QtSpeechService::answerBound,
                 qPrintable(QStringLiteral("silent %1 ms in the pause").arg(longestSilence)));
    }

    // With a real sound server: a speaker held back as a busy machine holds it (the
    // whole process stopped for tenths of a second, or a second and more, now and then,
    // or the thread that makes the voice frozen just as each phrase begins) says every
    // phrase once and whole: the sink hears as much voice as from the same phrases said
    // undisturbed. Holding it back stretches only the silences; a phrase said again from
    // its start, or cut short, changes the voice by a word or more. The reading takes its
    // own length and the time held: one that runs far past that is told with the time
    // each phrase took, not left to the test's own time limit.
    void aHeldSpeakerSaysEveryPhraseOnceAndWhole_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::newRow("stopped 0.3 s every second") << "stop 300 1000";
        QTest::newRow("stopped 0.1 s every 0.3 s") << "stop 100 300";
        QTest::newRow("stopped 1.5 s every 3 s") << "stop 1500 3000";
        QTest::newRow("its voice thread frozen as each phrase begins") << "freeze";
    }
    void aHeldSpeakerSaysEveryPhraseOnceAndWhole()
    {
        QFETCH(QString, hold);
        const QString recorder = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (recorder.isEmpty())
            QSKIP("PulseAudio's recorder is not installed here");
        const QString freezer = QStringLiteral("/sys/fs/cgroup/freezer/cardovelle-test-%1").arg(QCoreApplication::applicationPid());
        if (hold == QLatin1String("freeze") && !QDir().mkpath(freezer))
            QSKIP("no freezer control group can be made here");
        const auto removeFreezer = qScopeGuard([&freezer] { QDir().rmdir(freezer); });
        TestSoundServer server;
        if (const QString why = server.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QStringList phrases{QStringLiteral("Apple Crumble."), QStringLiteral("Dessert."),
                                  QStringLiteral("Ingredients:"), QStringLiteral("one half cup light brown sugar."),
                                  QStringLiteral("Heat the oven to 375 degrees and butter a deep baking dish."),
                                  QStringLiteral("Custard."),
                                  QStringLiteral("Rub the cold butter into the flour with your fingertips until the "
                                                 "mixture looks like coarse crumbs."),
                                  QStringLiteral("Serve hot.")};
        // How long a reading took, how long the speaker was held meanwhile and how long
        // each phrase took.
        struct Reading
        {
            qint64 took = 0;
            qint64 heldMs = 0;
            QStringList phraseMs;
        };
        // The voice the sink heard over one reading, in ms of 10 ms frames that hold a
        // sample above the quiet; -1 where the reading failed.
        const auto voiceOfAReading = [&](bool held, Reading &reading) -> qint64 {
            QProcess listener;
            listener.setStandardErrorFile(QProcess::nullDevice());
            listener.start(recorder, {QStringLiteral("--server=unix:") + server.socket,
                                      QStringLiteral("--device=listener.monitor"), QStringLiteral("--format=s16le"),
                                      QStringLiteral("--rate=16000"), QStringLiteral("--channels=1"),
                                      QStringLiteral("--latency-msec=20")});
            if (!listener.waitForStarted(5000))
                return -1;
            QByteArray recorded;
            connect(&listener, &QProcess::readyReadStandardOutput, &listener,
                    [&] { recorded += listener.readAllStandardOutput(); });
            QProcess speaker;
            speaker.setStandardErrorFile(QProcess::nullDevice());
            speaker.start(QStringLiteral(CV_SPEAKER_PROGRAM), {});
            const auto end = qScopeGuard([&] {
                ::kill(pid_t(speaker.processId()), SIGCONT);
                speaker.kill();
                speaker.waitForFinished(5000);
                listener.kill();
                listener.waitForFinished(5000);
            });
            if (!speaker.waitForStarted(5000))
                return -1;
            const pid_t pid = pid_t(speaker.processId());
            // Stops the whole speaker for `ms` every `every` ms while the reading lasts.
            QTimer stopper;
            const QStringList words = hold.split(QLatin1Char(' '));
            if (held && words.first() == QLatin1String("stop")) {
                const int ms = words.at(1).toInt();
                stopper.setInterval(words.at(2).toInt());
                connect(&stopper, &QTimer::timeout, &stopper, [pid, ms, &reading] {
                    ::kill(pid, SIGSTOP);
                    QThread::msleep(ulong(ms));
                    ::kill(pid, SIGCONT);
                    reading.heldMs += ms;
                });
            }
            // Freezes the speaker's threads other than its main one and the sound
            // library's: the one that makes the voice.
            const auto freezeVoiceThread = [&](int ms) {
                const QStringList tasks = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
                for (const QString &task : tasks) {
                    QFile name(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(task));
                    if (task.toInt() == pid || !name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "QThread")
                        continue;
                    QFile tasksFile(freezer + QStringLiteral("/tasks"));
                    if (tasksFile.open(QIODevice::WriteOnly))
                        tasksFile.write(task.toLatin1());
                }
                QFile state(freezer + QStringLiteral("/freezer.state"));
                if (state.open(QIODevice::WriteOnly)) {
                    state.write("FROZEN");
                    state.close();
                }
                QThread::msleep(ulong(ms));
                if (state.open(QIODevice::WriteOnly))
                    state.write("THAWED");
                reading.heldMs += ms;
            };
            QElapsedTimer readingClock;
            readingClock.start();
            // The held reading may take ten times the undisturbed one and the time held;
            // each answer of the undisturbed one a minute.
            const auto inTime = [&](const QElapsedTimer &waited) {
                if (held && m_calmTook > 0)
                    return readingClock.elapsed() < 10 * (m_calmTook + reading.heldMs);
                return waited.elapsed() < 60000;
            };
            const auto answerOf = [&](SpeakerProtocol::Kind wanted) {
                QElapsedTimer waited;
                waited.start();
                while (inTime(waited)) {
                    if (!speaker.canReadLine() && !speaker.waitForReadyRead(50)) {
                        QCoreApplication::processEvents();
                        continue;
                    }
                    while (speaker.canReadLine()) {
                        QByteArray line = speaker.readLine();
                        line.chop(1);
                        const SpeakerProtocol::Message answer = SpeakerProtocol::read(line);
                        if (answer.kind == SpeakerProtocol::Kind::Failed)
                            return false;
                        if (answer.kind == SpeakerProtocol::Kind::Speaking && held && hold == QLatin1String("freeze"))
                            freezeVoiceThread(500);
                        if (answer.kind == wanted)
                            return true;
                    }
                }
                return false;
            };
            if (!answerOf(SpeakerProtocol::Kind::Ready))
                return -1;
            readingClock.start();
            stopper.start();
            for (const QString &phrase : phrases) {
                QElapsedTimer saying;
                saying.start();
                speaker.write(SpeakerProtocol::say(phrase));
                const bool said = answerOf(SpeakerProtocol::Kind::Done);
                reading.phraseMs << QString::number(saying.elapsed());
                if (!said)
                    return -1;
            }
            reading.took = readingClock.elapsed();
            stopper.stop();
            QTest::qWait(300); // the last of the sink's sound reaches the recorder
            recorded += listener.readAllStandardOutput();
            const auto *samples = reinterpret_cast<const qint16 *>(recorded.constData());
            const qsizetype count = recorded.size() / 2;
            qint64 voiced = 0;
            for (qsizetype frame = 0; frame + 160 <= count; frame += 160) {
                for (qsizetype i = frame; i < frame + 160; ++i)
                    if (qAbs(int(samples[i])) > 200) {
                        voiced += 10;
                        break;
                    }
            }
            return voiced;
        };
        // The undisturbed reading is heard once, for every row.
        if (m_calmVoice < 0) {
            Reading undisturbed;
            m_calmVoice = voiceOfAReading(false, undisturbed);
            m_calmTook = undisturbed.took;
        }
        const qint64 calm = m_calmVoice;
        QVERIFY2(calm > 8000, qPrintable(QStringLiteral("the calm reading held %1 ms of voice").arg(calm)));
        Reading reading;
        const qint64 held = voiceOfAReading(true, reading);
        const QString times = QStringLiteral("%1 ms held %2 ms, undisturbed %3 ms; phrases %4 ms")
                                  .arg(reading.took)
                                  .arg(reading.heldMs)
                                  .arg(m_calmTook)
                                  .arg(reading.phraseMs.join(QLatin1Char(' ')));
        QVERIFY2(held >= 0, qPrintable(QStringLiteral("the held reading failed or ran far past its time: ") + times));
        qInfo("reading %s", qPrintable(times));
        // The same phrases' voice differs by some tens of ms from one reading to the
        // next; a word said twice or lost is some hundreds.
        const qint64 tolerance = qMax<qint64>(200, calm / 50);
        QVERIFY2(qAbs(held - calm) <= tolerance,
                 qPrintable(QStringLiteral("voice held back %1 ms, undisturbed %2 ms").arg(held).arg(calm)));
        qInfo("voice held back %lld ms, undisturbed %lld ms", held, calm);
    }

    // The speaker shares the processors as a session of its own: a program starting in
    // the cook's session, or a compile there, does not hold back the engine's sound.
    void theSpeakerRunsInASessionOfItsOwn()
    {
        TestSoundServer server;
        if (const QString why = server.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QtSpeechService speech(QStringLiteral(CV_SPEAKER_PROGRAM), {});
        QSignalSpy done(&speech, &SpeechService::finished);
        speech.speak(QStringLiteral("Serve it warm."));
        const pid_t speaker = pid_t(speech.speakerProcessId());
        QVERIFY(speaker > 0);
        QTRY_COMPARE_WITH_TIMEOUT(::getsid(speaker), speaker, 10000);
        QVERIFY(::getsid(0) != speaker);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
    }

    void theFakeRecordsAndFinishesOnRequest()
    {
        FakeSpeechService fake;
        QCOMPARE(SpeechService::instance(), &fake);
        QSignalSpy done(&fake, &SpeechService::finished);
        SpeechService::instance()->speak(QStringLiteral("Apple Pie."));
        SpeechService::instance()->speak(QStringLiteral("Pears."), true);
        QCOMPARE(fake.spokenPhrases(), (QStringList{"Apple Pie.", "Pears."}));
        QCOMPARE(fake.pendingPhrases(), QStringList{"Pears."});
        QCOMPARE(fake.stopCount(), 1);
        QVERIFY(fake.isSpeaking());
        fake.finishSpeaking();
        QVERIFY(!fake.isSpeaking());
        QCOMPARE(done.count(), 1);
    }

private:
    qint64 m_calmVoice = -1; // the voice of the undisturbed reading, in ms, once heard
    qint64 m_calmTook = 0;   // and how long that reading took
};

CV_APP_TEST_MAIN(tst_speechservice)
#include "tst_speechservice.moc"
