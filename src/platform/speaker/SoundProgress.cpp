#include "SoundProgress.h"

void SoundProgress::start(qint64 nowMs)
{
    m_lookedAtMs = nowMs;
    m_ranMs = 0;
    m_taken = 0;
    m_takenAtMs = 0;
    m_pausedAtMs = -1;
}

qint64 SoundProgress::runningMs(qint64 nowMs) const
{
    return m_ranMs + qBound(qint64(0), nowMs - m_lookedAtMs, lookGapMs);
}

void SoundProgress::observe(qint64 nowMs, qint64 takenUs)
{
    const qint64 ran = runningMs(nowMs);
    m_ranMs = ran;
    m_lookedAtMs = nowMs;
    if (takenUs > m_taken) {
        m_taken = takenUs;
        m_takenAtMs = ran;
        return;
    }
    // The processed time is brought up to date some ten times a second: only a longer
    // spell without growth is a pause.
    if (ran - m_takenAtMs >= pauseAfterMs)
        m_pausedAtMs = ran;
}

SoundProgress::Server SoundProgress::server(qint64 nowMs) const
{
    const qint64 silent = runningMs(nowMs) - m_takenAtMs;
    if (silent >= stallBoundMs)
        return Server::Stalled;
    return silent >= pauseAfterMs ? Server::Paused : Server::Playing;
}

bool SoundProgress::pausedLately(qint64 nowMs) const
{
    return server(nowMs) != Server::Playing || (m_pausedAtMs >= 0 && runningMs(nowMs) - m_pausedAtMs <= settleMs);
}

SoundProgress::Ready SoundProgress::ready(qint64 nowMs, bool outputFailed, bool outputRanShort,
                                          bool serverAnswers) const
{
    if (outputFailed || !serverAnswers)
        return Ready::Lost;
    // An engine tells an output that ran short (the server paused, or the machine held
    // the engine back) as the end of its phrase, and speaks on once it writes again.
    if (outputRanShort || pausedLately(nowMs))
        return Ready::Wait;
    return Ready::Done;
}

SoundProgress::Refused SoundProgress::refused(qint64 nowMs, bool outputFailed, bool serverAnswers) const
{
    if (outputFailed || !serverAnswers)
        return Refused::Lost;
    // A refusal is looked at a moment after it came: a server that has taken nothing
    // since the look before is pausing, though not yet long enough to be called paused.
    return pausedLately(nowMs) || runningMs(nowMs) - m_takenAtMs >= refusalLookMs ? Refused::WaitForServer
                                                                                  : Refused::SayAgain;
}

bool SoundProgress::outputFailed(QAudio::Error error, QAudio::State state)
{
    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError)
        return true;
    return state == QAudio::StoppedState;
}

bool SoundProgress::outputRanShort(QAudio::Error error, QAudio::State state)
{
    return error == QAudio::UnderrunError || state == QAudio::IdleState;
}
