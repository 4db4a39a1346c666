/*
 * Chooses a screen for a window, then moves or resizes the window to suit that screen. The choice
 * compares the window's contents rectangle with the full bounds of each screen, while the room is
 * measured on the chosen screen's available area. Nothing is cached here: the screens are read
 * again for each question, so a screen plugged in or removed counts from the next call. Saved
 * geometry enters through setWindowSize and is clamped before it is added up; the fit methods also
 * reserve room for the window frame.
 */
#include "ScreenUtils.h"

#include "ScreenService.h"
#include "WindowRegistry.h"

#include <QMainWindow>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// A sum can overflow only when both operands have the same sign, so the sign of b alone tells
// which end of the range to return.
qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

// Operands of equal sign overflow upwards, others downwards. A zero operand never overflows, so
// its sign does not matter.
qint64 saturatingMultiply(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) == (b < 0) ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return product;
}

} // namespace

// After this clamp a position plus an extent is at most 33554430, which still fits an int.
qint64 ScreenUtils::boundCoordinate(qint64 value)
{
    return std::clamp(value, -coordinateLimit, coordinateLimit);
}

// A negative extent becomes 0, and the callers' minimum size then takes over.
qint64 ScreenUtils::boundExtent(qint64 value)
{
    return std::clamp<qint64>(value, 0, coordinateLimit);
}

void ScreenUtils::getScreenBounds(qint64 screenIndex, qint64 &top, qint64 &left, qint64 &bottom, qint64 &right)
{
    const QList<ScreenInfo> screens = ScreenService::instance()->screens();
    if (screenIndex < 0 || screenIndex >= screens.size())
        return;
    const QRect available = screens.at(screenIndex).available;
    top = available.top();
    left = available.left();
    // The edge is one past the last pixel, unlike QRect::bottom(): top 25 and height 875 give 900,
    // where QRect::bottom() gives 899. So bottom - top is the height with no correction.
    bottom = qint64(available.top()) + available.height();
    right = qint64(available.left()) + available.width();
}

void ScreenUtils::getScreenBoundsAvailable(qint64 &top, qint64 &left, qint64 &bottom, qint64 &right)
{
    // Starting from 0 is what keeps the origin inside the box; with no screens all four results
    // are 0.
    qint64 boxTop = 0;
    qint64 boxLeft = 0;
    qint64 boxBottom = 0;
    qint64 boxRight = 0;
    const QList<ScreenInfo> screens = ScreenService::instance()->screens();
    for (const ScreenInfo &screen : screens) {
        boxLeft = std::min<qint64>(boxLeft, screen.available.left());
        boxTop = std::min<qint64>(boxTop, screen.available.top());
        boxRight = std::max<qint64>(boxRight, qint64(screen.bounds.left()) + screen.available.width());
        boxBottom = std::max<qint64>(boxBottom, qint64(screen.bounds.top()) + screen.available.height());
    }
    top = boxTop;
    left = boxLeft;
    bottom = boxBottom;
    right = boxRight;
}

void ScreenUtils::intersectRectangles(qint64 p1, qint64 q1, qint64 a1, qint64 b1,
                                      qint64 p2, qint64 q2, qint64 a2, qint64 b2,
                                      qint64 &p, qint64 &q, qint64 &a, qint64 &b)
{
    const qint64 firstP = std::max(p1, p2);
    const qint64 firstQ = std::max(q1, q2);
    // Positions 0 and 1000 with extents 1080 and 300 overlap from 1000 to min(1080, 1300) = 1080,
    // an extent of 80. Rectangles that only touch have end equal to start and count as not
    // overlapping.
    const qint64 endP = std::min(saturatingAdd(p1, a1), saturatingAdd(p2, a2));
    const qint64 endQ = std::min(saturatingAdd(q1, b1), saturatingAdd(q2, b2));
    const qint64 extentP = endP > firstP ? saturatingAdd(endP, -firstP) : 0;
    const qint64 extentQ = endQ > firstQ ? saturatingAdd(endQ, -firstQ) : 0;
    if (extentP == 0 || extentQ == 0) {
        p = q = a = b = 0;
        return;
    }
    p = firstP;
    q = firstQ;
    a = extentP;
    b = extentQ;
}

qint64 ScreenUtils::screenRectIsMostlyOn(const QRect &bounds)
{
    qint64 bestArea = 0;
    qint64 bestScreen = 0;
    const QList<ScreenInfo> screens = ScreenService::instance()->screens();
    for (qint64 i = 0; i < screens.size(); ++i) {
        const QRect screen = screens.at(i).bounds;
        qint64 p = 0, q = 0, a = 0, b = 0;
        // The p axis is vertical here, so a comes back as a height and b as a width.
        intersectRectangles(screen.top(), screen.left(), screen.height(), screen.width(),
                            bounds.top(), bounds.left(), bounds.height(), bounds.width(), p, q, a, b);
        const qint64 area = saturatingMultiply(a, b);
        if (area > bestArea) {
            bestArea = area;
            bestScreen = i;
        }
    }
    // bestScreen is still 0 when nothing overlapped, so the area has to tell that case from a real
    // hit on screen 0.
    return bestArea == 0 ? -1 : bestScreen;
}

qint64 ScreenUtils::screenWindowIsMostlyOn(const QWidget *window)
{
    if (!window)
        return -1;
    // geometry() leaves out the frame, so a title bar reaching onto another screen does not count
    // towards it.
    return screenRectIsMostlyOn(window->geometry());
}

namespace {

// A window whose minimum size the screen cannot hold would reach past its edges, with
// its title bar or its lowest buttons out of reach: its minimum gives way to the room
// (and so does its central widget's, from which a main window takes its own).
void giveWayToRoom(QWidget *window, const QSize &room)
{
    const QSize minimum = window->minimumSize();
    // A minimum of 800 x 700 in a room of 1000 x 600 has an excess of 0 x 100: the width is
    // untouched and the minimum becomes 800 x 600.
    const QSize excess(std::max(0, minimum.width() - room.width()), std::max(0, minimum.height() - room.height()));
    if (excess.isNull() || room.width() <= 0 || room.height() <= 0)
        return;
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget()) {
        QWidget *central = main->centralWidget();
        central->setMinimumSize(std::max(0, central->minimumWidth() - excess.width()),
                                std::max(0, central->minimumHeight() - excess.height()));
    }
    window->setMinimumSize(minimum - excess);
}

} // namespace

void ScreenUtils::fitIntoAvailableArea(QWidget *window)
{
    if (!window)
        return;
    const QRect area = availableAreaOf(window);
    if (area.isEmpty())
        return;

    // The frame around the contents, the window system's own or the one it will give.
    const QRect inner = window->geometry();
    // window->geometry() and setGeometry() speak of the contents only, so the frame is taken off
    // the area once and everything below is in contents coordinates.
    const QMargins frame = frameMarginsOf(window);
    const int frameLeft = frame.left();
    const int frameTop = frame.top();
    const int frameRight = frame.right();
    const int frameBottom = frame.bottom();

    const int roomWidth = area.width() - frameLeft - frameRight;
    const int roomHeight = area.height() - frameTop - frameBottom;
    giveWayToRoom(window, QSize(roomWidth, roomHeight));
    // The minimum was lowered to the room just above, so it no longer forces the window past the
    // area; where there is no room at all it was left alone and wins.
    const int width = std::max(window->minimumWidth(), std::min(inner.width(), roomWidth));
    const int height = std::max(window->minimumHeight(), std::min(inner.height(), roomHeight));

    // Pulled in from the right and bottom first, so that a window larger than the area
    // keeps its top-left corner (and title bar) within reach.
    int left = std::min(inner.left(), area.left() + frameLeft + roomWidth - width);
    // With an area from 0 to 1000 and a frame of 30 above and 5 below, the room is 965. Contents
    // 400 high may start at 595 at the lowest: they end at 995 and the frame at 1000.
    int top = std::min(inner.top(), area.top() + frameTop + roomHeight - height);
    left = std::max(left, area.left() + frameLeft);
    top = std::max(top, area.top() + frameTop);

    const QRect fitted(left, top, width, height);
    if (fitted != inner)
        window->setGeometry(fitted);
}

void ScreenUtils::setWindowSize(qint64 top, qint64 left, qint64 height, qint64 width, QWidget *window)
{
    if (!window || (top == 0 && left == 0 && height == 0 && width == 0))
        return;
    top = boundCoordinate(top);
    left = boundCoordinate(left);
    height = boundExtent(height);
    width = boundExtent(width);
    const qint64 minimumHeight = window->minimumHeight();
    const qint64 minimumWidth = window->minimumWidth();

    // The window is placed first because the search for its screen reads the window's own
    // geometry.
    window->setGeometry(int(left), int(top), int(std::max(width, minimumWidth)), int(std::max(height, minimumHeight)));

    qint64 screen = screenWindowIsMostlyOn(window);
    if (screen < 0)
        screen = 0;
    qint64 availableTop = 0;
    qint64 availableLeft = 0;
    qint64 availableBottom = 0;
    qint64 availableRight = 0;
    getScreenBounds(screen, availableTop, availableLeft, availableBottom, availableRight);

    // The tests below use the saved height and width, not the ones raised to the minimum.
    if (top < availableTop + 20 || top + height > availableBottom)
        top = availableTop + 20;
    // A window that sticks out goes to the near edge instead of being pushed in just far enough.
    // In an area from 0 to 1000, top 700 with height 400 becomes top 20, and the height stays.
    if (left < availableLeft || left + width > availableRight)
        left = availableLeft;
    // Tested after the move, so only a window too large for the room is cut: from top 20 in an
    // area ending at 1000, a height of 1200 becomes 980.
    if (top + height > availableBottom)
        height = availableBottom - top;
    if (left + width > availableRight)
        width = availableRight - left;

    // The minimum size has the last word, even where that reaches past the available area.
    window->setGeometry(int(left), int(top), int(std::max(width, minimumWidth)), int(std::max(height, minimumHeight)));
}

void ScreenUtils::centreOnScreenOfFrontWindow(QWidget *window)
{
    qint64 screen = 0;
    // Only the first window other than this one is asked, so the order of openWindows() decides
    // the screen.
    for (QWidget *other : WindowRegistry::instance().openWindows()) {
        if (other != window) {
            screen = screenWindowIsMostlyOn(other);
            break;
        }
    }
    const qint64 screens = ScreenService::instance() ? ScreenService::instance()->screens().size() : 0;
    if (screens == 0)
        return;
    if (screen < 0 || screen >= screens)
        screen = 0;
    qint64 top = 0, left = 0, bottom = 0, right = 0;
    getScreenBounds(screen, top, left, bottom, right);
    // A window wider than the area starts at its left edge, not left of it. On an area from 1920
    // to 3840, a width of 800 gives 1920 + 560 = 2480.
    const qint64 x = left + qMax<qint64>(0, (right - left - window->width()) / 2);
    const qint64 y = top + qMax<qint64>(0, (bottom - top - window->height()) / 2);
    window->move(int(x), int(y));
}

namespace {

// The index of the screen holding most of the window, the first screen when that names
// none (no window, no overlap, or an index past the screens).
qint64 screenOrFirst(const QWidget *window)
{
    // The result is 0 even when there are no screens, so a caller that indexes the list must check
    // that it is not empty first.
    const qint64 screen = window ? ScreenUtils::screenWindowIsMostlyOn(window) : 0;
    const qint64 screens = ScreenService::instance() ? ScreenService::instance()->screens().size() : 0;
    return screen < 0 || screen >= screens ? 0 : screen;
}

} // namespace

void ScreenUtils::fitHeight(QWidget *window, qint64 wanted)
{
    if (!window)
        return;
    qint64 top = 0, left = 0, bottom = 0, right = 0;
    getScreenBounds(screenOrFirst(window), top, left, bottom, right);
    // The window system's frame under the contents needs room too, or the window would
    // be pulled up to make it.
    const qint64 frameBottom = frameMarginsOf(window).bottom();
    // Measured from the top of the contents: with the area ending at 1000, a top of 300 and a
    // lower border of 5, the room is 695. A wish for 900 is cut to that, but a minimum height of
    // 750 would still win.
    const qint64 room = bottom - window->geometry().top() - frameBottom;
    const qint64 height = std::max<qint64>(std::min(wanted, room), window->minimumHeight());
    window->resize(window->width(), int(std::min<qint64>(height, 32000)));
}

void ScreenUtils::fitHeightToRows(QWidget *window, qint64 wanted)
{
    // The height comes first, since a minimum height may push the window below the area; the
    // second step then sees the final size and moves it up.
    fitHeight(window, wanted);
    fitIntoAvailableArea(window);
}

QMargins ScreenUtils::frameMarginsOf(const QWidget *window)
{
    // A child widget has no frame of its own, whatever its parent window has.
    if (!window || !window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return {};
    default:
        break;
    }
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    // Both right() and bottom() name the last pixel inside, so their differences are exact border
    // widths. Before the window has a frame the two rectangles agree and every margin is 0.
    const QMargins own(std::max(0, inner.left() - outer.left()), std::max(0, inner.top() - outer.top()),
                       std::max(0, outer.right() - inner.right()), std::max(0, outer.bottom() - inner.bottom()));
    // Some platforms report a token frame before (or instead of) the window manager's.
    const QMargins given = ScreenService::instance() ? ScreenService::instance()->frameMargins() : QMargins();
    // Taken side by side: an own top of 1 and a given top of 30 make 30.
    return QMargins(std::max(own.left(), given.left()), std::max(own.top(), given.top()),
                    std::max(own.right(), given.right()), std::max(own.bottom(), given.bottom()));
}

QRect ScreenUtils::frameRect(const QWidget *window)
{
    return window ? window->geometry().marginsAdded(frameMarginsOf(window)) : QRect();
}

QRect ScreenUtils::availableAreaOf(const QWidget *window)
{
    const QList<ScreenInfo> screens = ScreenService::instance() ? ScreenService::instance()->screens() : QList<ScreenInfo>();
    if (screens.isEmpty())
        return {};
    return screens.at(screenOrFirst(window)).available;
}

void ScreenUtils::fitWidth(QWidget *window, qint64 wanted)
{
    if (!window)
        return;
    const QRect area = availableAreaOf(window);
    const QMargins frame = frameMarginsOf(window);
    const qint64 room = qint64(area.width()) - frame.left() - frame.right();
    const qint64 width = std::min(std::min(wanted, room), qint64(window->maximumWidth()));
    // Also the way out when there is no screen: the area is then empty and the room is 0 or less.
    if (width <= window->width())
        return;
    // resize() keeps the left edge, so the window may now run past the right of the area until the
    // next call pulls it back.
    window->resize(int(width), window->height());
    fitIntoAvailableArea(window);
}
