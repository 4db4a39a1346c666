#pragma once

#include <QObject>

// Return or Enter presses the push button that has the keyboard focus in every window,
// as Qt's dialogs do with theirs: Tab to the editor's Done and Return is Done. Outside
// a dialog Qt lets Return pass a focused button by, to whatever the window does with it
// (nothing, or its own default button). Dialogs keep their rule: their default button,
// or the focused one where Qt gives it Return (a "Delete" that Return must not press
// stays as it was made).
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
