#include "AppTestMain.h"

#include "platform/IdleSteps.h"
#include "platform/PageScrollBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The program's work done while the cook asks nothing of it, and the page scroll bar
// drawn in the frame of its page.
class tst_idlesteps : public QObject
{
    Q_OBJECT

private slots:
    // Steps run in their order, each on a turn of the event loop of its own: what
    // arrived meanwhile (here, an event posted by the first step) is handled before the
    // next step runs.
    void stepsRunOneATurnInTheirOrder()
    {
        IdleSteps steps;
        QStringList ran;
        QObject receiver;
        steps.add([&] {
            ran << QStringLiteral("first");
            QMetaObject::invokeMethod(&receiver, [&] { ran << QStringLiteral("posted"); }, Qt::QueuedConnection);
        });
        steps.add([&] { ran << QStringLiteral("second"); });
        QVERIFY(ran.isEmpty());
        QCOMPARE(steps.waiting(), 2);
        QTRY_COMPARE(steps.waiting(), 0);
        QCOMPARE(ran, (QStringList{"first", "posted", "second"}));
    }

    // A key on its way as a step runs (here, arriving a millisecond after it) reaches the
    // program before the next step, which then holds back: the key waits for one step at
    // the most, not for the steps queued behind it.
    void aKeyOnItsWayAsAStepRunsComesBeforeTheNext()
    {
        IdleSteps steps;
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList ran;
        steps.add([&] {
            ran << QStringLiteral("first");
            QTimer::singleShot(1, &window, [&] {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QApplication::sendEvent(&window, &key);
                ran << QStringLiteral("key");
            });
        });
        steps.add([&] { ran << QStringLiteral("second"); });
        QTRY_COMPARE(steps.waiting(), 0);
        QCOMPARE(ran, (QStringList{"first", "key", "second"}));
    }

    // A key or a click holds the steps back until the cook has been still a moment;
    // then they go on by themselves.
    void theCooksActionsComeFirst()
    {
        IdleSteps steps;
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool ran = false;
        QElapsedTimer sinceKey;
        qint64 ranAfter = -1;
        steps.add([&] {
            ran = true;
            ranAfter = sinceKey.elapsed();
        });
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&window, &key);
        sinceKey.start();
        QTest::qWait(IdleSteps::quietMs / 4);
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
        QVERIFY2(ranAfter >= IdleSteps::quietMs - 20, qPrintable(QString::number(ranAfter)));

        // finish() runs what is left at once, whatever the cook is doing.
        int finished = 0;
        steps.add([&] { ++finished; });
        steps.add([&] { ++finished; });
        QApplication::sendEvent(&window, &key);
        steps.finish();
        QCOMPARE(finished, 2);
        QCOMPARE(steps.waiting(), 0);
    }

    // What holds waiting steps back for a moment: an action of the cook's, or a window
    // that has just come on the screen (the cook's first keys come as it shows).
    // Without either, a step runs on the next turn of the event loop.
    void whatHoldsTheStepsBack_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("holds");
        QTest::newRow("a key") << "key" << true;
        QTest::newRow("a click") << "click" << true;
        QTest::newRow("a window just shown") << "shown" << true;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("a key released") << "release" << false;
    }
    void whatHoldsTheStepsBack()
    {
        QFETCH(QString, before);
        QFETCH(bool, holds);
        IdleSteps steps;
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QElapsedTimer since;
        since.start();
        qint64 ranAfter = -1;
        steps.add([&] { ranAfter = since.elapsed(); });
        if (before == QLatin1String("key")) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(&window, &key);
        } else if (before == QLatin1String("release")) {
            QKeyEvent key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(&window, &key);
        } else if (before == QLatin1String("click")) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &press);
        } else if (before == QLatin1String("shown")) {
            steps.holdBack();
        }
        QTRY_VERIFY(ranAfter >= 0);
        if (holds)
            QVERIFY2(ranAfter >= IdleSteps::quietMs - 20, qPrintable(QString::number(ranAfter)));
        else
            QVERIFY2(ranAfter < IdleSteps::quietMs / 2, qPrintable(QString::number(ranAfter)));
    }

    // The scroll bar's range, set while its page is painted: a bar drawn after the page
    // in the same pass shows it without a frame of its own a moment later; a bar not
    // drawn in that pass is drawn afterwards, never left showing the old range.
    void aRangeFromThePageIsAlwaysDrawn()
    {
        QWidget window;
        window.resize(200, 200);
        // The page, made before its bar, as the windows make them: below it.
        struct Page : QWidget
        {
            PageScrollBar *bar = nullptr;
            int maximum = 10;
            using QWidget::QWidget;
            void paintEvent(QPaintEvent *) override { bar->setMaximumFromPaint(maximum); }
        } page(&window);
        page.setGeometry(0, 0, 180, 200);
        PageScrollBar bar(Qt::Vertical, &window);
        bar.setGeometry(180, 0, 16, 200);
        page.bar = &bar;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(bar.maximum(), 10);
        QTest::qWait(50);

        // Both drawn anew: the bar once, after the page, with the page's range.
        quint64 paints = bar.paints();
        page.maximum = 40;
        page.update();
        bar.update();
        QTRY_VERIFY(bar.paints() > paints);
        QCOMPARE(bar.maximum(), 40);
        QTest::qWait(100);
        QCOMPARE(bar.paints(), paints + 1);

        // The page alone drawn anew, its length changed: the bar is drawn after it.
        paints = bar.paints();
        page.maximum = 80;
        page.update();
        QTRY_VERIFY(bar.paints() > paints);
        QCOMPARE(bar.maximum(), 80);

        // The same length again asks for no drawing of the bar.
        QTest::qWait(50);
        paints = bar.paints();
        page.update();
        QTest::qWait(100);
        QCOMPARE(bar.paints(), paints);
    }
};

CV_APP_TEST_MAIN(tst_idlesteps)
#include "tst_idlesteps.moc"
