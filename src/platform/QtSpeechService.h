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

    // The engine, kept apart so the queue can be tested without a voice.
    // startPhrase returns false when no engine is there to speak; noEngineDetail() then
    // says why, where the engine said.
    virtual bool startPhrase(const QString &text);
    virtual void haltEngine();
    // Readies an engine that has failed for the next phrase, which tries it again.
    virtual void renewEngine();
    virtual QString noEngineDetail() const { return m_noEngineDetail; }
    // Called with every change of the engine's state; a failure comes with its kind and
    // the engine's own words for it.
    void engineStateChanged(EngineState state, Failure failure = Failure::Engine, const QString &detail = QString());

private:
    QTextToSpeech *engine();
    void feedNext();

    QTextToSpeech *m_engine = nullptr;
    QString m_noEngineDetail;
    QStringList m_queue;
    bool m_phraseRunning = false; // a phrase was handed to the engine and is not done
    bool m_stopping = false;
    bool m_sawSpeaking = false; // the engine has begun the current phrase
    bool m_engineFailed = false; // the engine failed; the next phrase tries it again
};
