#include "QtSpeechService.h"

#include <QTextToSpeech>
#include <QTimer>

void QtSpeechService::speak(const QString &text, bool interrupt)
{
    if (interrupt)
        stop();
    // A blank phrase may never make the engine change state, which would stall the queue.
    if (text.trimmed().isEmpty())
        return;
    m_queue << text;
    if (!m_phraseRunning)
        feedNext();
}

void QtSpeechService::stop()
{
    m_queue.clear();
    if (!m_phraseRunning)
        return;
    m_phraseRunning = false;
    m_stopping = true;
    haltEngine();
    m_stopping = false;
}

bool QtSpeechService::isSpeaking() const
{
    return m_phraseRunning || !m_queue.isEmpty();
}

void QtSpeechService::feedNext()
{
    if (m_queue.isEmpty())
        return;
    // A failure ended what was asked then, not speech for the rest of the run: one
    // stream error of the sound output (a device busy or gone for a moment) would
    // otherwise silence every later command. The phrase after a failure belongs to a
    // later command (the failure dropped the rest), and it tries the engine again.
    if (m_engineFailed) {
        m_engineFailed = false;
        renewEngine();
    }
    m_phraseRunning = true;
    m_sawSpeaking = false;
    if (startPhrase(m_queue.takeFirst()))
        return;
    // No voice to speak with: drop what waits, but still tell the caller it is over,
    // and that speaking failed.
    m_queue.clear();
    m_phraseRunning = false;
    const QString detail = noEngineDetail();
    QTimer::singleShot(0, this, [this, detail] {
        emit finished();
        reportFailure(Failure::NoEngine, detail);
    });
}

void QtSpeechService::engineStateChanged(EngineState state, Failure failure, const QString &detail)
{
    if (state == EngineState::Failed)
        m_engineFailed = true;
    if (state == EngineState::Speaking) {
        m_sawSpeaking = true;
        return;
    }
    if (!m_phraseRunning || m_stopping)
        return;
    // A Ready left over from stopping the phrase before must not end the one just begun.
    if (state == EngineState::Ready && !m_sawSpeaking)
        return;
    m_phraseRunning = false;
    if (state == EngineState::Failed) {
        m_queue.clear();
        emit finished();
        reportFailure(failure, detail);
        return;
    }
    if (m_queue.isEmpty())
        emit finished();
    else
        feedNext();
}

QTextToSpeech *QtSpeechService::engine()
{
    if (m_engine)
        return m_engine;
    m_noEngineDetail.clear();
    if (QTextToSpeech::availableEngines().isEmpty())
        return nullptr;
    auto *tts = new QTextToSpeech(this);
    // An engine that could not start, or has no voice, speaks nothing.
    if (tts->state() == QTextToSpeech::Error && tts->errorReason() != QTextToSpeech::ErrorReason::Playback) {
        m_noEngineDetail = tts->errorString();
        delete tts;
        return nullptr;
    }
    if (tts->availableVoices().isEmpty()) {
        delete tts;
        return nullptr;
    }
    m_engine = tts;
    connect(tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking)
            engineStateChanged(EngineState::Speaking);
        else if (state != QTextToSpeech::Error)
            engineStateChanged(EngineState::Ready);
    });
    // Failures come as errors rather than as a change of state: an engine already in
    // its error state that fails again reports no new state.
    connect(tts, &QTextToSpeech::errorOccurred, this, [this](QTextToSpeech::ErrorReason reason, const QString &text) {
        engineStateChanged(EngineState::Failed,
                           reason == QTextToSpeech::ErrorReason::Playback ? Failure::Playback : Failure::Engine, text);
    });
    return m_engine;
}

bool QtSpeechService::startPhrase(const QString &text)
{
    QTextToSpeech *tts = engine();
    if (!tts)
        return false;
    tts->say(text);
    if (tts->state() == QTextToSpeech::Speaking)
        engineStateChanged(EngineState::Speaking);
    return true;
}

void QtSpeechService::haltEngine()
{
    if (m_engine)
        m_engine->stop();
}

void QtSpeechService::renewEngine()
{
    // The engine takes a new phrase after an error as it took the first: it opens the
    // sound output again. (Replacing the engine itself is no help: the speech engine
    // does not survive being destroyed and made again within one run.)
}
