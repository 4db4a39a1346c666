/*
 * Pins down the application object and the class-wide data around it: version numbers, start
 * values, the event names it handles, and the placing of windows. The test slots work on the one
 * App object returned by App::instance(), and nothing resets it between them. Qt Test runs slots
 * in the order they are declared, so the slot reading start values counts on the earlier ones
 * leaving that state alone, and the slot that replaces the clipboards comes after it.
 */
#include "AppTestMain.h"
#include "FakeScreenService.h"

#include "TestSupport.h"

#include "model/applicationClipboardClass.h"

#include <QFile>
#include <QIcon>
#include <QWidget>

class tst_app : public QObject
{
    Q_OBJECT
private slots:
    void applicationObjectIsReachable()
    {
        // Needed before the next comparison, which would also hold with null on both sides if the
        // running application were not an App.
        QVERIFY(App::instance() != nullptr);
        QCOMPARE(App::instance(), qobject_cast<App *>(QCoreApplication::instance()));
        QCOMPARE(App::instance(), App::instance());
        // Qt's own default is true, so this holds only if the program has switched it off; closing
        // the last window must not end the program.
        QVERIFY(!App::instance()->quitOnLastWindowClosed());
        // The code below the shell reaches the application only this way: it must be
        // this very object, not a copy or nothing.
        QCOMPARE(AppServices::instance(), static_cast<AppServices *>(App::instance()));
    }

    // A bare window manager shows the program by what its windows carry: the icon, and
    // the name of the desktop entry the install puts in place (whose icon it names).
    void everyWindowCarriesTheProgramsIcon()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("cardovelle"));
        QFile entry(fixturePath(QStringLiteral("../../data/") + QGuiApplication::desktopFileName()
                                + QStringLiteral(".desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        // Splitting into lines makes the match exact: a longer icon name that merely begins the
        // same way would not pass.
        QVERIFY(QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n')).contains(QStringLiteral("Icon=cardovelle")));

        // This window is given no icon, so windowIcon() falls back to the one set for the whole
        // application.
        QWidget window;
        const QIcon icon = window.windowIcon();
        QVERIFY(!icon.isNull());
        for (int size : {16, 32, 48, 64, 128, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    void versionData()
    {
        QCOMPARE(App::MajorVersion, 1);
        QCOMPARE(App::MinorVersion, 8);
        QCOMPARE(App::BugVersion, 0);
        QCOMPARE(App::NonReleaseVersion, 0);
        QCOMPARE(App::StageCode, 3);
        QCOMPARE(App::ShortVersion, QStringLiteral("1.8"));
        // Only the start is compared, leaving the text after the comma free to change.
        QVERIFY(App::LongVersion.startsWith(QStringLiteral("1.8, ")));
        QCOMPARE(App::PackageInfo,
                 QStringLiteral("Cardovelle is an electronic recipe book for chefs of all skill levels."));
        QCOMPARE(QCoreApplication::applicationVersion(), App::ShortVersion);
    }

    void theStartValuesOfTheProperties()
    {
        App *app = App::instance();
        QVERIFY(app->applicationClipboard);
        QVERIFY(app->applicationClipboard->isEmpty());
        QVERIFY(app->addedOrDeletedRecipes);
        QVERIFY(app->addedOrDeletedRecipes->isEmpty());
        // Two separate lists are required; with one shared object, recipes put in either would
        // turn up in both.
        QVERIFY(app->applicationClipboard != app->addedOrDeletedRecipes);
        QVERIFY(!App::openInProgress);
        QVERIFY(App::nextFile2Open.isEmpty());
        QCOMPARE(app->measuresPanelValue, 0);
        QCOMPARE(app->dryScrollPosn, -160);
        QCOMPARE(app->liquidScrollPosn, -260);
        QCOMPARE(app->cachedLocalRecipe, nullptr);
        QVERIFY(app->cachedPhoto.isNull());
        QVERIFY(!app->quitApplication);
        QVERIFY(!app->recipeIndexOpen);
        QVERIFY(app->printStar.isNull());
        // Before a book is read every saved bound is 0, so the windows open as designed.
        for (qint64 bound : {App::mainTop, App::mainLeft, App::mainWidth, App::mainHeight,
                             App::indexTop, App::indexLeft, App::indexWidth, App::indexHeight,
                             App::menuTop, App::menuLeft, App::menuWidth, App::menuHeight,
                             App::searchResultsTop, App::searchResultsLeft, App::searchResultsWidth,
                             App::searchResultsHeight, App::mainDividerLocation})
            QCOMPARE(bound, 0);
    }

    void theRecipeClipboardsCanBeMadeAnew()
    {
        App *app = App::instance();
        const auto before = app->applicationClipboard;
        app->createRecipeClipboards();
        // Compares identity, not contents: emptying the old clipboard in place would fail here.
        QVERIFY(app->applicationClipboard != before);
        QVERIFY(app->applicationClipboard->isEmpty());
        QVERIFY(app->addedOrDeletedRecipes->isEmpty());
    }

    void theHandledApplicationEvents_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("handled");
        for (const char *name : {"UnhandledException", "Close", "Open", "OpenDocument", "Deactivate"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // "close" beside the handled "Close" shows that names are matched with their case.
        for (const char *name : {"Activate", "NewDocument", "close", "EnableMenuItems", ""})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }

    void theHandledApplicationEvents()
    {
        QFETCH(QString, event);
        QFETCH(bool, handled);
        QCOMPARE(App::IsEventImplemented(event), handled);
    }

    void setWindowSizePlacesAWindowOnTheScreens()
    {
        FakeScreenService screens({FakeScreenService::screen(QRect(0, 0, 1280, 800), 25)});
        QWidget window;
        window.setMinimumSize(200, 100);
        window.setGeometry(50, 60, 300, 200);

        // Four zeros mean no saved bounds, so the window keeps the geometry it had.
        App::setWindowSize(0, 0, 0, 0, &window);
        QCOMPARE(window.geometry(), QRect(50, 60, 300, 200));

        // The arguments run top, left, height, width, unlike QRect's x, y, width, height: 10
        // becomes x, 500 the width and 400 the height, while the top of 5 comes out as y 45.
        App::setWindowSize(5, 10, 400, 500, &window);
        QCOMPARE(window.geometry(), QRect(10, 45, 500, 400));
    }
};

CV_APP_TEST_MAIN(tst_app)
#include "tst_app.moc"
