#pragma once

#include <QAudio>
#include <QtGlobal>

// How the sound server is doing, judged by how far it has taken a stream of silence that
// plays beside the speech (the stream's processed time), looked at now and then on the
// speaker's clock. A server that plays takes it as time passes. One that pauses (stopped
// for a moment, or held back while another program starts on a busy machine) takes none
// for a while and then plays on: that ends nothing, and the sound outputs running short
// meanwhile are no failure. Only a server that takes none past a generous bound has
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

    // What an engine that says it is ready after speaking a phrase means.
    enum class Ready {
        Done, // the phrase has been spoken
        Wait, // in doubt: the engine's output ran short in a pause, and may speak on
        Lost, // the sound server went while it spoke
    };

    // What a phrase the sound output refused is to do.
    enum class Refused {
        SayAgain,      // the server plays: say it again (a refusal that counts)
        WaitForServer, // the server paused: say it again once it plays on (not counted);
                       // one that stays silent past the bound is told by the silence
        Lost,          // the sound server has gone
    };

    // No sound taken for this long is a pause; for stallBound, a server stalled. A server
    // stopped for some seconds while another program starts plays on, many times over
    // the pauses that were seen; one silent past the bound is told.
    static constexpr qint64 pauseAfterMs = 300;
    static constexpr qint64 stallBoundMs = 10000;
    // After a pause, how long the engine's account of a phrase stays in doubt: an output
    // that ran short goes on once the engine writes again, well within this.
    static constexpr qint64 settleMs = 1000;
    // A server that took nothing this long before a refusal is looked at has begun a
    // pause: the processed time grows at least ten times a second while it plays.
    static constexpr qint64 refusalLookMs = 150;
    // The most one spell between two looks counts.
    static constexpr qint64 lookGapMs = 1000;

    // A watch stream has just been opened: it counts as taking sound.
    void start(qint64 nowMs);
    // The stream had been taken `takenUs` by `nowMs`.
    void observe(qint64 nowMs, qint64 takenUs);

    Server server(qint64 nowMs) const;
    // Whether the server paused within settleMs before `nowMs`, or pauses now.
    bool pausedLately(qint64 nowMs) const;

    Ready ready(qint64 nowMs, bool outputFailed, bool outputRanShort, bool serverAnswers) const;
    Refused refused(qint64 nowMs, bool outputFailed, bool serverAnswers) const;

    // Whether a sound output's error and state say that it failed (the server gone, or
    // the stream refused), not merely that it ran short for a moment, which is a pause.
    static bool outputFailed(QAudio::Error error, QAudio::State state);
    static bool outputRanShort(QAudio::Error error, QAudio::State state);

    // The time the speaker has run by `nowMs`, from start().
    qint64 runningMs(qint64 nowMs) const;

private:
    qint64 m_lookedAtMs = 0;   // the clock's time at the last look
    qint64 m_ranMs = 0;        // the running time then
    qint64 m_taken = 0;        // the stream's processed time at the last look, in µs
    // The rest in running time:
    qint64 m_takenAtMs = 0;    // when the processed time last grew
    qint64 m_pausedAtMs = -1;  // the last look that found the server paused, -1 for none
};
