// Typing ingredient lines and the recipe's own texts into an offscreen editor.

#include "AppTestMain.h"
#include "PanelTestSupport.h"

#include "windows/editor/EditorCanvas.h"
#include "windows/main/CourseEditing.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace globals;

// Drives the recipe editor from outside, through its fields, buttons and sent focus events, and
// then compares what the recipe stores with what the ingredient list shows. Each test opens an
// editor on a recipe title and works on the book, dictionaries and source and course lists, which
// are globals shared with the editor. Dialogs open inside the call that triggers them, so a test
// queues its scripted answers first and afterwards counts which dialogs came. Typed keys and text
// set by code are different inputs here: completion and the preparation question depend on the
// last key, so swapping one for the other changes what is tested.
class tst_panelsentry : public PanelTestBase
{
    Q_OBJECT

    static void focusOut(QWidget *field, Qt::FocusReason reason)
    {
        // Sending the event by hand fixes the reason, on which the editor's handling depends, and
        // needs no real focus change on screen. sendEvent delivers before it returns and does not
        // take the event over, so an event on the stack is enough.
        QFocusEvent event(QEvent::FocusOut, reason);
        QApplication::sendEvent(field, &event);
    }

    // Queues one answer for the preparation question, to be used when the sheet opens later. The
    // optional look callback runs before the button is clicked, while the proposal can still be
    // read from the open sheet.
    static void answerPrepChange(ScriptedPromptService &prompts, bool change,
                                 std::function<void(confirmPrepMethodChange *)> look = {})
    {
        // Both values are captured by copy because the answer runs after this function has
        // returned. A reference to either parameter would then be dangling.
        prompts.answerDialog([change, look](QDialog *d) {
            auto *dialog = qobject_cast<confirmPrepMethodChange *>(d);
            // Another kind of dialog is turned down without a click, so the test fails in its own
            // comparisons instead of on a null pointer.
            if (!dialog)
                return int(QDialog::Rejected);
            if (look)
                look(dialog);
            (change ? dialog->changeButton() : dialog->dontChangeButton())->click();
            return dialog->result();
        });
    }

    // A recipe of the book holding `count` ingredient lines of flour.
    static void fillRecipe(const QString &title, int count)
    {
        auto r = addRecipe(title);
        // The arguments are ingredient, quantity, unit and preparation, where -1 means none. The
        // lines get the quantities 1, 2, 3 and so on, which keeps them apart.
        for (int i = 0; i < count; ++i)
            r->addIngredient(0, QString::number(i + 1), -1, -1);
    }

private slots:
    // Qt Test calls init before each test function and each data row, and cleanup after it, even
    // when a check has failed. No test therefore sees recipes or dictionary entries left by
    // another.
    void init() { setUpPanels(); }
    void cleanup() { tearDownBook(); }

    // --- Ingredient lines ------------------------------------------------------------------------

    void typedLines_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("answer"); // "" no sheet expected, "add", "dont"
        QTest::addColumn<QString>("line");   // qty|unit|ingredient|prep, "" for none added
        QTest::addColumn<QString>("row");    // the list's last row

        // The unit is stored in the singular and shown in the plural when the quantity asks for
        // it: "2 cups" is kept as 2 and "cup", and the row reads "2 cups" again. The ingredient
        // takes the dictionary's spelling, "Flour".
        QTest::newRow("all found") << "2 cups" << "flour" << "" << "" << "2|cup|Flour|" << "2 cups|Flour";
        // Whole number and fraction are joined by a hyphen, so "1 1/2" becomes "1-1/2" and the
        // rest, "cups", is read as the unit. In the row the preparation follows the ingredient
        // after a comma.
        QTest::newRow("mixed number, preparation")
            << "1 1/2 cups" << "sugar" << "chopped" << "" << "1-1/2|cup|sugar|chopped" << "1-1/2 cups|sugar, chopped";
        QTest::newRow("mixed number without unit") << "1 1/2" << "egg" << "" << "" << "1-1/2||egg|" << "1-1/2|egg";
        // The hyphen between two whole numbers is a range and is stored as "2 to 3", unlike the
        // hyphen that joins a fraction. The letter "c" is completed to the known unit, so no sheet
        // is expected.
        QTest::newRow("completed unit after a range")
            << "2-3 c" << "flour" << "" << "" << "2 to 3|cup|Flour|" << "2 to 3 cups|Flour";
        // A leading apostrophe keeps a field from completing and is dropped before the line is
        // stored. The unit is still looked up without it, so "T" ends as "tablespoon".
        QTest::newRow("apostrophes") << "'2 T" << "'sugar" << "'diced" << "" << "2|tablespoon|sugar|diced"
                                     << "2 tablespoons|sugar, diced";
        // An unknown unit brings up the sheet, and Add stores it in the singular: "slices" gives
        // "slice", while the row shows the plural for 3.
        QTest::newRow("new unit") << "3 slices" << "flour" << "" << "add" << "3|slice|Flour|" << "3 slices|Flour";
        // Two unknown names in one line are asked about together. The test expects one sheet, not
        // one for each name.
        QTest::newRow("new ingredient and preparation")
            << "2" << "rye" << "toasted" << "add" << "2||rye|toasted" << "2|rye, toasted";
        QTest::newRow("declined") << "2 slices" << "bread" << "" << "dont" << "" << "";
        // Without its mark nothing is left of this ingredient, so no line is added and no question
        // is asked.
        QTest::newRow("apostrophe alone") << "1" << "'" << "" << "" << "" << "";
        // The marker text is taken as a deleted ingredient and not as a new name, which is why no
        // sheet is expected here.
        QTest::newRow("deleted ingredient") << "1" << "<ingredient deleted>" << "" << "" << "1||<ingredient deleted>|"
                                            << "1|<ingredient deleted>";
    }

    void typedLines()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, prep);
        QFETCH(QString, answer);
        QFETCH(QString, line);
        QFETCH(QString, row);

        oneRecipeWindow *e = editorOn(QStringLiteral("Bread"));
        QVERIFY(e);
        // Taken before anything is typed, so that a declined sheet can be shown to have left both
        // dictionaries at their old size.
        const qint64 units = theMeasurements->measurementCount();
        const qint64 ingredients = theIngredients->ingredientCount();
        ScriptedPromptService prompts;
        // The sheet opens inside typeLine, so its answer has to be waiting by then. Rows with an
        // empty answer queue nothing.
        if (answer == QLatin1String("add"))
            answerAdd(prompts);
        else if (answer == QLatin1String("dont"))
            answerDontAdd(prompts);

        typeLine(e, amount, ingredient, prep);
        // A queued answer that is still waiting means that an expected sheet never came. The count
        // on the next line catches the opposite case, a sheet too many.
        QCOMPARE(prompts.pendingAnswers(), 0);
        QCOMPARE(dialogsShown(prompts, QStringLiteral("confirmAdditions")), answer.isEmpty() ? 0 : 1);

        if (line.isEmpty()) {
            QCOMPARE(lines(e), QStringList());
            QCOMPARE(e->ingredientBox()->rowCount(), 0);
            // The fields keep the text for another try.
            QVERIFY(!e->ingredientEntry()->text().isEmpty());
            if (answer == QLatin1String("dont")) {
                QCOMPARE(theMeasurements->measurementCount(), units);
                QCOMPARE(theIngredients->ingredientCount(), ingredients);
            }
            return;
        }
        // The first check reads the stored line, the second what the list shows. They differ on
        // purpose, as in "2|cup|Flour|" against "2 cups|Flour".
        QCOMPARE(lines(e), QStringList{line});
        QCOMPARE(rows(e).last(), row);
        QVERIFY(e->amountEntry()->text().isEmpty());
        QVERIFY(e->ingredientEntry()->text().isEmpty());
        QVERIFY(e->prepEntry()->text().isEmpty());
        // A successful add empties the ingredient field, and the button depends on that field.
        QVERIFY(!e->addIngredientButton()->isEnabled());
        QVERIFY(e->itsChanged);
        // A lookup gives -1 for a name that is not there. The marker must not become a dictionary
        // entry, not even in the row that types it as an ingredient.
        QCOMPARE(theIngredients->contains(ingredientList::kDeletedMarker) >= 0 ? 1 : 0, 0);
        // Undo takes the line away again.
        e->doUndo();
        QCOMPARE(lines(e), QStringList());
    }

    // Done offers the line still in the fields once: declined there, the window closes
    // without asking about it again.
    void doneOffersTheTypedLineOnce()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Toast"));
        QVERIFY(e);
        ScriptedPromptService prompts;
        answerDontAdd(prompts);
        // The text is set, not typed, so no completion interferes and the line is still waiting in
        // the fields when Done is clicked.
        e->amountEntry()->setText(QStringLiteral("2 slices"));
        e->ingredientEntry()->setText(QStringLiteral("bread"));
        e->doneButton()->click();
        // Only the prompt service is read from here on, because Done closes the window that e
        // points to. One answer was queued and one sheet counted, so the question was not
        // repeated.
        QCOMPARE(dialogsShown(prompts, QStringLiteral("confirmAdditions")), 1);
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    void linesFollowOneAnother()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Cake"));
        ScriptedPromptService prompts;
        // The first two lines use known names only and must pass without a sheet. That is why the
        // answer is queued after them, for the third line alone.
        typeLine(e, QStringLiteral("2 cups"), QStringLiteral("flour"), QString());
        typeLine(e, QStringLiteral("1 pinch"), QStringLiteral("sugar"), QString());
        // The name is corrected in the sheet before Add is pressed. The line must then take
        // "tomatoes" from the sheet and not the "tomatos" still standing in the entry field.
        answerAdd(prompts, [](confirmAdditions *sheet) { sheet->ingredientField()->setText(QStringLiteral("tomatoes")); });
        typeLine(e, QStringLiteral("3"), QStringLiteral("tomatos"), QStringLiteral("peeled"));
        QCOMPARE(lines(e), QStringList({"2|cup|Flour|", "1|pinch|sugar|", "3||tomatoes|peeled"}));
        QCOMPARE(rows(e), QStringList({"2 cups|Flour", "1 pinch|sugar", "3|tomatoes, peeled"}));
        // The ingredient with notes shows the note icon; the first line is the main one.
        QVERIFY(!e->ingredientBox()->item(1, 0)->icon().isNull());
        QVERIFY(e->ingredientBox()->item(0, 0)->icon().isNull());
        // Underlining marks the main ingredient, and here the first line added has become the main
        // one.
        QVERIFY(e->ingredientBox()->item(0, 1)->font().underline());
    }

    void addButtonFollowsTheIngredientField()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Soup"));
        QVERIFY(!e->addIngredientButton()->isEnabled());
        type(e->ingredientEntry(), QStringLiteral("x"));
        QVERIFY(e->addIngredientButton()->isEnabled());
        // The field is cleared by code, without a key, so the button has to follow the text itself
        // and not just key presses.
        e->ingredientEntry()->clear();
        QVERIFY(!e->addIngredientButton()->isEnabled());
    }

    // --- Completion ------------------------------------------------------------------------------

    void fieldsComplete()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Soup"));
        // The completed part stays selected so that the next key overwrites it. Backspace then
        // removes "hopped" alone, and the remaining "c" must not be completed again at once, or
        // the user could never shorten the text.
        type(e->prepEntry(), QStringLiteral("c"));
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("chopped"));
        QCOMPARE(e->prepEntry()->selectedText(), QStringLiteral("hopped"));
        QTest::keyClick(e->prepEntry(), Qt::Key_Backspace);
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("c"));

        // The letters typed stay, in the entry's letter case ("Flour").
        type(e->ingredientEntry(), QStringLiteral("flo"));
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("Flour"));
        QCOMPARE(e->ingredientEntry()->selectedText(), QStringLiteral("ur"));

        // The leading blank is dropped and only the unit after the number is completed: " 2 c"
        // becomes "2 cup" with "up" selected. Typing "ups" goes over that selection and ends at "2
        // cups", without doubled letters.
        type(e->amountEntry(), QStringLiteral(" 2 c"));
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("2 cup"));
        QCOMPARE(e->amountEntry()->selectedText(), QStringLiteral("up"));
        type(e->amountEntry(), QStringLiteral("ups"));
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("2 cups"));

        // Escaped texts complete nothing; the amount and preparation lose the mark when left.
        e->prepEntry()->clear();
        type(e->prepEntry(), QStringLiteral("'c"));
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("'c"));
        // Leaving with Tab: the key ends completion, so the mark alone goes.
        QTest::keyClick(e->prepEntry(), Qt::Key_Tab);
        focusOut(e->prepEntry(), Qt::TabFocusReason);
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("c"));
        e->amountEntry()->clear();
        type(e->amountEntry(), QStringLiteral("'2 c"));
        // The same rule holds for the amount: with Tab as the last key, only the mark goes, and
        // the text stays "2 c" instead of growing to "2 cup".
        QTest::keyClick(e->amountEntry(), Qt::Key_Tab);
        focusOut(e->amountEntry(), Qt::TabFocusReason);
        QCOMPARE(e->amountEntry()->text(), QStringLiteral("2 c"));
        // Left by a click right after typing, the text without the mark is completed.
        e->prepEntry()->clear();
        type(e->prepEntry(), QStringLiteral("'d"));
        focusOut(e->prepEntry(), Qt::MouseFocusReason);
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("diced"));
    }

    // --- Preparation words -----------------------------------------------------------------------

    void leavingTheIngredientOffersPreparationWords()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Salsa"));
        ScriptedPromptService prompts;
        // The apostrophe keeps the field from completing while the words are typed. It must not
        // turn up in the proposal, which reads "onions" with "diced, peeled".
        type(e->ingredientEntry(), QStringLiteral("'onions diced peeled"));
        // Text already in the preparation field is replaced by Change and not added to, as the
        // comparison with "diced, peeled" shows.
        e->prepEntry()->setText(QStringLiteral("old text"));
        QString shownIngredient;
        QString shownPrep;
        // The two strings can be captured by reference because the sheet runs inside the focusOut
        // call below, while they are still in scope.
        answerPrepChange(prompts, true, [&](confirmPrepMethodChange *d) {
            shownIngredient = d->proposedIngredient()->text();
            shownPrep = d->proposedPrepMethod()->text();
        });
        QTest::keyClick(e->ingredientEntry(), Qt::Key_Tab);
        focusOut(e->ingredientEntry(), Qt::TabFocusReason);
        QCOMPARE(shownIngredient, QStringLiteral("onions"));
        QCOMPARE(shownPrep, QStringLiteral("diced, peeled"));
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("onions"));
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("diced, peeled"));

        // Leaving again without a key in the field asks nothing more.
        e->ingredientEntry()->setText(QStringLiteral("leeks chopped"));
        focusOut(e->ingredientEntry(), Qt::MouseFocusReason);
        // dialogsShown counts from the start of the test, so a count of 1 means that no second
        // sheet came. The next check expects 2 for the same reason.
        QCOMPARE(dialogsShown(prompts, QStringLiteral("confirmPrepMethodChange")), 1);

        // A key in the field lets it ask again; Don't Change leaves both fields.
        answerPrepChange(prompts, false);
        // End changes no text, which shows that the key itself allows the question again and not
        // an edit.
        QTest::keyClick(e->ingredientEntry(), Qt::Key_End);
        focusOut(e->ingredientEntry(), Qt::MouseFocusReason);
        QCOMPARE(dialogsShown(prompts, QStringLiteral("confirmPrepMethodChange")), 2);
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("leeks chopped"));
        QCOMPARE(e->prepEntry()->text(), QStringLiteral("diced, peeled"));
    }

    // The sheet looks only at the name the add rule reads: the part of the thing counted
    // is no preparation word to move, whichever button would be pressed, and a count
    // typed in Amount stays out of the proposal.
    void preparationWordsOfTheNameRead_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("proposal"); // "ingredient|preparation"; empty: no sheet
        QTest::addColumn<QString>("line");     // what Add stores after Change, or as typed
        // "one" is read as the quantity and "zest" as the preparation, which gives
        // "1||lemon|zest". Leaving the field must not offer to move "zest" beforehand.
        QTest::newRow("part of the thing counted") << "" << "Zest of one lemon" << "" << "1||lemon|zest";
        // The proposal holds "leeks" and "chopped" only. The 3 stays in Amount and joins them when
        // Add stores "3||leeks|chopped".
        QTest::newRow("count in Amount") << "3" << "leeks chopped" << "leeks|chopped" << "3||leeks|chopped";
    }
    void preparationWordsOfTheNameRead()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, proposal);
        QFETCH(QString, line);
        // "zest" has to be a known preparation word here. Otherwise the missing sheet in the first
        // row would say nothing about the rule for parts of a counted thing.
        globals::thePreparations->add(QStringLiteral("zest"));
        oneRecipeWindow *e = editorOn(QStringLiteral("Lemon tart"));
        ScriptedPromptService prompts;
        QString shown;
        // Where no sheet is expected, nothing is queued and shown stays empty, so the comparison
        // with the empty proposal below still holds.
        if (!proposal.isEmpty())
            answerPrepChange(prompts, true, [&](confirmPrepMethodChange *d) {
                shown = d->proposedIngredient()->text() + QLatin1Char('|') + d->proposedPrepMethod()->text();
            });
        // Amount is filled before the ingredient field is left, so the count is already there when
        // the preparation sheet makes its proposal.
        e->amountEntry()->setText(amount);
        type(e->ingredientEntry(), ingredient);
        QTest::keyClick(e->ingredientEntry(), Qt::Key_Tab);
        focusOut(e->ingredientEntry(), Qt::TabFocusReason);
        QCOMPARE(shown, proposal);
        QCOMPARE(dialogsShown(prompts, QStringLiteral("confirmPrepMethodChange")), proposal.isEmpty() ? 0 : 1);
        // Queued only after the preparation sheet has been checked, so this answer can serve
        // nothing but the sheet that Add may open.
        answerAdd(prompts);
        e->addIngredientButton()->click();
        QCOMPARE(lines(e), QStringList{line});
    }

    void focusLeavingForAMenuOrAnotherWindowRunsNothing()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Salsa"));
        ScriptedPromptService prompts; // any question would fail the test
        // "onions diced" would bring up the preparation question if the field were left with Tab.
        // The two events below must leave it unasked, since the user has not finished with the
        // field.
        type(e->ingredientEntry(), QStringLiteral("onions diced"));
        focusOut(e->ingredientEntry(), Qt::PopupFocusReason);
        focusOut(e->ingredientEntry(), Qt::ActiveWindowFocusReason);
        QCOMPARE(prompts.prompts().size(), 0);

        // The same holds for the recipe's own fields: no undo state for a menu.
        const qint64 states = e->undoIndex;
        e->cookTimeEntry()->setText(QStringLiteral("3 hours"));
        focusOut(e->cookTimeEntry(), Qt::PopupFocusReason);
        focusOut(e->cookTimeEntry(), Qt::ActiveWindowFocusReason);
        QCOMPARE(e->undoIndex, states);
        // The counterpart to the two events above: the same edit left with Tab records exactly one
        // undo state, so the earlier silence came from the reason and not from the text.
        focusOut(e->cookTimeEntry(), Qt::TabFocusReason);
        QCOMPARE(e->undoIndex, states + 1);
    }

    void prepChangeWritesIntoTheEditorThatAsked()
    {
        oneRecipeWindow *asking = editorOn(QStringLiteral("Salsa"));
        oneRecipeWindow *other = editorOn(QStringLiteral("Stew"));
        ScriptedPromptService prompts;
        type(asking->ingredientEntry(), QStringLiteral("onions diced"));
        // The answer changes the front window before Change is pressed. The result must still go
        // to the editor that opened the sheet, so the code may not look up the front editor after
        // the dialog returns.
        answerPrepChange(prompts, true, [other](confirmPrepMethodChange *) {
            // Another editor comes to the front while the question is open.
            WindowRegistry::instance().bringToFront(other);
        });
        focusOut(asking->ingredientEntry(), Qt::TabFocusReason);
        QCOMPARE(asking->ingredientEntry()->text(), QStringLiteral("onions"));
        QCOMPARE(asking->prepEntry()->text(), QStringLiteral("diced"));
        QCOMPARE(other->ingredientEntry()->text(), QString());
        QCOMPARE(other->prepEntry()->text(), QString());
    }

    void additionsAnswerBelongToTheAskingEditor()
    {
        oneRecipeWindow *first = editorOn(QStringLiteral("Salsa"));
        oneRecipeWindow *second = editorOn(QStringLiteral("Stew"));
        ScriptedPromptService prompts;
        // While the first editor's sheet is open, the second adds a line of its own.
        prompts.answerDialog([second](QDialog *d) {
            // This add runs to its end while the first editor is still waiting for its sheet. It
            // uses known names only and so opens no sheet of its own, which would need another
            // queued answer.
            typeLine(second, QStringLiteral("2 cups"), QStringLiteral("flour"), QString());
            auto *sheet = qobject_cast<confirmAdditions *>(d);
            sheet->addButton()->click();
            return sheet->result();
        });
        typeLine(first, QStringLiteral("3 sprigs"), QStringLiteral("sugar"), QString());
        QCOMPARE(lines(first), QStringList{"3|sprig|sugar|"});
        QCOMPARE(lines(second), QStringList{"2|cup|Flour|"});
        // processedMeasure is a global and not a field of one editor. After the nested line with
        // cups it must still end at the first editor's unit, found here under its plural although
        // the line stores "sprig".
        QCOMPARE(processedMeasure, theMeasurements->contains(QStringLiteral("sprigs")));
    }

    // --- A full recipe ----------------------------------------------------------------------------

    void fullRecipeRefusesEveryWayOfAddingALine()
    {
        // The recipe is filled to the limit before the editor opens, so the first attempt is
        // already one line too many.
        fillRecipe(QStringLiteral("Feast"), int(recipeClass::kMaxIngredients));
        addRecipe(QStringLiteral("Gravy"));
        oneRecipeWindow *e = editorOn(QStringLiteral("Feast"));
        ScriptedPromptService prompts;
        // One message is answered for each of the three ways to add a line, and each answer is
        // queued just before its attempt, so a missing refusal cannot borrow the next one's
        // answer.
        prompts.answerMessage(PromptButton::Action);
        // Neither "slices" nor "rye" is known. The room check must come before the sheet for new
        // names, or "rye" would enter the dictionary for a line that is then refused.
        typeLine(e, QStringLiteral("2 slices"), QStringLiteral("rye"), QString());
        QCOMPARE(prompts.lastPrompt().text, recipeClass::kNoRoomMessage);
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("rye"));
        QCOMPARE(theIngredients->contains(QStringLiteral("rye")), qint64(-1));

        prompts.answerMessage(PromptButton::Action);
        e->dividerLabelButton()->click();
        QCOMPARE(prompts.lastPrompt().text, recipeClass::kNoRoomMessage);

        prompts.answerMessage(PromptButton::Action);
        e->addRecipeIngredientButton()->click();
        QCOMPARE(prompts.lastPrompt().text, recipeClass::kNoRoomMessage);
        // Neither window may have opened: the refusal comes before the user is asked for a label
        // or a recipe that could not be stored.
        QCOMPARE(dialogsShown(prompts, QStringLiteral("labelWindow")), 0);
        QCOMPARE(dialogsShown(prompts, QStringLiteral("recipeSelectWind")), 0);
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(recipeClass::kMaxIngredients));
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    void picksStopAtAFullRecipe()
    {
        // Two places are left for at least three picks, so the limit is reached in the middle of
        // the selection and not before it.
        fillRecipe(QStringLiteral("Feast"), int(recipeClass::kMaxIngredients) - 2);
        for (const char *t : {"Apple Sauce", "Bread Sauce", "Cranberry Sauce"})
            addRecipe(QString::fromLatin1(t));
        oneRecipeWindow *e = editorOn(QStringLiteral("Feast"));
        ScriptedPromptService prompts;
        prompts.answerDialog([](QDialog *d) {
            auto *chooser = qobject_cast<recipeSelectWind *>(d);
            chooser->recipeSelectField()->selectAll();
            chooser->selectAddButton()->click();
            return chooser->result();
        });
        // Queued after the chooser's answer because the message comes later, once the picks no
        // longer fit.
        prompts.answerMessage(PromptButton::Action);
        e->addRecipeIngredientButton()->click();
        QCOMPARE(prompts.lastPrompt().text, recipeClass::kNoRoomMessage);
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(recipeClass::kMaxIngredients));
        // The filled lines take indexes 0 to 48, so the picks that fit stand at 49 and 50. They
        // are the first in the chooser's order, and the ones after them are dropped.
        QCOMPARE(lines(e).mid(49), QStringList({"recipe Apple Sauce x1", "recipe Bread Sauce x1"}));
        // The chooser hands its picks over through this global array. Its first slot must be empty
        // again, even when adding stopped early, or old picks could be taken for new ones.
        QCOMPARE(addListRecipes[0], QString());
    }

    // --- The recipe's texts -------------------------------------------------------------------------

    void servesTakesFiveDigitsAndHyphens()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Soup"));
        e->servesEntry()->clear();
        // The blank, the letter, the full stop and the slash are each refused, so "4-6" is all
        // that remains.
        type(e->servesEntry(), QStringLiteral("4-6 a./"));
        QCOMPARE(e->servesEntry()->text(), QStringLiteral("4-6"));
        // Typed straight on after the refused keys, digits would join "6" across them;
        // once the caret is put again, typing goes on.
        type(e->servesEntry(), QStringLiteral("7"));
        QCOMPARE(e->servesEntry()->text(), QStringLiteral("4-6"));
        QTest::keyClick(e->servesEntry(), Qt::Key_End);
        // The limit is five characters with the hyphen counted: "4-6" takes 7 and 8, and the 9 is
        // refused.
        type(e->servesEntry(), QStringLiteral("789"));
        QCOMPARE(e->servesEntry()->text(), QStringLiteral("4-678"));
        e->servesEntry()->selectAll();
        // A full field refuses a digit even when everything is selected and the key would replace
        // it. Backspace still works and is the way to empty it.
        type(e->servesEntry(), QStringLiteral("1"));
        QCOMPARE(e->servesEntry()->text(), QStringLiteral("4-678"));
        QTest::keyClick(e->servesEntry(), Qt::Key_Backspace);
        QCOMPARE(e->servesEntry()->text(), QString());
    }

    void sourceCompletesFromTheBook()
    {
        theSourceList->add(QStringLiteral("Grandma's Kitchen"));
        oneRecipeWindow *e = editorOn(QStringLiteral("Soup"));
        type(e->sourceEntry(), QStringLiteral("G"));
        QCOMPARE(e->sourceEntry()->text(), QStringLiteral("Grandma's Kitchen"));
        QCOMPARE(e->sourceEntry()->selectedText(), QStringLiteral("randma's Kitchen"));
        // The typed "r" replaces the selected rest, and completion runs again with one letter
        // fewer selected. Backspace then deletes just that selection and leaves "Gr" uncompleted.
        type(e->sourceEntry(), QStringLiteral("r"));
        QCOMPARE(e->sourceEntry()->selectedText(), QStringLiteral("andma's Kitchen"));
        QTest::keyClick(e->sourceEntry(), Qt::Key_Backspace);
        QCOMPARE(e->sourceEntry()->text(), QStringLiteral("Gr"));
        // Typed in small letters, the source takes the list's letter case.
        e->sourceEntry()->clear();
        type(e->sourceEntry(), QStringLiteral("gr"));
        QCOMPARE(e->sourceEntry()->text(), QStringLiteral("Grandma's Kitchen"));
        e->sourceEntry()->clear();
        // The apostrophe stops completion here as well, and the mark stays visible while the field
        // is being edited.
        type(e->sourceEntry(), QStringLiteral("'Grand"));
        QCOMPARE(e->sourceEntry()->text(), QStringLiteral("'Grand"));
    }

    void instructionsTakeFiveBlanksForAModifiedTab()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Soup"));
        QPlainTextEdit *area = e->instructionField();
        area->setPlainText(QStringLiteral("abcdef"));
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(3);
        // textCursor returns a copy, so the new position takes effect only when the cursor is set
        // back. Without this the blanks would not go in after "abc".
        area->setTextCursor(cursor);
        QTest::keyClick(area, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(area->toPlainText(), QStringLiteral("abc     def"));
        // The caret ends behind the five blanks: 3 + 5 = 8. Typing goes on between them and "def".
        QCOMPARE(area->textCursor().position(), 8);
    }

    void cautionFollowsTheInstructions()
    {
        // The recipe has sugar as its only ingredient and instructions that do not name it, which
        // is the case the caution is for.
        auto r = addRecipe(QStringLiteral("Tart"), QString(), QStringLiteral("Bake."));
        r->addIngredient(1, QStringLiteral("1"), 0, -1);
        oneRecipeWindow *e = editorOn(QStringLiteral("Tart"));
        e->instructionField()->setPlainText(QStringLiteral("Stir the sugar."));
        focusOut(e->instructionField(), Qt::TabFocusReason);
        // isHidden tells whether the message itself was hidden. isVisible would also depend on its
        // parents being shown, which would blur the result.
        QVERIFY(e->cautionMsg()->isHidden());
        e->instructionField()->setPlainText(QStringLiteral("Bake it."));
        focusOut(e->instructionField(), Qt::TabFocusReason);
        QVERIFY(!e->cautionMsg()->isHidden());
        // The sugar is not named here either, yet the wording about the remaining ingredients
        // covers it, so the caution goes away.
        e->instructionField()->setPlainText(QStringLiteral("Add the remaining ingredients."));
        focusOut(e->instructionField(), Qt::TabFocusReason);
        QVERIFY(e->cautionMsg()->isHidden());
    }

    void coursesButtonCarriesRenames()
    {
        theCourses->add(QStringLiteral("Supper"));
        theCourses->add(QStringLiteral("Brunch"));
        addRecipe(QStringLiteral("Pie"), QStringLiteral("Supper"));
        addRecipe(QStringLiteral("Eggs Royale"), QStringLiteral("Brunch"));
        oneRecipeWindow *e = editorOn(QStringLiteral("Pie"));
        QCOMPARE(e->coursePopUp1()->currentText(), QStringLiteral("Supper"));
        // Stands in for the course editor, which would otherwise wait for a user. It replaces the
        // whole list object, so code that kept the old pointer across the call would still see
        // Supper and Brunch.
        CourseEditing::setCourseEditor([](QWidget *) {
            // Supper renamed and Brunch removed, as the course editor leaves them.
            theCourses = std::make_shared<courseClass>();
            theCourses->init();
            theCourses->add(QStringLiteral("Late Supper"));
            CourseEditing::Renames renames;
            // The old name is the key, in small letters, and the new name is the value as it
            // should be shown. Brunch has no entry, which is how a removed course differs from a
            // renamed one.
            renames.insert(QStringLiteral("supper"), QStringLiteral("Late Supper"));
            return renames;
        });
        e->editCourseButton()->click();
        // The hook is not tied to this test, so it is reset before the checks, any of which may
        // leave the function early.
        CourseEditing::setCourseEditor(nullptr);
        QCOMPARE(e->coursePopUp1()->currentText(), QStringLiteral("Late Supper"));
        QCOMPARE(bookRecipe(QStringLiteral("Pie"))->getCourse1(), QStringLiteral("Late Supper"));
        // This recipe has no editor open, so the change must reach the book itself. With its
        // course neither listed nor renamed, it ends up with none.
        QCOMPARE(bookRecipe(QStringLiteral("Eggs Royale"))->getCourse1(), QString());
        QVERIFY(e->coursePopUp1()->findText(QStringLiteral("Brunch")) < 0);
    }

    // --- Nutrition and rating -------------------------------------------------------------------------

    void nutritionPercentages()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Soup"));
        // 500 calories at 25% means a daily base of 2000. The 2500 chosen below gives 500 / 2500 =
        // 20%.
        e->caloriesEntry()->setText(QStringLiteral("500"));
        e->totalFatEntry()->setText(QStringLiteral("13"));
        e->dietaryFiberEntry()->setText(QStringLiteral("5"));
        e->sugarsEntry()->setText(QStringLiteral("40"));
        QCOMPARE(e->caloriesPercent()->text(), QStringLiteral("25%"));
        QCOMPARE(e->totalFatPercent()->text(), QStringLiteral("20%"));
        QCOMPARE(e->fiberPercent()->text(), QStringLiteral("20%"));
        // Sugar has a value of 40 and still shows no percentage, while sodium shows none because
        // nothing was entered for it.
        QCOMPARE(e->sugarPercent()->text(), QString());
        QCOMPARE(e->sodiumPercent()->text(), QString());

        const qint64 states = e->undoIndex;
        e->itsChanged = false;
        e->dailyCaloriePopup()->setCurrentIndex(1);
        QCOMPARE(e->caloriesPercent()->text(), QStringLiteral("20%"));
        QCOMPARE(e->totalFatPercent()->text(), QStringLiteral("16%"));
        // The fiber share falls from 20% to 17% as the base rises, so the amounts compared against
        // change with the daily calories and the labels are worked out anew.
        QCOMPARE(e->fiberPercent()->text(), QStringLiteral("17%"));
        QCOMPARE(e->localRecipe->getDailyCalories(), qint64(2500));
        QVERIFY(e->itsChanged);
        // Choosing the daily calories marks the recipe as changed and stores 2500 in it, but
        // records no undo state.
        QCOMPARE(e->undoIndex, states);

        e->totalFatEntry()->clear();
        // An emptied field gives an empty label and not "0%".
        QCOMPARE(e->totalFatPercent()->text(), QString());
    }

    void ratingFollowsTheDrag()
    {
        auto r = addRecipe(QStringLiteral("Stew"));
        r->setRating(3);
        oneRecipeWindow *e = editorOn(QStringLiteral("Stew"));
        EditorCanvas *canvas = e->ratingCanvas();
        const qint64 states = e->undoIndex;
        e->itsChanged = false;
        // The first drag stores its rating even when the recipe had it already.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(25, 5));
        QTest::mouseMove(canvas, QPoint(28, 5));
        QCOMPARE(e->localRecipe->getRating(), qint64(2));
        // The rating is altered behind the editor's back. If the next move stored its band again,
        // the value would fall back to 2, so a 3 proves that nothing was written.
        e->localRecipe->setRating(3);
        e->itsChanged = false;
        QTest::mouseMove(canvas, QPoint(29, 5));
        QCOMPARE(e->localRecipe->getRating(), qint64(3)); // same band: nothing stored
        QVERIFY(!e->itsChanged);
        QTest::mouseMove(canvas, QPoint(64, 5));
        QCOMPARE(e->localRecipe->getRating(), qint64(6));
        QVERIFY(e->itsChanged);
        // A position left of the canvas counts as 0, so dragging past the edge is the way to clear
        // the rating and gives no negative value.
        QTest::mouseMove(canvas, QPoint(-20, 5));
        QCOMPARE(e->localRecipe->getRating(), qint64(0));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-20, 5));
        // The whole drag, from press to release, records no undo state, although it changes the
        // recipe and sets the change mark.
        QCOMPARE(e->undoIndex, states);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included at the
// end. Without it the meta-object code is missing and the program does not link.
CV_APP_TEST_MAIN(tst_panelsentry)
#include "tst_panelsentry.moc"
