#include "AppTestMain.h"
#include "FreshGlobals.h"
#include "JpegPhoto.h"
#include "LongRecipe.h"
#include "PrintedWords.h"
#include "RecordingSurface.h"
#include "TestSupport.h"

#include "app/App.h"
#include "platform/PainterSurface.h"
#include "platform/PictureResources.h"
#include "platform/PresentationScroll.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "book/recipeList.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/display/NutritionBox.h"
#include "windows/display/RecipePage.h"
#include "windows/display/RecipePageColumns.h"


#include <limits>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

using namespace globals;

// A recipe drawn as a page, checked call by call on a recording surface.
class tst_recipepage : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> folders;

    // Dictionary rows used below.
    enum { Flour = 0, Egg = 1, Sugar = 2 };
    enum { Cup = 0, Pinch = 1 };
    enum { Beaten = 0 };

    static std::shared_ptr<recipeClass> addRecipe(const QString &title, const QString &serves = QString())
    {
        auto r = std::make_shared<recipeClass>();
        r->set(title, QStringLiteral("Dessert"), QString(), QString(), QString(), QString(), serves,
               QStringLiteral("Grandma"), QString(), QStringLiteral("Mix and bake."), 0);
        theRecipes->addRecipe(r);
        return r;
    }

    static void draw(RecordingSurface &g, const QString &title, qint64 num = 1, qint64 den = 1,
                     bool toPrinter = false, qint64 yOffset = 0, qint64 pointSize = 12)
    {
        RecipePage::PrintPage(g, qint64(g.width()), qint64(g.height()), title, pointSize, toPrinter,
                              toPrinter ? 0 : yOffset, num, den, !toPrinter);
    }

    static QStringList textsStartingWith(const RecordingSurface &g, const QString &prefix)
    {
        QStringList found;
        for (const QString &t : g.texts())
            if (t.startsWith(prefix))
                found << t;
        return found;
    }

    static QList<DrawCall> pictures(const RecordingSurface &g)
    {
        return g.calls(DrawCall::Kind::Picture);
    }

private slots:
    void init()
    {
        folders = std::make_unique<TempSupportFolders>();
        freshBookAndDictionaries();
        theIngredients->add(QStringLiteral("flour"));
        theIngredients->add(QStringLiteral("egg"));
        theIngredients->add(QStringLiteral("sugar"));
        theIngredients->updateNotes(Egg, QStringLiteral("Free range"));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        theMeasurements->add(QStringLiteral("pinch"), QStringLiteral("pinches"));
        thePreparations->add(QStringLiteral("beaten"));
        RecipePage::setRecipeFinder(nullptr);
        App::instance()->cachedLocalRecipe.reset();
        // The start-up makes the printed star; here it is made the same way.
        App::instance()->printStar = PictureResources::star().toImage();
    }
    void cleanup()
    {
        resetToStartValues();
        folders.reset();
    }

    void pointSizeBands_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<double>("drawn");
        QTest::newRow("349 halves") << 349 << 12 << 6.0;
        QTest::newRow("350 three quarters") << 350 << 12 << 9.0;
        QTest::newRow("449 three quarters") << 449 << 12 << 9.0;
        QTest::newRow("450 full") << 450 << 12 << 12.0;
        QTest::newRow("11 at 400") << 400 << 11 << 8.0;
        // Sizes from a damaged preferences file are held to what a font can be.
        QTest::newRow("huge size") << 450 << std::numeric_limits<int>::max() << 288.0;
        QTest::newRow("no size") << 450 << 0 << 1.0;
        QTest::newRow("negative size") << 450 << -12 << 1.0;
    }
    void pointSizeBands()
    {
        QFETCH(int, width);
        QFETCH(int, pointSize);
        QFETCH(double, drawn);
        addRecipe(QStringLiteral("Cake"), QStringLiteral("4"));
        RecordingSurface g(QSizeF(width, 600), false);
        draw(g, QStringLiteral("Cake"), 1, 1, false, 0, pointSize);
        const DrawCall *source = g.findText(QStringLiteral("Grandma"));
        QVERIFY(source);
        QCOMPARE(source->size, drawn);
        const DrawCall *title = g.findText(QStringLiteral("Cake"));
        QVERIFY(title);
        QCOMPARE(title->size, drawn * 1.5);
        QVERIFY(title->bold && title->italic);
        QCOMPARE(title->font, RecipePage::fontName);
    }

    void servings_data()
    {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("line");
        QTest::newRow("not scaled") << "4" << 1 << 1 << "Serves 4";
        QTest::newRow("equal terms are not scaled") << "4" << 2 << 2 << "Serves 4";
        QTest::newRow("three halves") << "4" << 3 << 2 << "Serves 6 (scaled from 4)";
        QTest::newRow("range halved") << "4-6" << 1 << 2 << "Serves 2-3 (scaled from 4-6)";
        QTest::newRow("decimal serves") << "2.5" << 8 << 5 << "Serves 4 (scaled from 2.5)";
        QTest::newRow("leading number of words") << "4 people" << 3 << 2 << "Serves 6 (scaled from 4 people)";
        QTest::newRow("no number unscaled") << "a crowd" << 2 << 1 << "Serves a crowd";
        QTest::newRow("range with words unscaled") << "4-many" << 2 << 1 << "Serves 4-many";
        QTest::newRow("half rounds away from zero") << "5" << 1 << 2 << "Serves 3 (scaled from 5)";
    }
    void servings()
    {
        QFETCH(QString, serves);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, line);
        addRecipe(QStringLiteral("Cake"), serves);
        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("Cake"), num, den);
        QCOMPARE(textsStartingWith(g, QStringLiteral("Serves")), QStringList{line});
    }

    void emptyServesDrawsNoLine()
    {
        addRecipe(QStringLiteral("Cake"));
        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("Cake"), 2, 1);
        QVERIFY(textsStartingWith(g, QStringLiteral("Serves")).isEmpty());
    }

    void amounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("measure");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("amount"); // empty: no amount drawn

        QTest::newRow("unscaled singular") << 1 << "1" << int(Cup) << 1 << 1 << "1 cup";
        QTest::newRow("doubled takes the plural") << 1 << "1" << int(Cup) << 2 << 1 << "2 cups";
        QTest::newRow("mixed number halved") << 1 << "1-1/2" << int(Cup) << 1 << 2 << "3/4 cup";
        QTest::newRow("range doubled") << 1 << "1 to 2" << int(Cup) << 2 << 1 << "2 to 4 cups";
        QTest::newRow("words stay") << 1 << "a little" << -1 << 3 << 1 << "a little";
        QTest::newRow("exact fraction, not decimals") << 1 << "1" << int(Cup) << 1 << 3 << "1/3 cup";
        QTest::newRow("decimal stays decimal") << 1 << "1.5" << int(Cup) << 2 << 1 << "3 cups";
        QTest::newRow("no unit") << 1 << "2" << -1 << 1 << 1 << "2";
        QTest::newRow("recipe line 1 hidden") << 2 << "1" << -1 << 1 << 1 << "";
        QTest::newRow("recipe line 0 hidden") << 2 << "0" << -1 << 1 << 1 << "";
        QTest::newRow("recipe line empty hidden") << 2 << "" << -1 << 2 << 1 << "";
        QTest::newRow("recipe line words hidden") << 2 << "some" << -1 << 2 << 1 << "";
        QTest::newRow("recipe line half shown") << 2 << "1/2" << -1 << 1 << 1 << "1/2";
        QTest::newRow("about, mixed number, unscaled") << 1 << "about 1-1/2" << int(Cup) << 1 << 1 << "about 1-1/2 cups";
        QTest::newRow("about, mixed number, doubled") << 1 << "about 1-1/2" << int(Cup) << 2 << 1 << "about 3 cups";
        QTest::newRow("about 1 halved") << 1 << "about 1" << int(Cup) << 1 << 2 << "about 1/2 cup";
        QTest::newRow("scant half doubled") << 1 << "scant 1/2" << int(Cup) << 2 << 1 << "scant 1 cup";
        QTest::newRow("to in words, doubled") << 1 << "2 cans (to drain)" << -1 << 2 << 1 << "4 cans (to drain)";
        QTest::newRow("to at the end, doubled") << 1 << "2 to" << int(Cup) << 2 << 1 << "4 to cups";
        QTest::newRow("size three times over") << 1 << "1 (28 oz)" << int(Cup) << 3 << 1 << "3 (28 oz) cups";
        // The unit follows the range's ends, not a "-" inside a mixed number.
        QTest::newRow("mixed range, three quarters")
            << 1 << "1 1/2 to 2" << int(Cup) << 3 << 4 << "1-1/8 to 1-1/2 cups";
        QTest::newRow("range halved") << 1 << "2 to 3" << int(Pinch) << 1 << 2 << "1 to 1-1/2 pinches";
        // A used recipe's amount is drawn as stored at every scale, and hidden by what
        // is stored.
        QTest::newRow("recipe line not scaled") << 2 << "2" << -1 << 3 << 2 << "2";
        QTest::newRow("recipe line halved stays") << 2 << "2" << -1 << 1 << 2 << "2";
        QTest::newRow("recipe line 1 doubled hidden") << 2 << "1" << -1 << 2 << 1 << "";
        QTest::newRow("recipe line half doubled stays") << 2 << "1/2" << -1 << 2 << 1 << "1/2";
    }
    void amounts()
    {
        QFETCH(int, kind);
        QFETCH(QString, qty);
        QFETCH(int, measure);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, amount);

        auto r = addRecipe(QStringLiteral("Cake"));
        if (kind == 1)
            r->addIngredient(Flour, qty, measure, -1);
        else
            r->addRecipe(QStringLiteral("Pie Crust"), qty);
        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("Cake"), num, den);

        const QString name = kind == 1 ? QStringLiteral("flour") : QStringLiteral("Pie Crust (recipe)");
        const DrawCall *nameCall = g.findText(name);
        QVERIFY(nameCall);
        const qint64 columnWidth = 150;
        QCOMPARE(nameCall->rect.x(), double(columnWidth + 10));
        QCOMPARE(nameCall->bold, kind == 1);
        QCOMPARE(nameCall->italic, kind == 2);

        // The amount is the text drawn on the same baseline, ending at the column edge.
        QString drawn;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text)) {
            if (c.rect.y() == nameCall->rect.y() && c.rect.x() < columnWidth) {
                drawn = c.text;
                RecordingSurface measure;
                measure.setTextFont(c.font);
                measure.setTextSize(c.size);
                QCOMPARE(c.rect.x(), double(qint64(columnWidth - measure.stringWidth(c.text))));
            }
        }
        QCOMPARE(drawn, amount);
    }

    // An amount wider than a quarter of the page is drawn whole: the amounts move right
    // to make room for it, all ending at one edge with the names after it, and one wider
    // still is wrapped there; none is cut at the page's left edge.
    void wideAmountsStayWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("lines");
        QTest::newRow("room made") << 500 << 16 << 1;
        QTest::newRow("wrapped") << 260 << 24 << 2;
    }

    void wideAmountsStayWhole()
    {
        QFETCH(int, width);
        QFETCH(int, pointSize);
        QFETCH(int, lines);
        theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        const qint64 tablespoon = theMeasurements->contains(QStringLiteral("tablespoon"));
        auto r = addRecipe(QStringLiteral("Cake"));
        r->addIngredient(Sugar, QStringLiteral("1 1/2 to 2"), tablespoon, -1);
        r->addIngredient(Flour, QStringLiteral("1"), Cup, -1);
        RecordingSurface g(QSizeF(width, 800), false);
        draw(g, QStringLiteral("Cake"), 1, 1, false, 0, pointSize);

        const DrawCall *sugar = g.findText(QStringLiteral("sugar"));
        const DrawCall *flour = g.findText(QStringLiteral("flour"));
        QVERIFY(sugar && flour);
        QCOMPARE(sugar->rect.x(), flour->rect.x());
        QStringList amount;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text)) {
            if (c.rect.x() >= sugar->rect.x() || c.rect.y() < sugar->rect.y() || c.rect.y() >= flour->rect.y())
                continue;
            amount << c.text;
            RecordingSurface measure;
            measure.setTextFont(c.font);
            measure.setTextSize(c.size);
            QVERIFY2(c.rect.x() >= 0, qPrintable(c.text));
            QVERIFY2(c.rect.x() + measure.stringWidth(c.text) <= sugar->rect.x() - 10 + 0.5, qPrintable(c.text));
        }
        QCOMPARE(amount.join(QLatin1Char(' ')), QStringLiteral("1 1/2 to 2 tablespoons"));
        QCOMPARE(amount.size(), lines);
        // The next line starts below all of the wrapped amount.
        QVERIFY(flour->rect.y() > sugar->rect.y() + double(lines - 1) * sugar->size);
    }

    // At a large type size the side column keeps its words whole: it widens for its
    // longest word, and courses that do not fit beside their label go under it.
    void theSideColumnKeepsWordsWhole()
    {
        auto r = addRecipe(QStringLiteral("Cake"));
        r->set(QStringLiteral("Cake"), QStringLiteral("Marinade/Sauce"), QStringLiteral("Dessert"), QString(),
               QStringLiteral("1 hour 30 minutes"), QStringLiteral("overnight"), QStringLiteral("4"),
               QStringLiteral("Grandmother's notebook"), QString(), QString(), 0);
        RecordingSurface g(QSizeF(500, 900), false);
        draw(g, QStringLiteral("Cake"), 1, 1, false, 0, 16);
        const DrawCall *label = g.findText(QStringLiteral("Courses:"));
        QVERIFY(label);
        int side = 0;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text)) {
            if (c.rect.x() < label->rect.x() || c.text.isEmpty())
                continue;
            ++side;
            QVERIFY2(RecordingSurface::brokenBetweenWords(c), qPrintable(c.lines.join(QLatin1Char('|'))));
            RecordingSurface measure;
            measure.setTextFont(c.font);
            measure.setTextSize(c.size);
            for (const QString &line : c.lines)
                QVERIFY2(c.rect.x() + measure.stringWidth(line) <= 500 + 0.5, qPrintable(line));
        }
        QVERIFY(side >= 5);
        QVERIFY(g.findText(QStringLiteral("Marinade/Sauce, Dessert")));
    }

    // A word of a name, a preparation or a step is never broken where the page has room
    // for it: the amounts and the side column give way, or the name starts under its
    // amount across the left column. A word wider than all of that is broken at the
    // edge, every letter kept. Pages of ordinary words keep their columns.
    void aLongWordStaysWholeWhereThePageHoldsIt_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("num");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("paper");
        const QString word = QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosis");
        const QString plain = QStringLiteral("Stir the flour and bake.");
        QTest::newRow("name at 12") << 630 << 12 << 1 << word << "chopped" << plain << true << false;
        QTest::newRow("name at 14") << 630 << 14 << 1 << word << "chopped" << plain << true << false;
        QTest::newRow("name at 18") << 630 << 18 << 1 << word << "chopped" << plain << true << false;
        QTest::newRow("name at 18, three halves") << 630 << 18 << 3 << word << "chopped" << plain << true << false;
        QTest::newRow("name in words at 18") << 630 << 18 << 1 << "onion and " + word + " mixture" << "finely chopped"
                                             << plain << true << false;
        QTest::newRow("name at 18, full screen") << 1280 << 18 << 1 << word << "chopped" << plain << true << false;
        QTest::newRow("preparation at 18") << 630 << 18 << 1 << "onion" << word << plain << true << false;
        QTest::newRow("step at 14") << 630 << 14 << 1 << "onion" << "chopped" << "1. Stir the " + word + " in." << true << false;
        QTest::newRow("step at 18, a narrow viewer") << 520 << 18 << 1 << "onion" << "chopped" << "1. Stir the " + word + " in." << true << false;
        QTest::newRow("step at 18") << 630 << 18 << 1 << "onion" << "chopped" << "1. Stir the " + word + " in." << true << false;
        QTest::newRow("ordinary words at 18") << 630 << 18 << 1 << "onion" << "finely chopped" << plain << true << false;
        QTest::newRow("ordinary words at 14 on A4") << 523 << 14 << 1 << "onion" << "finely chopped" << plain << true
                                                    << true;
        QTest::newRow("ordinary words at 12, three halves") << 630 << 12 << 3 << "onion" << "finely chopped" << plain
                                                            << true << false;
        // On paper (A4 and Letter inside their margins, A5 at half its size).
        QTest::newRow("name at 14 on A4") << 523 << 14 << 1 << word << "chopped" << plain << true << true;
        QTest::newRow("name in words at 14 on Letter") << 540 << 14 << 1 << "onion and " + word + " mixture"
                                                       << "finely chopped" << plain << true << true;
        QTest::newRow("step at 18 on A4") << 523 << 18 << 1 << "onion" << "chopped" << "1. Stir the " + word + " in."
                                          << true << true;
        QTest::newRow("name at 12 on A5") << 348 << 12 << 1 << word << "chopped" << plain << true << true;
        // Wider than the left column beside the side column's "45 minutes" (bold, at 18
        // on A4), or than the page itself: broken at the edge, nothing lost.
        QTest::newRow("name at 18 on A4") << 523 << 18 << 1 << word << "chopped" << plain << false << true;
        QTest::newRow("name wider than the page") << 460 << 30 << 1 << word << "chopped" << plain << false << false;
    }
    void aLongWordStaysWholeWhereThePageHoldsIt()
    {
        QFETCH(int, width);
        QFETCH(int, pointSize);
        QFETCH(int, num);
        QFETCH(QString, name);
        QFETCH(QString, prep);
        QFETCH(QString, step);
        QFETCH(bool, whole);
        QFETCH(bool, paper);
        theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        const qint64 tablespoon = theMeasurements->contains(QStringLiteral("tablespoon"));
        theIngredients->add(name);
        thePreparations->add(prep);
        auto r = addRecipe(QStringLiteral("Stew"), QStringLiteral("4"));
        r->set(QStringLiteral("Stew"), QStringLiteral("Main Dish"), QString(), QString(), QStringLiteral("45 minutes"),
               QStringLiteral("10 minutes"), QStringLiteral("4"), QStringLiteral("Family cookbook"), QString(), step, 0);
        r->addIngredient(Flour, QStringLiteral("2"), Cup, -1);
        r->addIngredient(theIngredients->find(name), QStringLiteral("1"), -1, thePreparations->contains(prep));
        r->addIngredient(Sugar, QStringLiteral("3"), tablespoon, -1);
        RecordingSurface g(QSizeF(width, 1200), paper);
        draw(g, QStringLiteral("Stew"), num, 2 - (num == 1 ? 1 : 0), paper, 0, pointSize);

        const DrawCall *title = g.findText(QStringLiteral("Stew"));
        QVERIFY(title);
        QStringList drawn;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text)) {
            if (c.text.isEmpty() || &c == title || c.text == QStringLiteral("Stew"))
                continue;
            drawn += c.lines;
            RecordingSurface measure;
            measure.setTextFont(c.font);
            measure.setTextSize(c.size);
            measure.setBold(c.bold);
            measure.setItalic(c.italic);
            for (qsizetype k = 0; k < c.lines.size(); ++k)
                QVERIFY2(c.lineStarts.value(k, c.rect.x()) + measure.stringWidth(c.lines.at(k)) <= width + 0.5,
                         qPrintable(c.lines.at(k)));
            if (whole)
                QVERIFY2(RecordingSurface::brokenBetweenWords(c), qPrintable(c.lines.join(QLatin1Char('|'))));
        }
        // A page of ordinary words keeps its columns: the names a quarter in, beyond the
        // amounts, the side column at three quarters.
        if (!(name + prep + step).contains(QStringLiteral("pneumono"))) {
            const qint64 quarter = width / 4;
            QCOMPARE(g.findText(QStringLiteral("flour"))->rect.x(), double(quarter + 10));
            QCOMPARE(g.findText(QStringLiteral("Family cookbook"))->rect.x(), double(3 * quarter + 10));
        }
        // Every letter is drawn, once; each word on one line where the page holds it.
        const QString all = drawn.join(QString());
        for (const QString &text : {name, prep, step})
            for (const QString &w : text.split(QLatin1Char(' '))) {
                const bool onOneLine = std::any_of(drawn.cbegin(), drawn.cend(), [&](const QString &line) {
                    return line.contains(w);
                });
                QVERIFY2(whole ? onOneLine : all.contains(w.left(12)) && all.contains(w.right(12)), qPrintable(w));
            }
        // The side column that gave way keeps its times with their units.
        for (const QString &time : {QStringLiteral("45 minutes"), QStringLiteral("10 minutes")})
            QVERIFY2(!whole || std::any_of(drawn.cbegin(), drawn.cend(), [&](const QString &line) { return line.contains(time); }),
                     qPrintable(drawn.join(QLatin1Char('|'))));
        QCOMPARE(all.count(QStringLiteral("pneumono")), (name + prep + step).count(QStringLiteral("pneumono")));
        if (!whole) {
            const DrawCall *n = g.findText(name);
            QVERIFY(n && n->lines.size() > 1);
            QCOMPARE(n->lines.join(QString()), name);
        }
    }

    // The columns give way only where a word needs it, and only as far as each can.
    void columnsGiveWayToAWord_data()
    {
        QTest::addColumn<double>("nameWord");
        QTest::addColumn<double>("textWord");
        QTest::addColumn<double>("sideWhole");
        QTest::addColumn<int>("amountEnd");
        QTest::addColumn<int>("sideWidth");
        // A page 600 wide: a quarter is 150; the widest amount 60, side words 50.
        QTest::newRow("words that fit") << 200.0 << 300.0 << 0.0 << 150 << 150;
        QTest::newRow("a name word just fitting") << 289.0 << 300.0 << 0.0 << 150 << 150;
        QTest::newRow("the amounts give way") << 300.0 << 300.0 << 0.0 << 139 << 150;
        QTest::newRow("then the side column") << 370.0 << 300.0 << 0.0 << 80 << 139;
        // The name goes under its amount: the amounts stay, and the side column makes
        // room for it across the left column where it needs more.
        QTest::newRow("more than both can give") << 420.0 << 300.0 << 0.0 << 150 << 150;
        QTest::newRow("more than the left column has") << 440.0 << 300.0 << 0.0 << 150 << 139;
        QTest::newRow("a step's word") << 200.0 << 420.0 << 0.0 << 150 << 139;
        QTest::newRow("a step's word past the side column's least") << 200.0 << 500.0 << 0.0 << 150 << 100;
        // The side column keeps room for a number with its unit ("10 minutes").
        QTest::newRow("the side column's time stays whole") << 200.0 << 500.0 << 120.0 << 150 << 135;
        QTest::newRow("a short time asks nothing") << 200.0 << 500.0 << 40.0 << 150 << 100;
    }
    void columnsGiveWayToAWord()
    {
        QFETCH(double, nameWord);
        QFETCH(double, textWord);
        QFETCH(double, sideWhole);
        QFETCH(int, amountEnd);
        QFETCH(int, sideWidth);
        RecipePageColumns::Needs needs;
        needs.width = 600;
        needs.sideWord = 50;
        needs.sideWhole = sideWhole;
        needs.amount = 60;
        needs.nameWord = nameWord;
        needs.textWord = textWord;
        const RecipePageColumns::Columns c = RecipePageColumns::of(needs);
        QCOMPARE(c.amountEnd, qint64(amountEnd));
        QCOMPARE(c.sideWidth, qint64(sideWidth));
        QCOMPARE(c.nameX, c.amountEnd + 10);
        QCOMPARE(c.rightColumnX, 600 - c.sideWidth);
        QCOMPARE(c.nameWidth, 600 - c.sideWidth - c.nameX);
    }

    // A recipe used as an ingredient, or a divider label, longer than the room beside
    // the amounts wraps short of the side column, and the next line goes below it.
    void longLinesWrapShortOfTheSideColumn()
    {
        auto r = addRecipe(QStringLiteral("Cake"));
        r->addRecipe(QStringLiteral("Sweet Shortcrust Pastry with Lemon and Almond Glaze"), QStringLiteral("1"));
        r->addLabel(QStringLiteral("For the filling and the crumble on top of it"), QString());
        r->addIngredient(Flour, QStringLiteral("1"), Cup, -1);
        RecordingSurface g(QSizeF(500, 900), false);
        draw(g, QStringLiteral("Cake"), 1, 1, false, 0, 16);
        const DrawCall *label = g.findText(QStringLiteral("Courses:"));
        QVERIFY(label);
        const double side = label->rect.x() - 10; // the side column's left edge
        double below = 0;
        for (const QString &text : {QStringLiteral("Sweet Shortcrust Pastry with Lemon and Almond Glaze (recipe)"),
                                    QStringLiteral("For the filling and the crumble on top of it")}) {
            const DrawCall *call = g.findText(text);
            QVERIFY2(call, qPrintable(text));
            QVERIFY(call->lines.size() > 1);
            QVERIFY(RecordingSurface::brokenBetweenWords(*call));
            RecordingSurface measure;
            measure.setTextFont(call->font);
            measure.setTextSize(call->size);
            measure.setBold(call->bold);
            measure.setItalic(call->italic);
            for (const QString &line : call->lines)
                QVERIFY2(call->rect.x() + measure.stringWidth(line) <= side, qPrintable(line));
            QVERIFY(call->rect.y() > below);
            below = call->rect.y() + double(call->lines.size() - 1) * measure.textHeight();
        }
        QVERIFY(g.findText(QStringLiteral("flour"))->rect.y() > below);
    }

    void ingredientLineParts()
    {
        auto r = addRecipe(QStringLiteral("Cake"));
        r->addLabel(QStringLiteral("Topping"), QString());
        r->addIngredient(Egg, QStringLiteral("2"), -1, Beaten);
        r->addIngredient(-2, QStringLiteral("1"), -1, -1);

        RecordingSurface screen(QSizeF(600, 800), false);
        draw(screen, QStringLiteral("Cake"));
        const DrawCall *label = screen.findText(QStringLiteral("Topping"));
        QVERIFY(label && label->bold);
        const DrawCall *egg = screen.findText(QStringLiteral("egg"));
        const DrawCall *prep = screen.findText(QStringLiteral(", beaten"));
        QVERIFY(egg && prep);
        QVERIFY(prep->italic);
        QCOMPARE(prep->rect.y(), egg->rect.y());
        QVERIFY(screen.findText(ingredientList::kDeletedMarker));
        // The egg has notes: its icon follows the name on screen, and the preparation
        // follows the icon; the right end of its wrap width is the right column's edge.
        const QList<DrawCall> icons = pictures(screen);
        QCOMPARE(icons.size(), 1);
        QVERIFY(icons.first().rect.x() > egg->rect.x());
        QCOMPARE(prep->rect.x(), icons.first().rect.x() - 2 + icons.first().rect.width() + 4);
        QCOMPARE(prep->rect.x() + prep->rect.width(), 450.0);

        // On paper there is no note icon.
        RecordingSurface paper(QSizeF(600, 800), true);
        draw(paper, QStringLiteral("Cake"), 1, 1, true);
        QVERIFY(pictures(paper).isEmpty());
        QVERIFY(paper.findText(QStringLiteral(", beaten")));
    }

    void stars_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<int>("stars");
        QTest::addColumn<bool>("untried");
        QTest::newRow("0 nothing") << 0 << true << 0 << false;
        QTest::newRow("1 untried") << 1 << true << 0 << true;
        QTest::newRow("1 untried on paper") << 1 << false << 0 << true;
        QTest::newRow("5 four stars") << 5 << true << 4 << false;
        QTest::newRow("5 on paper") << 5 << false << 4 << false;
        QTest::newRow("out of range clamped") << 40 << true << 5 << false;
    }
    void stars()
    {
        QFETCH(int, rating);
        QFETCH(bool, onScreen);
        QFETCH(int, stars);
        QFETCH(bool, untried);
        auto r = addRecipe(QStringLiteral("Cake"));
        r->itsRating = rating; // as a book from outside may hold it
        RecordingSurface g(QSizeF(600, 800), !onScreen);
        const qint64 yOffset = onScreen ? 16 : 0;
        draw(g, QStringLiteral("Cake"), 1, 1, !onScreen, yOffset);

        const QList<DrawCall> drawn = pictures(g);
        QCOMPARE(drawn.size(), stars);
        for (int i = 0; i < drawn.size(); ++i) {
            QCOMPARE(drawn[i].rect.x(), 600.0 - 13 * (i + 1) - 1);
            QCOMPARE(drawn[i].rect.y(), double(yOffset + 20 - 12));
            QCOMPARE(drawn[i].pictureSize, QSize(12, 12));
        }
        const DrawCall *u = g.findText(QStringLiteral("Untried"));
        QCOMPARE(u != nullptr, untried);
        if (u) {
            QCOMPARE(u->rect.y(), double(yOffset + 20 - 2));
            QCOMPARE(u->color, onScreen ? QColor(Qt::white) : QColor(Qt::black));
        }
    }

    // On paper a long title and an Arabic recipe (its title bold italic, its notes, a
    // preparation and a recipe used as an ingredient italic) come back word by word and
    // letter by letter, once each, inside the margins, none printed over another: the
    // title's last line does not run into the notes, and no letter is a box.
    void longAndArabicTitlesOnPaper_data() { PrintedWords::addPaperRows(); }
    void longAndArabicTitlesOnPaper()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString notes = QStringLiteral("Best made the day before and kept cool overnight.");
        const QString title = LongRecipe::twoHundredCharacterTitle();
        auto r = addRecipe(title);
        r->set(title, QString(), QString(), QString(), QString(), QString(), QString(), QString(), notes,
               QStringLiteral("Mix and bake."), 0);
        r->addIngredient(Flour, QStringLiteral("2"), Cup, Beaten);
        r->setRating(1);

        const QString arabicTitle = QStringLiteral("\u062d\u0645\u0635 \u0628\u0627\u0644\u0637\u062d\u064a\u0646\u0629");
        const QString arabicNotes = QStringLiteral("\u064a\u0642\u062f\u0645 \u0628\u0627\u0631\u062f\u0627");
        const QString mashed = QStringLiteral("\u0645\u0647\u0631\u0648\u0633");
        const QString bread = QStringLiteral("\u062e\u0628\u0632 \u0639\u0631\u0628\u064a");
        thePreparations->add(mashed);
        auto arabic = addRecipe(arabicTitle);
        arabic->set(arabicTitle, QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                    arabicNotes, QStringLiteral("Mix."), 0);
        arabic->addIngredient(Flour, QStringLiteral("2"), -1, thePreparations->contains(mashed));
        arabic->addRecipe(bread, QStringLiteral("1"));

        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("titles-%1.pdf").arg(pointSize), [&](DrawingSurface &g) {
                RecipePage::PrintPage(g, qint64(g.width()), qint64(g.height()), title, pointSize, true, 0, 1, 1, false);
                g.nextPage();
                RecipePage::PrintPage(g, qint64(g.width()), qint64(g.height()), arabicTitle, pointSize, true, 0, 1, 1,
                                      false);
            });
        QCOMPARE(PrintedWords::sheetFaults(sheet.words, sheet.area), QString());
        QList<PrintedWords::Word> first;
        QList<PrintedWords::Word> second;
        for (const PrintedWords::Word &w : sheet.words)
            (w.page == 0 ? first : second) << w;
        QCOMPARE(PrintedWords::differences(first, {title, QStringLiteral("Untried"), notes,
                                                   QStringLiteral("2 cups flour, beaten"), QStringLiteral("Mix and bake.")}),
                 QString());
        QCOMPARE(PrintedWords::letterDifferences(second, {arabicTitle, arabicNotes, QStringLiteral("2 flour, ") + mashed,
                                                          bread + QStringLiteral(" (recipe)"), QStringLiteral("Mix.")}),
                 QString());
    }

    // On paper at every size the numbers come back whole, each on the line of its
    // unit, wherever they stand: in the nutrition box ("1,200 mg", "6,5 g", thousands
    // parted by a blank as in "12 345 mg"), in the cook's own list of other nutrients and
    // in the instructions ("2 x 400 g", "0.0625 teaspoons"); inside the margins.
    void nutritionNumbersOnPaper_data() { PrintedWords::addPaperRows(); }
    void nutritionNumbersOnPaper()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        auto r = addRecipe(QStringLiteral("Cake"));
        const QString e;
        r->set(QStringLiteral("Cake"), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
               QString(),
               QStringLiteral("Open 2 x 400 g of tomatoes into the pan, season them with 0.0625 teaspoons of salt "
                              "and simmer for 25 minutes, stirring now and then."),
               0);
        r->setNutrition(QStringLiteral("1 slice"), QStringLiteral("1,320"), QStringLiteral("110"),
                        QStringLiteral("6,5"), QStringLiteral("2,75"), QStringLiteral("12 345"), QStringLiteral("1,200"),
                        QStringLiteral("66,5"), QStringLiteral("1,5"), QStringLiteral("12.25"),
                        QStringLiteral("4"), e, e, QStringLiteral("1 200"), QStringLiteral("10"),
                        QStringLiteral("Potassium 12,345.6 mg, vitamin D 2 mcg, magnesium 1 250 mg"));
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("nutrition-%1.pdf").arg(pointSize), [&](DrawingSurface &g) {
                RecipePage::PrintPage(g, qint64(g.width()), qint64(g.height()), QStringLiteral("Cake"), pointSize, true,
                                      0, 1, 1, false);
            });
        QCOMPARE(PrintedWords::sheetFaults(sheet.words, sheet.area), QString());
        // Each number with its unit: the words in order, on one line.
        const QStringList expected = {"1,200 mg", "6,5 g", "2,75 g", "66,5 g", "1,5 g", "12.25 g", "12 345 mg",
                                      "1 200%", "12,345.6 mg,", "2 mcg,", "1 250 mg", "2 x", "400 g",
                                      "0.0625 teaspoons", "25 minutes,"};
        for (const QString &phrase : expected) {
            const QStringList parts = phrase.split(QLatin1Char(' '));
            bool found = false;
            for (qsizetype i = 0; i + parts.size() <= sheet.words.size() && !found; ++i) {
                if (sheet.words.at(i).text != parts.first())
                    continue;
                found = true;
                for (qsizetype k = 1; k < parts.size() && found; ++k)
                    found = sheet.words.at(i + k).text == parts.at(k)
                        && qAbs(sheet.words.at(i + k).box.bottom() - sheet.words.at(i).box.bottom()) < 1;
            }
            QVERIFY2(found, qPrintable(QStringLiteral("\"%1\" is not read back on one line").arg(phrase)));
        }
    }

    // A choice of two amounts stays with its unit as a number does, in the instructions
    // and the notes at every printer size on A4 and Letter: a dozen sentences set each
    // choice at another place on its line, and every one is read back whole on one line
    // ("10 / 12 ounces", "250 or 500 grams", "1/2 or 3/4 cup"), none parted at its "/" or
    // "or"; inside the margins.
    void choicesStayWithTheirUnitsOnPaper_data() { PrintedWords::addPaperRows(); }
    void choicesStayWithTheirUnitsOnPaper()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        auto r = addRecipe(QStringLiteral("Cake"));
        QStringList instructions;
        QStringList notes;
        const int sentences = 12;
        for (int i = 0; i < sentences; ++i) {
            const QString lead = QStringLiteral(" well").repeated(i);
            instructions << QStringLiteral("Stir%1 and pour in 10 / 12 ounces of cream, then about 250 or 500 grams "
                                           "of flour.")
                                .arg(lead);
            notes << QStringLiteral("Whisk%1 with 1/2 or 3/4 cup of milk.").arg(lead);
        }
        r->set(QStringLiteral("Cake"), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
               notes.join(QLatin1Char(' ')), instructions.join(QLatin1Char(' ')), 0);
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("choices-%1.pdf").arg(pointSize), [&](DrawingSurface &g) {
                RecipePage::PrintPage(g, qint64(g.width()), qint64(g.height()), QStringLiteral("Cake"), pointSize, true,
                                      0, 1, 1, false);
            });
        QCOMPARE(PrintedWords::sheetFaults(sheet.words, sheet.area), QString());
        for (const QString &phrase : {QStringLiteral("10 / 12 ounces"), QStringLiteral("250 or 500 grams"),
                                      QStringLiteral("1/2 or 3/4 cup")}) {
            const QStringList parts = phrase.split(QLatin1Char(' '));
            int whole = 0;
            for (qsizetype i = 0; i + parts.size() <= sheet.words.size(); ++i) {
                bool found = true;
                for (qsizetype k = 0; k < parts.size() && found; ++k)
                    found = sheet.words.at(i + k).text == parts.at(k) && sheet.words.at(i + k).page == sheet.words.at(i).page
                        && qAbs(sheet.words.at(i + k).box.bottom() - sheet.words.at(i).box.bottom()) < 1;
                whole += found ? 1 : 0;
            }
            QVERIFY2(whole == sentences,
                     qPrintable(QStringLiteral("\"%1\" read back whole on one line %2 times of %3")
                                    .arg(phrase)
                                    .arg(whole)
                                    .arg(sentences)));
        }
    }

    // The title's lines end short of the rating beside its first line: "Untried" and
    // the stars stand clear of a long title at every size, in large type (a viewer in
    // full screen, two to four times the screen size) too.
    void theRatingStandsClearOfTheTitle_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("rating");
        for (const int size : {8, 12, 18, 24, 36, 48, 72})
            for (const int rating : {1, 6})
                QTest::addRow("%d, rated %d", size, rating) << size << rating;
    }
    void theRatingStandsClearOfTheTitle()
    {
        QFETCH(int, pointSize);
        QFETCH(int, rating);
        // Long enough to fill more than a line of the screen's width in small type too.
        const QString title = LongRecipe::twoHundredCharacterTitle() + QLatin1Char(' ')
            + LongRecipe::twoHundredCharacterTitle();
        auto r = addRecipe(title);
        r->itsRating = rating;
        RecordingSurface g(QSizeF(1440, 900), false);
        draw(g, title, 1, 1, false, PresentationScroll::openingScrollPosn(pointSize), pointSize);
        const DrawCall *drawn = g.findText(title);
        QVERIFY(drawn && drawn->lines.size() > 1);
        RecordingSurface titleType;
        titleType.setTextFont(drawn->font);
        titleType.setBold(true);
        titleType.setItalic(true);
        titleType.setTextSize(drawn->size);
        double lineEnd = 0;
        for (const QString &line : drawn->lines)
            lineEnd = std::max(lineEnd, drawn->rect.x() + titleType.stringWidth(line));
        double ratingStart = 1440;
        if (const DrawCall *untried = g.findText(QStringLiteral("Untried")))
            ratingStart = untried->rect.x();
        for (const DrawCall &star : pictures(g))
            ratingStart = std::min(ratingStart, star.rect.x());
        QVERIFY(ratingStart < 1440);
        QVERIFY2(lineEnd < ratingStart, qPrintable(QStringLiteral("title to %1, rating from %2").arg(lineEnd).arg(ratingStart)));
    }

    void screenBandAndShade()
    {
        addRecipe(QStringLiteral("Cake"));
        RecordingSurface screen(QSizeF(600, 800), false);
        draw(screen, QStringLiteral("Cake"), 1, 1, false, 16);
        const QList<DrawCall> fills = screen.calls(DrawCall::Kind::FillRect);
        QCOMPARE(fills.size(), 2);
        QCOMPARE(fills[0].color, RecipePage::shadeColor);
        QCOMPARE(fills[0].rect, QRectF(455, 36, 150, 800 - 16));
        QCOMPARE(fills[1].color, RecipePage::bandColor);
        QCOMPARE(fills[1].rect.x(), 0.0);
        QCOMPARE(fills[1].rect.width(), 600.0);
        const DrawCall *title = screen.findText(QStringLiteral("Cake"));
        QCOMPARE(title->color, QColor(Qt::white));
        QCOMPARE(title->rect.y(), 36.0);
        QCOMPARE(title->rect.width(), 600.0 - 70);

        RecordingSurface paper(QSizeF(600, 800), true);
        draw(paper, QStringLiteral("Cake"), 1, 1, true);
        QVERIFY(paper.calls(DrawCall::Kind::FillRect).isEmpty());
        QCOMPARE(paper.findText(QStringLiteral("Cake"))->color, QColor(Qt::black));
        QCOMPARE(paper.findText(QStringLiteral("Cake"))->rect.y(), 20.0);
    }

    // The title's letters stand whole below the top of the page and, on screen, inside
    // the band: also in large type, as a viewer in full screen draws it (twice the
    // screen size of 18, scrolled to its top).
    void theTitleIsWholeAtEverySize_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("onScreen");
        for (int size : {12, 18, 24, 36, 48, 72}) {
            QTest::addRow("%d on screen", size) << size << true;
            QTest::addRow("%d on paper", size) << size << false;
        }
    }

    void theTitleIsWholeAtEverySize()
    {
        QFETCH(int, pointSize);
        QFETCH(bool, onScreen);
        addRecipe(QStringLiteral("Apple Pie"));
        RecordingSurface g(QSizeF(1400, 900), !onScreen);
        const qint64 yOffset = onScreen ? PresentationScroll::scrollPosnFor(0, pointSize) : 0;
        draw(g, QStringLiteral("Apple Pie"), 1, 1, !onScreen, yOffset, pointSize);

        const DrawCall *title = g.findText(QStringLiteral("Apple Pie"));
        QVERIFY(title);
        RecordingSurface measure;
        measure.setTextFont(title->font);
        measure.setBold(true);
        measure.setItalic(true);
        measure.setTextSize(title->size);
        const double top = title->rect.y() - measure.textAscent();
        QVERIFY2(top >= double(yOffset), qPrintable(QStringLiteral("letters from %1, page from %2").arg(top).arg(yOffset)));
        if (onScreen) {
            const QList<DrawCall> fills = g.calls(DrawCall::Kind::FillRect);
            const auto band = std::find_if(fills.begin(), fills.end(),
                                           [](const DrawCall &c) { return c.color == RecipePage::bandColor; });
            QVERIFY(band != fills.end());
            QVERIFY(band->rect.top() <= top);
            QVERIFY(band->rect.bottom() >= title->rect.y());
        }
        // The usual sizes keep the title 20 below the top.
        if (pointSize <= 12)
            QCOMPARE(title->rect.y(), double(yOffset + 20));
    }

    // The band behind the title, the side column and the notes all start from the one
    // measure of the title, taken at the width it is drawn at: a title that takes one
    // more line there than at a wider width (any title near a line's length, a long
    // one) has its last line inside the band, never below it, white on the page and on
    // the notes; on paper its lines keep clear of the notes and of the side column.
    void theTitleBandHoldsEveryLineOfTheTitle_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<bool>("nearALine"); // else a title of 200 characters
        for (const int size : {8, 10, 12, 14, 16, 18})
            for (const int width : {499, 680, 1000})
                for (const bool onScreen : {true, false})
                    for (const bool nearALine : {true, false})
                        QTest::addRow("%s title at %d, %d wide %s", nearALine ? "near a line's length" : "200-character",
                                      size, width, onScreen ? "on screen" : "on paper")
                            << size << width << onScreen << nearALine;
    }
    void theTitleBandHoldsEveryLineOfTheTitle()
    {
        QFETCH(int, pointSize);
        QFETCH(int, width);
        QFETCH(bool, onScreen);
        QFETCH(bool, nearALine);
        RecordingSurface g(QSizeF(width, 900), !onScreen);
        // The title's type at the size the page draws it in.
        RecordingSurface titleType;
        titleType.setTextFont(RecipePage::fontName);
        titleType.setBold(true);
        titleType.setItalic(true);
        titleType.setTextSize(1.5 * double(RecipePage::pointSizeForWidth(pointSize, width)));
        const QString title = nearALine ? LongRecipe::titleNearALine(width, titleType.textSize() / 1.5)
                                        : LongRecipe::twoHundredCharacterTitle();
        QVERIFY(!title.isEmpty());
        const QString notes = QStringLiteral("Best made the day before.");
        auto r = addRecipe(title);
        r->set(title, QStringLiteral("Dessert"), QString(), QString(), QString(), QString(), QString(),
               QStringLiteral("Grandma"), notes, QStringLiteral("Mix and bake."), 0);
        const qint64 yOffset = onScreen ? PresentationScroll::openingScrollPosn(pointSize) : 0;
        draw(g, title, 1, 1, !onScreen, yOffset, pointSize);

        const DrawCall *drawn = g.findText(title);
        QVERIFY(drawn);
        QVERIFY(drawn->lines.size() > 1);
        const double titleFoot =
            drawn->rect.y() + double(drawn->lines.size() - 1) * titleType.textHeight() + titleType.textDescent();
        // Where the page's other letters start: the notes' and the side column's first.
        RecordingSurface bodyType;
        bodyType.setTextFont(RecipePage::fontName);
        bodyType.setTextSize(RecipePage::pointSizeForWidth(pointSize, width));
        const DrawCall *notesCall = g.findText(notes);
        const DrawCall *source = g.findText(QStringLiteral("Grandma"));
        QVERIFY(notesCall && source);
        const double notesTop = notesCall->rect.y() - bodyType.textAscent();
        const double sideTop = source->rect.y() - bodyType.textAscent();
        double clearFrom = titleFoot;
        if (onScreen) {
            const QList<DrawCall> fills = g.calls(DrawCall::Kind::FillRect);
            const auto band = std::find_if(fills.begin(), fills.end(),
                                           [](const DrawCall &c) { return c.color == RecipePage::bandColor; });
            QVERIFY(band != fills.end());
            QVERIFY2(band->rect.bottom() >= titleFoot,
                     qPrintable(QStringLiteral("band to %1, title to %2").arg(band->rect.bottom()).arg(titleFoot)));
            clearFrom = band->rect.bottom();
        }
        QVERIFY2(notesTop >= clearFrom, qPrintable(QStringLiteral("notes from %1, title to %2").arg(notesTop).arg(clearFrom)));
        QVERIFY2(sideTop >= clearFrom, qPrintable(QStringLiteral("side from %1, title to %2").arg(sideTop).arg(clearFrom)));
    }

    void coursesAndTimes()
    {
        auto r = addRecipe(QStringLiteral("Cake"));
        r->set(QStringLiteral("Cake"), QString(), QStringLiteral("Dessert"), QStringLiteral("Snack"),
               QStringLiteral("1 hour"), QString(), QString(), QString(), QString(), QString(), 0);
        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("Cake"));
        QVERIFY(g.findText(QStringLiteral(", Dessert, Snack")));
        QVERIFY(g.findText(QStringLiteral("Cooking time: 1 hour")));
        QVERIFY(textsStartingWith(g, QStringLiteral("Prep time")).isEmpty());
        const DrawCall *label = g.findText(QStringLiteral("Courses:"));
        QVERIFY(label);
        QCOMPARE(label->rect.x(), 460.0);
    }

    void nutritionBox_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<QString>("what"); // which values are set
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("rules");

        QTest::newRow("calories on screen") << true << "calories"
            << QStringList{"Nutrition Facts", "Calories: ", "120"} << 2 << 0;
        QTest::newRow("calories on paper") << false << "calories"
            << QStringList{"Nutrition Facts", "Serving size: ", "Calories: ", "120", "Calories from Fat: "} << 2 << 0;
        QTest::newRow("protein, no vitamins") << true << "protein"
            << QStringList{"Nutrition Facts", "Protein: ", "3 g"} << 2 << 0;
        QTest::newRow("iron only") << true << "iron"
            << QStringList{"Nutrition Facts", "Iron: 4%"} << 3 << 1;
        QTest::newRow("sub-rows") << true << "fat"
            << QStringList{"Nutrition Facts", "Total Fat: ", "5 g", "Saturated Fat: 2 g"} << 2 << 2;
    }
    void nutritionBox()
    {
        QFETCH(bool, onScreen);
        QFETCH(QString, what);
        QFETCH(QStringList, rows);
        QFETCH(int, bars);
        QFETCH(int, rules);

        auto r = addRecipe(QStringLiteral("Cake"));
        const QString e;
        QString calories, protein, iron, fat, satFat;
        if (what == QLatin1String("calories"))
            calories = QStringLiteral("120");
        else if (what == QLatin1String("protein"))
            protein = QStringLiteral("3");
        else if (what == QLatin1String("iron"))
            iron = QStringLiteral("4");
        else {
            fat = QStringLiteral("5");
            satFat = QStringLiteral("2");
        }
        r->setNutrition(e, calories, e, fat, satFat, e, e, e, e, e, protein, e, e, e, iron, e);
        RecordingSurface g(QSizeF(600, 900), !onScreen);
        draw(g, QStringLiteral("Cake"), 1, 1, !onScreen);

        // The box's texts are those drawn from x >= the right column + 10 after "Nutrition Facts".
        const QStringList all = g.texts();
        const qsizetype start = all.indexOf(QStringLiteral("Nutrition Facts"));
        QVERIFY(start >= 0);
        QStringList box;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text))
            if (c.rect.x() > 450 && (box.size() > 0 || c.text == QLatin1String("Nutrition Facts"))
                && c.text != QLatin1String("Cake"))
                box << c.text;
        QCOMPARE(box, rows);

        const QColor expected = onScreen ? RecipePage::bandColor : QColor(Qt::black);
        int barCount = 0;
        for (const DrawCall &c : g.calls(DrawCall::Kind::FillRect)) {
            if (c.rect.x() == 459) {
                ++barCount;
                QCOMPARE(c.color, expected);
                QCOMPARE(c.rect.width(), 150.0 - 12);
            }
        }
        QCOMPARE(barCount, bars);
        QCOMPARE(g.calls(DrawCall::Kind::Line).size(), rules);
        const QList<DrawCall> frames = g.calls(DrawCall::Kind::DrawRect);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.first().rect.x(), 456.0);
        QCOMPARE(frames.first().rect.width(), 144.0);
        QCOMPARE(frames.first().color, expected);
    }

    void nutrientValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "130" << " mg" << "130 mg";
        QTest::newRow("typed with its unit") << "130mg" << " mg" << "130mg";
        QTest::newRow("typed with another unit") << "66mg" << " g" << "66mg";
        QTest::newRow("unit after a blank") << "5 g" << " g" << "5 g";
        QTest::newRow("percent typed") << "10%" << "%" << "10%";
        QTest::newRow("percent added") << "4" << "%" << "4%";
        QTest::newRow("words") << "trace" << " g" << "trace";
        QTest::newRow("fraction character") << "½" << " g" << "½ g";
        QTest::newRow("trailing blank") << "3 " << " g" << "3  g";
        QTest::newRow("empty") << "" << " g" << "";
    }
    void nutrientValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        QCOMPARE(NutritionBox::nutrientText(value, unit), shown);
    }

    // Every line of the nutrition box stays inside its frame, on screen and on paper, the
    // long ones wrapped; a row takes as many lines as it draws, and no more.
    void nutritionBoxKeepsItsLinesInside_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("screen") << true << 12;
        QTest::newRow("paper") << false << 12;
        QTest::newRow("screen, large type") << true << 16;
        QTest::newRow("screen, largest type") << true << 18;
        QTest::newRow("paper, largest type") << false << 18;
    }
    void nutritionBoxKeepsItsLinesInside()
    {
        QFETCH(bool, onScreen);
        QFETCH(int, pointSize);
        auto r = addRecipe(QStringLiteral("Cake"));
        const QString e;
        r->setNutrition(QStringLiteral("1 slice (about 120 g)"), QStringLiteral("320"), QStringLiteral("110"),
                        QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("130mg"),
                        QStringLiteral("1250 (half of the day's allowance)"), QStringLiteral("66mg"), e, e,
                        QStringLiteral("4"), e, e, e, QStringLiteral("10%"),
                        QStringLiteral("Potassium 300 mg, vitamin D 2 mcg"));
        RecordingSurface g(QSizeF(600, 900), !onScreen);
        draw(g, QStringLiteral("Cake"), 1, 1, !onScreen, 0, pointSize);

        const QList<DrawCall> frames = g.calls(DrawCall::Kind::DrawRect);
        QCOMPARE(frames.size(), 1);
        const QRectF frame = frames.first().rect;
        bool inBox = false;
        QStringList rows;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text)) {
            inBox = inBox || c.text == QLatin1String("Nutrition Facts");
            if (!inBox || c.rect.x() < frame.left())
                continue;
            rows << c.text;
            RecordingSurface measure;
            measure.setTextFont(c.font);
            measure.setTextSize(c.size);
            measure.setBold(c.bold);
            for (const QString &line : measure.wrapLines(c.text, c.rect.width()))
                QVERIFY2(c.rect.x() + measure.stringWidth(line) <= frame.right(),
                         qPrintable(QStringLiteral("\"%1\" ends at %2, the box at %3")
                                        .arg(line).arg(c.rect.x() + measure.stringWidth(line)).arg(frame.right())));
        }
        // The frame's foot stands below the last line's letters, not on them.
        double lowestInk = 0;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text)) {
            if (c.rect.x() < frame.left() || c.rect.y() < frame.top())
                continue;
            RecordingSurface measure;
            measure.setTextFont(c.font);
            measure.setTextSize(c.size);
            lowestInk = std::max(lowestInk, c.rect.y() + double(qMax<qsizetype>(1, c.lines.size()) - 1)
                                               * measure.textHeight() + measure.textDescent());
        }
        QVERIFY2(frame.bottom() - 1 >= lowestInk,
                 qPrintable(QStringLiteral("letters down to %1, the frame's foot at %2").arg(lowestInk).arg(frame.bottom())));

        // Drawn once with its unit; a value typed with its unit gets none.
        QVERIFY2(rows.contains(QStringLiteral("130mg")), qPrintable(rows.join('|')));
        QVERIFY(!rows.join(' ').contains(QStringLiteral("mg mg")));
        QVERIFY(rows.join(' ').contains(QStringLiteral("66mg")));
        QVERIFY(!rows.join(' ').contains(QStringLiteral("66mg g")));
    }

    // A bold label's row wraps as a plain one does: what does not fit beside the label
    // goes on below it from the row's left edge, and y moves by the lines drawn.
    void printFieldWrapsItsValue()
    {
        RecordingSurface g(QSizeF(600, 800), false);
        g.setTextFont(RecipePage::fontName);
        g.setTextSize(12);
        g.setBold(true);
        const double label = g.stringWidth(QStringLiteral("Cholesterol: "));
        g.setBold(false);
        // Room for the label and the value, not for the unit that the value already has.
        const qint64 width = qint64(label + g.stringWidth(QStringLiteral("130mg")) + 2);
        qint64 y = 100;
        RecipePage::printField(g, QStringLiteral("Cholesterol: "), true, QStringLiteral("130mg"),
                               QStringLiteral(" mg"), 10, y, width, false, true);
        QCOMPARE(y, qint64(100 + g.textHeight() + 5)); // one line: no empty line under it
        QList<DrawCall> texts = g.calls(DrawCall::Kind::Text);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[1].text, QStringLiteral("130mg"));
        QCOMPARE(texts[1].rect.y(), 100.0);

        // A value longer than the room beside the label: its first words beside it, the
        // rest below, all within the row.
        RecordingSurface h(QSizeF(600, 800), false);
        h.setTextFont(RecipePage::fontName);
        h.setTextSize(12);
        y = 100;
        RecipePage::printField(h, QStringLiteral("Sodium: "), true, QStringLiteral("1250 (half of the day's allowance)"),
                               QStringLiteral(" mg"), 10, y, 140, false, true);
        texts = h.calls(DrawCall::Kind::Text);
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[1].rect.y(), 100.0);
        QVERIFY(texts[1].text.startsWith(QStringLiteral("1250")));
        QCOMPARE(texts[2].rect.x(), 10.0);
        QCOMPARE(texts[2].rect.y(), 100.0 + h.textHeight());
        QCOMPARE(texts[1].text + ' ' + texts[2].text, QStringLiteral("1250 (half of the day's allowance)"));
        const qint64 below = qMax<qint64>(1, h.wrapLines(texts[2].text, 140).size());
        QCOMPARE(y, qint64(100 + double(1 + below) * h.textHeight() + 5));
        // The rule goes under the last line, not through the value.
        const QList<DrawCall> rule = h.calls(DrawCall::Kind::Line);
        QCOMPARE(rule.size(), 1);
        QCOMPARE(rule.first().rect.top(), 100.0 + double(below) * h.textHeight() + 3);
    }

    // A nutrient's number is never broken across lines, and stays with its unit where
    // the row can hold the two on one line; where it cannot, the unit goes below. Words
    // still wrap between them. The width is given as the room beside the label
    // (`beside`, the text that just fits there) and the row's whole width (`row`).
    void aNumberStaysWholeWithItsUnit_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("beside"); // what fits beside the label
        QTest::addColumn<QString>("row");    // what fits the row's width
        QTest::addColumn<QString>("lines");  // the row's lines, joined by "|"
        QTest::newRow("thousands after a bold label") << "Sodium: " << true << "1,200" << " mg" << "1,"
                                                      << "1,200 mg" << "Sodium: |1,200 mg";
        QTest::newRow("decimal comma and its unit") << "Total Fat: " << true << "6,5" << " g" << "6,5"
                                                    << "6,5 g" << "Total Fat: |6,5 g";
        QTest::newRow("decimal point and its unit") << "Protein: " << true << "12.5" << " g" << "12.5"
                                                    << "12.5 g" << "Protein: |12.5 g";
        QTest::newRow("room for both beside the label") << "Total Fat: " << true << "6,5" << " g" << "6,5 g"
                                                        << "Total Fat: 6,5 g" << "Total Fat: 6,5 g";
        QTest::newRow("a row too narrow for both") << "" << false << "6,5" << " g" << "6,5" << "6,5" << "6,5|g";
        QTest::newRow("plain label, thousands") << "Saturated Fat: " << false << "1,200" << " g"
                                                << "Saturated Fat: 1," << "1,200 g" << "Saturated Fat:|1,200 g";
        QTest::newRow("plain label, room for all") << "Iron: " << false << "10" << "%" << "Iron: 10%"
                                                   << "Iron: 10%" << "Iron: 10%";
        QTest::newRow("words wrap between them") << "Sodium: " << true << "1,250 (half a day)" << " mg"
                                                 << "1,250 (half" << "1,250 (half a" << "Sodium: 1,250 (half|a day)";
        QTest::newRow("a value typed with its unit") << "Sodium: " << true << "1,200mg" << " mg" << "1,"
                                                     << "1,200mg" << "Sodium: |1,200mg";
        // The cook's own list of other nutrients: each number keeps its unit on its line
        // where a line holds the two; words, and a number too wide beside its unit, wrap
        // as they are.
        QTest::newRow("other nutrients, a value and its unit")
            << "" << false << "Potassium 12,345.6 mg" << "" << "Potassium 12,345.6" << "Potassium 12,345.6"
            << "Potassium|12,345.6 mg";
        QTest::newRow("other nutrients, two values")
            << "" << false << "Potassium 300 mg, vitamin D 2 mcg" << "" << "Potassium 300 mg, vitamin D 2"
            << "Potassium 300 mg, vitamin D 2" << "Potassium 300 mg, vitamin D|2 mcg";
        QTest::newRow("other nutrients, a percentage") << "" << false << "Vitamin E 15 %" << ""
                                                       << "Vitamin E 15" << "Vitamin E 15" << "Vitamin E|15 %";
        QTest::newRow("other nutrients, too narrow for both")
            << "" << false << "12,345.6 mg" << "" << "12,345.6" << "12,345.6" << "12,345.6|mg";
        QTest::newRow("other nutrients, words wrap as they are")
            << "" << false << "Omega fatty acids" << "" << "Omega fatty" << "Omega fatty" << "Omega fatty|acids";
        QTest::newRow("other nutrients, a unit of many letters")
            << "" << false << "Fibre 3 tablespoons" << "" << "3 tablespoons" << "3 tablespoons" << "Fibre|3 tablespoons";
    }
    void aNumberStaysWholeWithItsUnit()
    {
        QFETCH(QString, label);
        QFETCH(bool, bold);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        QFETCH(QString, beside);
        QFETCH(QString, row);
        QFETCH(QString, lines);
        RecordingSurface g(QSizeF(600, 800), false);
        g.setTextFont(RecipePage::fontName);
        g.setTextSize(18);
        g.setBold(bold);
        const double labelWidth = bold ? double(qint64(g.stringWidth(label))) : 0;
        g.setBold(false);
        // Just room for `beside` next to the label, and for `row` on a line of its own.
        const qint64 width = qint64(std::max(bold ? labelWidth + g.stringWidth(beside) : g.stringWidth(beside),
                                             g.stringWidth(row)) + 3);
        qint64 y = 100;
        RecipePage::printField(g, label, bold, value, unit, 10, y, width, false, false);
        QMap<double, QString> byLine;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text))
            for (qsizetype i = 0; i < c.lines.size(); ++i)
                byLine[c.rect.y() + double(i) * g.textHeight()] += c.lines.at(i) + (c.bold ? QStringLiteral(" ") : QString());
        QStringList drawn;
        for (QString line : byLine)
            drawn << line.replace(QStringLiteral("  "), QStringLiteral(" "));
        QCOMPARE(drawn.join(QLatin1Char('|')), lines);
    }

    void printFieldRows()
    {
        RecordingSurface g(QSizeF(600, 800), false);
        g.setTextFont(RecipePage::fontName);
        g.setTextSize(12);
        qint64 y = 100;
        RecipePage::printField(g, QStringLiteral("Sodium: "), true, QString(), QStringLiteral(" mg"), 10, y, 140,
                               false, true);
        QCOMPARE(y, 100);
        QVERIFY(g.calls().isEmpty());

        RecipePage::printField(g, QStringLiteral("Sodium: "), true, QStringLiteral("40"), QStringLiteral(" mg"), 10,
                               y, 140, false, true);
        const QList<DrawCall> texts = g.calls(DrawCall::Kind::Text);
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0].bold);
        QVERIFY(!texts[1].bold);
        g.setBold(true);
        QCOMPARE(texts[1].rect.x(), double(10 + qint64(g.stringWidth(QStringLiteral("Sodium: ")))));
        g.setBold(false);
        QCOMPARE(texts[1].text, QStringLiteral("40 mg"));
        const QList<DrawCall> rule = g.calls(DrawCall::Kind::Line);
        QCOMPARE(rule.size(), 1);
        QCOMPARE(rule.first().rect, QRectF(QPointF(10, 103), QPointF(140, 103)));
        QCOMPARE(y, qint64(100 + g.textHeight() + 5));
    }

    // Long lists, notes and instructions go on over further pages; the first line of a
    // page is drawn at 40; the screen never breaks.
    void pageBreaksOnPaper()
    {
        auto r = addRecipe(QStringLiteral("Feast"));
        QString notes, instructions;
        for (int i = 0; i < 60; ++i)
            notes += QStringLiteral("Note line %1\n").arg(i);
        for (int i = 0; i < 40; ++i)
            r->addIngredient(Sugar, QString::number(i + 1), Cup, -1);
        for (int i = 0; i < 90; ++i)
            instructions += QStringLiteral("Step %1 of the method.\n").arg(i);
        r->set(QStringLiteral("Feast"), QString(), QString(), QString(), QString(), QString(), QString(),
               QString(), notes, instructions, r->getNumIngredients());

        RecordingSurface paper(QSizeF(540, 700), true);
        draw(paper, QStringLiteral("Feast"), 1, 1, true);
        QVERIFY(paper.pageCount() >= 4);
        // Every text lies within the page and every page but the first starts at 40.
        QList<double> firstBaseline(paper.pageCount(), -1);
        for (const DrawCall &c : paper.calls(DrawCall::Kind::Text)) {
            QVERIFY2(c.rect.y() <= 700 + 17, qPrintable(c.text));
            if (firstBaseline[c.page] < 0)
                firstBaseline[c.page] = c.rect.y();
        }
        for (int p = 1; p < paper.pageCount(); ++p)
            QCOMPARE(firstBaseline[p], 40.0);
        // Notes and instructions were laid out line by line, nothing lost.
        QVERIFY(paper.findText(QStringLiteral("Note line 59")));
        QVERIFY(paper.findText(QStringLiteral("Step 89 of the method.")));
        // The title and right column are never repeated.
        QCOMPARE(paper.texts().count(QStringLiteral("Feast")), 1);
        QVERIFY(paper.calls(DrawCall::Kind::NewPage).size() == paper.pageCount() - 1);

        RecordingSurface screen(QSizeF(540, 700), true);
        draw(screen, QStringLiteral("Feast"));
        QCOMPARE(screen.pageCount(), 1);
        QVERIFY(thePresentationHeight > 0);
    }

    // A Hebrew paragraph of the notes or the instructions is laid out right to left on
    // paper as on screen: every wrapped line takes the paragraph's direction (the lines
    // of bare numbers too, which have none of their own) and ends at the right edge of
    // the text's room; the English paragraph after it keeps to the left edge.
    void rightToLeftParagraphsOnScreenAndPaper_data()
    {
        QTest::addColumn<bool>("inNotes");
        QTest::addColumn<bool>("toPrinter");
        QTest::newRow("notes on screen") << true << false;
        QTest::newRow("notes on paper") << true << true;
        QTest::newRow("instructions on screen") << false << false;
        QTest::newRow("instructions on paper") << false << true;
    }
    void rightToLeftParagraphsOnScreenAndPaper()
    {
        QFETCH(bool, inNotes);
        QFETCH(bool, toPrinter);
        QString hebrew = QStringLiteral("1. \u05de\u05d7\u05de\u05de\u05d9\u05dd \u05ea\u05e0\u05d5\u05e8 "
                                        "\u05dc-180 \u05de\u05e2\u05dc\u05d5\u05ea.");
        for (int minutes = 10; minutes <= 400; minutes += 10)
            hebrew += QStringLiteral(" %1,").arg(minutes);
        const QString english = QStringLiteral("Serve warm.");
        const QString text = hebrew + QLatin1Char('\n') + english;
        auto r = addRecipe(QStringLiteral("Oven"));
        r->set(QStringLiteral("Oven"), QStringLiteral("Dessert"), QString(), QString(), QString(), QString(),
               QString(), QStringLiteral("Grandma"), inNotes ? text : QString(),
               inNotes ? QStringLiteral("Mix and bake.") : text, 0);

        // The room the screen gives the text: its right edge is where every line ends.
        RecordingSurface screen(QSizeF(540, 700), false);
        draw(screen, QStringLiteral("Oven"));
        const DrawCall *whole = screen.findText(text);
        QVERIFY(whole);
        const double left = whole->rect.x();
        const double right = left + whole->rect.width();

        RecordingSurface g(QSizeF(540, 700), toPrinter);
        draw(g, QStringLiteral("Oven"), 1, 1, toPrinter);
        QStringList lines;
        int englishLines = 0;
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text)) {
            for (qsizetype i = 0; i < call.lines.size(); ++i) {
                const QString &line = call.lines.at(i);
                if (line == english) {
                    ++englishLines;
                    QVERIFY(!call.rightToLeft.at(i));
                    QCOMPARE(call.lineStarts.at(i), left);
                    continue;
                }
                if (line.isEmpty() || !hebrew.contains(line))
                    continue;
                lines << line;
                QVERIFY2(call.rightToLeft.at(i), qPrintable(line));
                QVERIFY2(qAbs(call.lineStarts.at(i) + g.stringWidth(line) - right) < 0.01, qPrintable(line));
            }
        }
        QVERIFY2(lines.size() > 2, qPrintable(lines.join(QLatin1Char('|'))));
        QCOMPARE(lines.join(QLatin1Char(' ')), hebrew);
        QCOMPARE(englishLines, 1);
    }

    // On paper a divider label is never left alone at the foot of a page: it goes on
    // with the line it heads, the whole of it where that line keeps together (a line of
    // three with its long preparation).
    void aLabelStaysWithItsLine_data()
    {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<bool>("longPrep");
        for (int h = 300; h < 340; h += 3) {
            QTest::addRow("page %d", h) << h << false;
            QTest::addRow("page %d, lines of three", h) << h << true;
        }
    }
    void aLabelStaysWithItsLine()
    {
        QFETCH(int, pageHeight);
        QFETCH(bool, longPrep);
        const QString prep = QStringLiteral("sifted twice with the salt, then the baking powder, and the cocoa "
                                            "until no lumps are left at the end");
        thePreparations->add(prep);
        auto r = addRecipe(QStringLiteral("Layers"));
        for (int i = 0; i < 40; ++i) {
            if (i % 4 == 0)
                r->addLabel(QStringLiteral("Layer %1").arg(i / 4), QString());
            r->addIngredient(Flour, QString::number(i + 1), Cup, longPrep ? thePreparations->contains(prep) : -1);
        }
        RecordingSurface paper(QSizeF(540, pageHeight), true);
        draw(paper, QStringLiteral("Layers"), 1, 1, true);
        QVERIFY(paper.pageCount() > 2);
        const QList<DrawCall> texts = paper.calls(DrawCall::Kind::Text);
        for (qsizetype k = 0; k + 1 < texts.size(); ++k) {
            if (!texts.at(k).text.startsWith(QLatin1String("Layer ")))
                continue;
            // The next line's amount follows the label, and with a long preparation the
            // rest of that line up to its last word.
            QCOMPARE(texts.at(k + 1).page, texts.at(k).page);
            for (qsizetype j = k + 1; longPrep && j < texts.size(); ++j) {
                QVERIFY2(texts.at(j).page == texts.at(k).page, qPrintable(texts.at(k).text + " | " + texts.at(j).text));
                if (texts.at(j).text.endsWith(QLatin1String("the end")))
                    break;
            }
        }
    }

    // The same recipe printed to a PDF: the real painter surface breaks the pages.
    void printedPdfAcrossPages()
    {
        auto r = addRecipe(QStringLiteral("Harvest Feast"), QStringLiteral("6"));
        r->setRating(4);
        r->setNutrition(QStringLiteral("1 plate"), QStringLiteral("450"), QStringLiteral("120"),
                        QStringLiteral("14"), QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("600"),
                        QStringLiteral("55"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("21"),
                        QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("8"), QStringLiteral("12"),
                        QString());
        QString instructions;
        for (int i = 1; i <= 70; ++i)
            instructions += QStringLiteral("%1. Stir the pot gently and taste; add a little more salt if it needs it.\n").arg(i);
        for (int i = 0; i < 45; ++i)
            r->addIngredient(i % 2 ? Sugar : Egg, QStringLiteral("1-1/2"), Cup, i % 3 ? -1 : Beaten);
        r->set(QStringLiteral("Harvest Feast"), QStringLiteral("Main Dish"), QString(), QString(),
               QStringLiteral("2 hours"), QStringLiteral("30 minutes"), QStringLiteral("6"), QStringLiteral("Farm book"),
               QStringLiteral("A dish for a long table."), instructions, r->getNumIngredients());

        const QString path = folders->scratchFile(QStringLiteral("feast.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        {
            QPainter painter(&printer);
            PainterSurface g(&painter);
            RecipePage::PrintPage(g, qint64(g.width()), qint64(g.height()), QStringLiteral("Harvest Feast"), 12,
                                  true, 0, 2, 1, false);
        }
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        const qsizetype pages = QString::fromLatin1(bytes).count(page);
        QCOMPARE(pages, 3);
        if (qEnvironmentVariableIsSet("CV_KEEP_PDF"))
            QFile::copy(path, qEnvironmentVariable("CV_KEEP_PDF"));
    }

    // A book's recipes printed to PDF at every printer size, read back as a reader's
    // program reads it: every word lies inside the page setup's margins, every row of
    // the nutrition box is there once (what does not fit goes on a later page), and no
    // word is cut in two at a line's end.
    void largeTypeStaysOnPaper_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("pointSize");
        for (const QString &title : {QStringLiteral("apple Appetizer No. 4121"),
                                    QStringLiteral("Harvest Stew for a Long Table")})
            for (int size : {10, 12, 14, 16, 18})
                QTest::addRow("%s at %d", qPrintable(title), size) << title << size;
    }
    void largeTypeStaysOnPaper()
    {
        QFETCH(QString, title);
        QFETCH(int, pointSize);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString book = fixturePath(QStringLiteral("paper/large-type.cvbook"));
        QVERIFY(recipeList::isWholeBook(theRecipes->loadFile(book)));
        QVERIFY(theRecipes->findRecipe(title) >= 0);

        const QString path = folders->scratchFile(QStringLiteral("large.pdf"));
        const QRectF margins = printToPdf(title, pointSize, path, QPageSize::Letter);
        const QList<PrintedWords::Word> printed = PrintedWords::read(path);
        QVERIFY2(!printed.isEmpty(), "nothing read back from the PDF");
        QStringList words;
        for (const PrintedWords::Word &w : printed)
            words << w.text;
        const QStringList outside = PrintedWords::outside(printed, margins);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1String("; "))));

        // The words the page may show: the recipe's own and the page's labels.
        QFile file(book);
        QVERIFY(file.open(QIODevice::ReadOnly));
        static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        QSet<QString> known;
        const QString labels = QStringLiteral(
            "Serves Cooking time: Prep Courses: Nutrition Facts Serving size: Calories: Calories from Fat: "
            "Total Fat: Saturated Cholesterol: Sodium: Carbs: Dietary Fiber: Sugars: Protein: Vitamin A: C: "
            "Calcium: Iron: g mg % (recipe)");
        for (const QString &w : (QString::fromUtf8(file.readAll()).replace(tags, QStringLiteral(" ")) + ' ' + labels)
                                    .split(blanks, Qt::SkipEmptyParts))
            known << w;
        QStringList unknown;
        for (const QString &w : std::as_const(words))
            if (!known.contains(w) && !known.contains(w.chopped(1)) && !w.endsWith(QLatin1Char('%'))
                && !w.endsWith(QLatin1String("mg")) && !(w == QLatin1String(",")))
                unknown << w;
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));

        // Every row of the box, once.
        for (const char *label : {"Serving", "Calories:", "Total", "Saturated", "Cholesterol:", "Sodium:", "Dietary",
                                  "Sugars:", "Protein:", "Vitamin", "Calcium:", "Iron:"}) {
            const qsizetype expected = QByteArray(label) == "Total" || QByteArray(label) == "Vitamin" ? 2 : 1;
            QVERIFY2(words.count(QLatin1String(label)) == expected,
                     qPrintable(QStringLiteral("%1 drawn %2 times").arg(QLatin1String(label)).arg(words.count(QLatin1String(label)))));
        }
    }

    // --- Every line of a long recipe on paper, once, inside the margins ---------------------
private:
    // A recipe with long values in every field (LongRecipe::make): answers the
    // words that mark its lines, in the order they are written.
    static QStringList addLongRecipe(const QString &title, int sourceWords, int nutrientLines, bool photo,
                                     int prepWords = 0)
    {
        QStringList marks;
        const auto recipe = LongRecipe::make(title, sourceWords, nutrientLines, photo, Cup, Beaten, marks);
        theRecipes->addRecipe(recipe);
        if (prepWords > 0)
            LongRecipe::prepareOneLineAtLength(*recipe, prepWords, marks);
        return marks;
    }

    // Prints the recipe to a PDF with the page setup's default margins, as Print does;
    // answers the margins' rectangle.
    static QRectF printToPdf(const QString &title, int pointSize, const QString &path,
                             QPageSize::PageSizeId paper = QPageSize::A4)
    {
        const QRectF margins = PrintedWords::print(path, paper, [&](DrawingSurface &g) {
            RecipePage::PrintPage(g, qint64(g.width()), qint64(g.height()), title, pointSize, true, 0, 1, 1, false);
        });
        if (qEnvironmentVariableIsSet("CV_KEEP_PDF"))
            QFile::copy(path, qEnvironmentVariable("CV_KEEP_PDF") + QStringLiteral("-%1.pdf").arg(pointSize));
        return margins;
    }

private slots:
    // The recipe printed with long values in every field, read back from the PDF: every
    // line of every field is there once and in its order, every word inside the margins,
    // the side column's labels all there, no page blank, and the box's heading on the
    // page of its first row.
    void everyLineOnceInsideTheMargins_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("sourceWords");
        QTest::addColumn<int>("nutrientLines");
        QTest::addColumn<int>("prepWords");
        for (int size : {8, 12, 16, 18}) {
            QTest::addRow("%d, 80 nutrients", size) << size << 62 << 80 << 0;
            QTest::addRow("%d, 45 nutrients, 32 words of source", size) << size << 32 << 45 << 0;
            // An ingredient line taller than what is left of its page, at 12 and 18
            // taller than a page.
            QTest::addRow("%d, a preparation of 300 words", size) << size << 3 << 3 << 300;
        }
    }
    void everyLineOnceInsideTheMargins()
    {
        QFETCH(int, pointSize);
        QFETCH(int, sourceWords);
        QFETCH(int, nutrientLines);
        QFETCH(int, prepWords);
        const QStringList marks =
            addLongRecipe(QStringLiteral("Long Table"), sourceWords, nutrientLines, true, prepWords);
        const QString path = folders->scratchFile(QStringLiteral("long.pdf"));
        const QRectF margins = printToPdf(QStringLiteral("Long Table"), pointSize, path);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QList<PrintedWords::Word> words = PrintedWords::read(path);
        const int pages = PrintedWords::pageCount(path);
        QVERIFY(pages > 1);

        const QStringList outside = PrintedWords::outside(words, margins);
        QList<int> wordsOnPage(pages, 0);
        QHash<QString, QList<PrintedWords::Word>> found;
        for (const PrintedWords::Word &w : std::as_const(words)) {
            ++wordsOnPage[w.page];
            // A name's word and the comma of its preparation read as one.
            found[w.text.endsWith(QLatin1Char(',')) ? w.text.chopped(1) : w.text] << w;
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1String("; "))));
        for (int p = 0; p < pages; ++p)
            QVERIFY2(wordsOnPage.at(p) > 0, qPrintable(QStringLiteral("page %1 of %2 is blank").arg(p + 1).arg(pages)));

        // Each line's own word once; the lines of a field in their order down the pages.
        QStringList missing;
        QStringList twice;
        for (const QString &mark : marks) {
            const qsizetype n = found.value(mark).size();
            if (n == 0)
                missing << mark;
            else if (n > 1)
                twice << mark;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(' ')));
        QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("twice: ") + twice.join(' ')));
        for (const QString &field : {QStringLiteral("nutrient"), QStringLiteral("note"), QStringLiteral("step")}) {
            PrintedWords::Word before;
            before.page = -1;
            for (const QString &mark : marks) {
                if (!mark.startsWith(field) || !mark.at(field.size()).isDigit())
                    continue;
                const PrintedWords::Word w = found.value(mark).first();
                QVERIFY2(w.page > before.page || (w.page == before.page && w.box.top() > before.box.top()),
                         qPrintable(mark + QStringLiteral(" drawn above the line before it")));
                before = w;
            }
        }
        // The side column's labels and the box's rows, every one once.
        for (const char *label : {"Serves", "Cooking", "Prep", "Courses:", "Nutrition", "Facts", "Serving",
                                  "Calories:", "Saturated", "Cholesterol:", "Sodium:", "Carbs:", "Dietary", "Sugars:",
                                  "Protein:", "Calcium:", "Iron:"})
            QVERIFY2(found.value(QLatin1String(label)).size() == 1,
                     qPrintable(QStringLiteral("%1 drawn %2 times").arg(QLatin1String(label))
                                    .arg(found.value(QLatin1String(label)).size())));
        QCOMPARE(found.value(QStringLiteral("Nutrition")).first().page, found.value(QStringLiteral("Serving")).first().page);
    }

    // The side column goes on at the top of the next page line by line at every size:
    // each of its lines is drawn once, inside the page, the box's lines inside a frame
    // of their page, and the heading never without its first row.
    void theSideColumnGoesOnOverPages_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("sourceWords");
        QTest::addColumn<int>("nutrientLines");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<int>("pageHeight");
        QTest::newRow("80 nutrients at 12") << 12 << 3 << 80 << false << 770;
        QTest::newRow("45 nutrients at 18") << 18 << 3 << 45 << false << 770;
        QTest::newRow("32 words of source at 18") << 18 << 32 << 3 << false << 770;
        QTest::newRow("62 words of source at 18") << 18 << 62 << 3 << false << 770;
        QTest::newRow("a portrait photo, 70 characters of source") << 12 << 8 << 3 << true << 770;
        for (int h = 380; h <= 470; h += 6)
            QTest::addRow("short page %d", h) << 12 << 4 << 3 << false << h;
    }
    void theSideColumnGoesOnOverPages()
    {
        QFETCH(int, pointSize);
        QFETCH(int, sourceWords);
        QFETCH(int, nutrientLines);
        QFETCH(bool, photo);
        QFETCH(int, pageHeight);
        addLongRecipe(QStringLiteral("Long Table"), sourceWords, nutrientLines, photo);
        RecordingSurface paper(QSizeF(523, pageHeight), true);
        draw(paper, QStringLiteral("Long Table"), 1, 1, true, 0, pointSize);

        const QList<DrawCall> frames = paper.calls(DrawCall::Kind::DrawRect);
        QStringList nutrients;
        int headingPage = -1;
        int firstRowPage = -1;
        for (const DrawCall &c : paper.calls(DrawCall::Kind::Text)) {
            RecordingSurface measure;
            measure.setTextFont(c.font);
            measure.setTextSize(c.size);
            for (qsizetype k = 0; k < c.lines.size(); ++k) {
                const double baseline = c.rect.y() + double(k) * measure.textHeight();
                QVERIFY2(baseline - measure.textAscent() >= 0 && baseline + measure.textDescent() <= pageHeight,
                         qPrintable(QStringLiteral("\"%1\" at %2 on page %3").arg(c.lines.at(k)).arg(baseline).arg(c.page)));
                if (c.lines.at(k).startsWith(QLatin1String("nutrient")) || c.lines.at(k).startsWith(QLatin1String("Serving size:"))) {
                    if (c.lines.at(k).startsWith(QLatin1String("nutrient")))
                        nutrients << c.lines.at(k).section(QLatin1Char(' '), 0, 0);
                    else
                        firstRowPage = c.page;
                    // Inside a frame of its own page.
                    const bool framed = std::any_of(frames.begin(), frames.end(), [&](const DrawCall &f) {
                        return f.page == c.page && f.rect.top() <= baseline - measure.textAscent()
                            && f.rect.bottom() >= baseline + measure.textDescent() && f.rect.left() < c.rect.x();
                    });
                    QVERIFY2(framed, qPrintable(c.lines.at(k)));
                }
            }
            if (c.text == QLatin1String("Nutrition Facts"))
                headingPage = c.page;
        }
        QStringList expected;
        for (int i = 1; i <= nutrientLines; ++i)
            expected << QStringLiteral("nutrient%1").arg(i);
        QCOMPARE(nutrients, expected);
        QVERIFY(headingPage >= 0);
        QCOMPARE(headingPage, firstRowPage);
        for (const DrawCall &f : frames)
            QVERIFY2(f.rect.top() >= 0 && f.rect.bottom() <= pageHeight, qPrintable(QString::number(f.page)));
        for (const char *label : {"Serves 6", "Cooking time: 2 hours", "Prep time: 45 minutes", "Courses:"})
            QVERIFY2(paper.texts().count(QLatin1String(label)) == 1, label);
        const QStringList all = paper.texts();
        for (int i = 1; i <= sourceWords; ++i)
            QVERIFY(all.join(' ').split(' ').count(QStringLiteral("source%1").arg(i)) == 1);
        // Nothing the side column holds makes a page of its own without anything on it.
        for (int p = 0; p < paper.pageCount(); ++p)
            QVERIFY2(!paper.texts(p).join(QString()).isEmpty(), qPrintable(QString::number(p)));
    }

    // Wherever the foot of the page falls across a row of the nutrition box at 18 on a
    // page of A4's width, the row goes to a page whole: a value is never parted from its
    // label or from its unit ("Total Fat: 27" above, "g" below), a line of other
    // nutrients wrapped in three never loses its last third to the next page, and the
    // heading goes with the whole of a first row of two lines.
    void aBoxRowKeepsTogether_data()
    {
        QTest::addColumn<QString>("servingSize");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("together"); // texts that stand on one page
        QTest::newRow("a value and its unit") << "1 bowl" << QString() << QStringList{"Total Fat: ", "27 g"};
        QTest::newRow("a line of other nutrients")
            << "1 bowl" << "Vitamin K 30%\nOmega-3 fatty acids from walnuts and linseed 1.2 g\nZinc 9%"
            << QStringList{"Omega-3", "linseed"};
        QTest::newRow("the heading and a first row of two lines")
            << "one generous bowl with crusty bread" << QString()
            << QStringList{"Nutrition Facts", "Serving size:", "crusty"};
    }
    void aBoxRowKeepsTogether()
    {
        QFETCH(QString, servingSize);
        QFETCH(QString, other);
        QFETCH(QStringList, together);
        auto r = addRecipe(QStringLiteral("Soup"), QStringLiteral("4"));
        const QString e;
        r->setNutrition(servingSize, QStringLiteral("320"), QStringLiteral("90"), QStringLiteral("27"),
                        QStringLiteral("4"), e, QStringLiteral("600"), QStringLiteral("40"), e, e, e, e, e, e, e,
                        other);
        // Which calls hold the texts: a text that was drawn whole, or a line of it.
        const auto pagesOf = [&](const RecordingSurface &g) {
            QList<QList<int>> pages(together.size());
            const QList<DrawCall> calls = g.calls(DrawCall::Kind::Text);
            for (qsizetype i = 0; i < calls.size(); ++i) {
                for (qsizetype n = 0; n < together.size(); ++n) {
                    const QString &needle = together.at(n);
                    // A unit alone on its line is the call right after its value.
                    const bool unit = needle == QLatin1String("g");
                    if (unit ? (i > 0 && calls.at(i - 1).text == together.value(n - 1) && calls.at(i).text == needle)
                             : calls.at(i).text.contains(needle))
                        pages[n] << calls.at(i).page;
                }
            }
            return pages;
        };
        const double width = 523;
        RecordingSurface tall(QSizeF(width, 3000), true);
        draw(tall, QStringLiteral("Soup"), 1, 1, true, 0, 18);
        const QList<QList<int>> whole = pagesOf(tall);
        for (qsizetype n = 0; n < together.size(); ++n)
            QVERIFY2(whole.at(n).size() == 1, qPrintable(together.at(n))); // each drawn once, on a line of its own
        // Held here: the call found points into it.
        const QList<DrawCall> tallTexts = tall.calls(DrawCall::Kind::Text);
        const DrawCall *first = nullptr;
        for (const DrawCall &c : tallTexts)
            if (!first && c.text.contains(together.first()))
                first = &c;
        QVERIFY(first);
        const int from = int(first->rect.y()) - 10;
        for (int pageHeight = from; pageHeight < from + 100; ++pageHeight) {
            RecordingSurface paper(QSizeF(width, pageHeight), true);
            draw(paper, QStringLiteral("Soup"), 1, 1, true, 0, 18);
            const QList<QList<int>> pages = pagesOf(paper);
            for (qsizetype n = 0; n < together.size(); ++n) {
                QVERIFY2(pages.at(n).size() == 1 && pages.at(n).first() == pages.first().value(0),
                         qPrintable(QStringLiteral("page height %1: \"%2\" on pages %3, \"%4\" on %5")
                                        .arg(pageHeight)
                                        .arg(together.first())
                                        .arg(QString::number(pages.first().value(0, -1)))
                                        .arg(together.at(n))
                                        .arg(QString::number(pages.at(n).value(0, -1)))));
            }
        }
    }

    // Wherever the foot of the page falls across the nutrition box's heading and its
    // first row, the heading goes to the page its first row is on, and its frame with it.
    void theHeadingKeepsItsFirstRow()
    {
        addLongRecipe(QStringLiteral("Long Table"), 4, 3, false);
        RecordingSurface tall(QSizeF(523, 2000), true);
        draw(tall, QStringLiteral("Long Table"), 1, 1, true);
        const DrawCall *heading = tall.findText(QStringLiteral("Nutrition Facts"));
        QVERIFY(heading);
        const int from = int(heading->rect.y()) - 20;
        for (int pageHeight = from; pageHeight < from + 60; ++pageHeight) {
            RecordingSurface paper(QSizeF(523, pageHeight), true);
            draw(paper, QStringLiteral("Long Table"), 1, 1, true);
            const DrawCall *h = paper.findText(QStringLiteral("Nutrition Facts"));
            const DrawCall *row = paper.findText(QStringLiteral("Serving size: 1 bowl"));
            QVERIFY(h && row);
            QVERIFY2(h->page == row->page, qPrintable(QStringLiteral("page height %1").arg(pageHeight)));
            // The box's frame on the heading's page starts above the heading.
            bool framed = false;
            for (const DrawCall &f : paper.calls(DrawCall::Kind::DrawRect))
                framed = framed || (f.page == h->page && f.rect.top() < h->rect.y() && f.rect.bottom() > row->rect.y());
            QVERIFY2(framed, qPrintable(QStringLiteral("page height %1").arg(pageHeight)));
        }
    }

    // Instructions or notes that end in empty lines near the foot of a page print no
    // page more: an empty line never starts one.
    void trailingEmptyLinesStartNoPage_data()
    {
        QTest::addColumn<bool>("inNotes");
        QTest::addColumn<int>("pageHeight");
        for (int h = 400; h <= 440; h += 2) {
            QTest::addRow("instructions, page %d", h) << false << h;
            QTest::addRow("notes, page %d", h) << true << h;
        }
    }
    void trailingEmptyLinesStartNoPage()
    {
        QFETCH(bool, inNotes);
        QFETCH(int, pageHeight);
        auto r = addRecipe(QStringLiteral("Soup"));
        QString text;
        for (int i = 1; i <= 20; ++i)
            text += QStringLiteral("Line %1 of the text.\n").arg(i);
        text += QStringLiteral("\n\n\n\n\n");
        r->set(QStringLiteral("Soup"), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
               inNotes ? text : QString(), inNotes ? QString() : text, 0);
        RecordingSurface paper(QSizeF(540, pageHeight), true);
        draw(paper, QStringLiteral("Soup"), 1, 1, true);
        QVERIFY(paper.findText(QStringLiteral("Line 20 of the text.")));
        for (int p = 0; p < paper.pageCount(); ++p) {
            bool anything = false;
            for (const QString &t : paper.texts(p))
                anything = anything || !t.trimmed().isEmpty();
            QVERIFY2(anything, qPrintable(QStringLiteral("page %1 of %2 is blank").arg(p + 1).arg(paper.pageCount())));
        }
    }

    // Other nutrients that end in empty lines near the foot of a page print no page more
    // either: the box ends on the page of its last line.
    void theBoxsTrailingEmptyLinesStartNoPage()
    {
        auto r = addRecipe(QStringLiteral("Soup"));
        QString other;
        for (int i = 1; i <= 20; ++i)
            other += QStringLiteral("Nutrient %1\n").arg(i);
        const QString e;
        r->setNutrition(e, QStringLiteral("120"), e, e, e, e, e, e, e, e, e, e, e, e, e, other + QStringLiteral("\n\n\n\n"));
        RecordingSurface tall(QSizeF(540, 3000), true);
        draw(tall, QStringLiteral("Soup"), 1, 1, true);
        const DrawCall *last = tall.findText(other + QStringLiteral("\n\n\n\n"));
        QVERIFY(last);
        const int lastBaseline = int(last->rect.y() + 19 * tall.textHeight());
        for (int pageHeight = lastBaseline - 5; pageHeight < lastBaseline + 70; pageHeight += 2) {
            RecordingSurface paper(QSizeF(540, pageHeight), true);
            draw(paper, QStringLiteral("Soup"), 1, 1, true);
            QVERIFY2(paper.texts(paper.pageCount() - 1).join(QString()).contains(QStringLiteral("Nutrient")),
                     qPrintable(QStringLiteral("page height %1: the last of %2 pages holds no line of the box")
                                    .arg(pageHeight).arg(paper.pageCount())));
        }
    }

    // A Hebrew ingredient's name stands where every name does, its preparation right
    // after it and the amount before it: a line's parts keep their order and place in
    // either direction, on screen and on paper.
    void aLinesPartsKeepTheirPlaceInBothDirections_data()
    {
        QTest::addColumn<bool>("toPrinter");
        QTest::addColumn<bool>("hebrewPrep");
        QTest::newRow("screen") << false << false;
        QTest::newRow("paper") << true << false;
        QTest::newRow("screen, Hebrew preparation") << false << true;
        QTest::newRow("paper, Hebrew preparation") << true << true;
    }
    void aLinesPartsKeepTheirPlaceInBothDirections()
    {
        QFETCH(bool, toPrinter);
        QFETCH(bool, hebrewPrep);
        const QString name = QStringLiteral("\u05e7\u05de\u05d7 \u05dc\u05d1\u05df"); // white flour
        theIngredients->add(name);
        const qint64 hebrew = theIngredients->ingredientCount() - 1;
        const QString prepText = hebrewPrep ? QStringLiteral("\u05de\u05e0\u05d5\u05e4\u05d4") : QStringLiteral("sifted");
        thePreparations->add(prepText);
        const qint64 prepRow = thePreparations->preparationCount() - 1;
        auto r = addRecipe(QStringLiteral("Challah"));
        r->addIngredient(Flour, QStringLiteral("1"), Cup, -1);
        r->addIngredient(hebrew, QStringLiteral("2"), Cup, prepRow);
        r->addLabel(QStringLiteral("\u05dc\u05e6\u05d9\u05e4\u05d5\u05d9"), QString()); // a divider: topping
        RecordingSurface g(QSizeF(600, 800), toPrinter);
        draw(g, QStringLiteral("Challah"), 1, 1, toPrinter);

        const DrawCall *flour = g.findText(QStringLiteral("flour"));
        const DrawCall *hebrewName = g.findText(name);
        const DrawCall *prep = g.findText(QStringLiteral(", ") + prepText);
        const DrawCall *label = g.findText(QStringLiteral("\u05dc\u05e6\u05d9\u05e4\u05d5\u05d9"));
        QVERIFY(flour && hebrewName && prep && label);
        const double nameX = flour->lineStarts.first();
        QCOMPARE(hebrewName->lineStarts.first(), nameX);
        // The comma that starts the preparation stands by the name, in either script.
        QVERIFY(!prep->rightToLeft.first());
        QCOMPARE(label->lineStarts.first(), nameX);
        RecordingSurface measure;
        measure.setTextFont(RecipePage::fontName);
        measure.setTextSize(12);
        measure.setBold(true);
        QCOMPARE(prep->rect.y(), hebrewName->rect.y());
        QVERIFY2(prep->lineStarts.first() >= nameX + measure.stringWidth(name) - 1,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(prep->lineStarts.first()).arg(nameX).arg(measure.stringWidth(name))));
        QVERIFY(prep->lineStarts.first() <= nameX + measure.stringWidth(name) + 20);
        // The amount stays before the name.
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text))
            if (c.text == QLatin1String("2 cups"))
                QVERIFY(c.rect.x() + measure.stringWidth(c.text) <= nameX);
    }

    void presentationHeight()
    {
        addRecipe(QStringLiteral("Cake"));
        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("Cake"), 1, 1, false, 16);
        const qint64 fits = thePresentationHeight;
        QVERIFY(fits < 0);
        draw(g, QStringLiteral("Cake"), 1, 1, false, -34);
        QCOMPARE(thePresentationHeight, fits); // the scroll range does not depend on the offset

        thePresentationHeight = 77;
        draw(g, QString());
        QCOMPARE(thePresentationHeight, 77);
        QVERIFY(g.calls().size() > 0);
    }

    // Scrolled to its end, a page shows its last lines, not an empty screen: the range
    // reaches as far as the lower of the instructions and the side column, whichever of
    // the two ends last, wherever the instructions start beside the side column.
    void theScrollRangeEndsWithThePage_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("nutrients");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("a short recipe with a nutrition box") << 3 << 0 << 12;
        QTest::newRow("long instructions, a long side column") << 40 << 60 << 12;
        QTest::newRow("long instructions, a long side column, 18") << 40 << 60 << 18;
        QTest::newRow("long instructions, only the servings beside") << 40 << -1 << 12;
    }
    void theScrollRangeEndsWithThePage()
    {
        QFETCH(int, steps);
        QFETCH(int, nutrients);
        QFETCH(int, pointSize);
        auto r = addRecipe(QStringLiteral("Cake"), QStringLiteral("4"));
        QStringList instructions;
        for (int i = 1; i <= steps; ++i)
            instructions << QStringLiteral("step%1 stir the pot gently and taste it once more before it goes on.").arg(i);
        QStringList other;
        for (int i = 1; i <= nutrients; ++i)
            other << QStringLiteral("nutrient%1 %2 mg").arg(i).arg(i * 3);
        r->set(QStringLiteral("Cake"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("4"),
               QString(), QString(), instructions.join('\n'), 0);
        if (nutrients >= 0)
            r->setNutrition(QStringLiteral("1 slice"), QStringLiteral("450"), QStringLiteral("120"),
                            QStringLiteral("14"), QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("600"),
                            QStringLiteral("55"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("21"),
                            QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("8"), QStringLiteral("12"),
                            other.join('\n'));
        const QSizeF view(600, 300);
        RecordingSurface top(view, false);
        draw(top, QStringLiteral("Cake"), 1, 1, false, PresentationScroll::scrollPosnFor(0, pointSize), pointSize);
        const int maximum = PresentationScroll::scrollMaximumFor(thePresentationHeight);
        QVERIFY(maximum > 0);
        RecordingSurface end(view, false);
        draw(end, QStringLiteral("Cake"), 1, 1, false, PresentationScroll::scrollPosnFor(maximum, pointSize), pointSize);
        // The baseline of the lowest line drawn.
        double lowest = -1e9;
        RecordingSurface measure;
        measure.setTextFont(RecipePage::fontName);
        for (const DrawCall &c : end.calls(DrawCall::Kind::Text)) {
            measure.setTextSize(c.size);
            lowest = std::max(lowest, c.rect.y() + double(std::max<qsizetype>(c.lines.size(), 1) - 1) * measure.textHeight());
        }
        // The last line stands in the view, with no more below it than the page's own
        // foot and a step of the bar.
        QVERIFY2(lowest > 0 && lowest <= view.height(), qPrintable(QString::number(lowest)));
        QVERIFY2(view.height() - lowest < 50 + 4 * pointSize, qPrintable(QString::number(lowest)));
    }

    void missingRecipeDrawsNothing()
    {
        thePresentationHeight = 500;
        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("Gone"));
        QVERIFY(g.calls().isEmpty());
        QCOMPARE(thePresentationHeight, 0);
    }

    // The page shows the recipe the title names now, never an older object of that title.
    void noStaleRecipe()
    {
        auto first = addRecipe(QStringLiteral("Cake"), QStringLiteral("4"));
        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("cake"));
        QCOMPARE(App::instance()->cachedLocalRecipe, first);

        auto second = std::make_shared<recipeClass>();
        second->set(QStringLiteral("Cake"), QString(), QString(), QString(), QString(), QString(),
                    QStringLiteral("8"), QString(), QString(), QString(), 0);
        theRecipes->replaceRecipe(theRecipes->findRecipe(QStringLiteral("Cake")), second);
        g.clear();
        draw(g, QStringLiteral("Cake"));
        QCOMPARE(textsStartingWith(g, QStringLiteral("Serves")), QStringList{QStringLiteral("Serves 8")});
        QCOMPARE(App::instance()->cachedLocalRecipe, second);

        // Another book: the same title is another recipe.
        theRecipes = std::make_shared<recipeList>();
        addRecipe(QStringLiteral("Cake"), QStringLiteral("2"));
        g.clear();
        draw(g, QStringLiteral("Cake"));
        QCOMPARE(textsStartingWith(g, QStringLiteral("Serves")), QStringList{QStringLiteral("Serves 2")});
    }

    // While an editor is open on a recipe, its working copy is what the page shows, as it
    // is at each drawing.
    void editorsWorkingCopyIsDrawn()
    {
        struct Editor : QWidget, RecipeEditorAccess
        {
            std::shared_ptr<recipeClass> copy;
            std::shared_ptr<recipeClass> getLocalRecipe() override { return copy; }
            void updateEditWindow(bool) override {}
            QString recipeEditing() const override { return QStringLiteral("Cake"); } // opened on it
        } editor;
        addRecipe(QStringLiteral("Cake"), QStringLiteral("4"));
        editor.copy = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Cake")))->clone();
        WindowRegistry::instance().registerWindow(&editor, WindowKind::Document, App::editorClass);
        WindowRegistry::setLogicalTitle(&editor, App::editorWindowTitle(QStringLiteral("Cake")));
        editor.show();

        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("Cake"));
        QCOMPARE(App::instance()->cachedLocalRecipe, editor.copy);
        editor.copy->set(QStringLiteral("Cake"), QString(), QString(), QString(), QString(), QString(),
                         QStringLiteral("10"), QString(), QString(), QString(), 0);
        g.clear();
        draw(g, QStringLiteral("Cake"));
        QCOMPARE(textsStartingWith(g, QStringLiteral("Serves")), QStringList{QStringLiteral("Serves 10")});
        editor.close();
        g.clear();
        draw(g, QStringLiteral("Cake"));
        QCOMPARE(textsStartingWith(g, QStringLiteral("Serves")), QStringList{QStringLiteral("Serves 4")});
    }

    void photoDecodedOnceAndCentred()
    {
        auto r = addRecipe(QStringLiteral("Cake"));
        r->addPicture(jpegPhotoText(300, 200, Qt::red));

        RecordingSurface g(QSizeF(600, 800), false);
        draw(g, QStringLiteral("Cake"));
        const qint64 key = App::instance()->cachedPhoto.cacheKey();
        const QList<DrawCall> pics = pictures(g);
        QCOMPARE(pics.size(), 1);
        // Wider than the column (150): scaled to 95 % of it and centred in it.
        const double w = qint64(300 * (150.0 / 300) * 0.95);
        QCOMPARE(pics.first().rect.width(), w);
        QCOMPARE(pics.first().rect.x(), double((600 - qint64(w)) - (150 - qint64(w)) / 2));
        draw(g, QStringLiteral("Cake"));
        QCOMPARE(App::instance()->cachedPhoto.cacheKey(), key);

        r->addPicture(QStringLiteral("bm90IGEgcGljdHVyZQ==")); // not a picture: skipped
        g.clear();
        draw(g, QStringLiteral("Cake"));
        QVERIFY(pictures(g).isEmpty());
    }
};

CV_APP_TEST_MAIN(tst_recipepage)
#include "tst_recipepage.moc"
