/*
 * Paints the start-up picture in a frameless window of fixed size. The constructor places the
 * window and enters it in the window registry; sharedInstance looks there by class name before
 * making another, so no pointer is kept here.
 */
#include "SplashWindow.h"

#include "platform/PictureResources.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowRegistry.h"

#include <QPainter>

namespace {
const QString kClassName = QStringLiteral("SplashWindow");
}

SplashWindow *SplashWindow::sharedInstance()
{
    if (auto *open = qobject_cast<SplashWindow *>(WindowRegistry::instance().instanceOfClass(kClassName)))
        return open;
    return new SplashWindow;
}

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(kClassName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Welcome to the Cardovelle"));
    setFixedSize(550, 300);
    // Centred on the main screen's available area.
    qint64 top = 0, left = 0, bottom = 0, right = 0;
    ScreenUtils::getScreenBounds(0, top, left, bottom, right);
    // Empty bounds skip the move and leave the placing to the window system. Bounds of 0, 0 to
    // 1920, 1080 put the top left corner at 685, 390.
    if (right > left && bottom > top) {
        QRect frame(QPoint(), size());
        frame.moveCenter(QRect(int(left), int(top), int(right - left), int(bottom - top)).center());
        move(frame.topLeft());
    }
    WindowRegistry::instance().registerWindow(this, WindowKind::Floating, kClassName);
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &backdrop = PictureResources::SplashScreen();
    // Without a picture the window still gets a plain ground.
    if (backdrop.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), backdrop);
}
