#pragma once

// A disk about to be full, for the tests of failed saves.

#include <csignal>
#include <sys/resource.h>

// No file this process writes may grow beyond the limit while one lives, as on a disk
// about to be full; a write past it fails (EFBIG) instead of ending the process.
class fileSizeLimit
{
public:
    explicit fileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~fileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};
