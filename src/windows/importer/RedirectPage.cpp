#include "RedirectPage.h"

#include "ImportAddress.h"

#include <algorithm>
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

// The end of the line after the one that holds text[at]: a notice may give its link on
// the line under the sentence that says it ("If nothing happens, follow this link.").
qsizetype endOfNextLine(const QString &text, qsizetype at)
{
    qsizetype end = text.indexOf(QLatin1Char('\n'), at);
    if (end < 0)
        return text.size();
    end = text.indexOf(QLatin1Char('\n'), end + 1);
    return end < 0 ? text.size() : end;
}

// Whether the page shows nothing of a recipe beside its notice (the pieces of the text
// in `notice`): what is left once the notice and every link's text (a site's menus,
// share buttons) are taken out is at most a title and a line or two of the site's, none
// of them a line of a recipe, which begins with its amount. A recipe of three lines and
// a step that says the word is a recipe.
bool showsOnlyTheNotice(const QString &text, const QList<HtmlToText::Link> &links,
                        const QList<std::pair<qsizetype, qsizetype>> &notice)
{
    constexpr int kMostLines = 3;
    constexpr qsizetype kMostRest = 200;
    QString rest = text;
    const auto blank = [&rest](qsizetype from, qsizetype to) {
        for (qsizetype i = qMax<qsizetype>(0, from); i < qMin(to, rest.size()); ++i)
            if (rest.at(i) != QLatin1Char('\n'))
                rest[i] = QLatin1Char(' ');
    };
    for (const auto &[from, to] : notice)
        blank(from, to);
    for (const HtmlToText::Link &link : links)
        blank(link.start, link.end);
    int lines = 0;
    qsizetype characters = 0;
    for (const QString &line : rest.split(QLatin1Char('\n'))) {
        const QString shown = line.trimmed();
        if (!std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            continue;
        if (shown.at(0).isNumber())
            return false;
        characters += shown.size();
        if (++lines > kMostLines || characters > kMostRest)
            return false;
    }
    return true;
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
        return showsOnlyTheNotice(page.text, page.links, {}) ? refreshed : QUrl();
    const qsizetype first = page.text.indexOf(kWord, 0, Qt::CaseInsensitive);
    if (first < 0)
        return {};

    // The notice: the sentences that say the word.
    QList<std::pair<qsizetype, qsizetype>> notice;
    for (qsizetype word = first; word >= 0; word = page.text.indexOf(kWord, word + 1, Qt::CaseInsensitive))
        notice.append(sentenceAround(page.text, word, word + kWord.size()));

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
        return showsOnlyTheNotice(page.text, page.links, notice) ? nearest : QUrl();

    // Else the first link after the word, on its line or the next ("Redirecting ..."
    // above a link of its own): a link further down is none of the notice's.
    const qsizetype noticeEnd = endOfNextLine(page.text, first);
    for (const HtmlToText::Link &link : page.links) {
        // A link whose text holds the word counts as one after it.
        if (link.end <= first)
            continue;
        if (link.start >= noticeEnd)
            break;
        const QUrl target = webTarget(link.address, base, pageUrl);
        if (target.isEmpty())
            continue;
        notice.append(sentenceAround(page.text, link.start, link.end));
        return showsOnlyTheNotice(page.text, page.links, notice) ? target : QUrl();
    }
    return {};
}
