#pragma once

#include <QString>

#include <functional>

class QContextMenuEvent;
class QMenu;
class QWidget;

// The main window's contextual menus (the preview and the recipe list): the window fills
// the menu, an empty menu is not shown, and the chosen item's text goes back to the window.
class MainContextualMenu
{
public:
    static void show(QWidget *owner, QContextMenuEvent *event, const std::function<void(QMenu &menu)> &construct,
                     const std::function<void(const QString &itemText)> &chosen);
};
