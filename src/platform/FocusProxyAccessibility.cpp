#include "FocusProxyAccessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt's plain pane, without the focus of the widget it hands its focus to.
class PaneWithFocusElsewhere : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }
};

} // namespace

void FocusProxyAccessibility::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&FocusProxyAccessibility::paneInterface);
}

QAccessibleInterface *FocusProxyAccessibility::paneInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Only the classes Qt gives a plain pane's or a group's interface: the others (a
    // pop-up, a spin box) keep their own, whatever their focus proxy.
    QAccessible::Role role;
    if (className == QLatin1String("QWidget") || className == QLatin1String("QTabWidget"))
        role = QAccessible::Client;
    else if (className == QLatin1String("QDialogButtonBox"))
        role = QAccessible::Grouping;
    else
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (!widget->focusProxy())
        return nullptr;
    return new PaneWithFocusElsewhere(widget, role);
}
