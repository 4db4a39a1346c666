#pragma once

#include "windows/main/MainMenuStates.h"

// Which menu items the recipe index enables while it is in front, as a table of the main
// window's form (an item and the one condition its state follows); MainMenuStates::resolve
// turns it into states. Print asks only for rows, selected or not: the index prints
// itself. Undo and Redo follow the record of the recipes last added or deleted, as in
// the main window: a deletion made here is undone here.
class IndexMenuStates
{
public:
    // The 42 items the recipe index sets, in the order it sets them.
    static const QList<MainMenuStates::Row> &table();
};
