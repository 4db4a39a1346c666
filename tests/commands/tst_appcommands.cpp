/*
 * Sends application-level menu commands through a real router and checks the route each one
 * reports and the effect it leaves. Before each test a fresh desk with two recipes is built, then
 * a router on that desk's registry, then the command handlers on that router. The tests dispatch
 * items by name and read the outcome from the desk's windows, the menu actions or recorded calls.
 * Window factories, operations and the menu bar are reached through static calls, not through the
 * desk, so the tests that set a factory or an operation clear it again at their end.
 */
#include "AppTestMain.h"

#include "RecipeTestWindows.h"

#include "commands/ApplicationCommands.h"
#include "commands/CommandRouter.h"
#include "commands/MenuLookup.h"
#include "commands/confirmDelete.h"
#include "commands/theMenuBar.h"

#include <QAction>

using namespace testwindows;
using Route = CommandRouter::Route;
using Op = ApplicationCommands::Operation;

// Lets the enum travel in a QVariant, which the Op column of callsItsOperation_data() and its
// QFETCH need. It has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(ApplicationCommands::Operation)

class tst_appcommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;
    // Works on a pointer to the desk's registry. Being declared after the desk, it is also
    // destroyed first if the members go without cleanup().
    std::unique_ptr<CommandRouter> router;

    // Reads the state the action has at this moment and refreshes nothing, so call updateMenus()
    // first when the front window has changed.
    bool enabled(const QString &item) { return theMenuBar::instance().item(item)->isEnabled(); }

private slots:
    void init()
    {
        desk = std::make_unique<Desk>();
        // The order matters: recipeItemsRunTheRecipeCommands() selects row 1 and expects "Bean
        // Soup".
        desk->addRecipes({ "Apple Pie", "Bean Soup" });
        router = std::make_unique<CommandRouter>(&desk->registry);
        ApplicationCommands::bindApplicationHandlers(router.get());
    }
    void cleanup()
    {
        // The router goes before the desk because it was given the address of the desk's registry.
        router.reset();
        desk.reset();
    }

    void bindsItsItemsIntoTheApplicationTable()
    {
        const QStringList bound = ApplicationCommands::boundItems();
        QCOMPARE(bound.size(), 29);
        // The set drops duplicates, so a name listed twice passes the count above but fails here
        // with 28.
        QCOMPARE(QSet<QString>(bound.cbegin(), bound.cend()).size(), 29);
        for (const QString &item : bound) {
            QVERIFY2(CommandRouter::applicationItemNames().contains(item), qPrintable(item));
            QVERIFY2(router->applicationHandlers().isImplemented(item), qPrintable(item));
        }
        // Items served elsewhere are left to their own parts.
        for (const char *other : { "FileOpenRecipeBook", "FilePrint", "SpeechSpeakRecipe", "AppleAboutCardovelle" })
            QVERIFY2(!bound.contains(QLatin1String(other)), other);
    }

    void showsTheOneWindowOfItsClass_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("className");
        QTest::newRow("preferences") << "EditPreferences" << "PreferencesWindow";
        QTest::newRow("find") << "EditFind" << "findWindow";
        QTest::newRow("ingredients") << "DictionariesIngredientsDictionary" << "IngredientsWindow";
        QTest::newRow("measurements") << "DictionariesMeasurementsDictionary" << "MeasurementsWindow";
        QTest::newRow("preparations") << "DictionariesPreparationsDictionary" << "PreparationsWindow";
        QTest::newRow("shortcuts") << "RecipesShowShortcutsWindow" << "shortcutsWindow";
        QTest::newRow("extras") << "ShoppingListsAddItemstoList" << "shoppingListAddWindow";
        QTest::newRow("menus") << "RecipesManageMenus" << "menuWindow";
        QTest::newRow("import assistant") << "RecipesimportAssistant" << "importAssistant";
        QTest::newRow("recipe index") << "RecipesRecipeIndex" << "recipeIndexWindow";
    }
    void showsTheOneWindowOfItsClass()
    {
        QFETCH(QString, item);
        QFETCH(QString, className);

        // Before its window exists the command does nothing.
        QCOMPARE(router->dispatch(item), Route::Application);
        // No factory is set for the class yet. The route is still Application, so the route tells
        // who took the command, not that a window appeared.
        QCOMPARE(desk->registry.count(), 0);

        int made = 0;
        // The lambda counts its calls, so the test can tell a second window from the first one
        // shown again.
        App::setSharedWindowFactory(className, [&]() -> QWidget * {
            ++made;
            return desk->keep(new OtherWindow(className, className));
        });
        QCOMPARE(router->dispatch(item), Route::Application);
        // Covers the shared window with another one. The second dispatch must then bring the
        // existing window forward: made stays 1, one window of the class is registered, and it is
        // in front.
        desk->open(new OtherWindow("viewWindow", "Apple Pie"));
        QCOMPARE(router->dispatch(item), Route::Application);

        QCOMPARE(made, 1);
        QCOMPARE(desk->registry.windowsOfClass(className).size(), 1);
        QCOMPARE(desk->registry.className(desk->registry.frontWindow()), className);
        // The factory refers to locals of this function, so it must not stay installed after the
        // return.
        App::setSharedWindowFactory(className, {});
    }

    void callsItsOperation_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Op>("operation");
        QTest::newRow("find again") << "EditFindAgain" << Op::findAgain;
        QTest::newRow("create shopping list") << "ShoppingListsCreateShoppingList" << Op::doCreateShoppingList;
        QTest::newRow("export shopping list") << "ShoppingListsExportShoppingList" << Op::doExportShoppingList;
        QTest::newRow("copy recipe") << "CopySpecialCopyRecipe" << Op::doCopyRecipeAsText;
        QTest::newRow("copy ingredients") << "CopySpecialCopyIngredients" << Op::doCopyIngredientsAsText;
        QTest::newRow("e-mail") << "RecipeseMailRecipe" << Op::doEMailRecipe;
    }
    void callsItsOperation()
    {
        QFETCH(QString, item);
        QFETCH(Op, operation);
        QCOMPARE(router->dispatch(item), Route::Application); // nothing installed yet
        QList<Op> ran;
        // Installs a recorder for six operations, not just the expected one, so an item wired to
        // the wrong operation shows up in ran. The loop variable is captured by value because it
        // ends with each turn.
        for (Op op : { Op::findAgain, Op::doCreateShoppingList, Op::doExportShoppingList, Op::doCopyRecipeAsText,
                       Op::doCopyIngredientsAsText, Op::doEMailRecipe })
            ApplicationCommands::setOperation(op, [&ran, op] { ran << op; });
        QCOMPARE(router->dispatch(item), Route::Application);
        QCOMPARE(ran, QList<Op>({ operation }));
        // The recorders hold a reference to ran, which is about to go out of scope.
        for (Op op : { Op::findAgain, Op::doCreateShoppingList, Op::doExportShoppingList, Op::doCopyRecipeAsText,
                       Op::doCopyIngredientsAsText, Op::doEMailRecipe })
            ApplicationCommands::setOperation(op, {});
    }

    void recipeItemsRunTheRecipeCommands()
    {
        QCOMPARE(router->dispatch("RecipesNewRecipe"), Route::Application);
        QCOMPARE(desk->openEditors().size(), 1);

        MainWindow *main = desk->openMainWindow();
        // Row 1 is "Bean Soup", the recipe the editor must receive below.
        main->rows->selectRows({ 1 });
        QCOMPARE(router->dispatch("RecipesViewRecipe"), Route::Application);
        QCOMPARE(desk->openViewers().size(), 1);
        // View opened a viewer, so the main window is put back in front before Edit is dispatched.
        showInFront(main);
        QCOMPARE(router->dispatch("RecipesEditRecipe"), Route::Application);
        QCOMPARE(desk->openEditors().size(), 2);
        // Index 0 is expected to be the editor just opened for the selected row, not the
        // empty-handed one from New Recipe.
        QCOMPARE(desk->openEditors()[0]->handedOver, QStringLiteral("Bean Soup"));
    }

    void measurementConversionsShowAndHide()
    {
        auto *conversions = desk->keep(new OtherWindow(App::conversionWindowClass, "Measurement Conversion",
                                                       WindowKind::Floating));
        QAction *item = MenuLookup::HelpMeasurementConversion();
        // The text names what the next choice will do: after turns 0 and 2 the window is visible
        // and the item says Hide, after turn 1 it is hidden and says Show.
        const QStringList expected = { "Hide Measurement Conversions", "Show Measurement Conversions",
                                       "Hide Measurement Conversions" };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(router->dispatch("HelpMeasurementConversion"), Route::Application);
            QCOMPARE(conversions->isVisible(), i != 1);
            QCOMPARE(item->text(), expected[i]);
        }
        // The menu bar is a single instance, so the text is set back for the tests that follow.
        conversions->hide();
        item->setText("Show Measurement Conversions");
    }

    void menusWhileTheDeleteSheetIsInFront()
    {
        MainWindow *main = desk->openMainWindow();
        // On the stack, so the sheet is gone before cleanup() destroys the desk and its main
        // window.
        confirmDelete sheet(main);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        showInFront(&sheet);
        QCOMPARE(desk->registry.frontWindow(), &sheet);
        router->updateMenus();

        // The loops below run over lists that come from the class under test, and an empty list
        // would pass them. The fixed counts prevent that.
        QCOMPARE(confirmDelete::itemsTurnedOff().size(), 39);
        QCOMPARE(confirmDelete::itemsTurnedOn().size(), 2);
        for (const QString &item : confirmDelete::itemsTurnedOff())
            QVERIFY2(!enabled(item), qPrintable(item));
        for (const QString &item : confirmDelete::itemsTurnedOn())
            QVERIFY2(enabled(item), qPrintable(item));
        // The sheet leaves these to their default state.
        for (const char *item : { "EditRedo", "RecipesimportAssistant", "HelpMeasurementConversion",
                                  "DictionariesIngredientsDictionary", "HelpCardovelleHelp", "FileQuit" })
            QVERIFY2(enabled(QString::fromLatin1(item)), item);
        // The default state is not on for every item: these two stay off although the sheet does
        // not name them.
        for (const char *item : { "RecipesEditIngredientNotes", "UntitledMenu13" })
            QVERIFY2(!enabled(QString::fromLatin1(item)), item);
    }
};

CV_APP_TEST_MAIN(tst_appcommands)
#include "tst_appcommands.moc"
