/*
 * Works out which menu items are enabled. current() takes one snapshot of the globals, clipboards
 * and window count, and resolve() runs a table's rows against it through holds(), giving a hash
 * from item name to state. The tables hold only names and conditions, so a new rule needs a
 * Condition, a case in holds() and, if it depends on new data, a field in Inputs that current()
 * fills.
 */
#include "MainMenuStates.h"

#include "platform/AppServices.h"
#include "platform/WindowRegistry.h"
#include "book/recipeList.h"
#include "model/applicationClipboardClass.h"
#include "model/globals.h"

using C = MainMenuStates::Condition;

// Built on the first call and kept until the program ends, so callers may hold the reference. Undo
// and Redo share one condition because a single record serves both directions.
const QList<MainMenuStates::Row> &MainMenuStates::mainWindowTable()
{
    // Menu-bar order, except that Delete Recipe is set after Remove Photo.
    static const QList<Row> rows = {
        {"FileNewRecipeBook", C::On},
        {"FileOpenRecipeBook", C::On},
        {"FileClose", C::SeveralWindows},
        {"FileImportRecipes", C::Room},
        {"FileExportRecipes", C::Selection},
        {"FilePageSetup", C::On},
        {"FilePrint", C::Selection},
        {"EditUndo", C::UndoRecord},
        {"EditRedo", C::UndoRecord},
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
    return rows;
}

// EditRedo has no row here, so the resolved hash has no entry for it; looking it up with value()
// gives false. Items that follow the selection in the main window are plainly Off, and the two
// shopping-list items depend on the extras alone.
const QList<MainMenuStates::Row> &MainMenuStates::shortcutsWindowTable()
{
    static const QList<Row> rows = {
        {"FileNewRecipeBook", C::On},
        {"FileOpenRecipeBook", C::On},
        {"FileClose", C::Off},
        {"FileImportRecipes", C::Room},
        {"FileExportRecipes", C::Off},
        {"FilePageSetup", C::On},
        {"FilePrint", C::Off},
        {"EditUndo", C::Off},
        {"EditCut", C::Off},
        {"EditCopy", C::Off},
        {"EditCopySpecial", C::Off},
        {"CopySpecialCopyRecipe", C::Off},
        {"CopySpecialCopyIngredients", C::Off},
        {"EditPaste", C::Off},
        {"EditClear", C::Off},
        {"EditSelectAll", C::Off},
        {"EditFind", C::On},
        {"EditFindAgain", C::FindAgain},
        {"EditFindDeletedIngredients", C::On},
        {"EditPreferences", C::On},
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
        {"RecipesShowShortcutsWindow", C::Off},
        {"ShoppingListsCreateShoppingList", C::Extras},
        {"ShoppingListsExportShoppingList", C::Extras},
        {"ShoppingListsAddItemstoList", C::On},
    };
    return rows;
}

bool MainMenuStates::hasRoom(const Inputs &in)
{
    // The limit is a slot number counted from 0, hence <= and not <: with listSize 4999, a book of
    // 4999 recipes still takes one more, and one of 5000 does not.
    return in.bookExists && in.numRecipes <= in.listSize;
}

// A pure function of its arguments, so a condition can be checked with hand-made Inputs. The
// switch has no default, which lets a compiler warn when a new Condition lacks a case; the final
// return answers for a value outside the enum.
bool MainMenuStates::holds(Condition condition, const Inputs &in)
{
    switch (condition) {
    case C::On:
        return true;
    case C::Off:
        return false;
    case C::Selection:
        return in.selection;
    case C::Room:
        return hasRoom(in);
    case C::PasteRoom:
        // Needs both: a filled clipboard does not enable Paste while the book is full or closed.
        return in.clipboardRecipes > 0 && hasRoom(in);
    case C::UndoRecord:
        return !in.undoRecordEmpty;
    case C::FindAgain:
        // A stored search text is not enough: while all matches are searched for at once, Find
        // Again stays disabled.
        return !in.searchAllAtOnce && !in.searchString.isEmpty();
    case C::SeveralWindows:
        return in.openWindows > 1;
    case C::SelectionOrExtras:
        return in.selection || in.shoppingListExtras > 0;
    case C::Extras:
        return in.shoppingListExtras > 0;
    case C::ListRows:
        return in.listRows > 0;
    }
    return false;
}

// Each name should appear once in a table, as insert() overwrites and the last row for a name
// would decide its state.
QHash<QString, bool> MainMenuStates::resolve(const QList<Row> &table, const Inputs &in)
{
    QHash<QString, bool> states;
    states.reserve(table.size());
    for (const Row &row : table)
        states.insert(QString::fromLatin1(row.item), holds(row.condition, in));
    return states;
}

MainMenuStates::Inputs MainMenuStates::current(int selectedRows, int listRows)
{
    Inputs in;
    in.selection = selectedRows > 0;
    in.listRows = listRows;
    in.bookExists = globals::bookIsOpen();
    // Without a recipe list the count is 0, which alone would look like room; bookExists is what
    // keeps hasRoom() false when no book is open.
    in.numRecipes = globals::theRecipes ? globals::theRecipes->getNumRecipes() : 0;
    in.listSize = globals::theRecipeListSize;
    // Without the services object the defaults stand, an empty clipboard and an empty undo record,
    // so Paste, Undo and Redo resolve to disabled.
    if (AppServices *app = AppServices::instance()) {
        in.clipboardRecipes = app->applicationClipboard ? app->applicationClipboard->numRecipesInClipboard() : 0;
        in.undoRecordEmpty = !app->addedOrDeletedRecipes || app->addedOrDeletedRecipes->isEmpty();
    }
    in.searchAllAtOnce = globals::searchAllAtOnce;
    in.searchString = globals::searchString;
    in.openWindows = WindowRegistry::instance().count();
    in.shoppingListExtras = globals::shoppingListNumExtras;
    return in;
}
