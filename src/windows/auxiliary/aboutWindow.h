#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

// "About Cardovelle": the program's name, release, platform and version over the about
// backdrop. OK closes it; a click on the text opens the makers' web site.
class aboutWindow : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // The open about window, else a new one.
    static aboutWindow *sharedInstance();

    QLabel *aboutText() const { return m_aboutText; }
    QPushButton *closeAboutButton() const { return m_closeAboutButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    aboutWindow();

    QLabel *m_aboutText;
    QPushButton *m_closeAboutButton;
};
