/*
 * Declares the units window, which fills in what the shared dictionary window leaves open: how the
 * list is loaded, which removal sheet is shown and which menu column applies.
 */
#pragma once

#include "DictionaryWindow.h"

class QLabel;

// The units of measure: singular and plural side by side, either renamed in place,
// with the alternates of the selected unit beside them.
class MeasurementsWindow : public DictionaryWindow
{
    Q_OBJECT
public:
    // Answers the visible window, or else a new one that is already filled and shown.
    static MeasurementsWindow *sharedInstance();
    MeasurementsWindow();

    DictionaryListBox *MeasureListBox() const { return m_list; }
    QToolButton *RemoveMeasureButton() const { return m_removeEntry; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label4() const { return m_label4; }

    void doOpen() override;
    void doDeleteMeasure() { doDeleteEntry(); }

    bool MeasureListBox_CellClick(int row, int column);
    void MeasureListBox_DoubleClick();
    // The column is ignored: both forms are read from the row.
    void MeasureListBox_CellLostFocus(int row, int column);
    void MeasureListBox_Change();
    bool MeasureListBox_ConstructContextualMenu(const QPoint &at);
    bool MeasureListBox_ContextualMenuAction(const QString &itemText);
    void RemoveMeasureButton_Action() { doDeleteMeasure(); }

    // Set when a removal sheet is made, and not cleared here if the request is cancelled.
    QString measurementToDelete;
    qint64 measurementNumToDelete = 0;
    // A list row; -1 until a unit is first selected.
    qint64 selectedMeasure = -1;

protected:
    ConfirmDeleteSheet *makeRemovalSheet(int listRow) override;
    DictionaryMenuStates::Column menuColumn() const override { return DictionaryMenuStates::Column::Units; }

private:
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label4 = nullptr;
};
