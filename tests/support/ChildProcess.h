#pragma once

// Runs a piece of work in a child process that may be killed on the way (a save that a
// test stops at one of its steps), so the test looks at what the child left behind.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <QThread>

#include <functional>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace childprocess {

// Waits, before a fork, until the child would get no thread but the forking one. The
// pool's threads are waited for (the raster engine draws large areas on them), and then
// every thread is waited for that Qt is done with but that still runs its last
// clean-up: after QThread::wait() has returned, a thread still gives its thread-local
// memory back to glib under glib's slice lock, and a fork at that moment leaves the
// child that lock held for ever; its first new thread (an event dispatcher, a pool
// thread) then waits on it without end. Qt Test's watchdog stays: it only ever waits
// on a lock of its own.
inline void waitUntilAlone(int limitMs = 10000)
{
    QThreadPool::globalInstance()->waitForDone();
    const QString self = QString::number(::gettid());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs) {
        bool alone = true;
        const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &task : tasks) {
            if (task == self)
                continue;
            QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "QtTest Watchdog")
                continue;
            if (name.exists()) {
                alone = false;
                break;
            }
        }
        if (alone)
            return;
        QThread::msleep(1);
    }
}

// The child's wait status: work()'s answer as its exit code, or the signal that ended
// it. A child still running after limitMs is killed (SIGKILL, as if stopped there).
inline int run(const std::function<int()> &work, int limitMs = 60000)
{
    waitUntilAlone();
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

inline bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// The exit code of a child that could not become the user it was to run as.
constexpr int kNoSuchUser = 77;

// Runs the work in a child process as another user (uid, primary group gid, and the
// supplementary groups), without any of root's privileges; the test itself must run as
// root for that (the child then ends with kNoSuchUser).
inline int runAs(uid_t uid, gid_t gid, const std::vector<gid_t> &groups, const std::function<int()> &work,
                 int limitMs = 60000)
{
    return run(
        [&] {
            if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0
                || ::setresuid(uid, uid, uid) != 0)
                return kNoSuchUser;
            return work();
        },
        limitMs);
}

// Whether the user (primary group gid, and the supplementary groups) may open the file
// at path with the flags (O_RDONLY, O_RDWR, ...), as the system answers that user; the
// test must run as root (runAs).
inline bool mayOpen(uid_t uid, gid_t gid, const std::vector<gid_t> &groups, const QString &path, int flags)
{
    const int status = runAs(uid, gid, groups, [&path, flags] {
        const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
        return fd >= 0 ? 0 : 3;
    });
    return exitedWith(status, 0);
}

// A child process that stops at a point of its work until the test lets it go on, so
// the test can act while the child is in the middle of something (a save half written).
class Paused
{
public:
    // The work calls the function it is given at the point where it is to wait.
    explicit Paused(const std::function<int(const std::function<void()> &pause)> &work)
    {
        if (::pipe(m_reached) != 0 || ::pipe(m_goOn) != 0)
            return;
        waitUntilAlone();
        m_child = ::fork();
        if (m_child == 0) {
            ::close(m_reached[0]);
            ::close(m_goOn[1]);
            const auto pause = [this] {
                const char byte = 1;
                if (::write(m_reached[1], &byte, 1) == 1) {
                    char answer = 0;
                    while (::read(m_goOn[0], &answer, 1) < 0 && errno == EINTR) {
                    }
                }
            };
            ::_exit(work(pause));
        }
        ::close(m_reached[1]);
        ::close(m_goOn[0]);
    }
    ~Paused()
    {
        if (m_child > 0 && !m_ended) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        ::close(m_reached[0]);
        ::close(m_goOn[1]);
    }
    Paused(const Paused &) = delete;
    Paused &operator=(const Paused &) = delete;

    // Waits until the child stands at its pause; false when it ended or did not get
    // there within limitMs.
    bool reached(int limitMs = 60000)
    {
        pollfd p{m_reached[0], POLLIN, 0};
        char byte = 0;
        return m_child > 0 && ::poll(&p, 1, limitMs) == 1 && ::read(m_reached[0], &byte, 1) == 1;
    }
    // Lets the child go on and waits for it to end: its wait status (as run() gives it).
    int finish(int limitMs = 60000)
    {
        const char byte = 1;
        if (::write(m_goOn[1], &byte, 1) != 1)
            return -1;
        return wait(limitMs);
    }
    // Waits for the child to end without letting it go on.
    int wait(int limitMs = 60000)
    {
        if (m_ended)
            return m_status;
        QElapsedTimer clock;
        clock.start();
        int status = 0;
        while (::waitpid(m_child, &status, WNOHANG) == 0) {
            if (clock.elapsed() > limitMs) {
                ::kill(m_child, SIGKILL);
                ::waitpid(m_child, &status, 0);
                break;
            }
            QThread::msleep(5);
        }
        m_ended = true;
        m_status = status;
        return status;
    }
    // Whether the child has ended (without waiting).
    bool ended()
    {
        int status = 0;
        if (!m_ended && ::waitpid(m_child, &status, WNOHANG) == m_child) {
            m_ended = true;
            m_status = status;
        }
        return m_ended;
    }
    int status() const { return m_status; }

private:
    int m_reached[2] = {-1, -1};
    int m_goOn[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_ended = false;
    int m_status = 0;
};

} // namespace childprocess
