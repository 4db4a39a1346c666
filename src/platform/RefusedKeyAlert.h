#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// A number field that tells the user when it refuses a typed character. A field whose
// validator takes whole numbers only drops a "," or "." without a trace, and the digits
// typed after it run on: "1,5" would become "15". For every character the field's
// validator or its length refuses, the alert sounds and the field's rule shows beside it,
// so nothing typed is lost unnoticed. What is typed straight on after a refused character
// is refused too, until the cook moves the caret, deletes, clicks or leaves the field: the
// field keeps what its mask reads in what was typed ("2" of "2,75" in a field of whole
// numbers), never digits joined across the refused one ("275"), which would be a number
// a hundred times the one meant. So it is when the cook leaves the field or presses
// Return with a number still on its way that the field then keeps only a part of ("2,75"
// where one decimal is the most: NumberFieldValidator).
class RefusedKeyAlert : public QObject
{
    Q_OBJECT
public:
    // Watches the field's typing for as long as it lives; `rule` says what it takes
    // ("Type a whole number of up to five digits.").
    static void attach(QLineEdit *field, const QString &rule);
    // Tells the user that the field refused a key: the alert, and the rule beside the
    // field. For fields that refuse keys by a rule of their own; what is typed straight
    // on after it is refused as well.
    static void tell(QWidget *field, const QString &rule);
    // The rule a field was given with attach; empty when it has none.
    static QString ruleOf(const QWidget *field);
    // Tells the user that the field refused a text put into it some other way than by
    // a key (a paste, a drop): told as a refused key is, the alert and the field's rule
    // beside it; the alert alone where the field has no rule.
    static void tellRefused(QWidget *field);
    // Whether the field would refuse the typed text that the key brings: what it shows,
    // the selection (or the caret) replaced by the key's text, is more than it holds or
    // not what its validator admits. Keys that type nothing (arrows, Backspace, shortcuts)
    // are never refused here.
    static bool refuses(const QLineEdit *field, const QKeyEvent *key);
    // Whether a key event types printable text into a field.
    static bool typesText(const QKeyEvent *key);
    // Whether typing into the field stands stopped at a refused character: what the key
    // would type there is refused as well.
    static bool stoppedAfterRefusal(const QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RefusedKeyAlert(QLineEdit *field, const QString &rule);
    // The alert, and the rule beside the field.
    static void showRule(QWidget *field, const QString &rule);
    // Whether the field, once the cook is done with it, keeps less than it shows.
    static bool keepsLessWhenDone(const QLineEdit *field);
    // Shows the rule beside the field once the focus that left it has settled: a tip
    // shown while the focus moves would go at once.
    void showRuleOnceSettled(int triesLeft);
    // Notes that the field refused a typed character where it now stands.
    void stopAfterRefusal(const QLineEdit *field);
    static RefusedKeyAlert *alertOf(const QWidget *field);
    static constexpr int kSettleTries = 20;
    QString m_rule;

    // Where the field stood when it refused a typed character; typing there again is
    // refused while the field stands just so.
    struct Stop {
        QString text;
        int cursor = -1;
        int selectionStart = -1;
        int selectionLength = 0;
        bool operator==(const Stop &) const = default;
    };
    static Stop stopOf(const QLineEdit *field);
    std::optional<Stop> m_stop;
};
