#pragma once

#include "windows/main/MainMenuStates.h"

#include <QHash>
#include <QList>
#include <QString>

// The menu items that the about window, the progress window and the cannot-open dialog
// set while they are in front, as one table with a column for each. The about window,
// a sheet on the main window, follows the main window's list and the program's state;
// the other two stop every command. Items the table does not name keep their default
// state under the about window; under the two others they are off as well (Quit and the
// dictionaries included), so nothing runs beside a book being read or a missing book.
class DialogMenuStates
{
public:
    using Condition = MainMenuStates::Condition;

    enum class Window { About, Progress, CannotOpen };

    struct Row {
        const char *item;
        Condition about;
        Condition progress;
        Condition cannotOpen;
    };

    // The 41 items, in the order the windows set them.
    static const QList<Row> &table();
    // One window's column, as rows the main window's conditions resolve.
    static QList<MainMenuStates::Row> column(Window window);
    static QHash<QString, bool> resolve(Window window, const MainMenuStates::Inputs &in);

    // The enabling steps of the three windows. The about window counts the rows selected
    // in the main window's list.
    static void enableForAbout();
    static void enableForBlockingWindow(Window window);
};
