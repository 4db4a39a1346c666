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
    QString contentType; // as the response's Content-Type names it ("text/html; charset=utf-8")
    QUrl url;            // where the body came from, after the web site's redirections; empty when unknown
    QString error;       // empty when a response with a success status arrived
    bool timedOut = false;
    bool tooLarge = false; // the body passed the caller's limit; it was not kept

    bool ok() const { return error.isEmpty(); }
};

// One GET under way. It answers once, through finished(), on a later turn of the event
// loop, and then deletes itself. Deleting it before that (or deleting its owner) cancels
// the request: the connection is dropped and finished() never comes.
class HttpRequest : public QObject
{
    Q_OBJECT
public:
    QUrl url() const { return m_url; }
    int timeoutMilliseconds() const { return m_timeoutMilliseconds; }
    bool isFinished() const { return m_finished; }

signals:
    void finished(const HttpResult &result);

protected:
    HttpRequest(const QUrl &url, int timeoutMilliseconds, QObject *owner);
    // Sends finished() (only the first call counts) and schedules the deletion.
    void finish(const HttpResult &result);
    // finish() on the next turn of the event loop.
    void finishLater(const HttpResult &result);

private:
    QUrl m_url;
    int m_timeoutMilliseconds = 0;
    bool m_finished = false;
};

// Fetches web addresses over HTTP or HTTPS without holding the program: a request is
// started and the caller goes back to the event loop, where windows, keys and clicks
// go on while the answer is awaited.
class HttpFetcher : public QObject
{
    Q_OBJECT
public:
    static HttpFetcher *instance();
    static HttpFetcher *install(HttpFetcher *fetcher);

    // Starts a GET and returns at once; the request belongs to `owner`. The time-out
    // covers the whole exchange, redirections included. With maxBytes not negative, a
    // larger body ends as an error with tooLarge set and no body. Addresses other than
    // http and https end in an error.
    virtual HttpRequest *get(const QUrl &url, int timeoutMilliseconds, QObject *owner, qint64 maxBytes = -1) = 0;

    static bool isWebAddress(const QUrl &url);
    static HttpResult notAWebAddress(const QUrl &url);
    static HttpResult timedOutResult();
    // A body past the caller's limit: not kept, and an error.
    static void markTooLarge(HttpResult &result, qint64 maxBytes);

protected:
    using QObject::QObject;
};
