// The recipe editor's window and its 88 controls: places, locked edges, texts, fonts,
// input masks, tab order, and the connection of every control's events to the handlers.

#include "oneRecipeWindow.h"

#include "AccessibleRating.h"
#include "EditorCanvas.h"
#include "EditorListBox.h"
#include "EditorRectangle.h"
#include "RecipeFieldRules.h"
#include "ServesValidator.h"

#include "model/recipeClass.h"

#include "platform/AppServices.h"
#include "platform/DesignFont.h"
#include "platform/FieldPasteRule.h"
#include "platform/LockedLayout.h"
#include "platform/NumberFieldValidator.h"
#include "platform/PictureResources.h"
#include "platform/RefusedKeyAlert.h"
#include "platform/ScrollingContent.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// Builds the recipe editor window in code and routes its events. Layout has to run first, because
// CreateControls parents the widgets to m_content and places them through m_layout. CreateControls
// then makes the controls at fixed design coordinates, registers each under a name and ties its
// events to handler methods of the window. Signals and callbacks are connected directly, while
// focus, pointer and key events of the fields go into m_fieldHooks and m_popUpMouseDown, which
// eventFilter reads. Names hold the parts together: captions, tab order and the getters at the end
// look a control up by the string it was registered under.
constexpr int kDesignWidth = 790;
constexpr int kDesignHeight = 670;
// The content may not get narrower than this, which is 15 units more than the 790 the coordinates
// are drawn for. The height has no such margin.
constexpr int kMinimumWidth = 805;
constexpr int kMinimumHeight = 670;
constexpr int kRefreshMilliseconds = 2000;

using E = LockedLayout;
// Short names for the edge sets, so that each control's row stays readable. Two opposite edges
// together stretch a control, one alone moves it. With the content 100 units wider than the
// design, titleField (LTR, 352 wide at 115) becomes 452 wide, while ratingCanvas (TR) keeps its
// width and moves from 480 to 580.
const LockedLayout::Edges LT = E::LockLeft | E::LockTop;
const LockedLayout::Edges LTR = E::LockLeft | E::LockTop | E::LockRight;
const LockedLayout::Edges LTRB = E::LockLeft | E::LockTop | E::LockRight | E::LockBottom;
const LockedLayout::Edges LB = E::LockLeft | E::LockBottom;
const LockedLayout::Edges TR = E::LockTop | E::LockRight;
const LockedLayout::Edges TRB = E::LockTop | E::LockRight | E::LockBottom;

// The panels' text sizes are design sizes (pixels on screen), the size their rectangles
// were drawn for. Size 0 keeps the desktop's own size.
QFont systemFont(int size, bool bold = false)
{
    if (size > 0)
        return DesignFont::font(size, bold);
    // This is a copy of the application font, so setting bold here changes nothing for other
    // widgets.
    QFont font = QApplication::font();
    font.setBold(bold);
    return font;
}

// The three input masks of the nutrition fields: up to five digits, up to four digits
// with one decimal, up to three digits. A field reads what it takes as every amount is
// read (NumberFieldValidator), and so do the percentages (NutritionRules): the decimal is
// marked with a point or a comma, whatever the desktop's language, and in the fields
// that take a decimal "1,200" is twelve hundred, as in an amount. A whole-number field
// refuses the comma at once, so "1,5" never stands there as fifteen or as a half.
enum class Mask { None, Whole5, Decimal4_1, Whole3 };

// Makes a new validator at each call and hands it to the parent, which deletes it with itself. A
// null result means the field takes free text, and textField then leaves out both the validator
// and the refusal message. A new mask needs a case here and its sentence in maskRule.
QValidator *maskValidator(Mask mask, QObject *parent)
{
    switch (mask) {
    case Mask::None:
        return nullptr;
    case Mask::Whole5:
        return new NumberFieldValidator(5, 0, false, parent);
    case Mask::Decimal4_1:
        return new NumberFieldValidator(4, 1, true, parent);
    case Mask::Whole3:
        return new NumberFieldValidator(3, 0, false, parent);
    }
    // Reached only by a value outside the enum, since each case above returns.
    return nullptr;
}

// What a field of that mask takes, told when it refuses a key.
QString maskRule(Mask mask)
{
    // textField asks for this text only when maskValidator gave a validator, so the empty string
    // for Mask::None is not shown there. The limits named in the sentences must agree with the
    // numbers passed in maskValidator: 5 and 0, 4 and 1, 3 and 0.
    switch (mask) {
    case Mask::Whole5:
        return QStringLiteral("Type a whole number of up to five digits.");
    case Mask::Decimal4_1:
        return QStringLiteral("Type a number of up to four digits and one decimal, such as 12.5 or 12,5.");
    case Mask::Whole3:
        return QStringLiteral("Type a whole number of up to three digits.");
    case Mask::None:
        break;
    }
    return QString();
}

// One colour is shared by the three adjoining shading bands, so that they read as a single panel.
const QColor kShading(0xC6, 0xCC, 0xDA);

} // namespace

// --- The window -----------------------------------------------------------------------------

void oneRecipeWindow::Layout()
{
    // Nothing in CreateControls can work before these two members are set: the content is the
    // parent of its widgets, and the layout turns design coordinates into places. The layout is
    // told the design size, 790 by 670, because the distances to the right and bottom edges are
    // measured from it.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("oneRecipeWindowContent"));
    m_layout = new LockedLayout(m_content, QSize(kDesignWidth, kDesignHeight));
    // On a screen too small for the panels at the desktop's font they scroll rather
    // than slide over one another.
    auto *scrolling = new ScrollingContent(m_content, this);
    setCentralWidget(scrolling);

    // The backdrop, picture or desktop colours, is set by the open event.
    m_content->setAutoFillBackground(false);

    // The menu bar goes in before the window is sized, because its height is read from menuWidget
    // further down.
    installMenuBar();

    setWindowTitle(QStringLiteral("Untitled"));
    // This call replaces the whole set of flags, so a button missing from the list is missing from
    // the title bar. Qt hides a visible window when its flags change, so the flags belong here,
    // before the window is shown.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    m_content->setMinimumSize(kMinimumWidth, kMinimumHeight);
    scrolling->setMinimumSize(kMinimumWidth, kMinimumHeight);
    m_content->setMaximumSize(32000, 32000);
    // The menu takes its height from the window, not from the panels. With a menu 25 high the
    // window is asked to be 695 high and the content still gets its 670. Without a menu nothing is
    // added.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(kDesignWidth, kDesignHeight + menuHeight);
}

// Files a control in three places: its Qt object name, the map by name and the list by order of
// creation. It takes a QObject and not a QWidget because updateTimer is registered too. A name
// must be used once only: a second insert would replace the first control in the map, while the
// list would hold both.
void oneRecipeWindow::registerControl(const QString &name, QObject *control)
{
    control->setObjectName(name);
    m_controls.insert(name, control);
    m_controlList.append(control);
}

// The hooks are kept by the control's address, and the window becomes its event filter, so both
// steps are needed before eventFilter can call a handler. Give all the handlers of a field in one
// call, because a second call for the same control replaces the first set instead of adding to it.
void oneRecipeWindow::hookField(QWidget *control, FieldHooks hooks)
{
    m_fieldHooks.insert(control, std::move(hooks));
    control->installEventFilter(this);
}

// Works like hookField but for the mouse press alone. The handler returns true to swallow the
// press, which keeps the pop-up from opening. A control should not be in both maps, since
// eventFilter looks in m_fieldHooks first and returns from there.
void oneRecipeWindow::hookPopUpMouseDown(QComboBox *popup, std::function<bool(int, int)> handler)
{
    m_popUpMouseDown.insert(popup, std::move(handler));
    popup->installEventFilter(this);
}

void oneRecipeWindow::CreateControls()
{
    // The helpers below capture by reference and live only as long as this method. What is handed
    // to connect, to the hooks or to the callbacks is called long afterwards, so it captures the
    // window and the control's pointer by value. Keep to that when adding a handler: a reference
    // to a local would dangle as soon as this method returns. The order of creation matters as
    // well, since Qt stacks later siblings above earlier ones.
    QWidget *c = m_content;

    auto place = [this](QWidget *w, int left, int top, int width, int height, LockedLayout::Edges locks) {
        m_layout->add(w, QRect(left, top, width, height), locks);
    };
    // Each of these helpers registers the new control before placing it and returns it, so that
    // the caller can add what is special to that one control.
    auto rectangle = [&](const char *name, int l, int t, int w, int h, LockedLayout::Edges locks) {
        auto *r = new EditorRectangle(c);
        registerControl(QLatin1String(name), r);
        place(r, l, t, w, h, locks);
        return r;
    };
    auto textField = [&](const char *name, int l, int t, int w, int h, LockedLayout::Edges locks,
                         const QString &tip, Mask mask = Mask::None) {
        auto *f = new QLineEdit(c);
        registerControl(QLatin1String(name), f);
        f->setFont(systemFont(12));
        f->setToolTip(tip);
        f->setFocusPolicy(Qt::StrongFocus);
        // The validator and its message come as a pair, and a field with Mask::None gets neither.
        // The field is the validator's parent and so owns it.
        if (QValidator *v = maskValidator(mask, f)) {
            f->setValidator(v);
            // A character the mask refuses is told, not dropped: "1,5" in a field of
            // whole numbers would otherwise read 15.
            RefusedKeyAlert::attach(f, maskRule(mask));
        }
        place(f, l, t, w, h, locks);
        // A paste or a drop brings no control character into the recipe; a line end or
        // a tab in it becomes a blank.
        FieldPasteRule::attach(f, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
        // Return in any field presses the default button while it can be pressed.
        connect(f, &QLineEdit::returnPressed, this, [this] {
            // The button is looked up at the moment Return is pressed, because the first fields
            // are made before the button exists. Going through click runs the same connected
            // action as the mouse does. In a field with a validator, Qt sends returnPressed only
            // when the input is acceptable, so Return on a half-typed value does not get here.
            if (QPushButton *add = addIngredientButton(); add && add->isEnabled())
                add->click();
        });
        return f;
    };
    auto textArea = [&](const char *name, int l, int t, int w, int h, LockedLayout::Edges locks,
                        const QString &tip) {
        auto *a = new QPlainTextEdit(c);
        registerControl(QLatin1String(name), a);
        a->setFont(systemFont(12));
        a->setToolTip(tip);
        // Tab moves on to the next control instead of being typed into the text. A tab character
        // can still come in by a paste, whose rule below keeps it.
        a->setTabChangesFocus(true);
        a->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lines wrap at the width of the area, so there is nothing to scroll to sideways and the
        // horizontal bar can stay off.
        a->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        a->setFocusPolicy(Qt::StrongFocus);
        place(a, l, t, w, h, locks);
        // A paste or a drop keeps its lines and tabs and brings no other control character.
        // The notes, the instructions and the other nutrients are the cook's own text: the
        // marks and isolates of writing direction that shape a line of mixed directions
        // stay, so what is cut and pasted back comes back as written.
        FieldPasteRule::attach(a, FieldPasteRule::plainText(ControlCharacters::Keep::LinesAndTabs,
                                                            ControlCharacters::Marks::Kept));
        return a;
    };
    auto popUp = [&](const char *name, int l, int t, int w, int h, LockedLayout::Edges locks, const QString &tip,
                     int fontSize) {
        auto *p = new QComboBox(c);
        registerControl(QLatin1String(name), p);
        // A size of 0 gives the desktop's own font, which dailyCaloriePopup asks for; the course
        // pop-ups use 12.
        p->setFont(systemFont(fontSize));
        p->setToolTip(tip);
        // Choosing from a pop-up leaves the keyboard focus where it was.
        p->setFocusPolicy(Qt::TabFocus);
        place(p, l, t, w, h, locks);
        return p;
    };
    auto pushButton = [&](const char *name, int l, int t, int w, int h, LockedLayout::Edges locks,
                          const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, c);
        registerControl(QLatin1String(name), b);
        b->setFont(systemFont(12));
        b->setToolTip(tip);
        // Return is handled by the fields themselves (see textField), so no button becomes the
        // default merely by having the focus.
        b->setAutoDefault(false);
        // Clicking a button leaves the keyboard focus in the field being edited.
        b->setFocusPolicy(Qt::TabFocus);
        place(b, l, t, w, h, locks);
        return b;
    };
    auto bevelButton = [&](const char *name, int l, int t, int w, int h, LockedLayout::Edges locks,
                           const QString &caption, const QString &tip, const QPixmap &icon, int iconSide) {
        auto *b = new QPushButton(c);
        registerControl(QLatin1String(name), b);
        // Callers without a picture pass an empty QPixmap and a side of 0. The button then shows
        // its caption alone, and iconSide is not used.
        if (!icon.isNull()) {
            b->setIcon(QIcon(icon));
            // The picture is fitted into a square of iconSide and keeps its proportions: one of 48
            // by 32 with a side of 24 is shown at 24 by 16.
            b->setIconSize(icon.size().scaled(iconSide, iconSide, Qt::KeepAspectRatio));
        }
        b->setText(caption);
        b->setFont(systemFont(12));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        // These buttons are worked with the mouse and take no focus at all, neither by click nor
        // by Tab, which is why applyTabOrder does not list them.
        b->setFocusPolicy(Qt::NoFocus);
        place(b, l, t, w, h, locks);
        return b;
    };
    auto label = [&](const char *name, int l, int t, int w, int h, LockedLayout::Edges locks, const QString &text,
                     int fontSize = 12, bool bold = false, Qt::Alignment align = Qt::AlignLeft) {
        // The text and the font must be set before the width is worked out, since the measure is
        // taken with the label's own font. A "Cook Time" that measures 75 in its width of 70 is
        // placed 77 wide. Captions aligned to the right or the centre, taller than 20 or holding a
        // line break keep the width given. The measure is taken once, so text set afterwards does
        // not widen a label.
        auto *lab = new QLabel(c);
        registerControl(QLatin1String(name), lab);
        lab->setTextFormat(Qt::PlainText);
        lab->setText(text);
        lab->setFont(systemFont(fontSize, bold));
        lab->setAlignment(align | Qt::AlignVCenter);
        lab->setTextInteractionFlags(Qt::NoTextInteraction);
        lab->setFocusPolicy(Qt::NoFocus);
        // The rectangles of the captions reach over the edges of their fields (the
        // vitamins' grid, the rows of the nutrition panel, the recipe panel's left
        // column): a caption lets every click through to what lies below it, or the
        // click would be lost and the typing after it go to the field that had the focus.
        lab->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Our type may run wider than the one the panel was drawn for: a one-line caption
        // that would be cut grows to the right into the free space after it.
        if ((align & Qt::AlignHorizontal_Mask) == Qt::AlignLeft && h <= 20 && !text.contains(QLatin1Char('\n')))
            w = std::max(w, lab->fontMetrics().horizontalAdvance(text) + 2);
        place(lab, l, t, w, h, locks);
        return lab;
    };
    auto canvas = [&](const char *name, int l, int t, int w, int h, LockedLayout::Edges locks, const QString &tip) {
        auto *cv = new EditorCanvas(c);
        registerControl(QLatin1String(name), cv);
        cv->setToolTip(tip);
        place(cv, l, t, w, h, locks);
        return cv;
    };

    // The hooks of a single-line field, each handler given its own field.
    auto lineHooks = [this](QLineEdit *f, void (oneRecipeWindow::*got)(QLineEdit *),
                            void (oneRecipeWindow::*lost)(QLineEdit *), void (oneRecipeWindow::*enter)(QLineEdit *),
                            bool (oneRecipeWindow::*key)(QLineEdit *, const QString &) = nullptr) {
        // The handlers arrive as pointers to methods of the window and are wrapped so that
        // eventFilter can call them without knowing the field. Each wrapper passes its own field
        // along.
        FieldHooks hooks;
        hooks.gotFocus = [this, f, got] { (this->*got)(f); };
        hooks.lostFocus = [this, f, lost] { (this->*lost)(f); };
        hooks.mouseEnter = [this, f, enter] { (this->*enter)(f); };
        // The key handler is optional. Left empty, it makes eventFilter pass every key of this
        // field straight on.
        if (key)
            hooks.keyDown = [this, f, key](const QString &k) { return (this->*key)(f, k); };
        hookField(f, std::move(hooks));
    };
    auto areaHooks = [this](QPlainTextEdit *a, void (oneRecipeWindow::*got)(QPlainTextEdit *),
                            void (oneRecipeWindow::*lost)(QPlainTextEdit *),
                            void (oneRecipeWindow::*enter)(QPlainTextEdit *),
                            bool (oneRecipeWindow::*key)(QPlainTextEdit *, const QString &) = nullptr) {
        // The same wrapping as in lineHooks, for the areas of several lines. It is written out
        // again because the handlers take a different type of control.
        FieldHooks hooks;
        hooks.gotFocus = [this, a, got] { (this->*got)(a); };
        hooks.lostFocus = [this, a, lost] { (this->*lost)(a); };
        hooks.mouseEnter = [this, a, enter] { (this->*enter)(a); };
        if (key)
            hooks.keyDown = [this, a, key](const QString &k) { return (this->*key)(a, k); };
        hookField(a, std::move(hooks));
    };
    auto lineChange = [this](QLineEdit *f, void (oneRecipeWindow::*handler)(QLineEdit *)) {
        // Qt sends textChanged when code sets the text as well as when the user types. A handler
        // connected here therefore also runs when the program fills the field, and has to allow
        // for that.
        connect(f, &QLineEdit::textChanged, this, [this, f, handler] { (this->*handler)(f); });
    };
    auto areaChange = [this](QPlainTextEdit *a, void (oneRecipeWindow::*handler)(QPlainTextEdit *)) {
        // As with the single-line fields, this signal also comes when the program replaces the
        // text.
        connect(a, &QPlainTextEdit::textChanged, this, [this, a, handler] { (this->*handler)(a); });
    };
    auto action = [this](QPushButton *b, void (oneRecipeWindow::*handler)(QPushButton *)) {
        // The signal's checked flag is dropped and the handler gets the button instead. It also
        // runs for a click made by code, as the Return handler in textField does.
        connect(b, &QPushButton::clicked, this, [this, b, handler] { (this->*handler)(b); });
    };

    // 1-3: the shading bands behind the nutrition panel.
    for (auto [name, left, width] : {std::tuple{"nutritionShading3", 753, 37}, std::tuple{"nutritionShading2", 689, 64},
                                     std::tuple{"nutritionShading1", 615, 74}}) {
        // The bands come first so that all controls made later lie above them. They join without a
        // gap: 615 plus 74 is 689, plus 64 is 753, plus 37 is 790, the right edge of the design.
        // Being locked to top, right and bottom, they follow the right edge together and grow with
        // the height.
        EditorRectangle *band = rectangle(name, left, 0, width, 670, TRB);
        band->setFillColor(kShading);
        band->setBorder(0, Qt::black);
    }

    // 4: the refresh of an open viewer.
    auto *timer = new QTimer(this);
    // The timer is registered like a control so that its getter finds it, but it has no place in
    // the layout. It belongs to the window and stops with it.
    registerControl(QStringLiteral("updateTimer"), timer);
    timer->setInterval(kRefreshMilliseconds);
    timer->setSingleShot(false);
    connect(timer, &QTimer::timeout, this, [this, timer] { updateTimer_Action(timer); });
    // Ticks are delivered by the event loop, the first about two seconds from now, and they repeat
    // until the timer is stopped.
    timer->start();

    // 5-20: the recipe panel's fields and buttons.
    QLineEdit *title = textField("titleField", 115, 15, 352, 21, LTR, QStringLiteral("Enter the title of the recipe."));
    // The hooks are given directly, in the order of FieldHooks: focus gained, focus lost, pointer
    // entered, key pressed. The empty last entry means that this field has no key handler.
    hookField(title, {[this, title] { titleField_GotFocus(title); }, [this, title] { titleField_LostFocus(title); },
                      [this, title] { titleField_MouseEnter(title); }, {}});
    lineChange(title, &oneRecipeWindow::titleField_TextChange);

    const QString courseTip = QStringLiteral("Meal course. Click to assign a course to this recipe.");
    QComboBox *course1 = popUp("coursePopUp1", 115, 48, 125, 20, LT, courseTip, 12);
    // Qt sends currentIndexChanged for changes made by code too, and when the first item goes into
    // an empty pop-up, because the index then moves from -1 to 0. The course pop-ups are still
    // empty here, so filling them later runs these handlers.
    connect(course1, &QComboBox::currentIndexChanged, this, [this, course1] { coursePopUp1_Change(course1); });
    // The handler's result decides whether the pop-up sees the press at all; see eventFilter.
    hookPopUpMouseDown(course1, [this, course1](int x, int y) { return coursePopUp1_MouseDown(course1, x, y); });
    QComboBox *course2 = popUp("coursePopUp2", 248, 48, 125, 20, LT, courseTip, 12);
    connect(course2, &QComboBox::currentIndexChanged, this, [this, course2] { coursePopUp2_Change(course2); });
    hookPopUpMouseDown(course2, [this, course2](int x, int y) { return coursePopUp2_MouseDown(course2, x, y); });
    QComboBox *course3 = popUp("coursePopUp3", 381, 48, 125, 20, LT, courseTip, 12);
    connect(course3, &QComboBox::currentIndexChanged, this, [this, course3] { coursePopUp3_Change(course3); });
    hookPopUpMouseDown(course3, [this, course3](int x, int y) { return coursePopUp3_MouseDown(course3, x, y); });

    action(pushButton("editCourseButton", 516, 48, 80, 20, LT, QStringLiteral("Courses..."),
                      QStringLiteral("Click to add or remove meal courses in the course menus.")),
           &oneRecipeWindow::editCourseButton_Action);

    QLineEdit *cook = textField("cookTimeEntry", 115, 81, 80, 21, LT,
                                QStringLiteral("Enter the time required to prepare the recipe."));
    lineHooks(cook, &oneRecipeWindow::cookTimeEntry_GotFocus, &oneRecipeWindow::cookTimeEntry_LostFocus,
              &oneRecipeWindow::cookTimeEntry_MouseEnter);
    lineChange(cook, &oneRecipeWindow::cookTimeEntry_TextChange);

    QLineEdit *prepTime = textField("prepTimeEntry", 265, 81, 80, 21, LT,
                                    QStringLiteral("Enter the time required to prepare the recipe."));
    lineHooks(prepTime, &oneRecipeWindow::prepTimeEntry_GotFocus, &oneRecipeWindow::prepTimeEntry_LostFocus,
              &oneRecipeWindow::prepTimeEntry_MouseEnter);
    lineChange(prepTime, &oneRecipeWindow::prepTimeEntry_TextChange);

    // This field gets no mask, because it takes a range such as "4-6" and the masks know only
    // single numbers. Its limits are set in the lines below instead: a key handler, a rule for
    // pastes and a validator of its own.
    QLineEdit *serves = textField("servesEntry", 396, 81, 45, 21, LT,
                                  QStringLiteral("Enter the number of servings produced by the recipe."));
    lineHooks(serves, &oneRecipeWindow::servesEntry_GotFocus, &oneRecipeWindow::servesEntry_LostFocus,
              &oneRecipeWindow::servesEntry_MouseEnter, &oneRecipeWindow::servesEntry_KeyDown);
    lineChange(serves, &oneRecipeWindow::servesEntry_TextChange);
    FieldPasteRule::attach(serves, &RecipeFieldRules::servesTakesPaste);
    // A range left half-typed ("4-") keeps its number once the field is left.
    serves->setValidator(new ServesValidator(serves));
    // Its keys are told by its own rule (servesEntry_KeyDown); a paste it refuses shows
    // the same rule.
    RefusedKeyAlert::attach(serves, RecipeFieldRules::kServesRule);

    QLineEdit *source = textField("sourceEntry", 115, 114, 312, 21, LTR, QStringLiteral("Enter the source of the recipe."));
    lineHooks(source, &oneRecipeWindow::sourceEntry_GotFocus, &oneRecipeWindow::sourceEntry_LostFocus,
              &oneRecipeWindow::sourceEntry_MouseEnter, &oneRecipeWindow::sourceEntry_KeyDown);
    lineChange(source, &oneRecipeWindow::sourceEntry_TextChange);

    QPlainTextEdit *notes = textArea("notesEntry", 115, 147, 312, 83, LTR,
                                     QStringLiteral("Enter any notes applicable to the recipe."));
    areaHooks(notes, &oneRecipeWindow::notesEntry_GotFocus, &oneRecipeWindow::notesEntry_LostFocus,
              &oneRecipeWindow::notesEntry_MouseEnter);
    areaChange(notes, &oneRecipeWindow::notesEntry_TextChange);

    QLineEdit *amount = textField("amountEntry", 115, 249, 139, 21, LT,
                                  QStringLiteral("Enter the quantity of an ingredient."));
    lineHooks(amount, &oneRecipeWindow::amountEntry_GotFocus, &oneRecipeWindow::amountEntry_LostFocus,
              &oneRecipeWindow::amountEntry_MouseEnter, &oneRecipeWindow::amountEntry_KeyDown);
    lineChange(amount, &oneRecipeWindow::amountEntry_TextChange);

    QLineEdit *ingredient = textField("ingredientEntry", 266, 249, 161, 21, LT,
                                      QStringLiteral("Enter the ingredient name."));
    lineHooks(ingredient, &oneRecipeWindow::ingredientEntry_GotFocus, &oneRecipeWindow::ingredientEntry_LostFocus,
              &oneRecipeWindow::ingredientEntry_MouseEnter, &oneRecipeWindow::ingredientEntry_KeyDown);
    lineChange(ingredient, &oneRecipeWindow::ingredientEntry_TextChange);

    QLineEdit *prep = textField("prepEntry", 439, 249, 100, 21, LT,
                                QStringLiteral("Enter how the ingredient is to be prepared (e.g., chopped)."));
    lineHooks(prep, &oneRecipeWindow::prepEntry_GotFocus, &oneRecipeWindow::prepEntry_LostFocus,
              &oneRecipeWindow::prepEntry_MouseEnter, &oneRecipeWindow::prepEntry_KeyDown);
    lineChange(prep, &oneRecipeWindow::prepEntry_TextChange);

    QPushButton *add = pushButton("addIngredientButton", 551, 250, 45, 20, LT, QStringLiteral("Add"),
                                  QStringLiteral("Click to add the ingredient entered in the fields at left to the recipe."));
    // Nothing has been entered yet. While the button is disabled, Return in a field does nothing
    // either, since the handler in textField checks for it.
    add->setEnabled(false);
    // Qt presses a default button on Return only in dialogs, and this is a main window. Here the
    // setting serves the button's look, and the connection in textField does the pressing.
    add->setDefault(true);
    action(add, &oneRecipeWindow::addIngredientButton_Action);

    // The one control locked on all four edges: it takes up the room when the window grows in both
    // directions. Its bottom edge, 445 plus 205, is 650, the same as that of doneButton (630 plus
    // 20), and both keep 20 units to the bottom of the design.
    QPlainTextEdit *instructions = textArea("instructionField", 115, 445, 481, 205, LTRB,
                                            QStringLiteral("Enter the cooking instructions for this recipe."));
    areaHooks(instructions, &oneRecipeWindow::instructionField_GotFocus, &oneRecipeWindow::instructionField_LostFocus,
              &oneRecipeWindow::instructionField_MouseEnter, &oneRecipeWindow::instructionField_KeyDown);
    areaChange(instructions, &oneRecipeWindow::instructionField_TextChange);

    action(pushButton("doneButton", 19, 630, 83, 20, LB, QStringLiteral("Done"),
                      QStringLiteral("Click to save the recipe and close this window.")),
           &oneRecipeWindow::doneButton_Action);

    // 21-37: the nutrition panel's pop-up and fields.
    QComboBox *daily = popUp("dailyCaloriePopup", 689, 33, 81, 20, TR, QString(), 0);
    // The items go in before the connection is made, so that filling the pop-up and choosing the
    // first entry do not run dailyCaloriePopup_Change. Keep that order if entries are added.
    daily->addItems({QStringLiteral("2000"), QStringLiteral("2500")});
    daily->setCurrentIndex(0);
    connect(daily, &QComboBox::currentIndexChanged, this, [this, daily] { dailyCaloriePopup_Change(daily); });

// Makes one nutrition field with its hooks and its change handler, all from the one name. For
// caloriesEntry the name becomes the registered string and also leads to caloriesEntry_GotFocus,
// _LostFocus, _MouseEnter and _TextChange, so those four methods must exist under exactly these
// names. The tip has to be a string literal, because it goes into QStringLiteral. The braces keep
// each f to itself.
#define CV_NUTRITION_FIELD(field, l, t, w, tip, mask)                                                     \
    {                                                                                                     \
        QLineEdit *f = textField(#field, l, t, w, 21, TR, QStringLiteral(tip), mask);                     \
        lineHooks(f, &oneRecipeWindow::field##_GotFocus, &oneRecipeWindow::field##_LostFocus,             \
                  &oneRecipeWindow::field##_MouseEnter);                                                  \
        lineChange(f, &oneRecipeWindow::field##_TextChange);                                              \
    }
    // The serving size is free text, such as "1 cup", and so has no mask. The other fields take
    // numbers, and their masks do the checking that a key handler would otherwise do.
    CV_NUTRITION_FIELD(servingSizeEntry, 633, 74, 130, "Enter the size of each serving of this dish.", Mask::None)
    CV_NUTRITION_FIELD(caloriesEntry, 633, 114, 67, "Enter the number of calories per serving.", Mask::Whole5)
    CV_NUTRITION_FIELD(caloriesFromFatEntry, 633, 154, 67, "Enter the number of calories from fat per serving.",
                       Mask::Whole5)
    CV_NUTRITION_FIELD(totalFatEntry, 633, 194, 67, "Enter the total amount of fat per serving.", Mask::Decimal4_1)
    CV_NUTRITION_FIELD(saturatedFatEntry, 633, 234, 67, "Enter the amount of saturated fat per serving.",
                       Mask::Decimal4_1)
    CV_NUTRITION_FIELD(cholesterolEntry, 633, 273, 67, "Enter the amount of cholesterol per serving.",
                       Mask::Decimal4_1)
    CV_NUTRITION_FIELD(sodiumEntry, 633, 313, 67, "Enter the amount of sodium per serving.", Mask::Decimal4_1)
    CV_NUTRITION_FIELD(totalCarbsEntry, 633, 353, 67, "Enter the total amount of carbohydrate per serving.",
                       Mask::Decimal4_1)
    CV_NUTRITION_FIELD(dietaryFiberEntry, 633, 393, 67, "Enter the amount of dietary fiber per serving.",
                       Mask::Decimal4_1)
    CV_NUTRITION_FIELD(sugarsEntry, 633, 433, 67, "Enter the amount of sugars per serving.", Mask::Decimal4_1)
    CV_NUTRITION_FIELD(proteinEntry, 633, 474, 67, "Enter the amount of protein per serving.", Mask::Decimal4_1)
    CV_NUTRITION_FIELD(vitaminAEntry, 674, 502, 32, "Enter the amount of vitamin A per serving.", Mask::Whole3)
    CV_NUTRITION_FIELD(vitaminCEntry, 738, 502, 32, "Enter the amount of vitamin C per serving.", Mask::Whole3)
    CV_NUTRITION_FIELD(calciumEntry, 674, 527, 32, "Enter the amount of calcium per serving.", Mask::Whole3)
    CV_NUTRITION_FIELD(ironEntry, 738, 527, 32, "Enter the amount of iron per serving.", Mask::Whole3)
#undef CV_NUTRITION_FIELD

    QPlainTextEdit *other = textArea("otherEntry", 633, 568, 137, 82, TRB,
                                     QStringLiteral("Enter any additional nutritional information desired."));
    areaHooks(other, &oneRecipeWindow::otherEntry_GotFocus, &oneRecipeWindow::otherEntry_LostFocus,
              &oneRecipeWindow::otherEntry_MouseEnter);
    areaChange(other, &oneRecipeWindow::otherEntry_TextChange);

    // 38-54: the ingredient list, its buttons and the recipe panel's labels.
    auto *list = new EditorListBox(c);
    // The list is made without a helper because it is the only one of its kind, so registering,
    // font, tip and placing are written out here.
    registerControl(QStringLiteral("ingredientBox"), list);
    list->setFont(systemFont(12));
    list->setToolTip(QStringLiteral("The list of ingredients for this recipe."));
    // A list is not named by a caption beside it: it is named itself.
    list->setAccessibleName(QStringLiteral("Ingredients"));
    list->setFocusPolicy(Qt::StrongFocus);
    place(list, 115, 295, 481, 110, LTR);
    // These callbacks are plain members and not signals: each holds one handler, and assigning
    // another replaces it. Those that return a value pass the handler's answer back to the list,
    // so the return must not be dropped when one is changed.
    list->onDoubleClick = [this, list] { ingredientBox_DoubleClick(list); };
    list->onGotFocus = [this, list] { ingredientBox_GotFocus(list); };
    list->onCellClick = [this, list](int row, int column, int x, int y) {
        return ingredientBox_CellClick(list, row, column, x, y);
    };
    list->onDragReorderRows = [this, list](int position, int parent) {
        return ingredientBox_DragReorderRows(list, position, parent);
    };
    list->onChange = [this, list] { ingredientBox_Change(list); };
    list->onConstructContextualMenu = [this, list](QMenu &menu, int x, int y) {
        return ingredientBox_ConstructContextualMenu(list, menu, x, y);
    };
    list->onContextualMenuAction = [this, list](QAction *item) { return ingredientBox_ContextualMenuAction(list, item); };

    action(bevelButton("editMeasureButton", 558, 12, 38, 28, TR, QString(),
                       QStringLiteral("Click to show or hide the measurement conversion window."),
                       PictureResources::MeasuringCup(), 24),
           &oneRecipeWindow::editMeasureButton_Action);
    // The button shows a picture and no caption, so without this name a screen reader would have
    // no text for it.
    control<QWidget>("editMeasureButton")->setAccessibleName(AppServices::conversionButtonName);

    label("Label1", 19, 16, 100, 20, LT, QStringLiteral("Title"));
    label("Label2", 19, 49, 100, 20, LT, QStringLiteral("Course"));
    label("Label3", 19, 82, 70, 20, LT, QStringLiteral("Cook Time"));
    label("Label4", 351, 82, 44, 20, LT, QStringLiteral("Serves"));
    label("Label5", 19, 115, 47, 20, LT, QStringLiteral("Source"));
    label("Label6", 19, 148, 100, 20, LT, QStringLiteral("Notes"));
    label("Label7", 19, 250, 100, 20, LT, QStringLiteral("Ingredients"));
    // These three captions stand under their fields, not beside them. Each has the left edge and
    // width of its field, here 115 and 139 as for amountEntry, so that centring the text centres
    // it on the field.
    label("Label8", 115, 268, 139, 16, LT, QStringLiteral("Amount"), 12, false, Qt::AlignHCenter);
    label("Label9", 266, 268, 161, 16, LT, QStringLiteral("Ingredient"), 12, false, Qt::AlignHCenter);
    label("Label10", 439, 269, 100, 16, LT, QStringLiteral("Preparation"), 12, false, Qt::AlignHCenter);
    label("Label11", 18, 445, 100, 20, LT, QStringLiteral("Instructions"));
    QLabel *caution = label("cautionMsg", 18, 466, 84, 65, LT,
                            QStringLiteral("(note-not all of the ingredients are mentioned in the instructions)"), 10);
    // The note is taller than 20, so the label helper left its width at 84, and the text has to
    // wrap to fit.
    caution->setWordWrap(true);
    // The label helper centres text vertically. This replaces that, so that the note starts at the
    // top of its rectangle.
    caution->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note starts out hidden but keeps its place in the layout.
    caution->hide();

    QPushButton *remove = bevelButton("removeIngredientButton", 117, 411, 151, 22, LT, QStringLiteral("Remove Ingredient"),
                                      QStringLiteral("Click to remove the selected ingredient from the recipe."),
                                      PictureResources::DeleteIcon(), 16);
    // The list is still empty, so there is no ingredient to remove yet.
    remove->setEnabled(false);
    action(remove, &oneRecipeWindow::removeIngredientButton_Action);
    action(bevelButton("dividerLabelButton", 272, 411, 140, 22, LT, QStringLiteral("Add Divider Label..."),
                       QStringLiteral("Click to add a line of text, or label, to the ingredient list."), QPixmap(), 0),
           &oneRecipeWindow::dividerLabelButton_Action);
    action(bevelButton("addRecipeIngredientButton", 416, 411, 180, 22, LT, QStringLiteral("Add Recipe as Ingredient..."),
                       QStringLiteral("Click to add another recipe as an ingredient for this recipe. For example, "
                                      "an icing recipe can be considered an ingredient in a cake recipe."),
                       QPixmap(), 0),
           &oneRecipeWindow::addRecipeIngredientButton_Action);

    // 55-86: the nutrition panel's captions, headings and percent labels, the dividing
    // line, and the prep-time label of the recipe panel among them.
    const Qt::Alignment right = Qt::AlignRight;
    // The nutrition captions stand above their fields. Label13 starts at 55 and its field at 74,
    // so the caption's 20 units reach one unit into the field. That overlap is harmless only
    // because captions let clicks through. If a field is moved, its caption must be moved by the
    // same amount.
    label("Label13", 633, 55, 120, 20, TR, QStringLiteral("Serving Size"));
    label("Label27", 665, 98, 105, 20, TR, QStringLiteral("Per Serving"), 9, true, right);
    label("Label31", 633, 9, 150, 20, TR, QStringLiteral("Nutrition Facts"), 0);
    label("Label32", 633, 97, 120, 20, TR, QStringLiteral("Calories"));
    label("Label33", 633, 137, 120, 20, TR, QStringLiteral("Calories from Fat"));
    label("Label34", 633, 177, 120, 20, TR, QStringLiteral("Total Fat (g)"));
    label("Label35", 633, 217, 120, 20, TR, QStringLiteral("Saturated Fat (g)"));
    label("Label36", 633, 256, 130, 20, TR, QStringLiteral("Cholesterol (mg)"));
    label("sodiumText", 633, 296, 130, 20, TR, QStringLiteral("Sodium (mg)"));
    label("totalCarbsText", 633, 336, 130, 20, TR, QStringLiteral("Total Carbohydrate (g)"));
    label("dietaryFiberText", 633, 376, 130, 20, TR, QStringLiteral("Dietary Fiber (g)"));
    label("sugarsText", 633, 416, 130, 20, TR, QStringLiteral("Sugars (g)"));
    label("Label41", 633, 457, 120, 20, TR, QStringLiteral("Protein (g)"));
    label("vitaminAText", 633, 504, 45, 20, TR, QStringLiteral("Vit A"), 9);
    label("calciumText", 633, 529, 45, 20, TR, QStringLiteral("Calcium"), 9);
    // The line stands at 614, directly left of the first shading band at 615, and runs from 14 to
    // 650. It has the same locked edges as the bands, so the two stay together when the window
    // changes size.
    EditorRectangle *line = rectangle("dividingLine", 614, 14, 1, 636, TRB);
    line->setFillColor(Qt::white);
    line->setBorder(1, Qt::black);
    label("vitaminCText", 712, 503, 45, 20, TR, QStringLiteral("Vit C"), 9);
    label("ironText", 711, 529, 45, 20, TR, QStringLiteral("Iron"), 9);
    // The percent labels start empty and get their text later. They are aligned to the right and
    // end at 770 (712 plus 58), the same edge as the pop-up above them (689 plus 81), so that
    // numbers of different lengths line up.
    label("totalFatPercent", 712, 194, 58, 20, TR, QString(), 0, false, right);
    label("saturatedFatPercent", 712, 234, 58, 20, TR, QString(), 0, false, right);
    label("proteinPercent", 712, 274, 58, 20, TR, QString(), 0, false, right);
    label("cholesterolPercent", 712, 273, 58, 20, TR, QString(), 0, false, right);
    label("sodiumPercent", 712, 313, 58, 20, TR, QString(), 0, false, right);
    label("totalCarbsPercent", 712, 353, 58, 20, TR, QString(), 0, false, right);
    label("fiberPercent", 712, 393, 58, 20, TR, QString(), 0, false, right);
    label("sugarPercent", 712, 433, 58, 20, TR, QString(), 0, false, right);
    label("Label28", 638, 36, 62, 20, TR, QStringLiteral("Daily Cal"), 9, true);
    // Two lines of 9-unit text are 22 high: the heading stands a unit higher and lower
    // than the 20 of a one-line caption, in the free space above the percent column.
    QLabel *percentHead = label("Label46", 689, 171, 81, 22, TR, QStringLiteral("% Daily\nValue"), 9, true, right);
    // The only line break is the one written in the text. With wrapping on, a wide font could
    // break it into three lines, and 22 units hold two.
    percentHead->setWordWrap(false);
    label("caloriesPercent", 712, 114, 58, 20, TR, QString(), 0, false, right);
    label("Label42", 633, 550, 120, 20, TR, QStringLiteral("Other"));
    label("Label14", 201, 82, 62, 20, LT, QStringLiteral("Prep Time"));
    label("Label47", 689, 482, 81, 20, TR, QStringLiteral("%"), 9, true, right);

    // 87-88: the rating and the photo. The stars keep to the measuring cup at the right:
    // the title field beside them widens with the window and must not run under them.
    AccessibleRating::installFactory();
    // The title ends at 467 and the stars begin at 480. Both follow the right edge, so the gap of
    // 13 stays the same at any width. The stars end at 547, before the measuring cup at 558.
    EditorCanvas *rating = canvas("ratingCanvas", 480, 19, 67, 13, TR,
                                  QStringLiteral("Click and drag the mouse to rate this recipe."));
    // A screen reader reads the stars as a slider and its rating in words, and may set
    // one as the keys do. Set before anything asks for the canvas's interface, which Qt
    // keeps once made.
    rating->shownRating = [this] { return localRecipe ? localRecipe->getRating() : qint64(0); };
    // The rating is not kept in the canvas: shownRating reads it from localRecipe at each call,
    // and gives 0 while there is no recipe. A value chosen through a screen reader comes back here
    // and goes to setRatingFromCanvas.
    rating->onRatingChosen = [this, rating](qint64 chosen) { setRatingFromCanvas(rating, chosen); };
    rating->onPaint = [this, rating](QPainter &g) { ratingCanvas_Paint(rating, g); };
    // The press returns the handler's answer to the canvas, while the drag returns nothing.
    rating->onMouseDown = [this, rating](const QPoint &p) { return ratingCanvas_MouseDown(rating, p.x(), p.y()); };
    rating->onMouseDrag = [this, rating](const QPoint &p) { ratingCanvas_MouseDrag(rating, p.x(), p.y()); };
    rating->onKeyDown = [this, rating](int key) { return ratingCanvas_KeyDown(rating, key); };
    // Reached by Tab (a click leaves the keys in the field being edited): the stars have
    // no menu item, so the keys rate here or not at all.
    rating->setFocusPolicy(Qt::TabFocus);
    rating->setAccessibleName(QStringLiteral("Rating"));

    // The photo is locked to the right edge like the stars and ends at 596, in line with the list
    // and the instructions. It has no tip and is not part of the tab order.
    EditorCanvas *photo = canvas("recipePhotoCanvas", 446, 80, 150, 150, TR, QString());
    photo->setAccessibleName(QStringLiteral("Photo"));
    photo->onDropObject = [this, photo](const QMimeData *data, Qt::DropAction dropAction) {
        recipePhotoCanvas_DropObject(photo, data, int(dropAction));
    };
    photo->onPaint = [this, photo](QPainter &g) { recipePhotoCanvas_Paint(photo, g); };
    photo->onMouseDown = [this, photo](const QPoint &p) { return recipePhotoCanvas_MouseDown(photo, p.x(), p.y()); };
    photo->onConstructContextualMenu = [this, photo](QMenu &menu, const QPoint &p) {
        return recipePhotoCanvas_ConstructContextualMenu(photo, menu, p.x(), p.y());
    };
    photo->onContextualMenuAction = [this, photo](QAction *item) {
        return recipePhotoCanvas_ContextualMenuAction(photo, item);
    };
    // The photo's opening handler is called by hand, once the canvas is registered and its
    // callbacks are in place.
    recipePhotoCanvas_Open(photo);

    // Each field is known by the caption beside it: a screen reader names the field by
    // its label.
    const QList<QPair<const char *, const char *>> captions = {
        {"Label1", "titleField"},           {"Label3", "cookTimeEntry"},
        {"Label14", "prepTimeEntry"},       {"Label4", "servesEntry"},
        {"Label5", "sourceEntry"},          {"Label6", "notesEntry"},
        {"Label8", "amountEntry"},          {"Label9", "ingredientEntry"},
        {"Label10", "prepEntry"},           {"Label11", "instructionField"},
        {"Label13", "servingSizeEntry"},    {"Label32", "caloriesEntry"},
        {"Label33", "caloriesFromFatEntry"}, {"Label34", "totalFatEntry"},
        {"Label35", "saturatedFatEntry"},   {"Label36", "cholesterolEntry"},
        {"sodiumText", "sodiumEntry"},      {"totalCarbsText", "totalCarbsEntry"},
        {"dietaryFiberText", "dietaryFiberEntry"}, {"sugarsText", "sugarsEntry"},
        {"Label41", "proteinEntry"},        {"vitaminAText", "vitaminAEntry"},
        {"vitaminCText", "vitaminCEntry"},  {"calciumText", "calciumEntry"},
        {"ironText", "ironEntry"},          {"Label42", "otherEntry"},
        {"Label28", "dailyCaloriePopup"}};
    // This runs after all the captions and fields are made, because both ends of a pair must
    // exist. With a buddy set, Qt reads an ampersand in a label's text as the mark of a shortcut
    // key, so a caption in this list should not contain a plain one.
    for (const auto &[caption, field] : captions)
        control<QLabel>(caption)->setBuddy(control<QWidget>(field));
    // One caption, "Course", stands before the three course pop-ups: it labels the first.
    // Qt names a pop-up on Linux by the course it shows, so a screen reader takes what it
    // is for from its label alone: the second and third have labels of their own, which
    // only a screen reader meets. They are shown, for a screen reader passes over a
    // hidden label, but take no room on screen.
    control<QLabel>("Label2")->setBuddy(control<QWidget>("coursePopUp1"));
    for (const char *course : {"coursePopUp2", "coursePopUp3"}) {
        QWidget *popUp = control<QWidget>(course);
        // The digit is taken from the name itself: in "coursePopUp2" the character at index 11 is
        // "2", which gives "Course 2". This holds only for names of that form with a single digit
        // at the end.
        auto *caption = new QLabel(QStringLiteral("Course %1").arg(QChar(course[11])), popUp->parentWidget());
        // These two labels are not passed to registerControl, so they do not count among the
        // window's controls and have no getter.
        caption->setObjectName(QLatin1String(course) + QStringLiteral("Label"));
        caption->setTextFormat(Qt::PlainText);
        caption->setBuddy(popUp);
        // The place is set by hand and not through m_layout. With a size of 0 by 0 the label draws
        // nothing and takes no clicks.
        caption->setGeometry(QRect(popUp->pos(), QSize(0, 0)));
    }

    // Has to come last, since it looks up controls from all the sections above.
    applyTabOrder();
}

// Chains the controls pair by pair, from first to last, so that each one is put behind a neighbour
// already in its place. The order is not that of creation: ingredientBox and ratingCanvas come at
// the end. A new control that takes the focus must be entered here, or it keeps the place Qt gave
// it when it was made. Tab passes over addIngredientButton while it is disabled.
void oneRecipeWindow::applyTabOrder()
{
    // The controls that take the focus, by their place in the focus order.
    const QList<const char *> order = {
        "titleField", "coursePopUp1", "coursePopUp2", "coursePopUp3", "editCourseButton", "cookTimeEntry",
        "prepTimeEntry", "servesEntry", "sourceEntry", "notesEntry", "amountEntry", "ingredientEntry", "prepEntry",
        "addIngredientButton", "instructionField", "doneButton", "dailyCaloriePopup", "servingSizeEntry",
        "caloriesEntry", "caloriesFromFatEntry", "totalFatEntry", "saturatedFatEntry", "cholesterolEntry",
        "sodiumEntry", "totalCarbsEntry", "dietaryFiberEntry", "sugarsEntry", "proteinEntry", "vitaminAEntry",
        "vitaminCEntry", "calciumEntry", "ironEntry", "otherEntry", "ingredientBox", "ratingCanvas"};
    // Starts at 1 because each step joins an entry to the one before it; the 35 names give 34
    // pairs.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(control<QWidget>(order.at(i - 1)), control<QWidget>(order.at(i)));
}

void oneRecipeWindow::AddMenuHandlers(oneRecipeWindow *window)
{
    // Each menu command is bound by a string, which the compiler does not check, so a misspelt
    // name would go unnoticed in the build. The handlers keep a bare pointer to the window they
    // are bound on, and each passes its method's result back.
    window->bindMenuHandler(QStringLiteral("EditUndo"), [window] { return window->_EditUndo_Action(); });
    window->bindMenuHandler(QStringLiteral("EditRedo"), [window] { return window->_EditRedo_Action(); });
    window->bindMenuHandler(QStringLiteral("EditSetasMainIngredient"),
                            [window] { return window->_EditSetasMainIngredient_Action(); });
    window->bindMenuHandler(QStringLiteral("RecipesEditIngredientNotes"),
                            [window] { return window->_RecipesEditIngredientNotes_Action(); });
    window->bindMenuHandler(QStringLiteral("RecipesAddaPhoto"), [window] { return window->_RecipesAddaPhoto_Action(); });
    window->bindMenuHandler(QStringLiteral("RecipesRemovePhoto"),
                            [window] { return window->_RecipesRemovePhoto_Action(); });
    window->bindMenuHandler(QStringLiteral("RecipesReducePhotoSize"),
                            [window] { return window->_RecipesReducePhotoSize_Action(); });
}

// --- Routing the text controls' focus, pointer and key events ---------------------------------

QString oneRecipeWindow::keyString(const QKeyEvent *event)
{
    // Turns a key press into the text the key handlers compare with. Keys that move or delete
    // often have no text of their own in Qt, so they get a fixed control character: the left arrow
    // arrives as character 28. Tab and Shift+Tab both give 9, and Return and the keypad's Enter
    // both give 13, so a handler cannot tell those pairs apart.
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(13));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Home:
        return QString(QChar(1));
    case Qt::Key_End:
        return QString(QChar(4));
    case Qt::Key_Escape:
        return QString(QChar(27));
    default:
        // An ordinary key gives what it types, so "a" arrives as "a". A modifier pressed alone
        // gives an empty string, which eventFilter does not pass on.
        return event->text();
    }
}

// Sees the events of the hooked controls before the controls do. Returning true ends the event
// there; otherwise it goes on to the base class and then to the control. Here only a key handler
// or a pop-up's press handler can stop an event, while focus and pointer handlers merely watch.
bool oneRecipeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (const auto hooks = m_fieldHooks.constFind(watched); hooks != m_fieldHooks.constEnd()) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // Leaving the window or opening a menu is no change of the field in focus.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Switching to another program and back with the cursor in titleField therefore runs
            // neither titleField_LostFocus nor titleField_GotFocus. The field itself still gets
            // the event, since the break leads to the base class call below.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                break;
            // The handler runs before the field has dealt with the event. A lost-focus handler
            // thus sees the text as it was typed, before Qt lets the validator complete a
            // half-typed value.
            const auto &handler = event->type() == QEvent::FocusIn ? hooks->gotFocus : hooks->lostFocus;
            if (handler)
                handler();
            break;
        }
        case QEvent::Enter:
            if (hooks->mouseEnter)
                hooks->mouseEnter();
            break;
        case QEvent::KeyPress:
            if (hooks->keyDown) {
                const QString key = keyString(static_cast<QKeyEvent *>(event));
                // The handler is asked before the character goes in, so the field still holds its
                // old text. When it returns true, the key never reaches the field, which is how a
                // handler refuses a character.
                if (!key.isEmpty() && hooks->keyDown(key))
                    return true;
            }
            break;
        default:
            break;
        }
        // A hooked field is finished here; the pop-up map below is not searched for it.
        return QMainWindow::eventFilter(watched, event);
    }
    if (const auto handler = m_popUpMouseDown.constFind(watched); handler != m_popUpMouseDown.constEnd()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The position is relative to the pop-up's own top left corner. Any mouse button
            // counts, and opening the list with the keyboard does not come through here.
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            if ((*handler)(p.x(), p.y()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Control getters -------------------------------------------------------------------------

#define CV_GETTER(type, name)                                                                    \
    type *oneRecipeWindow::name() const                                                          \
    {                                                                                            \
        return control<type>(#name);                                                             \
    }
// Each line defines one getter, whose name is also the string it looks up. The name must be
// exactly the one given to registerControl, and the type must be the class that CreateControls
// made; the compiler checks neither against the registration. The lookup is made at each call, so
// getters are of use only once CreateControls has made the control. A new control needs its
// creation there, a line here and a declaration in the class, and possibly an entry in the
// captions and the tab order.
CV_GETTER(EditorRectangle, nutritionShading3)
CV_GETTER(EditorRectangle, nutritionShading2)
CV_GETTER(EditorRectangle, nutritionShading1)
CV_GETTER(QTimer, updateTimer)
CV_GETTER(QLineEdit, titleField)
CV_GETTER(QComboBox, coursePopUp1)
CV_GETTER(QComboBox, coursePopUp2)
CV_GETTER(QComboBox, coursePopUp3)
CV_GETTER(QPushButton, editCourseButton)
CV_GETTER(QLineEdit, cookTimeEntry)
CV_GETTER(QLineEdit, prepTimeEntry)
CV_GETTER(QLineEdit, servesEntry)
CV_GETTER(QLineEdit, sourceEntry)
CV_GETTER(QPlainTextEdit, notesEntry)
CV_GETTER(QLineEdit, amountEntry)
CV_GETTER(QLineEdit, ingredientEntry)
CV_GETTER(QLineEdit, prepEntry)
CV_GETTER(QPushButton, addIngredientButton)
CV_GETTER(QPlainTextEdit, instructionField)
CV_GETTER(QPushButton, doneButton)
CV_GETTER(QComboBox, dailyCaloriePopup)
CV_GETTER(QLineEdit, servingSizeEntry)
CV_GETTER(QLineEdit, caloriesEntry)
CV_GETTER(QLineEdit, caloriesFromFatEntry)
CV_GETTER(QLineEdit, totalFatEntry)
CV_GETTER(QLineEdit, saturatedFatEntry)
CV_GETTER(QLineEdit, cholesterolEntry)
CV_GETTER(QLineEdit, sodiumEntry)
CV_GETTER(QLineEdit, totalCarbsEntry)
CV_GETTER(QLineEdit, dietaryFiberEntry)
CV_GETTER(QLineEdit, sugarsEntry)
CV_GETTER(QLineEdit, proteinEntry)
CV_GETTER(QLineEdit, vitaminAEntry)
CV_GETTER(QLineEdit, vitaminCEntry)
CV_GETTER(QLineEdit, calciumEntry)
CV_GETTER(QLineEdit, ironEntry)
CV_GETTER(QPlainTextEdit, otherEntry)
CV_GETTER(EditorListBox, ingredientBox)
CV_GETTER(QPushButton, editMeasureButton)
CV_GETTER(QLabel, Label1)
CV_GETTER(QLabel, Label2)
CV_GETTER(QLabel, Label3)
CV_GETTER(QLabel, Label4)
CV_GETTER(QLabel, Label5)
CV_GETTER(QLabel, Label6)
CV_GETTER(QLabel, Label7)
CV_GETTER(QLabel, Label8)
CV_GETTER(QLabel, Label9)
CV_GETTER(QLabel, Label10)
CV_GETTER(QLabel, Label11)
CV_GETTER(QLabel, cautionMsg)
CV_GETTER(QPushButton, removeIngredientButton)
CV_GETTER(QPushButton, dividerLabelButton)
CV_GETTER(QPushButton, addRecipeIngredientButton)
CV_GETTER(QLabel, Label13)
CV_GETTER(QLabel, Label27)
CV_GETTER(QLabel, Label31)
CV_GETTER(QLabel, Label32)
CV_GETTER(QLabel, Label33)
CV_GETTER(QLabel, Label34)
CV_GETTER(QLabel, Label35)
CV_GETTER(QLabel, Label36)
CV_GETTER(QLabel, sodiumText)
CV_GETTER(QLabel, totalCarbsText)
CV_GETTER(QLabel, dietaryFiberText)
CV_GETTER(QLabel, sugarsText)
CV_GETTER(QLabel, Label41)
CV_GETTER(QLabel, vitaminAText)
CV_GETTER(QLabel, calciumText)
CV_GETTER(EditorRectangle, dividingLine)
CV_GETTER(QLabel, vitaminCText)
CV_GETTER(QLabel, ironText)
CV_GETTER(QLabel, totalFatPercent)
CV_GETTER(QLabel, saturatedFatPercent)
CV_GETTER(QLabel, proteinPercent)
CV_GETTER(QLabel, cholesterolPercent)
CV_GETTER(QLabel, sodiumPercent)
CV_GETTER(QLabel, totalCarbsPercent)
CV_GETTER(QLabel, fiberPercent)
CV_GETTER(QLabel, sugarPercent)
CV_GETTER(QLabel, Label28)
CV_GETTER(QLabel, Label46)
CV_GETTER(QLabel, caloriesPercent)
CV_GETTER(QLabel, Label42)
CV_GETTER(QLabel, Label14)
CV_GETTER(QLabel, Label47)
CV_GETTER(EditorCanvas, ratingCanvas)
CV_GETTER(EditorCanvas, recipePhotoCanvas)
#undef CV_GETTER
