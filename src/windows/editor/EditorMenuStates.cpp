/*
 * Works out the enabled state of the editor's menu items from a snapshot of plain values, touching
 * neither window nor book. The conditions that several facts decide are worked out first, then
 * written into one fixed table of item names and states. Items listed with a constant have the
 * same state whatever the inputs are.
 */
#include "EditorMenuStates.h"

bool EditorMenuStates::hasRoom(const Inputs &in)
{
    // The comparison includes listSize because slots count from 0: with listSize 4999, a book of
    // 4999 recipes still has room for one more, and one of 5000 has none.
    return in.bookExists && in.numRecipes <= in.listSize;
}

QList<QPair<QString, bool>> EditorMenuStates::states(const Inputs &in)
{
    const bool room = hasRoom(in);
    const bool findAgain = !in.searchAllAtOnce && !in.searchString.isEmpty();
    // These two differ when several rows are selected: selectedLines of 3 turns oneLine off, while
    // aLine stays on through the first selected row. So notes can be open to a selection that
    // cannot be set as the main ingredient.
    const bool oneLine = in.selectedLines == 1;
    const bool aLine = in.firstSelectedLine >= 0;
    // A picture that could not be made counts as a photo for removal, but has no size
    // to reduce.
    const bool reducible = in.picture == Picture::Photo && in.pictureWidth * in.pictureHeight > kLargePhotoPixels;
    const bool removable = in.picture != Picture::Placeholder;

    auto row = [](const char *item, bool on) { return qMakePair(QString::fromLatin1(item), on); };
    return {
        row("FileNewRecipeBook", true),
        row("FileOpenRecipeBook", true),
        row("FileClose", true),
        row("FileImportRecipes", room),
        row("FileExportRecipes", true),
        row("FilePageSetup", true),
        row("FilePrint", true),
        row("EditUndo", in.undoIndex >= 0),
        row("EditRedo", in.hasRedoState),
        row("EditCut", true),
        row("EditCopy", true),
        row("EditCopySpecial", true),
        row("CopySpecialCopyRecipe", true),
        row("CopySpecialCopyIngredients", true),
        row("EditPaste", true),
        row("EditClear", true),
        row("EditSelectAll", true),
        row("EditFind", true),
        row("EditFindAgain", findAgain),
        row("EditFindDeletedIngredients", true),
        row("EditPreferences", true),
        row("EditSetasMainIngredient", oneLine),
        row("RecipesNewRecipe", room),
        row("RecipesEditRecipe", false),
        row("RecipesViewRecipe", true),
        row("RecipeseMailRecipe", true),
        row("RecipesSpeech", true),
        row("SpeechSpeakRecipe", true),
        row("SpeechSpeakIngredients", true),
        row("SpeechStopSpeaking", true),
        row("RecipesAddaPhoto", true),
        row("RecipesReducePhotoSize", reducible),
        row("RecipesRemovePhoto", removable),
        row("RecipesDeleteRecipe", false),
        row("RecipesEditIngredientNotes", aLine && in.selectedLineHasNotes),
        row("RecipesMyTopRatedRecipes", true),
        row("RecipesMyUntriedRecipes", true),
        row("RecipesRecipeIndex", true),
        row("RecipesManageMenus", true),
        row("RecipesShowShortcutsWindow", true),
        row("ShoppingListsCreateShoppingList", true),
        row("ShoppingListsExportShoppingList", true),
        row("ShoppingListsAddItemstoList", true),
    };
}
