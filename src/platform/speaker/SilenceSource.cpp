/*
 * Fills each read completely with zero bytes, so the stream never runs out.
 */
#include "SilenceSource.h"

#include <cstring>

qint64 SilenceSource::bytesAvailable() const
{
    return 4096 + QIODevice::bytesAvailable();
}

qint64 SilenceSource::readData(char *data, qint64 maxSize)
{
    std::memset(data, 0, size_t(maxSize));
    return maxSize;
}
