#pragma once

#include "book/FixedRecipeLists.h"

class CommandRouter;
class QWidget;

// The application's search commands: Find Again (the search with the settings the Find
// dialog stored) and the three fixed lists. Each fills the one search-results window or,
// searching one at a time, opens the next match in an editor.
class SearchCommands
{
public:
    // Binds the fixed lists' menu items into the router's application handlers and
    // installs findAgain as the application's Find Again operation. Program set-up
    // calls it once.
    static void install(CommandRouter &router);

    // One search with the settings as they are. All at once: every match, sorted by its
    // row text, in the results window titled "Search Results for '<text>'". One at a
    // time: the next match after the one found last opens in an editor (or its open
    // editor comes forward); at the end of the book it beeps, and goes on beeping until
    // the Find dialog starts a new search. Either way the search stands at the end of
    // the book afterwards unless a match was opened.
    static void findAgain();

    // Fills the results window with a fixed list; the search settings stay as they are.
    static void showFixedList(FixedRecipeLists::List list);
    static bool _EditFindDeletedIngredients_Action();
    static bool _RecipesMyTopRatedRecipes_Action();
    static bool _RecipesMyUntriedRecipes_Action();

    // A search window has just closed: when no other window is open the program would
    // show none, so the main window comes back (not while the program quits).
    static void showMainWindowWhenNoneLeft(const QWidget *closed);
};
