#include "SaveInProgress.h"

#include <csignal>

namespace {

// Read by signal handlers: a plain flag of the type they may read, beside the count the
// saving thread keeps.
volatile sig_atomic_t gActive = 0;
int gDepth = 0;
SaveInProgress::EndedHandler gEnded = nullptr;

} // namespace

SaveInProgress::SaveInProgress()
{
    ++gDepth;
    gActive = 1;
}

SaveInProgress::~SaveInProgress()
{
    if (--gDepth > 0)
        return;
    gActive = 0;
    if (gEnded)
        gEnded();
}

bool SaveInProgress::active() noexcept
{
    return gActive != 0;
}

void SaveInProgress::setEndedHandler(EndedHandler handler)
{
    gEnded = handler;
}
