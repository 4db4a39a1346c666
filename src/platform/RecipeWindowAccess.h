#pragma once

#include "model/fractionClass.h"

#include <QString>

#include <memory>

class QAbstractItemView;
class QWidget;
class SearchPlace;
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
    // The title of the book's recipe the editor was opened on (empty for a new recipe).
    // It still names that recipe after the title field was changed, so the editor is
    // found again for it, and is closed when it is deleted.
    virtual QString recipeEditing() const { return {}; }
    // Puts the working copy into the book as Save Recipe does, without asking anything:
    // the program is ending with the session and nobody may be there to answer. What
    // could not go in (no book, a full book, an ingredient line typed but not added that
    // would need new dictionary entries) stays out, and *problem says so for the user.
    virtual void keepChangesWithoutAsking(QString *problem) { Q_UNUSED(problem); }
};

// The main window (class recipesWindow) with its list of the book's recipes.
class RecipeListWindowAccess
{
public:
    virtual ~RecipeListWindowAccess() = default;
    // The list: one row per recipe. Column 0 of its model reads the title, followed by
    // the source in detail mode (Qt::DisplayRole), with the title's length in
    // characters as Qt::UserRole.
    virtual QAbstractItemView *recipesField() = 0;
    // The text of the course filter and of the search field.
    virtual QString filterText() const = 0;
    virtual QString searchText() const = 0;
    // Enables the window's buttons for the book and the list's selection.
    virtual void updateButtons() = 0;
    // What the main window's Undo does next: 0 nothing, 1 take the recorded recipes
    // out again (they were added), 2 put them back (they were deleted).
    virtual void setUndoAction(qint64 action) { Q_UNUSED(action); }
    // One press of the main window's Undo (or Redo), from whichever window the user
    // deleted the recipes in; a message it gives stands over `messageParent`.
    virtual void doUndo(QWidget *messageParent) { Q_UNUSED(messageParent); }
    // The cook's place in the list, to be kept across a refill for a change of the book;
    // nullptr while the window fills its list for its own search words.
    virtual SearchPlace *listPlace() { return nullptr; }
    // The recipe beside the recipe `title` in the list without search words, as the list
    // was last filled (asked once that recipe has left the book, before the refill).
    virtual QString neighbourInBook(const QString &title) const
    {
        Q_UNUSED(title);
        return {};
    }
};

// A recipe viewer (class viewWindow).
class RecipeViewerAccess
{
public:
    virtual ~RecipeViewerAccess() = default;
    // The recipe the viewer was given; nullptr when it has none.
    virtual std::shared_ptr<recipeClass> getLocalRecipe() const = 0;
    // The recipe as the viewer shows it now, on its page, in its text and in speech: the
    // state its page was last drawn from (an open editor's unsaved copy as it stood at
    // that drawing, else the book's recipe), so text and page never disagree.
    virtual std::shared_ptr<recipeClass> shownRecipe() const { return getLocalRecipe(); }
    // The scale the user chose for the recipe (1/1 until one is chosen). The recipe as
    // text is written at this scale, so what is copied is what the viewer shows.
    virtual fractionClass viewScale() const
    {
        fractionClass one;
        one.set(1, 1);
        return one;
    }
};

// The recipe index window (class recipeIndexWindow).
class RecipeIndexAccess
{
public:
    virtual ~RecipeIndexAccess() = default;
    // Refills the index table with the window's own filter and search text.
    virtual void updateIndexField() = 0;
    // The same after a change of the book: the rows chosen stay chosen, a recipe stored
    // under a new title (`oldTitle` to `newTitle`, both empty when none was) is followed,
    // and a chosen recipe deleted gives way to its neighbour.
    virtual void refillAfterBookChange(const QString &oldTitle, const QString &newTitle)
    {
        Q_UNUSED(oldTitle);
        Q_UNUSED(newTitle);
        updateIndexField();
    }
};
