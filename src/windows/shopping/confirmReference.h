#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

// "Ingredient Reference": asks whether a recipe used as an ingredient goes along too.
// The caller sets the question and both captions, runs it modally and reads the answer
// from the global includeReference (the default button sets it, the cancel button
// clears it).
class confirmReference : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    confirmReference();

    QLabel *confirmText() const { return m_confirmText; }
    QPushButton *actionButton() const { return m_actionButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void reject() override;

private:
    QLabel *m_confirmText;
    QPushButton *m_actionButton;
    QPushButton *m_cancelButton;
};
