// The preferences window: it shows the preferences, stores every setting the user
// changed on OK (and only those sizes chosen in their pop-up), writes the next-check
// day only after a toggle of the update box, and leaves everything alone on Cancel.

#include "AppTestMain.h"
#include "FakeTickClock.h"

#include "platform/preferencesClass.h"
#include "model/globals.h"
#include "platform/WindowRegistry.h"
#include "windows/auxiliary/PreferencesRules.h"
#include "windows/auxiliary/PreferencesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace globals;

// Sets fields of the global preferences, opens the window, works its controls as a user would, and
// compares the fields after OK or Cancel. Values the window is to show must be set before open(),
// because a window already open does not take them up. pressOK() also waits for the window to be
// deleted, so the next open() builds a new one from what was stored. init() gives each test new
// preferences and a clock standing at today(), which fixes the day written for the next update
// check.
class tst_preferenceswindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowRegistry> m_registry;
    std::unique_ptr<FakeTickClock> m_clock;

    // Follows the global pointer at each call, so it gives the object init() made for the running
    // test.
    static preferencesClass &prefs() { return *thePreferences; }

    static PreferencesWindow *open()
    {
        // Creates the window or returns the one still open. A test that wants a freshly loaded
        // window must first have the old one deleted.
        PreferencesWindow *w = PreferencesWindow::sharedInstance();
        w->show();
        // QVERIFY returns without a value, so it cannot be used in a function that returns a
        // pointer; a warning is logged instead.
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("The preferences window was not shown");
        return w;
    }

    // Chooses a row of a pop-up with the keyboard, as a user may.
    static void choose(QComboBox *popup, int row)
    {
        // Each key moves one row, and at most one of the loops runs: from 16 in row 7 to row 0
        // takes seven presses of Up. `row` must exist in the pop-up, as the loops end only on
        // reaching it. If it is already current, no key is sent and the pop-up is left untouched.
        popup->setFocus();
        while (popup->currentIndex() < row)
            QTest::keyClick(popup, Qt::Key_Down);
        while (popup->currentIndex() > row)
            QTest::keyClick(popup, Qt::Key_Up);
    }

    static void pressOK(PreferencesWindow *w)
    {
        // The QPointer turns null when the window is destroyed. The deletion is a posted event, so
        // it has to be delivered by hand before the check. `w` must not be used after this call.
        QPointer<PreferencesWindow> gone = w;
        w->prefsOKButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
    }

    // The clock is set to this day, so expected dates do not depend on when the test is run.
    static QDate today() { return QDate(2024, 3, 1); }

private slots:
    void init()
    {
        m_registry = std::make_unique<WindowRegistry>();
        m_clock = std::make_unique<FakeTickClock>(QDateTime(today(), QTime(9, 0)));
        // The reset comes before the new preferences are assigned, as it would otherwise act on
        // them.
        globals::resetToStartValues();
        thePreferences = std::make_shared<preferencesClass>();
        // Starting from false, a true found later was set by the window.
        prefs().itsChanged = false;
    }

    void cleanup()
    {
        // Some tests leave their window open. The windows are collected before any is deleted, and
        // as QPointers, so an entry whose window goes along with another turns null and is deleted
        // without effect.
        QList<QPointer<PreferencesWindow>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<PreferencesWindow *>(w))
                windows << window;
        qDeleteAll(windows);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The windows are gone by now, so none is left to use the globals, the clock or the
        // registry released from here on.
        globals::resetToStartValues();
        m_clock.reset();
        m_registry.reset();
    }

    void sizeRows_data()
    {
        QTest::addColumn<qint64>("points");
        QTest::addColumn<int>("row");
        // The sizes are consecutive only up to 14, in row 6. After that 16 is row 7 and 18 is row
        // 8, so a row cannot be worked out as the size less 8.
        const int listed[] = {8, 9, 10, 11, 12, 13, 14, 16, 18};
        for (int row = 0; row < 9; ++row)
            QTest::addRow("%d", listed[row]) << qint64(listed[row]) << row;
        // Sizes between the listed ones, outside them, zero and negative all fall to the last row.
        // 4000000000 is more than a signed 32-bit int holds, which is why the column is a qint64.
        for (qint64 other : std::initializer_list<qint64>{7, 15, 17, 20, 0, -3, 4000000000LL})
            QTest::addRow("%lld shows as 18", other) << other << 8;
    }
    void sizeRows()
    {
        QFETCH(qint64, points);
        QFETCH(int, row);
        QCOMPARE(PreferencesRules::rowOfSize(points), row);
        PreferencesWindow *w = nullptr;
        prefs().screenPtSize = points;
        prefs().printerPtSize = points;
        w = open();
        QCOMPARE(w->screenSizePopup()->currentIndex(), row);
        QCOMPARE(w->printerSizePopup()->currentIndex(), row);
    }

    // Each setting changed in the window as a user would, stored by OK, and shown again
    // by the next window.
    void everySettingRoundTrips_data()
    {
        QTest::addColumn<bool>("flip"); // false: everything set one way, true: the other
        QTest::newRow("one way") << false;
        QTest::newRow("the other") << true;
    }
    void everySettingRoundTrips()
    {
        QFETCH(bool, flip);
        // Every setting starts opposite to what the user will choose, so each comparison after OK
        // sees a real change. Without flip the screen size goes from 16 up to row 0 (8) and the
        // printer size from 8 down to row 6 (14). With flip they go from 9 to row 7 (16) and from
        // 18 to row 2 (10), so both pop-ups are moved in both directions.
        prefs().screenPtSize = flip ? 9 : 16;
        prefs().printerPtSize = flip ? 18 : 8;
        prefs().useWindowColor = flip;
        prefs().showSource = flip;
        prefs().showShortcutsOnStart = flip;
        prefs().nextVersionCheckTime = flip ? QStringLiteral("2024-02-01") : QStringLiteral("0");

        PreferencesWindow *w = open();
        choose(w->screenSizePopup(), flip ? 7 : 0);
        choose(w->printerSizePopup(), flip ? 2 : 6);
        QTest::mouseClick(w->useColorWindows(), Qt::LeftButton);
        // The button clicked is the one not yet checked: with flip the source starts out shown, so
        // Exclude is the change.
        QTest::mouseClick(flip ? w->radioExcludeSource() : w->radioIncludeSource(), Qt::LeftButton);
        QTest::mouseClick(flip ? w->radioStartNormal() : w->radioStartShortcut(), Qt::LeftButton);
        QTest::mouseClick(w->check4UpdatesCheckBox(), Qt::LeftButton);
        pressOK(w);

        QCOMPARE(prefs().screenPtSize, qint64(flip ? 16 : 8));
        QCOMPARE(prefs().printerPtSize, qint64(flip ? 10 : 14));
        QCOMPARE(prefs().useWindowColor, !flip);
        QCOMPARE(prefs().showSource, !flip);
        QCOMPARE(prefs().showShortcutsOnStart, !flip);
        // With flip the box starts checked, and the click clears it, storing "0". Without flip it
        // starts clear, and the click stores the clock's day.
        QCOMPARE(prefs().nextVersionCheckTime, flip ? QStringLiteral("0") : preferencesClass::checkDateText(today()));
        QVERIFY(prefs().itsChanged);

        // pressOK() has seen the first window deleted, so this one is new and shows what was
        // stored, not controls left as they were.
        w = open();
        QCOMPARE(w->screenSizePopup()->currentText(), flip ? QStringLiteral("16") : QStringLiteral("8"));
        QCOMPARE(w->printerSizePopup()->currentText(), flip ? QStringLiteral("10") : QStringLiteral("14"));
        QCOMPARE(w->useColorWindows()->isChecked(), !flip);
        QCOMPARE(w->radioIncludeSource()->isChecked(), !flip);
        QCOMPARE(w->radioExcludeSource()->isChecked(), flip);
        QCOMPARE(w->radioStartShortcut()->isChecked(), !flip);
        QCOMPARE(w->radioStartNormal()->isChecked(), flip);
        QCOMPARE(w->check4UpdatesCheckBox()->isChecked(), !flip);
        // Filling in the box while the window loads does not count as a toggle by the user.
        QCOMPARE(w->check4UpdatesChanged, false);
    }

    // A size the list lacks shows as 18; OK keeps it unless the user chose a row.
    void aSizeNotInTheListIsKeptUnlessChosen()
    {
        // Both sizes show as 18. The screen size is not touched and stays 15, although its pop-up
        // reads 18; the printer size is chosen as row 1 and becomes 9.
        prefs().screenPtSize = 15;
        prefs().printerPtSize = 20;
        PreferencesWindow *w = open();
        QCOMPARE(w->screenSizePopup()->currentText(), QStringLiteral("18"));
        choose(w->printerSizePopup(), 1);
        pressOK(w);
        QCOMPARE(prefs().screenPtSize, qint64(15));
        QCOMPARE(prefs().printerPtSize, qint64(9));
    }

    void okWithNothingTouched()
    {
        prefs().nextVersionCheckTime = QStringLiteral("2024-03-08"); // a reminder a week ahead
        // A copy, because prefs() returns a reference to the object that OK writes to.
        const preferencesClass before = prefs();
        pressOK(open());
        QCOMPARE(prefs().screenPtSize, before.screenPtSize);
        QCOMPARE(prefs().printerPtSize, before.printerPtSize);
        QCOMPARE(prefs().useWindowColor, before.useWindowColor);
        QCOMPARE(prefs().showSource, before.showSource);
        QCOMPARE(prefs().showShortcutsOnStart, before.showShortcutsOnStart);
        // The day a week ahead must stay: writing today for a checked box that nobody toggled
        // would bring the reminder forward.
        QCOMPARE(prefs().nextVersionCheckTime, QStringLiteral("2024-03-08"));
        // Marked changed all the same, so the next save writes what OK stored.
        QVERIFY(prefs().itsChanged);
    }

    // A toggle of the update box by the keyboard counts like one by the mouse, and the
    // day written reads back as today at the next start.
    void theUpdateBoxByKeyboard_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("switched on") << "0" << preferencesClass::checkDateText(today());
        QTest::newRow("switched off") << "2024-03-08" << "0";
    }
    void theUpdateBoxByKeyboard()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        prefs().nextVersionCheckTime = stored;
        PreferencesWindow *w = open();
        w->check4UpdatesCheckBox()->setFocus();
        QTest::keyClick(w->check4UpdatesCheckBox(), Qt::Key_Space);
        // Read before pressOK(), which deletes the window.
        QVERIFY(w->check4UpdatesChanged);
        pressOK(w);
        QCOMPARE(prefs().nextVersionCheckTime, expected);
        // Only the row that starts from "0" ends with a day to read back. The check is due on that
        // day, 1 March 2024, and not on 29 February.
        if (stored == QLatin1String("0")) {
            QCOMPARE(preferencesClass::parseCheckDate(prefs().nextVersionCheckTime), today());
            QVERIFY(prefs().isVersionCheckDue(today()));
            QVERIFY(!prefs().isVersionCheckDue(today().addDays(-1)));
        }
    }

    void anyCheckTimeButZeroShowsTheBoxChecked_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("a date") << "2024-03-08" << true;
        // The text is compared with "0" and not read as a date, so even "soon" shows the box
        // checked.
        QTest::newRow("not a date") << "soon" << true;
    }
    void anyCheckTimeButZeroShowsTheBoxChecked()
    {
        QFETCH(QString, stored);
        QFETCH(bool, checked);
        prefs().nextVersionCheckTime = stored;
        QCOMPARE(open()->check4UpdatesCheckBox()->isChecked(), checked);
    }

    // Only a real change of the source display refills the lists.
    void theListsAreRefilledOnlyForARealChange()
    {
        preferencesClass p;
        p.showSource = true;
        // The rules are used without a window: load() makes the choices from the preferences, and
        // store() writes them back and tells whether the source display changed.
        PreferencesRules::Choices c = PreferencesRules::load(p);
        c.includeSource = false;
        QVERIFY(PreferencesRules::store(p, c, today()));
        // Switched and switched back before OK: the same choice as the window found.
        c = PreferencesRules::load(p);
        // The first store left showSource false, and the choices loaded since say the same, so
        // nothing has to be refilled. The preferences are still marked changed, so that mark
        // cannot stand in for the returned value.
        QVERIFY(!PreferencesRules::store(p, c, today()));
        QVERIFY(p.itsChanged);
    }

    void cancelStoresNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelStoresNothing()
    {
        QFETCH(bool, escape);
        // No preference is set beforehand, so the window opens on the defaults that `fresh` is
        // compared with below.
        PreferencesWindow *w = open();
        choose(w->screenSizePopup(), 0);
        QTest::mouseClick(w->useColorWindows(), Qt::LeftButton);
        QTest::mouseClick(w->radioExcludeSource(), Qt::LeftButton);
        QTest::mouseClick(w->radioStartShortcut(), Qt::LeftButton);
        QTest::mouseClick(w->check4UpdatesCheckBox(), Qt::LeftButton);
        // Taken while the window still exists; from the closing on, only `gone` may be looked at.
        QPointer<PreferencesWindow> gone = w;
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->prefsCancelButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        // Built like the object init() made, so any field that differs was written in spite of the
        // cancel.
        const preferencesClass fresh;
        QCOMPARE(prefs().screenPtSize, fresh.screenPtSize);
        QCOMPARE(prefs().useWindowColor, fresh.useWindowColor);
        QCOMPARE(prefs().showSource, fresh.showSource);
        QCOMPARE(prefs().showShortcutsOnStart, fresh.showShortcutsOnStart);
        QCOMPARE(prefs().nextVersionCheckTime, fresh.nextVersionCheckTime);
        QVERIFY(!prefs().itsChanged);
    }

    // Asked for while it is open, the window comes back as the user left it.
    void oneWindowAtATime()
    {
        PreferencesWindow *w = open();
        QTest::mouseClick(w->radioExcludeSource(), Qt::LeftButton);
        QTest::mouseClick(w->check4UpdatesCheckBox(), Qt::LeftButton);
        // Set behind the window's back. If asking for the window again loaded the preferences
        // anew, Include would be checked and the toggle forgotten.
        prefs().showSource = true;
        QCOMPARE(PreferencesWindow::sharedInstance(), w);
        QVERIFY(w->radioExcludeSource()->isChecked());
        QVERIFY(w->check4UpdatesChanged);
    }

    void theWindowAsDesigned()
    {
        PreferencesWindow *w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Cardovelle Preferences"));
        QCOMPARE(w->size(), QSize(524, 328));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(w->isModal());
        QVERIFY(w->prefsOKButton()->isDefault());
        QCOMPARE(w->prefsOKButton()->toolTip(), QStringLiteral("Click to accept your changes."));
        QCOMPARE(w->prefsCancelButton()->toolTip(), QStringLiteral("Click to cancel your changes."));
        // What the screen size does not touch is said as it is here: the other text keeps
        // the program's own sizes (no system preference sizes it).
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("Screen font size only affects the main window preview pane and \u201CView Recipe\u201D "
                                "windows. Other text keeps the sizes the windows were designed for."));
        QStringList rows;
        for (int i = 0; i < w->screenSizePopup()->count(); ++i)
            rows << w->screenSizePopup()->itemText(i);
        // The order counts as well as the values, since a size is stored by the row chosen.
        QCOMPARE(rows, QStringList({"8", "9", "10", "11", "12", "13", "14", "16", "18"}));
        // Focus goes round in the designed order.
        const QList<QWidget *> order = {w->screenSizePopup(), w->printerSizePopup(), w->radioIncludeSource(),
                                        w->radioExcludeSource(), w->radioStartNormal(), w->radioStartShortcut(),
                                        w->prefsOKButton(), w->prefsCancelButton(), w->useColorWindows(),
                                        w->check4UpdatesCheckBox()};
        // The focus chain runs through all the widgets of the window, labels too, so those the Tab
        // key does not stop at are skipped. The chain is a ring, so the loop ends once it meets a
        // widget that takes Tab.
        const auto nextFocusable = [](QWidget *from) {
            QWidget *next = from->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            return next;
        };
        // Ten controls give nine neighbouring pairs; the bound i + 1 keeps at(i + 1) inside the
        // list.
        for (int i = 0; i + 1 < order.size(); ++i)
            QCOMPARE(nextFocusable(order.at(i)), order.at(i + 1));
        // Every caption fits its control.
        for (QLabel *label : w->findChildren<QLabel *>()) {
            // A wrapping label needs the height its text takes at the width it was given. Other
            // labels have one natural size, so their width is checked separately below.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            QVERIFY2(needed <= label->height(), qPrintable(label->objectName()));
            if (!label->wordWrap())
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
        }
        for (QAbstractButton *button : w->findChildren<QAbstractButton *>()) {
            const int text = button->fontMetrics().horizontalAdvance(button->text());
            // Part of the width is not available to the text: 8 for push buttons and 22 for the
            // other buttons. A push button 80 wide therefore has 72 for its caption.
            const int room = qobject_cast<QPushButton *>(button) ? button->width() - 8 : button->width() - 22;
            QVERIFY2(text <= room, qPrintable(button->objectName()));
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output is included at the end,
// where the class is already known.
CV_APP_TEST_MAIN(tst_preferenceswindow)
#include "tst_preferenceswindow.moc"
