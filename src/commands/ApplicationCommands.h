#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CommandRouter;

// The menu commands that the application carries out whatever window is in front:
// each shows one window, or calls one operation of the application. None of them
// looks at the selection or the book itself; the operation it calls does.
class ApplicationCommands
{
public:
    // Binds these handlers, and the Close and Edit handlers, into the application's
    // handler table of the router (the current one by default). Start-up calls it once,
    // before any menu can be used.
    static void bindApplicationHandlers(CommandRouter *router = nullptr);
    // The item names bound by bindApplicationHandlers, in binding order.
    static const QStringList &boundItems();

    // Operations of the application built by other parts of the program, which install
    // them here. Until one is installed, its command does nothing.
    enum class Operation {
        findAgain,
        doCreateShoppingList,
        doExportShoppingList,
        doCopyRecipeAsText,
        doCopyIngredientsAsText,
        doEMailRecipe,
    };
    static void setOperation(Operation operation, std::function<void()> body);
    static void runOperation(Operation operation);

    // Brings the one window of the class to the front: the open one, else one made by
    // the factory its class registered with AppServices::setSharedWindowFactory. Answers
    // whether there was a window to show.
    static bool showSharedWindow(const QString &className);

    // --- Handlers that show a window ------------------------------------------------
    static bool _EditPreferences_Action();
    static bool _EditFind_Action();
    static bool _DictionariesIngredientsDictionary_Action();
    static bool _DictionariesMeasurementsDictionary_Action();
    static bool _DictionariesPreparationsDictionary_Action();
    static bool _RecipesShowShortcutsWindow_Action();
    static bool _ShoppingListsAddItemstoList_Action();
    static bool _RecipesManageMenus_Action();
    static bool _RecipesimportAssistant_Action();
    static bool _RecipesRecipeIndex_Action();

    // --- Handlers that call an operation ---------------------------------------------
    static bool _EditFindAgain_Action();
    static bool _RecipesNewRecipe_Action();
    static bool _RecipesEditRecipe_Action();
    static bool _RecipesViewRecipe_Action();
    static bool _RecipesDeleteRecipe_Action();
    static bool _ShoppingListsCreateShoppingList_Action();
    static bool _ShoppingListsExportShoppingList_Action();
    static bool _CopySpecialCopyRecipe_Action();
    static bool _CopySpecialCopyIngredients_Action();
    static bool _RecipeseMailRecipe_Action();
    static bool _HelpMeasurementConversion_Action();
};
