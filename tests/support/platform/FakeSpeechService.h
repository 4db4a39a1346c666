#pragma once

#include "platform/SpeechService.h"

#include <QPointer>
#include <QStringList>

// Records what the program asks to be spoken. Speaking lasts until the test calls
// finishSpeaking(), which empties the queue and sends finished(). Installs itself while
// it lives.
class FakeSpeechService : public SpeechService
{
    Q_OBJECT
public:
    FakeSpeechService();
    ~FakeSpeechService() override;

    // Every phrase ever queued, in order.
    const QStringList &spokenPhrases() const { return m_spoken; }
    // The phrases still waiting or being spoken.
    const QStringList &pendingPhrases() const { return m_pending; }
    int stopCount() const { return m_stops; }
    void finishSpeaking();
    // Speaking fails (by default as where no engine can be started; a playback error as
    // a sound output that refuses a stream): what waits is dropped and finished() and
    // failed() are sent. The next phrase is taken as usual.
    void failSpeaking(Failure failure = Failure::NoEngine, const QString &detail = QString());

    void speak(const QString &text, bool interrupt = false) override;
    void stop() override;
    bool isSpeaking() const override { return !m_pending.isEmpty(); }

private:
    QStringList m_spoken;
    QStringList m_pending;
    int m_stops = 0;
    QPointer<SpeechService> m_previous;
};
