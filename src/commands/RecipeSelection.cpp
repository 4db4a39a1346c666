/*
 * Finds the window whose selection a command acts on and turns that selection into recipe titles,
 * branching on the class name the window registry gives. List windows hand over their titles
 * unchanged, an editor or viewer gives its one recipe, and the menus window gives its selected
 * recipe rows or, failing those, the recipes of its selected menus. Titles are appended to the
 * caller's list, so what it held before stays. The remaining helpers serve list views and their
 * rows.
 */
#include "RecipeSelection.h"

#include "platform/AppServices.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "model/recipeClass.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

namespace {

const QString viewerClass = QStringLiteral("viewWindow");
const QString menuWindowClass = QStringLiteral("menuWindow");
const QString searchResultsClass = QStringLiteral("searchResultsWindow");

// Keeps the titles that name a recipe the book or an open editor still holds: a meal
// menu may name recipes that are long gone.
void appendKnown(const QStringList &candidates, QStringList &titles)
{
    // Without an application object nothing is appended. A known title is added as the menu spells
    // it, and as often as the menu holds it.
    AppServices *app = AppServices::instance();
    for (const QString &title : candidates)
        if (app && app->getRecipeByName(title))
            titles.append(title);
}

} // namespace

QWidget *RecipeSelection::selectionWindow()
{
    // The rule lives with the application's services: the text commands below this
    // layer ask the same question.
    return AppServices::selectionWindow();
}

void RecipeSelection::getRecipeListFromSelection(QStringList &titles)
{
    getRecipeListFromWindow(selectionWindow(), titles);
}

QList<QStringList> RecipeSelection::getRecipeListsFromSelection()
{
    QWidget *window = selectionWindow();
    auto *menus = dynamic_cast<MealMenuSelectionAccess *>(window);
    QList<QStringList> lists;
    // Titles are kept apart only when whole menus count; one selected recipe row sends the window
    // down the single-list path below. Two menus holding A, B and A, C give two lists, with A in
    // both.
    if (menus && WindowRegistry::instance().className(window) == menuWindowClass && !menus->hasSelectedRecipeRows()) {
        for (const QStringList &menu : menus->recipesOfEachSelectedMenu()) {
            QStringList titles;
            appendKnown(menu, titles);
            // A menu whose recipes are all gone adds no list, so callers never receive an empty
            // one.
            if (!titles.isEmpty())
                lists.append(titles);
        }
        return lists;
    }
    QStringList titles;
    getRecipeListFromWindow(window, titles);
    if (!titles.isEmpty())
        lists.append(titles);
    return lists;
}

void RecipeSelection::getRecipeListFromWindow(QWidget *window, QStringList &titles)
{
    if (!window)
        return;
    const QString cls = WindowRegistry::instance().className(window);

    if (cls == AppServices::mainWindowClass || cls == AppServices::indexWindowClass || cls == searchResultsClass) {
        if (auto *list = dynamic_cast<RecipeSelectionAccess *>(window))
            titles.append(list->selectedRecipeTitles());
        return;
    }
    if (cls == AppServices::editorClass) {
        // The title as it stands in the editor, saved or not, empty or not.
        if (auto *editor = dynamic_cast<RecipeEditorAccess *>(window))
            if (const std::shared_ptr<recipeClass> recipe = editor->getLocalRecipe())
                titles.append(recipe->getTitle());
        return;
    }
    if (cls == viewerClass) {
        if (auto *viewer = dynamic_cast<RecipeViewerAccess *>(window)) {
            if (const std::shared_ptr<recipeClass> recipe = viewer->getLocalRecipe())
                titles.append(recipe->getTitle());
        } else {
            // A viewer is titled with its recipe's title.
            titles.append(WindowRegistry::instance().logicalTitle(window));
        }
        return;
    }
    if (cls == menuWindowClass) {
        if (auto *menus = dynamic_cast<MealMenuSelectionAccess *>(window)) {
            if (menus->hasSelectedRecipeRows())
                appendKnown(menus->selectedRecipeRowTitles(), titles);
            else
                appendKnown(menus->recipesOfSelectedMenus(), titles);
        }
        return;
    }
}

bool RecipeSelection::recipeListContains(const QString &title, const QStringList &titles)
{
    return titles.contains(title, Qt::CaseInsensitive);
}

void RecipeSelection::clearListBoxSelection(QAbstractItemView *list)
{
    if (!list || !list->selectionModel())
        return;
    list->selectionModel()->clearSelection();
    list->selectionModel()->clearCurrentIndex();
}

QList<int> RecipeSelection::selectedRows(const QAbstractItemView *list)
{
    QList<int> rows;
    if (!list || !list->selectionModel())
        return rows;
    // A whole book can be selected: sort once rather than search the list per cell.
    for (const QModelIndex &index : list->selectionModel()->selectedIndexes())
        rows.append(index.row());
    // There is one entry for each selected cell, and std::unique drops only equal neighbours, so
    // the sort has to come first: 4, 1, 4, 1 becomes 1, 1, 4, 4 and then 1, 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QString RecipeSelection::rowTitle(const QModelIndex &cell)
{
    const QString text = cell.data(Qt::DisplayRole).toString();
    // The stored length marks where the title ends: "Apple Pie, Joy" with length 9 gives "Apple
    // Pie". A negative length, or one not shorter than the text, leaves the text whole.
    const int length = cell.data(Qt::UserRole).toInt();
    return length >= 0 && length < text.size() ? text.left(length) : text;
}
