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
    bool tooLarge = false; // the body passed the caller's limit; it was not kept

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
    // The same for a body the caller keeps only up to maxBytes: a larger one ends as an
    // error with tooLarge set and no body. This one reads the whole body and then looks;
    // a fetcher that can stop the transfer early does so.
    virtual HttpResult getAtMost(const QUrl &url, int timeoutSeconds, qint64 maxBytes);

protected:
    using QObject::QObject;
    static void markTooLarge(HttpResult &result, qint64 maxBytes);
};
