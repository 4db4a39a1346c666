// Where the assembled program puts its windows: every window it opens stands whole,
// frame and all, within the available area of a 1440 x 900 screen below a 25-pixel
// panel, and of a small 1280 x 720 screen whose window manager draws title bars and
// borders, whatever its designed size and wherever the window system would first put it.

#include "StartupTestSupport.h"
#include "WindowGallery.h"

#include "FakeScreenService.h"
#include "FakeSpeechService.h"

#include "commands/CommandRouter.h"
#include "model/ingredientList.h"
#include "platform/ScreenUtils.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/importer/importAssistant.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/main/shortcutsWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace globals;

class tst_windowplacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScreenService> screens;
    // The reading window speaks as it opens; here nothing is heard, and nothing fails.
    std::unique_ptr<FakeSpeechService> speech;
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

    // The frame a window manager draws: a title bar and borders, a deep handle below.
    static inline const QMargins frame{4, 30, 4, 8};
    const QRect small{0, 0, 1280, 720};

    // Windows the menus open that the gallery does not show.
    static constexpr const char *kMenuWindows[] = {"HelpMeasurementConversion", "EditPreferences",
                                                   "RecipesNewRecipe"};

    // Opens the window of a row and waits for it: a window of the gallery by its name
    // until it shows, or the one a menu item opens ("menu:" and the item) until it is
    // open beside the main window (a floating window stands behind it).
    static void openRow(const QString &window)
    {
        if (window.startsWith(QLatin1String("menu:"))) {
            CommandRouter::instance().dispatch(window.mid(5));
            QTRY_VERIFY(WindowRegistry::instance().openWindows().size() > 1);
        } else {
            const QPointer<QWidget> w = WindowGallery::open(window);
            QVERIFY2(w, qPrintable(window));
            QTRY_VERIFY(w->isVisible());
        }
    }

    static bool onSmallScreen()
    {
        return QByteArray(QTest::currentTestFunction()).contains("SmallScreen");
    }

    // A 1024 x 768 screen below a 25-pixel panel, its window manager drawing frames.
    const QRect panelled{0, 25, 1024, 743};
    static bool onPanelledScreen()
    {
        return QByteArray(QTest::currentTestFunction()).contains("PanelledScreen");
    }

    // The bounds a book keeps for its four windows (top, left, height, width; the main
    // window's divider after them), by the name of the data row's end.
    static QString windowPositions(const QString &dataTag)
    {
        QString main = QStringLiteral("0,0,0,0,0"), index = QStringLiteral("0,0,0,0"), menu = index, search = index;
        if (dataTag.endsWith(QLatin1String("at the top left"))) {
            main = QStringLiteral("0,0,500,700,200");
            index = QStringLiteral("0,0,300,600");
            menu = QStringLiteral("0,0,400,500");
            search = QStringLiteral("0,0,300,400");
        } else if (dataTag.endsWith(QLatin1String("in the far corner"))) {
            main = QStringLiteral("760,1020,500,700,200");
            index = QStringLiteral("760,1020,300,600");
            menu = QStringLiteral("760,1020,400,500");
            search = QStringLiteral("760,1020,300,400");
        } else if (dataTag.endsWith(QLatin1String("on a screen gone"))) {
            main = QStringLiteral("-900,-1400,500,700,200");
            index = QStringLiteral("2000,3000,300,600");
            menu = QStringLiteral("-500,2000,400,500");
            search = QStringLiteral("1500,-300,300,400");
        }
        return QStringLiteral("<key>window positions</key>\n<key>main</key><string>%1</string>\n"
                              "<key>index</key><string>%2</string>\n<key>menu</key><string>%3</string>\n"
                              "<key>search results</key><string>%4</string>\n<key>end positions</key>\n")
            .arg(main, index, menu, search);
    }

    // Puts those bounds into the book in place of the ones it keeps.
    static void keepPositions(const QString &book, const QString &positions)
    {
        QFile file(book);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        const qsizetype from = text.indexOf(QLatin1String("<key>window positions</key>"));
        const QString end = QStringLiteral("<key>end positions</key>\n");
        const qsizetype to = text.indexOf(end, from);
        QVERIFY(from >= 0 && to > from);
        text.replace(from, to + end.size() - from, positions);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // The windows the program places itself (documents and floating windows) that are
    // open now, each with its frame where it stands outside `area`.
    static QStringList outsideOfArea(const QRect &area, bool allKinds = false)
    {
        QStringList problems;
        for (QWidget *window : WindowRegistry::instance().openWindows()) {
            const WindowKind kind = WindowRegistry::instance().kind(window);
            if (!window->isVisible() || (!allKinds && kind != WindowKind::Document && kind != WindowKind::Floating))
                continue;
            // The offscreen platform draws no real frames (at most a token one): the
            // window manager's frame is the one the screens report.
            const QRect inner = window->geometry();
            const QRect own = window->frameGeometry();
            const QRect outer(QPoint(std::min(own.left(), inner.left() - frame.left()),
                                     std::min(own.top(), inner.top() - frame.top())),
                              QPoint(std::max(own.right(), inner.right() + frame.right()),
                                     std::max(own.bottom(), inner.bottom() + frame.bottom())));
            if (!area.contains(outer))
                problems << QStringLiteral("%1 at %2,%3 %4 x %5")
                                .arg(WindowRegistry::instance().className(window))
                                .arg(outer.x())
                                .arg(outer.y())
                                .arg(outer.width())
                                .arg(outer.height());
        }
        return problems;
    }

private slots:
    void init()
    {
        speech = std::make_unique<FakeSpeechService>();
        screens = std::make_unique<FakeScreenService>(QList<ScreenInfo>{
            onSmallScreen()      ? FakeScreenService::screen(small)
            : onPanelledScreen() ? FakeScreenService::screen(QRect(0, 0, 1024, 768), 25)
                                 : FakeScreenService::screen(QRect(0, 0, 1440, 900), 25)});
        if (onSmallScreen() || onPanelledScreen())
            screens->setFrameMargins(frame);
        f = std::make_unique<StartupFixture>();
        if (onSmallScreen()) {
            WindowGallery::prepareProgram(f->folders);
        } else if (onPanelledScreen()) {
            const QString book = WindowGallery::prepareProgram(f->folders);
            keepPositions(book, windowPositions(QString::fromLatin1(QTest::currentDataTag())));
        } else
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
        speech.reset();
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

    // Every window the program opens, as it opens them, on a 1280 x 720 screen: a
    // dictionary, the index and the shopping list fitted to their rows, and windows
    // designed taller than the screen, all stand whole within it, title bar included.
    void everyWindowFitsASmallScreen_data()
    {
        addGalleryWindowRows();
        for (const char *item : kMenuWindows)
            QTest::newRow(item) << QStringLiteral("menu:") + QLatin1String(item);
    }

    void everyWindowFitsASmallScreen()
    {
        QFETCH(QString, window);
        // Rows enough that the lists would be taller than the screen.
        for (int i = 0; i < 300; ++i) {
            theIngredients->add(QStringLiteral("spice %1").arg(i));
            auto recipe = std::make_shared<recipeClass>();
            recipe->setTitle(QStringLiteral("Recipe %1").arg(i));
            theRecipes->addRecipe(recipe);
        }
        openRow(window);
        if (QTest::currentTestFailed())
            return;
        QCoreApplication::processEvents(); // the lists fit their heights once shown
        const QStringList problems = outsideOfArea(small);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every window, as the program opens it, on a screen with a panel: whatever bounds
    // the book keeps for its windows (none, the screen's top left corner where a title
    // bar would stand under the panel, its far corner, a screen no longer attached), the
    // window stands whole in the area the panel leaves, frame and title bar included.
    void everyWindowOpensWithinAPanelledScreen_data()
    {
        QTest::addColumn<QString>("window");
        const QStringList places = {QStringLiteral("with no bounds kept"), QStringLiteral("kept at the top left"),
                                    QStringLiteral("kept in the far corner"), QStringLiteral("kept on a screen gone")};
        QStringList windows = WindowGallery::names();
        for (const char *item : kMenuWindows)
            windows << QStringLiteral("menu:") + QLatin1String(item);
        for (const char *item : {"RecipesRecipeIndex", "RecipesManageMenus"})
            windows << QStringLiteral("menu:") + QLatin1String(item);
        for (const QString &name : std::as_const(windows))
            for (const QString &place : places)
                QTest::newRow(qPrintable(name + QLatin1Char(' ') + place)) << name;
    }

    void everyWindowOpensWithinAPanelledScreen()
    {
        QFETCH(QString, window);
        openRow(window);
        if (QTest::currentTestFailed())
            return;
        QCoreApplication::processEvents();
        const QStringList problems = outsideOfArea(panelled, true);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The main window hidden behind the shortcuts window and shown again by View All
    // Recipes goes back to the bounds the book keeps: with its frame, whose title bar is
    // taller than the 20 pixels those bounds leave below the panel, inside the screen.
    void theMainWindowShownAgainStandsWithinAPanelledScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window kept at the top left") << "main";
        QTest::newRow("main window kept in the far corner") << "main";
    }

    void theMainWindowShownAgainStandsWithinAPanelledScreen()
    {
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        QVERIFY(main);
        CommandRouter::instance().dispatch(QStringLiteral("RecipesShowShortcutsWindow"));
        auto *shortcuts = WindowRegistry::instance().instanceOf<shortcutsWindow>();
        QVERIFY(shortcuts && shortcuts->isVisible());
        QTRY_VERIFY(!main->isVisible());
        shortcuts->viewAllRecipesButton()->click();
        QTRY_VERIFY(main->isVisible());
        QCoreApplication::processEvents();
        const QStringList problems = outsideOfArea(panelled, true);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The import assistant's new editor on the small screen: within the screen, title bar
    // and all, and the assistant back in front of it once it is on the screen.
    void theAssistantsEditorFitsASmallScreen()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        auto *assistant = WindowRegistry::instance().instanceOf<importAssistant>();
        QVERIFY(assistant);
        QTRY_VERIFY(assistant->isVisible());
        assistant->recipeText()->setPlainText(QStringLiteral("Apple Pie"));
        assistant->recipeText()->selectAll();
        assistant->titleButton()->click();
        const QPointer<oneRecipeWindow> editor = assistant->localRecipeWindow;
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible());
        QTRY_COMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(assistant));
        const QStringList problems = outsideOfArea(small);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

CV_APP_TEST_MAIN(tst_windowplacement)
#include "tst_windowplacement.moc"
