#include "AppTestMain.h"

#include "FakeHttpFetcher.h"
#include "LocalWebServer.h"
#include "platform/QtHttpFetcher.h"

#include <QDeadlineTimer>
#include <QSignalSpy>

namespace {

using Server = LocalWebServer;

// extraHeaders takes whole header lines, each with its own line end, as in "Location: /new\r\n".
QByteArray response(const QByteArray &status, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    return Server::response(status, body, extraHeaders);
}

// A request as a caller makes it: started, then waited for on the event loop. Notes
// how often other events ran meanwhile.
struct Fetch
{
    // Owns the request and is the context of its connection, so a Fetch that goes out of scope
    // before the answer cancels the request, and the lambda holding this is not called afterwards.
    QObject owner;
    HttpResult result;
    bool done = false;
    int turnsWhileWaiting = 0;

    // The default of -1 for maxBytes goes to get() as it is, for tests that set no limit on the
    // body.
    Fetch(HttpFetcher &fetcher, const QUrl &url, int timeoutMs, qint64 maxBytes = -1)
    {
        // Connecting after get() loses no answer only because finished is never sent from inside
        // get(); a fetcher that answered at once would leave done false and make wait() run to its
        // limit.
        HttpRequest *request = fetcher.get(url, timeoutMs, &owner, maxBytes);
        QObject::connect(request, &HttpRequest::finished, &owner, [this](const HttpResult &r) {
            result = r;
            done = true;
        });
    }

    // Waits at most limitMs for the answer, counting the timer turns that came meanwhile.
    bool wait(int limitMs = 20000)
    {
        // Local to this call, so counting stops when wait() returns; the count itself adds up over
        // repeated waits.
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &owner, [this] {
            if (!done)
                ++turnsWhileWaiting;
        });
        tick.start(20);
        const QDeadlineTimer limit(limitMs);
        while (!done && !limit.hasExpired())
            QTest::qWait(10);
        // Returns done rather than whether time was left, so an answer that comes in the very last
        // turn still counts.
        return done;
    }
};

} // namespace

class tst_httpfetcher : public QObject
{
    Q_OBJECT
private slots:
    void theRealFetcherIsTheDefault()
    {
        // Holds only while no fake exists, since making a FakeHttpFetcher puts it in the place of
        // instance().
        QVERIFY(qobject_cast<QtHttpFetcher *>(HttpFetcher::instance()));
    }

    void fetchesABody()
    {
        Server server;
        const QByteArray body = "Cardovelle\n1.9\nhttps://example.invalid/download\nFaster lists.\n";
        server.answer("/versions/Cardovelle%20Version%20Information.txt", response("200 OK", body));
        QtHttpFetcher fetcher;
        Fetch fetch(fetcher, server.url(QStringLiteral("/versions/Cardovelle%20Version%20Information.txt")), 10000);
        QVERIFY(fetch.wait());
        QVERIFY2(fetch.result.ok(), qPrintable(fetch.result.error));
        QCOMPARE(fetch.result.status, 200);
        QCOMPARE(fetch.result.body, body);
        QCOMPARE(fetch.result.url, server.url(QStringLiteral("/versions/Cardovelle%20Version%20Information.txt")));
        QVERIFY(!fetch.result.timedOut);
        // The path goes out encoded exactly as written.
        QCOMPARE(server.requestLines().value(0), QByteArray("GET /versions/Cardovelle%20Version%20Information.txt HTTP/1.1"));
    }

    // The request is under way when get() returns, and the program's other events go on
    // while it waits: nothing holds the event loop.
    void aSlowAnswerLeavesTheEventLoopRunning()
    {
        Server server;
        server.answer("/slow", response("200 OK", "at last"), 600);
        QtHttpFetcher fetcher;
        Fetch fetch(fetcher, server.url(QStringLiteral("/slow")), 10000);
        QVERIFY(!fetch.done);
        QVERIFY(fetch.wait());
        QCOMPARE(fetch.result.body, QByteArray("at last"));
        // With a tick every 20 ms, an answer delayed by 600 ms leaves room for about 30 turns.
        // Asking for more than 3 allows for a slow machine but still catches a get() that blocks.
        QVERIFY2(fetch.turnsWhileWaiting > 3, qPrintable(QString::number(fetch.turnsWhileWaiting)));
    }

    // An HTTP error is an answer too: ok() is false, yet the status and page are there for the
    // caller, unlike a failed connection, where the status is 0.
    void anErrorPageKeepsItsStatusAndBody()
    {
        Server server;
        server.answer("/missing", response("404 Not Found", "<html>gone</html>"));
        QtHttpFetcher fetcher;
        Fetch fetch(fetcher, server.url(QStringLiteral("/missing")), 10000);
        QVERIFY(fetch.wait());
        QVERIFY(!fetch.result.ok());
        QCOMPARE(fetch.result.status, 404);
        QCOMPARE(fetch.result.body, QByteArray("<html>gone</html>"));
        QVERIFY(!fetch.result.timedOut);
    }

    // A body past the caller's limit is not kept, whether its size is announced or
    // only found out while it arrives.
    void aBodyPastTheLimitIsRefused()
    {
        Server server;
        const QByteArray big(200000, 'x');
        server.answer("/announced", response("200 OK", big));
        // Written out by hand without a Content-Length, so the size shows only as the bytes
        // arrive, and closing the connection marks the end of the body.
        server.answer("/unannounced", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + big);
        server.answer("/small", response("200 OK", "pie"));
        QtHttpFetcher fetcher;
        for (const char *path : {"/announced", "/unannounced"}) {
            Fetch fetch(fetcher, server.url(QString::fromLatin1(path)), 10000, 1000);
            QVERIFY(fetch.wait());
            QVERIFY2(fetch.result.tooLarge, path);
            QVERIFY(!fetch.result.ok());
            QVERIFY(fetch.result.body.isEmpty());
            QVERIFY(!fetch.result.timedOut);
        }
        // Three bytes against the same limit of 1000, on the same fetcher: a refusal must not
        // affect the next request.
        Fetch small(fetcher, server.url(QStringLiteral("/small")), 10000, 1000);
        QVERIFY(small.wait());
        QVERIFY2(small.result.ok(), qPrintable(small.result.error));
        QCOMPARE(small.result.body, QByteArray("pie"));
        QVERIFY(!small.result.tooLarge);

        // The fake refuses to hand on a body past the limit too.
        FakeHttpFetcher fake;
        fake.respond(QUrl(QStringLiteral("http://example.com/big")), 200, big);
        Fetch faked(fake, QUrl(QStringLiteral("http://example.com/big")), 30000, 1000);
        QVERIFY(faked.wait());
        QVERIFY(faked.result.tooLarge);
        QVERIFY(faked.result.body.isEmpty());
        QVERIFY(!faked.result.ok());
    }

    void followsARedirect()
    {
        Server server;
        // The Location is relative, so the fetcher has to resolve it against the address it asked.
        server.answer("/old", response("302 Found", "", "Location: /new\r\n"));
        server.answer("/new", response("200 OK", "moved here"));
        QtHttpFetcher fetcher;
        Fetch fetch(fetcher, server.url(QStringLiteral("/old")), 10000);
        QVERIFY(fetch.wait());
        QCOMPARE(fetch.result.status, 200);
        QCOMPARE(fetch.result.body, QByteArray("moved here"));
        // Where the body came from, so that its relative links are read against it.
        QCOMPARE(fetch.result.url, server.url(QStringLiteral("/new")));
    }

    void aSilentServerTimesOut()
    {
        // No answer is set up for the path, so nothing but the time-out can end the request.
        Server server;
        QtHttpFetcher fetcher;
        Fetch fetch(fetcher, server.url(QStringLiteral("/slow")), 300);
        // Far shorter than the usual 20 seconds but well above the 300 ms time-out, so a time-out
        // that never fires fails here soon.
        QVERIFY2(fetch.wait(5000), "the time-out must end the request");
        QVERIFY(fetch.result.timedOut);
        QVERIFY(!fetch.result.ok());
        QCOMPARE(fetch.result.status, 0);
        QVERIFY(fetch.result.body.isEmpty());
    }

    // One time-out covers the page and the one it is redirected to: two answers that
    // each come in time do not, together.
    void theTimeOutCoversRedirections()
    {
        Server server;
        server.answer("/old", response("302 Found", "", "Location: /new\r\n"), 700);
        server.answer("/new", response("200 OK", "moved here"), 700);
        QtHttpFetcher fetcher;
        // Each hop takes 700 ms, inside the 1000 ms allowed, but both together take 1400 ms. A
        // clock started afresh at the redirection would let this through.
        Fetch fetch(fetcher, server.url(QStringLiteral("/old")), 1000);
        QVERIFY(fetch.wait());
        QVERIFY(fetch.result.timedOut);
        QVERIFY(fetch.result.body.isEmpty());

        // The same two hops with time to spare, showing that the failure above came from the
        // time-out and not from the redirection.
        Fetch patient(fetcher, server.url(QStringLiteral("/old")), 10000);
        QVERIFY(patient.wait());
        QCOMPARE(patient.result.body, QByteArray("moved here"));
    }

    // A request whose owner goes is dropped: the connection closes and no answer comes.
    void deletingTheOwnerCancels()
    {
        Server server;
        server.answer("/slow", response("200 OK", "too late"), 800);
        QtHttpFetcher fetcher;
        auto *owner = new QObject;
        HttpRequest *request = fetcher.get(server.url(QStringLiteral("/slow")), 10000, owner);
        QSignalSpy answered(request, &HttpRequest::finished);
        // Deleting the owner before the request has reached the server would leave no connection
        // to see dropped.
        QTRY_COMPARE(server.requestLines().size(), 1);
        delete owner;
        QTRY_COMPARE(server.droppedConnections(), 1);
        // Outlasts the 800 ms delay of the answer, so a finished signal still to come would have
        // been counted.
        QTest::qWait(1200);
        QCOMPARE(answered.count(), 0);
    }

    void aRefusedConnectionIsAnError()
    {
        // Taken from a server that is gone by the end of the block, which gives a local port where
        // nothing listens any more.
        QUrl closed;
        {
            Server server;
            closed = server.url(QStringLiteral("/"));
        }
        QtHttpFetcher fetcher;
        Fetch fetch(fetcher, closed, 10000);
        QVERIFY(fetch.wait());
        QVERIFY(!fetch.result.ok());
        // A refusal has to be told apart from a time-out, as both leave the status at 0.
        QVERIFY(!fetch.result.timedOut);
        QCOMPARE(fetch.result.status, 0);
    }

    // Qt's own network access can read file, data and qrc addresses, so those rows would bring
    // back content if they were passed on. Without a scheme, "example.invalid/page" is only a
    // relative path with no host.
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
        Fetch fetch(fetcher, url, 1000);
        // Even a refusal comes later, never from inside get().
        QVERIFY(!fetch.done);
        QVERIFY(fetch.wait());
        QVERIFY(!fetch.result.ok());
        QVERIFY(fetch.result.body.isEmpty());
    }

    void theFakeAnswersWhatWasSetUpAndReportsTheRest()
    {
        FakeHttpFetcher fake;
        // An address with no answer is asked for on purpose below; it should be noted in errors()
        // without failing this test.
        fake.setFailsTest(false);
        const QUrl page(QStringLiteral("https://example.invalid/recipe.html"));
        const QUrl slow(QStringLiteral("https://example.invalid/slow"));
        fake.respond(page, 200, "<h1>Pie</h1>");
        fake.timeOut(slow);
        QCOMPARE(HttpFetcher::instance(), &fake);

        Fetch first(*HttpFetcher::instance(), page, 30000);
        QVERIFY(!first.done);
        QVERIFY(first.wait());
        QCOMPARE(first.result.body, QByteArray("<h1>Pie</h1>"));
        Fetch second(*HttpFetcher::instance(), slow, 30000);
        QVERIFY(second.wait());
        QVERIFY(second.result.timedOut);
        Fetch unknown(*HttpFetcher::instance(), QUrl(QStringLiteral("https://example.invalid/other")), 10000);
        QVERIFY(unknown.wait());
        QVERIFY(!unknown.result.ok());
        // Only the unknown address counts as an error; the time-out was set up, so it does not.
        // All three requests are recorded, answered or not.
        QCOMPARE(fake.errors().size(), 1);
        QCOMPARE(fake.requests().size(), 3);
        QCOMPARE(fake.requests().at(0).timeoutMilliseconds, 30000);

        // Held answers wait for release(); a request dropped meanwhile is counted.
        fake.hold();
        Fetch held(fake, page, 30000);
        {
            Fetch dropped(fake, page, 30000);
            // Gives the event loop time to deliver an answer if hold() did not keep it back.
            QTest::qWait(50);
            QCOMPARE(fake.requestsUnderWay(), 2);
        }
        // The end of the block destroyed dropped and its owner with it, which cancels that request
        // alone; held is still waiting.
        QCOMPARE(fake.cancelledRequests(), 1);
        QVERIFY(!held.done);
        fake.release();
        QVERIFY(held.wait());
        QCOMPARE(fake.requestsUnderWay(), 0);
    }
};

CV_APP_TEST_MAIN(tst_httpfetcher)
#include "tst_httpfetcher.moc"
