#include "PageFetch.h"

#include "HtmlToText.h"
#include "ImportAddress.h"
#include "ImportedText.h"

#include "platform/HttpFetcher.h"

namespace {

const QString kUnavailable = QStringLiteral("page you are trying to view is currently unavailable");

struct Page {
    bool tooLarge = false;
    QString text; // empty when no page came
};

// One request. Only a reply with a success status counts as a page: an error page is
// no recipe.
Page get(const QUrl &url)
{
    Page page;
    if (!ImportAddress::isWebUrl(url))
        return page;
    const HttpResult reply =
        HttpFetcher::instance()->getAtMost(url, PageFetch::kTimeoutSeconds, ImportedText::kMaxBytes);
    if (reply.tooLarge) {
        page.tooLarge = true;
        return page;
    }
    if (reply.ok() && reply.status >= 200 && reply.status < 300)
        page.text = ImportedText::fromPage(reply.body);
    return page;
}

} // namespace

PageFetch::Redirect PageFetch::redirectOf(const QString &page)
{
    Redirect redirect;
    const qsizetype word = page.indexOf(QLatin1String("redirect"), 0, Qt::CaseInsensitive);
    if (word < 0)
        return redirect;
    const qsizetype link = page.indexOf(QLatin1String("<a href"), word, Qt::CaseInsensitive);
    if (link < 0)
        return redirect;
    const qsizetype open = page.indexOf(QLatin1Char('"'), link);
    if (open < 0)
        return redirect;
    redirect.found = true;
    redirect.text = page.mid(open + 1);
    const qsizetype close = redirect.text.indexOf(QLatin1Char('"'));
    if (close >= 0)
        redirect.link = HtmlToText::decodeReferences(redirect.text.left(close)).trimmed();
    return redirect;
}

PageFetch::Outcome PageFetch::fetch(const QString &typed, const std::function<bool()> &stillWanted)
{
    auto wanted = [&stillWanted] { return !stillWanted || stillWanted(); };
    Outcome outcome;
    if (typed.isEmpty())
        return outcome;

    outcome.address = ImportAddress::complete(typed);
    const QUrl url = ImportAddress::webUrl(outcome.address);
    if (!ImportAddress::namesPage(outcome.address) || url.isEmpty()) {
        outcome.result = Result::BadAddress;
        return outcome;
    }

    Page page = get(url);
    if (!wanted()) {
        outcome.result = Result::Abandoned;
        return outcome;
    }

    // A page that only points on: the link is read against the page's own address (it
    // is often relative) and fetched once, with the same checks; its page is not
    // searched for another redirect.
    if (!page.tooLarge) {
        const Redirect redirect = redirectOf(page.text);
        if (redirect.found) {
            page.text = redirect.text;
            if (!redirect.link.isEmpty()) {
                const QUrl target = url.resolved(QUrl(redirect.link));
                outcome.address = target.isValid() ? target.toString() : redirect.link;
                page = get(target);
                if (!wanted()) {
                    outcome.result = Result::Abandoned;
                    return outcome;
                }
            }
        }
    }

    if (page.tooLarge) {
        outcome.result = Result::TooLarge;
        return outcome;
    }
    if (page.text.isEmpty() || page.text.contains(kUnavailable, Qt::CaseInsensitive)) {
        outcome.result = Result::Unreadable;
        return outcome;
    }
    outcome.text = HtmlToText::stripHTML(page.text).trimmed();
    outcome.result = outcome.text.isEmpty() ? Result::NoRecipe : Result::Text;
    return outcome;
}

QString PageFetch::hint()
{
    return QStringLiteral(" Try copying the text from your web browser and pasting the recipe into this window.");
}

QString PageFetch::badAddressMessage()
{
    return QStringLiteral("Sorry, the entered URL does not point to a valid recipe web page.");
}

QString PageFetch::unreadableMessage(const QString &address)
{
    return QStringLiteral("Unable to read recipe text from the web site '") + address + QStringLiteral("'.") + hint();
}

QString PageFetch::tooLargeMessage(const QString &address)
{
    return QStringLiteral("Sorry, the web page '") + address + QStringLiteral("' is larger than ")
        + ImportedText::maxSizeText() + QStringLiteral(", too large to hold one recipe.") + hint();
}

QString PageFetch::noRecipeMessage()
{
    return QStringLiteral("Unable to locate a recipe in the data received from the web site.") + hint();
}

QString PageFetch::message(const Outcome &outcome)
{
    switch (outcome.result) {
    case Result::BadAddress:
        return badAddressMessage();
    case Result::Unreadable:
        return unreadableMessage(outcome.address);
    case Result::TooLarge:
        return tooLargeMessage(outcome.address);
    case Result::NoRecipe:
        return noRecipeMessage();
    case Result::Nothing:
    case Result::Text:
    case Result::Abandoned:
        break;
    }
    return {};
}
