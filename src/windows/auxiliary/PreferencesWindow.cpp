/*
 * Builds the preferences dialog at fixed pixel positions and connects it to the rules that read
 * and write the preferences. The constructor creates the controls with usable defaults, connects
 * them, and lets Event_Open overwrite the defaults with the stored values. User actions set marks
 * beside the controls; OK gathers both through choices, stores them and tells the application,
 * while Cancel closes without writing. One instance is shared while it is open, found by its class
 * name in the window registry.
 */
#include "PreferencesWindow.h"

#include "platform/AppServices.h"
#include "platform/preferencesClass.h"
#include "model/globals.h"
#include "platform/DesignFont.h"
#include "platform/TickClock.h"
#include "platform/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

// The same text is the registry lookup key, the factory key, the object name and the name given to
// CommandWindow. They must agree, or sharedInstance would not find the open window and would build
// a second one.
const QString kClassName = QStringLiteral("PreferencesWindow");
constexpr int kCaptionSize = 12;
constexpr int kCheckBoxSize = 13; // the desktop's own size

// A control of the window: its name, its place (in the coordinates of `parent`) and
// its text size; the arguments before the parent are the control's own.
template <class Control, class... Args>
Control *place(QWidget *parent, const char *name, const QRect &rect, int textSize, Args &&...args)
{
    // The parent goes last, as the Qt constructors used here expect, and it owns the control;
    // nothing in this window deletes one by hand.
    auto *control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(QLatin1String(name));
    control->setFont(DesignFont::font(textSize));
    control->setGeometry(rect);
    return control;
}

// Plain text keeps Qt from guessing at rich text in a caption. A wrapped note starts at the top of
// its rectangle, while a single line is centred vertically to stand level with the control beside
// it.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &rect, bool wrap = false)
{
    auto *l = place<QLabel>(parent, name, rect, kCaptionSize, text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    return l;
}

// 484 wide from x = 20 ends at 504, leaving the same margin of 20 on both sides of the 524 wide
// window.
void separator(QWidget *parent, const char *name, int top)
{
    auto *line = place<QFrame>(parent, name, QRect(20, top, 484, 4), kCaptionSize);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
}

// Rows are added in the order of PreferencesRules::sizes, because the row index alone travels
// between the pop-up and the rules. The starting row 4 is 12 points.
QComboBox *sizePopup(QWidget *parent, const char *name, const QRect &rect)
{
    auto *popup = place<QComboBox>(parent, name, rect, kCaptionSize);
    for (int size : PreferencesRules::sizes())
        popup->addItem(QString::number(size));
    popup->setCurrentIndex(4);
    return popup;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, const QRect &rect)
{
    auto *box = place<QCheckBox>(parent, name, rect, kCheckBoxSize, text);
    box->setChecked(true);
    return box;
}

// A radio button in a group box, placed in the window's coordinates.
QRadioButton *radio(QGroupBox *box, const char *name, const QString &text, const QRect &windowRect)
{
    // The box must already have its geometry, since its position is subtracted here: a button at
    // (36, 193) in a box at (20, 165) goes to (16, 28) inside it. Having the box as parent also
    // makes the buttons of one box exclude each other, apart from those of the other box.
    return place<QRadioButton>(box, name, windowRect.translated(-box->pos()), kCaptionSize, text);
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip, const QRect &rect)
{
    auto *b = place<QPushButton>(parent, name, rect, kCaptionSize, text);
    b->setToolTip(tip);
    return b;
}

} // namespace

// An open window is returned as it stands, with any unsaved choices. A new one is shown without
// waiting for it to close, so the caller gets the pointer at once; it must not be kept, as the
// window deletes itself when closed.
PreferencesWindow *PreferencesWindow::sharedInstance()
{
    if (auto *open = qobject_cast<PreferencesWindow *>(WindowRegistry::instance().instanceOfClass(kClassName)))
        return open;
    auto *window = new PreferencesWindow;
    window->show();
    return window;
}

// Lets code that knows only the class name reach the window through AppServices. The cast gives
// the lambda the QWidget pointer as its return type.
void PreferencesWindow::installFactory()
{
    AppServices::setSharedWindowFactory(kClassName, [] { return static_cast<QWidget *>(sharedInstance()); });
}

// CustomizeWindowHint turns off the default title bar hints, so only the title and the minimize
// button are asked for and no close button. The window has no parent, which is why
// WA_DeleteOnClose is needed to free it after accept or reject.
PreferencesWindow::PreferencesWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Modal, kClassName)
{
    setObjectName(kClassName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cardovelle Preferences"));
    // The controls have absolute rectangles and no layout, so the window cannot be resized; a
    // change of size here means moving them by hand.
    setFixedSize(524, 328);

    // The two notes on the right, the size labels and the source radio button have
    // more room than first drawn: the desktop's face runs wider, and the notes wrap to
    // more lines.
    m_useColorWindows = checkBox(this, "useColorWindows", QStringLiteral("Use Color Window Backgrounds"),
                                 QRect(20, 20, 239, 20));
    label(this, "Label4",
          QStringLiteral("Changing the window background will not affect windows that are already open."),
          QRect(259, 10, 245, 46), true);
    separator(this, "Separator2", 59);

    // Each caption names its pop-up, for a screen reader too.
    QLabel *screenSize = label(this, "Label1", QStringLiteral("Screen font size:"), QRect(20, 81, 110, 20));
    m_screenSizePopup = sizePopup(this, "screenSizePopup", QRect(132, 80, 80, 20));
    screenSize->setBuddy(m_screenSizePopup);
    QLabel *printerSize = label(this, "Label2", QStringLiteral("Printer font size:"), QRect(20, 111, 110, 20));
    m_printerSizePopup = sizePopup(this, "printerSizePopup", QRect(132, 110, 80, 20));
    printerSize->setBuddy(m_printerSizePopup);
    label(this, "Label3",
          QStringLiteral("Screen font size only affects the main window preview pane and \u201CView Recipe\u201D "
                         "windows. Other text keeps the sizes the windows were designed for."),
          QRect(259, 68, 245, 78), true);
    separator(this, "Separator3", 149);

    auto *source = place<QGroupBox>(this, "GroupBox1", QRect(20, 165, 227, 94), kCaptionSize,
                                    QStringLiteral("Display format for recipe names"));
    m_radioIncludeSource = radio(source, "radioIncludeSource", QStringLiteral("Recipe Name+Recipe Source"),
                                 QRect(36, 193, 205, 20));
    m_radioExcludeSource = radio(source, "radioExcludeSource", QStringLiteral("Recipe Name Only"),
                                 QRect(36, 225, 205, 20));
    auto *startup = place<QGroupBox>(this, "GroupBox2", QRect(277, 165, 227, 94), kCaptionSize,
                                     QStringLiteral("Startup Screen"));
    m_radioStartNormal = radio(startup, "radioStartNormal", QStringLiteral("Recipe List"), QRect(293, 193, 130, 20));
    m_radioStartShortcut = radio(startup, "radioStartShortcut", QStringLiteral("Shortcut Window"),
                                 QRect(293, 225, 130, 20));
    // One button in each box is checked from the start, so choices reads a definite answer even
    // when there are no preferences to load.
    m_radioIncludeSource->setChecked(true);
    m_radioStartNormal->setChecked(true);
    separator(this, "Separator4", 271);

    m_check4Updates = checkBox(this, "check4UpdatesCheckBox", QStringLiteral("Check for Cardovelle Updates"),
                               QRect(20, 287, 269, 20));
    m_cancelButton = button(this, "prefsCancelButton", QStringLiteral("Cancel"),
                            QStringLiteral("Click to cancel your changes."), QRect(354, 288, 69, 20));
    m_okButton = button(this, "prefsOKButton", QStringLiteral("OK"), QStringLiteral("Click to accept your changes."),
                        QRect(435, 288, 69, 20));
    m_okButton->setDefault(true);

    // Each call links one control to the next, so the chain has to be written in order. It starts
    // at the size pop-ups and ends with the two check boxes, unlike the order of creation, which
    // Qt would otherwise follow.
    setTabOrder(m_screenSizePopup, m_printerSizePopup);
    setTabOrder(m_printerSizePopup, m_radioIncludeSource);
    setTabOrder(m_radioIncludeSource, m_radioExcludeSource);
    setTabOrder(m_radioExcludeSource, m_radioStartNormal);
    setTabOrder(m_radioStartNormal, m_radioStartShortcut);
    setTabOrder(m_radioStartShortcut, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_useColorWindows);
    setTabOrder(m_useColorWindows, m_check4Updates);

    // The activated signal comes only from the user, not from setCurrentIndex, so filling the
    // pop-ups leaves the marks unset. It also comes when the row already shown is picked again: a
    // stored size of 15 appears as 18, and picking 18 then stores it.
    connect(m_screenSizePopup, &QComboBox::activated, this, [this] { m_screenSizeChosen = true; });
    connect(m_printerSizePopup, &QComboBox::activated, this, [this] { m_printerSizeChosen = true; });
    // Any toggle by the user counts, by the mouse or by the keyboard; the program's own
    // setting of the box does not.
    connect(m_check4Updates, &QCheckBox::clicked, this, [this] { check4UpdatesChanged = true; });
    connect(m_okButton, &QPushButton::clicked, this, &PreferencesWindow::prefsOKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &PreferencesWindow::prefsCancelButton_Action);

    // Comes last because it writes to controls created above.
    Event_Open();
}

// Without preferences the controls keep the constructor's defaults, and OK will store nothing
// either.
void PreferencesWindow::Event_Open()
{
    if (!globals::thePreferences)
        return;
    const PreferencesRules::Choices c = PreferencesRules::load(*globals::thePreferences);
    m_screenSizePopup->setCurrentIndex(c.screenRow);
    m_printerSizePopup->setCurrentIndex(c.printerRow);
    m_useColorWindows->setChecked(c.useColorWindows);
    // Both buttons are set because Qt ignores unchecking the checked button of an exclusive group.
    // When the source is to be hidden, this call has no effect on the checked default, and the
    // next one, checking the other button, moves the mark. The startup pair below works the same
    // way.
    m_radioIncludeSource->setChecked(c.includeSource);
    m_radioExcludeSource->setChecked(!c.includeSource);
    originalShowSource = c.originalShowSource;
    m_radioStartNormal->setChecked(!c.startWithShortcuts);
    m_radioStartShortcut->setChecked(c.startWithShortcuts);
    m_check4Updates->setChecked(c.checkForUpdates);
}

// The reverse of Event_Open, with the marks added. One button of each pair is enough to read,
// since the other is its opposite.
PreferencesRules::Choices PreferencesWindow::choices() const
{
    PreferencesRules::Choices c;
    c.screenRow = m_screenSizePopup->currentIndex();
    c.printerRow = m_printerSizePopup->currentIndex();
    c.screenSizeChosen = m_screenSizeChosen;
    c.printerSizeChosen = m_printerSizeChosen;
    c.useColorWindows = m_useColorWindows->isChecked();
    c.includeSource = m_radioIncludeSource->isChecked();
    c.startWithShortcuts = m_radioStartShortcut->isChecked();
    c.checkForUpdates = m_check4Updates->isChecked();
    c.checkForUpdatesChanged = check4UpdatesChanged;
    c.originalShowSource = originalShowSource;
    return c;
}

// The preferences are stored before prefChange is called, so whatever reacts to it finds the new
// values; listChanged tells it whether the recipe lists need refilling. The window closes even
// when there are no preferences to write.
void PreferencesWindow::prefsOKButton_Action()
{
    const QDate today = TickClock::instance()->now().date();
    if (globals::thePreferences) {
        const bool listChanged = PreferencesRules::store(*globals::thePreferences, choices(), today);
        if (AppServices *app = AppServices::instance())
            app->prefChange(listChanged);
    }
    accept();
}

// The controls hold the only copy of the changes until OK, so there is nothing to restore.
void PreferencesWindow::prefsCancelButton_Action()
{
    reject();
}
