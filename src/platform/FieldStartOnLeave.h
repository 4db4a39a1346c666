#pragma once

#include <QObject>

// A one-line field that the keyboard focus leaves shows the start of its text, not the
// end the caret was at: "1 hour 15 minutes" reads from its first figures, a long source
// from its first word. One filter on the application serves every one-line field of every
// window (those inside pop-ups and spin boxes too), so no window has to remember it.
//
// The focus passing to a pop-up or a menu (a completion list, the field's own context
// menu, the menu bar taken by Alt and a letter) or the window going to the back is no
// leaving: the field keeps its caret and its selection then, for the user's typing goes
// on there.
class FieldStartOnLeave : public QObject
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
