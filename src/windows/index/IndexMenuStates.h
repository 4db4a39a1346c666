#pragma once

#include "windows/main/MainMenuStates.h"

// Which menu items the recipe index enables while it is in front, as a table of the main
// window's form (an item and the one condition its state follows); MainMenuStates::resolve
// turns it into states. Print asks only for rows, selected or not: the index prints
// itself. Undo is off (the index keeps no undo of its own) and Redo is left as it is.
class IndexMenuStates
{
public:
    // The 41 items the recipe index sets, in the order it sets them.
    static const QList<MainMenuStates::Row> &table();
};
