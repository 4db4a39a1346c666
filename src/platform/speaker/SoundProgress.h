#pragma once

#include <QAudio>
#include <QtGlobal>

// How the sound server is doing, judged by how far it has taken the speaker's one stream,
// the voice and the silence between (the stream's processed time), looked at now and then on the
// speaker's clock. A server that plays takes it as time passes. One that pauses (stopped
// for a moment, or held back while another program starts on a busy machine) takes none
// for a while and then plays on: that ends nothing, and the sound output running short
// meanwhile is no failure. Only a server that takes none past a generous bound has
// stalled, and only one whose output failed or whose socket no longer answers has gone.
//
// Silence is counted on the time the speaker itself ran, not on the wall clock: a speaker
// held back on a busy machine (or a system asleep) looks again long after the look
// before, and that spell counts no more than lookGapMs, for the server was as held back
// as the speaker. A speaker that runs looks five times a second.
class SoundProgress
{
public:
    enum class Server {
        Playing, // took sound lately
        Paused,  // took none for a moment, within the bound
        Stalled, // took none past the bound
    };

    // No sound taken for this long is a pause; for stallBound, a server stalled. A server
    // stopped for some seconds while another program starts plays on, many times over
    // the pauses that were seen; one silent past the bound is told.
    static constexpr qint64 pauseAfterMs = 300;
    static constexpr qint64 stallBoundMs = 10000;
    // The most one spell between two looks counts.
    static constexpr qint64 lookGapMs = 1000;

    // The stream has just been opened: it counts as taking sound.
    void start(qint64 nowMs);
    // The stream had been taken `takenUs` by `nowMs`.
    void observe(qint64 nowMs, qint64 takenUs);

    Server server(qint64 nowMs) const;
    // Whether a sound output's error and state say that it failed (the server gone, or
    // the stream refused), not merely that it ran short for a moment, which is a pause.
    static bool outputFailed(QAudio::Error error, QAudio::State state);

    // The time the speaker has run by `nowMs`, from start().
    qint64 runningMs(qint64 nowMs) const;

private:
    qint64 m_lookedAtMs = 0;   // the clock's time at the last look
    qint64 m_ranMs = 0;        // the running time then
    qint64 m_taken = 0;        // the stream's processed time at the last look, in µs
    // The rest in running time:
    qint64 m_takenAtMs = 0;    // when the processed time last grew
};
