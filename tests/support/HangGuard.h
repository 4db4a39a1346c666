#pragma once

// Runs a piece of work in a child process, so that a test of a reader that used to hang
// ends with a failure of its own instead of waiting for the test runner to kill it.

#include "ChildProcess.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <functional>
#include <optional>

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hangguard {

// Called in the child: a reader that would swallow a file or a device whole fails there
// once it holds `above` more bytes than the process held when called, instead of taking
// the machine's memory with it.
inline void limitMemory(rlim_t above = rlim_t(768) << 20)
{
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + above;
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
}

// The output of work() as the child gave it, or nothing when the child did not finish
// within limitMs (it is killed then) or died on the way.
inline std::optional<QByteArray> runInChild(const std::function<QByteArray()> &work, int limitMs)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    childprocess::waitUntilAlone();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        const QByteArray out = work();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                ::_exit(2);
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    bool open = true;
    while (open && clock.elapsed() < limitMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, n);
        else
            open = false;
    }
    ::close(fds[0]);
    if (open)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (open || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace hangguard
