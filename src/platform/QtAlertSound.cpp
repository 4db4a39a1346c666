/*
 * Sounds the desktop's own alert through QApplication and keeps no state.
 */
#include "QtAlertSound.h"

#include <QApplication>

void QtAlertSound::beep()
{
    QApplication::beep();
}
