#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What Qt 6.4's speech engine (flite) tells of a phrase on its own logging category,
// kept for the one phrase being said, on the speaker's clock. The engine says Ready
// when its sound output ran dry, and on a busy machine that holds the engine's thread
// while it still makes the phrase's sound, the output runs dry before the phrase is
// made: the engine then says Ready at once when it has made the rest, which is still
// to be played, and never again for that phrase. Saying the next phrase then drops the
// rest. Its account (when it began and ended making the sound, how many seconds of
// sound it made, when its output started and ran dry) tells such a Ready from the end
// of the phrase: the phrase cannot have been heard before its seconds have passed since
// its output started, and an output that ran dry at the moment the sound was made has
// all of that sound still to play.
//
// An engine that tells none of this (another version) leaves the engine's Ready as the
// end of the phrase.
class EngineAccount
{
public:
    // The logging category the engine tells it on, and the rule that turns its account on.
    static QString category();
    static QString filterRule();

    enum class Kind {
        Begun,         // it began making a phrase's sound
        Made,          // it has made all of it; `seconds` long
        OutputStarted, // its sound output began to play
        OutputDry,     // its sound output ran dry (the engine says Ready)
    };
    struct Event
    {
        Kind kind;
        double seconds = 0;
    };
    // One message of the engine's category; none for the rest of what it says.
    static std::optional<Event> read(const QString &message);

    // An event of the phrase being said, at `atMs` on the speaker's clock.
    void note(const Event &event, qint64 atMs);
    // A phrase is handed to the engine: what was told of the one before is let go.
    void clear();

    // How much longer, in ms from `nowMs`, the engine's output has sound of the phrase to
    // play though the engine says Ready: 0 when it has none, or the engine told nothing.
    qint64 stillToPlay(qint64 nowMs) const;

    // An output that ran dry within this of the sound being made had run dry while the
    // engine was held: the engine takes up what its output said as soon as it is free.
    static constexpr qint64 dryAtMadeMs = 25;

private:
    qint64 m_begunMs = -1;
    qint64 m_madeMs = -1;
    qint64 m_startedMs = -1;
    qint64 m_dryMs = -1;
    double m_seconds = 0;
};
