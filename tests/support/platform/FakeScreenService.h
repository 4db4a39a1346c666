#pragma once

#include "platform/ScreenService.h"

#include <QPointer>

// Screens laid out by the test. Installs itself while it lives.
class FakeScreenService : public ScreenService
{
    Q_OBJECT
public:
    explicit FakeScreenService(const QList<ScreenInfo> &screens = {});
    ~FakeScreenService() override;

    void setScreens(const QList<ScreenInfo> &screens) { m_screens = screens; }
    QList<ScreenInfo> screens() const override { return m_screens; }
    // The frame a window would get from a window manager; none unless set.
    void setFrameMargins(const QMargins &margins) { m_frame = margins; }
    QMargins frameMargins() const override { return m_frame; }

    // A screen whose top `panel` pixels are taken by a panel (the rest is available).
    static ScreenInfo screen(const QRect &bounds, int panel = 0);

private:
    QList<ScreenInfo> m_screens;
    QMargins m_frame;
    QPointer<ScreenService> m_previous;
};
