// Recipes copied as text, e-mailed and spoken in the assembled program: the menu items
// dispatched through the command router, the viewer's buttons and the context menus,
// with the clipboard, the mail program and the speech engine replaced by fakes.

#include "../app/StartupTestSupport.h"
#include "FakeClipboardService.h"
#include "MainListSelection.h"
#include "FakeSpeechService.h"
#include "SpeakerStandIn.h"
#include "FakeUrlOpener.h"
#include "ScriptedLauncher.h"
#include "platform/QtSpeechService.h"
#include "platform/QtUrlOpener.h"
#include "TextTestBook.h"

#include "commands/CommandRouter.h"
#include "model/applicationClipboardClass.h"
#include "text/RecipeText.h"
#include "text/TextCommands.h"
#include "text/PhraseReader.h"
#include "windows/display/readingWindow.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

using Route = CommandRouter::Route;

class tst_textcommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeClipboardService> clipboard;
    std::unique_ptr<FakeUrlOpener> mail;
    std::unique_ptr<FakeSpeechService> speech;

    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }

    static Route run(const char *item) { return CommandRouter::instance().dispatch(QString::fromLatin1(item)); }

    static void select(const QStringList &titles) { selectInMainList(titles); }

    static viewWindow *openViewer(const QString &title)
    {
        select({title});
        run("RecipesViewRecipe");
        auto *viewer = WindowRegistry::instance().findByTitle<viewWindow>(title);
        return viewer && WindowRegistry::instance().frontWindow() == viewer ? viewer : nullptr;
    }

    static void doubleIt(viewWindow *viewer)
    {
        viewer->scalePopup()->setCurrentIndex(viewer->scalePopup()->findText(QStringLiteral("Double the Recipe")));
        viewer->scalePopup_Change();
    }

    static QString recipeText(const QStringList &titles, bool forSpeech = false)
    {
        return RecipeText::convertRecipesToString(titles, forSpeech);
    }

    static qint64 recipeClipboardCount() { return App::instance()->applicationClipboard->numRecipesInClipboard(); }

    // Answers the reading window as the user does: it opens (and speaks its first
    // phrase), then a key press for each further step until it closes by itself.
    void readThrough(QString *title)
    {
        f->prompts->answerDialog([title](QDialog *d) {
            QPointer<QDialog> w = d;
            w->show();
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(w, &activate);
            *title = w->windowTitle();
            for (int keys = 0; w && w->isVisible() && keys < 200; ++keys)
                QTest::keyClick(w.data(), Qt::Key_Space);
            return int(QDialog::Accepted);
        });
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        App::instance()->Event_Open();
        QVERIFY(mainWindow());
        textbook::addToBook();
        App::instance()->doUpdateRecipeWindowList();
        clipboard = std::make_unique<FakeClipboardService>();
        mail = std::make_unique<FakeUrlOpener>();
        speech = std::make_unique<FakeSpeechService>();
        App::instance()->applicationClipboard->clear();
    }
    void cleanup()
    {
        speech.reset();
        mail.reset();
        clipboard.reset();
        f.reset();
    }

    // --- Copy Special ----------------------------------------------------------------------

    void copySpecialPutsTheFooterAndTheText_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("ingredients");
        QTest::newRow("recipe") << "CopySpecialCopyRecipe" << false;
        QTest::newRow("ingredients") << "CopySpecialCopyIngredients" << true;
    }
    void copySpecialPutsTheFooterAndTheText()
    {
        QFETCH(QString, item);
        QFETCH(bool, ingredients);
        select({QStringLiteral("Apple Pie")});
        run("EditCopy"); // something on the recipe clipboard, which copying as text empties
        QCOMPARE(recipeClipboardCount(), 1);

        select({QStringLiteral("Maple Syrup"), QStringLiteral("Pancakes")});
        QCOMPARE(CommandRouter::instance().dispatch(item), Route::Application);
        const QStringList titles = {QStringLiteral("Maple Syrup"), QStringLiteral("Pancakes")};
        const QString text = ingredients ? RecipeText::convertIngredientsToString(titles, false) : recipeText(titles);
        QCOMPARE(clipboard->text(), RecipeText::copyFooter() + text);
        const QStringList lines = clipboard->text().split('\n');
        QCOMPARE(lines.at(0), QStringLiteral("From the Cardovelle by Pelgrith <https://www.cardovelle.example>."));
        QCOMPARE(lines.at(1), ingredients ? QStringLiteral("Ingredients for Maple Syrup") : QStringLiteral("Maple Syrup"));
        QCOMPARE(recipeClipboardCount(), 0);
    }

    void copySpecialWithNothingSelectedCopiesTheFooter()
    {
        mainWindow()->recipeListBox()->clearSelectionOfRows();
        WindowRegistry::instance().bringToFront(mainWindow());
        run("CopySpecialCopyRecipe");
        QCOMPARE(clipboard->text(), RecipeText::copyFooter());
    }

    // An open editor's unsaved edits are what is copied.
    void editorsWorkingCopyIsCopied()
    {
        select({QStringLiteral("Pancakes")});
        run("RecipesEditRecipe");
        auto *editor = WindowRegistry::instance().instanceOf<oneRecipeWindow>();
        QVERIFY(editor);
        editor->instructionField()->setPlainText(QStringLiteral("Fry gently."));
        QCOMPARE(WindowRegistry::instance().frontWindow(), editor);
        run("CopySpecialCopyRecipe");
        QVERIFY(clipboard->text().endsWith(QStringLiteral("\n\nFry gently.\n")));
        QCOMPARE(globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(QStringLiteral("Pancakes")))
                     ->getInstructions(),
                 textbook::pancakes()->getInstructions());
    }

    // --- The recipe clipboard's Copy and Cut --------------------------------------------

    void copyAndCutPutTheCopiesTextOnTheSystemClipboardOnce()
    {
        select({QStringLiteral("Maple Syrup"), QStringLiteral("Pancakes")});
        run("EditCopy");
        const QString both = RecipeText::copyFooter() + "\n\n"
            + recipeText({QStringLiteral("Maple Syrup"), QStringLiteral("Pancakes")});
        QCOMPARE(clipboard->text(), both);
        QCOMPARE(clipboard->setCount(), 1);

        // Cut: the recipe leaves the book, its text does not leave the clipboard.
        select({QStringLiteral("Maple Syrup")});
        const QString syrup = recipeText({QStringLiteral("Maple Syrup")});
        run("EditCut");
        QCOMPARE(globals::theRecipes->findRecipe(QStringLiteral("Maple Syrup")), -1);
        QCOMPARE(clipboard->text(), RecipeText::copyFooter() + "\n\n" + syrup);
        QCOMPARE(clipboard->setCount(), 2);

        // Leaving the program never writes the clipboard again: what the user copied
        // elsewhere meanwhile stays.
        clipboard->setText(QStringLiteral("copied elsewhere"));
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(clipboard->text(), QStringLiteral("copied elsewhere"));

        // Paste still brings the cut recipe back.
        WindowRegistry::instance().bringToFront(mainWindow());
        run("EditPaste");
        QVERIFY(globals::theRecipes->findRecipe(QStringLiteral("Maple Syrup")) >= 0);
    }

    // The main list's "Copy Recipe" copies as text and then onto the recipe clipboard.
    void mainListContextCopy()
    {
        select({QStringLiteral("Pancakes")});
        mainWindow()->recipesField_ContextualMenuAction(QStringLiteral("Copy Recipe"));
        QCOMPARE(recipeClipboardCount(), 1);
        QCOMPARE(clipboard->text(), RecipeText::copyFooter() + "\n\n" + recipeText({QStringLiteral("Pancakes")}));
        mainWindow()->recipesField_ContextualMenuAction(QStringLiteral("Copy Ingredients"));
        QCOMPARE(clipboard->text(),
                 RecipeText::copyFooter() + RecipeText::convertIngredientsToString({QStringLiteral("Pancakes")}, false));
    }

    // --- The viewer ------------------------------------------------------------------------

    void viewerCopiesWhatItShows()
    {
        viewWindow *viewer = openViewer(QStringLiteral("Pancakes"));
        QVERIFY(viewer);
        doubleIt(viewer);
        const QString doubled = recipeText({QStringLiteral("Pancakes")});
        QVERIFY(doubled.contains(QStringLiteral("Serves: 8-12 (scaled from 4-6)")));

        QCOMPARE(run("EditCopy"), Route::Application);
        QCOMPARE(clipboard->text(), RecipeText::copyFooter() + doubled);

        clipboard->setText(QString());
        viewer->presentCanvas_ContextualMenuAction(QStringLiteral("Copy Recipe"));
        QCOMPARE(clipboard->text(), RecipeText::copyFooter() + doubled);
        viewer->presentCanvas_ContextualMenuAction(QStringLiteral("Copy Ingredients"));
        QVERIFY(clipboard->text().contains(QStringLiteral("\n              4 cups flour\n")));
        viewer->presentCanvas_ContextualMenuAction(QStringLiteral("e-Mail Recipe"));
        QCOMPARE(mail->openedUrls().size(), 1);
        QCOMPARE(QUrlQuery(mail->openedUrls().first()).queryItemValue("subject", QUrl::FullyDecoded),
                 QStringLiteral("The Cardovelle: Pancakes"));
    }

    // --- e-Mail ----------------------------------------------------------------------------

    void eMailOfOneRecipe()
    {
        auto odd = textbook::mapleSyrup();
        odd->setTitle(QStringLiteral("Mac & Cheese #1?=%20"));
        globals::theRecipes->addRecipe(odd);
        App::instance()->doUpdateRecipeWindowList();
        select({QStringLiteral("Mac & Cheese #1?=%20")});
        QCOMPARE(run("RecipeseMailRecipe"), Route::Application);

        QCOMPARE(mail->openedUrls().size(), 1);
        const QUrl link = mail->openedUrls().first();
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QCOMPARE(link.path(), QString());
        // Exactly two fields: nothing in the title or the text starts a field of its own.
        const QUrlQuery query(link);
        QCOMPARE(query.queryItems().size(), 2);
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("The Cardovelle: Mac & Cheese #1?=%20"));
        QString body = RecipeText::eMailFooter() + "\n\n" + recipeText({QStringLiteral("Mac & Cheese #1?=%20")});
        body.replace('\n', QStringLiteral("\r\n"));
        QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), body);
        QVERIFY(body.contains(QStringLiteral("Mac & Cheese")));
    }

    void eMailOfSeveralOrNoRecipes()
    {
        select({QStringLiteral("Maple Syrup"), QStringLiteral("Pancakes")});
        run("RecipeseMailRecipe");
        mainWindow()->recipeListBox()->clearSelectionOfRows();
        run("RecipeseMailRecipe");
        QCOMPARE(mail->openedUrls().size(), 2);
        const QUrlQuery several(mail->openedUrls().at(0));
        QCOMPARE(several.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Recipes from the Cardovelle"));
        QString body = RecipeText::eMailFooter() + "\n\n" + recipeText({QStringLiteral("Maple Syrup"), QStringLiteral("Pancakes")});
        QCOMPARE(several.queryItemValue("body", QUrl::FullyDecoded), body.replace('\n', QStringLiteral("\r\n")));
        const QUrlQuery none(mail->openedUrls().at(1));
        QCOMPARE(none.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Recipes from the Cardovelle"));
        QCOMPARE(none.queryItemValue("body", QUrl::FullyDecoded), RecipeText::eMailFooter() + "\r\n\r\n");
    }

    void eMailWithoutAMailProgramSaysSo()
    {
        mail->setSucceeds(false);
        select({QStringLiteral("Pancakes")});
        f->prompts->answerMessage(PromptButton::Action);
        run("RecipeseMailRecipe");
        // The desktop's answer comes a moment later; the command does not wait for it.
        QCOMPARE(f->prompts->pendingAnswers(), 1);
        QTRY_COMPARE(f->prompts->pendingAnswers(), 0);
        const PromptRecord told = f->prompts->lastPrompt();
        QCOMPARE(told.text, QStringLiteral("Sorry, Cardovelle could not open your e-mail program."));
        QVERIFY(told.explanation.contains(QStringLiteral("Copy Recipe")));
        QCOMPARE(told.buttons, QStringList{QStringLiteral("OK")});
    }

    // A link longer than the desktop can hand over as one argument (Linux's 128 KiB)
    // would start no mail program at all: a recipe that long is not handed over, and the
    // cook is told why, with the way round it. One byte shorter, it is handed over.
    void eMailOfARecipeTooLongToHandOverSaysSo_data()
    {
        QTest::addColumn<qsizetype>("beyond"); // bytes past the longest link handed over
        QTest::newRow("as long as may be") << qsizetype(0);
        QTest::newRow("one byte longer") << qsizetype(1);
    }
    void eMailOfARecipeTooLongToHandOverSaysSo()
    {
        QFETCH(qsizetype, beyond);
        const QString title = QStringLiteral("Long Stew");
        const auto withInstructions = [&title](qsizetype length) {
            auto recipe = std::make_shared<recipeClass>();
            recipe->set(title, QStringLiteral("Soup"), QString(), QString(), QString(), QString(), QString(),
                        QString(), QString(), QString(length, QLatin1Char('x')), 0);
            globals::theRecipes->deleteRecipe(title);
            QVERIFY(globals::theRecipes->addRecipe(recipe));
            App::instance()->doUpdateRecipeWindowList();
            select({title});
        };
        // What the link holds besides the instructions, each of whose letters is one byte.
        withInstructions(1);
        run("RecipeseMailRecipe");
        QCOMPARE(mail->openedUrls().size(), 1);
        const qsizetype around = mail->openedUrls().first().toEncoded().size() - 1;

        const qsizetype length = UrlOpener::kLongestAddress - around + beyond;
        withInstructions(length);
        if (beyond > 0)
            f->prompts->answerMessage(PromptButton::Action);
        run("RecipeseMailRecipe");
        if (beyond == 0) {
            QCOMPARE(mail->openedUrls().size(), 2);
            QCOMPARE(mail->openedUrls().last().toEncoded().size(), UrlOpener::kLongestAddress);
            QCOMPARE(f->prompts->prompts().size(), 0);
            return;
        }
        QCOMPARE(mail->openedUrls().size(), 1);
        QCOMPARE(f->prompts->prompts().size(), 1);
        const PromptRecord told = f->prompts->lastPrompt();
        QCOMPARE(told.text, QStringLiteral("Sorry, the recipe is too long to hand over to your e-mail program."));
        QVERIFY(told.explanation.contains(QStringLiteral("Copy Recipe")));
        QCOMPARE(told.buttons, QStringList{QStringLiteral("OK")});
    }

    // The program's own opener, on a desktop whose launcher finds no mail program (it
    // starts, and exits with a failure): the user is told.
    void eMailWhereTheLauncherFindsNoMailProgramSaysSo()
    {
        mail.reset();
        QtUrlOpener desktop(scriptedlauncher::write(f->folders.scratch(), 3));
        UrlOpener::install(&desktop);
        select({QStringLiteral("Pancakes")});
        f->prompts->answerMessage(PromptButton::Action);
        run("RecipeseMailRecipe");
        QTRY_COMPARE(f->prompts->prompts().size(), 1);
        QCOMPARE(f->prompts->lastPrompt().text, TextCommands::mailFailedMessage());
        const QStringList handed = scriptedlauncher::arguments(f->folders.scratch());
        QCOMPARE(handed.value(0), QStringLiteral("1"));
        QVERIFY(handed.value(1).startsWith(QStringLiteral("mailto:?subject=The%20Cardovelle%3A%20Pancakes&body=")));
        UrlOpener::install(nullptr);
    }

    // --- Speech ----------------------------------------------------------------------------

    void speakingFromTheMainWindowSpeaksTheWholeText_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("ingredients");
        QTest::newRow("recipe") << "SpeechSpeakRecipe" << false;
        QTest::newRow("ingredients") << "SpeechSpeakIngredients" << true;
    }
    void speakingFromTheMainWindowSpeaksTheWholeText()
    {
        QFETCH(QString, item);
        QFETCH(bool, ingredients);
        const QStringList titles = {QStringLiteral("Maple Syrup"), QStringLiteral("Pancakes")};
        select(titles);
        speech->speak(QStringLiteral("Already speaking."));
        QCOMPARE(CommandRouter::instance().dispatch(item), Route::Application);
        const QString text = ingredients ? RecipeText::convertIngredientsToString(titles, true) : recipeText(titles, true);
        // Handed over as the reading window reads it, a line or sentence at a time, after
        // what was being spoken, not cutting it off.
        QStringList expected{QStringLiteral("Already speaking.")};
        PhraseReader reader(text);
        while (!reader.isOver())
            expected << reader.nextStep();
        QCOMPARE(speech->pendingPhrases(), expected);
        QCOMPARE(speech->stopCount(), 0);
        QVERIFY(expected.size() > 10);
        QVERIFY(expected.contains(ingredients ? QStringLiteral("Ingredients for Maple Syrup.") : QStringLiteral("Maple Syrup.")));
        // Every word of the text once, none twice, no phrase longer than its line.
        const auto wordsOf = [](const QString &t) {
            QString kept;
            for (const QChar c : t)
                if (c.isLetterOrNumber())
                    kept += c;
            return kept;
        };
        QCOMPARE(wordsOf(expected.mid(1).join(QString())), wordsOf(text));
        for (const QString &phrase : expected)
            QVERIFY2(!phrase.contains(QLatin1Char('\n')), qPrintable(phrase));

        QCOMPARE(run("SpeechStopSpeaking"), Route::Application);
        QVERIFY(!speech->isSpeaking());
        QCOMPARE(run("SpeechStopSpeaking"), Route::Application); // nothing to stop: still handled
    }

    void speakingWithNothingSelectedSaysNothing()
    {
        mainWindow()->recipeListBox()->clearSelectionOfRows();
        WindowRegistry::instance().bringToFront(mainWindow());
        QCOMPARE(run("SpeechSpeakRecipe"), Route::Application);
        QVERIFY(speech->spokenPhrases().isEmpty());
    }

    // The viewer's buttons read the recipe line by line in the reading window, each
    // step a phrase of its own for the engine.
    void viewerButtonsReadPhraseByPhrase_data()
    {
        QTest::addColumn<bool>("ingredients");
        QTest::newRow("recipe") << false;
        QTest::newRow("ingredients") << true;
    }
    void viewerButtonsReadPhraseByPhrase()
    {
        QFETCH(bool, ingredients);
        viewWindow *viewer = openViewer(QStringLiteral("Pancakes"));
        QVERIFY(viewer);
        doubleIt(viewer);
        const QStringList titles = {QStringLiteral("Pancakes")};
        const QString text = ingredients ? RecipeText::convertIngredientsToString(titles, true) : recipeText(titles, true);
        QStringList expected;
        PhraseReader reader(text);
        while (!reader.isOver())
            expected << reader.nextStep();

        QString title;
        readThrough(&title);
        (ingredients ? viewer->SpeakIngredientsButton() : viewer->SpeakRecipeButton())->click();
        QCOMPARE(f->prompts->pendingAnswers(), 0);
        QCOMPARE(f->prompts->lastPrompt().text, QStringLiteral("readingWindow"));
        QCOMPARE(title, ingredients ? QStringLiteral("Speaking ingredients for recipe \"Pancakes\"")
                                    : QStringLiteral("Speaking recipe \"Pancakes\""));
        QCOMPARE(speech->spokenPhrases(), expected);
        QVERIFY(expected.size() > 10);
        QVERIFY(expected.contains(ingredients ? QStringLiteral("4 cups flour.") : QStringLiteral("Serves: 8 to 12 (scaled from 4 to 6).")));
    }

    // A floating window in front of the viewer is passed over: the viewer still reads.
    void floatingWindowBeforeTheViewer()
    {
        viewWindow *viewer = openViewer(QStringLiteral("Maple Syrup"));
        QVERIFY(viewer);
        QWidget floating;
        WindowRegistry::instance().registerWindow(&floating, WindowKind::Floating, QStringLiteral("unitsOfMeasureWindow"));
        WindowRegistry::instance().bringToFront(&floating);
        // It floats behind the viewer: the viewer is the window in front.
        QCOMPARE(WindowRegistry::instance().frontWindow(), viewer);
        QString title;
        readThrough(&title);
        QCOMPARE(run("SpeechSpeakRecipe"), Route::Application);
        QCOMPARE(title, QStringLiteral("Speaking recipe \"Maple Syrup\""));
        QCOMPARE(speech->spokenPhrases().first(), QStringLiteral("Maple Syrup."));
        floating.hide();
    }

    // Every failure of speech is told, as what it is, and the next command speaks
    // again: no engine at all is told as such, a playback error as a playback error.
    void speechFailuresAreToldAsWhatTheyAre_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("explained");
        QTest::newRow("no engine") << int(SpeechService::Failure::NoEngine)
                                   << "Sorry, Cardovelle cannot speak on this computer."
                                   << "No speech engine with a voice could be started.";
        QTest::newRow("playback") << int(SpeechService::Failure::Playback)
                                  << "Sorry, the speech could not be played."
                                  << "The sound output did not take the speech. It said: Audio stream error. "
                                     "The next speech command tries again.";
        QTest::newRow("engine") << int(SpeechService::Failure::Engine)
                                << "Sorry, the speech engine stopped with an error."
                                << "The speech engine could not go on. It said: Audio stream error. "
                                   "The next speech command tries again.";
        QTest::newRow("no answer") << int(SpeechService::Failure::NoAnswer) << "Sorry, the speech stopped answering."
                                   << "The sound output stopped answering; the sound server may be stopped or "
                                      "busy. The next speech command tries again.";
        QTest::newRow("lost") << int(SpeechService::Failure::Lost) << "Sorry, the speech stopped."
                              << "Speech ended while it was playing; the sound server may have stopped. "
                                 "The next speech command tries again.";
        // The speaker ended from outside while the sound server ran: the speech stopped,
        // and the sound server is not blamed for it.
        QTest::newRow("ended") << int(SpeechService::Failure::Ended) << "Sorry, the speech stopped."
                               << "Speech was ended before it was done. The next speech command tries again.";
    }
    void speechFailuresAreToldAsWhatTheyAre()
    {
        QFETCH(int, failure);
        QFETCH(QString, text);
        QFETCH(QString, explained);
        const auto kind = SpeechService::Failure(failure);
        select({QStringLiteral("Pancakes")});
        WindowRegistry::instance().bringToFront(mainWindow());
        f->prompts->answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        QCOMPARE(run("SpeechSpeakRecipe"), Route::Application);
        speech->failSpeaking(kind, QStringLiteral("Audio stream error"));
        QCOMPARE(f->prompts->prompts().size(), 1);
        const PromptRecord told = f->prompts->lastPrompt();
        QCOMPARE(told.text, text);
        QVERIFY2(told.explanation.startsWith(explained), qPrintable(told.explanation));
        QCOMPARE(told.buttons, QStringList{QStringLiteral("OK")});

        if (kind == SpeechService::Failure::Ended)
            QVERIFY2(!told.explanation.contains(QLatin1String("sound server")), qPrintable(told.explanation));

        // The next command is spoken, and a failure of it told again.
        const qsizetype before = speech->spokenPhrases().size();
        run("SpeechSpeakIngredients");
        QVERIFY(speech->spokenPhrases().size() > before);
        speech->failSpeaking(kind, QStringLiteral("Audio stream error"));
        QCOMPARE(f->prompts->prompts().size(), 2);
        QCOMPARE(f->prompts->lastPrompt().text, text);
    }

    // The program's own speech over a speaker that has spoken: one stream error of the
    // sound output is told as a playback error and closes the reading window, and the
    // next command starts a fresh speaker, which speaks.
    void aPlaybackErrorDoesNotSilenceTheRun()
    {
        speech.reset();
        // Every speaker fails while "failnow" is there; each reading starts one.
        const QString speaks = QStringLiteral(
            "while IFS= read -r line; do printf '%s\\n' \"$line\" >> said; echo speaking; "
            "if [ -e failnow ]; then echo 'failed playback Audio stream error'; exit 1; fi; echo done; done");
        speakerstandin::StandIn flaky(QStringLiteral("echo ready; ") + speaks, speaks);
        SpeechService::install(flaky.speech.get());
        viewWindow *viewer = openViewer(QStringLiteral("Pancakes"));
        QVERIFY(viewer);
        QPointer<QDialog> reading;
        bool firstSpoken = false;
        bool closedByFailure = false;
        f->prompts->answerDialog([&](QDialog *d) {
            reading = d;
            d->show();
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(d, &activate);
            firstSpoken = QTest::qWaitFor([&] { return !flaky.speech->isSpeaking(); });
            // The sound output fails under the next phrase.
            QFile(flaky.dir.filePath(QStringLiteral("failnow"))).open(QIODevice::WriteOnly);
            if (reading)
                QTest::keyClick(reading.data(), Qt::Key_Space);
            closedByFailure = QTest::qWaitFor([&] { return !reading || !reading->isVisible(); });
            QFile::remove(flaky.dir.filePath(QStringLiteral("failnow")));
            return int(QDialog::Rejected);
        });
        f->prompts->answerMessage(PromptButton::Action);
        viewer->SpeakRecipeButton()->click();
        QVERIFY(firstSpoken);
        QVERIFY(closedByFailure);
        QCOMPARE(f->prompts->pendingAnswers(), 0);
        QCOMPARE(f->prompts->lastPrompt().text, QStringLiteral("Sorry, the speech could not be played."));
        QVERIFY(f->prompts->lastPrompt().explanation.contains(QLatin1String("Audio stream error")));
        // The first line's speaker ended with its reading; the next line's failed.
        QCOMPARE(flaky.starts(), 2);

        // Speech handed over at once (the main window in front) is spoken by a fresh speaker.
        select({QStringLiteral("Maple Syrup")});
        WindowRegistry::instance().bringToFront(mainWindow());
        const qsizetype told = f->prompts->prompts().size();
        run("SpeechSpeakRecipe");
        QVERIFY(flaky.speech->isSpeaking());
        QTRY_VERIFY(!flaky.speech->isSpeaking());
        QCOMPARE(flaky.starts(), 3);
        QVERIFY2(flaky.said().contains(QStringLiteral("say Maple Syrup.")), qPrintable(flaky.said().join('|')));
        QCOMPARE(f->prompts->prompts().size(), told);
        SpeechService::install(nullptr);
    }

    // A speaker that hangs (a sound server stopped mid-phrase) never holds a window: at
    // every door Escape or Stop Speaking ends it at once and says nothing, and a command
    // left to it is told once, after its bound.
    void speechThatHangsNeverHoldsTheCook_data()
    {
        QTest::addColumn<QString>("door");
        QTest::newRow("Escape in the reading window, Speak Recipe") << "escape recipe";
        QTest::newRow("Escape in the reading window, Speak Ingredients") << "escape ingredients";
        QTest::newRow("Stop Speaking after Speak Recipe") << "stop recipe";
        QTest::newRow("left to its bound") << "wait recipe";
    }
    void speechThatHangsNeverHoldsTheCook()
    {
        QFETCH(QString, door);
        const bool ingredients = door.endsWith(QLatin1String("ingredients"));
        speech.reset();
        speakerstandin::StandIn hanging(QStringLiteral("echo ready; read -r line; echo speaking; kill -STOP $$"));
        SpeechService::install(hanging.speech.get());
        qint64 speaker = 0;
        if (door.startsWith(QLatin1String("escape"))) {
            viewWindow *viewer = openViewer(QStringLiteral("Pancakes"));
            QVERIFY(viewer);
            bool closedAtOnce = false;
            f->prompts->answerDialog([&](QDialog *d) {
                QPointer<QDialog> w = d;
                d->show();
                QEvent activate(QEvent::WindowActivate);
                QCoreApplication::sendEvent(d, &activate);
                speaker = hanging.speech->speakerProcessId();
                QTest::qWait(300); // the speaker has stopped by now
                QTest::keyClick(d, Qt::Key_Space);
                QElapsedTimer clock;
                clock.start();
                QTest::keyClick(d, Qt::Key_Escape);
                closedAtOnce = (!w || !w->isVisible()) && clock.elapsed() < 500;
                return int(QDialog::Rejected);
            });
            (ingredients ? viewer->SpeakIngredientsButton() : viewer->SpeakRecipeButton())->click();
            QVERIFY(closedAtOnce);
        } else {
            select({QStringLiteral("Pancakes")});
            WindowRegistry::instance().bringToFront(mainWindow());
            run("SpeechSpeakRecipe");
            speaker = hanging.speech->speakerProcessId();
            QTest::qWait(300);
            if (door.startsWith(QLatin1String("stop"))) {
                QElapsedTimer clock;
                clock.start();
                QCOMPARE(run("SpeechStopSpeaking"), Route::Application);
                QVERIFY(clock.elapsed() < 500);
                QVERIFY(!hanging.speech->isSpeaking());
            } else {
                f->prompts->answerMessage(PromptButton::Action);
            }
        }
        QVERIFY(speaker > 0);
        QTRY_VERIFY(!speakerstandin::runs(speaker));
        QTest::qWait(QtSpeechService::answerBound + 300);
        if (door.startsWith(QLatin1String("wait"))) {
            QCOMPARE(f->prompts->prompts().size(), 1);
            QCOMPARE(f->prompts->lastPrompt().text, QStringLiteral("Sorry, the speech stopped answering."));
        } else {
            // Nothing but the reading window itself, where it was shown.
            QCOMPARE(f->prompts->prompts().size(), door.startsWith(QLatin1String("escape")) ? 1 : 0);
            if (door.startsWith(QLatin1String("escape")))
                QCOMPARE(f->prompts->lastPrompt().text, QStringLiteral("readingWindow"));
        }
        SpeechService::install(nullptr);
    }

    // The reading window does not go on "reading" in silence: it closes, after the
    // message, and the viewer is the window worked in again.
    void theReadingWindowClosesWhenNothingCanBeSpoken()
    {
        viewWindow *viewer = openViewer(QStringLiteral("Pancakes"));
        QVERIFY(viewer);
        QPointer<QDialog> reading;
        bool closedByFailure = false;
        f->prompts->answerDialog([&](QDialog *d) {
            reading = d;
            d->show();
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(d, &activate);
            speech->failSpeaking();
            closedByFailure = !reading || !reading->isVisible();
            return int(QDialog::Rejected);
        });
        f->prompts->answerMessage(PromptButton::Action);
        viewer->SpeakRecipeButton()->click();
        QCOMPARE(f->prompts->pendingAnswers(), 0);
        QVERIFY(closedByFailure);
        QCOMPARE(f->prompts->lastPrompt().text, TextCommands::cannotSpeakText());
        QVERIFY(!reading || !reading->isVisible());
        QCOMPARE(speech->spokenPhrases().size(), 1);
    }

    // The program's own speech service, with no speaker to speak through: the same
    // message, from the real queue.
    void anEngineWithoutAVoiceIsNamedToo()
    {
        speech.reset();
        QtSpeechService silent(QStringLiteral("/nonexistent/cardovelle-speaker"), {});
        SpeechService::install(&silent);
        select({QStringLiteral("Pancakes")});
        WindowRegistry::instance().bringToFront(mainWindow());
        f->prompts->answerMessage(PromptButton::Action);
        run("SpeechSpeakRecipe");
        QTRY_COMPARE(f->prompts->prompts().size(), 1);
        QCOMPARE(f->prompts->lastPrompt().text, TextCommands::cannotSpeakText());
        QCOMPARE(silent.failures(), 1);
        SpeechService::install(nullptr);
    }

    // With an editor in front the working copy is spoken at once.
    void editorInFrontSpeaksAtOnce()
    {
        select({QStringLiteral("Maple Syrup")});
        run("RecipesEditRecipe");
        auto *editor = WindowRegistry::instance().instanceOf<oneRecipeWindow>();
        QVERIFY(editor);
        editor->instructionField()->setPlainText(QStringLiteral("Warm 5-10 minutes."));
        run("SpeechSpeakRecipe");
        QCOMPARE(speech->spokenPhrases().first(), QStringLiteral("Maple Syrup."));
        QCOMPARE(speech->spokenPhrases().last(), QStringLiteral("Warm 5 to 10 minutes."));
    }
};

CV_APP_TEST_MAIN(tst_textcommands)
#include "tst_textcommands.moc"
