#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The question whether to move preparation words out of an ingredient name into the
// preparation field, showing the two parts as proposed. The answer goes back to the
// editor that asked, which alone writes its fields.
class confirmPrepMethodChange : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // Shows the proposal modally over `editor` and answers whether the user chose Change.
    static bool ask(QWidget *editor, const QString &ingredient, const QString &prep);

    explicit confirmPrepMethodChange(QWidget *parent = nullptr);

    QLabel *proposedIngredient() const { return m_proposedIngredient; }
    QLabel *proposedPrepMethod() const { return m_proposedPrepMethod; }
    QPushButton *changeButton() const { return m_changeButton; }
    QPushButton *dontChangeButton() const { return m_dontChangeButton; }

    void changeButton_Action();
    void dontChangeButton_Action();
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

private:
    QLabel *m_proposedIngredient = nullptr;
    QLabel *m_proposedPrepMethod = nullptr;
    QPushButton *m_changeButton = nullptr;
    QPushButton *m_dontChangeButton = nullptr;
};
