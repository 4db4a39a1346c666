#include "NumberWithUnit.h"

#include "model/AmountGrammar.h"
#include "model/AmountNumber.h"

#include <algorithm>
#include <utility>

namespace {

qsizetype skipBlanks(const QString &text, qsizetype from)
{
    while (from < text.size() && AmountNumber::isBlank(text.at(from)))
        ++from;
    return from;
}

bool startsNumber(QChar c)
{
    return AmountNumber::isDigit(c) || AmountNumber::isFractionCharacter(c);
}

} // namespace

QList<NumberWithUnit::Span> NumberWithUnit::spans(const QString &text)
{
    QList<Span> found;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        // A number not inside a word.
        if (!startsNumber(text.at(i)) || (i > 0 && text.at(i - 1).isLetterOrNumber())) {
            ++i;
            continue;
        }
        qsizetype end = AmountGrammar::heldNumberEnd(text, i);
        if (end == i) {
            ++i;
            continue;
        }
        const qsizetype countEnd = end;
        // Where a word follows its blanks, the word (its unit: letters, "%" or "°").
        if (const qsizetype k = skipBlanks(text, end);
            k > end && k < n && (text.at(k).isLetter() || text.at(k) == QLatin1Char('%') || text.at(k) == u'\u00B0')) {
            end = k + 1;
            while (end < n && (text.at(end).isLetter() || text.at(end).isMark()))
                ++end;
        }
        const QStringView stretch = QStringView(text).mid(i, end - i);
        if (std::any_of(stretch.begin(), stretch.end(), AmountNumber::isBlank))
            found.append(Span{i, end - i, countEnd - i});
        i = end;
    }
    return found;
}

std::pair<qsizetype, qsizetype> NumberWithUnit::joined(const QString &text, qsizetype from, qsizetype to)
{
    while (from > 0 && !text.at(from - 1).isSpace())
        --from;
    while (to < text.size() && !text.at(to).isSpace())
        ++to;
    return {from, to};
}

QString NumberWithUnit::held(const QString &text, const std::function<bool(const QString &)> &fits)
{
    QString kept = text;
    for (const Span &span : spans(text)) {
        // Held, the stretch cannot break, nor can what is joined to it without a blank
        // ("12-3/4 tablespoons", "2 mg,"): all of that must fit a line. Where it does
        // not, the number alone is held where it fits: a line may go on before the
        // unit, never inside the number ("1 200" and "minutes", not "1" and "200").
        qsizetype end = span.start + span.length;
        if (const auto [from, to] = joined(text, span.start, end); !fits(text.mid(from, to - from))) {
            end = span.start + span.number;
            const auto [numberFrom, numberTo] = joined(text, span.start, end);
            if (!fits(text.mid(numberFrom, numberTo - numberFrom)))
                continue;
        }
        for (qsizetype i = span.start; i < end; ++i)
            if (AmountNumber::isBlank(kept.at(i)))
                kept[i] = QChar(QChar::Nbsp);
    }
    return kept;
}
