/*
 * An event filter on the application turns a plain Return or Enter on a focused push or tool
 * button into a click.
 */
#include "FocusedButtonReturn.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

void FocusedButtonReturn::install()
{
    static FocusedButtonReturn *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new FocusedButtonReturn(qApp);
    qApp->installEventFilter(filter);
}

bool FocusedButtonReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter on the keypad carries KeypadModifier, so that bit is masked out first; Ctrl+Return and
    // the repeats of a held key pass on.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button)))
        return false;
    if (!button->hasFocus() || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    // Consumed, or a dialog could press its default button too.
    return true;
}
