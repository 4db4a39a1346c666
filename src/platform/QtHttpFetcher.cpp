#include "QtHttpFetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

QtHttpFetcher::QtHttpFetcher()
    : m_network(new QNetworkAccessManager(this))
{
}

HttpResult QtHttpFetcher::get(const QUrl &url, int timeoutSeconds)
{
    return getWithin(url, timeoutSeconds * 1000);
}

HttpResult QtHttpFetcher::getAtMost(const QUrl &url, int timeoutSeconds, qint64 maxBytes)
{
    return getWithin(url, timeoutSeconds * 1000, qMax<qint64>(0, maxBytes));
}

HttpResult QtHttpFetcher::getWithin(const QUrl &url, int timeoutMilliseconds, qint64 maxBytes)
{
    HttpResult result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.error = QStringLiteral("Not a web address: ") + url.toDisplayString();
        return result;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The time-out covers the whole exchange, not just a pause in the transfer.
    const int limit = qMax(1, timeoutMilliseconds);
    request.setTransferTimeout(limit);

    QPointer<QNetworkReply> reply = m_network->get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool expired = false;
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        expired = true;
        if (reply)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A body past the limit is not worth waiting for, nor keeping in memory.
    bool tooLarge = false;
    if (maxBytes >= 0) {
        auto checkSize = [&](qint64 received) {
            const qint64 announced = reply ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() : 0;
            if (!tooLarge && reply && (received > maxBytes || announced > maxBytes)) {
                tooLarge = true;
                reply->abort();
            }
        };
        connect(reply, &QNetworkReply::metaDataChanged, &loop, [checkSize] { checkSize(0); });
        connect(reply, &QNetworkReply::downloadProgress, &loop, [checkSize](qint64 received, qint64) {
            checkSize(received);
        });
    }
    deadline.start(limit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        result.body = reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    if (tooLarge) {
        markTooLarge(result, maxBytes);
        reply->deleteLater();
        return result;
    }
    result.timedOut = expired || error == QNetworkReply::OperationCanceledError
        || error == QNetworkReply::TimeoutError;
    if (result.timedOut)
        result.error = QStringLiteral("The request timed out.");
    else if (error != QNetworkReply::NoError)
        result.error = reply->errorString();
    reply->deleteLater();
    return result;
}
