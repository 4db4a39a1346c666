/*
 * Runs one context menu from filling to choice; exec() blocks until the menu closes and gives null
 * when it is dismissed, in which case the chosen callback is not called.
 */
#include "MainContextualMenu.h"

#include <QContextMenuEvent>
#include <QMenu>

void MainContextualMenu::show(QWidget *owner, QContextMenuEvent *event,
                              const std::function<void(QMenu &menu)> &construct,
                              const std::function<void(const QString &itemText)> &chosen)
{
    if (!construct) {
        event->ignore();
        return;
    }
    QMenu menu(owner);
    construct(menu);
    if (menu.isEmpty())
        return;
    const QAction *item = menu.exec(event->globalPos());
    if (item && chosen)
        chosen(item->text());
    event->accept();
}
