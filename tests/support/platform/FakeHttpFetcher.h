#pragma once

#include "platform/HttpFetcher.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

// An HTTP fetcher for tests: answers the addresses set up in advance, on the next turn
// of the event loop as the network would, and records every request. A request to any
// other address fails the running test and gets a connection error. Answers can be
// held back, so a test can act while a request is under way. Installs itself while it
// lives.
class FakeHttpFetcher : public HttpFetcher
{
    Q_OBJECT
public:
    FakeHttpFetcher();
    ~FakeHttpFetcher() override;

    void respond(const QUrl &url, int status, const QByteArray &body);
    void respond(const QUrl &url, const HttpResult &result);
    void timeOut(const QUrl &url);

    struct Request
    {
        QUrl url;
        int timeoutMilliseconds = 0;
        qint64 maxBytes = -1;
    };
    const QList<Request> &requests() const { return m_requests; }
    const QStringList &errors() const { return m_errors; }
    void setFailsTest(bool fails) { m_failsTest = fails; }

    // While held, requests stay under way until release() answers them.
    void hold() { m_held = true; }
    void release();
    // Requests started and neither answered nor cancelled yet.
    int requestsUnderWay() const;
    // Requests deleted (by their owner going, or by the caller) before their answer.
    int cancelledRequests() const { return m_cancelled; }
    // Runs just before a request is answered (the window that asked may be closed then).
    void setWhileWaiting(std::function<void(const QUrl &url)> action) { m_whileWaiting = std::move(action); }

    HttpRequest *get(const QUrl &url, int timeoutMilliseconds, QObject *owner, qint64 maxBytes = -1) override;

private:
    class Pending;
    void answer(Pending *request);
    HttpResult resultFor(const QUrl &url, qint64 maxBytes);

    QHash<QUrl, HttpResult> m_responses;
    QList<Request> m_requests;
    QList<QPointer<Pending>> m_underWay;
    QStringList m_errors;
    QPointer<HttpFetcher> m_previous;
    bool m_failsTest = true;
    bool m_held = false;
    int m_cancelled = 0;
    std::function<void(const QUrl &)> m_whileWaiting;
};
