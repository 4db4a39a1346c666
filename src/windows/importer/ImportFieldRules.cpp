#include "ImportFieldRules.h"

#include "ImportedText.h"

#include "model/AmountNumber.h"
#include "model/AppCore.h"
#include "model/MetricRange.h"
#include "model/globals.h"
#include "model/measurementClass.h"

#include <QRegularExpression>

#include <cmath>

#include <algorithm>

QString ImportFieldRules::singleLine(const QString &piece)
{
    return ImportedText::lines(piece).join(QLatin1Char(' '));
}

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits from `at`, and `at` moved past them.
QString digitsAt(const QString &text, qsizetype &at)
{
    const qsizetype from = at;
    while (at < text.size() && isAsciiDigit(text.at(at)))
        ++at;
    return text.mid(from, at - from);
}

// Past the blanks from `at`.
qsizetype pastBlanks(const QString &text, qsizetype at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

// A count of servings written with blanks between its thousands ("1 000", "1 200
// guests"), read as every amount reads one (AmountNumber); nothing where the number at
// `at` is none such, or is the size of a thing measured ("1 500 g").
std::optional<QString> blankThousandAt(const QString &text, qsizetype at, qsizetype *end)
{
    const AmountNumber number = AmountNumber::at(text, at, false);
    if (!number.found(at) || !number.blankThousands
        || !std::all_of(number.plain.cbegin(), number.plain.cend(), isAsciiDigit))
        return std::nullopt;
    qsizetype next = pastBlanks(text, number.end);
    qsizetype wordEnd = next;
    while (wordEnd < text.size() && text.at(wordEnd).isLetter())
        ++wordEnd;
    const QString word = text.mid(next, wordEnd - next);
    if (next == number.end && !word.isEmpty())
        return std::nullopt;
    char kind = 0;
    if (!word.isEmpty()
        && (MetricRange::size(word, &kind) > 0
            || (globals::theMeasurements && globals::theMeasurements->contains(word) >= 0)))
        return std::nullopt;
    *end = number.end;
    return number.plain;
}

} // namespace

std::optional<QString> ImportFieldRules::servings(const QString &piece)
{
    const QString text = singleLine(piece);
    // What the page says a recipe serves comes first, wherever it stands and whatever
    // else the piece tells: "Serves 4 (makes 8 portions)" serves 4, "Makes 2 dozen
    // cookies (serves 12)" 12, "Prep: 20 min · Bake: 25 min · Servings: 8" 8. A second
    // number it serves in another way makes a range: "Serves 4 as a main or 6 people as
    // a starter" serves 4 to 6.
    static const QRegularExpression stated(
        QStringLiteral("(?<!\\p{L})(?:serves|serving|servings|portions)(?!\\p{L}) *:? *([0-9]+)(?![0-9.,/])"
                       "(?: *(?:-|\\x{2013}|\\x{2014}|to|or) *([0-9]+)(?![0-9.,/]))?"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = stated.match(text); m.hasMatch()) {
        // "Serves 1 000", "Serves 1 200 guests": a thousand written with blanks.
        qsizetype thousandEnd = 0;
        if (const std::optional<QString> thousand = blankThousandAt(text, m.capturedStart(1), &thousandEnd))
            return thousand;
        if (!m.captured(2).isEmpty())
            return m.captured(1) + QLatin1Char('-') + m.captured(2);
        // "or 6 people" further on in the same sentence, outside any brackets, or a
        // second way after a comma ("Serves 2 as a main, 4 as a side").
        static const QRegularExpression otherWay(
            QStringLiteral("^[^()\\[\\];.\\x{00B7}|]*?(?:(?<!\\p{L})or|,) +([0-9]+)(?![0-9.,/]) *"
                           "(?:people|persons?|servings?|portions?|as(?!\\p{L}))"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch other = otherWay.match(QStringView(text).mid(m.capturedEnd(1)));
        if (other.hasMatch()) {
            const qint64 one = m.captured(1).toLongLong();
            const qint64 two = other.captured(1).toLongLong();
            if (one != two)
                return QString::number(std::min(one, two)) + QLatin1Char('-') + QString::number(std::max(one, two));
        }
        return m.captured(1);
    }
    // The number a word of servings counts, wherever it stands: "Yield: 1 9x13 pan (12
    // servings)" serves 12, "Makes 4 or 6 portions" 4-6.
    static const QRegularExpression counted(
        QStringLiteral("(?<![0-9.,/x\\x{00D7}])(?<![0-9] )([0-9]+)(?: *(?:-|\\x{2013}|\\x{2014}|to|or) *([0-9]+))? *"
                       "(?:servings?|portions?|people|persons?|personnes?|portionen|personen|porzioni|persone|"
                       "porciones|raciones|personas|por\\x{00E7}\\x{00F5}es|pessoas|personer|porties|pers\\.)"
                       "(?!\\p{L})"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = counted.match(text); m.hasMatch())
        return m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + QLatin1Char('-') + m.captured(2);
    // Dozens are twelve each: "Makes 1½ dozen" is 18; a part of one that is no whole
    // number of servings is none.
    static const QRegularExpression dozen(
        QStringLiteral("(?<![0-9.,/])([0-9]+(?:[ -][0-9]+/[0-9]+|/[0-9]+)?|[0-9]*[\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}])"
                       " *(?:dozen|dutzend|douzaines?|dozzin[ae]|docenas?|d\\x{00FA}zias?|dussin|dusin|dozijn)(?!\\p{L})"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = dozen.match(text); m.hasMatch()) {
        const double count = AppCore::fractionToDecimal(AppCore::plainFractions(m.captured(1))) * 12;
        if (count >= 1 && count == std::floor(count) && count < 1e9)
            return QString::number(qint64(count));
        return std::nullopt;
    }
    // The first number that is no time ("Prep: 20 min" tells how long, not how many).
    static const QRegularExpression time(
        QStringLiteral("^[0-9]+ *(?:-|\\x{2013}|to) *[0-9]+ *(?:min|mins|minutes?|h|hrs?|hours?)(?!\\p{L})|"
                       "^[0-9]+ *(?:min|mins|minutes?|h|hrs?|hours?)(?!\\p{L})"),
        QRegularExpression::CaseInsensitiveOption);
    qsizetype at = 0;
    for (;;) {
        while (at < text.size() && !isAsciiDigit(text.at(at)))
            ++at;
        if (at == text.size())
            return std::nullopt;
        const QRegularExpressionMatch t = time.match(QStringView(text).mid(at));
        if (!t.hasMatch())
            break;
        at += t.capturedLength();
    }
    // A thousand written with blanks ("1 000") is one count.
    qsizetype thousandEnd = 0;
    if (const std::optional<QString> thousand = blankThousandAt(text, at, &thousandEnd))
        return thousand;
    // A number within a word or after a decimal mark is no count of servings ("1.5 l",
    // "2,5"): its digits would be read as another number.
    const QString first = digitsAt(text, at);
    if (at < text.size() && (text.at(at) == u'.' || text.at(at) == u',') && at + 1 < text.size()
        && isAsciiDigit(text.at(at + 1)))
        return std::nullopt;
    // A number of a size ("9x13 pan", "9-inch layer cake"), or a count of things of a
    // size ("1 9x13 pan", "1 9-inch cake"), counts no servings: a size is no yield.
    static const QRegularExpression size(QStringLiteral("^(?: +[0-9]+)? *(?:[x\\x{00D7}] *[0-9]|[-\\x{2010}\\x{2011}] *\\p{L})"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (size.match(QStringView(text).mid(at)).hasMatch())
        return std::nullopt;
    // A range: a dash of any length, or "to", between two numbers.
    qsizetype next = pastBlanks(text, at);
    bool joined = false;
    if (next < text.size() && (text.at(next) == u'-' || text.at(next) == QChar(0x2013) || text.at(next) == QChar(0x2014))) {
        ++next;
        joined = true;
    } else if ((text.mid(next, 2).compare(QLatin1String("to"), Qt::CaseInsensitive) == 0
                || text.mid(next, 2).compare(QLatin1String("or"), Qt::CaseInsensitive) == 0)
               && (next + 2 == text.size() || text.at(next + 2).isSpace())) {
        next += 2;
        joined = true;
    }
    if (joined) {
        next = pastBlanks(text, next);
        const QString second = digitsAt(text, next);
        if (!second.isEmpty())
            return first + QLatin1Char('-') + second;
    }
    return first;
}

QString ImportFieldRules::appended(const QString &oldText, const QString &piece)
{
    // The piece may hold whatever the clipboard held: its line ends become line feeds
    // and its control characters go, as from a file.
    const QString trimmed = ImportedText::cleanLines(piece).trimmed();
    if (oldText.isEmpty())
        return trimmed;
    return oldText + QLatin1Char('\n') + trimmed;
}

QPoint ImportFieldRules::editorPlace(const QRect &assistant, const QRect &buttons, const QSize &editor,
                                     const QRect &area)
{
    // Right edges one past the last pixel, as widths count.
    const int areaRight = area.left() + area.width();
    const int assistantRight = assistant.left() + assistant.width();
    const int beside = assistantRight + 5;
    const int flush = areaRight - editor.width() - 2;
    const int leftOf = assistant.left() - 5 - editor.width();
    int x = 0;
    if (beside + editor.width() <= areaRight)
        x = beside;
    else if (flush >= buttons.left() + buttons.width() + 5)
        x = flush;
    else if (leftOf >= area.left())
        x = leftOf;
    else
        x = areaRight - assistantRight >= assistant.left() - area.left() ? flush : area.left();
    x = std::max(x, area.left());

    int y = std::min(assistant.top(), area.top() + area.height() - editor.height());
    y = std::max(y, area.top());
    return QPoint(x, y);
}
