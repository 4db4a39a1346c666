/*
 * Reports the screens and frame margins a test sets.
 */
#include "FakeScreenService.h"

FakeScreenService::FakeScreenService(const QList<ScreenInfo> &screens)
    : m_screens(screens)
    , m_previous(ScreenService::install(this))
{
}

FakeScreenService::~FakeScreenService()
{
    if (ScreenService::instance() == this)
        ScreenService::install(m_previous);
}

ScreenInfo FakeScreenService::screen(const QRect &bounds, int panel)
{
    // Only the top edge moves: 800x600 at 0,0 with a panel of 30 leaves 800x570 at 0,30.
    return ScreenInfo{bounds, bounds.adjusted(0, panel, 0, 0)};
}
