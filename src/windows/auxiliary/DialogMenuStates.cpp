/*
 * Decides which menu commands stay enabled while one of three windows is in front. The table gives
 * each item a condition per window; column picks one window's conditions, and the resolver shared
 * with the main window turns them into on or off for the current inputs. The result goes to the
 * single menu bar, over its present state for the about window and over a bar switched off
 * beforehand for the others.
 */
#include "DialogMenuStates.h"

#include "platform/AppServices.h"
#include "commands/theMenuBar.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSet>
#include <QAbstractItemView>

using C = MainMenuStates::Condition;

// The item texts are the keys under which the resolved states reach the menu bar, so a changed key
// must change there too. A submenu and its items have rows of their own, as with EditCopySpecial
// and its two copy commands.
const QList<DialogMenuStates::Row> &DialogMenuStates::table()
{
    static const QList<Row> rows = {
        {"FileNewRecipeBook", C::On, C::Off, C::Off},
        {"FileOpenRecipeBook", C::On, C::Off, C::Off},
        {"FileClose", C::Off, C::Off, C::Off},
        {"FileImportRecipes", C::Room, C::Off, C::Off},
        {"FileExportRecipes", C::Selection, C::Off, C::Off},
        {"FilePageSetup", C::On, C::Off, C::Off},
        {"FilePrint", C::Selection, C::Off, C::Off},
        {"EditUndo", C::Off, C::Off, C::Off},
        {"EditCut", C::Selection, C::Off, C::Off},
        {"EditCopy", C::Selection, C::Off, C::Off},
        {"EditCopySpecial", C::Selection, C::Off, C::Off},
        {"CopySpecialCopyRecipe", C::Selection, C::Off, C::Off},
        {"CopySpecialCopyIngredients", C::Selection, C::Off, C::Off},
        {"EditPaste", C::PasteRoom, C::Off, C::Off},
        {"EditClear", C::Selection, C::Off, C::Off},
        {"EditSelectAll", C::On, C::Off, C::Off},
        {"EditFind", C::On, C::Off, C::Off},
        {"EditFindAgain", C::FindAgain, C::Off, C::Off},
        {"EditFindDeletedIngredients", C::On, C::Off, C::Off},
        {"EditPreferences", C::On, C::Off, C::Off},
        {"EditSetasMainIngredient", C::Off, C::Off, C::Off},
        {"RecipesNewRecipe", C::Room, C::Off, C::Off},
        {"RecipesEditRecipe", C::Selection, C::Off, C::Off},
        {"RecipesViewRecipe", C::Selection, C::Off, C::Off},
        {"RecipeseMailRecipe", C::Selection, C::Off, C::Off},
        {"RecipesSpeech", C::Selection, C::Off, C::Off},
        {"SpeechSpeakRecipe", C::Selection, C::Off, C::Off},
        {"SpeechSpeakIngredients", C::Selection, C::Off, C::Off},
        {"SpeechStopSpeaking", C::Selection, C::Off, C::Off},
        {"RecipesAddaPhoto", C::Off, C::Off, C::Off},
        {"RecipesReducePhotoSize", C::Off, C::Off, C::Off},
        {"RecipesRemovePhoto", C::Off, C::Off, C::Off},
        {"RecipesDeleteRecipe", C::Selection, C::Off, C::Off},
        {"RecipesMyTopRatedRecipes", C::On, C::Off, C::Off},
        {"RecipesMyUntriedRecipes", C::On, C::Off, C::Off},
        {"RecipesRecipeIndex", C::On, C::Off, C::Off},
        {"RecipesManageMenus", C::On, C::Off, C::Off},
        {"RecipesShowShortcutsWindow", C::On, C::Off, C::Off},
        {"ShoppingListsCreateShoppingList", C::SelectionOrExtras, C::Off, C::Off},
        {"ShoppingListsExportShoppingList", C::SelectionOrExtras, C::Off, C::Off},
        {"ShoppingListsAddItemstoList", C::On, C::Off, C::Off},
    };
    return rows;
}

// Passes a pointer to the chosen member, so the shared code can read one condition from each row
// without knowing the three windows. A value other than About or Progress takes the cannotOpen
// column.
QList<MainMenuStates::Row> DialogMenuStates::column(Window window)
{
    return MainMenuStates::column(table(), window == Window::About      ? &Row::about
                                           : window == Window::Progress ? &Row::progress
                                                                        : &Row::cannotOpen);
}

QHash<QString, bool> DialogMenuStates::resolve(Window window, const MainMenuStates::Inputs &in)
{
    return MainMenuStates::resolve(column(window), in);
}

// Without a main window, or without its list, the count stays 0 and the items are resolved as for
// an empty selection.
void DialogMenuStates::enableForAbout()
{
    int selected = 0;
    auto *main = dynamic_cast<RecipeListWindowAccess *>(
        WindowRegistry::instance().instanceOfClass(AppServices::mainWindowClass));
    if (QAbstractItemView *list = main ? main->recipesField() : nullptr) {
        // The selection model reports an index for each selected cell, not for each row. Three
        // selected rows of two columns give six indexes, and the set brings them back to 3.
        QSet<int> rows;
        for (const QModelIndex &index : list->selectionModel()->selectedIndexes())
            rows.insert(index.row());
        selected = int(rows.size());
    }
    theMenuBar::instance().applyEnabledStates(resolve(Window::About, MainMenuStates::current(selected)));
}

// The order matters: the sweep switches off the commands the table does not name, and the table's
// states come after it. Swept last, the bar would lose any item a column turned on. The count
// passed is 0 because both blocking columns are Off throughout, so the selection plays no part.
void DialogMenuStates::enableForBlockingWindow(Window window)
{
    theMenuBar &bar = theMenuBar::instance();
    for (QAction *action : bar.commandActions())
        action->setEnabled(false);
    bar.applyEnabledStates(resolve(window, MainMenuStates::current(0)));
}
