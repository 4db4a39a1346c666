/*
 * Tests may install one process-wide hook that reach asks at each step; without one, reach returns
 * 0.
 */
#include "SaveSteps.h"

#include <utility>

namespace {

SaveSteps::Hook &hook()
{
    static SaveSteps::Hook installed;
    return installed;
}

} // namespace

void SaveSteps::setHookForTesting(Hook installed)
{
    hook() = std::move(installed);
}

int SaveSteps::reach(Step step)
{
    return hook() ? hook()(step) : 0;
}
