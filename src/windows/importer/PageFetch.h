#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class HttpRequest;
struct HttpResult;

// Getting the text of a recipe from a web page: the address the user typed is completed
// and checked, the page is fetched through the program's HTTP fetcher, a page that only
// points on to another one is followed once (RedirectPage), and the page is reduced to
// the text a browser shows of it (HtmlToText).
// The import assistant shows the outcome.
//
// The fetch never holds the program: start() returns at once and done() follows when the
// page (and the one it points on to) has come, failed or run out of time. One time-out
// covers both pages. Deleting the fetch, or cancel(), drops the request under way;
// done() does not come then.
class PageFetch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimeoutSeconds = 30;

    enum class Result {
        Nothing,    // no address: nothing was asked
        BadAddress, // not an address of a web page
        Unreadable, // no page: failed, an error status, an empty body, or "unavailable"
        TimedOut,   // the web site did not answer in time
        TooLarge,   // the page passed ImportedText::kMaxBytes
        NoRecipe,   // the page held no text
        Text,       // the page's text
    };
    struct Outcome {
        Result result = Result::Nothing;
        QString address; // the address last asked for (the redirect target when followed)
        QString text;    // for Text: the page as plain text, trimmed
    };

    explicit PageFetch(QObject *parent = nullptr);
    ~PageFetch() override;

    // Fetches the page at the typed address. An outcome that needs no request (no
    // address, or one that names no page) is reported before start() returns; any other
    // comes later. A fetch still running is cancelled first.
    void start(const QString &typed);
    void cancel();
    bool isRunning() const { return m_running; }

    // The time the whole fetch may take (kTimeoutSeconds unless set; tests shorten it).
    void setTimeoutMilliseconds(int milliseconds) { m_timeoutMilliseconds = milliseconds; }
    int timeoutMilliseconds() const { return m_timeoutMilliseconds; }

    // What the user is told about an outcome; empty for Nothing and Text.
    static QString message(const Outcome &outcome);
    static QString hint();
    static QString badAddressMessage();
    static QString unreadableMessage(const QString &address);
    static QString timedOutMessage(const QString &address);
    static QString tooLargeMessage(const QString &address);
    static QString noRecipeMessage();

    // Whether the page came and pointed on, and the page it points to is on its way:
    // a request the user did not ask for, which a new fetch or closing ends.
    bool isFollowingRedirect() const { return m_running && m_followedRedirect; }

    // Whether a page sent with that content type is plain text (shown as written).
    static bool isPlainText(const QString &contentType);

signals:
    // The page pointed on to `address`, which is being fetched now.
    void following(const QString &address);
    void done(const PageFetch::Outcome &outcome);

private:
    void request(const QUrl &url);
    void pageArrived(const HttpResult &reply);
    // The page's text (after the redirect, if any) as the outcome.
    void conclude(const QString &text);
    void report(Result result, const QString &text = {});

    Outcome m_outcome;
    QPointer<HttpRequest> m_request;
    QDeadlineTimer m_deadline;
    QUrl m_pageUrl;
    int m_timeoutMilliseconds = kTimeoutSeconds * 1000;
    bool m_running = false;
    bool m_followedRedirect = false;
};
