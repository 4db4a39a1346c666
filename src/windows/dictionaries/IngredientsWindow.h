#pragma once

#include "DictionaryWindow.h"

class QLabel;

// The ingredient dictionary: every named ingredient sorted by name, renamed in place,
// with the alternates of the selected one beside it.
class IngredientsWindow : public DictionaryWindow
{
    Q_OBJECT
public:
    // The open window, else a new one (filled and shown).
    static IngredientsWindow *sharedInstance();
    IngredientsWindow();

    DictionaryListBox *ingredientListBox() const { return m_list; }
    QToolButton *RemoveIngredientButton() const { return m_removeEntry; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }

    void doOpen() override;
    void doDeleteIngredient() { doDeleteEntry(); }

    bool ingredientListBox_CellClick(int row, int column);
    void ingredientListBox_DoubleClick();
    void ingredientListBox_CellLostFocus(int row, int column);
    void ingredientListBox_Change();
    bool ingredientListBox_ConstructContextualMenu(const QPoint &at);
    bool ingredientListBox_ContextualMenuAction(const QString &itemText);
    void RemoveIngredientButton_Action() { doDeleteIngredient(); }

    // What the last removal request named.
    QString ingredientToDelete;
    qint64 ingredientNumToDelete = 0;
    qint64 selectedIngredient = 0;

protected:
    ConfirmDeleteSheet *makeRemovalSheet(int listRow) override;
    DictionaryMenuStates::Column menuColumn() const override { return DictionaryMenuStates::Column::Ingredients; }

private:
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
};
