/*
 * Builds the application's six menus from tables and keeps one shared set of actions that the
 * windows' menu bars display. instance() creates the object on first use; its constructor runs the
 * table methods, and buildMenu turns each row into an action or a submenu and records it in
 * m_items, with m_index and m_byShortcut for lookup. A triggered command is announced through
 * itemTriggered with its name, so this code decides nothing about what a command does. Enabled
 * states are set and read by the same names.
 */
#include "theMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtDebug>

// One row of a menu's table. `holder` names the submenu holder a member hangs in.
// "Cmd" on the keyboard of the original design is Ctrl here.
struct theMenuBar::Row {
    const char *name;
    const char *caption;  // "-" makes a separator
    const char *shortcut; // Qt's portable text; nullptr for none
    // Copied into the item's record only; buildMenu does not enable or disable the action by it.
    bool autoEnable;
    ItemKind kind;
    // Must name a Submenu row that stands earlier in the same table, since the holder is looked up
    // while the member is being added. Rows that hang directly in the menu leave it out.
    const char *holder = nullptr;
};

namespace {
using K = theMenuBar::ItemKind;
// Short names for the autoEnable column, to keep the tables narrow.
constexpr bool on = true;
constexpr bool off = false;

// The QPointer turns null when the bar is destroyed, so a later instance() call builds a new bar
// instead of returning a dangling one.
QPointer<theMenuBar> &slot()
{
    static QPointer<theMenuBar> s;
    return s;
}

// Windows reach these menus through the platform's menu source, built on first use.
[[maybe_unused]] const bool registeredAsMenuSource = [] {
    // Runs while the program's static objects are set up, before widgets may be made. It therefore
    // stores just a function; the menus are built when that function is first called.
    MenuSource::setProvider([]() -> MenuSource * { return &theMenuBar::instance(); });
    return true;
}();
} // namespace

theMenuBar &theMenuBar::instance()
{
    QPointer<theMenuBar> &s = slot();
    if (!s) {
        // Stored only once the build has finished, so a failed build leaves the slot
        // empty and the next call starts afresh.
        auto *bar = new theMenuBar;
        // The application object owns the bar from here on. It has to exist before the first call
        // in any case, because the menus are widgets.
        bar->setParent(QCoreApplication::instance());
        s = bar;
    }
    return *s;
}

// The order of these calls is the order of the menus on the bar, since menus() walks m_items from
// the front. It also settles which item a name used twice refers to: the one built first.
theMenuBar::theMenuBar()
{
    setObjectName(QStringLiteral("theMenuBar"));
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

// Submenus are in this list beside the top menus. The other actions are children of this object
// and go with it afterwards, in the QObject destructor.
theMenuBar::~theMenuBar()
{
    // The menus are top-level widgets without a parent; the menu-bar widgets of the
    // windows only show them.
    qDeleteAll(m_ownedMenus);
}

void theMenuBar::Untitled0()
{
    // K::Quit, like K::Preferences and K::ApplicationMenu in the other tables, is recorded with
    // the item, but buildMenu makes such a row just as it makes a Plain one.
    buildMenu("FileMenu", "&File", {
        { "FileNewRecipeBook", "New Recipe Book...", nullptr, on, K::Plain },
        { "FileOpenRecipeBook", "Open Recipe Book...", "Ctrl+O", on, K::Plain },
        { "FileClose", "Close", "Ctrl+W", off, K::Plain },
        { "UntitledMenu6", "-", nullptr, on, K::Separator },
        { "FileImportRecipes", "Import Recipe Book...", nullptr, on, K::Plain },
        { "FileExportRecipes", "Export Selected Recipes...", nullptr, off, K::Plain },
        { "UntitledMenu5", "-", nullptr, on, K::Separator },
        { "FilePageSetup", "Page Setup...", nullptr, on, K::Plain },
        { "FilePrint", "Print...", "Ctrl+P", off, K::Plain },
        { "FileQuit", "Quit", "Ctrl+Q", on, K::Quit },
    });
}

void theMenuBar::Untitled1()
{
    // Rows that name EditCopySpecial go into that submenu, so in the Edit menu itself Paste
    // follows directly after Copy Special.
    buildMenu("EditMenu", "&Edit", {
        { "EditUndo", "Undo", "Ctrl+Z", on, K::Plain },
        { "EditRedo", "Redo", "Ctrl+Shift+Z", on, K::Plain },
        { "UntitledMenu4", "-", nullptr, on, K::Separator },
        { "EditCut", "Cut", "Ctrl+X", on, K::Plain },
        { "EditCopy", "Copy", "Ctrl+C", on, K::Plain },
        { "EditCopySpecial", "Copy Special", nullptr, on, K::Submenu },
        { "CopySpecialCopyRecipe", "Copy Recipe", nullptr, on, K::Plain, "EditCopySpecial" },
        { "CopySpecialCopyIngredients", "Copy Ingredients", nullptr, on, K::Plain, "EditCopySpecial" },
        { "UntitledMenu13", "", nullptr, on, K::Plain, "EditCopySpecial" },
        { "EditPaste", "Paste", "Ctrl+V", on, K::Plain },
        { "EditClear", "Clear", nullptr, on, K::Plain },
        { "UntitledMenu3", "-", nullptr, on, K::Separator },
        { "EditSelectAll", "Select All", "Ctrl+A", on, K::Plain },
        { "UntitledMenu2", "-", nullptr, on, K::Separator },
        { "EditFind", "Find...", "Ctrl+F", on, K::Plain },
        { "EditFindAgain", "Find Again", "Ctrl+G", on, K::Plain },
        { "EditFindDeletedIngredients", "Find Deleted Ingredients", nullptr, on, K::Plain },
        { "EditPreferences", "Preferences...", "Ctrl+,", on, K::Preferences },
        { "UntitledSeparator1", "-", nullptr, on, K::Separator },
        { "EditSetasMainIngredient", "Set as Main Ingredient", nullptr, on, K::Plain },
    });
}

void theMenuBar::Untitled2()
{
    buildMenu("RecipesMenu", "&Recipes", {
        { "RecipesNewRecipe", "New Recipe", "Ctrl+N", off, K::Plain },
        { "RecipesEditRecipe", "Edit Recipe", "Ctrl+E", off, K::Plain },
        { "RecipesViewRecipe", "View Recipe", "Ctrl+R", on, K::Plain },
        { "RecipeseMailRecipe", "e-Mail Recipe", nullptr, on, K::Plain },
        { "RecipesSpeech", "Speech", nullptr, on, K::Submenu },
        { "SpeechSpeakRecipe", "Speak Recipe", nullptr, on, K::Plain, "RecipesSpeech" },
        { "SpeechSpeakIngredients", "Speak Ingredients", nullptr, on, K::Plain, "RecipesSpeech" },
        { "SpeechStopSpeaking", "Stop Speaking", nullptr, on, K::Plain, "RecipesSpeech" },
        { "UntitledSeparator0", "-", nullptr, on, K::Separator },
        { "RecipesDeleteRecipe", "Delete Recipe", "Ctrl+D", off, K::Plain },
        { "UntitledMenu1", "-", nullptr, on, K::Separator },
        { "RecipesAddaPhoto", "Add a Photo...", nullptr, off, K::Plain },
        { "RecipesReducePhotoSize", "Reduce Photo Size", nullptr, on, K::Plain },
        { "RecipesRemovePhoto", "Remove Photo", nullptr, off, K::Plain },
        { "UntitledItem", "-", nullptr, on, K::Separator },
        { "RecipesEditIngredientNotes", "Edit Ingredient Notes...", nullptr, on, K::Plain },
        { "UntitledSeparator4", "-", nullptr, on, K::Separator },
        { "RecipesMyTopRatedRecipes", "My Top Rated Recipes", nullptr, on, K::Plain },
        { "RecipesMyUntriedRecipes", "My Untried Recipes", nullptr, on, K::Plain },
        { "UntitledSeparator3", "-", nullptr, on, K::Separator },
        { "RecipesimportAssistant", "Import Assistant", "Ctrl+I", on, K::Plain },
        { "UntitledSeparator2", "-", nullptr, on, K::Separator },
        { "RecipesRecipeIndex", "Recipe Index", nullptr, on, K::Plain },
        { "RecipesManageMenus", "Manage Menus", "Ctrl+M", on, K::Plain },
        { "RecipesShowShortcutsWindow", "Shortcuts Window", nullptr, on, K::Plain },
    });
}

void theMenuBar::Untitled3()
{
    // UntitledItem is also a row of the Recipes table, which is built earlier. Looking the name up
    // gives the Recipes separator, not this one.
    buildMenu("ShoppingListsMenu", "&Shopping Lists", {
        { "ShoppingListsCreateShoppingList", "Create Shopping List", "Ctrl+L", on, K::Plain },
        { "ShoppingListsExportShoppingList", "Export Shopping List...", nullptr, off, K::Plain },
        { "UntitledItem", "-", nullptr, on, K::Separator },
        { "ShoppingListsAddItemstoList", "Additional Shopping List Items", nullptr, on, K::Plain },
    });
}

// The Shopping Lists menu is ShoppingListsMenu, one letter longer. Mixing up the two names finds
// the wrong menu rather than none.
void theMenuBar::Untitled4()
{
    // The Dictionaries menu carries the name ShoppingListMenu; windows look it up so.
    buildMenu("ShoppingListMenu", "&Dictionaries", {
        { "DictionariesIngredientsDictionary", "Ingredients Dictionary", nullptr, on, K::Plain },
        { "DictionariesMeasurementsDictionary", "Measurements Dictionary", nullptr, on, K::Plain },
        { "DictionariesPreparationsDictionary", "Preparation Methods Dictionary", nullptr, on, K::Plain },
    });
}

void theMenuBar::Untitled5()
{
    buildMenu("HelpMenu", "&Help", {
        { "HelpCardovelleHelp", "Cardovelle User Guide", nullptr, on, K::Plain },
        { "AppleAboutCardovelle", "About Cardovelle...", nullptr, on, K::ApplicationMenu },
        { "UntitledSeparator", "-", nullptr, on, K::Separator },
        { "HelpMeasurementConversion", "Show Measurement Conversions", nullptr, on, K::Plain },
    });
}

QMenu *theMenuBar::parentMenu(const QString &menuName, const QString &holderName) const
{
    // Found afresh by name among the bar's menus, then among that menu's direct items.
    QMenu *parent = nullptr;
    for (const Item &it : m_items)
        if (it.kind == K::Menu && it.name == menuName)
            parent = it.menu;
    if (!parent || holderName.isEmpty())
        return parent;
    // Searches the actions by object name, which buildMenu sets as it finishes each row. An action
    // of that name without a submenu gives nullptr, as does a holder not yet added.
    for (QAction *child : parent->actions())
        if (child->objectName() == holderName)
            return child->menu();
    return nullptr;
}

// Records the menu itself first and then its rows in table order. The menu has to be in m_items
// before the first row, because parentMenu looks for it there.
void theMenuBar::buildMenu(const char *menuName, const char *caption, const QList<Row> &rows)
{
    const QString name = QString::fromLatin1(menuName);
    auto *menu = new QMenu(QString::fromUtf8(caption));
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setMenuRole(QAction::NoRole);
    m_ownedMenus.append(menu);
    connect(menu, &QMenu::aboutToShow, this, &theMenuBar::menuAboutToShow);

    // Positions count from 1: with File and Edit already recorded, Recipes becomes menu 3.
    int menuCount = 0;
    for (const Item &it : std::as_const(m_items))
        if (it.kind == K::Menu)
            ++menuCount;
    m_items.append({ menu->menuAction(), name, K::Menu, true, QString(), menuCount + 1, menu });
    m_index.insert(name, m_items.size() - 1);

    for (const Row &row : rows) {
        const QString itemName = QString::fromLatin1(row.name);
        const QString holder = row.holder ? QString::fromLatin1(row.holder) : QString();
        QMenu *parent = parentMenu(name, holder);
        // The check is gone in builds without assertions, where a misspelled or late holder would
        // lead to a null pointer below.
        Q_ASSERT(parent);

        QAction *action = nullptr;
        QMenu *submenu = nullptr;
        if (row.kind == K::Submenu) {
            submenu = new QMenu(QString::fromUtf8(row.caption));
            submenu->setObjectName(itemName);
            m_ownedMenus.append(submenu);
            connect(submenu, &QMenu::aboutToShow, this, &theMenuBar::menuAboutToShow);
            // A submenu's action belongs to the submenu, unlike the actions made below, which are
            // children of the bar. It emits no itemTriggered, because it only opens the submenu.
            action = submenu->menuAction();
            parent->addMenu(submenu);
        } else {
            action = new QAction(this);
            if (row.kind == K::Separator) {
                action->setSeparator(true);
            } else {
                action->setText(QString::fromUtf8(row.caption));
                if (row.shortcut) {
                    action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut),
                                                     QKeySequence::PortableText));
                    // itemForShortcut gives one action for a key combination, so a shortcut must
                    // be unique across all the tables.
                    m_byShortcut.insert(action->shortcut()[0].toCombined(), action);
                }
                // The name is captured by value, since the connection outlives this pass of the
                // loop.
                connect(action, &QAction::triggered, this,
                        [this, itemName] { emit itemTriggered(itemName); });
            }
            parent->addAction(action);
        }
        action->setObjectName(itemName);
        // Linux has no application menu: About, Preferences and Quit stay where the
        // table declares them, so no item may be moved by its role.
        action->setMenuRole(QAction::NoRole);
        action->setVisible(true);

        // The position is the parent's action count after adding, so it starts at 1 and separators
        // count. Copy Special is 6 in the Edit menu and Paste is 7, because the rows between them
        // are counted in the submenu. The last field is null except for a submenu.
        m_items.append({ action, itemName, row.kind, row.autoEnable,
                         holder.isEmpty() ? name : holder,
                         int(parent->actions().size()), submenu });
        // The first item of a name keeps the index entry. A later one of the same name is recorded
        // in m_items but cannot be looked up by name.
        if (!m_index.contains(itemName))
            m_index.insert(itemName, m_items.size() - 1);
    }
}

// The pointer leads into m_items, so it must not be kept across a call that appends to that list.
const theMenuBar::Item *theMenuBar::itemInfo(const QString &name) const
{
    const auto it = m_index.constFind(name);
    return it == m_index.cend() ? nullptr : &m_items.at(*it);
}

QAction *theMenuBar::item(const QString &name) const
{
    const Item *info = itemInfo(name);
    return info ? info->action : nullptr;
}

QList<QMenu *> theMenuBar::menus() const
{
    QList<QMenu *> result;
    for (const Item &it : m_items)
        if (it.kind == K::Menu)
            result.append(it.menu);
    return result;
}

// Works for submenu holders as well as top menus; a plain item or an unknown name gives nullptr.
QMenu *theMenuBar::menu(const QString &name) const
{
    const Item *info = itemInfo(name);
    return info ? info->menu : nullptr;
}

QMenuBar *theMenuBar::createMenuBar(QWidget *parent) const
{
    auto *bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("theMenuBar"));
    // A desktop-wide native menu bar ties each menu to one bar; these menus stand on
    // the bar of every document window.
    bar->setNativeMenuBar(false);
    // Every bar shows the same QMenu objects, so enabling or disabling an item shows in all
    // windows at once. The new bar belongs to `parent`, the menus do not.
    for (QMenu *m : menus())
        bar->addMenu(m);
    return bar;
}

// Gives the actions that can be triggered as commands, in table order and whether enabled or not.
// Menus, submenu holders and separators are left out.
QList<QAction *> theMenuBar::commandActions() const
{
    QList<QAction *> result;
    for (const Item &it : m_items)
        if (it.kind != K::Menu && it.kind != K::Separator && it.kind != K::Submenu)
            result.append(it.action);
    return result;
}

QAction *theMenuBar::itemForShortcut(const QKeySequence &shortcut) const
{
    // Only single key combinations are indexed. The test also keeps an empty sequence from being
    // read at position 0.
    if (shortcut.count() != 1)
        return nullptr;
    return m_byShortcut.value(shortcut[0].toCombined(), nullptr);
}

// An unknown name is logged and skipped, so one wrong entry in a window's list does not stop the
// others from being applied.
void theMenuBar::setItemEnabled(const QString &name, bool enabled)
{
    QAction *action = item(name);
    if (!action) {
        qWarning("Menu item %s does not exist", qPrintable(name));
        return;
    }
    action->setEnabled(enabled);
}

// The hash has no fixed order, which does no harm because each entry sets its own item. Items not
// named keep their state.
void theMenuBar::applyEnabledStates(const QHash<QString, bool> &states)
{
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        setItemEnabled(it.key(), it.value());
}

QHash<QString, bool> theMenuBar::enabledStates() const
{
    QHash<QString, bool> states;
    // For a name used twice the first item counts, the same one that setItemEnabled reaches, so
    // the result can be handed back to applyEnabledStates to restore the states. Menus and
    // separators are included.
    for (const Item &it : m_items)
        if (!states.contains(it.name))
            states.insert(it.name, it.action->isEnabled());
    return states;
}
