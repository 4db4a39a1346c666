#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every window built so far, opened on the program as it runs: the main window with its
// book, the viewers, the editor, the dictionaries, the sheets and questions, the small
// windows of start-up and failure. A window is opened the way the program opens it
// where that needs no answer from the user; a modal window is shown, not run, so the
// caller can look at it (a test measures its text, the gallery tool shows it under X).
//
// The program must be started (prepareProgram, then App::Event_Open) and its main
// window open.
class TempSupportFolders;

class WindowGallery
{
public:
    // Readies the temporary folders for a start of the program as a user has it: the
    // dictionaries shipped in data/ beside the program, a copy of that book in the
    // documents folder, and preferences that open it (no version check) with the
    // windows' backdrop on or off. Answers the book's path.
    static QString prepareProgram(const TempSupportFolders &folders, bool windowBackdrop = true);

    // The names of the windows, in the order they are shown.
    static QStringList names();
    // Opens the window of that name and answers it (nullptr for an unknown name). The
    // window is the caller's to close; windows it needed (an editor, a dictionary
    // window) stay open.
    static QWidget *open(const QString &name);
};
