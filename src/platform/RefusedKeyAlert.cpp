#include "RefusedKeyAlert.h"

#include "AlertSound.h"
#include "NumberFieldValidator.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

RefusedKeyAlert::RefusedKeyAlert(QLineEdit *field, const QString &rule)
    : QObject(field)
    , m_rule(rule)
{
    setObjectName(QStringLiteral("RefusedKeyAlert"));
}

void RefusedKeyAlert::attach(QLineEdit *field, const QString &rule)
{
    field->installEventFilter(new RefusedKeyAlert(field, rule));
}

RefusedKeyAlert *RefusedKeyAlert::alertOf(const QWidget *field)
{
    return field ? field->findChild<RefusedKeyAlert *>(QStringLiteral("RefusedKeyAlert"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

void RefusedKeyAlert::tell(QWidget *field, const QString &rule)
{
    // A field that refuses keys by a rule of its own tells them here: typing there stops
    // as after a key its validator refuses.
    if (auto *line = qobject_cast<QLineEdit *>(field))
        if (RefusedKeyAlert *alert = alertOf(line))
            alert->stopAfterRefusal(line);
    showRule(field, rule);
}

void RefusedKeyAlert::showRule(QWidget *field, const QString &rule)
{
    AlertSound::instance()->beep();
    // Below the field, where the eye is, and gone with the next move of the mouse.
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), rule, field);
}

QString RefusedKeyAlert::ruleOf(const QWidget *field)
{
    const RefusedKeyAlert *alert = alertOf(field);
    return alert ? alert->m_rule : QString();
}

void RefusedKeyAlert::tellRefused(QWidget *field)
{
    const QString rule = ruleOf(field);
    if (field && !rule.isEmpty())
        showRule(field, rule);
    else
        AlertSound::instance()->beep();
}

bool RefusedKeyAlert::typesText(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    // A shortcut (Ctrl+V, Alt+letter) types nothing into the field.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

bool RefusedKeyAlert::refuses(const QLineEdit *field, const QKeyEvent *key)
{
    if (!typesText(key) || field->isReadOnly())
        return false;
    const QString shown = field->text();
    const qsizetype from = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    const qsizetype replaced = field->hasSelectedText() ? field->selectedText().size() : 0;
    QString typed = shown.left(from) + key->text() + shown.mid(from + replaced);
    if (typed.size() > field->maxLength())
        return true;
    const QValidator *validator = field->validator();
    if (!validator)
        return false;
    int position = int(from + key->text().size());
    if (validator->validate(typed, position) != QValidator::Invalid)
        return false;
    // A text the field already holds against its mask (one stored so) is edited freely,
    // as Qt's field lets it be, until it is one the mask reads.
    QString before = shown;
    int beforePosition = int(from);
    return validator->validate(before, beforePosition) != QValidator::Invalid;
}

RefusedKeyAlert::Stop RefusedKeyAlert::stopOf(const QLineEdit *field)
{
    Stop stop;
    stop.text = field->text();
    stop.cursor = field->cursorPosition();
    stop.selectionStart = field->selectionStart();
    stop.selectionLength = field->selectionLength();
    return stop;
}

void RefusedKeyAlert::stopAfterRefusal(const QLineEdit *field)
{
    m_stop = stopOf(field);
}

bool RefusedKeyAlert::stoppedAfterRefusal(const QLineEdit *field)
{
    const RefusedKeyAlert *alert = alertOf(field);
    return alert && alert->m_stop && *alert->m_stop == stopOf(field);
}

void RefusedKeyAlert::showRuleOnceSettled(int triesLeft)
{
    // A tip goes at the next change of focus or click: it is shown once the focus has
    // moved on and the button of the click that moved it is up, beside the field that
    // cut the number, while its window is the one in use.
    QTimer::singleShot(triesLeft == kSettleTries ? 0 : 50, this, [this, triesLeft] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton && triesLeft > 0) {
            showRuleOnceSettled(triesLeft - 1);
            return;
        }
        auto *field = qobject_cast<QWidget *>(parent());
        if (field && field->isActiveWindow())
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), m_rule, field);
    });
}

bool RefusedKeyAlert::keepsLessWhenDone(const QLineEdit *field)
{
    return !field->isReadOnly() && NumberFieldValidator::settledText(field) != field->text();
}

bool RefusedKeyAlert::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const bool modifierAlone = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control
            || key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta || key->key() == Qt::Key_AltGr;
        if (typesText(key) && !field->isReadOnly() && stoppedAfterRefusal(field)) {
            // Straight on after a refused character: the field would join what follows
            // to what stood before it ("2,75" read as 275 where a comma is refused).
            tell(field, m_rule);
            return true;
        }
        if (refuses(field, key)) {
            tell(field, m_rule);
            // Refused here, so the field's own rules see it no more and tell it no twice.
            return true;
        }
        // A key that moves the caret or deletes starts the typing afresh; a modifier
        // pressed on its way to a character does not.
        if (!modifierAlone)
            m_stop.reset();
        // Return ends the typing: the field keeps what its mask allows of a number on
        // its way (QLineEdit's fixup), and what it leaves out is told as a refused key.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && keepsLessWhenDone(field))
            showRule(field, m_rule);
        break;
    }
    case QEvent::FocusOut: {
        // So does leaving the field, as QLineEdit sees it: all but the field's own
        // context menu coming up.
        const auto *focus = static_cast<const QFocusEvent *>(event);
        const QWidget *popup = QApplication::activePopupWidget();
        const bool ownMenu = focus->reason() == Qt::PopupFocusReason && popup && popup->parentWidget() == field;
        if (!ownMenu)
            m_stop.reset();
        if (!ownMenu && keepsLessWhenDone(field)) {
            AlertSound::instance()->beep();
            showRuleOnceSettled(kSettleTries);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // A click puts the caret anew: what is typed then is a new beginning.
        m_stop.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
