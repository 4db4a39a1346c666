#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Which menu items the dictionary windows and their sheets enable while they are in
// front. Every one of them sets the same 41 items at every update, each to a fixed
// value or to one of two conditions; the tables are data so that they can be read
// and checked as a whole.
class DictionaryMenuStates
{
public:
    enum class State { On, Off, Room, Again };
    enum class Column { Ingredients, Units, Preparations, Additions, Removal };

    struct Row {
        const char *item;                 // the menu item's name
        State states[5];                  // indexed by Column
    };

    // The 41 items in menu-bar order with their state in each column.
    static const QList<Row> &table();

    // Whether the book has room for one more recipe: a book exists and holds at most
    // `listSize` recipes (the highest slot number).
    static bool roomCondition(bool bookExists, qint64 numRecipes, qint64 listSize);
    // Whether a one-at-a-time search is stored for Find Again.
    static bool againCondition(bool searchAllAtOnce, const QString &searchString);

    // The enabled state of each of the 41 items for `column` under the two conditions.
    static QHash<QString, bool> resolve(Column column, bool room, bool again);
};
