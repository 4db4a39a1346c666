#include "SplashWindow.h"

#include "platform/PictureResources.h"
#include "platform/WindowRegistry.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cardovelle"));
    setFixedSize(550, 300);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    WindowRegistry::instance().registerWindow(this, WindowKind::Floating, QStringLiteral("SplashWindow"));
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &backdrop = PictureResources::SplashScreen();
    if (backdrop.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), backdrop);
}
