#pragma once

// A save stopped on its way, in a child process (ChildProcess.h): killed at one of its
// steps, or paused half way through writing a book over in place while the test acts as
// another program would, then let go or killed.

#include "ChildProcess.h"

#include "file/FileTesting.h"
#include "file/SafeSaveFile.h"

#include <QThread>

#include <csignal>
#include <functional>
#include <memory>

namespace stoppedsaves {

// After each test of saves: saves run to their end again, a lock is waited for and
// taken as the program does, and the notices a test's saves left unread are dropped, so
// that none of it reaches the next test.
inline void letSavesRunAsUsual()
{
    FileTesting::setStepHook({});
    FileTesting::setLockWait(-1);
    FileTesting::setLockCall(nullptr);
    SafeSaveFile::takeNotices();
}

// For the child's work: its saves end at `step`, killed there (SIGKILL) as by a power
// cut.
inline void killAt(SafeSaveFile::Step step)
{
    FileTesting::setStepHook([step](SafeSaveFile::Step reached) {
        if (reached == step)
            ::raise(SIGKILL);
        return 0;
    });
}

// For the work of a childprocess::Paused: its saves wait half way through writing the
// file over until the test lets them go on, and are then killed where `killed`.
inline void pauseHalfWay(const std::function<void()> &pause, bool killed = false)
{
    FileTesting::setStepHook([pause, killed](SafeSaveFile::Step reached) {
        if (reached == SafeSaveFile::Step::HalfOverwritten) {
            pause();
            if (killed)
                ::raise(SIGKILL);
        }
        return 0;
    });
}

// Lets the paused child go on after `ms` from a thread of its own, so the test meets
// the save while it still waits; the thread is started, and is the caller's to wait
// for.
inline std::unique_ptr<QThread> finishLater(childprocess::Paused &child, int ms = 300)
{
    std::unique_ptr<QThread> later(QThread::create([&child, ms] {
        QThread::msleep(ms);
        child.finish();
    }));
    later->start();
    return later;
}

} // namespace stoppedsaves
