/*
 * Runs the modal reading dialog as a small loop driven by window events. readAloud fills the
 * shared window's public fields and runs it; the activation that follows sets the title and speaks
 * the first step, and later activations, keys and clicks lead to speakNextPhrase as well. The text
 * goes to the phrase reader once, on first need, so the fields must be set before the window is
 * activated. The flag that records this also tells readAloud that a hidden window is used up.
 */
#include "readingWindow.h"

#include "platform/LockedLayout.h"

#include "platform/PromptService.h"
#include "platform/SpeechService.h"
#include "text/TextCommands.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
// The pointer turns null when the window is deleted, so instance() then builds a new one instead
// of returning a dangling address.
QPointer<readingWindow> &sharedInstance()
{
    static QPointer<readingWindow> w;
    return w;
}
}

readingWindow *readingWindow::instance()
{
    if (!sharedInstance())
        sharedInstance() = new readingWindow;
    return sharedInstance();
}

void readingWindow::readAloud(const QString &recipeTitle, const QString &text, bool ingredientsOnly)
{
    // A window that has read and closed is on its way out: the next reading gets a new one.
    if (sharedInstance() && sharedInstance()->textTaken && !sharedInstance()->isVisible())
        sharedInstance() = new readingWindow;
    QPointer<readingWindow> w = instance();
    // Set before the dialog runs, because its first activation already builds the title and speaks
    // from these fields.
    w->recipeTitle = recipeTitle;
    w->recipeText = text;
    w->ingredientsOnly = ingredientsOnly;
    PromptService::instance()->runDialog(w);
}

void readingWindow::installReader()
{
    TextCommands::setReadingWindow(&readingWindow::readAloud);
}

readingWindow::readingWindow(QWidget *parent)
    : QDialog(parent)
{
    // A closed reading window is gone; the next speech command starts from the top.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

readingWindow::~readingWindow() = default;

void readingWindow::Layout()
{
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(470, 126);
}

void readingWindow::CreateControls()
{
    // Placed on the design's rectangles, which grow with the desktop's font.
    auto *layout = new LockedLayout(this, QSize(470, 126));
    label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("Label1"));
    // The design is 470 by 126: both labels end at 20 + 430 = 450, and the lower one at 70 + 36 =
    // 106, leaving 20 free at the right and bottom.
    layout->add(label1, QRect(20, 19, 430, 36));
    label1->setWordWrap(true);
    label1->setTextFormat(Qt::PlainText);
    label1->setText(QStringLiteral(
        "While this window is open, the Cardovelle will speak one line or sentence from the recipe at a time."));

    label2 = new QLabel(this);
    label2->setObjectName(QStringLiteral("Label2"));
    layout->add(label2, QRect(20, 70, 430, 36));
    label2->setWordWrap(true);
    label2->setTextFormat(Qt::PlainText);
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2->setText(QStringLiteral(
        "Press ESC to close this window. Click the mouse in this window or press any other key to continue speaking the recipe."));

    for (QLabel *l : {label1, label2}) {
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        // Clicks on the labels count as clicks in the window.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// Later changes to recipeText have no effect on this window, since the reader is filled only once
// and keeps its place between steps.
void readingWindow::takeText()
{
    if (!textTaken) {
        reader.setText(recipeText);
        textTaken = true;
    }
}

QString readingWindow::getNextPhrase()
{
    takeText();
    return reader.getNextPhrase();
}

void readingWindow::speakNextPhrase()
{
    takeText();
    // A reading that cannot be heard ends: the user is told once why.
    TextCommands::watchSpeech();
    SpeechService *speech = SpeechService::instance();
    // Connects once per speech service; without this check every step would add another
    // connection. A different service instance is connected anew.
    if (m_watchedSpeech != speech) {
        m_watchedSpeech = speech;
        connect(speech, &SpeechService::failed, this, &QWidget::close);
    }
    const QStringList phrases = reader.nextStep();
    for (const QString &phrase : phrases)
        SpeechService::instance()->speak(phrase, false);
    if (reader.isOver())
        close(); // what is queued is still spoken
}

// Runs at each activation, so coming back from another window also speaks a further step.
void readingWindow::Event_Activate()
{
    const QString quoted = QLatin1Char('"') + recipeTitle + QLatin1Char('"');
    setWindowTitle(ingredientsOnly ? QStringLiteral("Speaking ingredients for recipe ") + quoted
                                   : QStringLiteral("Speaking recipe ") + quoted);
    speakNextPhrase();
}

bool readingWindow::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27))) {
        // Stopped explicitly, since closing alone leaves queued phrases to be spoken.
        SpeechService::instance()->stop();
        close();
    } else {
        speakNextPhrase();
    }
    return true;
}

bool readingWindow::Event_MouseDown(int, int)
{
    speakNextPhrase();
    return true;
}

bool readingWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        const bool handled = QDialog::event(e);
        // An activation that finds the window hidden uses up no phrase.
        if (isVisible())
            Event_Activate();
        return handled;
    }
    return QDialog::event(e);
}

// Escape is handled here and not passed to QDialog, whose own handling would reject the dialog
// without stopping the speech. F5, for example, carries no text, becomes a space and speaks the
// next step.
void readingWindow::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        // A modifier alone is no key press of its own.
        QDialog::keyPressEvent(e);
        return;
    default:
        break;
    }
    QString key = e->text();
    if (e->key() == Qt::Key_Escape)
        key = QString(QChar(27));
    else if (key.isEmpty())
        key = QStringLiteral(" "); // arrows, function keys: any key goes on reading
    Event_KeyDown(key);
    e->accept();
}

void readingWindow::mousePressEvent(QMouseEvent *e)
{
    Event_MouseDown(int(e->position().x()), int(e->position().y()));
    e->accept();
}
