/*
 * Checks how the recipe editor writes into the recipe book, through its Done button and through
 * the question asked on closing. After some tests of the title rules alone, the tests type into
 * the fields of an editor window, save or close it, and then read the shared globals such as
 * theRecipes, theSourceList and the main window's undo record. Titles made unique contain the date
 * and time, so expected texts are built from the test clock. Where a prompt is expected, a
 * ScriptedPromptService must exist with its answers queued before the click or close that raises
 * it.
 */
#include "AppTestMain.h"
#include "EditorTestSupport.h"
#include "ScriptedPromptService.h"

#include "windows/display/viewWindow.h"
#include "model/ingredientClass.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/EditorSaveRules.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

using namespace globals;

// QTest runs each private slot as a test, apart from init, cleanup and the slots ending in _data,
// which supply the rows for the slot of the same name. init and cleanup run around every row, so
// each row gets a setUpBook and tearDownBook of its own.
class tst_editorsaving : public EditorTestBase
{
    Q_OBJECT

    QString stamp() const { return EditorSaveRules::dateTimeSuffix(clock->now()); }

    // Tops the book up to count recipes. Numbering starts from the number already there, so with
    // one recipe in the book fillBook(5000) adds Recipe 1 to Recipe 4999. A book already at count
    // is left as it is.
    static void fillBook(int count)
    {
        for (int i = theRecipes->getNumRecipes(); i < count; ++i) {
            auto r = std::make_shared<recipeClass>();
            r->setTitle(QStringLiteral("Recipe %1").arg(i));
            theRecipes->addRecipe(r);
        }
    }

    // Done may close the editor, and then e is valid only until its deferred deletion is
    // delivered. The tests that go on using e after this call expect a save that was refused.
    static void done(oneRecipeWindow *e) { e->doneButton()->click(); }

private slots:
    void init() { setUpBook(); }
    void cleanup() { tearDownBook(); }

    // --- The rules on a book alone ---------------------------------------------------------------

    void uniqueStoredTitle_data()
    {
        // The titles stand in slot order, since the test adds them one after another, so ownSlot 0
        // means the first of them. An ownSlot of -1 stands for a recipe that is not in the book
        // yet.
        QTest::addColumn<QStringList>("book");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("ownSlot");
        QTest::addColumn<QString>("expectedEnding"); // after the title; %s is the date and time
        QTest::newRow("free") << QStringList{"Pie"} << "Cake" << -1 << "";
        // PIE matches Pie without regard to case, but the match is in slot 0, the recipe's own, so
        // the title is kept as typed.
        QTest::newRow("own slot, other case") << QStringList{"Pie"} << "PIE" << 0 << "";
        // The same match counts as taken when the recipe has no slot: the result is pie with the
        // stamp, in the letter case that was typed.
        QTest::newRow("taken") << QStringList{"Pie"} << "pie" << -1 << "%s";
        QTest::newRow("taken by another than the own slot") << QStringList{"Pie", "Cake"} << "Cake" << 0 << "%s";
        QTest::newRow("stamped taken too") << QStringList{"Pie", "Pie%s"} << "Pie" << -1 << "%s copy";
        QTest::newRow("copy taken too") << QStringList{"Pie", "Pie%s", "Pie%s copy"} << "Pie" << -1 << "%s copy 1";
        // The last title differs in case from the one being tried, so this row also shows that
        // numbered copies are compared without case. Stamp, copy and copy 1 are all taken, which
        // leaves copy 2.
        QTest::newRow("numbers counted on") << QStringList{"Pie", "Pie%s", "Pie%s copy", "pie%s copy 1"} << "Pie"
                                            << -1 << "%s copy 2";
    }

    void uniqueStoredTitle()
    {
        QFETCH(QStringList, book);
        QFETCH(QString, title);
        QFETCH(int, ownSlot);
        QFETCH(QString, expectedEnding);
        for (const QString &t : std::as_const(book)) {
            auto r = std::make_shared<recipeClass>();
            // Putting the current stamp in for %s makes Pie%s exactly the title that the rule
            // tries second for Pie.
            r->setTitle(QString(t).replace(QStringLiteral("%s"), stamp()));
            theRecipes->addRecipe(r);
        }
        QCOMPARE(EditorSaveRules::uniqueStoredTitle(*theRecipes, title, ownSlot, clock->now()),
                 title + QString(expectedEnding).replace(QStringLiteral("%s"), stamp()));
    }

    void untitledNameCarriesDateAndTime()
    {
        QCOMPARE(EditorSaveRules::untitledName(clock->now()), QStringLiteral("Untitled Recipe") + stamp());
        // The suffix is joined straight onto a title, so it has to bring its own leading space.
        QVERIFY(stamp().startsWith(QLatin1Char(' ')));
        QCOMPARE(stamp().count(QLatin1Char(' ')) >= 2, true);
    }

    // --- Done -----------------------------------------------------------------------------------------

    void doneOnANewRecipeAddsIt()
    {
        // A new recipe starts with the course the main window is filtered by. No course is set in
        // the editor here, so the Soup found in course 1 below comes from the filter.
        mainWindow->filter = QStringLiteral("Soup");
        oneRecipeWindow *e = openEditor(QString());
        e->titleField()->setText(QStringLiteral("Leek Soup"));
        e->sourceEntry()->setText(QStringLiteral("Market flyer"));
        done(e);
        // Qt delivers DeferredDelete events on return to an event loop or when they are sent by
        // hand, as here. From this point e must be taken as gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openEditors().isEmpty());
        const std::shared_ptr<recipeClass> stored = bookRecipe(QStringLiteral("Leek Soup"));
        QVERIFY(stored);
        QCOMPARE(stored->getCourse1(), QStringLiteral("Soup"));
        QCOMPARE(stored->getSource(), QStringLiteral("Market flyer"));
        QVERIFY(theRecipes->isChanged());
        QVERIFY(theSourceList->contains(QStringLiteral("Market flyer")));
        // The main window's Undo takes it out again: its record holds a copy of it.
        App *app = App::instance();
        QCOMPARE(app->addedOrDeletedRecipes->numRecipesInClipboard(), 1);
        QCOMPARE(app->addedOrDeletedRecipes->getRecipe(0)->getTitle(), QStringLiteral("Leek Soup"));
        // This compares pointers, not contents: a record sharing the stored object would change
        // along with the book's recipe.
        QVERIFY(app->addedOrDeletedRecipes->getRecipe(0) != stored);
        QCOMPARE(mainWindow->undoAction, 1);
        QVERIFY(mainWindow->buttonUpdates > 0);
    }

    void doneOnAnExistingRecipeReplacesItInItsSlot()
    {
        addRecipe(QStringLiteral("First"));
        addRecipe(QStringLiteral("Soup"));
        addRecipe(QStringLiteral("Last"));
        App *app = App::instance();
        // The undo record and undoAction get values that an addition would overwrite, so a save
        // wrongly treated as an addition shows up in the last two checks.
        auto earlier = std::make_shared<recipeClass>();
        earlier->setTitle(QStringLiteral("Deleted before"));
        app->addedOrDeletedRecipes->addRecipeToClipboard(earlier);
        mainWindow->undoAction = 2;

        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->titleField()->setText(QStringLiteral("Hearty Soup"));
        e->notesEntry()->setPlainText(QStringLiteral("Better the next day."));
        done(e);
        QCOMPARE(theRecipes->getNumRecipes(), 3);
        // findRecipe returns a slot, or -1 if no recipe has the title. Soup was added second, in
        // slot 1, so the renamed recipe must be found there, with nothing left under the old
        // title.
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("Hearty Soup")), 1);
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("Soup")), -1);
        QCOMPARE(bookRecipe(QStringLiteral("Hearty Soup"))->getNotes(), QStringLiteral("Better the next day."));
        // The main window's Undo is as it was.
        QCOMPARE(app->addedOrDeletedRecipes->getRecipe(0)->getTitle(), QStringLiteral("Deleted before"));
        QCOMPARE(mainWindow->undoAction, 2);
    }

    void doneWithAnEmptyTitleSavesItUntitled()
    {
        oneRecipeWindow *e = openEditor(QString());
        e->titleField()->clear();
        done(e);
        // An empty title gets the stamp at once, even though no other untitled recipe is in the
        // book.
        QVERIFY(bookRecipe(QStringLiteral("Untitled Recipe") + stamp()));
    }

    void twoUntitledRecipesInTheSameMinute()
    {
        oneRecipeWindow *first = openEditor(QString());
        // Both editors are open before either is saved, so the second can find out that the name
        // is taken only at its own save.
        oneRecipeWindow *second = openEditor(QString());
        QVERIFY(first != second);
        first->titleField()->clear();
        second->titleField()->clear();
        done(first);
        done(second);
        QVERIFY(bookRecipe(QStringLiteral("Untitled Recipe") + stamp()));
        // Both recipes ask for Untitled Recipe with the stamp. The first gets it; for the second
        // that name is taken, so the rule for taken titles adds the stamp once more and the title
        // carries it twice.
        QVERIFY(bookRecipe(QStringLiteral("Untitled Recipe") + stamp() + stamp()));
        QCOMPARE(theRecipes->getNumRecipes(), 2);
    }

    void takenTitlesAreMadeUnique_data()
    {
        QTest::addColumn<QString>("opened");   // "" for a new recipe
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // %s: the date and time
        QTest::newRow("new, other letter case") << "" << "pie" << "pie%s";
        // A typed Untitled Recipe is handled like other typed titles: it is stamped here just
        // because the book already has one.
        QTest::newRow("new, untitled taken") << "" << "Untitled Recipe" << "Untitled Recipe%s";
        QTest::newRow("renamed to another's title") << "Cake" << "PIE" << "PIE%s";
        QTest::newRow("renamed to its own in other case") << "Cake" << "CAKE" << "CAKE";
        // Tart and Tart with the stamp are both in the book, so the next free form is the one
        // ending in copy.
        QTest::newRow("renamed to a stamped title that is taken") << "Cake" << "Tart" << "Tart%s copy";
    }

    void takenTitlesAreMadeUnique()
    {
        QFETCH(QString, opened);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        addRecipe(QStringLiteral("Pie"));
        addRecipe(QStringLiteral("Cake"));
        addRecipe(QStringLiteral("Untitled Recipe"));
        addRecipe(QStringLiteral("Tart"));
        addRecipe(QStringLiteral("Tart") + stamp());
        const qint64 before = theRecipes->getNumRecipes();
        // The slot has to be read before the save, because after a rename to another title
        // findRecipe no longer finds the recipe under the old one.
        const qint64 openedSlot = opened.isEmpty() ? -1 : theRecipes->findRecipe(opened);
        oneRecipeWindow *e = openEditor(opened);
        QVERIFY(e);
        e->titleField()->setText(typed);
        // Calling doSaveRecipe directly keeps the window open, unlike a successful Done, so the
        // title field, the window title and recipeEditing can be compared with the stored title.
        QVERIFY(e->doSaveRecipe());
        const QString expected = QString(stored).replace(QStringLiteral("%s"), stamp());
        QCOMPARE(e->titleField()->text(), expected);
        QCOMPARE(logicalTitle(e), QStringLiteral("Cardovelle: ") + expected);
        QCOMPARE(e->recipeEditing(), expected);
        QCOMPARE(theRecipes->getNumRecipes(), before + (opened.isEmpty() ? 1 : 0));
        // Every title of the book is held once.
        QStringList titles;
        // getRecipe gives null for an empty slot, so the walk covers all kSlots slots and does not
        // rely on the recipes standing in the first getNumRecipes of them.
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
            if (const auto r = theRecipes->getRecipe(slot))
                titles << r->getTitle().toLower();
        // The titles were lowered first because two that differ in case alone count as the same.
        // If a duplicate is dropped here, the size falls below the recipe count.
        titles.removeDuplicates();
        QCOMPARE(titles.size(), int(theRecipes->getNumRecipes()));
        // An edited recipe keeps its slot.
        if (!opened.isEmpty())
            QCOMPARE(theRecipes->findRecipe(expected), openedSlot);
    }

    void theBookHoldsACopyAndTheStoredTitleIsRemembered()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->titleField()->setText(QStringLiteral("Onion Soup"));
        QVERIFY(e->doSaveRecipe());
        QVERIFY(!e->itsChanged);
        QVERIFY(!e->isWindowModified());
        const std::shared_ptr<recipeClass> stored = bookRecipe(QStringLiteral("Onion Soup"));
        QVERIFY(stored != e->localRecipe);

        // Later edits stay out of the book until the next save...
        e->cookTimeEntry()->setText(QStringLiteral("2 hours"));
        // Reads the fields into localRecipe. Without this step the next check could pass even if
        // the book shared that object, as the typed time might not have reached it yet.
        e->getLocalRecipe();
        QCOMPARE(stored->getCookTime(), QStringLiteral("10 min"));
        // ...which replaces the same recipe, found by the title it was stored under.
        e->titleField()->setText(QStringLiteral("French Onion Soup"));
        // The editor was opened as Soup, but the first save stored the recipe as Onion Soup.
        // Looking for Soup now would find nothing and add a second recipe, so the count of 1 and
        // slot 0 depend on the remembered title.
        QVERIFY(e->doSaveRecipe());
        QCOMPARE(theRecipes->getNumRecipes(), 1);
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("French Onion Soup")), 0);
        QCOMPARE(bookRecipe(QStringLiteral("French Onion Soup"))->getCookTime(), QStringLiteral("2 hours"));

        // Don't Save leaves the book's recipe alone.
        e->servesEntry()->setText(QStringLiteral("12"));
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Alternate);
        QVERIFY(e->close());
        QCOMPARE(bookRecipe(QStringLiteral("French Onion Soup"))->getServes(), QStringLiteral("4"));
    }

    // A viewer of the recipe shows the editor's copy while the editor is open; once the
    // editor closes with Don't Save, the viewer draws the book's recipe again at once.
    void aViewerDropsTheChangesNotSaved()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        App *app = App::instance();
        viewWindow *viewer = viewWindow::showRecipe(QStringLiteral("Soup"), app->getRecipeByName(QStringLiteral("Soup")));
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        e->servesEntry()->setText(QStringLiteral("40"));
        // The handler and refreshViewWindow are called directly, so the typed value reaches the
        // viewer without depending on real focus changes.
        e->instructionField_LostFocus(e->instructionField());
        e->refreshViewWindow();
        QCOMPARE(app->cachedLocalRecipe->getServes(), QStringLiteral("40")); // drawn from the working copy
        QCOMPARE(viewer->shownRecipe()->getServes(), QStringLiteral("40"));

        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Alternate); // Don't Save
        QVERIFY(e->close());
        // The test calls no refresh after the close: closing must itself put the book's values
        // back into cachedLocalRecipe and the viewer.
        QCOMPARE(app->cachedLocalRecipe->getServes(), QStringLiteral("4"));
        QCOMPARE(viewer->shownRecipe()->getServes(), QStringLiteral("4"));
    }

    void aRecipeDeletedMeanwhileIsAddedAgain()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        // The recipe goes while its editor is open, so the save finds no slot under the remembered
        // title. It then acts as for a new recipe, which is why the undo record and undoAction are
        // set as after an addition.
        theRecipes->deleteRecipe(QStringLiteral("Soup"));
        done(e);
        QVERIFY(bookRecipe(QStringLiteral("Soup")));
        QCOMPARE(App::instance()->addedOrDeletedRecipes->getRecipe(0)->getTitle(), QStringLiteral("Soup"));
        QCOMPARE(mainWindow->undoAction, 1);
    }

    void aFullBookRefusesANewRecipeAndKeepsTheEditor()
    {
        oneRecipeWindow *e = openEditor(QString());
        // The editor is opened while there is still room, so the limit is first met when saving.
        fillBook(5000);
        App *app = App::instance();
        // Emptied so that the isEmpty check further down proves that the refused save recorded
        // nothing to undo.
        app->addedOrDeletedRecipes->clear();
        e->titleField()->setText(QStringLiteral("One Too Many"));
        e->sourceEntry()->setText(QStringLiteral("Nowhere"));
        e->amountEntry()->setText(QStringLiteral("2"));
        e->ingredientEntry()->setText(QStringLiteral("eggs"));

        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);
        done(e);
        QCOMPARE(prompts.texts(), QStringList({"Sorry, this recipe book is full: it can hold 5000 recipes."}));
        QCOMPARE(prompts.lastPrompt().parent.data(), e);
        QCOMPARE(openEditors(), QList<oneRecipeWindow *>({e}));
        QVERIFY(e->isVisible());
        QVERIFY(e->itsChanged);
        QCOMPARE(e->titleField()->text(), QStringLiteral("One Too Many"));
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("eggs"));
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("2"));
        QCOMPARE(theRecipes->getNumRecipes(), 5000);
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("One Too Many")), -1);
        // A refused save must leave no trace outside the window: no undo entry, no change of
        // undoAction and no new source in the list.
        QVERIFY(app->addedOrDeletedRecipes->isEmpty());
        QCOMPARE(mainWindow->undoAction, 0);
        QVERIFY(!theSourceList->contains(QStringLiteral("Nowhere")));
    }

    // A recipe at its limit of lines: Done with a line still typed says so once and keeps
    // the editor open with the line in its fields, for the user to make room for it.
    void doneWithALineTheRecipeHasNoRoomForKeepsTheLine()
    {
        // With eggs in the dictionary the pending line raises no additions sheet, so the one
        // queued answer is left for the message that there is no room.
        theIngredients->add(QStringLiteral("eggs"));
        const std::shared_ptr<recipeClass> full = addRecipe(QStringLiteral("Big Stew"));
        // The lines go into the recipe that the book holds, so they are in place when the editor
        // opens. Their quantity of 1 tells them from the line typed later with 2.
        for (qint64 i = 0; i < recipeClass::kMaxIngredients; ++i)
            QVERIFY(full->addIngredient(0, QStringLiteral("1"), -1, -1));
        oneRecipeWindow *e = openEditor(QStringLiteral("Big Stew"));
        e->notesEntry()->setPlainText(QStringLiteral("Feeds a village."));
        e->amountEntry()->setText(QStringLiteral("2"));
        e->ingredientEntry()->setText(QStringLiteral("eggs"));

        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);
        done(e);
        QCOMPARE(prompts.texts(), QStringList{recipeClass::kNoRoomMessage});
        QCOMPARE(prompts.lastPrompt().parent.data(), e);
        QCOMPARE(openEditors(), QList<oneRecipeWindow *>({e}));
        QVERIFY(e->isVisible());
        QVERIFY(e->itsChanged);
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("2"));
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("eggs"));
        // Nothing went into the book yet.
        QVERIFY(bookRecipe(QStringLiteral("Big Stew"))->getNotes().isEmpty());

        // With a line taken out, Done takes the typed one and closes.
        e->ingredientBox()->selectRow(0);
        e->doRemoveIngredient();
        done(e);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openEditors().isEmpty());
        const std::shared_ptr<recipeClass> stored = bookRecipe(QStringLiteral("Big Stew"));
        QCOMPARE(stored->getNumIngredients(), recipeClass::kMaxIngredients);
        // The typed line goes to the end, at index kMaxIngredients - 1, and its quantity 2 sets it
        // apart from the older lines with 1.
        QCOMPARE(stored->getIngredient(recipeClass::kMaxIngredients - 1)->getQty(), QStringLiteral("2"));
        QCOMPARE(stored->getNotes(), QStringLiteral("Feeds a village."));
    }

    void aFullBookStillTakesAnEditedRecipe()
    {
        addRecipe(QStringLiteral("Soup"));
        // Soup counts towards the limit, so 4999 others are added. Replacing a recipe in its own
        // slot needs no free one, and the count stays at 5000.
        fillBook(5000);
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->notesEntry()->setPlainText(QStringLiteral("Edited in a full book."));
        done(e);
        QCOMPARE(bookRecipe(QStringLiteral("Soup"))->getNotes(), QStringLiteral("Edited in a full book."));
        QCOMPARE(theRecipes->getNumRecipes(), 5000);
    }

    // --- The save prompt ---------------------------------------------------------------------------

    void anUnchangedEditorClosesWithoutAQuestion()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        ScriptedPromptService prompts;
        QVERIFY(e->close());
        QVERIFY(prompts.prompts().isEmpty());
    }

    void thePromptAsksInItsOwnWords()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        // The apostrophe must reach the message unchanged, although the message itself puts the
        // title in single quotes.
        e->titleField()->setText(QStringLiteral("Soup's On"));
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Cancel);
        QVERIFY(!e->close());
        const PromptRecord asked = prompts.lastPrompt();
        QCOMPARE(asked.text, QStringLiteral("Do you want to save the recipe 'Soup's On' before closing?"));
        QCOMPARE(asked.explanation, QStringLiteral("If you don't save, your changes will be lost."));
        QCOMPARE(asked.buttons, QStringList({"Save Recipe", "Don't Save", "Cancel"}));
        QCOMPARE(asked.icon, PromptMessage::Icon::Caution);
        QVERIFY(asked.sheet);
        QCOMPARE(asked.parent.data(), e);
    }

    void thePromptWithAnEmptyTitle()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->titleField()->clear();
        ScriptedPromptService prompts;
        // The question quotes the title as typed, here empty, and the untitled name appears only
        // in the book. Soup is replaced in its slot, so the book still has one recipe.
        prompts.answerMessage(PromptButton::Action);
        QVERIFY(e->close());
        QCOMPARE(prompts.texts(), QStringList({"Do you want to save the recipe '' before closing?"}));
        QVERIFY(bookRecipe(QStringLiteral("Untitled Recipe") + stamp()));
        QCOMPARE(theRecipes->getNumRecipes(), 1);
    }

    void theAnswersDecide_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("bookNotes");
        QTest::addColumn<bool>("sourceListed");
        // Besides the notes, each row tells whether the typed source ends up in theSourceList,
        // which must happen on a save and not merely because it was typed.
        QTest::newRow("save") << int(PromptButton::Action) << true << "Changed" << true;
        QTest::newRow("don't save") << int(PromptButton::Alternate) << true << "" << false;
        QTest::newRow("cancel") << int(PromptButton::Cancel) << false << "" << false;
    }

    void theAnswersDecide()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, bookNotes);
        QFETCH(bool, sourceListed);
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->notesEntry()->setPlainText(QStringLiteral("Changed"));
        e->sourceEntry()->setText(QStringLiteral("A friend"));
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton(answer));
        QCOMPARE(e->close(), closed);
        QCOMPARE(bookRecipe(QStringLiteral("Soup"))->getNotes(), bookNotes);
        QCOMPARE(theSourceList->contains(QStringLiteral("A friend")), sourceListed);
        // A cancelled close must not clear the change mark, or a later close could drop the edits
        // without asking.
        if (!closed) {
            QVERIFY(e->isVisible());
            QVERIFY(e->itsChanged);
            QVERIFY(e->isWindowModified());
        }
    }

    void cancelGivesThePendingIngredientBack()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->notesEntry()->setPlainText(QStringLiteral("Changed"));
        e->amountEntry()->setText(QStringLiteral("1"));
        // This test does not put saffron into theIngredients, so closing raises the additions
        // sheet before the save question.
        e->ingredientEntry()->setText(QStringLiteral("saffron"));
        ScriptedPromptService prompts;
        // The ingredient is offered once more and declined, then the close is cancelled.
        prompts.answerDialog(QDialog::Rejected).answerMessage(PromptButton::Cancel);
        QVERIFY(!e->close());
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("saffron"));
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("1"));
    }

    // A line pending in the fields is added as the editor closes, so that a save keeps
    // it; when the cook cancels the close instead, it goes back out of the recipe into
    // the fields it came from: no line stays in the recipe that the cook did not add.
    // The dictionary entry the cook confirmed stays; the editor's change mark and undo
    // steps are as they were.
    void aCancelledCloseTakesItsLineBackOut_data()
    {
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<bool>("changedBefore");
        QTest::addColumn<bool>("asksToAdd"); // a new ingredient: the additions sheet, answered Add
        QTest::newRow("known ingredient, unchanged editor") << "saffron" << false << false;
        QTest::newRow("known ingredient, changed editor") << "saffron" << true << false;
        QTest::newRow("new ingredient added to the dictionary") << "saffron threads" << false << true;
        // This mark is not added to the dictionary either, yet no additions sheet is expected for
        // it.
        QTest::newRow("the deleted-ingredient mark") << "<ingredient deleted>" << true << false;
    }
    void aCancelledCloseTakesItsLineBackOut()
    {
        QFETCH(QString, ingredient);
        QFETCH(bool, changedBefore);
        QFETCH(bool, asksToAdd);
        theIngredients->add(QStringLiteral("saffron"));
        // The recipe starts with one line, so a count of 1 after the cancel means that the pending
        // line, the second, was taken out again.
        addRecipe(QStringLiteral("Soup"))->addIngredient(0, QStringLiteral("2"), -1, -1);
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        if (changedBefore)
            e->notesEntry()->setPlainText(QStringLiteral("Changed"));
        // Set by hand after the notes, whose new text may have changed it, so that each row starts
        // from a known mark to compare with after the cancel.
        e->itsChanged = changedBefore;
        e->amountEntry()->setText(QStringLiteral("1"));
        e->ingredientEntry()->setText(ingredient);
        e->prepEntry()->setText(QStringLiteral("crushed"));
        // A known preparation raises no additions sheet of its own, so the ingredient alone
        // decides whether an answer for one is queued.
        thePreparations->add(QStringLiteral("crushed"));
        const qint64 undoBefore = e->undoIndex;
        ScriptedPromptService prompts;
        if (asksToAdd)
            prompts.answerDialog(QDialog::Accepted);
        prompts.answerMessage(PromptButton::Cancel);
        QVERIFY(!e->close());
        // No answer left over shows that the close was refused by the Cancel, and that the
        // additions sheet came in the row that expects it.
        QCOMPARE(prompts.pendingAnswers(), qsizetype(0));
        QCOMPARE(e->localRecipe->getNumIngredients(), 1);
        QCOMPARE(e->ingredientBox()->rowCount(), 1);
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("1"));
        QCOMPARE(e->ingredientEntry()->text(), ingredient);
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("crushed"));
        QCOMPARE(e->itsChanged, changedBefore);
        QCOMPARE(e->isWindowModified(), changedBefore);
        QCOMPARE(e->undoIndex, undoBefore);
        if (asksToAdd)
            QVERIFY(theIngredients->contains(ingredient) >= 0);

        // Closed without saving now (every part is in the dictionaries by now): the book's
        // recipe never had the line.
        prompts.answerMessage(PromptButton::Alternate);
        // The fields still hold the line, so this second close takes it in again, and Don't Save
        // has to keep it out of the book.
        e->close();
        QCOMPARE(bookRecipe(QStringLiteral("Soup"))->getNumIngredients(), 1);
    }

    void anUnchangedEditorDropsADeclinedIngredientOnClosing()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->ingredientEntry()->setText(QStringLiteral("saffron"));
        // With the mark cleared, only the pending ingredient could still bring up the save
        // question. Declined, it adds no line, so the editor closes as unchanged.
        e->itsChanged = false;
        ScriptedPromptService prompts;
        prompts.answerDialog(QDialog::Rejected);
        QVERIFY(e->close());
        QCOMPARE(prompts.prompts().size(), 1); // the additions sheet, and no question after it
    }

    void anAcceptedIngredientOnClosingCountsAsAChange()
    {
        theIngredients->add(QStringLiteral("saffron"));
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->ingredientEntry()->setText(QStringLiteral("saffron"));
        // The mark is cleared here too, but saffron is known and goes into the recipe as the
        // editor closes. That line alone must bring up the question, so close has to take in the
        // pending fields before it decides whether to ask.
        e->itsChanged = false;
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);
        QVERIFY(e->close());
        QCOMPARE(prompts.texts(), QStringList({"Do you want to save the recipe 'Soup' before closing?"}));
        QCOMPARE(bookRecipe(QStringLiteral("Soup"))->getNumIngredients(), 1);
    }

    void quittingAsksTheSameQuestion()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->notesEntry()->setPlainText(QStringLiteral("Changed"));
        // The global quitting flag must change neither the wording of the question nor the effect
        // of Cancel, which still refuses the close.
        quitting = true;
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Cancel);
        QVERIFY(!e->close());
        QCOMPARE(prompts.texts(), QStringList({"Do you want to save the recipe 'Soup' before closing?"}));
    }

    void aRefusedSaveAtThePromptKeepsTheEditor()
    {
        oneRecipeWindow *e = openEditor(QString());
        fillBook(5000);
        e->titleField()->setText(QStringLiteral("No Room"));
        ScriptedPromptService prompts;
        // Two answers are needed: the first chooses Save Recipe, the second dismisses the message
        // that the book is full. close must then return false, or the unsaved recipe would be lost
        // with its window.
        prompts.answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        QVERIFY(!e->close());
        QCOMPARE(prompts.texts().last(), QStringLiteral("Sorry, this recipe book is full: it can hold 5000 recipes."));
        QVERIFY(e->isVisible());
        QVERIFY(e->itsChanged);
    }
};

CV_APP_TEST_MAIN(tst_editorsaving)
#include "tst_editorsaving.moc"
