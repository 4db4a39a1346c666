/*
 * Turns a list of recipe titles into chosen rows, first in an open recipe index and then in the
 * main window's list. Both go through one helper that compares titles without regard to letter
 * case, gathers the matching rows and applies them together, so a list without a match keeps the
 * selection it had. The main window then updates its buttons, which follow from the new selection.
 */
#include "RecipeRowChoice.h"

#include "RecipeSelection.h"

#include "platform/AppServices.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"

#include <QAbstractItemView>
#include <QItemSelection>
#include <QItemSelectionModel>

namespace {

void chooseIn(QAbstractItemView *list, const QStringList &titles)
{
    QAbstractItemModel *model = list ? list->model() : nullptr;
    if (!model || !list->selectionModel())
        return;
    QItemSelection chosen;
    QModelIndex first;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        if (!titles.contains(RecipeSelection::rowTitle(cell), Qt::CaseInsensitive))
            continue;
        chosen.select(cell, cell);
        if (!first.isValid())
            first = cell;
    }
    // Recipes the list's filter or search leaves out leave the list as it is.
    if (!first.isValid())
        return;
    // Replaces the old selection in one call; Rows widens each chosen first cell to its whole row.
    list->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current row and leaves the selection alone. Another flag here could
    // reduce several chosen rows to one.
    list->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    list->scrollTo(first);
}

} // namespace

void RecipeRowChoice::chooseRows(const QStringList &titles)
{
    if (titles.isEmpty())
        return;
    WindowRegistry &windows = WindowRegistry::instance();
    if (QWidget *index = windows.windowsOfClass(AppServices::indexWindowClass).value(0))
        chooseIn(index->findChild<QAbstractItemView *>(QStringLiteral("recipesField")), titles);
    // The main window as it stands, never made for this.
    if (auto *main = dynamic_cast<RecipeListWindowAccess *>(windows.instanceOfClass(AppServices::mainWindowClass))) {
        chooseIn(main->recipesField(), titles);
        main->updateButtons();
    }
}
