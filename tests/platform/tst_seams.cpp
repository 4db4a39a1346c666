/*
 * Checks the layer through which the program reaches the clipboard, the screens, the clock, the
 * alert sound and the opening of links. Code asks a class such as TickClock for its instance() and
 * gets the Qt implementation, unless a fake is alive: building a fake puts it in place, and
 * destroying it brings the former one back. Which object is in place is shared by the whole
 * process, so the tests keep each fake inside one function or block. Other tests use the Qt
 * classes directly, or check the mailto links UrlOpener builds.
 */
#include "AppTestMain.h"

#include "FakeClipboardService.h"
#include "FakeScreenService.h"
#include "FakeTickClock.h"
#include "FakeUrlOpener.h"
#include "platform/QtAlertSound.h"
#include "platform/QtClipboardService.h"
#include "platform/QtScreenService.h"
#include "platform/QtTickClock.h"
#include "platform/QtUrlOpener.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrlQuery>

class tst_seams : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order they are declared, so this one looks before any test
    // here has built a fake. A qobject_cast to the wrong class gives null and fails the check.
    void eachSeamStartsWithTheRealImplementation()
    {
        QVERIFY(qobject_cast<QtUrlOpener *>(UrlOpener::instance()));
        QVERIFY(qobject_cast<QtClipboardService *>(ClipboardService::instance()));
        QVERIFY(qobject_cast<QtScreenService *>(ScreenService::instance()));
        QVERIFY(qobject_cast<QtTickClock *>(TickClock::instance()));
        QVERIFY(qobject_cast<QtAlertSound *>(AlertSound::instance()));
        // The same object every time.
        QCOMPARE(TickClock::instance(), TickClock::instance());
    }

    void aDestroyedReplacementDropsOut()
    {
        TickClock *real = TickClock::instance();
        auto *fake = new FakeTickClock;
        QCOMPARE(TickClock::instance(), fake);
        // Even when it is not put back by hand, a dead replacement is never handed out.
        TickClock::install(fake);
        // By now the fake has been installed twice, by its constructor and by hand. One delete
        // must still lead back to the real clock, not to the dead fake.
        delete fake;
        QCOMPARE(TickClock::instance(), real);
    }

    void mailtoLinksKeepEachFieldWhole_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expectedSubject");
        QTest::addColumn<QString>("expectedBody");
        QTest::newRow("plain") << "Apple Pie" << "Serves 8" << "Apple Pie" << "Serves 8";
        QTest::newRow("delimiters inside") << "Mac & Cheese = 100%?" << "a=1&cc=x@y.invalid&bcc=z#top"
                                           << "Mac & Cheese = 100%?" << "a=1&cc=x@y.invalid&bcc=z#top";
        QTest::newRow("plus and quotes") << "1+1 \"two\"" << "it's 'fine'" << "1+1 \"two\"" << "it's 'fine'";
        // A subject is a single line, so its break becomes a blank. In the body "\n", "\r\n" and a
        // lone "\r" each become one "\r\n"; a pair already there must not be doubled.
        QTest::newRow("line breaks") << "line one\nline two" << "first\nsecond\r\nthird\rfourth"
                                     << "line one line two" << "first\r\nsecond\r\nthird\r\nfourth";
        QTest::newRow("accents") << "Crème brûlée" << "Jalapeño – ½ cup" << "Crème brûlée" << "Jalapeño – ½ cup";
    }

    void mailtoLinksKeepEachFieldWhole()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, expectedSubject);
        QFETCH(QString, expectedBody);
        const QUrl link = UrlOpener::mailtoLink(QStringLiteral("cook@example.invalid"), subject, body);
        QVERIFY(link.isValid());
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QCOMPARE(link.path(), QStringLiteral("cook@example.invalid"));
        const QUrlQuery query(link);
        // A third item would mean that a '&' inside a value had split it.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), expectedSubject);
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), expectedBody);
        // Nothing outside the fields: no raw blank, line break or second '?'.
        const QByteArray encoded = link.toEncoded();
        QVERIFY(!encoded.contains(' '));
        QVERIFY(!encoded.contains('\n'));
        // The one '?' parts the address from the fields; one inside a subject has to be
        // percent-encoded.
        QCOMPARE(encoded.count('?'), 1);
    }

    void mailtoLinkWithoutSubjectOrBody()
    {
        QCOMPARE(UrlOpener::mailtoLink(QStringLiteral("cook@example.invalid"), {}, {}).toString(),
                 QStringLiteral("mailto:cook@example.invalid"));
        // The '?' in the address must not begin the query. The empty body adds no item, so the
        // subject is the only one.
        const QUrl odd = UrlOpener::mailtoLink(QStringLiteral("a?b=c@example.invalid"), QStringLiteral("s"), {});
        QCOMPARE(QUrlQuery(odd).queryItems().size(), 1);
        QCOMPARE(odd.path(QUrl::FullyDecoded), QStringLiteral("a?b=c@example.invalid"));
    }

    void theFakeOpenerRecordsWithoutOpening()
    {
        FakeUrlOpener opener;
        QList<bool> answers;
        UrlOpener::instance()->openUrl(QUrl(QStringLiteral("https://example.invalid/cardovelle.html")), nullptr,
                                       [&answers](bool opened) { answers << opened; });
        // Applies to requests made from here on: the first answer is still expected to be true,
        // though it has not arrived yet.
        opener.setSucceeds(false);
        UrlOpener::instance()->openLocalFile(QStringLiteral("/tmp/Guide.pdf"), nullptr,
                                             [&answers](bool opened) { answers << opened; });
        QCOMPARE(opener.openedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/cardovelle.html"))});
        QCOMPARE(opener.openedFiles(), QStringList{"/tmp/Guide.pdf"});
        // The answers come later, as the desktop's do.
        QVERIFY(answers.isEmpty());
        // Runs the event loop until both answers are in, or fails at the timeout.
        QTRY_COMPARE(answers, (QList<bool>{true, false}));
    }

    void theRealClipboardHoldsText()
    {
        QtClipboardService clipboard;
        clipboard.setText(QStringLiteral("2 cups flour\n1 tsp salt"));
        QCOMPARE(clipboard.text(), QStringLiteral("2 cups flour\n1 tsp salt"));
    }

    void theFakeClipboardLeavesTheDesktopsAlone()
    {
        QtClipboardService real;
        real.setText(QStringLiteral("the user's own"));
        {
            // The block ends the fake's life before the real clipboard is read again.
            FakeClipboardService fake;
            ClipboardService::instance()->setText(QStringLiteral("Apple Pie"));
            QCOMPARE(fake.text(), QStringLiteral("Apple Pie"));
            QCOMPARE(fake.setCount(), 1);
        }
        QCOMPARE(real.text(), QStringLiteral("the user's own"));
    }

    void theRealScreensPutTheMainOneFirst()
    {
        const QList<ScreenInfo> screens = QtScreenService().screens();
        QCOMPARE(screens.size(), QGuiApplication::screens().size());
        QVERIFY(!screens.isEmpty());
        QCOMPARE(screens.first().bounds, QGuiApplication::primaryScreen()->geometry());
        QCOMPARE(screens.first().available, QGuiApplication::primaryScreen()->availableGeometry());
    }

    void realTicksCountSixtiethsOfASecond()
    {
        QtTickClock clock;
        const qint64 before = clock.ticks();
        QTest::qWait(250);
        const qint64 after = clock.ticks();
        // 250 ms is 15 ticks; allow for a busy machine.
        QVERIFY2(after - before >= 14 && after - before <= 60, qPrintable(QString::number(after - before)));
        // Another clock object counts from the same point.
        QVERIFY(qAbs(QtTickClock().ticks() - clock.ticks()) <= 1);
        QVERIFY(qAbs(clock.now().secsTo(QDateTime::currentDateTime())) <= 1);
    }

    void theFakeClockMovesOnlyWhenTold()
    {
        // Half a minute's worth of nothing is needed here: one second before midnight, in a leap
        // year, lets small steps cross into 29 February.
        FakeTickClock clock(QDateTime(QDate(2024, 2, 28), QTime(23, 59, 59)), 500);
        QCOMPARE(TickClock::instance()->ticks(), qint64(500));
        clock.advanceTicks(30);
        QCOMPARE(TickClock::instance()->ticks(), qint64(530));
        // 30 ticks are 30/60 s, so 500 ms are added.
        QCOMPARE(TickClock::instance()->now(), QDateTime(QDate(2024, 2, 28), QTime(23, 59, 59, 500)));
        // Single ticks (16.67 ms each) add up to whole seconds without drifting.
        for (int i = 0; i < 60; ++i)
            clock.advanceTicks(1);
        // Rounding each tick to 17 ms would give 1020 ms after 60 of them, and 16 ms would give
        // 960; exactly 1000 is expected.
        QCOMPARE(TickClock::instance()->now(), QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0, 500)));
        // Seven days on from 29 February is 7 March.
        clock.advanceSeconds(7 * 24 * 3600);
        QCOMPARE(TickClock::instance()->now().date(), QDate(2024, 3, 7));
    }
};

CV_APP_TEST_MAIN(tst_seams)
#include "tst_seams.moc"
