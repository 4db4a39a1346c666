#pragma once

#include <QString>
#include <QtGlobal>

class QScrollBar;
class QWidget;

// The vertical scrolling of a drawn recipe page (the main window's preview and the
// recipe viewer): the page moves in steps of 10 pixels, and the bar's range follows the
// height the last drawing reported.
class PresentationScroll
{
public:
    // The page's vertical offset for a scroll value, and before the bar has reported any
    // change.
    static qint64 scrollPosnFor(qint64 value, qint64 screenPtSize) { return -10 * value + screenPtSize / 2; }
    static qint64 openingScrollPosn(qint64 screenPtSize) { return screenPtSize / 2 + 10; }
    // The scroll bar's maximum after a drawing that left this presentation height.
    static int scrollMaximumFor(qint64 presentationHeight);

    // The page's scroll bar, named "presentationScrollBar", at 0 of 0 to `maximum`. It
    // is in the Tab order, the keyboard's way to scroll a page that takes no focus, so a
    // screen reader landing on it reads `accessibleName` (what it moves through).
    static QScrollBar *createScrollBar(QWidget *parent, int maximum, const QString &accessibleName);
    // Sets the bar's range from the paint of its page, which left that presentation
    // height: the bar is drawn in the same frame as the page when it can be.
    static void setMaximumFromPaint(QScrollBar *bar, qint64 presentationHeight);
    // Moves the bar by a wheel's steps; the bar keeps the value within its range and
    // redraws the page through its own signal.
    static void wheel(QScrollBar *bar, int deltaY);
};
