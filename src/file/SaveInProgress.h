#pragma once

// A save that has begun is never cut short: while one runs, whatever would end the
// program at once (the watchdog that ends a program which cannot answer a stop signal)
// waits for it. Every save holds one of these from its first written byte until its
// file is in place or dropped; whoever may end the program asks active(), which is
// safe in a signal handler, and is told when the last save is over.
class SaveInProgress
{
public:
    SaveInProgress();
    ~SaveInProgress();
    SaveInProgress(const SaveInProgress &) = delete;
    SaveInProgress &operator=(const SaveInProgress &) = delete;

    // Whether any save runs now. Async-signal-safe.
    static bool active() noexcept;

    // Called (on the thread that saves) each time the last running save is over.
    using EndedHandler = void (*)();
    static void setEndedHandler(EndedHandler handler);
};
