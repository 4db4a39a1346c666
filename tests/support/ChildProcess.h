#pragma once

// Runs a piece of work in a child process that may be killed on the way (a save that a
// test stops at one of its steps), so the test looks at what the child left behind.

#include <QElapsedTimer>
#include <QThreadPool>
#include <QThread>

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace childprocess {

// The child's wait status: work()'s answer as its exit code, or the signal that ended
// it. A child still running after limitMs is killed (SIGKILL, as if stopped there).
inline int run(const std::function<int()> &work, int limitMs = 60000)
{
    // The child gets no thread but the forking one: a thread of the pool left waiting
    // here would be waited for there in vain (the raster engine draws large areas on it).
    QThreadPool::globalInstance()->waitForDone();
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        ::_exit(work());
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (clock.elapsed() > limitMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        QThread::msleep(5);
    }
    return status;
}

inline bool killedBy(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

} // namespace childprocess
