// The ingredient notes editor: it opens on a dictionary row's notes with every stored
// line break shown as a line, stores what OK finds in the field with each line break
// back as the stored break character, and leaves everything alone on Cancel.

#include "AppTestMain.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "FreshGlobals.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "platform/WindowRegistry.h"
#include "windows/auxiliary/noteEditor.h"
#include "windows/editor/IngredientNoteHandOver.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace globals;

// Runs the ingredient notes dialog with scripted answers against a small dictionary file. A
// typical test loads the file, hands m_prompts an answer, and then calls editIngredientNote(),
// during which the answer works the dialog; the answer must therefore be in place before the call.
// The outcome is read from the global theIngredients, which loadDictionary() replaces. The
// conversion and layout tests need no answer and use noteEditor directly.
class tst_noteeditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    // Made anew by init() and released by cleanup(), so no test sees the windows or answers of
    // another.
    std::unique_ptr<WindowRegistry> m_registry;
    std::unique_ptr<ScriptedPromptService> m_prompts;

    // The name without its extension: load() and save() take it as it is, while loadDictionary()
    // adds .cvbook to write the file itself.
    static const QString kFile;

    // A dictionary read from its file, so it starts unchanged.
    void loadDictionary(const QByteArray &contents)
    {
        QFile file(QDir(m_folders->preferences()).filePath(kFile + QStringLiteral(".cvbook")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        // Closing flushes the bytes to disk, so load() below reads the complete file.
        file.close();
        theIngredients = std::make_shared<ingredientList>();
        QVERIFY(theIngredients->load(kFile));
        // A list that starts unchanged lets a later isChanged() be put down to the editor.
        QVERIFY(!theIngredients->isChanged());
    }

    // What the dialog showed when it came up.
    struct Seen {
        QString caption;
        QString field;
        // No cursor has a position of -1, so a dialog that was never answered cannot pass for one
        // with an empty field.
        int selectionStart = -1;
        int selectionEnd = -1;
        bool hasFocus = false;
    };

    // Answers the dialog: notes what it shows, then types (over the selection when
    // `replace`, else on a new last line) and presses OK or Cancel.
    void answer(Seen *seen, const QString &typed, bool ok, bool replace = true)
    {
        // The lambda runs later, when the dialog is up, and copies what it captures. For `seen`
        // that copies only the pointer, so the caller's Seen must live until the dialog has been
        // answered.
        m_prompts->answerDialog([=](QDialog *dialog) {
            auto *editor = qobject_cast<noteEditor *>(dialog);
            if (!editor)
                return int(QDialog::Rejected);
            // Everything is noted before the first key is sent, since typing changes the text and
            // the selection.
            seen->caption = editor->captionText()->text();
            seen->field = editor->noteField()->toPlainText();
            seen->selectionStart = editor->noteField()->textCursor().selectionStart();
            seen->selectionEnd = editor->noteField()->textCursor().selectionEnd();
            seen->hasFocus = editor->focusWidget() == editor->noteField();
            // The notes come up selected, so the first key typed replaces them. Moving to the end
            // drops the selection, and Return then starts the new line.
            if (!replace) {
                // A new line after the notes shown.
                editor->noteField()->moveCursor(QTextCursor::End);
                QTest::keyClick(editor->noteField(), Qt::Key_Return);
            }
            // Line breaks are pressed as Return between the lines, one fewer than there are lines:
            // "a\nb" is typed as a, Return, b.
            const QStringList lines = typed.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(editor->noteField(), Qt::Key_Return);
                QTest::keyClicks(editor->noteField(), lines.at(i));
            }
            (ok ? editor->OKbutton() : editor->CancelButton())->click();
            return editor->result();
        });
    }

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        m_registry = std::make_unique<WindowRegistry>();
        m_prompts = std::make_unique<ScriptedPromptService>();
        freshDictionaries();
        // The tests call IngredientNoteHandOver, and this call makes that reach the noteEditor.
        noteEditor::installHandOver();
    }

    void cleanup()
    {
        // The order matters: deleteLater() takes effect only when its event is delivered, so
        // pending deletions are carried out here while the registry still exists. The globals are
        // reset before the folders go.
        m_prompts.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_registry.reset();
        globals::resetToStartValues();
        m_folders.reset();
    }

    void conversionBothWays_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        const QString one(QChar(1));
        QTest::newRow("line feeds") << "a\nb\n\nc" << "a" + one + "b" + one + one + "c";
        QTest::newRow("carriage returns") << "a\rb" << "a" + one + "b";
        // Replacing each of the two characters by itself would give two breaks, and so an empty
        // line between a and b.
        QTest::newRow("CR LF is one break") << "a\r\nb" << "a" + one + "b";
        QTest::newRow("Unicode separators") << QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c"
                                            << "a" + one + "b" + one + "c";
        QTest::newRow("nothing else changes") << "  spaced  " << "  spaced  ";
    }
    void conversionBothWays()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QCOMPARE(noteEditor::notesForDictionary(field), stored);
        // Stored notes must survive being shown and stored again unchanged, whichever kind of
        // break they first came from.
        QCOMPARE(noteEditor::notesForDictionary(noteEditor::notesForField(stored)), stored);
    }

    // Two stored lines open as two lines, all selected; a line typed after them is stored
    // with the break character, and the file written and read again holds the same.
    void lineBreaksRoundTripThroughTheIngredientsFile()
    {
        const QByteArray one("\x01", 1);
        // Each line is an entry with its fields parted by tabs. The notes follow an empty second
        // field, and sugar has none.
        loadDictionary("Flour\t\tsift" + one + "twice\nsugar\n");
        Seen seen;
        answer(&seen, QStringLiteral("keep dry"), true, false);
        IngredientNoteHandOver::editIngredientNote(nullptr, 0);
        QCOMPARE(seen.field, QStringLiteral("sift\ntwice"));
        QCOMPARE(seen.selectionStart, 0);
        // "sift" is 4 characters, the break 1 and "twice" 5, so a selection from 0 to 10 covers
        // all the text.
        QCOMPARE(seen.selectionEnd, 10);
        QVERIFY(seen.hasFocus);
        QCOMPARE(seen.caption, QStringLiteral("Enter or edit notes for ingredient 'Flour'"));

        // The stored break between the old lines comes back, and the Return typed before "keep
        // dry" becomes a second one.
        const QString expected = QStringLiteral("sift\u0001twice\u0001keep dry");
        QCOMPARE(theIngredients->getNotes(0), expected);
        QVERIFY(!theIngredients->getNotes(0).contains(QLatin1Char('\r')));
        QVERIFY(!theIngredients->getNotes(0).contains(QLatin1Char('\n')));
        QVERIFY(theIngredients->isChanged());
        QVERIFY(theIngredients->save(kFile));

        // A second list reads the file afresh, so the comparison is with what was saved and not
        // with what is in memory.
        ingredientList reread;
        QVERIFY(reread.load(kFile));
        QCOMPARE(reread.getNotes(0), expected);
        QCOMPARE(reread.getIngredient(1), QStringLiteral("sugar"));
        QCOMPARE(m_registry->count(), 0);
    }

    void okWithoutAChangeStoresTheSameText()
    {
        loadDictionary("Flour\t\tsift\x01twice\n");
        m_prompts->answerDialog([](QDialog *dialog) {
            static_cast<noteEditor *>(dialog)->OKbutton()->click();
            return dialog->result();
        });
        IngredientNoteHandOver::editIngredientNote(nullptr, 0);
        QCOMPARE(theIngredients->getNotes(0), QStringLiteral("sift\u0001twice"));
        // OK marks the dictionary changed even though the text is the same.
        QVERIFY(theIngredients->isChanged());
    }

    void clearingTheFieldStoresNoNotes()
    {
        loadDictionary("Flour\t\tsift\n");
        m_prompts->answerDialog([](QDialog *dialog) {
            auto *editor = static_cast<noteEditor *>(dialog);
            // One Delete empties the field because all its text is selected when the dialog opens.
            QTest::keyClick(editor->noteField(), Qt::Key_Delete);
            editor->OKbutton()->click();
            return dialog->result();
        });
        IngredientNoteHandOver::editIngredientNote(nullptr, 0);
        QCOMPARE(theIngredients->getNotes(0), QString());
    }

    void cancelLeavesTheDictionaryAlone()
    {
        loadDictionary("Flour\t\tsift\n");
        Seen seen;
        answer(&seen, QStringLiteral("changed"), false);
        IngredientNoteHandOver::editIngredientNote(nullptr, 0);
        QCOMPARE(theIngredients->getNotes(0), QStringLiteral("sift"));
        QVERIFY(!theIngredients->isChanged());
    }

    // A row that names no entry loads nothing and stores nothing.
    void rowsOutsideTheDictionary_data()
    {
        QTest::addColumn<qint64>("row");
        QTest::addColumn<QString>("caption");
        // The two rows differ in caption: -1 gives the general wording, while 5, in a dictionary
        // of one entry, gives the ingredient wording with an empty name.
        QTest::newRow("no entry") << qint64(-1) << "Enter or edit an ingredient's notes";
        QTest::newRow("past the end") << qint64(5) << "Enter or edit notes for ingredient ''";
    }
    void rowsOutsideTheDictionary()
    {
        QFETCH(qint64, row);
        QFETCH(QString, caption);
        loadDictionary("Flour\t\tsift\n");
        Seen seen;
        // OK is pressed after typing, so the test shows that the text is dropped for such a row
        // and does not land in entry 0.
        answer(&seen, QStringLiteral("lost"), true);
        noteEditor::sharedInstance()->editIngredientNote(row);
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.field, QString());
        QCOMPARE(theIngredients->getNotes(0), QStringLiteral("sift"));
        QVERIFY(!theIngredients->isChanged());
    }

    void theDialogAsDesigned()
    {
        noteEditor *editor = noteEditor::sharedInstance();
        QCOMPARE(editor->windowTitle(), QStringLiteral("Ingredient Notes"));
        QCOMPARE(editor->size(), QSize(600, 400));
        QCOMPARE(editor->minimumSize(), QSize(300, 180));
        QCOMPARE(editor->localIngredientNumber, qint64(-1));
        QVERIFY(editor->noteField()->tabChangesFocus());
        QCOMPARE(editor->captionText()->text(), QStringLiteral("Enter or edit an ingredient's notes"));
        QVERIFY(editor->OKbutton()->isDefault());
        // A second request gives the same dialog, not a new one.
        QCOMPARE(noteEditor::sharedInstance(), editor);
        // Resized, the field grows with the window and the buttons keep to the corner.
        editor->resize(800, 500);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // At 800 by 500 the field keeps 20 on either side (800 - 40 = 760) and ends at 46 + 402 =
        // 448. The OK button ends at 780 and 480, which is 20 from the right and bottom edges.
        QCOMPARE(editor->noteField()->geometry(), QRect(20, 46, 760, 402));
        QCOMPARE(editor->OKbutton()->geometry(), QRect(700, 460, 80, 20));
        // No answer closes the dialog in this test, so it is deleted here, before cleanup()
        // releases the registry.
        delete editor;
    }
};

const QString tst_noteeditor::kFile = QStringLiteral("Cardovelle Ingredients");

CV_APP_TEST_MAIN(tst_noteeditor)
#include "tst_noteeditor.moc"
