#include "viewWindow.h"

#include "RecipeCanvas.h"
#include "RecipePage.h"
#include "ViewerHandOver.h"

#include "platform/AppServices.h"
#include "model/AppCore.h"
#include "model/ServingsScale.h"
#include "platform/DrawingSurface.h"
#include "platform/IdleSteps.h"
#include "platform/LockedLayout.h"
#include "platform/PictureResources.h"
#include "platform/PresentationScroll.h"
#include "platform/ScreenUtils.h"
#include "platform/ScreenService.h"
#include "platform/TickClock.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "text/RecipeText.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "model/recipeClass.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {
constexpr int kDesignWidth = 680;
constexpr int kDesignHeight = 593;

const QString kShowNormal = QStringLiteral("Show at Normal Size");
const QString kShowFull = QStringLiteral("Show Full Screen");
const QString kEditRecipe = QStringLiteral("Edit Recipe");
const QString kCopyRecipe = QStringLiteral("Copy Recipe");
const QString kCopyIngredients = QStringLiteral("Copy Ingredients");
const QString kEMailRecipe = QStringLiteral("e-Mail Recipe");
const QString kClose = QStringLiteral("Close");

QPushButton *bevelButton(QWidget *parent, const QString &name, const QString &caption, const QPixmap &icon,
                         const QString &tip)
{
    // The desktop's own button font: the captions must fit the designed widths.
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!icon.isNull()) {
        b->setIcon(QIcon(icon));
        b->setIconSize(icon.size());
    }
    b->setToolTip(tip);
    // In the tab order, as the window's controls are made: Full Screen and Normal Size
    // have no menu item, so the keys reach them here or not at all. A click leaves the
    // keys where they were.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}
} // namespace

viewWindow::viewWindow(QWidget *parent)
    : QMainWindow(parent)
    , CommandWindow(this, WindowKind::Document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    presentCanvas_Open();
    Event_Open();
}

viewWindow::~viewWindow() = default;

void viewWindow::installFactory()
{
    RecipeCommands::setViewerFactory(
        [](const QString &title, std::shared_ptr<recipeClass> recipe) -> QWidget * {
            return showRecipe(title, std::move(recipe));
        });
}

viewWindow *viewWindow::showRecipe(const QString &title, std::shared_ptr<recipeClass> recipe)
{
    WindowRegistry &windows = WindowRegistry::instance();
    for (QWidget *w : windows.openWindows()) {
        // A viewer of exactly that title (letter case ignored) is brought forward.
        auto *viewer = qobject_cast<viewWindow *>(w);
        if (viewer && viewer->recipeTitle().compare(title, Qt::CaseInsensitive) == 0) {
            windows.bringToFront(viewer);
            return viewer;
        }
    }
    if (!recipe || title.isEmpty())
        return nullptr;
    viewWindow *viewer = takeSpare();
    if (!viewer)
        viewer = new viewWindow;
    WindowRegistry::setLogicalTitle(viewer, title);
    viewer->setLocalRecipe(std::move(recipe));
    viewer->m_makesSpare = true;
    viewer->show();
    // The control the keys start on shows its focus as it does after Tab (until a click),
    // so the cook sees where they are; set once the window exists, which clears it.
    viewer->setAttribute(Qt::WA_KeyboardFocusChange);
    windows.bringToFront(viewer);
    // The window manager gives the new window the keys a moment after it is on the
    // screen: taken as it is first drawn, its first frame already shows the focus where
    // they are, and no frame follows to add it.
    WindowRegistry::activateAtFirstFrame(viewer);
    return viewer;
}

namespace {
// The viewer made ahead for the next View Recipe: built and given its window by the
// window system while nothing else was asked of the program, hidden until then.
QPointer<viewWindow> &spareViewer()
{
    static QPointer<viewWindow> spare;
    return spare;
}
} // namespace

viewWindow *viewWindow::takeSpare()
{
    viewWindow *spare = spareViewer().data();
    spareViewer().clear();
    if (!spare)
        return nullptr;
    // One made for a set of windows that is gone is of no use.
    if (!WindowRegistry::instance().isRegistered(spare) || spare->isVisible()) {
        delete spare;
        return nullptr;
    }
    // The preferences as they stand now, not as they stood when it was made.
    spare->Event_Open();
    return spare;
}

void viewWindow::prepareSparePart()
{
    static bool framePrepared = false;
    viewWindow *spare = spareViewer().data();
    if (!spare) {
        spareViewer() = new viewWindow;
        framePrepared = false;
        return;
    }
    // Most of a window's making is the window system's window (the program's icon goes
    // with it): made now, View Recipe only shows it.
    if (!spare->testAttribute(Qt::WA_WState_Created)) {
        spare->winId();
        return;
    }
    if (framePrepared)
        return;
    // So is the memory its first frame is drawn in: fresh from the system, each of its
    // pages costs a fault the first time it is written, hundreds for a window this size.
    // Taken and written now, the first frame finds it ready.
    framePrepared = true;
    if (QBackingStore *store = spare->backingStore()) {
        const QRect all(QPoint(0, 0), spare->size());
        store->resize(all.size());
        store->beginPaint(all);
        if (QPaintDevice *device = store->paintDevice()) {
            QPainter painter(device);
            painter.fillRect(all, spare->palette().window());
        }
        store->endPaint();
    }
}

void viewWindow::makeViewerAhead(IdleSteps &steps)
{
    for (int part = 0; part < kSpareParts; ++part)
        steps.add([] { prepareSparePart(); });
}

QString viewWindow::recipeTitle() const
{
    return WindowRegistry::logicalTitleOf(windowTitle());
}

void viewWindow::Layout()
{
    installMenuBar();
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("viewWindowContent"));
    setCentralWidget(central);
    m_layout = new LockedLayout(central, QSize(kDesignWidth, kDesignHeight));
    central->setMinimumSize(kDesignWidth, 400);
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(kDesignWidth, kDesignHeight + menuHeight);
}

void viewWindow::CreateControls()
{
    QWidget *c = centralWidget();
    using E = LockedLayout;

    m_canvas = new RecipeCanvas(c);
    m_canvas->setObjectName(QStringLiteral("presentCanvas"));
    WindowBackdrop::setPage(m_canvas);
    m_layout->add(m_canvas, QRect(20, 46, 630, 527), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);
    m_canvas->onPaint = [this](DrawingSurface &g) { presentCanvas_Paint(g); };
    m_canvas->onWheel = [this](int steps) { presentCanvas_MouseWheel(0, steps); };
    m_canvas->onMouseDown = [this](const QPoint &p) { presentCanvas_MouseDown(p.x(), p.y()); };
    m_canvas->onConstructContextualMenu = [this](QMenu &m) { presentCanvas_ConstructContextualMenu(m); };
    m_canvas->onContextualMenuAction = [this](const QString &t) { presentCanvas_ContextualMenuAction(t); };
    // A screen reader reads the recipe as the text Copy makes of it, scaled as shown:
    // the recipe and the scale the page was drawn with.
    m_canvas->setAccessibleName(QStringLiteral("Recipe page"));
    m_canvas->accessibleTextSource = [this] {
        const std::shared_ptr<recipeClass> shown = shownRecipe();
        return shown ? RecipeText::convertRecipeToString(*shown, viewScale()) : QString();
    };

    m_normalButton = bevelButton(c, QStringLiteral("viewNormalButton"), QStringLiteral("Normal Size"),
                                 PictureResources::NormalIcon(),
                                 QStringLiteral("Click to reduce the window to normal size."));
    m_layout->add(m_normalButton, QRect(20, 9, 100, 28));
    m_normalButton->hide();
    connect(m_normalButton, &QPushButton::clicked, this, [this] { viewNormalButton_Action(); });

    m_fullScreenButton = bevelButton(c, QStringLiteral("viewFullScreen"), QStringLiteral("Full Screen"),
                                     PictureResources::FullScreenIcon(),
                                     QStringLiteral("Click to expand the recipe to use the entire screen."));
    m_layout->add(m_fullScreenButton, QRect(22, 9, 100, 28));
    connect(m_fullScreenButton, &QPushButton::clicked, this, [this] { viewFullScreen_Action(); });

    m_speakRecipe = bevelButton(c, QStringLiteral("SpeakRecipeButton"), QStringLiteral("Recipe"),
                                PictureResources::SpeakIcon(), QStringLiteral("Click to read the recipe aloud."));
    m_layout->add(m_speakRecipe, QRect(164, 9, 75, 28));
    connect(m_speakRecipe, &QPushButton::clicked, this, [this] { SpeakRecipeButton_Action(); });

    m_speakIngredients = bevelButton(c, QStringLiteral("SpeakIngredientsButton"), QStringLiteral("Ingredients"),
                                     PictureResources::SpeakIcon(),
                                     QStringLiteral("Click to read the ingredient list aloud."));
    m_layout->add(m_speakIngredients, QRect(240, 9, 100, 28));
    connect(m_speakIngredients, &QPushButton::clicked, this, [this] { SpeakIngredientsButton_Action(); });

    m_scalePopup = new QComboBox(c);
    m_scalePopup->setObjectName(QStringLiteral("scalePopup"));
    showScaleRows(ServingsScale::allRows());
    m_scalePopup->setCurrentIndex(0);
    m_layout->add(m_scalePopup, QRect(490, 13, 160, 20), E::LockRight | E::LockTop);
    connect(m_scalePopup, &QComboBox::activated, this, [this] { scalePopup_Change(); });

    m_scrollBar = PresentationScroll::createScrollBar(c, 100, QStringLiteral("Recipe page position"));
    m_layout->add(m_scrollBar, QRect(664, 0, 16, 573), E::LockTop | E::LockRight | E::LockBottom);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { presentationScrollBar_ValueChanged(); });

    m_label1 = new QLabel(QStringLiteral("Scale to:"), c);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setTextFormat(Qt::PlainText);
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_layout->add(m_label1, QRect(419, 13, 66, 20), E::LockRight | E::LockTop);
    // The caption names the pop-up, for a screen reader too.
    m_label1->setBuddy(m_scalePopup);

    m_measureButton = bevelButton(c, QStringLiteral("viewMeasureButton"), QString(), PictureResources::MeasuringCup(),
                                  QStringLiteral("Click to show or hide the measurement conversion window."));
    m_measureButton->setAccessibleName(AppServices::conversionButtonName);
    m_layout->add(m_measureButton, QRect(383, 9, 38, 28));
    connect(m_measureButton, &QPushButton::clicked, this, [this] { viewMeasureButton_Action(); });

    // Tab goes along the controls as they stand, left to right, then down the page's
    // scroll bar: the measuring cup stands between Ingredients and "Scale to:".
    setTabOrder(m_normalButton, m_fullScreenButton);
    setTabOrder(m_fullScreenButton, m_speakRecipe);
    setTabOrder(m_speakRecipe, m_speakIngredients);
    setTabOrder(m_speakIngredients, m_measureButton);
    setTabOrder(m_measureButton, m_scalePopup);
    setTabOrder(m_scalePopup, m_scrollBar);
}

void viewWindow::presentCanvas_Open()
{
    scrollPosn = 0;
}

void viewWindow::Event_Open()
{
    scaleBy = 1.0f;
    scaleByFraction.set(1, 1);
    localFontSize = globals::thePreferences ? globals::thePreferences->screenPtSize : 12;
    scrollPosn = PresentationScroll::openingScrollPosn(localFontSize);

    WindowBackdrop::show(centralWidget(), !globals::thePreferences || globals::thePreferences->useWindowColor);
    // The keys start on the first control in the Tab order, where Tab would take them:
    // the window itself takes no keys, so they would otherwise go nowhere. A viewer made
    // ahead was opened once already; counted from its window, not from the control it
    // had, it starts where a new one does.
    if (QWidget *had = focusWidget())
        had->clearFocus();
    focusNextChild();
}

void viewWindow::setLocalRecipe(std::shared_ptr<recipeClass> recipe)
{
    localRecipe = std::move(recipe);
    m_drawn.reset(); // another recipe, not drawn yet
    if (localRecipe)
        fitScaleMenu();
}

void viewWindow::showScaleRows(const QStringList &rows)
{
    m_scalePopup->clear();
    for (const QString &row : rows) {
        if (row == ServingsScale::separator)
            m_scalePopup->insertSeparator(m_scalePopup->count());
        else
            m_scalePopup->addItem(row);
    }
}

void viewWindow::fitScaleMenu()
{
    // Servings rows need a serves number to scale from: without one only the factors
    // remain. The choice is kept where the new menu has it, worked out from the new number.
    const QString serves = localRecipe->getServes();
    const QStringList rows = ServingsScale::rowsFor(serves);
    const QString chosen = ServingsScale::rowAfterServesChange(m_scalePopup->currentText(), serves);
    QStringList shown;
    for (int i = 0; i < m_scalePopup->count(); ++i)
        shown << (m_scalePopup->itemText(i).isEmpty() ? ServingsScale::separator : m_scalePopup->itemText(i));
    if (shown != rows)
        showScaleRows(rows);
    m_scalePopup->setCurrentIndex(int(rows.indexOf(chosen)));
    if (const std::optional<ServingsScale::Scale> scale = ServingsScale::scaleOf(chosen, serves)) {
        scaleBy = scale->by;
        scaleByFraction = scale->fraction;
    }
    m_menuServes = serves;
}

bool viewWindow::followRecipe(const std::shared_ptr<recipeClass> &now)
{
    // Only the recipe this viewer shows, and only when it serves another number than the
    // menu was made for (its Serves edited while the viewer is open).
    if (!now || now->getTitle().compare(recipeTitle(), Qt::CaseInsensitive) != 0)
        return false;
    localRecipe = now;
    if (now->getServes() == m_menuServes)
        return false;
    const fractionClass before = scaleByFraction;
    fitScaleMenu();
    return scaleByFraction.numerator != before.numerator || scaleByFraction.denominator != before.denominator;
}

std::shared_ptr<recipeClass> viewWindow::shownRecipe() const
{
    // The copy the page was last drawn from; before the first drawing, the recipe as it
    // stands, which that drawing is about to show.
    if (m_drawn)
        return m_drawn;
    return RecipePage::recipeFor(recipeTitle());
}

fractionClass viewWindow::viewScale() const
{
    // Asked for by the text, the printout and the shopping list, perhaps before the page
    // was drawn again since the recipe's Serves changed: the scale of the recipe as it
    // stands now, the one the page and the menu show from its next drawing on.
    const std::shared_ptr<recipeClass> now = localRecipe ? shownRecipe() : nullptr;
    if (!now || now->getServes() == m_menuServes)
        return scaleByFraction;
    const QString serves = now->getServes();
    const std::optional<ServingsScale::Scale> scale =
        ServingsScale::scaleOf(ServingsScale::rowAfterServesChange(m_scalePopup->currentText(), serves), serves);
    return scale ? scale->fraction : scaleByFraction;
}

void viewWindow::presentCanvas_Paint(DrawingSurface &g)
{
    // The recipe may serve another number than the scale menu was made for (its Serves
    // edited while the viewer is open): the menu follows it before the page is drawn, so
    // that no frame shows amounts at the old scale beside the new Serves.
    // Each drawing takes the recipe as it stands now (an open editor's working copy, else
    // the book's) and keeps a copy of what it drew: the menu, the text a screen reader is
    // given and what is copied, spoken or printed from the viewer use that copy, so none
    // of them runs ahead of the page while the cook types in the editor. The editor's
    // refresh, or any other drawing, takes the next state.
    const std::shared_ptr<recipeClass> now = RecipePage::recipeFor(recipeTitle());
    m_drawn = now ? now->clone() : nullptr;
    if (localRecipe)
        followRecipe(now);
    RecipePage::PrintPage(g, qint64(g.width()), qint64(g.height()), m_drawn, localFontSize, false, scrollPosn,
                          scaleByFraction.numerator, scaleByFraction.getDenominator(), true);
    PresentationScroll::setMaximumFromPaint(m_scrollBar, globals::thePresentationHeight);
    if (m_makesSpare) {
        // Building a window is most of the wait between View Recipe and its page. Once
        // this page is on the screen, the next viewer is made ahead, when the cook
        // leaves the program a moment: made at once, it would hold back the frames that
        // follow this one.
        m_makesSpare = false;
        makeViewerAhead(IdleSteps::program());
    }
}

bool viewWindow::presentCanvas_MouseWheel(int, int deltaY)
{
    PresentationScroll::wheel(m_scrollBar, deltaY);
    return true;
}

bool viewWindow::presentCanvas_MouseDown(int, int)
{
    const qint64 now = TickClock::instance()->ticks();
    if (TickClock::isDoubleClick(now, lastClickTime)) {
        editRecipe();
        return false;
    }
    lastClickTime = now;
    return false;
}

void viewWindow::editRecipe()
{
    // A viewer whose recipe is gone has nothing to hand over.
    if (!localRecipe)
        return;
    // The editor hand-over brings an open editor of the recipe forward, else opens one.
    RecipeCommands::openEditor(localRecipe->getTitle());
    close();
}

bool viewWindow::presentCanvas_ConstructContextualMenu(QMenu &base)
{
    base.addAction(m_normalButton->isVisibleTo(this) ? kShowNormal : kShowFull);
    base.addSeparator();
    base.addAction(kEditRecipe)->setEnabled(localRecipe != nullptr);
    base.addSeparator();
    base.addAction(kCopyRecipe);
    base.addAction(kCopyIngredients);
    base.addAction(kEMailRecipe);
    base.addSeparator();
    base.addAction(kClose);
    return true;
}

bool viewWindow::presentCanvas_ContextualMenuAction(const QString &itemText)
{
    if (itemText == kShowNormal)
        goNormalView();
    else if (itemText == kShowFull)
        goFullScreen();
    else if (itemText == kEditRecipe)
        editRecipe();
    else if (itemText == kCopyRecipe)
        CommandRouter::instance().dispatch(QStringLiteral("CopySpecialCopyRecipe"));
    else if (itemText == kCopyIngredients)
        CommandRouter::instance().dispatch(QStringLiteral("CopySpecialCopyIngredients"));
    else if (itemText == kEMailRecipe)
        CommandRouter::instance().dispatch(QStringLiteral("RecipeseMailRecipe"));
    else if (itemText == kClose)
        close();
    return true;
}

void viewWindow::viewNormalButton_Action()
{
    goNormalView();
}

void viewWindow::viewFullScreen_Action()
{
    goFullScreen();
}

void viewWindow::SpeakRecipeButton_Action()
{
    CommandRouter::instance().dispatch(QStringLiteral("SpeechSpeakRecipe"));
}

void viewWindow::SpeakIngredientsButton_Action()
{
    CommandRouter::instance().dispatch(QStringLiteral("SpeechSpeakIngredients"));
}

void viewWindow::viewMeasureButton_Action()
{
    if (AppServices *app = AppServices::instance())
        app->toggleMeasurementsWindowVisible();
}

void viewWindow::scalePopup_Change()
{
    if (m_scalePopup->currentIndex() == 1)
        m_scalePopup->setCurrentIndex(0);
    // By the Serves the menu was made for: the page's, once it is drawn (typing in an
    // editor since changes it at the next drawing); before that, the recipe as it stands.
    if (localRecipe && !m_drawn)
        followRecipe(shownRecipe());
    const QString serves = m_menuServes.value_or(QString());
    if (const std::optional<ServingsScale::Scale> scale = ServingsScale::scaleOf(m_scalePopup->currentText(), serves)) {
        scaleBy = scale->by;
        scaleByFraction = scale->fraction;
    }
    m_canvas->update();
}

void viewWindow::presentationScrollBar_ValueChanged()
{
    m_scrolled = true;
    scrollPosn = PresentationScroll::scrollPosnFor(m_scrollBar->value(), localFontSize);
    m_canvas->update();
}

void viewWindow::goFullScreen()
{
    const QList<ScreenInfo> screens = ScreenService::instance()->screens();
    qint64 s = ScreenUtils::screenWindowIsMostlyOn(this);
    if (s < 0 || s >= screens.size())
        s = 0;
    if (screens.isEmpty())
        return;
    const QRect available = screens.at(int(s)).available;

    const QRect before = geometry();
    originalX = before.x();
    originalY = before.y();
    originalWidth = before.width();
    originalHeight = before.height();

    setGeometry(available.left() + 2, available.top() + 22, available.width() - 2, available.height() - 22);
    const qint64 newWidth = geometry().width();
    fullScreenRatio = double(AppCore::pin(originalWidth > 0 ? newWidth / originalWidth : 0, 2, 4));
    localFontSize = AppCore::toInteger(double(localFontSize) * fullScreenRatio);

    // The button that takes the pressed one's place takes its keys too, so that the
    // same key goes back.
    const bool keys = m_fullScreenButton->hasFocus();
    m_normalButton->show();
    m_fullScreenButton->hide();
    if (keys)
        m_normalButton->setFocus(Qt::TabFocusReason);
    update();
    m_canvas->update();
}

void viewWindow::goNormalView()
{
    setGeometry(int(originalX), int(originalY), int(originalWidth), int(originalHeight));
    localFontSize = AppCore::toInteger(double(localFontSize) / fullScreenRatio);
    const bool keys = m_normalButton->hasFocus();
    m_fullScreenButton->show();
    m_normalButton->hide();
    if (keys)
        m_fullScreenButton->setFocus(Qt::TabFocusReason);
    update();
    m_canvas->update();
}

void viewWindow::enableMenuItems()
{
    using namespace globals;
    const bool room = theRecipes && theRecipes->getNumRecipes() <= theRecipeListSize;
    QHash<QString, bool> states;
    for (const char *name :
         {"FileNewRecipeBook", "FileOpenRecipeBook", "FileClose", "FileExportRecipes", "FilePageSetup", "FilePrint",
          "EditCopy", "EditCopySpecial", "CopySpecialCopyRecipe", "CopySpecialCopyIngredients", "EditFind",
          "EditFindDeletedIngredients", "EditPreferences", "RecipesEditRecipe", "RecipeseMailRecipe", "RecipesSpeech",
          "SpeechSpeakRecipe", "SpeechSpeakIngredients", "SpeechStopSpeaking", "RecipesMyTopRatedRecipes",
          "RecipesMyUntriedRecipes", "RecipesRecipeIndex", "RecipesManageMenus", "RecipesShowShortcutsWindow",
          "ShoppingListsCreateShoppingList", "ShoppingListsExportShoppingList", "ShoppingListsAddItemstoList"})
        states.insert(QString::fromLatin1(name), true);
    for (const char *name :
         {"EditUndo", "EditCut", "EditPaste", "EditClear", "EditSelectAll", "EditSetasMainIngredient",
          "RecipesViewRecipe", "RecipesDeleteRecipe", "RecipesAddaPhoto", "RecipesReducePhotoSize",
          "RecipesRemovePhoto"})
        states.insert(QString::fromLatin1(name), false);
    states.insert(QStringLiteral("FileImportRecipes"), room);
    states.insert(QStringLiteral("RecipesNewRecipe"), room);
    states.insert(QStringLiteral("EditFindAgain"), !searchAllAtOnce && !searchString.isEmpty());
    theMenuBar::instance().applyEnabledStates(states);
}

void viewWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The last window to close brings the main window back, unless the program is
    // closing every window to quit.
    const QList<QWidget *> open = WindowRegistry::instance().openWindows();
    const bool othersOpen = std::any_of(open.begin(), open.end(), [this](QWidget *w) { return w != this; });
    if (!othersOpen && !ViewerHandOver::isQuitting()) {
        if (QWidget *main = AppServices::sharedWindow(AppServices::mainWindowClass))
            WindowRegistry::instance().bringToFront(main);
    }
}
