/*
 * Watches a window's events and passes changed bounds to the store. The first show starts a timer
 * that ends the setup; until then bounds are only noted, afterwards each change is stored.
 */
#include "WindowBoundsRecorder.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

WindowBoundsRecorder::WindowBoundsRecorder(QWidget *window, Store store)
    : QObject(window)
    , m_window(window)
    , m_store(std::move(store))
{
    window->installEventFilter(this);
}

void WindowBoundsRecorder::finishOpening()
{
    m_opening = false;
    // Whatever place the setup led to becomes the known one, so only a departure from it is
    // stored.
    if (m_window)
        m_known = m_window->geometry();
}

void WindowBoundsRecorder::record()
{
    // While hidden (behind the shortcuts window) the window system may report any
    // place; the bounds the user left it at are kept.
    if (!m_window->isVisible())
        return;
    const QRect bounds = m_window->geometry();
    if (m_opening || bounds == m_known) {
        m_known = bounds;
        return;
    }
    m_known = bounds;
    if (m_store)
        m_store(bounds);
}

bool WindowBoundsRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        record();
        break;
    case QEvent::Show:
        if (!m_shownOnce) {
            m_shownOnce = true;
            // Bound to this object, the timer does nothing if the recorder goes first.
            QTimer::singleShot(kSettleMs, this, [this] { finishOpening(); });
        }
        break;
    default:
        break;
    }
    // The event is only observed; the window still handles it.
    return false;
}
