#include "ItemFocusAccessibility.h"

#include "AccessibleItemHolder.h"

#include <QStringList>
#include <QWidget>

namespace {

// Set while Qt is asked for its own interface of a widget, so that the factory below
// lets Qt answer.
bool askingQt = false;

} // namespace

void ItemFocusAccessibility::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&ItemFocusAccessibility::holderInterface);
}

QAccessibleInterface *ItemFocusAccessibility::holderInterface(const QString &className, QObject *object)
{
    if (askingQt || !object || !object->isWidgetType())
        return nullptr;
    // The classes Qt gives an interface whose items say they are focused when they are
    // only current.
    static const QStringList holders{
        QStringLiteral("QListWidget"), QStringLiteral("QListView"),   QStringLiteral("QTableWidget"),
        QStringLiteral("QTableView"),  QStringLiteral("QTreeWidget"), QStringLiteral("QTreeView"),
        QStringLiteral("QTabBar")};
    if (!holders.contains(className))
        return nullptr;
    // Qt's interface is made by asking for the widget's once more with this factory
    // standing aside. Qt keeps it registered under an id of its own; the widget's
    // interface from now on is the holder, which answers through Qt's.
    askingQt = true;
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
    askingQt = false;
    if (!own)
        return nullptr;
    return new AccessibleItemHolder(static_cast<QWidget *>(object), own);
}
