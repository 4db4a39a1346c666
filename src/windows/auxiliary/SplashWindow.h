#pragma once

#include <QWidget>

// The picture shown while the program starts: 550 by 300, no controls and no title
// bar, centred on the main screen. Start-up shows it and closes it; the user cannot.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    // The open splash window, else a new one (not yet shown).
    static SplashWindow *sharedInstance();

    SplashWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
};
