/*
 * Puts a proposed split of an ingredient entry to the user and returns the choice as a bool. ask()
 * builds the dialog, fills its two labels, has PromptService run it and then disposes of it. The
 * constructor places the controls at fixed coordinates and connects the two buttons, whose
 * handlers end the dialog through accept() or reject(). Only an Accepted result counts as yes, so
 * Escape answers the same as Don't Change.
 */
#include "confirmPrepMethodChange.h"

#include "PanelMenuItems.h"

#include "platform/DesignFont.h"
#include "platform/LockedLayout.h"
#include "platform/PromptService.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

bool confirmPrepMethodChange::ask(QWidget *editor, const QString &ingredient, const QString &prep)
{
    // The guarded pointer turns null if the dialog is destroyed while it runs, for instance along
    // with its parent editor; a plain pointer would then dangle at the deleteLater() below.
    QPointer<confirmPrepMethodChange> dialog(new confirmPrepMethodChange(editor));
    dialog->proposedIngredient()->setText(ingredient);
    dialog->proposedPrepMethod()->setText(prep);
    const int result = PromptService::instance()->runDialog(dialog, false);
    if (dialog)
        dialog->deleteLater();
    // Reads only the local result, so the answer holds even when the dialog is already gone.
    return result == QDialog::Accepted;
}

confirmPrepMethodChange::confirmPrepMethodChange(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Sheet, QStringLiteral("confirmPrepMethodChange"))
{
    setWindowTitle(QStringLiteral("Confirm Preparation Method Change"));
    setModal(true);
    const QSize size(450, 169);
    setFixedSize(size);
    auto *layout = new LockedLayout(this, size);

    auto *text = new QLabel(QStringLiteral("A portion of the ingredient entry contains one or more preparation "
                                           "methods. Would you like to move them to the preparation method field "
                                           "as shown?"),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFont(DesignFont::font(12));
    layout->add(text, QRect(20, 14, 410, 51));

    // The proposed words stand in white boxes of their own: the words take the boxes'
    // black ink, whatever the desktop's colours (its light text would not show on white).
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    auto box = [&](const char *name, const QRect &rect) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(1);
        // Without the fill the frame would draw just its border, and the palette's white would not
        // show.
        frame->setAutoFillBackground(true);
        frame->setPalette(paper);
        layout->add(frame, rect);
    };
    auto proposed = [&](const char *name, const QRect &rect) {
        auto *label = new QLabel(QStringLiteral("Untitled"), this);
        label->setObjectName(QLatin1String(name));
        label->setPalette(paper);
        // The words come from the recipe entry, so a "<" in them must show as typed and not be
        // read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->add(label, rect);
        return label;
    };
    auto caption = [&](const char *name, const QString &textValue, const QRect &rect) {
        auto *label = new QLabel(textValue, this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(DesignFont::font(12));
        layout->add(label, rect);
    };

    // Each box is made before its label, because later siblings stack on top; the other way round
    // the filled frame would cover the words. The first label sits two pixels inside its box:
    // 20+2=22 across, 75+2=77 down, and 200-4=196 wide.
    box("Rectangle1", QRect(20, 75, 200, 24));
    m_proposedIngredient = proposed("proposedIngredient", QRect(22, 77, 196, 20));
    box("Rectangle2", QRect(230, 75, 200, 24));
    m_proposedPrepMethod = proposed("proposedPrepMethod", QRect(233, 77, 196, 20));
    caption("Label2", QStringLiteral("Ingredient"), QRect(40, 101, 161, 16));
    caption("Label3", QStringLiteral("Preparation"), QRect(280, 101, 100, 16));

    m_dontChangeButton = new QPushButton(QStringLiteral("Don't Change"), this);
    m_dontChangeButton->setObjectName(QStringLiteral("dontChangeButton"));
    layout->add(m_dontChangeButton, QRect(60, 129, 120, 20));
    m_changeButton = new QPushButton(QStringLiteral("Change"), this);
    m_changeButton->setObjectName(QStringLiteral("changeButton"));
    // Enter therefore accepts the proposal.
    m_changeButton->setDefault(true);
    layout->add(m_changeButton, QRect(270, 129, 120, 20));

    connect(m_changeButton, &QPushButton::clicked, this, &confirmPrepMethodChange::changeButton_Action);
    connect(m_dontChangeButton, &QPushButton::clicked, this, &confirmPrepMethodChange::dontChangeButton_Action);
}

void confirmPrepMethodChange::changeButton_Action()
{
    accept();
}

void confirmPrepMethodChange::dontChangeButton_Action()
{
    reject();
}

void confirmPrepMethodChange::Event_EnableMenuItems()
{
    // The empty list names no item to enable, as the dialog has no text field to edit.
    PanelMenuItems::enableOnly({});
}
