/*
 * Keeps the program's one alert sound in a function-local static slot, which instance() and
 * install() share.
 */
#include "AlertSound.h"

#include "QtAlertSound.h"
#include "SeamSlot.h"

namespace {
SeamSlot<AlertSound, QtAlertSound> &slot()
{
    static SeamSlot<AlertSound, QtAlertSound> s;
    return s;
}
} // namespace

AlertSound *AlertSound::instance()
{
    return slot().get();
}

AlertSound *AlertSound::install(AlertSound *sound)
{
    return slot().install(sound);
}
