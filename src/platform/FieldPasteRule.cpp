#include "FieldPasteRule.h"

#include "AlertSound.h"
#include "ClipboardService.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

FieldPasteRule::FieldPasteRule(QLineEdit *field, Rule rule)
    : QObject(field)
    , m_field(field)
    , m_rule(std::move(rule))
{
    setObjectName(QStringLiteral("FieldPasteRule"));
    // Installed last, so it sees the field's events before the window's own filters.
    field->installEventFilter(this);
}

void FieldPasteRule::attach(QLineEdit *field, Rule rule)
{
    new FieldPasteRule(field, std::move(rule));
}

FieldPasteRule *FieldPasteRule::of(const QWidget *field)
{
    return field ? field->findChild<FieldPasteRule *>(QStringLiteral("FieldPasteRule"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

bool FieldPasteRule::insert(const QString &pasted, qsizetype at, qsizetype length)
{
    const std::optional<QString> taken = m_rule(m_field->text(), at, length, pasted);
    if (!taken) {
        AlertSound::instance()->beep();
        return false;
    }
    m_field->setSelection(int(at), int(length));
    m_field->insert(*taken);
    return true;
}

void FieldPasteRule::paste()
{
    if (m_field->isReadOnly())
        return;
    const QString pasted = ClipboardService::instance()->text();
    if (pasted.isEmpty())
        return;
    const qsizetype at = m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
    insert(pasted, at, m_field->selectedText().size());
}

void FieldPasteRule::showContextMenu(const QPoint &globalPos)
{
    QMenu *menu = m_field->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The field's own Paste would insert the clipboard as it is. Its item is known by
    // the caption the field gives it (with the shortcut after a tab).
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *item : menu->actions()) {
        if (item->text().section(QLatin1Char('\t'), 0, 0) != caption)
            continue;
        disconnect(item, &QAction::triggered, m_field, nullptr);
        connect(item, &QAction::triggered, this, &FieldPasteRule::paste);
    }
    menu->popup(globalPos);
}

bool FieldPasteRule::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field || m_field->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()
            || !m_field->rect().contains(mouse->position().toPoint()))
            return false;
        const QString pasted = clipboard->text(QClipboard::Selection);
        if (!pasted.isEmpty())
            insert(pasted, m_field->cursorPositionAt(mouse->position().toPoint()), 0);
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // A move within the field is no paste: it brings nothing new.
        if (drop->source() == m_field || !drop->mimeData()->hasText())
            return false;
        const qsizetype at = m_field->cursorPositionAt(drop->position().toPoint());
        // The field leaves its drag state as after any drag that ends without a drop.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_field, &leave);
        if (insert(drop->mimeData()->text(), at, 0))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return false;
    }
}
