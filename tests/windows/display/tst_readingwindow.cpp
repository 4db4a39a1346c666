/*
 * Drives the one shared readingWindow against a fake speech service and checks which phrases are
 * spoken, when the window closes and whether speech outlives it. Each test constructs the fake
 * first, fills in the window through makeWindow(), shows it and then steps or closes it. The
 * window is state shared between tests, so each test ends with it destroyed, either by a plain
 * delete or by flushing the deferred deletion that a close leaves behind.
 */
#include "AppTestMain.h"
#include "FakeSpeechService.h"
#include "ScriptedPromptService.h"

#include "text/TextCommands.h"
#include "windows/display/readingWindow.h"

#include <QLabel>
#include <QPointer>

// The reading window speaks through the speech service one step per activation, key or
// click, and closes itself after the last phrase.
class tst_readingwindow : public QObject
{
    Q_OBJECT

    static readingWindow *makeWindow(const QString &text, bool ingredientsOnly = false)
    {
        // The fields go straight into the shared instance, so a window left over from an earlier
        // test would be reused here with its old reading position. Callers keep the result in a
        // QPointer because the window deletes itself after closing.
        readingWindow *w = readingWindow::instance();
        w->recipeTitle = QStringLiteral("Pea Soup");
        w->recipeText = text;
        w->ingredientsOnly = ingredientsOnly;
        return w;
    }

private slots:
    void sharedInstanceUntilClosed()
    {
        FakeSpeechService speech;
        QPointer<readingWindow> w = makeWindow(QStringLiteral("One\nTwo"));
        QCOMPARE(readingWindow::instance(), w.data());
        QCOMPARE(w->windowTitle(), QStringLiteral("Untitled"));
        QCOMPARE(w->size(), QSize(470, 126));
        // Masked to the horizontal flag, so the label's vertical alignment is free to change.
        QCOMPARE(w->Label2()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        w->show();
        w->close();
        // No event loop runs inside a test function, so the deletion queued by close() happens
        // only when it is flushed here; until then w would not be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QVERIFY(readingWindow::instance() != nullptr);
        QCOMPARE(readingWindow::instance()->speakPosn(), 1);
        // This second window was made by the instance() calls above and never closed, so nothing
        // else would delete it.
        delete readingWindow::instance();
    }

    void titles_data()
    {
        QTest::addColumn<bool>("ingredientsOnly");
        QTest::addColumn<QString>("title");
        QTest::newRow("recipe") << false << "Speaking recipe \"Pea Soup\"";
        QTest::newRow("ingredients") << true << "Speaking ingredients for recipe \"Pea Soup\"";
    }
    void titles()
    {
        QFETCH(bool, ingredientsOnly);
        QFETCH(QString, title);
        FakeSpeechService speech;
        QPointer<readingWindow> w = makeWindow(QStringLiteral("Pea Soup\nServes 4\n"), ingredientsOnly);
        w->show();
        // Sent by hand so that the result does not hang on the platform giving the window focus.
        // One activation is one step: "Serves 4" stays unread.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w.data(), &activate);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(speech.spokenPhrases(), QStringList{QStringLiteral("Pea Soup")});
        delete w.data();
    }

    // Every kind of input goes one step on; the last step closes the window while its
    // phrase is still being spoken.
    void stepsByActivationKeysAndClicks()
    {
        FakeSpeechService speech;
        // The steps expected from this text are: "Pea Soup"; "Ingredients:" together with "2 cups
        // peas"; "1 onion"; "Simmer"; " Serve hot."; "X". Empty lines are passed over without
        // using up a step.
        QPointer<readingWindow> w = makeWindow(QStringLiteral(
            "Pea Soup\n\nIngredients:\n2 cups peas\n1 onion\n\nSimmer. Serve hot.\nX"));
        w->show();
        w->Event_Activate();
        QCOMPARE(speech.pendingPhrases(), QStringList{QStringLiteral("Pea Soup")});
        QTest::keyClick(w.data(), Qt::Key_A);
        // mid(1) skips "Pea Soup" from the activation; the one key press adds both the heading and
        // the first ingredient.
        QCOMPARE(speech.spokenPhrases().mid(1),
                 (QStringList{QStringLiteral("Ingredients:"), QStringLiteral("2 cups peas")}));
        QTest::mouseClick(w.data(), Qt::LeftButton, {}, QPoint(200, 60));
        QCOMPARE(speech.spokenPhrases().last(), QStringLiteral("1 onion"));
        QTest::keyClick(w.data(), Qt::Key_Down);
        QCOMPARE(speech.spokenPhrases().last(), QStringLiteral("Simmer"));
        QTest::keyClick(w.data(), Qt::Key_Shift); // a modifier alone does nothing
        QCOMPARE(speech.spokenPhrases().last(), QStringLiteral("Simmer"));
        w->Event_MouseDown(0, 0);
        // The line is split after "Simmer", whose full stop is dropped, while the blank before
        // "Serve" and the full stop at the line's end are kept.
        QCOMPARE(speech.spokenPhrases().last(), QStringLiteral(" Serve hot."));
        QVERIFY(w->isVisible());
        w->Event_KeyDown(QStringLiteral("x"));
        // The single character at the end is read, and the window closes at once.
        QCOMPARE(speech.spokenPhrases().last(), QStringLiteral("X"));
        // Either outcome counts as closed, since the object may live on, hidden, until its
        // deferred deletion is flushed.
        QVERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(speech.stopCount(), 0);
        QVERIFY(speech.isSpeaking());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void escapeSilencesAndCloses()
    {
        FakeSpeechService speech;
        QPointer<readingWindow> w = makeWindow(QStringLiteral("A long first line\nSecond\n"));
        w->show();
        w->Event_Activate();
        QVERIFY(speech.isSpeaking());
        QTest::keyClick(w.data(), Qt::Key_Escape);
        QVERIFY(w.isNull() || !w->isVisible());
        // Escape is the one way of closing tested here that stops speech; "Second" is never
        // spoken.
        QCOMPARE(speech.stopCount(), 1);
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(speech.spokenPhrases(), QStringList{QStringLiteral("A long first line")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Nothing can be spoken: the window does not go on "reading" in silence.
    void aFailureOfSpeechClosesTheWindow()
    {
        FakeSpeechService speech;
        ScriptedPromptService prompts;
        // The answer is scripted beforehand because the prompt comes up and is answered inside
        // failSpeaking().
        prompts.answerMessage(PromptButton::Action);
        QPointer<readingWindow> w = makeWindow(QStringLiteral("Line one\nLine two\n"));
        w->show();
        w->Event_Activate();
        // Still open with "Line two" unread, so the close checked below comes from the failure and
        // not from reaching the end.
        QVERIFY(w->isVisible());
        speech.failSpeaking();
        QVERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(prompts.lastPrompt().text, TextCommands::cannotSpeakText());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

    void closeBoxLetsSpeechFinish()
    {
        FakeSpeechService speech;
        QPointer<readingWindow> w = makeWindow(QStringLiteral("Line one\nLine two\n"));
        w->show();
        w->Event_Activate();
        w->close();
        // Unlike Escape, close() leaves the phrase in progress running, even after the window
        // itself is destroyed.
        QCOMPARE(speech.stopCount(), 0);
        QVERIFY(speech.isSpeaking());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }
};

CV_APP_TEST_MAIN(tst_readingwindow)
#include "tst_readingwindow.moc"
