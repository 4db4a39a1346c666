/*
 * Decides which menu items are enabled while a dictionary list or one of its sheets is in use,
 * from one fixed table with a row per item and a state per column. resolve walks the table for one
 * column and turns each state into a plain yes or no. The states that depend on the moment are
 * settled by two booleans passed to it, which roomCondition and againCondition work out from their
 * arguments alone. The table is built at the first call and then shared by reference, unchanged.
 */
#include "DictionaryMenuStates.h"

using S = DictionaryMenuStates::State;

// The states of a row are found by position, so their order must stay that of the Column values
// resolve casts to int. Columns differ in small ways: EditSelectAll is on for ingredients and
// units but off for preparations, and during a removal only the top rated and untried recipe items
// stay on.
const QList<DictionaryMenuStates::Row> &DictionaryMenuStates::table()
{
    constexpr S on = S::On, off = S::Off, room = S::Room, again = S::Again;
    // Columns: Ingredients, Units, Preparations, Additions, Removal.
    static const QList<Row> rows = {
        { "FileNewRecipeBook",                { on,    on,    on,    off, off } },
        { "FileOpenRecipeBook",               { on,    on,    on,    off, off } },
        { "FileClose",                        { on,    on,    on,    off, off } },
        { "FileImportRecipes",                { room,  room,  room,  off, off } },
        { "FileExportRecipes",                { off,   off,   off,   off, off } },
        { "FilePageSetup",                    { on,    on,    on,    off, off } },
        { "FilePrint",                        { off,   off,   off,   off, off } },
        { "EditUndo",                         { off,   off,   off,   off, off } },
        { "EditCut",                          { on,    on,    on,    on,  off } },
        { "EditCopy",                         { on,    on,    on,    on,  off } },
        { "EditCopySpecial",                  { off,   off,   off,   off, off } },
        { "CopySpecialCopyRecipe",            { off,   off,   off,   off, off } },
        { "CopySpecialCopyIngredients",       { off,   off,   off,   off, off } },
        { "EditPaste",                        { on,    on,    on,    on,  off } },
        { "EditClear",                        { on,    on,    on,    on,  off } },
        { "EditSelectAll",                    { on,    on,    off,   on,  off } },
        { "EditFind",                         { on,    on,    on,    off, off } },
        { "EditFindAgain",                    { again, again, again, off, off } },
        { "EditFindDeletedIngredients",       { on,    on,    on,    off, off } },
        { "EditPreferences",                  { on,    on,    on,    off, off } },
        { "EditSetasMainIngredient",          { off,   off,   off,   off, off } },
        { "RecipesNewRecipe",                 { room,  room,  room,  off, off } },
        { "RecipesEditRecipe",                { off,   off,   off,   off, off } },
        { "RecipesViewRecipe",                { off,   off,   off,   off, off } },
        { "RecipeseMailRecipe",               { off,   off,   off,   off, off } },
        { "RecipesSpeech",                    { off,   off,   off,   off, off } },
        { "SpeechSpeakRecipe",                { off,   off,   off,   off, off } },
        { "SpeechSpeakIngredients",           { off,   off,   off,   off, off } },
        { "SpeechStopSpeaking",               { off,   off,   off,   off, off } },
        { "RecipesAddaPhoto",                 { off,   off,   off,   off, off } },
        { "RecipesReducePhotoSize",           { off,   off,   off,   off, off } },
        { "RecipesRemovePhoto",               { off,   off,   off,   off, off } },
        { "RecipesDeleteRecipe",              { off,   off,   off,   off, off } },
        { "RecipesMyTopRatedRecipes",         { on,    on,    on,    on,  on  } },
        { "RecipesMyUntriedRecipes",          { on,    on,    on,    on,  on  } },
        { "RecipesRecipeIndex",               { on,    on,    on,    off, off } },
        { "RecipesManageMenus",               { on,    on,    on,    off, off } },
        { "RecipesShowShortcutsWindow",       { on,    on,    on,    off, off } },
        { "ShoppingListsCreateShoppingList",  { off,   off,   off,   off, off } },
        { "ShoppingListsExportShoppingList",  { off,   off,   off,   off, off } },
        { "ShoppingListsAddItemstoList",      { on,    on,    on,    off, off } },
    };
    return rows;
}

bool DictionaryMenuStates::roomCondition(bool bookExists, qint64 numRecipes, qint64 listSize)
{
    // A full count still passes: with a listSize of 100, 100 recipes give true and 101 give false.
    // Without a book the answer is false whatever the numbers.
    return bookExists && numRecipes <= listSize;
}

bool DictionaryMenuStates::againCondition(bool searchAllAtOnce, const QString &searchString)
{
    // Needs a search text and a search that does not take all at once; a null string counts as
    // empty.
    return !searchAllAtOnce && !searchString.isEmpty();
}

QHash<QString, bool> DictionaryMenuStates::resolve(Column column, bool room, bool again)
{
    QHash<QString, bool> enabled;
    // For Units with room false and again true, FileImportRecipes comes out false and
    // EditFindAgain true. For Removal both are false whatever is passed, since the table says off
    // there.
    for (const Row &row : table()) {
        bool value = false;
        switch (row.states[int(column)]) {
        case S::On: value = true; break;
        case S::Off: value = false; break;
        case S::Room: value = room; break;
        case S::Again: value = again; break;
        }
        // Disabled items are entered too, so a caller can tell an item that is off from one the
        // table does not list. An item listed twice would keep the state of its later row.
        enabled.insert(QString::fromLatin1(row.item), value);
    }
    return enabled;
}
