#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct PromptMessage;

// The program's one way to end: the Quit command, the Quit button of the cannot-open
// window, the version check after Download Now and both buttons of the crash report
// all come here.
//
// It closes the windows front to back (a window may refuse: an editor whose recipe the
// user chose not to leave; then the quit stops there), then saves every changed file
// (as App::Event_Close does). When a file could not be saved the user is told which, and may
// try again, quit anyway, or stay in the program to keep the changes some other way; otherwise the
// program ends with exit status 0.
class QuitSequence
{
public:
    static void quit();

    // True from the start of a quit until it ends or is given up; windows close without
    // their "is this the last window" veto meanwhile.
    static bool isQuitting();

    // Closes the visible windows front to back; false as soon as one refuses.
    static bool closeWindows();

    // The question after a failed save; the lines name each file that was not saved.
    static QString failedSaveText();
    static QString failedSaveExplanation(const QStringList &lines);
    // Try Again saves once more; Don't Quit (also Escape and closing the box) stays.
    // Where no file of `lines` can be saved before the next start (each was kept as it
    // was when it could not be read, or would be larger than its reader takes), there
    // is no Try Again and Quit Anyway is the default; otherwise Try Again is.
    static PromptMessage failedSaveQuestion(const QStringList &lines, bool retryable);
    static inline const QString tryAgainCaption = QStringLiteral("Try Again");
    static inline const QString quitAnywayCaption = QStringLiteral("Quit Anyway");
    static inline const QString stayCaption = QStringLiteral("Don't Quit");

    // How the program ends (tests record it instead). Default: leave the event loop.
    using ExitAction = std::function<void(int status)>;
    static void setExitAction(ExitAction action);

    // Shows the main window when the program would otherwise be left with none of its
    // windows open, so that its menus can always be reached.
    static void ensureAWindowIsOpen();
};
