// The shopping-list window on its own: its height fitted once to the list within its
// screen, the scroll bar's range from the drawing, the wheel and the bar moving the list,
// the backdrop by the preference, and what closing it empties and keeps.

#include "../../app/StartupTestSupport.h"
#include "FakeScreenService.h"
#include "ShoppingTestBook.h"

#include "model/ShoppingListExtras.h"
#include "windows/display/RecipeCanvas.h"
#include "windows/main/recipesWindow.h"
#include "windows/shopping/ShoppingListWindow.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QMenuBar>
#include <QLineEdit>
#include <QScrollBar>

using namespace globals;

class tst_shoppinglistwindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeScreenService> screens;

    // A list of one title and `lines` lines, as production leaves it.
    static void fillList(int lines)
    {
        shoppingListRecipes = {QStringLiteral("Bread")};
        shoppingListScaling = {2.0f};
        shoppingListIngredients.clear();
        for (int i = 0; i < lines; ++i) {
            auto line = std::make_shared<ingredientClass>();
            line->setIngredient(shopbook::ingredient("flour"), QString::number(i + 1), -1, -1);
            shoppingListIngredients.push_back(line);
        }
    }

    // A new window on the list, its first activation not yet run.
    static ShoppingListWindow *openWindow()
    {
        auto *w = new ShoppingListWindow;
        w->show();
        return w;
    }

    static int menuHeight(ShoppingListWindow *w) { return w->menuWidget() ? w->menuWidget()->height() : 0; }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        App::instance()->Event_Open();
        shopbook::fillDictionaries();
        screens = std::make_unique<FakeScreenService>(
            QList<ScreenInfo>{FakeScreenService::screen(QRect(0, 0, 1440, 900), 0)});
    }
    void cleanup()
    {
        screens.reset();
        f.reset();
    }

    void heightIsFittedOnceWithinTheScreen()
    {
        // A short list: the minimum height.
        fillList(2);
        ShoppingListWindow *w = openWindow();
        w->move(100, 50);
        QVERIFY(shoppingListOpen);
        QCOMPARE(shoppingListScrollPosn, 0);
        w->Event_Activate();
        QVERIFY(!w->resizeWindowNeeded);
        QCOMPARE(w->height(), w->minimumHeight());
        QCOMPARE(w->width(), 600);
        w->close();

        // A list of middling length: its own height and 50 more, below the menu bar.
        fillList(20);
        w = openWindow();
        w->move(100, 50);
        const qint64 required = ShoppingListWindow::measureListHeight();
        QVERIFY(required + 50 + menuHeight(w) > w->minimumHeight());
        QVERIFY(required + 50 + menuHeight(w) < 850);
        w->Event_Activate();
        QCOMPARE(w->height(), int(required + 50 + menuHeight(w)));
        // Later activations leave the height the user gave it.
        w->resize(w->width(), 700);
        w->Event_Activate();
        QCOMPARE(w->height(), 700);
        w->close();

        // A list taller than the screen: the room below the window's top, no more.
        fillList(200);
        w = openWindow();
        w->move(100, 120);
        const int top = w->geometry().top();
        w->Event_Activate();
        QCOMPARE(w->geometry().top(), top);
        QCOMPARE(w->frameGeometry().bottom() + 1, 900); // the frame fits too
        w->close();

        // A window whose top lies below its screen's room keeps its minimum height.
        w = openWindow();
        w->move(100, 950);
        w->Event_Activate();
        QCOMPARE(w->height(), w->minimumHeight());
        w->close();
    }

    void theScrollBarFollowsTheDrawing()
    {
        fillList(200);
        ShoppingListWindow *w = openWindow();
        w->Event_Activate();
        w->resize(600, w->minimumHeight());
        QApplication::processEvents();
        RecipeCanvas *canvas = w->ShoppingListCanvas();
        canvas->grab(); // one paint
        QScrollBar *bar = w->shoppingListScrollBar();
        QVERIFY(theShoppingListHeight > 100);
        QCOMPARE(bar->maximum(), int(theShoppingListHeight / 10));
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->pageStep(), 20);

        // Each step is 10 pixels.
        bar->setValue(3);
        QCOMPARE(shoppingListScrollPosn, -30);
        // The wheel moves the bar and stops at its ends.
        QVERIFY(w->ShoppingListCanvas_MouseWheel(2));
        QCOMPARE(bar->value(), 5);
        w->ShoppingListCanvas_MouseWheel(100000);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(shoppingListScrollPosn, -10 * qint64(bar->maximum()));
        w->ShoppingListCanvas_MouseWheel(-100000);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(shoppingListScrollPosn, 0);

        // Scrolled, a paint keeps the range: the list moves whole.
        bar->setValue(bar->maximum());
        const int maximum = bar->maximum();
        canvas->grab();
        QCOMPARE(bar->maximum(), maximum);

        // A list that fits: nothing to scroll.
        fillList(1);
        bar->setValue(0);
        canvas->grab();
        QCOMPARE(bar->maximum(), 0);
    }

    void theBackdropFollowsThePreference()
    {
        thePreferences->useWindowColor = true;
        ShoppingListWindow *with = openWindow();
        QVERIFY(with->centralWidget()->autoFillBackground());
        thePreferences->useWindowColor = false;
        ShoppingListWindow *without = openWindow();
        QVERIFY(!without->centralWidget()->autoFillBackground());
        // An open window keeps what it opened with.
        QVERIFY(with->centralWidget()->autoFillBackground());
    }

    // Items added while the list is open are on it: done with the extra items, the open
    // list draws them and its scroll bar reaches them; and whatever changed what the
    // list shows while another window was in front, the list is drawn afresh when the
    // cook comes back to it.
    void theOpenListShowsItemsAddedSinceItOpened()
    {
        fillList(3);
        ShoppingListWindow *w = ShoppingListWindow::openOnList();
        w->Event_Activate();
        w->resize(600, w->minimumHeight());
        QApplication::processEvents();
        w->ShoppingListCanvas()->grab();
        QCOMPARE(w->shoppingListScrollBar()->maximum(), 0);

        shoppingListAddWindow *add = shoppingListAddWindow::sharedInstance();
        QVERIFY(add);
        for (int i = 1; i <= 40; ++i) {
            add->qtyEntry()->setText(QString::number(i));
            add->ingredientEntry()->setText(QStringLiteral("item%1").arg(i));
            add->addButton_Action();
        }
        add->doneButton_Action();
        QCOMPARE(shoppingListNumExtras, 40);
        QTRY_VERIFY(w->shoppingListScrollBar()->maximum() > 0);

        // Emptied elsewhere, the extras leave the list when it is next in front.
        QVERIFY(ShoppingListExtras::store({}));
        const int before = w->shoppingListScrollBar()->maximum();
        QVERIFY(before > 0);
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QTRY_VERIFY(!w->isActiveWindow());
        QTest::qWait(50);
        QCOMPARE(w->shoppingListScrollBar()->maximum(), before);
        QApplication::setActiveWindow(w);
        QTRY_COMPARE(w->shoppingListScrollBar()->maximum(), 0);
    }

    // Closing empties the titles and lines and keeps the factors and the extra items;
    // as the last window it brings the main window back.
    void closingEmptiesTheList()
    {
        fillList(3);
        QVERIFY(ShoppingListExtras::store({{QStringLiteral("1"), QStringLiteral("jam")}}));
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        QVERIFY(main);
        main->hide();
        ShoppingListWindow *w = openWindow();
        QVERIFY(!main->isVisible());
        w->close();
        QVERIFY(!shoppingListOpen);
        QVERIFY(shoppingListRecipes.isEmpty());
        QVERIFY(shoppingListIngredients.empty());
        QCOMPARE(shoppingListScaling, QList<float>{2.0f});
        QCOMPARE(shoppingListNumExtras, 1);
        QVERIFY(main->isVisible());
    }
};

CV_APP_TEST_MAIN(tst_shoppinglistwindow)
#include "tst_shoppinglistwindow.moc"
