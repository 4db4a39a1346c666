/*
 * Drives the check for a newer program version from request to update window and compares what it
 * leaves behind: outcome, preferences, opened pages and exit statuses. Most tests register a
 * canned reply with a fake fetcher, script the answer to the window, run the check through
 * runCheck() and then read the globals. Two tests start the check themselves, to look at it while
 * the reply is still outstanding, and the last two work the update window directly without a
 * request. The fakes are locals that have to exist before the check starts, and init() rebuilds
 * the global state that the tests share.
 */
#include "AppTestMain.h"

#include "FakeHttpFetcher.h"
#include "FakeTickClock.h"
#include "FakeUrlOpener.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"
#include "app/QuitSequence.h"
#include "app/VersionCheck.h"
#include "platform/preferencesClass.h"
#include "app/updateAvailableWindow.h"
#include "model/globals.h"

#include "LocalWebServer.h"
#include "platform/QtHttpFetcher.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>

namespace {

const QUrl kVersionUrl = VersionCheck::versionInformationUrl;

// Builds a reply in the order the check reads it: a title, the version, the download address and
// the news, each ended by a line feed. The fifth line is surplus; the offer test expects the news
// without it.
QByteArray reply(const QByteArray &version, const QByteArray &address = "https://www.cardovelle.example/get",
                 const QByteArray &whatsNew = "Faster search.")
{
    return "Cardovelle\n" + version + '\n' + address + '\n' + whatsNew + "\nextra line\n";
}

// Runs the check as start-up does and waits on the event loop until it has ended.
VersionCheck::Outcome runCheck()
{
    // The result lives on the heap and the callback holds a share of it. If the wait below gives
    // up first, a late callback still writes to valid memory rather than to a dead stack variable.
    auto outcome = std::make_shared<std::optional<VersionCheck::Outcome>>();
    VersionCheck::checkForNewVersion([outcome](VersionCheck::Outcome o) { *outcome = o; });
    // Twice the 10000 milliseconds the check gives its request, so an ordinary time-out is
    // reported by the check before this limit ends the wait.
    const QDeadlineTimer limit(20000);
    while (!outcome->has_value() && !limit.hasExpired())
        QTest::qWait(5);
    if (!outcome->has_value())
        qWarning("the version check did not end");
    return outcome->value_or(VersionCheck::Outcome(-1));
}

// The real fetcher, sent to a local server in place of the makers' web site.
class LocalSiteFetcher : public QtHttpFetcher
{
public:
    // Installing returns the fetcher that was active until now, which the destructor puts back.
    // Being a QPointer, it turns null if that fetcher is destroyed in the meantime. Nested
    // fetchers therefore have to go in the reverse order of their making, as locals do.
    explicit LocalSiteFetcher(const QUrl &site) : m_site(site), m_previous(HttpFetcher::install(this)) {}
    ~LocalSiteFetcher() override { HttpFetcher::install(m_previous); }
    // Drops the address asked for and passes time limit, owner and size limit on unchanged, so the
    // real network code runs under the conditions the check sets.
    HttpRequest *get(const QUrl &, int timeoutMilliseconds, QObject *owner, qint64 maxBytes) override
    {
        return QtHttpFetcher::get(m_site, timeoutMilliseconds, owner, maxBytes);
    }

private:
    QUrl m_site;
    QPointer<HttpFetcher> m_previous;
};

} // namespace

class tst_versioncheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    // Statuses handed to the exit action since init() cleared the list; an empty list means that
    // no quit was carried out.
    QList<int> m_exits;

    // Answers the update window with a click on the named button, after noting its texts.
    std::function<int(QDialog *)> clicking(const QString &button, QStringList *texts = nullptr)
    {
        // The button name is copied into the closure, but the text list is held by pointer, so the
        // caller's list has to outlive the prompt that runs this.
        return [button, texts](QDialog *dialog) {
            auto *window = qobject_cast<updateAvailableWindow *>(dialog);
            if (!window)
                return int(QDialog::Rejected);
            // The texts are taken before the click, while the window is still as the user would
            // see it. Their order is the order of the list in
            // aNewerVersionIsOfferedWithItsTexts().
            if (texts)
                *texts << window->windowTitle() << window->Label1()->text() << window->versionField()->text()
                       << window->whatsNewText << window->Label2()->text() << window->downloadURL;
            // An empty name stands for closing the window without a choice. Otherwise the name has
            // to be the object name of a push button in the window, and click() runs its handlers
            // before it returns.
            if (!button.isEmpty())
                window->findChild<QPushButton *>(button)->click();
            return int(QDialog::Accepted);
        };
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run, since the exit action stays in place between tests; the
        // statuses it collects are cleared for each test in init().
        QuitSequence::setExitAction([this](int status) { m_exits << status; });
    }

    // Qt Test calls this before every test function and again for every data row, so no row sees
    // the preferences, the quit flag or the exit statuses of the one before.
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        globals::resetToStartValues();
        globals::thePreferences = std::make_shared<preferencesClass>();
        globals::thePreferences->load(QStringLiteral("Cardovelle Preferences"));
        // Cleared after loading, so that a true value later on can be put down to the check or to
        // a button.
        globals::thePreferences->itsChanged = false;
        App::instance()->quitApplication = false;
        m_exits.clear();
    }

    void cleanup()
    {
        // The globals are put back while the temporary folders still exist; the folders go last,
        // the reverse of the order in init().
        globals::resetToStartValues();
        m_folders.reset();
    }

    void theCheckIsDueFromItsDay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("due");
        const QDate today(2024, 3, 1);
        // The first three rows hold no usable date: the switch-off value, words and an empty text.
        // None of them may count as a day that has already passed.
        QTest::newRow("off") << "0" << false;
        QTest::newRow("not a date") << "someday" << false;
        QTest::newRow("empty") << "" << false;
        // The stored text is made by the same function the program uses, so these rows test the
        // comparison of days and do not depend on how a date is written.
        QTest::newRow("today") << preferencesClass::checkDateText(today) << true;
        QTest::newRow("yesterday") << preferencesClass::checkDateText(today.addDays(-1)) << true;
        QTest::newRow("tomorrow") << preferencesClass::checkDateText(today.addDays(1)) << false;
    }

    void theCheckIsDueFromItsDay()
    {
        QFETCH(QString, stored);
        QFETCH(bool, due);
        globals::thePreferences->nextVersionCheckTime = stored;
        // Late in the day or at its first second: only the day counts.
        QCOMPARE(VersionCheck::isDue(QDateTime(QDate(2024, 3, 1), QTime(0, 0))), due);
        QCOMPARE(VersionCheck::isDue(QDateTime(QDate(2024, 3, 1), QTime(23, 59))), due);
    }

    void repliesThatOfferNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<int>("outcome");
        using O = VersionCheck::Outcome;
        // The running version is 1.8, so this reply names no other version. The rows for 1.9 and
        // 2.0b1 would lead to an offer but for the ignored version, which is compared without
        // regard to case.
        QTest::newRow("same version") << 200 << reply("1.8") << false << "" << int(O::SameVersion);
        QTest::newRow("ignored version") << 200 << reply("1.9") << false << "1.9" << int(O::IgnoredVersion);
        QTest::newRow("ignored, other case") << 200 << reply("2.0b1") << false << "2.0B1" << int(O::IgnoredVersion);
        QTest::newRow("error page") << 404 << reply("1.9") << false << "" << int(O::NoReply);
        // The second line of this error body would read as version 2.0. The row shows that the
        // status has to be looked at before the text is.
        QTest::newRow("server error") << 500 << QByteArray("Internal error\n2.0\n") << false << "" << int(O::NoReply);
        QTest::newRow("time-out") << 0 << QByteArray() << true << "" << int(O::NoReply);
        QTest::newRow("empty") << 200 << QByteArray() << false << "" << int(O::NoReply);
        // A well-formed offer of 1.9 in all but its length: 70000 bytes of news go past what the
        // check accepts, and the whole reply is dropped instead of being cut short.
        QTest::newRow("oversized") << 200 << reply("1.9", "https://x.example/", QByteArray(70000, 'a')) << false
                                   << "" << int(O::NoReply);
    }

    void repliesThatOfferNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, timeOut);
        QFETCH(QString, ignored);
        QFETCH(int, outcome);
        FakeHttpFetcher fetcher;
        if (timeOut)
            fetcher.timeOut(kVersionUrl);
        else
            fetcher.respond(kVersionUrl, status, body);
        globals::thePreferences->lastCheckedVersion = ignored;
        // Noted beforehand for the comparison at the end: a check that offers nothing must leave
        // the stored day alone, so a failed request does not put off the next attempt.
        const QString checkDay = globals::thePreferences->nextVersionCheckTime;
        ScriptedPromptService prompts; // no window expected: any prompt fails the test

        QCOMPARE(int(runCheck()), outcome);
        // One request and no more: a failed reply is not followed by a second try.
        QCOMPARE(fetcher.requests().size(), 1);
        QCOMPARE(fetcher.requests().first().timeoutMilliseconds, 10000);
        QVERIFY(prompts.prompts().isEmpty());
        QCOMPARE(globals::thePreferences->nextVersionCheckTime, checkDay);
        QVERIFY(!globals::thePreferences->itsChanged);
    }

    void aNewerVersionIsOfferedWithItsTexts()
    {
        FakeHttpFetcher fetcher;
        fetcher.respond(kVersionUrl, 200, reply("1.9", "https://www.cardovelle.example/get", "Faster search."));
        // An ignored version that differs from the one on offer must not hold the offer back.
        globals::thePreferences->lastCheckedVersion = QStringLiteral("1.7");
        QStringList texts;
        ScriptedPromptService prompts;
        prompts.answerDialog(clicking(QString(), &texts));

        QCOMPARE(runCheck(), VersionCheck::Outcome::Offered);
        QCOMPARE(texts, (QStringList{
                            "Update Available",
                            "A new version of the Cardovelle is available!",
                            "You are currently using version 1.8, the new version is 1.9.",
                            "What's new in version 1.9:\n\nFaster search.",
                            "If you click \"Download Now\", the Cardovelle will quit before downloading the update.",
                            "https://www.cardovelle.example/get"}));
        // Closed without a button: nothing stored, nothing quit.
        QVERIFY(!globals::thePreferences->itsChanged);
        QVERIFY(m_exits.isEmpty());
    }

    void linesEndAtLineFeedsOnly()
    {
        // A line 2 that ends in a carriage return is another version than ours.
        FakeHttpFetcher fetcher;
        // The second line is read as "1.8" plus a carriage return. That is not equal to "1.8", so
        // the window is offered, which also shows that any difference counts and not just a higher
        // number.
        fetcher.respond(kVersionUrl, 200, "x\r\n1.8\r\nhttps://a.example/\r\nNew\r\n");
        ScriptedPromptService prompts;
        prompts.answerDialog(QDialog::Rejected);
        QCOMPARE(runCheck(), VersionCheck::Outcome::Offered);
        // The result is filled up with empty texts to four entries, so a short reply can be read
        // by position without a check of its length.
        QCOMPARE(VersionCheck::replyLines("only one line"), (QStringList{"only one line", "", "", ""}));
    }

    void theButtons()
    {
        // The late hour matters: seven days from 1 March at 22:30 would be 8 March at 22:30, yet
        // the check must be due on 8 March at 00:01. The time of day therefore has to be dropped
        // when the day is stored.
        FakeTickClock clock(QDateTime(QDate(2024, 3, 1), QTime(22, 30)));
        FakeUrlOpener opener;
        FakeHttpFetcher fetcher;
        fetcher.respond(kVersionUrl, 200, reply("2.0"));

        // Remind Later: seven days on, the day only.
        {
            ScriptedPromptService prompts;
            prompts.answerDialog(clicking(QStringLiteral("ignoreButton1")));
            runCheck();
        }
        QCOMPARE(preferencesClass::parseCheckDate(globals::thePreferences->nextVersionCheckTime), QDate(2024, 3, 8));
        QVERIFY(globals::thePreferences->itsChanged);
        QVERIFY(!VersionCheck::isDue(QDateTime(QDate(2024, 3, 7), QTime(23, 59))));
        QVERIFY(VersionCheck::isDue(QDateTime(QDate(2024, 3, 8), QTime(0, 1))));

        // Ignore Update: the same version is not offered again.
        {
            // The stored day is now 8 March while the clock still says 1 March, and the window is
            // expected all the same. checkForNewVersion() does not ask isDue() itself; that is
            // left to its caller.
            ScriptedPromptService prompts;
            prompts.answerDialog(clicking(QStringLiteral("ignoreButton")));
            runCheck();
        }
        QCOMPARE(globals::thePreferences->lastCheckedVersion, QStringLiteral("2.0"));
        {
            // No answer is scripted here, because the ignored version has to end the check before
            // a window is shown.
            ScriptedPromptService prompts;
            QCOMPARE(runCheck(), VersionCheck::Outcome::IgnoredVersion);
        }

        // More Information: the product page, and the program goes on.
        globals::thePreferences->lastCheckedVersion.clear();
        {
            // The ignored version was emptied just before; with "2.0" still stored the check would
            // end early and there would be no button to click.
            ScriptedPromptService prompts;
            prompts.answerDialog(clicking(QStringLiteral("infoButton")));
            runCheck();
        }
        QCOMPARE(opener.openedUrls(), QList<QUrl>{VersionCheck::productPage});
        QVERIFY(m_exits.isEmpty());
    }

    void downloadNow_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<bool>("quits");
        // The last three columns separate two steps: whether the address reaches the desktop at
        // all, and whether the program then quits. Quitting needs both an accepted address and a
        // desktop that opened it.
        QTest::newRow("secure page") << QByteArray("https://www.cardovelle.example/get") << true << true << true;
        QTest::newRow("desktop cannot open it") << QByteArray("https://www.cardovelle.example/get") << false << true
                                                << false;
        // This row and those after it have a desktop that would open anything, so an empty list of
        // opened addresses shows that the address itself was turned down.
        QTest::newRow("plain http") << QByteArray("http://www.cardovelle.example/get") << true << false << false;
        QTest::newRow("a file") << QByteArray("file:///usr/bin/xterm") << true << false << false;
        QTest::newRow("a script") << QByteArray("javascript:alert(1)") << true << false << false;
        QTest::newRow("empty") << QByteArray() << true << false << false;
        // Lines are split at line feeds alone, so the carriage return stays part of the address,
        // and the address is refused rather than trimmed.
        QTest::newRow("carriage return") << QByteArray("https://www.cardovelle.example/get\r") << true << false
                                         << false;
    }

    void downloadNow()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, desktopOpens);
        QFETCH(bool, handedOver);
        QFETCH(bool, quits);
        FakeUrlOpener opener;
        opener.setSucceeds(desktopOpens);
        FakeHttpFetcher fetcher;
        fetcher.respond(kVersionUrl, 200, reply("1.9", address));
        ScriptedPromptService prompts;
        prompts.answerDialog(clicking(QStringLiteral("downloadButton")));
        // A download that does not go ahead is followed by a message, which needs an answer of its
        // own after the one for the window. When the program quits, no message is expected.
        if (!quits)
            prompts.answerMessage(PromptButton::Action);

        runCheck();
        QCOMPARE(opener.openedUrls().size(), handedOver ? 1 : 0);
        QCOMPARE(App::instance()->quitApplication, quits);
        // Status 0 exactly once when quitting, so a second run of the exit action would fail here
        // too.
        QCOMPARE(m_exits, quits ? QList<int>{0} : QList<int>{});
        if (!quits)
            QCOMPARE(prompts.lastPrompt().text, updateAvailableWindow::downloadFailedText());
    }

    // The request never holds the program: the check returns at once, keys typed while
    // the site takes its time are handled as they come, and the answer is dealt with
    // when it arrives.
    void theCheckLeavesTheProgramFree()
    {
        LocalWebServer server;
        server.answer("/version.txt", LocalWebServer::response("200 OK", reply("1.8")), 800);
        // Declared after the server and so destroyed before it: the earlier fetcher is back in
        // place by the time the server goes away.
        LocalSiteFetcher fetcher(server.url(QStringLiteral("/version.txt")));
        ScriptedPromptService prompts;
        QLineEdit field;
        field.show();

        auto outcome = std::make_shared<std::optional<VersionCheck::Outcome>>();
        VersionCheck::checkForNewVersion([outcome](VersionCheck::Outcome o) { *outcome = o; });
        QVERIFY(VersionCheck::isRunning());
        QVERIFY(!outcome->has_value());
        // Waits until the request has really reached the server, so that the typing below falls
        // between request and answer.
        QTRY_COMPARE(server.requestLines().size(), 1);
        QTest::keyClicks(&field, QStringLiteral("pie"));
        QCOMPARE(field.text(), QStringLiteral("pie"));
        // Without this the typing would prove nothing: had the answer already come, the keys might
        // have been handled only after it.
        QVERIFY(!outcome->has_value());
        // A second start while one runs makes no second request.
        VersionCheck::checkForNewVersion();

        QTRY_VERIFY_WITH_TIMEOUT(outcome->has_value(), 20000);
        QCOMPARE(outcome->value(), VersionCheck::Outcome::SameVersion);
        QVERIFY(!VersionCheck::isRunning());
        // Still one request, although checkForNewVersion() was called twice: the second call came
        // while isRunning() was true.
        QCOMPARE(server.requestLines().size(), 1);
    }

    // An answer that comes while the user is in another modal window waits until that
    // window has closed before the update window shows.
    void theWindowWaitsForAModalWindowInFront()
    {
        FakeHttpFetcher fetcher;
        fetcher.respond(kVersionUrl, 200, reply("1.9"));
        // Keeps the reply back until release(), so the other modal window is certain to be in
        // front when the answer arrives.
        fetcher.hold();
        ScriptedPromptService prompts;
        prompts.answerDialog(QDialog::Rejected);
        auto outcome = std::make_shared<std::optional<VersionCheck::Outcome>>();
        VersionCheck::checkForNewVersion([outcome](VersionCheck::Outcome o) { *outcome = o; });

        QDialog busy;
        busy.setModal(true);
        // Shown with show() and not exec(), which would block here and leave no way to release the
        // reply.
        busy.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &busy);
        fetcher.release();
        // Gives a window that opens too early the time to do so. The scripted answer still pending
        // afterwards shows that none has used it.
        QTest::qWait(600);
        QCOMPARE(prompts.pendingAnswers(), 1);
        QVERIFY(!outcome->has_value());

        busy.close();
        QTRY_VERIFY(outcome->has_value());
        QCOMPARE(outcome->value(), VersionCheck::Outcome::Offered);
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    void theCanvasScrollsLongTexts()
    {
        updateAvailableWindow *window = updateAvailableWindow::sharedInstance();
        QCOMPARE(updateAvailableWindow::sharedInstance(), window);
        window->resize(600, 320);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QScrollBar *bar = window->infoScrollBar();
        QWidget *canvas = window->whatsNewCanvas();
        // At a width of 600 the canvas ends at 20 + 544 = 564, which leaves 16 pixels for the
        // scroll bar and a margin of 20.
        QCOMPARE(canvas->geometry(), QRect(20, 78, 544, 158));

        window->whatsNewText = QStringLiteral("What's new in version 1.9:\n\nA little.");
        // Setting the text does not by itself update the scroll bar in this test; repaint() paints
        // at once, and the bar's visibility and range are read after that.
        canvas->repaint();
        QVERIFY(bar->isHidden());
        QCOMPARE(window->vertScroll, qint64(15));

        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("Line %1 of what is new.").arg(i);
        window->whatsNewText = lines.join(QLatin1Char('\n'));
        canvas->repaint();
        QVERIFY(!bar->isHidden());
        // The bar's value is the negative of vertScroll. The text starts 15 pixels below the
        // canvas top, so the top position is -15 on the bar and 15 in vertScroll.
        QCOMPARE(bar->minimum(), -15);
        QCOMPARE(bar->pageStep(), canvas->height() - 15);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), -15);

        // Two steps towards the user move the text up 48 pixels; far beyond the end the
        // scroll bar holds it at its maximum.
        window->whatsNewCanvas_MouseWheel(2);
        // Each wheel step is 24 pixels: 15 - 2 * 24 = -33, which the bar shows as 33.
        QCOMPARE(window->vertScroll, qint64(15 - 48));
        QCOMPARE(bar->value(), 33);
        window->whatsNewCanvas_MouseWheel(1000);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(window->vertScroll, -qint64(bar->maximum()));
        // The link works both ways: moving the bar has to write vertScroll back, just as the wheel
        // moves the bar.
        bar->setValue(-15);
        QCOMPARE(window->vertScroll, qint64(15));

        // A wider window takes the canvas and the right-hand controls along.
        window->resize(800, 400);
        // 200 pixels more in width and 80 in height go to the canvas in full: 544 + 200 = 744 and
        // 158 + 80 = 238. The bar follows to 20 + 744 = 764, while ignoreButton1 keeps its left
        // edge and moves down only.
        QCOMPARE(canvas->geometry(), QRect(20, 78, 744, 238));
        QCOMPARE(bar->geometry(), QRect(764, 78, 16, 238));
        QCOMPARE(window->downloadButton()->geometry(), QRect(640, 360, 140, 20));
        QCOMPARE(window->ignoreButton1()->geometry(), QRect(20, 360, 120, 20));
        // The window is shared, so its size, text and scroll position would carry over into the
        // next test. sharedInstance() is called again after this and has to supply a new window
        // then.
        delete window;
    }

    // The text is read to its end from the keyboard: Tab reaches it after the buttons,
    // and the arrows, Page Up and Down, Home and End move it, as its scroll bar would.
    void theTextScrollsByKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("at"); // "top", "end", or the scroll bar's value
        // A line is 20 pixels: from the top at -15, one step down gives 5. Two down and one up end
        // at the same place.
        QTest::newRow("down a line") << QList<int>{Qt::Key_Down} << "5";
        QTest::newRow("down and up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << "5";
        QTest::newRow("up at the top") << QList<int>{Qt::Key_Up} << "top";
        QTest::newRow("a page down") << QList<int>{Qt::Key_PageDown} << "page";
        QTest::newRow("a page down and up") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << "top";
        QTest::newRow("to the end") << QList<int>{Qt::Key_End} << "end";
        QTest::newRow("to the end and back") << QList<int>{Qt::Key_End, Qt::Key_Home} << "top";
        // A hundred pages go far beyond the text, so the position has to stop at the bar's
        // maximum.
        QTest::newRow("far down") << QList<int>(100, Qt::Key_PageDown) << "end";
    }
    void theTextScrollsByKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, at);
        updateAvailableWindow *window = updateAvailableWindow::sharedInstance();
        window->resize(600, 320);
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("Line %1 of what is new.").arg(i);
        window->whatsNewText = lines.join(QLatin1Char('\n'));
        window->show();
        // Keyboard focus belongs to the active window; without the wait
        // QApplication::focusWidget() could still be null when Tab is sent.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget *canvas = window->whatsNewCanvas();
        // Paints the new text before any key is sent, so that the bar has its range and the canvas
        // has something to scroll.
        canvas->repaint();
        QScrollBar *bar = window->infoScrollBar();
        QVERIFY(!bar->isHidden());
        // Reached with Tab, after the buttons.
        window->downloadButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), canvas);
        for (const int key : keys)
            QTest::keyClick(canvas, Qt::Key(key));
        // Worked out from the live bar, as its maximum depends on the font. A page from the top is
        // minimum plus page step, with the canvas 158 high -15 + 143 = 128; any other text is
        // taken as a number.
        const int expected = at == QLatin1String("top")    ? bar->minimum()
            : at == QLatin1String("end")                     ? bar->maximum()
            : at == QLatin1String("page")                    ? bar->minimum() + bar->pageStep()
                                                             : at.toInt();
        QCOMPARE(bar->value(), expected);
        QCOMPARE(window->vertScroll, -qint64(expected));
        // The keys stay the canvas's: the window is still up.
        QVERIFY(window->isVisible());
        delete window;
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class, for its meta-object code to be compiled and linked.
CV_APP_TEST_MAIN(tst_versioncheck)
#include "tst_versioncheck.moc"
