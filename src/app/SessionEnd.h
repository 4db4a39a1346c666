#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The end of the session without Quit: logging out or shutting down, when the session
// manager asks the program to save its data (QGuiApplication::commitDataRequest), and
// the stop signals SIGTERM and SIGHUP.
//
// Everything is saved as Quit saves it (App::saveAll), but nothing is asked, for nobody
// may be there to answer: each recipe editor with changes puts its copy into the book as
// Save Recipe does (an ingredient typed but not yet added goes in only when the
// dictionaries know all of it), and the files are saved in their order. Whatever would
// have been shown (a file that could not be saved, a recipe the book could not take, a
// backup that could not be made) is kept in the data folder and told at the next start.
//
// A signal is caught by a handler that only writes its number into a socket pair; the
// event loop reads it there, saves, and then lets the signal end the program as it
// would have. The session manager's request leaves the program running: the session
// may still go on.
//
// A book file being read lets events run between its recipes, so the end of a session
// can come in the middle of an open or an import: the book in hand is saved all the
// same (an import stops at the recipe it has reached), and what was left undone is told
// at the next start. A program that cannot answer the signal at all (stuck in something
// that lets no event run) is still ended by it a few seconds later, with a line on
// standard error and a note for the next start; a save that has begun is never cut.
class SessionEnd
{
public:
    // Connects the session manager's request and catches the stop signals; once is
    // enough (the program's set-up calls it).
    static void install();

    // Whether the session manager's request to save reaches saveWithoutAsking.
    static bool answersSessionManager();

    // Whether the program ends right after the save (a stop signal) or may go on (the
    // session manager's request: the user may still cancel the logout).
    enum class Ending { SessionMayGoOn, ProgramEnds };

    // Saves everything without asking anything; what the user should hear, and the
    // notes still on screen unread, are kept for the next start. When the data folder
    // cannot keep them they go to standard error, which the session's log keeps.
    static void saveWithoutAsking(Ending ending = Ending::SessionMayGoOn);

    // Tells what the last session kept for this start, once (start-up calls it); they
    // are forgotten once the message has been closed.
    static void tellWhatWasKept();
    // The message's own text, above what was kept.
    static QString keptMessagesHeading();
    // The file in the data folder that holds it.
    static QString keptMessagesPath();

    // What happens after a stop signal was handled. Default: the signal ends the program.
    using EndAction = std::function<void(int signal)>;
    static void setEndActionForTesting(EndAction action);

    // How long a stop signal may wait for the event loop to begin its save before it
    // ends the program unsaved.
    static constexpr unsigned kWatchdogSeconds = 5;
    static void setWatchdogSecondsForTesting(unsigned seconds);
};
