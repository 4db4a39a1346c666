#pragma once

#include "platform/CommandWindow.h"
#include "windows/dictionaries/TypeAheadSearch.h"

#include <QDialog>

class MainCanvas;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecipeListBox;

// The recipe chooser "Select a Recipe": the recipes of the open book, narrowed by a
// course and by search words, from which the user picks one or more. It answers through
// the hand-back globals: the picked titles in addListRecipes from slot 0 (the first empty
// slot ends them) and, when its quantity field is shown, addListRecipeQty.
//
// The caller sets addListRecipeQty (0: recipes only; above 0: a quantity too), shows the
// chooser modally with showModal(), and reads the globals once it returns.
//
// The rows are the main window's: two lines, title over source, while sources are shown.
// Letters and digits typed in the list select the first recipe that does not sort
// before them; typed in the search field they only search.
class recipeSelectWind : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // The open chooser, else a new one over `parent`.
    static recipeSelectWind *instance(QWidget *parent = nullptr);

    explicit recipeSelectWind(QWidget *parent = nullptr);

    // Shows the chooser modally (through the prompt service, so tests can answer it) and
    // lets go of it when it has closed.
    void showModal();

    RecipeListBox *recipeSelectField() const { return m_list; }
    QComboBox *filterMenu() const { return m_filterMenu; }
    QLineEdit *theSelectSearchField() const { return m_searchField; }
    MainCanvas *searchCanvas1() const { return m_searchCanvas; }
    MainCanvas *cancelSelectSearchCanvas() const { return m_cancelSearchCanvas; }
    QLabel *selectQtyLabel() const { return m_qtyLabel; }
    QLineEdit *selectQtyField() const { return m_qtyField; }
    QPushButton *selectAddButton() const { return m_addButton; }
    QPushButton *selectCancelButton() const { return m_cancelButton; }

    void Event_Open();
    void recipeSelectField_Change();
    void recipeSelectField_DoubleClick();
    void selectAddButton_Action();
    void selectCancelButton_Action();
    void filterMenu_Change();
    void theSelectSearchField_TextChange();
    bool cancelSelectSearchCanvas_MouseDown();
    // Type-ahead in the list; never marks the key handled.
    bool Event_KeyDown(const QString &key);
    void Event_EnableMenuItems();

    QString entryString() const { return m_typeAhead.entryString(); }
    qint64 lastKeyTime() const { return m_typeAhead.lastKeyTime(); }

    // CommandWindow
    void enableMenuItems() override { Event_EnableMenuItems(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refill();

    RecipeListBox *m_list = nullptr;
    QComboBox *m_filterMenu = nullptr;
    QLineEdit *m_searchField = nullptr;
    MainCanvas *m_searchCanvas = nullptr;
    MainCanvas *m_cancelSearchCanvas = nullptr;
    TypeAheadSearch m_typeAhead;
    QLabel *m_qtyLabel = nullptr;
    QLineEdit *m_qtyField = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
