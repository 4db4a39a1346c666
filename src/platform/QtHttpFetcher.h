#pragma once

#include "HttpFetcher.h"

class QNetworkAccessManager;

class QtHttpFetcher : public HttpFetcher
{
    Q_OBJECT
public:
    QtHttpFetcher();

    HttpResult get(const QUrl &url, int timeoutSeconds) override;
    // The same with the time-out in milliseconds.
    HttpResult getWithin(const QUrl &url, int timeoutMilliseconds);

private:
    QNetworkAccessManager *m_network;
};
