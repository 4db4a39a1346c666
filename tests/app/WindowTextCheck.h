#pragma once

// Whether the captions, labels, buttons and fields of a window show their text whole: each
// text measured in its own font against the room its control gives it.

#include "DesktopFont.h"
#include "StartupTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace windowtext {

// The program's own font: the one it sets at its start, before a desktop font grows it.
inline QFont programFont()
{
    const GalleryProgram program;
    return QApplication::font();
}

// The desktop's font, `scale` times `usual` (desktopfont::use).
inline void useDesktopFont(const QFont &usual, qreal scale, bool wholeProgram = false)
{
    desktopfont::use(usual, scale, wholeProgram);
}

// Reaches the controls' own style options, which Qt keeps protected.
struct PushButtonOption : QPushButton
{
    using QPushButton::initStyleOption;
};
struct ToolButtonOption : QToolButton
{
    using QToolButton::initStyleOption;
};
struct LineEditOption : QLineEdit
{
    using QLineEdit::initStyleOption;
};
struct ComboBoxOption : QComboBox
{
    using QComboBox::initStyleOption;
};

inline QString tooBig(const QWidget *w, const QString &text, const QSize &needed, const QRect &room)
{
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(nameOf(w), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

inline void checkLabel(const QLabel *label, QStringList &problems)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
        return;
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    const QFontMetrics fm = label->fontMetrics();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0)
        room.adjust(indent, 0, 0, 0);
    // QLabel draws plain text with these flags, so the box is the one it draws in.
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed = fm.boundingRect(room, flags, label->text());
    if (needed.width() > room.width() || needed.height() > room.height())
        problems << tooBig(label, label->text(), needed.size(), room);
}

// A button's caption (and its icon) within the part of the button its label is drawn in.
inline void checkButton(QAbstractButton *button, QStringList &problems)
{
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    if (text.isEmpty())
        return;
    const QFontMetrics fm = button->fontMetrics();
    QRect room;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        QStyleOptionButton option;
        (push->*(&PushButtonOption::initStyleOption))(&option);
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else if (auto *tool = qobject_cast<QToolButton *>(button)) {
        QStyleOptionToolButton option;
        (tool->*(&ToolButtonOption::initStyleOption))(&option);
        room = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        room.adjust(frame, frame, -frame, -frame);
    } else {
        room = button->rect();
    }
    QSize needed(fm.horizontalAdvance(text), fm.height());
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    if (needed.width() > room.width() || needed.height() > room.height())
        problems << tooBig(button, text, needed, room);
}

// The room a field leaves its line of text, as QLineEdit lays it out.
inline QRect lineEditRoom(QLineEdit *field)
{
    QStyleOptionFrame option;
    (field->*(&LineEditOption::initStyleOption))(&option);
    QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    return room.marginsRemoved(margins).adjusted(2, 1, -2, -1);
}

// A field's line of text fits its height (the width scrolls), with the room QLineEdit
// keeps around its text.
inline void checkLineEdit(QLineEdit *field, QStringList &problems)
{
    const QRect room = lineEditRoom(field);
    const QSize needed(0, field->fontMetrics().height());
    if (needed.height() > room.height())
        problems << tooBig(field, field->text(), needed, room);
}

inline void checkComboBox(QComboBox *popup, QStringList &problems)
{
    QStyleOptionComboBox option;
    (popup->*(&ComboBoxOption::initStyleOption))(&option);
    const QRect room =
        popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    const QFontMetrics fm = popup->fontMetrics();
    const QSize needed(fm.horizontalAdvance(popup->currentText()), fm.height());
    if (needed.width() > room.width() || needed.height() > room.height())
        problems << tooBig(popup, popup->currentText(), needed, room);
}

inline QStringList cutTexts(QWidget *window)
{
    QStringList problems;
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    controls.prepend(window);
    for (QWidget *w : std::as_const(controls)) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            checkLabel(label, problems);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            checkButton(button, problems);
        else if (auto *field = qobject_cast<QLineEdit *>(w); field && !qobject_cast<QComboBox *>(w->parentWidget()))
            checkLineEdit(field, problems);
        else if (auto *popup = qobject_cast<QComboBox *>(w))
            checkComboBox(popup, problems);
    }
    return problems;
}

} // namespace windowtext
