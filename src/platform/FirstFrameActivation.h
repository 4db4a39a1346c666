#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Makes a shown window the active one as its first frame is drawn, where the window
// manager would make it so a moment after: that frame shows the focus of the control
// that has the keys, and no frame follows to add it. The window manager is still asked
// to activate it (WindowRegistry::bringToFront); when it does, nothing changes.
class FirstFrameActivation : public QObject
{
public:
    // Watches the window's first exposure; does nothing for a window already on the
    // screen or not shown.
    static void activateAtFirstFrame(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstFrameActivation(QWindow *handle, QWidget *window);

    QPointer<QWidget> m_window;
};
