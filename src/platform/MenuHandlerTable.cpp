#include "MenuHandlerTable.h"

#include "MenuSource.h"

#include <QtDebug>

void MenuHandlerTable::bind(const QString &item, Handler handler)
{
    // A misspelt name would bind a handler no menu can ever reach.
    MenuSource *menus = MenuSource::current();
    if (menus && !menus->hasItem(item))
        qWarning("Binding a handler to %s, which is no menu item", qPrintable(item));
    if (!m_handlers.contains(item))
        m_order.append(item);
    m_handlers.insert(item, std::move(handler));
}

bool MenuHandlerTable::isImplemented(const QString &item) const
{
    const auto it = m_handlers.constFind(item);
    return it != m_handlers.cend() && bool(*it);
}

bool MenuHandlerTable::run(const QString &item) const
{
    const auto it = m_handlers.constFind(item);
    if (it == m_handlers.cend() || !*it)
        return false;
    // A copy, so a handler that rebinds or destroys its table cannot pull the body
    // out from under itself.
    const Handler handler = *it;
    return handler();
}
