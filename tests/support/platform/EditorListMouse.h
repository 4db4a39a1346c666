#pragma once

// The recipe editor's ingredient list as a cook works it with the mouse: a double click
// on a row, and an item chosen from the list's context menu.

#include "windows/editor/EditorListBox.h"
#include "windows/editor/oneRecipeWindow.h"

#include <QAction>
#include <QMenu>
#include <QTest>

// A double click on a row of the editor's ingredient list, `x` pixels from the list's
// left edge.
inline void doubleClickIngredientRow(oneRecipeWindow *e, int row, int x)
{
    EditorListBox *box = e->ingredientBox();
    const QRect cell = box->visualRect(box->model()->index(row, 0));
    const QPoint at(x - box->viewport()->x(), cell.center().y());
    // As the platform delivers it: a press and a release, then the double click.
    QTest::mousePress(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
}

// Chooses the item of that text from the ingredient list's context menu.
inline void chooseFromIngredientMenu(oneRecipeWindow *e, const QString &text)
{
    QMenu menu;
    e->ingredientBox_ConstructContextualMenu(e->ingredientBox(), menu, 0, 0);
    for (QAction *a : menu.actions())
        if (a->text() == text)
            e->ingredientBox_ContextualMenuAction(e->ingredientBox(), a);
}
