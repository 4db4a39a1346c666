#pragma once

#include "ProcessorWait.h"
#include "SpeechService.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QProcess;

// Speaks through a process of its own, cardovelle-speaker, which owns the speech engine
// and the sound output. Their calls may wait on the sound server for as long as it hangs,
// and the engine ends its process when the server goes mid-phrase: neither may reach the
// program, so nothing here waits on that process. A phrase is handed over on its standard
// input and answered on its standard output; a speaker that ends, or owes an answer and
// gives none within its bound, is let go and the cook told once. The next phrase starts a
// fresh speaker.
//
// A speaker is started for a reading and ends with it: the engine and its voice hold
// more memory than the rest of the program, for nothing once the last phrase is heard.
// What the speaker's libraries write on its standard error is theirs, not the cook's:
// what matters reaches the cook as a message in the program's own words.
//
// QTextToSpeech can only say one text and stop, so the queue is ours: the next phrase is
// handed over when the speaker has spoken the one before.
class QtSpeechService : public SpeechService
{
    Q_OBJECT
public:
    // Speaks through cardovelle-speaker, beside the program or where it is installed.
    QtSpeechService();
    // Speaks through that program (tests hand it a stand-in).
    QtSpeechService(const QString &program, const QStringList &arguments);
    ~QtSpeechService() override;

    void speak(const QString &text, bool interrupt = false) override;
    void stop() override;
    bool isSpeaking() const override;

    qsizetype waitingPhrases() const { return m_queue.size(); }
    // The speaker now running, 0 for none.
    qint64 speakerProcessId() const;

    // How long a speaker just started may take to be ready, and how long one that owes
    // an answer (a phrase handed over, or one being spoken) may stay silent; it says it
    // is alive five times a second while it speaks, through a sound server that pauses
    // within its bound, and falls silent once the server has been silent past it. In
    // milliseconds of the time the speaker could run: a busy machine (another program
    // starting, processes that keep every processor busy) holds a speaker back, for
    // seconds at times, and that time is not the speaker's silence (ProcessorWait). A
    // silence held back past heldBackMost is told all the same: a speaker stuck in a loop
    // on a busy machine waits for processors too.
    static constexpr int startBound = 6000;
    static constexpr int answerBound = 3000;
    static constexpr int heldBackMost = 30000;
    // How long a phrase may take to be spoken at most, from its length: several times
    // what the slowest voice takes.
    static int phraseBound(const QString &text);

    // cardovelle-speaker beside the program (the build), else where it is installed;
    // empty when it is in neither place.
    static QString installedSpeaker();

private:
    void feedNext();
    bool startSpeaker();
    void letSpeakerGo();
    void readAnswers();
    void speakerEnded();
    // Whether the speaker was ended by a signal sent to end it (not one of its own faults).
    static bool endedBySomeone(const QProcess &speaker);
    // A bound counted from now, and one that has run out: whether the speaker owes more
    // time than it had, the time the machine held it back not counted.
    void awaitAnswer(int bound);
    void startPhraseBound(const QString &phrase);
    void answerOverdue();
    void phraseOverdue();
    bool stillOwed(QTimer &timer, qint64 heldBefore, const QElapsedTimer &since, int bound);
    // Takes what the speaker wrote that this program, held back itself, has not read yet.
    void readWaitingAnswers();
    void noAnswer();
    void phraseEnded();
    void fail(Failure failure, const QString &detail);
    void tellFailureSoon(Failure failure, const QString &detail);

    QString m_program;
    QStringList m_arguments;
    QPointer<QProcess> m_speaker;
    QString m_speakerOutput; // the sound server's socket as the speaker found it
    bool m_speakerReady = false;
    QStringList m_queue;
    bool m_phraseOut = false; // a phrase was handed over and is not done
    bool m_failureWaiting = false; // a failure nothing was handed over for is about to be told
    QTimer m_answerTimer;
    QTimer m_phraseTimer;
    int m_answerBound = 0; // the bound m_answerTimer counts
    int m_phraseBound = 0;
    QElapsedTimer m_answerSince; // when each began counting
    QElapsedTimer m_phraseSince;
    qint64 m_answerHeldBefore = 0; // the speaker's time held back then
    qint64 m_phraseHeldBefore = 0;
    ProcessorWait m_heldBack; // the speaker at work
    QTimer m_lookTimer;       // looks at it while it owes an answer
};
