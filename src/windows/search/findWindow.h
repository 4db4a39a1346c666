#pragma once

#include "platform/CommandWindow.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Find dialog: the search text, whether every match is listed at once or the
// matches are opened one at a time, and the fields searched. It edits the search
// settings of the globals (each Include box writes its setting as soon as it changes)
// and starts the search; Find and Don't Find close it. An ordinary document window,
// not modal; at most one exists.
class findWindow : public QWidget, public CommandWindow
{
    Q_OBJECT
public:
    // The open Find dialog; when there is none, a new one filled from the search
    // settings, centred on the screen of the window in front. Callers show it
    // (WindowRegistry::bringToFront).
    static findWindow *sharedInstance();

    ~findWindow() override;

    // --- Controls ---------------------------------------------------------------------
    QLineEdit *searchField() const { return m_searchField; }
    QCheckBox *findAllCheckBox() const { return m_findAll; }
    QPushButton *findButton() const { return m_findButton; }
    QPushButton *dontFind() const { return m_dontFind; }
    QLabel *Label1() const { return m_label1; }
    QGroupBox *GroupBox1() const { return m_group; }
    QCheckBox *IncludeTitleBox() const { return m_title; }
    QCheckBox *IncludeSourceBox() const { return m_source; }
    QCheckBox *IncludeNotesBox() const { return m_notes; }
    QCheckBox *IncludeIngrBox() const { return m_ingredients; }
    QCheckBox *IncludeInstBox() const { return m_instructions; }
    QCheckBox *IncludeNutrBox() const { return m_nutrition; }
    QPushButton *chooseNoneButton() const { return m_chooseNone; }
    QPushButton *chooseAllButton() const { return m_chooseAll; }

    // --- Handlers -----------------------------------------------------------------------
    // Stores the text and the mode and runs the search (a text of blanks counts; only
    // the empty text is refused and stores nothing), then closes.
    void findButton_Action();
    // Stores the text (also an empty one) and the mode without searching, then closes.
    void dontFind_Action();
    void chooseNoneButton_Action();
    void chooseAllButton_Action();

    void Event_Open();
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    findWindow();
    void CreateControls();
    // Stores the dialog's text and mode as the search settings, with the cursor before
    // the first recipe.
    void storeSearch();
    // The six Include boxes in the order Title, Source, Notes, Ingredients,
    // Instructions, Nutrition.
    QList<QCheckBox *> includeBoxes() const;

    QLineEdit *m_searchField = nullptr;
    QCheckBox *m_findAll = nullptr;
    QPushButton *m_findButton = nullptr;
    QPushButton *m_dontFind = nullptr;
    QLabel *m_label1 = nullptr;
    QGroupBox *m_group = nullptr;
    QCheckBox *m_title = nullptr;
    QCheckBox *m_source = nullptr;
    QCheckBox *m_notes = nullptr;
    QCheckBox *m_ingredients = nullptr;
    QCheckBox *m_instructions = nullptr;
    QCheckBox *m_nutrition = nullptr;
    QPushButton *m_chooseNone = nullptr;
    QPushButton *m_chooseAll = nullptr;
};
