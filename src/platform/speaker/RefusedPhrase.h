#pragma once

#include <optional>

// Qt 6.4's speech engine (flite) hands the sound of a phrase to the sound output in blocks
// of 20 ms, and a phrase whose sound fills its last block exactly ends with an empty
// block, which the engine takes for a refusal of the sound output: it reports "Audio
// streaming error." and drops the phrase while the sound server plays on. That is about
// one phrase in four, of any length ("Custard.", "Ingredients:", "Serve hot."), and the
// same phrase at the same rate ends the same way every time. Said again a shade slower
// or faster, its sound is some milliseconds longer or shorter and ends inside a block;
// the cook hears at most the first moment of the dropped try before the whole phrase.
class RefusedPhrase
{
public:
    // The rate to say the phrase again at after the engine refused it `refusals` times
    // (1 after the first), or none: the refusal is told. It is told when the sound server
    // did not go on taking sound (a server that hangs or has gone), when the engine failed
    // otherwise than at the sound output, and once the phrase has been tried enough.
    static std::optional<double> retryRate(int refusals, bool playbackRefused, bool serverTakesSound);

    static constexpr int mostRetries = 4;
};
