#include "MessageText.h"

#include <QFontMetrics>
#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

// A quoted part or an unbroken run keeps this much of itself.
constexpr qsizetype kKeptOfPart = 60;
// A sentence shortened keeps at least this much of itself.
constexpr qsizetype kKeptOfSentence = 160;
// How far from the cut a blank is looked for.
constexpr qsizetype kWordReach = 15;

const QString kLeftOut = QStringLiteral(" \u2026 ");

struct Span {
    qsizetype from = 0;
    qsizetype length = 0;
};

bool opensQuote(const QString &text, qsizetype at, QChar &closing)
{
    const QChar c = text.at(at);
    switch (c.unicode()) {
    case 0x201C: closing = QChar(0x201D); return true; // “ ”
    case 0x2018: closing = QChar(0x2019); return true; // ‘ ’
    case 0x00AB: closing = QChar(0x00BB); return true; // « »
    case u'"': closing = c; return true;
    case u'\'':
        // An apostrophe within a word ("Gran's") opens nothing.
        closing = c;
        return at == 0 || text.at(at - 1).isSpace() || text.at(at - 1) == u'(';
    default:
        return false;
    }
}

bool closesQuote(const QString &text, qsizetype at, QChar closing)
{
    if (text.at(at) != closing)
        return false;
    if (closing != u'\'')
        return true;
    return at + 1 == text.size() || !text.at(at + 1).isLetterOrNumber();
}

// The longest quoted part or unbroken run of the text that is longer than a part keeps.
std::optional<Span> longestLongPart(const QString &text)
{
    Span longest;
    const auto consider = [&longest](qsizetype from, qsizetype length) {
        if (length > kKeptOfPart && length > longest.length)
            longest = {from, length};
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        QChar closing;
        if (!opensQuote(text, at, closing))
            continue;
        for (qsizetype end = at + 1; end < text.size(); ++end)
            if (closesQuote(text, end, closing)) {
                consider(at + 1, end - at - 1);
                at = end;
                break;
            }
    }
    qsizetype runStart = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text.at(at).isSpace()) {
            consider(runStart, at - runStart);
            runStart = at + 1;
        }
    }
    if (longest.length == 0)
        return std::nullopt;
    return longest;
}

QList<Span> sentencesOf(const QString &text)
{
    QList<Span> sentences;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    qsizetype from = 0;
    while (finder.toNextBoundary() >= 0) {
        const qsizetype to = finder.position();
        if (to > from)
            sentences.append({from, to - from});
        from = to;
    }
    if (from < text.size())
        sentences.append({from, text.size() - from});
    return sentences;
}

} // namespace

QString MessageText::shortenedInMiddle(const QString &part, qsizetype keep)
{
    if (part.size() <= keep + kLeftOut.size())
        return part;
    qsizetype head = std::max<qsizetype>(1, keep / 2);
    qsizetype tail = part.size() - std::max<qsizetype>(1, keep - head);
    // At a blank near the cut, so no word is halved where one can be spared.
    for (qsizetype at = head; at > 0 && at > head - kWordReach; --at)
        if (part.at(at).isSpace()) {
            head = at;
            break;
        }
    for (qsizetype at = tail; at < part.size() && at < tail + kWordReach; ++at)
        if (part.at(at - 1).isSpace()) {
            tail = at;
            break;
        }
    if (part.at(head - 1).isHighSurrogate())
        --head;
    if (tail < part.size() && part.at(tail).isLowSurrogate())
        ++tail;
    return part.left(head).trimmed() + kLeftOut + part.mid(tail).trimmed();
}

QString MessageText::shown(const QString &text, qsizetype longest)
{
    QString result = text;
    // The quoted titles and names, the paths: the longest first.
    while (result.size() > longest) {
        const std::optional<Span> part = longestLongPart(result);
        if (!part)
            break;
        result.replace(part->from, part->length, shortenedInMiddle(result.mid(part->from, part->length), kKeptOfPart));
    }
    // Then the longest sentence, at its middle: its start and its end stay.
    while (result.size() > longest) {
        const QList<Span> sentences = sentencesOf(result);
        const auto longestSentence = std::max_element(sentences.cbegin(), sentences.cend(),
                                                      [](const Span &a, const Span &b) { return a.length < b.length; });
        if (longestSentence == sentences.cend() || longestSentence->length <= kKeptOfSentence + kLeftOut.size())
            break;
        const qsizetype keep = std::max(kKeptOfSentence, longestSentence->length - (result.size() - longest) - kLeftOut.size());
        const QString sentence = result.mid(longestSentence->from, longestSentence->length);
        const bool spaced = sentence.endsWith(QLatin1Char(' '));
        QString shorter = shortenedInMiddle(sentence, keep);
        if (spaced)
            shorter += QLatin1Char(' ');
        if (shorter.size() >= sentence.size())
            break;
        result.replace(longestSentence->from, longestSentence->length, shorter);
    }
    // Then the sentences between the first and the last, from the last but one back.
    while (result.size() > longest) {
        const QList<Span> sentences = sentencesOf(result);
        if (sentences.size() < 3)
            break;
        const Span dropped = sentences.at(sentences.size() - 2);
        const bool alreadyLeftOut = result.mid(dropped.from, dropped.length).trimmed() == kLeftOut.trimmed();
        const Span &gone = alreadyLeftOut ? sentences.at(sentences.size() - 3) : dropped;
        if (alreadyLeftOut && sentences.size() < 4)
            break;
        result.replace(gone.from, gone.length + (alreadyLeftOut ? dropped.length : 0), QStringLiteral("\u2026 "));
    }
    // A text of no sentences and no parts to shorten (one unbroken run is a part).
    if (result.size() > longest)
        result = shortenedInMiddle(result, longest - kLeftOut.size());
    return result;
}

QString MessageText::shown(const QString &text, const QFontMetrics &metrics, int lineWidth, qsizetype longest)
{
    QString result = shown(text, longest);
    qsizetype runStart = 0;
    for (qsizetype at = 0; at <= result.size(); ++at) {
        if (at < result.size() && !result.at(at).isSpace())
            continue;
        const qsizetype length = at - runStart;
        if (metrics.horizontalAdvance(QStringView(result).mid(runStart, length).toString()) > lineWidth) {
            const QString run = result.mid(runStart, length);
            // Shortened step by step: a run of wide letters keeps fewer of them.
            QString shorter = run;
            for (qsizetype keep = length - kLeftOut.size(); keep > 1 && metrics.horizontalAdvance(shorter) > lineWidth;
                 keep -= std::max<qsizetype>(1, keep / 10))
                shorter = shortenedInMiddle(run, keep);
            result.replace(runStart, length, shorter);
            at = runStart + shorter.size();
        }
        runStart = at + 1;
    }
    return result;
}
