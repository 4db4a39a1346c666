#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The sheet that asks before the selected recipes are deleted. It belongs to the main
// window or the recipe index, and what it deletes is what is selected in that window
// when Delete is pressed, whatever window stands in front by then.
class confirmDelete : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // `parent` is the window the sheet is shown within.
    explicit confirmDelete(QWidget *parent);

    QPushButton *dontDeleteButton() const { return m_dontDelete; }
    QPushButton *deleteButton() const { return m_delete; }
    QLabel *Label1() const { return m_label; }

    void dontDeleteButton_Action();
    void deleteButton_Action();

    // Everything but the two lists of rated and untried recipes is off while the
    // sheet is in front.
    void enableMenuItems() override;

    static QString questionText();
    // The items the sheet switches on; every other item it manages goes off.
    static const QStringList &itemsTurnedOn();
    static const QStringList &itemsTurnedOff();

private:
    QPushButton *m_dontDelete = nullptr;
    QPushButton *m_delete = nullptr;
    QLabel *m_label = nullptr;
};
