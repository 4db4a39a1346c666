#pragma once

#include <QIODevice>

// An endless stream of silence, for a sound output that only shows whether the sound
// server is taking sound: it plays nothing anyone hears.
class SilenceSource : public QIODevice
{
    Q_OBJECT
public:
    using QIODevice::QIODevice;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }
};
