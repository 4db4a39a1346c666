/*
 * Picks the recipes of three ready-made lists by walking the book's slots and putting one test to
 * each recipe found. The walk and the rule of each list are kept apart, so a single recipe can be
 * tested without a book. Nothing is stored: each call works from the book as it stands.
 */
#include "FixedRecipeLists.h"

#include "recipeList.h"

#include "model/ingredientClass.h"
#include "model/recipeClass.h"

namespace {

// Ratings: 0 none, 1 untried, 2 to 6 one to five stars.
constexpr qint64 kUntried = 1;
// One star is 2, so four stars are 2 + 3 = 5.
constexpr qint64 kFourStars = 5;

bool usesDeletedIngredient(const recipeClass &recipe)
{
    // The mark alone decides, whatever kind of line carries it.
    for (qint64 i = 0; i < recipe.getNumIngredients(); ++i)
        if (const auto line = recipe.getIngredient(i); line && line->getName() == -2)
            return true;
    return false;
}

} // namespace

QString FixedRecipeLists::title(List list)
{
    switch (list) {
    case List::DeletedIngredients:
        return QStringLiteral("Recipes Containing Deleted Ingredients");
    case List::TopRated:
        return QStringLiteral("My Top Rated Recipes");
    case List::Untried:
        return QStringLiteral("My Untried Recipes");
    }
    return {};
}

bool FixedRecipeLists::admits(List list, const recipeClass &recipe)
{
    switch (list) {
    case List::DeletedIngredients:
        return usesDeletedIngredient(recipe);
    case List::TopRated:
        // Admits 5 and 6, the two highest ratings.
        return recipe.getRating() >= kFourStars;
    case List::Untried:
        return recipe.getRating() == kUntried;
    }
    return false;
}

std::vector<qint32> FixedRecipeLists::slotsOf(const recipeList &book, List list)
{
    std::vector<qint32> listed;
    // An empty slot gives null and is passed over, so the numbers may have gaps, as in {0, 4}.
    for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
        if (const recipeClass *recipe = book.recipeAt(slot); recipe && admits(list, *recipe))
            listed.push_back(qint32(slot));
    return listed;
}
