#include "ShoppingListWindow.h"

#include "ShoppingListDrawing.h"
#include "ShoppingListProduction.h"
#include "ShoppingMenuStates.h"

#include "platform/preferencesClass.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "platform/LockedLayout.h"
#include "platform/PainterSurface.h"
#include "platform/PresentationScroll.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowRegistry.h"
#include "windows/display/RecipeCanvas.h"
#include "text/ShoppingListText.h"

#include <QCloseEvent>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kDesignWidth = 600;
constexpr int kDesignHeight = 400;

qint64 screenPointSize()
{
    return globals::thePreferences ? globals::thePreferences->screenPtSize : 12;
}
} // namespace

ShoppingListWindow::ShoppingListWindow()
    : QMainWindow(nullptr)
    , CommandWindow(this, WindowKind::Document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    WindowRegistry::setLogicalTitle(this, QStringLiteral("Shopping List"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    installMenuBar();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("shoppingListContent"));
    setCentralWidget(central);
    m_layout = new LockedLayout(central, QSize(kDesignWidth, kDesignHeight));
    using E = LockedLayout;

    // The canvas takes no clicks and no focus; it is left enabled only so that the wheel
    // over it reaches the list.
    m_canvas = new RecipeCanvas(central);
    m_canvas->setObjectName(QStringLiteral("ShoppingListCanvas"));
    WindowBackdrop::setPage(m_canvas);
    m_canvas->surfaceScale = 1; // the list is laid out in the screen's pixels
    m_layout->add(m_canvas, QRect(20, 14, 552, 366), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);
    m_canvas->onPaint = [this](DrawingSurface &g) { ShoppingListCanvas_Paint(g); };
    m_canvas->onWheel = [this](int steps) { ShoppingListCanvas_MouseWheel(steps); };
    // A screen reader reads the list as the text Copy makes of it, without the ticks
    // and leaders drawn before each amount.
    m_canvas->setAccessibleName(QStringLiteral("Shopping list"));
    m_canvas->accessibleTextSource = [] { return ShoppingListText::readingText(); };

    m_scrollBar = PresentationScroll::createScrollBar(central, 100, QStringLiteral("Shopping list position"));
    m_scrollBar->setObjectName(QStringLiteral("shoppingListScrollBar"));
    m_layout->add(m_scrollBar, QRect(584, 0, 16, 381), E::LockTop | E::LockRight | E::LockBottom);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { shoppingListScrollBar_ValueChanged(); });

    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(kDesignWidth, kDesignHeight + bar);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight + bar);
    Event_Open();
}

ShoppingListWindow::~ShoppingListWindow() = default;

ShoppingListWindow *ShoppingListWindow::openOnList()
{
    auto *window = new ShoppingListWindow;
    globals::theShoppingListWindow = window;
    ScreenUtils::centreOnScreenOfFrontWindow(window);
    window->show();
    WindowRegistry::instance().bringToFront(window);
    return window;
}

void ShoppingListWindow::Event_Open()
{
    WindowBackdrop::show(centralWidget(), !globals::thePreferences || globals::thePreferences->useWindowColor);
    globals::shoppingListOpen = true;
    globals::shoppingListScrollPosn = 0;
}

qint64 ShoppingListWindow::measureListHeight(int width)
{
    // As wide as the canvas: long lines wrap in their columns, so the list's height
    // depends on the width it is drawn at.
    QImage picture(std::max(10, width), 10, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return -1;
    const qint64 scrolled = globals::shoppingListScrollPosn;
    globals::shoppingListScrollPosn = 0;
    {
        QPainter painter(&picture);
        PainterSurface surface(&painter, 1);
        ShoppingListDrawing::PrintShoppingList(surface, screenPointSize(), false);
    }
    globals::shoppingListScrollPosn = scrolled;
    return globals::shoppingListHeightRequired;
}

void ShoppingListWindow::Event_Activate()
{
    if (!resizeWindowNeeded)
        return;
    resizeWindowNeeded = false;
    const qint64 required = measureListHeight(m_canvas->width());
    if (required < 0)
        return; // nothing to measure on: the window keeps its size
    const int bar = menuWidget() ? menuWidget()->height() : 0;
    ScreenUtils::fitHeightToRows(this, required + 50 + bar);
}

void ShoppingListWindow::showTheListAsItStands()
{
    m_canvas->update();
}

void ShoppingListWindow::ShoppingListCanvas_Paint(DrawingSurface &g)
{
    ShoppingListDrawing::PrintShoppingList(g, screenPointSize(), false);
    m_scrollBar->setMaximum(PresentationScroll::scrollMaximumFor(globals::theShoppingListHeight));
}

bool ShoppingListWindow::ShoppingListCanvas_MouseWheel(int deltaY)
{
    PresentationScroll::wheel(m_scrollBar, deltaY);
    return true;
}

void ShoppingListWindow::shoppingListScrollBar_ValueChanged()
{
    globals::shoppingListScrollPosn = -10 * qint64(m_scrollBar->value());
    m_canvas->update();
}

void ShoppingListWindow::enableMenuItems()
{
    theMenuBar::instance().applyEnabledStates(ShoppingMenuStates::current(ShoppingMenuStates::Column::List));
}

void ShoppingListWindow::printPages(DrawingSurface &g, qint64 pointSize)
{
    ShoppingListDrawing::PrintShoppingList(g, pointSize, true);
}

void ShoppingListWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Event_Activate();
        // What the list shows (extra items, ingredient notes, names in the dictionaries)
        // may have changed in another window since the list was last drawn; uncovering
        // the window only shows the old drawing again.
        showTheListAsItStands();
    }
}

void ShoppingListWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Where no window manager activates the window, its first showing fits it.
    if (resizeWindowNeeded)
        QTimer::singleShot(0, this, &ShoppingListWindow::Event_Activate);
}

void ShoppingListWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    globals::shoppingListOpen = false;
    globals::shoppingListIngredients.clear();
    globals::shoppingListRecipes.clear();
    ShoppingListProduction::showMainWindowIfLast(this);
}
