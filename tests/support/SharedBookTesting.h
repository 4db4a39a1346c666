#pragma once

// Books shared between users, as the tests that act as other users (ChildProcess.h)
// set them up: a book of a number of recipes, kept in a folder of a given owner, group
// and mode, and whether a book opens whole.

#include "FileAccessTesting.h"
#include "bookTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace sharedfiles {

// Recipes "Recipe from" to "Recipe to - 1", each with notes of about `noteBytes`.
inline void fillBook(recipeList &book, int from, int to, int noteBytes = 20)
{
    for (int i = from; i < to; ++i) {
        auto r = recipeTitled(QStringLiteral("Recipe %1").arg(i));
        r->itsNotes = QStringLiteral("Stir well. ").repeated(std::max(1, noteBytes / 11));
        book.addRecipe(r);
    }
}

inline bool opensWhole(const QString &path)
{
    recipeList book;
    return recipeList::isWholeBook(book.loadFile(path));
}

// The test's folders are its user's alone; other users the tests act as must reach
// the folders made for them inside.
inline void openToOtherUsers(const freshProgramState &state)
{
    const QString root = QFileInfo(state.folders.scratch()).absolutePath();
    ::chmod(QFile::encodeName(root).constData(), 0755);
    ::chmod(QFile::encodeName(state.folders.scratch()).constData(), 0755);
}

inline bool setOwner(const QString &path, uid_t uid, gid_t gid, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), uid, gid) == 0 && ::chmod(name.constData(), mode) == 0;
}

// Where a family keeps its book: "Family.cvbook" of `recipes` recipes in a folder of
// root's with the given group and mode, the book owned by `bookOwner` and `bookGroup`
// with `bookMode`. Answers the book's path, empty where it could not be made.
inline QString sharedBook(const freshProgramState &state, const QString &folderName, gid_t folderGroup,
                          mode_t folderMode, int recipes, uid_t bookOwner, gid_t bookGroup, mode_t bookMode)
{
    const QString folder = state.folders.scratchFile(folderName);
    if (!QDir().mkpath(folder) || !setOwner(folder, 0, folderGroup, folderMode))
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
    fillBook(*globals::theRecipes, 0, recipes);
    if (!globals::theRecipes->save(path) || !setOwner(path, bookOwner, bookGroup, bookMode))
        return {};
    return path;
}

} // namespace sharedfiles
