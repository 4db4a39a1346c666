#include "RefusedPhrase.h"

#include <array>

namespace {
// Rates (QTextToSpeech's, -1 to 1) within one and a quarter percent of the normal speed,
// which no one hears as a change. The engine stretches a phrase by 1 - 4/7 of a rate
// above 0 and by 1 - 2 times a rate below it: these make it half a percent shorter, three
// quarters of a percent longer, an eighth of a percent shorter and one and a quarter
// percent shorter. A stretch moves a short phrase and a long one by different amounts, and
// one that lands a phrase on the blocks again does not at the next: of some 700 recipe
// phrases of one to forty words, 174 were refused at the normal rate, 25 again at the
// first of these, 4 at the second and none at the third.
constexpr std::array<double, RefusedPhrase::mostRetries> retryRates{0.00875, -0.00375, 0.0021875, 0.021875};
} // namespace

std::optional<double> RefusedPhrase::retryRate(int refusals, bool playbackRefused, bool serverTakesSound)
{
    if (!playbackRefused || !serverTakesSound || refusals < 1 || refusals > mostRetries)
        return std::nullopt;
    return retryRates[size_t(refusals - 1)];
}
