#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

// What a GET brought back.
struct HttpResult
{
    int status = 0;      // HTTP status code; 0 when no response arrived
    QByteArray body;     // also the body of an error page
    QString error;       // empty when a response with a success status arrived
    bool timedOut = false;

    bool ok() const { return error.isEmpty(); }
};

// Fetches a web address over HTTP or HTTPS. The call returns only when the response
// is complete, the request failed or the time-out ran out; the caller's code does not
// run in between (the user interface still repaints).
class HttpFetcher : public QObject
{
    Q_OBJECT
public:
    static HttpFetcher *instance();
    static HttpFetcher *install(HttpFetcher *fetcher);

    // Addresses other than http and https are refused with an error.
    virtual HttpResult get(const QUrl &url, int timeoutSeconds) = 0;

protected:
    using QObject::QObject;
};
