#include "WindowBackdrop.h"

#include "PictureResources.h"

#include <QPalette>
#include <QWidget>

void WindowBackdrop::setPicture(QWidget *content)
{
    QPalette p = content->palette();
    p.setColor(QPalette::Window, Qt::white);
    const QPixmap &fill = PictureResources::MainWindowFill();
    if (!fill.isNull())
        p.setBrush(QPalette::Window, QBrush(fill));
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
}
