#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The sheet that asks, for a large photo being added, whether to scale it down.
class pictureSizeWindow : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    explicit pictureSizeWindow(QWidget *editor = nullptr);

    // The answer: false until "Scale Photo" is pressed.
    bool scaleImage = false;

    // Shows the question as a sheet of the editor, waits, and answers scaleImage.
    bool scalePhoto(QWidget *editor);

    QLabel *confirmText1() const { return m_confirmText1; }
    QPushButton *scaleButton() const { return m_scaleButton; }
    QPushButton *dontScaleButton() const { return m_dontScaleButton; }

    void scaleButton_Action();
    void dontScaleButton_Action();
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

    // Asks once with a new prompt over `editor`, which is closed afterwards.
    static bool ask(QWidget *editor);

private:
    QLabel *m_confirmText1 = nullptr;
    QPushButton *m_scaleButton = nullptr;
    QPushButton *m_dontScaleButton = nullptr;
};
