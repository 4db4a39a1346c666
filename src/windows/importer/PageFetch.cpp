/*
 * Takes a typed address to one Outcome, which done() hands to the listener. start() checks the
 * address and sets the deadline, request() asks for a page within the time left, and pageArrived()
 * sorts the reply into a failure, a second request or text for conclude(). Those later endings
 * pass through report(), which clears m_running; pageArrived() ignores a reply when that flag is
 * down. m_followedRedirect lets at most one further page be asked for.
 */
#include "PageFetch.h"

#include "HtmlToText.h"
#include "ImportAddress.h"
#include "ImportedText.h"
#include "RedirectPage.h"

#include "platform/HttpFetcher.h"

#include <QPointer>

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
    // Cleared before the delete, so that a reply delivered while the request goes away would be
    // ignored.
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

    // Set before request(), which may report a time-out at once and clear it again.
    m_running = true;
    m_deadline = QDeadlineTimer(m_timeoutMilliseconds);
    request(m_pageUrl);
}

void PageFetch::request(const QUrl &url)
{
    // The deadline is set once in start(), so the second page gets only what the first left: after
    // 12 of 30 seconds, 18000 ms.
    const qint64 left = m_deadline.remainingTime();
    if (left <= 0) {
        report(Result::TimedOut);
        return;
    }
    m_request = HttpFetcher::instance()->get(url, int(left), this, ImportedText::kMaxBytes);
    connect(m_request, &HttpRequest::finished, this, &PageFetch::pageArrived);
}

void PageFetch::pageArrived(const HttpResult &reply)
{
    if (!m_running)
        return;
    if (reply.tooLarge)
        return report(Result::TooLarge);
    if (reply.timedOut)
        return report(Result::TimedOut);
    // Only a reply with a success status counts as a page: an error page is no recipe.
    QString page;
    // Any other reply, such as a 404, leaves the page empty and so ends as Unreadable below.
    if (reply.ok() && reply.status >= 200 && reply.status < 300)
        page = ImportedText::fromPage(reply.body, reply.contentType);
    if (page.isEmpty() || page.contains(kUnavailable, Qt::CaseInsensitive))
        return report(Result::Unreadable);

    if (isPlainText(reply.contentType))
        return conclude(HtmlToText::readPlainText(page).text);
    const HtmlToText::Reading reading = HtmlToText::read(page);
    // A page that only points on is followed once, with the same checks; the page it
    // points to is read as it is.
    if (!m_followedRedirect) {
        // Set even when no target is found, and before following() goes out, so
        // isFollowingRedirect() is already true for its listeners.
        m_followedRedirect = true;
        // The page's links are read against where it came from, after the web site's
        // own redirections.
        const QUrl target = RedirectPage::target(reading, reply.url.isValid() ? reply.url : m_pageUrl);
        if (!target.isEmpty()) {
            m_outcome.address = target.toString();
            // The one who hears may start another fetch, or drop this one.
            const QPointer<PageFetch> self(this);
            emit following(m_outcome.address);
            // The pointer is tested first because a deleted fetch has no members to read. After
            // cancel() m_running is false; after a new start() m_followedRedirect is false again,
            // so the old target is not requested in the new fetch's place.
            if (self && m_running && m_followedRedirect)
                request(target);
            return;
        }
    }
    conclude(reading.text);
}

void PageFetch::conclude(const QString &text)
{
    const QString trimmed = text.trimmed();
    report(trimmed.isEmpty() ? Result::NoRecipe : Result::Text, trimmed);
}

void PageFetch::report(Result result, const QString &text)
{
    m_running = false;
    m_outcome.result = result;
    m_outcome.text = result == Result::Text ? text : QString();
    // Emitted last, with m_running already false, so a listener sees the fetch as ended.
    emit done(m_outcome);
}

bool PageFetch::isPlainText(const QString &contentType)
{
    // Only the start is compared, as parameters may follow: "text/plain; charset=utf-8" counts.
    return contentType.trimmed().startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive);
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
    // arg() binds to the last literal alone, so a percent escape in the address, such as "%20", is
    // not taken for a place marker.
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
