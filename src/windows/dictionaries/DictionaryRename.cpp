/*
 * Stores a new name in a global dictionary, reads it back, and tells the book only if the stored
 * text differs. Comparing stored text rather than the argument means a name the dictionary drops
 * or alters is judged by what it really kept.
 */
#include "DictionaryRename.h"

#include "book/recipeList.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

namespace {
const QString kSingular = QStringLiteral("1");
const QString kPlural = QStringLiteral("2");
} // namespace

bool DictionaryRename::renameIngredient(qint64 row, const QString &name, recipeList *book)
{
    ingredientList *dictionary = globals::theIngredients.get();
    if (!dictionary)
        return false;
    // Must be read before the update, or the comparison would have nothing old to compare with.
    const QString before = dictionary->getIngredient(row);
    dictionary->update(row, name);
    const bool renamed = dictionary->getIngredient(row) != before;
    // Without a book the rename still counts and is reported; there is just nothing to notify.
    if (renamed && book)
        book->ingredientRenamed(row);
    return renamed;
}

bool DictionaryRename::renameMeasurement(qint64 row, const QString &singular, const QString &plural,
                                         recipeList *book)
{
    measurementClass *dictionary = globals::theMeasurements.get();
    if (!dictionary)
        return false;
    const QString singularBefore = dictionary->getMeasure(row, kSingular);
    const QString pluralBefore = dictionary->getMeasure(row, kPlural);
    dictionary->update(row, singular, plural);
    // One changed form is enough: "cup"/"cups" stored as "cup"/"cupfuls" matches on the singular,
    // differs on the plural, and gives true.
    const bool renamed =
        dictionary->getMeasure(row, kSingular) != singularBefore || dictionary->getMeasure(row, kPlural) != pluralBefore;
    if (renamed && book)
        book->measurementRenamed(row);
    return renamed;
}

bool DictionaryRename::renamePreparation(qint64 row, const QString &name, recipeList *book)
{
    prepClass *dictionary = globals::thePreparations.get();
    if (!dictionary)
        return false;
    const QString before = dictionary->getPrep(row);
    dictionary->update(row, name);
    const bool renamed = dictionary->getPrep(row) != before;
    if (renamed && book)
        book->preparationRenamed(row);
    return renamed;
}
