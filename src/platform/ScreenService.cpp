/*
 * Hands out the screen service in use, making the real one on first request unless a replacement
 * is installed.
 */
#include "ScreenService.h"

#include "QtScreenService.h"
#include "SeamSlot.h"

namespace {
SeamSlot<ScreenService, QtScreenService> &slot()
{
    static SeamSlot<ScreenService, QtScreenService> s;
    return s;
}
} // namespace

ScreenService *ScreenService::instance()
{
    return slot().get();
}

ScreenService *ScreenService::install(ScreenService *screens)
{
    return slot().install(screens);
}
