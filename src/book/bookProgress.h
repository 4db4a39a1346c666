#pragma once

#include <QString>

// What the book loader asks of a progress display. The application hands in its
// progress window (with the wait cursor); the book layer itself has no windows, and
// a load without one shows nothing.
class bookProgress
{
public:
    virtual ~bookProgress() = default;
    // Show the display with this title (and the wait cursor).
    virtual void begin(const QString &title) = 0;
    // How far through the file reading has come, 0 to 100.
    virtual void setValue(double percent) = 0;
    // Ask for a redraw at the next opportunity (not at once).
    virtual void requestRepaint() {}
    // Close the display (and restore the cursor).
    virtual void end() = 0;
    // Whether the loader is to stop before the next recipe; the book is then not read
    // whole.
    virtual bool shouldStop() const { return false; }
};
