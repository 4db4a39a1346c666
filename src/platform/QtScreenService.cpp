/*
 * Answers from Qt's live screen and window lists at each call; only the last real window frame
 * found is kept, to serve once no framed window is showing.
 */
#include "QtScreenService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

QList<ScreenInfo> QtScreenService::screens() const
{
    QList<ScreenInfo> result;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        result << ScreenInfo{primary->geometry(), primary->availableGeometry()};
    const QList<QScreen *> all = QGuiApplication::screens();
    for (QScreen *screen : all) {
        // Already listed first, so skipped here to appear once.
        if (screen != primary)
            result << ScreenInfo{screen->geometry(), screen->availableGeometry()};
    }
    return result;
}

QMargins QtScreenService::frameMargins() const
{
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        // An unexposed window may not have been given its frame yet, and a frameless one would
        // measure as zero.
        if (!window->isVisible() || !window->isExposed() || window->flags().testFlag(Qt::FramelessWindowHint))
            continue;
        const Qt::WindowType type = window->type();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            continue;
        const QMargins margins = window->frameMargins();
        // All-zero margins neither end the search nor overwrite a frame seen earlier.
        if (!margins.isNull()) {
            m_seen = margins;
            break;
        }
    }
    // Off xcb, this returns zero margins until a frame is seen.
    if (!m_seen.isNull() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return m_seen;
    // A title bar and thin borders; a little more than most draw, so a window placed
    // by it stands inside the screen.
    return QMargins(4, 30, 4, 8);
}
