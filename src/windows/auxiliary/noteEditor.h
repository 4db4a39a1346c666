#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Ingredient Notes": the notes of one entry of the ingredients dictionary, shared by
// every recipe line that refers to it. The recipe editor opens it for the selected line;
// OK stores the text in the dictionary and has every open window refreshed, Cancel and
// the close box drop it.
class noteEditor : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // The open notes editor, else a new one over `parent`.
    static noteEditor *sharedInstance(QWidget *parent = nullptr);
    // Hands the editor's notes command to this dialog.
    static void installHandOver();

    // The dictionary row being edited; -1 before one is given.
    qint64 localIngredientNumber = -1;

    QPushButton *OKbutton() const { return m_okButton; }
    QPushButton *CancelButton() const { return m_cancelButton; }
    QPlainTextEdit *noteField() const { return m_noteField; }
    QLabel *captionText() const { return m_captionText; }

    // Fills the dialog for the row and runs it (through the prompt service, so tests can
    // answer it); returns once it has closed. A row below 0 loads nothing.
    void editIngredientNote(qint64 row);

    void OKbutton_Action();
    void CancelButton_Action();

    // The dictionary holds each line break of the notes as character 1; the field holds
    // ordinary line breaks. Every kind of line break the field may give goes back as one.
    static QString notesForField(const QString &stored);
    static QString notesForDictionary(const QString &fieldText);

private:
    explicit noteEditor(QWidget *parent);

    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPlainTextEdit *m_noteField = nullptr;
    QLabel *m_captionText = nullptr;
};
