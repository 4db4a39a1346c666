#pragma once

#include "platform/HttpFetcher.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

// An HTTP fetcher for tests: answers the addresses set up in advance and records every
// request. A request to any other address fails the running test and gets a connection
// error. Installs itself while it lives.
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
        int timeoutSeconds = 0;
    };
    const QList<Request> &requests() const { return m_requests; }
    const QStringList &errors() const { return m_errors; }
    void setFailsTest(bool fails) { m_failsTest = fails; }
    // Runs while a request waits, as other events run while the real fetcher waits
    // (the window that asked may be closed meanwhile).
    void setWhileWaiting(std::function<void(const QUrl &url)> action) { m_whileWaiting = std::move(action); }

    HttpResult get(const QUrl &url, int timeoutSeconds) override;

private:
    QHash<QUrl, HttpResult> m_responses;
    QList<Request> m_requests;
    QStringList m_errors;
    QPointer<HttpFetcher> m_previous;
    bool m_failsTest = true;
    std::function<void(const QUrl &)> m_whileWaiting;
};
