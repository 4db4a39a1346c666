#pragma once

#include "platform/CommandWindow.h"
#include "commands/RecipeSelection.h"
#include "windows/dictionaries/TypeAheadSearch.h"

#include <QMainWindow>
#include <QRect>

#include <memory>

class LockedLayout;
class MenuPlannerList;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class menuClass;

// The menu planner "Menus": the meal menus on the left, in the user's own order, the
// recipes of the menu selected on the right. Menus are made with "+", named and renamed
// in place, deleted with "-" or Backspace, and dragged into another order; recipes are
// added through the recipe chooser, removed, and opened in the editor by a double click.
// Titles that neither the book nor an open editor holds are shown grey.
//
// The planner edits theMenus in place: each menu row carries its menu object, and
// every command acts on the menu of its row (names need not be unique). Every change
// marks theMenus changed, so the next save of everything changed writes the file.
// There is at most one planner; its bounds travel with the open book.
class menuWindow : public QMainWindow, public CommandWindow, public MealMenuSelectionAccess
{
    Q_OBJECT
public:
    static inline const QString className = QStringLiteral("menuWindow");

    // The open planner brought to the front, else a new one, opened and shown.
    static menuWindow *sharedInstance();
    ~menuWindow() override;

    // --- State the handlers share ---------------------------------------------------------
    int cellClickRow = -1;
    int cellClickCol = -1;
    // The menu whose recipes the recipes list is about (one of theMenus' own).
    std::shared_ptr<menuClass> selectedMenu;
    // A menu's name is being edited in place (a rename, not the naming of a new row).
    bool editingCell = false;
    // True until the window has opened and settled: its moves and resizes until then
    // are not recorded.
    bool resizeWindowNeeded = true;
    QString entryString() const { return m_typeAhead.entryString(); }
    qint64 lastKeyTime() const { return m_typeAhead.lastKeyTime(); }

    // --- Controls -------------------------------------------------------------------------
    QToolButton *addMenuButton() const { return m_addMenuButton; }
    QToolButton *removeMenuButton() const { return m_removeMenuButton; }
    QToolButton *addRecipeButton() const { return m_addRecipeButton; }
    QToolButton *removeRecipeButton() const { return m_removeRecipeButton; }
    QPushButton *doneButton() const { return m_doneButton; }
    MenuPlannerList *menuList() const { return m_menuList; }
    MenuPlannerList *recipeList() const { return m_recipeList; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }

    // The menu a row of the menus list carries while theMenus still holds it; nullptr
    // for a row without one and for a row outside the list.
    std::shared_ptr<menuClass> menuOfRow(int row) const;
    // The menu whose recipes the recipes list shows now; nullptr when it shows none.
    std::shared_ptr<menuClass> shownMenu() const { return m_shownMenu; }

    // --- MealMenuSelectionAccess ----------------------------------------------------------
    bool hasSelectedRecipeRows() override;
    QStringList selectedRecipeRowTitles() override;
    QList<QStringList> recipesOfEachSelectedMenu() override;

    // --- Handlers of the menus list, its buttons and Done -----------------------------------
    void addMenuButton_Action();
    void removeMenuButton_Action();
    void doneButton_Action();
    bool menuList_CellClick(int row, int column);
    void menuList_CellGotFocus(int row, int column);
    void menuList_DoubleClick();
    void menuList_CellLostFocus(int row, int column);
    void menuList_Change();
    // A row dragged from one place to another (the list has moved it already).
    void menuList_DragReorderRows(int from, int to);
    bool menuList_ConstructContextualMenu(QMenu &base);
    bool menuList_ContextualMenuAction(const QString &itemText);
    bool menuList_KeyDown(const QString &key);

    // --- Handlers of the recipes list and its buttons ----------------------------------------
    void addRecipeButton_Action();
    void removeRecipeButton_Action();
    bool recipeList_CellClick(int row, int column);
    void recipeList_DoubleClick();
    void recipeList_Change();
    bool recipeList_ConstructContextualMenu(QMenu &base);
    bool recipeList_ContextualMenuAction(const QString &itemText);
    bool recipeList_KeyDown(const QString &key);

    // --- Window events and methods ---------------------------------------------------------
    void Event_Open();
    void Event_EnableMenuItems();
    void Event_Resized();
    void Event_Moved();
    void updateButtons();
    void doAddRecipes();
    void doRemoveRecipes();
    void doNewMenu();
    void doDeleteMenu();
    // Ends the opening: from now on moves and resizes are the user's and are recorded.
    // Runs by itself once the window has been shown and has settled on the screen.
    void finishOpening();

    // The message when the menus list is full.
    static QString noRoomForMenuMessage();
    // The message when a menu cannot take every recipe chosen.
    static QString menuFullMessage(const QString &menuName, int notAdded);

    // CommandWindow
    void enableMenuItems() override { Event_EnableMenuItems(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    menuWindow();
    void Layout();
    void CreateControls();

    // Fills the recipes list with the menu's recipes; nullptr empties it.
    void showRecipesOf(const std::shared_ptr<menuClass> &menu);
    // Fills the menus list from theMenus, one row per menu, nothing selected.
    void fillMenuList();
    // Puts the recipes list's titles, in its order, back into the menu it shows when
    // that is the one selected menu.
    void writeBackShownRecipes();
    // Letters and digits: the row they find in `list` is selected alone.
    void typeAhead(MenuPlannerList *list, const QString &key, TypeAheadSearch::Match match);
    void recordBounds();
    // Opens the name of the menu in `row` for editing in place, its whole text chosen:
    // a double click on the row, or F2 or Return with the row chosen.
    void renameMenuRow(int row);
    // Deletes the selected menus (the menus of their rows), last row first.
    void deleteSelectedMenus();
    void markMenusChanged();

    LockedLayout *m_layout = nullptr;
    QToolButton *m_addMenuButton = nullptr;
    QToolButton *m_removeMenuButton = nullptr;
    QToolButton *m_addRecipeButton = nullptr;
    QToolButton *m_removeRecipeButton = nullptr;
    QPushButton *m_doneButton = nullptr;
    MenuPlannerList *m_menuList = nullptr;
    MenuPlannerList *m_recipeList = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;

    TypeAheadSearch m_typeAhead;
    std::shared_ptr<menuClass> m_shownMenu;
    QRect m_knownBounds;
    bool m_shownOnce = false;
    bool m_closed = false;
};
