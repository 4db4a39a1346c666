#include "FakeHttpFetcher.h"

#include "TestFailure.h"

FakeHttpFetcher::FakeHttpFetcher()
    : m_previous(HttpFetcher::install(this))
{
}

FakeHttpFetcher::~FakeHttpFetcher()
{
    if (HttpFetcher::instance() == this)
        HttpFetcher::install(m_previous);
}

void FakeHttpFetcher::respond(const QUrl &url, int status, const QByteArray &body)
{
    HttpResult result;
    result.status = status;
    result.body = body;
    if (status >= 400)
        result.error = QStringLiteral("Server replied: %1").arg(status);
    respond(url, result);
}

void FakeHttpFetcher::respond(const QUrl &url, const HttpResult &result)
{
    m_responses.insert(url, result);
}

void FakeHttpFetcher::timeOut(const QUrl &url)
{
    HttpResult result;
    result.timedOut = true;
    result.error = QStringLiteral("The request timed out.");
    respond(url, result);
}

HttpResult FakeHttpFetcher::get(const QUrl &url, int timeoutSeconds)
{
    m_requests << Request{url, timeoutSeconds};
    if (m_whileWaiting)
        m_whileWaiting(url);
    const auto found = m_responses.constFind(url);
    if (found != m_responses.constEnd())
        return *found;
    const QString message = QStringLiteral("Unexpected HTTP request: ") + url.toString();
    m_errors << message;
    if (m_failsTest)
        failRunningTest(message);
    HttpResult refused;
    refused.error = QStringLiteral("Connection refused");
    return refused;
}
