#pragma once

#include "PreferencesRules.h"

#include "platform/CommandWindow.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Cardovelle Preferences": the window backdrop, the screen and printer point sizes, the
// source shown with recipe names, the window opened at start-up and the update check.
// Changes live in the controls until OK stores them in the preferences in memory (the
// next save writes the file); Cancel drops them. A movable modal dialog that exists once.
class PreferencesWindow : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // The open preferences window, else a new one, shown and loaded from the preferences.
    static PreferencesWindow *sharedInstance();
    // Registers the shared instance with the application, for Edit > Preferences.
    static void installFactory();

    QCheckBox *useColorWindows() const { return m_useColorWindows; }
    QComboBox *screenSizePopup() const { return m_screenSizePopup; }
    QComboBox *printerSizePopup() const { return m_printerSizePopup; }
    QRadioButton *radioIncludeSource() const { return m_radioIncludeSource; }
    QRadioButton *radioExcludeSource() const { return m_radioExcludeSource; }
    QRadioButton *radioStartNormal() const { return m_radioStartNormal; }
    QRadioButton *radioStartShortcut() const { return m_radioStartShortcut; }
    QCheckBox *check4UpdatesCheckBox() const { return m_check4Updates; }
    QPushButton *prefsOKButton() const { return m_okButton; }
    QPushButton *prefsCancelButton() const { return m_cancelButton; }

    // showSource as the window found it.
    bool originalShowSource = true;
    // Set by the user's toggle of the update box; only then does OK write the next-check day.
    bool check4UpdatesChanged = false;

    void prefsOKButton_Action();
    void prefsCancelButton_Action();

    // The controls' states, as OK would store them.
    PreferencesRules::Choices choices() const;

private:
    PreferencesWindow();
    void Event_Open();

    QCheckBox *m_useColorWindows = nullptr;
    QComboBox *m_screenSizePopup = nullptr;
    QComboBox *m_printerSizePopup = nullptr;
    QRadioButton *m_radioIncludeSource = nullptr;
    QRadioButton *m_radioExcludeSource = nullptr;
    QRadioButton *m_radioStartNormal = nullptr;
    QRadioButton *m_radioStartShortcut = nullptr;
    QCheckBox *m_check4Updates = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_screenSizeChosen = false;
    bool m_printerSizeChosen = false;
};
