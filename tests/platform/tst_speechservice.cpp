#include "AppTestMain.h"

#include "FakeSpeechService.h"
#include "platform/QtSpeechService.h"

#include <QSignalSpy>

namespace {

// The queue of the real service, with an engine the test drives by hand.
class HandDrivenSpeech : public QtSpeechService
{
public:
    using QtSpeechService::SoundOutput;
    QStringList said;
    int halts = 0;
    int renewals = 0;
    bool hasVoice = true;
    SoundOutput output = SoundOutput::Reachable;

    void ready() { engineStateChanged(EngineState::Ready); }
    void speaking() { engineStateChanged(EngineState::Speaking); }
    void failed(Failure failure = Failure::Playback, const QString &detail = QStringLiteral("Audio stream error"))
    {
        engineStateChanged(EngineState::Failed, failure, detail);
    }
    // The engine starts the phrase it was given and then finishes it.
    void finishPhrase()
    {
        speaking();
        ready();
    }

protected:
    bool startPhrase(const QString &text) override
    {
        if (!hasVoice)
            return false;
        said << text;
        return true;
    }
    void haltEngine() override { ++halts; }
    void renewEngine() override { ++renewals; }
    // A server started anew is new once: the engine made then has it.
    SoundOutput soundOutput() override
    {
        const SoundOutput now = output;
        if (output == SoundOutput::Renewed)
            output = SoundOutput::Reachable;
        return now;
    }
    QString noEngineDetail() const override { return QStringLiteral("no voices"); }
};

} // namespace

class tst_speechservice : public QObject
{
    Q_OBJECT
private slots:
    void phrasesAreHandedOverOneAtATime()
    {
        HandDrivenSpeech speech;
        QSignalSpy done(&speech, &SpeechService::finished);
        speech.speak(QStringLiteral("Apple Pie."));
        speech.speak(QStringLiteral("Serves 8."));
        speech.speak(QStringLiteral("Ingredients."));
        QCOMPARE(speech.said, QStringList{"Apple Pie."});
        QVERIFY(speech.isSpeaking());

        speech.finishPhrase();
        QCOMPARE(speech.said, (QStringList{"Apple Pie.", "Serves 8."}));
        QCOMPARE(done.count(), 0);
        speech.finishPhrase();
        speech.finishPhrase();
        QCOMPARE(speech.said, (QStringList{"Apple Pie.", "Serves 8.", "Ingredients."}));
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(done.count(), 1);
    }

    void aReadyLeftOverFromStoppingDoesNotEndTheNextPhrase()
    {
        HandDrivenSpeech speech;
        QSignalSpy done(&speech, &SpeechService::finished);
        speech.speak(QStringLiteral("First."));
        speech.speaking();
        speech.speak(QStringLiteral("Second."), true); // interrupt
        QCOMPARE(speech.halts, 1);
        QCOMPARE(speech.said, (QStringList{"First.", "Second."}));
        speech.ready(); // the engine reports the stop of "First."
        QVERIFY(speech.isSpeaking());
        QCOMPARE(done.count(), 0);
        speech.finishPhrase();
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(done.count(), 1);
    }

    void stopDropsTheQueueWithoutReportingItDone()
    {
        HandDrivenSpeech speech;
        QSignalSpy done(&speech, &SpeechService::finished);
        speech.speak(QStringLiteral("One."));
        speech.speak(QStringLiteral("Two."));
        speech.speaking();
        speech.stop();
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(speech.waitingPhrases(), 0);
        speech.ready();
        QCOMPARE(speech.said, QStringList{"One."});
        QCOMPARE(done.count(), 0);
        // Stopping while silent leaves the engine alone.
        speech.stop();
        QCOMPARE(speech.halts, 1);
    }

    void anEngineFailureEndsTheQueue()
    {
        HandDrivenSpeech speech;
        QSignalSpy done(&speech, &SpeechService::finished);
        QSignalSpy failed(&speech, &SpeechService::failed);
        speech.speak(QStringLiteral("One."));
        speech.speak(QStringLiteral("Two."));
        speech.failed();
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(speech.said, QStringList{"One."});
        QCOMPARE(done.count(), 1);
        // Said as a failure, not only as the end of the text, and as what failed.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(speech.failures(), 1);
        QCOMPARE(speech.lastFailure(), SpeechService::Failure::Playback);
        QCOMPARE(speech.lastFailureDetail(), QStringLiteral("Audio stream error"));
    }

    // One failure of an engine that has spoken ends what was asked then, not speech for
    // the run: the next phrase tries the engine again, and is spoken. An engine that only
    // finishes or is stopped is kept.
    void aFailedEngineIsTriedAgainAtTheNextPhrase_data()
    {
        QTest::addColumn<QString>("end"); // how the first phrase ends
        QTest::addColumn<int>("renewals");
        QTest::addColumn<int>("failures");
        QTest::newRow("spoken") << "spoken" << 0 << 0;
        QTest::newRow("stopped") << "stopped" << 0 << 0;
        QTest::newRow("playback error") << "playback" << 1 << 1;
        QTest::newRow("engine error") << "engine" << 1 << 1;
        QTest::newRow("error while stopping") << "stopped then error" << 1 << 0;
    }
    void aFailedEngineIsTriedAgainAtTheNextPhrase()
    {
        QFETCH(QString, end);
        QFETCH(int, renewals);
        QFETCH(int, failures);
        HandDrivenSpeech speech;
        QSignalSpy done(&speech, &SpeechService::finished);
        speech.speak(QStringLiteral("One."));
        speech.finishPhrase(); // the engine works
        speech.speak(QStringLiteral("Two."));
        speech.speak(QStringLiteral("Three."));
        speech.speaking();
        if (end == QLatin1String("spoken")) {
            speech.ready();
            speech.finishPhrase();
        } else if (end == QLatin1String("stopped")) {
            speech.stop();
        } else if (end == QLatin1String("playback")) {
            speech.failed(SpeechService::Failure::Playback);
        } else if (end == QLatin1String("engine")) {
            speech.failed(SpeechService::Failure::Engine);
        } else {
            speech.stop();
            speech.failed();
        }
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(speech.failures(), failures);
        QCOMPARE(speech.renewals, 0); // not while the engine may still be in its signal

        speech.speak(QStringLiteral("Four."));
        QCOMPARE(speech.renewals, renewals);
        QCOMPARE(speech.said.last(), QStringLiteral("Four."));
        QVERIFY(speech.isSpeaking());
        speech.finishPhrase();
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(speech.failures(), failures);
        // A second phrase keeps the engine that spoke the first.
        speech.speak(QStringLiteral("Five."));
        speech.finishPhrase();
        QCOMPARE(speech.renewals, renewals);
    }

    // The engine ends the program when it opens a sound output that is gone, and an
    // engine that had one keeps it dead: a command while the output is gone hands the
    // engine nothing and is told as a failure of its own; the first command once the
    // output is there again (or was started anew) gets a fresh engine.
    void aGoneSoundOutputIsNeverHandedAPhrase_data()
    {
        QTest::addColumn<QString>("outputs"); // the output at each command: gone, there, anew
        QTest::addColumn<QString>("spoken");  // the commands spoken, by number
        QTest::addColumn<QString>("renewedAt"); // the commands that got a fresh engine
        QTest::addColumn<int>("failures");
        QTest::newRow("there throughout") << "there there there" << "1 2 3" << "" << 0;
        QTest::newRow("gone from the start, then started") << "gone gone there there" << "3 4" << "3" << 2;
        QTest::newRow("gone after speaking, then back") << "there gone there" << "1 3" << "3" << 1;
        QTest::newRow("started anew between commands") << "there anew there" << "1 2 3" << "2" << 0;
        QTest::newRow("gone after speaking, then back anew") << "there gone anew there" << "1 3 4" << "3" << 1;
    }
    void aGoneSoundOutputIsNeverHandedAPhrase()
    {
        QFETCH(QString, outputs);
        QFETCH(QString, spoken);
        QFETCH(QString, renewedAt);
        QFETCH(int, failures);
        HandDrivenSpeech speech;
        QSignalSpy done(&speech, &SpeechService::finished);
        QStringList renewed;
        const QStringList at = outputs.split(QLatin1Char(' '));
        for (int i = 0; i < at.size(); ++i) {
            const QString command = QString::number(i + 1);
            speech.output = at.at(i) == QLatin1String("gone")   ? HandDrivenSpeech::SoundOutput::Gone
                            : at.at(i) == QLatin1String("anew") ? HandDrivenSpeech::SoundOutput::Renewed
                                                                : HandDrivenSpeech::SoundOutput::Reachable;
            const int renewalsBefore = speech.renewals;
            const int doneBefore = done.count();
            speech.speak(command + QStringLiteral(" first."));
            speech.speak(command + QStringLiteral(" second."));
            if (speech.renewals != renewalsBefore)
                renewed << command;
            if (speech.isSpeaking()) {
                speech.finishPhrase();
                speech.finishPhrase();
            }
            // Every command ends, spoken or not, and the cook is told once of a failure.
            QTRY_COMPARE(done.count(), doneBefore + 1);
            QVERIFY(!speech.isSpeaking());
        }
        QStringList said;
        for (const QString &phrase : std::as_const(speech.said))
            if (phrase.endsWith(QLatin1String(" first.")))
                said << phrase.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(said.join(QLatin1Char(' ')), spoken);
        QCOMPARE(renewed.join(QLatin1Char(' ')), renewedAt);
        QCOMPARE(speech.failures(), failures);
        if (failures > 0)
            QCOMPARE(speech.lastFailure(), SpeechService::Failure::Playback);
    }

    // The engine that just finished a phrase is still in its signal: it is not taken
    // away there, and the next phrase waits for a fresh one.
    void anEngineIsNotRenewedInsideItsOwnSignal()
    {
        HandDrivenSpeech speech;
        speech.speak(QStringLiteral("One."));
        speech.speak(QStringLiteral("Two."));
        speech.output = HandDrivenSpeech::SoundOutput::Renewed;
        speech.finishPhrase();
        QCOMPARE(speech.renewals, 0);
        QCOMPARE(speech.said, QStringList{"One."});
        QVERIFY(speech.isSpeaking());
        QTRY_COMPARE(speech.said, (QStringList{"One.", "Two."}));
        QCOMPARE(speech.renewals, 1);
    }

    void withoutAVoiceNothingWaitsAndTheCallerIsStillTold()
    {
        HandDrivenSpeech speech;
        speech.hasVoice = false;
        QSignalSpy done(&speech, &SpeechService::finished);
        QSignalSpy failed(&speech, &SpeechService::failed);
        speech.speak(QStringLiteral("One."));
        speech.speak(QStringLiteral("Two."));
        QVERIFY(!speech.isSpeaking());
        // Told once for what was queued together, as one command does.
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(speech.failures(), 1);
        // The next command is tried and told again.
        speech.speak(QStringLiteral("Three."));
        QTRY_COMPARE(done.count(), 2);
        QCOMPARE(failed.count(), 2);
        QCOMPARE(speech.lastFailure(), SpeechService::Failure::NoEngine);
        QCOMPARE(speech.lastFailureDetail(), QStringLiteral("no voices"));
    }

    void blankPhrasesAreSkipped()
    {
        HandDrivenSpeech speech;
        speech.speak(QStringLiteral("  \n"));
        QVERIFY(!speech.isSpeaking());
        QVERIFY(speech.said.isEmpty());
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
};

CV_APP_TEST_MAIN(tst_speechservice)
#include "tst_speechservice.moc"
