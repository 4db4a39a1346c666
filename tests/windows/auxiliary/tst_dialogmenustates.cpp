// The menu items that the about window, the progress window and the cannot-open dialog
// set while in front, checked as a table against the program's state.

#include "AppTestMain.h"

#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "platform/WindowRegistry.h"
#include "windows/auxiliary/DialogMenuStates.h"
#include "windows/auxiliary/cantOpenFileWindow.h"
#include "windows/auxiliary/progressWindow.h"

#include <QAction>

using W = DialogMenuStates::Window;

// Feeds made-up program states to DialogMenuStates::resolve() and compares the menu items it turns
// on with lists written out here. The tests that resolve states start from book() and change a few
// inputs, so each case differs from that base only in what it sets. on() turns the resolved hash
// into a sorted list, and the expected names are sorted the same way. The two blocking windows are
// also shown for real, with a WindowRegistry and a CommandRouter, to see that the menu actions
// themselves end up disabled.
class tst_dialogmenustates : public QObject
{
    Q_OBJECT

    static MainMenuStates::Inputs book(qint64 recipes)
    {
        // Inputs not set here keep their defaults. listSize is 4999 whatever `recipes` is, so a
        // case that varies the recipe count leaves the list size alone.
        MainMenuStates::Inputs in;
        in.bookExists = true;
        in.numRecipes = recipes;
        in.listSize = 4999;
        return in;
    }

    static QStringList on(const QHash<QString, bool> &states)
    {
        // A QHash is walked in no fixed order, so the names are sorted before anything compares
        // them. An expected list of several names has to go through sorted() for the same reason.
        QStringList names;
        for (auto it = states.cbegin(); it != states.cend(); ++it)
            if (it.value())
                names << it.key();
        names.sort();
        return names;
    }

    static QStringList sorted(QStringList names)
    {
        names.sort();
        return names;
    }

private slots:
    void fortyOneItemsEveryOneInTheMenus()
    {
        // The size counts rows and the set below counts distinct names. A name entered twice in
        // place of another would still give 41 rows but only 40 names, and the second comparison
        // would fail.
        QCOMPARE(DialogMenuStates::table().size(), 41);
        QSet<QString> names;
        for (const DialogMenuStates::Row &row : DialogMenuStates::table()) {
            names.insert(QString::fromLatin1(row.item));
            QVERIFY2(theMenuBar::instance().item(QString::fromLatin1(row.item)), row.item);
        }
        QCOMPARE(names.size(), 41);
        // The items none of the three sets.
        for (const char *item : {"FileQuit", "EditRedo", "RecipesEditIngredientNotes", "RecipesimportAssistant",
                                 "DictionariesIngredientsDictionary", "DictionariesMeasurementsDictionary",
                                 "DictionariesPreparationsDictionary", "HelpCardovelleHelp",
                                 "AppleAboutCardovelle", "HelpMeasurementConversion"})
            QVERIFY2(!names.contains(QString::fromLatin1(item)), item);
    }

    void aboutWithNothingSelected()
    {
        MainMenuStates::Inputs in = book(3);
        const QStringList always = {"FileNewRecipeBook", "FileOpenRecipeBook", "FilePageSetup", "EditSelectAll",
                                    "EditFind", "EditFindDeletedIngredients", "EditPreferences",
                                    "RecipesMyTopRatedRecipes", "RecipesMyUntriedRecipes", "RecipesRecipeIndex",
                                    "RecipesManageMenus", "RecipesShowShortcutsWindow",
                                    "ShoppingListsAddItemstoList"};
        const QStringList room = {"FileImportRecipes", "RecipesNewRecipe"};
        // The whole list is compared, so an item that is on without being expected fails just as a
        // missing one does.
        QCOMPARE(on(DialogMenuStates::resolve(W::About, in)), sorted(always + room));

        // One extra shopping-list item: the shopping list can be made without a recipe.
        in.shoppingListExtras = 1;
        QCOMPARE(on(DialogMenuStates::resolve(W::About, in)),
                 sorted(always + room + QStringList{"ShoppingListsCreateShoppingList",
                                                    "ShoppingListsExportShoppingList"}));
    }

    void aboutWithASelection()
    {
        MainMenuStates::Inputs in = book(3);
        in.selection = true;
        // value() gives false for a name the hash lacks. An item expected on must therefore be
        // present and true, while an item expected off may be false or absent.
        const QHash<QString, bool> states = DialogMenuStates::resolve(W::About, in);
        for (const char *item : {"FileExportRecipes", "FilePrint", "EditCut", "EditCopy", "EditCopySpecial",
                                 "CopySpecialCopyRecipe", "CopySpecialCopyIngredients", "EditClear",
                                 "RecipesEditRecipe", "RecipesViewRecipe", "RecipeseMailRecipe", "RecipesSpeech",
                                 "SpeechSpeakRecipe", "SpeechSpeakIngredients", "SpeechStopSpeaking",
                                 "RecipesDeleteRecipe", "ShoppingListsCreateShoppingList",
                                 "ShoppingListsExportShoppingList"})
            QVERIFY2(states.value(QString::fromLatin1(item)), item);
        for (const char *item : {"FileClose", "EditUndo", "EditSetasMainIngredient", "RecipesAddaPhoto",
                                 "RecipesReducePhotoSize", "RecipesRemovePhoto", "EditPaste", "EditFindAgain"})
            QVERIFY2(!states.value(QString::fromLatin1(item)), item);
    }

    void aboutAndTheRoomInTheBook_data()
    {
        QTest::addColumn<bool>("bookExists");
        QTest::addColumn<qint64>("recipes");
        QTest::addColumn<qint64>("clipboard");
        QTest::addColumn<bool>("room");
        QTest::addColumn<bool>("paste");
        // The limit lies between the first and third rows: 4999 recipes leave room for one more,
        // 5000 leave none. Paste needs both room and a clipboard, but not room for all of it: with
        // 4999 recipes and 2 on the clipboard it is on, though the sum is 5001. Without a book
        // object, a count of 0 does not make room.
        QTest::newRow("4999 recipes") << true << qint64(4999) << qint64(0) << true << false;
        QTest::newRow("4999 and a clipboard") << true << qint64(4999) << qint64(2) << true << true;
        QTest::newRow("5000 recipes") << true << qint64(5000) << qint64(0) << false << false;
        QTest::newRow("5000 and a clipboard") << true << qint64(5000) << qint64(2) << false << false;
        QTest::newRow("no book object") << false << qint64(0) << qint64(2) << false << false;
    }
    void aboutAndTheRoomInTheBook()
    {
        QFETCH(bool, bookExists);
        QFETCH(qint64, recipes);
        QFETCH(qint64, clipboard);
        QFETCH(bool, room);
        QFETCH(bool, paste);
        MainMenuStates::Inputs in = book(recipes);
        in.bookExists = bookExists;
        in.clipboardRecipes = clipboard;
        const QHash<QString, bool> states = DialogMenuStates::resolve(W::About, in);
        QCOMPARE(states.value(QStringLiteral("FileImportRecipes")), room);
        QCOMPARE(states.value(QStringLiteral("RecipesNewRecipe")), room);
        QCOMPARE(states.value(QStringLiteral("EditPaste")), paste);
    }

    void aboutAndFindAgain_data()
    {
        QTest::addColumn<bool>("allAtOnce");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("findAgain");
        // Each later row changes one input of the first, so Find Again is shown to need both a
        // search text and the one-at-a-time search.
        QTest::newRow("one at a time") << false << "soup" << true;
        QTest::newRow("all at once") << true << "soup" << false;
        QTest::newRow("no search text") << false << "" << false;
    }
    void aboutAndFindAgain()
    {
        QFETCH(bool, allAtOnce);
        QFETCH(QString, text);
        QFETCH(bool, findAgain);
        MainMenuStates::Inputs in = book(3);
        in.searchAllAtOnce = allAtOnce;
        in.searchString = text;
        QCOMPARE(DialogMenuStates::resolve(W::About, in).value(QStringLiteral("EditFindAgain")), findAgain);
    }

    void theBlockingWindowsTurnEverythingOff_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("progress") << int(W::Progress);
        QTest::newRow("cannot open") << int(W::CannotOpen);
    }
    void theBlockingWindowsTurnEverythingOff()
    {
        QFETCH(int, window);
        // With the about window, a selection and shopping-list extras turn items on. An empty
        // result here thus comes from the window and not from an idle program.
        MainMenuStates::Inputs in = book(3);
        in.selection = true;
        in.clipboardRecipes = 1;
        in.shoppingListExtras = 4;
        QCOMPARE(on(DialogMenuStates::resolve(W(window), in)), QStringList());

        // In front, they leave nothing on: Quit and the dictionaries neither.
        WindowRegistry registry;
        // Locals are destroyed in reverse order: the dialog goes first, then the router, and last
        // the registry whose address the router was given.
        CommandRouter router(&registry);
        std::unique_ptr<QDialog> dialog;
        if (W(window) == W::Progress)
            dialog.reset(progressWindow::sharedInstance());
        else
            dialog = std::make_unique<cantOpenFileWindow>();
        // The unique_ptr owns the dialog, so closing it must not delete it as well.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        // The dialog has to be the front window before updateMenus() runs, or the loop below would
        // check the menus of some other state.
        QCOMPARE(registry.frontWindow(), dialog.get());
        router.updateMenus();
        // Menus and separators are passed over. Every other item is checked, including those the
        // table of 41 has no row for, such as FileQuit.
        for (const theMenuBar::Item &item : theMenuBar::instance().items())
            if (item.kind != theMenuBar::ItemKind::Menu && item.kind != theMenuBar::ItemKind::Separator)
                QVERIFY2(!item.action->isEnabled(), qPrintable(item.name));
    }
};

CV_APP_TEST_MAIN(tst_dialogmenustates)
#include "tst_dialogmenustates.moc"
