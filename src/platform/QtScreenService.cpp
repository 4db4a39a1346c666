#include "QtScreenService.h"

#include <QGuiApplication>
#include <QScreen>

QList<ScreenInfo> QtScreenService::screens() const
{
    QList<ScreenInfo> result;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        result << ScreenInfo{primary->geometry(), primary->availableGeometry()};
    const QList<QScreen *> all = QGuiApplication::screens();
    for (QScreen *screen : all) {
        if (screen != primary)
            result << ScreenInfo{screen->geometry(), screen->availableGeometry()};
    }
    return result;
}
