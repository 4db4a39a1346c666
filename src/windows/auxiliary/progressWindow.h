#pragma once

#include "platform/CommandWindow.h"
#include "book/bookProgress.h"

#include <QDialog>
#include <QPointer>

class QProgressBar;

// The small modal window with one progress bar that stands in front while a recipe book
// is read or recipes are imported. It has no logic of its own: the readers give it its
// title, show it, move the bar and close it. Closing destroys it; the next reading
// builds a fresh one with the bar at 0.
class progressWindow : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    progressWindow();

    // The open progress window, else a new one (titled "Progress", bar at 0).
    static progressWindow *sharedInstance();

    QProgressBar *theProgressBar() const { return m_bar; }
    // The bar's position, 0 to 100 (fractions accepted, shown to the nearest step).
    void setProgress(double percent);

    // While it is in front no menu command can run.
    void enableMenuItems() override;

    // What the book readers drive: the shared window, made again if the user closed it
    // in the middle of a reading, with the wait cursor while a book is read.
    class Display : public bookProgress
    {
    public:
        // With waitCursor the application shows the wait cursor from begin to end.
        explicit Display(bool waitCursor = false) : m_wantCursor(waitCursor) {}
        ~Display() override;
        void begin(const QString &title) override;
        void setValue(double percent) override;
        void requestRepaint() override;
        void end() override;

    private:
        progressWindow *window();
        QPointer<progressWindow> m_window;
        bool m_wantCursor;
        bool m_cursor = false;
    };

private:
    QProgressBar *m_bar;
};
