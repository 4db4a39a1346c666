#include "FieldPasteRule.h"

#include "ClipboardService.h"
#include "PromptService.h"
#include "RefusedKeyAlert.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>

#include <algorithm>

FieldPasteRule::FieldPasteRule(QWidget *field, Rule rule)
    : QObject(field)
    , m_field(field)
    , m_line(qobject_cast<QLineEdit *>(field))
    , m_area(qobject_cast<QPlainTextEdit *>(field))
    , m_rule(std::move(rule))
{
    setObjectName(QStringLiteral("FieldPasteRule"));
    // Installed last, so it sees the field's events before the window's own filters.
    field->installEventFilter(this);
    // A multi-line field gets the mouse's events and drops on its viewport.
    if (m_area) {
        m_viewport = m_area->viewport();
        m_viewport->installEventFilter(this);
    }
}

void FieldPasteRule::attach(QLineEdit *field, Rule rule)
{
    delete of(field);
    new FieldPasteRule(field, std::move(rule));
}

void FieldPasteRule::attach(QPlainTextEdit *field, Rule rule)
{
    delete of(field);
    new FieldPasteRule(field, std::move(rule));
}

FieldPasteRule::Rule FieldPasteRule::plainText(ControlCharacters::Keep keep, ControlCharacters::Marks marks)
{
    return [keep, marks](const QString &, qsizetype, qsizetype, const QString &pasted) -> std::optional<QString> {
        const QString taken = ControlCharacters::cleaned(pasted, keep, marks);
        if (taken.isEmpty())
            return std::nullopt;
        return taken;
    };
}

FieldPasteRule *FieldPasteRule::of(const QWidget *field)
{
    return field ? field->findChild<FieldPasteRule *>(QStringLiteral("FieldPasteRule"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

bool FieldPasteRule::isReadOnly() const
{
    return m_line ? m_line->isReadOnly() : m_area->isReadOnly();
}

QString FieldPasteRule::text() const
{
    return m_line ? m_line->text() : m_area->toPlainText();
}

qsizetype FieldPasteRule::selectionStart() const
{
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return m_area->textCursor().selectionStart();
}

qsizetype FieldPasteRule::selectionLength() const
{
    if (m_line)
        return m_line->selectedText().size();
    const QTextCursor cursor = m_area->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

qsizetype FieldPasteRule::positionAt(const QPoint &point) const
{
    // The line edit's point is in its own coordinates, the text area's in its viewport's.
    return m_line ? m_line->cursorPositionAt(point) : m_area->cursorForPosition(point).position();
}

bool FieldPasteRule::insert(const QString &pasted, qsizetype at, qsizetype length)
{
    const std::optional<QString> taken = m_rule(text(), at, length, pasted);
    if (!taken) {
        RefusedKeyAlert::tellRefused(m_field);
        return false;
    }
    if (m_line) {
        // A field with a validator takes a number. A number copied from a spreadsheet's
        // cell or a line of a page comes with the line end or tab after it, which this
        // line's rule made a blank: the number is taken without the blanks around it, as
        // it is typed.
        const QValidator *validator = m_line->validator();
        const QString offered = validator ? taken->trimmed() : *taken;
        const qsizetype room = m_line->maxLength() - (m_line->text().size() - length);
        const QString fitting = cutToRoom(offered, room);
        // A paste the field's validator refuses would be dropped by the field without a
        // sound ("1,5" into a field of whole numbers): it is refused as the rule's are,
        // and told as a refused key is, with what the field takes. So is one of blanks
        // alone, and one that leaves a number the field holds only on its way ("2,75"
        // where one decimal is the most, read as on its way to "2,750"): a paste is
        // done at once, no digit of it is still to come.
        if (validator) {
            QString result = m_line->text();
            result.replace(at, length, fitting);
            int position = int(at + fitting.size());
            if (fitting.isEmpty() || validator->validate(result, position) != QValidator::Acceptable) {
                RefusedKeyAlert::tellRefused(m_field);
                return false;
            }
        }
        m_line->setSelection(int(at), int(length));
        m_line->insert(fitting);
        if (fitting.size() < offered.size()) {
            // Told once the paste or drop is over: a drop's source waits for its end.
            QTimer::singleShot(0, this, [this, kept = fitting.size(), whole = offered.size()] {
                tellCut(m_line, kept, whole, m_line->maxLength());
            });
        }
        return true;
    }
    // A text area's lines end in line feeds, read as a file's are: a CR LF pair would
    // end two.
    const QString lines = ControlCharacters::withLineFeeds(*taken);
    QTextCursor cursor = m_area->textCursor();
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + length), QTextCursor::KeepAnchor);
    cursor.insertText(lines);
    m_area->setTextCursor(cursor);
    return true;
}

QString FieldPasteRule::cutToRoom(const QString &text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    if (room <= 0)
        return QString();
    return text.left(text.at(room - 1).isHighSurrogate() ? room - 1 : room);
}

void FieldPasteRule::setText(QLineEdit *field, const QString &text)
{
    const QString fitting = cutToRoom(text, field->maxLength());
    field->setText(fitting);
    if (fitting.size() < text.size())
        tellCut(field, fitting.size(), text.size(), field->maxLength());
}

bool FieldPasteRule::replaceText(QLineEdit *field, const QString &text)
{
    if (text.isEmpty()) {
        field->clear();
        return true;
    }
    const QString current = field->text();
    std::optional<QString> taken = text;
    if (const FieldPasteRule *rule = of(field))
        taken = rule->m_rule(current, 0, current.size(), text);
    if (!taken)
        return false;
    if (const QValidator *validator = field->validator()) {
        QString number = taken->trimmed();
        int position = int(number.size());
        if (number.isEmpty() || validator->validate(number, position) != QValidator::Acceptable)
            return false;
        taken = number;
    }
    setText(field, *taken);
    return true;
}

void FieldPasteRule::tellCut(QWidget *field, qsizetype kept, qsizetype offered, qsizetype limit)
{
    const QLocale locale;
    PromptService::instance()->inform(
        field ? field->window() : nullptr,
        QStringLiteral("Only the first %1 of the %2 characters of the text were kept.")
            .arg(locale.toString(qint64(kept)), locale.toString(qint64(offered))),
        QStringLiteral("A field of one line holds no more than %1 characters.").arg(locale.toString(qint64(limit))),
        PromptMessage::Icon::Caution);
}

void FieldPasteRule::paste()
{
    if (isReadOnly())
        return;
    const QString pasted = ClipboardService::instance()->text();
    if (pasted.isEmpty())
        return;
    insert(pasted, selectionStart(), selectionLength());
}

void FieldPasteRule::showContextMenu(const QPoint &globalPos, const QPoint &localPos)
{
    QMenu *menu = m_line ? m_line->createStandardContextMenu() : m_area->createStandardContextMenu(localPos);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The field's own Paste would insert the clipboard as it is. Its item is known by
    // the caption the field gives it (with the shortcut after a tab).
    const QString caption = m_line ? QCoreApplication::translate("QLineEdit", "&Paste")
                                   : QCoreApplication::translate("QWidgetTextControl", "&Paste");
    // A text area's menu items act through the text control inside it.
    QObject *receiver = m_field;
    if (m_area)
        for (QObject *child : m_area->children())
            if (child->inherits("QWidgetTextControl"))
                receiver = child;
    for (QAction *item : menu->actions()) {
        if (item->text().section(QLatin1Char('\t'), 0, 0) != caption)
            continue;
        disconnect(item, &QAction::triggered, receiver, nullptr);
        connect(item, &QAction::triggered, this, &FieldPasteRule::paste);
    }
    menu->popup(globalPos);
}

bool FieldPasteRule::fieldIsWhole() const
{
    // Qt takes a widget down from its own class to QObject and deletes its children (the
    // text area's viewport among them, then this rule) last, sending the field and the
    // viewport events all the while. Once the field is no longer the line edit or text
    // area it was, none of their members may be called. Asked of the field as a QObject,
    // which it stays to the end.
    const QObject *field = m_field;
    return m_line ? qobject_cast<const QLineEdit *>(field) != nullptr
                  : qobject_cast<const QPlainTextEdit *>(field) != nullptr;
}

bool FieldPasteRule::eventFilter(QObject *watched, QEvent *event)
{
    const bool onViewport = m_viewport && watched == m_viewport;
    if (watched != m_field && !onViewport)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    if (!fieldIsWhole() || isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (onViewport)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
        // A word processor's line break typed (a keyboard layout or a compose key can give
        // one) goes in as it would be pasted: left to itself a one-line field drops it and
        // a multi-line one keeps it as a character of its own or a paragraph break. Keys
        // that move or edit keep their meaning, though some carry a control code as their
        // text (Shift+Tab a vertical tab, Ctrl+K too).
        const bool typesText = key->key() < Qt::Key_Escape || key->key() == Qt::Key_unknown;
        const QString typed = key->text();
        if (!typesText || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) || typed.isEmpty())
            return false;
        if (ControlCharacters::firstLineBreak(typed, ControlCharacters::FileLineEnds::Kept) < typed.size()) {
            insert(typed, selectionStart(), selectionLength());
            return true;
        }
        // So does a control of writing direction, which the field would otherwise take
        // typed where it drops it pasted: what is typed comes back as written when it is
        // cut and pasted, and a word typed with a mark is the word pasted. Where the rule
        // takes it (a mark in the cook's own text) the field types it itself.
        if (std::any_of(typed.cbegin(), typed.cend(), ControlCharacters::isDirectionalFormatting)) {
            const std::optional<QString> taken = m_rule(text(), selectionStart(), selectionLength(), typed);
            if (taken && *taken == typed)
                return false;
            insert(typed, selectionStart(), selectionLength());
            return true;
        }
        return false;
    }
    case QEvent::ContextMenu: {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        // A text area's menu asked for from the keyboard comes to the area itself, one
        // asked for with the mouse to its viewport.
        const QPoint local = m_area && !onViewport ? m_viewport->mapFrom(m_area, menuEvent->pos())
                                                   : menuEvent->pos();
        showContextMenu(menuEvent->globalPos(), local);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QWidget *surface = onViewport ? m_viewport.data() : m_field;
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()
            || !surface->rect().contains(mouse->position().toPoint()) || (m_area && !onViewport))
            return false;
        const QString pasted = clipboard->text(QClipboard::Selection);
        if (!pasted.isEmpty())
            insert(pasted, positionAt(mouse->position().toPoint()), 0);
        return true;
    }
    case QEvent::Drop: {
        if (m_area && !onViewport)
            return false;
        auto *drop = static_cast<QDropEvent *>(event);
        // A move within the field is no paste: it brings nothing new.
        const QObject *source = drop->source();
        if (source == m_field || (m_viewport && source == m_viewport) || !drop->mimeData()->hasText())
            return false;
        const qsizetype at = positionAt(drop->position().toPoint());
        // The field leaves its drag state as after any drag that ends without a drop.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(watched, &leave);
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
