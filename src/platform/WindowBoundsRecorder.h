#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

// Writes a window's bounds back as the user moves and resizes it, for the windows whose
// place the book remembers. While the window is being set up (placed at its saved
// bounds, shown, and then moved and sized once more by the window system as it
// appears), its moves and resizes are not the user's and are not written: the setup
// ends a moment after the window was first shown, or when finishOpening() is called.
// A move or resize to the bounds already known writes nothing either.
class WindowBoundsRecorder : public QObject
{
    Q_OBJECT
public:
    // How long after the first show the window system may still place the window.
    static constexpr int kSettleMs = 400;

    // Receives the window's frame geometry (top-left of the frame, inner size), as
    // QWidget::geometry() gives it.
    using Store = std::function<void(const QRect &bounds)>;
    WindowBoundsRecorder(QWidget *window, Store store);

    // True until the window has been set up.
    bool isOpening() const { return m_opening; }
    // Ends the setup: from now on moves and resizes are written.
    void finishOpening();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void record();

    QPointer<QWidget> m_window;
    Store m_store;
    bool m_opening = true;
    bool m_shownOnce = false;
    QRect m_known;
};
