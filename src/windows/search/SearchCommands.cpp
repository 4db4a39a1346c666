/*
 * Runs searches and fixed recipe lists over the open book and hands the results to a window.
 * findAgain takes no arguments: text, mode and position come from globals, so whoever starts a new
 * search must store them first, and lastSearchedRecipe carries the position from one call to the
 * next. Lists of slots go to the shared results window, a single match to an editor. The menu
 * actions only choose which list showFixedList displays.
 */
#include "SearchCommands.h"

#include "searchResultsWindow.h"

#include "platform/AppServices.h"
#include "platform/preferencesClass.h"
#include "book/RecipeListQuery.h"
#include "book/RecipeSearch.h"
#include "book/recipeList.h"
#include "commands/ApplicationCommands.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "platform/AlertSound.h"
#include "platform/WindowRegistry.h"
#include "windows/display/ViewerHandOver.h"

namespace {

// Whether recipe lists show each recipe's source under its title.
bool showSource()
{
    // Without preferences the source counts as shown.
    return !globals::thePreferences || globals::thePreferences->showSource;
}

} // namespace

void SearchCommands::install(CommandRouter &router)
{
    ApplicationCommands::setOperation(ApplicationCommands::Operation::findAgain, &SearchCommands::findAgain);
    MenuHandlerTable &handlers = router.applicationHandlers();
    handlers.bind(QStringLiteral("EditFindDeletedIngredients"), &SearchCommands::_EditFindDeletedIngredients_Action);
    handlers.bind(QStringLiteral("RecipesMyTopRatedRecipes"), &SearchCommands::_RecipesMyTopRatedRecipes_Action);
    handlers.bind(QStringLiteral("RecipesMyUntriedRecipes"), &SearchCommands::_RecipesMyUntriedRecipes_Action);
}

void SearchCommands::findAgain()
{
    using namespace globals;
    const QStringList words = RecipeSearch::words(searchString);
    const RecipeSearch::Fields fields = RecipeSearch::Fields::fromSettings();

    if (searchAllAtOnce) {
        std::vector<qint32> found;
        if (theRecipes) {
            found = RecipeSearch::findAll(*theRecipes, lastSearchedRecipe, words, fields, theIngredients.get());
            // Sorted with the same showSource() answer the rows are displayed with, so the order
            // follows the text the user sees.
            RecipeListQuery::sortByRowText(*theRecipes, found, showSource());
        }
        searchResultsWindow::sharedInstance()->showRecipes(QStringLiteral("Search Results for '") + searchString
                                                               + QLatin1Char('\''),
                                                           theRecipes, found, showSource(), showSource());
        lastSearchedRecipe = theRecipeListSize;
    } else {
        const qint64 slot = theRecipes ? RecipeSearch::findNext(*theRecipes, lastSearchedRecipe, words, fields,
                                                                theIngredients.get())
                                       : -1;
        if (slot >= 0) {
            // The position is stored before the editor opens. If a new search, starting from -1,
            // matches slot 4, this becomes 4 and the next Find Again goes on after slot 4.
            lastSearchedRecipe = slot;
            RecipeCommands::openEditor(theRecipes->getRecipe(slot)->getTitle());
        } else {
            // No wrap-around: the next search starts from the Find dialog.
            lastSearchedRecipe = theRecipeListSize;
            AlertSound::instance()->beep();
        }
    }
    // Cleared last, whichever branch ran, so no earlier value outlives the search.
    theRecipeToEdit.clear();
}

void SearchCommands::showFixedList(FixedRecipeLists::List list)
{
    using namespace globals;
    // Stays empty when no book is open; the results window is given the empty list all the same.
    std::vector<qint32> listed;
    if (theRecipes)
        listed = FixedRecipeLists::slotsOf(*theRecipes, list);
    // In slot order, without pictures.
    searchResultsWindow::sharedInstance()->showRecipes(FixedRecipeLists::title(list), theRecipes, listed,
                                                       showSource(), false);
}

bool SearchCommands::_EditFindDeletedIngredients_Action()
{
    showFixedList(FixedRecipeLists::List::DeletedIngredients);
    return true;
}

bool SearchCommands::_RecipesMyTopRatedRecipes_Action()
{
    showFixedList(FixedRecipeLists::List::TopRated);
    return true;
}

bool SearchCommands::_RecipesMyUntriedRecipes_Action()
{
    showFixedList(FixedRecipeLists::List::Untried);
    return true;
}

void SearchCommands::showMainWindowWhenNoneLeft(const QWidget *closed)
{
    if (AppServices::isQuitting() || ViewerHandOver::isQuitting())
        return;
    // A window calls this from its own close event, when it can still be visible, so it is left
    // out by pointer. Hidden windows do not count as open.
    for (QWidget *window : WindowRegistry::instance().openWindows())
        if (window != closed && window->isVisible())
            return;
    if (QWidget *main = AppServices::sharedWindow(AppServices::mainWindowClass))
        WindowRegistry::instance().bringToFront(main);
}
