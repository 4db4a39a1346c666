/*
 * Shows a list of recipes and passes the selected ones on to editors, copying and e-mail. A filler
 * gets the one window from sharedInstance() and calls showRecipes(), which replaces the rows.
 * Selection changes in the list switch the Open button, and that button's state in turn decides
 * whether Return opens anything. Keys reach the window rather than the list and feed the
 * type-ahead. The bounds live in AppBook: Event_Open() reads them, a recorder writes them back,
 * and closing drops the window from the registry before it is deleted.
 */
#include "searchResultsWindow.h"

#include "SearchCommands.h"
#include "SearchMenuStates.h"

#include "platform/AppServices.h"
#include "book/AppBook.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/ApplicationCommands.h"
#include "commands/EditCommands.h"
#include "commands/RecipeCommands.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "platform/DesignFont.h"
#include "platform/LockedLayout.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowBoundsRecorder.h"
#include "platform/WindowRegistry.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/RecipeRowDelegate.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace {

// The rectangles in CreateControls() are positions in this 450 by 428 frame. The list, for
// example, ends at 21 + 409 = 430, leaving 20 to the right edge, and the buttons end at 388 + 20 =
// 408, leaving 20 below.
constexpr int kDesignWidth = 450;
constexpr int kDesignHeight = 428;
constexpr int kMinimumExtent = 200;
constexpr int kMaximumExtent = 32000;

// These captions are also the keys by which recipesField_ContextualMenuAction() recognises the
// chosen item, so menu and handler must go on sharing the same constants.
const QString kEditRecipe = QStringLiteral("Edit Recipe");
const QString kViewRecipe = QStringLiteral("View Recipe");
const QString kCopyRecipe = QStringLiteral("Copy Recipe");
const QString kCopyIngredients = QStringLiteral("Copy Ingredients");
const QString kEMailRecipe = QStringLiteral("e-Mail Recipe");

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    DesignFont::apply(b, 12);
    // A focused button takes Return itself; elsewhere Return means Open.
    b->setAutoDefault(true);
    return b;
}

} // namespace

// The order matters for a new window: centring comes first so that the saved bounds can override
// it, and both come before show(). The pointer is good only until the window closes, since closing
// deletes it; fetch it again rather than keep it.
searchResultsWindow *searchResultsWindow::sharedInstance()
{
    if (auto *open = WindowRegistry::instance().instanceOf<searchResultsWindow>())
        return open;
    auto *window = new searchResultsWindow;
    // First placed in the middle of the screen of the window in front; the saved bounds,
    // when there are any, then take over.
    ScreenUtils::centreOnScreenOfFrontWindow(window);
    window->Event_Open();
    window->show();
    WindowRegistry::instance().bringToFront(window);
    return window;
}

searchResultsWindow::searchResultsWindow()
    : QMainWindow(nullptr)
    , CommandWindow(this, WindowKind::Document, QStringLiteral("searchResultsWindow"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    installMenuBar();
    WindowRegistry::setLogicalTitle(this, QStringLiteral("Search Results"));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("searchResultsContent"));
    setCentralWidget(central);
    m_layout = new LockedLayout(central, QSize(kDesignWidth, kDesignHeight));

    setMinimumContentSize(QSize(kMinimumExtent, kMinimumExtent));
    setMaximumSize(kMaximumExtent, kMaximumExtent);
    // The menu bar takes its height from the window, so it is added here to leave the content the
    // full design height. It has to be installed before this line.
    resize(kDesignWidth, kDesignHeight + menuBarHeight());
    CreateControls();

    // Writes into the static fields of AppBook that Event_Open() reads, so a later window opens
    // where this one stood. With no book loaded the bounds are still kept, but there is nothing to
    // mark as changed.
    m_bounds = new WindowBoundsRecorder(this, [](const QRect &bounds) {
        AppBook::searchResultsTop = bounds.top();
        AppBook::searchResultsLeft = bounds.left();
        AppBook::searchResultsHeight = bounds.height();
        AppBook::searchResultsWidth = bounds.width();
        if (globals::theRecipes)
            globals::theRecipes->hasBeenChanged();
    });

    bindMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    bindMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

searchResultsWindow::~searchResultsWindow() = default;

void searchResultsWindow::CreateControls()
{
    QWidget *c = centralWidget();
    using E = LockedLayout;

    m_recipesField = new RecipeListBox(c);
    m_recipesField->setObjectName(QStringLiteral("recipesField"));
    m_recipesField->setAccessibleName(QStringLiteral("Recipes Found"));
    DesignFont::apply(m_recipesField, 12);
    m_recipesField->setToolTip(QStringLiteral("Shows the list of recipes that match the search criteria entered."));
    // A selected result is painted in the colours of every other row.
    m_recipesField->rowDelegate()->keepsColoursWhenSelected = true;
    // Letters, digits and Return come to the window: the type-ahead and Open.
    m_recipesField->setKeysGoToWindow(true);
    // Locked on all four sides, the list takes up the growth of the window, while each button
    // keeps its distance to its own corner. In a window 100 wider the list is 509 wide and Open
    // starts at 461.
    m_layout->add(m_recipesField, QRect(21, 14, 409, 362), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);
    connect(m_recipesField, &RecipeListBox::rowDoubleClicked, this, [this] { recipesField_DoubleClick(); });
    connect(m_recipesField, &RecipeListBox::rowSelectionChanged, this, [this] { recipesField_Change(); });
    m_recipesField->onConstructContextualMenu = [this](QMenu &m) { recipesField_ConstructContextualMenu(m); };
    m_recipesField->onContextualMenuAction = [this](const QString &t) { recipesField_ContextualMenuAction(t); };

    m_openButton = button(c, "openButton", QStringLiteral("Open"));
    m_openButton->setDefault(true);
    // Nothing is selected yet; recipesField_Change() enables it with the first selected row.
    m_openButton->setEnabled(false);
    m_layout->add(m_openButton, QRect(361, 388, 69, 20), E::LockRight | E::LockBottom);
    connect(m_openButton, &QPushButton::clicked, this, [this] { openButton_Action(); });

    m_closeButton = button(c, "PushButton2", QStringLiteral("Close"));
    m_layout->add(m_closeButton, QRect(21, 388, 69, 20), E::LockLeft | E::LockBottom);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

    setTabOrder(m_recipesField, m_openButton);
    setTabOrder(m_openButton, m_closeButton);
    // The focus starts in the list so that type-ahead works without a click first.
    m_recipesField->setFocus();
}

void searchResultsWindow::showRecipes(const QString &title, const std::shared_ptr<const recipeList> &book,
                                      const std::vector<qint32> &listed, bool detailMode, bool pictures)
{
    WindowRegistry::setLogicalTitle(this, title);
    WindowRegistry::instance().bringToFront(this);
    m_recipesField->fillWithSlots(book, listed, detailMode, pictures);
    m_recipesField->setScrollPosition(0);
    // Called directly so that Open matches the new rows whether or not filling the list reports a
    // change of selection.
    recipesField_Change();
}

bool searchResultsWindow::resizeWindowNeeded() const
{
    return m_bounds->isOpening();
}

void searchResultsWindow::finishOpening()
{
    m_bounds->finishOpening();
}

QStringList searchResultsWindow::selectedRecipeTitles()
{
    return m_recipesField->selectedTitles();
}

// --- Handlers ------------------------------------------------------------------------------

void searchResultsWindow::recipesField_DoubleClick()
{
    // Through the editor hand-over: one editor per recipe, brought forward when open.
    for (const QString &title : selectedRecipeTitles())
        RecipeCommands::openEditor(title);
    // Cleared once, after the last title, and also when no row was selected and the loop did
    // nothing.
    globals::theRecipeToEdit.clear();
}

void searchResultsWindow::openButton_Action()
{
    recipesField_DoubleClick();
}

void searchResultsWindow::PushButton2_Action()
{
    close();
}

void searchResultsWindow::recipesField_Change()
{
    // This also governs the keyboard: keyPressEvent() asks the button, not the list, whether
    // Return may open.
    m_openButton->setEnabled(m_recipesField->selectedRowCount() > 0);
}

// An item added here needs a branch in recipesField_ContextualMenuAction() as well; without one,
// choosing it does nothing.
bool searchResultsWindow::recipesField_ConstructContextualMenu(QMenu &menu)
{
    menu.addAction(kEditRecipe);
    menu.addAction(kViewRecipe);
    menu.addSeparator();
    menu.addAction(kCopyRecipe);
    menu.addAction(kCopyIngredients);
    menu.addAction(kEMailRecipe);
    return true;
}

// No titles are passed along: the commands are started without arguments. An unknown text is
// reported as handled too.
bool searchResultsWindow::recipesField_ContextualMenuAction(const QString &itemText)
{
    using Op = ApplicationCommands::Operation;
    if (same(itemText, kEditRecipe))
        RecipeCommands::doEditRecipe();
    else if (same(itemText, kViewRecipe))
        RecipeCommands::doViewRecipe();
    else if (same(itemText, kCopyRecipe))
        ApplicationCommands::runOperation(Op::doCopyRecipeAsText);
    else if (same(itemText, kCopyIngredients))
        ApplicationCommands::runOperation(Op::doCopyIngredientsAsText);
    else if (same(itemText, kEMailRecipe))
        ApplicationCommands::runOperation(Op::doEMailRecipe);
    return true;
}

bool searchResultsWindow::Event_KeyDown(const QString &key)
{
    // m_typeAhead carries the state from one key to the next, so it must be the same object for
    // each call.
    m_recipesField->typeAhead(m_typeAhead, key);
    return false;
}

void searchResultsWindow::Event_Open()
{
    // The preference is read once, here.
    WindowBackdrop::show(centralWidget(), !globals::thePreferences || globals::thePreferences->useWindowColor);
    // The order is top, left, height, width, not Qt's x, y, width, height.
    AppServices::setWindowSize(AppBook::searchResultsTop, AppBook::searchResultsLeft, AppBook::searchResultsHeight,
                       AppBook::searchResultsWidth, this);
    // The set-up ends once the window has been shown and has settled on the screen
    // (WindowBoundsRecorder): the window system still places it after it appears.
}

void searchResultsWindow::Event_EnableMenuItems()
{
    // The states are worked out afresh from the number of rows selected at this moment.
    theMenuBar::instance().applyEnabledStates(MainMenuStates::resolve(
        SearchMenuStates::searchResultsTable(), MainMenuStates::current(m_recipesField->selectedRowCount())));
}

bool searchResultsWindow::_EditCopy_Action()
{
    RecipeCommands::doCopyRecipes();
    return true;
}

bool searchResultsWindow::_EditSelectAll_Action()
{
    EditCommands::selectAllRows(m_recipesField);
    return true;
}

// --- Qt events ---------------------------------------------------------------------------------

void searchResultsWindow::keyPressEvent(QKeyEvent *event)
{
    // Shift and the keypad flag are not tested, so capitals and the keypad's Enter get through,
    // while combinations with Control, Alt or Meta go straight to Qt.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The default button: nothing to open while no row is selected.
            if (m_openButton->isEnabled())
                m_openButton->click();
            return;
        case Qt::Key_Escape:
            // Closing deletes the window only later, through the event loop, so it still exists
            // when click() returns.
            m_closeButton->click();
            return;
        default:
            // Keys without text, such as the arrows, arrive here as an empty string. The key then
            // goes on to Qt as well.
            Event_KeyDown(event->text());
            break;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void searchResultsWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Gone for the shared instance at once; the next filler makes a new window, which
    // opens at the bounds written last.
    WindowRegistry::instance().unregisterWindow(this);
    QMainWindow::closeEvent(event);
    // Comes last, when the registry no longer lists this window.
    SearchCommands::showMainWindowWhenNoneLeft(this);
}
