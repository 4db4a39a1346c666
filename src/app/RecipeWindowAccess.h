#pragma once

#include <QString>

#include <memory>

class QTableWidget;
class recipeClass;

// What the application asks of the windows that show recipes. Each window class mixes
// the matching interface into its widget; the application finds the window through the
// window registry (by title or by class) and reaches it through the interface, so it
// needs nothing else of the window's class.

// A recipe editor (class oneRecipeWindow), which works on a copy of a recipe.
class RecipeEditorAccess
{
public:
    virtual ~RecipeEditorAccess() = default;
    // Copies the editor's controls into its working copy and returns that copy itself
    // (not a clone).
    virtual std::shared_ptr<recipeClass> getLocalRecipe() = 0;
    // Fills every control from the working copy; with keepChangedState the editor's
    // changed flag and its window's modified mark stay as they were before the fill.
    virtual void updateEditWindow(bool keepChangedState) = 0;
};

// The main window (class recipesWindow) with its list of the book's recipes.
class RecipeListWindowAccess
{
public:
    virtual ~RecipeListWindowAccess() = default;
    // The list: one row per recipe, the title (and the source in detail mode) in column 0.
    virtual QTableWidget *recipesField() = 0;
    // The text of the course filter and of the search field.
    virtual QString filterText() const = 0;
    virtual QString searchText() const = 0;
    // Enables the window's buttons for the book and the list's selection.
    virtual void updateButtons() = 0;
};

// The recipe index window (class recipeIndexWindow).
class RecipeIndexAccess
{
public:
    virtual ~RecipeIndexAccess() = default;
    // Refills the index table with the window's own filter and search text.
    virtual void updateIndexField() = 0;
};
