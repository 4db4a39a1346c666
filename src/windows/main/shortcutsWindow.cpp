#include "shortcutsWindow.h"

#include "MainMenuStates.h"
#include "RecipeListBox.h"
#include "recipesWindow.h"

#include "platform/AppServices.h"
#include "platform/DesignFont.h"
#include "platform/PictureResources.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "windows/display/ViewerHandOver.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 286;

// Text of 12 design units, the size the fixed layout was drawn for.
QFont twelvePoint(const QWidget *w)
{
    return DesignFont::sized(w->font(), 12);
}

QPushButton *bevelButton(QWidget *parent, const QString &name, const QString &caption, const QPixmap &icon,
                         const QString &tip, const QRect &rect)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(twelvePoint(b));
    if (!icon.isNull()) {
        b->setIcon(QIcon(icon));
        b->setIconSize(icon.size());
    }
    b->setToolTip(tip);
    // Tab reaches it, Space and Return press it; a click leaves the focus where it is.
    b->setFocusPolicy(Qt::TabFocus);
    b->setGeometry(rect);
    return b;
}

bool runApplicationCommand(const char *item)
{
    return CommandRouter::instance().applicationHandlers().run(QString::fromLatin1(item));
}

} // namespace

shortcutsWindow *shortcutsWindow::instance()
{
    return open(true);
}

shortcutsWindow *shortcutsWindow::showInFrontOfMainWindow()
{
    // The main window first, so that the shortcuts are centred over it and stand in front.
    WindowRegistry::instance().bringToFront(recipesWindow::instance());
    shortcutsWindow *window = open(false);
    WindowRegistry::instance().bringToFront(window);
    return window;
}

shortcutsWindow *shortcutsWindow::open(bool hideMainWindow)
{
    if (auto *open = WindowRegistry::instance().instanceOf<shortcutsWindow>())
        return open;
    // Centred over the window in front at this moment.
    QWidget *front = WindowRegistry::instance().frontWindow();
    auto *window = new shortcutsWindow;
    window->m_hidesMainWindow = hideMainWindow;
    if (front)
        window->move(front->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
    window->show();
    WindowRegistry::instance().bringToFront(window);
    window->Event_Open();
    return window;
}

shortcutsWindow::shortcutsWindow(QWidget *parent)
    : QWidget(parent)
    , CommandWindow(this, WindowKind::Document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

shortcutsWindow::~shortcutsWindow() = default;

void shortcutsWindow::Layout()
{
    setWindowTitle(QStringLiteral("Cardovelle Shortcuts"));
    // Minimise only: the window leaves through View All Recipes or Quit.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
}

void shortcutsWindow::CreateControls()
{
    m_quitButton = new QPushButton(QStringLiteral("Quit"), this);
    m_quitButton->setObjectName(QStringLiteral("shortcutQuitButton"));
    m_quitButton->setFont(twelvePoint(m_quitButton));
    m_quitButton->setAutoDefault(false);
    m_quitButton->setDefault(false);
    m_quitButton->setToolTip(QStringLiteral("Click to exit the Cardovelle."));
    m_quitButton->setGeometry(20, 246, 200, 20);
    connect(m_quitButton, &QPushButton::clicked, this, [this] { shortcutQuitButton_Action(); });

    m_label1 = new QLabel(QStringLiteral("Choose an activity:"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setTextFormat(Qt::PlainText);
    m_label1->setTextInteractionFlags(Qt::NoTextInteraction);
    m_label1->setFont(twelvePoint(m_label1));
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label1->setGeometry(20, 14, 360, 20);

    m_findButton = bevelButton(this, QStringLiteral("findARecipeButton"), QStringLiteral("Find a Recipe..."),
                               PictureResources::FindIcon(), QStringLiteral("Click to search for a recipe."),
                               QRect(20, 46, 200, 28));
    connect(m_findButton, &QPushButton::clicked, this, [this] { findARecipeButton_Action(); });

    m_addButton = bevelButton(this, QStringLiteral("addARecipeButton"), QStringLiteral("Add a Recipe"),
                              PictureResources::NewRecipeIcon(), QStringLiteral("Click to create a new recipe."),
                              QRect(20, 86, 200, 28));
    connect(m_addButton, &QPushButton::clicked, this, [this] { addARecipeButton_Action(); });

    m_viewAllButton = bevelButton(this, QStringLiteral("viewAllRecipesButton"), QStringLiteral("View All Recipes"),
                                  PictureResources::RecipeListIcon(),
                                  QStringLiteral("Click to display the recipe list window."), QRect(20, 206, 200, 28));
    connect(m_viewAllButton, &QPushButton::clicked, this, [this] { viewAllRecipesButton_Action(); });

    m_importButton = bevelButton(this, QStringLiteral("importRecipesButton"), QStringLiteral("Import Recipes"),
                                 PictureResources::NormalIcon(),
                                 QStringLiteral("Click to display the import assistant."), QRect(20, 126, 200, 28));
    connect(m_importButton, &QPushButton::clicked, this, [this] { importRecipesButton_Action(); });

    m_menusButton = bevelButton(this, QStringLiteral("manageMenusButton1"), QStringLiteral("Manage Menus"),
                                PictureResources::MenuManagerIcon(), QStringLiteral("Click to display the menus window."),
                                QRect(20, 166, 200, 28));
    connect(m_menusButton, &QPushButton::clicked, this, [this] { manageMenusButton1_Action(); });

    // Tab goes down the window as it reads, and the keys start on its first activity.
    setTabOrder(m_findButton, m_addButton);
    setTabOrder(m_addButton, m_importButton);
    setTabOrder(m_importButton, m_menusButton);
    setTabOrder(m_menusButton, m_viewAllButton);
    setTabOrder(m_viewAllButton, m_quitButton);
    m_findButton->setFocus();
}

void shortcutsWindow::Event_Open()
{
    // Its focus ring shows from the start, as after Tab: Return presses the button it is
    // round. Set once the window exists, which clears it.
    setAttribute(Qt::WA_KeyboardFocusChange);
    WindowBackdrop::show(this, !globals::thePreferences || globals::thePreferences->useWindowColor);
    // Asked for after start-up, the shortcuts stand in for the main window, which exists
    // but stays hidden.
    if (!m_hidesMainWindow)
        return;
    if (recipesWindow *main = recipesWindow::instance(false)) {
        // The control that had the keys there gets them back when the main window returns.
        m_mainControl = WindowRegistry::instance().lastControlOf(main);
        main->hide();
    }
}

void shortcutsWindow::Event_EnableMenuItems()
{
    theMenuBar::instance().applyEnabledStates(
        MainMenuStates::resolve(MainMenuStates::shortcutsWindowTable(), MainMenuStates::current(0)));
}

void shortcutsWindow::shortcutQuitButton_Action()
{
    CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
}

void shortcutsWindow::findARecipeButton_Action()
{
    runApplicationCommand("EditFind");
}

void shortcutsWindow::addARecipeButton_Action()
{
    if (AppServices *app = AppServices::instance())
        app->doNewRecipe();
}

void shortcutsWindow::importRecipesButton_Action()
{
    runApplicationCommand("RecipesimportAssistant");
}

void shortcutsWindow::manageMenusButton1_Action()
{
    runApplicationCommand("RecipesManageMenus");
}

void shortcutsWindow::viewAllRecipesButton_Action()
{
    recipesWindow *main = recipesWindow::instance();
    // Given before the window is activated, the focus is where activation puts the keys:
    // the control that had them before the shortcuts took the main window's place, else
    // the recipe list, never whatever control comes first (the Show pop-up, which a
    // letter would change).
    QWidget *control = m_mainControl && m_mainControl->window() == main ? m_mainControl.data() : nullptr;
    if (!control || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
        control = main->recipeListBox();
    WindowRegistry::instance().bringToFront(main);
    control->setFocus(Qt::ActiveWindowFocusReason);
    close();
}

void shortcutsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves the shortcuts for the recipes, the way out that View All Recipes is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        viewAllRecipesButton_Action();
        return;
    }
    QWidget::keyPressEvent(event);
}

void shortcutsWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    WindowRegistry::instance().unregisterWindow(this);
    QWidget::closeEvent(event);
    // Closed some other way than its buttons: the program must not be left without a
    // window to work in.
    if (!ViewerHandOver::isQuitting() && WindowRegistry::instance().count() == 0)
        WindowRegistry::instance().bringToFront(recipesWindow::instance());
}
