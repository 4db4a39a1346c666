/*
 * Shows the progress of a long task in a small modal window. A task works through Display, which
 * fetches the shared window when first needed, passes values to its bar and can hold a wait cursor
 * meanwhile. Its end, also called by the destructor, takes both away again.
 */
#include "progressWindow.h"

#include "DialogMenuStates.h"

#include <QGuiApplication>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

progressWindow::progressWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Modal, QStringLiteral("progressWindow"))
    , m_bar(new QProgressBar(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Progress"));
    setFixedSize(450, 64);
    m_bar->setObjectName(QStringLiteral("theProgressBar"));
    m_bar->setGeometry(20, 20, 410, 20);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
}

progressWindow *progressWindow::sharedInstance()
{
    // A window closed by the reading before is hidden and about to be deleted; a reading
    // that follows at once gets a window of its own.
    for (progressWindow *open : WindowRegistry::instance().windowsOf<progressWindow>())
        if (open->isVisible())
            return open;
    auto *window = new progressWindow;
    window->show();
    return window;
}

void progressWindow::setProgress(double percent)
{
    // NaN would pass through the clamp and has no meaningful whole number, so the bar keeps its
    // last value; infinities are dropped too. Otherwise 49.6 shows as 50 and 130 as 100.
    if (!std::isfinite(percent))
        return;
    m_bar->setValue(int(std::lround(std::clamp(percent, 0.0, 100.0))));
}

void progressWindow::enableMenuItems()
{
    DialogMenuStates::enableForBlockingWindow(DialogMenuStates::Window::Progress);
}

// --- Display ---------------------------------------------------------------------------

progressWindow::Display::~Display()
{
    end();
}

progressWindow *progressWindow::Display::window()
{
    // Fetched on demand, so setValue also works without a begin before it.
    if (!m_window)
        m_window = sharedInstance();
    return m_window;
}

void progressWindow::Display::begin(const QString &title)
{
    // Override cursors stack in Qt. The flag keeps a repeated begin from pushing a second one,
    // which the single restore in end would leave behind.
    if (m_wantCursor && !m_cursor) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
    progressWindow *w = window();
    w->setWindowTitle(title);
    w->show();
}

void progressWindow::Display::setValue(double percent)
{
    window()->setProgress(percent);
}

void progressWindow::Display::requestRepaint()
{
    // Asks for a repaint only if a window exists; it does not create one.
    if (m_window)
        m_window->update();
}

void progressWindow::Display::end()
{
    // Both parts check their state first, so the destructor may call this again after an explicit
    // end.
    if (m_cursor) {
        QGuiApplication::restoreOverrideCursor();
        m_cursor = false;
    }
    if (m_window)
        m_window->close();
    // Let go at once, so that a later begin asks sharedInstance again instead of reusing the
    // closed window.
    m_window.clear();
}
