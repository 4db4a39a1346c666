// The menu items the Find dialog and the search-results window enable while in front,
// read as tables: which items each names, and which are on in each situation.

#include "AppTestMain.h"

#include "commands/theMenuBar.h"
#include "windows/search/SearchMenuStates.h"

#include <QSet>

namespace {

using Inputs = MainMenuStates::Inputs;

// A plain situation changed by one input: a book of 10 recipes, nothing selected, no
// search, no extras.
Inputs situationInputs(const QString &situation)
{
    // The words are looked for anywhere in the text, so one string can combine several: "extras,
    // 5000" gives two extras and a full book. Inputs that no word mentions keep the values set
    // here or the defaults of Inputs.
    Inputs in;
    // "no book" changes only this flag. The recipe count stays at 10, so anything that goes off
    // does so for lack of a book and not for the count.
    in.bookExists = !situation.contains(QLatin1String("no book"));
    // 4999 and 5000 lie on either side of the limit at which importing and adding recipes go off.
    // Any other text gives 10.
    in.numRecipes = situation.contains(QLatin1String("5000")) ? 5000
                    : situation.contains(QLatin1String("4999")) ? 4999
                                                                : 10;
    in.selection = situation.contains(QLatin1String("selection"));
    in.shoppingListExtras = situation.contains(QLatin1String("extras")) ? 2 : 0;
    // Both modes get a search text, so the two situations differ only in the mode. With neither
    // phrase, mode and text stay at their defaults.
    if (situation.contains(QLatin1String("one at a time"))) {
        in.searchAllAtOnce = false;
        in.searchString = QStringLiteral("soup");
    } else if (situation.contains(QLatin1String("all at once"))) {
        in.searchAllAtOnce = true;
        in.searchString = QStringLiteral("soup");
    }
    // Inputs these windows never read.
    in.clipboardRecipes = 3;
    // With something to undo, and recipes on the clipboard, an item wrongly tied to these inputs
    // would show up as enabled in the comparisons.
    in.undoRecordEmpty = false;
    in.openWindows = 4;
    return in;
}

// Resolves the table for the situation and keeps the names that are on. The result is sorted, so
// it does not depend on the order of the rows or of the resolved map.
QStringList enabledIn(const QList<MainMenuStates::Row> &table, const QString &situation)
{
    QStringList on;
    const auto states = MainMenuStates::resolve(table, situationInputs(situation));
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        if (it.value())
            on << it.key();
    on.sort();
    return on;
}

// Takes its list by value and sorts that copy, so the shared lists in the data functions can stay
// in menu order and be combined again.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// The tables are resolved directly from made-up inputs. No dialog, results window or recipe book
// is needed, which makes a book of 5000 recipes as cheap as one of 10.
class tst_searchmenustates : public QObject
{
    Q_OBJECT

private slots:
    void tablesNameRealItemsOnce_data()
    {
        QTest::addColumn<bool>("find");
        QTest::newRow("Find dialog") << true;
        QTest::newRow("search results") << false;
    }

    void tablesNameRealItemsOnce()
    {
        QFETCH(bool, find);
        const auto &table = find ? SearchMenuStates::findWindowTable() : SearchMenuStates::searchResultsTable();
        // The row count and the number of distinct names are both 41. Together they rule out an
        // item listed twice, which would give 41 rows but only 40 names.
        QCOMPARE(table.size(), 41);
        QSet<QString> names;
        for (const auto &row : table) {
            // A misspelt name would otherwise enable nothing without any sign. The item's name is
            // the failure message, so the faulty row can be told at once.
            QVERIFY2(theMenuBar::instance().hasItem(QString::fromLatin1(row.item)), row.item);
            names.insert(QString::fromLatin1(row.item));
        }
        QCOMPARE(names.size(), 41);
        // Left to the menu bar's own enabling.
        for (const char *untouched : {"FileQuit", "EditRedo", "RecipesEditIngredientNotes", "RecipesimportAssistant",
                                      "DictionariesIngredientsDictionary", "HelpMeasurementConversion",
                                      "AppleAboutCardovelle"})
            QVERIFY2(!names.contains(QString::fromLatin1(untouched)), untouched);
    }

    void findDialogStates_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("enabled");
        // The Edit items stay on for the search field's text; no recipe command is.
        const QStringList always = {"FileNewRecipeBook", "FileOpenRecipeBook",  "FileClose",
                                    "FilePageSetup",     "EditCut",             "EditCopy",
                                    "EditPaste",         "EditClear",           "EditSelectAll",
                                    "RecipesMyTopRatedRecipes", "RecipesMyUntriedRecipes", "RecipesRecipeIndex",
                                    "RecipesManageMenus", "RecipesShowShortcutsWindow", "ShoppingListsAddItemstoList"};
        // These two need a book with space left: they are on at 4999 recipes and off at 5000 or
        // without a book.
        const QStringList room = {"FileImportRecipes", "RecipesNewRecipe"};
        // In the dialog the extras alone turn these on, as there is no recipe selection to make a
        // list from.
        const QStringList extras = {"ShoppingListsCreateShoppingList", "ShoppingListsExportShoppingList"};
        QTest::newRow("4999 recipes") << "4999 recipes" << sorted(always + room);
        QTest::newRow("5000 recipes") << "5000 recipes" << sorted(always);
        // The count is still 10 here, so the missing book by itself takes away the import and
        // new-recipe items.
        QTest::newRow("no book") << "no book" << sorted(always);
        // The full book keeps the import and new-recipe items out, so the extras are the only
        // addition to the standing list.
        QTest::newRow("extras") << "extras, 5000" << sorted(always + extras);
        // Find Again and the selection play no part in the dialog.
        QTest::newRow("one-at-a-time search") << "one at a time, selection, 5000" << sorted(always);
    }

    void findDialogStates()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, enabled);
        // Whole lists are compared, so an item that is on too many fails the test just as a
        // missing one does.
        QCOMPARE(enabledIn(SearchMenuStates::findWindowTable(), situation), enabled);
    }

    void searchResultsStates_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("enabled");
        // Copy and Select All are on even with no row selected. Cut, Paste and Clear, which the
        // Find dialog offers for its text, are absent, while Find itself is present.
        const QStringList always = {"FileNewRecipeBook",  "FileOpenRecipeBook", "FileClose",
                                    "FilePageSetup",      "EditCopy",           "EditCopySpecial",
                                    "CopySpecialCopyRecipe", "CopySpecialCopyIngredients", "EditSelectAll",
                                    "EditFind",           "EditFindDeletedIngredients", "RecipesSpeech",
                                    "SpeechSpeakRecipe",  "SpeechSpeakIngredients", "SpeechStopSpeaking",
                                    "RecipesMyTopRatedRecipes", "RecipesMyUntriedRecipes", "RecipesRecipeIndex",
                                    "RecipesManageMenus", "RecipesShowShortcutsWindow", "ShoppingListsAddItemstoList"};
        const QStringList room = {"FileImportRecipes", "RecipesNewRecipe"};
        // These work on chosen recipes. The two shopping-list items are among them, though in the
        // Find dialog they follow the extras.
        const QStringList selection = {"FileExportRecipes", "FilePrint",  "RecipesEditRecipe",
                                       "RecipesViewRecipe", "RecipeseMailRecipe",
                                       "ShoppingListsCreateShoppingList", "ShoppingListsExportShoppingList"};
        QTest::newRow("nothing selected") << "4999" << sorted(always + room);
        QTest::newRow("a row selected") << "selection, 4999" << sorted(always + room + selection);
        // A full book takes away only the import and new-recipe items; what acts on the selected
        // recipes stays on.
        QTest::newRow("5000 recipes") << "selection, 5000" << sorted(always + selection);
        QTest::newRow("no book") << "no book" << sorted(always);
        // Extras alone enable no shopping list here: it needs recipes chosen.
        QTest::newRow("extras") << "extras, 5000" << sorted(always);
        // An all-at-once search has already listed every match, so there is no next one and Find
        // Again stays off.
        QTest::newRow("all-at-once search") << "all at once, 5000" << sorted(always);
        // The same search text as in the row above, with only the mode changed, adds Find Again
        // and nothing else.
        QTest::newRow("one-at-a-time search") << "one at a time, 5000" << sorted(always + QStringList{"EditFindAgain"});
    }

    void searchResultsStates()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, enabled);
        QCOMPARE(enabledIn(SearchMenuStates::searchResultsTable(), situation), enabled);
    }

    void neverOnInTheResults()
    {
        // Whatever the situation: the list is a snapshot, so nothing cuts, pastes or
        // deletes from it, and the preferences belong to the main window.
        const Inputs every = situationInputs(QStringLiteral("selection, one at a time, extras, 4999"));
        // An item missing from the resolved map reads as true in the loop below, so dropping a row
        // from the table fails the test instead of passing unnoticed.
        const auto states = MainMenuStates::resolve(SearchMenuStates::searchResultsTable(), every);
        for (const char *off : {"EditUndo", "EditCut", "EditPaste", "EditClear", "EditPreferences",
                                "EditSetasMainIngredient", "RecipesAddaPhoto", "RecipesReducePhotoSize",
                                "RecipesRemovePhoto", "RecipesDeleteRecipe"})
            QVERIFY2(!states.value(QString::fromLatin1(off), true), off);
    }
};

CV_APP_TEST_MAIN(tst_searchmenustates)
#include "tst_searchmenustates.moc"
