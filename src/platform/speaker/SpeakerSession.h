#pragma once

#include "SilenceSource.h"

#include "platform/SpeakerProtocol.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class QAudioSink;
class QSocketNotifier;
class QTextToSpeech;

// The speaking process's one job: phrases arrive on its standard input, are spoken one
// after another, and each is answered on its standard output (SpeakerProtocol). It owns
// the speech engine and the sound output, whose calls may wait on the sound server for
// as long as the server hangs, or end the process when the server goes mid-phrase: here
// that costs only this process, which the program replaces. After a failure it ends.
class SpeakerSession : public QObject
{
    Q_OBJECT
public:
    explicit SpeakerSession(QObject *parent = nullptr);
    ~SpeakerSession() override;

    // Makes the engine and says "ready", or says why it could not and ends.
    void start();

private:
    void readInput();
    void speakNext();
    void engineChanged(int state);
    void engineFailed(bool playback, const QString &text);
    void send(const QByteArray &message);
    [[noreturn]] void fail(SpeakerProtocol::Failure failure, const QString &detail);
    // Opens the sound output that watches the phrase about to be spoken; says why the
    // sound output cannot take one now, or nothing when it can.
    QString watchSoundOutput();
    // Says "alive" while the sound server takes sound: a server that hangs leaves the
    // engine waiting with this process well, and is told by the silence that follows
    // (the program lets a speaker go that stays silent past its bound).
    void tellAlive();
    // Whether the sound server has gone on taking the watch's sound: the last take is
    // no older than the longest pause a server that plays on makes.
    bool serverTakesSound();

    QTextToSpeech *m_engine = nullptr;
    QSocketNotifier *m_input = nullptr;
    QByteArray m_buffer;
    QStringList m_waiting;
    QString m_phrase; // the one being spoken
    int m_refusals = 0; // how often the engine has refused it (RefusedPhrase)
    QTimer m_alive;
    // A stream of silence beside the engine's: how much of it the server has taken
    // shows whether it goes on playing.
    SilenceSource m_silence;
    std::unique_ptr<QAudioSink> m_watch;
    qint64 m_taken = 0;
    QElapsedTimer m_sinceTaken; // since the server last took some of it
    bool m_busy = false;
    bool m_sawSpeaking = false; // the engine has begun the phrase, or its latest try
    bool m_toldSpeaking = false;
};
