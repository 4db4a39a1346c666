#include "CommandWindow.h"

#include "MenuSource.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

CommandWindow::CommandWindow(QWidget *self, WindowKind kind, const QString &className)
    : m_self(self)
    , m_kind(kind)
    , m_registry(&WindowRegistry::instance())
{
    switch (kind) {
    case WindowKind::Document:
        break;
    case WindowKind::Floating:
        self->setWindowFlag(Qt::Tool, true);
        break;
    case WindowKind::Modal:
        self->setWindowModality(Qt::ApplicationModal);
        break;
    case WindowKind::Sheet:
        self->setWindowModality(Qt::WindowModal);
        break;
    }
    // The shortcuts act in every window of ours, not only in those showing a menu bar;
    // an action is triggered once however many windows carry it.
    if (MenuSource *menus = MenuSource::current())
        self->addActions(menus->commandActions());
    m_registry->registerWindow(self, kind, className, this);
}

CommandWindow::~CommandWindow()
{
    // Before the widget part goes, so the registry never hands out a half-destroyed
    // window or its handler table.
    if (m_registry)
        m_registry->unregisterWindow(m_self);
    // The widget part hides the window as it goes, and focus leaving a cell editor or a
    // text field then emits signals whose slots belong to the window class that is
    // already gone: cut them off here.
    if (m_self)
        for (QObject *child : m_self->findChildren<QObject *>())
            QObject::disconnect(child, nullptr, m_self, nullptr);
}

void CommandWindow::bindMenuHandler(const QString &item, MenuHandlerTable::Handler handler)
{
    m_handlers.bind(item, std::move(handler));
}

QMenuBar *CommandWindow::installMenuBar()
{
    MenuSource *menus = MenuSource::current();
    if (!menus)
        return nullptr;
    QMenuBar *bar = menus->createMenuBar(m_self);
    if (auto *main = qobject_cast<QMainWindow *>(m_self))
        main->setMenuBar(bar);
    else if (QLayout *layout = m_self->layout())
        layout->setMenuBar(bar);
    m_menuBar = bar;
    return bar;
}

int CommandWindow::menuBarWidth() const
{
    // The bar's size hint lays every title out in a row, whatever room it has now.
    return m_menuBar ? m_menuBar->sizeHint().width() : 0;
}

int CommandWindow::menuBarHeight() const
{
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

void CommandWindow::setMinimumContentSize(const QSize &content)
{
    m_self->setMinimumSize(std::max(content.width(), menuBarWidth()), content.height() + menuBarHeight());
}
