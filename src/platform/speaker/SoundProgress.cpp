/*
 * Adds up capped spells between looks into a running time, and measures the server's silence on
 * it.
 */
#include "SoundProgress.h"

void SoundProgress::start(qint64 nowMs)
{
    m_lookedAtMs = nowMs;
    m_ranMs = 0;
    m_taken = 0;
    m_takenAtMs = 0;
}

qint64 SoundProgress::runningMs(qint64 nowMs) const
{
    // 5000 ms since the last look adds 1000; a clock gone back adds 0.
    return m_ranMs + qBound(qint64(0), nowMs - m_lookedAtMs, lookGapMs);
}

void SoundProgress::observe(qint64 nowMs, qint64 takenUs)
{
    // Read before m_lookedAtMs moves, or this spell would count as 0.
    const qint64 ran = runningMs(nowMs);
    m_ranMs = ran;
    m_lookedAtMs = nowMs;
    if (takenUs > m_taken) {
        m_taken = takenUs;
        m_takenAtMs = ran;
    }
}

SoundProgress::Server SoundProgress::server(qint64 nowMs) const
{
    const qint64 silent = runningMs(nowMs) - m_takenAtMs;
    if (silent >= stallBoundMs)
        return Server::Stalled;
    return silent >= pauseAfterMs ? Server::Paused : Server::Playing;
}

bool SoundProgress::outputFailed(QAudio::Error error, QAudio::State state)
{
    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError)
        return true;
    // An underrun error gets here and counts only when the output has stopped.
    return state == QAudio::StoppedState;
}
