#include "QuitSequence.h"

#include "App.h"
#include "BookCommands.h"
#include "platform/PromptService.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QuitSequence::ExitAction &exitAction()
{
    static QuitSequence::ExitAction action;
    return action;
}

// Visible top-level windows: ours front to back, then any other.
QList<QPointer<QWidget>> windowsToClose()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : WindowRegistry::instance().openWindows())
        if (window && window->isVisible())
            windows.append(window);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isWindow())
            continue;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        if (!windows.contains(QPointer<QWidget>(window)))
            windows.append(window);
    }
    return windows;
}

} // namespace

bool QuitSequence::isQuitting()
{
    // One flag for the whole program: the windows below the shell read it through
    // AppServices.
    return App::isQuitting();
}

void QuitSequence::setExitAction(ExitAction action)
{
    exitAction() = std::move(action);
}

bool QuitSequence::closeWindows()
{
    for (const QPointer<QWidget> &window : windowsToClose()) {
        if (!window || !window->isVisible())
            continue; // closed along with another
        if (!window->close())
            return false;
    }
    return true;
}

QString QuitSequence::failedSaveText()
{
    return QStringLiteral("Sorry, Cardovelle could not save all of your changes. If you quit now, "
                          "the changes that were not saved will be lost.");
}

QString QuitSequence::failedSaveExplanation(const QStringList &lines)
{
    return QStringLiteral("Not saved:\n") + lines.join(QLatin1Char('\n'));
}

PromptMessage QuitSequence::failedSaveQuestion(const QStringList &lines, bool retryable)
{
    PromptMessage box;
    box.text = failedSaveText();
    box.explanation = failedSaveExplanation(lines);
    box.icon = PromptMessage::Icon::Stop;
    // Files kept as they are since the start (unreadable then) refuse every save until
    // the next start, and contents larger than their file may be are refused as often
    // as they are tried: Try Again could only fail again, so quitting is what Return does.
    if (retryable) {
        box.actionCaption = tryAgainCaption;
        box.alternateCaption = quitAnywayCaption;
    } else {
        box.actionCaption = quitAnywayCaption;
    }
    box.cancelCaption = stayCaption;
    return box;
}

void QuitSequence::quit()
{
    if (App::isQuitting())
        return;
    App::setQuitting(true);

    if (!closeWindows()) {
        App::setQuitting(false);
        ensureAWindowIsOpen();
        return;
    }

    for (;;) {
        // What the close event does (App::Event_Close), with the failures kept for the question.
        const QList<BookCommands::SaveFailure> failures = BookCommands::saveAllFiles();
        if (failures.isEmpty())
            break;
        QStringList lines;
        bool retryable = false;
        for (const BookCommands::SaveFailure &failure : failures) {
            lines << failure.line();
            if (!failure.advice().isEmpty())
                lines << failure.advice();
            retryable = retryable || !failure.lasting;
        }
        const PromptMessage box = failedSaveQuestion(lines, retryable);
        const PromptButton answer = PromptService::instance()->message(nullptr, box);
        BookCommands::failuresTold(failures);
        if (answer == PromptButton::Cancel) {
            App::setQuitting(false);
            ensureAWindowIsOpen();
            return;
        }
        if (!retryable || answer == PromptButton::Alternate)
            break;
    }

    if (exitAction()) {
        exitAction()(0);
        // A test's exit leaves the program running: it may quit again.
        App::setQuitting(false);
    } else {
        QCoreApplication::exit(0);
    }
}

void QuitSequence::ensureAWindowIsOpen()
{
    if (App::isQuitting())
        return;
    for (QWidget *window : WindowRegistry::instance().openWindows())
        if (window && window->isVisible())
            return;
    if (QWidget *main = App::sharedWindow(App::mainWindowClass))
        WindowRegistry::instance().bringToFront(main);
}
