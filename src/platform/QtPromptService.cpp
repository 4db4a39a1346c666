#include "QtPromptService.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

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

} // namespace

std::unique_ptr<QMessageBox> QtPromptService::buildMessageBox(QWidget *parent, const PromptMessage &box)
{
    auto messageBox = std::make_unique<QMessageBox>(parent);
    // Messages quote titles and names from books and web pages: never let Qt take them for markup.
    messageBox->setTextFormat(Qt::PlainText);
    messageBox->setIcon(messageBoxIcon(box.icon));
    messageBox->setWindowTitle(box.title.isEmpty() ? QGuiApplication::applicationDisplayName() : box.title);
    messageBox->setText(box.text);
    if (!box.explanation.isEmpty()) {
        messageBox->setInformativeText(box.explanation);
        // QMessageBox leaves the explanation's label to guess the format; it must not.
        for (QLabel *label : messageBox->findChildren<QLabel *>()) {
            if (label->text() == box.explanation)
                label->setTextFormat(Qt::PlainText);
        }
    }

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
    std::unique_ptr<QMessageBox> messageBox = buildMessageBox(parent, box);
    messageBox->exec();
    return answerFor(*messageBox, messageBox->clickedButton());
}

QString QtPromptService::openFile(QWidget *parent, const QString &title, const QList<FileTypeFilter> &filters,
                                  const QString &startFolder)
{
    QFileDialog dialog(parent, title, startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!filters.isEmpty())
        dialog.setNameFilters(nameFilters(filters));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPromptService::saveFile(QWidget *parent, const QString &title, const QString &defaultName,
                                  const QList<FileTypeFilter> &filters, const QString &startFolder)
{
    QFileDialog dialog(parent, title, startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(nameFilters(filters));
        if (!filters.constFirst().extensions.isEmpty())
            dialog.setDefaultSuffix(filters.constFirst().extensions.constFirst());
    }
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPromptService::selectFolder(QWidget *parent, const QString &title, const QString &startFolder)
{
    QFileDialog dialog(parent, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtPromptService::print(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPromptService::pageSetup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int QtPromptService::runDialog(QDialog *dialog, bool sheet)
{
    if (!dialog)
        return QDialog::Rejected;
    setModality(dialog, dialog->parentWidget(), sheet);
    return dialog->exec();
}
