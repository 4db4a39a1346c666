// What a screen reader finds focused in a window holding a list, a table, a tree or a
// row of tabs beside a text field: the current item only while its list or tabs have
// the keys, the field only while it has them, and never both.

#include "platform/FocusProxyAccessibility.h"
#include "platform/ItemFocusAccessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

enum class Holder { List, Table, TableOnModel, Tree, TabBar, TabWidget };
enum class Keys { InHolder, InCellEditor, InField };

const QStringList kItems{QStringLiteral("Apple Pie"), QStringLiteral("Beef Stew"), QStringLiteral("Carrot Soup")};

// A window of a holder whose current item is the second, its items editable, and a
// field named "Search".
struct Window
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget *holder = nullptr;
    QLineEdit *field = nullptr;
    QStandardItemModel *model = nullptr;
};

Window makeWindow(Holder kind)
{
    Window w;
    auto *layout = new QVBoxLayout(w.window.get());
    switch (kind) {
    case Holder::List: {
        auto *list = new QListWidget;
        list->addItems(kItems);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setFlags(list->item(row)->flags() | Qt::ItemIsEditable);
        list->setCurrentRow(1);
        w.holder = list;
        break;
    }
    case Holder::Table: {
        auto *table = new QTableWidget(int(kItems.size()), 1);
        for (int row = 0; row < kItems.size(); ++row)
            table->setItem(row, 0, new QTableWidgetItem(kItems.at(row)));
        table->setCurrentCell(1, 0);
        w.holder = table;
        break;
    }
    case Holder::TableOnModel: {
        auto *view = new QTableView;
        w.model = new QStandardItemModel(view);
        for (const QString &name : kItems)
            w.model->appendRow(new QStandardItem(name));
        view->setModel(w.model);
        view->setCurrentIndex(w.model->index(1, 0));
        w.holder = view;
        break;
    }
    case Holder::Tree: {
        auto *tree = new QTreeWidget;
        tree->setColumnCount(1);
        tree->setHeaderHidden(true);
        for (const QString &name : kItems) {
            auto *item = new QTreeWidgetItem(QStringList{name});
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            tree->addTopLevelItem(item);
        }
        tree->setCurrentItem(tree->topLevelItem(1));
        w.holder = tree;
        break;
    }
    case Holder::TabBar: {
        auto *tabs = new QTabBar;
        for (const QString &name : kItems)
            tabs->addTab(name);
        tabs->setCurrentIndex(1);
        w.holder = tabs;
        break;
    }
    case Holder::TabWidget: {
        auto *tabs = new QTabWidget;
        for (const QString &name : kItems)
            tabs->addTab(new QWidget, name);
        tabs->setCurrentIndex(1);
        w.holder = tabs;
        break;
    }
    }
    w.field = new QLineEdit;
    w.field->setAccessibleName(QStringLiteral("Search"));
    layout->addWidget(w.holder);
    layout->addWidget(w.field);
    return w;
}

// The accessible names of every interface in the window that says it is focused but
// stands for no widget (an item), and the class names of the widgets that say so.
QStringList focusClaimants(QWidget *window)
{
    QStringList claimants;
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeLast();
        if (!node)
            continue;
        if (node->state().focused) {
            claimants << (node->object() ? QString::fromLatin1(node->object()->metaObject()->className())
                                         : QStringLiteral("item '%1'").arg(node->text(QAccessible::Name)));
        }
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    claimants.sort();
    return claimants;
}

// What Qt does at a change of rows while a screen reader listens (here none does, and
// the view keeps quiet): the table's interface renumbers or lets go of its cells.
void tellRowsChanged(QWidget *view, QAccessibleTableModelChangeEvent *change)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
    QVERIFY(table && table->tableInterface());
    table->tableInterface()->modelChange(change);
}

} // namespace

class TestItemFocusAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FocusProxyAccessibility::install();
        ItemFocusAccessibility::install();
    }

    // Both sides: the keys in the holder (its current item is focused, with the list or
    // tabs themselves), in an editor open in the current cell (the cell being edited),
    // and in the field (the field alone).
    void onlyWhatHasTheKeysIsFocused_data()
    {
        QTest::addColumn<Holder>("kind");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QStringList>("focused");

        const QString current = QStringLiteral("item 'Beef Stew'");
        QTest::newRow("list, keys in the list") << Holder::List << Keys::InHolder << QStringList{"QListWidget", current};
        QTest::newRow("list, keys in an editor in it") << Holder::List << Keys::InCellEditor << QStringList{current};
        QTest::newRow("list, keys in the field") << Holder::List << Keys::InField << QStringList{"QLineEdit"};
        QTest::newRow("table, keys in the table") << Holder::Table << Keys::InHolder << QStringList{"QTableWidget", current};
        QTest::newRow("table, keys in an editor in it") << Holder::Table << Keys::InCellEditor << QStringList{current};
        QTest::newRow("table, keys in the field") << Holder::Table << Keys::InField << QStringList{"QLineEdit"};
        QTest::newRow("table on a model, keys in the table")
            << Holder::TableOnModel << Keys::InHolder << QStringList{"QTableView", current};
        QTest::newRow("table on a model, keys in an editor in it")
            << Holder::TableOnModel << Keys::InCellEditor << QStringList{current};
        QTest::newRow("table on a model, keys in the field") << Holder::TableOnModel << Keys::InField << QStringList{"QLineEdit"};
        QTest::newRow("tree, keys in the tree") << Holder::Tree << Keys::InHolder << QStringList{"QTreeWidget", current};
        QTest::newRow("tree, keys in an editor in it") << Holder::Tree << Keys::InCellEditor << QStringList{current};
        QTest::newRow("tree, keys in the field") << Holder::Tree << Keys::InField << QStringList{"QLineEdit"};
        QTest::newRow("tabs, keys in the tabs") << Holder::TabBar << Keys::InHolder << QStringList{"QTabBar", current};
        QTest::newRow("tabs, keys in the field") << Holder::TabBar << Keys::InField << QStringList{"QLineEdit"};
        QTest::newRow("tab widget, keys in its tabs") << Holder::TabWidget << Keys::InHolder << QStringList{"QTabBar", current};
        QTest::newRow("tab widget, keys in the field") << Holder::TabWidget << Keys::InField << QStringList{"QLineEdit"};
    }
    void onlyWhatHasTheKeysIsFocused()
    {
        QFETCH(Holder, kind);
        QFETCH(Keys, keys);
        QFETCH(QStringList, focused);

        Window w = makeWindow(kind);
        w.window->show();
        w.window->activateWindow();
        if (!QTest::qWaitForWindowActive(w.window.get()))
            QSKIP("the window cannot take the focus here");
        // Each way round from the other, so that a state left from before cannot pass.
        (keys == Keys::InField ? w.holder : static_cast<QWidget *>(w.field))->setFocus(Qt::TabFocusReason);
        switch (keys) {
        case Keys::InHolder:
            w.holder->setFocus(Qt::TabFocusReason);
            QVERIFY(w.holder->hasFocus());
            break;
        case Keys::InCellEditor: {
            auto *view = qobject_cast<QAbstractItemView *>(w.holder);
            QVERIFY(view);
            view->edit(view->currentIndex());
            QWidget *editor = QApplication::focusWidget();
            QVERIFY(editor && editor != view && view->isAncestorOf(editor));
            break;
        }
        case Keys::InField:
            w.field->setFocus(Qt::TabFocusReason);
            QVERIFY(w.field->hasFocus());
            break;
        }

        QCOMPARE(focusClaimants(w.window.get()), focused);
    }

    // Rows taken away and the model made again: the items given before are let go of
    // with Qt's, and the ones given now still follow the keys.
    void theItemsFollowTheKeysAfterTheRowsChange()
    {
        Window w = makeWindow(Holder::TableOnModel);
        w.window->show();
        w.window->activateWindow();
        if (!QTest::qWaitForWindowActive(w.window.get()))
            QSKIP("the window cannot take the focus here");
        auto *view = static_cast<QTableView *>(w.holder);
        view->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusClaimants(w.window.get()), (QStringList{"QTableView", "item 'Beef Stew'"}));

        w.model->removeRow(0);
        QAccessibleTableModelChangeEvent removed(view, QAccessibleTableModelChangeEvent::RowsRemoved);
        removed.setFirstRow(0);
        removed.setLastRow(0);
        tellRowsChanged(view, &removed);
        view->setCurrentIndex(w.model->index(1, 0));
        QCOMPARE(focusClaimants(w.window.get()), (QStringList{"QTableView", "item 'Carrot Soup'"}));

        w.model->clear();
        w.model->appendRow(new QStandardItem(QStringLiteral("Date Loaf")));
        w.model->appendRow(new QStandardItem(QStringLiteral("Egg Flip")));
        QAccessibleTableModelChangeEvent reset(view, QAccessibleTableModelChangeEvent::ModelReset);
        tellRowsChanged(view, &reset);
        view->setCurrentIndex(w.model->index(0, 0));
        QCOMPARE(focusClaimants(w.window.get()), (QStringList{"QTableView", "item 'Date Loaf'"}));

        w.field->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusClaimants(w.window.get()), QStringList{"QLineEdit"});
    }
};

QTEST_MAIN(TestItemFocusAccessibility)
#include "tst_itemfocusaccessibility.moc"
