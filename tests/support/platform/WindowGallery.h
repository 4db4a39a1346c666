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
// The program must be started on a book whose first recipe has notes and ingredients
// (tests/fixtures/book/v14-every-feature.cvbook); the main window must be open.
class WindowGallery
{
public:
    // The names of the windows, in the order they are shown.
    static QStringList names();
    // Opens the window of that name and answers it (nullptr for an unknown name). The
    // window is the caller's to close; windows it needed (an editor, a dictionary
    // window) stay open.
    static QWidget *open(const QString &name);
};
