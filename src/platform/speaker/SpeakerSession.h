#pragma once

#include "EngineAccount.h"
#include "SilenceSource.h"
#include "SoundProgress.h"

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

    // What the engine tells of the phrase on its logging category, from any thread.
    void engineTold(const QString &message);

private:
    void readInput();
    void speakNext();
    void engineChanged(int state);
    void engineFailed(bool playback, const QString &text);
    // The engine said it was ready after speaking: the phrase is done, the server went,
    // or (after a pause) the engine may speak on, looked at again at the next tick.
    void judgeReady();
    void phraseDone();
    // A phrase the sound output refused is said again, at once or once a paused server
    // plays on.
    void sayAgainAfterRefusal(const QString &text);
    void send(const QByteArray &message);
    [[noreturn]] void fail(SpeakerProtocol::Failure failure, const QString &detail);
    // Opens the sound output that watches the speech for the speaker's life; says why
    // the sound output cannot take one, or nothing when it can.
    QString watchSoundOutput();
    static QString noServer();
    // Says "alive" while the sound server plays or pauses within its bound: a server
    // that hangs leaves the engine waiting with this process well, and is told by the
    // silence that follows (the program lets a speaker go that stays silent past its
    // bound).
    void tellAlive();
    // Looks at how far the server has taken the watch's sound, and answers how it is.
    SoundProgress::Server lookAtServer();
    bool watchFailed() const;
    bool serverAnswers() const;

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
    QString m_watchProblem; // why no watch could be opened, told at the first phrase
    SoundProgress m_progress;
    EngineAccount m_account;
    QTimer m_stillPlaying; // looks again once what the engine's output holds has played
    QElapsedTimer m_clock;
    bool m_busy = false;
    bool m_readyInDoubt = false; // the engine said ready in a pause; it may speak on
    bool m_waitingForServer = false; // a refused phrase waits for a paused server
    bool m_sawSpeaking = false; // the engine has begun the phrase, or its latest try
    bool m_toldSpeaking = false;
};
