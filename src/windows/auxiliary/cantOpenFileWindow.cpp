/*
 * Asks how to go on after a recipe book failed to open, and reports the answer as the dialog's
 * result. setMessage and toggleDetails decide which texts and controls are showing and then call
 * arrange, which reads that state to place the controls and fix the window's height. The buttons
 * end the dialog through done with a Choice value, and reject is overridden to give Dismissed.
 * Nothing here opens or creates a book.
 */
#include "cantOpenFileWindow.h"

#include "DialogMenuStates.h"

#include "platform/DesignFont.h"
#include "platform/MessageText.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The message fills the width between the margins, 20 + 500 + 20 = 540, so these three widths have
// to change together.
constexpr int kWidth = 540;
constexpr int kMargin = 20;
constexpr int kMessageTop = 14;
constexpr int kMessageWidth = 500;
constexpr int kMessageHeight = 62; // as designed: four lines
constexpr int kButtonGap = 12;     // from the message to the buttons
constexpr int kButtonHeight = 20;
constexpr int kBottom = 20;
constexpr int kDetailsHeight = 120;

const QString kShowDetails = QStringLiteral("Show Details...");
const QString kHideDetails = QStringLiteral("Hide Details...");

} // namespace

cantOpenFileWindow::cantOpenFileWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Modal, QStringLiteral("cantOpenFileWindow"))
    , m_msgText(new QLabel(this))
    , m_openButton(new QPushButton(QStringLiteral("Open a Recipe Book..."), this))
    , m_newButton(new QPushButton(QStringLiteral("Create a New Recipe Book..."), this))
    , m_quitButton(new QPushButton(QStringLiteral("Quit"), this))
    , m_detailsButton(new QPushButton(kShowDetails, this))
    , m_details(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Error Opening Recipe Book"));

    m_openButton->setObjectName(QStringLiteral("openButton"));
    m_openButton->setDefault(true);
    m_newButton->setObjectName(QStringLiteral("newButton"));
    m_msgText->setObjectName(QStringLiteral("msgText"));
    m_msgText->setTextFormat(Qt::PlainText);
    m_msgText->setWordWrap(true);
    m_msgText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_quitButton->setObjectName(QStringLiteral("quitButton"));
    m_detailsButton->setObjectName(QStringLiteral("detailsButton"));
    m_details->setObjectName(QStringLiteral("details"));
    // A screen reader names it as the button that shows it does.
    m_details->setAccessibleName(QStringLiteral("Details"));
    m_details->setReadOnly(true);
    // The details are read-only, so Tab has no use as text and moves the focus on instead of being
    // caught in the field.
    m_details->setTabChangesFocus(true);
    // A path has no blanks to wrap at: it wraps where the line is full.
    m_details->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The message fills its own ground: the window's colour and, on it, the window's
    // text colour, both the desktop's (black on a light desktop, light on a dark one).
    m_msgText->setAutoFillBackground(true);
    // The fonts have to be set before the setMessage call below, which measures the text with the
    // label's font. The casts give the list a single element type.
    for (QWidget *control : {static_cast<QWidget *>(m_openButton), static_cast<QWidget *>(m_newButton),
                             static_cast<QWidget *>(m_msgText), static_cast<QWidget *>(m_quitButton),
                             static_cast<QWidget *>(m_detailsButton), static_cast<QWidget *>(m_details)})
        control->setFont(DesignFont::font(12));
    setTabOrder(m_openButton, m_newButton);
    setTabOrder(m_newButton, m_quitButton);
    setTabOrder(m_quitButton, m_detailsButton);
    setTabOrder(m_detailsButton, m_details);

    // OpenBook has the value 1, the same as QDialog::Accepted, while NewBook and Quit match
    // neither Accepted nor Rejected. A caller has to compare the result with the Choice values,
    // not just test for acceptance.
    connect(m_openButton, &QPushButton::clicked, this, [this] { done(OpenBook); });
    connect(m_newButton, &QPushButton::clicked, this, [this] { done(NewBook); });
    connect(m_quitButton, &QPushButton::clicked, this, [this] { done(Quit); });
    connect(m_detailsButton, &QPushButton::clicked, this, &cantOpenFileWindow::toggleDetails);

    // A general message to start with, so the box has text and a proper size even if no other is
    // set. It comes last because it needs the finished controls.
    setMessage(QStringLiteral("Unable to open the specified recipe book file. Would you like "
                              "to try opening another recipe book, create a new one, or quit?"));
}

void cantOpenFileWindow::setMessage(const QString &text)
{
    const QString shown = MessageText::shown(text, m_msgText->fontMetrics(), kMessageWidth);
    m_msgText->setText(shown);
    // The details take the whole text even when nothing was shortened; the button's visibility
    // decides whether the user can get at them.
    m_details->setPlainText(text);
    m_detailsButton->setText(kShowDetails);
    m_detailsButton->setVisible(shown != text);
    // A new message starts with its details folded away, whatever the last one showed, in step
    // with the button text set above.
    m_details->setVisible(false);
    arrange();
}

void cantOpenFileWindow::toggleDetails()
{
    // isHidden tells whether the field itself was hidden. isVisible would also be false while the
    // dialog is not on screen, and the first toggle could then go the wrong way.
    const bool show = m_details->isHidden();
    m_details->setVisible(show);
    m_detailsButton->setText(show ? kHideDetails : kShowDetails);
    arrange();
}

void cantOpenFileWindow::arrange()
{
    // As designed for a message of four lines; a longer one (shortened as above, so
    // never past a few more) moves the buttons down.
    const int messageHeight = std::max(kMessageHeight, m_msgText->heightForWidth(kMessageWidth));
    m_msgText->setGeometry(kMargin, kMessageTop, kMessageWidth, messageHeight);
    // With the least message height of 62 the buttons start at 14 + 62 + 12 = 88 and end at 108,
    // which makes the window 128 high. The details button adds 32 for a height of 160, and the
    // open details another 128 for 288.
    const int buttonsTop = kMessageTop + messageHeight + kButtonGap;
    m_quitButton->setGeometry(kMargin, buttonsTop, 80, kButtonHeight);
    m_newButton->setGeometry(148, buttonsTop, 180, kButtonHeight);
    // The row ends at 340 + 180 = 520, which leaves the right margin of 20.
    m_openButton->setGeometry(340, buttonsTop, 180, kButtonHeight);
    int bottom = buttonsTop + kButtonHeight;
    // Tested with isHidden because arrange first runs from the constructor, before the dialog is
    // on screen, when isVisible would be false for every control.
    if (!m_detailsButton->isHidden()) {
        const int detailsTop = bottom + kButtonGap;
        m_detailsButton->setGeometry(kMargin, detailsTop, 130, kButtonHeight);
        bottom = detailsTop + kButtonHeight;
        if (!m_details->isHidden()) {
            m_details->setGeometry(kMargin, bottom + 8, kMessageWidth, kDetailsHeight);
            bottom += 8 + kDetailsHeight;
        }
    }
    // The size is fixed anew on each call, so the box grows and shrinks with its content but the
    // user cannot resize it.
    setFixedSize(kWidth, bottom + kBottom);
}

void cantOpenFileWindow::reject()
{
    // Names the result outright, so that it stays tied to Choice and not to QDialog's own
    // Rejected.
    done(Dismissed);
}

void cantOpenFileWindow::enableMenuItems()
{
    DialogMenuStates::enableForBlockingWindow(DialogMenuStates::Window::CannotOpen);
}
