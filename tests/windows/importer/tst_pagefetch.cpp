// Getting a recipe's text from a web address through the program's HTTP fetcher, and
// the web browser's address through the browser-address provider.

#include "FakeHttpFetcher.h"
#include "ImportTestSupport.h"

#include "platform/BrowserAddressProvider.h"
#include "windows/importer/BrowserAddressQuery.h"
#include "windows/importer/ImportAddress.h"
#include "windows/importer/ImportedText.h"
#include "windows/importer/PageFetch.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A fetch as the import assistant makes it: started, then waited for on the event loop.
PageFetch::Outcome fetchNow(const QString &typed, int timeoutMs = PageFetch::kTimeoutSeconds * 1000)
{
    // Declared before the outcome and the flag, which the handler below writes to. The handler is
    // connected without a context object, so the connection ends only when this fetch is destroyed
    // on return.
    PageFetch fetch;
    fetch.setTimeoutMilliseconds(timeoutMs);
    PageFetch::Outcome outcome;
    bool done = false;
    // Connected before start() because an address that needs no request is answered inside start()
    // itself. Connected afterwards, the handler would miss that answer and the loop below would
    // run to its limit.
    QObject::connect(&fetch, &PageFetch::done, [&](const PageFetch::Outcome &o) {
        outcome = o;
        done = true;
    });
    fetch.start(typed);
    // Bounds the wait, so that a fetch which never reports ends in a failed comparison or a
    // warning and not in a hung test run. The limit is for the whole call and does not depend on
    // timeoutMs.
    const QDeadlineTimer limit(20000);
    // qWait() runs the event loop in steps of 5 ms, which is what lets an answer from the fetcher
    // arrive. An outcome already reported by start() skips the loop.
    while (!done && !limit.hasExpired())
        QTest::qWait(5);
    // Only warns: the caller then gets the default-constructed outcome, and this line in the log
    // tells such a run from one that was answered.
    if (!done)
        qWarning("the fetch did not end");
    return outcome;
}

// The text a fetch of lemon-pound-cake.html has to give. Trimmed, so that a newline at the end of
// the fixture file does not count in the comparison.
QString pageText() { return QString::fromUtf8(importFixture(QStringLiteral("lemon-pound-cake.txt"))).trimmed(); }

const QUrl kPie(QStringLiteral("http://example.com/pie.html"));
// Read as text, this is "Apple Pie" and "2 cups flour" on two lines. The redirect tests also serve
// it as the target, where that text shows that the second page was read and not the first.
const QByteArray kPiePage("<html><body><h1>Apple Pie</h1>\n<p>2 cups flour</p></body></html>");

// Browsers as a test wants them to answer.
class ScriptedBrowsers : public BrowserAddressProvider
{
public:
    // Makes itself the current provider for as long as it lives, so a test needs only to declare
    // one. The destructor clears the registration instead of bringing back an earlier one, so two
    // of these must not overlap.
    ScriptedBrowsers() { setCurrent(this); }
    ~ScriptedBrowsers() override { setCurrent(nullptr); }
    QString GetFirefoxURL(const QVariantList &) const override { return firefox; }
    // Notes each signature before answering, in the order asked. A signature without an entry gets
    // an empty string, which stands for a browser that does not answer. GetFirefoxURL() is not
    // noted, so an empty list means that nobody beyond it was asked.
    QString askBrowser(const QString &signature) const override
    {
        asked << signature;
        return others.value(signature);
    }
    QString firefox;
    QHash<QString, QString> others;
    // Mutable because askBrowser() is const and still has to record the call. It grows over
    // several queries, so a test clears it between them.
    mutable QStringList asked;
};

} // namespace

// Each private slot is a test of its own, and one with a matching _data slot runs once per row.
// The fake fetcher is never handed to PageFetch, so a test must create it before the fetch starts
// and keep it alive until the fetch has ended.
class tst_pagefetch : public QObject
{
    Q_OBJECT
private slots:
    void aPageBecomesText()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, kPiePage);
        const PageFetch::Outcome outcome = fetchNow(QStringLiteral("  example.com/pie.html "));
        QCOMPARE(outcome.result, PageFetch::Result::Text);
        QCOMPARE(outcome.text, QStringLiteral("Apple Pie\n2 cups flour"));
        QCOMPARE(fake.requests().size(), 1);
        QCOMPARE(fake.requests().at(0).url, kPie);
        // The first request gets the whole time allowed. The number is written out, so a change of
        // PageFetch::kTimeoutSeconds from 30 shows up here.
        QCOMPARE(fake.requests().at(0).timeoutMilliseconds, 30000);
        // A fetch that gave text has no message to show.
        QCOMPARE(PageFetch::message(outcome), QString());
    }

    void aSecureAddressIsFetchedAsTyped()
    {
        FakeHttpFetcher fake;
        // The scheme and the query both have to survive: a typed https address is not turned into
        // http, and "?id=4" is part of what is asked for.
        const QUrl secure(QStringLiteral("https://example.com/recipes/pie?id=4"));
        fake.respond(secure, 200, kPiePage);
        QCOMPARE(fetchNow(secure.toString()).result, PageFetch::Result::Text);
        QCOMPARE(fake.requests().at(0).url, secure);
    }

    void accentedLettersOfAPageStay()
    {
        FakeHttpFetcher fake;
        // The literal is split after \xAE because a hex escape takes in every hex digit that
        // follows, and the "c" of "che" is one.
        fake.respond(kPie, 200, QByteArray("<p>cr\xC3\xA8me fra\xC3\xAE" "che</p>"));
        QCOMPARE(fetchNow(kPie.toString()).text, QStringLiteral("crème fraîche"));
        // The same word in Windows-1252. \xE8 followed by "m" is no valid UTF-8, so the page is
        // read again as Windows-1252, where that byte is "è". A second respond() for an address
        // replaces the first.
        fake.respond(kPie, 200, QByteArray("<p>cr\xE8me</p>"));
        QCOMPARE(fetchNow(kPie.toString()).text, QStringLiteral("crème"));
    }

    void addressesThatAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // Blanks count as something typed and are refused, while the null string in
        // noAddressAsksNothing() gives Result::Nothing, which is another outcome.
        QTest::newRow("blanks") << "   ";
        // A host without a path is refused for a fetch, though addressesForTheBrowser() accepts
        // the same text as an address to open.
        QTest::newRow("a host alone") << "http://example.com";
        QTest::newRow("a host alone without scheme") << "example.com";
        QTest::newRow("a file") << "file:///etc/passwd";
        QTest::newRow("another scheme") << "ftp://example.com/pie.txt";
        QTest::newRow("a first // in the path") << "example.com/a//b";
        QTest::newRow("a script") << "javascript:alert(1)";
    }
    void addressesThatAreRefused()
    {
        QFETCH(QString, typed);
        FakeHttpFetcher fake;
        const PageFetch::Outcome outcome = fetchNow(typed);
        QCOMPARE(outcome.result, PageFetch::Result::BadAddress);
        QCOMPARE(PageFetch::message(outcome),
                 QStringLiteral("Sorry, the entered URL does not point to a valid recipe web page."));
        // The refusal comes before the network: no request is made, not even one that would fail.
        QVERIFY(fake.requests().isEmpty());
    }

    void addressesForTheBrowser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url"); // empty: refused
        QTest::newRow("host and path") << " example.com/pie.html " << "http://example.com/pie.html";
        QTest::newRow("secure") << "https://example.com/pie" << "https://example.com/pie";
        QTest::newRow("a port is no scheme") << "localhost:8080/pie" << "http://localhost:8080/pie";
        QTest::newRow("a host alone") << "example.com" << "http://example.com";
        QTest::newRow("mail") << "mailto:cook@example.com" << "";
        QTest::newRow("file") << "file:/etc/passwd" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("blanks") << "   " << "";
    }
    void addressesForTheBrowser()
    {
        QFETCH(QString, typed);
        QFETCH(QString, url);
        // The two steps as a caller chains them: withScheme() completes the typed text and
        // webUrl() lets through web addresses only. A refused one comes back as an empty QUrl,
        // whose toString() is the empty string of the table.
        QCOMPARE(ImportAddress::webUrl(ImportAddress::withScheme(typed)).toString(), url);
    }

    void noAddressAsksNothing()
    {
        FakeHttpFetcher fake;
        // A null string is the case of nothing entered, reported as Nothing and not as BadAddress.
        QCOMPARE(fetchNow(QString()).result, PageFetch::Result::Nothing);
        QVERIFY(fake.requests().isEmpty());
    }

    void pagesThatCannotBeRead_data()
    {
        QTest::addColumn<int>("status");
        // The error page has text that could be shown. The status has to decide before the body is
        // looked at, or "Not Found" would be offered as a recipe.
        QTest::addColumn<QByteArray>("body");
        // (A time-out is named as one: aTimeOutSaysSo.)
        QTest::newRow("not found, with an error page") << 404 << QByteArray("<h1>Not Found</h1>");
        QTest::newRow("server error") << 500 << QByteArray("<p>oops</p>");
        // A redirection status that reaches PageFetch as the final answer is no success, and its
        // body is not read for a link.
        QTest::newRow("no success status") << 302 << QByteArray("<p>moved</p>");
        // Success with no bytes at all is Unreadable. A page that has bytes but shows no text is
        // NoRecipe instead, see aPageWithoutTextHasNoRecipe().
        QTest::newRow("empty body") << 200 << QByteArray();
        // Sent with status 200, so only the wording of the page tells that it holds no recipe.
        QTest::newRow("unavailable")
            << 200 << QByteArray("<p>The Page You Are Trying To View Is Currently Unavailable.</p>");
    }
    void pagesThatCannotBeRead()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FakeHttpFetcher fake;
        // The 302 is given as a filled-in HttpResult, with the fields not set here left at their
        // defaults. The outcome expected is the same for both branches.
        if (status == 302) {
            HttpResult result;
            result.status = status;
            result.body = body;
            fake.respond(kPie, result);
        } else {
            fake.respond(kPie, status, body);
        }
        const PageFetch::Outcome outcome = fetchNow(QStringLiteral("example.com/pie.html"));
        QCOMPARE(outcome.result, PageFetch::Result::Unreadable);
        QCOMPARE(PageFetch::message(outcome),
                 QStringLiteral("Unable to read recipe text from the web site 'http://example.com/pie.html'. Try "
                                "copying the text from your web browser and pasting the recipe into this window."));
    }

    // A page sent as plain text is shown as written, line by line; the same words sent
    // as HTML are laid out as HTML.
    void aPlainTextPageKeepsItsLines()
    {
        FakeHttpFetcher fake;
        HttpResult result;
        result.status = 200;
        // Holds both kinds of line end, a blank line and a tag. As plain text the line ends are
        // kept as breaks, the blank line is dropped and the tag stays visible.
        result.body = "Apple Pie\r\n\r\n2 cups flour\n<b>1 egg</b>\n";
        // Mixed case and a charset after the semicolon: the type has to be recognised as plain
        // text in spite of both.
        result.contentType = QStringLiteral("Text/Plain; charset=utf-8");
        fake.respond(kPie, result);
        QCOMPARE(fetchNow(kPie.toString()).text, QStringLiteral("Apple Pie\n2 cups flour\n<b>1 egg</b>"));
        // The same bytes as HTML: line breaks in the source are mere white space there and <b>
        // starts no new line, so all the words run together on one line.
        result.contentType = QStringLiteral("text/html");
        fake.respond(kPie, result);
        QCOMPARE(fetchNow(kPie.toString()).text, QStringLiteral("Apple Pie 2 cups flour 1 egg"));
    }

    void aPageWithoutTextHasNoRecipe()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, importFixture(QStringLiteral("only-markup.html")));
        const PageFetch::Outcome outcome = fetchNow(kPie.toString());
        QCOMPARE(outcome.result, PageFetch::Result::NoRecipe);
        QCOMPARE(PageFetch::message(outcome),
                 QStringLiteral("Unable to locate a recipe in the data received from the web site. Try copying "
                                "the text from your web browser and pasting the recipe into this window."));
    }

    void aPageTooLargeIsRefused()
    {
        FakeHttpFetcher fake;
        // One byte over the limit. The test below with exactly kMaxBytes is accepted, so the limit
        // itself is still allowed and a comparison with >= would fail here.
        fake.respond(kPie, 200, QByteArray(ImportedText::kMaxBytes + 1, 'x'));
        const PageFetch::Outcome outcome = fetchNow(kPie.toString());
        QCOMPARE(outcome.result, PageFetch::Result::TooLarge);
        QCOMPARE(PageFetch::message(outcome),
                 QStringLiteral("Sorry, the web page 'http://example.com/pie.html' is larger than 5 MB, too large "
                                "to hold one recipe. Try copying the text from your web browser and pasting the "
                                "recipe into this window."));
        fake.respond(kPie, 200, QByteArray(ImportedText::kMaxBytes, 'x'));
        QCOMPARE(fetchNow(kPie.toString()).result, PageFetch::Result::Text);
    }

    // --- A page that only points on -------------------------------------------------------

    void aRedirectPageIsFollowedRelativeToItsAddress()
    {
        FakeHttpFetcher fake;
        // The old page lies in /old/ and its target in /recipes/, so a link joined to the wrong
        // directory would lead to an address the fake has no answer for.
        const QUrl old(QStringLiteral("http://example.com/old/pie.html"));
        const QUrl target(QStringLiteral("http://example.com/recipes/lemon-pound-cake.html?from=old&v=2"));
        fake.respond(old, 200, importFixture(QStringLiteral("moved-page.html")));
        fake.respond(target, 200, importFixture(QStringLiteral("lemon-pound-cake.html")));
        const PageFetch::Outcome outcome = fetchNow(old.toString());
        QCOMPARE(outcome.result, PageFetch::Result::Text);
        // The text is that of the page pointed to. Its HTML fixture and the plain text fixture
        // have to give the same lines.
        QCOMPARE(outcome.text, pageText());
        QCOMPARE(fake.requests().size(), 2);
        QCOMPARE(fake.requests().at(1).url, target);
        // One time-out covers both pages: the second request gets what is left of it.
        QVERIFY(fake.requests().at(1).timeoutMilliseconds <= 30000);
        // Checked as a range, since the time the first page took is not known. The upper bound
        // includes 30000 because that page may arrive within the same millisecond.
        QVERIFY(fake.requests().at(1).timeoutMilliseconds > 0);
    }

    // A page's relative links are read against the address it came from, after the web
    // site's own redirections.
    void aPageIsReadAgainstWhereItCameFrom()
    {
        FakeHttpFetcher fake;
        HttpResult moved;
        moved.status = 200;
        moved.body = "<p>Click <a href=\"pie.html\">here</a> if you are not redirected.</p>";
        moved.url = QUrl(QStringLiteral("https://example.com/recipes/2024/index.html"));
        fake.respond(kPie, moved);
        const QUrl target(QStringLiteral("https://example.com/recipes/2024/pie.html"));
        fake.respond(target, 200, kPiePage);
        const PageFetch::Outcome outcome = fetchNow(kPie.toString());
        QCOMPARE(outcome.result, PageFetch::Result::Text);
        QCOMPARE(fake.requests().size(), 2);
        QCOMPARE(fake.requests().at(1).url, target);
    }

    // A page is read in the charset it is sent in where that charset reads its bytes;
    // where it fails on them, it gives way to UTF-8, else to Windows-1252, and no byte is
    // dropped.
    void aPageIsReadInItsCharset_data()
    {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // These bytes are letters only in the charset named in the header. Read as Windows-1252
        // they would come out as a row of unrelated signs.
        QTest::newRow("Shift_JIS") << "text/html; charset=Shift_JIS"
                                   << QByteArray("<li>\x82\xb6\x82\xe1\x82\xaa\x82\xa2\x82\xe0 3\x8c\xc2</li>")
                                   << QStringLiteral("じゃがいも 3個");
        QTest::newRow("UTF-8 sent as UTF-8") << "text/html; charset=UTF-8"
                                             << QByteArray("<li>\xC2\xBD cup cr\xC3\xA8me fra\xC3\xAE" "che</li>")
                                             << QStringLiteral("½ cup crème fraîche");
        // A lone \xBD cannot start a character in UTF-8, so the declared charset fails on the
        // body. In Windows-1252 \xBD is "½", \xE8 is "è" and \xEE is "î".
        QTest::newRow("Windows-1252 sent as UTF-8") << "text/html; charset=UTF-8"
                                                    << QByteArray("<li>\xBD cup cr\xE8me fra\xEE" "che</li>")
                                                    << QStringLiteral("½ cup crème fraîche");
        // ISO-8859-1 has a character for every byte, so taken at its word it would turn \xC2\xBD
        // into "Â½". Bytes that form valid UTF-8 are read as such in spite of this label.
        QTest::newRow("UTF-8 sent as ISO-8859-1") << "text/html; charset=ISO-8859-1"
                                                  << QByteArray("<li>\xC2\xBD cup cr\xC3\xA8me fra\xC3\xAE" "che</li>")
                                                  << QStringLiteral("½ cup crème fraîche");
        // In ISO-8859-1 the bytes \x93, \x94 and \x96 are control characters; in Windows-1252 they
        // are the two curly quotes and the dash. The body is no valid UTF-8 either, so
        // Windows-1252 is what remains.
        QTest::newRow("Windows-1252 sent as ISO-8859-1") << "text/html; charset=ISO-8859-1"
                                                         << QByteArray("<li>\x93" "cr\xE8me\x94 \x96 \xBD cup</li>")
                                                         << QStringLiteral("“crème” – ½ cup");
    }
    void aPageIsReadInItsCharset()
    {
        QFETCH(QString, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        FakeHttpFetcher fake;
        HttpResult page;
        page.status = 200;
        page.contentType = contentType;
        page.body = body;
        fake.respond(kPie, page);
        QCOMPARE(fetchNow(kPie.toString()).text, text);
    }

    void aRedirectTargetIsCheckedLikeThePage()
    {
        FakeHttpFetcher fake;
        const QUrl missing(QStringLiteral("http://example.com/gone.html"));
        fake.respond(kPie, 200, "Redirect: <a href=\"/gone.html\">here</a>");
        fake.respond(missing, 404, "<p>Not here either</p>");
        PageFetch::Outcome outcome = fetchNow(kPie.toString());
        QCOMPARE(outcome.result, PageFetch::Result::Unreadable);
        // The outcome names the page that failed, not the one typed, so the message built from it
        // points to the right address.
        QCOMPARE(outcome.address, missing.toString());

        // Only the target's answer is replaced. The first page still points to it, so the size
        // limit is shown to hold for the second page as well.
        fake.respond(missing, 200, QByteArray(ImportedText::kMaxBytes + 1, 'x'));
        QCOMPARE(fetchNow(kPie.toString()).result, PageFetch::Result::TooLarge);
    }

    // A page points on only when it is such a page as its reader sees it: a notice and
    // nothing of a recipe, which says "redirect" with a web link in it, or a refresh to
    // another address. The word in scripts, addresses and share buttons, links to
    // scripts or files, a page of its own that mentions the word and a short recipe that
    // says it do not count.
    void whetherAPagePointsOn_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("target"); // empty: the page is read as it is
        QTest::addColumn<QString>("text");   // the page's text when it is read as it is
        // The sentence has 39 characters with its blank, so twelve of them give 467 after
        // trimming. That is enough text for a page to count as one of its own, and it does not
        // contain the word.
        const QByteArray ownText = "<p>" + QByteArray("Stir the sauce well and let it simmer. ").repeated(12) + "</p>";

        QTest::newRow("a page that says so, a link after the word")
            << QByteArray("<p>This recipe has moved. You will be REDIRECTED shortly.</p>\n"
                          "<p>If nothing happens, <A HREF=\"../new/pie.html\">follow this link</A>.</p>")
            << "http://example.com/new/pie.html" << "";
        QTest::newRow("a link whose text says so")
            << QByteArray("<a href='https://other.example/pie'>Redirecting&hellip;</a>") << "https://other.example/pie"
            << "";
        QTest::newRow("a script link skipped for the web link after it")
            << QByteArray("<p>Redirecting. <a href=\"javascript:go()\">Go</a> or <a href=\"/pie2\">here</a></p>")
            << "http://example.com/pie2" << "";
        // A refresh counts without the word "redirect" anywhere on the page.
        QTest::newRow("a refresh to another address")
            << QByteArray("<head><meta http-equiv=\"refresh\" content=\"0; url=/recipes/pie\"></head><p>Loading</p>")
            << "http://example.com/recipes/pie" << "";
        QTest::newRow("a refresh without an address")
            << QByteArray("<meta http-equiv=refresh content=30><p>Apple pie</p>") << "" << "Apple pie";
        // The address differs from the page's own only after the "#". Following it would fetch the
        // same page a second time.
        QTest::newRow("a refresh to the page itself")
            << QByteArray("<meta http-equiv=refresh content=\"0;url=pie.html#top\"><p>Apple pie</p>") << ""
            << "Apple pie";
        QTest::newRow("a refresh on a page of its own")
            << QByteArray("<meta http-equiv=refresh content=\"0;url=/other\">") + ownText << ""
            << QString::fromLatin1(QByteArray("Stir the sauce well and let it simmer. ").repeated(12)).trimmed();
        // The script holds the word and the page has a web link after it, so a search through the
        // raw HTML would follow the share link. Script text is neither searched nor shown.
        QTest::newRow("the word only in a script")
            << QByteArray("<script>var login = {redirect_uri: 'https://www.facebook.com/x'};</script>"
                          "<p>2 eggs</p><a href=\"https://www.facebook.com/share\">Share</a>")
            << "" << "2 eggs\nShare";
        QTest::newRow("the word only in a share button's address")
            << QByteArray("<p>2 eggs</p><a href=\"https://www.facebook.com/dialog?redirect_uri=https%3A%2F%2Fx\">"
                          "Share</a>")
            << "" << "2 eggs\nShare";
        QTest::newRow("a print link after the word")
            << QByteArray("<p>Do not redirect</p><a href=\"javascript:print();\">Print</a>") << ""
            << "Do not redirect\nPrint";
        QTest::newRow("a file after the word")
            << QByteArray("<p>redirect</p><a href=\"file:///etc/passwd\">x</a>") << "" << "redirect\nx";
        QTest::newRow("a link only before the word") << QByteArray("<a href=\"/x\">x</a><p>redirect</p>") << ""
                                                     << "x\nredirect";
        QTest::newRow("a page of its own that says the word")
            << ownText + "<p>Share it: you will be redirected to <a href=\"https://www.facebook.com/\">Facebook</a></p>"
            << ""
            << QString::fromLatin1(QByteArray("Stir the sauce well and let it simmer. ").repeated(12)).trimmed()
                + "\nShare it: you will be redirected to Facebook";
        // Here the link stands before the word and is found because both are in one sentence. The
        // address in the script is not needed for it.
        QTest::newRow("the link before the word in the sentence that says it")
            << QByteArray("<html><head><title>Redirecting...</title><script>window.location.href = \"/recipes/pie\";"
                          "</script></head><body><p>Click <a href=\"/recipes/pie\">here</a> if you are not redirected."
                          "</p></body></html>")
            << "http://example.com/recipes/pie" << "";
        // The help link comes after the word but in the next sentence. Taking the first link after
        // the word would lead to /help.
        QTest::newRow("the link nearest the word in its sentence")
            << QByteArray("<h1>Redirecting&hellip;</h1><p>Click <a href=\"/new\">here</a> if you are not "
                          "redirected. <a href=\"/help\">Help</a></p>")
            << "http://example.com/new" << "";
        // The full stop after "Home" ends the sentence, so its link does not belong to the word.
        // This sets the limit to the two rows above.
        QTest::newRow("a link before the word in another sentence")
            << QByteArray("<p><a href=\"/home\">Home</a>. We never redirect.</p>") << ""
            << "Home. We never redirect.";
        // The fetch runs no scripts, so what <noscript> holds applies to it. The query "?js=0" has
        // to stay in the address.
        QTest::newRow("a refresh in the fallback for browsers without scripts")
            << QByteArray("<head><script src=\"/app.js\"></script></head><body><noscript><meta http-equiv=\"refresh\" "
                          "content=\"0; url=/recipes/pie?js=0\"></noscript><div id=\"app\"><p>Loading</p></div>")
            << "http://example.com/recipes/pie?js=0" << "";
        QTest::newRow("a refresh in the fallback on a page of its own")
            << QByteArray("<noscript><meta http-equiv=refresh content=\"0;url=/nojs\"></noscript>") + ownText << ""
            << QString::fromLatin1(QByteArray("Stir the sauce well and let it simmer. ").repeated(12)).trimmed();
        QTest::newRow("a relative link under a base")
            << QByteArray("<head><base href=\"https://cdn.example.org/site/\"></head>"
                          "<p>Redirecting to <a href=\"recipes/pie.html\">the recipe</a></p>")
            << "https://cdn.example.org/site/recipes/pie.html" << "";
        QTest::newRow("a refresh under a relative base")
            << QByteArray("<base href=\"/v2/\"><meta http-equiv=refresh content=\"0;url=pie\"><p>Loading</p>")
            << "http://example.com/v2/pie" << "";
        // A base that cannot serve for web links is passed over, and the link is read against the
        // page's own address.
        QTest::newRow("a base that is no web address")
            << QByteArray("<base href=\"javascript:void(0)\"><p>Redirect: <a href=\"pie2\">here</a></p>")
            << "http://example.com/pie2" << "";
        // A recipe that says the word is a recipe, however short: only a page that shows
        // the notice and nothing of a recipe points on.
        const QByteArray lemonade = "<h1>Lemonade</h1><ul><li>1 cup lemon juice</li><li>1 cup sugar</li>"
                                    "<li>4 cups water</li></ul><p>Stir together and chill.</p>";
        const QString lemonadeText =
            QStringLiteral("Lemonade\n1 cup lemon juice\n1 cup sugar\n4 cups water\nStir together and chill.");
        // The sentence has the same shape as a real notice, a link followed by the word. Only the
        // ingredients above it tell the two apart.
        QTest::newRow("a short recipe that asks the cook to sign in")
            << lemonade + "<p><a href=\"https://accounts.example.org/login\">Sign in</a> to save it and you'll be "
                          "redirected back here.</p>"
            << "" << lemonadeText + "\nSign in to save it and you'll be redirected back here.";
        QTest::newRow("a short recipe under a cookie banner")
            << "<div class=\"consent\"><p>We use cookies; you may be redirected to our partners' offers: "
               "<a href=\"https://ads.example.net/offers\">Learn more</a></p></div>" + lemonade
            << ""
            << "We use cookies; you may be redirected to our partners' offers: Learn more\n" + lemonadeText;
        QTest::newRow("a cocktail whose step says the word")
            << QByteArray("<h1>Negroni</h1><ul><li>1 oz gin</li><li>1 oz Campari</li><li>1 oz sweet vermouth</li></ul>"
                          "<p>Stir with ice and strain; redirect any drips with a napkin.</p>"
                          "<p><a href=\"/cocktails\">More cocktails</a></p>")
            << ""
            << "Negroni\n1 oz gin\n1 oz Campari\n1 oz sweet vermouth\n"
               "Stir with ice and strain; redirect any drips with a napkin.\nMore cocktails";
        // A refresh is held to the same rule as a notice: on a page that shows a recipe it is not
        // followed.
        QTest::newRow("a short recipe that refreshes to an advertisement")
            << "<meta http-equiv=refresh content=\"300;url=https://ads.example.net/\">" + lemonade << ""
            << lemonadeText;
        // Nothing here gives amounts as a recipe would, and the page is short. The link is not
        // followed because other paragraphs lie between it and the word.
        QTest::newRow("a link far below the word")
            << QByteArray("<p>Redirecting.</p><p>Apple pie</p><p>Bake it.</p><p><a href=\"/other\">x</a></p>") << ""
            << "Redirecting.\nApple pie\nBake it.\nx";
        // A notice under a site's menu and a title of its own still points on.
        QTest::newRow("a notice under the site's menu and a title")
            << QByteArray("<nav><a href=\"/\">Home</a> | <a href=\"/recipes\">Recipes</a> | <a href=\"/about\">About"
                          "</a></nav><h1>Page moved</h1><p>This page has moved: click <a href=\"/recipes/pie-2\">here"
                          "</a> if you are not redirected.</p><footer>&copy; 2024 Example Kitchen</footer>")
            << "http://example.com/recipes/pie-2" << "";
        // An empty href is the address of the page itself, so there is nowhere to go on to.
        QTest::newRow("an empty link") << QByteArray("redirect <a href=\"\">Pie</a> <p>Tart</p>") << ""
                                       << "redirect Pie\nTart";
        // The quote is never closed, so everything after it is part of the tag. Neither a link nor
        // the word "Pie" comes out of it.
        QTest::newRow("a link that never ends") << QByteArray("redirect <a href=\"broken <b>Pie</b>") << ""
                                                << "redirect";
    }
    void whetherAPagePointsOn()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, target);
        QFETCH(QString, text);
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, page);
        // An answer for a target is set up only where one is expected. For the other rows a link
        // followed by mistake shows in the number of requests.
        if (!target.isEmpty())
            fake.respond(QUrl(target), 200, kPiePage);
        const PageFetch::Outcome outcome = fetchNow(kPie.toString());
        QCOMPARE(outcome.result, PageFetch::Result::Text);
        if (target.isEmpty()) {
            QCOMPARE(outcome.text, text);
            QCOMPARE(fake.requests().size(), 1);
            // A page read as it is keeps its own address in the outcome, while a followed one
            // carries the target's, so the result names where its text came from.
            QCOMPARE(outcome.address, kPie.toString());
        } else {
            QCOMPARE(outcome.text, QStringLiteral("Apple Pie\n2 cups flour"));
            QCOMPARE(fake.requests().size(), 2);
            QCOMPARE(fake.requests().at(1).url, QUrl(target));
            QCOMPARE(outcome.address, target);
        }
    }

    // The page a redirect points to is a request the user did not ask for: a new fetch
    // ends it, and only the new one is answered.
    void aNewFetchEndsTheRedirect()
    {
        FakeHttpFetcher fake;
        const QUrl second(QStringLiteral("http://example.com/second.html"));
        const QUrl other(QStringLiteral("http://example.com/other.html"));
        fake.respond(kPie, 200, "<p>Redirecting to <a href=\"second.html\">the pie</a></p>");
        fake.respond(second, 200, "<p>Second</p>");
        fake.respond(other, 200, "<p>Other</p>");
        PageFetch fetch;
        QStringList followed;
        QList<PageFetch::Outcome> outcomes;
        // following() is emitted before the second page can answer. Holding the fake from inside
        // the handler lets the first page through and keeps the second request under way, which is
        // the state this test needs.
        connect(&fetch, &PageFetch::following, this, [&](const QString &address) {
            followed << address;
            fake.hold();
        });
        connect(&fetch, &PageFetch::done, this, [&](const PageFetch::Outcome &o) { outcomes << o; });
        fetch.start(kPie.toString());
        QTRY_COMPARE(followed, QStringList{second.toString()});
        QCOMPARE(fake.requestsUnderWay(), 1);
        QVERIFY(fetch.isFollowingRedirect());

        // Starting anew cancels the held request at once, before the event loop runs again. The
        // new request is held as well until release() below.
        fetch.start(other.toString());
        QCOMPARE(fake.cancelledRequests(), 1);
        QVERIFY(!fetch.isFollowingRedirect());
        fake.release();
        QTRY_COMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes.at(0).text, QStringLiteral("Other"));
        QCOMPARE(outcomes.at(0).address, other.toString());
        // Gives a late answer from the dropped redirect the time to show up as a second outcome.
        QTest::qWait(20);
        QCOMPARE(outcomes.size(), 1);
        // The first page, the second page that was cancelled and the other page.
        QCOMPARE(fake.requests().size(), 3);
    }

    // Only one redirect is followed: the second page is not searched for another.
    void onlyOneRedirect()
    {
        FakeHttpFetcher fake;
        const QUrl second(QStringLiteral("http://example.com/second.html"));
        fake.respond(kPie, 200, "redirect <a href=\"second.html\">on</a>");
        // This page would itself count as a notice, with the word and a link after it. As the
        // target of a redirect it is read as text, and third.html is not asked for.
        fake.respond(second, 200, "<p>Redirect once more</p> <a href=\"third.html\">on</a>");
        const PageFetch::Outcome outcome = fetchNow(kPie.toString());
        QCOMPARE(outcome.text, QStringLiteral("Redirect once more\non"));
        QCOMPARE(fake.requests().size(), 2);
    }

    // A fetch dropped while its page is on the way asks nothing more and reports
    // nothing.
    void aCancelledFetchEndsQuietly()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, "redirect <a href=\"second.html\">on</a>");
        // Held before the start, so the request is still under way when the fetch is deleted.
        fake.hold();
        auto *fetch = new PageFetch;
        // The spy outlives the fetch it watches, and its count can still be read after the delete.
        QSignalSpy done(fetch, &PageFetch::done);
        fetch->start(kPie.toString());
        QVERIFY(fetch->isRunning());
        QCOMPARE(fake.requestsUnderWay(), 1);
        // Destroying the fetch has to cancel its request. Otherwise the answer set free below
        // would reach an object that is gone, and the page's link would lead to a second request.
        delete fetch;
        QCOMPARE(fake.cancelledRequests(), 1);
        fake.release();
        QTest::qWait(20);
        QCOMPARE(fake.requests().size(), 1);
        QCOMPARE(done.count(), 0);
    }

    // The one who hears the page may drop the fetch as it hears (the assistant's window
    // closed from the message it shows): its request is not touched after that. Seen
    // under a memory checker (valgrind, ASan), where the request's own late clean-up
    // read freed memory.
    void aFetchDroppedAsItIsHeardLeavesNothingBehind()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, kPiePage);
        auto *fetch = new PageFetch;
        bool heard = false;
        // The fetch is deleted inside its own signal, so PageFetch must not touch its members
        // after emitting done(). The flag is set first, and the handler does nothing after the
        // delete.
        QObject::connect(fetch, &PageFetch::done, fetch, [&](const PageFetch::Outcome &) {
            heard = true;
            delete fetch;
        });
        fetch->start(kPie.toString());
        QTRY_VERIFY(heard);
        // Carries out pending deleteLater() calls now, so that clean-up which still reaches for
        // the deleted fetch does so within this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
        QCOMPARE(fake.requests().size(), 1);
    }

    // What needs no request is known at once; anything else comes later.
    void onlyAnAnswerFromTheNetworkWaits()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, kPiePage);
        PageFetch fetch;
        QSignalSpy done(&fetch, &PageFetch::done);
        // A host alone is refused, and done() has been emitted by the time start() returns. No
        // event loop has run before the count is read.
        fetch.start(QStringLiteral("example.com"));
        QCOMPARE(done.count(), 1);
        fetch.start(kPie.toString());
        // The fake's answer is ready, yet it must not be reported from inside start(). A caller
        // can rely on isRunning() being true after starting a fetch that needs the network.
        QCOMPARE(done.count(), 1);
        QVERIFY(fetch.isRunning());
        QTRY_COMPARE(done.count(), 2);
        QVERIFY(!fetch.isRunning());
    }

    // A site that does not answer in time is named as such, not as one whose page
    // could not be read; also when the time runs out on the page it redirected to.
    void aTimeOutSaysSo()
    {
        FakeHttpFetcher fake;
        fake.timeOut(kPie);
        PageFetch::Outcome outcome = fetchNow(kPie.toString());
        QCOMPARE(outcome.result, PageFetch::Result::TimedOut);
        QCOMPARE(PageFetch::message(outcome),
                 QStringLiteral("The web site 'http://example.com/pie.html' did not answer within 30 seconds. Try "
                                "copying the text from your web browser and pasting the recipe into this window."));

        const QUrl second(QStringLiteral("http://example.com/second.html"));
        // Replaces the time-out of the first page with a notice, so that the time now runs out on
        // the second page and the outcome has to name that one.
        fake.respond(kPie, 200, "redirect <a href=\"second.html\">on</a>");
        fake.timeOut(second);
        outcome = fetchNow(kPie.toString());
        QCOMPARE(outcome.result, PageFetch::Result::TimedOut);
        QCOMPARE(outcome.address, second.toString());
    }

    // The time left after a slow first page is all the redirect gets; none left, none
    // asked for.
    void theRedirectGetsWhatIsLeftOfTheTime()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, "redirect <a href=\"second.html\">on</a>");
        fake.respond(QUrl(QStringLiteral("http://example.com/second.html")), 200, kPiePage);
        fake.hold();
        PageFetch fetch;
        fetch.setTimeoutMilliseconds(300);
        PageFetch::Outcome outcome;
        connect(&fetch, &PageFetch::done, this, [&outcome](const PageFetch::Outcome &o) { outcome = o; });
        fetch.start(kPie.toString());
        // 400 ms are more than the 300 allowed, so when the held page is let go nothing is left
        // for the redirect. The fetch reports a time-out and the target, though the fake could
        // serve it, is not requested.
        QTest::qWait(400);
        fake.release();
        QTRY_VERIFY(!fetch.isRunning());
        QCOMPARE(outcome.result, PageFetch::Result::TimedOut);
        QCOMPARE(fake.requests().size(), 1);
    }

    // --- The browser's address ------------------------------------------------------------

    void theDefaultProviderGivesNoAddress()
    {
        // Runs without a ScriptedBrowsers object. The text that comes back has to be one that
        // isUsable() turns down.
        const QString candidate = BrowserAddressQuery::candidate();
        QVERIFY(!BrowserAddressQuery::isUsable(candidate));
        QCOMPARE(BrowserAddressQuery::failureMessage(),
                 QStringLiteral("Sorry, unable to get a web address from your browser. Make sure your web "
                                "browser is open and the frontmost window is displaying the desired recipe."));
    }

    void browsersAreAskedInTurn()
    {
        ScriptedBrowsers browsers;
        browsers.firefox = QStringLiteral("http://example.com/front.html");
        // The first answer is an address, so the search stops there and no signature is asked.
        QCOMPARE(BrowserAddressQuery::candidate(), browsers.firefox);
        QVERIFY(browsers.asked.isEmpty());

        // A blank page is no answer, also when written in capitals, and the search goes on to the
        // next browser.
        browsers.firefox = QStringLiteral("ABOUT:BLANK");
        browsers.others.insert(QStringLiteral("sfri"), QStringLiteral("http://example.com/safari.html"));
        QCOMPARE(BrowserAddressQuery::candidate(), QStringLiteral("http://example.com/safari.html"));
        QCOMPARE(browsers.asked, QStringList{"sfri"});

        browsers.asked.clear();
        browsers.others.clear();
        browsers.others.insert(QStringLiteral("MOSS"), QStringLiteral("http://example.com/moss.html"));
        QCOMPARE(BrowserAddressQuery::candidate(), QStringLiteral("http://example.com/moss.html"));
        // The Firefox answer is still the blank page, "sfri" and "MSIE" give empty strings, and
        // "MOSS" has the address. The list fixes the order as well as the number of questions.
        QCOMPARE(browsers.asked, (QStringList{"sfri", "MSIE", "MOSS"}));

        browsers.others.clear();
        // With no usable answer left, candidate() returns an error text instead of an empty
        // string, so a caller has to put the result through isUsable() before using it as an
        // address.
        const QString none = BrowserAddressQuery::candidate();
        QCOMPARE(none, QStringLiteral("ERROR - no response from browser"));
        QVERIFY(!BrowserAddressQuery::isUsable(none));
    }

    void usableAddresses_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("usable");
        QTest::newRow("an address") << "http://example.com/pie.html" << true;
        QTest::newRow("empty") << "" << false;
        // Written "Error" here and "ERROR" in the text candidate() gives: both are turned down,
        // whatever the case of the letters.
        QTest::newRow("error") << "Error - no open windows" << false;
        // The start of the text decides, so anything that begins with "about:blank" is turned down
        // and not just that exact address.
        QTest::newRow("blank page and more") << "about:blankness" << false;
    }
    void usableAddresses()
    {
        QFETCH(QString, candidate);
        QFETCH(bool, usable);
        QCOMPARE(BrowserAddressQuery::isUsable(candidate), usable);
    }
};

// Runs on a QCoreApplication, so no display is needed while the event loop the waits depend on is
// there. The moc file is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_pagefetch)
#include "tst_pagefetch.moc"
