/*
 * Decides whether a recipe can be stored in the book and under which title, by asking the book and
 * changing nothing in it.
 */
#include "EditorSaveRules.h"

#include "book/recipeList.h"
#include "model/globals.h"


bool EditorSaveRules::takenByOther(const recipeList &book, const QString &title, qint64 ownSlot)
{
    const qint64 slot = book.findRecipe(title);
    // A negative slot means no recipe has the title. With ownSlot -1, any recipe found counts as
    // another.
    return slot >= 0 && slot != ownSlot;
}

QString EditorSaveRules::uniqueStoredTitle(const recipeList &book, const QString &title, qint64 ownSlot,
                                           const QDateTime &now)
{
    if (!takenByOther(book, title, ownSlot))
        return title;
    QString candidate = title + dateTimeSuffix(now);
    if (!takenByOther(book, candidate, ownSlot))
        return candidate;
    candidate += QStringLiteral(" copy");
    if (!takenByOther(book, candidate, ownSlot))
        return candidate;
    // The stem stays fixed so that numbers replace each other: "copy 1" is followed by "copy 2",
    // not "copy 1 2".
    const QString stem = candidate;
    for (qint64 number = 1;; ++number) {
        candidate = stem + QLatin1Char(' ') + QString::number(number);
        if (!takenByOther(book, candidate, ownSlot))
            return candidate;
    }
}

bool EditorSaveRules::roomToStore(const recipeList *book, qint64 ownSlot)
{
    if (!book)
        return false;
    if (ownSlot >= 0)
        return true;
    return book->getNumRecipes() <= globals::theRecipeListSize;
}
