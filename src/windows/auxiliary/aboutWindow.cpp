/*
 * Shows the about box as a single dialog that deletes itself on closing. sharedInstance hands out
 * the one held in gAbout, the constructor lays out text and button at fixed places, and paintEvent
 * draws the backdrop beneath them. Clicks on the text arrive through an event filter, as a QLabel
 * has no clicked signal.
 */
#include "aboutWindow.h"

#include "DialogMenuStates.h"

#include "platform/AppServices.h"
#include "platform/DesignFont.h"
#include "platform/PictureResources.h"
#include "platform/UrlOpener.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
// A QPointer turns null by itself when the dialog is deleted, so sharedInstance then builds a new
// one instead of returning a dangling pointer.
QPointer<aboutWindow> gAbout;
}

aboutWindow *aboutWindow::sharedInstance()
{
    if (!gAbout)
        gAbout = new aboutWindow;
    return gAbout;
}

aboutWindow::aboutWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Sheet, QStringLiteral("aboutWindow"))
    , m_aboutText(new QLabel(this))
    , m_closeAboutButton(new QPushButton(QStringLiteral("OK"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Cardovelle"));
    setFixedSize(348, 200);

    // The label first: the button lies above it where the two overlap, so a click on OK
    // never reaches the text.
    m_aboutText->setObjectName(QStringLiteral("aboutText"));
    // Between the sprigs drawn in the backdrop's top corners (up to x 49 and from x 298,
    // down to y 72): a long version line wraps there instead of running over them.
    m_aboutText->setGeometry(56, 25, 236, 160);
    m_aboutText->setTextFormat(Qt::PlainText);
    m_aboutText->setWordWrap(true);
    m_aboutText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_aboutText->setTextInteractionFlags(Qt::NoTextInteraction);
    m_aboutText->setFont(DesignFont::font(14));
    // Black whatever the desktop's palette says, because the text lies on a picture and not on the
    // window colour.
    QPalette ink = m_aboutText->palette();
    ink.setColor(QPalette::WindowText, Qt::black);
    m_aboutText->setPalette(ink);
    m_aboutText->setText(QStringLiteral("Cardovelle\n\n\nThe quick, easy way to manage your recipes!"));
    m_aboutText->setCursor(Qt::PointingHandCursor);
    // Without the filter a press on the label would never reach aboutText_MouseDown.
    m_aboutText->installEventFilter(this);

    m_closeAboutButton->setObjectName(QStringLiteral("closeAboutButton"));
    m_closeAboutButton->setGeometry(256, 160, 69, 20);
    m_closeAboutButton->setFont(DesignFont::font(12));
    m_closeAboutButton->setDefault(true);
    m_closeAboutButton->raise();
    connect(m_closeAboutButton, &QPushButton::clicked, this, &aboutWindow::closeAboutButton_Action);
}

void aboutWindow::aboutText_MouseDown()
{
    UrlOpener::instance()->openUrl(QUrl(AppServices::webSite));
}

void aboutWindow::closeAboutButton_Action()
{
    // With WA_DeleteOnClose set, accepting also deletes the dialog, so no pointer to it may be
    // kept past this call.
    accept();
}

void aboutWindow::enableMenuItems()
{
    DialogMenuStates::enableForAbout();
}

void aboutWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with reject and close the box, so the key is taken here. Other
    // keys go on to QDialog, which lets Return press the default button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void aboutWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &backdrop = PictureResources::AboutBoxBackground();
    if (backdrop.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), backdrop);
}

bool aboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A press of any mouse button counts. The event is not consumed here; the base class decides
    // whether it goes on to the label.
    if (watched == m_aboutText && event->type() == QEvent::MouseButtonPress)
        aboutText_MouseDown();
    return QDialog::eventFilter(watched, event);
}
