/*
 * Holds one fixed list of menu item names with an enabled flag each, and hands it out as the
 * ordered list or as a hash keyed by name. The list is the single source: the hash is filled from
 * it on each call, so a change to a row reaches both.
 */
#include "ImportMenuStates.h"

const QList<ImportMenuStates::Row> &ImportMenuStates::table()
{
    constexpr bool on = true, off = false;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Row> rows = {
        {"FileNewRecipeBook", off},
        {"FileOpenRecipeBook", off},
        {"FileClose", on},
        {"FileImportRecipes", off},
        {"FileExportRecipes", off},
        {"FilePageSetup", off},
        {"FilePrint", off},
        {"EditUndo", off},
        {"EditCut", on},
        {"EditCopy", on},
        {"EditCopySpecial", off},
        {"CopySpecialCopyRecipe", off},
        {"CopySpecialCopyIngredients", off},
        {"EditPaste", on},
        {"EditClear", on},
        {"EditSelectAll", on},
        {"EditFind", off},
        {"EditFindAgain", off},
        {"EditFindDeletedIngredients", off},
        {"EditPreferences", on},
        {"EditSetasMainIngredient", off},
        {"RecipesNewRecipe", off},
        {"RecipesEditRecipe", off},
        {"RecipesViewRecipe", off},
        {"RecipeseMailRecipe", off},
        {"RecipesSpeech", off},
        {"SpeechSpeakRecipe", off},
        {"SpeechSpeakIngredients", off},
        {"SpeechStopSpeaking", off},
        {"RecipesAddaPhoto", off},
        {"RecipesReducePhotoSize", off},
        {"RecipesRemovePhoto", off},
        {"RecipesDeleteRecipe", off},
        {"RecipesMyTopRatedRecipes", off},
        {"RecipesMyUntriedRecipes", off},
        {"RecipesRecipeIndex", off},
        {"RecipesManageMenus", off},
        {"RecipesShowShortcutsWindow", off},
        {"RecipesimportAssistant", off},
        {"ShoppingListsCreateShoppingList", off},
        {"ShoppingListsExportShoppingList", off},
        {"ShoppingListsAddItemstoList", off},
    };
    return rows;
}

// An item without a row has no key here, and value() would answer false for it as for a disabled
// one; contains() tells them apart.
QHash<QString, bool> ImportMenuStates::states()
{
    QHash<QString, bool> enabled;
    // A name listed twice would keep its later row's flag, as insert replaces.
    for (const Row &row : table())
        enabled.insert(QString::fromLatin1(row.item), row.enabled);
    return enabled;
}
