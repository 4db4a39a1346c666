#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

// Work the program does while the cook is not asking anything of it: small steps, one
// per turn of the event loop, each after everything waiting has been handled, so a
// click or a key waits at most for the one step under way. While the cook acts (a
// press of a mouse button, a key, the wheel) the steps hold back, and they go on once
// nothing has been asked for a moment; whatever a step would have made ready the
// program then makes as it always does, when it is needed.
class IdleSteps : public QObject
{
public:
    // How long the cook must have been still before the steps go on.
    static constexpr int quietMs = 200;
    // The pause after each step before the next: a key on its way through the window
    // system as a step runs reaches the program in the pause, and holds the steps back,
    // instead of waiting behind the steps that would follow at once.
    static constexpr int pauseMs = 4;

    explicit IdleSteps(QObject *parent = nullptr);
    ~IdleSteps() override;

    // The program's own queue, made at its first use and kept while the application is.
    static IdleSteps &program();

    // Adds a step after those waiting and starts them if they were done.
    void add(std::function<void()> step);
    // Steps not yet run.
    qsizetype waiting() const { return qsizetype(m_steps.size()); }
    // Runs every step still waiting, now.
    void finish();
    // The steps hold back as after an action of the cook's: for a window that has just
    // come on the screen, whose first keys and clicks come as it shows.
    void holdBack();
    // Told as each step starts, before it runs: what measures the program (a key that
    // lands while a step runs) watches the steps through it.
    void setStepWatch(std::function<void()> watch) { m_stepWatch = std::move(watch); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runNext();
    void schedule();

    std::deque<std::function<void()>> m_steps;
    QTimer m_timer;
    QElapsedTimer m_sinceInput; // invalid until the cook acts
    bool m_watching = false;
    bool m_pause = false; // a step has just run
    std::function<void()> m_stepWatch;
};
