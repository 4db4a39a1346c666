/*
 * Declares the dictionary window for preparation methods as a thin layer over DictionaryWindow,
 * which supplies the list and the remove button returned here. The delete command and the button's
 * action share one path into the base's doDeleteEntry(), and a change in the list leads to
 * updateRemoveButton().
 */
#pragma once

#include "DictionaryWindow.h"

class QLabel;

// The preparation methods: one list, renamed in place; no alternates.
class PreparationsWindow : public DictionaryWindow
{
    Q_OBJECT
public:
    static PreparationsWindow *sharedInstance();
    PreparationsWindow();

    DictionaryListBox *PreparationsListBox() const { return m_list; }
    QToolButton *RemovePreparationButton() const { return m_removeEntry; }
    QLabel *Label1() const { return m_label1; }

    void doOpen() override;
    void doDeletePreparation() { doDeleteEntry(); }
    void updateRemoveButton();

    bool PreparationsListBox_CellClick(int row, int column);
    void PreparationsListBox_DoubleClick();
    void PreparationsListBox_CellLostFocus(int row, int column);
    void PreparationsListBox_Change() { updateRemoveButton(); }
    bool PreparationsListBox_ConstructContextualMenu(const QPoint &at);
    bool PreparationsListBox_ContextualMenuAction(const QString &itemText);
    void RemovePreparationButton_Action() { doDeletePreparation(); }

    QString prepToDelete;
    qint64 prepNumToDelete = 0;

protected:
    ConfirmDeleteSheet *makeRemovalSheet(int listRow) override;
    DictionaryMenuStates::Column menuColumn() const override { return DictionaryMenuStates::Column::Preparations; }

private:
    // Null until it is assigned, and Label1() hands it out as it stands, so a caller must not use
    // it before then.
    QLabel *m_label1 = nullptr;
};
