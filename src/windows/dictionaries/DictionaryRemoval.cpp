/*
 * Removes one dictionary entry and brings the recipes that refer to it by row into line. The
 * caller collects the holders with current() and passes them to removeEntry, which checks the row,
 * removes it from the global dictionary, then patches the book, the clipboards and the editors'
 * copies. The page cache is dropped and the editors are told only after that, so whatever they
 * redraw comes from patched recipes.
 */
#include "DictionaryRemoval.h"

#include "RecipeCopyHolder.h"

#include "platform/AppServices.h"
#include "book/recipeList.h"
#include "model/applicationClipboardClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <QApplication>
#include <QSet>
#include <QWidget>

RecipeHolders RecipeHolders::current()
{
    RecipeHolders holders;
    holders.book = globals::theRecipes;
    if (AppServices *app = AppServices::instance()) {
        if (app->applicationClipboard)
            holders.clipboards.append(app->applicationClipboard);
        if (app->addedOrDeletedRecipes)
            holders.clipboards.append(app->addedOrDeletedRecipes);
    }
    // Hidden windows count too: a window kept alive still carries its copies back.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The cast goes sideways from QWidget to the holder interface and gives null for windows
        // that don't implement it. The list keeps plain pointers that own nothing, so it must be
        // used while those windows still exist.
        if (auto *holder = dynamic_cast<RecipeCopyHolder *>(window))
            holders.editors.append(holder);
    }
    return holders;
}

// Each case tests the dictionary pointer and the bounds before it reads the text: with 5 entries,
// only rows 0 to 4 reach the getter.
bool DictionaryRemoval::isListedRow(DictionaryKind kind, qint64 row)
{
    switch (kind) {
    case DictionaryKind::Ingredients:
        return globals::theIngredients && row >= 0 && row < globals::theIngredients->ingredientCount()
            && !globals::theIngredients->getIngredient(row).isEmpty();
    case DictionaryKind::Measurements:
        // A unit counts as blank only when both its forms are empty, so one with a singular but no
        // plural can still be removed.
        return globals::theMeasurements && row >= 0 && row < globals::theMeasurements->measurementCount()
            && (!globals::theMeasurements->getMeasure(row, QStringLiteral("1")).isEmpty()
                || !globals::theMeasurements->getMeasure(row, QStringLiteral("2")).isEmpty());
    case DictionaryKind::Preparations:
        return globals::thePreparations && row >= 0 && row < globals::thePreparations->preparationCount()
            && !globals::thePreparations->getPrep(row).isEmpty();
    }
    return false;
}

void DictionaryRemoval::patchRecipe(recipeClass &recipe, DictionaryKind kind, qint64 row)
{
    switch (kind) {
    case DictionaryKind::Ingredients:
        recipe.ingredientDeleted(row);
        break;
    case DictionaryKind::Measurements:
        recipe.measurementDeleted(row);
        break;
    case DictionaryKind::Preparations:
        recipe.preparationDeleted(row);
        break;
    }
}

bool DictionaryRemoval::removeEntry(DictionaryKind kind, qint64 row, const RecipeHolders &holders)
{
    // Besides refusing blank rows, this guarantees that the dictionary for this kind exists; the
    // switch below dereferences it unchecked.
    if (!isListedRow(kind, row))
        return false;

    switch (kind) {
    case DictionaryKind::Ingredients:
        globals::theIngredients->remove(row);
        if (holders.book)
            holders.book->ingredientDeleted(row);
        break;
    case DictionaryKind::Measurements:
        globals::theMeasurements->remove(row);
        if (holders.book)
            holders.book->measurementDeleted(row);
        break;
    case DictionaryKind::Preparations:
        globals::thePreparations->remove(row);
        if (holders.book)
            holders.book->preparationDeleted(row);
        break;
    }

    // Recipes outside the book. An object shared with the book (an editor's working
    // copy right after Done) is patched twice, which changes nothing the second time.
    QSet<const recipeClass *> done;
    // Keyed by address: if a clipboard holds A and B and an editor holds B and C, three patches
    // are made, not four. Null entries are skipped.
    auto patch = [&](const std::shared_ptr<recipeClass> &recipe) {
        if (recipe && !done.contains(recipe.get())) {
            done.insert(recipe.get());
            patchRecipe(*recipe, kind, row);
        }
    };
    for (const auto &clipboard : holders.clipboards) {
        if (!clipboard)
            continue;
        for (qint64 i = 0; i < clipboard->numRecipesInClipboard(); ++i)
            patch(clipboard->getRecipe(i));
    }
    for (RecipeCopyHolder *editor : holders.editors) {
        for (const auto &recipe : editor->heldRecipes())
            patch(recipe);
    }
    // The page drawing may keep a recipe of its own; let it fetch the patched one.
    if (AppServices *app = AppServices::instance())
        app->clearRecipeCache();
    // A separate loop, so that no editor is notified while another still holds unpatched copies.
    for (RecipeCopyHolder *editor : holders.editors)
        editor->dictionaryEntryRemoved();
    return true;
}
