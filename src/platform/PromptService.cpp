/*
 * Keeps the service that answers prompts and builds the common ones on its virtual calls.
 * instance() and install() share one slot, which falls back to QtPromptService. inform() and ask()
 * fill a PromptMessage and pass it to message(), and runDialogOnce() wraps runDialog(), so an
 * installed replacement gets these too. Notes are also listed while shown, so that notesOnScreen()
 * can report them.
 */
#include "PromptService.h"

#include "QtPromptService.h"
#include "SeamSlot.h"
#include "WindowRegistry.h"
#include "book/FileTypes.h"

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>

namespace {
SeamSlot<PromptService, QtPromptService> &slot()
{
    static SeamSlot<PromptService, QtPromptService> s;
    return s;
}

// The notes on screen now, each until its message box is closed.
QList<const PromptMessage *> &notesShown()
{
    static QList<const PromptMessage *> notes;
    return notes;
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

FileTypeFilter FileTypeFilter::of(const QList<FileType> &types)
{
    FileTypeFilter filter;
    filter.description = FileTypes::labelFor(types);
    // mid(1) drops the leading dot, and an extension shared by several types is listed once.
    for (const FileType &type : types)
        for (const QString &extension : type.extensionList())
            if (!filter.extensions.contains(extension.mid(1)))
                filter.extensions << extension.mid(1);
    return filter;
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
    // A note waits on screen in an event loop of its own, in which the program may be
    // told to end; until it is closed it is listed.
    notesShown().append(&box);
    // The guard unlists the note however message() ends, as the list holds a pointer to a local.
    // It removes by address, so nested notes don't disturb each other.
    const auto closed = qScopeGuard([&box] { notesShown().removeOne(&box); });
    message(parent, box);
}

QList<PromptMessage> PromptService::notesOnScreen()
{
    QList<PromptMessage> notes;
    // Copies are returned, so the caller's list outlives the boxes.
    for (const PromptMessage *note : std::as_const(notesShown()))
        notes << *note;
    return notes;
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
    // The dialog may be destroyed while it runs, for instance along with its parent; the QPointer
    // then turns null and the clean-up is skipped.
    QPointer<QDialog> alive(dialog);
    const int result = runDialog(dialog, sheet);
    if (alive) {
        alive->hide();
        WindowRegistry::instance().unregisterWindow(alive);
        alive->deleteLater();
    }
    return result;
}
