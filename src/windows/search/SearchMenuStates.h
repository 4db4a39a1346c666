#pragma once

#include "windows/main/MainMenuStates.h"

// Which menu items the Find dialog and the search-results window enable while they are
// in front, as tables of the main window's form (an item and the one condition its
// state follows); MainMenuStates::resolve turns them into states.
class SearchMenuStates
{
public:
    // The 41 items the Find dialog sets, in the order it sets them.
    static const QList<MainMenuStates::Row> &findWindowTable();
    // The 41 items the search-results window sets, in the order it sets them.
    static const QList<MainMenuStates::Row> &searchResultsTable();
};
