/*
 * Fetches web addresses with GET, each fetch being an object of its own that can be deleted to
 * cancel it. The constructor starts the reply and the deadline timer; the deadline and the size
 * check end a transfer by setting a flag and aborting it. The abort makes the reply finish, and
 * done() then reads the flags to choose the result. The fetches of one fetcher share its network
 * manager.
 */
#include "QtHttpFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

// One reply of the network access manager, with the deadline and the size limit.
class QtHttpRequest : public HttpRequest
{
public:
    QtHttpRequest(QNetworkAccessManager *network, const QUrl &url, int timeoutMilliseconds, qint64 maxBytes,
                  QObject *owner)
        : HttpRequest(url, timeoutMilliseconds, owner)
        , m_maxBytes(maxBytes)
    {
        if (!HttpFetcher::isWebAddress(url)) {
            finishLater(HttpFetcher::notAWebAddress(url));
            return;
        }
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // At least 1 ms, because a transfer timeout of 0 would switch it off in Qt.
        const int limit = qMax(1, timeoutMilliseconds);
        request.setTransferTimeout(limit);
        m_reply = network->get(request);

        // The time-out covers the whole exchange, redirections included, not just a
        // pause in the transfer.
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            // The flag is set before abort(), which emits finished at once and so runs done()
            // inside this call.
            m_expired = true;
            if (m_reply)
                m_reply->abort();
        });
        connect(m_reply, &QNetworkReply::finished, this, [this] { done(); });
        // A body past the limit is not worth waiting for, nor keeping in memory.
        if (m_maxBytes >= 0) {
            connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { checkSize(0); });
            connect(m_reply, &QNetworkReply::downloadProgress, this,
                    [this](qint64 received, qint64) { checkSize(received); });
        }
        m_deadline.start(limit);
    }

    ~QtHttpRequest() override
    {
        // Cancelled: the connection goes, and nothing is reported.
        if (m_reply) {
            // Disconnected first, or abort() would call done() on an object being destroyed.
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
    }

private:
    void checkSize(qint64 received)
    {
        if (m_tooLarge || !m_reply)
            return;
        // Without a Content-Length header this is 0 and only the bytes received count. With a
        // limit of 1000, an announced 5000 stops at the headers, an unannounced body once more
        // than 1000 bytes are in.
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (received > m_maxBytes || announced > m_maxBytes) {
            m_tooLarge = true;
            m_reply->abort();
        }
    }

    void done()
    {
        m_deadline.stop();
        QNetworkReply *reply = m_reply;
        // Cleared first, so the destructor finds no reply to abort if finish() leads to this
        // object's deletion.
        m_reply = nullptr;
        if (!reply)
            return;
        reply->disconnect(this);
        reply->deleteLater();

        HttpResult result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        result.url = reply->url();
        if (m_tooLarge) {
            HttpFetcher::markTooLarge(result, m_maxBytes);
            finish(result);
            return;
        }
        // An aborted reply is closed and can't be read.
        if (reply->isOpen())
            result.body = reply->readAll();
        const QNetworkReply::NetworkError error = reply->error();
        if (m_expired || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
            // Replaces the whole result, so the status and a partial body are dropped. Another
            // error, such as a 404, keeps both and adds the error text.
            result = HttpFetcher::timedOutResult();
        } else if (error != QNetworkReply::NoError) {
            result.error = reply->errorString();
        }
        finish(result);
    }

    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    qint64 m_maxBytes = -1;
    bool m_expired = false;
    bool m_tooLarge = false;
};

} // namespace

QtHttpFetcher::QtHttpFetcher()
    : m_network(new QNetworkAccessManager(this))
{
}

HttpRequest *QtHttpFetcher::get(const QUrl &url, int timeoutMilliseconds, QObject *owner, qint64 maxBytes)
{
    return new QtHttpRequest(m_network, url, timeoutMilliseconds, maxBytes, owner);
}
