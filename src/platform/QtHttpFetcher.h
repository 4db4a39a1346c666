#pragma once

#include "HttpFetcher.h"

class QNetworkAccessManager;

class QtHttpFetcher : public HttpFetcher
{
    Q_OBJECT
public:
    QtHttpFetcher();

    // Stops the transfer as soon as the announced or received size passes maxBytes.
    HttpRequest *get(const QUrl &url, int timeoutMilliseconds, QObject *owner, qint64 maxBytes = -1) override;

private:
    QNetworkAccessManager *m_network;
};
