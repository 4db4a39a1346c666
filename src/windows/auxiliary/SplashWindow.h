#pragma once

#include <QWidget>

// The picture shown while the program starts: 550 by 300, no controls and no title
// bar, centred on the main screen. Start-up shows it and closes it.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    SplashWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
};
