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
    // startPhrase returns false when no engine is there to speak.
    virtual bool startPhrase(const QString &text);
    virtual void haltEngine();
    // Called with every change of the engine's state.
    void engineStateChanged(EngineState state);

private:
    QTextToSpeech *engine();
    void feedNext();

    QTextToSpeech *m_engine = nullptr;
    bool m_engineTried = false;
    QStringList m_queue;
    bool m_phraseRunning = false; // a phrase was handed to the engine and is not done
    bool m_stopping = false;
    bool m_sawSpeaking = false; // the engine has begun the current phrase
};
