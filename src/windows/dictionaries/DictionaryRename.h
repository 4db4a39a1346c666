#pragma once

#include "DictionaryRemoval.h"

#include <QString>

class recipeList;

// Giving a dictionary entry another name. Recipe lines name entries by row, so every
// line of the row shows the new name at once; the book file stores the names, so the
// open book is marked changed where one of its recipes uses the row, and the next save
// (Quit, the autosave, opening another book) writes what its recipes show.
class DictionaryRename
{
public:
    // The entry's name, for a unit its singular and plural, as the dictionary stores
    // them. Answers whether the text changed (letter case counts): an edit ended with the
    // name as it was changes no recipe. The dictionary takes the name either way, as
    // its update does (an empty name is dropped there).
    static bool renameIngredient(qint64 row, const QString &name, recipeList *book);
    static bool renameMeasurement(qint64 row, const QString &singular, const QString &plural, recipeList *book);
    static bool renamePreparation(qint64 row, const QString &name, recipeList *book);
};
