/*
 * Holds the recipe index's menu rules as fixed data: one list pairs each item's name with one
 * condition, and nothing here tests a condition or touches a menu. A change to when an item is
 * enabled is therefore a change to its row alone.
 */
#include "IndexMenuStates.h"

using C = MainMenuStates::Condition;

const QList<MainMenuStates::Row> &IndexMenuStates::table()
{
    // Built once, on the first call, and constant from then on. The names are plain strings, so
    // the compiler catches no misspelling, and odd forms such as "RecipeseMailRecipe" are part of
    // the key. EditCopySpecial shares its condition with both CopySpecial rows, and RecipesSpeech
    // with its three Speech rows.
    static const QList<MainMenuStates::Row> rows = {
        {"FileNewRecipeBook", C::On},
        {"FileOpenRecipeBook", C::On},
        {"FileClose", C::SeveralWindows},
        {"FileImportRecipes", C::Room},
        {"FileExportRecipes", C::Selection},
        {"FilePageSetup", C::On},
        {"FilePrint", C::ListRows},
        {"EditUndo", C::Off},
        {"EditRedo", C::Off},
        {"EditCut", C::Selection},
        {"EditCopy", C::Selection},
        {"EditCopySpecial", C::Selection},
        {"CopySpecialCopyRecipe", C::Selection},
        {"CopySpecialCopyIngredients", C::Selection},
        {"EditPaste", C::PasteRoom},
        {"EditClear", C::Selection},
        {"EditSelectAll", C::On},
        {"EditFind", C::On},
        {"EditFindAgain", C::FindAgain},
        {"EditFindDeletedIngredients", C::On},
        {"EditPreferences", C::On},
        {"EditSetasMainIngredient", C::Off},
        {"RecipesNewRecipe", C::Room},
        {"RecipesEditRecipe", C::Selection},
        {"RecipesViewRecipe", C::Selection},
        {"RecipeseMailRecipe", C::Selection},
        {"RecipesSpeech", C::Selection},
        {"SpeechSpeakRecipe", C::Selection},
        {"SpeechSpeakIngredients", C::Selection},
        {"SpeechStopSpeaking", C::Selection},
        {"RecipesAddaPhoto", C::Off},
        {"RecipesReducePhotoSize", C::Off},
        {"RecipesRemovePhoto", C::Off},
        {"RecipesDeleteRecipe", C::Selection},
        {"RecipesMyTopRatedRecipes", C::On},
        {"RecipesMyUntriedRecipes", C::On},
        {"RecipesRecipeIndex", C::On},
        {"RecipesManageMenus", C::On},
        {"RecipesShowShortcutsWindow", C::On},
        {"ShoppingListsCreateShoppingList", C::SelectionOrExtras},
        {"ShoppingListsExportShoppingList", C::SelectionOrExtras},
        {"ShoppingListsAddItemstoList", C::On},
    };
    // The reference stays good after the return because the list is static; a plain local would
    // leave it dangling.
    return rows;
}
