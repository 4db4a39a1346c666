#pragma once

#include "windows/main/MainMenuStates.h"

// Which menu items the recipe index enables while it is in front, as a table of the main
// window's form (an item and the one condition its state follows); MainMenuStates::resolve
// turns it into states. Print asks only for rows, selected or not: the index prints
// itself. Undo and Redo are off: the index has no steps of its own to take back, and the
// main window's record (a recipe just written, one brought back) is never undone from a
// window that does not show what it would delete (a text field's own Undo and Redo still
// open them while it has the keys).
class IndexMenuStates
{
public:
    // The 42 items the recipe index sets, in the order it sets them.
    static const QList<MainMenuStates::Row> &table();
};
