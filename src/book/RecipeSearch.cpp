/*
 * Finds recipes by scanning the book slot by slot, with no index and nothing kept between calls. A
 * caller splits its text with words() and takes a Fields value, then hands both to findAll() or
 * findNext(). These pass each occupied slot to matches(), which asks wordMatches() about one word
 * at a time, so a recipe is dropped at the first word it lacks. The book, the recipes and the
 * dictionary are only read.
 */
#include "RecipeSearch.h"

#include "recipeList.h"

#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"

namespace {

// An empty word is contained in every text, even an empty one, so callers should pass words as
// words() gives them.
bool holds(const QString &field, const QString &word)
{
    return field.contains(word, Qt::CaseInsensitive);
}

// All sixteen texts are fetched before the first comparison, so an early hit saves comparisons but
// no getter calls.
bool inNutrition(const recipeClass &r, const QString &word)
{
    // In the order of the nutrition panel; the first that holds the word ends the test.
    const QString texts[] = {
        r.getServingSize(), r.getCalories(),     r.getCaloriesFromFat(), r.getTotalFat(),
        r.getSaturatedFat(), r.getCholesterol(), r.getSodium(),          r.getTotalCarbs(),
        r.getDietaryFiber(), r.getSugars(),      r.getProtein(),         r.getVitaminA(),
        r.getVitaminC(),    r.getCalcium(),      r.getIron(),            r.getOtherNutrients(),
    };
    for (const QString &text : texts)
        if (holds(text, word))
            return true;
    return false;
}

QString ingredientName(qint64 row, const ingredientList *dictionary)
{
    if (dictionary)
        return dictionary->getIngredient(row);
    // Without a dictionary, row -2 still gives the deleted mark; other rows give an empty name,
    // which holds no word of one letter or more.
    return row == -2 ? ingredientList::kDeletedMarker : QString();
}

bool inIngredients(const recipeClass &r, const QString &word, const ingredientList *dictionary)
{
    for (qint64 i = 0; i < r.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = r.getIngredient(i);
        // Divider labels and recipes used as ingredients name no ingredient: their
        // dictionary row is only the value a new line starts with.
        if (!line || line->getIngredientType() != ingredientClass::Ingredient)
            continue;
        if (holds(ingredientName(line->getName(), dictionary), word))
            return true;
    }
    return false;
}

} // namespace

RecipeSearch::Fields RecipeSearch::Fields::fromSettings()
{
    // A copy of the settings as they are now: changing them later does not alter a search already
    // given these fields.
    Fields f;
    f.titles = globals::searchTitles;
    f.sources = globals::searchSources;
    f.notes = globals::searchNotes;
    f.instructions = globals::searchInstructions;
    f.ingredients = globals::searchIngredients;
    f.nutrition = globals::searchNutrition;
    return f;
}

QStringList RecipeSearch::words(const QString &searchText)
{
    // Only the space character splits: " egg  milk" gives "egg" and "milk", but a tab between them
    // would leave one word.
    return searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool RecipeSearch::wordMatches(const recipeClass &recipe, const QString &word, const Fields &fields,
                               const ingredientList *dictionary)
{
    // The plain texts first; nutrition and the ingredient lines cost more and are read
    // only when none of them holds the word.
    if (fields.titles && holds(recipe.getTitle(), word))
        return true;
    if (fields.sources && holds(recipe.getSource(), word))
        return true;
    if (fields.notes && holds(recipe.getNotes(), word))
        return true;
    if (fields.instructions && holds(recipe.getInstructions(), word))
        return true;
    if (fields.nutrition && inNutrition(recipe, word))
        return true;
    return fields.ingredients && inIngredients(recipe, word, dictionary);
}

bool RecipeSearch::matches(const recipeClass &recipe, const QStringList &words, const Fields &fields,
                           const ingredientList *dictionary)
{
    for (const QString &word : words)
        if (!wordMatches(recipe, word, fields, dictionary))
            return false;
    return true;
}

std::vector<qint32> RecipeSearch::findAll(const recipeList &book, qint64 after, const QStringList &words,
                                          const Fields &fields, const ingredientList *dictionary)
{
    std::vector<qint32> found;
    // With after = 4 the scan starts at slot 5; anything below -1 is raised to slot 0. From the
    // last slot on, the loop does not run and the result is empty.
    for (qint64 slot = std::max<qint64>(after + 1, 0); slot < recipeList::kSlots; ++slot)
        if (const recipeClass *recipe = book.recipeAt(slot); recipe && matches(*recipe, words, fields, dictionary))
            found.push_back(qint32(slot));
    return found;
}

qint64 RecipeSearch::findNext(const recipeList &book, qint64 after, const QStringList &words, const Fields &fields,
                              const ingredientList *dictionary)
{
    // Same start and test as findAll(), so passing each result back as `after` visits the same
    // slots in turn. There is no wrap to the start of the book.
    for (qint64 slot = std::max<qint64>(after + 1, 0); slot < recipeList::kSlots; ++slot)
        if (const recipeClass *recipe = book.recipeAt(slot); recipe && matches(*recipe, words, fields, dictionary))
            return slot;
    return -1;
}
