/*
 * Shows one pixmap scaled into a central canvas widget. instance() answers the registered window
 * or makes a new one, the canvas hands its painting to Event_Paint, and a resize makes the canvas
 * repaint. An accepted close hides the window, drops the picture and then runs Event_Close, which
 * may bring the main window forward.
 */
#include "pictureWindow.h"

#include "PanelMenuItems.h"
#include "PhotoText.h"

#include "platform/AppServices.h"
#include "platform/WindowRegistry.h"
#include "windows/display/ViewerHandOver.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>

#include <algorithm>

namespace {

const QString kClassName = QStringLiteral("pictureWindow");

// Leaves the drawing to the window, which holds the picture. The window is also the canvas's
// parent and deletes it, so m_window stays valid for the canvas's life.
class PhotoCanvas : public QWidget
{
public:
    explicit PhotoCanvas(pictureWindow *window)
        : QWidget(window)
        , m_window(window)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        m_window->Event_Paint(g, size());
    }

private:
    pictureWindow *m_window;
};

} // namespace

pictureWindow *pictureWindow::instance()
{
    // The cast gives null for a missing window as well as for one of another type, and both lead
    // to a new window.
    if (auto *open = qobject_cast<pictureWindow *>(WindowRegistry::instance().instanceOfClass(kClassName)))
        return open;
    return new pictureWindow;
}

pictureWindow::pictureWindow(QWidget *parent)
    : QMainWindow(parent)
    , CommandWindow(this, WindowKind::Document, kClassName)
{
    // An accepted close deletes the window, so a pointer from instance() must not be kept past it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("Untitled"));
    installMenuBar();
    m_canvas = new PhotoCanvas(this);
    m_canvas->setObjectName(QStringLiteral("photoCanvas"));
    setCentralWidget(m_canvas);
    m_canvas->setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setContentSize(QSize(400, 300));
}

void pictureWindow::setContentSize(const QSize &size)
{
    // The menu bar's height is added after clamping, so the limits apply to the drawing area: 40
    // by 300 becomes 64 by 300 plus the bar.
    resize(std::clamp(size.width(), 64, 32000), std::clamp(size.height(), 64, 32000) + menuBarHeight());
}

QRect pictureWindow::photoRect() const
{
    // Must use the same calculation as Event_Paint, or the answer would differ from where the
    // photo is drawn.
    return PhotoText::viewerRect(itsPicture.size(), QSizeF(m_canvas->size()));
}

void pictureWindow::Event_Paint(QPainter &g, const QSize &surface)
{
    if (itsPicture.isNull())
        return;
    const QRect target = PhotoText::viewerRect(itsPicture.size(), QSizeF(surface));
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawPixmap(target, itsPicture, itsPicture.rect());
}

void pictureWindow::Event_Resized()
{
    m_canvas->update();
}

void pictureWindow::Event_Close()
{
    const QList<QWidget *> open = WindowRegistry::instance().openWindows();
    // Leaving this window out makes the result the same whether or not the registry still lists
    // it.
    const bool othersOpen = std::any_of(open.begin(), open.end(), [this](QWidget *w) { return w != this; });
    if (!othersOpen && !ViewerHandOver::isQuitting()) {
        if (QWidget *main = AppServices::sharedWindow(AppServices::mainWindowClass))
            WindowRegistry::instance().bringToFront(main);
    }
}

void pictureWindow::Event_EnableMenuItems()
{
    PanelMenuItems::enableOnly({QStringLiteral("FileClose")});
}

void pictureWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // A refused close leaves the window open, so its picture must stay.
    if (!event->isAccepted())
        return;
    hide();
    itsPicture = QPixmap();
    Event_Close();
}

void pictureWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}
