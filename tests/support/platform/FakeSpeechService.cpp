/*
 * Keeps two lists of phrases: everything ever spoken, and what still waits until it is finished,
 * failed or stopped.
 */
#include "FakeSpeechService.h"

FakeSpeechService::FakeSpeechService()
    : m_previous(SpeechService::install(this))
{
}

FakeSpeechService::~FakeSpeechService()
{
    if (SpeechService::instance() == this)
        SpeechService::install(m_previous);
}

void FakeSpeechService::finishSpeaking()
{
    if (m_pending.isEmpty())
        return;
    m_pending.clear();
    emit finished();
}

void FakeSpeechService::failSpeaking(Failure failure, const QString &detail)
{
    m_pending.clear();
    // Unlike finishSpeaking(), this sends finished() even with nothing waiting, and before the
    // failure is reported.
    emit finished();
    reportFailure(failure, detail);
}

void FakeSpeechService::speak(const QString &text, bool interrupt)
{
    // Interrupting counts as a stop and drops the waiting phrases without finished().
    if (interrupt)
        stop();
    m_spoken << text;
    m_pending << text;
}

void FakeSpeechService::stop()
{
    ++m_stops;
    m_pending.clear();
}
