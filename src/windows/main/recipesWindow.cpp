/*
 * Runs the main window: a filtered, searchable recipe list on the left and a painted preview of
 * the one selected recipe on the right, with a divider to drag between them. A change of course or
 * of search words asks AppServices to refill the list. A change of selection ends in
 * recipesField_Change, which sets selectedRecipe, and that title is what the preview, its context
 * menu and its spoken text work from. Painting the preview sets the scroll bar's range, and moving
 * the bar sets scrollPosn and asks for another paint. The constructor's order matters: Layout
 * makes the layout that CreateControls fills, and Event_Open then puts the book's state into those
 * controls. Undo and Redo share one toggle, whose record is tied to the path of the open book.
 */
#include "recipesWindow.h"

#include "CourseEditing.h"
#include "MainCanvas.h"
#include "MainMenuStates.h"
#include "MainWindowGeometry.h"
#include "MainWindowUndo.h"
#include "RecipeListBox.h"
#include "RecipeListCommands.h"
#include "RecipeListControls.h"
#include "RecipeListModel.h"
#include "SearchPreparation.h"
#include "shortcutsWindow.h"

#include "platform/AppServices.h"
#include "book/AppBook.h"
#include "platform/LockedLayout.h"
#include "platform/DesignFont.h"
#include "platform/PainterSurface.h"
#include "platform/PictureResources.h"
#include "platform/PresentationScroll.h"
#include "platform/TickClock.h"
#include "platform/UrlOpener.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowBoundsRecorder.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/RecipeRowChoice.h"
#include "model/recipeClass.h"
#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "windows/main/CourseMenus.h"
#include "model/applicationClipboardClass.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "windows/display/RecipePage.h"
#include "windows/display/ViewerHandOver.h"
#include "text/RecipeText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

using G = MainWindowGeometry;

namespace {

// The preview's context menu adds its last item under this text and later recognises the chosen
// item by the same text, so both places must use this constant.
const QString kClose = QStringLiteral("Close");

// Compares menu texts with letter case ignored, so "close" matches "Close". Two empty texts count
// as the same.
bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The preview of the recipe selected now, drawn from its top. Another page has another
// length: its scroll bar is drawn with it, in one frame.
void showNewPreview(QWidget *preview, QScrollBar *bar)
{
    // Both repaints are asked for outright because setValue(0) sends no signal when the bar
    // already stands at 0, and presentationScrollBar_ValueChanged would then not run.
    preview->update();
    bar->update();
    bar->setValue(0);
}

// The controls stand at fixed places sized for text of 12 design units.
void setDesignFont(QWidget *control, int size = 12)
{
    DesignFont::apply(control, size);
}

// A label of the heading: one line, plain text, not selectable, in the ink of the
// backdrop it stands on (or of the desktop, without one).
QLabel *headingLabel(QWidget *parent, const QString &name, const QString &text, int pixelSize, bool bold,
                     Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFont(DesignFont::font(pixelSize, bold, true, QStringLiteral("Times")));
    // Callers give the horizontal alignment alone; the vertical centring is added here for every
    // heading label.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// Runs `action` on a left press over the watched widget.
class PressFilter : public QObject
{
public:
    // The filter is a child of the widget it watches and is deleted with it, which is why callers
    // make one with `new` and keep no pointer.
    PressFilter(QWidget *watched, std::function<void()> action)
        : QObject(watched)
        , m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returning true ends the press here, so the label does not see it. Other events, and presses
    // of the other mouse buttons, go on to the label as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_action();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

// The text size the preview is laid out and scrolled by. Painting, the opening position and
// scrolling must all use this same value, or the position would not fit the page drawn; without
// preferences it is 12.
qint64 screenPtSize()
{
    return globals::thePreferences ? globals::thePreferences->screenPtSize : 12;
}

// Tells one book from another for the undo record: setUndoAction stores this path and
// forgetUndoOfAnotherBook compares it later. Without preferences the displayed file name takes its
// place.
QString openBookPath()
{
    return globals::thePreferences ? globals::thePreferences->RecipeBookFilename : globals::FileDisplayName;
}

// False both with no book open and with a full one, so updateButtons asks bookIsOpen() again to
// tell the two apart. The open-book test comes first because the count is read through theRecipes.
bool bookHasRoom()
{
    return globals::bookIsOpen() && globals::theRecipes->getNumRecipes() <= globals::theRecipeListSize;
}

} // namespace

// --- The shared instance -------------------------------------------------------------------

recipesWindow *recipesWindow::instance(bool showWhenNew)
{
    // An open window is returned as it is, whatever showWhenNew says: it is neither shown nor
    // brought to the front here. The flag matters for a window made by this call.
    if (auto *open = WindowRegistry::instance().instanceOf<recipesWindow>())
        return open;
    registerSharedInstance();
    auto *window = new recipesWindow;
    if (showWhenNew) {
        window->show();
        WindowRegistry::instance().bringToFront(window);
    }
    return window;
}

// Lets code that knows AppServices but not this class get the window. The factory goes through
// instance(), so it gives the open window when there is one and makes another otherwise.
void recipesWindow::registerSharedInstance()
{
    AppServices::setSharedWindowFactory(AppServices::mainWindowClass,
                                        [] { return static_cast<QWidget *>(instance()); });
}

recipesWindow::recipesWindow(QWidget *parent)
    : QMainWindow(parent)
    , CommandWindow(this, WindowKind::Document)
{
    // An accepted close deletes the window, so a pointer from instance() must not be kept across
    // one. A close that closeEvent ignores leaves the window alive.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    // Each recorded move or resize goes into AppBook, where Event_Open and showEvent read it back,
    // and marks an open book as changed. With no book open the values are still taken over.
    m_bounds = new WindowBoundsRecorder(this, [](const QRect &bounds) {
        AppBook::mainTop = bounds.top();
        AppBook::mainLeft = bounds.left();
        AppBook::mainHeight = bounds.height();
        AppBook::mainWidth = bounds.width();
        if (globals::theRecipes)
            globals::theRecipes->hasBeenChanged();
    });
    CreateControls();
    AddMenuHandlers();
    presentCanvas_Open();
    paneCanvas_Open();
    Event_Open();
}

recipesWindow::~recipesWindow() = default;

// --- Layout and controls ------------------------------------------------------------------------

void recipesWindow::Layout()
{
    // The menu bar has to be in place before its height is read further down.
    installMenuBar();
    setWindowTitle(QStringLiteral("Recipes"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("recipesWindowContent"));
    setCentralWidget(central);
    m_layout = new LockedLayout(central, QSize(G::designWidth, G::designHeight));

    // The menu bar takes its height out of the window, so the smallest and the starting height are
    // raised by it and the content below keeps its full design height. Without a menu bar nothing
    // is added.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(G::minimumWidth, G::minimumHeight + menuHeight);
    setMaximumSize(G::maximumExtent, G::maximumExtent);
    resize(G::designWidth, G::designHeight + menuHeight);
    // A first backdrop, used until Event_Open sets the one the preferences ask for. It needs the
    // central widget made above.
    setBackdrop(true);
}

void recipesWindow::CreateControls()
{
    QWidget *c = centralWidget();
    using E = LockedLayout;

    m_recipesField = new RecipeListBox(c);
    m_recipesField->setObjectName(QStringLiteral("recipesField"));
    setDesignFont(m_recipesField);
    m_recipesField->setToolTip(QStringLiteral("Shows the list of recipes that match the meal course selected."));
    m_recipesField->setAccessibleName(QStringLiteral("Recipes"));
    m_layout->add(m_recipesField, QRect(20, 78, 199, 369), E::LockLeft | E::LockTop | E::LockBottom);
    m_recipesField->setKeysGoToWindow(true);
    // Texts missing after a fill without search words are made while idle, so the first
    // keystroke of a search does not wait for them.
    m_searchPreparation = new SearchPreparation(this);
    // A field holding nothing but blanks counts as empty. The null test is for a reset that comes
    // before the search field is made further down. A reset during a running pass starts that pass
    // again from the first slot, since the book may have changed.
    connect(m_recipesField->recipeModel(), &QAbstractItemModel::modelReset, this, [this] {
        if (m_searchField && m_searchField->text().trimmed().isEmpty())
            m_searchPreparation->start();
    });
    connect(m_recipesField, &RecipeListBox::rowDoubleClicked, this, [this] { recipesField_DoubleClick(); });
    connect(m_recipesField, &RecipeListBox::rowSelectionChanged, this, [this] { recipesField_Change(); });
    // A current row the list took by itself on getting the focus is not one the cook chose, so the
    // search place is told of the difference.
    connect(m_recipesField, &RecipeListBox::currentRowGivenOnFocus, this,
            [this] { m_searchPlace.listMovedByItself(m_recipesField); });
    m_recipesField->onConstructContextualMenu = [this](QMenu &m) { recipesField_ConstructContextualMenu(m); };
    m_recipesField->onContextualMenuAction = [this](const QString &t) { recipesField_ContextualMenuAction(t); };

    // Where the recipes would be listed, the list says when no book is open, and how
    // to get one (updateButtons shows or hides it).
    m_noBookNote = new QLabel(noBookText(), m_recipesField->viewport());
    m_noBookNote->setObjectName(QStringLiteral("noBookNote"));
    m_noBookNote->setTextFormat(Qt::PlainText);
    m_noBookNote->setWordWrap(true);
    m_noBookNote->setAlignment(Qt::AlignCenter);
    // The note covers the list's viewport, so mouse events pass through it to the list beneath.
    m_noBookNote->setAttribute(Qt::WA_TransparentForMouseEvents);
    DesignFont::apply(m_noBookNote, 12);
    {
        // A layout on the viewport keeps the note as wide as the list, less 8 pixels at each side,
        // when the divider moves or the window is resized.
        auto *noteLayout = new QVBoxLayout(m_recipesField->viewport());
        noteLayout->setContentsMargins(8, 8, 8, 8);
        noteLayout->addWidget(m_noBookNote);
    }
    m_noBookNote->setVisible(!globals::bookIsOpen());

    m_newRecipeButton = RecipeListControls::bevelButton(c, QStringLiteral("newRecipeButton"), QStringLiteral("New Recipe"),
                                    PictureResources::NewRecipeIcon(), QStringLiteral("Click to create a new recipe."));
    m_layout->add(m_newRecipeButton, QRect(231, 23, 100, 28));
    connect(m_newRecipeButton, &QPushButton::clicked, this, [this] { newRecipeButton_Action(); });

    m_editRecipeButton = RecipeListControls::bevelButton(c, QStringLiteral("editRecipeButton"), QStringLiteral("Edit Recipe"),
                                     PictureResources::EditRecipeIcon(),
                                     QStringLiteral("Click to edit the selected recipe(s)."));
    // No row is selected yet. From here on updateButtons switches this button and View Recipe
    // together.
    m_editRecipeButton->setEnabled(false);
    m_layout->add(m_editRecipeButton, QRect(338, 23, 100, 28));
    connect(m_editRecipeButton, &QPushButton::clicked, this, [this] { editRecipeButton_Action(); });

    m_viewRecipeButton = RecipeListControls::bevelButton(
        c, QStringLiteral("viewRecipeButton"), QStringLiteral("View Recipe"), PictureResources::ViewRecipeIcon(),
        QStringLiteral("Click to view or scale the number of servings for the selected recipe(s)."));
    m_viewRecipeButton->setEnabled(false);
    m_layout->add(m_viewRecipeButton, QRect(445, 23, 100, 28));
    connect(m_viewRecipeButton, &QPushButton::clicked, this, [this] { viewRecipeButton_Action(); });

    const RecipeListControls::FilterRow filterRow = RecipeListControls::addFilterRow(c, *m_layout);
    m_filterMenu = filterRow.filterMenu;
    m_filterMenu->addItem(QStringLiteral("All Recipes"));
    // With "All Recipes" at row 0 the separator becomes row 1 and the courses start at row 2.
    // filterMenu_Change relies on the separator standing at row 1.
    m_filterMenu->insertSeparator(1);
    m_filterMenu->addItems({QStringLiteral("Appetizers"), QStringLiteral("Beverages"), QStringLiteral("Breads"),
                            QStringLiteral("Desserts"), QStringLiteral("Main Dishes"),
                            QStringLiteral("Marinades/Sauces"), QStringLiteral("Salads"), QStringLiteral("Side Dishes"),
                            QStringLiteral("Soups"), QStringLiteral("Other")});
    m_filterMenu->setCurrentIndex(0);
    // Connected after the rows are in: adding the first item to an empty combo box makes it
    // current and signals that, which would otherwise ask for a refill while the controls are
    // still half made.
    connect(m_filterMenu, &QComboBox::currentIndexChanged, this, [this] { filterMenu_Change(); });
    m_coursesButton = filterRow.coursesButton;
    connect(m_coursesButton, &QPushButton::clicked, this, [this] { coursesButton_Action(); });
    m_label1 = filterRow.label;
    m_searchCanvas = filterRow.searchCanvas;
    m_cancelSearchCanvas = filterRow.cancelSearchCanvas;
    m_cancelSearchCanvas->onMouseDown = [this](const QPoint &) { return cancelSearchCanvas_MouseDown(); };
    m_searchField = filterRow.searchField;
    connect(m_searchField, &QLineEdit::textChanged, this, [this] { theSearchField_TextChange(); });

    m_logoCanvas = new MainCanvas(c);
    m_logoCanvas->setObjectName(QStringLiteral("pelgrithLinkCanvas"));
    m_logoCanvas->setErasesBackground(false);
    m_layout->add(m_logoCanvas, QRect(20, 2, 64, 64));
    m_logoCanvas->setBackdrop(PictureResources::MainWindowLogo());
    m_logoCanvas->onMouseDown = [this](const QPoint &) { return pelgrithLinkCanvas_MouseDown(); };

    m_pelgrithText = headingLabel(c, QStringLiteral("pelgrithText"), QStringLiteral("by Pelgrith"), 10, false,
                                  Qt::AlignHCenter);
    m_layout->add(m_pelgrithText, QRect(88, 38, 104, 20));
    // A press on any of the three heading labels does the same as a press on the logo.
    new PressFilter(m_pelgrithText, [this] { pelgrithLinkCanvas_MouseDown(); });

    m_cardovelleText = headingLabel(c, QStringLiteral("cardovelleText"), QStringLiteral("Cardovelle"), 18, true,
                                    Qt::AlignHCenter);
    m_layout->add(m_cardovelleText, QRect(88, 23, 104, 20));
    new PressFilter(m_cardovelleText, [this] { pelgrithLinkCanvas_MouseDown(); });

    m_theText = headingLabel(c, QStringLiteral("theText"), QStringLiteral("the"), 10, false, Qt::AlignLeft);
    m_layout->add(m_theText, QRect(96, 9, 36, 20));
    new PressFilter(m_theText, [this] { pelgrithLinkCanvas_MouseDown(); });

    m_presentCanvas = new MainCanvas(c);
    m_presentCanvas->setObjectName(QStringLiteral("presentCanvas"));
    m_presentCanvas->setErasesBackground(false);
    WindowBackdrop::setPage(m_presentCanvas);
    // Locked left and right, the preview takes up all the extra width while the list keeps its
    // own: in a window 100 pixels wider than the design it is 599 wide instead of 499.
    // placeSplitter has to allow for this stretch.
    m_layout->add(m_presentCanvas, QRect(231, 78, 499, 368), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);
    m_presentCanvas->onPaint = [this](QPainter &p) { presentCanvas_Paint(p); };
    m_presentCanvas->onWheel = [this](int dx, int dy) { return presentCanvas_MouseWheel(dx, dy); };
    m_presentCanvas->onMouseDown = [this](const QPoint &p) { return presentCanvas_MouseDown(p.x(), p.y()); };
    m_presentCanvas->onConstructContextualMenu = [this](QMenu &m) { presentCanvas_ConstructContextualMenu(m); };
    m_presentCanvas->onContextualMenuAction = [this](const QString &t) { presentCanvas_ContextualMenuAction(t); };
    // A screen reader reads the recipe shown as the text Copy makes of it, at the
    // scale the preview draws it (a viewer of the same recipe may show it scaled).
    m_presentCanvas->setAccessibleName(QStringLiteral("Recipe preview"));
    // The text is made when it is asked for, so it follows the present selection without being
    // updated. With no row or several rows selected it is empty, as the page is.
    m_presentCanvas->accessibleTextSource = [this] {
        return selectedRecipe.isEmpty() ? QString()
                                        : RecipeText::convertRecipeToString(selectedRecipe, scaleByFraction);
    };

    m_scrollBar = PresentationScroll::createScrollBar(c, 0, QStringLiteral("Recipe preview position"));
    m_layout->add(m_scrollBar, QRect(734, 78, 16, 368), E::LockTop | E::LockRight | E::LockBottom);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { presentationScrollBar_ValueChanged(); });

    m_paneCanvas = new MainCanvas(c);
    m_paneCanvas->setObjectName(QStringLiteral("paneCanvas"));
    // paneCanvas_Paint draws two short lines and nothing else, so the rest of the canvas depends
    // on this erasing.
    m_paneCanvas->setErasesBackground(true);
    m_layout->add(m_paneCanvas, QRect(G::designSplitterLeft, 78, G::splitterWidth, 368),
                  E::LockLeft | E::LockTop | E::LockBottom);
    m_paneCanvas->onPaint = [this](QPainter &p) { paneCanvas_Paint(p); };
    m_paneCanvas->onMouseDown = [this](const QPoint &p) { return paneCanvas_MouseDown(p.x(), p.y()); };
    m_paneCanvas->onMouseDrag = [this](const QPoint &p) { paneCanvas_MouseDrag(p.x(), p.y()); };

    // The status line: it says when the book is full. It keeps to the preview's right
    // edge, so its text stays in the window at the narrowest width too.
    m_debug = new QLabel(c);
    m_debug->setObjectName(QStringLiteral("debug"));
    m_debug->setTextFormat(Qt::PlainText);
    m_debug->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_layout->add(m_debug, QRect(388, 55, 342, 20), E::LockTop | E::LockRight);

    m_measureButton = RecipeListControls::bevelButton(c, QStringLiteral("measureButton"), QString(), PictureResources::MeasuringCup(),
                                  QStringLiteral("Click to show or hide the measurement conversion window."));
    // The button shows a picture and no text, so a screen reader needs this name.
    m_measureButton->setAccessibleName(AppServices::conversionButtonName);
    m_layout->add(m_measureButton, QRect(552, 23, 38, 28));
    connect(m_measureButton, &QPushButton::clicked, this, [this] { measureButton_Action(); });

    // Only the controls that take the focus are in the Tab chain.
    setTabOrder(m_recipesField, m_filterMenu);
    // Each call places its second widget directly after its first, so the pairs must be given in
    // chain order: list, filter, courses button, search field, scroll bar.
    setTabOrder(m_filterMenu, m_coursesButton);
    setTabOrder(m_coursesButton, m_searchField);
    setTabOrder(m_searchField, m_scrollBar);
}

void recipesWindow::AddMenuHandlers()
{
    // handlesBeforeFocusedField compares against the names EditUndo and EditRedo as text, so a
    // change of either name has to be made there too.
    bindMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    bindMenuHandler(QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    bindMenuHandler(QStringLiteral("EditUndo"), [this] { return _EditUndo_Action(); });
    bindMenuHandler(QStringLiteral("EditRedo"), [this] { return _EditRedo_Action(); });
}

void recipesWindow::setBackdrop(bool useWindowColor)
{
    QWidget *c = centralWidget();
    // Before Layout has set a central widget there is nothing to put a backdrop on, and the call
    // does nothing.
    if (!c)
        return;
    WindowBackdrop::show(c, useWindowColor);
}

bool recipesWindow::runApplicationCommand(const char *item)
{
    return CommandRouter::instance().applicationHandlers().run(QString::fromLatin1(item));
}

int recipesWindow::contentWidth() const
{
    // The menu bar takes height and no width, so the window's width is also the content's.
    return width();
}

// --- RecipeListWindowAccess ----------------------------------------------------------------------

RecipeListBox *recipesWindow::recipesField()
{
    return m_recipesField;
}

QString recipesWindow::filterText() const
{
    // Row 0 stands for every course (the rows the window is built with stay when the
    // course list is empty).
    return RecipeListControls::filterText(m_filterMenu);
}

// The text as typed, blanks at its ends included; a caller that wants to know whether there are
// any words has to trim it.
QString recipesWindow::searchText() const
{
    return m_searchField->text();
}

void recipesWindow::updateButtons()
{
    const bool selection = m_recipesField->selectedRowCount() > 0;
    m_noBookNote->setVisible(!globals::bookIsOpen());
    // Without room the New Recipe button is disabled in two cases, and each has its own message:
    // the note in the list when no book is open, the status line when the open book is full.
    const bool room = bookHasRoom();
    m_newRecipeButton->setEnabled(room);
    // New Recipe greys out without a word otherwise.
    m_debug->setText(globals::bookIsOpen() && !room ? bookFullText() : QString());
    m_editRecipeButton->setEnabled(selection);
    m_viewRecipeButton->setEnabled(selection);
}

QStringList recipesWindow::selectedRecipeTitles()
{
    return m_recipesField->selectedTitles();
}

// --- The recipe list ---------------------------------------------------------------------------------

void recipesWindow::recipesField_Change()
{
    const QList<int> rows = m_recipesField->selectedRowNumbers();
    // Exactly one selected row gives a preview. With none or several the title is empty, which
    // stands for "no single recipe" throughout the window: the page is painted blank and its Edit
    // item is disabled.
    selectedRecipe = rows.size() == 1 ? m_recipesField->rowTitle(rows.first()) : QString();
    updateButtons();
    // During a search refill the buttons and selectedRecipe still follow every step, but the
    // repaint is left to theSearchField_TextChange, which compares the title before and after and
    // redraws at most once.
    if (m_searchRefill)
        return;
    showNewPreview(m_presentCanvas, m_scrollBar);
}

void recipesWindow::recipesField_DoubleClick()
{
    // One editor per selected row, in row order; an editor already open on a recipe
    // comes to the front instead of a second one.
    const QStringList titles = selectedRecipeTitles();
    // The titles are a copy taken beforehand, so the loop covers the rows selected at the double
    // click even if opening an editor changes the selection.
    AppServices *app = AppServices::instance();
    for (const QString &title : titles)
        if (app)
            app->openEditor(title);
    globals::theRecipeToEdit.clear();
}

bool recipesWindow::recipesField_ConstructContextualMenu(QMenu &base)
{
    RecipeListCommands::constructContextualMenu(base, m_recipesField->selectedRowCount() > 0);
    return true;
}

bool recipesWindow::recipesField_ContextualMenuAction(const QString &itemText)
{
    RecipeListCommands::contextualMenuAction(itemText);
    return true;
}

void recipesWindow::newRecipeButton_Action()
{
    if (AppServices *app = AppServices::instance())
        app->doNewRecipe();
}

void recipesWindow::editRecipeButton_Action()
{
    if (AppServices *app = AppServices::instance())
        app->doEditRecipe();
}

void recipesWindow::viewRecipeButton_Action()
{
    if (AppServices *app = AppServices::instance())
        app->doViewRecipe();
}

void recipesWindow::filterMenu_Change()
{
    // The separator row stands for no course: back to "All".
    if (m_filterMenu->currentIndex() == 1) {
        // Without the blocker the step back to row 0 would signal another change and run this
        // handler a second time inside itself, refilling the list twice.
        const QSignalBlocker blocker(m_filterMenu);
        m_filterMenu->setCurrentIndex(0);
    }
    if (AppServices *app = AppServices::instance())
        app->doUpdateRecipeWindowList();
}

void recipesWindow::coursesButton_Action()
{
    // A course renamed in the editor stays the filter under its new name.
    CourseEditing::editCoursesOfFilter(this, m_filterMenu, filterText());
    // Called outright because a combo box sends no change signal when its index ends where it was,
    // while the course behind that index, and with it the list, may be different now. It also runs
    // when nothing was edited.
    filterMenu_Change();
}

bool recipesWindow::pelgrithLinkCanvas_MouseDown()
{
    UrlOpener::instance()->openUrl(QUrl(makerWebSite));
    return true;
}

QString recipesWindow::neighbourInBook(const QString &title) const
{
    return m_recipesField->recipeModel()->neighbourInBook(title, filterText());
}

// --- Search --------------------------------------------------------------------------------------------

void recipesWindow::theSearchField_TextChange()
{
    // Any text shows the cancel mark, even a single blank, although blanks are not search words.
    // This happens before the test for the application, so the mark is right without one too.
    m_cancelSearchCanvas->setVisible(!m_searchField->text().isEmpty());
    AppServices *app = AppServices::instance();
    if (!app)
        return;
    // Typing changes which recipes are listed, not the recipes themselves: a recipe that
    // stays selected keeps its preview as drawn, and where it was scrolled to.
    const QString before = selectedRecipe;
    // Must stay set from before the refill until afterRefill has returned, because the list may
    // lose its selection and get it back in between. With "Soup" selected and a letter typed that
    // still lists it, selectedRecipe can go from "Soup" to empty and back to "Soup"; the preview
    // is left alone and keeps its scroll position.
    m_searchRefill = true;
    // The rows the cook chose and the current row come back once the words list them.
    m_searchPlace.beforeRefill(m_recipesField);
    // Stands between the two calls on purpose: beforeRefill has to see the old rows with their
    // selection, and afterRefill needs the new rows to give it back to.
    app->doUpdateRecipeWindowList();
    m_searchPlace.afterRefill(m_recipesField);
    m_searchRefill = false;
    // A redraw is due when the selected row dropped out of the results, or when another selection
    // took its place. The new page then starts from its top.
    if (selectedRecipe != before)
        showNewPreview(m_presentCanvas, m_scrollBar);
}

bool recipesWindow::cancelSearchCanvas_MouseDown()
{
    // Emptying the field sends textChanged, so theSearchField_TextChange refills the list and
    // hides the mark that was pressed. The focus moves to the list after that, when its rows are
    // back.
    m_searchField->setText(QString());
    m_recipesField->setFocus();
    return false;
}

// --- Preview ---------------------------------------------------------------------------------------------

void recipesWindow::presentCanvas_Open()
{
    // The preview starts unscaled, at 1/1. The accessible text reads the same fraction, so what is
    // spoken and what is drawn have the same amounts.
    scaleByFraction.set(1, 1);
    scrollPosn = PresentationScroll::openingScrollPosn(screenPtSize());
}

void recipesWindow::presentCanvas_Paint(QPainter &painter)
{
    QColor frame = Qt::black;
    {
        // The inner block saves the painter's state and ends the surface's use of it before the
        // frame is drawn, so hints and colours set for the page do not carry over to the frame.
        painter.save();
        RecipePage::setScreenHints(painter);
        PainterSurface g(&painter);
        const qint64 width = qint64(g.width());
        const qint64 height = qint64(g.height());
        if (selectedRecipe.isEmpty()) {
            g.setForeColor(Qt::white);
            g.fillRect(0, 0, double(width), double(height));
            g.setForeColor(Qt::black);
            // A maximum of 0 leaves nothing to scroll, and Qt pulls a bar standing further down
            // back to 0.
            m_scrollBar->setMaximum(0);
        } else {
            RecipePage::PrintPage(g, width, height, selectedRecipe, screenPtSize(), false, scrollPosn,
                                  scaleByFraction.numerator, scaleByFraction.getDenominator(), true);
            // Set after the page is drawn, so that the range fits the page now on screen. A lower
            // maximum can move the bar's value, which asks for one more paint; when the value
            // stays put no signal follows and the painting comes to rest.
            PresentationScroll::setMaximumFromPaint(m_scrollBar, globals::thePresentationHeight);
        }
        // Read while the surface still exists. On a blank page this is the black set just above.
        frame = g.foreColor();
        painter.restore();
    }
    // A one-pixel frame in the colour the drawing left current.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 stays one pixel wide under any scaling of the painter.
    painter.setPen(QPen(frame, 0));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height. A canvas of 499 by 368 is therefore given 498 by 367, or its right and bottom edges
    // would fall outside.
    painter.drawRect(m_presentCanvas->rect().adjusted(0, 0, -1, -1));
}

bool recipesWindow::presentCanvas_MouseWheel(int, int deltaY)
{
    PresentationScroll::wheel(m_scrollBar, deltaY);
    return true;
}

bool recipesWindow::presentCanvas_MouseDown(int, int)
{
    const qint64 now = TickClock::instance()->ticks();
    // The first press is remembered and does nothing else. One that follows soon enough to count
    // as a double click leaves lastClickTime as it was, so a further quick press is still measured
    // from the first.
    if (!TickClock::isDoubleClick(now, lastClickTime)) {
        lastClickTime = now;
        return false;
    }
    // A double click edits the previewed recipe; with no single recipe there is none.
    if (!selectedRecipe.isEmpty())
        if (AppServices *app = AppServices::instance())
            app->openEditor(selectedRecipe);
    return false;
}

bool recipesWindow::presentCanvas_ConstructContextualMenu(QMenu &base)
{
    // Editing from here needs a single previewed recipe. The copy and mail items stay enabled
    // because they run application commands instead of using selectedRecipe.
    base.addAction(RecipeListCommands::kEditRecipe)->setEnabled(!selectedRecipe.isEmpty());
    base.addSeparator();
    base.addAction(RecipeListCommands::kCopyRecipe);
    base.addAction(RecipeListCommands::kCopyIngredients);
    base.addAction(RecipeListCommands::kEMailRecipe);
    base.addSeparator();
    base.addAction(kClose);
    return true;
}

bool recipesWindow::presentCanvas_ContextualMenuAction(const QString &itemText)
{
    if (same(itemText, RecipeListCommands::kEditRecipe)) {
        if (selectedRecipe.isEmpty())
            return true;
        if (AppServices *app = AppServices::instance())
            app->openEditor(selectedRecipe);
        // Unlike a double click on the preview, this item also closes the main window. The editor
        // is opened first because closeEvent refuses to close the last window left.
        close();
    } else if (same(itemText, RecipeListCommands::kCopyRecipe)) {
        runApplicationCommand("CopySpecialCopyRecipe");
    } else if (same(itemText, RecipeListCommands::kCopyIngredients)) {
        runApplicationCommand("CopySpecialCopyIngredients");
    } else if (same(itemText, RecipeListCommands::kEMailRecipe)) {
        runApplicationCommand("RecipeseMailRecipe");
    } else if (same(itemText, kClose)) {
        close();
    }
    return true;
}

void recipesWindow::presentationScrollBar_ValueChanged()
{
    // Turns the bar's position into the scroll position used by the next paint. A change of the
    // bar shows on the page through this handler alone, so code that moves the bar need not set
    // scrollPosn itself.
    scrollPosn = PresentationScroll::scrollPosnFor(m_scrollBar->value(), screenPtSize());
    m_presentCanvas->update();
}

void recipesWindow::updatePresentScrollBar()
{
    // Works from the page height known before the preview is redrawn at its new width; the next
    // paint sets the range again from the page it draws.
    m_scrollBar->setMaximum(PresentationScroll::scrollMaximumFor(globals::thePresentationHeight));
    m_scrollBar->setValue(m_scrollBar->value());
}

// --- Divider -------------------------------------------------------------------------------------------------

void recipesWindow::paneCanvas_Open()
{
    m_paneCanvas->setCursor(Qt::SplitHCursor);
}

void recipesWindow::paneCanvas_Paint(QPainter &painter)
{
    // The grip is two upright lines that end at the middle of the divider and start 10 pixels
    // higher: at a height of 368 they run from 174 to 184.
    const int middle = m_paneCanvas->height() / 2;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(4, middle - 10, 4, middle);
    painter.drawLine(6, middle - 10, 6, middle);
}

bool recipesWindow::paneCanvas_MouseDown(int x, int)
{
    // Keeps the point inside the divider where the press came down. paneCanvas_MouseDrag hands it
    // to G::drag as the reference for every later position.
    horzPosn = x;
    return true;
}

void recipesWindow::paneCanvas_MouseDrag(int x, int)
{
    // Mouse positions are relative to the divider's canvas, which itself moves with each step of
    // the drag, so horzPosn stays that of the press and is not advanced here.
    const G::Split split = G::drag(splitterLeft(), x, int(horzPosn), contentWidth());
    placeSplitter(split.splitterLeft);
    updatePresentScrollBar();
    // What is recorded is the place after G::drag has applied its limits, not the raw mouse
    // position. Event_Open puts the divider back there.
    AppBook::mainDividerLocation = split.splitterLeft;
    if (globals::theRecipes)
        globals::theRecipes->hasBeenChanged();
}

int recipesWindow::splitterLeft() const
{
    // The divider is locked to the left edge and not to the right, so its design x is also its
    // actual x, however wide the window is.
    return m_layout->designRect(m_paneCanvas).x();
}

void recipesWindow::placeSplitter(int left)
{
    const G::Split s = G::forSplitter(left, contentWidth());
    // The preview is locked to both sides: its design width is what it has at the
    // design size.
    const int dx = contentWidth() - G::designWidth;
    const QRect list = m_layout->designRect(m_recipesField);
    const QRect pane = m_layout->designRect(m_paneCanvas);
    const QRect preview = m_layout->designRect(m_presentCanvas);
    m_layout->setDesignRect(m_recipesField, QRect(list.x(), list.y(), s.listWidth, list.height()));
    m_layout->setDesignRect(m_paneCanvas, QRect(s.splitterLeft, pane.y(), pane.width(), pane.height()));
    // s.previewWidth is the width wanted in the window as it is now, and the layout adds dx by
    // itself when it stretches the preview. In a window 100 pixels wider than the design, a
    // preview meant to be 599 wide is stored as 499; storing 599 would make it 699. In a narrower
    // window dx is negative and the stored width is larger than the one seen.
    m_layout->setDesignRect(m_presentCanvas, QRect(s.previewLeft, preview.y(), s.previewWidth - dx, preview.height()));
    // Applied at once, so the three controls move together instead of waiting for the next layout
    // pass.
    m_layout->activate();
}

void recipesWindow::measureButton_Action()
{
    if (AppServices *app = AppServices::instance())
        app->toggleMeasurementsWindowVisible();
}

// --- Window events ---------------------------------------------------------------------------------------------

void recipesWindow::Event_Open()
{
    WindowRegistry::setLogicalTitle(this, G::titleForBook(globals::FileDisplayName));

    {
        // With both controls silenced, resetting them does not refill the list once for each; the
        // single refill comes after this block. The search handler does not run either, which is
        // why the cancel mark is hidden by hand. Without a course list the menu keeps the rows
        // CreateControls gave it.
        const QSignalBlocker filterBlocker(m_filterMenu);
        if (globals::theCourses)
            CourseMenus::setFilterMenu(*globals::theCourses, m_filterMenu);
        m_filterMenu->setCurrentIndex(0);
        const QSignalBlocker searchBlocker(m_searchField);
        m_searchField->clear();
        m_cancelSearchCanvas->hide();
    }
    if (AppServices *app = AppServices::instance())
        app->doUpdateRecipeWindowList();
    update();
    updateButtons();
    m_typeAhead.restart();

    // Without preferences the backdrop is shown with useWindowColor on.
    setBackdrop(!globals::thePreferences || globals::thePreferences->useWindowColor);

    // The size has to be restored before the divider, whose limits depend on the width of the
    // content. A recorded divider place of 0 or less leaves the divider where it is; a larger one
    // is brought into range as a 64-bit number before it is cut to an int, so a huge value cannot
    // overflow.
    AppServices::setWindowSize(AppBook::mainTop, AppBook::mainLeft, AppBook::mainHeight, AppBook::mainWidth, this);
    // The divider stands where the book left it, within the limits of this width.
    if (AppBook::mainDividerLocation > 0)
        placeSplitter(G::clampSplitter(int(std::clamp<qint64>(AppBook::mainDividerLocation, 0, G::maximumExtent)),
                                       contentWidth()));
    // resizeWindowNeeded stays true until the window has been shown and has settled
    // (WindowBoundsRecorder): the window system still moves and sizes it after it appears.
}

bool recipesWindow::Event_KeyDown(const QString &key)
{
    RecipeListCommands::keyDown(m_recipesField, m_typeAhead, key);
    return false;
}

void recipesWindow::Event_EnableMenuItems()
{
    // Comes before the states are worked out, so that a record left from another book does not
    // switch Undo and Redo on.
    forgetUndoOfAnotherBook();
    theMenuBar::instance().applyEnabledStates(MainMenuStates::resolve(
        MainMenuStates::mainWindowTable(), MainMenuStates::current(m_recipesField->selectedRowCount())));
}

void recipesWindow::Event_Resizing()
{
    // The preview keeps at least 150 pixels; the divider's recorded place stays.
    if (const auto split = G::resizing(splitterLeft(), contentWidth()))
        placeSplitter(split->splitterLeft);
}

bool recipesWindow::Event_CancelClose(bool appQuitting)
{
    // Quitting overrides the rule below; otherwise the last window would refuse to close and hold
    // the program open.
    if (appQuitting)
        return false;
    // Every window counts, this one too even while it is hidden.
    const int open = WindowRegistry::instance().count() + (isVisible() ? 0 : 1);
    // True refuses the close. Alone and visible, this window gives 1 + 0 = 1 and stays; with one
    // viewer beside it the sum is 2 and it may close. Hidden with one other window open, it is 1 +
    // 1 = 2, so it may close as well.
    return open <= 1;
}

bool recipesWindow::resizeWindowNeeded() const
{
    return m_bounds->isOpening();
}

void recipesWindow::finishOpening()
{
    m_bounds->finishOpening();
}

// --- Menu handlers -------------------------------------------------------------------------------------------------

bool recipesWindow::_EditCopy_Action()
{
    // The flag tells the two commands apart: false copies the selected recipes, true cuts them.
    if (AppServices *app = AppServices::instance())
        app->doCopyOrCutRecipes(false);
    return true;
}

bool recipesWindow::_EditCut_Action()
{
    if (AppServices *app = AppServices::instance())
        app->doCopyOrCutRecipes(true);
    return true;
}

bool recipesWindow::_EditUndo_Action()
{
    doUndo();
    return true;
}

bool recipesWindow::_EditRedo_Action()
{
    // Redo is the same call as Undo: doUndo switches between taking recipes out and putting them
    // back, so the step after an undo is its redo.
    doUndo();
    return true;
}

bool recipesWindow::handlesBeforeFocusedField(const QString &item) const
{
    // Undo in this window undoes the last addition or deletion of recipes, as the delete
    // question promises the cook, whatever she has typed in the search field since: the
    // words are hers to type again, a deleted recipe is not. So while the record holds
    // recipes (when this window's Undo and Redo are on), both are this window's, search
    // field focused or not; the field's typing stays undoable from its own context menu.
    // With nothing recorded, the field's typing is what Undo takes back.
    if (item != QLatin1String("EditUndo") && item != QLatin1String("EditRedo"))
        return false;
    const AppServices *app = AppServices::instance();
    return app && app->addedOrDeletedRecipes && !app->addedOrDeletedRecipes->isEmpty();
}

void recipesWindow::setUndoAction(qint64 action)
{
    // The action and the book's path must be set together, since the path is what later decides
    // whether the action still applies.
    undoAction = action;
    m_undoBook = openBookPath();
}

void recipesWindow::forgetUndoOfAnotherBook()
{
    // The record stays while there is nothing to undo or the path is unchanged. A different path,
    // for whatever reason, drops both the action and the recorded recipes, which keeps one book's
    // recipes from being put into another.
    if (undoAction == MainWindowUndo::Nothing || m_undoBook == openBookPath())
        return;
    undoAction = MainWindowUndo::Nothing;
    if (AppServices *app = AppServices::instance(); app && app->addedOrDeletedRecipes)
        app->addedOrDeletedRecipes->clear();
}

void recipesWindow::doUndo(QWidget *messageParent)
{
    forgetUndoOfAnotherBook();
    AppServices *app = AppServices::instance();
    // Gives back the action that would come next, or the same one when nothing was done. Its
    // messages appear over messageParent when the caller gave one, else over this window.
    const qint64 next = MainWindowUndo::toggle(undoAction, globals::theRecipes.get(),
                                               app ? app->addedOrDeletedRecipes.get() : nullptr,
                                               messageParent ? messageParent : this);
    // Nothing changed in the book, so the list and its selection are left as they are.
    if (next == undoAction)
        return;
    // Assigned without setUndoAction, because the check at the top has already made sure that a
    // pending action belongs to the open book.
    undoAction = next;
    if (!app)
        return;
    // Recipes put back are where the cook finds them; after taking them out again the
    // list closes up where they stood.
    QStringList putBack;
    // TakeOut as the next action means the recipes have just been put back, so their titles are
    // collected for selection. In the other direction the list of titles stays empty. Empty
    // entries of the record are passed over.
    if (next == MainWindowUndo::TakeOut && app->addedOrDeletedRecipes)
        for (qint64 i = 0; i < app->addedOrDeletedRecipes->numRecipesInClipboard(); ++i)
            if (const std::shared_ptr<recipeClass> recipe = app->addedOrDeletedRecipes->getRecipe(i))
                putBack << recipe->getTitle();
    // The refill must come before the choice of rows: recipes just put back have no rows to select
    // until then.
    app->doUpdateRecipeWindowList();
    RecipeRowChoice::chooseRows(putBack);
}

// --- Qt events ----------------------------------------------------------------------------------------------------------

void recipesWindow::keyPressEvent(QKeyEvent *event)
{
    // An empty text means the key is not one for the list. Either way the event goes on to
    // QMainWindow, so handling a key here does not use it up.
    const QString key = RecipeListCommands::keyText(event, focusWidget());
    if (!key.isEmpty())
        Event_KeyDown(key);
    QMainWindow::keyPressEvent(event);
}

void recipesWindow::closeEvent(QCloseEvent *event)
{
    // An ignored event leaves the window open and registered, so instance() goes on finding it.
    if (Event_CancelClose(ViewerHandOver::isQuitting())) {
        event->ignore();
        return;
    }
    // Qt deletes the closed window at a later turn of the event loop, not here, so until then it
    // would still be found if it stayed registered.
    event->accept();
    // Gone for the shared instance at once; the next request makes a new window.
    WindowRegistry::instance().unregisterWindow(this);
    QMainWindow::closeEvent(event);
}

void recipesWindow::resizeEvent(QResizeEvent *event)
{
    // Qt holds back resize events until a window is shown, so the resizing done in Layout does not
    // arrive here before the divider exists, which Event_Resizing reads.
    QMainWindow::resizeEvent(event);
    Event_Resizing();
}

void recipesWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first showing keeps the place and size Event_Open has set; restoring is for later ones.
    if (!m_shownOnce) {
        m_shownOnce = true;
    } else if (AppBook::mainWidth > 0 && AppBook::mainHeight > 0) {
        // Shown again (the shortcuts window hid it): where the user left it, fitted
        // within the screen, not wherever the window system would put it.
        AppServices::setWindowSize(AppBook::mainTop, AppBook::mainLeft, AppBook::mainHeight, AppBook::mainWidth, this);
    }
}

void recipesWindow::enterEvent(QEnterEvent *event)
{
    QMainWindow::enterEvent(event);
    // Sets the window's own cursor. The divider has a cursor of its own and keeps its split
    // arrows.
    setCursor(Qt::ArrowCursor);
}
