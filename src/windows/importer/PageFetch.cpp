#include "PageFetch.h"

#include "HtmlToText.h"
#include "ImportAddress.h"
#include "ImportedText.h"

#include "platform/HttpFetcher.h"

namespace {
const QString kUnavailable = QStringLiteral("page you are trying to view is currently unavailable");
} // namespace

PageFetch::PageFetch(QObject *parent)
    : QObject(parent)
{
}

PageFetch::~PageFetch()
{
    cancel();
}

void PageFetch::cancel()
{
    m_running = false;
    delete m_request.data();
}

void PageFetch::start(const QString &typed)
{
    cancel();
    m_outcome = Outcome();
    m_followedRedirect = false;
    if (typed.isEmpty()) {
        emit done(m_outcome);
        return;
    }

    m_outcome.address = ImportAddress::complete(typed);
    m_pageUrl = ImportAddress::webUrl(m_outcome.address);
    if (!ImportAddress::namesPage(m_outcome.address) || m_pageUrl.isEmpty()) {
        m_outcome.result = Result::BadAddress;
        emit done(m_outcome);
        return;
    }

    m_running = true;
    m_deadline = QDeadlineTimer(m_timeoutMilliseconds);
    request(m_pageUrl);
}

void PageFetch::request(const QUrl &url)
{
    // Only web addresses go out (a redirect may point anywhere); anything else reads as
    // no page.
    if (!ImportAddress::isWebUrl(url)) {
        conclude(false, false, QString());
        return;
    }
    const qint64 left = m_deadline.remainingTime();
    if (left <= 0) {
        conclude(false, true, QString());
        return;
    }
    m_request = HttpFetcher::instance()->get(url, int(left), this, ImportedText::kMaxBytes);
    connect(m_request, &HttpRequest::finished, this, &PageFetch::pageArrived);
}

void PageFetch::pageArrived(const HttpResult &reply)
{
    if (!m_running)
        return;
    if (reply.tooLarge || reply.timedOut) {
        conclude(reply.tooLarge, reply.timedOut, QString());
        return;
    }
    // Only a reply with a success status counts as a page: an error page is no recipe.
    QString page;
    if (reply.ok() && reply.status >= 200 && reply.status < 300)
        page = ImportedText::fromPage(reply.body);

    // A page that only points on: the link is read against the page's own address (it
    // is often relative) and fetched once, with the same checks; its page is not
    // searched for another redirect.
    if (!m_followedRedirect) {
        m_followedRedirect = true;
        const Redirect redirect = redirectOf(page);
        if (redirect.found) {
            page = redirect.text;
            if (!redirect.link.isEmpty()) {
                const QUrl target = m_pageUrl.resolved(QUrl(redirect.link));
                m_outcome.address = target.isValid() ? target.toString() : redirect.link;
                request(target);
                return;
            }
        }
    }
    conclude(false, false, page);
}

void PageFetch::conclude(bool tooLarge, bool timedOut, const QString &page)
{
    if (tooLarge)
        return report(Result::TooLarge);
    if (timedOut)
        return report(Result::TimedOut);
    if (page.isEmpty() || page.contains(kUnavailable, Qt::CaseInsensitive))
        return report(Result::Unreadable);
    const QString text = HtmlToText::stripHTML(page).trimmed();
    report(text.isEmpty() ? Result::NoRecipe : Result::Text, text);
}

void PageFetch::report(Result result, const QString &text)
{
    m_running = false;
    m_outcome.result = result;
    m_outcome.text = result == Result::Text ? text : QString();
    emit done(m_outcome);
}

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

QString PageFetch::timedOutMessage(const QString &address)
{
    return QStringLiteral("The web site '") + address + QStringLiteral("' did not answer within %1 seconds.")
                                                            .arg(kTimeoutSeconds)
        + hint();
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
    case Result::TimedOut:
        return timedOutMessage(outcome.address);
    case Result::TooLarge:
        return tooLargeMessage(outcome.address);
    case Result::NoRecipe:
        return noRecipeMessage();
    case Result::Nothing:
    case Result::Text:
        break;
    }
    return {};
}
