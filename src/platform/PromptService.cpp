#include "PromptService.h"

#include "QtPromptService.h"
#include "SeamSlot.h"
#include "WindowRegistry.h"

#include <QDialog>
#include <QPointer>

namespace {
SeamSlot<PromptService, QtPromptService> &slot()
{
    static SeamSlot<PromptService, QtPromptService> s;
    return s;
}
} // namespace

QStringList PromptMessage::buttons() const
{
    QStringList captions{actionCaption};
    if (!alternateCaption.isEmpty())
        captions << alternateCaption;
    if (!cancelCaption.isEmpty())
        captions << cancelCaption;
    return captions;
}

PromptService *PromptService::instance()
{
    return slot().get();
}

PromptService *PromptService::install(PromptService *service)
{
    return slot().install(service);
}

void PromptService::inform(QWidget *parent, const QString &text, const QString &explanation,
                           PromptMessage::Icon icon)
{
    PromptMessage box;
    box.text = text;
    box.explanation = explanation;
    box.icon = icon;
    message(parent, box);
}

PromptButton PromptService::ask(QWidget *parent, const QString &text, const QString &explanation,
                                bool withCancel)
{
    PromptMessage box;
    box.text = text;
    box.explanation = explanation;
    box.icon = PromptMessage::Icon::Caution;
    box.actionCaption = QStringLiteral("Yes");
    box.alternateCaption = QStringLiteral("No");
    if (withCancel)
        box.cancelCaption = QStringLiteral("Cancel");
    return message(parent, box);
}

int PromptService::runDialogOnce(QDialog *dialog, bool sheet)
{
    QPointer<QDialog> alive(dialog);
    const int result = runDialog(dialog, sheet);
    if (alive) {
        alive->hide();
        WindowRegistry::instance().unregisterWindow(alive);
        alive->deleteLater();
    }
    return result;
}
