/*
 * Turns a short list of allowed commands into an on-or-off state for a fixed set of menu items and
 * passes it to the menu bar in one call. The set is built once and shared, while the states are
 * worked out afresh each time, so nothing carries over from an earlier caller.
 */
#include "PanelMenuItems.h"

#include "commands/theMenuBar.h"

#include <QHash>

const QStringList &PanelMenuItems::itemList()
{
    static const QStringList items = {
        QStringLiteral("FileNewRecipeBook"), QStringLiteral("FileOpenRecipeBook"),
        QStringLiteral("FileClose"), QStringLiteral("FileImportRecipes"),
        QStringLiteral("FileExportRecipes"), QStringLiteral("FilePageSetup"),
        QStringLiteral("FilePrint"), QStringLiteral("EditUndo"),
        QStringLiteral("EditCut"), QStringLiteral("EditCopy"),
        QStringLiteral("EditCopySpecial"), QStringLiteral("CopySpecialCopyRecipe"),
        QStringLiteral("CopySpecialCopyIngredients"), QStringLiteral("EditPaste"),
        QStringLiteral("EditClear"), QStringLiteral("EditSelectAll"),
        QStringLiteral("EditFind"), QStringLiteral("EditFindAgain"),
        QStringLiteral("EditFindDeletedIngredients"), QStringLiteral("EditPreferences"),
        QStringLiteral("EditSetasMainIngredient"), QStringLiteral("RecipesNewRecipe"),
        QStringLiteral("RecipesEditRecipe"), QStringLiteral("RecipesViewRecipe"),
        QStringLiteral("RecipeseMailRecipe"), QStringLiteral("RecipesSpeech"),
        QStringLiteral("SpeechSpeakRecipe"), QStringLiteral("SpeechSpeakIngredients"),
        QStringLiteral("SpeechStopSpeaking"), QStringLiteral("RecipesAddaPhoto"),
        QStringLiteral("RecipesReducePhotoSize"), QStringLiteral("RecipesRemovePhoto"),
        QStringLiteral("RecipesDeleteRecipe"), QStringLiteral("RecipesMyTopRatedRecipes"),
        QStringLiteral("RecipesMyUntriedRecipes"), QStringLiteral("RecipesRecipeIndex"),
        QStringLiteral("RecipesManageMenus"), QStringLiteral("RecipesShowShortcutsWindow"),
        QStringLiteral("ShoppingListsCreateShoppingList"), QStringLiteral("ShoppingListsExportShoppingList"),
        QStringLiteral("ShoppingListsAddItemstoList"),
    };
    return items;
}

// Given "EditCut" and "EditCopy", those two are stored as true and the other listed items as
// false; an empty list disables them all. Names are compared exactly, case included, and one
// outside the fixed list has no effect.
void PanelMenuItems::enableOnly(const QStringList &enabled)
{
    QHash<QString, bool> states;
    theMenuBar &bar = theMenuBar::instance();
    // Walks the fixed list rather than the argument, because the items to switch off appear only
    // there.
    for (const QString &item : itemList())
        if (bar.hasItem(item))
            states.insert(item, enabled.contains(item));
    bar.applyEnabledStates(states);
}
