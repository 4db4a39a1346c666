// The measurement conversion window: its tabs and offsets kept on the application
// object, the wheel, click and scroll-bar moves, the snap after half a second at rest
// (on a fake clock), where it opens, and what closing it does.

#include "AppTestMain.h"
#include "FakeScreenService.h"
#include "FakeTickClock.h"

#include "commands/MenuLookup.h"
#include "platform/WindowRegistry.h"
#include "windows/auxiliary/ConversionScroll.h"
#include "windows/auxiliary/unitsOfMeasureWindow.h"

#include <QAction>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>

// Drives the conversion window through its handlers, its scroll bars and real Qt events, and
// compares the offsets kept on App with the bars and the recorded time of the last move. An offset
// is 0 or negative and its scroll bar holds the same number without the sign. init() resets the
// App values and builds a registry and a fake clock before a test asks for the shared window;
// cleanup() deletes what is left in the opposite order. The tests step time by hand with
// advanceTicks() and call Timer1_Action() themselves, so the snap does not depend on real waiting.
class tst_conversionwindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowRegistry> m_registry;
    std::unique_ptr<FakeTickClock> m_clock;

    static App *app() { return App::instance(); }

    static QScrollBar *barOf(unitsOfMeasureWindow *w, int tab)
    {
        return tab == unitsOfMeasureWindow::LiquidTab ? w->unitsScrollBar() : w->dryUnitsScrollBar();
    }

    static void closeAndFlush(QWidget *w)
    {
        // Closing leaves the deletion as a posted DeferredDelete event. Sending those events here
        // carries it out at once, so a caller can check right away that its QPointer has become
        // null.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        m_registry = std::make_unique<WindowRegistry>();
        m_clock = std::make_unique<FakeTickClock>();
        // The App object outlives each test, so the values a closed window leaves there must be
        // put back. -260 stands on liquid row 13, "1 cup", and -160 on dry row 8, "8.0 ounces".
        app()->measuresPanelValue = 0;
        app()->liquidScrollPosn = -260;
        app()->dryScrollPosn = -160;
        unitsOfMeasureWindow::installFactory();
        // The scroll distance is a desktop setting. Fixing it at 3 lines makes one wheel notch
        // worth 3 * 20 = 60 on any machine.
        QApplication::setWheelScrollLines(3);
    }

    void cleanup()
    {
        // A test that failed early or left its window hidden still has one alive, and
        // topLevelWidgets() lists hidden windows too. QPointer turns null if a window goes away
        // during the loop, and deleting null does nothing. The windows go first so that none
        // outlives the clock and the registry.
        QList<QPointer<unitsOfMeasureWindow>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<unitsOfMeasureWindow *>(w))
                windows << window;
        qDeleteAll(windows);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The factory set by the last test captures a widget on that test's stack by reference.
        // That widget is gone once the test returns, so the factory must not stay in place for the
        // next one.
        App::setSharedWindowFactory(App::mainWindowClass, {});
        m_clock.reset();
        m_registry.reset();
    }

    void aNewRunStartsOnTheLiquidTab()
    {
        unitsOfMeasureWindow *w = unitsOfMeasureWindow::sharedInstance();
        QVERIFY(!w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Measurement Conversion"));
        QCOMPARE(w->size(), QSize(591, 157));
        QCOMPARE(w->measuresPanel()->count(), 2);
        QCOMPARE(w->measuresPanel()->tabText(0), QStringLiteral("Liquid Measures"));
        QCOMPARE(w->measuresPanel()->tabText(1), QStringLiteral("Dry Measures"));
        QCOMPARE(w->measuresPanel()->currentIndex(), 0);
        // The maximum is the table's lowest offset without its sign, 640 for 33 liquid rows and
        // 280 for 15 dry ones, so the bar cannot go past the last row.
        QCOMPARE(w->unitsScrollBar()->maximum(), 640);
        QCOMPARE(w->unitsScrollBar()->value(), 260);
        QCOMPARE(w->unitsScrollBar()->pageStep(), 100);
        QCOMPARE(w->dryUnitsScrollBar()->maximum(), 280);
        QCOMPARE(w->dryUnitsScrollBar()->value(), 160);
        QCOMPARE(w->dryUnitsScrollBar()->pageStep(), 160);
        QCOMPARE(w->Timer1()->interval(), 500);
        QVERIFY(w->Timer1()->isActive());
        QCOMPARE(w->lastMoveTime, qint64(0));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The canvases keep their designed size wherever the style puts the pages.
        QCOMPARE(w->liquidsCanvas()->size(), QSize(571, 125));
        // The parts fill the window exactly: 1 + 571 puts the bar at x = 572, and 32 + 125 reaches
        // the window's height of 157.
        QCOMPARE(w->liquidsCanvas()->mapTo(w, QPoint(0, 0)), QPoint(1, 32));
        QCOMPARE(w->unitsScrollBar()->mapTo(w, QPoint(0, 0)), QPoint(572, 32));
        // While the window exists, asking for the shared instance again must give the same one and
        // not a second window.
        QCOMPARE(unitsOfMeasureWindow::sharedInstance(), w);
    }

    void snapArithmetic_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("snapped");
        // Offsets go to the nearest multiple of 20, and a tie goes away from zero: -9 gives 0 but
        // -10 gives -20, and -29 gives -20 but -30 gives -40. The limits -640 and -280 are
        // multiples of 20, so snapping leaves them as they are.
        const qint64 rows[][2] = {{0, 0},      {-9, 0},       {-10, -20},    {-11, -20},
                                  {-25, -20},  {-29, -20},    {-30, -40},    {-631, -640},
                                  {-271, -280}, {-640, -640}, {-280, -280}};
        for (const auto &row : rows)
            QTest::addRow("%lld", row[0]) << row[0] << row[1];
    }
    void snapArithmetic()
    {
        QFETCH(qint64, offset);
        QFETCH(qint64, snapped);
        QCOMPARE(ConversionScroll::snapped(offset), snapped);
    }

    // One move on a table, then the snap: the offset right after the move, with the bar
    // following it, and the offset once the table has rested more than 30 ticks.
    // Copy with the keys in the tables: the row the table shows in its band, or settles
    // on while it is between rows; cells left empty in a row are left out.
    void theRowCopiedIsTheRowInTheBand_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("liquid, first row") << 0 << qint64(0) << "Dash or pinch = less than 1/8 teaspoon";
        QTest::newRow("liquid, 1 cup") << 0 << qint64(-260)
                                       << "1 cup = 8 fluid ounces = 16 tablespoons = 48 teaspoons = 237.0 milliliters";
        // -269 snaps to -260, and 260 / 20 is row 13, so the text is the same as for the table at
        // rest on "1 cup".
        QTest::newRow("liquid, between rows") << 0 << qint64(-269)
                                              << "1 cup = 8 fluid ounces = 16 tablespoons = 48 teaspoons = 237.0 milliliters";
        QTest::newRow("liquid, last row") << 0 << qint64(-640) << "16 cups = 128 fluid ounces = 1 gallon";
        QTest::newRow("dry, 1/4 pound") << 1 << qint64(-120) << "4.0 ounces = 1/4 pound = 112 grams";
        QTest::newRow("dry, no pounds") << 1 << qint64(0) << ".035 ounce = 1 gram";
    }
    void theRowCopiedIsTheRowInTheBand()
    {
        QFETCH(int, tab);
        QFETCH(qint64, offset);
        QFETCH(QString, text);
        unitsOfMeasureWindow *w = unitsOfMeasureWindow::sharedInstance();
        w->measuresPanel()->setCurrentIndex(tab);
        // offset() gives access to the stored value itself. Writing it directly leaves the scroll
        // bar where it was, so the text has to be worked out from the offset and not from the bar.
        unitsOfMeasureWindow::offset(tab) = offset;
        QCOMPARE(w->rowInBandText(), text);
        closeAndFlush(w);
    }

    void movesAndTheSnap_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("amount");
        QTest::addColumn<qint64>("moved");
        QTest::addColumn<qint64>("settled");
        const int L = unitsOfMeasureWindow::LiquidTab;
        const int D = unitsOfMeasureWindow::DryTab;
        // A positive wheel amount is subtracted from the offset and the result is held within the
        // table's range: 0 with -3 stays 0, and -600 with 100 stops at -640.
        QTest::newRow("wheel up at the start") << L << qint64(0) << "wheel" << -3 << qint64(0) << qint64(0);
        QTest::newRow("wheel 3 snaps back") << L << qint64(-260) << "wheel" << 3 << qint64(-263) << qint64(-260);
        QTest::newRow("wheel 15 snaps on") << L << qint64(-260) << "wheel" << 15 << qint64(-275) << qint64(-280);
        QTest::newRow("wheel past the end") << L << qint64(-600) << "wheel" << 100 << qint64(-640) << qint64(-640);
        QTest::newRow("dry wheel past the start") << D << qint64(-160) << "wheel" << -1000 << qint64(0) << qint64(0);
        QTest::newRow("click on the band") << L << qint64(-260) << "click" << 67 << qint64(-260) << qint64(-260);
        // A click brings the clicked height to the band's baseline by adding 67 - y to the offset:
        // y = 7 gives -260 + 60 = -200, and y = 124 gives -260 - 57 = -317, which then snaps to
        // -320. The result is held within the range as with the wheel.
        QTest::newRow("click on row 10") << L << qint64(-260) << "click" << 7 << qint64(-200) << qint64(-200);
        QTest::newRow("click at the bottom") << L << qint64(-260) << "click" << 124 << qint64(-317) << qint64(-320);
        QTest::newRow("click at the top of the start") << L << qint64(0) << "click" << 5 << qint64(0) << qint64(0);
        QTest::newRow("click at the bottom of the end") << D << qint64(-280) << "click" << 120 << qint64(-280)
                                                         << qint64(-280);
        QTest::newRow("bar dragged") << L << qint64(-260) << "bar" << 331 << qint64(-331) << qint64(-340);
        // 150 lies halfway between two rows, and the tie goes to -160, away from zero.
        QTest::newRow("dry bar halfway") << D << qint64(-160) << "bar" << 150 << qint64(-150) << qint64(-160);
        // One arrow step is a single row, 20. The page step of the liquid bar is 100, so the next
        // case goes on by five rows.
        QTest::newRow("bar arrow") << D << qint64(-160) << "arrow" << 1 << qint64(-180) << qint64(-180);
        QTest::newRow("bar page") << L << qint64(-260) << "page" << 1 << qint64(-360) << qint64(-360);
    }
    void movesAndTheSnap()
    {
        QFETCH(int, tab);
        QFETCH(qint64, start);
        QFETCH(QString, move);
        QFETCH(int, amount);
        QFETCH(qint64, moved);
        QFETCH(qint64, settled);

        unitsOfMeasureWindow *w = unitsOfMeasureWindow::sharedInstance();
        w->measuresPanel()->setCurrentIndex(tab);
        QCOMPARE(app()->measuresPanelValue, qint64(tab));
        QScrollBar *bar = barOf(w, tab);
        // Setting the bar is itself a move that carries the offset along. If the bar already
        // stands at that value nothing is signalled, but then init() has left the offset at the
        // start value.
        bar->setValue(int(-start));
        QCOMPARE(unitsOfMeasureWindow::offset(tab), start);
        // Moves the clock on from the set-up, so that the time recorded for the move under test
        // cannot be confused with it.
        m_clock->advanceTicks(100);

        if (move == QLatin1String("wheel"))
            QVERIFY(tab == 0 ? w->liquidsCanvas_MouseWheel(amount) : w->solidsCanvas_MouseWheel(amount));
        else if (move == QLatin1String("click"))
            QVERIFY(tab == 0 ? w->liquidsCanvas_MouseDown(amount) : w->solidsCanvas_MouseDown(amount));
        else if (move == QLatin1String("bar"))
            bar->setValue(amount);
        else if (move == QLatin1String("arrow"))
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(unitsOfMeasureWindow::offset(tab), moved);
        QCOMPARE(qint64(bar->value()), -moved);

        // Within half a second of the last move the table stays where it was put.
        w->Timer1_Action();
        // The limit itself is tested: 30 ticks after the move the table must still stay put, and
        // one tick more makes 31, which is past the limit and lets it snap.
        m_clock->advanceTicks(30);
        w->Timer1_Action();
        QCOMPARE(unitsOfMeasureWindow::offset(tab), moved);
        m_clock->advanceTicks(1);
        w->Timer1_Action();
        QCOMPARE(unitsOfMeasureWindow::offset(tab), settled);
        QCOMPARE(qint64(bar->value()), -settled);
        // The snap is a move of its own: the next tick finds nothing to do.
        const qint64 stamp = w->lastMoveTime;
        m_clock->advanceTicks(60);
        w->Timer1_Action();
        // If the table had to snap, the last move time must be the tick of the snap, 60 ticks
        // before now. If it already stood on a row, the time must not have changed, so a resting
        // table is not stamped again on each timer call.
        QCOMPARE(w->lastMoveTime, settled == moved ? stamp : m_clock->ticks() - 60);
    }

    // Moves that follow each other within 30 ticks keep the table unsnapped; only the
    // table of the tab shown snaps.
    void onlyTheShownTableSnapsAfterTheLastMove()
    {
        unitsOfMeasureWindow *w = unitsOfMeasureWindow::sharedInstance();
        m_clock->advanceTicks(100);
        for (int i = 0; i < 4; ++i) {
            // Four moves of 7 take the offset from -260 to -288. Each timer call comes 25 ticks
            // after the latest move, so the table stays unsnapped although 100 ticks pass in all.
            w->liquidsCanvas_MouseWheel(7);
            m_clock->advanceTicks(25);
            w->Timer1_Action();
        }
        QCOMPARE(app()->liquidScrollPosn, qint64(-288));
        w->measuresPanel()->setCurrentIndex(unitsOfMeasureWindow::DryTab);
        m_clock->advanceTicks(40);
        // By now the liquid table has rested for 65 ticks and would be due, but the dry tab is in
        // front. The dry table already stands on a row, so neither offset may change.
        w->Timer1_Action();
        QCOMPARE(app()->liquidScrollPosn, qint64(-288));
        QCOMPARE(app()->dryScrollPosn, qint64(-160));
        w->measuresPanel()->setCurrentIndex(unitsOfMeasureWindow::LiquidTab);
        // The clock is not advanced after the change of tab, so the snap has to happen on this
        // call: changing tabs must not count as a move. -288 is 8 past -280 and goes back there.
        w->Timer1_Action();
        QCOMPARE(app()->liquidScrollPosn, qint64(-280));
    }

    // The wheel and the mouse as Qt reports them.
    void wheelAndPressEvents()
    {
        unitsOfMeasureWindow *w = unitsOfMeasureWindow::sharedInstance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget *canvas = w->liquidsCanvas();
        const QPointF at(100, 60);
        // One notch towards the user: three rows, as the desktop scrolls three lines.
        QWheelEvent notch(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // An angle of -120 is one notch, so the offset goes from -260 to -320. The fake clock
        // stands still throughout this test, so the window's own timer finds no rest time and
        // cannot snap the offsets checked below.
        QApplication::sendEvent(canvas, &notch);
        QCOMPARE(app()->liquidScrollPosn, qint64(-320));
        // A touchpad's pixels are taken as they come.
        QWheelEvent pixels(at, canvas->mapToGlobal(at), QPoint(0, 13), QPoint(0, 40), Qt::NoButton,
                           Qt::NoModifier, Qt::ScrollUpdate, false);
        // The event carries both kinds of distance and the pixels win: -320 + 13 = -307. The angle
        // of 40, a third of a notch, would have given one whole row, -300.
        QApplication::sendEvent(canvas, &pixels);
        QCOMPARE(app()->liquidScrollPosn, qint64(-307));
        // The click at y = 27 adds 67 - 27 = 40, giving -267. It starts from the unsnapped -307,
        // so a snap in between would show up as a different result.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(50, 27));
        QCOMPARE(app()->liquidScrollPosn, qint64(-267));
        QCOMPARE(w->unitsScrollBar()->value(), 267);
    }

    // A window closed and opened again shows the tab shown last, with each bar where its
    // table stands, so the first move goes on from the rows shown.
    void aReopenedWindowKeepsTabAndRows()
    {
        QPointer<unitsOfMeasureWindow> w = unitsOfMeasureWindow::sharedInstance();
        w->show();
        w->measuresPanel()->setCurrentIndex(unitsOfMeasureWindow::DryTab);
        w->solidsCanvas_MouseWheel(40);
        // The liquid table is moved while its tab is hidden, so the reopened window has to restore
        // both tables: dry -160 - 40 = -200 and liquid -260 + 100 = -160.
        w->liquidsCanvas_MouseWheel(-100);
        closeAndFlush(w);
        QVERIFY(w.isNull());
        QCOMPARE(app()->measuresPanelValue, qint64(1));

        unitsOfMeasureWindow *again = unitsOfMeasureWindow::sharedInstance();
        QCOMPARE(again->measuresPanel()->currentIndex(), int(unitsOfMeasureWindow::DryTab));
        QCOMPARE(again->dryUnitsScrollBar()->value(), 200);
        QCOMPARE(again->unitsScrollBar()->value(), 160);
        QCOMPARE(again->lastMoveTime, qint64(0));
        // The first step must start from the restored position: -200 less one row is -220. A bar
        // left at its default would have moved the table to somewhere else.
        again->dryUnitsScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(app()->dryScrollPosn, qint64(-220));
    }

    void opensBesideTheWindowInFront_data()
    {
        QTest::addColumn<QRect>("neighbour");
        QTest::addColumn<bool>("pulledBack");
        QTest::newRow("room to the right") << QRect(100, 200, 300, 200) << false;
        // Placed to the right, the window would start beyond x = 1400 and its 591 pixels would run
        // off a screen 1440 wide. It is pulled back to 1440 - 591 - 10 = 839 and may then cover
        // part of its neighbour.
        QTest::newRow("near the right edge") << QRect(800, 120, 600, 300) << true;
    }
    void opensBesideTheWindowInFront()
    {
        QFETCH(QRect, neighbour);
        QFETCH(bool, pulledBack);
        FakeScreenService screens({FakeScreenService::screen(QRect(0, 0, 1440, 900), 25)});
        QWidget other;
        m_registry->registerWindow(&other, WindowKind::Document, QStringLiteral("recipesWindow"));
        other.setGeometry(neighbour);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const QRect frame = other.frameGeometry();
        unitsOfMeasureWindow *w = unitsOfMeasureWindow::sharedInstance();
        // 5 pixels right of the neighbour's frame, or 10 inside the screens' right edge.
        QCOMPARE(w->pos(), QPoint(pulledBack ? 1440 - 591 - 10 : frame.right() + 1 + 5, frame.top()));
    }

    void opensWhereQtPutsItWhenAlone()
    {
        unitsOfMeasureWindow *w = unitsOfMeasureWindow::sharedInstance();
        // Qt sets WA_Moved once a window has been given a position. With an empty registry there
        // is no neighbour to go by, so the attribute must still be unset.
        QVERIFY(!w->testAttribute(Qt::WA_Moved));
    }

    // The Help item names what it will do next, however the window came up or went.
    void theHelpItemFollowsTheWindow()
    {
        QAction *item = MenuLookup::HelpMeasurementConversion();
        app()->toggleMeasurementsWindowVisible();
        QPointer<unitsOfMeasureWindow> w = unitsOfMeasureWindow::sharedInstance();
        QVERIFY(w->isVisible());
        QCOMPARE(item->text(), QStringLiteral("Hide Measurement Conversions"));
        app()->toggleMeasurementsWindowVisible();
        // Hiding through the toggle keeps the window alive, unlike closing it, so the QPointer
        // must still be valid here.
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        QCOMPARE(item->text(), QStringLiteral("Show Measurement Conversions"));
        // Shown some other way (the editor's button shows it directly).
        WindowRegistry::instance().bringToFront(w);
        QCOMPARE(item->text(), QStringLiteral("Hide Measurement Conversions"));
        closeAndFlush(w);
        QVERIFY(w.isNull());
        QCOMPARE(item->text(), QStringLiteral("Show Measurement Conversions"));
    }

    // Once clicked the window has the keyboard: Escape and File > Close's key put it
    // away as its close box does, and the window behind it stays.
    void escapeAndTheCloseKeyCloseIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void escapeAndTheCloseKeyCloseIt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget viewer;
        m_registry->registerWindow(&viewer, WindowKind::Document, QStringLiteral("viewWindow"));
        viewer.show();
        app()->toggleMeasurementsWindowVisible();
        QPointer<unitsOfMeasureWindow> w = unitsOfMeasureWindow::sharedInstance();
        QVERIFY(w->isVisible());

        // Typed where the keyboard is in the window: on its tabs.
        QTest::keyClick(w->measuresPanel()->tabBar(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The key press closes the window but its deletion is only posted, so it has to be carried
        // out before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QVERIFY(viewer.isVisible());
        QCOMPARE(MenuLookup::HelpMeasurementConversion()->text(), QStringLiteral("Show Measurement Conversions"));
    }

    // Other keys leave it open.
    void otherKeysKeepItOpen()
    {
        app()->toggleMeasurementsWindowVisible();
        QPointer<unitsOfMeasureWindow> w = unitsOfMeasureWindow::sharedInstance();
        // A plain W and Shift+Escape each differ from a closing key just in the modifiers, so
        // matching the key code alone would close the window here.
        QTest::keyClick(w->measuresPanel()->tabBar(), Qt::Key_W);
        QTest::keyClick(w->measuresPanel()->tabBar(), Qt::Key_Escape, Qt::ShiftModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w);
        QVERIFY(w->isVisible());
    }

    void closingTheLastWindowBringsBackTheMainWindow_data()
    {
        QTest::addColumn<bool>("otherOpen");
        QTest::newRow("another window stays") << true;
        QTest::newRow("the last window") << false;
    }
    void closingTheLastWindowBringsBackTheMainWindow()
    {
        QFETCH(bool, otherOpen);
        QWidget main;
        m_registry->registerWindow(&main, WindowKind::Document, App::mainWindowClass);
        // The main window is a plain QWidget on the stack, registered under the name the
        // application looks for. It starts out hidden, so it can only become visible by being
        // brought back.
        App::setSharedWindowFactory(App::mainWindowClass, [&] { return &main; });
        QWidget other;
        m_registry->registerWindow(&other, WindowKind::Document, QStringLiteral("viewWindow"));
        if (otherOpen)
            other.show();
        unitsOfMeasureWindow *w = unitsOfMeasureWindow::sharedInstance();
        w->show();
        closeAndFlush(w);
        QCOMPARE(main.isVisible(), !otherOpen);
        // Main and other are both registered in either case, and just one of them is visible at
        // this point. The closed window must no longer be counted.
        QCOMPARE(m_registry->count(), 1);
    }
};

CV_APP_TEST_MAIN(tst_conversionwindow)
#include "tst_conversionwindow.moc"
