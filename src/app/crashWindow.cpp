/*
 * Tells the user of a serious error in an application-modal window and offers to mail the details
 * or quit; both buttons end in the quit sequence. The window is built on first request, placed and
 * brought forward by showReport(), and destroyed when closed, after which the next request builds
 * a fresh one. Presses on the three logo labels arrive through the event filter and lead to the
 * web site.
 */
#include "crashWindow.h"

#include "CrashReport.h"
#include "QuitSequence.h"
#include "platform/DesignFont.h"
#include "platform/UrlOpener.h"
#include "platform/WindowRegistry.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

// Becomes null by itself when closing deletes the window, which is how sharedInstance() knows to
// build another.
QPointer<crashWindow> crashWindow::s_instance;

namespace {

// The parent owns the label. Plain text is set before the text itself, so nothing in it is read as
// markup.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &frame)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(frame);
    return label;
}

} // namespace

crashWindow *crashWindow::sharedInstance()
{
    if (!s_instance)
        s_instance = new crashWindow;
    return s_instance;
}

crashWindow::crashWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    // The window has no parent to delete it, so closing must.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("crashWindow"));
    setWindowTitle(QStringLiteral("Error"));
    // The frames below are absolute and count on this size: the text (20 + 310) and the right
    // button (221 + 109) both end at 330, leaving the same 20 pixels as on the left.
    setFixedSize(350, 218);
    // The program cannot go on as before: the other windows wait until this one is
    // answered or closed.
    setWindowModality(Qt::ApplicationModal);
    WindowRegistry::instance().registerWindow(this, WindowKind::Modal, QStringLiteral("crashWindow"));

    m_label3 = makeLabel(this, "Label3", QStringLiteral("the"), QRect(19, 14, 36, 20));
    m_label3->setFont(DesignFont::font(10, false, true, QStringLiteral("Times")));
    m_label2 = makeLabel(this, "Label2", QStringLiteral("Cardovelle"), QRect(11, 28, 104, 20));
    m_label2->setFont(DesignFont::font(18, true, true, QStringLiteral("Times")));
    m_label2->setAlignment(Qt::AlignCenter);
    m_label4 = makeLabel(this, "Label4", QStringLiteral("by Pelgrith"), QRect(11, 43, 104, 20));
    m_label4->setFont(DesignFont::font(10, false, true, QStringLiteral("Times")));
    m_label4->setAlignment(Qt::AlignCenter);
    // A QLabel has no click signal, so presses are caught by the filter. The message label gets no
    // filter and does not react to clicks.
    for (QLabel *logo : {m_label2, m_label3, m_label4}) {
        logo->setCursor(Qt::PointingHandCursor);
        logo->installEventFilter(this);
    }

    m_label1 = makeLabel(this, "Label1",
                         QStringLiteral("Sorry, Cardovelle has encountered a serious error and cannot "
                                        "continue. If you like, technical details of the error can be "
                                        "e-mailed to Pelgrith to assist in our correcting the problem. "
                                        "No personal information will be transmitted."),
                         QRect(20, 75, 310, 88));
    m_label1->setFont(DesignFont::font(12));
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label1->setTextInteractionFlags(Qt::NoTextInteraction);

    m_quitButton = new QPushButton(QStringLiteral("Quit"), this);
    m_quitButton->setObjectName(QStringLiteral("quitButton"));
    m_quitButton->setGeometry(20, 178, 69, 20);
    m_quitButton->setFont(DesignFont::font(12));
    m_sendEMailButton = new QPushButton(QStringLiteral("Send E-mail"), this);
    m_sendEMailButton->setObjectName(QStringLiteral("sendEMailButton"));
    m_sendEMailButton->setGeometry(221, 178, 109, 20);
    m_sendEMailButton->setFont(DesignFont::font(12));
    // Return presses this button unless the focus is on Quit, since push buttons in a dialog
    // answer Return when focused.
    m_sendEMailButton->setDefault(true);
    // Send E-mail comes first although Quit was created first and stands to its left.
    setTabOrder(m_sendEMailButton, m_quitButton);

    connect(m_sendEMailButton, &QPushButton::clicked, this, &crashWindow::sendEMailButton_Action);
    connect(m_quitButton, &QPushButton::clicked, this, &crashWindow::quitButton_Action);
}

void crashWindow::showReport()
{
    // A window already showing is not moved, so a repeated report leaves it where the user put it.
    if (!isVisible()) {
        // Centred on the screen of the front window.
        QWidget *front = WindowRegistry::instance().frontWindow();
        QScreen *screen = front && front != this ? front->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame(QPoint(), size());
            // The available area leaves out task bars and the like. An area of 1920 by 1080 at the
            // origin has its centre at (959, 539), which puts the window's corner at (785, 431).
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    WindowRegistry::instance().bringToFront(this);
    m_sendEMailButton->setFocus();
}

void crashWindow::sendEMailButton_Action()
{
    // The link is handed over before quit(), which starts the program's end.
    UrlOpener::instance()->openUrl(CrashReport::mailtoLink());
    QuitSequence::quit();
}

void crashWindow::quitButton_Action()
{
    QuitSequence::quit();
}

// The position is not used. The false goes back through eventFilter(), so the label still receives
// the press; the other two handlers do the same.
bool crashWindow::Label2_MouseDown(int, int)
{
    openWebSite();
    return false;
}

bool crashWindow::Label3_MouseDown(int, int)
{
    openWebSite();
    return false;
}

bool crashWindow::Label4_MouseDown(int, int)
{
    openWebSite();
    return false;
}

void crashWindow::openWebSite()
{
    UrlOpener::instance()->openUrl(QUrl(CrashReport::webSite));
}

void crashWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QIcon stop = style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this);
    // At the fixed width of 350 the icon spans 300 to 332 and ends at height 52, clear of the
    // message that starts at 75.
    stop.paint(&painter, QRect(width() - 50, 20, 32, 32));
}

void crashWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape answers the Quit button; the close button only closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog would take Escape as a plain reject and just close the window. Clicking the
        // button sends it through the quit sequence instead, and returning here keeps the base
        // class from acting too.
        m_quitButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool crashWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The type test makes the cast below valid. The button is not looked at, so a right click
    // counts as well. The second press of a double click has a type of its own, so a double click
    // opens the site once.
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (watched == m_label2)
            return Label2_MouseDown(at.x(), at.y());
        if (watched == m_label3)
            return Label3_MouseDown(at.x(), at.y());
        if (watched == m_label4)
            return Label4_MouseDown(at.x(), at.y());
    }
    return QDialog::eventFilter(watched, event);
}
