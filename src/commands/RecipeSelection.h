#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QModelIndex;
class QWidget;

// What a window that lists recipes hands over when a command asks which recipes are
// chosen in it: the main window, the recipe index and the search results. The window
// knows how its rows carry the titles (a row may show the source after the title), so
// it gives the titles themselves, of the selected rows from the top down. Nothing is
// looked up or merged.
class RecipeSelectionAccess
{
public:
    virtual ~RecipeSelectionAccess() = default;
    virtual QStringList selectedRecipeTitles() = 0;
};

// The meal-menus window: its own list of recipes, and the list of meal menus whose
// recipes count when no recipe row is selected.
class MealMenuSelectionAccess
{
public:
    virtual ~MealMenuSelectionAccess() = default;
    // Whether at least one row of the window's recipe list is selected, and the titles
    // of the selected rows from the top down.
    virtual bool hasSelectedRecipeRows() = 0;
    virtual QStringList selectedRecipeRowTitles() = 0;
    // For each selected meal-menu row from the top down, the titles its menu holds in
    // slot order, empty slots left out; a title held twice comes twice.
    virtual QList<QStringList> recipesOfEachSelectedMenu() = 0;
    // The same titles in one list.
    QStringList recipesOfSelectedMenus()
    {
        QStringList titles;
        for (const QStringList &menu : recipesOfEachSelectedMenu())
            titles << menu;
        return titles;
    }
};

// Turning the front window's selection into recipe titles, the one way every command
// learns which recipes it acts on.
class RecipeSelection
{
public:
    // The window whose selection counts: the front window, or the one behind it when
    // the front one is not a document window (a dialog, a sheet, the floating
    // conversion window). Only one window is passed over. nullptr when none.
    static QWidget *selectionWindow();

    // Appends the titles chosen in the front window (see selectionWindow) to `titles`,
    // in the order the window shows them. Nothing chosen leaves it as it was.
    static void getRecipeListFromSelection(QStringList &titles);
    // The same titles kept apart by the list that chose them: one list for each meal
    // menu chosen whole in the meal-menus window, else one list. Empty when nothing is
    // chosen. A shopping list buys a recipe once for each menu that holds it.
    static QList<QStringList> getRecipeListsFromSelection();
    // The same for a given window, whatever stands in front of it. A sheet asks its own
    // window this way, so that what it acts on never depends on the window order.
    static void getRecipeListFromWindow(QWidget *window, QStringList &titles);

    // Whether the list holds the title, letter case ignored.
    static bool recipeListContains(const QString &title, const QStringList &titles);
    // Deselects every row and forgets the current row.
    static void clearListBoxSelection(QAbstractItemView *list);

    // The rows of a list view that hold a selected cell, from the top down; a helper for
    // windows that implement the interfaces above.
    static QList<int> selectedRows(const QAbstractItemView *list);
    // The title a row of a recipe list holds: its first cell's text (the title, then the
    // source in detail mode) cut to the title's length, which the cell's Qt::UserRole holds.
    static QString rowTitle(const QModelIndex &cell);
};
