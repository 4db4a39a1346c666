/*
 * Holds a grid of menu items against the three shopping-list windows and turns one column of it
 * into a map from item to enabled. A cell is either fixed, on or off, or names a condition that is
 * settled only when the map is made. resolve() settles it from two booleans given by its caller;
 * current() first reads both from the program's globals, then goes through resolve(). Nothing but
 * the grid is kept between calls, so a window has to ask again to see a changed condition.
 */
#include "ShoppingMenuStates.h"

#include "book/recipeList.h"
#include "model/globals.h"

using S = ShoppingMenuStates::State;

const QList<ShoppingMenuStates::Row> &ShoppingMenuStates::table()
{
    // Short names let the rows below read as a grid. Here room and again are cell states, not the
    // booleans of the same names in resolve().
    constexpr S on = S::On, off = S::Off, room = S::Room, again = S::Again;
    // Columns: List, Extras, Reference. The list window offers no selection, so
    // Export Selected Recipes, which would write an export without recipes, is off.
    static const QList<Row> rows = {
        { "FileNewRecipeBook",                { on,    on,    off } },
        { "FileOpenRecipeBook",               { on,    on,    off } },
        { "FileClose",                        { on,    on,    off } },
        { "FileImportRecipes",                { room,  room,  off } },
        { "FileExportRecipes",                { off,   off,   off } },
        { "FilePageSetup",                    { on,    on,    off } },
        { "FilePrint",                        { on,    off,   off } },
        { "EditUndo",                         { off,   off,   off } },
        { "EditCut",                          { off,   on,    off } },
        { "EditCopy",                         { on,    on,    off } },
        { "EditCopySpecial",                  { off,   off,   off } },
        { "CopySpecialCopyRecipe",            { off,   off,   off } },
        { "CopySpecialCopyIngredients",       { off,   off,   off } },
        { "EditPaste",                        { off,   on,    off } },
        { "EditClear",                        { off,   on,    off } },
        { "EditSelectAll",                    { off,   on,    off } },
        { "EditFind",                         { on,    on,    off } },
        { "EditFindAgain",                    { again, again, off } },
        { "EditFindDeletedIngredients",       { on,    on,    off } },
        { "EditPreferences",                  { on,    on,    off } },
        { "EditSetasMainIngredient",          { off,   off,   off } },
        { "RecipesNewRecipe",                 { room,  room,  off } },
        { "RecipesEditRecipe",                { off,   off,   off } },
        { "RecipesViewRecipe",                { off,   off,   off } },
        { "RecipeseMailRecipe",               { off,   off,   off } },
        { "RecipesSpeech",                    { off,   off,   off } },
        { "SpeechSpeakRecipe",                { off,   off,   off } },
        { "SpeechSpeakIngredients",           { off,   off,   off } },
        { "SpeechStopSpeaking",               { off,   off,   off } },
        { "RecipesAddaPhoto",                 { off,   off,   off } },
        { "RecipesReducePhotoSize",           { off,   off,   off } },
        { "RecipesRemovePhoto",               { off,   off,   off } },
        { "RecipesDeleteRecipe",              { off,   off,   off } },
        { "RecipesMyTopRatedRecipes",         { on,    on,    off } },
        { "RecipesMyUntriedRecipes",          { on,    on,    off } },
        { "RecipesRecipeIndex",               { on,    on,    off } },
        { "RecipesManageMenus",               { on,    on,    off } },
        { "RecipesShowShortcutsWindow",       { on,    on,    off } },
        { "ShoppingListsCreateShoppingList",  { off,   off,   off } },
        { "ShoppingListsExportShoppingList",  { off,   off,   off } },
        { "ShoppingListsAddItemstoList",      { off,   off,   off } },
    };
    return rows;
}

// With room true and again false, the List column gives true for FileImportRecipes (Room), false
// for EditFindAgain (Again) and true for FileClose (On). The Reference column is Off throughout,
// so neither argument changes its result.
QHash<QString, bool> ShoppingMenuStates::resolve(Column column, bool room, bool again)
{
    QHash<QString, bool> enabled;
    for (const Row &row : table()) {
        // The cast relies on Column's order matching the order of the states within a row: List is
        // 0, Extras 1, Reference 2.
        const S state = row.states[int(column)];
        const bool value = state == S::On || (state == S::Room && room) || (state == S::Again && again);
        enabled.insert(QString::fromLatin1(row.item), value);
    }
    return enabled;
}

QHash<QString, bool> ShoppingMenuStates::current(Column column)
{
    using namespace globals;
    // A missing book counts as one without room.
    const bool room = theRecipes && theRecipes->getNumRecipes() <= theRecipeListSize;
    // Find Again needs both a search that does not take all matches at once and a text to look
    // for.
    const bool again = !searchAllAtOnce && !searchString.isEmpty();
    return resolve(column, room, again);
}
