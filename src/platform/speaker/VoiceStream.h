#pragma once

#include <QByteArray>
#include <QIODevice>

// The one stream the speaker plays for its whole life: the phrases' sound, each appended
// as it is made, and silence whenever none waits. A sound output opened once, as the
// speaker starts, pulls from it; so nothing is opened on the sound server while a phrase
// is spoken, and how far the server has taken the stream shows both whether it plays on
// and how much of each phrase has been heard.
//
// A machine or a server that holds the output back delays the stream and drops nothing
// from it: each sample is handed out once, in order.
class VoiceStream : public QIODevice
{
    Q_OBJECT
public:
    using QIODevice::QIODevice;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

    // Appends a phrase's samples behind what waits; answers where in the stream (in
    // bytes from its start) the phrase ends.
    qint64 append(const QByteArray &samples);
    // How many bytes have been handed out, silence included.
    qint64 handedOut() const { return m_handedOut; }
    // How many bytes of appended sound wait to be handed out.
    qint64 waiting() const { return m_waiting.size() - m_waitingFrom; }

    // Whether a phrase that ends at `phraseEnd` has been heard, the output having taken
    // `takenBytes` of the stream: once it has taken its buffer's worth past the end, for
    // what it has taken may only have reached the server, still to play.
    static bool heard(qint64 phraseEnd, qint64 takenBytes, qint64 outputBuffer)
    {
        return takenBytes >= phraseEnd + outputBuffer;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_waiting;
    qint64 m_waitingFrom = 0; // how much of m_waiting has been handed out
    qint64 m_handedOut = 0;
};
