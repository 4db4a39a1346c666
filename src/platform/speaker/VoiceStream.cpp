#include "VoiceStream.h"

#include <cstring>

qint64 VoiceStream::bytesAvailable() const
{
    return 4096 + QIODevice::bytesAvailable();
}

qint64 VoiceStream::append(const QByteArray &samples)
{
    // What was handed out is let go before the new sound joins the rest.
    if (m_waitingFrom > 0) {
        m_waiting.remove(0, m_waitingFrom);
        m_waitingFrom = 0;
    }
    m_waiting.append(samples);
    return m_handedOut + waiting();
}

qint64 VoiceStream::readData(char *data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    // Sound where some waits, silence for the rest: the output always gets all it asks
    // for, so it never runs dry between phrases and its time counts on.
    const qint64 sound = qMin(maxSize, waiting());
    if (sound > 0)
        std::memcpy(data, m_waiting.constData() + m_waitingFrom, size_t(sound));
    m_waitingFrom += sound;
    if (sound < maxSize)
        std::memset(data + sound, 0, size_t(maxSize - sound));
    m_handedOut += maxSize;
    return maxSize;
}
