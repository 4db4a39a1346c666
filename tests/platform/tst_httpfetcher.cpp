#include "AppTestMain.h"

#include "FakeHttpFetcher.h"
#include "platform/QtHttpFetcher.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A one-page web server on the loopback interface. Each response is chosen by the path
// of the request; a path it does not know gets no answer at all.
class LocalServer : public QObject
{
public:
    LocalServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    void answer(const QByteArray &path, const QByteArray &response) { m_responses.insert(path, response); }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    const QList<QByteArray> &requestLines() const { return m_requestLines; }

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
        m_requestLines << requestLine;
        const QByteArray path = requestLine.split(' ').value(1);
        m_buffers.remove(socket);
        if (!m_responses.contains(path))
            return; // keep silent: the client has to give up by itself
        socket->write(m_responses.value(path));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_responses;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QByteArray> m_requestLines;
};

QByteArray response(const QByteArray &status, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

} // namespace

class tst_httpfetcher : public QObject
{
    Q_OBJECT
private slots:
    void theRealFetcherIsTheDefault()
    {
        QVERIFY(qobject_cast<QtHttpFetcher *>(HttpFetcher::instance()));
    }

    void fetchesABody()
    {
        LocalServer server;
        const QByteArray body = "Cardovelle\n1.9\nhttps://example.invalid/download\nFaster lists.\n";
        server.answer("/versions/Cardovelle%20Version%20Information.txt", response("200 OK", body));
        QtHttpFetcher fetcher;
        const HttpResult result
            = fetcher.get(server.url(QStringLiteral("/versions/Cardovelle%20Version%20Information.txt")), 10);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.status, 200);
        QCOMPARE(result.body, body);
        QVERIFY(!result.timedOut);
        // The path goes out encoded exactly as written.
        QCOMPARE(server.requestLines().value(0), QByteArray("GET /versions/Cardovelle%20Version%20Information.txt HTTP/1.1"));
    }

    void anErrorPageKeepsItsStatusAndBody()
    {
        LocalServer server;
        server.answer("/missing", response("404 Not Found", "<html>gone</html>"));
        QtHttpFetcher fetcher;
        const HttpResult result = fetcher.get(server.url(QStringLiteral("/missing")), 10);
        QVERIFY(!result.ok());
        QCOMPARE(result.status, 404);
        QCOMPARE(result.body, QByteArray("<html>gone</html>"));
        QVERIFY(!result.timedOut);
    }

    // A body past the caller's limit is not kept, whether its size is announced or
    // only found out while it arrives.
    void aBodyPastTheLimitIsRefused()
    {
        LocalServer server;
        const QByteArray big(200000, 'x');
        server.answer("/announced", response("200 OK", big));
        server.answer("/unannounced", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + big);
        server.answer("/small", response("200 OK", "pie"));
        QtHttpFetcher fetcher;
        for (const char *path : {"/announced", "/unannounced"}) {
            const HttpResult result = fetcher.getAtMost(server.url(QString::fromLatin1(path)), 10, 1000);
            QVERIFY2(result.tooLarge, path);
            QVERIFY(!result.ok());
            QVERIFY(result.body.isEmpty());
            QVERIFY(!result.timedOut);
        }
        const HttpResult small = fetcher.getAtMost(server.url(QStringLiteral("/small")), 10, 1000);
        QVERIFY2(small.ok(), qPrintable(small.error));
        QCOMPARE(small.body, QByteArray("pie"));
        QVERIFY(!small.tooLarge);

        // A fetcher that cannot stop early still refuses to hand the body on.
        FakeHttpFetcher fake;
        fake.respond(QUrl(QStringLiteral("http://example.com/big")), 200, big);
        const HttpResult faked = HttpFetcher::instance()->getAtMost(QUrl(QStringLiteral("http://example.com/big")), 30, 1000);
        QVERIFY(faked.tooLarge);
        QVERIFY(faked.body.isEmpty());
        QVERIFY(!faked.ok());
    }

    void followsARedirect()
    {
        LocalServer server;
        server.answer("/old", response("302 Found", "", "Location: /new\r\n"));
        server.answer("/new", response("200 OK", "moved here"));
        QtHttpFetcher fetcher;
        const HttpResult result = fetcher.get(server.url(QStringLiteral("/old")), 10);
        QCOMPARE(result.status, 200);
        QCOMPARE(result.body, QByteArray("moved here"));
    }

    void aSilentServerTimesOut()
    {
        LocalServer server;
        QtHttpFetcher fetcher;
        QElapsedTimer clock;
        clock.start();
        const HttpResult result = fetcher.getWithin(server.url(QStringLiteral("/slow")), 300);
        QVERIFY(result.timedOut);
        QVERIFY(!result.ok());
        QCOMPARE(result.status, 0);
        QVERIFY(result.body.isEmpty());
        QVERIFY2(clock.elapsed() < 5000, "the time-out must end the request");
    }

    void aRefusedConnectionIsAnError()
    {
        QUrl closed;
        {
            LocalServer server;
            closed = server.url(QStringLiteral("/"));
        }
        QtHttpFetcher fetcher;
        const HttpResult result = fetcher.get(closed, 10);
        QVERIFY(!result.ok());
        QVERIFY(!result.timedOut);
        QCOMPARE(result.status, 0);
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/hostname"));
        QTest::newRow("data") << QUrl(QStringLiteral("data:text/plain,hello"));
        QTest::newRow("resource") << QUrl(QStringLiteral("qrc:/anything"));
        QTest::newRow("no scheme") << QUrl(QStringLiteral("example.invalid/page"));
        QTest::newRow("empty") << QUrl();
    }

    void onlyWebAddressesAreFetched()
    {
        QFETCH(QUrl, url);
        QtHttpFetcher fetcher;
        const HttpResult result = fetcher.get(url, 1);
        QVERIFY(!result.ok());
        QVERIFY(result.body.isEmpty());
    }

    void theFakeAnswersWhatWasSetUpAndReportsTheRest()
    {
        FakeHttpFetcher fake;
        fake.setFailsTest(false);
        const QUrl page(QStringLiteral("https://example.invalid/recipe.html"));
        const QUrl slow(QStringLiteral("https://example.invalid/slow"));
        fake.respond(page, 200, "<h1>Pie</h1>");
        fake.timeOut(slow);
        QCOMPARE(HttpFetcher::instance(), &fake);

        QCOMPARE(HttpFetcher::instance()->get(page, 30).body, QByteArray("<h1>Pie</h1>"));
        QVERIFY(HttpFetcher::instance()->get(slow, 30).timedOut);
        const HttpResult unknown = HttpFetcher::instance()->get(QUrl(QStringLiteral("https://example.invalid/other")), 10);
        QVERIFY(!unknown.ok());
        QCOMPARE(fake.errors().size(), 1);
        QCOMPARE(fake.requests().size(), 3);
        QCOMPARE(fake.requests().at(0).timeoutSeconds, 30);
    }
};

CV_APP_TEST_MAIN(tst_httpfetcher)
#include "tst_httpfetcher.moc"
