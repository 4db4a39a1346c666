#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct FileType;
class QDialog;
class QPrinter;
class QWidget;

// One entry of a file dialog's type menu, e.g. {"Recipe Books", {"cvbook"}}.
struct FileTypeFilter
{
    QString description;
    QStringList extensions; // without the dot; empty means every file

    // One entry that offers files of every given type, under their labels.
    static FileTypeFilter of(const QList<FileType> &types);
};

// A message box: up to three buttons with the program's own captions. The text is
// always shown as plain text, whatever it holds.
struct PromptMessage
{
    enum class Icon { None, Note, Caution, Stop };

    QString title;       // window title; often empty
    QString text;        // the message
    QString explanation; // smaller text under it; may be empty
    QString actionCaption = QStringLiteral("OK"); // the default button (Return)
    QString alternateCaption;                     // empty: no such button
    QString cancelCaption;                        // empty: no such button (Escape)
    Icon icon = Icon::Note;
    bool sheet = false; // modal to the parent window only, else to the whole program

    // The captions of the buttons shown, in the order action, alternate, cancel.
    QStringList buttons() const;
};

enum class PromptButton { Action, Alternate, Cancel };

// Every message box, question, file dialog, print and page-setup dialog, and every
// modal dialog of our own, is run through this service, so that tests can answer them.
// The parent is the window the prompt belongs to (may be null).
class PromptService : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Message, OpenFile, SaveFile, SelectFolder, Print, PageSetup, Dialog };
    Q_ENUM(Kind)

    // The service in use: the one a test installed, else the real dialogs.
    static PromptService *instance();
    // Installs a replacement (nullptr: back to the real dialogs); returns the previous one.
    static PromptService *install(PromptService *service);

    // Runs the message box and answers which button closed it. Closing it otherwise
    // answers the cancel button if there is one, else the alternate, else the action.
    virtual PromptButton message(QWidget *parent, const PromptMessage &box) = 0;

    // The path chosen, or an empty string when the user cancelled.
    virtual QString openFile(QWidget *parent, const QString &title,
                             const QList<FileTypeFilter> &filters, const QString &startFolder = {}) = 0;
    // The first filter's first extension is added to a name typed without one.
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &defaultName,
                             const QList<FileTypeFilter> &filters, const QString &startFolder = {}) = 0;
    virtual QString selectFolder(QWidget *parent, const QString &title, const QString &startFolder = {}) = 0;

    // The print dialog on the caller's printer (copies, page range, destination);
    // false when cancelled.
    virtual bool print(QWidget *parent, QPrinter &printer) = 0;
    // The page-setup dialog on the caller's printer (paper, orientation, margins);
    // false when cancelled.
    virtual bool pageSetup(QWidget *parent, QPrinter &printer) = 0;

    // Runs one of our own modal dialogs or sheets (window-modal when sheet is true and
    // the dialog has a parent) and returns its result code (QDialog::Accepted, ...).
    virtual int runDialog(QDialog *dialog, bool sheet = false) = 0;
    // Runs a dialog that serves one use: through runDialog, then hidden, taken out of the
    // open windows and deleted (unless it went during the run). Answers its result code.
    int runDialogOnce(QDialog *dialog, bool sheet = false);

    // Shorthands over message().
    // A note with one "OK" button.
    void inform(QWidget *parent, const QString &text, const QString &explanation = {},
                PromptMessage::Icon icon = PromptMessage::Icon::Note);
    // The notes inform() shows that are still on screen, oldest first: what the user
    // would never read if the program were ended now.
    static QList<PromptMessage> notesOnScreen();
    // A question with the buttons "Yes", "No" and, when asked for, "Cancel".
    PromptButton ask(QWidget *parent, const QString &text, const QString &explanation = {},
                     bool withCancel = false);

protected:
    using QObject::QObject;
};
