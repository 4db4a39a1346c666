#pragma once

#include "PromptService.h"

#include <memory>

class QAbstractButton;
class QMessageBox;

// The real dialogs: QMessageBox, QFileDialog, QPrintDialog, QPageSetupDialog.
class QtPromptService : public PromptService
{
    Q_OBJECT
public:
    QtPromptService() = default;

    PromptButton message(QWidget *parent, const PromptMessage &box) override;
    QString openFile(QWidget *parent, const QString &title, const QList<FileTypeFilter> &filters,
                     const QString &startFolder = {}) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &defaultName,
                     const QList<FileTypeFilter> &filters, const QString &startFolder = {}) override;
    QString selectFolder(QWidget *parent, const QString &title, const QString &startFolder = {}) override;
    bool print(QWidget *parent, QPrinter &printer) override;
    bool pageSetup(QWidget *parent, QPrinter &printer) override;
    int runDialog(QDialog *dialog, bool sheet = false) override;

    // The message box as message() shows it, not yet run.
    static std::unique_ptr<QMessageBox> buildMessageBox(QWidget *parent, const PromptMessage &box);
    // Which of the box's buttons the clicked one is (null: closed without a button).
    static PromptButton answerFor(const QMessageBox &messageBox, const QAbstractButton *clicked);
    // The name filters of a file dialog, e.g. "Recipe Books (*.cvbook)".
    static QStringList nameFilters(const QList<FileTypeFilter> &filters);
};
