#include "RedirectPage.h"

#include "ImportAddress.h"

#include <limits>

namespace {

const QString kWord = QStringLiteral("redirect");

// The address `written` on the page at `pageUrl` names, read against `base`, when it is
// another web page.
QUrl webTarget(const QString &written, const QUrl &base, const QUrl &pageUrl)
{
    if (written.isEmpty())
        return {};
    const QUrl target = base.resolved(QUrl(written, QUrl::TolerantMode));
    if (!ImportAddress::isWebUrl(target))
        return {};
    if (target.adjusted(QUrl::RemoveFragment) == pageUrl.adjusted(QUrl::RemoveFragment))
        return {};
    return target;
}

// Whether text[at] ends a sentence: a full stop, a question or an exclamation mark or an
// ellipsis followed by a blank or the end of a line.
bool endsSentence(const QString &text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c != QLatin1Char('.') && c != QLatin1Char('!') && c != QLatin1Char('?') && c != QChar(0x2026))
        return false;
    return at + 1 >= text.size() || text.at(at + 1).isSpace();
}

// The sentence of the shown text that holds text[from, to): from the end of the sentence
// or line before it to the end of its own.
std::pair<qsizetype, qsizetype> sentenceAround(const QString &text, qsizetype from, qsizetype to)
{
    qsizetype start = from;
    while (start > 0 && text.at(start - 1) != QLatin1Char('\n') && !endsSentence(text, start - 1))
        --start;
    qsizetype end = to;
    while (end < text.size() && text.at(end) != QLatin1Char('\n') && !endsSentence(text, end))
        ++end;
    return {start, end};
}

} // namespace

QUrl RedirectPage::target(const HtmlToText::Reading &page, const QUrl &pageUrl)
{
    if (page.text.size() > kMostCharacters)
        return {};
    // Relative addresses are read against the page's base, as a browser reads them.
    QUrl base = pageUrl;
    if (!page.base.isEmpty()) {
        const QUrl written = pageUrl.resolved(QUrl(page.base, QUrl::TolerantMode));
        if (ImportAddress::isWebUrl(written))
            base = written;
    }
    const QUrl refreshed = webTarget(page.refresh, base, pageUrl);
    if (!refreshed.isEmpty())
        return refreshed;
    const qsizetype first = page.text.indexOf(kWord, 0, Qt::CaseInsensitive);
    if (first < 0)
        return {};

    // The link in a sentence that says the word, nearest to it, on either side.
    QUrl nearest;
    qsizetype nearestDistance = std::numeric_limits<qsizetype>::max();
    for (qsizetype word = first; word >= 0; word = page.text.indexOf(kWord, word + 1, Qt::CaseInsensitive)) {
        const qsizetype wordEnd = word + kWord.size();
        const auto [start, end] = sentenceAround(page.text, word, wordEnd);
        for (const HtmlToText::Link &link : page.links) {
            if (link.end <= start || link.start >= end)
                continue;
            const qsizetype distance = link.end <= word ? word - link.end
                : link.start >= wordEnd                 ? link.start - wordEnd
                                                        : 0;
            if (distance >= nearestDistance)
                continue;
            const QUrl target = webTarget(link.address, base, pageUrl);
            if (target.isEmpty())
                continue;
            nearest = target;
            nearestDistance = distance;
        }
    }
    if (!nearest.isEmpty())
        return nearest;

    // Else the first link after the word ("Redirecting ..." above a link of its own).
    for (const HtmlToText::Link &link : page.links) {
        // A link whose text holds the word counts as one after it.
        if (link.end <= first)
            continue;
        const QUrl target = webTarget(link.address, base, pageUrl);
        if (!target.isEmpty())
            return target;
    }
    return {};
}
