#include "RecipeFieldRules.h"

#include "model/AmountGrammar.h"
#include "model/globals.h"
#include "model/sourceList.h"

#include <algorithm>

namespace {

// The serves field takes digits, "-" (for "4-6") and the blank that parts thousands
// ("1 000"), five at most.
constexpr qsizetype kServesLength = 5;

bool isServesCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u' ';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether the text is one whole count of servings as the amount grammar reads it, with
// nothing around it: "12", "1 000".
bool isCount(const QString &text)
{
    if (text.isEmpty() || !isDigit(text.front()))
        return false;
    const AmountGrammar::Servings count = AmountGrammar::servesCount(text);
    return count.found && !count.range && count.end == text.size() && count.low.denominator == 1
        && count.low.numerator >= 0;
}

// Whether the text is such a count, or one on its way: a thousand whose last group is
// still being typed ("1 ", "1 0").
bool isCountOnItsWay(const QString &text)
{
    for (const QLatin1String rest : {QLatin1String(""), QLatin1String("0"), QLatin1String("00"), QLatin1String("000")})
        if (text.size() + rest.size() <= kServesLength && isCount(text + rest))
            return true;
    return false;
}

// Whether the text is a number of servings, or a range of them ("4-6"): a count, then at
// most one "-" and the count after it. A number or a range being typed ("1 0", "4-") is
// `finished` only once its last number stands.
bool isServes(QStringView text, bool finished)
{
    const qsizetype dash = text.indexOf(u'-');
    const QString first = (dash < 0 ? text : text.left(dash)).toString();
    const QString second = dash < 0 ? QString() : text.mid(dash + 1).toString();
    if (!(dash < 0 && !finished ? isCountOnItsWay(first) : isCount(first)))
        return false;
    if (dash < 0)
        return true;
    // No thousand fits after a range's "-" in the field.
    return finished ? isCount(second) : second.isEmpty() || isCount(second);
}

} // namespace

QValidator::State RecipeFieldRules::servesState(const QString &text)
{
    if (text.isEmpty())
        return QValidator::Acceptable;
    if (text.size() > kServesLength || !isServes(text, false))
        return QValidator::Invalid;
    return isServes(text, true) ? QValidator::Acceptable : QValidator::Intermediate;
}

bool RecipeFieldRules::servesRefusesKey(const QString &currentText, qsizetype selStart, qsizetype selLength,
                                        const QString &key)
{
    if (key.isEmpty())
        return false;
    const char16_t code = key.at(0).unicode();
    switch (code) {
    case 8:  // Backspace
    case 9:  // Tab
    case 28: // arrow left
    case 29: // arrow right
    case 30: // arrow up
    case 31: // arrow down
    case 1:  // Home
    case 4:  // End
        return false;
    default:
        break;
    }
    if (!isServesCharacter(QChar(code)) || currentText.size() >= kServesLength)
        return true;
    // A "-" only between numbers: "-3" is no number of servings, nor "4--6".
    const qsizetype from = qBound<qsizetype>(0, selStart, currentText.size());
    const qsizetype replaced = qBound<qsizetype>(0, selLength, currentText.size() - from);
    QString typed = currentText;
    typed.replace(from, replaced, key.left(1));
    return !isServes(typed, false);
}

std::optional<QString> RecipeFieldRules::servesTakesPaste(const QString &currentText, qsizetype replaceFrom,
                                                          qsizetype replaceLength, const QString &pasted)
{
    const QString taken = pasted.trimmed();
    if (taken.isEmpty() || !std::all_of(taken.cbegin(), taken.cend(), isServesCharacter))
        return std::nullopt;
    const qsizetype from = qBound<qsizetype>(0, replaceFrom, currentText.size());
    const qsizetype replaced = qBound<qsizetype>(0, replaceLength, currentText.size() - from);
    if (currentText.size() - replaced + taken.size() > kServesLength)
        return std::nullopt;
    // A paste is done at once: it leaves a number or a whole range ("-3" and "4-" are
    // neither).
    QString result = currentText;
    result.replace(from, replaced, taken);
    if (!isServes(result, true))
        return std::nullopt;
    return taken;
}

QString RecipeFieldRules::insertTabBlanks(const QString &text, qint64 selStart, qint64 selLength, qint64 &caret)
{
    const qint64 size = text.size();
    const qint64 s = qBound<qint64>(0, selStart, size);
    const qint64 e = qBound<qint64>(s, selStart + selLength, size);
    caret = s + 5;
    return text.left(s) + QStringLiteral("     ") + text.mid(e);
}

std::optional<QString> RecipeFieldRules::completeSource(const QString &text)
{
    if (text.isEmpty() || text.startsWith(QLatin1Char('\'')) || !globals::theSourceList)
        return std::nullopt;
    const QString match = globals::theSourceList->closestMatch(text);
    if (match.isEmpty())
        return std::nullopt;
    return match;
}
