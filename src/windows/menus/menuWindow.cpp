/*
 * Runs the window in which meal menus are made, named, ordered and filled with recipes. A row of
 * the menus list carries its menu as a shared pointer in its tag; a new row has none until its
 * name is committed. A change of selection leads through menuList_Change to showRecipesOf, which
 * refills the recipes list from the one selected menu. Two pointers must be kept apart:
 * selectedMenu is the menu that commands add to or rename, m_shownMenu the one whose titles fill
 * the recipes list, and write-back and removal rely on the latter. Edits go straight into the menu
 * objects, which are then marked changed.
 */
#include "menuWindow.h"

#include "MenuPlannerList.h"
#include "MenuRecipeRows.h"
#include "MenuWindowStates.h"
#include "recipeSelectWind.h"

#include "platform/AppServices.h"
#include "book/AppBook.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/ApplicationCommands.h"
#include "commands/RecipeCommands.h"
#include "model/globals.h"
#include "model/menuClass.h"
#include "model/menuList.h"
#include "platform/LockedLayout.h"
#include "platform/PromptService.h"
#include "platform/ScreenUtils.h"
#include "platform/TickClock.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using E = LockedLayout::Edge;
using Op = ApplicationCommands::Operation;

// The size of the content below the menu bar; Layout adds the bar's height to it.
constexpr QSize kDesignSize(600, 400);
// The window system still moves and sizes a new window for a moment after it shows.
constexpr int kOpeningSettleMs = 400;
const QColor kMissingRecipeColor(128, 128, 128);

// The context menus' captions.
const QString kNewMenu = QStringLiteral("New Menu");
const QString kDeleteMenu = QStringLiteral("Delete Menu");
const QString kCreateShoppingList = QStringLiteral("Create Shopping List");
const QString kExportShoppingList = QStringLiteral("Export Shopping List");
const QString kCopyRecipes = QStringLiteral("Copy Recipes");
const QString kCopyRecipe = QStringLiteral("Copy Recipe");
const QString kCopyIngredients = QStringLiteral("Copy Ingredients");
const QString kEMailRecipes = QStringLiteral("e-Mail Recipes");
const QString kEMailRecipe = QStringLiteral("e-Mail Recipe");
const QString kAddRecipes = QStringLiteral("Add Recipes");
const QString kRemoveRecipe = QStringLiteral("Remove Recipe");

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Null when there is no list of menus, so callers test it before use, or first get a menu from
// menuOfRow, which answers null in that case.
menuList *menus()
{
    return globals::theMenus.get();
}

bool showsSource()
{
    return !globals::thePreferences || globals::thePreferences->showSource;
}

// No menu gives an invalid QVariant, which appendRow takes as no tag. A valid tag shares
// ownership: the menu object lives on while a row holds it, even after it has left theMenus, which
// is why menuOfRow looks it up again.
QVariant tagOf(const std::shared_ptr<menuClass> &menu)
{
    return menu ? QVariant::fromValue(menu) : QVariant();
}

QLabel *heading(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The application's commands both context menus offer for the recipes the planner has
// selected, the copy and e-mail entries named for the list.
void addApplicationEntries(QMenu &menu, const QString &copyCaption, const QString &eMailCaption)
{
    menu.addSeparator();
    menu.addAction(kCreateShoppingList);
    menu.addAction(kExportShoppingList);
    menu.addSeparator();
    menu.addAction(copyCaption);
    menu.addAction(kCopyIngredients);
    menu.addAction(eMailCaption);
}

// Runs the application's command of a context entry; nothing for another caption.
void runApplicationEntry(const QString &itemText)
{
    // The captions serve as the commands' keys, because a context menu hands back just the text of
    // the chosen item. A caption changed in its constant changes here too; one typed in by hand
    // elsewhere would no longer match.
    static const QList<QPair<QString, Op>> entries = {
        {kCreateShoppingList, Op::doCreateShoppingList}, {kExportShoppingList, Op::doExportShoppingList},
        {kCopyRecipes, Op::doCopyRecipeAsText},          {kCopyRecipe, Op::doCopyRecipeAsText},
        {kCopyIngredients, Op::doCopyIngredientsAsText}, {kEMailRecipes, Op::doEMailRecipe},
        {kEMailRecipe, Op::doEMailRecipe},
    };
    for (const auto &entry : entries) {
        if (same(itemText, entry.first)) {
            ApplicationCommands::runOperation(entry.second);
            return;
        }
    }
}

} // namespace

// --- The shared instance ----------------------------------------------------------------------------------

menuWindow *menuWindow::sharedInstance()
{
    // At most one planner is handed out: an open one is raised rather than made again. closeEvent
    // takes a closed planner out of the registry, so this search cannot find a window that is
    // about to be deleted.
    if (auto *open = qobject_cast<menuWindow *>(WindowRegistry::instance().instanceOfClass(className))) {
        WindowRegistry::instance().bringToFront(open);
        return open;
    }
    auto *window = new menuWindow;
    window->show();
    WindowRegistry::instance().bringToFront(window);
    return window;
}

menuWindow::menuWindow()
    : QMainWindow(nullptr)
    , CommandWindow(this, WindowKind::Document, className)
{
    // The window deletes itself when closed, so it has to be created with new, as sharedInstance
    // does, and a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: Layout makes the central widget and m_layout, CreateControls puts the
    // lists into them, and Event_Open fills those lists.
    Layout();
    CreateControls();
    Event_Open();
}

menuWindow::~menuWindow() = default;

// --- Layout and controls -----------------------------------------------------------------------------------

void menuWindow::Layout()
{
    installMenuBar();
    setWindowTitle(QStringLiteral("Menus"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("menuWindowContent"));
    setCentralWidget(central);
    m_layout = new LockedLayout(central, kDesignSize);
    WindowBackdrop::show(central, true);

    // Read after installMenuBar, since the bar's height comes on top of the design height. With a
    // bar of 22 the smallest window is 600 by 422, and the content still gets its full 400.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(kDesignSize.width(), kDesignSize.height() + bar);
    setMaximumSize(32000, 32000);
    resize(kDesignSize.width(), kDesignSize.height() + bar);
    ScreenUtils::centreOnScreenOfFrontWindow(this);
}

void menuWindow::CreateControls()
{
    QWidget *c = centralWidget();

    m_addMenuButton = MenuPlannerList::makeBevelButton(c, QStringLiteral("addMenuButton"), QStringLiteral("+"),
                                  QStringLiteral("Click to create a new menu."));
    m_layout->add(m_addMenuButton, QRect(20, 360, 25, 22), E::LockLeft | E::LockBottom);
    m_removeMenuButton = MenuPlannerList::makeBevelButton(c, QStringLiteral("removeMenuButton"), QStringLiteral("-"),
                                     QStringLiteral("Click to remove a menu."));
    // Nothing is selected yet. From here on updateButtons sets the state of this button and of the
    // two under the recipes list.
    m_removeMenuButton->setEnabled(false);
    m_layout->add(m_removeMenuButton, QRect(44, 360, 25, 22), E::LockLeft | E::LockBottom);
    m_addRecipeButton = MenuPlannerList::makeBevelButton(c, QStringLiteral("addRecipeButton"), QStringLiteral("+"),
                                    QStringLiteral("Click to add a recipe to the selected menu."));
    m_addRecipeButton->setEnabled(false);
    m_layout->add(m_addRecipeButton, QRect(243, 360, 25, 22), E::LockLeft | E::LockBottom);
    m_removeRecipeButton = MenuPlannerList::makeBevelButton(c, QStringLiteral("removeRecipeButton"), QStringLiteral("-"),
                                       QStringLiteral("Click to remove a recipe from the selected menu."));
    m_removeRecipeButton->setEnabled(false);
    m_layout->add(m_removeRecipeButton, QRect(267, 360, 25, 22), E::LockLeft | E::LockBottom);
    // Two "+" and two "-" under two lists: a screen reader says which list each serves.
    m_addMenuButton->setAccessibleName(QStringLiteral("Add Menu"));
    m_removeMenuButton->setAccessibleName(QStringLiteral("Remove Menu"));
    m_addRecipeButton->setAccessibleName(QStringLiteral("Add Recipe"));
    m_removeRecipeButton->setAccessibleName(QStringLiteral("Remove Recipe"));

    m_doneButton = new QPushButton(QStringLiteral("Done"), c);
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    m_doneButton->setToolTip(QStringLiteral("Click to save your changes and close this window."));
    m_doneButton->setDefault(true);
    m_layout->add(m_doneButton, QRect(500, 362, 80, 20), E::LockRight | E::LockBottom);

    m_menuList = new MenuPlannerList(c);
    m_menuList->setObjectName(QStringLiteral("menuList"));
    m_menuList->setAccessibleName(QStringLiteral("Menus"));
    m_menuList->setToolTip(QStringLiteral("Collections of recipes called \"menus.\""));
    // Just the menus have an order the user can choose; the recipe rows are sorted by text on
    // every refill, so a place given by dragging would be lost.
    m_menuList->setDragReorder(true);
    m_layout->add(m_menuList, QRect(20, 46, 211, 302), E::LockLeft | E::LockTop | E::LockBottom);

    m_recipeList = new MenuPlannerList(c);
    m_recipeList->setObjectName(QStringLiteral("recipeList"));
    m_recipeList->setAccessibleName(QStringLiteral("Recipes"));
    m_recipeList->setToolTip(QStringLiteral("Recipes contained in the selected menu."));
    m_layout->add(m_recipeList, QRect(243, 46, 337, 302), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);

    m_label1 = heading(c, QStringLiteral("Label1"), QStringLiteral("Menus"));
    m_layout->add(m_label1, QRect(20, 14, 211, 20), E::LockLeft | E::LockTop);
    m_label2 = heading(c, QStringLiteral("Label2"), QStringLiteral("Recipes"));
    m_layout->add(m_label2, QRect(243, 14, 337, 20), E::LockLeft | E::LockTop | E::LockRight);

    // Each list is followed by the buttons under it.
    setTabOrder(m_doneButton, m_menuList);
    setTabOrder(m_menuList, m_addMenuButton);
    setTabOrder(m_addMenuButton, m_removeMenuButton);
    setTabOrder(m_removeMenuButton, m_recipeList);
    setTabOrder(m_recipeList, m_addRecipeButton);
    setTabOrder(m_addRecipeButton, m_removeRecipeButton);

    connect(m_addMenuButton, &QToolButton::clicked, this, [this] { addMenuButton_Action(); });
    connect(m_removeMenuButton, &QToolButton::clicked, this, [this] { removeMenuButton_Action(); });
    connect(m_addRecipeButton, &QToolButton::clicked, this, [this] { addRecipeButton_Action(); });
    connect(m_removeRecipeButton, &QToolButton::clicked, this, [this] { removeRecipeButton_Action(); });
    connect(m_doneButton, &QPushButton::clicked, this, [this] { doneButton_Action(); });

    connect(m_menuList, &EditableRowsList::cellDoubleClicked, this, [this] { menuList_DoubleClick(); });
    connect(m_menuList, &EditableRowsList::cellLostFocus, this,
            [this](int row, int column) { menuList_CellLostFocus(row, column); });
    // A rename cancelled keeps the name; a new row cancelled is gone. Either way no menu
    // changed, and the next edit starts afresh.
    const auto editCancelled = [this] {
        // Both ways of cancelling skip menuList_CellLostFocus, which otherwise lowers this flag at
        // the end of an edit.
        editingCell = false;
        updateButtons();
    };
    connect(m_menuList, &EditableRowsList::cellEditCancelled, this, editCancelled);
    connect(m_menuList, &EditableRowsList::newRowDropped, this, editCancelled);
    connect(m_menuList, &EditableRowsList::cellClicked, this,
            [this](int row, int column) { menuList_CellClick(row, column); });
    m_menuList->onKeyDown = [this](const QString &key) { menuList_KeyDown(key); };
    // F2 or Return renames the one chosen menu, as a double click does; with none or
    // several chosen, Return still presses Done.
    m_menuList->onRenameKey = [this] {
        const QList<int> chosen = m_menuList->selectedRows();
        if (chosen.size() != 1)
            return false;
        renameMenuRow(chosen.first());
        return true;
    };
    m_menuList->onConstructContextualMenu = [this](QMenu &menu) { menuList_ConstructContextualMenu(menu); };
    m_menuList->onContextualMenuAction = [this](const QString &text) { menuList_ContextualMenuAction(text); };
    connect(m_menuList, &EditableRowsList::selectionChanged, this, [this] { menuList_Change(); });
    connect(m_menuList, &MenuPlannerList::rowDragged, this,
            [this](int from, int to) { menuList_DragReorderRows(from, to); });

    connect(m_recipeList, &EditableRowsList::cellClicked, this,
            [this](int row, int column) { recipeList_CellClick(row, column); });
    connect(m_recipeList, &EditableRowsList::cellDoubleClicked, this, [this] { recipeList_DoubleClick(); });
    m_recipeList->onKeyDown = [this](const QString &key) { recipeList_KeyDown(key); };
    m_recipeList->onConstructContextualMenu = [this](QMenu &menu) { recipeList_ConstructContextualMenu(menu); };
    m_recipeList->onContextualMenuAction = [this](const QString &text) { recipeList_ContextualMenuAction(text); };
    connect(m_recipeList, &EditableRowsList::selectionChanged, this, [this] { recipeList_Change(); });
}

// --- Rows ----------------------------------------------------------------------------------------------------------

std::shared_ptr<menuClass> menuWindow::menuOfRow(int row) const
{
    // Answers null for a row out of range, for a row without a tag and for a menu no longer in
    // theMenus, so a caller that gets a menu may also rely on menus() being there.
    if (row < 0 || row >= m_menuList->rowCount())
        return nullptr;
    auto menu = m_menuList->rowTag(row).value<std::shared_ptr<menuClass>>();
    // A menu that has left theMenus since (deleted through another row) is no menu.
    return menus() && menus()->indexOf(menu.get()) >= 0 ? menu : nullptr;
}

void menuWindow::showRecipesOf(const std::shared_ptr<menuClass> &menu)
{
    // Recorded before the rows change, and also when it is null, so that writeBackShownRecipes and
    // doRemoveRecipes do not take an emptied list for the rows of the menu shown before.
    m_shownMenu = menu;
    if (!menu) {
        if (m_recipeList->rowCount() > 0)
            m_recipeList->removeAllRows();
        return;
    }
    const QSignalBlocker quiet(m_recipeList);
    // Has to be read before clear(). The signals are blocked during the refill, so this flag is
    // what tells whether the buttons must be brought up to date afterwards.
    const bool hadSelection = !m_recipeList->selectedRows().isEmpty();
    m_recipeList->clear();
    AppServices *app = AppServices::instance();
    // Without the application's services no title finds a recipe: each row then gets the tag -1
    // and is shown grey, but keeps its title.
    const auto lookup = [app](const QString &title) { return app ? app->getRecipeByName(title) : nullptr; };
    for (const MenuRecipeRows::Row &row : MenuRecipeRows::rowsOf(*menu, lookup, showsSource())) {
        m_recipeList->appendRow(row.text, row.tag);
        if (row.tag < 0)
            m_recipeList->setRowColor(m_recipeList->rowCount() - 1, kMissingRecipeColor);
    }
    if (hadSelection)
        recipeList_Change(); // the refill took the selection without a word
}

void menuWindow::fillMenuList()
{
    {
        // The blocker's scope ends before menuList_Change is called, so the recipes list and the
        // buttons are updated once, from the finished rows, and not while the list is half filled.
        const QSignalBlocker quiet(m_menuList);
        m_menuList->clear();
        if (menus())
            for (qint64 slot = 0; slot < menus()->count(); ++slot) {
                const auto menu = menus()->menuAt(slot);
                m_menuList->appendRow(menu->getName(), tagOf(menu));
            }
    }
    menuList_Change();
}

void menuWindow::writeBackShownRecipes()
{
    // Copies the titles on show back into their menu. It must run while that menu's row is still
    // the one selected and before the recipes list is emptied; otherwise it returns without
    // writing.
    const QList<int> selected = m_menuList->selectedRows();
    if (selected.size() != 1)
        return;
    const auto menu = menuOfRow(selected.first());
    // Only the menu the list was filled from takes its rows: never another menu's.
    if (!menu || menu != m_shownMenu)
        return;
    QStringList titles;
    for (int row = 0; row < m_recipeList->rowCount(); ++row)
        titles << MenuRecipeRows::titleOf(m_recipeList->cell(row, 0), m_recipeList->rowTag(row).toInt());
    // The comparison includes the order. A menu holding "Soup", "Bread" is shown as "Bread",
    // "Soup", so it counts as different and takes over the sorted order; when nothing differs the
    // menus are not marked changed.
    if (titles == menu->titles())
        return;
    menu->updateRecipeList(titles);
    markMenusChanged();
}

void menuWindow::markMenusChanged()
{
    if (menus())
        menus()->hasBeenChanged();
}

// --- MealMenuSelectionAccess -------------------------------------------------------------------------------------

bool menuWindow::hasSelectedRecipeRows()
{
    return m_recipeList->selectedRowCount() > 0;
}

QStringList menuWindow::selectedRecipeRowTitles()
{
    QStringList titles;
    // The title is cut out by the tag, so a source shown after it does not reach the commands that
    // look recipes up. Grey rows are included: their whole text is the title.
    for (int row : m_recipeList->selectedRows())
        titles << MenuRecipeRows::titleOf(m_recipeList->cell(row, 0), m_recipeList->rowTag(row).toInt());
    return titles;
}

QList<QStringList> menuWindow::recipesOfEachSelectedMenu()
{
    QList<QStringList> menus;
    // A selected row without a menu, such as a new one still unnamed, is passed over, so the
    // answer can be shorter than the selection. The local list hides the function menus() in here.
    for (int row : m_menuList->selectedRows())
        if (const auto menu = menuOfRow(row))
            menus << menu->titles();
    return menus;
}

// --- The menus list ----------------------------------------------------------------------------------------------

void menuWindow::addMenuButton_Action()
{
    doNewMenu();
}

void menuWindow::removeMenuButton_Action()
{
    doDeleteMenu();
}

void menuWindow::doneButton_Action()
{
    // Comes before close(), while the selection and the rows it reads are still there.
    writeBackShownRecipes();
    close();
}

bool menuWindow::menuList_CellClick(int row, int column)
{
    cellClickRow = row;
    cellClickCol = column;
    // The clicked row's menu is remembered even when several rows are selected, but its recipes
    // are shown just when the selection is a single row.
    selectedMenu = menuOfRow(row);
    showRecipesOf(selectedMenu && m_menuList->selectedRowCount() == 1 ? selectedMenu : nullptr);
    return false;
}

void menuWindow::menuList_CellGotFocus(int row, int column)
{
    menuList_CellClick(row, column);
    // With the flag down, menuList_CellLostFocus treats the text as the name of a new row.
    // renameMenuRow raises it again for a menu that exists.
    editingCell = false;
}

void menuWindow::menuList_DoubleClick()
{
    // The row under the pointer, not a cell remembered from a click elsewhere.
    renameMenuRow(m_menuList->doubleClickedRow());
}

void menuWindow::renameMenuRow(int row)
{
    if (row < 0 || row >= m_menuList->rowCount())
        return;
    // Makes the row's menu the selected one first. It also lowers editingCell, so the flag can be
    // raised only after this call, or the rename would not be taken as one.
    menuList_CellGotFocus(row, 0);
    m_menuList->editCell(row, 0);
    editingCell = true;
}

// Called when an edit ends and its text is kept. editingCell tells a rename from the naming of a
// new row: a rename changes the row's menu, or removes it if the text is empty, while a new row
// becomes a menu just when it has a name. In the remaining cases the menus stay as they are.
void menuWindow::menuList_CellLostFocus(int row, int column)
{
    const QString text = m_menuList->cell(row, column);
    if (editingCell) {
        // Looked up again from the row, because selectedMenu may have moved to another row while
        // the name was being typed.
        selectedMenu = menuOfRow(row);
        if (selectedMenu && !text.isEmpty()) {
            selectedMenu->setName(text);
            // The cell is filled from the menu and not from the typed text, so it shows the name
            // the menu really holds.
            m_menuList->setCell(row, column, selectedMenu->getName());
            markMenusChanged();
        } else if (selectedMenu) {
            // Emptying a name removes that very menu.
            menus()->removeMenu(selectedMenu.get());
            // Let go before the refill: with no row selected menuList_Change leaves selectedMenu
            // alone, and it would go on pointing to the removed menu.
            selectedMenu.reset();
            fillMenuList();
        }
    } else if (!text.isEmpty() && !menuOfRow(row) && menus()) {
        // The menu is created here and not when the row appears, so a new row given up leaves no
        // trace in theMenus. A null answer means it was not added, and the row goes again.
        if (const auto menu = menus()->add(text)) {
            selectedMenu = menu;
            // From now on menuOfRow finds a menu for this row, so the next edit of it is a rename.
            m_menuList->setRowTag(row, tagOf(menu));
            m_menuList->setCell(row, column, menu->getName());
            // The new menu has no recipes: the empty list is its list.
            m_shownMenu = menu;
        } else {
            // No room (New refuses first; the list may have filled meanwhile).
            m_menuList->removeRow(row);
            PromptService::instance()->inform(this, noRoomForMenuMessage());
        }
    }
    cellClickRow = row;
    cellClickCol = column;
    editingCell = false;
    updateButtons();
}

void menuWindow::menuList_Change()
{
    updateButtons();
    const QList<int> selected = m_menuList->selectedRows();
    // The recipes of one menu can be shown at a time. With none or several selected the list is
    // emptied through the null call, which also clears m_shownMenu.
    if (selected.size() == 1) {
        selectedMenu = menuOfRow(selected.first());
        showRecipesOf(selectedMenu);
    } else {
        showRecipesOf(nullptr);
    }
}

void menuWindow::menuList_DragReorderRows(int from, int to)
{
    Q_UNUSED(from);
    // The menu keeps its place among the other menus' rows; a row without a menu
    // (a new one left unnamed) takes no slot.
    const auto menu = menuOfRow(to);
    if (!menu || !menus())
        return;
    // The slot is the number of rows above that have a menu. The list has already moved the row,
    // so `to` is its final place: at row 3, below two menus and one unnamed row, the menu goes to
    // slot 2, not 3.
    int slot = 0;
    for (int row = 0; row < to; ++row)
        if (menuOfRow(row))
            ++slot;
    menus()->moveMenu(menus()->indexOf(menu.get()), slot);
    cellClickRow = to;
}

bool menuWindow::menuList_ConstructContextualMenu(QMenu &base)
{
    base.addAction(kNewMenu);
    // New Menu works without a selection; the other entries act on the selected menus and are left
    // out when there are none.
    if (m_menuList->selectedRowCount() > 0) {
        base.addAction(kDeleteMenu);
        addApplicationEntries(base, kCopyRecipes, kEMailRecipes);
    }
    return true;
}

bool menuWindow::menuList_ContextualMenuAction(const QString &itemText)
{
    if (same(itemText, kNewMenu))
        doNewMenu();
    else if (same(itemText, kDeleteMenu))
        doDeleteMenu();
    else
        runApplicationEntry(itemText);
    return true;
}

bool menuWindow::menuList_KeyDown(const QString &key)
{
    // Type-ahead is asked first, so the characters it takes do not reach the commands below. The
    // menus stand in the user's own order, and the search is therefore for a name that begins with
    // the typed text.
    if (TypeAheadSearch::takesPart(key)) {
        typeAhead(m_menuList, key, TypeAheadSearch::Match::BeginsWith);
        return false;
    }
    if (key.isEmpty())
        return false;
    switch (key.at(0).unicode()) {
    // Backspace, the one deleting key with a case here; recipeList_KeyDown takes Delete as well.
    case 8:
        deleteSelectedMenus();
        break;
    case 30:
    case 31: {
        // From the row the list moves from, within its rows; the list then moves its
        // selection there itself and shows that menu.
        const int from = m_menuList->currentIndex().isValid() ? m_menuList->currentIndex().row() : -1;
        // Up from row 0 gives -1 and down from the last row gives rowCount(). Both are stopped by
        // the test below, so the recipes on show stay as they are at either end.
        const int to = key.at(0).unicode() == 30 ? from - 1 : from + 1;
        if (from < 0 || to < 0 || to >= m_menuList->rowCount())
            break;
        cellClickRow = to;
        selectedMenu = menuOfRow(to);
        showRecipesOf(selectedMenu);
        break;
    }
    default:
        break;
    }
    return false;
}

void menuWindow::doNewMenu()
{
    // Asked before a row is added, so the user does not type a name that then finds no room.
    if (menus() && menus()->isFull()) {
        PromptService::instance()->inform(this, noRoomForMenuMessage());
        return;
    }
    // Must come before showRecipesOf(nullptr) and before the new row is selected: the write-back
    // needs the old selection, m_shownMenu and the rows, and these steps take them away.
    writeBackShownRecipes();
    showRecipesOf(nullptr);
    m_menuList->appendRow(QString());
    const int row = m_menuList->rowCount() - 1;
    m_menuList->selectOnlyRow(row);
    // Lowers editingCell, which sends the finished name to the branch of menuList_CellLostFocus
    // that creates a menu.
    menuList_CellGotFocus(row, 0);
    // Escape, or an edit ended without a name, takes the new row away again: no menu
    // was made.
    m_menuList->editNewRow(row);
}

void menuWindow::doDeleteMenu()
{
    deleteSelectedMenus();
}

void menuWindow::deleteSelectedMenus()
{
    const QList<int> selected = m_menuList->selectedRows();
    if (selected.isEmpty())
        return;
    {
        // Held back so that menuList_Change does not run between removals, on a selection that is
        // still shrinking; it is called once when the rows are gone.
        const QSignalBlocker quiet(m_menuList);
        // From the last row to the first, so the row numbers still to come stay right. With rows 1
        // and 3 selected, removing row 1 first would turn row 3 into row 2.
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            if (const auto menu = menuOfRow(*it))
                menus()->removeMenu(menu.get()); // menuOfRow answers only while theMenus holds it
            // The row goes even when it has no menu, so an unnamed row can be deleted too.
            m_menuList->removeRow(*it);
        }
    }
    menuList_Change();
}

// --- The recipes list ----------------------------------------------------------------------------------------------

void menuWindow::addRecipeButton_Action()
{
    doAddRecipes();
}

void menuWindow::removeRecipeButton_Action()
{
    doRemoveRecipes();
}

bool menuWindow::recipeList_CellClick(int row, int column)
{
    cellClickRow = row;
    cellClickCol = column;
    return false;
}

void menuWindow::recipeList_DoubleClick()
{
    const int row = m_recipeList->doubleClickedRow();
    if (row < 0 || row >= m_recipeList->rowCount())
        return;
    const QString title = MenuRecipeRows::titleOf(m_recipeList->cell(row, 0), m_recipeList->rowTag(row).toInt());
    // The book itself is asked here, not the lookup that decides which rows are grey. Without a
    // book the user gets the same message and no editor opens.
    if (!globals::theRecipes || globals::theRecipes->findRecipe(title) < 0) {
        PromptService::instance()->inform(this, RecipeCommands::notInBookMessage(title));
        return;
    }
    // The editor hand-over: an editor already open on the recipe comes to the front.
    RecipeCommands::openEditor(title);
}

void menuWindow::recipeList_Change()
{
    updateButtons();
}

bool menuWindow::recipeList_ConstructContextualMenu(QMenu &base)
{
    if (!selectedMenu)
        return false;
    // selectedMenu can outlast the selection, because menuList_Change keeps it when no row is
    // selected. This second test keeps Add Recipes from being offered for a menu that is no longer
    // chosen.
    if (m_menuList->selectedRowCount() == 0)
        return true;
    base.addAction(kAddRecipes);
    if (m_recipeList->selectedRowCount() > 0) {
        base.addAction(kRemoveRecipe);
        addApplicationEntries(base, kCopyRecipe, kEMailRecipe);
    }
    return true;
}

bool menuWindow::recipeList_ContextualMenuAction(const QString &itemText)
{
    if (same(itemText, kAddRecipes))
        doAddRecipes();
    else if (same(itemText, kRemoveRecipe))
        doRemoveRecipes();
    else
        runApplicationEntry(itemText);
    return true;
}

bool menuWindow::recipeList_KeyDown(const QString &key)
{
    if (TypeAheadSearch::takesPart(key)) {
        // The recipe rows are sorted by text, so a match by place in that order works here, unlike
        // in the menus list.
        typeAhead(m_recipeList, key, TypeAheadSearch::Match::AtOrAfter);
        return false;
    }
    if (!key.isEmpty() && (key.at(0).unicode() == 8 || key.at(0).unicode() == 127))
        doRemoveRecipes();
    return false;
}

void menuWindow::doAddRecipes()
{
    using namespace globals;
    if (!selectedMenu)
        return;
    // The chooser and this method share the globals addListRecipeQty and addListRecipes. The count
    // is set back before the chooser runs, and the titles are read once showModal has returned.
    addListRecipeQty = 0;
    recipeSelectWind::instance(this)->showModal();
    int notAdded = 0;
    bool added = false;
    // as_const keeps the loop from detaching, and so copying, the shared global list.
    for (const QString &title : std::as_const(addListRecipes)) {
        if (title.isEmpty())
            continue;
        // A refused title does not end the loop: the rest are still tried, and the refusals are
        // counted for a single message at the end.
        if (selectedMenu->add(title))
            added = true;
        else
            ++notAdded;
    }
    if (added)
        markMenusChanged();
    // Refilled even when nothing was added. The rows come from the menu again, so new titles
    // appear in their sorted place with their source and colour.
    showRecipesOf(selectedMenu);
    if (notAdded > 0)
        PromptService::instance()->inform(this, menuFullMessage(selectedMenu->getName(), notAdded));
}

void menuWindow::doRemoveRecipes()
{
    // The menu whose rows these are.
    if (!m_shownMenu)
        return;
    const QList<int> selected = m_recipeList->selectedRows();
    if (selected.isEmpty())
        return;
    {
        // As in deleteSelectedMenus, the signals are held and the rows go from last to first, with
        // one update at the end. No refill is needed, as the rows that stay are still in order.
        const QSignalBlocker quiet(m_recipeList);
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            // The title is read from the row, so it has to be taken out of the menu before the row
            // is removed.
            m_shownMenu->remove(
                MenuRecipeRows::titleOf(m_recipeList->cell(*it, 0), m_recipeList->rowTag(*it).toInt()));
            m_recipeList->removeRow(*it);
        }
    }
    markMenusChanged();
    recipeList_Change();
}

// --- Keys --------------------------------------------------------------------------------------------------------------

void menuWindow::typeAhead(MenuPlannerList *list, const QString &key, TypeAheadSearch::Match match)
{
    TickClock *clock = TickClock::instance();
    const int row = m_typeAhead.keyDown(key, clock->ticks(), list->rowCount(),
                                        [list](int r) { return list->cell(r, 0); }, match);
    // The old selection goes whether or not a row is found, so a key without a match does not
    // leave the earlier row looking like the answer.
    RecipeSelection::clearListBoxSelection(list);
    if (row >= 0) {
        list->selectOnlyRow(row);
        // Puts the row above the match at the top, so the match is seen with its neighbour: for
        // row 5 the list starts at row 4, and for row 0 at row 0.
        list->scrollRowToTop(qMax(0, row - 1));
    }
    // The clock is read a second time because selecting a menu refills the recipes list, and the
    // first reading does not include the time this took.
    m_typeAhead.keyHandled(clock->ticks());
}

void menuWindow::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press Done, the window's default button, when no control took
    // them; so does Escape, as in the other windows with a Done button (the planner has
    // no cancel: closing always keeps the menus). A name being edited takes Escape
    // itself and drops the edit.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // The modifiers count for Escape alone: Shift+Escape goes on to the base class, while Return
    // presses Done even with a modifier held. The keypad flag is masked out, so it does not make a
    // key count as modified.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || (event->key() == Qt::Key_Escape && plain)) {
        m_doneButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// --- Window events ---------------------------------------------------------------------------------------------------

void menuWindow::Event_Open()
{
    // Layout has already shown the backdrop with a fixed setting; here it follows the preference,
    // or stays on when there are no preferences.
    WindowBackdrop::show(centralWidget(), !globals::thePreferences || globals::thePreferences->useWindowColor);
    fillMenuList();
    AppServices::setWindowSize(AppBook::menuTop, AppBook::menuLeft, AppBook::menuHeight, AppBook::menuWidth, this);
    // The starting point for recordBounds, taken after the stored size and place have been
    // applied, so restoring them does not count as a change.
    m_knownBounds = geometry();
    // resizeWindowNeeded stays true until the window has been shown and has settled.
}

void menuWindow::Event_EnableMenuItems()
{
    const bool selection = m_menuList->selectedRowCount() > 0 || m_recipeList->selectedRowCount() > 0;
    MenuWindowStates::enable(MenuWindowStates::Window::Planner, selection);
}

void menuWindow::Event_Resized()
{
    recordBounds();
}

void menuWindow::Event_Moved()
{
    recordBounds();
}

void menuWindow::recordBounds()
{
    const QRect bounds = geometry();
    // While the window is opening, its bounds are noted but not stored. Equal bounds are ignored
    // because moves and resizes both end here: dragging the top left corner can cause both events,
    // and the book need be marked just once.
    if (resizeWindowNeeded || bounds == m_knownBounds) {
        m_knownBounds = bounds;
        return;
    }
    m_knownBounds = bounds;
    AppBook::menuTop = bounds.top();
    AppBook::menuLeft = bounds.left();
    AppBook::menuHeight = bounds.height();
    AppBook::menuWidth = bounds.width();
    // The planner's bounds are saved with the book.
    if (globals::theRecipes)
        globals::theRecipes->hasBeenChanged();
}

void menuWindow::finishOpening()
{
    // From now on a move or resize is stored. Taking the bounds first as known means the place
    // where the window settled is not itself written to the book.
    resizeWindowNeeded = false;
    m_knownBounds = geometry();
}

void menuWindow::updateButtons()
{
    // One selected menu or several enable these two buttons alike; the remove button for recipes
    // depends on the recipes list alone.
    const bool menuSelected = m_menuList->selectedRowCount() > 0;
    m_removeMenuButton->setEnabled(menuSelected);
    m_addRecipeButton->setEnabled(menuSelected);
    m_removeRecipeButton->setEnabled(m_recipeList->selectedRowCount() > 0);
}

QString menuWindow::noRoomForMenuMessage()
{
    return QStringLiteral("Sorry, there is no room for another menu: %1 menus is the most Cardovelle keeps. "
                          "Delete a menu you no longer need, then try again.")
        .arg(menuList::kSlots);
}

QString menuWindow::menuFullMessage(const QString &menuName, int notAdded)
{
    // The name is put in last on purpose. Each arg() call replaces the lowest numbered marker
    // left, so a menu called "%2" inserted earlier would have its own text replaced by the number
    // that follows.
    return QStringLiteral("Sorry, a menu holds at most %1 recipes: %2 of the recipes you chose could not be added "
                          "to the menu \"%3\".")
        .arg(menuClass::kSlots)
        .arg(notAdded)
        .arg(menuName);
}

// --- Qt events ---------------------------------------------------------------------------------------------------------

void menuWindow::closeEvent(QCloseEvent *event)
{
    // The base class goes first, since the event may be refused; in that case the window stays
    // open and registered.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted() || m_closed)
        return;
    // A window can get more than one close event. The flag lets the steps below run once, so the
    // main window is not brought up a second time.
    m_closed = true;
    // Gone for the shared instance at once; the next request makes a new planner.
    WindowRegistry &registry = WindowRegistry::instance();
    // Done before openWindows() is read below, so this window, which may still be visible, does
    // not count as one that remains.
    registry.unregisterWindow(this);
    // With nothing else open the program would show no window at all; while quitting
    // every window is meant to go.
    if (AppServices::isQuitting())
        return;
    for (QWidget *window : registry.openWindows())
        if (window->isVisible())
            return;
    // Reached when no other registered window is visible. There may be no main window to show,
    // hence the test.
    if (QWidget *main = AppServices::sharedWindow(AppServices::mainWindowClass)) {
        main->show();
        registry.bringToFront(main);
    }
}

void menuWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void menuWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void menuWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again when the window is hidden and shown, but it settles just once. The
    // timer is tied to this window, so closing and deleting it within the 400 ms drops the call.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(kOpeningSettleMs, this, [this] { finishOpening(); });
    }
}
