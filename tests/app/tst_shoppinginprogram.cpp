// A week's shopping list in the assembled program, with the dictionaries it ships: a
// small book of five recipes, seven meal menus that hold them on several days, and the
// list made from the menu planner. A recipe on three menus is bought three times over;
// amounts in words or with a size stand on lines of their own, their numbers scaled and
// their words kept ("6 cans (to drain)", "3 (28 oz) cans"), never summed into a count
// that forgets what they say; a merged line names a preparation only where every recipe
// prepares it so.

#include "PrintedWords.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "model/menuClass.h"
#include "model/menuList.h"
#include "platform/preferencesClass.h"
#include "text/ShoppingListText.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/menuWindow.h"
#include "windows/shopping/ShoppingListWindow.h"

#include <QRegularExpression>
#include <QtTest>

using namespace globals;

namespace {

// Friday holds the chili twice: one menu still buys it once.
const QByteArray kWeek("Cardovelle Menus version 1.0\n"
                       "<key>menu</key><string>Monday</string>\n<string>Chili</string>\n<string>Pancakes</string>\n"
                       "<key>end menu</key>\n"
                       "<key>menu</key><string>Tuesday</string>\n<string>Omelette</string>\n<key>end menu</key>\n"
                       "<key>menu</key><string>Wednesday</string>\n<string>Chili</string>\n<key>end menu</key>\n"
                       "<key>menu</key><string>Thursday</string>\n<string>Rice Pilaf</string>\n"
                       "<string>Omelette</string>\n<key>end menu</key>\n"
                       "<key>menu</key><string>Friday</string>\n<string>Chili</string>\n<string>chili</string>\n"
                       "<key>end menu</key>\n"
                       "<key>menu</key><string>Saturday</string>\n<string>Pancakes</string>\n<key>end menu</key>\n"
                       "<key>menu</key><string>Sunday</string>\n<string>Rice Pilaf</string>\n<string>Tomato Soup</string>\n"
                       "<key>end menu</key>\n");

} // namespace

class tst_shoppinginprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    // The program started on the week's book with the shipped dictionaries and the menus.
    menuWindow *startOnTheWeek()
    {
        if (!installShippedDictionaries(f->folders.programSupport()))
            return nullptr;
        StartupFixture::writeFile(f->prefsFile(QStringLiteral("Cardovelle Menus")), kWeek);
        f->writePreferences(f->book(QStringLiteral("shopping/week.cvbook")));
        App::instance()->Event_Open();
        if (CommandRouter::instance().dispatch(QStringLiteral("RecipesManageMenus")) != CommandRouter::Route::Application)
            return nullptr;
        return qobject_cast<menuWindow *>(WindowRegistry::instance().frontWindow());
    }

    static QStringList listedTitles()
    {
        QStringList titles;
        for (const QString &title : ShoppingListText::titles())
            titles << title + ShoppingListText::scalingNote(title, ShoppingListText::factorAt(titles.size()));
        return titles;
    }

private slots:
    void init() { f = std::make_unique<StartupFixture>(); }
    void cleanup() { f.reset(); }

    void aWeekOfMenusBuysEachDishForEveryDayItIsOn()
    {
        menuWindow *planner = startOnTheWeek();
        QVERIFY(planner);
        QCOMPARE(planner->menuList()->rowCount(), 7);
        planner->menuList()->selectAll();
        QCOMPARE(planner->menuList()->selectedRowCount(), 7);
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("ShoppingListsCreateShoppingList")),
                 CommandRouter::Route::Application);
        QVERIFY(theShoppingListWindow && theShoppingListWindow->isVisible());

        // Every recipe serves 4 but the omelette, which serves 1. Lines of one ingredient
        // stand in the order the list's sort leaves them. The chili's three cans of 28 oz
        // and the soup's one are four cans of that size.
        QCOMPARE(listedTitles(), (QStringList{"Chili (scaled to 12 servings)", "Pancakes (scaled to 8 servings)",
                                              "Omelette (scaled to 2 servings)", "Rice Pilaf (scaled to 8 servings)",
                                              "Tomato Soup"}));
        QCOMPARE(ShoppingListText::convertShoppingListToString().split('\n'),
                 QStringLiteral("Shopping list for recipes:\n"
                                "  Chili (scaled to 12 servings)\n"
                                "  Pancakes (scaled to 8 servings)\n"
                                "  Omelette (scaled to 2 servings)\n"
                                "  Rice Pilaf (scaled to 8 servings)\n"
                                "  Tomato Soup\n"
                                "\n"
                                "__............3 cups  all-purpose flour\n"
                                "__.....8 tablespoons  butter\n"
                                "__............4 cups  chicken broth\n"
                                "__about 4-1/2 tablespoons  chili powder\n"
                                "__....4 (28 oz) cans  crushed tomatoes\n"
                                "__................10  eggs\n"
                                "__..........3 pounds  ground beef\n"
                                "__.6 cans (to drain)  kidney beans\n"
                                "__............2 cups  long-grain rice\n"
                                "__........2-1/2 cups  milk\n"
                                "__.....4 tablespoons  milk\n"
                                "__.................5  onions, chopped\n"
                                "__..................  salt\n"
                                "__..scant 1 teaspoon  salt\n"
                                "__..........to taste  salt\n")
                     .split('\n'));
    }

    // The week's list printed from its window at the smallest and the largest printer
    // size and read back: every word of the list once, whole, inside the margins and
    // clear of every other, long amounts ("about 4-1/2 tablespoons") included.
    void thePrintedListKeepsEveryWordOnTheSheet_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("8") << 8;
        QTest::newRow("18") << 18;
    }
    void thePrintedListKeepsEveryWordOnTheSheet()
    {
        QFETCH(int, pointSize);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        menuWindow *planner = startOnTheWeek();
        QVERIFY(planner);
        planner->menuList()->selectAll();
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("ShoppingListsCreateShoppingList")),
                 CommandRouter::Route::Application);
        QVERIFY(theShoppingListWindow);
        WindowRegistry::instance().bringToFront(theShoppingListWindow);
        thePreferences->printerPtSize = pointSize;
        const QString pdf = QDir(f->folders.documents()).filePath(QStringLiteral("list.pdf"));
        QCOMPARE(f->printFromTheMenu(pdf), CommandRouter::Route::Application);
        const QRectF area = f->prompts->lastPrompt().pageLayout.paintRectPoints();

        QList<PrintedWords::Word> words = PrintedWords::read(pdf);
        const QString faults = PrintedWords::sheetFaults(words, area, 3.5);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        // The list's words as the clipboard holds them, without the check lines' "__" and
        // the leaders' dots.
        words = PrintedWords::withoutLeaders(words);
        static const QRegularExpression leader(QStringLiteral("^__\\.*"), QRegularExpression::MultilineOption);
        const QString text = ShoppingListText::convertShoppingListToString().replace(leader, QString());
        const QString differences = PrintedWords::differences(words, {text});
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    // Chosen row by row, or in one menu, a recipe named twice is bought once.
    void oneListNamingARecipeTwiceBuysItOnce()
    {
        menuWindow *planner = startOnTheWeek();
        QVERIFY(planner);
        int friday = -1;
        for (int row = 0; row < planner->menuList()->rowCount(); ++row)
            if (planner->menuList()->cell(row, 0) == QLatin1String("Friday"))
                friday = row;
        QVERIFY(friday >= 0);
        planner->menuList()->selectOnlyRow(friday);
        planner->menuList_ContextualMenuAction(QStringLiteral("Create Shopping List"));
        QCOMPARE(listedTitles(), QStringList{"Chili"});
        QVERIFY(ShoppingListText::convertShoppingListToString().contains(QStringLiteral("__...........1 pound  ground beef\n")));
        // Bought once, the can keeps its size and the beans their words.
        QVERIFY(ShoppingListText::convertShoppingListToString().contains(
            QStringLiteral("__.....1 (28 oz) can  crushed tomatoes\n")));
        QVERIFY(ShoppingListText::convertShoppingListToString().contains(
            QStringLiteral("__.2 cans (to drain)  kidney beans\n")));

        WindowRegistry::instance().bringToFront(planner);
        planner->menuList()->selectOnlyRow(friday);
        planner->recipeList()->selectAll();
        QCOMPARE(planner->recipeList()->selectedRowCount(), 2);
        planner->recipeList_ContextualMenuAction(QStringLiteral("Create Shopping List"));
        QCOMPARE(listedTitles(), QStringList{"Chili"});
        QVERIFY(ShoppingListText::convertShoppingListToString().contains(QStringLiteral("__...........1 pound  ground beef\n")));
    }
};

CV_APP_TEST_MAIN(tst_shoppinginprogram)
#include "tst_shoppinginprogram.moc"
