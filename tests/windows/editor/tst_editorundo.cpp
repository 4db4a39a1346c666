/*
 * Checks the recipe editor's undo history: undoBuffer with undoIndex at its newest state,
 * undoActiveField beside it, and a single redoState. Opening an editor records state 0, and
 * addUndoState records the fields as they are at that moment, along with theFocusedWidget. doUndo
 * brings back the state at undoIndex and keeps the present one in redoState; doRedo swaps them
 * back. An undoIndex of -1 means that nothing is left to undo.
 */
#include "AppTestMain.h"
#include "EditorTestSupport.h"

#include <QComboBox>
#include <QTextCursor>

using namespace globals;

class tst_editorundo : public EditorTestBase
{
    Q_OBJECT

    struct Edit {
        QWidget *field;
        qint64 selStart;
        qint64 selLength;
    };

    // Selects text in a line edit or a plain text area, with the cursor at the end of the
    // selection. Another kind of widget is left alone without an error.
    static void select(QWidget *field, qint64 start, qint64 length)
    {
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            line->setSelection(int(start), int(length));
        } else if (auto *area = qobject_cast<QPlainTextEdit *>(field)) {
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(int(start));
            // KeepAnchor leaves the anchor at start; the default mode would move both ends and
            // select nothing.
            cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
            area->setTextCursor(cursor);
        }
    }

    static QString text(QWidget *field)
    {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            return line->text();
        // The field must be a QLineEdit or a QPlainTextEdit, as this second cast is used without a
        // check.
        return qobject_cast<QPlainTextEdit *>(field)->toPlainText();
    }

    static void setText(QWidget *field, const QString &value)
    {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->setText(value);
        else
            qobject_cast<QPlainTextEdit *>(field)->setPlainText(value);
    }

    static QPair<qint64, qint64> selection(QWidget *field)
    {
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            if (line->hasSelectedText())
                return {line->selectionStart(), line->selectionLength()};
            // QLineEdit gives -1 as selectionStart when nothing is selected, so the cursor
            // position is returned with length 0. That matches a text cursor without a selection,
            // whose start and end are equal.
            return {line->cursorPosition(), 0};
        }
        const QTextCursor c = qobject_cast<QPlainTextEdit *>(field)->textCursor();
        return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }

private slots:
    void init() { setUpBook(); }
    void cleanup() { tearDownBook(); }

    void openingRecordsTheRecipeAsOpened()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        QCOMPARE(e->undoIndex, 0);
        QCOMPARE(e->undoBuffer[0]->getTitle(), QStringLiteral("Soup"));
        QVERIFY(!e->redoState);

        e->titleField()->setText(QStringLiteral("Broth"));
        // The undo takes state 0 off the history, so undoIndex goes from 0 to -1, and Broth, which
        // was in the field, becomes the redo copy.
        e->doUndo();
        QCOMPARE(e->titleField()->text(), QStringLiteral("Soup"));
        QCOMPARE(e->undoIndex, -1);
        QVERIFY(e->redoState);
        // Restoring the recipe as opened still counts as a change.
        QVERIFY(e->itsChanged);

        e->doRedo();
        QCOMPARE(e->titleField()->text(), QStringLiteral("Broth"));
        QCOMPARE(e->undoIndex, 0);
        QVERIFY(!e->redoState);

        // Undo and Redo alternate between the same two copies.
        e->doUndo();
        QCOMPARE(e->titleField()->text(), QStringLiteral("Soup"));
        e->doRedo();
        QCOMPARE(e->titleField()->text(), QStringLiteral("Broth"));
    }

    void nothingToUndoOrRedoDoesNothing()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->doUndo();
        // Taken after the one possible undo. A further undo must keep this very object, so
        // pointers are compared and not contents.
        const std::shared_ptr<recipeClass> copy = e->localRecipe;
        e->doUndo();
        QCOMPARE(e->localRecipe, copy);
        QCOMPARE(e->undoIndex, -1);
        e->doRedo();
        e->doRedo();
        QVERIFY(!e->redoState);
        QVERIFY(e->_EditUndo_Action());
        QVERIFY(e->_EditRedo_Action());
    }

    void leavingAChangedFieldRecordsItsNewText()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->titleField_GotFocus(e->titleField());
        QCOMPARE(theFocusedWidget.data(), e->titleField());
        e->titleField()->setText(QStringLiteral("Pottage"));
        e->titleField_LostFocus(e->titleField());
        QVERIFY(!theFocusedWidget);
        QCOMPARE(e->undoIndex, 1);
        QCOMPARE(e->undoBuffer[1]->getTitle(), QStringLiteral("Pottage"));
        // No field is recorded with this state, in line with theFocusedWidget being empty once the
        // title is left.
        QVERIFY(!e->undoActiveField[1]);

        // The first Undo leaves the typed title, the second takes it back.
        e->doUndo();
        QCOMPARE(e->titleField()->text(), QStringLiteral("Pottage"));
        e->doUndo();
        QCOMPARE(e->titleField()->text(), QStringLiteral("Soup"));

        // A change of letter case alone records nothing.
        e->titleField_GotFocus(e->titleField());
        e->titleField()->setText(QStringLiteral("SOUP"));
        e->titleField_LostFocus(e->titleField());
        QCOMPARE(e->undoIndex, -1);

        // Nor does leaving an unchanged nutrition field; a changed one does.
        e->caloriesEntry_GotFocus(e->caloriesEntry());
        e->caloriesEntry_LostFocus(e->caloriesEntry());
        QCOMPARE(e->undoIndex, -1);
        e->caloriesEntry()->setText(QStringLiteral("320"));
        e->caloriesEntry_LostFocus(e->caloriesEntry());
        QCOMPARE(e->undoIndex, 0);
        QCOMPARE(e->undoBuffer[0]->getCalories(), QStringLiteral("320"));
    }

    void aCourseChoiceIsUndoneInOneStep()
    {
        addRecipe(QStringLiteral("Soup"), QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        QComboBox *popup = e->coursePopUp1();
        // The press records state 1 with the course still Soup, and the choice comes after it.
        // Recorded after the choice, the state would hold Dessert and the first undo would change
        // nothing.
        QTest::mousePress(popup, Qt::LeftButton); // records before the menu opens
        QCOMPARE(e->undoIndex, 1);
        popup->hidePopup();
        popup->setCurrentIndex(popup->findText(QStringLiteral("Dessert")));
        QVERIFY(e->itsChanged);
        e->doUndo();
        QCOMPARE(popup->currentText(), QStringLiteral("Soup"));
    }

    void twelveEditsKeepTheTenNewest()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        const QList<QWidget *> fields = {e->notesEntry(), e->sourceEntry(), e->cookTimeEntry(), e->otherEntry()};
        for (QWidget *f : fields)
            setText(f, QStringLiteral("value 0 of ") + f->objectName());

        // Each edit is recorded with the field in focus and its selection, then made.
        QList<Edit> edits;
        for (int i = 1; i <= 12; ++i) {
            // The fields take turns by i % 4: edit 1 is on sourceEntry, edit 4 on notesEntry. The
            // selection starts at 4 at most and is 1 to 3 characters long, so it is never empty
            // and lies within the text.
            QWidget *f = fields.at(i % fields.size());
            const qint64 start = i % 5;
            const qint64 length = 1 + i % 3;
            theFocusedWidget = f;
            select(f, start, length);
            // The order matters: focus and selection are set before the state is recorded and the
            // text is changed after it, so the state holds what was there before edit i.
            e->addUndoState();
            edits.append({f, start, length});
            setText(f, QStringLiteral("value %1 of ").arg(i) + f->objectName());
        }
        // The opening state and twelve edits make 13 states, of which ten are kept, at indexes 0
        // to 9. The three oldest drop out, leaving those of edits 3 to 12.
        QCOMPARE(e->undoIndex, 9);
        QCOMPARE(e->getLocalRecipe()->getNotes(), QStringLiteral("value 12 of notesEntry"));

        // Ten Undos go back to the state recorded by the third edit; each puts back the
        // field that had the focus and its selection.
        for (int step = 1; step <= 10; ++step) {
            const int i = 13 - step; // the edit whose state comes back
            e->doUndo();
            const Edit &edit = edits.at(i - 1);
            QCOMPARE(theFocusedWidget.data(), edit.field);
            QCOMPARE(e->focusWidget(), edit.field);
            QCOMPARE(selection(edit.field), qMakePair(edit.selStart, edit.selLength));
            // The field shows what it held before edit i.
            int lastChange = 0;
            // For i = 12 the field is notesEntry, changed before by edits 4 and 8, so value 8 is
            // expected. For i = 3 no earlier edit touched otherEntry, and lastChange stays 0.
            for (int k = 1; k < i; ++k)
                if (fields.at(k % fields.size()) == edit.field)
                    lastChange = k;
            QCOMPARE(text(edit.field), QStringLiteral("value %1 of ").arg(lastChange) + edit.field->objectName());
        }
        QCOMPARE(e->undoIndex, -1);
        QCOMPARE(e->localRecipe->getNotes(), QStringLiteral("value 0 of notesEntry"));
        QCOMPARE(e->localRecipe->getSource(), QStringLiteral("value 1 of sourceEntry"));
        QCOMPARE(e->localRecipe->getCookTime(), QStringLiteral("value 2 of cookTimeEntry"));
        // The opening state and the first two edits' states are gone.
        const std::shared_ptr<recipeClass> reached = e->localRecipe;
        e->doUndo();
        QCOMPARE(e->localRecipe, reached);
        // One Redo brings back the copy from before the last Undo, and only one.
        e->doRedo();
        QCOMPARE(e->localRecipe->getSource(), QStringLiteral("value 1 of sourceEntry"));
        QCOMPARE(e->localRecipe->getCookTime(), QStringLiteral("value 2 of cookTimeEntry"));
        // The last undo went back over edit 3, so the redo copy is the one with value 3 in this
        // field.
        QCOMPARE(e->localRecipe->getOtherNutrients(), QStringLiteral("value 3 of otherEntry"));
        QVERIFY(!e->redoState);
    }

    void redoAfterANewEdit()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->servesEntry()->setText(QStringLiteral("6"));
        e->addUndoState();
        e->servesEntry()->setText(QStringLiteral("8"));
        e->doUndo(); // back to 6; redo holds 8
        QCOMPARE(e->servesEntry()->text(), QStringLiteral("6"));
        // Recording a new edit does not discard the redo copy, which still holds 8. doRedo then
        // puts the present 10 on the history, so the undo after it brings back 10 and not 6.
        e->addUndoState();
        e->servesEntry()->setText(QStringLiteral("10"));
        e->doRedo();
        QCOMPARE(e->servesEntry()->text(), QStringLiteral("8"));
        e->doUndo();
        QCOMPARE(e->servesEntry()->text(), QStringLiteral("10"));
    }

    void twoUndosThenOnlyOneRedo()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->cookTimeEntry()->setText(QStringLiteral("A"));
        e->addUndoState();
        e->cookTimeEntry()->setText(QStringLiteral("B"));
        // The first undo shows A and keeps B for redo; the second shows the opening 10 min and
        // keeps A in place of B. One redo therefore gives A, and B is out of reach.
        e->doUndo();
        e->doUndo();
        QCOMPARE(e->cookTimeEntry()->text(), QStringLiteral("10 min"));
        e->doRedo();
        QCOMPARE(e->cookTimeEntry()->text(), QStringLiteral("A"));
        e->doRedo();
        QCOMPARE(e->cookTimeEntry()->text(), QStringLiteral("A"));
    }

    void aRecordedFieldOfAClosedEditorIsPassedOver()
    {
        addRecipe(QStringLiteral("Soup"));
        addRecipe(QStringLiteral("Stew"));
        oneRecipeWindow *soup = openEditor(QStringLiteral("Soup"));
        QPointer<oneRecipeWindow> stew = openEditor(QStringLiteral("Stew"));
        // The field that took the focus last is the other editor's.
        theFocusedWidget = stew->notesEntry();
        soup->addUndoState();
        QCOMPARE(soup->undoActiveField[1].data(), stew->notesEntry());
        QCOMPARE(stew->undoIndex, 0); // the other history is untouched
        QVERIFY(stew->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!stew);
        // The recorded field is a guarded pointer that turns null as the widget is destroyed, so
        // the undo has no dangling field to focus.
        QVERIFY(!soup->undoActiveField[1]);
        // The state is used up all the same, taking undoIndex from 1 to 0; just the focus is left
        // out.
        soup->doUndo();
        QVERIFY(!theFocusedWidget);
        QCOMPARE(soup->undoIndex, 0);
    }

    void undoStatesAreIndependentCopies()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->notesEntry()->setPlainText(QStringLiteral("now"));
        // Reads the typed notes into localRecipe. If the buffer shared that object, state 0 would
        // show them too.
        e->getLocalRecipe();
        QCOMPARE(e->undoBuffer[0]->getNotes(), QString());
        QVERIFY(e->undoBuffer[0] != e->localRecipe);
        // Every held recipe is offered for patching when a dictionary entry goes.
        e->doUndo();
        const QList<std::shared_ptr<recipeClass>> held = e->heldRecipes();
        QVERIFY(held.contains(e->localRecipe));
        QVERIFY(held.contains(e->redoState));
    }
};

CV_APP_TEST_MAIN(tst_editorundo)
#include "tst_editorundo.moc"
