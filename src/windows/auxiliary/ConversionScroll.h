#pragma once

#include <QPoint>
#include <QtGlobal>

// The arithmetic by which the conversion window moves a table: the wheel, a click, and
// the snap that settles the table so one row sits in the centre band. Offsets are in
// pixels, never positive, down to the table's minimum (minus 20 times its last row).
class ConversionScroll
{
public:
    // Half a second at rest before a table snaps.
    static constexpr qint64 snapDelayTicks = 30;

    // A wheel turn of deltaY pixels (positive towards the user) moves the rows up.
    static qint64 afterWheel(qint64 offset, qint64 deltaY, qint64 minimum);
    // A press at y brings the point pressed to the baseline of the row at rest (67).
    static qint64 afterClick(qint64 offset, qint64 y, qint64 minimum);
    // The offset rounded to the nearest multiple of 20, the halfway ones going lower.
    static qint64 snapped(qint64 offset);
    // Whether the table has rested long enough since its last move to snap.
    static bool snapDue(qint64 nowTicks, qint64 lastMoveTicks) { return nowTicks - lastMoveTicks > snapDelayTicks; }

    // Qt's wheel report as pixels towards the user: the pixels a touchpad gives, else a
    // mouse's eighths of a degree (120 a notch), a notch moving the table as many rows as
    // the desktop scrolls lines, as in every list of the program.
    static qint64 wheelPixels(const QPoint &pixelDelta, const QPoint &angleDelta, int linesPerNotch);
};
