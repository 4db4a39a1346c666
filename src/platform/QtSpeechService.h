#pragma once

#include "SpeechService.h"

#include <QStringList>

class QTextToSpeech;

// QTextToSpeech can only say one text and stop, so the queue is ours: the next phrase
// is handed over when the engine reports it is ready again.
class QtSpeechService : public SpeechService
{
    Q_OBJECT
public:
    QtSpeechService() = default;

    void speak(const QString &text, bool interrupt = false) override;
    void stop() override;
    bool isSpeaking() const override;

    qsizetype waitingPhrases() const { return m_queue.size(); }

protected:
    enum class EngineState { Ready, Speaking, Failed };
    // The sound output as a phrase is about to be handed over: gone (the sound server
    // stopped or never started), there, or there again after it went away or was
    // started anew since the engine opened it.
    enum class SoundOutput { Gone, Reachable, Renewed };

    // The engine, kept apart so the queue can be tested without a voice.
    // startPhrase returns false when no engine is there to speak; noEngineDetail() then
    // says why, where the engine said.
    virtual bool startPhrase(const QString &text);
    virtual void haltEngine();
    // Readies an engine that has failed for the next phrase, which tries it again.
    virtual void renewEngine();
    // Asked before every phrase, so that nothing is handed to an engine whose sound
    // output is gone: the speech engine ends the program when it opens a sound output
    // that is not there.
    virtual SoundOutput soundOutput();
    virtual QString noEngineDetail() const { return m_noEngineDetail; }
    // Called with every change of the engine's state; a failure comes with its kind and
    // the engine's own words for it.
    void engineStateChanged(EngineState state, Failure failure = Failure::Engine, const QString &detail = QString());

private:
    QTextToSpeech *engine();
    void feedNext();
    void tellFailureSoon(Failure failure, const QString &detail);

    QTextToSpeech *m_engine = nullptr;
    QString m_engineOutput; // which sound server the engine opened (empty: none known)
    QString m_soundOutputDetail; // why the sound output was found gone
    QString m_noEngineDetail;
    QStringList m_queue;
    bool m_phraseRunning = false; // a phrase was handed to the engine and is not done
    bool m_stopping = false;
    bool m_sawSpeaking = false; // the engine has begun the current phrase
    bool m_insideEngineSignal = false; // the engine is telling of a change of its state
    bool m_failureWaiting = false; // a failure nothing was handed over for is about to be told
    bool m_engineFailed = false; // the engine failed or lost its sound; the next phrase renews it
};
