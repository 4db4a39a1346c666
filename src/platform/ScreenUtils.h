#pragma once

#include <QMargins>
#include <QRect>
#include <QtGlobal>

class QWidget;

// Screen geometry for placing windows, from the screens of ScreenService (index 0 is
// the main screen). All values are pixels in global desktop coordinates.
class ScreenUtils
{
public:
    // The available area of screen `screenIndex` as top, left, bottom, right; the four
    // values are left as the caller set them when the index is not a screen.
    static void getScreenBounds(qint64 screenIndex, qint64 &top, qint64 &left, qint64 &bottom, qint64 &right);

    // The box around the available areas of all screens. It always holds the point (0, 0);
    // its right and bottom edges are each screen's full left and top plus its available
    // width and height.
    static void getScreenBoundsAvailable(qint64 &top, qint64 &left, qint64 &bottom, qint64 &right);

    // The index of the screen whose full bounds share the most area with the window's
    // bounds (the lower index on a tie); -1 for no window or when no screen overlaps it.
    static qint64 screenWindowIsMostlyOn(const QWidget *window);
    static qint64 screenRectIsMostlyOn(const QRect &bounds);

    // The overlap of two rectangles given as position and extent on two axes
    // (p, q, a, b); all four results are 0 when they do not overlap.
    static void intersectRectangles(qint64 p1, qint64 q1, qint64 a1, qint64 b1,
                                    qint64 p2, qint64 q2, qint64 a2, qint64 b2,
                                    qint64 &p, qint64 &q, qint64 &a, qint64 &b);

    // Puts a window at saved bounds (note the order: height before width) and keeps it
    // usable: never smaller than its minimum size, pulled into the available area of the
    // screen that holds most of it (screen 0 when none does). All four 0: nothing changes.
    static void setWindowSize(qint64 top, qint64 left, qint64 height, qint64 width, QWidget *window);

    // Keeps a window's bounds (saved or designed) but fits them into the available area
    // of the screen the window is mostly on (screen 0 when none): moved in so no edge of
    // its frame stands outside, and made smaller only when it is larger than the area,
    // below its minimum size only where the area cannot hold that (the minimum then
    // gives way). A window that fits already stays where it is.
    static void fitIntoAvailableArea(QWidget *window);

    // Centres the window on the available area of the screen that holds most of the
    // front-most other open window (WindowRegistry), the main screen when there is none.
    static void centreOnScreenOfFrontWindow(QWidget *window);
    // Gives the window the height it wants for its contents, as far as the room below its
    // top on the screen that holds most of it allows (its frame included), and never less
    // than its minimum height. Its width and top stay.
    static void fitHeight(QWidget *window, qint64 wanted);
    // Widens the window to the width it wants for its contents, as far as the available
    // area of its screen holds it (its frame included); never makes it narrower. It is
    // moved left where its right edge would leave the area.
    static void fitWidth(QWidget *window, qint64 wanted);
    // What a window that fits its height to its rows does: the height it wants, as far
    // as the room below its top allows, and then the whole window, frame and all, within
    // the available area (moved up when its minimum height needs more room).
    static void fitHeightToRows(QWidget *window, qint64 wanted);

    // The available area of the screen that holds most of the window (the main screen
    // when none does); empty when there is no screen.
    static QRect availableAreaOf(const QWidget *window);

    // The frame the window system puts around a window: its own once it has one, and
    // never less than the frame ScreenService says a window gets (none at all for a
    // frameless window or a popup).
    static QMargins frameMarginsOf(const QWidget *window);
    // The window's rectangle with that frame around it.
    static QRect frameRect(const QWidget *window);

    // Saved bounds come from book files. Every value is brought into what a window can
    // have before any arithmetic, so no sum overflows and Qt gets sane geometry.
    static constexpr qint64 coordinateLimit = 16777215; // QWIDGETSIZE_MAX
    static qint64 boundCoordinate(qint64 value);
    static qint64 boundExtent(qint64 value);
};
