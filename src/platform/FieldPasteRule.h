#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

// A single-line field that takes a paste whole or not at all. Its rule is shown the
// field's text, the part a paste would replace (the selection, or nothing at a drop
// point) and the pasted text, and answers what to insert, or nothing: then the paste
// changes nothing and the alert sounds, as for a key the field refuses.
//
// Every way of pasting goes through the rule: the paste keys (Ctrl+V, Shift+Insert),
// the Edit menu's Paste (StandardEditAction asks `of`), the field's context menu, the
// middle button where the system has a selection clipboard, and a drop from elsewhere.
// A paste reads the clipboard through its seam.
class FieldPasteRule : public QObject
{
    Q_OBJECT
public:
    using Rule = std::function<std::optional<QString>(const QString &text, qsizetype replaceFrom,
                                                      qsizetype replaceLength, const QString &pasted)>;

    // Gives the field its rule; the rule lives as long as the field.
    static void attach(QLineEdit *field, Rule rule);
    // The rule of a field, if it has one.
    static FieldPasteRule *of(const QWidget *field);

    // Pastes the clipboard's text in place of the selection, through the rule. An
    // empty clipboard pastes nothing and is no refusal.
    void paste();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldPasteRule(QLineEdit *field, Rule rule);
    // Inserts `pasted` at `at` in place of `length` characters when the rule takes it;
    // answers whether it did.
    bool insert(const QString &pasted, qsizetype at, qsizetype length);
    void showContextMenu(const QPoint &globalPos);

    QLineEdit *m_field;
    Rule m_rule;
};
