#include "AppTestMain.h"

#include "platform/FieldStartOnLeave.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {
const QString kLong = QStringLiteral("Great Big Encyclopedia of Home Cooking, second edition, page 1234");
}

// A one-line field that the focus leaves shows the start of its text; one that keeps
// the focus, or whose window only goes to the back, keeps its caret.
class tst_fieldstartonleave : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    QComboBox *combo = nullptr;

    // The field holds a long text with the caret at its end, scrolled there.
    static void typedToTheEnd(QLineEdit *field)
    {
        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->hasFocus());
        field->setText(kLong);
        field->end(false);
        QCOMPARE(field->cursorPosition(), kLong.size());
    }

private slots:
    void initTestCase() { FieldStartOnLeave::install(); }

    void init()
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        first = new QLineEdit(window.get());
        second = new QLineEdit(window.get());
        combo = new QComboBox(window.get());
        combo->setEditable(true);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                           static_cast<QWidget *>(combo)})
            layout->addWidget(w);
        first->setFixedWidth(120);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void leavingShowsTheStart_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("tab") << int(Qt::TabFocusReason);
        QTest::newRow("back tab") << int(Qt::BacktabFocusReason);
        QTest::newRow("click") << int(Qt::MouseFocusReason);
        QTest::newRow("by the program") << int(Qt::OtherFocusReason);
    }

    void leavingShowsTheStart()
    {
        QFETCH(int, reason);
        typedToTheEnd(first);
        second->setFocus(Qt::FocusReason(reason));
        QVERIFY(second->hasFocus());
        QTRY_COMPARE(first->cursorPosition(), 0);
        QCOMPARE(first->text(), kLong);
        // The first letters are in view: the caret at the start stands at the field's left.
        QVERIFY(first->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < first->width() / 4);
    }

    // A handler that sets the text as the focus leaves (which puts the caret at the end)
    // is still followed by the start being shown.
    void aTextSetAsTheFocusLeaves()
    {
        connect(first, &QLineEdit::editingFinished, first, [this] { first->setText(first->text().toUpper()); });
        typedToTheEnd(first);
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_COMPARE(first->cursorPosition(), 0);
        QCOMPARE(first->text(), kLong.toUpper());
    }

    void theFieldOfAnEditablePopUp()
    {
        combo->setEditText(kLong);
        combo->setFocus(Qt::MouseFocusReason);
        QVERIFY(combo->lineEdit()->hasFocus() || combo->hasFocus());
        combo->lineEdit()->end(false);
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(combo->lineEdit()->cursorPosition(), 0);
    }

    // A menu or a completion list over the field, the menu bar taken by Alt and a letter
    // (Alt+R for Recipes > Recipe Index), and another window in front, leave the caret
    // where the user was typing: the typing goes on there afterwards.
    void aPopupOrAnotherWindowIsNoLeaving_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("a pop-up") << int(Qt::PopupFocusReason);
        QTest::newRow("the menu bar by its key") << int(Qt::MenuBarFocusReason);
        QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason);
    }
    void aPopupOrAnotherWindowIsNoLeaving()
    {
        QFETCH(int, reason);
        typedToTheEnd(first);
        // The focus is elsewhere when the start would be shown.
        second->setFocus(Qt::FocusReason(reason));
        QVERIFY(!first->hasFocus());
        QTest::qWait(20);
        QCOMPARE(first->cursorPosition(), kLong.size());
    }

    // A field that has the focus again by the time the start would be shown is left as
    // the user has it.
    void backBeforeTheStartIsShown()
    {
        typedToTheEnd(first);
        second->setFocus(Qt::TabFocusReason);
        first->setFocus(Qt::BacktabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(first->cursorPosition(), kLong.size());
    }

    void installingTwiceFiltersOnce()
    {
        FieldStartOnLeave::install();
        FieldStartOnLeave::install();
        QCOMPARE(qApp->findChildren<FieldStartOnLeave *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }
};

CV_APP_TEST_MAIN(tst_fieldstartonleave)
#include "tst_fieldstartonleave.moc"
