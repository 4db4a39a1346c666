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
    m_phraseRunning = true;
    m_sawSpeaking = false;
    if (startPhrase(m_queue.takeFirst()))
        return;
    // No voice to speak with: drop what waits, but still tell the caller it is over,
    // and that speaking failed.
    m_queue.clear();
    m_phraseRunning = false;
    QTimer::singleShot(0, this, [this] {
        emit finished();
        reportFailure();
    });
}

void QtSpeechService::engineStateChanged(EngineState state)
{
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
        // The engine had a voice but could not use it (no sound output, as a rule).
        m_queue.clear();
        emit finished();
        reportFailure();
        return;
    }
    if (m_queue.isEmpty())
        emit finished();
    else
        feedNext();
}

QTextToSpeech *QtSpeechService::engine()
{
    if (!m_engineTried) {
        m_engineTried = true;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
            m_engine = new QTextToSpeech(this);
            // An engine without a voice speaks nothing.
            if (m_engine->availableVoices().isEmpty()) {
                delete m_engine;
                m_engine = nullptr;
                return nullptr;
            }
            connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
                switch (state) {
                case QTextToSpeech::Speaking:
                    engineStateChanged(EngineState::Speaking);
                    break;
                case QTextToSpeech::Error:
                    engineStateChanged(EngineState::Failed);
                    break;
                default:
                    engineStateChanged(EngineState::Ready);
                    break;
                }
            });
        }
    }
    if (m_engine && m_engine->state() == QTextToSpeech::Error)
        return nullptr;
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
