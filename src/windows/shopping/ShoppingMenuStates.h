#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Which menu items the shopping-list windows set while they are in front: the list
// window, the extra-items window and the referenced-recipe question. Each sets the same
// 41 items at every update, to a fixed state or to one of two conditions, and leaves
// every other item to the menu bar's automatic enabling. Kept as data so that each
// table can be read and checked whole.
class ShoppingMenuStates
{
public:
    enum class State { On, Off, Room, Again };
    enum class Column { List, Extras, Reference };

    struct Row {
        const char *item;
        State states[3]; // indexed by Column
    };

    // The 41 items in menu-bar order.
    static const QList<Row> &table();

    // The states of the 41 items for a window, under the two conditions: room (the book
    // can take one more recipe) and again (a one-at-a-time search is stored).
    static QHash<QString, bool> resolve(Column column, bool room, bool again);
    // The same with the conditions read from the program as it stands.
    static QHash<QString, bool> current(Column column);
};
