// How long a keystroke in the main window's search field takes with a full book: the
// whole path the user waits for (the list refilled through the application, the
// selection kept, the buttons, and the list painted again). It prints its figures; the
// limits are loose enough for a slow machine and catch work that grows out of hand.

#include "AppTestMain.h"
#include "TestSupport.h"

#include "app/App.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/display/ViewerHandOver.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/SearchPreparation.h"
#include "windows/main/recipesWindow.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>

using namespace globals;

namespace {

const char *const kBases[] = {"flour", "sugar", "butter", "egg", "milk", "garlic", "onion", "carrot",
                              "potato", "tomato", "basil", "thyme", "cumin", "ginger", "lemon", "lime",
                              "apple", "rice", "lentils", "chicken", "beef", "salmon", "tofu", "spinach",
                              "mushroom", "honey", "vinegar", "paprika", "cinnamon", "parsley"};
const char *const kCourses[] = {"Appetizer", "Bread", "Dessert", "Main Dish", "Salad", "Side Dish", "Soup"};
const char *const kWords[] = {"stir", "gently", "until", "the", "mixture", "is", "smooth", "and", "golden",
                              "then", "add", "remaining", "bake", "for", "minutes", "serve", "warm", "with",
                              "a", "little", "sauce", "cover", "rest", "overnight", "season"};

QString sentence(QRandomGenerator &random, int words)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << QLatin1String(kWords[random.bounded(int(std::size(kWords)))]);
    return parts.join(QLatin1Char(' ')) + QLatin1Char('.');
}

void generateBook(int count)
{
    for (const char *kind : {"", "fresh ", "dried ", "ground "})
        for (const char *base : kBases)
            theIngredients->add(QLatin1String(kind) + QLatin1String(base));
    theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
    theMeasurements->add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
    thePreparations->add(QStringLiteral("chopped"));

    QImage thumb(36, 36, QImage::Format_RGB32);
    thumb.fill(Qt::darkYellow);
    QRandomGenerator random(20240301);
    const qint64 names = theIngredients->ingredientCount();
    for (int i = 0; i < count; ++i) {
        auto recipe = std::make_shared<recipeClass>();
        QStringList steps;
        for (int s = 0; s < 5; ++s)
            steps << sentence(random, 14);
        recipe->set(QStringLiteral("%1 %2 %3")
                        .arg(QLatin1String(kWords[random.bounded(int(std::size(kWords)))]),
                             theIngredients->getIngredient(random.bounded(names)))
                        .arg(i),
                    QLatin1String(kCourses[random.bounded(int(std::size(kCourses)))]), QString(), QString(),
                    QStringLiteral("40 minutes"), QString(), QStringLiteral("4"),
                    random.bounded(2) ? QStringLiteral("Family cards") : QString(), sentence(random, 12),
                    steps.join(QLatin1Char('\n')), 0);
        const int lines = 6 + random.bounded(9);
        for (int l = 0; l < lines; ++l)
            recipe->addIngredient(random.bounded(names), QString::number(1 + random.bounded(4)),
                                  random.bounded(3) - 1, random.bounded(2) - 1);
        if (i % 4 == 0)
            recipe->itsThumb = thumb;
        theRecipes->addRecipe(recipe);
    }
}

} // namespace

class tst_mainwindowspeed : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> folders;

private slots:
    void initTestCase()
    {
        folders = std::make_unique<TempSupportFolders>();
        resetToStartValues();
        theIngredients = std::make_shared<ingredientList>();
        theMeasurements = std::make_shared<measurementClass>();
        thePreparations = std::make_shared<prepClass>();
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        thePreferences = std::make_shared<preferencesClass>();
        theRecipes = std::make_shared<recipeList>();
        generateBook(5000);
        App::setRecipeListFiller([](QAbstractItemView *list, const QString &course, const QString &words, bool detail) {
            RecipeListBox::fillList(list, theRecipes, course, words, detail);
        });
    }

    void cleanupTestCase()
    {
        ViewerHandOver::setQuittingProbe([] { return true; });
        if (auto *w = WindowRegistry::instance().instanceOf<recipesWindow>())
            w->close();
        ViewerHandOver::setQuittingProbe(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetToStartValues();
        folders.reset();
    }

    void typingASearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("afterAChange");
        QTest::newRow("1 word, first search") << "garlic" << false;
        QTest::newRow("2 words") << "garlic lemon" << false;
        QTest::newRow("3 words") << "garlic lemon overnight" << false;
        QTest::newRow("3 words, none found") << "saffron quince juniper" << false;
        QTest::newRow("1 word, after a recipe changed") << "lemon" << true;
    }

    void typingASearch()
    {
        QFETCH(QString, typed);
        QFETCH(bool, afterAChange);
        recipesWindow *w = recipesWindow::instance();
        w->theSearchField()->clear();
        if (afterAChange) {
            // An editor puts a recipe back: every search text is out of date, and the
            // lists are refilled.
            theRecipes->getRecipe(7)->setTitle(QStringLiteral("Edited"));
            recipeClass::contentChanged();
            App::instance()->doUpdateRecipeWindowList();
        }
        // The user reaches for the keyboard: the book is made ready meanwhile.
        QTRY_VERIFY(!w->searchPreparation()->isRunning());
        RecipeListBox *list = w->recipeListBox();
        list->selectOnlyRow(3); // a selected recipe is kept across every refill

        double worst = 0;
        double total = 0;
        for (const QChar c : typed) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(w->theSearchField(), c.toLatin1());
            list->viewport()->repaint();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            worst = std::max(worst, ms);
            if (qEnvironmentVariableIsSet("CV_SPEED_DETAIL")) qInfo("  %c %.2f", c.toLatin1(), ms);
            total += ms;
        }
        QCOMPARE(w->theSearchField()->text(), typed);
        qInfo("%s: %lld rows, %.2f ms a keystroke on average, %.2f ms at worst", qPrintable(typed),
              static_cast<long long>(list->rowCount()), total / double(typed.size()), worst);
        // A frame is 16.7 ms and a keystroke takes a few. This bound only catches work
        // that hangs or grows out of all proportion, far beyond what a busy machine adds;
        // the speed itself is measured by bench/listbench.
        QVERIFY2(worst < 2500, qPrintable(QStringLiteral("%1 ms").arg(worst)));
    }
};

CV_APP_TEST_MAIN(tst_mainwindowspeed)
#include "tst_mainwindowspeed.moc"
