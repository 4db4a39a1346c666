#pragma once

#include <QObject>
#include <QString>

// Reads text aloud. Phrases are spoken one after another in the order given.
class SpeechService : public QObject
{
    Q_OBJECT
public:
    static SpeechService *instance();
    static SpeechService *install(SpeechService *speech);

    // Why speaking failed.
    enum class Failure {
        NoEngine, // no speech engine with a voice could be started on this computer
        Playback, // an engine spoke, but the sound output refused it (no device, a stream error)
        Engine,   // the engine stopped with another error of its own
        NoAnswer, // the speech stopped answering (a sound server that hangs)
        Lost,     // the speech ended while it spoke (a sound server that went mid-phrase)
        Ended,    // the speech was ended from outside while it spoke, the sound server still there
    };

    // Queues the phrase; with interrupt, whatever is being spoken or waits is dropped first.
    virtual void speak(const QString &text, bool interrupt = false) = 0;
    // Stops at once and drops the phrases still waiting.
    virtual void stop() = 0;
    // True from the first phrase queued until the last has been spoken or stop() is called.
    virtual bool isSpeaking() const = 0;

    // How often speaking has failed with this service so far.
    int failures() const { return m_failures; }
    // The last failure, and what the engine or the sound output said of it (may be empty).
    Failure lastFailure() const { return m_lastFailure; }
    QString lastFailureDetail() const { return m_lastFailureDetail; }

signals:
    // The last queued phrase has been spoken (not sent after stop()), or dropped because
    // speaking failed.
    void finished();
    // Speaking failed and the phrases waiting were dropped. Sent after failures(),
    // lastFailure() and lastFailureDetail() have taken it in. A failure ends what was
    // asked then, not speech for good: the next phrase is tried afresh.
    void failed();

protected:
    using QObject::QObject;
    void reportFailure(Failure failure, const QString &detail = QString());

private:
    int m_failures = 0;
    Failure m_lastFailure = Failure::NoEngine;
    QString m_lastFailureDetail;
};
