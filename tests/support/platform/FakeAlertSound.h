#pragma once

#include "platform/AlertSound.h"

#include <QPointer>

// Counts the beeps instead of sounding them. Installs itself while it lives.
class FakeAlertSound : public AlertSound
{
    Q_OBJECT
public:
    FakeAlertSound();
    ~FakeAlertSound() override;

    int beeps() const { return m_beeps; }
    void reset() { m_beeps = 0; }

    void beep() override { ++m_beeps; }

private:
    int m_beeps = 0;
    QPointer<AlertSound> m_previous;
};
