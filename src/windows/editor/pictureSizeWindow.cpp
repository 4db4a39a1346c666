/*
 * Puts a fixed-size question to the user and turns the way it ends into a yes or no. ask() makes
 * the prompt, scalePhoto() runs it through PromptService, and the two button slots set scaleImage
 * before they end the dialog. Both functions hold the prompt in a QPointer, because it may be
 * destroyed while the dialog waits.
 */
#include "pictureSizeWindow.h"

#include "PanelMenuItems.h"

#include "platform/LockedLayout.h"
#include "platform/PromptService.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

pictureSizeWindow::pictureSizeWindow(QWidget *editor)
    : QDialog(editor, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CommandWindow(this, WindowKind::Sheet, QStringLiteral("pictureSizeWindow"))
{
    setWindowTitle(QStringLiteral("Picture Size"));
    const QSize size(363, 128);
    setFixedSize(size);
    auto *layout = new LockedLayout(this, size);

    m_confirmText1 = new QLabel(QStringLiteral("Using large photographs in recipe books can slow down opening and "
                                               "saving files and dramatically increase the size of recipe books. "
                                               "Would you like Cardovelle to scale the image to reduce its "
                                               "size?"),
                                this);
    m_confirmText1->setObjectName(QStringLiteral("confirmText1"));
    m_confirmText1->setTextFormat(Qt::PlainText);
    m_confirmText1->setWordWrap(true);
    m_confirmText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->add(m_confirmText1, QRect(20, 14, 323, 62));

    m_scaleButton = new QPushButton(QStringLiteral("Scale Photo"), this);
    m_scaleButton->setObjectName(QStringLiteral("scaleButton"));
    m_scaleButton->setDefault(true);
    // The right edge is 223 + 120 = 343, which leaves the same 20 pixel margin as on the left of
    // the 363 wide sheet.
    layout->add(m_scaleButton, QRect(223, 88, 120, 20));
    m_dontScaleButton = new QPushButton(QStringLiteral("Don't Scale"), this);
    m_dontScaleButton->setObjectName(QStringLiteral("dontScaleButton"));
    layout->add(m_dontScaleButton, QRect(20, 88, 120, 20));
    setTabOrder(m_scaleButton, m_dontScaleButton);

    connect(m_scaleButton, &QPushButton::clicked, this, &pictureSizeWindow::scaleButton_Action);
    connect(m_dontScaleButton, &QPushButton::clicked, this, &pictureSizeWindow::dontScaleButton_Action);
}

bool pictureSizeWindow::scalePhoto(QWidget *)
{
    QPointer<pictureSizeWindow> self(this);
    const int result = PromptService::instance()->runDialog(this, true);
    // Once the prompt is gone its members may not be read, so the answer comes from the local
    // result alone.
    if (!self)
        return result == QDialog::Accepted;
    // Accepting the sheet by any way is "Scale Photo", its default button.
    if (result == QDialog::Accepted)
        scaleImage = true;
    // A rejection that bypasses the "Don't Scale" button leaves scaleImage as it was, which is
    // false on a new prompt.
    return scaleImage;
}

void pictureSizeWindow::scaleButton_Action()
{
    scaleImage = true;
    accept();
}

void pictureSizeWindow::dontScaleButton_Action()
{
    scaleImage = false;
    reject();
}

void pictureSizeWindow::Event_EnableMenuItems()
{
    PanelMenuItems::enableOnly({});
}

bool pictureSizeWindow::ask(QWidget *editor)
{
    QPointer<pictureSizeWindow> prompt(new pictureSizeWindow(editor));
    const bool scale = prompt->scalePhoto(editor);
    // Null when the prompt was destroyed during the wait; otherwise deletion is left to the event
    // loop, after events still being handled.
    if (prompt) {
        prompt->hide();
        prompt->deleteLater();
    }
    return scale;
}
