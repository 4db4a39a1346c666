/*
 * Checks the arithmetic that places windows on screens, against made-up desktops instead of the
 * real one. A layout name in a data row becomes a list of screens, which a FakeScreenService holds
 * for the length of one test; the ScreenUtils calls take no screens as an argument, so the fake
 * has to be alive before they are made. The tests go from plain rectangles, through the bounds of
 * screens and the choice of a window's screen, to moving and resizing real widgets. Saved bounds
 * are written top, left, height, width, while a QRect is x, y, width, height, so rows that mix the
 * two swap their numbers. Edges are exclusive: a bottom is top plus height, one more than
 * QRect::bottom() would give.
 */
#include "AppTestMain.h"

#include "FakeScreenService.h"
#include "platform/ScreenUtils.h"

#include <QWidget>

#include <limits>

namespace {

// The main screen of a laptop with a 25-pixel panel along its top.
ScreenInfo laptop()
{
    // The 25 is taken off the top of the available area only: the screen is 900 high, but windows
    // have y 25 to 900, a height of 875, and most expected numbers below follow from that.
    return FakeScreenService::screen(QRect(0, 0, 1440, 900), 25);
}

// The place in the returned list is the screen's index in the tests. The laptop comes first, so
// index 0 is the main screen and index 1 the extra monitor, even where that monitor lies to the
// left or above and has negative coordinates.
QList<ScreenInfo> layout(const QString &name)
{
    if (name == QLatin1String("none"))
        return {};
    if (name == QLatin1String("one"))
        return {laptop()};
    if (name == QLatin1String("side by side")) // a larger monitor to the right
        return {laptop(), FakeScreenService::screen(QRect(1440, 0, 1920, 1080))};
    if (name == QLatin1String("left, higher")) // a monitor to the left, reaching above
        return {laptop(), FakeScreenService::screen(QRect(-1280, -200, 1280, 1024))};
    if (name == QLatin1String("stacked")) // a monitor above the main screen
        return {laptop(), FakeScreenService::screen(QRect(0, -1080, 1920, 1080))};
    // A misspelt name in a data row stops the run here; returning an empty list alone would
    // quietly test the row against no screens.
    qFatal("unknown screen layout");
    return {};
}

// The frame a window manager draws: a title bar, thin borders and a deeper handle below.
const QMargins kFrame(4, 30, 4, 8);

// The ends of the 64-bit range, for rows where adding a position to an extent, or narrowing to the
// int a QRect holds, would overflow if done before the value is brought into range.
constexpr qint64 big = std::numeric_limits<qint64>::max();
constexpr qint64 small = std::numeric_limits<qint64>::min();

} // namespace

// QtTest runs each function once for every row of the function of the same name ending in _data,
// and once if there is none. QFETCH finds a column by its name and type, so the two must be
// changed together.
class tst_screenutils : public QObject
{
    Q_OBJECT
private slots:
    // A rectangle here is two positions followed by their two extents: the first number goes with
    // the third, the second with the fourth. No overlap is told as four zeros, and a shared edge
    // is no overlap.
    void intersectRectangles_data()
    {
        QTest::addColumn<QList<qint64>>("first");
        QTest::addColumn<QList<qint64>>("second");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("overlapping corner") << QList<qint64>{0, 0, 10, 10} << QList<qint64>{5, 5, 10, 10}
                                            << QList<qint64>{5, 5, 5, 5};
        QTest::newRow("apart") << QList<qint64>{0, 0, 10, 10} << QList<qint64>{20, 20, 5, 5}
                               << QList<qint64>{0, 0, 0, 0};
        QTest::newRow("touching along an edge") << QList<qint64>{0, 0, 10, 10} << QList<qint64>{10, 0, 10, 10}
                                                << QList<qint64>{0, 0, 0, 0};
        QTest::newRow("one inside the other") << QList<qint64>{0, 0, 100, 100} << QList<qint64>{20, 30, 5, 6}
                                              << QList<qint64>{20, 30, 5, 6};
        // The first pair runs from -200 to 824 and from -100 to 300, sharing -100 to 300, an
        // extent of 400. The second runs from -1280 to 0 and from -300 to 300, sharing -300 to 0,
        // an extent of 300. The unequal results would show the two directions being swapped.
        QTest::newRow("negative coordinates") << QList<qint64>{-200, -1280, 1024, 1280}
                                              << QList<qint64>{-100, -300, 400, 600}
                                              << QList<qint64>{-100, -300, 400, 300};
        QTest::newRow("extents at the integer limit") << QList<qint64>{0, 0, big, big}
                                                      << QList<qint64>{5, 5, 10, 10}
                                                      << QList<qint64>{5, 5, 10, 10};
        // The first rectangle ends at -1, the sum of the two limits, and the second starts at the
        // largest number, so they are apart. The end of the second, the largest number added to
        // itself, does not fit into 64 bits.
        QTest::newRow("positions at the integer limits") << QList<qint64>{small, small, big, big}
                                                         << QList<qint64>{big, big, big, big}
                                                         << QList<qint64>{0, 0, 0, 0};
    }

    void intersectRectangles()
    {
        QFETCH(QList<qint64>, first);
        QFETCH(QList<qint64>, second);
        QFETCH(QList<qint64>, expected);
        // Starting at -1 shows that the results are written even when there is no overlap, since
        // zeros are then expected.
        qint64 p = -1, q = -1, a = -1, b = -1;
        ScreenUtils::intersectRectangles(first[0], first[1], first[2], first[3], second[0], second[1], second[2],
                                         second[3], p, q, a, b);
        // The braced list stands in parentheses of its own because the preprocessor would
        // otherwise split the macro's arguments at its commas.
        QCOMPARE((QList<qint64>{p, q, a, b}), expected);
    }

    void getScreenBoundsGivesTheAvailableArea()
    {
        FakeScreenService screens(layout(QStringLiteral("left, higher")));
        qint64 top = 1, left = 2, bottom = 3, right = 4;
        ScreenUtils::getScreenBounds(0, top, left, bottom, right);
        QCOMPARE((QList<qint64>{top, left, bottom, right}), (QList<qint64>{25, 0, 900, 1440}));
        ScreenUtils::getScreenBounds(1, top, left, bottom, right);
        // The second monitor has no panel, so its whole area counts: -200 + 1024 gives the bottom
        // 824, and -1280 + 1280 the right edge 0.
        QCOMPARE((QList<qint64>{top, left, bottom, right}), (QList<qint64>{-200, -1280, 824, 0}));
    }

    void getScreenBoundsLeavesValuesForAnIndexThatIsNoScreen()
    {
        FakeScreenService screens(layout(QStringLiteral("side by side")));
        // With two screens the valid indexes are 0 and 1, so 2 is the first one past the end. The
        // four variables must come back untouched, which lets a caller set its own defaults before
        // the call.
        for (qint64 index : {qint64(-1), qint64(2), big}) {
            qint64 top = 1, left = 2, bottom = 3, right = 4;
            ScreenUtils::getScreenBounds(index, top, left, bottom, right);
            QCOMPARE((QList<qint64>{top, left, bottom, right}), (QList<qint64>{1, 2, 3, 4}));
        }
    }

    void getScreenBoundsAvailable_data()
    {
        QTest::addColumn<QString>("screens");
        QTest::addColumn<QList<qint64>>("expected"); // top, left, bottom, right
        // Starts at (0, 0) whatever the panel: the main screen's box does not begin at 25.
        QTest::newRow("one") << "one" << QList<qint64>{0, 0, 875, 1440};
        // The box spans both screens: the right edge is 1440 + 1920 = 3360, and the bottom is the
        // taller monitor's 1080 rather than the main screen's 875.
        QTest::newRow("side by side") << "side by side" << QList<qint64>{0, 0, 1080, 3360};
        // The main screen counts with its available size measured from (0, 0), so its bottom is
        // 900 - 25 = 875. The other monitor ends higher, at 824, and gives only the top and the
        // left edge.
        QTest::newRow("left, higher") << "left, higher" << QList<qint64>{-200, -1280, 875, 1440};
        QTest::newRow("stacked") << "stacked" << QList<qint64>{-1080, 0, 875, 1920};
        QTest::newRow("none") << "none" << QList<qint64>{0, 0, 0, 0};
    }

    void getScreenBoundsAvailable()
    {
        QFETCH(QString, screens);
        QFETCH(QList<qint64>, expected);
        FakeScreenService fake(layout(screens));
        // None of the expected edges is 7, so a value left unwritten is noticed, also with no
        // screens, where four zeros are expected.
        qint64 top = 7, left = 7, bottom = 7, right = 7;
        ScreenUtils::getScreenBoundsAvailable(top, left, bottom, right);
        QCOMPARE((QList<qint64>{top, left, bottom, right}), expected);
    }

    void screenWindowIsMostlyOn_data()
    {
        QTest::addColumn<QString>("screens");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<qint64>("expected");
        // The index is written as qint64(0) because a plain 0 is an int, which does not match the
        // type of the column.
        QTest::newRow("on the main screen") << "side by side" << QRect(100, 100, 400, 300) << qint64(0);
        QTest::newRow("on the second screen") << "side by side" << QRect(2000, 100, 400, 300) << qint64(1);
        // From x 1000 to 1800 the window has 440 pixels of its width on the first screen and 360
        // on the second. Starting at 1100 it has 340 and 460, and at 1040 it has 400 on both,
        // which the lower index wins.
        QTest::newRow("more on the first") << "side by side" << QRect(1000, 100, 800, 300) << qint64(0);
        QTest::newRow("more on the second") << "side by side" << QRect(1100, 100, 800, 300) << qint64(1);
        QTest::newRow("equal areas: lower index") << "side by side" << QRect(1040, 100, 800, 300) << qint64(0);
        // The window lies wholly within the 25 pixels of the panel, so the overlap is measured
        // against the full screen and not its available area.
        QTest::newRow("in the panel counts") << "one" << QRect(100, 0, 400, 20) << qint64(0);
        QTest::newRow("off every screen") << "side by side" << QRect(5000, 100, 400, 300) << qint64(-1);
        QTest::newRow("no screens") << "none" << QRect(100, 100, 400, 300) << qint64(-1);
        // From y -300 to 200 the window has 300 rows on the upper screen and 200 on the main one.
        QTest::newRow("above, on the stacked screen") << "stacked" << QRect(100, -300, 800, 500) << qint64(1);
        QTest::newRow("negative coordinates") << "left, higher" << QRect(-1000, -100, 600, 400) << qint64(1);
    }

    void screenWindowIsMostlyOn()
    {
        QFETCH(QString, screens);
        QFETCH(QRect, window);
        QFETCH(qint64, expected);
        FakeScreenService fake(layout(screens));
        QWidget widget;
        widget.setGeometry(window);
        QCOMPARE(ScreenUtils::screenWindowIsMostlyOn(&widget), expected);
    }

    void screenWindowIsMostlyOnWithoutWindow()
    {
        FakeScreenService fake(layout(QStringLiteral("one")));
        QCOMPARE(ScreenUtils::screenWindowIsMostlyOn(nullptr), qint64(-1));
    }

    // The rules the rows pin down: the top stays at least 20 below the start of the available
    // area, which is 45 on the laptop. A window that reaches past the bottom or right edge goes to
    // that top or to the left edge, and is cut only if it is still too large. The minimum size is
    // applied last and may push it over the edge again.
    void setWindowSize_data()
    {
        QTest::addColumn<QString>("screens");
        QTest::addColumn<QList<qint64>>("saved"); // top, left, height, width
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");      // x, y, width, height

        const QSize min(200, 100);
        // Four zeros mean that nothing was saved, so the window keeps the geometry it had. Zeros
        // for the size alone, two rows below, still move the window and give it its minimum size.
        QTest::newRow("all zero: as opened") << "one" << QList<qint64>{0, 0, 0, 0} << min << QRect(70, 80, 300, 200);
        QTest::newRow("fits") << "one" << QList<qint64>{100, 50, 400, 600} << min << QRect(50, 100, 600, 400);
        QTest::newRow("zero size: the minimum") << "one" << QList<qint64>{100, 100, 0, 0} << min
                                                << QRect(100, 100, 200, 100);
        QTest::newRow("under the panel") << "one" << QList<qint64>{30, 50, 400, 600} << min
                                         << QRect(50, 45, 600, 400);
        QTest::newRow("exactly 20 below the panel") << "one" << QList<qint64>{45, 50, 400, 600} << min
                                                    << QRect(50, 45, 600, 400);
        // The bottom would be 600 + 400 = 1000, past 900. The window is not moved up by just the
        // 100 that are missing but all the way to 45.
        QTest::newRow("bottom too low: moved to the top") << "one" << QList<qint64>{600, 50, 400, 600} << min
                                                          << QRect(50, 45, 600, 400);
        // Moved to 45, a height of 1000 still does not fit, so it is cut to 900 - 45 = 855.
        QTest::newRow("too tall: cut at the bottom") << "one" << QList<qint64>{100, 50, 1000, 600} << min
                                                     << QRect(50, 45, 600, 855);
        QTest::newRow("right edge too far: moved left") << "one" << QList<qint64>{100, 1000, 400, 600} << min
                                                        << QRect(0, 100, 600, 400);
        QTest::newRow("too wide: cut") << "one" << QList<qint64>{100, 10, 400, 2000} << min
                                       << QRect(0, 100, 1440, 400);
        // The height is first cut to 855, then raised to the minimum of 880, so the window ends at
        // 925, below the screen.
        QTest::newRow("minimum taller than the room") << "one" << QList<qint64>{100, 50, 1000, 600}
                                                      << QSize(200, 880) << QRect(50, 45, 600, 880);
        // With the saved height of 300 the bottom is 400, so the window is not moved. Only then is
        // the height raised to 850, and the top stays at 100 although the bottom is now at 950.
        QTest::newRow("minimum judged after the tests") << "one" << QList<qint64>{100, 50, 300, 600}
                                                        << QSize(200, 850) << QRect(50, 100, 600, 850);
        QTest::newRow("screen gone: placed on the main one") << "one" << QList<qint64>{100, 3000, 400, 600}
                                                             << min << QRect(0, 100, 600, 400);
        QTest::newRow("on the second screen") << "side by side" << QList<qint64>{100, 1500, 600, 800} << min
                                              << QRect(1500, 100, 800, 600);
        QTest::newRow("second screen has no panel") << "side by side" << QList<qint64>{10, 1500, 600, 800}
                                                    << min << QRect(1500, 20, 800, 600);
        QTest::newRow("across, more on the main screen") << "side by side" << QList<qint64>{100, 1000, 600, 800}
                                                         << min << QRect(0, 100, 800, 600);
        QTest::newRow("across, equal areas") << "side by side" << QList<qint64>{100, 1040, 600, 800} << min
                                             << QRect(0, 100, 800, 600);
        // The window has 340 pixels of width on the main screen and 460 on the second, so it
        // belongs to the second. Its right edge at 1900 is well within that screen, but its left
        // edge is not, so it moves to x 1440.
        QTest::newRow("across, more on the second") << "side by side" << QList<qint64>{100, 1100, 600, 800}
                                                    << min << QRect(1440, 100, 800, 600);
        QTest::newRow("negative coordinates, fits") << "left, higher" << QList<qint64>{-100, -1000, 400, 600}
                                                    << min << QRect(-1000, -100, 600, 400);
        QTest::newRow("negative coordinates, under the top") << "left, higher"
                                                             << QList<qint64>{-190, -1000, 400, 600} << min
                                                             << QRect(-1000, -180, 600, 400);
        // More of the window is on the upper screen, whose bottom is 0, and the window reaches
        // 200. It goes to that screen's top plus 20, -1080 + 20 = -1060.
        QTest::newRow("stacked, spilling onto the main screen") << "stacked" << QList<qint64>{-300, 100, 500, 800}
                                                                << min << QRect(100, -1060, 800, 500);
        // Without screens the room is empty: the position becomes (0, 20) and the size shrinks to
        // the minimum.
        QTest::newRow("no screens at all") << "none" << QList<qint64>{100, 50, 400, 600} << min
                                           << QRect(0, 20, 200, 100);
        QTest::newRow("numbers past every limit") << "one" << QList<qint64>{big, small, big, big} << min
                                                  << QRect(0, 45, 1440, 855);
        QTest::newRow("negative size") << "one" << QList<qint64>{100, 100, -50, small} << min
                                       << QRect(100, 100, 200, 100);
        // 4000000000 is more than a 32-bit int can hold, so narrowing it too early would give a
        // wrong position. The window touches no screen and is fitted into the main one.
        QTest::newRow("far off, huge") << "side by side" << QList<qint64>{4000000000LL, 4000000000LL, 3000, 5000}
                                       << min << QRect(0, 45, 1440, 855);
    }

    void setWindowSize()
    {
        QFETCH(QString, screens);
        QFETCH(QList<qint64>, saved);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        FakeScreenService fake(layout(screens));
        QWidget window;
        window.setMinimumSize(minimum);
        // A geometry that only the all-zero row expects back, so a call that does nothing fails
        // the other rows.
        window.setGeometry(70, 80, 300, 200);
        ScreenUtils::setWindowSize(saved[0], saved[1], saved[2], saved[3], &window);
        QCOMPARE(window.geometry(), expected);
    }

    void setWindowSizeWithoutWindowDoesNothing()
    {
        FakeScreenService fake(layout(QStringLiteral("one")));
        // Nothing is compared: the test passes if the call returns with a null window.
        ScreenUtils::setWindowSize(100, 100, 400, 600, nullptr);
    }

    // A window keeps its designed or saved bounds, fitted into the available area of its
    // screen (here below a 25-pixel panel): moved in first, made smaller only when it is
    // larger than the area, never below its minimum.
    void fitIntoAvailableArea_data()
    {
        QTest::addColumn<QString>("screens");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        const QSize min(200, 100);
        QTest::newRow("fits") << "one" << QRect(100, 100, 805, 689) << min << QRect(100, 100, 805, 689);
        // The window is moved up just as far as needed, 900 - 689 = 211, unlike setWindowSize,
        // which goes to the top. No gap of 20 is kept here either: the row below stops right under
        // the panel, at 25.
        QTest::newRow("below the bottom") << "one" << QRect(300, 400, 805, 689) << min << QRect(300, 211, 805, 689);
        QTest::newRow("under the panel") << "one" << QRect(0, 0, 805, 689) << min << QRect(0, 25, 805, 689);
        QTest::newRow("past the right edge") << "one" << QRect(1000, 100, 649, 500) << min
                                             << QRect(791, 100, 649, 500);
        QTest::newRow("taller than the area") << "one" << QRect(395, 190, 649, 2000) << min
                                              << QRect(395, 25, 649, 875);
        // A window its screen cannot hold at its minimum size would have its title bar or
        // its lowest buttons out of reach: the minimum gives way.
        QTest::newRow("a minimum taller than the area gives way") << "one" << QRect(10, 10, 300, 2000)
                                                                  << QSize(300, 1000) << QRect(10, 25, 300, 875);
        QTest::newRow("on the second screen") << "side by side" << QRect(1500, 900, 805, 689) << min
                                              << QRect(1500, 391, 805, 689);
    }

    void fitIntoAvailableArea()
    {
        QFETCH(QString, screens);
        QFETCH(QRect, bounds);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        FakeScreenService fake(layout(screens));
        QWidget window;
        window.setMinimumSize(minimum);
        window.setGeometry(bounds);
        ScreenUtils::fitIntoAvailableArea(&window);
        QCOMPARE(window.geometry(), expected);
        // QWidget takes no size below its minimum, so a height of 875 with a minimum of 1000 can
        // be reached only by lowering the minimum itself. This checks that it was lowered.
        QVERIFY(window.minimumHeight() <= expected.height() && window.minimumWidth() <= expected.width());
        ScreenUtils::fitIntoAvailableArea(nullptr);
    }

    // Before a window is shown it has no frame, yet its frame is what must stand within
    // the screen: the window is placed with the frame the screens say a window gets (a
    // title bar of 30 and borders here), the frame kept inside the available area.
    void fitIntoAvailableAreaFrameIncluded_data()
    {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        const QSize min(200, 100);
        QTest::newRow("fits with its frame") << QRect(100, 100, 805, 689) << min << QRect(100, 100, 805, 689);
        // The frame's title bar of 30 must start at 25 or lower, so the window's own top is at
        // least 55. In the same way its left is at least 4, its bottom at most 900 - 8 = 892 and
        // its right at most 1440 - 4 = 1436.
        QTest::newRow("title bar under the panel") << QRect(100, 25, 805, 689) << min << QRect(100, 55, 805, 689);
        QTest::newRow("title bar above the screen") << QRect(100, -10, 805, 689) << min << QRect(100, 55, 805, 689);
        QTest::newRow("border left of the screen") << QRect(0, 100, 805, 689) << min << QRect(4, 100, 805, 689);
        QTest::newRow("handle below the bottom") << QRect(100, 210, 805, 689) << min << QRect(100, 203, 805, 689);
        QTest::newRow("right border past the edge") << QRect(635, 100, 805, 689) << min << QRect(631, 100, 805, 689);
        // The frame takes 30 + 8 = 38 of the 875 available, which leaves 837 for the window. The
        // next row has a minimum of 860, and that gives way too.
        QTest::newRow("taller than the area with its frame") << QRect(100, 100, 805, 875) << min
                                                             << QRect(100, 55, 805, 837);
        QTest::newRow("its minimum too") << QRect(100, 100, 805, 875) << QSize(805, 860) << QRect(100, 55, 805, 837);
    }

    void fitIntoAvailableAreaFrameIncluded()
    {
        QFETCH(QRect, bounds);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        FakeScreenService fake(layout(QStringLiteral("one")));
        // The margins are set before the window is fitted, since a window that was never shown has
        // no frame of its own to measure.
        fake.setFrameMargins(kFrame);
        QWidget window;
        window.setMinimumSize(minimum);
        window.setGeometry(bounds);
        ScreenUtils::fitIntoAvailableArea(&window);
        QCOMPARE(window.geometry(), expected);
        QCOMPARE(ScreenUtils::frameRect(&window), expected.marginsAdded(kFrame));
        QVERIFY(QRect(0, 25, 1440, 875).contains(ScreenUtils::frameRect(&window)));
    }

    // A window without a frame of its own has none counted around it.
    void framelessWindowsHaveNoFrame()
    {
        FakeScreenService fake(layout(QStringLiteral("one")));
        fake.setFrameMargins(kFrame);
        QWidget framed;
        QCOMPARE(ScreenUtils::frameMarginsOf(&framed), kFrame);
        // Shown, the window may get a token frame from the platform: never counted as
        // less than the window manager's.
        framed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&framed));
        QCOMPARE(ScreenUtils::frameMarginsOf(&framed), kFrame);
        framed.hide();
        QWidget frameless(nullptr, Qt::FramelessWindowHint);
        QCOMPARE(ScreenUtils::frameMarginsOf(&frameless), QMargins());
        QWidget popup(nullptr, Qt::Popup);
        QCOMPARE(ScreenUtils::frameMarginsOf(&popup), QMargins());
        // The child is declared after its parent and so is destroyed first, taking itself off the
        // parent's list; the other way round the parent would delete an object that lives on the
        // stack.
        QWidget child(&framed);
        QCOMPARE(ScreenUtils::frameMarginsOf(&child), QMargins());
    }

    // Only the height changes, and the top-left corner stays. The height is the one wanted, at
    // most the room from the window's top to the bottom of its screen, but at least the minimum of
    // 150, even where just 900 - 850 = 50 is left.
    void fitHeight_data()
    {
        QTest::addColumn<QString>("screens");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<qint64>("wanted");
        QTest::addColumn<int>("height");
        QTest::newRow("what it wants") << "one" << QRect(50, 100, 600, 300) << qint64(500) << 500;
        QTest::newRow("down to the screen's bottom") << "one" << QRect(50, 600, 600, 300) << qint64(500) << 300;
        QTest::newRow("never below its minimum") << "one" << QRect(50, 100, 600, 300) << qint64(40) << 150;
        QTest::newRow("minimum beats the room") << "one" << QRect(50, 850, 600, 300) << qint64(500) << 150;
        // On a screen above the main one the room ends at that screen's bottom (0), not
        // at a height counted from the top of the desktop.
        QTest::newRow("on a screen above") << "stacked" << QRect(100, -900, 600, 300) << qint64(5000) << 900;
        // The window touches no screen, so the main screen's bottom is used: 900 - 100 = 800.
        QTest::newRow("off every screen: the main one") << "one" << QRect(5000, 100, 600, 300) << qint64(5000)
                                                        << 800;
        QTest::newRow("a wish past every limit") << "one" << QRect(50, 100, 600, 300) << big << 800;
    }

    void fitHeight()
    {
        QFETCH(QString, screens);
        QFETCH(QRect, window);
        QFETCH(qint64, wanted);
        QFETCH(int, height);
        FakeScreenService fake(layout(screens));
        QWidget w;
        w.setMinimumSize(100, 150);
        w.setGeometry(window);
        ScreenUtils::fitHeight(&w, wanted);
        QCOMPARE(w.height(), height);
        QCOMPARE(w.geometry().topLeft(), window.topLeft());
        ScreenUtils::fitHeight(nullptr, wanted);
    }

    // A window that fits its height to its rows keeps its whole frame on the screen: a
    // list longer than the screen ends the window's bottom border at the screen's bottom,
    // not a border's depth past it, whether or not the window has its frame yet.
    void fitHeightToRows_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<qint64>("wanted");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("what it wants") << QRect(50, 100, 600, 300) << qint64(500) << QRect(50, 100, 600, 500);
        // The border of 8 below the window counts as well, so the room is 900 - 8 - 100 = 792,
        // where fitHeight without a frame gives 800.
        QTest::newRow("a long list") << QRect(50, 100, 600, 300) << qint64(5000) << QRect(50, 100, 600, 792);
        QTest::newRow("a long list lower down") << QRect(50, 600, 600, 300) << qint64(5000)
                                                << QRect(50, 600, 600, 292);
        // Its minimum height needs more room than is left below its top: moved up.
        QTest::newRow("minimum below the bottom") << QRect(50, 850, 600, 300) << qint64(500)
                                                  << QRect(50, 742, 600, 150);
    }

    void fitHeightToRows()
    {
        QFETCH(QRect, window);
        QFETCH(qint64, wanted);
        QFETCH(QRect, expected);
        FakeScreenService fake(layout(QStringLiteral("one")));
        fake.setFrameMargins(kFrame);
        QWidget w;
        w.setMinimumSize(100, 150);
        w.setGeometry(window);
        ScreenUtils::fitHeightToRows(&w, wanted);
        QCOMPARE(w.geometry(), expected);
        QVERIFY(QRect(0, 25, 1440, 875).contains(ScreenUtils::frameRect(&w)));
    }

    // A coordinate may be negative and is held between minus and plus coordinateLimit. An extent
    // is a size, so anything below zero becomes 0 and only the upper limit is shared.
    void boundsAreBroughtIntoRange_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("coordinate");
        QTest::addColumn<qint64>("extent");
        QTest::newRow("ordinary") << qint64(640) << qint64(640) << qint64(640);
        QTest::newRow("negative") << qint64(-640) << qint64(-640) << qint64(0);
        QTest::newRow("largest") << big << ScreenUtils::coordinateLimit << ScreenUtils::coordinateLimit;
        QTest::newRow("smallest") << small << -ScreenUtils::coordinateLimit << qint64(0);
    }

    void boundsAreBroughtIntoRange()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, coordinate);
        QFETCH(qint64, extent);
        QCOMPARE(ScreenUtils::boundCoordinate(value), coordinate);
        QCOMPARE(ScreenUtils::boundExtent(value), extent);
    }
};

// Supplies the main function for the class above. The moc file is included after it because a
// class with Q_OBJECT declared in a source file needs its generated code in that same file.
CV_APP_TEST_MAIN(tst_screenutils)
#include "tst_screenutils.moc"
