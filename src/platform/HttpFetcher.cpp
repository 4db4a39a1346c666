#include "HttpFetcher.h"

#include "QtHttpFetcher.h"
#include "SeamSlot.h"

namespace {
SeamSlot<HttpFetcher, QtHttpFetcher> &slot()
{
    static SeamSlot<HttpFetcher, QtHttpFetcher> s;
    return s;
}
} // namespace

HttpFetcher *HttpFetcher::instance()
{
    return slot().get();
}

HttpFetcher *HttpFetcher::install(HttpFetcher *fetcher)
{
    return slot().install(fetcher);
}

HttpResult HttpFetcher::getAtMost(const QUrl &url, int timeoutSeconds, qint64 maxBytes)
{
    HttpResult result = get(url, timeoutSeconds);
    if (result.body.size() > maxBytes)
        markTooLarge(result, maxBytes);
    return result;
}

void HttpFetcher::markTooLarge(HttpResult &result, qint64 maxBytes)
{
    result.tooLarge = true;
    result.body.clear();
    result.error = QStringLiteral("The response is larger than %1 bytes.").arg(maxBytes);
}
