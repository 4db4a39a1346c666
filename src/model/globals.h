#pragma once

// The state the whole program shares. Each variable exists once and is reached by name
// (write `using namespace globals;` or `globals::theRecipes`). The shared objects are
// created once at start-up by the application's open event and never replaced; the
// other variables hand values from one window to another.

#include <QPointer>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// Only a weak pointer to the focused field is kept here; the model never touches it.
class QWidget;
class recipeList;
class ingredientList;
class measurementClass;
class prepClass;
class courseClass;
class sourceList;
class menuList;
class preferencesClass;
class saveTimerClass;
class ingredientClass;
class ShoppingListWindow;

namespace globals {

// --- Shared objects and the open book ---------------------------------------------
extern std::shared_ptr<recipeList> theRecipes;
extern std::shared_ptr<ingredientList> theIngredients;
extern std::shared_ptr<measurementClass> theMeasurements;
extern std::shared_ptr<prepClass> thePreparations;
extern std::shared_ptr<courseClass> theCourses;
extern std::shared_ptr<sourceList> theSourceList;
extern std::shared_ptr<menuList> theMenus;
extern std::shared_ptr<preferencesClass> thePreferences;
extern std::shared_ptr<saveTimerClass> saveTimer;
extern qint64 theRecipeListSize;  // 4999: the book's highest slot
extern QString itsFileExtension;  // ".cvbook"
extern QString FileDisplayName;   // "" while no book is open

// Whether a recipe book is open: the book object exists and names a file that was read
// or created. Without one (the book named at start-up did not open), nothing may be
// added to the empty container, and it is never saved over any file.
bool bookIsOpen();

// --- Editor hand-over -----------------------------------------------------------------
extern QString theRecipeToEdit;
extern QPointer<QWidget> theFocusedWidget;

// --- Ingredient-entry hand-back ---------------------------------------------------------
extern bool itsOKtoAddRecipe;
extern qint64 processedIngredient;
extern qint64 processedMeasure;
extern qint64 processedPrep;
extern QString processedQty;
extern QString tempIngredient;
extern QString tempMeasure;
extern QString tempPrep;

// --- Other dialog answers -----------------------------------------------------------------
extern std::array<QString, 5000> addListRecipes;
extern qint64 addListRecipeQty;
extern bool includeReference;

// --- Search ---------------------------------------------------------------------------
extern QString searchString;
extern qint64 lastSearchedRecipe;
extern bool searchAllAtOnce;
extern bool searchTitles;
extern bool searchSources;
extern bool searchNotes;
extern bool searchIngredients;
extern bool searchInstructions;
extern bool searchNutrition;

// --- Shopping list ----------------------------------------------------------------------
// The list grows as it is produced: recipes used as ingredients may be listed once for
// every line that uses them, so a list can hold more titles than the book has recipes.
extern QStringList shoppingListRecipes;
extern QList<float> shoppingListScaling;
extern std::vector<std::shared_ptr<ingredientClass>> shoppingListIngredients;
extern std::array<QString, 500> shoppingListExtras;
extern qint64 shoppingListNumExtras;
extern bool shoppingListOpen;
extern QPointer<ShoppingListWindow> theShoppingListWindow;
extern qint64 shoppingListScrollPosn;
extern qint64 theShoppingListHeight;
extern qint64 shoppingListHeightRequired;

// --- Crash report -------------------------------------------------------------------------
extern qint64 errorCode;
extern qint64 procCode;
extern QString procName;
extern QString crashingProc;

// --- Drawing and printing -------------------------------------------------------------------
extern qint64 thePresentationHeight;
extern QString thePageSetup;

// Puts every plain variable back to its start value (the values the open event sets)
// and lets go of every shared object (nullptr). The open event runs it first; tests run
// it between cases.
void resetToStartValues();

} // namespace globals
