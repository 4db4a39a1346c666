/*
 * Lets the user edit the search settings kept in globals and start a search with them.
 * sharedInstance builds the dialog, and Event_Open then copies the globals into its controls. The
 * settings travel back by two routes: the include boxes write theirs at each change, while the
 * text, the all-at-once choice and the restart of the search are written only by storeSearch,
 * which the Find and Don't Find buttons call. Closing by the title bar therefore keeps changed
 * include boxes but drops a changed text. Each way out ends in closeEvent, which unregisters the
 * dialog and may bring the main window back.
 */
#include "findWindow.h"

#include "SearchCommands.h"
#include "SearchMenuStates.h"

#include "platform/preferencesClass.h"
#include "commands/StandardEditAction.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "platform/DesignFont.h"
#include "platform/FieldPasteRule.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kWidth = 340;
constexpr int kHeight = 300;
// The group box's place in the window: its boxes are given in window coordinates.
const QPoint kGroupOrigin(74, 80);

// Every control's text is 12 design units high.
template <class Control>
Control *designed(Control *control, const char *name, const QString &tip = {})
{
    // The control comes back with its own type, so creating, naming and storing it fit in one
    // expression. An empty tip leaves the tool tip unset.
    control->setObjectName(QString::fromLatin1(name));
    DesignFont::apply(control, 12);
    if (!tip.isEmpty())
        control->setToolTip(tip);
    return control;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip, const QRect &r)
{
    auto *b = designed(new QPushButton(caption, parent), name, tip);
    // A focused button takes Return itself; elsewhere Return means Find.
    b->setAutoDefault(true);
    b->setGeometry(r);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, const QString &tip, const QRect &r)
{
    auto *box = designed(new QCheckBox(caption, parent), name, tip);
    // Only a starting value, which Event_Open replaces. It is set before CreateControls connects
    // toggled; with the connection already made, building the dialog would write to the stored
    // settings.
    box->setChecked(true);
    box->setGeometry(r);
    return box;
}

} // namespace

findWindow *findWindow::sharedInstance()
{
    // An open dialog is returned as it stands: Event_Open runs only for a new one, so text already
    // typed is not overwritten by the stored search.
    if (auto *open = WindowRegistry::instance().instanceOf<findWindow>())
        return open;
    auto *window = new findWindow;
    ScreenUtils::centreOnScreenOfFrontWindow(window);
    window->Event_Open();
    return window;
}

findWindow::findWindow()
    : QWidget(nullptr)
    , CommandWindow(this, WindowKind::Document, QStringLiteral("findWindow"))
{
    // Closing also deletes the dialog, so a pointer from sharedInstance must not be kept beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    // Close and minimise only: the dialog has one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
    // Must come before Event_Open, which fills the controls created here.
    CreateControls();

    // While the dialog is in front the Edit items edit the search text, wherever the
    // focus stands in the dialog.
    for (const char *item : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        // Each handler keeps its own copy of the name, since the loop variable is gone by the time
        // the menu item is chosen.
        const QString name = QString::fromLatin1(item);
        bindMenuHandler(name, [this, name] {
            StandardEditAction::perform(name, m_searchField);
            return true;
        });
    }
}

findWindow::~findWindow() = default;

void findWindow::CreateControls()
{
    m_searchField = designed(new QLineEdit(this), "searchField", QStringLiteral("Enter the text you want to locate."));
    m_searchField->setGeometry(74, 14, 246, 22);
    // What is searched for is what a recipe's text can hold: a paste or a drop brings no
    // control character, and a line end or a tab becomes a blank.
    FieldPasteRule::attach(m_searchField, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));

    m_findAll = checkBox(this, "findAllCheckBox", QStringLiteral("Show All Results at Once"),
                         QStringLiteral("Check to display all recipes containing the search text in a single "
                                        "window, uncheck to locate recipes one at a time."),
                         QRect(90, 48, 230, 20));

    m_findButton = button(this, "findButton", QStringLiteral("Find"),
                          QStringLiteral("Click to locate recipes containing the entered text."),
                          QRect(246, 260, 69, 20));
    // This is a plain QWidget, not a QDialog, so being the default does not bring Return here from
    // other controls; keyPressEvent does that.
    m_findButton->setDefault(true);
    connect(m_findButton, &QPushButton::clicked, this, [this] { findButton_Action(); });

    m_dontFind = button(this, "dontFind", QStringLiteral("Don't Find"),
                        QStringLiteral("Click to close this window without performing the search."),
                        QRect(20, 260, 105, 20));
    connect(m_dontFind, &QPushButton::clicked, this, [this] { dontFind_Action(); });

    m_label1 = designed(new QLabel(QStringLiteral("Find:"), this), "Label1");
    m_label1->setTextFormat(Qt::PlainText);
    m_label1->setTextInteractionFlags(Qt::NoTextInteraction);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label1->setGeometry(20, 14, 42, 20);
    // The caption names the field, for a screen reader too.
    m_label1->setBuddy(m_searchField);

    m_group = designed(new QGroupBox(QStringLiteral("Include in search:"), this), "GroupBox1");
    m_group->setGeometry(QRect(kGroupOrigin, QSize(241, 162)));
    // Turns window coordinates into the group's own, because a child is placed relative to its
    // parent. The Title box at (90, 110) less the origin (74, 80) lands at (16, 30) inside the
    // group.
    const auto inGroup = [](int left, int top, int width) {
        return QRect(QPoint(left, top) - kGroupOrigin, QSize(width, 20));
    };

    m_title = checkBox(m_group, "IncludeTitleBox", QStringLiteral("Title"),
                       QStringLiteral("Check to search recipe titles for the entered text, uncheck to omit the titles."),
                       inGroup(90, 110, 100));
    m_source = checkBox(
        m_group, "IncludeSourceBox", QStringLiteral("Source"),
        QStringLiteral("Check to search recipe sources for the entered text, uncheck to omit the sources."),
        inGroup(90, 142, 100));
    m_notes = checkBox(m_group, "IncludeNotesBox", QStringLiteral("Notes"),
                       QStringLiteral("Check to search recipe notes for the entered text, uncheck to omit the notes."),
                       inGroup(90, 174, 100));
    m_ingredients = checkBox(
        m_group, "IncludeIngrBox", QStringLiteral("Ingredients"),
        QStringLiteral("Check to search recipe ingredients for the entered text, uncheck to omit the ingredients."),
        inGroup(202, 110, 100));
    m_instructions = checkBox(
        m_group, "IncludeInstBox", QStringLiteral("Instructions"),
        QStringLiteral("Check to search recipe instructions for the entered text, uncheck to omit the instructions."),
        inGroup(202, 142, 100));
    m_nutrition = checkBox(m_group, "IncludeNutrBox", QStringLiteral("Nutrition"),
                           QStringLiteral("Check to search recipe nutrition values for the entered text, uncheck "
                                          "to omit the nutrition values."),
                           inGroup(202, 174, 100));

    // Each box writes its setting whenever its value changes, by a click or in code, so
    // the settings follow the boxes however the dialog is closed.
    const QList<bool *> settings = {&globals::searchTitles,      &globals::searchSources,
                                    &globals::searchNotes,       &globals::searchIngredients,
                                    &globals::searchInstructions, &globals::searchNutrition};
    // Paired with the settings above by index, so both lists must keep the same order; swapping
    // two entries in one of them would make a box write another box's setting.
    const QList<QCheckBox *> boxes = includeBoxes();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // The pointer is copied into the lambda and leads to a global, so it does not depend on
        // this function's local lists.
        bool *setting = settings.at(i);
        connect(boxes.at(i), &QCheckBox::toggled, this, [setting](bool on) { *setting = on; });
    }

    m_chooseNone = button(m_group, "chooseNoneButton", QStringLiteral("Choose None"),
                          QStringLiteral("Click to uncheck all the 'include in search' options."),
                          QRect(QPoint(90, 210) - kGroupOrigin, QSize(100, 20)));
    // Undoes what button() set, so that Return on this button is not turned into a click by
    // autoDefault and can travel up to keyPressEvent, where it means Find.
    m_chooseNone->setAutoDefault(false);
    connect(m_chooseNone, &QPushButton::clicked, this, [this] { chooseNoneButton_Action(); });
    m_chooseAll = button(m_group, "chooseAllButton", QStringLiteral("Choose All"),
                         QStringLiteral("Click to check all the 'include in search' options."),
                         QRect(QPoint(199, 210) - kGroupOrigin, QSize(100, 20)));
    m_chooseAll->setAutoDefault(false);
    connect(m_chooseAll, &QPushButton::clicked, this, [this] { chooseAllButton_Action(); });

    // Each call links one pair, so a new control has to be spliced into the chain. The order runs
    // from the text to the action buttons, then down the left column of boxes, down the right one,
    // and on to the two choose buttons.
    setTabOrder(m_searchField, m_findAll);
    setTabOrder(m_findAll, m_findButton);
    setTabOrder(m_findButton, m_dontFind);
    setTabOrder(m_dontFind, m_title);
    setTabOrder(m_title, m_source);
    setTabOrder(m_source, m_notes);
    setTabOrder(m_notes, m_ingredients);
    setTabOrder(m_ingredients, m_instructions);
    setTabOrder(m_instructions, m_nutrition);
    setTabOrder(m_nutrition, m_chooseNone);
    setTabOrder(m_chooseNone, m_chooseAll);
    m_searchField->setFocus();
}

QList<QCheckBox *> findWindow::includeBoxes() const
{
    // CreateControls and Event_Open match this order by index with their lists of settings; change
    // all three together.
    return {m_title, m_source, m_notes, m_ingredients, m_instructions, m_nutrition};
}

// --- Handlers --------------------------------------------------------------------------

void findWindow::Event_Open()
{
    // The preference is read once, here: changing it later leaves the open dialog as it is.
    WindowBackdrop::show(this, !globals::thePreferences || globals::thePreferences->useWindowColor);
    // Unlike the include boxes, this one has no toggled connection, so a change to it reaches
    // globals only through storeSearch.
    m_findAll->setChecked(globals::searchAllAtOnce);
    const QList<bool> settings = {globals::searchTitles,      globals::searchSources,
                                  globals::searchNotes,       globals::searchIngredients,
                                  globals::searchInstructions, globals::searchNutrition};
    const QList<QCheckBox *> boxes = includeBoxes();
    // A box whose value changes here fires toggled and writes that same value back to its own
    // setting. With searchNotes false, the Notes box goes from its initial checked state to
    // unchecked and stores false again.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(settings.at(i));
    // The stored text wholly selected, so typing replaces it.
    m_searchField->setText(globals::searchString);
    m_searchField->selectAll();
}

void findWindow::storeSearch()
{
    globals::searchString = m_searchField->text();
    // Puts the position before slot 0, so the next findAgain starts at the beginning of the book,
    // even when the text is unchanged.
    globals::lastSearchedRecipe = -1;
    globals::searchAllAtOnce = m_findAll->isChecked();
}

void findWindow::findButton_Action()
{
    // With an empty field nothing is stored, so the previous text, position and all-at-once choice
    // stay in force, and the dialog just closes. The text is not trimmed: a single blank counts as
    // text.
    if (!m_searchField->text().isEmpty()) {
        // Has to come first, because findAgain reads its input from globals and not from the
        // dialog.
        storeSearch();
        // The search runs while the dialog is still open; its window comes in front.
        SearchCommands::findAgain();
    }
    close();
}

void findWindow::dontFind_Action()
{
    // Stores even an empty text, without searching. A later Find Again uses these values and
    // starts from the first recipe.
    storeSearch();
    close();
}

void findWindow::chooseNoneButton_Action()
{
    // Each box that really changes fires toggled, so its setting is cleared at once and stays so
    // even if the dialog is then closed without Find.
    for (QCheckBox *box : includeBoxes())
        box->setChecked(false);
}

void findWindow::chooseAllButton_Action()
{
    for (QCheckBox *box : includeBoxes())
        box->setChecked(true);
}

void findWindow::Event_EnableMenuItems()
{
    // Resolved anew on each call, so rows with a condition such as Room follow the state of the
    // moment.
    theMenuBar::instance().applyEnabledStates(
        MainMenuStates::resolve(SearchMenuStates::findWindowTable(), MainMenuStates::current(0)));
}

// --- Qt events ---------------------------------------------------------------------------

void findWindow::keyPressEvent(QKeyEvent *event)
{
    // Shift and the keypad flag are not in the mask, so Shift+Return and the keypad's Enter also
    // count as plain keys. With Ctrl, Alt or Meta held the key goes on to QWidget.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Goes through the button, so key and mouse share one path. The dialog closes during
            // the click, but its deletion is deferred until control returns to the event loop, so
            // returning through this method is sound.
            m_findButton->click();
            return;
        case Qt::Key_Escape:
            m_dontFind->click();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void findWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Gone for the shared instance at once; the next Find makes a new dialog.
    WindowRegistry::instance().unregisterWindow(this);
    QWidget::closeEvent(event);
    // Called after a search started by Find has opened its window, which then keeps the main
    // window from coming forward. The dialog passes itself because Qt hides it only after this
    // event has been accepted.
    SearchCommands::showMainWindowWhenNoneLeft(this);
}
