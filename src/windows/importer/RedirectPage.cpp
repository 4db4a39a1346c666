#include "RedirectPage.h"

#include "ImportAddress.h"

namespace {

// The address `written` on the page at `pageUrl` names, when it is another web page.
QUrl webTarget(const QString &written, const QUrl &pageUrl)
{
    if (written.isEmpty())
        return {};
    const QUrl target = pageUrl.resolved(QUrl(written, QUrl::TolerantMode));
    if (!ImportAddress::isWebUrl(target))
        return {};
    if (target.adjusted(QUrl::RemoveFragment) == pageUrl.adjusted(QUrl::RemoveFragment))
        return {};
    return target;
}

} // namespace

QUrl RedirectPage::target(const HtmlToText::Reading &page, const QUrl &pageUrl)
{
    if (page.text.size() > kMostCharacters)
        return {};
    const QUrl refreshed = webTarget(page.refresh, pageUrl);
    if (!refreshed.isEmpty())
        return refreshed;
    const qsizetype word = page.text.indexOf(QLatin1String("redirect"), 0, Qt::CaseInsensitive);
    if (word < 0)
        return {};
    for (const HtmlToText::Link &link : page.links) {
        // A link whose text holds the word counts as one after it.
        if (link.end <= word)
            continue;
        const QUrl target = webTarget(link.address, pageUrl);
        if (!target.isEmpty())
            return target;
    }
    return {};
}
