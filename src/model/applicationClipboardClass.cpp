/*
 * Clones each recipe as it is added, passing over null, and hands out the stored pointers
 * themselves, so changes made through getRecipe's result reach the held copy.
 */
#include "applicationClipboardClass.h"

#include "recipeClass.h"

void applicationClipboardClass::clear()
{
    clipboardRecipes.clear();
}

void applicationClipboardClass::addRecipeToClipboard(const std::shared_ptr<recipeClass> &recipe)
{
    if (recipe)
        clipboardRecipes.push_back(recipe->clone());
}

std::shared_ptr<recipeClass> applicationClipboardClass::getRecipe(qint64 index) const
{
    if (index < 0 || index >= numRecipesInClipboard())
        return nullptr;
    return clipboardRecipes[size_t(index)];
}
