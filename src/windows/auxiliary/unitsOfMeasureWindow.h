#pragma once

#include "platform/CommandWindow.h"

#include <QWidget>

class QScrollBar;
class QTabWidget;
class QTimer;

// "Measurement Conversion": a small floating window with the liquid and the dry
// conversion table on two tabs. A table moves with the wheel, its scroll bar, or a click
// on a row (which brings that row into the centre band); half a second to a second after
// the last move it settles with one row exactly in the band.
//
// The tab shown and both offsets live on the application object, so a window closed and
// opened again shows the same tab and rows for the rest of the run. It opens with the keys
// on the table shown: Tab goes between the tabs and the table, and Up, Down, Page Up, Page
// Down, Home and End move the table. The window exists at
// most once: hidden by the Help item and the main window's button, it is kept; closed by
// its close box, Escape, File > Close's key or the editor's button, it goes, and the next
// use makes a new one.
class unitsOfMeasureWindow : public QWidget, public CommandWindow
{
    Q_OBJECT
public:
    // The open or hidden window, else a new one, made invisible.
    static unitsOfMeasureWindow *sharedInstance();
    // Registers the shared instance with the application, so the Help item and the
    // measuring-cup buttons reach it.
    static void installFactory();

    enum TabIndex { LiquidTab = 0, DryTab = 1 };

    QTabWidget *measuresPanel() const { return m_panel; }
    QWidget *liquidsCanvas() const { return m_tabs[LiquidTab].canvas; }
    QScrollBar *unitsScrollBar() const { return m_tabs[LiquidTab].bar; }
    QWidget *solidsCanvas() const { return m_tabs[DryTab].canvas; }
    QScrollBar *dryUnitsScrollBar() const { return m_tabs[DryTab].bar; }
    QTimer *Timer1() const { return m_timer; }

    // The tick count at the last change of either table's offset.
    qint64 lastMoveTime = 0;

    // The handlers, by the control that raises them.
    void measuresPanel_Change();
    bool liquidsCanvas_MouseWheel(qint64 deltaY) { return wheel(LiquidTab, deltaY); }
    bool solidsCanvas_MouseWheel(qint64 deltaY) { return wheel(DryTab, deltaY); }
    bool liquidsCanvas_MouseDown(qint64 y) { return click(LiquidTab, y); }
    bool solidsCanvas_MouseDown(qint64 y) { return click(DryTab, y); }
    void unitsScrollBar_ValueChanged() { barMoved(LiquidTab); }
    void dryUnitsScrollBar_ValueChanged() { barMoved(DryTab); }
    void Timer1_Action();

    // The scroll offset of a tab's table, kept on the application object.
    static qint64 &offset(int tab);
    static qint64 minimumOffset(int tab);

    // While the cook has the keys here: its own Close and Copy.
    void enableMenuItems() override;
    // The row in the band of the table shown, as Copy puts it on the clipboard.
    QString rowInBandText() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    unitsOfMeasureWindow();

    struct Tab {
        QWidget *page = nullptr;
        QWidget *canvas = nullptr;
        QScrollBar *bar = nullptr;
    };

    void Event_Open();
    void Event_Close();
    bool wheel(int tab, qint64 deltaY);
    bool click(int tab, qint64 y);
    void barMoved(int tab);
    // Puts a page's canvas and bar at their places in the window, wherever the style
    // put the page.
    void placeOnPage(int tab);

    QTabWidget *m_panel = nullptr;
    Tab m_tabs[2];
    QTimer *m_timer = nullptr;
};
