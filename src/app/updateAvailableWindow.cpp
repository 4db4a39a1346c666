/*
 * Builds the modal update dialog and scrolls its release text by hand on a canvas. The canvas
 * handles no content itself: its paint, wheel and key events go to the window, which keeps the
 * position twice, as vertScroll and, negated, as the scroll bar's value. Wheel, keys and bar all
 * move the bar, whose valueChanged signal brings vertScroll into line and asks for a repaint. Each
 * paint measures the wrapped text and refits the bar. The buttons record the answer in the
 * preferences or in downloadChosen, then close the window.
 */
#include "updateAvailableWindow.h"

#include "App.h"
#include "platform/LockedLayout.h"
#include "platform/PainterSurface.h"
#include "platform/PromptService.h"
#include "platform/TickClock.h"
#include "platform/UrlOpener.h"
#include "VersionCheck.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"

#include "model/globals.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

QPointer<updateAvailableWindow> updateAvailableWindow::s_instance;

namespace {

constexpr qint64 kSevenDays = 604800; // seconds

using Edge = LockedLayout::Edge;

} // namespace

// --- The canvas ----------------------------------------------------------------------------

whatsNewCanvasWidget::whatsNewCanvasWidget(updateAvailableWindow *window)
    : QWidget(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("whatsNewCanvas"));
    // Qt does not erase the background of an opaque widget, so whatsNewCanvas_Paint has to fill
    // the whole area before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("What's new"));
}

void whatsNewCanvasWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && m_window->whatsNewCanvas_KeyDown(event->key()))
        return;
    // Keys the window did not take go to the base class, which ignores them, so Escape and Enter
    // still reach the dialog.
    QWidget::keyPressEvent(event);
}

void whatsNewCanvasWidget::focusInEvent(QFocusEvent *event)
{
    // The frame shows where the keys go.
    update();
    QWidget::focusInEvent(event);
}

void whatsNewCanvasWidget::focusOutEvent(QFocusEvent *event)
{
    // Without this repaint the highlight frame would stay after the focus has left.
    update();
    QWidget::focusOutEvent(event);
}

void whatsNewCanvasWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_window->whatsNewCanvas_Paint(painter, width(), height());
}

void whatsNewCanvasWidget::wheelEvent(QWheelEvent *event)
{
    // Qt counts a turn away from the user as positive; that moves the text down.
    const int steps = -event->angleDelta().y() / 120;
    // A standard wheel notch is 120 units, so one notch towards the user (-120) gives 1 step, and
    // two notches away give -2.
    if (steps != 0)
        m_window->whatsNewCanvas_MouseWheel(steps);
    event->ignore();
}

// --- The window ----------------------------------------------------------------------------

updateAvailableWindow *updateAvailableWindow::sharedInstance()
{
    // The QPointer turns null when the window is deleted, and only then is a new one built. Until
    // that happens callers get the same object, with whatever its public fields hold.
    if (!s_instance)
        s_instance = new updateAvailableWindow;
    return s_instance;
}

updateAvailableWindow::updateAvailableWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("updateAvailableWindow"));
    setWindowTitle(QStringLiteral("Update Available"));
    setModal(true);
    resize(600, 320);
    setMinimumSize(600, 320);
    setMaximumSize(32000, 32000);
    WindowRegistry::instance().registerWindow(this, WindowKind::Modal, QStringLiteral("updateAvailableWindow"));

    // The rectangles below are laid out for 600 x 320, which is also the minimum size. The canvas
    // ends at x = 564, where the scroll bar begins, and the bar ends at 580, in line with the
    // labels.
    auto *layout = new LockedLayout(this, QSize(600, 320));

    m_label1 = new QLabel(headline(), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setTextFormat(Qt::PlainText);
    layout->add(m_label1, QRect(20, 14, 460, 20), Edge::LockLeft | Edge::LockTop);

    m_versionField = new QLabel(this);
    m_versionField->setObjectName(QStringLiteral("versionField"));
    // This text is set from outside the class; as plain text, any markup in it is shown as
    // written.
    m_versionField->setTextFormat(Qt::PlainText);
    layout->add(m_versionField, QRect(20, 46, 560, 20), Edge::LockLeft | Edge::LockTop | Edge::LockRight);

    m_canvas = new whatsNewCanvasWidget(this);
    layout->add(m_canvas, QRect(20, 78, 544, 158),
                Edge::LockLeft | Edge::LockTop | Edge::LockRight | Edge::LockBottom);

    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("infoScrollBar"));
    // The bar's value is vertScroll negated, so the minimum of -15 matches the starting baseline
    // of 15. The maximum of 100 only holds until the first paint, when adjustScrollBar either
    // hides the bar or sets the maximum from the text's height.
    m_scrollBar->setRange(-15, 100);
    m_scrollBar->setValue(-15);
    m_scrollBar->setSingleStep(20);
    m_scrollBar->setPageStep(40);
    m_scrollBar->setTracking(true);
    // Hidden explicitly, so that showing the dialog does not show the bar too; adjustScrollBar
    // shows it when the text needs it.
    m_scrollBar->hide();
    layout->add(m_scrollBar, QRect(564, 78, 16, 158), Edge::LockTop | Edge::LockRight | Edge::LockBottom);

    m_label2 = new QLabel(quitNotice(), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setTextFormat(Qt::PlainText);
    m_label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->add(m_label2, QRect(20, 248, 560, 20), Edge::LockLeft | Edge::LockRight | Edge::LockBottom);

    m_remindButton = new QPushButton(QStringLiteral("Remind Later"), this);
    m_remindButton->setObjectName(QStringLiteral("ignoreButton1"));
    layout->add(m_remindButton, QRect(20, 280, 120, 20), Edge::LockLeft | Edge::LockBottom);

    m_ignoreButton = new QPushButton(QStringLiteral("Ignore Update"), this);
    m_ignoreButton->setObjectName(QStringLiteral("ignoreButton"));
    layout->add(m_ignoreButton, QRect(152, 280, 120, 20), Edge::LockLeft | Edge::LockBottom);

    m_infoButton = new QPushButton(QStringLiteral("More Information"), this);
    m_infoButton->setObjectName(QStringLiteral("infoButton"));
    layout->add(m_infoButton, QRect(288, 280, 140, 20), Edge::LockRight | Edge::LockBottom);

    m_downloadButton = new QPushButton(QStringLiteral("Download Now"), this);
    m_downloadButton->setObjectName(QStringLiteral("downloadButton"));
    m_downloadButton->setDefault(true);
    layout->add(m_downloadButton, QRect(440, 280, 140, 20), Edge::LockRight | Edge::LockBottom);

    // The text is reached with Tab after the buttons; the window opens with the focus on
    // Download Now, its default button, as it did before the text took the focus.
    setTabOrder(m_downloadButton, m_canvas);
    m_downloadButton->setFocus();

    connect(m_downloadButton, &QPushButton::clicked, this, &updateAvailableWindow::downloadButton_Action);
    connect(m_infoButton, &QPushButton::clicked, this, &updateAvailableWindow::infoButton_Action);
    connect(m_ignoreButton, &QPushButton::clicked, this, &updateAvailableWindow::ignoreButton_Action);
    // The object names are close: ignoreButton1 is Remind Later, which stores a date, and
    // ignoreButton is Ignore Update, which stores a version.
    connect(m_remindButton, &QPushButton::clicked, this, &updateAvailableWindow::ignoreButton1_Action);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &updateAvailableWindow::infoScrollBar_ValueChanged);
}

updateAvailableWindow::~updateAvailableWindow() = default;

QString updateAvailableWindow::headline()
{
    return QStringLiteral("A new version of the Cardovelle is available!");
}

QString updateAvailableWindow::quitNotice()
{
    return QStringLiteral("If you click \"Download Now\", the Cardovelle will quit before downloading the update.");
}

QString updateAvailableWindow::downloadFailedText()
{
    return QStringLiteral("Sorry, the download page of the new version could not be opened.");
}

void updateAvailableWindow::downloadButton_Action()
{
    // Line 3 of the reply comes from the network: only a secure web address goes to
    // the desktop. The check opens it once the window has closed, and quits only when
    // the page really opened.
    if (VersionCheck::isDownloadAddress(downloadURL))
        downloadChosen = true;
    else
        PromptService::instance()->inform(this, downloadFailedText(), downloadFailedExplanation(),
                                          PromptMessage::Icon::Caution);
    // Closes on both paths. Nothing is opened here; a refused address leaves downloadChosen as it
    // was.
    close();
}

QString updateAvailableWindow::downloadFailedExplanation()
{
    return QStringLiteral("You can download it from the Cardovelle web site.");
}

// Stores neither a version nor a date, so the preferences stay as they were.
void updateAvailableWindow::infoButton_Action()
{
    UrlOpener::instance()->openUrl(VersionCheck::productPage);
    close();
}

void updateAvailableWindow::ignoreButton_Action()
{
    // Without preferences the answer is not stored, but the window still closes.
    if (globals::thePreferences)
        globals::thePreferences->setLastCheckedVersion(newVersion);
    close();
}

void updateAvailableWindow::ignoreButton1_Action()
{
    if (globals::thePreferences) {
        // 604800 seconds are 7 x 24 x 60 x 60. Only the date is kept: pressed on 3 March at 15:40,
        // it stores 10 March without the time.
        const QDateTime later = TickClock::instance()->now().addSecs(kSevenDays);
        globals::thePreferences->setNextVersionCheckTime(preferencesClass::checkDateText(later.date()));
    }
    close();
}

void updateAvailableWindow::infoScrollBar_ValueChanged()
{
    // The signs are opposite because a larger bar value means text further up: value 9 puts the
    // first baseline at -9, above the canvas's top edge.
    vertScroll = -m_scrollBar->value();
    m_canvas->update();
}

void updateAvailableWindow::whatsNewCanvas_Paint(QPainter &painter, int width, int height)
{
    PainterSurface surface(&painter);
    surface.setBackColor(palette().color(QPalette::Base));
    surface.setForeColor(palette().color(QPalette::Text));
    surface.clearRect(0, 0, width, height);
    surface.drawString(whatsNewText, 5, double(vertScroll), width - 5);

    // The border comes after the text, so that scrolled lines cannot paint over it.
    surface.drawLine(0, 0, width - 1, 0);
    // The right edge is left out while the bar stands there. isHidden tells whether the bar itself
    // was hidden, whatever the state of its window.
    if (m_scrollBar->isHidden())
        surface.drawLine(width - 1, 0, width - 1, height - 1);
    surface.drawLine(width - 1, height - 1, 0, height - 1);
    surface.drawLine(0, height - 1, 0, 0);
    if (m_canvas->hasFocus()) {
        // Where the keys go: the frame in the desktop's highlight, inside the line.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide centred on 2 covers 1 to 3, which leaves the outer border line visible.
        painter.drawRect(QRectF(2, 2, width - 4, height - 4));
    }

    // Done on every paint because the wrapped height depends on the current width, so a resized
    // window gets a matching bar.
    adjustScrollBar(height, qint64(surface.stringHeight(whatsNewText, width - 10)));
}

void updateAvailableWindow::whatsNewCanvas_MouseWheel(int deltaY)
{
    // One step is 24 pixels. From the start, vertScroll 15 and one step give -15 + 24 = 9, so
    // vertScroll becomes -9. setValue keeps the result within the bar's range, so vertScroll is
    // read back from the bar and not computed.
    m_scrollBar->setValue(int(-vertScroll + 24 * qint64(deltaY)));
    vertScroll = -m_scrollBar->value();
    m_canvas->update();
}

bool updateAvailableWindow::whatsNewCanvas_KeyDown(int key)
{
    // The bar does the moving: triggerAction applies its step sizes, stops at its ends and emits
    // valueChanged, which updates vertScroll. Down from the start goes from -15 to 5.
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (key) {
    case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepSub; break;
    case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
    // False makes the canvas pass the key on to its base class.
    default: return false;
    }
    // A text that fits has nothing to scroll; the key is still the canvas's.
    if (!m_scrollBar->isHidden())
        m_scrollBar->triggerAction(action);
    return true;
}

void updateAvailableWindow::adjustScrollBar(qint64 visibleHeight, qint64 textHeight)
{
    // A text exactly as high as the canvas still gets a bar, with the range -15 to 0, because its
    // first baseline starts 15 pixels down.
    if (textHeight < visibleHeight) {
        m_scrollBar->hide();
        return;
    }
    m_scrollBar->show();
    // With 400 pixels of text in a canvas of 158 the maximum is 242. If the old value lies beyond
    // a new maximum, Qt lowers it and emits valueChanged, so vertScroll follows and another paint
    // is queued.
    m_scrollBar->setMaximum(int(textHeight - visibleHeight));
    // A page is 15 pixels less than the visible height, 143 for 158, so some text stays in view.
    // The window's minimum size keeps this positive.
    m_scrollBar->setPageStep(int(visibleHeight - 15));
    // An unchanged value emits no signal, so calling this from the paint does not cause endless
    // repaints.
    m_scrollBar->setValue(int(-vertScroll));
}

void updateAvailableWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape answers Remind Later; closing the window stores nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button's clicked signal and so stores the reminder date; QDialog's own
        // Escape handling would only reject the dialog.
        m_remindButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
