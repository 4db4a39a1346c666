#include "../editor/EditorTestSupport.h"

#include "AppTestMain.h"
#include "DictionaryTestData.h"
#include "DictionaryWindowFixture.h"
#include "ScriptedPromptService.h"

#include "windows/dictionaries/ConfirmDeleteSheet.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/MeasurementsWindow.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/EditorListBox.h"

#include <QPushButton>
#include <QtTest>

// Removing a dictionary entry while a recipe editor is open on a recipe that uses it.
class RemovalWithEditorTest : public EditorTestBase
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openEditorFollowsARemovedIngredient();
    void doneAfterARemovalStoresNoBlankRow();
    void aViewerDrawsTheRecipeAgainAfterARemoval();

private:
    oneRecipeWindow *openCake();
    void removeFromIngredients(const QString &name);
};

void RemovalWithEditorTest::init()
{
    setUpBook();
    dictionarytest::makeDictionaries();
    globals::theRecipes->addRecipe(dictionarytest::makeCake());
}

void RemovalWithEditorTest::cleanup()
{
    dictionarytest::closeDictionaryWindows();
    tearDownBook();
}

oneRecipeWindow *RemovalWithEditorTest::openCake()
{
    oneRecipeWindow *editor = openEditor("Cake");
    Q_ASSERT(editor);
    return editor;
}

void RemovalWithEditorTest::removeFromIngredients(const QString &name)
{
    IngredientsWindow *window = IngredientsWindow::sharedInstance();
    DictionaryListBox *list = window->ingredientListBox();
    list->selectRow(int(list->columnTexts(0).indexOf(name)));
    ScriptedPromptService prompts;
    prompts.answerDialog([](QDialog *dialog) {
        auto *sheet = qobject_cast<ConfirmDeleteIngrWindow *>(dialog);
        sheet->deleteIngrButton()->click();
        return sheet->result();
    });
    window->doDeleteIngredient();
}

void RemovalWithEditorTest::openEditorFollowsARemovedIngredient()
{
    oneRecipeWindow *editor = openCake();
    editor->addUndoState();
    editor->titleField()->setText("Cake, typed but not yet stored");
    QVERIFY(editor->localRecipe);
    QCOMPARE(editor->ingredientBox()->item(1, 1)->text().contains("sugar"), true);

    removeFromIngredients("sugar");

    // The working copy, every undo state and the book's recipe lose the entry.
    QCOMPARE(dictionarytest::line(*editor->localRecipe, 1).name, qint64(-2));
    QCOMPARE(dictionarytest::line(*editor->localRecipe, 2).name, qint64(-2));
    for (const auto &state : editor->undoBuffer)
        if (state)
            QCOMPARE(dictionarytest::line(*state, 1).name, qint64(-2));
    QCOMPARE(dictionarytest::line(*bookRecipe("Cake"), 1).name, qint64(-2));
    // The editor's list shows the marker; what was typed elsewhere stays.
    QVERIFY(editor->ingredientBox()->item(1, 1)->text().contains("<ingredient deleted>"));
    QCOMPARE(editor->titleField()->text(), QString("Cake, typed but not yet stored"));
}

void RemovalWithEditorTest::doneAfterARemovalStoresNoBlankRow()
{
    oneRecipeWindow *editor = openCake();
    removeFromIngredients("sugar");
    // Later an unrelated entry takes a new row; the saved copy must not point at it.
    globals::theIngredients->add("sugar");
    editor->updateLocalRecipe();
    QVERIFY(editor->doSaveRecipe());
    const auto saved = bookRecipe("Cake");
    QVERIFY(saved);
    QCOMPARE(dictionarytest::line(*saved, 1).name, qint64(-2));
    QCOMPARE(dictionarytest::line(*saved, 3).name, qint64(2));
}

// The page shows the ingredient line as it is now, without waiting for something else
// to redraw the viewer.
void RemovalWithEditorTest::aViewerDrawsTheRecipeAgainAfterARemoval()
{
    App *app = App::instance();
    viewWindow *viewer = viewWindow::showRecipe("Cake", app->getRecipeByName("Cake"));
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    viewer->grab(); // drawn once
    QCOMPARE(dictionarytest::line(*app->cachedLocalRecipe, 1).name, dictionarytest::line(*bookRecipe("Cake"), 1).name);
    QVERIFY(dictionarytest::line(*app->cachedLocalRecipe, 1).name != qint64(-2));

    removeFromIngredients("sugar");

    // Drawn again since the removal: the page fetched the patched recipe anew.
    QCOMPARE(app->cachedLocalRecipe->getTitle(), bookRecipe("Cake")->getTitle());
    QCOMPARE(dictionarytest::line(*app->cachedLocalRecipe, 1).name, qint64(-2));
    viewer->close();
}

CV_APP_TEST_MAIN(RemovalWithEditorTest)
#include "tst_removalwitheditor.moc"
