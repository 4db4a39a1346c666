#pragma once

#include <QObject>

// Return or Enter presses the button that has the keyboard focus in every window and
// every dialog: Tab to the editor's Done and Return is Done; Tab to a question's
// "Don't Add" and Return declines, whatever the question's default. Qt's dialogs do this
// for auto-default push buttons only, and outside a dialog Qt lets Return pass a focused
// button by; one rule for every button keeps Return and Space in step. With no button
// focused, Return goes on to the window (a dialog presses its default button).
//
// One filter on the application serves every window.
class FocusedButtonReturn : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the application; once is enough, and more calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
