#include "MenuLookup.h"

#include "theMenuBar.h"
#include "model/AppCore.h"

#include <QAction>
#include <QPointer>

namespace MenuLookup {

QAction *lookup(const QString &name)
{
    using K = theMenuBar::ItemKind;
    // Fetched afresh on each call, so the answer follows the menu bar's records as they are now.
    theMenuBar &bar = theMenuBar::instance();
    const theMenuBar::Item *info = bar.itemInfo(name);
    // The comparison is case-sensitive, and this one name decides which kind is demanded.
    // EditPreferences recorded as Plain or Submenu fails the check below, and so does any other
    // name recorded as Preferences.
    const K expected = name == QLatin1String("EditPreferences") ? K::Preferences : K::Plain;
    // Submenu holders are plain items that happen to hold a submenu.
    const bool kindOk = info && (info->kind == expected
                                 || (expected == K::Plain && info->kind == K::Submenu));
    // This test also guards the dereference at the end: a name without a record leaves info null
    // and kindOk false, so the function has to return inside this branch.
    if (!AppCore::appAssert(kindOk, 31, 1)) {
        static QPointer<QAction> standIn;
        if (!standIn)
            standIn = new QAction(&bar);
        return standIn;
    }
    return info->action;
}

// In these functions the string, not the function name, picks the item. A misspelt string still
// compiles and shows up only when the function is called.
QAction *FileNewRecipeBook() { return lookup(QStringLiteral("FileNewRecipeBook")); }
QAction *FileOpenRecipeBook() { return lookup(QStringLiteral("FileOpenRecipeBook")); }
QAction *FileClose() { return lookup(QStringLiteral("FileClose")); }
QAction *FileImportRecipes() { return lookup(QStringLiteral("FileImportRecipes")); }
QAction *FileExportRecipes() { return lookup(QStringLiteral("FileExportRecipes")); }
QAction *FilePageSetup() { return lookup(QStringLiteral("FilePageSetup")); }
QAction *FilePrint() { return lookup(QStringLiteral("FilePrint")); }
QAction *EditUndo() { return lookup(QStringLiteral("EditUndo")); }
QAction *EditCut() { return lookup(QStringLiteral("EditCut")); }
QAction *EditCopy() { return lookup(QStringLiteral("EditCopy")); }
QAction *EditCopySpecial() { return lookup(QStringLiteral("EditCopySpecial")); }
QAction *CopySpecialCopyRecipe() { return lookup(QStringLiteral("CopySpecialCopyRecipe")); }
QAction *CopySpecialCopyIngredients() { return lookup(QStringLiteral("CopySpecialCopyIngredients")); }
QAction *EditPaste() { return lookup(QStringLiteral("EditPaste")); }
QAction *EditClear() { return lookup(QStringLiteral("EditClear")); }
QAction *EditSelectAll() { return lookup(QStringLiteral("EditSelectAll")); }
QAction *EditFind() { return lookup(QStringLiteral("EditFind")); }
QAction *EditFindAgain() { return lookup(QStringLiteral("EditFindAgain")); }
QAction *EditFindDeletedIngredients() { return lookup(QStringLiteral("EditFindDeletedIngredients")); }
// Its string must stay equal to the one lookup compares with, or the item would be checked as a
// plain one.
QAction *EditPreferences() { return lookup(QStringLiteral("EditPreferences")); }
QAction *EditSetasMainIngredient() { return lookup(QStringLiteral("EditSetasMainIngredient")); }
QAction *RecipesNewRecipe() { return lookup(QStringLiteral("RecipesNewRecipe")); }
QAction *RecipesEditRecipe() { return lookup(QStringLiteral("RecipesEditRecipe")); }
QAction *RecipesViewRecipe() { return lookup(QStringLiteral("RecipesViewRecipe")); }
QAction *RecipeseMailRecipe() { return lookup(QStringLiteral("RecipeseMailRecipe")); }
QAction *RecipesSpeech() { return lookup(QStringLiteral("RecipesSpeech")); }
QAction *SpeechSpeakRecipe() { return lookup(QStringLiteral("SpeechSpeakRecipe")); }
QAction *SpeechSpeakIngredients() { return lookup(QStringLiteral("SpeechSpeakIngredients")); }
QAction *SpeechStopSpeaking() { return lookup(QStringLiteral("SpeechStopSpeaking")); }
QAction *RecipesDeleteRecipe() { return lookup(QStringLiteral("RecipesDeleteRecipe")); }
QAction *RecipesAddaPhoto() { return lookup(QStringLiteral("RecipesAddaPhoto")); }
QAction *RecipesReducePhotoSize() { return lookup(QStringLiteral("RecipesReducePhotoSize")); }
QAction *RecipesRemovePhoto() { return lookup(QStringLiteral("RecipesRemovePhoto")); }
QAction *RecipesMyTopRatedRecipes() { return lookup(QStringLiteral("RecipesMyTopRatedRecipes")); }
QAction *RecipesMyUntriedRecipes() { return lookup(QStringLiteral("RecipesMyUntriedRecipes")); }
QAction *RecipesimportAssistant() { return lookup(QStringLiteral("RecipesimportAssistant")); }
QAction *RecipesRecipeIndex() { return lookup(QStringLiteral("RecipesRecipeIndex")); }
QAction *RecipesManageMenus() { return lookup(QStringLiteral("RecipesManageMenus")); }
QAction *RecipesShowShortcutsWindow() { return lookup(QStringLiteral("RecipesShowShortcutsWindow")); }
QAction *ShoppingListsCreateShoppingList() { return lookup(QStringLiteral("ShoppingListsCreateShoppingList")); }
QAction *ShoppingListsExportShoppingList() { return lookup(QStringLiteral("ShoppingListsExportShoppingList")); }
QAction *ShoppingListsAddItemstoList() { return lookup(QStringLiteral("ShoppingListsAddItemstoList")); }
QAction *HelpMeasurementConversion() { return lookup(QStringLiteral("HelpMeasurementConversion")); }

} // namespace MenuLookup
