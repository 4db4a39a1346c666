#pragma once

#include "platform/CommandWindow.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// A small launcher offering the program's main activities as six buttons. It stands in
// for the main window: opening it hides the main window, and View All Recipes shows the
// main window again and closes it. An ordinary document window; at most one exists.
class shortcutsWindow : public QWidget, public CommandWindow
{
    Q_OBJECT
public:
    // The open shortcuts window; when there is none, a new one, shown at once. Callers
    // show it again (WindowRegistry::bringToFront) to bring it forward.
    static shortcutsWindow *instance();
    // Start-up's first window: the shortcuts in front of the main window, which stays
    // visible behind them on the book just opened. Asked for later, the shortcuts take
    // the main window's place instead (instance()).
    static shortcutsWindow *showInFrontOfMainWindow();

    ~shortcutsWindow() override;

    QPushButton *shortcutQuitButton() const { return m_quitButton; }
    QLabel *Label1() const { return m_label1; }
    QPushButton *findARecipeButton() const { return m_findButton; }
    QPushButton *addARecipeButton() const { return m_addButton; }
    QPushButton *viewAllRecipesButton() const { return m_viewAllButton; }
    QPushButton *importRecipesButton() const { return m_importButton; }
    QPushButton *manageMenusButton1() const { return m_menusButton; }

    void shortcutQuitButton_Action();
    void findARecipeButton_Action();
    void addARecipeButton_Action();
    void viewAllRecipesButton_Action();
    void importRecipesButton_Action();
    void manageMenusButton1_Action();

    void Event_Open();
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit shortcutsWindow(QWidget *parent = nullptr);
    static shortcutsWindow *open(bool hideMainWindow);
    void Layout();
    void CreateControls();

    QPushButton *m_quitButton = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_findButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_viewAllButton = nullptr;
    QPushButton *m_importButton = nullptr;
    QPushButton *m_menusButton = nullptr;
    bool m_hidesMainWindow = true;
    QPointer<QWidget> m_mainControl; // the main window's control that had the keys when hidden
};
