#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

// "Error Opening Recipe Book": shown when the book to open cannot be found or no book
// could be opened. It names the trouble and offers three ways on; it only reports the
// choice (its result code), and the book commands act on it.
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

    void setMessage(const QString &text);

    // Escape and the close box answer Dismissed: whether that ends the program depends
    // on whether a book is still open, which the book commands know.
    void reject() override;
    void enableMenuItems() override;

private:
    QLabel *m_msgText;
    QPushButton *m_openButton;
    QPushButton *m_newButton;
    QPushButton *m_quitButton;
};
