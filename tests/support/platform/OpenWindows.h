#pragma once

// The windows a test opened, gone before the next test starts.

#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Every window the registry knows is closed, and the windows that delete themselves on
// closing are deleted now: a window left for the event loop would still be registered,
// and found as the front window, by the next test.
inline void closeOpenWindows()
{
    for (QWidget *w : WindowRegistry::instance().openWindows())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
