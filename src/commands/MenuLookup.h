#pragma once

class QAction;
class QString;

// The menu items that windows switch on and off, each reached by its own name. Every
// call returns the live item of the shared menus (never nullptr), to be used at once and
// not stored. A name missing from the menus, or an item of the wrong kind, is an internal
// fault: it is reported through AppCore::appAssert and a detached stand-in item is returned,
// so the caller's step still runs without touching the menus.
namespace MenuLookup {

// The item with `name`, checked to be a plain item (the preferences item for
// EditPreferences). The 43 functions below are this call with their own name.
QAction *lookup(const QString &name);

QAction *FileNewRecipeBook();
QAction *FileOpenRecipeBook();
QAction *FileClose();
QAction *FileImportRecipes();
QAction *FileExportRecipes();
QAction *FilePageSetup();
QAction *FilePrint();
QAction *EditUndo();
QAction *EditCut();
QAction *EditCopy();
QAction *EditCopySpecial();
QAction *CopySpecialCopyRecipe();
QAction *CopySpecialCopyIngredients();
QAction *EditPaste();
QAction *EditClear();
QAction *EditSelectAll();
QAction *EditFind();
QAction *EditFindAgain();
QAction *EditFindDeletedIngredients();
QAction *EditPreferences();
QAction *EditSetasMainIngredient();
QAction *RecipesNewRecipe();
QAction *RecipesEditRecipe();
QAction *RecipesViewRecipe();
QAction *RecipeseMailRecipe();
QAction *RecipesSpeech();
QAction *SpeechSpeakRecipe();
QAction *SpeechSpeakIngredients();
QAction *SpeechStopSpeaking();
QAction *RecipesDeleteRecipe();
QAction *RecipesAddaPhoto();
QAction *RecipesReducePhotoSize();
QAction *RecipesRemovePhoto();
QAction *RecipesMyTopRatedRecipes();
QAction *RecipesMyUntriedRecipes();
QAction *RecipesimportAssistant();
QAction *RecipesRecipeIndex();
QAction *RecipesManageMenus();
QAction *RecipesShowShortcutsWindow();
QAction *ShoppingListsCreateShoppingList();
QAction *ShoppingListsExportShoppingList();
QAction *ShoppingListsAddItemstoList();
QAction *HelpMeasurementConversion();

} // namespace MenuLookup
