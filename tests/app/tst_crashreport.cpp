/*
 * Follows a failure from the moment it happens to the crash window and the e-mail link made there.
 * Failures come in as a failed App::appAssert, as a stack given to Event_UnhandledException, or as
 * an exception thrown by an event handler of FailingObject or FailingWidget. The codes and the
 * name then stand in globals, and the subject line is checked against them. FakeUrlOpener catches
 * the links, and the exit action set once in initTestCase collects exit statuses in m_exits.
 * Globals, statuses and the window outlive a test function, so init and cleanup must clear them.
 */
#include "AppTestMain.h"

#include "FakeUrlOpener.h"
#include "app/CrashReport.h"
#include "app/QuitSequence.h"
#include "app/crashWindow.h"
#include "model/globals.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>

#include <stdexcept>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// A failure thrown from a widget's mouse handler leaves Qt's QApplication::notify without
// its locals' destructors (Qt's widgets are built without exception cleanups), and the
// leak checker reports what they held (tools/sanitizer-leaks.supp passes over exactly
// those). Qt's frames keep no frame pointers, so only the slower unwinder finds, for each
// leak, the Qt functions those entries name; the environment's options still come first.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif

// Objects whose events fail, the way a fault in a window's handler would.
class FailingObject : public QObject
{
    Q_OBJECT
public:
    // How fail() ends: with its own throw, with one raised inside the standard library, or with a
    // throw after the receiver has been freed, when nobody can ask the receiver for its class any
    // more.
    enum Kind { Direct, ThroughTheLibrary, DeletesItself };
    Kind kind = Direct;
    // The one event type that event() turns into a failure. The rest take Qt's normal route, which
    // is how timers and queued calls reach their own failing code.
    int failingType = QEvent::User;

    // Static, so fail() may still call it after `delete this`. The message holds a path on
    // purpose: theReportCarriesNamesOnly searches the link for its parts.
    static void failWhileSaving() { throw std::runtime_error("no room in /home/someone/Recipes/Family.cvb"); }
    int readPastTheEnd()
    {
        // Three rows and index 3 + 2 = 5, so at() throws std::out_of_range from library code.
        std::vector<int> rows(3);
        return rows.at(rows.size() + 2);
    }
    void fail()
    {
        // This call throws, so the lines below are not reached for this kind.
        if (kind == ThroughTheLibrary)
            readPastTheEnd();
        // From here on no member may be read or written; only the static function is still usable.
        if (kind == DeletesItself)
            delete this;
        failWhileSaving();
    }

protected:
    bool event(QEvent *event) override
    {
        // QObject::event hands a Timer event to timerEvent and runs the function of a MetaCall, so
        // those failures start deeper than this method.
        if (event->type() != failingType)
            return QObject::event(event);
        fail();
        return true;
    }
    void timerEvent(QTimerEvent *event) override
    {
        // Stopped before the throw, since nothing after fail() runs and an interval of 0 would
        // otherwise fire again on each pass of the event loop.
        killTimer(event->timerId());
        fail();
    }
};

// An event type of the program's own, which has no name in Qt's list.
constexpr int kUnnamedEventType = QEvent::User + 7;

class FailingWidget : public QWidget
{
    Q_OBJECT
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("no room"); }
};

class tst_crashreport : public QObject
{
    Q_OBJECT

    QList<int> m_exits;

    // Finds the visible crash window among the top-level widgets, or answers null. A window that
    // was closed but not yet deleted is hidden and therefore passed over.
    crashWindow *openCrashWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *crash = qobject_cast<crashWindow *>(w); crash && crash->isVisible())
                return crash;
        return nullptr;
    }

    QString decodedSubject(const QUrl &link)
    {
        // FullyDecoded undoes the percent encoding, so callers compare with plain text.
        return QUrlQuery(link).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    }

private slots:
    void initTestCase()
    {
        CrashReport::install();
        // Stands in for the real exit: Quit and Send E-mail only add their status to the list, and
        // the test process lives on.
        QuitSequence::setExitAction([this](int status) { m_exits << status; });
    }

    void init()
    {
        // Without this the name left by an earlier failure would turn up in the next test's
        // subject, as aLaterCheckCarriesTheLastNameAndStaysOneLine shows.
        globals::resetToStartValues();
        m_exits.clear();
    }

    void cleanup()
    {
        // Deleted at once instead of closed, because closing leaves the deletion to a later event
        // and the window could reach into the next test.
        if (crashWindow *crash = openCrashWindow())
            delete crash;
    }

    void aPassingCheckChangesNothing()
    {
        // The check answers its own condition, so a caller can branch on it.
        QVERIFY(App::appAssert(true, 200, 25));
        QCOMPARE(globals::errorCode, qint64(0));
        QCOMPARE(globals::procCode, qint64(0));
        QVERIFY(!openCrashWindow());
    }

    void aFailedCheckShowsTheWindowWithItsTexts()
    {
        QVERIFY(!App::appAssert(false, 200, 25));
        QCOMPARE(globals::errorCode, qint64(200));
        QCOMPARE(globals::procCode, qint64(25));
        QVERIFY(globals::crashingProc.isEmpty());
        // With no name known the subject ends after the two codes; a known name follows as a third
        // part after a comma.
        QCOMPARE(CrashReport::subject(), QStringLiteral("Crash Report CV(i) 1.8:200, 25"));

        crashWindow *crash = openCrashWindow();
        QVERIFY(crash);
        QCOMPARE(crash->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(crash->size(), QSize(350, 218));
        QCOMPARE(crash->Label3()->text(), QStringLiteral("the"));
        QCOMPARE(crash->Label2()->text(), QStringLiteral("Cardovelle"));
        QCOMPARE(crash->Label4()->text(), QStringLiteral("by Pelgrith"));
        QCOMPARE(crash->Label1()->text(),
                 QStringLiteral("Sorry, Cardovelle has encountered a serious error and cannot continue. If you "
                                "like, technical details of the error can be e-mailed to Pelgrith to assist in "
                                "our correcting the problem. No personal information will be transmitted."));
        QCOMPARE(crash->Label1()->textFormat(), Qt::PlainText);
        QCOMPARE(crash->quitButton()->text(), QStringLiteral("Quit"));
        QCOMPARE(crash->sendEMailButton()->text(), QStringLiteral("Send E-mail"));
        QVERIFY(crash->sendEMailButton()->isDefault());
        // Showing it waited for nobody: we are here, and nothing quit.
        QVERIFY(m_exits.isEmpty());
    }

    void theStackNamesTheFailingFunction_data()
    {
        // `before` is the name already in globals::procName. It is also the expected result when
        // no frame of the stack qualifies.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first frame") << "" << QStringList{"recipeList::save", "App::saveAll"} << "recipeList::save";
        // A frame holding "runtime" or "exception" is passed over. The first has one of the words,
        // the second both, so the third frame gives the name.
        QTest::newRow("machinery skipped")
            << "" << QStringList{"runtime std::__throw_out_of_range_fmt", "RuntimeException.Raise", "viewWindow::paint"}
            << "viewWindow::paint";
        QTest::newRow("either word, any case")
            << "" << QStringList{"OutOfBoundsEXCEPTION", "Some RUNTIME frame", "oneRecipeWindow::doSave"}
            << "oneRecipeWindow::doSave";
        QTest::newRow("nothing qualifies") << "earlier::proc" << QStringList{"Exception", "rUnTiMe"} << "earlier::proc";
        QTest::newRow("empty stack") << "earlier::proc" << QStringList{} << "earlier::proc";
    }

    void theStackNamesTheFailingFunction()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, stack);
        QFETCH(QString, expected);
        globals::procName = before;
        // Only the name depends on the stack; the codes are 20 and 1 for each row, even the empty
        // stack.
        QVERIFY(App::instance()->Event_UnhandledException(stack));
        QCOMPARE(globals::procName, expected);
        QCOMPARE(globals::errorCode, qint64(20));
        QCOMPARE(globals::procCode, qint64(1));
        QCOMPARE(globals::crashingProc, QString::fromLatin1(expected.toUtf8().toBase64()));
    }

    void aLaterCheckCarriesTheLastNameAndStaysOneLine()
    {
        // A name of more than 57 bytes makes more than 76 characters of Base64.
        const QString longName = QStringLiteral("ingredientList::saveEveryEntryOfTheDictionaryToItsSupportFile");
        // This name is 61 bytes, which make 84 characters of Base64, so the stored form is broken
        // into lines.
        App::instance()->Event_UnhandledException({longName});
        QVERIFY(globals::crashingProc.contains(QLatin1Char('\n')));

        // A failed check sets new codes but leaves the stored name alone. The subject therefore
        // joins 180 and 25 to the earlier name, with the line break taken out.
        App::appAssert(false, 180, 25);
        QCOMPARE(globals::errorCode, qint64(180));
        const QString encoded = QString::fromLatin1(longName.toUtf8().toBase64());
        QCOMPARE(CrashReport::subject(), QStringLiteral("Crash Report CV(i) 1.8:180, 25, ") + encoded);
        // Two failures, one window.
        int windows = 0;
        // Adds 1 for each visible crash window, so a second window opened by the second failure
        // would make the sum 2.
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += qobject_cast<crashWindow *>(w) && w->isVisible();
        QCOMPARE(windows, 1);
    }

    void aFailureInAnEventNamesTheReceiverAndTheEvent_data()
    {
        // The expected name is the receiver's class, "::event" and Qt's name of the event type.
        // For a type without a name the number is used: QEvent::User is 1000, so kUnnamedEventType
        // gives 1007.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::newRow("mouse press") << "mouse" << "FailingWidget::event(MouseButtonPress)";
        QTest::newRow("timer") << "timer" << "FailingObject::event(Timer)";
        QTest::newRow("custom event") << "user" << "FailingObject::event(User)";
        QTest::newRow("event type without a name, by its number")
            << "unnamed" << QStringLiteral("FailingObject::event(%1)").arg(kUnnamedEventType);
        QTest::newRow("queued call") << "queued" << "FailingObject::event(MetaCall)";
        QTest::newRow("thrown by the library") << "library" << "FailingObject::event(User)";
        QTest::newRow("receiver deleted on the way") << "deletes" << "FailingObject::event(User)";
    }

    void aFailureInAnEventNamesTheReceiverAndTheEvent()
    {
        QFETCH(QString, how);
        QFETCH(QString, name);
        globals::procName = QStringLiteral("earlier::proc");
        FailingWidget widget;
        // On the heap because one kind deletes itself. The guard turns null when that happens,
        // which makes the `delete guard` further down harmless.
        auto *failing = new FailingObject;
        QPointer<FailingObject> guard = failing;
        if (how == QLatin1String("mouse")) {
            widget.resize(100, 100);
            widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&widget));
            QTest::mouseClick(&widget, Qt::LeftButton);
        } else if (how == QLatin1String("timer")) {
            // Nothing fails yet: the timer fires when QTRY_COMPARE below runs the event loop. The
            // queued call waits for the same moment.
            failing->startTimer(0);
        } else if (how == QLatin1String("queued")) {
            QMetaObject::invokeMethod(failing, [failing] { failing->fail(); }, Qt::QueuedConnection);
        } else {
            if (how == QLatin1String("unnamed"))
                failing->failingType = kUnnamedEventType;
            if (how == QLatin1String("library"))
                failing->kind = FailingObject::ThroughTheLibrary;
            if (how == QLatin1String("deletes"))
                failing->kind = FailingObject::DeletesItself;
            QEvent event(QEvent::Type(failing->failingType));
            // Sent directly, the event fails inside this call. The true result shows that the
            // exception did not come out of sendEvent and that the event counts as handled.
            QVERIFY(QCoreApplication::sendEvent(failing, &event));
        }
        // Retries while events are processed, as the timer and the queued call need; for events
        // already delivered it passes at once.
        QTRY_COMPARE(globals::procName, name);
        QCOMPARE(globals::errorCode, qint64(20));
        QCOMPARE(globals::procCode, qint64(1));
        QCOMPARE(globals::crashingProc, QString::fromLatin1(name.toUtf8().toBase64()));
        QVERIFY(openCrashWindow());
        QCOMPARE(bool(guard), how != QLatin1String("deletes"));
        delete guard;

        // The program goes on: events are still delivered, and the next failure is named.
        FailingObject later;
        QEvent again(QEvent::User);
        QVERIFY(QCoreApplication::sendEvent(&later, &again));
        QCOMPARE(globals::procName, QStringLiteral("FailingObject::event(User)"));
    }

    void theReportCarriesNamesOnly()
    {
        // The failure's own text holds a path and the receiver carries the user's words;
        // neither may leave the machine.
        FakeUrlOpener opener;
        FailingObject failing;
        failing.setObjectName(QStringLiteral("Grandma's secret apple pie"));
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&failing, &event);
        crashWindow *crash = openCrashWindow();
        QVERIFY(crash);
        crash->sendEMailButton()->click();

        QCOMPARE(opener.openedUrls().size(), 1);
        const QUrl link = opener.openedUrls().first();
        const QString subject = decodedSubject(link);
        const QString prefix = QStringLiteral("Crash Report CV(i) 1.8:20, 1, ");
        QVERIFY2(subject.startsWith(prefix), qPrintable(subject));
        // The name travels as Base64, so it is decoded here; the search for personal words below
        // would not see into it.
        QCOMPARE(QByteArray::fromBase64(subject.mid(prefix.size()).toLatin1()),
                 QByteArray("FailingObject::event(User)"));
        QCOMPARE(QUrlQuery(link).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), CrashReport::body());
        // Percent encoding is undone first, since a word with a space such as "no room" would
        // otherwise hide behind "%20".
        const QString whole = QUrl::fromPercentEncoding(link.toEncoded());
        for (const QString &personal : {QStringLiteral("home"), QStringLiteral("someone"), QStringLiteral("Recipes"),
                                         QStringLiteral("Family"), QStringLiteral("no room"), QStringLiteral("Grandma"),
                                         QStringLiteral("apple")})
            QVERIFY2(!whole.contains(personal, Qt::CaseInsensitive), qPrintable(personal));
    }

    void sendEMailHandsOverAnEncodedLinkAndQuits()
    {
        FakeUrlOpener opener;
        App::instance()->Event_UnhandledException({QStringLiteral("shoppingListWindow::doPrint")});
        crashWindow *crash = openCrashWindow();
        QVERIFY(crash);
        crash->sendEMailButton()->click();

        QCOMPARE(opener.openedUrls().size(), 1);
        const QUrl link = opener.openedUrls().first();
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QCOMPARE(link.path(), CrashReport::supportAddress);
        const QString name = QString::fromLatin1(QByteArray("shoppingListWindow::doPrint").toBase64());
        QCOMPARE(decodedSubject(link), QStringLiteral("Crash Report CV(i) 1.8:20, 1, ") + name);
        QCOMPARE(QUrlQuery(link).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Please provide any additional information you believe might be helpful, "
                                "including what happened immediately before the problem occurred, and click "
                                "'Send'."));
        // The body has spaces and the quotes around 'Send', so this fails if either goes into the
        // link unencoded.
        const QByteArray encoded = link.toEncoded();
        QVERIFY(!encoded.contains(' '));
        QVERIFY(!encoded.contains('\''));
        QCOMPARE(m_exits, QList<int>{0});
    }

    void keysAndTheCloseButton()
    {
        FakeUrlOpener opener;
        App::appAssert(false, 150, 15);
        crashWindow *crash = openCrashWindow();
        // Escape acts as Quit: an exit with status 0 and no link opened.
        QTest::keyClick(crash, Qt::Key_Escape);
        QCOMPARE(m_exits, QList<int>{0});
        QVERIFY(opener.openedUrls().isEmpty());

        m_exits.clear();
        App::appAssert(false, 150, 15);
        crash = openCrashWindow();
        // Return presses the default button, Send E-mail, so one link is opened and then the exit
        // follows.
        QTest::keyClick(crash, Qt::Key_Return);
        QCOMPARE(m_exits, QList<int>{0});
        QCOMPARE(opener.openedUrls().size(), 1);

        // The close button only closes the window; the program goes on.
        m_exits.clear();
        App::appAssert(false, 150, 15);
        crash = openCrashWindow();
        QPointer<crashWindow> closed = crash;
        QVERIFY(crash->close());
        QVERIFY(m_exits.isEmpty());
        // Closing only posts the deletion. Delivering the DeferredDelete events here carries it
        // out without going back to the event loop, and the QPointer then turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        // The next failure makes a new window.
        App::appAssert(false, 150, 15);
        QVERIFY(openCrashWindow());
    }

    void theLogoOpensTheWebSite()
    {
        FakeUrlOpener opener;
        App::appAssert(false, 30, 6);
        crashWindow *crash = openCrashWindow();
        // Both labels act as links, and neither click closes the crash window or quits.
        QTest::mouseClick(crash->Label2(), Qt::LeftButton);
        QTest::mouseClick(crash->Label4(), Qt::LeftButton);
        QCOMPARE(opener.openedUrls().size(), 2);
        QCOMPARE(opener.openedUrls().first(), QUrl(CrashReport::webSite));
        QVERIFY(crash->isVisible());
        QVERIFY(m_exits.isEmpty());
    }
};

CV_APP_TEST_MAIN(tst_crashreport)
#include "tst_crashreport.moc"
