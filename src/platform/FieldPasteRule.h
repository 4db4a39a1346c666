#pragma once

#include "model/ControlCharacters.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A text field whose pastes pass a rule. The rule is shown the field's text, the part a
// paste would replace (the selection, or nothing at a drop point) and the pasted text,
// and answers what to insert in its place, or nothing: then the paste changes nothing
// and is told as a key the field refuses is (RefusedKeyAlert: the alert, and the
// field's rule beside it where it has one).
//
// Every way of pasting goes through the rule: the paste keys (Ctrl+V, Shift+Insert),
// the Edit menu's Paste (StandardEditAction asks `of`), the field's context menu, the
// middle button where the system has a selection clipboard, and a drop from elsewhere.
// A paste reads the clipboard through its seam. Single-line fields (QLineEdit) and
// multi-line ones (QPlainTextEdit) are served alike. A word processor's line break typed
// (VT, FF, NEL, U+2028, U+2029) and a control of writing direction typed pass the same
// rule, so a field takes them typed as pasted.
//
// A single-line field holds at most its maximum length (Qt's 32,767 characters): what a
// paste brings beyond that is cut, and the user is told what was kept, as for every text
// put into such a field from outside (setText). A single-line field with a validator
// takes a number: a paste into it is taken without the blanks at its ends, where a
// spreadsheet cell's line end or tab became one.
class FieldPasteRule : public QObject
{
    Q_OBJECT
public:
    using Rule = std::function<std::optional<QString>(const QString &text, qsizetype replaceFrom,
                                                      qsizetype replaceLength, const QString &pasted)>;

    // Gives the field its rule, in place of one it had; the rule lives as long as the
    // field.
    static void attach(QLineEdit *field, Rule rule);
    static void attach(QPlainTextEdit *field, Rule rule);
    // The rule of a field of plain text: a paste or a drop keeps no control character
    // but what the field holds (ControlCharacters), and the marks and isolates of
    // writing direction only where `marks` keeps them: in the cook's own text of several
    // lines, so that what is cut there and pasted back comes back as written, never in a
    // field whose words must match words typed. A paste of nothing else is refused.
    static Rule plainText(ControlCharacters::Keep keep,
                          ControlCharacters::Marks marks = ControlCharacters::Marks::Dropped);
    // The rule of a field, if it has one.
    static FieldPasteRule *of(const QWidget *field);

    // Pastes the clipboard's text in place of the selection, through the rule. An
    // empty clipboard pastes nothing and is no refusal.
    void paste();

    // Puts a text from outside into a single-line field in place of its text, as
    // QLineEdit::setText does; when the field cannot hold it whole, it keeps what it can
    // and the user is told (tellCut).
    static void setText(QLineEdit *field, const QString &text);
    // Puts a text from outside in place of a single-line field's text as a paste over
    // the whole of it would go: through the field's rule and its validator, cut to its
    // room (told). Answers false, and leaves the field as it was, where the field refuses
    // it, so that the caller tells why in its own words. An empty text empties the field.
    static bool replaceText(QLineEdit *field, const QString &text);
    // The part of `text` that fits into `room` characters: a character of two UTF-16
    // units is never halved.
    static QString cutToRoom(const QString &text, qsizetype room);
    // Tells the user that of a text of `offered` characters only the first `kept` went
    // into a field that holds at most `limit`.
    static void tellCut(QWidget *field, qsizetype kept, qsizetype offered, qsizetype limit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldPasteRule(QWidget *field, Rule rule);
    // Whether the field is still the line edit or text area it was: false while Qt takes
    // it down.
    bool fieldIsWhole() const;
    bool isReadOnly() const;
    QString text() const;
    // Where a paste goes: the selection, else the text cursor.
    qsizetype selectionStart() const;
    qsizetype selectionLength() const;
    qsizetype positionAt(const QPoint &point) const;
    // Inserts `pasted` at `at` in place of `length` characters when the rule takes it;
    // answers whether it did.
    bool insert(const QString &pasted, qsizetype at, qsizetype length);
    void showContextMenu(const QPoint &globalPos, const QPoint &localPos);

    QWidget *m_field;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_area = nullptr;
    // The text area's viewport, which gets the mouse's events and drops; a QPointer, as
    // the area deletes it before this rule.
    QPointer<QWidget> m_viewport;
    Rule m_rule;
};
