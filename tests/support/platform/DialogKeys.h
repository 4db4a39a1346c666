#pragma once

// A dialog that a modal run has just opened, worked with the keys as a cook works it.

#include <QApplication>
#include <QDialog>
#include <QTest>

// Shows the dialog and waits until it is the active window itself, not by sharing its
// parent's activation as a sheet does: the keys then go to it. False where it never is.
inline bool showActive(QDialog *dialog)
{
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; });
}

// Presses Tab where the keys are until `target` has them, as a cook reaches a button by
// keys; false where 60 presses never reach it, or there is no target.
inline bool tabTo(const QWidget *target)
{
    for (int i = 0; i < 60 && target && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return target && QApplication::focusWidget() == target;
}
