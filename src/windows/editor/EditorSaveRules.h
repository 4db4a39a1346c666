#pragma once

#include "book/AppBook.h"

#include <QDateTime>
#include <QString>

class recipeList;

// The rules by which a recipe editor puts its working copy into the book, apart from
// the window so they can be checked on a book alone.
class EditorSaveRules
{
public:
    // The names the book gives a recipe without a title (AppBook), for the editor.
    static inline const QString &untitledTitle = AppBook::kUntitledTitle;
    static QString dateTimeSuffix(const QDateTime &now) { return AppBook::dateTimeSuffix(now); }
    // The title an empty title field is saved under: "Untitled Recipe " + date + " " + time.
    static QString untitledName(const QDateTime &now) { return AppBook::untitledName(now); }

    // Whether a recipe other than the one in `ownSlot` (-1: none) has this title,
    // letter case ignored. The recipe's own slot never counts, so a change of letter
    // case alone is no clash.
    static bool takenByOther(const recipeList &book, const QString &title, qint64 ownSlot);

    // The title the recipe is stored under: the title itself when no other recipe has
    // it; else the title with the date and time; and while that is taken too, with
    // " copy", then " copy 1", " copy 2", ... as every other new title is made free.
    static QString uniqueStoredTitle(const recipeList &book, const QString &title, qint64 ownSlot,
                                     const QDateTime &now);

    // Whether the book can take the copy: a recipe that replaces its own slot always
    // can; a new one needs a free slot (a missing book has none).
    static bool roomToStore(const recipeList *book, qint64 ownSlot);
};
