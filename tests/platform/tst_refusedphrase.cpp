#include "platform/speaker/RefusedPhrase.h"

#include <QtTest>

#include <cmath>

class tst_refusedphrase : public QObject
{
    Q_OBJECT
private slots:
    // A refusal at the sound output while the server plays on is the engine's own (Qt
    // 6.4's flite ends some phrases with an empty block and takes it for a refusal): the
    // phrase is said again. Anything else is told as it was.
    void aRefusedPhraseIsSaidAgainOnlyWhileTheServerPlaysOn_data()
    {
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("playback");
        QTest::addColumn<bool>("serverTakesSound");
        QTest::addColumn<bool>("saidAgain");
        QTest::newRow("first refusal") << 1 << true << true << true;
        QTest::newRow("second refusal") << 2 << true << true << true;
        QTest::newRow("last retry") << RefusedPhrase::mostRetries << true << true << true;
        QTest::newRow("tried enough") << RefusedPhrase::mostRetries + 1 << true << true << false;
        QTest::newRow("server stopped taking sound") << 1 << true << false << false;
        QTest::newRow("engine failed otherwise") << 1 << false << true << false;
        QTest::newRow("engine failed otherwise, server gone") << 1 << false << false << false;
        QTest::newRow("no refusal counted") << 0 << true << true << false;
    }
    void aRefusedPhraseIsSaidAgainOnlyWhileTheServerPlaysOn()
    {
        QFETCH(int, refusals);
        QFETCH(bool, playback);
        QFETCH(bool, serverTakesSound);
        QFETCH(bool, saidAgain);
        QCOMPARE(RefusedPhrase::retryRate(refusals, playback, serverTakesSound).has_value(), saidAgain);
    }

    // Each try is at a rate of its own, never the normal one (the same phrase at the same
    // rate is refused again), and close enough to it that the cook hears no change: the
    // engine stretches a phrase by 1 - 4/7 of a rate above 0 and 1 - 2 times one below.
    void everyTryIsAtAnotherRateCloseToTheNormal()
    {
        QList<double> rates;
        for (int refusals = 1; refusals <= RefusedPhrase::mostRetries; ++refusals) {
            const std::optional<double> rate = RefusedPhrase::retryRate(refusals, true, true);
            QVERIFY(rate.has_value());
            QVERIFY2(*rate != 0.0, qPrintable(QStringLiteral("try %1").arg(refusals)));
            QVERIFY2(!rates.contains(*rate), qPrintable(QStringLiteral("try %1 repeats a rate").arg(refusals)));
            const double stretch = *rate > 0 ? 1 - *rate * 100.0 / 175.0 : 1 - 2 * *rate;
            QVERIFY2(std::abs(stretch - 1) <= 0.0125 + 1e-9, qPrintable(QStringLiteral("stretch %1").arg(stretch)));
            rates << *rate;
        }
    }

    // The phrases Qt 6.4's engine refused at the normal rate (their sound a whole number
    // of 20 ms blocks, as flite's voice made it) end inside a block at one of the tries'
    // rates: the phrase's length, stretched and rounded to the voice's 5 ms frames.
    void aRefusedPhraseEndsInsideABlockAtOneOfTheTries_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("Hello.") << 720;
        QTest::newRow("Custard.") << 900;
        QTest::newRow("Serve hot.") << 1100;
        QTest::newRow("Ingredients:") << 1240;
        QTest::newRow("2 cups apples.") << 1320;
        QTest::newRow("Yield: 12.") << 1400;
        QTest::newRow("a sentence of a few seconds") << 3200;
        QTest::newRow("a long step") << 8000;
    }
    void aRefusedPhraseEndsInsideABlockAtOneOfTheTries()
    {
        QFETCH(int, milliseconds);
        bool endsInside = false;
        for (int refusals = 1; refusals <= RefusedPhrase::mostRetries && !endsInside; ++refusals) {
            const double rate = *RefusedPhrase::retryRate(refusals, true, true);
            const double stretch = rate > 0 ? 1 - rate * 100.0 / 175.0 : 1 - 2 * rate;
            const long stretched = std::lround(milliseconds * stretch / 5.0) * 5;
            endsInside = stretched % 20 != 0;
        }
        QVERIFY(endsInside);
    }
};

QTEST_APPLESS_MAIN(tst_refusedphrase)
#include "tst_refusedphrase.moc"
