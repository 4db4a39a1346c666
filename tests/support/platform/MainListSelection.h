#pragma once

// Chooses recipes in the main window's list the way a user's clicks do, for tests of
// the commands that act on the front window's selection.

#include "commands/CommandRouter.h"
#include "platform/WindowRegistry.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

#include <QtTest>

// Selects these rows of the main list (titles in list order) and puts the main window
// in front.
inline void selectInMainList(const QStringList &titles)
{
    auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
    QVERIFY(main);
    WindowRegistry::instance().bringToFront(main);
    RecipeListBox *list = main->recipeListBox();
    list->clearSelectionOfRows();
    for (int row = 0; row < list->rowCount(); ++row)
        if (titles.contains(list->rowTitle(row)))
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(main->selectedRecipeTitles(), titles);
}

// Opens the editor of the recipe of that title as a cook does: the main window in front,
// the recipe's row chosen alone, then Edit Recipe. Answers the editor once it is the
// active window; null where it never came up.
inline oneRecipeWindow *editFromMainList(const QString &title)
{
    auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
    if (!main)
        return nullptr;
    WindowRegistry::instance().bringToFront(main);
    RecipeListBox *list = main->recipeListBox();
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->rowTitle(row) == title)
            list->selectOnlyRow(row);
    CommandRouter::instance().dispatch(QStringLiteral("RecipesEditRecipe"));
    auto *editor = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
    return editor && QTest::qWaitForWindowActive(editor) ? editor : nullptr;
}
