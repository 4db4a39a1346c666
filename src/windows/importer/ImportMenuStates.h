#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The menu items the import assistant sets while it is in front: always the same seven
// enabled (closing, the focused field's text editing, preferences) and thirty-five
// disabled; every other item keeps the state the menu bar gives it.
class ImportMenuStates
{
public:
    struct Row {
        const char *item;
        bool enabled;
    };
    // The 42 items in menu-bar order.
    static const QList<Row> &table();
    static QHash<QString, bool> states();
};
