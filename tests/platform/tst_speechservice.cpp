#include "AppTestMain.h"

#include "FakeSpeechService.h"
#include "platform/QtSpeechService.h"

#include <QSignalSpy>

namespace {

// The queue of the real service, with an engine the test drives by hand.
class HandDrivenSpeech : public QtSpeechService
{
public:
    QStringList said;
    int halts = 0;
    bool hasVoice = true;

    void ready() { engineStateChanged(EngineState::Ready); }
    void speaking() { engineStateChanged(EngineState::Speaking); }
    void failed() { engineStateChanged(EngineState::Failed); }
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
        // Said as a failure, not only as the end of the text.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(speech.failures(), 1);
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
        QTRY_COMPARE(done.count(), 2);
        QCOMPARE(failed.count(), 2);
        QCOMPARE(speech.failures(), 2);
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
