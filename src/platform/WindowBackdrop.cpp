#include "WindowBackdrop.h"

#include "PictureResources.h"

#include <QPalette>
#include <QWidget>

namespace {

// Marks the canvases that draw a page of their own.
const char *const kPageProperty = "cardovellePage";

} // namespace

void WindowBackdrop::setPicture(QWidget *content)
{
    QPalette p = content->palette();
    p.setColor(QPalette::Window, Qt::white);
    const QPixmap &fill = PictureResources::MainWindowFill();
    if (!fill.isNull())
        p.setBrush(QPalette::Window, QBrush(fill));
    // The picture is a light paper: its text is dark on a dark desktop too, where the
    // palette's own text colour is light and would hardly show on it.
    p.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    content->setPalette(p);
}

void WindowBackdrop::show(QWidget *content, bool useWindowColor)
{
    if (useWindowColor) {
        setPicture(content);
        content->setAutoFillBackground(true);
    } else {
        content->setPalette(QPalette());
        content->setAutoFillBackground(false);
    }
    for (QWidget *page : content->findChildren<QWidget *>())
        if (page->property(kPageProperty).toBool())
            page->setAutoFillBackground(!useWindowColor);
}

void WindowBackdrop::setPage(QWidget *canvas)
{
    canvas->setProperty(kPageProperty, true);
    QPalette p = canvas->palette();
    p.setColor(QPalette::Window, Qt::white);
    canvas->setPalette(p);
    canvas->setAutoFillBackground(false);
}
