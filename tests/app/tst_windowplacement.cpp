// Where the assembled program puts its windows: every window it opens stands whole,
// frame and all, within the available area of a 1440 x 900 screen below a 25-pixel
// panel, whatever its designed size and wherever the window system would first put it.

#include "StartupTestSupport.h"

#include "FakeScreenService.h"

#include "commands/CommandRouter.h"
#include "model/ingredientList.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

using namespace globals;

class tst_windowplacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScreenService> screens;
    std::unique_ptr<StartupFixture> f;
    const QRect available{0, 25, 1440, 875};

    static QString outside(QWidget *window, const QRect &area)
    {
        const QRect frame = window->frameGeometry();
        return area.contains(frame) ? QString()
                                    : QStringLiteral("%1 at %2,%3 %4 x %5")
                                          .arg(WindowRegistry::instance().className(window))
                                          .arg(frame.x())
                                          .arg(frame.y())
                                          .arg(frame.width())
                                          .arg(frame.height());
    }

private slots:
    void init()
    {
        screens = std::make_unique<FakeScreenService>(
            QList<ScreenInfo>{FakeScreenService::screen(QRect(0, 0, 1440, 900), 25)});
        f = std::make_unique<StartupFixture>();
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        App::instance()->Event_Open();
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        QVERIFY(main && main->isVisible());
        WindowRegistry::instance().bringToFront(main);
        QApplication::setActiveWindow(main);
        main->recipeListBox()->setFocus();
    }

    void cleanup()
    {
        f.reset();
        screens.reset();
    }

    void everyWindowOpensWithinTheScreen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("new recipe") << "RecipesNewRecipe" << "oneRecipeWindow";
        QTest::newRow("ingredients") << "DictionariesIngredientsDictionary" << "IngredientsWindow";
        QTest::newRow("measurements") << "DictionariesMeasurementsDictionary" << "MeasurementsWindow";
        QTest::newRow("preparations") << "DictionariesPreparationsDictionary" << "PreparationsWindow";
        QTest::newRow("conversions") << "HelpMeasurementConversion" << App::conversionWindowClass;
    }

    void everyWindowOpensWithinTheScreen()
    {
        QFETCH(QString, item);
        QFETCH(QString, windowClass);
        // Entries enough that a dictionary would be taller than the screen.
        for (int i = 0; i < 300; ++i)
            theIngredients->add(QStringLiteral("spice %1").arg(i));
        CommandRouter::instance().dispatch(item);
        QWidget *window = WindowRegistry::instance().instanceOfClass(windowClass);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QCoreApplication::processEvents(); // a dictionary fits its height after it shows
        QVERIFY2(outside(window, available).isEmpty(), qPrintable(outside(window, available)));
    }
};

CV_APP_TEST_MAIN(tst_windowplacement)
#include "tst_windowplacement.moc"
