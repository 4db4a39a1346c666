#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Error Opening Recipe Book": shown when the book to open cannot be found or no book
// could be opened. It names the trouble and offers three ways on; it only reports the
// choice (its result code), and the book commands act on it.
//
// The message names a path of any length: shown whole, a long one would push the
// question and the buttons out of the box. It is shown as every message box shows a
// message (MessageText), its long parts shortened in the middle, and the whole message
// is under Show Details; the box grows down as far as the text shown needs.
class cantOpenFileWindow : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // Dismissed: Escape or the close box, none of the three ways chosen.
    enum Choice { Dismissed = 0, OpenBook = 1, NewBook = 2, Quit = 3 };

    cantOpenFileWindow();

    QLabel *msgText() const { return m_msgText; }
    QPushButton *openButton() const { return m_openButton; }
    QPushButton *newButton() const { return m_newButton; }
    QPushButton *quitButton() const { return m_quitButton; }
    // Shown only when the message was shortened.
    QPushButton *detailsButton() const { return m_detailsButton; }
    QPlainTextEdit *details() const { return m_details; }

    void setMessage(const QString &text);

    // Escape and the close box answer Dismissed: whether that ends the program depends
    // on whether a book is still open, which the book commands know.
    void reject() override;
    void enableMenuItems() override;

private:
    // Places the controls below the message as tall as its text needs.
    void arrange();
    void toggleDetails();

    QLabel *m_msgText;
    QPushButton *m_openButton;
    QPushButton *m_newButton;
    QPushButton *m_quitButton;
    QPushButton *m_detailsButton;
    QPlainTextEdit *m_details;
};
