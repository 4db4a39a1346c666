/*
 * Checks the table of menu item states kept per column, and the two conditions that switch some of
 * those items on or off. The tests start from the table itself, then resolve a column with given
 * condition values and inspect the resulting map of item names to enabled flags. Slots ending in
 * `_data` supply rows to the slot of the same name, which Qt Test runs once per row. The tests
 * share no state, so their order does not matter.
 */
#include "windows/dictionaries/DictionaryMenuStates.h"

#include <QtTest>

using Column = DictionaryMenuStates::Column;

// Qt Test finds the tests through the private slots, so a function declared outside that section
// would compile but not run as a test.
class DictionaryMenuStatesTest : public QObject
{
    Q_OBJECT
private slots:
    void everyColumnSetsTheSame41Items();
    void counts_data();
    void counts();
    void dictionaryWindowsDifferOnlyInSelectAll();
    void roomCondition_data();
    void roomCondition();
    void againCondition_data();
    void againCondition();
    void sheetsIgnoreTheConditions();
};

void DictionaryMenuStatesTest::everyColumnSetsTheSame41Items()
{
    // The row count alone would miss a duplicated item; 41 rows and 41 distinct names together
    // show that no name occurs twice.
    const auto &table = DictionaryMenuStates::table();
    QCOMPARE(table.size(), 41);
    QSet<QString> names;
    for (const auto &row : table)
        names.insert(QString::fromLatin1(row.item));
    QCOMPARE(names.size(), 41);
    // Items that the menu bar enables on its own are never set here.
    for (const char *untouched : { "FileQuit", "EditRedo", "RecipesEditIngredientNotes",
                                   "RecipesimportAssistant", "DictionariesIngredientsDictionary",
                                   "HelpMeasurementConversion" })
        QVERIFY2(!names.contains(QString::fromLatin1(untouched)), untouched);
}

void DictionaryMenuStatesTest::counts_data()
{
    // The column travels as an int, which needs no metatype registration, and is cast back in
    // counts().
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("conditions");
    QTest::addColumn<int>("enabled");
    // A dictionary window enables 18 items plus the 3 conditional ones when both
    // conditions hold; the preparations window one fewer (no Select All).
    QTest::newRow("ingredients, conditions true") << int(Column::Ingredients) << true << 21;
    QTest::newRow("ingredients, conditions false") << int(Column::Ingredients) << false << 18;
    QTest::newRow("units, conditions false") << int(Column::Units) << false << 18;
    QTest::newRow("preparations, conditions true") << int(Column::Preparations) << true << 20;
    QTest::newRow("preparations, conditions false") << int(Column::Preparations) << false << 17;
    QTest::newRow("additions") << int(Column::Additions) << true << 7;
    QTest::newRow("removal") << int(Column::Removal) << true << 2;
}

void DictionaryMenuStatesTest::counts()
{
    QFETCH(int, column);
    QFETCH(bool, conditions);
    QFETCH(int, enabled);
    // One flag drives both conditions, so the rows cover only both on or both off: 18 + 3 = 21 for
    // ingredients, 17 + 3 = 20 for preparations.
    const auto states = DictionaryMenuStates::resolve(Column(column), conditions, conditions);
    QCOMPARE(states.size(), 41);
    QCOMPARE(int(std::count(states.cbegin(), states.cend(), true)), enabled);
}

void DictionaryMenuStatesTest::dictionaryWindowsDifferOnlyInSelectAll()
{
    // The two conditions get different values here, so swapped arguments would show up in the
    // checks on RecipesNewRecipe and EditFindAgain below.
    const auto ingr = DictionaryMenuStates::resolve(Column::Ingredients, true, false);
    const auto units = DictionaryMenuStates::resolve(Column::Units, true, false);
    const auto preps = DictionaryMenuStates::resolve(Column::Preparations, true, false);
    QCOMPARE(ingr, units);
    for (auto it = ingr.cbegin(); it != ingr.cend(); ++it) {
        if (it.key() == "EditSelectAll") {
            QVERIFY(it.value());
            QVERIFY(!preps.value(it.key()));
        } else {
            // value() returns false for an absent key, so this comparison cannot tell a missing
            // item from a disabled one; the size check in counts() covers that.
            QCOMPARE(preps.value(it.key()), it.value());
        }
    }
    QVERIFY(ingr.value("RecipesNewRecipe"));
    QVERIFY(ingr.value("FileImportRecipes"));
    QVERIFY(!ingr.value("EditFindAgain"));
    QVERIFY(!ingr.value("EditUndo"));
    QVERIFY(ingr.value("FileClose"));
}

void DictionaryMenuStatesTest::roomCondition_data()
{
    QTest::addColumn<bool>("book");
    QTest::addColumn<qint64>("recipes");
    QTest::addColumn<bool>("room");
    // The limit passed in the test is 4999 and is inclusive: 4999 recipes still leave room, 5000
    // do not.
    QTest::newRow("4999 recipes") << true << qint64(4999) << true;
    QTest::newRow("5000 recipes") << true << qint64(5000) << false;
    QTest::newRow("empty book") << true << qint64(0) << true;
    // A count of zero is within the limit, so the missing book alone must make this false.
    QTest::newRow("no book") << false << qint64(0) << false;
}

void DictionaryMenuStatesTest::roomCondition()
{
    QFETCH(bool, book);
    QFETCH(qint64, recipes);
    QFETCH(bool, room);
    const bool r = DictionaryMenuStates::roomCondition(book, recipes, 4999);
    QCOMPARE(r, room);
    // The computed condition is fed into resolve() to show that both items follow it.
    const auto states = DictionaryMenuStates::resolve(Column::Units, r, false);
    QCOMPARE(states.value("RecipesNewRecipe"), room);
    QCOMPARE(states.value("FileImportRecipes"), room);
}

void DictionaryMenuStatesTest::againCondition_data()
{
    QTest::addColumn<bool>("allAtOnce");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("again");
    QTest::newRow("start-up") << true << "" << false;
    QTest::newRow("stored one at a time") << false << "soup" << true;
    // Same text as the row above, so the flag alone turns the result around.
    QTest::newRow("option on again, text kept") << true << "soup" << false;
    QTest::newRow("option off, empty text") << false << "" << false;
}

void DictionaryMenuStatesTest::againCondition()
{
    QFETCH(bool, allAtOnce);
    QFETCH(QString, text);
    QFETCH(bool, again);
    QCOMPARE(DictionaryMenuStates::againCondition(allAtOnce, text), again);
}

void DictionaryMenuStatesTest::sheetsIgnoreTheConditions()
{
    for (Column sheet : { Column::Additions, Column::Removal }) {
        QCOMPARE(DictionaryMenuStates::resolve(sheet, true, true),
                 DictionaryMenuStates::resolve(sheet, false, false));
    }
    const auto additions = DictionaryMenuStates::resolve(Column::Additions, true, true);
    // counts() expects 7 enabled items for this column, so these seven are the complete set.
    for (const char *item : { "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll",
                              "RecipesMyTopRatedRecipes", "RecipesMyUntriedRecipes" })
        QVERIFY2(additions.value(item), item);
    QVERIFY(!additions.value("RecipesNewRecipe"));
    QVERIFY(!additions.value("EditFindAgain"));
    const auto removal = DictionaryMenuStates::resolve(Column::Removal, true, true);
    QVERIFY(!removal.value("FileClose"));
    QVERIFY(removal.value("RecipesMyTopRatedRecipes"));
}

QTEST_GUILESS_MAIN(DictionaryMenuStatesTest)
#include "tst_dictionarymenustates.moc"
