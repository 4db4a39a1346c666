/*
 * Each instance is a one-shot event filter on a window's handle: it waits for the first exposure,
 * activates the window if that is still due, and then deletes itself.
 */
#include "FirstFrameActivation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

FirstFrameActivation::FirstFrameActivation(QWindow *handle, QWidget *window)
    : QObject(handle)
    , m_window(window)
{
    handle->installEventFilter(this);
}

void FirstFrameActivation::activateAtFirstFrame(QWidget *window)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible() || handle->isExposed())
        return;
    // The handle owns the filter, so a handle destroyed before any exposure takes it along.
    new FirstFrameActivation(handle, window);
}

bool FirstFrameActivation::eventFilter(QObject *watched, QEvent *event)
{
    // Just before the exposure is handled, so what it paints is painted active.
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        // An active modal widget rules this out, even when it is this window.
        if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window
            && !QApplication::activeModalWidget())
            QApplication::setActiveWindow(m_window);
        deleteLater();
    }
    return false;
}
