/*
 * Drives the delete sheets and the additions sheet through their own widgets and checks wording,
 * layout, focus, keys, menu states and what reaches the global dictionaries. The tests start from
 * four ingredients, three units and three preparations, so the first name added gets ingredient
 * row 4, unit row 3 or preparation row 3. Tests that go through confirmAdditions::ask queue their
 * scripted answers before the call, because the sheet is answered while ask is running. Several of
 * them then compare the returned answer with the copy that ask leaves in globals.
 */
#include "AppTestMain.h"
#include "DictionaryTestData.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "commands/theMenuBar.h"
#include "windows/dictionaries/ConfirmDeleteSheet.h"
#include "windows/dictionaries/confirmAdditions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace dictionarytest;

namespace {
// The next control that Tab moves to.
QWidget *nextTabStop(QWidget *from)
{
    // The focus chain is a ring that also holds widgets Tab skips, such as labels, so the walk
    // goes on until a focus policy includes TabFocus. It ends at the starting widget if there is
    // no other stop. Only the policy is looked at, not whether a widget is visible, so this also
    // works on a sheet that was not shown.
    QWidget *w = from->nextInFocusChain();
    while (w != from && !(w->focusPolicy() & Qt::TabFocus))
        w = w->nextInFocusChain();
    return w;
}

// Scripts the additions sheet to be answered Add as it was filled, which the sheet
// refuses with a message, and Add again once `name` has corrected its fields; `stayedOpen`
// tells whether the first Add left it up.
void addThenCorrect(ScriptedPromptService &prompts, bool &stayedOpen, std::function<void(confirmAdditions *)> name)
{
    // The script runs later, inside ask, so stayedOpen is captured by reference and the caller's
    // variable must still exist then. The correction is captured by value and may outlive this
    // call.
    prompts.answerDialog([&stayedOpen, name](QDialog *dialog) {
        auto *sheet = qobject_cast<confirmAdditions *>(dialog);
        sheet->addButton()->click();
        // A refused Add leaves the sheet unanswered; this has to be read before the second click,
        // which does answer it.
        stayedOpen = !sheet->isAnswered();
        name(sheet);
        sheet->addButton()->click();
        return sheet->result();
    });
    // Answers the refusal's message. It is queued here because the message comes up during the
    // first click, when the dialog's script is already running.
    prompts.answerMessage(PromptButton::Action);
}
}

// Qt Test runs init and cleanup around each test function, and around each row of a data-driven
// one, so names added by one row are gone before the next. A slot ending in _data fills the table
// for the slot of the same name without that ending.
class ConfirmSheetsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void removalSheets_data();
    void removalSheets();
    void removalSheetReturnRefuses();

    void additionsLayout();
    void sectionsHighlightWhatWasNotFound_data();
    void sectionsHighlightWhatWasNotFound();
    void keysEndTheSheet_data();
    void keysEndTheSheet();
    void lettersTypedInAFieldStayText();
    void addCompletesTheUnitAndHandsRowsBack();
    void deletedMarkerIsRefusedUntilCorrected();
    void anAmountOrASignIsRefusedUntilCorrected_data();
    void anAmountOrASignIsRefusedUntilCorrected();
    void acceptedWithoutAButtonMeansAdd();
    void menuStatesWhileInFront();

private:
    TempSupportFolders *m_folders = nullptr;
    QWidget *m_editor = nullptr;
};

void ConfirmSheetsTest::init()
{
    m_folders = new TempSupportFolders;
    globals::resetToStartValues();
    makeDictionaries();
    m_editor = new QWidget;
}

void ConfirmSheetsTest::cleanup()
{
    // Undone in the reverse order of init, so the temporary folders still exist while the globals
    // are reset.
    delete m_editor;
    globals::resetToStartValues();
    delete m_folders;
}

void ConfirmSheetsTest::removalSheets_data()
{
    // The member column picks the sheet class in the switch of removalSheets: 0 for the
    // ingredient, 1 for the unit, 2 for the preparation. confirmName is the object name by which
    // the confirming button is found.
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("confirmName");
    QTest::addColumn<QString>("message");
    // The name goes between single quotes as it stands: the apostrophe in cook's salt and the
    // slash in the next row's pinch/ are neither escaped nor cut off.
    QTest::newRow("ingredient") << 0 << "Delete Ingredient" << "Delete Ingredient" << "deleteIngrButton"
                                << "Are you sure you want to delete the ingredient 'cook's salt'?  Any recipes that use "
                                   "this ingredient will have it removed from their ingredient lists.  You cannot Undo "
                                   "this action.";
    QTest::newRow("unit") << 1 << "Delete Unit of Measure" << "Delete Measure" << "deleteMeasureButton"
                          << "Are you sure you want to delete the unit of measure 'pinch/'?  Any recipes that use this "
                             "measure will show the quantity of the corresponding ingredients without a unit in their "
                             "ingredient lists.  You cannot Undo this action.";
    QTest::newRow("preparation") << 2 << "Delete Preparation Method" << "Delete Preparation" << "deletePrepButton"
                                 << "Are you sure you want to delete the preparation method 'diced'?  Any recipes that "
                                    "use this method will no longer specify it in their ingredient lists.  You cannot "
                                    "Undo this action.";
}

void ConfirmSheetsTest::removalSheets()
{
    QFETCH(int, member);
    QFETCH(QString, title);
    QFETCH(QString, confirm);
    QFETCH(QString, confirmName);
    QFETCH(QString, message);
    ConfirmDeleteSheet *sheet = nullptr;
    QString text;
    // The message comes from a static function of the sheet's class, so the wording is compared
    // without the sheet being shown.
    switch (member) {
    case 0: sheet = new ConfirmDeleteIngrWindow(m_editor); text = ConfirmDeleteIngrWindow::message("cook's salt"); break;
    case 1: sheet = new ConfirmDeleteMeasureWindow(m_editor); text = ConfirmDeleteMeasureWindow::message("pinch/"); break;
    default: sheet = new ConfirmDeletePrepWindow(m_editor); text = ConfirmDeletePrepWindow::message("diced"); break;
    }
    QCOMPARE(sheet->warning()->text(), QString("Warning"));
    QCOMPARE(text, message);
    QCOMPARE(sheet->windowTitle(), title);
    QCOMPARE(sheet->size(), QSize(340, 160));
    auto *confirmButton = sheet->findChild<QPushButton *>(confirmName);
    QVERIFY(confirmButton);
    QCOMPARE(confirmButton->text(), confirm);
    QPushButton *refuse = nullptr;
    // The refusing button is found by exclusion: it is the push button that is not the one named
    // by confirmName.
    for (QPushButton *b : sheet->findChildren<QPushButton *>())
        if (b != confirmButton)
            refuse = b;
    QCOMPARE(refuse->text(), QString("Don't Delete"));
    // The default button is the one Return presses, so a stray Return must land on the refusal.
    // removalSheetReturnRefuses tries that with a real key.
    QVERIFY(refuse->isDefault());
    QCOMPARE(nextTabStop(refuse), confirmButton);
    // enableMenuItems changes the shared menu bar, so the states are read after it. Copy is off
    // here but on for the additions sheet, which has text fields.
    sheet->enableMenuItems();
    const auto states = theMenuBar::instance().enabledStates();
    QVERIFY(states.value("RecipesMyTopRatedRecipes"));
    QVERIFY(!states.value("FileClose"));
    QVERIFY(!states.value("EditCopy"));
    delete sheet;
}

void ConfirmSheetsTest::removalSheetReturnRefuses()
{
    ConfirmDeleteIngrWindow sheet(m_editor);
    sheet.show();
    // The key goes to the sheet itself, not to a button; QDialog then clicks its default button,
    // which must be Don't Delete.
    QTest::keyClick(&sheet, Qt::Key_Return);
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    // The first answer closed the sheet, so it is shown again. The click on the delete button must
    // replace the Rejected result left by the first round.
    sheet.show();
    sheet.deleteIngrButton()->click();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
}

void ConfirmSheetsTest::additionsLayout()
{
    confirmAdditions sheet(m_editor);
    QCOMPARE(sheet.windowTitle(), QString("Confirm Additions"));
    QCOMPARE(sheet.size(), QSize(420, 374));
    QCOMPARE(sheet.messageText()->text(),
             QString("The unit of measure, ingredient, or preparation method entered are not in the respective "
                     "dictionaries.  They must be added to be included in the recipe. Would you like to add them?"));
    QCOMPARE(sheet.measureText()->text(),
             QString("Enter or correct the singular and plural forms of the unit of measure:"));
    QCOMPARE(sheet.singularLabel()->text(), QString("Singular Measure"));
    QCOMPARE(sheet.pluralLabel()->text(), QString("Plural Measure"));
    QCOMPARE(sheet.ingredientText()->text(), QString("Enter or correct the name of the ingredient:"));
    QCOMPARE(sheet.ingredientLabel()->text(), QString("Ingredient"));
    QCOMPARE(sheet.prepText()->text(), QString("Enter or correct the name of the preparation method:"));
    QCOMPARE(sheet.prepLabel()->text(), QString("Preparation Method"));
    QCOMPARE(sheet.addButton()->text(), QString("Add"));
    QCOMPARE(sheet.dontAddButton()->text(), QString("Don't Add"));
    QVERIFY(sheet.addButton()->isDefault());
    // Neither a WasntFound flag nor Event_Activate has touched this sheet yet, so the label is
    // still in its disabled starting state.
    QVERIFY(!sheet.singularLabel()->isEnabled());
    // The geometry is fixed: the preparation field runs from x 20 to 400 (20 + 380), which leaves
    // the same 20 pixels at the right edge of the 420 wide sheet.
    QCOMPARE(sheet.singularField()->geometry(), QRect(20, 130, 181, 22));
    QCOMPARE(sheet.prepField()->geometry(), QRect(20, 300, 380, 22));
    // Tab order: the four fields, then Add, then Don't Add.
    QCOMPARE(nextTabStop(sheet.singularField()), sheet.pluralField());
    QCOMPARE(nextTabStop(sheet.pluralField()), sheet.ingredientField());
    QCOMPARE(nextTabStop(sheet.ingredientField()), sheet.prepField());
    QCOMPARE(nextTabStop(sheet.prepField()), sheet.addButton());
    QCOMPARE(nextTabStop(sheet.addButton()), sheet.dontAddButton());
}

void ConfirmSheetsTest::sectionsHighlightWhatWasNotFound_data()
{
    // The flags say which names were not found. The focus column is the object name of the field
    // expected to take the focus: the first one of the first flagged section, in the order unit,
    // ingredient, preparation. An empty name skips the focus check.
    QTest::addColumn<bool>("measure");
    QTest::addColumn<bool>("ingredient");
    QTest::addColumn<bool>("prep");
    QTest::addColumn<QString>("focus");
    QTest::newRow("only the preparation") << false << false << true << "prepField";
    QTest::newRow("all three") << true << true << true << "singularField";
    QTest::newRow("ingredient, no unit") << false << true << false << "ingredientField";
    QTest::newRow("none") << false << false << false << "";
}

void ConfirmSheetsTest::sectionsHighlightWhatWasNotFound()
{
    QFETCH(bool, measure);
    QFETCH(bool, ingredient);
    QFETCH(bool, prep);
    QFETCH(QString, focus);
    confirmAdditions sheet(m_editor);
    // The four texts are singular, plural, ingredient and preparation. None is empty, so the
    // comparison of selected text further down has something to select in whichever field takes
    // the focus.
    sheet.setFields({ "cup", "cups", "saffron", "crumbled" });
    // The flags are set before the sheet is shown and activated, since it is the look after
    // Event_Activate that gets checked.
    sheet.measureWasntFound = measure;
    sheet.ingredientWasntFound = ingredient;
    sheet.prepWasntFound = prep;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    sheet.Event_Activate();

    const QColor highlight(128, 0, 96);
    // Compares one section with its flag. A failed check leaves only this lambda: the test counts
    // as failed, yet the sections after it are still checked.
    auto check = [&](bool flag, QLabel *text, QList<QLabel *> labels, QList<QLineEdit *> fields) {
        // The instruction text is hidden when the name was found, while the labels stay in place,
        // disabled and not bold.
        QCOMPARE(text->isVisible(), flag);
        for (QLabel *label : labels) {
            QCOMPARE(label->isEnabled(), flag);
            QCOMPARE(label->font().bold(), flag);
            if (flag)
                QCOMPARE(label->palette().color(QPalette::WindowText), highlight);
        }
        if (flag) {
            QCOMPARE(text->palette().color(QPalette::WindowText), highlight);
            QVERIFY(text->font().bold());
        }
        // The fields stay visible and enabled whatever the flag says, so a name that was found can
        // still be edited; only the bold type differs.
        for (QLineEdit *field : fields) {
            QCOMPARE(field->font().bold(), flag);
            QVERIFY(field->isVisible() && field->isEnabled());
        }
    };
    check(measure, sheet.measureText(), { sheet.singularLabel(), sheet.pluralLabel() },
          { sheet.singularField(), sheet.pluralField() });
    check(ingredient, sheet.ingredientText(), { sheet.ingredientLabel() }, { sheet.ingredientField() });
    check(prep, sheet.prepText(), { sheet.prepLabel() }, { sheet.prepField() });
    if (!focus.isEmpty()) {
        auto *field = sheet.findChild<QLineEdit *>(focus);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), field->text());
        // Back from another window: the focus returns, the whole text selected again.
        field->deselect();
        // Puts the focus elsewhere so that Event_Activate has something to restore. When all three
        // are flagged, singularField is itself the expected field, and the deselect above is what
        // makes the new selection count.
        sheet.singularField()->setFocus();
        sheet.Event_Activate();
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), field->text());
    }
}

void ConfirmSheetsTest::keysEndTheSheet_data()
{
    // The key code is the same for a and A, so the letter case travels in the text column. Return
    // and A answer Add; D and Escape answer Don't Add.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("added");
    QTest::newRow("Return") << int(Qt::Key_Return) << "\r" << true;
    QTest::newRow("a") << int(Qt::Key_A) << "a" << true;
    QTest::newRow("A") << int(Qt::Key_A) << "A" << true;
    QTest::newRow("d") << int(Qt::Key_D) << "d" << false;
    QTest::newRow("D") << int(Qt::Key_D) << "D" << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << false;
}

void ConfirmSheetsTest::keysEndTheSheet()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, added);
    ScriptedPromptService prompts;
    prompts.answerDialog([&](QDialog *dialog) {
        dialog->show();
        auto *sheet = qobject_cast<confirmAdditions *>(dialog);
        sheet->addButton()->setFocus(); // keys that no field takes reach the sheet
        // Built by hand so that the text has the letter case of the row without a Shift modifier.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(sheet->addButton(), &press);
        return dialog->result();
    });
    // After the fields come the three flags for unit, ingredient and preparation, then the
    // editor's own answer with its rows; -1 means no row.
    const AdditionAnswer answer = confirmAdditions::ask(m_editor, { "", "", "saffron", "" }, false, true, false,
                                                        AdditionAnswer{ true, -1, -1, -1 });
    QCOMPARE(prompts.lastPrompt().title, QString("Confirm Additions"));
    QVERIFY(prompts.lastPrompt().sheet);
    QCOMPARE(answer.itsOKtoAddRecipe, added);
    QCOMPARE(globals::itsOKtoAddRecipe, added);
    // saffron goes behind rows 0 to 3 and so becomes row 4, taking the count from 4 to 5. When the
    // sheet is refused, the editor's -1 comes back and the count stays at 4.
    QCOMPARE(answer.processedIngredient, added ? qint64(4) : qint64(-1));
    QCOMPARE(globals::processedIngredient, answer.processedIngredient);
    QCOMPARE(globals::theIngredients->ingredientCount(), added ? qint64(5) : qint64(4));
}

void ConfirmSheetsTest::lettersTypedInAFieldStayText()
{
    confirmAdditions sheet(m_editor);
    sheet.ingredientWasntFound = true;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    sheet.ingredientField()->setFocus();
    // "Dad" is made of the letters that answer the sheet when a button has the focus. In a field
    // they must be taken as text and leave the sheet unanswered.
    QTest::keyClicks(sheet.ingredientField(), "Dad");
    QVERIFY(!sheet.isAnswered());
    QCOMPARE(sheet.ingredientField()->text(), QString("Dad"));
    // Return in a field adds.
    QTest::keyClick(sheet.ingredientField(), Qt::Key_Return);
    QVERIFY(sheet.isAnswered());
    QVERIFY(sheet.answer().itsOKtoAddRecipe);
    // This sheet was not run through ask, so the row is read from its own answer.
    QCOMPARE(globals::theIngredients->getIngredient(sheet.answer().processedIngredient), QString("Dad"));
}

void ConfirmSheetsTest::addCompletesTheUnitAndHandsRowsBack()
{
    ScriptedPromptService prompts;
    // The script gives -1, which is neither Accepted (1) nor Rejected (0), unless the emptied
    // singular field was filled from the plural.
    prompts.answerDialog([](QDialog *dialog) {
        auto *sheet = qobject_cast<confirmAdditions *>(dialog);
        sheet->singularField()->clear(); // the user keeps only the plural
        sheet->addButton()->click();
        // The completed pair shows in the fields.
        return sheet->singularField()->text() == "sprigs" ? sheet->result() : -1;
    });
    // Set before the call so that the last check can tell whether ask changed it.
    globals::processedQty = "2";
    // The preparation is not flagged and the editor already has row 0 for chopped, so that row
    // must come back as it is. The new unit becomes row 3 and thyme row 4.
    const AdditionAnswer answer = confirmAdditions::ask(m_editor, { "sprig", "sprigs", "thyme", "chopped" }, true,
                                                        true, false, AdditionAnswer{ true, -1, -1, 0 });
    QVERIFY(answer.itsOKtoAddRecipe);
    QCOMPARE(answer.processedMeasure, qint64(3));
    QCOMPARE(answer.processedIngredient, qint64(4));
    QCOMPARE(answer.processedPrep, qint64(0));
    // A quantity of "1" asks for the singular form, which here equals the plural because the cook
    // had cleared it.
    QCOMPARE(globals::theMeasurements->getMeasure(3, "1"), QString("sprigs"));
    QCOMPARE(globals::processedMeasure, qint64(3));
    QCOMPARE(globals::processedPrep, qint64(0));
    QCOMPARE(globals::processedQty, QString("2")); // not touched
}

void ConfirmSheetsTest::deletedMarkerIsRefusedUntilCorrected()
{
    // The sheet comes first; the refusal's message comes while it is up.
    ScriptedPromptService prompts;
    bool stayedOpen = false;
    addThenCorrect(prompts, stayedOpen, [](confirmAdditions *sheet) { sheet->ingredientField()->setText("saffron"); });
    const AdditionAnswer answer = confirmAdditions::ask(m_editor, { "", "", "<ingredient deleted>", "" }, false,
                                                        true, false, AdditionAnswer{ true, -1, -2, -1 });
    QVERIFY(stayedOpen);
    // The first prompt, at index 0, is the sheet; index 1 is the message that the refused Add
    // brought up.
    QCOMPARE(prompts.texts().value(1), QString("Sorry, \"<ingredient deleted>\" cannot be the name of an ingredient."));
    QVERIFY(answer.itsOKtoAddRecipe);
    QCOMPARE(answer.processedIngredient, qint64(4));
    QCOMPARE(globals::theIngredients->find("<ingredient deleted>"), qint64(-1));
}

// A unit or an ingredient that holds an amount or is only signs (what a line typed or
// imported as "6 :" or "5 ml / 1 tsp vanilla" offers) is refused with a word, and the
// sheet stays for the cook to name it.
void ConfirmSheetsTest::anAmountOrASignIsRefusedUntilCorrected_data()
{
    // A row fills either the unit or the ingredient and leaves the other empty, so just one reason
    // for refusal is tried at a time.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("ingredient");
    QTest::addColumn<QString>("message");
    QTest::newRow("a sign as the unit") << ":" << "" << "Sorry, \":\" cannot be the name of a unit of measure.";
    QTest::newRow("a name after a slash") << "" << "/ 1 tsp vanilla"
                                          << "Sorry, \"/ 1 tsp vanilla\" cannot be the name of an ingredient.";
    QTest::newRow("a name after its count") << "" << "1 big salt"
                                            << "Sorry, \"1 big salt\" cannot be the name of an ingredient.";
}

void ConfirmSheetsTest::anAmountOrASignIsRefusedUntilCorrected()
{
    QFETCH(QString, unit);
    QFETCH(QString, ingredient);
    QFETCH(QString, message);
    ScriptedPromptService prompts;
    bool stayedOpen = false;
    addThenCorrect(prompts, stayedOpen, [&](confirmAdditions *sheet) {
        // A field that was empty stays empty in the correction too, so the second Add brings in
        // one name only.
        sheet->singularField()->setText(unit.isEmpty() ? QString() : QStringLiteral("sprig"));
        sheet->ingredientField()->setText(ingredient.isEmpty() ? QString() : QStringLiteral("saffron"));
    });
    const qint64 units = globals::theMeasurements->measurementCount();
    const AdditionAnswer answer = confirmAdditions::ask(m_editor, { unit, "", ingredient, "" }, !unit.isEmpty(),
                                                        !ingredient.isEmpty(), false, AdditionAnswer{ true, -1, -1, -1 });
    QVERIFY(stayedOpen);
    QCOMPARE(prompts.texts().value(1), message);
    QVERIFY(answer.itsOKtoAddRecipe);
    // Only the corrected name went in.
    QCOMPARE(globals::theMeasurements->measurementCount(), units + (unit.isEmpty() ? 0 : 1));
    // With ":" as the unit, the count goes from 3 to 4 for sprig, and ":" itself must not be
    // found. The emptiness test skips the field that the row does not use.
    QVERIFY(unit.isEmpty() || globals::theMeasurements->contains(unit) < 0);
    QVERIFY(ingredient.isEmpty() || globals::theIngredients->find(ingredient) < 0);
}

void ConfirmSheetsTest::acceptedWithoutAButtonMeansAdd()
{
    ScriptedPromptService prompts;
    // Ends the sheet with a result code and no button click. Accepted must add just as the button
    // does: julienned becomes preparation 3, and the editor's ingredient row 1 passes through.
    prompts.answerDialog(int(QDialog::Accepted));
    AdditionAnswer answer = confirmAdditions::ask(m_editor, { "", "", "", "julienned" }, false, false, true,
                                                  AdditionAnswer{ true, -1, 1, -1 });
    QVERIFY(answer.itsOKtoAddRecipe);
    QCOMPARE(answer.processedPrep, qint64(3));
    QCOMPARE(answer.processedIngredient, qint64(1));
    // The second answer is the counterpart: Rejected adds nothing, and the global flag, true after
    // the first call, must turn false.
    prompts.answerDialog(int(QDialog::Rejected));
    answer = confirmAdditions::ask(m_editor, { "", "", "", "shredded" }, false, false, true,
                                   AdditionAnswer{ true, -1, 1, -1 });
    QVERIFY(!answer.itsOKtoAddRecipe);
    QVERIFY(!globals::itsOKtoAddRecipe);
    QCOMPARE(globals::thePreparations->contains("shredded"), qint64(-1));
}

void ConfirmSheetsTest::menuStatesWhileInFront()
{
    confirmAdditions sheet(m_editor);
    sheet.enableMenuItems();
    const auto states = theMenuBar::instance().enabledStates();
    // The edit commands serve the sheet's text fields. QVERIFY2 prints the item's name, so a
    // failure tells which one was off.
    for (const char *item : { "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll",
                              "RecipesMyTopRatedRecipes", "RecipesMyUntriedRecipes" })
        QVERIFY2(states.value(item), item);
    QVERIFY(!states.value("RecipesNewRecipe"));
    QVERIFY(!states.value("EditFind"));
}

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it has to
// be included after it.
CV_APP_TEST_MAIN(ConfirmSheetsTest)
#include "tst_confirmsheets.moc"
