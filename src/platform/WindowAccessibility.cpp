#include "WindowAccessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

void WindowAccessibility::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&WindowAccessibility::windowInterface);
}

QAccessibleInterface *WindowAccessibility::windowInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || className.startsWith(QLatin1Char('Q')))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (!widget->isWindow())
        return nullptr;
    // Asked for the widget's classes from its own down to Qt's: only a class of ours
    // built directly on QWidget, whose interface would otherwise be the plain pane's.
    const QMetaObject *meta = widget->metaObject();
    while (meta && className != QLatin1String(meta->className()))
        meta = meta->superClass();
    if (!meta || meta->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Tool:
    case Qt::SplashScreen:
        return new QAccessibleWidget(widget, QAccessible::Window);
    case Qt::Dialog:
    case Qt::Sheet:
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    default:
        // Popups, tool tips and the like keep Qt's own interface.
        return nullptr;
    }
}
