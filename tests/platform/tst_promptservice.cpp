/*
 * Tests the prompts put to the user: first the real service, which shows Qt's boxes and dialogs,
 * then the scripted one that takes its place in tests. Captions, looks and the mapping of buttons
 * to answers are checked on a box from buildMessageBox, without waiting in it. Calls that do wait
 * are answered by a zero timer set beforehand, which fires inside the dialog's own event loop. The
 * scripted service takes over PromptService::instance() while it lives, hands out answers queued
 * before the prompts come, and records what was asked.
 */
#include "AppTestMain.h"

#include "ScriptedPromptService.h"
#include "platform/FocusProxyAccessibility.h"
#include "platform/QtPromptService.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>

namespace {

// Has all three buttons, and a text with tags and an apostrophe that would look different if it
// were taken for rich text. Every call builds a new message, so a test may change its own and
// still compare with a fresh one.
PromptMessage saveQuestion()
{
    PromptMessage box;
    box.text = QStringLiteral("Save changes to \"<b>Gran's</b> Pie\" before closing?");
    box.explanation = QStringLiteral("Your changes will be lost if you don't save them.");
    box.actionCaption = QStringLiteral("Save");
    box.alternateCaption = QStringLiteral("Don't Save");
    box.cancelCaption = QStringLiteral("Cancel");
    box.icon = PromptMessage::Icon::Caution;
    return box;
}

// Runs `act` on the message box as soon as it is up, while the real service waits in it.
void whenModalShows(std::function<void(QMessageBox *)> act)
{
    // The timer can fire only once an event loop runs, and that is the one the box waits in. So
    // this has to be called before message(), which does not return until the box is answered.
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A failed check leaves only this lambda, so act is not run with a null box.
        QVERIFY(box);
        act(box);
    });
}

// Compares the whole caption as the button holds it, so a caption with an & for a shortcut key
// would not match its plain form. Gives null when no button matches.
QAbstractButton *buttonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class tst_promptservice : public QObject
{
    Q_OBJECT
private slots:
    // The real message box.

    void theMessageBoxShowsItsTextAsPlainText()
    {
        std::unique_ptr<QMessageBox> box = QtPromptService::buildMessageBox(nullptr, saveQuestion());
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), saveQuestion().text);
        QCOMPARE(box->informativeText(), saveQuestion().explanation);
        // QMessageBox keeps the informative text in a label of its own, which textFormat() does
        // not speak for, so every label that shows text is looked at.
        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        QVERIFY(!labels.isEmpty());
        for (QLabel *label : labels) {
            if (!label->text().isEmpty())
                QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(box->icon(), QMessageBox::Warning);
    }

    // A recipe title may be 32,767 characters long; the box quoting it must still fit on
    // the screen with its buttons, and lose nothing of what it says.
    void aLongMessageFitsTheScreenAndKeepsItsWholeText()
    {
        PromptMessage message = saveQuestion();
        // "Soup " is 5 characters, 6553 times makes 32,765, and the emoji takes two UTF-16 units,
        // which gives exactly 32,767.
        const QString title = QStringLiteral("Soup ").repeated(6553) + QStringLiteral("\U0001F372");
        message.text = QStringLiteral("Do you want to save the recipe '") + title + QStringLiteral("' before closing?");
        std::unique_ptr<QMessageBox> box = QtPromptService::buildMessageBox(nullptr, message);
        // The shown text is shortened in the middle: its start and its end stay, with an ellipsis
        // (U+2026) between them. The emoji just before the closing quote must come through whole,
        // with both of its units.
        QVERIFY(box->text().size() < 1000);
        QVERIFY(box->text().startsWith(QStringLiteral("Do you want to save the recipe 'Soup")));
        QVERIFY(box->text().endsWith(QStringLiteral("\U0001F372' before closing?")));
        QVERIFY(box->text().contains(QChar(0x2026)));
        // The details hold the full text, then a blank line and the explanation, so what was cut
        // from the box can still be read there.
        QCOMPARE(box->detailedText(), message.text + QStringLiteral("\n\n") + message.explanation);
        QCOMPARE(box->informativeText(), message.explanation);
        // The height is settled by the layout when the box is shown, so it is measured only after
        // the window is up.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(box->height() < 600);

        // A short message stays as it is, with no details.
        box = QtPromptService::buildMessageBox(nullptr, saveQuestion());
        QCOMPARE(box->text(), saveQuestion().text);
        QVERIFY(box->detailedText().isEmpty());
    }

    void theMessageBoxHasTheCaptionsReturnAndEscape()
    {
        std::unique_ptr<QMessageBox> box = QtPromptService::buildMessageBox(nullptr, saveQuestion());
        QStringList captions;
        for (QAbstractButton *button : box->buttons())
            captions << button->text();
        // The order of the buttons differs between platforms, so the captions are sorted before
        // they are compared.
        captions.sort();
        QCOMPARE(captions, (QStringList{"Cancel", "Don't Save", "Save"}));
        // The default button is the one Return presses, the escape button the one Escape presses.
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Save"));
        QCOMPARE(box->escapeButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(QtPromptService::answerFor(*box, buttonWithText(box.get(), QStringLiteral("Don't Save"))),
                 PromptButton::Alternate);
        QCOMPARE(QtPromptService::answerFor(*box, buttonWithText(box.get(), QStringLiteral("Save"))),
                 PromptButton::Action);
        // Null stands for a box closed without any button, which counts as Cancel when the message
        // has that button.
        QCOMPARE(QtPromptService::answerFor(*box, nullptr), PromptButton::Cancel);
    }

    // A screen reader finds focused the button that has the keys, and nothing else of
    // the box: not the row of buttons, which hands its focus to the default button.
    void theFocusedButtonAloneIsFocused_data()
    {
        QTest::addColumn<QString>("button");
        // The default button gets a row of its own because the row of buttons hands its focus to
        // it; the other two show that the result follows the focus and is not tied to the default.
        QTest::newRow("the default") << "Save";
        QTest::newRow("another") << "Don't Save";
        QTest::newRow("cancel") << "Cancel";
    }
    void theFocusedButtonAloneIsFocused()
    {
        QFETCH(QString, button);
        // Comes before the first query of the accessible tree, because Qt keeps the accessible
        // interface it has once made for an object.
        FocusProxyAccessibility::install();
        std::unique_ptr<QMessageBox> box = QtPromptService::buildMessageBox(nullptr, saveQuestion());
        box->show();
        box->activateWindow();
        // Without an active window no widget gets the keyboard focus, and the checks below would
        // fail for a reason that has nothing to do with the box.
        if (!QTest::qWaitForWindowActive(box.get()))
            QSKIP("the box cannot take the focus here");
        QAbstractButton *focused = buttonWithText(box.get(), button);
        QVERIFY(focused);
        focused->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), focused);
        QStringList claimants;
        // Walks the whole accessible tree of the box, using the list as a stack: the last node is
        // taken off and its children are put on. The order does not matter, as only one claimant
        // may be found.
        QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(box.get())};
        while (!pending.isEmpty()) {
            QAccessibleInterface *node = pending.takeLast();
            // An interface may give null for a child, and such a node has nothing to ask.
            if (!node)
                continue;
            // Class and name are both noted, so a failure shows which element claims the focus
            // beside the button.
            if (node->state().focused)
                claimants << QStringLiteral("%1 '%2'").arg(node->object() ? node->object()->metaObject()->className() : "?",
                                                           node->text(QAccessible::Name));
            for (int i = 0; i < node->childCount(); ++i)
                pending << node->child(i);
        }
        // The list must hold the button and nothing more. For the row "another" that is the single
        // entry QPushButton 'Don't Save'; a focused button row would add a second entry and fail.
        QCOMPARE(claimants, QStringList{QStringLiteral("QPushButton '%1'").arg(button)});
    }

    // Without a Cancel button, closing the box has to count as one of the buttons left. Alternate
    // comes before Action, so "Delete it?" with a "No" button is answered No, and Action is given
    // only where it is the sole button.
    void closingWithoutCancelAnswersTheNextSafestButton_data()
    {
        QTest::addColumn<QString>("alternate");
        QTest::addColumn<PromptButton>("expected");
        QTest::newRow("action and alternate") << QStringLiteral("No") << PromptButton::Alternate;
        // An empty caption means that the message has no such button.
        QTest::newRow("action only") << QString() << PromptButton::Action;
    }

    void closingWithoutCancelAnswersTheNextSafestButton()
    {
        QFETCH(QString, alternate);
        QFETCH(PromptButton, expected);
        PromptMessage message;
        message.text = QStringLiteral("Delete it?");
        message.alternateCaption = alternate;
        std::unique_ptr<QMessageBox> box = QtPromptService::buildMessageBox(nullptr, message);
        // The box is never shown; null is what a close without a button gives.
        QCOMPARE(QtPromptService::answerFor(*box, nullptr), expected);
    }

    // The sheet flag counts only together with a parent window: with both, the box blocks that
    // window alone, otherwise it blocks the whole application.
    void aSheetIsModalToItsWindowOnly()
    {
        QWidget window;
        PromptMessage message = saveQuestion();
        message.sheet = true;
        // The box lives only to the end of this statement, so it is gone before window, its
        // parent, is.
        QCOMPARE(QtPromptService::buildMessageBox(&window, message)->windowModality(), Qt::WindowModal);
        message.sheet = false;
        QCOMPARE(QtPromptService::buildMessageBox(&window, message)->windowModality(), Qt::ApplicationModal);
        // A sheet needs a window to hang on.
        message.sheet = true;
        QCOMPARE(QtPromptService::buildMessageBox(nullptr, message)->windowModality(), Qt::ApplicationModal);
    }

    void theRealServiceAnswersTheButtonClicked()
    {
        QtPromptService service;
        // Each action is set up just before the call it answers, since that call blocks until the
        // box closes. The three ways out are a click on a button, Escape for the cancel button and
        // Return for the default one.
        whenModalShows([](QMessageBox *box) { buttonWithText(box, QStringLiteral("Don't Save"))->click(); });
        QCOMPARE(service.message(nullptr, saveQuestion()), PromptButton::Alternate);
        whenModalShows([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
        QCOMPARE(service.message(nullptr, saveQuestion()), PromptButton::Cancel);
        whenModalShows([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        QCOMPARE(service.message(nullptr, saveQuestion()), PromptButton::Action);
    }

    // The pages a cook types in the print dialog's "Pages from … to …", as the printer
    // holds them afterwards: a range typed from the higher page down to the lower one
    // takes the pages between them, not the From page alone; ranges typed the usual way
    // and "Print all" are kept as the dialog leaves them.
    void thePrintDialogKeepsTheRangeTyped_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("pages");
        QTest::newRow("5 down to 2") << true << 5 << 2 << "2-5";
        QTest::newRow("3 down to 1") << true << 3 << 1 << "1-3";
        QTest::newRow("2 up to 5") << true << 2 << 5 << "2-5";
        QTest::newRow("one page") << true << 4 << 4 << "4";
        // Here 5 and 2 are not typed, since range is false; the printer must hold no page range,
        // which reads as an empty string.
        QTest::newRow("print all") << false << 5 << 2 << "";
    }
    void thePrintDialogKeepsTheRangeTyped()
    {
        QFETCH(bool, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, pages);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        // With PDF output the test needs no printer, and what is printed would go to the temporary
        // folder.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
        QtPromptService service;
        // Tells whether the fields were found and filled. Without it, a dialog with other field
        // names would be accepted untouched, and the row "print all" could pass without anything
        // having been chosen.
        bool typed = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // These are the object names inside Qt's own print dialog, so the test depends on how
            // that dialog is built.
            auto *choice = dialog->findChild<QRadioButton *>(range ? QStringLiteral("printRange")
                                                                   : QStringLiteral("printAll"));
            auto *fromBox = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
            auto *toBox = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
            if (choice && fromBox && toBox) {
                choice->click();
                if (range) {
                    fromBox->setValue(from);
                    toBox->setValue(to);
                }
                typed = true;
            }
            // Accepted even when a field was not found, so that print() returns and the check of
            // typed can report it.
            dialog->accept();
        });
        QVERIFY(service.print(nullptr, printer));
        QVERIFY2(typed, "the print dialog has no page range to type");
        QCOMPARE(printer.printRange(), range ? QPrinter::PageRange : QPrinter::AllPages);
        // For "5 down to 2" the boxes hold from 5 and to 2, and the printer must end up with
        // "2-5". A range of one page, 4 to 4, is written as plain "4".
        QCOMPARE(printer.pageRanges().toString(), pages);
    }

    // Page Setup and Print on a machine without a printer (the printer prints to PDF) show
    // their sample page and leave standard error quiet: no note that the printer is not
    // a native one, no font size below zero.
    void printDialogsSayNothingOnStandardError_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Page Setup") << "page setup";
        QTest::newRow("Print") << "print";
    }
    void printDialogsSayNothingOnStandardError()
    {
        QFETCH(QString, dialog);
        // The message handler is a plain function pointer, so its lambda can capture nothing and
        // needs a static list. The list outlives a data row and is therefore emptied at the start
        // of each.
        static QStringList said;
        said.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
                // The offscreen platform's own notes are not the dialogs'.
                if (type != QtDebugMsg && type != QtInfoMsg && !text.contains(QLatin1String("This plugin does not support")))
                    said << text;
            });
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("quiet.pdf")));
        QtPromptService service;
        // Silence proves something only if a dialog was really up and drawn, so this is checked
        // along with the messages.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (modal) {
                (void)modal->grab(); // drawn whole, its sample page too
                shown = true;
                // Rejecting ends the dialog's event loop, which is why pageSetup() and print() are
                // expected to give false below.
                modal->reject();
            }
        });
        if (dialog == QLatin1String("page setup"))
            QVERIFY(!service.pageSetup(nullptr, printer));
        else
            QVERIFY(!service.print(nullptr, printer));
        qInstallMessageHandler(previous);
        QVERIFY(shown);
        QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
    }

    // Opening a book closes every window, also one whose message or file dialog is up;
    // the window is deleted in the dialog's own event loop and takes the dialog along.
    void aDialogWhoseWindowIsDeletedMeanwhileAnswersAsClosed()
    {
        QtPromptService service;
        auto closeParentSoon = [](QWidget *parent) {
            // The window is also the timer's context object, so the timer is dropped should the
            // window go before it fires. If it does fire, the dialog's loop is already running.
            QTimer::singleShot(0, parent, [parent] {
                QVERIFY(QApplication::activeModalWidget());
                parent->close();
            });
        };

        auto *window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // Becomes null when the window is deleted, while the plain pointer would go on pointing at
        // freed memory. That is how the test sees that the window went during the call.
        QPointer<QWidget> alive(window);
        closeParentSoon(window);
        // The box goes with its window while message() still waits in it, so the service has to
        // come back with an answer without relying on the box.
        QCOMPARE(service.message(window, saveQuestion()), PromptButton::Cancel);
        QVERIFY(!alive);

        window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        alive = window;
        PromptMessage note;
        note.text = QStringLiteral("Done.");
        closeParentSoon(window);
        // This message has no Cancel and no alternate button, so closing it can only mean Action,
        // as for any box closed that way.
        QCOMPARE(service.message(window, note), PromptButton::Action);
        QVERIFY(!alive);

        window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        alive = window;
        closeParentSoon(window);
        // A file dialog that goes away answers like one that was cancelled, with an empty path.
        QCOMPARE(service.openFile(window, QStringLiteral("Open"), {}), QString());
        QVERIFY(!alive);
    }

    void fileFiltersNameTheExtensions()
    {
        const QList<FileTypeFilter> filters{{QStringLiteral("Recipe Books"), {QStringLiteral("cvbook")}},
                                            {QStringLiteral("Recipe Files"),
                                             {QStringLiteral("cvbook"), QStringLiteral("cvexport")}},
                                            {QStringLiteral("All Files"), {}}};
        // The extensions become patterns parted by spaces, so cvbook and cvexport give (*.cvbook
        // *.cvexport). A filter without extensions gets (*), which matches every file.
        QCOMPARE(QtPromptService::nameFilters(filters),
                 (QStringList{"Recipe Books (*.cvbook)", "Recipe Files (*.cvbook *.cvexport)", "All Files (*)"}));
    }

    // The scripted service.

    void theScriptedServiceIsInstalledWhileItLives()
    {
        PromptService *real = PromptService::instance();
        QVERIFY(qobject_cast<QtPromptService *>(real));
        {
            // A scripted service installs itself when built and puts back the one it replaced when
            // destroyed. Nested ones therefore unwind in turn: inner gives way to outer, and outer
            // to the real service.
            ScriptedPromptService outer;
            QCOMPARE(PromptService::instance(), &outer);
            {
                ScriptedPromptService inner;
                QCOMPARE(PromptService::instance(), &inner);
            }
            QCOMPARE(PromptService::instance(), &outer);
        }
        QCOMPARE(PromptService::instance(), real);
    }

    void answersInOrderAndRecordsTheExactTexts()
    {
        QWidget window;
        ScriptedPromptService prompts;
        // The answers form one queue across all kinds of prompt, so they are queued in the order
        // the prompts will come.
        prompts.answerMessage(PromptButton::Alternate).answerOpenFile(QStringLiteral("/books/Mine.cvbook"));

        PromptMessage question = saveQuestion();
        question.sheet = true;
        // Asked through instance(), the way the program asks, so this also shows that the call
        // reaches the scripted service.
        QCOMPARE(PromptService::instance()->message(&window, question), PromptButton::Alternate);
        QCOMPARE(PromptService::instance()->openFile(&window, QStringLiteral("Open Recipe Book"),
                                                     {{QStringLiteral("Recipe Books"), {QStringLiteral("cvbook")}}}),
                 QStringLiteral("/books/Mine.cvbook"));

        QCOMPARE(prompts.prompts().size(), 2);
        const PromptRecord &asked = prompts.prompts().at(0);
        QCOMPARE(asked.kind, PromptService::Kind::Message);
        QCOMPARE(asked.text, question.text);
        QCOMPARE(asked.explanation, question.explanation);
        // The captions are recorded in the order action, alternate, cancel, whatever the
        // platform's own order would be.
        QCOMPARE(asked.buttons, (QStringList{"Save", "Don't Save", "Cancel"}));
        QCOMPARE(asked.icon, PromptMessage::Icon::Caution);
        QVERIFY(asked.sheet);
        QCOMPARE(asked.parent.data(), &window);
        const PromptRecord &opened = prompts.lastPrompt();
        QCOMPARE(opened.kind, PromptService::Kind::OpenFile);
        QCOMPARE(opened.title, QStringLiteral("Open Recipe Book"));
        // The filters are recorded in their finished form, the same as
        // QtPromptService::nameFilters gives.
        QCOMPARE(opened.nameFilters, QStringList{"Recipe Books (*.cvbook)"});
        QCOMPARE(prompts.pendingAnswers(), 0);
        QVERIFY(prompts.errors().isEmpty());
    }

    void theShorthandsAskWithTheirFixedButtons()
    {
        ScriptedPromptService prompts;
        // The first answer is used up by inform(), which returns nothing but is a prompt all the
        // same; the other two go to the calls of ask().
        prompts.answerMessage(PromptButton::Action).answerMessage(PromptButton::Cancel).answerMessage(PromptButton::Alternate);
        PromptService::instance()->inform(nullptr, QStringLiteral("Sorry, the input file cannot be read."));
        // The last argument adds the Cancel button. The next call leaves it out and gets only Yes
        // and No.
        QCOMPARE(PromptService::instance()->ask(nullptr, QStringLiteral("Include them?"), {}, true), PromptButton::Cancel);
        QCOMPARE(PromptService::instance()->ask(nullptr, QStringLiteral("Delete?")), PromptButton::Alternate);
        QCOMPARE(prompts.texts(), (QStringList{"Sorry, the input file cannot be read.", "Include them?", "Delete?"}));
        QCOMPARE(prompts.prompts().at(0).buttons, QStringList{"OK"});
        QCOMPARE(prompts.prompts().at(1).buttons, (QStringList{"Yes", "No", "Cancel"}));
        QCOMPARE(prompts.prompts().at(2).buttons, (QStringList{"Yes", "No"}));
    }

    void misuseIsReportedAndGetsTheAnswerThatCommitsToNothing()
    {
        ScriptedPromptService prompts;
        // The mistakes below are made on purpose; with this off they are only collected in
        // errors() and do not fail this test.
        prompts.setFailsTest(false);

        // Nothing scripted.
        QCOMPARE(prompts.message(nullptr, saveQuestion()), PromptButton::Cancel);
        // With no answer queued, a file prompt gives an empty path, as if cancelled, and adds its
        // own error to that of the message before it.
        QCOMPARE(prompts.saveFile(nullptr, QStringLiteral("Export"), QStringLiteral("Pie.cvexport"), {}), QString());
        QCOMPARE(prompts.errors().size(), 2);
        QVERIFY(prompts.errors().at(0).contains(saveQuestion().text));

        // Another kind than scripted: the answer stays for the prompt it was meant for.
        prompts.answerSaveFile(QStringLiteral("/tmp/x.shop"));
        // The queued answer is for saving, so this prompt gets an empty path and a third error,
        // and the answer stays in the queue. The saveFile() call that follows takes it without a
        // new error.
        QCOMPARE(prompts.openFile(nullptr, QStringLiteral("Import"), {}), QString());
        QCOMPARE(prompts.errors().size(), 3);
        QCOMPARE(prompts.pendingAnswers(), 1);
        QCOMPARE(prompts.saveFile(nullptr, QStringLiteral("Export"), QStringLiteral("List.shop"), {}),
                 QStringLiteral("/tmp/x.shop"));

        // A button the message does not have.
        prompts.answerMessage(PromptButton::Alternate);
        PromptMessage note;
        note.text = QStringLiteral("Done.");
        // The note has only its action button, so the scripted Alternate cannot be given. Action
        // is the answer here, as when such a box is closed, and the error count goes to four.
        QCOMPARE(prompts.message(nullptr, note), PromptButton::Action);
        QCOMPARE(prompts.errors().size(), 4);
    }

    void anUnscriptedPromptFailsTheRunningTest()
    {
        ScriptedPromptService prompts;
        // Marks the next check as one that must fail, and Continue lets the test go on after it.
        // Should the prompt not fail the test, the mark would fall on the comparison below, whose
        // success would then count as a failure.
        QEXPECT_FAIL("", "an unscripted prompt must fail the test it comes up in", Continue);
        prompts.message(nullptr, saveQuestion());
        QCOMPARE(prompts.errors().size(), 1);
    }

    void answersLeftUnusedFailTheRunningTest()
    {
        // Held by pointer so that the service can be destroyed at a chosen point, since the unused
        // answers are reported when it goes.
        auto prompts = std::make_unique<ScriptedPromptService>();
        prompts->answerDialog(QDialog::Accepted).answerMessage(PromptButton::Action);
        QDialog dialog;
        QCOMPARE(prompts->runDialog(&dialog), int(QDialog::Accepted));
        // The dialog took the first answer, and the one for a message is left over.
        QCOMPARE(prompts->pendingAnswers(), 1);
        // Must stand directly before the reset, because the failure it expects comes from the
        // destructor.
        QEXPECT_FAIL("", "an answer never asked for must fail the test", Continue);
        prompts.reset();
    }

    void printAnswersConfigureThePrinter()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(36, 36, 36, 36),
                                 QPageLayout::Point);
        ScriptedPromptService prompts;
        // Queued in the order of the calls below: both accepted first, then both refused. Page
        // setup and print share the queue, so calls in another order would meet an answer of the
        // wrong kind.
        prompts.answerPageSetup(true, layout).answerPrint(true, pdf, 2).answerPrint(false).answerPageSetup(false);

        QPrinter printer;
        QVERIFY(PromptService::instance()->pageSetup(nullptr, printer));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        QVERIFY(PromptService::instance()->print(nullptr, printer));
        // The accepted print answer sets the printer to write a PDF to the given path, and sets
        // the two copies as well.
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), pdf);
        QCOMPARE(printer.copyCount(), 2);
        QVERIFY(!PromptService::instance()->print(nullptr, printer));
        QVERIFY(!PromptService::instance()->pageSetup(nullptr, printer));
        // The refused page setup must leave the printer alone, so the landscape layout from the
        // first call is still there.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    }

    void ownDialogsAreAnsweredByTheTest()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Recipes"));
        QDialog dialog(&window);
        dialog.setWindowTitle(QStringLiteral("Add Items to List"));
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

        ScriptedPromptService prompts;
        // The answer may be a function that works the dialog itself. The click runs accept() at
        // once through the direct connection, so result() is already Accepted when it is returned.
        prompts.answerDialog([](QDialog *shown) {
            shown->findChild<QPushButton *>()->click();
            return shown->result();
        });
        QCOMPARE(PromptService::instance()->runDialog(&dialog, true), int(QDialog::Accepted));
        const PromptRecord &record = prompts.lastPrompt();
        QCOMPARE(record.kind, PromptService::Kind::Dialog);
        QCOMPARE(record.title, QStringLiteral("Add Items to List"));
        // A dialog has no message text, so its class name is recorded in that place.
        QCOMPARE(record.text, QStringLiteral("QDialog"));
        QVERIFY(record.sheet);
        // runDialog() is given no window; the recorded parent is the dialog's own.
        QCOMPARE(record.parent.data(), &window);
    }
};

CV_APP_TEST_MAIN(tst_promptservice)
#include "tst_promptservice.moc"
