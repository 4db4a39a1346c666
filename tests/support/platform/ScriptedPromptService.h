#pragma once

#include "platform/PromptService.h"

#include <QPageLayout>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// What a prompt showed, as the scripted prompt service saw it.
struct PromptRecord
{
    PromptService::Kind kind = PromptService::Kind::Message;
    QString title;
    QString text;        // message text; for Dialog the dialog's class name
    QString explanation;
    QStringList buttons; // message captions: action, alternate, cancel
    PromptMessage::Icon icon = PromptMessage::Icon::None;
    bool sheet = false;
    QPointer<QWidget> parent;
    QStringList nameFilters; // file dialogs
    QString defaultName;     // save dialog
    QString startFolder;     // file dialogs
    QPageLayout pageLayout;  // print dialogs: the page as the printer holds it when accepted
};

// A prompt service for tests. It installs itself while it lives (and puts the previous
// one back when it goes), answers prompts from a queue scripted in advance, and records
// every prompt so a test can check its exact texts. A prompt that arrives unscripted, or
// of another kind than the next answer, fails the running test and gets the answer that
// commits to nothing (cancel, no file, rejected); answers left unused when the service
// is destroyed fail the test too.
class ScriptedPromptService : public PromptService
{
    Q_OBJECT
public:
    ScriptedPromptService();
    ~ScriptedPromptService() override;

    // Scripting, in the order the prompts will come.
    ScriptedPromptService &answerMessage(PromptButton button);
    // The same, with `whileShown` run while the message waits for its answer, as what
    // the event loop of a real message box runs (a timer firing under it).
    ScriptedPromptService &answerMessage(PromptButton button, std::function<void()> whileShown);
    ScriptedPromptService &answerOpenFile(const QString &path);   // empty: cancel
    ScriptedPromptService &answerSaveFile(const QString &path);   // empty: cancel
    ScriptedPromptService &answerSelectFolder(const QString &path); // empty: cancel
    // Accepts the print dialog; the printer is set to write a PDF at pdfPath when one is given.
    // `choose`, where given, then sets what else the dialog offers (pages, order, collation).
    ScriptedPromptService &answerPrint(bool accept, const QString &pdfPath = {}, int copies = 1,
                                       std::function<void(QPrinter &)> choose = {});
    // Accepts the page-setup dialog, giving the printer the layout when one is given.
    ScriptedPromptService &answerPageSetup(bool accept, const std::optional<QPageLayout> &layout = {});
    // Answers one of our own dialogs: the handler may fill or click its controls and
    // returns the result code.
    ScriptedPromptService &answerDialog(std::function<int(QDialog *)> handler);
    ScriptedPromptService &answerDialog(int resultCode);

    const QList<PromptRecord> &prompts() const { return m_prompts; }
    PromptRecord lastPrompt() const { return m_prompts.isEmpty() ? PromptRecord{} : m_prompts.constLast(); }
    // The texts of the prompts so far, in order (message text, or dialog title).
    QStringList texts() const;
    qsizetype pendingAnswers() const { return m_answers.size(); }
    void clearPrompts() { m_prompts.clear(); }

    // Misuse noted so far (unscripted prompts, wrong kinds, unused answers).
    const QStringList &errors() const { return m_errors; }
    // For testing this double itself: note misuse without failing the test.
    void setFailsTest(bool fails) { m_failsTest = fails; }

    PromptButton message(QWidget *parent, const PromptMessage &box) override;
    QString openFile(QWidget *parent, const QString &title, const QList<FileTypeFilter> &filters,
                     const QString &startFolder = {}) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &defaultName,
                     const QList<FileTypeFilter> &filters, const QString &startFolder = {}) override;
    QString selectFolder(QWidget *parent, const QString &title, const QString &startFolder = {}) override;
    bool print(QWidget *parent, QPrinter &printer) override;
    bool pageSetup(QWidget *parent, QPrinter &printer) override;
    int runDialog(QDialog *dialog, bool sheet = false) override;

private:
    struct Answer
    {
        Kind kind = Kind::Message;
        PromptButton button = PromptButton::Cancel;
        QString path;
        bool accept = false;
        int copies = 1;
        std::optional<QPageLayout> layout;
        std::function<int(QDialog *)> dialogHandler;
        std::function<void(QPrinter &)> choosePrint;
        std::function<void()> whileShown;
    };

    // The next answer if it is of this kind; records the misuse otherwise.
    std::optional<Answer> take(const PromptRecord &record);
    // Queues an answer of a file or folder dialog.
    ScriptedPromptService &answerPath(Kind kind, const QString &path);
    void noteError(const QString &message);

    QList<Answer> m_answers;
    QList<PromptRecord> m_prompts;
    QStringList m_errors;
    QPointer<PromptService> m_previous;
    bool m_failsTest = true;
};
