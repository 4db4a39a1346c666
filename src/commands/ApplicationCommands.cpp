/*
 * Connects menu item names to the static functions that carry them out. Start-up copies one table
 * of name and function pairs into the router's application handlers; when an item is chosen and
 * the front window does not take it, the router finds the function there by name. The function
 * then shows a shared window, calls RecipeCommands or AppServices directly, or runs a body that
 * was stored earlier through setOperation. Those bodies are the one changing state here, kept in a
 * single program-wide hash without a lock, so installing and running them belong on one thread.
 */
#include "ApplicationCommands.h"

#include "CommandRouter.h"
#include "EditCommands.h"
#include "RecipeCommands.h"

#include "platform/AppServices.h"
#include "platform/WindowRegistry.h"

#include <QHash>

namespace {

QHash<int, std::function<void()>> &operations()
{
    // Built at the first call, so a body can be installed at any point of start-up. The key is the
    // enumerator's integer value: findAgain is 0, doCreateShoppingList is 1.
    static QHash<int, std::function<void()>> table;
    return table;
}

struct Binding {
    const char *item;
    // A plain function pointer, so a handler must be static and can carry no state of its own.
    bool (*handler)();
};

// In the order the application binds them.
const QList<Binding> &bindings()
{
    using A = ApplicationCommands;
    using E = EditCommands;
    // Both the binding and boundItems read this table, so a new command needs one row here to
    // appear in both. The text must equal the menu item's name exactly, since the router looks
    // handlers up by it.
    static const QList<Binding> table = {
        { "FileClose", &E::_FileClose_Action },
        { "EditPreferences", &A::_EditPreferences_Action },
        { "EditFind", &A::_EditFind_Action },
        { "EditFindAgain", &A::_EditFindAgain_Action },
        { "RecipesNewRecipe", &A::_RecipesNewRecipe_Action },
        { "RecipesEditRecipe", &A::_RecipesEditRecipe_Action },
        { "RecipesDeleteRecipe", &A::_RecipesDeleteRecipe_Action },
        { "EditSelectAll", &E::_EditSelectAll_Action },
        { "RecipesViewRecipe", &A::_RecipesViewRecipe_Action },
        { "ShoppingListsCreateShoppingList", &A::_ShoppingListsCreateShoppingList_Action },
        { "DictionariesIngredientsDictionary", &A::_DictionariesIngredientsDictionary_Action },
        { "DictionariesMeasurementsDictionary", &A::_DictionariesMeasurementsDictionary_Action },
        { "DictionariesPreparationsDictionary", &A::_DictionariesPreparationsDictionary_Action },
        { "CopySpecialCopyIngredients", &A::_CopySpecialCopyIngredients_Action },
        { "EditUndo", &E::_EditUndo_Action },
        { "RecipesShowShortcutsWindow", &A::_RecipesShowShortcutsWindow_Action },
        { "ShoppingListsExportShoppingList", &A::_ShoppingListsExportShoppingList_Action },
        { "ShoppingListsAddItemstoList", &A::_ShoppingListsAddItemstoList_Action },
        { "RecipesManageMenus", &A::_RecipesManageMenus_Action },
        { "CopySpecialCopyRecipe", &A::_CopySpecialCopyRecipe_Action },
        { "RecipeseMailRecipe", &A::_RecipeseMailRecipe_Action },
        { "EditCut", &E::_EditCut_Action },
        { "EditCopy", &E::_EditCopy_Action },
        { "EditPaste", &E::_EditPaste_Action },
        { "EditClear", &E::_EditClear_Action },
        { "HelpMeasurementConversion", &A::_HelpMeasurementConversion_Action },
        { "RecipesimportAssistant", &A::_RecipesimportAssistant_Action },
        { "RecipesRecipeIndex", &A::_RecipesRecipeIndex_Action },
        { "EditRedo", &E::_EditRedo_Action },
    };
    return table;
}

} // namespace

void ApplicationCommands::bindApplicationHandlers(CommandRouter *router)
{
    // With a null router, instance() makes one if none is alive. The router's constructor has
    // already bound its item names without bodies; names that have no row here, such as FilePrint,
    // are left as they were.
    MenuHandlerTable &table = (router ? *router : CommandRouter::instance()).applicationHandlers();
    for (const Binding &b : bindings())
        table.bind(QString::fromLatin1(b.item), b.handler);
}

const QStringList &ApplicationCommands::boundItems()
{
    // The list is filled once, at the first call, and the reference stays valid afterwards.
    static const QStringList names = [] {
        QStringList list;
        for (const Binding &b : bindings())
            list.append(QString::fromLatin1(b.item));
        return list;
    }();
    return names;
}

void ApplicationCommands::setOperation(Operation operation, std::function<void()> body)
{
    // An empty function removes the entry instead of being stored, so whatever runOperation finds
    // can be called; calling an empty std::function would throw.
    if (body)
        operations().insert(int(operation), std::move(body));
    else
        operations().remove(int(operation));
}

void ApplicationCommands::runOperation(Operation operation)
{
    // The body runs in place inside the hash, not from a copy. It must not call setOperation while
    // it runs, because an insert or removal could destroy or move the function being executed.
    const auto it = operations().constFind(int(operation));
    if (it != operations().constEnd())
        (*it)();
}

bool ApplicationCommands::showSharedWindow(const QString &className)
{
    QWidget *window = AppServices::sharedWindow(className);
    if (!window)
        return false;
    WindowRegistry::instance().bringToFront(window);
    return true;
}

// --- Handlers that show a window ------------------------------------------------------

bool ApplicationCommands::_EditPreferences_Action()
{
    // The answer of showSharedWindow is dropped on purpose in these handlers: true tells the
    // router that the command ends here, even when there was no window to show. False would send
    // it on to the router's standard actions.
    showSharedWindow(QStringLiteral("PreferencesWindow"));
    return true;
}

bool ApplicationCommands::_EditFind_Action()
{
    showSharedWindow(QStringLiteral("findWindow"));
    return true;
}

bool ApplicationCommands::_DictionariesIngredientsDictionary_Action()
{
    showSharedWindow(QStringLiteral("IngredientsWindow"));
    return true;
}

bool ApplicationCommands::_DictionariesMeasurementsDictionary_Action()
{
    showSharedWindow(QStringLiteral("MeasurementsWindow"));
    return true;
}

bool ApplicationCommands::_DictionariesPreparationsDictionary_Action()
{
    showSharedWindow(QStringLiteral("PreparationsWindow"));
    return true;
}

bool ApplicationCommands::_RecipesShowShortcutsWindow_Action()
{
    showSharedWindow(QStringLiteral("shortcutsWindow"));
    return true;
}

bool ApplicationCommands::_ShoppingListsAddItemstoList_Action()
{
    showSharedWindow(QStringLiteral("shoppingListAddWindow"));
    return true;
}

bool ApplicationCommands::_RecipesManageMenus_Action()
{
    showSharedWindow(QStringLiteral("menuWindow"));
    return true;
}

bool ApplicationCommands::_RecipesimportAssistant_Action()
{
    // The assistant exists to fill a new recipe of the book: without one, the user hears
    // so now, not after choosing the text.
    if (!RecipeCommands::checkBookIsOpen())
        return true;
    showSharedWindow(QStringLiteral("importAssistant"));
    return true;
}

bool ApplicationCommands::_RecipesRecipeIndex_Action()
{
    // The class name comes from a constant of AppServices, not a literal, so a change there
    // reaches this lookup too.
    showSharedWindow(AppServices::indexWindowClass);
    return true;
}

// --- Handlers that call an operation ------------------------------------------------------

bool ApplicationCommands::_EditFindAgain_Action()
{
    runOperation(Operation::findAgain);
    return true;
}

bool ApplicationCommands::_RecipesNewRecipe_Action()
{
    RecipeCommands::doNewRecipe();
    return true;
}

bool ApplicationCommands::_RecipesEditRecipe_Action()
{
    RecipeCommands::doEditRecipe();
    return true;
}

bool ApplicationCommands::_RecipesViewRecipe_Action()
{
    RecipeCommands::doViewRecipe();
    return true;
}

bool ApplicationCommands::_RecipesDeleteRecipe_Action()
{
    // While a floating window with handlers of its own has the keys, the router ends this command
    // before it gets here.
    RecipeCommands::doDeleteRecipe();
    return true;
}

bool ApplicationCommands::_ShoppingListsCreateShoppingList_Action()
{
    // Does nothing until a body is installed for this operation, yet the command still counts as
    // carried out.
    runOperation(Operation::doCreateShoppingList);
    return true;
}

bool ApplicationCommands::_ShoppingListsExportShoppingList_Action()
{
    runOperation(Operation::doExportShoppingList);
    return true;
}

bool ApplicationCommands::_CopySpecialCopyRecipe_Action()
{
    runOperation(Operation::doCopyRecipeAsText);
    return true;
}

bool ApplicationCommands::_CopySpecialCopyIngredients_Action()
{
    runOperation(Operation::doCopyIngredientsAsText);
    return true;
}

bool ApplicationCommands::_RecipeseMailRecipe_Action()
{
    runOperation(Operation::doEMailRecipe);
    return true;
}

bool ApplicationCommands::_HelpMeasurementConversion_Action()
{
    // This call needs the AppServices object itself, unlike the static sharedWindow; when there is
    // none, nothing is toggled and the command still ends here.
    if (AppServices *app = AppServices::instance())
        app->toggleMeasurementsWindowVisible();
    return true;
}
