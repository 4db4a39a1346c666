/*
 * Holds two fixed tables that pair menu item names with the condition deciding whether each item
 * is enabled. Both name the same items in the same order, so whichever of the two windows comes to
 * the front sets each item the other one set, and no state is left over between them. An item
 * added to one table therefore belongs in the other too. The Find dialog has its table resolved
 * against the current conditions each time it updates the menu bar.
 */
#include "SearchMenuStates.h"

using C = MainMenuStates::Condition;

// The Edit items that are On here (Cut, Copy, Paste, Clear and Select All) are the ones the
// findWindow constructor binds to its search field, so keep the two lists in step. No row uses
// Selection, as the dialog has no list of recipes.
const QList<MainMenuStates::Row> &SearchMenuStates::findWindowTable()
{
    // The Edit items act on the search field's text; recipe commands have no recipe here.
    static const QList<MainMenuStates::Row> rows = {
        {"FileNewRecipeBook", C::On},
        {"FileOpenRecipeBook", C::On},
        {"FileClose", C::On},
        {"FileImportRecipes", C::Room},
        {"FileExportRecipes", C::Off},
        {"FilePageSetup", C::On},
        {"FilePrint", C::Off},
        {"EditUndo", C::Off},
        {"EditCut", C::On},
        {"EditCopy", C::On},
        {"EditCopySpecial", C::Off},
        {"CopySpecialCopyRecipe", C::Off},
        {"CopySpecialCopyIngredients", C::Off},
        {"EditPaste", C::On},
        {"EditClear", C::On},
        {"EditSelectAll", C::On},
        {"EditFind", C::Off},
        {"EditFindAgain", C::Off},
        {"EditFindDeletedIngredients", C::Off},
        {"EditPreferences", C::Off},
        {"EditSetasMainIngredient", C::Off},
        {"RecipesNewRecipe", C::Room},
        {"RecipesEditRecipe", C::Off},
        {"RecipesViewRecipe", C::Off},
        {"RecipeseMailRecipe", C::Off},
        {"RecipesSpeech", C::Off},
        {"SpeechSpeakRecipe", C::Off},
        {"SpeechSpeakIngredients", C::Off},
        {"SpeechStopSpeaking", C::Off},
        {"RecipesAddaPhoto", C::Off},
        {"RecipesReducePhotoSize", C::Off},
        {"RecipesRemovePhoto", C::Off},
        {"RecipesDeleteRecipe", C::Off},
        {"RecipesMyTopRatedRecipes", C::On},
        {"RecipesMyUntriedRecipes", C::On},
        {"RecipesRecipeIndex", C::On},
        {"RecipesManageMenus", C::On},
        {"RecipesShowShortcutsWindow", C::On},
        {"ShoppingListsCreateShoppingList", C::Extras},
        {"ShoppingListsExportShoppingList", C::Extras},
        {"ShoppingListsAddItemstoList", C::On},
    };
    // The static table is built on the first call and lives until the program ends, so the
    // reference stays valid.
    return rows;
}

// Exporting, printing, editing, viewing and mailing follow Selection here, as do creating and
// exporting a shopping list, which follow Extras in the Find dialog. The Copy Special and Speech
// items are On whatever is selected.
const QList<MainMenuStates::Row> &SearchMenuStates::searchResultsTable()
{
    // The recipe commands act on the selected rows; the list is a snapshot, so nothing
    // here cuts, pastes or deletes.
    static const QList<MainMenuStates::Row> rows = {
        {"FileNewRecipeBook", C::On},
        {"FileOpenRecipeBook", C::On},
        {"FileClose", C::On},
        {"FileImportRecipes", C::Room},
        {"FileExportRecipes", C::Selection},
        {"FilePageSetup", C::On},
        {"FilePrint", C::Selection},
        {"EditUndo", C::Off},
        {"EditCut", C::Off},
        {"EditCopy", C::On},
        {"EditCopySpecial", C::On},
        {"CopySpecialCopyRecipe", C::On},
        {"CopySpecialCopyIngredients", C::On},
        {"EditPaste", C::Off},
        {"EditClear", C::Off},
        {"EditSelectAll", C::On},
        {"EditFind", C::On},
        {"EditFindAgain", C::FindAgain},
        {"EditFindDeletedIngredients", C::On},
        {"EditPreferences", C::Off},
        {"EditSetasMainIngredient", C::Off},
        {"RecipesNewRecipe", C::Room},
        {"RecipesEditRecipe", C::Selection},
        {"RecipesViewRecipe", C::Selection},
        {"RecipeseMailRecipe", C::Selection},
        {"RecipesSpeech", C::On},
        {"SpeechSpeakRecipe", C::On},
        {"SpeechSpeakIngredients", C::On},
        {"SpeechStopSpeaking", C::On},
        {"RecipesAddaPhoto", C::Off},
        {"RecipesReducePhotoSize", C::Off},
        {"RecipesRemovePhoto", C::Off},
        {"RecipesDeleteRecipe", C::Off},
        {"RecipesMyTopRatedRecipes", C::On},
        {"RecipesMyUntriedRecipes", C::On},
        {"RecipesRecipeIndex", C::On},
        {"RecipesManageMenus", C::On},
        {"RecipesShowShortcutsWindow", C::On},
        {"ShoppingListsCreateShoppingList", C::Selection},
        {"ShoppingListsExportShoppingList", C::Selection},
        {"ShoppingListsAddItemstoList", C::On},
    };
    return rows;
}
