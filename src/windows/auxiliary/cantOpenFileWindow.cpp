#include "cantOpenFileWindow.h"

#include "DialogMenuStates.h"

#include "platform/DesignFont.h"

#include <QLabel>
#include <QPushButton>

cantOpenFileWindow::cantOpenFileWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Modal, QStringLiteral("cantOpenFileWindow"))
    , m_msgText(new QLabel(this))
    , m_openButton(new QPushButton(QStringLiteral("Open a Recipe Book..."), this))
    , m_newButton(new QPushButton(QStringLiteral("Create a New Recipe Book..."), this))
    , m_quitButton(new QPushButton(QStringLiteral("Quit"), this))
{
    setWindowTitle(QStringLiteral("Error Opening Recipe Book"));
    setFixedSize(540, 128);

    m_openButton->setObjectName(QStringLiteral("openButton"));
    m_openButton->setGeometry(340, 88, 180, 20);
    m_openButton->setDefault(true);
    m_newButton->setObjectName(QStringLiteral("newButton"));
    m_newButton->setGeometry(148, 88, 180, 20);
    m_msgText->setObjectName(QStringLiteral("msgText"));
    m_msgText->setGeometry(20, 14, 500, 62);
    m_msgText->setTextFormat(Qt::PlainText);
    m_msgText->setWordWrap(true);
    m_msgText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_msgText->setText(QStringLiteral("Unable to open the specified recipe book file. Would you like "
                                      "to try opening another recipe book, create a new one, or quit?"));
    m_quitButton->setObjectName(QStringLiteral("quitButton"));
    m_quitButton->setGeometry(20, 88, 80, 20);
    // The message fills its own ground: the window's colour and, on it, the window's
    // text colour, both the desktop's (black on a light desktop, light on a dark one).
    m_msgText->setAutoFillBackground(true);
    for (QWidget *control : {static_cast<QWidget *>(m_openButton), static_cast<QWidget *>(m_newButton),
                             static_cast<QWidget *>(m_msgText), static_cast<QWidget *>(m_quitButton)})
        control->setFont(DesignFont::font(12));
    setTabOrder(m_openButton, m_newButton);
    setTabOrder(m_newButton, m_quitButton);

    connect(m_openButton, &QPushButton::clicked, this, [this] { done(OpenBook); });
    connect(m_newButton, &QPushButton::clicked, this, [this] { done(NewBook); });
    connect(m_quitButton, &QPushButton::clicked, this, [this] { done(Quit); });
}

void cantOpenFileWindow::setMessage(const QString &text)
{
    m_msgText->setText(text);
}

void cantOpenFileWindow::reject()
{
    done(Dismissed);
}

void cantOpenFileWindow::enableMenuItems()
{
    DialogMenuStates::enableForBlockingWindow(DialogMenuStates::Window::CannotOpen);
}
