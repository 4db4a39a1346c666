/*
 * Answers the program's prompts from a queue that a test fills beforehand. Each prompt method
 * describes its prompt in a PromptRecord, hands it to take() and turns the Answer it gets into the
 * prompt's result, or into a refusal or fallback when there is none. Answers are used strictly
 * from the front, so they must be scripted in the order the prompts come. Misuse goes through
 * noteError(), which keeps the message and, unless switched off, fails the running test.
 */
#include "ScriptedPromptService.h"

#include "TestFailure.h"
#include "platform/QtPromptService.h"

#include <QDialog>
#include <QMetaEnum>
#include <QPrinter>

namespace {

QString kindName(PromptService::Kind kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<PromptService::Kind>().valueToKey(static_cast<int>(kind)));
}

// Words a prompt for a failure message, leaving out an empty title or button list, as in: Message
// "Delete it?" titled "Recipes" [Delete | Cancel].
QString describe(const PromptRecord &record)
{
    QString text = kindName(record.kind) + QStringLiteral(" \"") + record.text + QLatin1Char('"');
    if (!record.title.isEmpty())
        text += QStringLiteral(" titled \"") + record.title + QLatin1Char('"');
    if (!record.buttons.isEmpty())
        text += QStringLiteral(" [") + record.buttons.join(QStringLiteral(" | ")) + QLatin1Char(']');
    return text;
}

} // namespace

ScriptedPromptService::ScriptedPromptService()
    : m_previous(PromptService::install(this))
{
}

ScriptedPromptService::~ScriptedPromptService()
{
    // An answer still queued here means that a prompt the test counted on never came, or that one
    // of another kind came in its place.
    if (!m_answers.isEmpty()) {
        QStringList kinds;
        for (const Answer &answer : std::as_const(m_answers))
            kinds << kindName(answer.kind);
        noteError(QStringLiteral("Scripted answers never asked for: ") + kinds.join(QStringLiteral(", ")));
    }
    // Where another service has been installed since, it stays. m_previous is a QPointer, so a
    // previous service deleted in the meantime is passed on as null, not as a dangling pointer.
    if (PromptService::instance() == this)
        PromptService::install(m_previous);
}

ScriptedPromptService &ScriptedPromptService::answerMessage(PromptButton button)
{
    Answer answer;
    answer.kind = Kind::Message;
    answer.button = button;
    m_answers << answer;
    return *this;
}

ScriptedPromptService &ScriptedPromptService::answerMessage(PromptButton button, std::function<void()> whileShown)
{
    answerMessage(button);
    // The call above has just appended this answer, so last() is the one to complete.
    m_answers.last().whileShown = std::move(whileShown);
    return *this;
}

ScriptedPromptService &ScriptedPromptService::answerPath(Kind kind, const QString &path)
{
    Answer answer;
    answer.kind = kind;
    answer.path = path;
    m_answers << answer;
    return *this;
}

ScriptedPromptService &ScriptedPromptService::answerOpenFile(const QString &path)
{
    return answerPath(Kind::OpenFile, path);
}

ScriptedPromptService &ScriptedPromptService::answerSaveFile(const QString &path)
{
    return answerPath(Kind::SaveFile, path);
}

ScriptedPromptService &ScriptedPromptService::answerSelectFolder(const QString &path)
{
    return answerPath(Kind::SelectFolder, path);
}

ScriptedPromptService &ScriptedPromptService::answerPrint(bool accept, const QString &pdfPath, int copies,
                                                          std::function<void(QPrinter &)> choose)
{
    Answer answer;
    answer.kind = Kind::Print;
    answer.accept = accept;
    answer.path = pdfPath;
    answer.copies = copies;
    answer.choosePrint = std::move(choose);
    m_answers << answer;
    return *this;
}

ScriptedPromptService &ScriptedPromptService::answerPageSetup(bool accept, const std::optional<QPageLayout> &layout)
{
    Answer answer;
    answer.kind = Kind::PageSetup;
    answer.accept = accept;
    answer.layout = layout;
    m_answers << answer;
    return *this;
}

ScriptedPromptService &ScriptedPromptService::answerDialog(std::function<int(QDialog *)> handler)
{
    Answer answer;
    answer.kind = Kind::Dialog;
    answer.dialogHandler = std::move(handler);
    m_answers << answer;
    return *this;
}

ScriptedPromptService &ScriptedPromptService::answerDialog(int resultCode)
{
    return answerDialog([resultCode](QDialog *) { return resultCode; });
}

QStringList ScriptedPromptService::texts() const
{
    QStringList result;
    for (const PromptRecord &record : m_prompts)
        result << (record.kind == Kind::Message ? record.text : record.title);
    return result;
}

void ScriptedPromptService::noteError(const QString &message)
{
    // Kept before the test is failed, so errors() has the message whether or not m_failsTest is
    // set.
    m_errors << message;
    if (m_failsTest)
        failRunningTest(message);
}

std::optional<ScriptedPromptService::Answer> ScriptedPromptService::take(const PromptRecord &record)
{
    // Recorded before any check, so prompts() also shows the unscripted and mismatched ones.
    m_prompts << record;
    if (m_answers.isEmpty()) {
        noteError(QStringLiteral("Unscripted prompt: ") + describe(record));
        return std::nullopt;
    }
    // A mismatch leaves the answer in the queue. With SaveFile and then Message scripted, an early
    // message prompt is refused and SaveFile still waits at the front; if no save prompt follows,
    // the destructor reports both answers as unused.
    if (m_answers.constFirst().kind != record.kind) {
        noteError(QStringLiteral("Expected a ") + kindName(m_answers.constFirst().kind)
                  + QStringLiteral(" prompt, got ") + describe(record));
        return std::nullopt;
    }
    return m_answers.takeFirst();
}

PromptButton ScriptedPromptService::message(QWidget *parent, const PromptMessage &box)
{
    PromptRecord record;
    record.kind = Kind::Message;
    record.title = box.title;
    record.text = box.text;
    record.explanation = box.explanation;
    record.buttons = box.buttons();
    record.icon = box.icon;
    record.sheet = box.sheet;
    record.parent = parent;
    const std::optional<Answer> answer = take(record);
    // The answer has already left the queue, so a prompt raised from within whileShown takes the
    // one scripted after it.
    if (answer && answer->whileShown)
        answer->whileShown();
    if (answer) {
        // Action counts as present in every message, the other two only when they have a caption,
        // so a test cannot press a button the user would not see.
        const bool shown = answer->button == PromptButton::Action
            || (answer->button == PromptButton::Alternate && !box.alternateCaption.isEmpty())
            || (answer->button == PromptButton::Cancel && !box.cancelCaption.isEmpty());
        if (shown)
            return answer->button;
        noteError(QStringLiteral("Scripted a button the message does not have: ") + describe(record));
    }
    // Reached without a usable answer. Cancel is preferred, then the alternate button; a message
    // with neither caption can only return Action.
    if (!box.cancelCaption.isEmpty())
        return PromptButton::Cancel;
    return box.alternateCaption.isEmpty() ? PromptButton::Action : PromptButton::Alternate;
}

QString ScriptedPromptService::openFile(QWidget *parent, const QString &title, const QList<FileTypeFilter> &filters,
                                        const QString &startFolder)
{
    PromptRecord record;
    record.kind = Kind::OpenFile;
    record.title = title;
    record.parent = parent;
    // Converted by the Qt service's own function, so the record holds the filters in the form that
    // function gives them.
    record.nameFilters = QtPromptService::nameFilters(filters);
    record.startFolder = startFolder;
    const std::optional<Answer> answer = take(record);
    return answer ? answer->path : QString();
}

QString ScriptedPromptService::saveFile(QWidget *parent, const QString &title, const QString &defaultName,
                                        const QList<FileTypeFilter> &filters, const QString &startFolder)
{
    PromptRecord record;
    record.kind = Kind::SaveFile;
    record.title = title;
    record.parent = parent;
    record.nameFilters = QtPromptService::nameFilters(filters);
    record.defaultName = defaultName;
    record.startFolder = startFolder;
    const std::optional<Answer> answer = take(record);
    return answer ? answer->path : QString();
}

QString ScriptedPromptService::selectFolder(QWidget *parent, const QString &title, const QString &startFolder)
{
    PromptRecord record;
    record.kind = Kind::SelectFolder;
    record.title = title;
    record.parent = parent;
    record.startFolder = startFolder;
    const std::optional<Answer> answer = take(record);
    return answer ? answer->path : QString();
}

bool ScriptedPromptService::print(QWidget *parent, QPrinter &printer)
{
    PromptRecord record;
    record.kind = Kind::Print;
    record.parent = parent;
    // Copied before the answer touches the printer, so the record shows the layout the program
    // came with, not what choosePrint makes of it.
    record.pageLayout = printer.pageLayout();
    const std::optional<Answer> answer = take(record);
    // A missing or refusing answer leaves the printer as it was.
    if (!answer || !answer->accept)
        return false;
    if (!answer->path.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer->path);
    }
    printer.setCopyCount(answer->copies);
    // Runs last, so it sees the PDF output and copy count already set and may override them.
    if (answer->choosePrint)
        answer->choosePrint(printer);
    return true;
}

bool ScriptedPromptService::pageSetup(QWidget *parent, QPrinter &printer)
{
    PromptRecord record;
    record.kind = Kind::PageSetup;
    record.parent = parent;
    const std::optional<Answer> answer = take(record);
    if (!answer || !answer->accept)
        return false;
    // Accepting without a layout leaves the printer's own in place, like confirming the dialog
    // unchanged.
    if (answer->layout)
        printer.setPageLayout(*answer->layout);
    return true;
}

// Does not run the dialog's event loop: the scripted handler works on the dialog directly and its
// return value becomes the result.
int ScriptedPromptService::runDialog(QDialog *dialog, bool sheet)
{
    PromptRecord record;
    record.kind = Kind::Dialog;
    record.sheet = sheet;
    if (dialog) {
        record.title = dialog->windowTitle();
        record.text = QString::fromLatin1(dialog->metaObject()->className());
        record.parent = dialog->parentWidget();
    }
    const std::optional<Answer> answer = take(record);
    // A null dialog is still recorded and still uses up an answer, but its handler is not called.
    if (!answer || !dialog)
        return QDialog::Rejected;
    // The handler may close the dialog's window, and the dialog goes with it.
    const QPointer<QDialog> guard(dialog);
    const int result = answer->dialogHandler ? answer->dialogHandler(dialog) : int(QDialog::Rejected);
    if (!guard)
        return QDialog::Rejected;
    // Makes dialog->result() agree with the returned code. It only stores the number; it neither
    // closes the dialog nor emits finished().
    dialog->setResult(result);
    return result;
}
