#include "NumberWithUnit.h"

#include "model/AmountNumber.h"
#include "model/RecipeScaling.h"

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

// The number at `from` as every amount reads it (AmountNumber): a thousand parted by
// blanks ("12 345"), a mixed number however joined ("1 1/2", "1 ½", "1 and 1/2",
// "1 - 1/2"), a decimal with its separators ("12,345.6"); a count times a size ("2 x
// 400") is one quantity, and so is a choice of two numbers ("10 / 12", "250 or 500"),
// which counts one unit as a single number does. Where it ends; `from` when no number
// starts there.
qsizetype numberEnd(const QString &text, qsizetype from)
{
    const qsizetype n = text.size();
    const AmountNumber number = AmountNumber::at(text, from, false);
    if (!number.found(from))
        return from;
    qsizetype end = number.end;
    // Further groups of three after a blank are held with it wherever they stand: the
    // amount rule reads "1 200%" as no thousand (a count before "200% juice"), but a
    // line that broke it would show a thousand parted ("1 200%" of a nutrient).
    if (!number.mixed() && AmountNumber::isDigit(text.at(end - 1))) {
        const auto digitAt = [&](qsizetype i) { return i < n && AmountNumber::isDigit(text.at(i)); };
        while (end + 3 < n && AmountNumber::isBlank(text.at(end)) && digitAt(end + 1) && digitAt(end + 2)
               && digitAt(end + 3) && !digitAt(end + 4))
            end += 4;
        if (end + 1 < n && (text.at(end) == QLatin1Char('.') || text.at(end) == QLatin1Char(',')) && digitAt(end + 1)) {
            end += 2;
            while (digitAt(end))
                ++end;
        }
    }
    if (const qsizetype sign = RecipeScaling::timesSignEnd(text, end); sign >= 0) {
        const qsizetype f = skipBlanks(text, sign);
        if (const AmountNumber size = AmountNumber::at(text, f, false); f < n && startsNumber(text.at(f))
            && size.found(f))
            end = size.end;
    }
    const qsizetype k = skipBlanks(text, end);
    qsizetype next = -1;
    if (k < n && AmountNumber::isSlash(text.at(k)))
        next = k + 1;
    else if (k > end && k + 2 < n && text.mid(k, 2).compare(QLatin1String("or"), Qt::CaseInsensitive) == 0
             && AmountNumber::isBlank(text.at(k + 2)))
        next = k + 2;
    if (next >= 0) {
        const qsizetype f = skipBlanks(text, next);
        if (const AmountNumber choice = AmountNumber::at(text, f, false); f < n && startsNumber(text.at(f))
            && choice.found(f))
            end = choice.end;
    }
    return end;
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
        qsizetype end = numberEnd(text, i);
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
