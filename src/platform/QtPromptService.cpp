#include "QtPromptService.h"

#include "MessageText.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

const char *const answerProperty = "cvPromptButton";

QMessageBox::Icon messageBoxIcon(PromptMessage::Icon icon)
{
    switch (icon) {
    case PromptMessage::Icon::None:
        return QMessageBox::NoIcon;
    case PromptMessage::Icon::Note:
        return QMessageBox::Information;
    case PromptMessage::Icon::Caution:
        return QMessageBox::Warning;
    case PromptMessage::Icon::Stop:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QPushButton *addAnswerButton(QMessageBox &box, const QString &caption, QMessageBox::ButtonRole role,
                             PromptButton answer)
{
    QPushButton *button = box.addButton(caption, role);
    button->setProperty(answerProperty, static_cast<int>(answer));
    return button;
}

void setModality(QWidget *dialog, QWidget *parent, bool sheet)
{
    dialog->setWindowModality(sheet && parent ? Qt::WindowModal : Qt::ApplicationModal);
}

// A dialog over a window is deleted with that window, and the window may be closed and
// deleted while the dialog waits (opening a book closes every window; the deletion then
// runs in the dialog's own event loop). So the dialog lives on the heap and is looked at
// after it ran only while it is still there.
template <class Dialog> class GuardedDialog
{
public:
    template <class... Args>
    explicit GuardedDialog(Args &&...args)
        : m_dialog(new Dialog(std::forward<Args>(args)...))
    {
    }
    ~GuardedDialog() { delete m_dialog.data(); }
    GuardedDialog(const GuardedDialog &) = delete;
    GuardedDialog &operator=(const GuardedDialog &) = delete;

    Dialog *operator->() const { return m_dialog.data(); }
    // Accepted only when the dialog was accepted and is still there.
    bool accepted() { return m_dialog->exec() == QDialog::Accepted && m_dialog; }

private:
    QPointer<Dialog> m_dialog;
};

// Qt says "QPageSetupDialog: Cannot be used on non-native printers" on standard error as
// the dialog is made for a printer that prints to PDF, which every printer is on a
// machine with none installed. On Linux the dialog serves such a printer whole (paper,
// orientation, margins), so while it is made that one message is kept off standard error;
// every other message goes on as before.
class QuietNonNativePrinterNote
{
public:
    QuietNonNativePrinterNote() { s_previous = qInstallMessageHandler(&QuietNonNativePrinterNote::handle); }
    ~QuietNonNativePrinterNote() { qInstallMessageHandler(s_previous); }
    QuietNonNativePrinterNote(const QuietNonNativePrinterNote &) = delete;
    QuietNonNativePrinterNote &operator=(const QuietNonNativePrinterNote &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && text.startsWith(QLatin1String("QPageSetupDialog: Cannot be used on non-native printers")))
            return;
        if (s_previous)
            s_previous(type, context, text);
        else
            std::fputs(qPrintable(qFormatLogMessage(type, context, text) + QLatin1Char('\n')), stderr);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

QString firstSelected(GuardedDialog<QFileDialog> &dialog)
{
    if (!dialog.accepted() || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

} // namespace

std::unique_ptr<QMessageBox> QtPromptService::buildMessageBox(QWidget *parent, const PromptMessage &box)
{
    auto messageBox = std::make_unique<QMessageBox>(parent);
    // Messages quote titles and names from books and web pages: never let Qt take them for markup.
    messageBox->setTextFormat(Qt::PlainText);
    messageBox->setIcon(messageBoxIcon(box.icon));
    messageBox->setWindowTitle(box.title.isEmpty() ? QGuiApplication::applicationDisplayName() : box.title);
    const QString text = MessageText::shown(box.text);
    const QString explanation = MessageText::shown(box.explanation);
    messageBox->setText(text);
    if (!explanation.isEmpty()) {
        messageBox->setInformativeText(explanation);
        // QMessageBox leaves the explanation's label to guess the format; it must not.
        for (QLabel *label : messageBox->findChildren<QLabel *>()) {
            if (label->text() == explanation)
                label->setTextFormat(Qt::PlainText);
        }
    }
    if (text != box.text || explanation != box.explanation)
        messageBox->setDetailedText(box.explanation.isEmpty() ? box.text
                                                              : box.text + QStringLiteral("\n\n") + box.explanation);

    QPushButton *action = addAnswerButton(*messageBox, box.actionCaption, QMessageBox::AcceptRole,
                                          PromptButton::Action);
    QPushButton *alternate = nullptr;
    QPushButton *cancel = nullptr;
    if (!box.alternateCaption.isEmpty())
        alternate = addAnswerButton(*messageBox, box.alternateCaption, QMessageBox::DestructiveRole,
                                    PromptButton::Alternate);
    if (!box.cancelCaption.isEmpty())
        cancel = addAnswerButton(*messageBox, box.cancelCaption, QMessageBox::RejectRole,
                                 PromptButton::Cancel);
    messageBox->setDefaultButton(action);
    messageBox->setEscapeButton(cancel ? cancel : alternate ? alternate : action);
    setModality(messageBox.get(), parent, box.sheet);
    return messageBox;
}

PromptButton QtPromptService::answerFor(const QMessageBox &messageBox, const QAbstractButton *clicked)
{
    if (!clicked)
        clicked = messageBox.escapeButton();
    if (clicked) {
        const QVariant answer = clicked->property(answerProperty);
        if (answer.isValid())
            return static_cast<PromptButton>(answer.toInt());
    }
    return PromptButton::Cancel;
}

QStringList QtPromptService::nameFilters(const QList<FileTypeFilter> &filters)
{
    QStringList result;
    for (const FileTypeFilter &filter : filters) {
        QStringList patterns;
        for (const QString &extension : filter.extensions)
            patterns << QStringLiteral("*.") + extension;
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        result << filter.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

PromptButton QtPromptService::message(QWidget *parent, const PromptMessage &box)
{
    std::unique_ptr<QMessageBox> owned = buildMessageBox(parent, box);
    const QPointer<QMessageBox> messageBox(owned.get());
    owned->exec();
    if (!messageBox) {
        // Gone with its window: taken as closed without a button.
        (void)owned.release();
        if (!box.cancelCaption.isEmpty())
            return PromptButton::Cancel;
        return box.alternateCaption.isEmpty() ? PromptButton::Action : PromptButton::Alternate;
    }
    return answerFor(*messageBox, messageBox->clickedButton());
}

QString QtPromptService::openFile(QWidget *parent, const QString &title, const QList<FileTypeFilter> &filters,
                                  const QString &startFolder)
{
    GuardedDialog<QFileDialog> dialog(parent, title, startFolder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!filters.isEmpty())
        dialog->setNameFilters(nameFilters(filters));
    return firstSelected(dialog);
}

QString QtPromptService::saveFile(QWidget *parent, const QString &title, const QString &defaultName,
                                  const QList<FileTypeFilter> &filters, const QString &startFolder)
{
    GuardedDialog<QFileDialog> dialog(parent, title, startFolder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(nameFilters(filters));
        if (!filters.constFirst().extensions.isEmpty())
            dialog->setDefaultSuffix(filters.constFirst().extensions.constFirst());
    }
    dialog->selectFile(defaultName);
    return firstSelected(dialog);
}

QString QtPromptService::selectFolder(QWidget *parent, const QString &title, const QString &startFolder)
{
    GuardedDialog<QFileDialog> dialog(parent, title, startFolder);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    return firstSelected(dialog);
}

bool QtPromptService::print(QWidget *parent, QPrinter &printer)
{
    GuardedDialog<QPrintDialog> dialog(&printer, parent);
    if (!dialog.accepted())
        return false;
    // Qt's dialog keeps only the From of a range typed from a higher page down to a lower
    // one ("Pages from 5 to 2" would print page 5 alone, or nothing on a shorter
    // printout). The printer is given the two pages as typed, and takes the pages
    // between them.
    const auto *from = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
    const auto *to = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
    if (printer.printRange() == QPrinter::PageRange && from && to && from->value() > to->value())
        printer.setFromTo(from->value(), to->value());
    return true;
}

bool QtPromptService::pageSetup(QWidget *parent, QPrinter &printer)
{
    std::unique_ptr<GuardedDialog<QPageSetupDialog>> dialog;
    {
        const QuietNonNativePrinterNote quiet;
        dialog = std::make_unique<GuardedDialog<QPageSetupDialog>>(&printer, parent);
    }
    return dialog->accepted();
}

int QtPromptService::runDialog(QDialog *dialog, bool sheet)
{
    if (!dialog)
        return QDialog::Rejected;
    setModality(dialog, dialog->parentWidget(), sheet);
    return dialog->exec();
}
