#include "platform/speaker/FliteVoice.h"

#include <QTextToSpeech>
#include <QVoice>
#include <QtTest>

// The voice the speaker speaks with, as the system ships it: the speech engine's own
// default voice, and each phrase's whole sound, as long as its words take.
class tst_flitevoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!m_voice.load())
            QSKIP(qPrintable(QStringLiteral("no flite voice here: ") + m_voice.why()));
    }

    // A phrase's sound lasts as its words take, at the engine's normal rate: what was
    // said before is said as long now (the engine told these lengths of them).
    void aPhraseSoundsAsLongAsItsWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("atLeast"); // seconds
        QTest::addColumn<double>("atMost");
        QTest::newRow("a word") << "Dessert." << 0.5 << 1.2;
        QTest::newRow("a heading") << "Ingredients:" << 0.6 << 1.5;
        QTest::newRow("an amount") << "one half cup light brown sugar." << 1.4 << 3.0;
        QTest::newRow("a long step")
            << "Rub the cold butter into the dry ingredients with your fingertips until the mixture looks "
               "like coarse crumbs with a few larger pieces."
            << 6.0 << 9.5;
        QTest::newRow("letters beyond ASCII") << "½ cup crème fraîche" << 1.0 << 3.0;
    }
    void aPhraseSoundsAsLongAsItsWords()
    {
        QFETCH(QString, text);
        QFETCH(double, atLeast);
        QFETCH(double, atMost);
        const FliteVoice::Made made = m_voice.speak(text);
        QVERIFY(made.ok);
        QVERIFY(made.sound.sampleRate >= 8000);
        QCOMPARE(made.sound.samples.size() % 2, 0);
        const double seconds = double(made.sound.samples.size()) / 2 / made.sound.sampleRate;
        QVERIFY2(seconds >= atLeast && seconds <= atMost, qPrintable(QString::number(seconds)));
        // Voice, not silence.
        const auto *samples = reinterpret_cast<const qint16 *>(made.sound.samples.constData());
        int loud = 0;
        for (qsizetype i = 0; i < made.sound.samples.size() / 2; ++i)
            loud += qAbs(int(samples[i])) > 200 ? 1 : 0;
        QVERIFY2(loud > made.sound.sampleRate / 10, qPrintable(QString::number(loud)));
        // Made again, it is as long: the sound of a phrase does not depend on the try.
        QCOMPARE(m_voice.speak(text).sound.samples.size(), made.sound.samples.size());
    }

    // A phrase of nothing to say makes no voice, and is no failure.
    void nothingToSayIsSilence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a full stop") << ".";
        QTest::newRow("dots") << "...";
        QTest::newRow("a blank") << " ";
    }
    void nothingToSayIsSilence()
    {
        QFETCH(QString, text);
        const FliteVoice::Made made = m_voice.speak(text);
        QVERIFY(made.ok);
        const auto *samples = reinterpret_cast<const qint16 *>(made.sound.samples.constData());
        for (qsizetype i = 0; i < made.sound.samples.size() / 2; ++i)
            QVERIFY2(qAbs(int(samples[i])) <= 200, qPrintable(QString::number(i)));
    }

    // The cook hears the voice the speech engine chose before. Last: flite's voices are
    // one per process, and the engine lets its ones go as it ends.
    void theVoiceIsTheEnginesDefault()
    {
        QTextToSpeech engine(QStringLiteral("flite"));
        if (engine.availableVoices().isEmpty())
            QSKIP("Qt's flite engine has no voice here");
        QCOMPARE(m_voice.name(), engine.voice().name());
    }

private:
    FliteVoice m_voice;
};

QTEST_GUILESS_MAIN(tst_flitevoice)
#include "tst_flitevoice.moc"
