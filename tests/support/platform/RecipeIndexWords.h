#pragma once

// What the printed recipe index carries, as texts for PrintedWords::differences: for
// the tests that print the index and read it back.

#include "model/recipeClass.h"
#include "windows/index/RecipeIndexColumns.h"

#include <QStringList>

// Every page's head, the columns' headings under it, and its number where the index
// takes more than one page.
inline QStringList recipeIndexPageTexts(const QString &head, int pages)
{
    QStringList texts;
    for (int page = 1; page <= pages; ++page) {
        texts << head << QStringLiteral("Title Courses Main Ingredient Cook Time Prep Time Serves Source Rating");
        if (pages > 1)
            texts << QStringLiteral("Page %1").arg(page);
    }
    return texts;
}

// A recipe's row: the cells of its seven columns of words (the rating is drawn as
// stars), and "Untried" for a recipe that has never been rated.
inline QStringList recipeIndexRowTexts(const recipeClass &recipe)
{
    QStringList texts;
    for (int column = 0; column < 7; ++column)
        texts << RecipeIndexColumns::cellText(recipe, column);
    if (recipe.getRating() == 1)
        texts << QStringLiteral("Untried");
    return texts;
}
