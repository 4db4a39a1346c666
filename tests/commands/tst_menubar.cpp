/*
 * Holds the shared menu bar to a written-out table of its items, giving name, parent, place,
 * caption, shortcut, auto-enable flag and kind. The table is in tree order, so a row's index is
 * also the index into the bar's item list, and a data-driven test compares the two one by one.
 * Other tests look at what the windows get from the bar (the same actions on each QMenuBar, Alt
 * keys, captions that change everywhere at once) and at the lookups by name, by shortcut and
 * through MenuLookup. The bar is one instance that lives across all the tests, so a test that
 * alters a caption or an item's enabled state puts it back before it ends.
 */
#include "AppTestMain.h"

#include "commands/MenuLookup.h"
#include "commands/theMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

using Kind = theMenuBar::ItemKind;
// Makes the kind known to Qt's metatype system, through which a data column passes its values. It
// stands at global scope, outside the unnamed namespace, because the macro specialises a template
// of Qt's.
Q_DECLARE_METATYPE(theMenuBar::ItemKind)

namespace {
// One row for each menu, submenu, separator and ordinary item. Rows must stay in tree order, a
// submenu's members directly after their holder, because everyItem() matches a row to an item by
// index.
struct Expected {
    const char *parent; // the menu or submenu holder; nullptr for a menu
    // Counts from 1 within the parent, separators included, so the place in the parent's actions()
    // is one less: EditPaste at 7 is found at index 6. For a menu it counts along the bar.
    int position;
    const char *name;
    // "-" marks a separator, as shownCaption() reports it. An empty caption is something else: the
    // last item of Copy Special has one and is still of the plain kind.
    const char *caption;
    // Written in Qt's portable form; an empty string means that the item has no shortcut.
    const char *shortcut;
    bool autoEnable;
    Kind kind;
};

// Short names keep the table's rows readable. The kinds that occur just once, Quit, Preferences
// and ApplicationMenu, are written out in their rows.
constexpr bool on = true, off = false;
constexpr Kind P = Kind::Plain, S = Kind::Separator, M = Kind::Menu, H = Kind::Submenu;

// The whole bar, in tree order.
const Expected bar[] = {
    { nullptr, 1, "FileMenu", "&File", "", on, M },
    { "FileMenu", 1, "FileNewRecipeBook", "New Recipe Book...", "", on, P },
    { "FileMenu", 2, "FileOpenRecipeBook", "Open Recipe Book...", "Ctrl+O", on, P },
    { "FileMenu", 3, "FileClose", "Close", "Ctrl+W", off, P },
    { "FileMenu", 4, "UntitledMenu6", "-", "", on, S },
    { "FileMenu", 5, "FileImportRecipes", "Import Recipe Book...", "", on, P },
    { "FileMenu", 6, "FileExportRecipes", "Export Selected Recipes...", "", off, P },
    { "FileMenu", 7, "UntitledMenu5", "-", "", on, S },
    { "FileMenu", 8, "FilePageSetup", "Page Setup...", "", on, P },
    { "FileMenu", 9, "FilePrint", "Print...", "Ctrl+P", off, P },
    { "FileMenu", 10, "FileQuit", "Quit", "Ctrl+Q", on, Kind::Quit },

    { nullptr, 2, "EditMenu", "&Edit", "", on, M },
    { "EditMenu", 1, "EditUndo", "Undo", "Ctrl+Z", on, P },
    { "EditMenu", 2, "EditRedo", "Redo", "Ctrl+Shift+Z", on, P },
    { "EditMenu", 3, "UntitledMenu4", "-", "", on, S },
    { "EditMenu", 4, "EditCut", "Cut", "Ctrl+X", on, P },
    { "EditMenu", 5, "EditCopy", "Copy", "Ctrl+C", on, P },
    { "EditMenu", 6, "EditCopySpecial", "Copy Special", "", on, H },
    { "EditCopySpecial", 1, "CopySpecialCopyRecipe", "Copy Recipe", "", on, P },
    { "EditCopySpecial", 2, "CopySpecialCopyIngredients", "Copy Ingredients", "", on, P },
    { "EditCopySpecial", 3, "UntitledMenu13", "", "", on, P },
    { "EditMenu", 7, "EditPaste", "Paste", "Ctrl+V", on, P },
    { "EditMenu", 8, "EditClear", "Clear", "", on, P },
    { "EditMenu", 9, "UntitledMenu3", "-", "", on, S },
    { "EditMenu", 10, "EditSelectAll", "Select All", "Ctrl+A", on, P },
    { "EditMenu", 11, "UntitledMenu2", "-", "", on, S },
    { "EditMenu", 12, "EditFind", "Find...", "Ctrl+F", on, P },
    { "EditMenu", 13, "EditFindAgain", "Find Again", "Ctrl+G", on, P },
    { "EditMenu", 14, "EditFindDeletedIngredients", "Find Deleted Ingredients", "", on, P },
    { "EditMenu", 15, "EditPreferences", "Preferences...", "Ctrl+,", on, Kind::Preferences },
    { "EditMenu", 16, "UntitledSeparator1", "-", "", on, S },
    { "EditMenu", 17, "EditSetasMainIngredient", "Set as Main Ingredient", "", on, P },

    { nullptr, 3, "RecipesMenu", "&Recipes", "", on, M },
    { "RecipesMenu", 1, "RecipesNewRecipe", "New Recipe", "Ctrl+N", off, P },
    { "RecipesMenu", 2, "RecipesEditRecipe", "Edit Recipe", "Ctrl+E", off, P },
    { "RecipesMenu", 3, "RecipesViewRecipe", "View Recipe", "Ctrl+R", on, P },
    { "RecipesMenu", 4, "RecipeseMailRecipe", "e-Mail Recipe", "", on, P },
    { "RecipesMenu", 5, "RecipesSpeech", "Speech", "", on, H },
    { "RecipesSpeech", 1, "SpeechSpeakRecipe", "Speak Recipe", "", on, P },
    { "RecipesSpeech", 2, "SpeechSpeakIngredients", "Speak Ingredients", "", on, P },
    { "RecipesSpeech", 3, "SpeechStopSpeaking", "Stop Speaking", "", on, P },
    { "RecipesMenu", 6, "UntitledSeparator0", "-", "", on, S },
    { "RecipesMenu", 7, "RecipesDeleteRecipe", "Delete Recipe", "Ctrl+D", off, P },
    { "RecipesMenu", 8, "UntitledMenu1", "-", "", on, S },
    { "RecipesMenu", 9, "RecipesAddaPhoto", "Add a Photo...", "", off, P },
    { "RecipesMenu", 10, "RecipesReducePhotoSize", "Reduce Photo Size", "", on, P },
    { "RecipesMenu", 11, "RecipesRemovePhoto", "Remove Photo", "", off, P },
    { "RecipesMenu", 12, "UntitledItem", "-", "", on, S },
    { "RecipesMenu", 13, "RecipesEditIngredientNotes", "Edit Ingredient Notes...", "", on, P },
    { "RecipesMenu", 14, "UntitledSeparator4", "-", "", on, S },
    { "RecipesMenu", 15, "RecipesMyTopRatedRecipes", "My Top Rated Recipes", "", on, P },
    { "RecipesMenu", 16, "RecipesMyUntriedRecipes", "My Untried Recipes", "", on, P },
    { "RecipesMenu", 17, "UntitledSeparator3", "-", "", on, S },
    { "RecipesMenu", 18, "RecipesimportAssistant", "Import Assistant", "Ctrl+I", on, P },
    { "RecipesMenu", 19, "UntitledSeparator2", "-", "", on, S },
    { "RecipesMenu", 20, "RecipesRecipeIndex", "Recipe Index", "", on, P },
    { "RecipesMenu", 21, "RecipesManageMenus", "Manage Menus", "Ctrl+M", on, P },
    { "RecipesMenu", 22, "RecipesShowShortcutsWindow", "Shortcuts Window", "", on, P },

    { nullptr, 4, "ShoppingListsMenu", "&Shopping Lists", "", on, M },
    { "ShoppingListsMenu", 1, "ShoppingListsCreateShoppingList", "Create Shopping List", "Ctrl+L", on, P },
    { "ShoppingListsMenu", 2, "ShoppingListsExportShoppingList", "Export Shopping List...", "", off, P },
    { "ShoppingListsMenu", 3, "UntitledItem", "-", "", on, S },
    { "ShoppingListsMenu", 4, "ShoppingListsAddItemstoList", "Additional Shopping List Items", "", on, P },

    { nullptr, 5, "ShoppingListMenu", "&Dictionaries", "", on, M },
    { "ShoppingListMenu", 1, "DictionariesIngredientsDictionary", "Ingredients Dictionary", "", on, P },
    { "ShoppingListMenu", 2, "DictionariesMeasurementsDictionary", "Measurements Dictionary", "", on, P },
    { "ShoppingListMenu", 3, "DictionariesPreparationsDictionary", "Preparation Methods Dictionary", "", on, P },

    { nullptr, 6, "HelpMenu", "&Help", "", on, M },
    { "HelpMenu", 1, "HelpCardovelleHelp", "Cardovelle User Guide", "", on, P },
    { "HelpMenu", 2, "AppleAboutCardovelle", "About Cardovelle...", "", on, Kind::ApplicationMenu },
    { "HelpMenu", 3, "UntitledSeparator", "-", "", on, S },
    { "HelpMenu", 4, "HelpMeasurementConversion", "Show Measurement Conversions", "", on, P },
};
// Follows the table when rows are added or removed. The other expected totals (6 menus, 20
// shortcuts, 71 distinct names) are plain numbers in the tests and have to be changed by hand.
constexpr int barSize = int(std::size(bar));

// A separator is reported as "-" whatever text its action holds, so that it can be compared with
// the table's caption.
QString shownCaption(const QAction *a)
{
    return a->isSeparator() ? QStringLiteral("-") : a->text();
}

// The 43 named lookups, by the name each must return.
const QList<QPair<const char *, QAction *(*)()>> namedLookups = {
    { "FileNewRecipeBook", MenuLookup::FileNewRecipeBook },
    { "FileOpenRecipeBook", MenuLookup::FileOpenRecipeBook },
    { "FileClose", MenuLookup::FileClose },
    { "FileImportRecipes", MenuLookup::FileImportRecipes },
    { "FileExportRecipes", MenuLookup::FileExportRecipes },
    { "FilePageSetup", MenuLookup::FilePageSetup },
    { "FilePrint", MenuLookup::FilePrint },
    { "EditUndo", MenuLookup::EditUndo },
    { "EditCut", MenuLookup::EditCut },
    { "EditCopy", MenuLookup::EditCopy },
    { "EditCopySpecial", MenuLookup::EditCopySpecial },
    { "CopySpecialCopyRecipe", MenuLookup::CopySpecialCopyRecipe },
    { "CopySpecialCopyIngredients", MenuLookup::CopySpecialCopyIngredients },
    { "EditPaste", MenuLookup::EditPaste },
    { "EditClear", MenuLookup::EditClear },
    { "EditSelectAll", MenuLookup::EditSelectAll },
    { "EditFind", MenuLookup::EditFind },
    { "EditFindAgain", MenuLookup::EditFindAgain },
    { "EditFindDeletedIngredients", MenuLookup::EditFindDeletedIngredients },
    { "EditPreferences", MenuLookup::EditPreferences },
    { "EditSetasMainIngredient", MenuLookup::EditSetasMainIngredient },
    { "RecipesNewRecipe", MenuLookup::RecipesNewRecipe },
    { "RecipesEditRecipe", MenuLookup::RecipesEditRecipe },
    { "RecipesViewRecipe", MenuLookup::RecipesViewRecipe },
    { "RecipeseMailRecipe", MenuLookup::RecipeseMailRecipe },
    { "RecipesSpeech", MenuLookup::RecipesSpeech },
    { "SpeechSpeakRecipe", MenuLookup::SpeechSpeakRecipe },
    { "SpeechSpeakIngredients", MenuLookup::SpeechSpeakIngredients },
    { "SpeechStopSpeaking", MenuLookup::SpeechStopSpeaking },
    { "RecipesDeleteRecipe", MenuLookup::RecipesDeleteRecipe },
    { "RecipesAddaPhoto", MenuLookup::RecipesAddaPhoto },
    { "RecipesReducePhotoSize", MenuLookup::RecipesReducePhotoSize },
    { "RecipesRemovePhoto", MenuLookup::RecipesRemovePhoto },
    { "RecipesMyTopRatedRecipes", MenuLookup::RecipesMyTopRatedRecipes },
    { "RecipesMyUntriedRecipes", MenuLookup::RecipesMyUntriedRecipes },
    { "RecipesimportAssistant", MenuLookup::RecipesimportAssistant },
    { "RecipesRecipeIndex", MenuLookup::RecipesRecipeIndex },
    { "RecipesManageMenus", MenuLookup::RecipesManageMenus },
    { "RecipesShowShortcutsWindow", MenuLookup::RecipesShowShortcutsWindow },
    { "ShoppingListsCreateShoppingList", MenuLookup::ShoppingListsCreateShoppingList },
    { "ShoppingListsExportShoppingList", MenuLookup::ShoppingListsExportShoppingList },
    { "ShoppingListsAddItemstoList", MenuLookup::ShoppingListsAddItemstoList },
    { "HelpMeasurementConversion", MenuLookup::HelpMeasurementConversion },
};
} // namespace

// There is no init() or cleanup() here, so whatever a slot leaves changed on the shared bar is met
// by the slots that run after it, in the order declared.
class tst_menubar : public QObject
{
    Q_OBJECT
private slots:
    void oneSharedInstance();
    void everyItem_data();
    void everyItem();
    void theMenusStandOnEveryWindowsBarInOrder();
    void everyMenuOpensWithAnAltKeyOfItsOwn();
    void shortcutsAreTwentyAndDistinct();
    void namesAreUniqueButForOneSeparatorName();
    void itemsFoundByNameAtAnyDepth();
    void lookups_data();
    void lookups();
    void aMissingItemIsAFaultButNotACrash();
    void captionSetThroughOneWindowShowsInAll();
    void itemsStayInTheMenusThatDeclareThem();
};

void tst_menubar::oneSharedInstance()
{
    theMenuBar &first = theMenuBar::instance();
    // Compares addresses: two separate bars with equal contents would fail.
    QCOMPARE(&theMenuBar::instance(), &first);
    QCOMPARE(first.menus().size(), 6);
    // The item list is flat and counts menus, separators and submenu members along with the
    // ordinary items, 72 in all.
    QCOMPARE(first.items().size(), barSize);
}

void tst_menubar::everyItem_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("autoEnable");
    QTest::addColumn<theMenuBar::ItemKind>("kind");
    // The index travels with the row because a name cannot identify it: UntitledItem stands in two
    // menus.
    for (int i = 0; i < barSize; ++i) {
        const Expected &e = bar[i];
        // The number keeps the tags distinct, as in "47 UntitledItem" and "61 UntitledItem". A
        // menu's null parent is stored as an empty string, which everyItem() takes as the sign of
        // a top-level menu.
        QTest::addRow("%d %s", i, e.name)
            << i << QString::fromLatin1(e.parent ? e.parent : "") << e.position
            << QString::fromLatin1(e.name) << QString::fromLatin1(e.caption)
            << QString::fromLatin1(e.shortcut) << e.autoEnable << e.kind;
    }
}

void tst_menubar::everyItem()
{
    QFETCH(int, index);
    QFETCH(QString, parent);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, autoEnable);
    QFETCH(theMenuBar::ItemKind, kind);

    const theMenuBar &menuBar = theMenuBar::instance();
    // Comes before at(index), which must not be called with an index out of range; a failed
    // QCOMPARE leaves the function here.
    QCOMPARE(menuBar.items().size(), barSize);
    const theMenuBar::Item &item = menuBar.items().at(index);
    QCOMPARE(item.name, name);
    QCOMPARE(item.action->objectName(), name);
    QCOMPARE(item.kind, kind);
    QCOMPARE(item.autoEnable, autoEnable);
    QCOMPARE(item.parentName, parent);
    QCOMPARE(item.position, position);
    QCOMPARE(shownCaption(item.action), caption);
    // The table's text is read as portable text, so the comparison does not depend on how a
    // platform displays its keys. An empty string gives an empty sequence, which equals that of an
    // action without a shortcut.
    QCOMPARE(item.action->shortcut(), QKeySequence(shortcut, QKeySequence::PortableText));
    QVERIFY(item.action->isVisible());
    QCOMPARE(item.action->isSeparator(), kind == Kind::Separator);
    // Without NoRole, Qt may move items such as Quit, Preferences and About into the application
    // menu on macOS, and they would leave the place the table gives them.
    QCOMPARE(item.action->menuRole(), QAction::NoRole);

    // Where the item really stands in the menus the windows show.
    if (parent.isEmpty()) {
        // A menu is represented by the action that opens it. Position 2, the Edit menu, is
        // menus().at(1).
        QCOMPARE(menuBar.menus().at(position - 1)->menuAction(), item.action);
    } else {
        QMenu *menu = menuBar.menu(parent);
        QVERIFY(menu);
        // value() gives null past the end of the list, so a menu with too few entries fails the
        // comparison instead of breaking off in at().
        QCOMPARE(menu->actions().value(position - 1), item.action);
    }
    if (kind == Kind::Submenu || kind == Kind::Menu)
        QCOMPARE(item.action->menu(), item.menu);
}

void tst_menubar::theMenusStandOnEveryWindowsBarInOrder()
{
    QMainWindow one, two;
    QMenuBar *barOne = theMenuBar::instance().createMenuBar();
    QMenuBar *barTwo = theMenuBar::instance().createMenuBar();
    // QMainWindow takes ownership of the bar it is given, so both bars are deleted with their
    // windows at the end of the test.
    one.setMenuBar(barOne);
    two.setMenuBar(barTwo);
    QStringList titles;
    for (QAction *menu : barOne->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{ "&File", "&Edit", "&Recipes", "&Shopping Lists", "&Dictionaries", "&Help" }));
    // These are lists of pointers, so equality means that both bars carry the very same actions
    // and not two sets that look alike.
    QCOMPARE(barOne->actions(), barTwo->actions());
    // The two names differ by a single letter: ShoppingListMenu is the one titled Dictionaries,
    // ShoppingListsMenu the one for shopping lists. A slip between them would compile and still
    // find a menu.
    QCOMPARE(theMenuBar::instance().menu(QStringLiteral("ShoppingListMenu"))->title(), QStringLiteral("&Dictionaries"));
    QCOMPARE(theMenuBar::instance().menu(QStringLiteral("ShoppingListsMenu"))->title(), QStringLiteral("&Shopping Lists"));
}

void tst_menubar::everyMenuOpensWithAnAltKeyOfItsOwn()
{
    QMainWindow window;
    window.setMenuBar(theMenuBar::instance().createMenuBar());
    window.show();
    window.activateWindow();
    // The Alt keys reach the menu bar only while its window is active, so without this wait the
    // key events below could go unanswered.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSet<QString> keys;
    for (QAction *menuAction : window.menuBar()->actions()) {
        // Takes the letter after the ampersand, so "&File" gives Alt+F; a title without an
        // ampersand gives an empty sequence and fails the next check.
        const QKeySequence key = QKeySequence::mnemonic(menuAction->text());
        QVERIFY2(!key.isEmpty(), qPrintable(menuAction->text() + QStringLiteral(" has no access key")));
        QVERIFY2(!keys.contains(key.toString()), qPrintable(menuAction->text() + QStringLiteral(" shares its key")));
        keys.insert(key.toString());

        // The key opens that menu, as a keyboard user meets it.
        QTest::keySequence(&window, key);
        // The menu may open only after further events have run, so the check is repeated until it
        // holds or times out.
        QTRY_COMPARE(QApplication::activePopupWidget(), menuAction->menu());
        // An open popup receives the keyboard input, so the next menu's Alt key would go to this
        // one if it were not closed and seen to be gone first.
        menuAction->menu()->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

void tst_menubar::shortcutsAreTwentyAndDistinct()
{
    QSet<QString> shortcuts;
    int count = 0;
    for (const theMenuBar::Item &item : theMenuBar::instance().items()) {
        if (item.action->shortcut().isEmpty())
            continue;
        ++count;
        shortcuts.insert(item.action->shortcut().toString(QKeySequence::PortableText));
        // The lookup has to lead back to the item the shortcut came from. With a shortcut used
        // twice it could do so for one of the two at most.
        QCOMPARE(theMenuBar::instance().itemForShortcut(item.action->shortcut()), item.action);
    }
    QCOMPARE(count, 20);
    // A shared shortcut would be counted twice above but stand once in the set, giving 20 against
    // 19.
    QCOMPARE(shortcuts.size(), 20);
    // No row of the table uses Ctrl+K, so this covers the answer for a shortcut that belongs to no
    // item.
    QCOMPARE(theMenuBar::instance().itemForShortcut(QKeySequence(QStringLiteral("Ctrl+K"))), nullptr);
}

void tst_menubar::namesAreUniqueButForOneSeparatorName()
{
    QHash<QString, int> seen;
    // Lower-cased first, so two names that differ only in case would fall together and spoil the
    // counts below, although lookups by name are exact.
    for (const theMenuBar::Item &item : theMenuBar::instance().items())
        ++seen[item.name.toLower()];
    // 72 items with one name used twice leave 71 different names.
    QCOMPARE(seen.size(), 71);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QCOMPARE(it.value(), it.key() == QLatin1String("untitleditem") ? 2 : 1);
}

void tst_menubar::itemsFoundByNameAtAnyDepth()
{
    const theMenuBar &menuBar = theMenuBar::instance();
    QAction *member = menuBar.item(QStringLiteral("SpeechStopSpeaking"));
    QVERIFY(member);
    QVERIFY(menuBar.menu(QStringLiteral("RecipesSpeech"))->actions().contains(member));
    // The name belongs to two separators. The lookup is expected to give the one in Recipes, at
    // position 12 and so index 11, which comes before the one in Shopping Lists in tree order.
    QCOMPARE(menuBar.item(QStringLiteral("UntitledItem")),
             menuBar.menu(QStringLiteral("RecipesMenu"))->actions().at(11));
    QCOMPARE(menuBar.item(QStringLiteral("NoSuchItem")), nullptr);
    QCOMPARE(menuBar.item(QStringLiteral("fileclose")), nullptr); // names are exact
}

void tst_menubar::lookups_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < namedLookups.size(); ++i)
        QTest::newRow(namedLookups.at(i).first) << i;
}

void tst_menubar::lookups()
{
    QFETCH(int, index);
    const QString name = QString::fromLatin1(namedLookups.at(index).first);
    // The failure count keeps running across tests, so it is compared with its value just before
    // the lookup and not with zero.
    const int failuresBefore = AppCore::failedAssertions();
    QAction *found = namedLookups.at(index).second();
    QCOMPARE(AppCore::failedAssertions(), failuresBefore);
    QVERIFY(found);
    QCOMPARE(found->objectName(), name);
    QCOMPARE(found, theMenuBar::instance().item(name));
    QVERIFY(!found->isSeparator());
    const Kind kind = theMenuBar::instance().itemInfo(name)->kind;
    QVERIFY(kind != Kind::Menu);
    // Of the 43 lookups one leads to the Preferences kind and two to submenu holders; the
    // remaining 40 must be plain items. This also catches a lookup that returns a submenu's member
    // in place of its holder.
    if (name == QLatin1String("EditPreferences"))
        QCOMPARE(kind, Kind::Preferences);
    else if (name == QLatin1String("EditCopySpecial") || name == QLatin1String("RecipesSpeech"))
        QVERIFY(found->menu()); // the holder itself, not one of its members
    else
        QCOMPARE(kind, Kind::Plain);
}

void tst_menubar::aMissingItemIsAFaultButNotACrash()
{
    const int failuresBefore = AppCore::failedAssertions();
    // Has to come before the lookup that causes the warning. It also makes the warning a
    // requirement: QtTest fails the test if no matching message arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Consistency check failed.*")));
    // FileQuit does stand in the bar, but with the kind Quit, and the lookup treats that as not
    // found. It counts one failed check and still returns an action, so a caller can use the
    // result without testing for null.
    QAction *standIn = MenuLookup::lookup(QStringLiteral("FileQuit")); // a quit item, not a plain one
    QCOMPARE(AppCore::failedAssertions(), failuresBefore + 1);
    QVERIFY(standIn);
    standIn->setEnabled(false); // harmless: it is in no menu
    // The bar's own Quit item is a different object, so disabling the returned action has not
    // touched it.
    QVERIFY(theMenuBar::instance().item(QStringLiteral("FileQuit")) != standIn);
}

void tst_menubar::captionSetThroughOneWindowShowsInAll()
{
    QMainWindow one, two;
    one.setMenuBar(theMenuBar::instance().createMenuBar());
    two.setMenuBar(theMenuBar::instance().createMenuBar());
    MenuLookup::HelpMeasurementConversion()->setText(QStringLiteral("Hide Measurement Conversions"));
    // Reads the caption as the window shows it: Help is the last menu on the bar and the
    // conversion item the last entry in it. Adding a menu after Help, or an item after this one,
    // would make this read something else.
    auto shownIn = [](QMainWindow &w) {
        QMenu *help = w.menuBar()->actions().last()->menu();
        return help->actions().last()->text();
    };
    QCOMPARE(shownIn(one), QStringLiteral("Hide Measurement Conversions"));
    QCOMPARE(shownIn(two), QStringLiteral("Hide Measurement Conversions"));
    // Puts back the caption that the table gives for this item and checks that this change arrives
    // in the window too.
    MenuLookup::HelpMeasurementConversion()->setText(QStringLiteral("Show Measurement Conversions"));
    QCOMPARE(shownIn(one), QStringLiteral("Show Measurement Conversions"));

    MenuLookup::EditCopySpecial()->setEnabled(false);
    // Index 1 is the Edit menu and index 5 its sixth entry, Copy Special, reached through the
    // window's bar to show that the enabled state is shared just as the caption is.
    QVERIFY(!one.menuBar()->actions().at(1)->menu()->actions().at(5)->isEnabled());
    // Enabled again because the item is shared and would otherwise stay closed for later tests.
    MenuLookup::EditCopySpecial()->setEnabled(true);
}

void tst_menubar::itemsStayInTheMenusThatDeclareThem()
{
    // No application menu here: Quit ends File, Preferences sits in Edit, About in Help.
    const theMenuBar &menuBar = theMenuBar::instance();
    // Quit is held to the very end of its menu; for Preferences and About it is enough that they
    // are in theirs.
    QCOMPARE(menuBar.menu(QStringLiteral("FileMenu"))->actions().last()->objectName(), QStringLiteral("FileQuit"));
    QVERIFY(menuBar.menu(QStringLiteral("EditMenu"))->actions().contains(menuBar.item(QStringLiteral("EditPreferences"))));
    QVERIFY(menuBar.menu(QStringLiteral("HelpMenu"))->actions().contains(menuBar.item(QStringLiteral("AppleAboutCardovelle"))));
}

// The generated .moc file has to be included after the class, because the Q_OBJECT class is
// declared in this source file.
CV_APP_TEST_MAIN(tst_menubar)
#include "tst_menubar.moc"
