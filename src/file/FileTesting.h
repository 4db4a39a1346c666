#pragma once

#include "FileLock.h"
#include "SaveSteps.h"

#include <utility>

// What tests set in the file layer, kept out of the doors' public faces: a hook at each
// step of a save (to stop or fail it there), how long a save or a read waits for
// another program's hold, and the lock call itself (to make it fail).
class FileTesting
{
public:
    using Step = SaveSteps::Step;
    using StepHook = SaveSteps::Hook;
    // Called at each step of a save: 0 goes on, an error number fails the step. None:
    // every step goes on.
    static void setStepHook(StepHook hook) { SaveSteps::setHookForTesting(std::move(hook)); }
    // Negative: back to the program's wait.
    static void setLockWait(int milliseconds) { FileLock::setWaitForTesting(milliseconds); }
    // Null: the system's.
    static void setLockCall(FileLock::LockCall call) { FileLock::setLockCallForTesting(call); }
};
