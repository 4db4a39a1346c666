#include "unitsOfMeasureWindow.h"

#include "ConversionScroll.h"
#include "ConversionTables.h"

#include "platform/AppServices.h"
#include "platform/ClipboardService.h"
#include "commands/MenuLookup.h"
#include "platform/DesignFont.h"
#include "platform/PainterSurface.h"
#include "platform/ScreenUtils.h"
#include "platform/TickClock.h"
#include "platform/WindowRegistry.h"
#include "model/AppCore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>

namespace {

const QString kClassName = QStringLiteral("unitsOfMeasureWindow");
const QSize kWindowSize(591, 157);
const QRect kCanvasRect(1, 32, 571, 125);
const QRect kBarRect(572, 32, 16, 125);
constexpr int kLineStep = 20;
constexpr int kPageSteps[2] = {100, 160};

const QString kShowCaption = QStringLiteral("Show Measurement Conversions");
const QString kHideCaption = QStringLiteral("Hide Measurement Conversions");

const ConversionTables::Table &tableOf(int tab)
{
    return tab == unitsOfMeasureWindow::LiquidTab ? ConversionTables::liquid() : ConversionTables::dry();
}

// A table's canvas: it paints the table for its offset and hands the wheel and the
// mouse press to the window.
class ConversionCanvas : public QWidget
{
public:
    ConversionCanvas(unitsOfMeasureWindow *window, int tab, QWidget *parent)
        : QWidget(parent)
        , m_window(window)
        , m_tab(tab)
    {
        setObjectName(tab == unitsOfMeasureWindow::LiquidTab ? QStringLiteral("liquidsCanvas")
                                                             : QStringLiteral("solidsCanvas"));
        // The table takes the keys (Tab reaches it, and the window opens with them here):
        // Up and Down move it a row, Page Up and Page Down a page, Home and End to its ends.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(tab == unitsOfMeasureWindow::LiquidTab ? QStringLiteral("Liquid measures table")
                                                                 : QStringLiteral("Dry measures table"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Pixel for pixel: the table's coordinates are the canvas's.
        PainterSurface surface(&painter, 1);
        ConversionTables::paint(surface, tableOf(m_tab), unitsOfMeasureWindow::offset(m_tab));
        // The cook sees where the keys are: a ring in the selection colour, as round a
        // list with the keys. Inside the table's own edges, since the tab page holds the
        // canvas edge to edge and would cut off a frame drawn round it.
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), kRingWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(rect()).adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2));
        }
    }

    void wheelEvent(QWheelEvent *event) override
    {
        const qint64 deltaY = ConversionScroll::wheelPixels(event->pixelDelta(), event->angleDelta(),
                                                            QApplication::wheelScrollLines());
        if (m_tab == unitsOfMeasureWindow::LiquidTab)
            m_window->liquidsCanvas_MouseWheel(deltaY);
        else
            m_window->solidsCanvas_MouseWheel(deltaY);
        event->accept();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const QAbstractSlider::SliderAction action =
            event->modifiers() & ~Qt::KeypadModifier ? QAbstractSlider::SliderNoAction : actionFor(event->key());
        if (action == QAbstractSlider::SliderNoAction) {
            QWidget::keyPressEvent(event); // Escape and the rest go on to the window
            return;
        }
        // Through the table's scroll bar, as its arrows and page area move it: the rows,
        // the time of the move and the snap follow from there.
        QScrollBar *bar = m_tab == unitsOfMeasureWindow::LiquidTab ? m_window->unitsScrollBar()
                                                                    : m_window->dryUnitsScrollBar();
        bar->triggerAction(action);
        event->accept();
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        update(); // the ring
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const qint64 y = qint64(event->position().y());
        if (m_tab == unitsOfMeasureWindow::LiquidTab)
            m_window->liquidsCanvas_MouseDown(y);
        else
            m_window->solidsCanvas_MouseDown(y);
        event->accept();
    }

private:
    static QAbstractSlider::SliderAction actionFor(int key)
    {
        switch (key) {
        case Qt::Key_Up:
            return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_Down:
            return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_PageDown:
            return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        default:
            return QAbstractSlider::SliderNoAction;
        }
    }

    static constexpr qreal kRingWidth = 2;

    unitsOfMeasureWindow *m_window;
    int m_tab;
};

} // namespace

unitsOfMeasureWindow *unitsOfMeasureWindow::sharedInstance()
{
    if (auto *kept = qobject_cast<unitsOfMeasureWindow *>(WindowRegistry::instance().instanceOfClass(kClassName)))
        return kept;
    return new unitsOfMeasureWindow;
}

void unitsOfMeasureWindow::installFactory()
{
    AppServices::setSharedWindowFactory(AppServices::conversionWindowClass,
                                [] { return static_cast<QWidget *>(sharedInstance()); });
}

qint64 &unitsOfMeasureWindow::offset(int tab)
{
    // Without the application object (never in the program) the offsets live here.
    static qint64 spare[2] = {-260, -160};
    AppServices *app = AppServices::instance();
    if (tab == LiquidTab)
        return app ? app->liquidScrollPosn : spare[0];
    return app ? app->dryScrollPosn : spare[1];
}

qint64 unitsOfMeasureWindow::minimumOffset(int tab)
{
    return ConversionTables::minimumOffset(tableOf(tab));
}

unitsOfMeasureWindow::unitsOfMeasureWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Floating, kClassName)
{
    setObjectName(kClassName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Measurement Conversion"));
    setFixedSize(kWindowSize);

    m_panel = new QTabWidget(this);
    m_panel->setObjectName(QStringLiteral("measuresPanel"));
    m_panel->setFont(DesignFont::font(13));
    // No frame round the pages: the tables reach the window's edges as designed.
    m_panel->setDocumentMode(true);
    m_panel->setGeometry(QRect(QPoint(0, 0), kWindowSize));

    const QString tabNames[2] = {QStringLiteral("Liquid Measures"), QStringLiteral("Dry Measures")};
    const QString barNames[2] = {QStringLiteral("unitsScrollBar"), QStringLiteral("dryUnitsScrollBar")};
    for (int tab : {LiquidTab, DryTab}) {
        Tab &t = m_tabs[tab];
        t.page = new QWidget;
        t.page->setObjectName(tabNames[tab]);
        t.canvas = new ConversionCanvas(this, tab, t.page);
        t.bar = new QScrollBar(Qt::Vertical, t.page);
        t.bar->setObjectName(barNames[tab]);
        t.bar->setRange(0, int(-minimumOffset(tab)));
        t.bar->setSingleStep(kLineStep);
        t.bar->setPageStep(kPageSteps[tab]);
        t.bar->setTracking(true);
        // The bar shows the remembered offset from the start, so its first move goes on
        // from the rows shown instead of jumping to where the bar stood.
        {
            const QSignalBlocker quiet(t.bar);
            t.bar->setValue(int(-AppCore::pin(offset(tab), minimumOffset(tab), 0)));
        }
        t.page->installEventFilter(this);
        m_panel->addTab(t.page, tabNames[tab]);
    }
    connect(m_tabs[LiquidTab].bar, &QScrollBar::valueChanged, this, [this] { unitsScrollBar_ValueChanged(); });
    connect(m_tabs[DryTab].bar, &QScrollBar::valueChanged, this, [this] { dryUnitsScrollBar_ValueChanged(); });
    m_panel->setCurrentIndex(LiquidTab);
    connect(m_panel, &QTabWidget::currentChanged, this, [this] { measuresPanel_Change(); });

    // Close with the keys in the tables puts them away, as the close box does; Copy copies
    // the row in the band, the measures the cook is looking at. The other Edit commands
    // and Delete Recipe do nothing here; every other command passes on to the window
    // they float beside.
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    bindMenuHandler(QStringLiteral("EditCopy"), [this] {
        ClipboardService::instance()->setText(rowInBandText());
        return true;
    });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &unitsOfMeasureWindow::Timer1_Action);
    m_timer->start();

    Event_Open();
}

void unitsOfMeasureWindow::placeOnPage(int tab)
{
    const Tab &t = m_tabs[tab];
    const QPoint origin = t.page->mapFrom(this, QPoint(0, 0));
    t.canvas->setGeometry(kCanvasRect.translated(origin));
    t.bar->setGeometry(kBarRect.translated(origin));
}

bool unitsOfMeasureWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
        for (int tab : {LiquidTab, DryTab})
            if (watched == m_tabs[tab].page)
                placeOnPage(tab);
    }
    return QWidget::eventFilter(watched, event);
}

void unitsOfMeasureWindow::Event_Open()
{
    // Beside the window in front, pulled back inside the screens' right edge.
    WindowRegistry &registry = WindowRegistry::instance();
    QWidget *beside = nullptr;
    for (QWidget *window : registry.openWindows())
        if (window != this) {
            beside = window;
            break;
        }
    if (beside) {
        const QRect other = beside->frameGeometry();
        qint64 left = qint64(other.left()) + other.width() + 5;
        qint64 top = 0, screensLeft = 0, bottom = 0, right = 0;
        ScreenUtils::getScreenBoundsAvailable(top, screensLeft, bottom, right);
        if (right < left + width())
            left = right - width() - 10;
        // Qt places a window by both edges; the top stays level with its neighbour's.
        move(int(left), other.top());
    }
    const QSignalBlocker quiet(m_panel);
    AppServices *app = AppServices::instance();
    m_panel->setCurrentIndex(int(AppCore::pin(app ? app->measuresPanelValue : 0, 0, 1)));
    // The keys start on the table shown.
    m_tabs[m_panel->currentIndex()].canvas->setFocus();
}

void unitsOfMeasureWindow::enableMenuItems()
{
    if (QAction *closeItem = MenuLookup::FileClose())
        closeItem->setEnabled(true);
    if (QAction *copyItem = MenuLookup::EditCopy())
        copyItem->setEnabled(true);
}

QString unitsOfMeasureWindow::rowInBandText() const
{
    const int tab = m_panel->currentIndex() == LiquidTab ? LiquidTab : DryTab;
    const ConversionTables::Table &table = tab == LiquidTab ? ConversionTables::liquid() : ConversionTables::dry();
    return ConversionTables::rowText(table, ConversionTables::rowInBand(table, offset(tab)));
}

void unitsOfMeasureWindow::measuresPanel_Change()
{
    if (AppServices *app = AppServices::instance())
        app->measuresPanelValue = m_panel->currentIndex();
}

bool unitsOfMeasureWindow::wheel(int tab, qint64 deltaY)
{
    qint64 &position = offset(tab);
    position = ConversionScroll::afterWheel(position, deltaY, minimumOffset(tab));
    m_tabs[tab].bar->setValue(int(-position));
    return true;
}

bool unitsOfMeasureWindow::click(int tab, qint64 y)
{
    qint64 &position = offset(tab);
    position = ConversionScroll::afterClick(position, y, minimumOffset(tab));
    m_tabs[tab].bar->setValue(int(-position));
    return true;
}

void unitsOfMeasureWindow::barMoved(int tab)
{
    offset(tab) = -qint64(m_tabs[tab].bar->value());
    m_tabs[tab].canvas->repaint();
    lastMoveTime = TickClock::instance()->ticks();
}

void unitsOfMeasureWindow::Timer1_Action()
{
    if (!ConversionScroll::snapDue(TickClock::instance()->ticks(), lastMoveTime))
        return;
    const int tab = m_panel->currentIndex() == LiquidTab ? LiquidTab : DryTab;
    const qint64 settled = ConversionScroll::snapped(offset(tab));
    if (settled != offset(tab))
        m_tabs[tab].bar->setValue(int(-settled));
}

void unitsOfMeasureWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The Help item says what it will do next, however the window came up.
    MenuLookup::HelpMeasurementConversion()->setText(kHideCaption);
}

void unitsOfMeasureWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        MenuLookup::HelpMeasurementConversion()->setText(kShowCaption);
}

void unitsOfMeasureWindow::closeEvent(QCloseEvent *event)
{
    Event_Close();
    QWidget::closeEvent(event);
}

void unitsOfMeasureWindow::keyPressEvent(QKeyEvent *event)
{
    // The window has the keyboard once it is clicked: its keys put it away as its close
    // box does, where they would otherwise do nothing at all.
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    const QAction *closeItem = MenuLookup::FileClose();
    const bool closeKey = closeItem && !closeItem->shortcut().isEmpty()
        && QKeySequence(event->keyCombination()) == closeItem->shortcut();
    if (escape || closeKey) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void unitsOfMeasureWindow::Event_Close()
{
    MenuLookup::HelpMeasurementConversion()->setText(kShowCaption);
    if (AppServices::isQuitting())
        return;
    // The last window going leaves the program with its menus only: the recipe list
    // comes back instead.
    for (QWidget *window : WindowRegistry::instance().openWindows())
        if (window != this)
            return;
    if (QWidget *main = AppServices::sharedWindow(AppServices::mainWindowClass))
        WindowRegistry::instance().bringToFront(main);
}
