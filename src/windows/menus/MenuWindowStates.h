#pragma once

#include "windows/main/MainMenuStates.h"

#include <QHash>
#include <QList>
#include <QString>

// The menu items that the three windows of the meal menus set while they are in front,
// as one table with a column for each: the menu planner follows its own selection (a
// menu or a recipe selected) and the stored search, the recipe chooser leaves the text
// commands on for its search field, the course editor turns all 41 off. Items the table
// does not name keep their default state.
class MenuWindowStates
{
public:
    using Condition = MainMenuStates::Condition;

    enum class Window { Planner, Chooser, CourseEditor };

    struct Row {
        const char *item;
        Condition planner;
        Condition chooser;
        Condition courseEditor;
    };

    // The 41 items, in the order the windows set them.
    static const QList<Row> &table();
    static QList<MainMenuStates::Row> column(Window window);
    static QHash<QString, bool> resolve(Window window, const MainMenuStates::Inputs &in);

    // The enabling step of each window: `selection` is the planner's test (a row of its
    // menus list selected, or else one of its recipes list); the other two ignore it.
    static void enable(Window window, bool selection = false);
};
