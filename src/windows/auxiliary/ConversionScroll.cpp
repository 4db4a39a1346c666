#include "ConversionScroll.h"

#include "ConversionTables.h"

#include "model/AppCore.h"

qint64 ConversionScroll::afterWheel(qint64 offset, qint64 deltaY, qint64 minimum)
{
    return AppCore::pin(offset - deltaY, minimum, 0);
}

qint64 ConversionScroll::afterClick(qint64 offset, qint64 y, qint64 minimum)
{
    return AppCore::pin(offset - y + ConversionTables::firstBaseline, minimum, 0);
}

qint64 ConversionScroll::snapped(qint64 offset)
{
    // Integer division truncates toward zero; offset - 10 is negative for every offset a
    // table can have, so the quotient times 20 is the multiple from offset - 10 to
    // offset + 9.
    const qint64 pitch = ConversionTables::rowPitch;
    return ((offset - pitch / 2) / pitch) * pitch;
}

qint64 ConversionScroll::wheelPixels(const QPoint &pixelDelta, const QPoint &angleDelta, int linesPerNotch)
{
    if (pixelDelta.y() != 0)
        return -qint64(pixelDelta.y());
    return -qint64(angleDelta.y()) * qMax(1, linesPerNotch) * ConversionTables::rowPitch / 120;
}
