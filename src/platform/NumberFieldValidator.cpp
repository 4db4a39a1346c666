/*
 * Judges the text of a number field as it is typed and cuts an unfinished number back to one the
 * field can keep. The verdict comes from holds, asked first about the text itself and then about
 * the text with zeros added; holds leaves the reading to AmountNumber and counts the digits. Both
 * fixup and settledText settle a number through the public interface of QValidator.
 */
#include "NumberFieldValidator.h"

#include "model/AmountNumber.h"

#include <QLineEdit>

NumberFieldValidator::NumberFieldValidator(int wholeDigits, int decimals, bool thousands, QObject *parent)
    : QValidator(parent)
    , m_wholeDigits(wholeDigits)
    , m_decimals(decimals)
    , m_thousands(thousands)
{
}

QValidator::State NumberFieldValidator::validate(QString &input, int &) const
{
    return stateOf(input);
}

QValidator::State NumberFieldValidator::stateOf(const QString &text) const
{
    if (text.isEmpty())
        return Acceptable;
    const bool marks = m_decimals > 0 || m_thousands;
    for (const QChar c : text) {
        if (AmountNumber::isDigit(c))
            continue;
        if (!marks || (c != QLatin1Char('.') && c != QLatin1Char(',')))
            return Invalid;
    }
    if (holds(text))
        return Acceptable;
    // A number on its way: a mark still waiting for its digits ("12,", "."), or a group
    // of thousands not yet whole ("1,20" on the way to "1,200").
    for (const QLatin1String more : {QLatin1String("0"), QLatin1String("00"), QLatin1String("000")})
        if (holds(text + more))
            return Intermediate;
    return Invalid;
}

void NumberFieldValidator::fixup(QString &input) const
{
    keepHeldStart(*this, input);
}

void NumberFieldValidator::keepHeldStart(const QValidator &validator, QString &input)
{
    // The text is taken by value because validate may change its argument, and the input must stay
    // intact while its beginnings are tried.
    const auto state = [&validator](QString text) {
        int position = int(text.size());
        return validator.validate(text, position);
    };
    if (state(input) != Intermediate)
        return;
    qsizetype kept = input.size();
    // With one decimal and thousands, "2,75" fails at 4 characters and "2,7" holds at 3. At 0 the
    // loop stops and the text becomes empty.
    while (kept > 0 && state(input.left(kept)) != Acceptable)
        --kept;
    input.truncate(kept);
}

QString NumberFieldValidator::settledText(const QLineEdit *field)
{
    // A copy, so settling it leaves what the field shows untouched.
    QString text = field->text();
    const QValidator *validator = field->validator();
    int position = int(text.size());
    if (validator && validator->validate(text, position) == Intermediate)
        validator->fixup(text);
    return text;
}

bool NumberFieldValidator::holds(const QString &text) const
{
    bool decimalComma = false;
    if (AmountNumber::decimalEnd(text, 0, &decimalComma, m_thousands) != text.size())
        return false;
    // A decimal comma after a group of thousands ("1,200,5") is read, but written so by
    // no one.
    if (decimalComma && text.count(QLatin1Char(',')) > 1)
        return false;
    const QString plain = AmountNumber::plainDecimal(text, decimalComma);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point >= 0 && m_decimals == 0)
        return false;
    // A plain "12.5" has its point at 2: two whole digits and 4 - 2 - 1 = 1 decimal.
    const qsizetype whole = point < 0 ? plain.size() : point;
    const qsizetype decimals = point < 0 ? 0 : plain.size() - point - 1;
    return whole <= m_wholeDigits && decimals <= m_decimals;
}
