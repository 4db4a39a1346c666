#pragma once

#include <QValidator>

// A field that takes a number of a few digits (the nutrition panel's): what it admits is
// read as the amount rule reads a number (AmountNumber), so the text the field keeps is
// the value every reader takes from it. "1,5" is one and a half; with thousands admitted,
// "1,200" is twelve hundred, as it is in an amount, never the "1,2" of a field that
// stopped at one decimal; a text the rule would read otherwise ("1.200", "0,750" where
// one decimal is the most) is refused, so the refusal is seen as the key is typed.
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

private:
    // Whether the whole text is one number the field holds.
    bool holds(const QString &text) const;

    int m_wholeDigits;
    int m_decimals;
    bool m_thousands;
};
