#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QWidget;

// What the window base needs of the program's menus: the items a window takes as
// shortcuts, a menu bar to show, and whether a name is a menu item at all. The menus
// themselves are built above this layer; they make themselves known here, so a window
// reaches them without the platform knowing who built them.
class MenuSource
{
public:
    virtual ~MenuSource() = default;

    virtual bool hasItem(const QString &name) const = 0;
    virtual QList<QAction *> commandActions() const = 0;
    virtual QMenuBar *createMenuBar(QWidget *parent) const = 0;

    // The menus register a way to reach them once; until then windows carry no menus.
    using Provider = std::function<MenuSource *()>;
    static void setProvider(Provider provider);
    // The program's menus, built on first use; nullptr when none registered.
    static MenuSource *current();
};
