/*
 * Holds the speech service in one slot for the whole program, where it can be fetched or replaced,
 * and keeps count of failures for whichever service reports them.
 */
#include "SpeechService.h"

#include "QtSpeechService.h"
#include "SeamSlot.h"

namespace {
SeamSlot<SpeechService, QtSpeechService> &slot()
{
    static SeamSlot<SpeechService, QtSpeechService> s;
    return s;
}
} // namespace

SpeechService *SpeechService::instance()
{
    return slot().get();
}

SpeechService *SpeechService::install(SpeechService *speech)
{
    return slot().install(speech);
}

void SpeechService::reportFailure(Failure failure, const QString &detail)
{
    ++m_failures;
    m_lastFailure = failure;
    m_lastFailureDetail = detail;
    emit failed();
}
