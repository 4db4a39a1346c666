#include "confirmReference.h"

#include "model/globals.h"

#include <QLabel>
#include <QPushButton>

confirmReference::confirmReference()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CommandWindow(this, WindowKind::Modal, QStringLiteral("confirmReference"))
    , m_confirmText(new QLabel(this))
    , m_actionButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Ingredient Reference"));
    setFixedSize(420, 120);
    m_confirmText->setObjectName(QStringLiteral("confirmText"));
    m_confirmText->setGeometry(20, 14, 380, 62);
    m_confirmText->setTextFormat(Qt::PlainText);
    m_confirmText->setWordWrap(true);
    m_confirmText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(170, 84, 110, 20);
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    m_actionButton->setGeometry(290, 84, 110, 20);
    m_actionButton->setDefault(true);

    connect(m_actionButton, &QPushButton::clicked, this, [this] {
        globals::includeReference = true;
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, &confirmReference::reject);
}

void confirmReference::reject()
{
    globals::includeReference = false;
    QDialog::reject();
}
