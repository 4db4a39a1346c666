// A text field's paste rule and a list's keys live as children of their widget and act
// on its events and its model's signals. Qt takes a widget down from its own class to
// QObject and deletes its children (a text area's viewport, a list's own model, the
// helper itself) only then, still sending events and signals on the way: neither helper
// may call into the widget once it is no longer the text field or item view it was. In
// an ordinary build such a call goes unseen; the sanitized build (tools/test-sanitized.sh)
// stops on it, as on every editor and list window closed.

#include "model/ControlCharacters.h"
#include "platform/FieldPasteRule.h"
#include "platform/ListKeyboard.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A field or list of the kind named, in window, with its helper attached, a selection
// and a current row, as the program's windows have them.
QWidget *fieldOrList(const QString &kind, QWidget *window)
{
    if (kind == QLatin1String("text area")) {
        auto *area = new QPlainTextEdit(QStringLiteral("Stir.\nServe."), window);
        FieldPasteRule::attach(area, FieldPasteRule::plainText(ControlCharacters::Keep::LinesAndTabs));
        area->selectAll();
        return area;
    }
    if (kind == QLatin1String("line edit")) {
        auto *line = new QLineEdit(QStringLiteral("Soup"), window);
        FieldPasteRule::attach(line, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
        line->selectAll();
        return line;
    }
    QAbstractItemView *list = nullptr;
    if (kind == QLatin1String("list of its own items")) {
        auto *items = new QListWidget(window);
        items->addItems({QStringLiteral("Bread"), QStringLiteral("Soup"), QStringLiteral("Tart")});
        list = items;
    } else {
        auto *view = new QListView(window);
        // The model is the list's child, as a window's own models are: it goes with the
        // list's children, after the list's item view part.
        view->setModel(new QStringListModel({QStringLiteral("Bread"), QStringLiteral("Soup")}, view));
        list = view;
    }
    ListKeyboard::attach(list);
    list->setCurrentIndex(list->model()->index(1, 0));
    return list;
}

QObject *helperOf(QWidget *widget)
{
    if (auto *list = qobject_cast<QAbstractItemView *>(widget))
        return ListKeyboard::of(list);
    return FieldPasteRule::of(widget);
}

} // namespace

class tst_helperteardown : public QObject
{
    Q_OBJECT

private slots:
    void takenDown_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withItsWindow");
        for (const char *kind : {"text area", "line edit", "list of its own items", "list of its own model"}) {
            QTest::addRow("%s alone", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s with its window", kind) << QString::fromLatin1(kind) << true;
        }
    }

    // The widget goes with the keyboard focus, alone or with its window (as every
    // editor and list window closes): its helper goes with it and leaves nothing behind.
    void takenDown()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withItsWindow);
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *other = new QLineEdit(window);
        layout->addWidget(other);
        QWidget *widget = fieldOrList(kind, window);
        layout->addWidget(widget);
        const QPointer<QObject> helper = helperOf(widget);
        QVERIFY(helper);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);

        if (withItsWindow) {
            delete window;
            QVERIFY(!helper);
            QCoreApplication::processEvents(); // anything the helper left queued
            return;
        }
        delete widget;
        QVERIFY(!helper);
        QCoreApplication::processEvents();
        QVERIFY(QApplication::focusWidget() != widget);
        other->setFocus();
        delete window;
    }
};

QTEST_MAIN(tst_helperteardown)
#include "tst_helperteardown.moc"
