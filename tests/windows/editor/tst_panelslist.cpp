// The editor's ingredient list: opening lines, moving, removing, the main ingredient,
// notes, divider labels and recipes used as ingredients.

#include "AppTestMain.h"
#include "EditorListMouse.h"
#include "PanelTestSupport.h"

#include "commands/MenuLookup.h"
#include "windows/editor/IngredientNoteHandOver.h"

#include <QAction>
#include <QMenu>

using namespace globals;

// Exercises the editor's ingredient list with mouse clicks, list callbacks, menu entries and
// scripted dialogs, mostly on one prepared recipe with five kinds of line. The tests refer to
// those lines by index, so their order in makeCake is part of the checks. After an action they
// look at four things that can drift apart: the stored lines, the shown rows, the main
// ingredient's index, and the undo position with the change mark. Requests to edit notes go to a
// recorder installed before each test and taken out after it.
class tst_panelslist : public PanelTestBase
{
    Q_OBJECT

    QList<qint64> notesAsked;

    // "Cake": 0 "2 cups Flour" (the main ingredient), 1 "1 cup sugar, chopped" (sugar has
    // notes), 2 the label "For the icing", 3 the recipe "Icing", 4 a deleted ingredient.
    std::shared_ptr<recipeClass> makeCake()
    {
        // The arguments of addIngredient are ingredient, quantity, unit and preparation. An
        // ingredient of -2 stands for one that was deleted, while -1 means no unit or no
        // preparation.
        auto cake = addRecipe(QStringLiteral("Cake"));
        cake->addIngredient(0, QStringLiteral("2"), 0, -1);
        cake->addIngredient(1, QStringLiteral("1"), 0, 0);
        cake->addLabel(QStringLiteral("For the icing"), QString());
        cake->addRecipe(QStringLiteral("Icing"), QStringLiteral("1"));
        cake->addIngredient(-2, QStringLiteral("1"), -1, -1);
        // The book needs a recipe with this title, or the recipe line at index 3 would lead
        // nowhere when it is opened.
        addRecipe(QStringLiteral("Icing"));
        return cake;
    }

    // Fills a menu through the handler itself, so no popup has to open and wait for a click. The
    // texts are copied out before the menu and its actions go at the end of the function.
    static QStringList menuTexts(oneRecipeWindow *e)
    {
        QMenu menu;
        e->ingredientBox_ConstructContextualMenu(e->ingredientBox(), menu, 0, 0);
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    // A missing entry gives false just like a disabled one, so a caller that expects false needs
    // another check that the entry is there.
    static bool menuItemEnabled(oneRecipeWindow *e, const QString &text)
    {
        QMenu menu;
        e->ingredientBox_ConstructContextualMenu(e->ingredientBox(), menu, 0, 0);
        for (QAction *a : menu.actions())
            if (a->text() == text)
                return a->isEnabled();
        return false;
    }

private slots:
    void init()
    {
        setUpPanels();
        // One test object serves the whole run, so its list would otherwise carry rows over from
        // the test before.
        notesAsked.clear();
        // Replaces the note editor by a recorder of the rows asked for. Tests can then tell that
        // notes were requested, and for which line, without a window opening.
        IngredientNoteHandOver::setNoteEditor([this](QWidget *, qint64 row) { notesAsked << row; });
    }

    void cleanup()
    {
        // The recorder holds a pointer to this object, so the hook is released here and does not
        // outlive the test that needed it.
        IngredientNoteHandOver::setNoteEditor(nullptr);
        tearDownBook();
    }

    // --- Double click -------------------------------------------------------------------------

    void doubleClickPutsTheLineBack()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        QCOMPARE(rows(e).first(), QStringLiteral("2 cups|Flour"));
        // The second number is the horizontal position in the row. 60 lies to the right of the
        // note icon, so the click is meant for the line and not for its notes.
        doubleClickIngredientRow(e, 0, 60);
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("2 cups"));
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("Flour"));
        QCOMPARE(e->prepEntry()->text(), QString());
        // The line moves into the fields and leaves the recipe, so the count falls from 5 to 4
        // until it is added again. Undo brings it back to its old place.
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(4));
        QCOMPARE(e->ingredientBox()->rowCount(), 4);
        QVERIFY(e->itsChanged);
        e->doUndo();
        QCOMPARE(lines(e).first(), QStringLiteral("2|cup|Flour|"));
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(5));
    }

    void doubleClickWhileTypingOnlyRecordsAnUndoState()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        // A single blank is enough to count as typing. The line must then not be fetched, since it
        // would overwrite what stands in the fields.
        e->ingredientEntry()->setText(QStringLiteral(" "));
        const qint64 states = e->undoIndex;
        e->itsChanged = false;
        doubleClickIngredientRow(e, 0, 60);
        // The undo state is recorded although no line moves, and the change mark stays off. This
        // differs from the click with nothing selected, which records no state.
        QCOMPARE(e->undoIndex, states + 1);
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(5));
        QVERIFY(!e->itsChanged);
    }

    void doubleClickBelowTheRowsDoesNothing()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        // With no selection the handler has no row to work on, just as after a click below the
        // last line. It is called directly because there is no row to aim at.
        e->ingredientBox()->clearSelection();
        const qint64 states = e->undoIndex;
        e->ingredientBox_DoubleClick(e->ingredientBox());
        QCOMPARE(e->undoIndex, states);
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(5));
    }

    void doubleClickOnTheNoteIcon()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        QVERIFY(!e->ingredientBox()->item(1, 0)->icon().isNull());
        // Position 10 falls on the icon and asks for the notes of row 1, while the line stays in
        // the recipe. At position 40, further down, the same row is put back into the fields and
        // no second request comes.
        doubleClickIngredientRow(e, 1, 10);
        QCOMPARE(notesAsked, QList<qint64>{1});
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(5));
        // Further right the line goes back into the fields.
        doubleClickIngredientRow(e, 1, 40);
        QCOMPARE(notesAsked.size(), 1);
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("1 cup"));
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("chopped"));
    }

    void deletedIngredientGoesBackAsItWas()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        const qint64 ingredients = theIngredients->ingredientCount();
        doubleClickIngredientRow(e, 4, 60);
        QCOMPARE(e->ingredientEntry()->text(), ingredientList::kDeletedMarker);
        ScriptedPromptService prompts; // no sheet may come
        e->addIngredientButton()->click();
        QCOMPARE(prompts.prompts().size(), 0);
        // The line returns with -2 and not with a new ingredient called like the marker. It stands
        // at index 4 again because it was the last line and new lines go to the end.
        QCOMPARE(e->localRecipe->getIngredient(4)->getName(), qint64(-2));
        QCOMPARE(theIngredients->ingredientCount(), ingredients);
    }

    // A line taken back into the fields keeps its names, though longer entries that
    // begin with them come first in the dictionaries and a typed key was the last one.
    void aLineTakenBackKeepsItsNames()
    {
        theIngredients->update(3, QStringLiteral("egg whites"));
        // Entries are numbered from 0, so the count before adding is the index that "egg" gets.
        // The same holds for "chopped" below.
        const qint64 egg = theIngredients->ingredientCount();
        theIngredients->add(QStringLiteral("egg"));
        thePreparations->update(0, QStringLiteral("chopped finely"));
        const qint64 chopped = thePreparations->preparationCount();
        thePreparations->add(QStringLiteral("chopped"));
        addRecipe(QStringLiteral("Omelette"))->addIngredient(egg, QStringLiteral("2"), -1, chopped);
        oneRecipeWindow *e = editorOn(QStringLiteral("Omelette"));
        // Completion depends on the last key. After a Backspace or Tab the names would stay as
        // they are anyway, so a digit is typed to make the harder case.
        QTest::keyClick(e->amountEntry(), '2'); // a typed key before the double click
        e->amountEntry()->clear();
        doubleClickIngredientRow(e, 0, 60);
        // If putting the text into the field started a completion, "egg" would grow to "egg
        // whites", the earlier entry, and adding the line again would change the ingredient.
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("egg"));
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("chopped"));
    }

    void doubleClickOnARecipeOpensItsEditor()
    {
        makeCake();
        auto cake = bookRecipe(QStringLiteral("Cake"));
        // A title that looks like an editor's window title is looked up as it stands.
        cake->addRecipe(QStringLiteral("Cardovelle: Glaze"), QStringLiteral("1"));
        addRecipe(QStringLiteral("Cardovelle: Glaze"));
        addRecipe(QStringLiteral("Glaze"));
        // This title gets an ingredient line but no recipe in the book, which leads to the message
        // checked at the end.
        cake->addRecipe(QStringLiteral("Sprinkles"), QStringLiteral("1"));
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        // The mark is cleared once for all the double clicks below. Opening an editor or being
        // told that a recipe is missing must not count as a change to the cake.
        e->itsChanged = false;

        doubleClickIngredientRow(e, 3, 60);
        QVERIFY(openEditor(QStringLiteral("Icing")));
        QCOMPARE(openEditors().size(), 2);

        doubleClickIngredientRow(e, 5, 60);
        QCOMPARE(openEditors().size(), 3);
        QVERIFY(RecipeCommands::findEditorOf(QStringLiteral("Cardovelle: Glaze")));
        // Both titles exist, so a lookup that cut off the part before the colon would find a
        // recipe too, only the wrong one. This check would then catch it.
        QVERIFY(!RecipeCommands::findEditorOf(QStringLiteral("Glaze")));

        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);
        doubleClickIngredientRow(e, 6, 60);
        QCOMPARE(prompts.lastPrompt().text, QStringLiteral("Recipe 'Sprinkles' is not in this Recipe Book."));
        QVERIFY(!e->itsChanged);
    }

    void doubleClickOnALabelEditsIt()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        ScriptedPromptService prompts;
        prompts.answerDialog([](QDialog *d) {
            auto *w = qobject_cast<labelWindow *>(d);
            // QCOMPARE cannot be used in a lambda that returns a value, so a wrong window is
            // rejected instead. The label then stays as it was, and the comparison after the click
            // fails.
            if (w->windowTitle() != QLatin1String("Add Divider Label") || w->labelAddButton()->isVisibleTo(w)
                || !w->labelUpdateButton()->isVisibleTo(w) || w->labelEntry()->selectedText() != "For the icing")
                return int(QDialog::Rejected);
            w->labelEntry()->setText(QStringLiteral("Icing "));
            w->labelUpdateButton()->click();
            return w->result();
        });
        doubleClickIngredientRow(e, 2, 60);
        // The blank at the end of "Icing " is kept, so label texts are not trimmed. The label also
        // keeps its place at index 2.
        QCOMPARE(lines(e).at(2), QStringLiteral("label Icing "));
        QCOMPARE(e->ingredientBox()->item(2, 0)->text(), QStringLiteral(" "));
        QVERIFY(e->ingredientBox()->item(2, 1)->font().bold());

        // Cancel changes nothing: no undo step, no change mark.
        e->itsChanged = false;
        const qint64 states = e->undoIndex;
        prompts.answerDialog([](QDialog *d) {
            qobject_cast<labelWindow *>(d)->labelCancelButton()->click();
            return int(QDialog::Rejected);
        });
        doubleClickIngredientRow(e, 2, 60);
        QCOMPARE(lines(e).at(2), QStringLiteral("label Icing "));
        QVERIFY(!e->itsChanged);
        QCOMPARE(e->undoIndex, states);
        // After Cancel the keyboard is back in the amount field, ready for the next line.
        QVERIFY(e->amountEntry()->hasFocus());

        // Update, the text unchanged, is a change all the same, and Undo takes it back.
        prompts.answerDialog([](QDialog *d) {
            auto *w = qobject_cast<labelWindow *>(d);
            w->labelUpdateButton()->click();
            return w->result();
        });
        doubleClickIngredientRow(e, 2, 60);
        QVERIFY(e->itsChanged);
        // Counted from the same start as for Cancel: pressing Update adds one undo state even with
        // the same text, where Cancel added none.
        QCOMPARE(e->undoIndex, states + 1);
    }

    // --- Moving, removing, the main ingredient -----------------------------------------------------

    void draggingMovesTheLineWithItsMainMark()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        EditorListBox *box = e->ingredientBox();
        const qint64 states = e->undoIndex;
        // The click tells the editor which row is about to move, since the drag callback passes
        // only the target. Without it the recipe would move the wrong line.
        e->ingredientBox_CellClick(box, 0, 1, 5, 5);
        // The list reports where the row ends and moves it itself.
        QVERIFY(!box->onDragReorderRows(3, -1));
        box->moveRow(0, 3);
        QCOMPARE(lines(e), QStringList({"1|cup|sugar|chopped", "label For the icing", "recipe Icing x1", "2|cup|Flour|",
                                         "1||<ingredient deleted>|"}));
        // The main ingredient is kept as an index, so it has to be moved with its line, here from
        // 0 to 3. Left at 0 it would mark the sugar.
        QCOMPARE(e->localRecipe->itsMainIngredient, qint64(3));
        QVERIFY(box->item(3, 1)->font().underline());
        QCOMPARE(e->undoIndex, states + 1);
        QVERIFY(e->itsChanged);
        // Another row dragged past it keeps the mark on the same line.
        e->ingredientBox_CellClick(box, 4, 1, 5, 5);
        // Moving row 4 to the top pushes the other lines down by one, so the index goes from 3 to
        // 4 although the flour itself was not dragged.
        box->onDragReorderRows(0, -1);
        box->moveRow(4, 0);
        QCOMPARE(lines(e).at(4), QStringLiteral("2|cup|Flour|"));
        QCOMPARE(e->localRecipe->itsMainIngredient, qint64(4));
    }

    void removingLines()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        EditorListBox *box = e->ingredientBox();
        QVERIFY(!e->removeIngredientButton()->isEnabled());
        box->selectRow(1);
        QVERIFY(e->removeIngredientButton()->isEnabled());
        e->removeIngredientButton()->click();
        QCOMPARE(lines(e).size(), 4);
        QCOMPARE(rows(e).at(1), QStringLiteral(" |For the icing"));
        // A line behind the main one was removed, so the main index needs no correction.
        QCOMPARE(e->localRecipe->itsMainIngredient, qint64(0));

        // Removing the main line makes the first line the main one.
        e->localRecipe->setMainIngredient(2);
        box->selectRow(2);
        chooseFromIngredientMenu(e, QStringLiteral("Remove Ingredient"));
        QCOMPARE(lines(e).size(), 3);
        QCOMPARE(e->localRecipe->itsMainIngredient, qint64(0));

        // With nothing selected: nothing removed, yet an undo state and a change mark.
        box->clearSelection();
        const qint64 states = e->undoIndex;
        e->itsChanged = false;
        e->doRemoveIngredient();
        QCOMPARE(lines(e).size(), 3);
        QCOMPARE(e->undoIndex, states + 1);
        QVERIFY(e->itsChanged);
        // Two steps are needed: the first takes back the empty removal and changes no line, the
        // second brings back the line removed before it, from 3 to 4.
        e->doUndo();
        e->doUndo();
        QCOMPARE(lines(e).size(), 4);
    }

    void settingTheMainIngredient()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        EditorListBox *box = e->ingredientBox();
        const qint64 states = e->undoIndex;
        box->clearSelection();
        // With nothing selected this leaves no undo state, unlike removing with nothing selected.
        e->doSetMainIngredient();
        QCOMPARE(e->undoIndex, states);
        // Row 3 is the recipe used as an ingredient, so the main ingredient need not be a plain
        // ingredient line.
        box->selectRow(3);
        chooseFromIngredientMenu(e, QStringLiteral("Set as Main Ingredient"));
        QCOMPARE(e->localRecipe->itsMainIngredient, qint64(3));
        QVERIFY(box->item(3, 1)->font().underline());
        // The old row must lose its underline in the same step, or the list would show two main
        // ingredients.
        QVERIFY(!box->item(0, 1)->font().underline());
        QCOMPARE(e->undoIndex, states + 1);
    }

    void contextMenuFollowsTheSelection()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        e->ingredientBox()->clearSelection();
        const QStringList base = {"Set as Main Ingredient", "-", "Add Divider Label...", "Add Recipe as Ingredient...",
                                  "Edit Ingredient Notes..."};
        QCOMPARE(menuTexts(e), base);
        e->ingredientBox()->selectRow(0);
        // The separator and the remove entry come only with a selection. The notes entry is there
        // in both cases and is greyed out where it does not apply.
        QCOMPARE(menuTexts(e), base + QStringList({"-", "Remove Ingredient"}));
    }

    void notesOnlyForIngredientsWithARow()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        // A label, a recipe and a deleted ingredient: none of them has a dictionary entry that
        // could hold notes.
        for (int row : {2, 3, 4}) {
            e->ingredientBox()->selectRow(row);
            // The action reports true even though no notes are opened, so the return value does
            // not tell whether anything happened. The recorder checked after the loop does.
            QVERIFY(e->_RecipesEditIngredientNotes_Action());
            // The context menu does not offer what would do nothing.
            QVERIFY(!menuItemEnabled(e, QStringLiteral("Edit Ingredient Notes...")));
        }
        QCOMPARE(notesAsked, QList<qint64>());
        e->ingredientBox()->selectRow(1);
        QVERIFY(menuItemEnabled(e, QStringLiteral("Edit Ingredient Notes...")));
        chooseFromIngredientMenu(e, QStringLiteral("Edit Ingredient Notes..."));
        QCOMPARE(notesAsked, QList<qint64>{1});
    }

    void conversionButtonShowsAndClosesTheTables()
    {
        QWidget tables;
        // A plain widget plays the part of the conversion window, since the button finds it
        // through the registry by its class name.
        WindowRegistry::instance().registerWindow(&tables, WindowKind::Floating, App::conversionWindowClass);
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        const QString caption = MenuLookup::HelpMeasurementConversion()->text();
        e->editMeasureButton()->click();
        QVERIFY(tables.isVisible());
        e->editMeasureButton()->click();
        QVERIFY(!tables.isVisible());
        // One click shows the window and the next hides it, and after the pair the menu entry must
        // read as it did before the first.
        QCOMPARE(MenuLookup::HelpMeasurementConversion()->text(), caption);
        // The widget lives on the stack and is destroyed at the end of the test, so it has to
        // leave the registry first or a pointer to it would stay there.
        WindowRegistry::instance().unregisterWindow(&tables);
    }

    // --- Divider labels -------------------------------------------------------------------------------

    void addingALabel()
    {
        makeCake();
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        // Row 1 is selected to show that the selection does not decide the place: the label goes
        // to the end, and the selection is gone afterwards.
        e->ingredientBox()->selectRow(1);
        ScriptedPromptService prompts;
        prompts.answerDialog([](QDialog *d) {
            auto *w = qobject_cast<labelWindow *>(d);
            // The same window serves for adding and editing, and here the buttons are the other
            // way round from the edit case: Add is shown and Update is not.
            if (!w->labelAddButton()->isVisibleTo(w) || w->labelUpdateButton()->isVisibleTo(w))
                return int(QDialog::Rejected);
            w->labelEntry()->setText(QStringLiteral("  Topping"));
            w->labelAddButton()->click();
            return w->result();
        });
        e->dividerLabelButton()->click();
        // There are three blanks because the "label " of the test's notation is followed by the
        // two typed in front of "Topping". They are stored and shown, not trimmed.
        QCOMPARE(lines(e).last(), QStringLiteral("label   Topping"));
        QCOMPARE(rows(e).last(), QStringLiteral(" |  Topping"));
        QVERIFY(e->ingredientBox()->selectedItems().isEmpty());

        // Cancel adds nothing, and leaves no undo step and no change mark.
        const qint64 states = e->undoIndex;
        e->itsChanged = false;
        prompts.answerDialog(QDialog::Rejected);
        chooseFromIngredientMenu(e, QStringLiteral("Add Divider Label..."));
        QCOMPARE(lines(e).size(), 6);
        QCOMPARE(e->undoIndex, states);
        QVERIFY(!e->itsChanged);
        // Undo takes back the label that was added.
        e->doUndo();
        QCOMPARE(lines(e).size(), 5);
        // Brings the label back, so that the empty label added next is the seventh line and
        // follows on the recorded states.
        e->doRedo();

        // An empty label is a line all the same.
        prompts.answerDialog([](QDialog *d) {
            auto *w = qobject_cast<labelWindow *>(d);
            w->labelAddButton()->click();
            return w->result();
        });
        e->dividerLabelButton()->click();
        QCOMPARE(lines(e).last(), QStringLiteral("label "));
    }

    // --- Recipes as ingredients -------------------------------------------------------------------------

    void recipesPickedInTheChooser()
    {
        makeCake();
        addRecipe(QStringLiteral("Sauce"));
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        ScriptedPromptService prompts;
        prompts.answerDialog([](QDialog *d) {
            auto *chooser = qobject_cast<recipeSelectWind *>(d);
            // The chooser must open with a quantity of 1 and with Add disabled, since nothing is
            // picked yet. A wrong start is rejected, and the missing lines fail the test.
            if (chooser->windowTitle() != QLatin1String("Select a Recipe") || !chooser->selectQtyField()->isVisibleTo(d)
                || chooser->selectQtyField()->text() != QLatin1String("1") || chooser->selectAddButton()->isEnabled())
                return int(QDialog::Rejected);
            RecipeListBox *list = chooser->recipeSelectField();
            // The rows are found by their text, so the test does not depend on the chooser's
            // order. Select adds to the selection without clearing it, which is what lets both
            // recipes be picked.
            for (int row = 0; row < list->rowCount(); ++row)
                if (list->rowText(row) == QLatin1String("Icing") || list->rowText(row) == QLatin1String("Sauce"))
                    list->selectionModel()->select(list->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
            chooser->selectQtyField()->setText(QStringLiteral("2"));
            chooser->selectAddButton()->click();
            return chooser->result();
        });
        e->addRecipeIngredientButton()->click();
        // The cake has five lines, so the picks start at index 5. The one quantity entered applies
        // to both.
        QCOMPARE(lines(e).mid(5), QStringList({"recipe Icing x2", "recipe Sauce x2"}));
        QCOMPARE(rows(e).last(), QStringLiteral("2|Sauce"));
        QVERIFY(e->ingredientBox()->item(6, 1)->font().italic());
        // The chooser passes its picks in this global array, and the editor must empty it after
        // use so that a later Cancel is not taken for an old answer.
        QCOMPARE(addListRecipes[0], QString());
        // Undo takes them back one at a time.
        e->doUndo();
        QCOMPARE(lines(e).size(), 6);
        e->doUndo();
        QCOMPARE(lines(e).size(), 5);

        // Cancel adds nothing, records no undo step and leaves no change mark; the
        // chooser leaves no answer behind.
        e->itsChanged = false;
        const qint64 states = e->undoIndex;
        prompts.answerDialog(QDialog::Rejected);
        chooseFromIngredientMenu(e, QStringLiteral("Add Recipe as Ingredient..."));
        QCOMPARE(lines(e).size(), 5);
        QVERIFY(!e->itsChanged);
        QCOMPARE(e->undoIndex, states);
        QCOMPARE(addListRecipes[0], QString());

        // A double click picks one recipe with the quantity the editor asked for.
        prompts.answerDialog([](QDialog *d) {
            auto *chooser = qobject_cast<recipeSelectWind *>(d);
            // The 7 must have no effect: a double click uses the quantity the editor passed in,
            // and the line is stored as x1.
            chooser->selectQtyField()->setText(QStringLiteral("7"));
            chooser->recipeSelectField()->selectRow(0);
            chooser->recipeSelectField_DoubleClick();
            return chooser->result();
        });
        e->addRecipeIngredientButton()->click();
        QCOMPARE(lines(e).last(), QStringLiteral("recipe Cake x1"));
        // A quantity of 1 is stored but not shown for a recipe, so the first cell is empty here,
        // while two of a recipe showed "2|Sauce" above.
        QCOMPARE(rows(e).last(), QStringLiteral("|Cake"));
    }
};

CV_APP_TEST_MAIN(tst_panelslist)
#include "tst_panelslist.moc"
