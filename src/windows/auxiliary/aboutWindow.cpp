#include "aboutWindow.h"

#include "app/CrashReport.h"
#include "platform/PictureResources.h"
#include "platform/UrlOpener.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<aboutWindow> gAbout;
}

aboutWindow *aboutWindow::sharedInstance()
{
    if (!gAbout)
        gAbout = new aboutWindow;
    return gAbout;
}

aboutWindow::aboutWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CommandWindow(this, WindowKind::Sheet, QStringLiteral("aboutWindow"))
    , m_aboutText(new QLabel(this))
    , m_closeAboutButton(new QPushButton(QStringLiteral("OK"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Cardovelle"));
    setFixedSize(348, 200);

    m_aboutText->setObjectName(QStringLiteral("aboutText"));
    m_aboutText->setGeometry(15, 25, 315, 160);
    m_aboutText->setTextFormat(Qt::PlainText);
    m_aboutText->setWordWrap(true);
    m_aboutText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_aboutText->setCursor(Qt::PointingHandCursor);
    m_aboutText->installEventFilter(this);

    m_closeAboutButton->setObjectName(QStringLiteral("closeAboutButton"));
    m_closeAboutButton->setGeometry(268, 166, 70, 20);
    m_closeAboutButton->setDefault(true);
    connect(m_closeAboutButton, &QPushButton::clicked, this, &QDialog::accept);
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
    if (watched == m_aboutText && event->type() == QEvent::MouseButtonPress)
        UrlOpener::instance()->openUrl(QUrl(CrashReport::webSite));
    return QDialog::eventFilter(watched, event);
}
