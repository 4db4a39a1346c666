/*
 * Checks how LockedLayout places controls from a design rectangle and a set of locked edges when
 * the window is no longer at its design size. The first two tests call the static place()
 * directly, each _data slot supplying the rows that Qt Test feeds one by one to the slot of the
 * same name. The remaining tests add real widgets to a layout, change the window's size or the
 * widgets themselves, and compare the resulting geometry, so they cover ownership, hiding and
 * deletion as well as the arithmetic.
 */
#include "AppTestMain.h"

#include "platform/LockedLayout.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

using Edges = LockedLayout::Edges;

class tst_lockedlayout : public QObject
{
    Q_OBJECT
private slots:
    void place_data()
    {
        // The flags travel as int because a row's value must have exactly the type of its column;
        // hence the int(...) casts below, and place() turns them back into Edges.
        QTest::addColumn<int>("locks");
        QTest::addColumn<QSize>("current");
        QTest::addColumn<QRect>("expected");
        // Designed in a 600 x 320 window at 440, 280, 140 x 20.
        const int topLeft = LockedLayout::LockLeft | LockedLayout::LockTop;
        const int all = topLeft | LockedLayout::LockRight | LockedLayout::LockBottom;
        QTest::newRow("top left stays") << topLeft << QSize(800, 500) << QRect(440, 280, 140, 20);
        // The window is 200 wider and 180 higher than designed, so a control held only at the far
        // edges shifts by that much: 440 + 200 = 640, 280 + 180 = 460.
        QTest::newRow("right and bottom move") << int(LockedLayout::LockRight | LockedLayout::LockBottom)
                                               << QSize(800, 500) << QRect(640, 460, 140, 20);
        // Held at both sides, the control keeps both gaps, so the extra 200 goes into its width:
        // 140 + 200 = 340. Vertically only the bottom is locked, so it moves and keeps its height.
        QTest::newRow("left and right stretch") << int(LockedLayout::LockLeft | LockedLayout::LockRight
                                                       | LockedLayout::LockBottom)
                                                << QSize(800, 500) << QRect(440, 460, 340, 20);
        QTest::newRow("all four stretch both ways") << all << QSize(700, 400) << QRect(440, 280, 240, 100);
        QTest::newRow("no locks stays") << 0 << QSize(800, 500) << QRect(440, 280, 140, 20);
        QTest::newRow("at the design size") << all << QSize(600, 320) << QRect(440, 280, 140, 20);
        // The difference may be negative: 500 - 600 = -100 takes the left edge from 440 to 340.
        QTest::newRow("smaller: moves back") << int(LockedLayout::LockRight | LockedLayout::LockTop)
                                             << QSize(500, 320) << QRect(340, 280, 140, 20);
        // Stretching would give a width of 140 - 300 = -160 and a height of 20 - 120 = -100; both
        // stop at 0, while the position stays as designed.
        QTest::newRow("much smaller: never negative") << all << QSize(300, 200) << QRect(440, 280, 0, 0);
    }

    void place()
    {
        QFETCH(int, locks);
        QFETCH(QSize, current);
        QFETCH(QRect, expected);
        QCOMPARE(LockedLayout::place(QRect(440, 280, 140, 20), Edges(locks), QSize(600, 320), current), expected);
    }

    // A control standing in a picture stretched over its container (a search field's
    // clear inside, between the magnifier and the frame) grows with the picture and
    // stays inside what its part became: its left, right and bottom edges rounded
    // inwards, never over the magnifier's glyph or the frame's line; its top keeps its
    // gap below the frame's top line.
    void aPartOfAStretchedPicture_data()
    {
        QTest::addColumn<QSize>("current");
        QTest::addColumn<QRect>("expected");
        // Designed at 20, 3, 270 x 18 in a picture of 314 x 22.
        QTest::newRow("at the design size") << QSize(314, 22) << QRect(20, 3, 270, 18);
        // At 1.5 times, the right edge is 290 * 1.5 = 435, so the width is 435 - 30 = 405. The
        // bottom is 21 * 1.5 = 31.5, rounded down to 31, and less the fixed top of 3 leaves 28.
        QTest::newRow("half as large again") << QSize(471, 33) << QRect(30, 3, 405, 28);
        QTest::newRow("twice as large") << QSize(628, 44) << QRect(40, 3, 540, 39);
        QTest::newRow("taller only") << QSize(314, 31) << QRect(20, 3, 270, 26);
        // The left edge, 20 * 400 / 314 = 25.5, rounds up to 26 and the right edge, 290 * 400 /
        // 314 = 369.4, rounds down to 369, which leaves 343. Rounding the width on its own could
        // let the control pass one of these edges.
        QTest::newRow("wider only") << QSize(400, 22) << QRect(26, 3, 343, 18);
    }
    void aPartOfAStretchedPicture()
    {
        QFETCH(QSize, current);
        QFETCH(QRect, expected);
        const QRect placed = LockedLayout::place(QRect(20, 3, 270, 18), Edges(LockedLayout::InProportion),
                                                 QSize(314, 22), current);
        QCOMPARE(placed, expected);
        // Inside the stretched part: no nearer the magnifier than 20 of 314, its foot
        // above the frame's line at 21 of 22.
        QVERIFY(placed.left() >= 20.0 * current.width() / 314 - 1e-9);
        // The foot is top plus height, since QRect::bottom() lies one less. The 1e-9 absorbs
        // floating-point error where the edge falls exactly on the limit, as at 44 high: 3 + 39 =
        // 42.
        QVERIFY(placed.top() + placed.height() <= 21.0 * current.height() / 22 + 1e-9);
    }

    void controlsFollowTheWindowWhenItIsResized()
    {
        QDialog dialog;
        auto *layout = new LockedLayout(&dialog, QSize(600, 320));
        auto *canvas = new QLabel;
        auto *download = new QPushButton(QStringLiteral("Download Now"));
        auto *remind = new QPushButton(QStringLiteral("Remind Later"));
        layout->add(canvas, QRect(20, 78, 544, 158),
                    LockedLayout::LockLeft | LockedLayout::LockTop | LockedLayout::LockRight | LockedLayout::LockBottom);
        layout->add(download, QRect(440, 280, 140, 20), LockedLayout::LockRight | LockedLayout::LockBottom);
        layout->add(remind, QRect(20, 280, 120, 20), LockedLayout::LockLeft | LockedLayout::LockBottom);
        // The label was created without a parent; add() has made it a child of the dialog, which
        // therefore deletes it.
        QCOMPARE(canvas->parentWidget(), &dialog);

        dialog.resize(600, 320);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(canvas->geometry(), QRect(20, 78, 544, 158));
        QCOMPARE(download->geometry(), QRect(440, 280, 140, 20));

        dialog.resize(800, 420);
        // A shown window may get its new size only after events are handled, so this comparison
        // retries. The two after it do not wait: they rely on the buttons having been placed along
        // with the canvas.
        QTRY_COMPARE(canvas->geometry(), QRect(20, 78, 744, 258));
        QCOMPARE(download->geometry(), QRect(640, 380, 140, 20));
        QCOMPARE(remind->geometry(), QRect(20, 380, 120, 20));
    }

    void theDesignSizeIsTheWindowsPreferredSize()
    {
        QWidget window;
        auto *layout = new LockedLayout(&window, QSize(649, 500));
        // The label ends at 629 across and 34 down, so a preferred size of 649 x 500 can only come
        // from the design size, not from the contents.
        layout->add(new QLabel(QStringLiteral("Alternates")), QRect(331, 14, 298, 20));
        QCOMPARE(window.sizeHint(), QSize(649, 500));
        // The layout adds no minimum of its own: the window's own setting rules.
        window.setMinimumSize(649, 300);
        window.resize(649, 300);
        QCOMPARE(window.size(), QSize(649, 300));
    }

    void hiddenControlsArePlacedTooAndStandRightWhenShown()
    {
        QWidget window;
        auto *layout = new LockedLayout(&window, QSize(400, 300));
        auto *scrollBar = new QLabel;
        layout->add(scrollBar, QRect(364, 10, 16, 200),
                    LockedLayout::LockTop | LockedLayout::LockRight | LockedLayout::LockBottom);
        // Hidden explicitly, the control stays hidden when the window is shown. Qt's own box and
        // grid layouts pass over such widgets, which would leave this one at an outdated place.
        scrollBar->hide();
        window.resize(500, 350);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(scrollBar->geometry(), QRect(464, 10, 16, 250));
        scrollBar->show();
        // Compared without waiting: the geometry must already be right at the moment of showing,
        // with no further layout pass needed.
        QCOMPARE(scrollBar->geometry(), QRect(464, 10, 16, 250));
    }

    void aControlMovedByTheProgramKeepsItsNewPlace()
    {
        QWidget window;
        auto *layout = new LockedLayout(&window, QSize(400, 300));
        auto *button = new QPushButton;
        layout->add(button, QRect(10, 10, 100, 20), LockedLayout::LockLeft | LockedLayout::LockBottom);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The new rectangle is in design coordinates and replaces only the place; the locks given
        // to add() remain. At a height of 340 the bottom lock then adds 40 to the new top of 10,
        // giving 50.
        layout->setDesignRect(button, QRect(150, 10, 100, 20));
        QCOMPARE(layout->designRect(button), QRect(150, 10, 100, 20));
        QCOMPARE(layout->locks(button), Edges(LockedLayout::LockLeft | LockedLayout::LockBottom));
        window.resize(400, 340);
        QTRY_COMPARE(button->geometry(), QRect(150, 50, 100, 20));
    }

    void aDeletedControlLeavesTheLayout()
    {
        QWidget window;
        auto *layout = new LockedLayout(&window, QSize(400, 300));
        auto *first = new QLabel;
        auto *second = new QLabel;
        layout->add(first, QRect(0, 0, 10, 10));
        layout->add(second, QRect(0, 20, 10, 10), LockedLayout::LockLeft | LockedLayout::LockBottom);
        // Deleting the widget must drop its layout item at once, as the count is read with no
        // event handling in between; an item left behind would point to a dead widget.
        delete first;
        QCOMPARE(layout->count(), 1);
        window.resize(400, 310);
        // The window is never shown, so no resize event arrives to trigger the placing; activate()
        // does it directly. The second label's bottom lock moves it from 20 to 30.
        layout->activate();
        QCOMPARE(second->geometry(), QRect(0, 30, 10, 10));
    }
};

CV_APP_TEST_MAIN(tst_lockedlayout)
#include "tst_lockedlayout.moc"
