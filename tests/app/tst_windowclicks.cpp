// Every window built so far, opened on the program as it runs: a click anywhere on a
// field, pop-up, list or button reaches that control. A caption whose rectangle reaches
// over the edge of its field (the windows are laid out at fixed places) must not take
// the click, or the typing that follows goes to whichever field had the focus before.

#include "StartupTestSupport.h"
#include "FakeSpeechService.h"
#include "WindowGallery.h"

#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/recipesWindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The controls a user clicks to work them.
bool takesClicks(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w))
        return true;
    // A line edit inside a pop-up or spin box is part of it.
    return qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QComboBox *>(w->parentWidget())
        && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
}

// Whether the point of the control shows within every panel it stands in: a panel that
// scrolls shows only part of what it holds, and a click reaches only that part.
bool shownAt(const QWidget *control, const QPoint &point, const QWidget *window)
{
    for (const QWidget *panel = control->parentWidget(); panel && panel != window; panel = panel->parentWidget())
        if (!panel->rect().contains(control->mapTo(panel, point)))
            return false;
    return true;
}

// Every place of every enabled control of the window where a click lands on something
// else, as "control at x,y: taken by other" (one line a control).
QStringList clicksTakenAway(QWidget *window)
{
    QStringList problems;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible() || !control->isEnabled() || !takesClicks(control))
            continue;
        const QRect inside = control->rect().adjusted(1, 1, -1, -1);
        for (int y = inside.top(); y <= inside.bottom(); y += 2) {
            for (int x = inside.left(); x <= inside.right(); x += 2) {
                if (!shownAt(control, QPoint(x, y), window))
                    continue;
                const QPoint at = control->mapTo(window, QPoint(x, y));
                QWidget *hit = window->childAt(at);
                if (hit == control || control->isAncestorOf(hit))
                    continue;
                problems << QStringLiteral("%1 at %2,%3: taken by %4")
                                .arg(nameOf(control))
                                .arg(at.x())
                                .arg(at.y())
                                .arg(hit ? nameOf(hit) : QStringLiteral("nothing"));
                y = inside.bottom() + 1; // one place is enough to name the control
                break;
            }
        }
    }
    return problems;
}

} // namespace

class tst_windowclicks : public QObject
{
    Q_OBJECT

    std::unique_ptr<GalleryProgram> program;

private slots:
    void init()
    {
        program = std::make_unique<GalleryProgram>();
        QVERIFY(WindowRegistry::instance().instanceOf<recipesWindow>());
    }

    void cleanup() { program.reset(); }

    void everyClickReachesItsControl_data()
    {
        addGalleryWindowRows();
    }

    void everyClickReachesItsControl()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        QVERIFY(w->isVisible());
        const QStringList problems = clicksTakenAway(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // What the tester met: Vit A had the focus, a click went onto Vit C where its caption
    // reaches over it, and the figures typed went into Vit A. A click on the field puts
    // the typing there.
    void typingAfterAClickGoesIntoTheFieldClicked_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QPoint>("place"); // from the field's top left corner
        QTest::newRow("Vit C, at its left end") << "vitaminCEntry" << QPoint(4, 10);
        QTest::newRow("Iron, at its left end") << "ironEntry" << QPoint(4, 10);
        QTest::newRow("Protein, at its right end") << "proteinEntry" << QPoint(62, 12);
        QTest::newRow("Protein, along its top") << "proteinEntry" << QPoint(30, 1);
        QTest::newRow("Calories, along its top") << "caloriesEntry" << QPoint(50, 2);
    }

    void typingAfterAClickGoesIntoTheFieldClicked()
    {
        QFETCH(QString, field);
        QFETCH(QPoint, place);
        auto *editor = qobject_cast<oneRecipeWindow *>(WindowGallery::open(QStringLiteral("editor")));
        QVERIFY(editor);
        editor->activateWindow();
        if (!QTest::qWaitForWindowActive(editor))
            QSKIP("the window cannot take the focus here");
        QLineEdit *before = editor->vitaminAEntry();
        before->setFocus(Qt::MouseFocusReason);
        before->clear();
        auto *target = editor->findChild<QLineEdit *>(field);
        QVERIFY(target);
        target->clear();
        // The click as the window system delivers it: to whatever stands at that place.
        const QPoint at = target->mapTo(editor, place);
        QWidget *receiver = editor->childAt(at);
        QVERIFY(receiver);
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(editor, at));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));
        QCOMPARE(target->text(), QStringLiteral("15"));
        QCOMPARE(before->text(), QString());
    }
};

CV_APP_TEST_MAIN(tst_windowclicks)
#include "tst_windowclicks.moc"
