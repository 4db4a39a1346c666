/*
 * Takes the place of the installed alert sound and puts the previous one back when destroyed.
 */
#include "FakeAlertSound.h"

FakeAlertSound::FakeAlertSound()
    : m_previous(AlertSound::install(this))
{
}

FakeAlertSound::~FakeAlertSound()
{
    if (AlertSound::instance() == this)
        AlertSound::install(m_previous);
}
