#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Menu item name -> handler. A handler answers true when it has handled the item, which
// ends the command; false lets the command pass on. A name may be bound before its
// handler exists (an empty body): it still counts as bound when the menus are enabled,
// and running it answers false.
class MenuHandlerTable
{
public:
    using Handler = std::function<bool()>;

    // Binds (or rebinds) `item`; the first binding fixes its place in items().
    void bind(const QString &item, Handler handler = {});
    bool contains(const QString &item) const { return m_handlers.contains(item); }
    // Whether a body has been given for the item.
    bool isImplemented(const QString &item) const;
    // Runs the item's handler; false when none is bound or it has no body yet.
    bool run(const QString &item) const;
    // Bound names in binding order.
    const QStringList &items() const { return m_order; }

private:
    QHash<QString, Handler> m_handlers;
    QStringList m_order;
};
