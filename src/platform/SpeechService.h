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

    // Queues the phrase; with interrupt, whatever is being spoken or waits is dropped first.
    virtual void speak(const QString &text, bool interrupt = false) = 0;
    // Stops at once and drops the phrases still waiting.
    virtual void stop() = 0;
    // True from the first phrase queued until the last has been spoken or stop() is called.
    virtual bool isSpeaking() const = 0;

    // How often speaking has failed with this service so far.
    int failures() const { return m_failures; }

signals:
    // The last queued phrase has been spoken (not sent after stop()), or dropped because
    // speaking failed.
    void finished();
    // Nothing can be spoken on this computer (no speech engine, no voice, or no sound
    // output): the phrases were dropped. Sent after failures() has counted it.
    void failed();

protected:
    using QObject::QObject;
    void reportFailure();

private:
    int m_failures = 0;
};
