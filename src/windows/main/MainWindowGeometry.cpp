/*
 * Computes the divider, list and preview positions from plain numbers, and the window title from a
 * book's name. Dragging clamps the divider and then derives the rest from it; resizing works the
 * other way, from the preview's smallest width back to the divider.
 */
#include "MainWindowGeometry.h"

#include "model/ControlCharacters.h"

#include <algorithm>

MainWindowGeometry::Split MainWindowGeometry::forSplitter(int splitterLeft, int windowWidth)
{
    Split s;
    s.splitterLeft = splitterLeft;
    s.listWidth = splitterLeft - listLeft - 1;
    s.previewLeft = splitterLeft + splitterWidth + 1;
    s.previewWidth = windowWidth - s.previewLeft - previewRightGap;
    return s;
}

int MainWindowGeometry::clampSplitter(int proposed, int windowWidth)
{
    // The outer max makes the lower bound win: a 340 pixel window has a drag limit of 170, yet the
    // result is 180. std::clamp is undefined for such crossed bounds.
    return std::max(smallestSplitterLeft, std::min(proposed, dragLimit(windowWidth)));
}

MainWindowGeometry::Split MainWindowGeometry::drag(int splitterLeft, int x, int horzPosn, int windowWidth)
{
    return forSplitter(clampSplitter(splitterLeft + x - horzPosn, windowWidth), windowWidth);
}

std::optional<MainWindowGeometry::Split> MainWindowGeometry::resizing(int splitterLeft, int windowWidth)
{
    const Split now = forSplitter(splitterLeft, windowWidth);
    if (now.previewWidth >= smallestResizedPreview)
        return std::nullopt;
    Split s;
    // With the divider at 500 in a 600 pixel window the preview would be 69 wide, so it starts at
    // 430, the divider moves to 419 and the list becomes 398.
    s.previewLeft = windowWidth - smallestResizedPreview - previewRightGap;
    s.previewWidth = smallestResizedPreview;
    s.splitterLeft = s.previewLeft - splitterWidth - 1;
    s.listWidth = s.splitterLeft - listLeft - 1;
    return s;
}

QString MainWindowGeometry::titleForBook(const QString &displayName)
{
    // The title says so when no book is open (nothing named at all).
    if (displayName.isEmpty())
        return noBookTitle;
    return withoutExtension(displayName);
}

QString MainWindowGeometry::withoutExtension(const QString &displayName)
{
    // A title is one line, turned around by nothing the file's name holds.
    const qsizetype dot = displayName.lastIndexOf(QLatin1Char('.'));
    return ControlCharacters::nameInSentence(dot < 0 ? displayName : displayName.left(dot));
}
