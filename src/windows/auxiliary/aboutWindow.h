#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

// "About Cardovelle": the program's name, release, platform and version centred over the
// about backdrop, shown as a sheet on the main window. OK (or Return) closes it; a click
// on the text opens the makers' web site and keeps it open. No button answers Escape.
class aboutWindow : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // The open about window, else a new one.
    static aboutWindow *sharedInstance();

    QLabel *aboutText() const { return m_aboutText; }
    QPushButton *closeAboutButton() const { return m_closeAboutButton; }

    void aboutText_MouseDown();
    void closeAboutButton_Action();

    // The menus as the main window under the sheet allows them.
    void enableMenuItems() override;

protected:
    // No button answers Escape; closing the window otherwise (Quit, opening another
    // book) still closes it.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    aboutWindow();

    QLabel *m_aboutText;
    QPushButton *m_closeAboutButton;
};
