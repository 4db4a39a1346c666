#include "FieldStartOnLeave.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

void FieldStartOnLeave::install()
{
    static FieldStartOnLeave *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new FieldStartOnLeave(qApp);
    qApp->installEventFilter(filter);
}

bool FieldStartOnLeave::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    // A pop-up or spin box with a field of its own takes the focus for it and hands the
    // field its focus events directly: the field is the one that stands in for it.
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field && watched->isWidgetType()) {
        for (QLineEdit *child : watched->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            if (child->focusProxy() == watched)
                field = child;
    }
    if (!field)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Alt and a letter open a menu from the menu bar, which takes the focus first: the
    // cook comes back to the field as from the menu itself.
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    // After the field and the window have handled the leaving: a handler may still set
    // the text (which puts the caret at its end) as the focus goes.
    QTimer::singleShot(0, field, [field] {
        if (!field->hasFocus())
            field->home(false);
    });
    return false;
}
