#pragma once

#include <QValidator>

class QLineEdit;

// A field that takes a number of a few digits (the nutrition panel's): what it admits is
// read as the amount rule reads a number (AmountNumber), so the text the field keeps is
// the value every reader takes from it. "1,5" is one and a half; with thousands admitted,
// "1,200" is twelve hundred, as it is in an amount, never the "1,2" of a field that
// stopped at one decimal; a text the rule would read otherwise ("1.200", "0,750" where
// one decimal is the most) is refused, so the refusal is seen as the key is typed.
//
// Typed key by key, "1,200" passes "1,20", which is also "2,75" with two decimals: the
// field holds such a text only while the cook types on. Once the cook is done with the
// field (leaves it, presses Return), it keeps what its mask allows (fixup): "2,75" keeps
// "2,7" as "2.75" does, and the refusal is told then (RefusedKeyAlert). A paste is done
// at once: one that leaves a number unfinished is refused whole (FieldPasteRule).
class NumberFieldValidator : public QValidator
{
public:
    // Up to `wholeDigits` digits before the decimal mark and `decimals` after it (none:
    // whole numbers, which take neither a point nor a comma); with `thousands`, a comma
    // before exactly three digits groups them.
    NumberFieldValidator(int wholeDigits, int decimals, bool thousands, QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;
    // The same, for a text alone.
    State stateOf(const QString &text) const;
    // A number on its way as the field keeps it once the cook is done with it: its
    // longest beginning that the field holds ("2,75" keeps "2,7", "12," keeps "12").
    void fixup(QString &input) const override;

    // A field's text as the recipe takes it: where its validator holds the text
    // unfinished, what its fixup keeps, as the field will once the cook is done with
    // it. So no number beyond a field's mask is saved while the cook is still in it.
    static QString settledText(const QLineEdit *field);
    // What a field with that validator keeps of a text on its way once the cook is done
    // with it: its longest beginning the validator takes whole. Any other text stays.
    static void keepHeldStart(const QValidator &validator, QString &input);

private:
    // Whether the whole text is one number the field holds.
    bool holds(const QString &text) const;

    int m_wholeDigits;
    int m_decimals;
    bool m_thousands;
};
