/*
 * Defines the program-wide state with its start values, tells whether a recipe book is open, and
 * puts everything back as it was at start-up. The start values stand twice, at the definitions and
 * in resetToStartValues, so a changed default or an added variable has to be carried to both.
 * After a reset the shared pointers are null, and the objects must be created again before use.
 */
#include "globals.h"
#include "recipeClass.h"

#include "ingredientClass.h"

namespace globals {

std::shared_ptr<recipeList> theRecipes;
std::shared_ptr<ingredientList> theIngredients;
std::shared_ptr<measurementClass> theMeasurements;
std::shared_ptr<prepClass> thePreparations;
std::shared_ptr<courseClass> theCourses;
std::shared_ptr<sourceList> theSourceList;
std::shared_ptr<menuList> theMenus;
std::shared_ptr<preferencesClass> thePreferences;
std::shared_ptr<saveTimerClass> saveTimer;
qint64 theRecipeListSize = 4999;
QString itsFileExtension = QStringLiteral(".cvbook");
QString FileDisplayName;

QString theRecipeToEdit;
QPointer<QWidget> theFocusedWidget;

bool itsOKtoAddRecipe = false;
qint64 processedIngredient = 0;
qint64 processedMeasure = 0;
qint64 processedPrep = 0;
QString processedQty;
QString tempIngredient;
QString tempMeasure;
QString tempPrep;

// Indexes run from 0 to 4999, the value theRecipeListSize starts with; the array never grows, so a
// higher index would write outside it.
std::array<QString, 5000> addListRecipes;
qint64 addListRecipeQty = 0;
bool includeReference = false;

QString searchString;
qint64 lastSearchedRecipe = -1;
bool searchAllAtOnce = true;
bool searchTitles = true;
bool searchSources = true;
bool searchNotes = true;
bool searchIngredients = true;
bool searchInstructions = true;
bool searchNutrition = false;

QStringList shoppingListRecipes;
QList<float> shoppingListScaling;
std::vector<std::shared_ptr<ingredientClass>> shoppingListIngredients;
std::array<QString, 500> shoppingListExtras;
qint64 shoppingListNumExtras = 0;
bool shoppingListOpen = false;
QPointer<ShoppingListWindow> theShoppingListWindow;
qint64 shoppingListScrollPosn = 0;
qint64 theShoppingListHeight = 100;
qint64 shoppingListHeightRequired = 0;

qint64 errorCode = 0;
qint64 procCode = 0;
QString procName;
QString crashingProc;

qint64 thePresentationHeight = 0;
QString thePageSetup;

bool bookIsOpen()
{
    // Both halves count: the container can exist while no file name is set, and a name alone would
    // leave callers with a null book.
    return theRecipes != nullptr && !FileDisplayName.isEmpty();
}

void resetToStartValues()
{
    // The dictionaries and the book are replaced: nothing cached from them holds.
    recipeClass::contentChanged();
    // Letting go here destroys an object only when no other shared_ptr still holds it.
    theRecipes.reset();
    theIngredients.reset();
    theMeasurements.reset();
    thePreparations.reset();
    theCourses.reset();
    theSourceList.reset();
    theMenus.reset();
    thePreferences.reset();
    saveTimer.reset();
    theRecipeListSize = 4999;
    itsFileExtension = QStringLiteral(".cvbook");
    FileDisplayName.clear();

    theRecipeToEdit.clear();
    theFocusedWidget.clear();

    itsOKtoAddRecipe = false;
    processedIngredient = processedMeasure = processedPrep = 0;
    processedQty.clear();
    tempIngredient.clear();
    tempMeasure.clear();
    tempPrep.clear();

    // A std::array has no clear, so each of the 5000 entries is overwritten to release its old
    // title.
    addListRecipes.fill(QString());
    addListRecipeQty = 0;
    includeReference = false;

    searchString.clear();
    lastSearchedRecipe = -1;
    searchAllAtOnce = searchTitles = searchSources = searchNotes = searchIngredients
        = searchInstructions = true;
    searchNutrition = false;

    shoppingListRecipes.clear();
    shoppingListScaling.clear();
    shoppingListIngredients.clear();
    shoppingListExtras.fill(QString());
    shoppingListNumExtras = 0;
    shoppingListOpen = false;
    // Clearing a QPointer only forgets the window; it neither closes nor deletes it.
    theShoppingListWindow.clear();
    shoppingListScrollPosn = 0;
    theShoppingListHeight = 100;
    shoppingListHeightRequired = 0;

    errorCode = procCode = 0;
    procName.clear();
    crashingProc.clear();

    thePresentationHeight = 0;
    thePageSetup.clear();
}

} // namespace globals
