#pragma once

#include <QList>

#include <memory>

class recipeClass;

// A window that keeps recipe objects of its own beside the book's, such as a recipe
// editor with its working copy and its undo and redo states. When a dictionary entry
// is removed, the lines of those recipes must lose the entry too, or they would go on
// pointing at a blank dictionary row and carry it back into the book.
class RecipeCopyHolder
{
public:
    virtual ~RecipeCopyHolder() = default;

    // Every recipe object held: the working copy, each undo state, the redo state.
    // The same object may appear more than once; null entries are skipped.
    virtual QList<std::shared_ptr<recipeClass>> heldRecipes() const = 0;

    // The held recipes were patched for a removed dictionary entry: show their
    // ingredient lines again. Only the ingredient list is redrawn; fields the user is
    // typing in keep their text.
    virtual void dictionaryEntryRemoved() = 0;
};
