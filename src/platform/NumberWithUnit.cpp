#include "NumberWithUnit.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Blanks a number and its unit may be typed with: the space, the no-break space, the
// narrow no-break space and the thin space.
constexpr QStringView kBlank = u"[ \u00A0\u202F\u2009]";

const QRegularExpression &numberWithUnit()
{
    // A number not inside a word: digits with their separators ("12,345.6", "0.0625",
    // "1/2", "1:30"), then groups of three digits parted by a blank ("12 345", "1 200.5"),
    // then a fraction after a whole number ("1 1/2"), a vulgar fraction glued on or standing
    // alone ("1½", "½").
    static const QString number =
        QStringLiteral("(?:\\d+(?:[.,:/]\\d+)*(?:%1\\d{3}(?!\\d))*(?:[.,]\\d+)?(?:%1+\\d+/\\d+)?"
                       "[\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}]?"
                       "|[\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}])")
            .arg(kBlank);
    // A count times a size ("2 x 400 g") is one quantity: the count and its sign go with
    // the size. A choice of two numbers ("10 / 12 ounces", "250 or 500 grams") counts one
    // unit as a single number does: the first number goes with the second and its unit.
    // Then, where a word follows its blanks, the word.
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\p{L}\\p{N}])"
                       "(?:\\d+(?:[.,]\\d+)?%1*[xX\\x{00D7}]%1*(?=\\d))?"
                       "%2"
                       "(?:(?:%1*/%1*|%1+[oO][rR]%1+)(?=[\\d\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}])%2)?"
                       "(?:%1+[\\p{L}%°][\\p{L}\\p{M}]*)?")
            .arg(kBlank, number),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

bool isBlank(QChar c)
{
    return kBlank.mid(1, kBlank.size() - 2).contains(c);
}

} // namespace

QList<NumberWithUnit::Span> NumberWithUnit::spans(const QString &text)
{
    QList<Span> found;
    auto it = numberWithUnit().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QStringView matched = m.capturedView();
        if (std::any_of(matched.begin(), matched.end(), isBlank))
            found.append(Span{m.capturedStart(), m.capturedLength()});
    }
    return found;
}

QString NumberWithUnit::held(const QString &text, const std::function<bool(const QString &)> &fits)
{
    QString kept = text;
    for (const Span &span : spans(text)) {
        // Held, the stretch cannot break, nor can what is joined to it without a blank
        // ("12-3/4 tablespoons", "2 mg,"): all of that must fit a line.
        qsizetype start = span.start;
        while (start > 0 && !text.at(start - 1).isSpace())
            --start;
        qsizetype end = span.start + span.length;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        if (!fits(text.mid(start, end - start)))
            continue;
        for (qsizetype i = span.start; i < span.start + span.length; ++i)
            if (isBlank(kept.at(i)))
                kept[i] = QChar(QChar::Nbsp);
    }
    return kept;
}
