/*
 * Decides which menu bar items are enabled while one of the meal menu windows is in front. One
 * table gives each item a condition per window; the window's column is taken out of it, resolved
 * against the current inputs into an on or off state for each item, and handed to the menu bar.
 * The table itself holds no state, so a window has to call the enabling step again when its
 * selection changes.
 */
#include "MenuWindowStates.h"

#include "commands/theMenuBar.h"

using C = MainMenuStates::Condition;

const QList<MenuWindowStates::Row> &MenuWindowStates::table()
{
    // Built once, on the first call, and kept until the program ends, so the reference handed out
    // stays valid.
    static const QList<Row> rows = {
        {"FileNewRecipeBook", C::Off, C::Off, C::Off},
        {"FileOpenRecipeBook", C::Off, C::Off, C::Off},
        {"FileClose", C::Off, C::Off, C::Off},
        {"FileImportRecipes", C::Off, C::Off, C::Off},
        {"FileExportRecipes", C::Selection, C::Off, C::Off},
        {"FilePageSetup", C::On, C::Off, C::Off},
        {"FilePrint", C::Selection, C::Off, C::Off},
        {"EditUndo", C::Off, C::Off, C::Off},
        {"EditCut", C::On, C::On, C::Off},
        {"EditCopy", C::On, C::On, C::Off},
        {"EditCopySpecial", C::Selection, C::Off, C::Off},
        {"CopySpecialCopyRecipe", C::Selection, C::Off, C::Off},
        {"CopySpecialCopyIngredients", C::Selection, C::Off, C::Off},
        {"EditPaste", C::On, C::On, C::Off},
        {"EditClear", C::On, C::On, C::Off},
        {"EditSelectAll", C::On, C::On, C::Off},
        {"EditFind", C::On, C::Off, C::Off},
        {"EditFindAgain", C::FindAgain, C::Off, C::Off},
        {"EditFindDeletedIngredients", C::On, C::Off, C::Off},
        {"EditPreferences", C::On, C::Off, C::Off},
        {"EditSetasMainIngredient", C::Off, C::Off, C::Off},
        {"RecipesNewRecipe", C::Off, C::Off, C::Off},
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
        {"RecipesDeleteRecipe", C::Off, C::Off, C::Off},
        {"RecipesMyTopRatedRecipes", C::Off, C::Off, C::Off},
        {"RecipesMyUntriedRecipes", C::Off, C::Off, C::Off},
        {"RecipesRecipeIndex", C::Off, C::Off, C::Off},
        {"RecipesManageMenus", C::Off, C::Off, C::Off},
        {"RecipesShowShortcutsWindow", C::On, C::Off, C::Off},
        {"ShoppingListsCreateShoppingList", C::Selection, C::Off, C::Off},
        {"ShoppingListsExportShoppingList", C::Selection, C::Off, C::Off},
        {"ShoppingListsAddItemstoList", C::On, C::Off, C::Off},
    };
    return rows;
}

QList<MainMenuStates::Row> MenuWindowStates::column(Window window)
{
    // A pointer to member names the column, so the rows are written once for the three windows. A
    // value that is neither Planner nor Chooser falls to the course editor's column.
    return MainMenuStates::column(table(), window == Window::Planner   ? &Row::planner
                                           : window == Window::Chooser ? &Row::chooser
                                                                       : &Row::courseEditor);
}

QHash<QString, bool> MenuWindowStates::resolve(Window window, const MainMenuStates::Inputs &in)
{
    return MainMenuStates::resolve(column(window), in);
}

void MenuWindowStates::enable(Window window, bool selection)
{
    // The yes or no of the selection becomes a count of 1 or 0, the form current() takes. Just the
    // planner's column has entries that depend on the selection, so for the other two windows the
    // argument makes no difference.
    theMenuBar::instance().applyEnabledStates(resolve(window, MainMenuStates::current(selection ? 1 : 0)));
}
