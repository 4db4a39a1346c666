#pragma once

#include "FliteVoice.h"
#include "SoundProgress.h"
#include "VoiceStream.h"

#include "platform/SpeakerProtocol.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <memory>

class QAudioSink;
class QSocketNotifier;

// The speaking process's one job: phrases arrive on its standard input, are spoken one
// after another, and each is answered on its standard output (SpeakerProtocol). It owns
// the voice and the sound output, whose calls may wait on the sound server for as long
// as the server hangs, or end the process when the server goes mid-phrase: here that
// costs only this process, which the program replaces. After a failure it ends.
//
// The voice makes a phrase's whole sound on a thread of its own; the sound joins the one
// stream the output plays (VoiceStream), and the phrase is done once the server has
// taken the stream past its end. A machine or a server that holds any of this back
// delays the voice and loses none of it: nothing is said twice and nothing cut short.
class SpeakerSession : public QObject
{
    Q_OBJECT
public:
    explicit SpeakerSession(QObject *parent = nullptr);
    ~SpeakerSession() override;

    // Opens the voice and the sound output and says "ready", or says why it could not
    // and ends.
    void start();

private:
    void readInput();
    void speakNext();
    // The voice has made the phrase's sound (on its thread).
    void soundMade(const FliteVoice::Made &made);
    // Looks whether the server has played the phrase to its end, or has gone.
    void listen();
    void phraseDone();
    void send(const QByteArray &message);
    [[noreturn]] void fail(SpeakerProtocol::Failure failure, const QString &detail);
    // Opens the sound output for the speaker's life; says why the sound output cannot
    // take one, or nothing when it can.
    QString openSoundOutput(int sampleRate);
    static QString noServer();
    // Says "alive" while the sound server plays or pauses within its bound: a server
    // that hangs leaves the output waiting with this process well, and is told by the
    // silence that follows (the program lets a speaker go that stays silent past its
    // bound).
    void tellAlive();
    // Looks at how far the server has taken the stream, and answers how it is.
    SoundProgress::Server lookAtServer();
    bool outputFailed() const;
    bool serverAnswers() const;

    FliteVoice m_voice;
    // The voice's thread and the object that lives there.
    QThread m_voiceThread;
    QObject *m_voiceWorker = nullptr;
    QSocketNotifier *m_input = nullptr;
    QByteArray m_buffer;
    QStringList m_waiting;
    QString m_phrase; // the one being spoken
    qint64 m_phraseEnd = -1; // where its sound ends in the stream; -1 while it is made
    QTimer m_alive;
    QTimer m_listen;
    VoiceStream m_stream;
    std::unique_ptr<QAudioSink> m_output;
    QString m_outputProblem; // why no output could be opened, told at the first phrase
    SoundProgress m_progress;
    QElapsedTimer m_clock;
    bool m_busy = false;
};
