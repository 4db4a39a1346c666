/*
 * Both static functions go through one process-wide slot, so they act on the same clipboard.
 */
#include "ClipboardService.h"

#include "QtClipboardService.h"
#include "SeamSlot.h"

namespace {
SeamSlot<ClipboardService, QtClipboardService> &slot()
{
    // Built on first use, so static initialisation order does not matter.
    static SeamSlot<ClipboardService, QtClipboardService> s;
    return s;
}
} // namespace

ClipboardService *ClipboardService::instance()
{
    return slot().get();
}

ClipboardService *ClipboardService::install(ClipboardService *clipboard)
{
    return slot().install(clipboard);
}
