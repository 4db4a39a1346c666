/*
 * An AlertSound that plays through Qt, for programs with a QApplication.
 */
#pragma once

#include "AlertSound.h"

class QtAlertSound : public AlertSound
{
    Q_OBJECT
public:
    QtAlertSound() = default;

    void beep() override;
};
