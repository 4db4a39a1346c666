#include "IdleSteps.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <utility>

IdleSteps::IdleSteps(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { runNext(); });
}

IdleSteps::~IdleSteps() = default;

IdleSteps &IdleSteps::program()
{
    static QPointer<IdleSteps> steps;
    if (!steps)
        steps = new IdleSteps(QCoreApplication::instance());
    return *steps;
}

void IdleSteps::add(std::function<void()> step)
{
    if (!step)
        return;
    m_steps.push_back(std::move(step));
    if (!m_timer.isActive())
        schedule();
}

void IdleSteps::finish()
{
    m_timer.stop();
    while (!m_steps.empty()) {
        const std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }
    schedule();
}

void IdleSteps::holdBack()
{
    m_sinceInput.start();
    if (!m_steps.empty())
        schedule();
}

void IdleSteps::schedule()
{
    // The cook's actions are watched only while there are steps to hold back.
    QCoreApplication *app = QCoreApplication::instance();
    if (m_steps.empty()) {
        if (app && m_watching)
            app->removeEventFilter(this);
        m_watching = false;
        return;
    }
    if (app && !m_watching)
        app->installEventFilter(this);
    m_watching = app != nullptr;
    // Right after the cook's last action the program is busy answering it: the steps
    // wait until the cook has been still for a moment.
    const qint64 still = m_sinceInput.isValid() ? m_sinceInput.elapsed() : qint64(quietMs);
    m_timer.start(still >= quietMs ? (std::exchange(m_pause, false) ? pauseMs : 0) : int(quietMs - still));
}

void IdleSteps::runNext()
{
    if (m_steps.empty())
        return;
    if (m_sinceInput.isValid() && m_sinceInput.elapsed() < quietMs) {
        schedule();
        return;
    }
    const std::function<void()> step = std::move(m_steps.front());
    m_steps.pop_front();
    if (m_stepWatch)
        m_stepWatch();
    step();
    m_pause = true;
    schedule();
}

bool IdleSteps::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // Every widget the event passes through on its way sees it too: one mark does.
        m_sinceInput.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
