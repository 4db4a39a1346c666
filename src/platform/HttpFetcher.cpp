/*
 * Holds what fetchers share: the slot with the current fetcher, the request's single answer and
 * the ready-made error results. A request answers through finish(), directly or by way of
 * finishLater(), and m_finished drops repeated calls. The result helpers set an error text, which
 * makes ok() false.
 */
#include "HttpFetcher.h"

#include "QtHttpFetcher.h"
#include "SeamSlot.h"

#include <QTimer>

namespace {
SeamSlot<HttpFetcher, QtHttpFetcher> &slot()
{
    static SeamSlot<HttpFetcher, QtHttpFetcher> s;
    return s;
}
} // namespace

HttpRequest::HttpRequest(const QUrl &url, int timeoutMilliseconds, QObject *owner)
    : QObject(owner)
    , m_url(url)
    , m_timeoutMilliseconds(timeoutMilliseconds)
{
}

void HttpRequest::finish(const HttpResult &result)
{
    if (m_finished)
        return;
    // Set before the signal goes out, so a listener that leads to another finish() causes no
    // second answer.
    m_finished = true;
    // Before telling: a listener may delete this request, or its owner, while it hears
    // (a message box's own event loop lets its window be closed meanwhile).
    deleteLater();
    emit finished(result);
}

void HttpRequest::finishLater(const HttpResult &result)
{
    // The request is the timer's context, so deleting it first cancels the call; the lambda keeps
    // its own copy of the result.
    QTimer::singleShot(0, this, [this, result] { finish(result); });
}

HttpFetcher *HttpFetcher::instance()
{
    return slot().get();
}

HttpFetcher *HttpFetcher::install(HttpFetcher *fetcher)
{
    return slot().install(fetcher);
}

bool HttpFetcher::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

HttpResult HttpFetcher::notAWebAddress(const QUrl &url)
{
    HttpResult result;
    result.error = QStringLiteral("Not a web address: ") + url.toDisplayString();
    return result;
}

HttpResult HttpFetcher::timedOutResult()
{
    HttpResult result;
    result.timedOut = true;
    result.error = QStringLiteral("The request timed out.");
    return result;
}

void HttpFetcher::markTooLarge(HttpResult &result, qint64 maxBytes)
{
    result.tooLarge = true;
    // Only the body goes: status, content type and address stay as filled in.
    result.body.clear();
    result.error = QStringLiteral("The response is larger than %1 bytes.").arg(maxBytes);
}
