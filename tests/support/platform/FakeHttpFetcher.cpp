/*
 * Answers HTTP requests from a table of prepared results instead of a network. get() notes the
 * request and makes a Pending, which a zero timer, or release() after a hold, passes to answer();
 * resultFor() then supplies the result that finishes it. Requests are watched through QPointer,
 * since their owner may delete them before the answer.
 */
#include "FakeHttpFetcher.h"

#include "TestFailure.h"

#include <QTimer>

class FakeHttpFetcher::Pending : public HttpRequest
{
public:
    Pending(FakeHttpFetcher *fetcher, const QUrl &url, int timeoutMilliseconds, qint64 maxBytes, QObject *owner)
        : HttpRequest(url, timeoutMilliseconds, owner)
        , m_fetcher(fetcher)
        , m_maxBytes(maxBytes)
    {
    }
    ~Pending() override
    {
        // The fetcher may be gone before the request, so it is checked before the cancellation is
        // counted.
        if (!isFinished() && m_fetcher)
            ++m_fetcher->m_cancelled;
    }
    qint64 maxBytes() const { return m_maxBytes; }
    FakeHttpFetcher *fetcher() const { return m_fetcher; }
    void answer(const HttpResult &result) { finish(result); }

private:
    QPointer<FakeHttpFetcher> m_fetcher;
    qint64 m_maxBytes;
};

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
    // From 400 up the result carries an error too: 404 gives "Server replied: 404", while 302
    // leaves the error untouched.
    if (status >= 400)
        result.error = QStringLiteral("Server replied: %1").arg(status);
    respond(url, result);
}

void FakeHttpFetcher::respond(const QUrl &url, const HttpResult &result)
{
    // A second result for an address replaces the first. The table is read when a request is
    // answered, so an address can still be set up while its request is held.
    m_responses.insert(url, result);
}

void FakeHttpFetcher::timeOut(const QUrl &url)
{
    respond(url, HttpFetcher::timedOutResult());
}

HttpRequest *FakeHttpFetcher::get(const QUrl &url, int timeoutMilliseconds, QObject *owner, qint64 maxBytes)
{
    m_requests << Request{url, timeoutMilliseconds, maxBytes};
    auto *request = new Pending(this, url, timeoutMilliseconds, maxBytes, owner);
    m_underWay << request;
    // The request is the timer's context, so deleting it drops the call. The hold is checked only
    // here: a hold() that comes after get() does not stop a timer already set.
    if (!m_held)
        QTimer::singleShot(0, request, [request] {
            // A fetcher gone meanwhile answers nothing, as a network that vanished.
            if (FakeHttpFetcher *fetcher = request->fetcher())
                fetcher->answer(request);
        });
    return request;
}

void FakeHttpFetcher::release()
{
    m_held = false;
    // The loop runs over a copy, because the action run in answer() may start a request and so
    // append to m_underWay.
    const QList<QPointer<Pending>> waiting = m_underWay;
    for (const QPointer<Pending> &request : waiting)
        if (request && !request->isFinished())
            answer(request);
}

int FakeHttpFetcher::requestsUnderWay() const
{
    int count = 0;
    for (const QPointer<Pending> &request : m_underWay)
        if (request && !request->isFinished())
            ++count;
    return count;
}

void FakeHttpFetcher::answer(Pending *request)
{
    if (request->isFinished())
        return;
    // The action may delete the request, for example by closing the window that owns it, so it is
    // checked again before it is answered.
    QPointer<Pending> alive(request);
    if (m_whileWaiting)
        m_whileWaiting(request->url());
    if (!alive || alive->isFinished())
        return;
    alive->answer(resultFor(alive->url(), alive->maxBytes()));
}

HttpResult FakeHttpFetcher::resultFor(const QUrl &url, qint64 maxBytes)
{
    const auto found = m_responses.constFind(url);
    if (found != m_responses.constEnd()) {
        HttpResult result = *found;
        // A negative limit means none. With a limit of 10, a body of 10 bytes passes and one of 11
        // is marked; the table's own copy stays whole.
        if (maxBytes >= 0 && result.body.size() > maxBytes)
            markTooLarge(result, maxBytes);
        return result;
    }
    const QString message = QStringLiteral("Unexpected HTTP request: ") + url.toString();
    m_errors << message;
    if (m_failsTest)
        failRunningTest(message);
    HttpResult refused;
    refused.error = QStringLiteral("Connection refused");
    return refused;
}
