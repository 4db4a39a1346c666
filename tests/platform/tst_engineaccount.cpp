#include "TestSoundServer.h"
#include "platform/speaker/EngineAccount.h"

#include <QLoggingCategory>
#include <QTextToSpeech>
#include <QtTest>

namespace {
// What the engine told on its category while a test listens.
QStringList toldByEngine;
QtMessageHandler earlierHandler = nullptr;
void listenToEngine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && EngineAccount::category() == QLatin1String(context.category)) {
        toldByEngine << message;
        return;
    }
    earlierHandler(type, context, message);
}
} // namespace

// The speech engine's own account of a phrase, as it tells it on its logging category,
// and what it says of a Ready: the phrase ended, or the engine's output ran dry while
// the engine was held and still holds the rest of the phrase. The timelines are the
// engine's, as it told them reading a recipe on an idle machine and on one that held
// its thread as phrases began.
class tst_engineaccount : public QObject
{
    Q_OBJECT
private slots:
    void theEnginesMessagesAreRead_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind"); // -1: not part of the account
        QTest::addColumn<double>("seconds");
        using K = EngineAccount::Kind;
        QTest::newRow("begun") << "processText() begin" << int(K::Begun) << 0.0;
        QTest::newRow("made") << "processText() end 3.465 Seconds" << int(K::Made) << 3.465;
        QTest::newRow("made, whole seconds") << "processText() end 2 Seconds" << int(K::Made) << 2.0;
        QTest::newRow("started") << "Audio sink state transition IdleState ActiveState" << int(K::OutputStarted) << 0.0;
        QTest::newRow("started after a stop") << "Audio sink state transition StoppedState ActiveState"
                                              << int(K::OutputStarted) << 0.0;
        QTest::newRow("ran dry") << "Audio sink state transition ActiveState IdleState" << int(K::OutputDry) << 0.0;
        // What must pass untouched: a stop (a refusal, the next phrase) is not the
        // output running dry, and the rest is not the account.
        QTest::newRow("stopped while playing") << "Audio sink state transition ActiveState StoppedState" << -1 << 0.0;
        QTest::newRow("stopped when idle") << "Audio sink state transition IdleState StoppedState" << -1 << 0.0;
        QTest::newRow("idle after a stop") << "Audio sink state transition StoppedState IdleState" << -1 << 0.0;
        QTest::newRow("last chunk") << "last data chunk written" << -1 << 0.0;
        QTest::newRow("refused") << "Error QTextToSpeech::ErrorReason::Playback \"Audio streaming error.\"" << -1 << 0.0;
        QTest::newRow("made, no length") << "processText() end Seconds" << -1 << 0.0;
        QTest::newRow("made, negative") << "processText() end -1 Seconds" << -1 << 0.0;
        QTest::newRow("empty") << "" << -1 << 0.0;
    }
    void theEnginesMessagesAreRead()
    {
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(double, seconds);
        const std::optional<EngineAccount::Event> event = EngineAccount::read(message);
        QCOMPARE(event.has_value(), kind >= 0);
        if (!event)
            return;
        QCOMPARE(int(event->kind), kind);
        QCOMPARE(event->seconds, seconds);
    }

    // Each row: the engine's events (ms on the speaker's clock) and, at the Ready, how
    // much of the phrase its output still has to play.
    void aReadyIsTheEndOnlyOnceThePhraseHasPlayed_data()
    {
        QTest::addColumn<QString>("events"); // "begun@0 started@7 made:3.0@466 dry@3015"
        QTest::addColumn<qint64>("readyAt");
        QTest::addColumn<qint64>("stillToPlay");
        // What must end at once: phrases the output played to their end.
        QTest::newRow("a long phrase, idle machine") << "begun@0 started@7 made:3.0@466 dry@3015" << qint64(3016) << qint64(0);
        QTest::newRow("a short phrase, idle machine") << "begun@0 started@5 made:0.81@14 dry@825" << qint64(826) << qint64(0);
        QTest::newRow("ready late, the program held") << "begun@0 started@5 made:0.81@14 dry@825" << qint64(2500) << qint64(0);
        QTest::newRow("an engine that tells nothing") << "" << qint64(100) << qint64(0);
        QTest::newRow("a refused try, never made") << "begun@0 started@5" << qint64(250) << qint64(0);
        // What must wait: the output ran dry while the engine was held, and the engine
        // says so the moment it has made the rest.
        QTest::newRow("held as it began, dry when made") << "begun@0 started@6 made:1.105@288 dry@289" << qint64(290)
                                                          << qint64(1103);
        QTest::newRow("the same, looked at later") << "begun@0 started@6 made:1.105@288 dry@289" << qint64(1000)
                                                    << qint64(393);
        QTest::newRow("the same, once played") << "begun@0 started@6 made:1.105@288 dry@289" << qint64(1393) << qint64(0);
        QTest::newRow("dry when made, started again") << "begun@0 started@6 started@200 made:2.0@288 dry@300"
                                                       << qint64(301) << qint64(1987);
        QTest::newRow("dry before its length passed") << "begun@0 started@0 made:2.0@100 dry@400" << qint64(401) << qint64(1599);
        QTest::newRow("an earlier phrase's account let go") << "begun@0 started@6 made:1.105@288 dry@289 begun@300"
                                                             << qint64(301) << qint64(0);
    }
    void aReadyIsTheEndOnlyOnceThePhraseHasPlayed()
    {
        QFETCH(QString, events);
        QFETCH(qint64, readyAt);
        QFETCH(qint64, stillToPlay);
        EngineAccount account;
        for (const QString &word : events.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = word.split(QLatin1Char('@'));
            const QStringList what = parts.first().split(QLatin1Char(':'));
            EngineAccount::Event event{EngineAccount::Kind::Begun};
            if (what.first() == QLatin1String("started"))
                event.kind = EngineAccount::Kind::OutputStarted;
            else if (what.first() == QLatin1String("made"))
                event = {EngineAccount::Kind::Made, what.last().toDouble()};
            else if (what.first() == QLatin1String("dry"))
                event.kind = EngineAccount::Kind::OutputDry;
            account.note(event, parts.last().toLongLong());
        }
        QCOMPARE(account.stillToPlay(readyAt), stillToPlay);
        account.clear();
        QCOMPARE(account.stillToPlay(readyAt), qint64(0));
    }

    // The engine this program ships with tells its account as read here: a phrase said
    // through a sound server of the test's own is begun, made with its length, started
    // and run dry, in that order.
    void theShippedEngineTellsItsAccount()
    {
        testsoundserver::TestSoundServer server;
        if (const QString why = server.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        if (QTextToSpeech::availableEngines().isEmpty())
            QSKIP("no speech engine is installed here");
        toldByEngine.clear();
        earlierHandler = qInstallMessageHandler(listenToEngine);
        const auto restore = qScopeGuard([] { qInstallMessageHandler(earlierHandler); });
        QLoggingCategory::setFilterRules(EngineAccount::filterRule());
        QTextToSpeech engine;
        bool spoke = false, ready = false;
        connect(&engine, &QTextToSpeech::stateChanged, this, [&](QTextToSpeech::State state) {
            spoke = spoke || state == QTextToSpeech::Speaking;
            ready = spoke && state == QTextToSpeech::Ready;
        });
        engine.say(QStringLiteral("Serve it warm with cream."));
        QTRY_VERIFY_WITH_TIMEOUT(ready, 30000);
        QList<EngineAccount::Kind> kinds;
        double seconds = 0;
        for (const QString &message : std::as_const(toldByEngine)) {
            if (const std::optional<EngineAccount::Event> event = EngineAccount::read(message)) {
                kinds << event->kind;
                if (event->kind == EngineAccount::Kind::Made)
                    seconds = event->seconds;
            }
        }
        using K = EngineAccount::Kind;
        QVERIFY2(kinds.indexOf(K::Begun) >= 0 && kinds.indexOf(K::Begun) < kinds.indexOf(K::Made)
                     && kinds.indexOf(K::OutputStarted) > kinds.indexOf(K::Begun)
                     && kinds.lastIndexOf(K::OutputDry) > kinds.indexOf(K::Made),
                 qPrintable(toldByEngine.join(QLatin1String(" | "))));
        QVERIFY2(seconds > 0.5 && seconds < 5, qPrintable(QString::number(seconds)));
    }
};

QTEST_GUILESS_MAIN(tst_engineaccount)
#include "tst_engineaccount.moc"
