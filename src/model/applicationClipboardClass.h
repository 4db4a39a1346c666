#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class recipeClass;

// A list of recipe copies kept by the program: the recipe clipboard, and the record of
// the last addition or deletion for Undo.
class applicationClipboardClass
{
public:
    void clear();
    // Stores a copy (clone) of the recipe at the end.
    void addRecipeToClipboard(const std::shared_ptr<recipeClass> &recipe);
    bool isEmpty() const { return clipboardRecipes.empty(); }
    qint64 numRecipesInClipboard() const { return qint64(clipboardRecipes.size()); }
    // The stored copy itself (not a new copy); nullptr outside 0..count-1.
    std::shared_ptr<recipeClass> getRecipe(qint64 index) const;

private:
    std::vector<std::shared_ptr<recipeClass>> clipboardRecipes;
};
