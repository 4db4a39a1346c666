#pragma once

#include "HttpFetcher.h"

class QNetworkAccessManager;

class QtHttpFetcher : public HttpFetcher
{
    Q_OBJECT
public:
    QtHttpFetcher();

    HttpResult get(const QUrl &url, int timeoutSeconds) override;
    // Stops the transfer as soon as the announced or received size passes maxBytes.
    HttpResult getAtMost(const QUrl &url, int timeoutSeconds, qint64 maxBytes) override;
    // The same with the time-out in milliseconds; a negative maxBytes sets no limit.
    HttpResult getWithin(const QUrl &url, int timeoutMilliseconds, qint64 maxBytes = -1);

private:
    QNetworkAccessManager *m_network;
};
