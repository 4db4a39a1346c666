/*
 * Removes dictionary entries and checks that the recipe lines using them are rewritten in the
 * book, on both clipboards and in the copies a recipe editor holds. init sets up fresh
 * dictionaries, a saved and so unchanged book, and a Cake on each clipboard. holders() then adds
 * the fake editor to the application's own holders, and that set goes to
 * DictionaryRemoval::removeEntry. The tests read the lines back along with the changed marks and
 * the editor's refresh count, and a refused row must leave all of these as they were.
 */
#include "AppTestMain.h"
#include "DictionaryTestData.h"
#include "TestSupport.h"

#include "model/applicationClipboardClass.h"
#include "windows/dictionaries/DictionaryRemoval.h"
#include "windows/dictionaries/RecipeCopyHolder.h"

#include <QtTest>

using namespace dictionarytest;

namespace {

// Stands in for a recipe editor: a working copy, undo states and a redo state.
class FakeEditor : public RecipeCopyHolder
{
public:
    std::shared_ptr<recipeClass> localRecipe = makeCake();
    // The null in the middle stands for an empty undo state, which the removal has to step over;
    // patchesEveryHolder reads back states 0 and 2.
    QList<std::shared_ptr<recipeClass>> undoStates{ makeCake(), nullptr, makeCake() };
    std::shared_ptr<recipeClass> redoState = makeCake();
    int refreshes = 0;

    // Hands out the shared recipes themselves, so what the removal writes can be read back through
    // localRecipe, undoStates and redoState.
    QList<std::shared_ptr<recipeClass>> heldRecipes() const override
    {
        QList<std::shared_ptr<recipeClass>> all{ localRecipe, redoState };
        all += undoStates;
        all.append(localRecipe); // the same object twice must do no harm
        return all;
    }
    // Counted to tell one refresh per removal from one per recipe: heldRecipes returns six
    // pointers, yet the count must end at 1.
    void dictionaryEntryRemoved() override { ++refreshes; }
};

}

class DictionaryRemovalTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void patchesEveryHolder_data();
    void patchesEveryHolder();
    void otherRowsKeepTheirEntries();
    void unusedEntryStillMarksTheBookChanged();
    void refusesRowsThatAreNotListed_data();
    void refusesRowsThatAreNotListed();
    void currentHoldersFindTheApplicationsClipboards();

private:
    TempSupportFolders *m_folders = nullptr;
    std::shared_ptr<recipeClass> m_clipboardCopy;
    std::shared_ptr<recipeClass> m_undoRecord;
    FakeEditor m_editor;
    RecipeHolders holders();
};

void DictionaryRemovalTest::init()
{
    m_folders = new TempSupportFolders;
    globals::resetToStartValues();
    makeDictionaries();
    makeBook();
    // Saved once, so that the book's changed mark shows what the removal did.
    QString reason;
    QVERIFY2(globals::theRecipes->save(m_folders->scratchFile("Book.cvbook"), &reason), qPrintable(reason));
    QVERIFY(!globals::theRecipes->isChanged());
    App::instance()->createRecipeClipboards();
    App::instance()->applicationClipboard->addRecipeToClipboard(makeCake());
    App::instance()->addedOrDeletedRecipes->addRecipeToClipboard(makeCake());
    // The removal writes into the held recipes and raises the count, and init runs again for each
    // data row, so the editor starts afresh here.
    m_editor = FakeEditor();
}

void DictionaryRemovalTest::cleanup()
{
    globals::resetToStartValues();
    delete m_folders;
    m_folders = nullptr;
}

RecipeHolders DictionaryRemovalTest::holders()
{
    // The set keeps the address of m_editor, a member that outlives it; init assigns into the same
    // object, so the address stays good.
    RecipeHolders h = RecipeHolders::current();
    h.editors.append(&m_editor);
    return h;
}

void DictionaryRemovalTest::patchesEveryHolder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("row");
    // Cake's second and third lines after the removal: ingredient, unit, preparation.
    QTest::addColumn<QList<qint64>>("second");
    QTest::addColumn<QList<qint64>>("third");
    // Both lines name sugar, row 1, so their ingredient goes from 1 to -2 while unit and
    // preparation keep 0, 0 and 1, 1.
    QTest::newRow("ingredient sugar") << int(DictionaryKind::Ingredients) << qint64(1)
                                      << QList<qint64>{ -2, 0, 0 } << QList<qint64>{ -2, 1, 1 };
    // A removed unit leaves -1, not -2. Cup is row 0, used by the second line; the third keeps
    // unit 1.
    QTest::newRow("unit cup") << int(DictionaryKind::Measurements) << qint64(0)
                              << QList<qint64>{ 1, -1, 0 } << QList<qint64>{ 1, 1, 1 };
    // The third line's preparation goes from 1 to -1. Its ingredient and unit are 1 as well and
    // must stay, being rows of other dictionaries.
    QTest::newRow("preparation diced") << int(DictionaryKind::Preparations) << qint64(1)
                                       << QList<qint64>{ 1, 0, 0 } << QList<qint64>{ 1, 1, -1 };
}

void DictionaryRemovalTest::patchesEveryHolder()
{
    QFETCH(int, kind);
    QFETCH(qint64, row);
    QFETCH(QList<qint64>, second);
    QFETCH(QList<qint64>, third);

    QVERIFY(DictionaryRemoval::removeEntry(DictionaryKind(kind), row, holders()));

    QList<std::shared_ptr<recipeClass>> all{
        globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Cake")),
        App::instance()->applicationClipboard->getRecipe(0),
        App::instance()->addedOrDeletedRecipes->getRecipe(0),
        m_editor.localRecipe, m_editor.undoStates[0], m_editor.undoStates[2], m_editor.redoState,
    };
    for (int i = 0; i < all.size(); ++i) {
        const auto &recipe = all[i];
        QVERIFY(recipe);
        const Line l1 = line(*recipe, 1);
        const Line l2 = line(*recipe, 2);
        QCOMPARE(QList<qint64>({ l1.name, l1.measure, l1.prep }), second);
        QCOMPARE(QList<qint64>({ l2.name, l2.measure, l2.prep }), third);
        QCOMPARE(l1.qty, QString("1")); // the amount stays
    }
    QCOMPARE(m_editor.refreshes, 1);
    QVERIFY(globals::theRecipes->isChanged());
    // The removed row stays in its dictionary and reads as empty text, which is what keeps the
    // numbers of the later rows valid.
    switch (DictionaryKind(kind)) {
    case DictionaryKind::Ingredients:
        QCOMPARE(globals::theIngredients->getIngredient(row), QString());
        QVERIFY(globals::theIngredients->isChanged());
        break;
    case DictionaryKind::Measurements:
        QCOMPARE(globals::theMeasurements->getMeasure(row, "2"), QString());
        QVERIFY(globals::theMeasurements->isChanged());
        break;
    case DictionaryKind::Preparations:
        QCOMPARE(globals::thePreparations->getPrep(row), QString());
        QVERIFY(globals::thePreparations->isChanged());
        break;
    }
}

void DictionaryRemovalTest::otherRowsKeepTheirEntries()
{
    QVERIFY(DictionaryRemoval::removeEntry(DictionaryKind::Ingredients, 1, holders()));
    const auto cake = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Cake"));
    QCOMPARE(line(*cake, 0).name, qint64(0));
    QCOMPARE(line(*cake, 3).name, qint64(2)); // the row after the removed one
    QCOMPARE(globals::theIngredients->getIngredient(2), QString("egg"));
    // Still four, the blanked row 1 included: egg stays row 2 and recipe lines that name it need
    // no renumbering.
    QCOMPARE(globals::theIngredients->ingredientCount(), qint64(4));
    // A later entry of the same name gets a new row; the marked lines stay marked.
    globals::theIngredients->add("sugar");
    QCOMPARE(globals::theIngredients->contains("sugar"), qint64(4));
    QCOMPARE(line(*cake, 1).name, qint64(-2));
}

void DictionaryRemovalTest::unusedEntryStillMarksTheBookChanged()
{
    globals::theIngredients->add("saffron");
    // Saffron was added as row 4, after the four starting entries, and no recipe names it. The
    // book is marked and the editor refreshed all the same, unlike a rename of an unused entry,
    // which leaves the book unmarked.
    QVERIFY(DictionaryRemoval::removeEntry(DictionaryKind::Ingredients, 4, holders()));
    QVERIFY(globals::theRecipes->isChanged());
    QCOMPARE(m_editor.refreshes, 1);
}

void DictionaryRemovalTest::refusesRowsThatAreNotListed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("row");
    // -2 is what a removed ingredient leaves in recipe lines, so it must not pass for a row of its
    // own.
    QTest::newRow("ingredient -2 marker") << int(DictionaryKind::Ingredients) << qint64(-2);
    QTest::newRow("ingredient -1") << int(DictionaryKind::Ingredients) << qint64(-1);
    // The starting rows are 0 to 3, so 4 is the first number past them.
    QTest::newRow("ingredient past the end") << int(DictionaryKind::Ingredients) << qint64(4);
    QTest::newRow("unit past the end") << int(DictionaryKind::Measurements) << qint64(3);
    QTest::newRow("preparation -1") << int(DictionaryKind::Preparations) << qint64(-1);
}

void DictionaryRemovalTest::refusesRowsThatAreNotListed()
{
    QFETCH(int, kind);
    QFETCH(qint64, row);
    // Called on the dictionary directly, which leaves the book unmarked. Row 3 is then within the
    // range but blank, and a blank row must be refused just like one outside it.
    globals::theIngredients->remove(3); // blank, then ask again below
    QVERIFY(!DictionaryRemoval::removeEntry(DictionaryKind(kind), row, holders()));
    QVERIFY(!DictionaryRemoval::removeEntry(DictionaryKind::Ingredients, 3, holders()));
    QVERIFY(!globals::theRecipes->isChanged());
    QCOMPARE(m_editor.refreshes, 0);
    QCOMPARE(line(*m_editor.localRecipe, 1).name, qint64(1));
}

void DictionaryRemovalTest::currentHoldersFindTheApplicationsClipboards()
{
    // Asks current() itself rather than holders(), so the fake editor plays no part here.
    const RecipeHolders h = RecipeHolders::current();
    QCOMPARE(h.book, globals::theRecipes);
    QCOMPARE(h.clipboards.size(), 2);
    QVERIFY(h.clipboards.contains(App::instance()->applicationClipboard));
    QVERIFY(h.clipboards.contains(App::instance()->addedOrDeletedRecipes));
}

CV_APP_TEST_MAIN(DictionaryRemovalTest)
#include "tst_dictionaryremoval.moc"
