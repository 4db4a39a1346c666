// The printed recipe index, call by call on a recording surface: the column edges of a
// page of known width, the page head, wrapped cells, ratings, page breaks and page
// numbers, and a row taller than a page going on over the next pages.

#include "AppTestMain.h"
#include "PrintedWords.h"
#include "RecipeIndexWords.h"
#include "RecordingSurface.h"
#include "TestSupport.h"
#include "FamilyCookbook.h"

#include "book/recipeList.h"
#include "model/AmountNumber.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"
#include "windows/index/RecipeIndexColumns.h"
#include "windows/index/RecipeIndexPrintout.h"


#include <QRegularExpression>

#include <cmath>

using namespace globals;
using Printout = RecipeIndexPrintout;

namespace {

std::shared_ptr<recipeClass> addRecipe(const QString &title, qint64 rating = 0, const QString &source = {},
                                       const QString &course2 = {})
{
    auto r = std::make_shared<recipeClass>();
    r->set(title, QString(), course2, QString(), QStringLiteral("1h"), QString(), QStringLiteral("4"), source,
           QString(), QString(), 0);
    r->setRating(rating);
    theRecipes->addRecipe(r);
    return r;
}

// The line height of the row style at 12 points, as the surfaces measure it.
double rowLine()
{
    RecordingSurface g;
    g.setTextFont(QStringLiteral("Helvetica"));
    g.setTextSize(12);
    return g.textHeight();
}

QList<DrawCall> textsAt(const RecordingSurface &g, double x, int page = -1)
{
    QList<DrawCall> found;
    for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
        if (call.rect.x() == x && (page < 0 || call.page == page))
            found << call;
    return found;
}

QStringList textsOf(const QList<DrawCall> &calls)
{
    QStringList texts;
    for (const DrawCall &call : calls)
        texts << call.text;
    return texts;
}


// A book of long values in every column, enough of them to run over pages at every
// printer size: long titles and sources with long words, times written out, ranges of
// servings, every rating.
QStringList addLongBook()
{
    const QStringList titles = {"Buttermilk Pancakes", "The Complete Encyclopedia of Slow-Cooked Winter Stews",
                                "Grandmother's Sunday Chicken with Lemon, Thyme and Roasted Garlic",
                                "Pancakes", "Mushroom Risotto for a Crowd of Hungry Neighbours"};
    const QStringList courses = {"Breakfast", "Appetizers", "Main Dish", "Desserts", ""};
    const QStringList mains = {"Buttermilk", "Mushrooms", "Chicken thighs", "Beef", "Arborio rice"};
    const QStringList cook = {"45 minutes", "1 hour 15 minutes", "3 hours", "20 minutes", ""};
    const QStringList prep = {"20 minutes", "10 minutes", "1 hour", "", "35 minutes"};
    const QStringList serves = {"4", "6-8", "12", "2", "a crowd"};
    const QStringList sources = {"Grandmother's Kitchen Encyclopedia, volume two", "Encyclopedia of Cookery",
                                 "", "The Sunday newspaper", "Handwritten card from Aunt Margaret"};
    QStringList listed;
    for (int i = 0; i < 45; ++i) {
        auto r = std::make_shared<recipeClass>();
        globals::theIngredients->add(mains.at(i % mains.size()));
        r->addIngredient(globals::theIngredients->find(mains.at(i % mains.size())), QStringLiteral("1"), -1, -1);
        r->set(titles.at(i % titles.size()) + QStringLiteral(" %1").arg(i + 1), courses.at(i % courses.size()),
               QString(), QString(), cook.at(i % cook.size()), prep.at((i / 2) % prep.size()),
               serves.at((i / 3) % serves.size()), sources.at((i / 4) % sources.size()), QString(), QString(), 1);
        r->setMainIngredient(0);
        r->setRating(i % 7);
        globals::theRecipes->addRecipe(r);
        listed << r->getTitle();
    }
    return listed;
}

// Recipes as a book of numbered recipes names them, all from one big book: the source,
// nine words long, is the longest text of every row.
QStringList addEncyclopediaBook()
{
    const QStringList names = {"fresh basil", "brown pepper flakes", "onion", "ground cinnamon", "red lentils"};
    const QStringList courses = {"Appetizer", "Main Dish", "Side Dish", "Dessert", "Soup", "Bread"};
    QStringList listed;
    for (int i = 0; i < 30; ++i) {
        auto r = std::make_shared<recipeClass>();
        const QString name = names.at(i % names.size());
        globals::theIngredients->add(name);
        r->addIngredient(globals::theIngredients->find(name), QStringLiteral("1"), -1, -1);
        const QString course = courses.at(i % courses.size());
        r->set(QStringLiteral("%1 %2 No. %3").arg(name, course).arg(i + 1), course, QString(), QString(),
               QStringLiteral("%1 minutes").arg(10 + 7 * i), QStringLiteral("%1 minutes").arg(5 + 3 * i),
               QString::number(2 + i % 8), QStringLiteral("The Great Big Encyclopedia of Family Cooking page %1").arg(7 * i + 3),
               QString(), QString(), 1);
        r->setMainIngredient(0);
        r->setRating(i % 7);
        globals::theRecipes->addRecipe(r);
        listed << r->getTitle();
    }
    return listed;
}

// Where the `i`th recipe came from, in a cook's words, `length` letters long.
QString notesSource(int i, int length)
{
    const QString words = QStringLiteral("From the collected kitchen notebooks of the county fair winners, copied by "
                                         "hand from cards my aunt kept in a tin beside the stove, recipe %1; ")
                              .arg(i + 1);
    QString source;
    while (source.size() < length)
        source += words;
    return source.left(length).trimmed();
}

// A cook's everyday book, `count` recipes long: short titles, the built-in courses,
// ingredients as the dictionaries hold them, times written out, ranges of servings; the
// sources are a word or two, or (with `longSources`) a book's whole name and page, or
// (with `sourceLength`) a cook's notes on where the recipe came from, that many letters.
QList<std::shared_ptr<recipeClass>> addEverydayBook(bool longSources, int count, int sourceLength = 0)
{
    const QStringList titles = {"Chickpea Curry", "Lemon Drizzle Cake", "Roast Chicken with Garlic",
                                "Red Lentil Soup", "Banana Bread", "Ratatouille"};
    const QStringList courses = {"Main Dish", "Dessert", "Main Dish", "Soup", "Bread", "Side Dish"};
    const QStringList mains = {"chickpeas", "lemon", "chicken", "red lentils", "banana", "eggplant"};
    const QStringList cook = {"45 minutes", "1 hour", "1 hour 30 minutes", "30 minutes", "50 minutes", "40 minutes"};
    const QStringList prep = {"15 minutes", "20 minutes", "10 minutes", "5 minutes"};
    const QStringList serves = {"4", "8", "6", "4-6", "1 loaf"};
    const QStringList shortSources = {"Grandma", "Sunday paper", "", "Aunt May", "Family cookbook"};
    const QStringList bookSources = {"The Great Big Encyclopedia of Family Cooking page 123",
                                     "Grandmother's Kitchen Encyclopedia, volume two",
                                     "Handwritten card from Aunt Margaret's recipe box"};
    QList<std::shared_ptr<recipeClass>> recipes;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<recipeClass>();
        const QString main = mains.at(i % mains.size());
        theIngredients->add(main);
        r->addIngredient(theIngredients->find(main), QStringLiteral("1"), -1, -1);
        r->set(titles.at(i % titles.size()) + QStringLiteral(" %1").arg(i + 1), courses.at(i % courses.size()),
               QString(), QString(), cook.at(i % cook.size()), prep.at(i % prep.size()), serves.at(i % serves.size()),
               sourceLength > 0 ? notesSource(i, sourceLength)
               : longSources    ? bookSources.at(i % bookSources.size())
                                : shortSources.at(i % shortSources.size()),
               QString(), QString(), 1);
        r->setMainIngredient(0);
        r->setRating(i % 7);
        theRecipes->addRecipe(r);
        recipes << r;
    }
    return recipes;
}

// A small book copied from handwritten cards: long titles of long words, almost every
// source the same six words of a card box, the same times in every row.
QList<std::shared_ptr<recipeClass>> addCardBoxBook()
{
    const QString box = QStringLiteral("Grandmother's handwritten card box, second drawer");
    const QList<QStringList> rows = {
        {"Long Tomato Stew", "Main Dish", "tomatoes", "Kitchen notebook of Aunt Margarethe von Hohenzollern-Sigmaringen"},
        {"Apple Crumble", "Dessert", "flour", box},
        {"Spice Rub", "Seasoning", "flour", box},
        {"Beef Stew with Dumplings and Winter Vegetables", "Main Dish", "flour", box},
        {"Pea Soup", "Soup", "flour", box},
    };
    QList<std::shared_ptr<recipeClass>> recipes;
    for (const QStringList &row : rows) {
        auto r = std::make_shared<recipeClass>();
        theIngredients->add(row.at(2));
        r->addIngredient(theIngredients->find(row.at(2)), QStringLiteral("1"), -1, -1);
        r->set(row.at(0), row.at(1), QString(), QString(), QStringLiteral("45 minutes"), QStringLiteral("20 minutes"),
               QStringLiteral("4"), row.at(3), QString(), QString(), 1);
        r->setMainIngredient(0);
        // Two stars each, as the cook rated them: the rating column is that much wider.
        r->setRating(3);
        theRecipes->addRecipe(r);
        recipes << r;
    }
    return recipes;
}

// Whether the columns of the printout of these titles at that size on a page that wide
// hold every cell's longest word: where they do, every word is printed whole; where the
// page cannot (large type), the longest words break inside their columns.
bool columnsHoldEveryWord(const QStringList &titles, qint64 pointSize, double pageWidth)
{
    QList<std::shared_ptr<recipeClass>> recipes;
    for (const QString &title : titles)
        recipes << theRecipes->getRecipe(theRecipes->findRecipe(title));
    RecordingSurface g(QSizeF(pageWidth, 700));
    const RecipeIndexPrintout::Columns c = RecipeIndexPrintout::columnsFor(g, pointSize, recipes);
    g.setTextFont(QStringLiteral("Helvetica"));
    g.setTextSize(double(pointSize));
    for (const auto &r : recipes)
        for (int k = 0; k < 7; ++k)
            if (g.widestWord(RecipeIndexColumns::cellText(*r, k)) > double(c.wrap[k]))
                return false;
    return true;
}

// The books the printouts read back from paper are made of.
enum Book { ShortSources, LongSources, CardBox };

QStringList titlesOf(const QList<std::shared_ptr<recipeClass>> &recipes)
{
    QStringList titles;
    for (const auto &r : recipes)
        titles << r->getTitle();
    return titles;
}

// What a column of the index needs in points at that size: its cells' longest word, and
// its heading's (set at 0.8 of the size).
double longestWord(const QList<std::shared_ptr<recipeClass>> &recipes, int column, qint64 pointSize)
{
    RecordingSurface measure;
    measure.setTextFont(QStringLiteral("Helvetica"));
    measure.setTextSize(double(pointSize));
    double widest = 0;
    for (const auto &r : recipes)
        widest = std::max(widest, measure.widestWord(RecipeIndexColumns::cellText(*r, column)));
    return widest;
}

// Where the heading of that name stands on the first page (large type may wrap it in
// its column at its blank); -1 where it is not there.
double headingX(const RecordingSurface &g, const QString &name, qint64 pointSize)
{
    for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
        if (call.page == 0 && call.size == 0.8 * double(pointSize) && !call.text.isEmpty() && name.startsWith(call.text))
            return call.rect.x();
    return -1;
}

double headingWord(int column, qint64 pointSize)
{
    RecordingSurface measure;
    measure.setTextFont(QStringLiteral("Helvetica"));
    measure.setTextSize(0.8 * double(pointSize));
    const QStringList headings = {"Title", "Courses", "Main Ingredient", "Cook Time", "Prep Time", "Serves", "Source"};
    return measure.widestWord(headings.at(column));
}


// A book of numbered recipes ("0024 Taste of Home") whose first recipe serves "12 345"
// and takes "1 200 minutes" to prepare; the others serve 4 in "20 minutes", and each
// cooks in "45 minutes". Short sources.
QList<std::shared_ptr<recipeClass>> addNumberedBook(int count)
{
    QList<std::shared_ptr<recipeClass>> recipes;
    theIngredients->add(QStringLiteral("chicken"));
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<recipeClass>();
        r->addIngredient(theIngredients->find(QStringLiteral("chicken")), QStringLiteral("1"), -1, -1);
        r->set(QStringLiteral("%1 Taste of Home").arg(i + 1, 4, 10, QLatin1Char('0')), QStringLiteral("Main Dish"),
               QString(), QString(), QStringLiteral("45 minutes"),
               i == 0 ? QStringLiteral("1 200 minutes") : QStringLiteral("20 minutes"),
               i == 0 ? QStringLiteral("12 345") : QStringLiteral("4"), i % 2 ? QStringLiteral("Grandma") : QString(),
               QString(), QString(), 1);
        r->setMainIngredient(0);
        r->setRating(i % 7);
        theRecipes->addRecipe(r);
        recipes << r;
    }
    return recipes;
}

// The column a text of a row is drawn in (7: the rating's): the one at whose edge it
// stands; where a row stands in bands and several columns share an edge, the one of
// that wrap width whose cells hold its first line.
int columnOf(const RecipeIndexPrintout::Columns &c, const DrawCall &call,
             const QList<std::shared_ptr<recipeClass>> &recipes)
{
    if (c.bands == 1) {
        int k = 7;
        while (k > 0 && call.rect.x() < c.left[k])
            --k;
        return k;
    }
    QList<int> at;
    for (int k = 0; k < 8; ++k)
        if (double(c.left[k]) == call.rect.x())
            at << k;
    if (at.size() > 1) {
        for (int k : std::as_const(at))
            for (const auto &r : recipes)
                if (k < 7 && (call.rect.width() == 0 || call.rect.width() == c.wrap[k])
                    && RecipeIndexColumns::cellText(*r, k).contains(call.lines.value(0)))
                    return k;
    }
    return at.value(0, -1);
}

// Where a line of that column must end on a page that wide: 5 short of the next column,
// the rating's at the page's edge.
double columnEnd(const RecipeIndexPrintout::Columns &c, int column, double pageWidth)
{
    return column >= 0 && column < 7 ? double(c.left[column] + c.wrap[column]) : pageWidth;
}

// What a text drawn in lines shows parted that the page keeps whole, else empty: a number
// read whole ("12 345", "1 200", "0024") on two lines, cut or apart from its unit ("1 200"
// above "minutes"), and with `words` a word cut at a line's end.
QString partedIn(const DrawCall &call, bool words)
{
    if (words && !RecordingSurface::brokenBetweenWords(call))
        return call.lines.join(QLatin1Char('/'));
    const QString shown = call.lines.join(QLatin1Char('\n')).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    static const QRegularExpression alone(QStringLiteral("(^|\\s)(%1)($|\\s)"));
    for (const QString &part : DrawingSurface::wholeParts(call.text, true))
        if (AmountNumber::isDigit(part.front())
            && !QRegularExpression(alone.pattern().arg(QRegularExpression::escape(part))).match(shown).hasMatch())
            return call.lines.join(QLatin1Char('/'));
    return QString();
}


} // namespace

class tst_recipeindexprintout : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> folders;

private slots:
    void init()
    {
        folders = std::make_unique<TempSupportFolders>();
        resetToStartValues();
        theRecipes = std::make_shared<recipeList>();
        theIngredients = std::make_shared<ingredientList>();
        FileDisplayName = QStringLiteral("My Recipes.cvbook");
        QImage star(12, 12, QImage::Format_ARGB32);
        star.fill(Qt::black);
        App::instance()->printStar = star;
    }

    void cleanup()
    {
        App::instance()->printStar = QImage();
        resetToStartValues();
        folders.reset();
    }

    void columnEdgesOfAPage540Wide()
    {
        const Printout::Columns c = Printout::columnsFor(540);
        QCOMPARE(QList<int>(std::begin(c.left), std::end(c.left)), QList<int>({10, 125, 190, 273, 301, 329, 357, 473}));
        QCOMPARE(QList<int>(std::begin(c.wrap), std::end(c.wrap)), QList<int>({110, 60, 78, 23, 23, 23, 111}));
        QCOMPARE(c.untriedWrap, 67.0);
    }

    void headerNamesTheBook_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("header");
        QTest::newRow("extension goes") << "My Recipes.cvbook" << "Recipe Index for My Recipes";
        QTest::newRow("only the last") << "Family.Old.cvbook" << "Recipe Index for Family.Old";
        QTest::newRow("no dot") << "Recipes" << "Recipe Index for Recipes";
        QTest::newRow("no book") << "" << "Recipe Index for ";
    }
    void headerNamesTheBook()
    {
        QFETCH(QString, displayName);
        QFETCH(QString, header);
        QCOMPARE(Printout::header(displayName), header);
    }

    void thePageHead()
    {
        RecordingSurface g(QSizeF(540, 720));
        Printout::PrintRecipeIndex(g, 12, {});
        QCOMPARE(g.pageCount(), 1);

        const DrawCall *title = g.findText(QStringLiteral("Recipe Index for My Recipes"));
        QVERIFY(title);
        QCOMPARE(title->rect.x(), 0.0); // at the page's edge, not the columns' margin
        QCOMPARE(title->font, QStringLiteral("Helvetica"));
        QCOMPARE(title->size, 18.0);
        QVERIFY(title->bold && title->italic);

        // The headings stand at their columns' edges: the title at the margin, the rating
        // 67 from the page's right edge, the others where the page's shares put them,
        // widened to hold each heading.
        RecordingSurface measure(QSizeF(540, 720));
        const Printout::Columns c = Printout::columnsFor(measure, 12, {});
        QCOMPARE(c.left[0], 10);
        QCOMPARE(c.left[7], 473);
        const QList<std::pair<const char *, double>> headings = {
            {"Title", c.left[0]},  {"Courses", c.left[1]}, {"Main Ingredient", c.left[2]},
            {"Serves", c.left[5]}, {"Source", c.left[6]},  {"Rating", c.left[7]}};
        const DrawCall *titleHeading = g.findText(QStringLiteral("Title"));
        QVERIFY(titleHeading);
        const double base = titleHeading->rect.y();
        for (const auto &[text, x] : headings) {
            const DrawCall *call = g.findText(QString::fromLatin1(text));
            QVERIFY2(call, text);
            QCOMPARE(call->rect.x(), x);
            QCOMPARE(call->rect.y(), base);
            QCOMPARE(call->size, 9.6);
            QVERIFY(!call->bold && !call->italic);
        }
        // "Cook" and "Prep" one heading line above their "Time".
        for (const double x : {double(c.left[3]), double(c.left[4])}) {
            const QList<DrawCall> pair = textsAt(g, x);
            QCOMPARE(textsOf(pair), QStringList({pair.first().text, QStringLiteral("Time")}));
            QVERIFY(pair.first().rect.y() < base);
            QCOMPARE(pair.last().rect.y(), base);
        }
        const QList<DrawCall> rules = g.calls(DrawCall::Kind::Line);
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules.first().rect, QRectF(QPointF(0, base + 5), QPointF(540, base + 5)));
        // One page holds everything: no page number.
        for (const QString &text : g.texts())
            QVERIFY(!text.startsWith(QStringLiteral("Page ")));
    }

    void aRowOfCells()
    {
        auto r = addRecipe(QStringLiteral("Lemon Tart"), 4, QStringLiteral("Aunt May"), QStringLiteral("Dessert"));
        addRecipe(QStringLiteral("Plain Rice"), 1);
        addRecipe(QStringLiteral("Toast"), 0);
        RecordingSurface g(QSizeF(540, 720));
        // The list's titles may differ in letter case; the recipe's own title is printed.
        Printout::PrintRecipeIndex(g, 12, {QStringLiteral("lemon tart"), QStringLiteral("Plain Rice"),
                                           QStringLiteral("Toast")});

        const DrawCall *title = g.findText(QStringLiteral("Lemon Tart"));
        QVERIFY(title);
        const double y = title->rect.y();
        QCOMPARE(title->size, 12.0);
        QVERIFY(!title->bold && !title->italic);
        // Each cell at its column's edge, wrapped 5 short of the next column.
        RecordingSurface measure(QSizeF(540, 720));
        const Printout::Columns c = Printout::columnsFor(
            measure, 12, {r, theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Plain Rice"))),
                          theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Toast")))});
        const QList<std::tuple<QString, double, double>> cells = {
            {QStringLiteral("Lemon Tart"), c.left[0], c.wrap[0]}, {QStringLiteral("Dessert"), c.left[1], c.wrap[1]},
            {QStringLiteral("1h"), c.left[3], c.wrap[3]},         {QString(), c.left[4], c.wrap[4]},
            {QStringLiteral("4"), c.left[5], c.wrap[5]},          {QStringLiteral("Aunt May"), c.left[6], c.wrap[6]}};
        for (int k = 0; k < 7; ++k)
            QCOMPARE(c.wrap[k], c.left[k + 1] - c.left[k] - 5);
        for (const auto &[text, x, wrap] : cells) {
            bool seen = false;
            for (const DrawCall &call : textsAt(g, x))
                if (call.text == text && call.rect.y() == y) {
                    QCOMPARE(call.rect.width(), wrap);
                    seen = true;
                }
            QVERIFY2(seen, qPrintable(text));
        }

        // Rating 4: three stars 13 apart, their tops 11 above the baseline.
        const QList<DrawCall> stars = g.calls(DrawCall::Kind::Picture);
        QCOMPARE(stars.size(), 3);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(stars.at(k).rect, QRectF(473 + 13 * k, y - 11, 12, 12));

        // Rating 1: "Untried" in the rating column, wrapped at the rest of the page; the
        // next row starts a one-line row's height and 5 lower.
        const DrawCall *untried = g.findText(QStringLiteral("Untried"));
        QVERIFY(untried);
        QCOMPARE(untried->rect.x(), 473.0);
        QCOMPARE(untried->rect.width(), 67.0);
        QCOMPARE(untried->rect.y(), y + std::trunc(rowLine()) + 5);
        QCOMPARE(g.findText(QStringLiteral("Plain Rice"))->rect.y(), untried->rect.y());
    }

    // However narrow the page, the headings stand apart ("Serves" and "Source" never
    // read as one word) and the cells wrap between words, never inside one: a column is
    // never narrower than its heading, and a word wider than its column stands whole.
    void headingsApartAndWordsWhole_data()
    {
        QTest::addColumn<double>("pageWidth");
        QTest::newRow("540 wide") << 540.0;
        QTest::newRow("A4 with half-inch margins") << 523.0;
        QTest::newRow("Letter landscape") << 720.0;
    }

    void headingsApartAndWordsWhole()
    {
        QFETCH(double, pageWidth);
        auto r = addRecipe(QStringLiteral("Chicken Thighs with Lemon"), 6, QStringLiteral("Grandmother's notebook"),
                           QStringLiteral("Marinade/Sauce"));
        r->set(r->getTitle(), QString(), QStringLiteral("Marinade/Sauce"), QString(), QStringLiteral("25 minutes"),
               QStringLiteral("1 hour 15 minutes"), QStringLiteral("a crowd"), QStringLiteral("Grandmother's notebook"),
               QString(), QString(), 0);
        addRecipe(QStringLiteral("Toast"), 1);
        RecordingSurface g(QSizeF(pageWidth, 720));
        Printout::PrintRecipeIndex(g, 12, {r->getTitle(), QStringLiteral("Toast")});

        RecordingSurface measure;
        measure.setTextFont(QStringLiteral("Helvetica"));
        measure.setTextSize(9.6);
        QList<DrawCall> headings;
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
            if (call.size == 9.6)
                headings << call;
        std::stable_sort(headings.begin(), headings.end(),
                         [](const DrawCall &a, const DrawCall &b) { return a.rect.x() < b.rect.x(); });
        for (qsizetype i = 0; i + 1 < headings.size(); ++i) {
            const DrawCall &here = headings.at(i);
            // "Cook" stands over "Time" at one edge: the next column is the next edge.
            qsizetype next = i + 1;
            while (next < headings.size() && headings.at(next).rect.x() == here.rect.x())
                ++next;
            if (next == headings.size())
                break;
            const double end = here.rect.x() + measure.stringWidth(here.text);
            QVERIFY2(end + 3 <= headings.at(next).rect.x(),
                     qPrintable(here.text + QStringLiteral(" runs into ") + headings.at(next).text));
        }

        measure.setTextSize(12);
        int cells = 0;
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text)) {
            if (call.size != 12 || call.text.isEmpty() || call.text.startsWith(QStringLiteral("Page ")))
                continue;
            ++cells;
            // The lines hold the text's words, whole and in order.
            QVERIFY2(RecordingSurface::brokenBetweenWords(call), qPrintable(call.lines.join(QLatin1Char('|'))));
            for (const QString &line : call.lines)
                QVERIFY2(measure.stringWidth(line) <= call.rect.width() + 0.01 || call.rect.width() == 0,
                         qPrintable(line));
        }
        QVERIFY(cells > 0);
        // The cook time's words are drawn whole, beside its column where the title and
        // the source keep their shares of a narrow page.
        QStringList cookLines;
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
            if (call.size == 12 && call.lines.join(QLatin1Char(' ')).startsWith(QLatin1String("25")))
                cookLines << call.lines;
        QCOMPARE(cookLines.join(QLatin1Char(' ')), QStringLiteral("25 minutes"));
    }

    // The columns at every printer size, on A4 and Letter, for an everyday book with short
    // sources and one with long sources. Where the page can hold every column's longest
    // word and its heading's side by side, each does; where it cannot, a heading gives way
    // only to its column's cells (a column narrower than its heading's longest word is
    // still as wide as its cells' longest word, or half the heading's word); Title and Source
    // share what the other columns leave (neither gets more of it than the other unless
    // that one stands whole); and no line of a cell is wider than its column, at any size.
    void columnsHoldTheirLongestWords_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<bool>("longSources");
        for (int size = 8; size <= 18; size += 2)
            for (const bool longSources : {false, true}) {
                const char *book = longSources ? "long sources" : "short sources";
                QTest::addRow("A4 at %d, %s", size, book) << size << 523.28 << longSources;
                QTest::addRow("Letter at %d, %s", size, book) << size << 540.0 << longSources;
            }
    }
    void columnsHoldTheirLongestWords()
    {
        QFETCH(int, pointSize);
        QFETCH(double, pageWidth);
        QFETCH(bool, longSources);
        const QList<std::shared_ptr<recipeClass>> recipes = addEverydayBook(longSources, 30);
        RecordingSurface g(QSizeF(pageWidth, 770));
        const Printout::Columns c = Printout::columnsFor(g, pointSize, recipes);
        QList<double> width;
        QList<double> need;
        double needs = 0;
        for (int k = 0; k < 7; ++k) {
            width << double(c.wrap[k]);
            need << std::max(longestWord(recipes, k, pointSize), headingWord(k, pointSize));
            needs += std::ceil(need.last()) + 6;
        }
        const double room = c.left[7] - 10;
        for (int k = 0; k < 7; ++k)
            if (width.at(k) < headingWord(k, pointSize))
                QVERIFY2(needs > room && longestWord(recipes, k, pointSize) < headingWord(k, pointSize)
                             && width.at(k) >= longestWord(recipes, k, pointSize)
                             && width.at(k) >= headingWord(k, pointSize) / 2,
                         qPrintable(QStringLiteral("column %1 is %2 wide").arg(k).arg(width.at(k))));
        const QString widths = QStringLiteral("columns %1 and their words %2")
                                   .arg(QStringList(QList<QString>{QString::number(width[0]), QString::number(width[1]),
                                                                   QString::number(width[2]), QString::number(width[3]),
                                                                   QString::number(width[4]), QString::number(width[5]),
                                                                   QString::number(width[6])})
                                            .join(QLatin1Char(' ')))
                                   .arg(needs);
        if (needs <= room) {
            for (int k = 0; k < 7; ++k)
                QVERIFY2(width.at(k) >= need.at(k), qPrintable(widths));
        }
        // Title and Source share what is left beyond their longest words by what they
        // hold: where neither stands whole, the one given room beyond its longest word
        // still takes about as many lines for its width (its text end to end over its
        // width) as the other, or more: it never keeps room the other runs long for.
        RecordingSurface measure;
        measure.setTextFont(QStringLiteral("Helvetica"));
        measure.setTextSize(pointSize);
        const auto wrapsAt = [&](int column) {
            double widest = 0;
            double hold = 0;
            for (const auto &r : recipes) {
                const double cell = measure.stringWidth(RecipeIndexColumns::cellText(*r, column));
                widest = std::max(widest, cell);
                hold += cell;
            }
            return width.at(column) >= widest ? 0.0 : hold / width.at(column);
        };
        if (needs <= room && wrapsAt(0) > 0 && wrapsAt(6) > 0) {
            for (const auto &[wider, other] : {std::pair{0, 6}, std::pair{6, 0}})
                if (width.at(wider) > std::ceil(need.at(wider)) + 2)
                    QVERIFY2(wrapsAt(wider) >= wrapsAt(other) * 0.95, qPrintable(widths));
        }

        // Printed, no line of a cell is wider than its column.
        RecordingSurface printed(QSizeF(pageWidth, 770));
        Printout::PrintRecipeIndex(printed, pointSize, titlesOf(recipes));
        for (const DrawCall &call : printed.calls(DrawCall::Kind::Text)) {
            if (call.size != pointSize || call.text.startsWith(QLatin1String("Page ")))
                continue;
            const int k = columnOf(c, call, recipes);
            QVERIFY2(k >= 0, qPrintable(call.text));
            const double end = columnEnd(c, k, pageWidth);
            for (const QString &line : call.lines)
                QVERIFY2(call.rect.x() + measure.stringWidth(line) <= end + 0.01,
                         qPrintable(line + QStringLiteral(" runs past its column; ") + widths));
        }
    }

    // Printed to PDF and read back at every printer size, on A4 and Letter: no word of a
    // row reaches over its column's edge into the next, every letter of every row is
    // printed once, inside the margins, none over another. And a word breaks only where
    // the page has no room for it (large type, where the page cannot hold every column's
    // longest word side by side): where the other columns together have less room beyond
    // their own longest words (and headings) than the broken word misses. Each of three
    // books: everyday recipes with short sources, with long sources, and a card box of
    // long titles whose sources repeat down the page.
    void noTextCrossesAColumnOnPaper_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("book");
        const char *books[] = {"short sources", "long sources", "card box"};
        for (int size : {8, 10, 12, 14, 16, 18})
            for (const int book : {ShortSources, LongSources, CardBox}) {
                QTest::addRow("A5 at %d, %s", size, books[book]) << size << int(QPageSize::A5) << book;
                QTest::addRow("A4 at %d, %s", size, books[book]) << size << int(QPageSize::A4) << book;
                QTest::addRow("Letter at %d, %s", size, books[book]) << size << int(QPageSize::Letter) << book;
            }
    }
    void noTextCrossesAColumnOnPaper()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        QFETCH(int, book);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        FileDisplayName = QStringLiteral("Kitchen.cvbook");
        const QList<std::shared_ptr<recipeClass>> recipes =
            book == CardBox ? addCardBoxBook() : addEverydayBook(book == LongSources, 24);
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("columns-%1.pdf").arg(pointSize),
            [&](DrawingSurface &g) { Printout::PrintRecipeIndex(g, pointSize, titlesOf(recipes)); });
        const QString faults = PrintedWords::sheetFaults(sheet.words, sheet.area);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        RecordingSurface measure(sheet.area.size());
        const Printout::Columns c = Printout::columnsFor(measure, pointSize, recipes);
        // The rows lie between the headings' rule and the page number at the foot; the
        // lowest headings stand on the line of "Title".
        QHash<int, double> headings;
        for (const PrintedWords::Word &w : sheet.words)
            if (w.text == QLatin1String("Title") && !headings.contains(w.page))
                headings[w.page] = w.box.bottom();
        // Where a row stands in bands, the head ends at its rule, and a word's column is
        // that of the cell the same printout draws where the word stands.
        struct Cell
        {
            int page;
            double x, top, bottom;
            int column;
        };
        QList<Cell> cellsDrawn;
        double rule = 0;
        if (c.bands > 1) {
            RecordingSurface drawn(sheet.area.size());
            Printout::PrintRecipeIndex(drawn, pointSize, titlesOf(recipes));
            rule = drawn.calls(DrawCall::Kind::Line).first().rect.top();
            drawn.setTextFont(QStringLiteral("Helvetica"));
            drawn.setTextSize(pointSize);
            for (const DrawCall &call : drawn.calls(DrawCall::Kind::Text))
                if (call.size == pointSize && !call.text.startsWith(QLatin1String("Page ")))
                    cellsDrawn << Cell{call.page, call.rect.x(), call.rect.y() - drawn.textAscent(),
                                       call.rect.y() + double(call.lines.size() - 1) * drawn.textHeight()
                                           + drawn.textDescent(),
                                       columnOf(c, call, recipes)};
        }
        QStringList texts;
        int checked = 0;
        for (qsizetype i = 0; i < sheet.words.size(); ++i) {
            const PrintedWords::Word &w = sheet.words.at(i);
            const bool head = c.bands > 1 ? w.box.bottom() - sheet.area.top() <= rule
                                          : w.box.bottom() <= headings.value(w.page) + 0.5;
            const bool number = w.box.top() > sheet.area.bottom() - 2 * pointSize;
            if (head || number)
                continue;
            const double x = w.box.left() - sheet.area.left();
            int k = 7;
            if (c.bands == 1) {
                while (k > 0 && x + 0.5 < c.left[k])
                    --k;
            } else {
                const double middle = (w.box.top() + w.box.bottom()) / 2 - sheet.area.top();
                k = -1;
                double nearest = -1;
                for (const Cell &cell : std::as_const(cellsDrawn))
                    if (cell.page == w.page && cell.x <= x + 0.5 && cell.x > nearest && cell.top - 1 <= middle
                        && middle <= cell.bottom + 1) {
                        nearest = cell.x;
                        k = cell.column;
                    }
                QVERIFY2(k >= 0, qPrintable(QStringLiteral("\"%1\" on page %2 stands in no cell").arg(w.text).arg(w.page + 1)));
            }
            const double end = k < 7 ? columnEnd(c, k, sheet.area.width()) + 3 : sheet.area.width() + 0.5;
            QVERIFY2(w.box.right() - sheet.area.left() <= end,
                     qPrintable(QStringLiteral("\"%1\" on page %2 reaches from %3 to %4, past %5")
                                    .arg(w.text)
                                    .arg(w.page + 1)
                                    .arg(x)
                                    .arg(w.box.right() - sheet.area.left())
                                    .arg(end)));
            ++checked;
        }
        QVERIFY(checked > 0);
        const int pages = sheet.words.last().page + 1;
        texts = recipeIndexPageTexts(QStringLiteral("Recipe Index for Kitchen"), pages);
        for (const auto &r : recipes)
            texts << recipeIndexRowTexts(*r);
        QCOMPARE(PrintedWords::letterDifferences(sheet.words, texts), QString());

        // The words of the rows that were not printed whole; a line may end after a
        // word's hyphen ("Hohenzollern-" above "Sigmaringen"), which breaks no word.
        QHash<QString, int> unprinted;
        for (const QString &text : std::as_const(texts))
            for (const QString &word : DrawingSurface::unbrokenParts(text))
                ++unprinted[word];
        for (const PrintedWords::Word &w : sheet.words)
            for (const QString &word : DrawingSurface::unbrokenParts(w.text))
                if (--unprinted[word] == 0)
                    unprinted.remove(word);

        measure.setTextFont(QStringLiteral("Helvetica"));
        measure.setTextSize(pointSize);
        // The room each column has beyond its own longest word and its heading's (a
        // heading's word is never cut), each set with the point a word on a line may
        // measure wider than alone.
        const auto set = [](double width) { return std::ceil(width) + 1; };
        QList<double> spare;
        for (int k = 0; k < 7; ++k)
            spare << std::max(0.0, c.wrap[k] - set(std::max(longestWord(recipes, k, pointSize), headingWord(k, pointSize))));
        for (auto it = unprinted.constBegin(); it != unprinted.constEnd(); ++it) {
            if (it.value() <= 0)
                continue;
            const double wide = measure.stringWidth(it.key());
            for (const auto &r : recipes)
                for (int k = 0; k < 7; ++k) {
                    if (!DrawingSurface::unbrokenParts(RecipeIndexColumns::cellText(*r, k)).contains(it.key()))
                        continue;
                    if (wide <= c.wrap[k])
                        continue;
                    double room = 0;
                    for (int other = 0; other < 7; ++other)
                        if (other != k)
                            room += spare.at(other);
                    QVERIFY2(set(wide) - c.wrap[k] > room,
                             qPrintable(QStringLiteral("\"%1\" breaks in column %2, %3 short of its width, while "
                                                       "the others have %4 to spare")
                                            .arg(it.key())
                                            .arg(k)
                                            .arg(wide - c.wrap[k])
                                            .arg(room)));
                }
        }

        // The card box at any size on A4 and Letter: "minutes" whole in every row of both
        // times, which are alike; "Dessert" whole up to 14 points (above, where every heading keeps its
        // words, a course may be the one word the page breaks); at 18 points, no more of
        // the titles' words broken than of the sources', which repeat one card box's
        // words down the page.
        if (book != CardBox)
            return;
        int minutes = 0;
        int dessert = 0;
        for (const PrintedWords::Word &w : sheet.words) {
            minutes += w.text == QLatin1String("minutes");
            dessert += w.text == QLatin1String("Dessert");
        }
        // On A5 above 12 points the headings' words and the card box's long source take
        // the room the times' and courses' words would need.
        const bool roomy = paper != int(QPageSize::A5) || pointSize <= 12;
        if (roomy)
            QCOMPARE(minutes, 2 * int(recipes.size()));
        if (roomy && pointSize <= 14)
            QCOMPARE(dessert, 1);

        const auto brokenIn = [&](int column) {
            QHash<QString, int> held;
            for (const auto &r : recipes)
                for (const QString &word : DrawingSurface::unbrokenParts(RecipeIndexColumns::cellText(*r, column)))
                    ++held[word];
            int broken = 0;
            for (auto it = held.constBegin(); it != held.constEnd(); ++it)
                broken += std::min(it.value(), unprinted.value(it.key()));
            return broken;
        };
        if (pointSize < 18)
            return;
        QVERIFY2(brokenIn(RecipeIndexColumns::Title) <= brokenIn(RecipeIndexColumns::Source),
                 qPrintable(QStringLiteral("%1 words of the titles broken, %2 of the sources")
                                .arg(brokenIn(RecipeIndexColumns::Title))
                                .arg(brokenIn(RecipeIndexColumns::Source))));
    }

    // A whole book of 5000 everyday recipes at 18 points on A4 and Letter: with short
    // sources each row takes a few lines and several rows share a page; with sources of
    // 300 letters a row takes most of a page, and none runs over a page for want of room
    // in its source column. A family cookbook on A5, A4 and Letter.
    void fiveThousandRecipesAt18_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<int>("sourceLength");
        QTest::addColumn<int>("most");
        QTest::addColumn<bool>("family");
        QTest::newRow("A4, short sources") << QSizeF(523.28, 769.89) << 0 << 1000 << false;
        QTest::newRow("Letter, short sources") << QSizeF(540, 720) << 0 << 1000 << false;
        QTest::newRow("A4, 300-letter sources") << QSizeF(523.28, 769.89) << 300 << 5000 << false;
        QTest::newRow("Letter, 300-letter sources") << QSizeF(540, 720) << 300 << 5000 << false;
        // A family cookbook whose first recipe serves "12 345" and prepares in "1 200
        // minutes": on A5 its numbers, kept whole, leave the other columns so little
        // that a row takes most of half a page; the rows fill the pages all the same.
        const QSizeF a5 = PrintedWords::usePageSetupOf(QPageSize::A5).size();
        QTest::newRow("A5, family cookbook") << a5 << 0 << 4000 << true;
        QTest::newRow("A4, family cookbook") << QSizeF(523.28, 769.89) << 0 << 1250 << true;
        QTest::newRow("Letter, family cookbook") << QSizeF(540, 720) << 0 << 1250 << true;
    }
    void fiveThousandRecipesAt18()
    {
        QFETCH(QSizeF, area);
        QFETCH(int, sourceLength);
        QFETCH(int, most);
        QFETCH(bool, family);
        const QList<std::shared_ptr<recipeClass>> recipes =
            family ? addFamilyCookbook(5000) : addEverydayBook(false, 5000, sourceLength);
        RecordingSurface g(area);
        Printout::PrintRecipeIndex(g, 18, titlesOf(recipes));
        QVERIFY2(g.pageCount() <= most, qPrintable(QString::number(g.pageCount())));
        QVERIFY(g.pageCount() >= 200);
    }

    // Printed to a PDF at every printer size and read back as a reader's program reads
    // it: every word of every row is there once and whole (no word is cut in two where
    // it fits its column), every page carries its head and number, and every word lies
    // inside the page setup's margins.
    void paperHoldsEveryWord_data() { PrintedWords::addPaperRows(); }
    void paperHoldsEveryWord()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        FileDisplayName = QStringLiteral("The Whole Family's Favourite Recipes.cvbook");
        const QStringList titles = addLongBook();
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("index-%1.pdf").arg(pointSize),
            [&](DrawingSurface &g) { Printout::PrintRecipeIndex(g, pointSize, titles); });
        const QList<PrintedWords::Word> &words = sheet.words;
        // Every word inside the margins, and none printed over another.
        const QString faults = PrintedWords::sheetFaults(words, sheet.area);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const int pages = words.last().page + 1;
        QVERIFY(pages > 1);

        QStringList texts =
            recipeIndexPageTexts(QStringLiteral("Recipe Index for The Whole Family's Favourite Recipes"), pages);
        for (const QString &title : titles) {
            const auto recipe = theRecipes->getRecipe(theRecipes->findRecipe(title));
            QVERIFY(!recipe->getMainIngredient().isEmpty());
            texts << recipeIndexRowTexts(*recipe);
        }
        const QString differences = columnsHoldEveryWord(titles, pointSize, sheet.area.width())
            ? PrintedWords::differences(words, texts)
            : PrintedWords::letterDifferences(words, texts);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    // The head names the book in bold italic: a name in a script the italic faces lack
    // (Arabic) is printed with its letters, not as boxes a reader finds no text in.
    void aBookNamedInArabicIsNamedOnPaper_data() { PrintedWords::addPaperRows(); }
    void aBookNamedInArabicIsNamedOnPaper()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString name = QStringLiteral("\u0648\u0635\u0641\u0627\u062a \u0627\u0644\u0639\u0627\u0626\u0644\u0629");
        FileDisplayName = name + QStringLiteral(".cvbook");
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("index-arabic-%1.pdf").arg(pointSize),
            [&](DrawingSurface &g) { Printout::PrintRecipeIndex(g, pointSize, {}); });
        QList<PrintedWords::Word> arabic = sheet.words;
        arabic.removeIf([](const PrintedWords::Word &w) { return !w.text.isRightToLeft(); });
        QCOMPARE(PrintedWords::letterDifferences(arabic, {name}), QString());
    }

    // A column holding a long text keeps at least its share of the page, and gets the
    // room the short texts leave: on Letter turned sideways at 12 the sources stand in
    // more than their share, while the times' words stay whole.
    void aLongSourceKeepsItsShare()
    {
        const QStringList titles = addEncyclopediaBook();
        const double width = 720;
        RecordingSurface g(QSizeF(width, 540));
        Printout::PrintRecipeIndex(g, 12, titles);
        const Printout::Columns share = Printout::columnsFor(width);
        const DrawCall *heading = g.findText(QStringLiteral("Source"));
        QVERIFY(heading);
        QVERIFY(heading->rect.x() <= double(share.left[6]));
        int sources = 0;
        for (const DrawCall &call : textsAt(g, heading->rect.x())) {
            if (!call.text.startsWith(QLatin1String("The Great")))
                continue;
            ++sources;
            QVERIFY(call.rect.width() >= double(share.wrap[6]));
        }
        QCOMPARE(sources, titles.size());
        // The times' words are whole all the same.
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
            if (call.text.endsWith(QLatin1String("minutes")))
                QVERIFY2(call.lines.last() == QLatin1String("minutes") || call.lines.size() == 1, qPrintable(call.text));
    }

    // Columns take their widths by what they hold. A book whose sources run to 300
    // letters: at every size on A4 and Letter the source column is no narrower than the
    // title's, no column of short texts (courses, times, servings) is wider than
    // its heading and its widest cell need while the source wraps, and the rows stay
    // short enough for several to a page at 8 and none to run over a page at 18.
    void columnsByWhatTheyHold_data() { PrintedWords::addPaperRows(); }
    void columnsByWhatTheyHold()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        const QString words = QStringLiteral("From the collected kitchen notebooks of the county fair winners, "
                                             "copied by hand from cards ");
        QStringList titles;
        for (int i = 0; i < 40; ++i) {
            QString source;
            while (source.size() < 300)
                source += words;
            source = source.left(300).trimmed();
            auto r = addRecipe(QStringLiteral("Slow Roasted Tomato Soup with Basil %1").arg(i + 1), 1 + i % 5, source,
                               QStringLiteral("Soups"));
            r->set(r->getTitle(), QStringLiteral("Soups"), QString(), QString(), QStringLiteral("45 minutes"),
                   QStringLiteral("10 minutes"), QStringLiteral("4"), source, QString(), QString(), 0);
            r->setRating(1 + i % 5);
            titles << r->getTitle();
        }
        const QSizeF area = paper == QPageSize::A4 ? QSizeF(523, 770) : QSizeF(540, 720);
        RecordingSurface g(area);
        Printout::PrintRecipeIndex(g, pointSize, titles);
        const double sourceX = headingX(g, QStringLiteral("Source"), pointSize);
        const double ratingX = headingX(g, QStringLiteral("Rating"), pointSize);
        const double servesX = headingX(g, QStringLiteral("Serves"), pointSize);
        QVERIFY(sourceX >= 0 && ratingX >= 0 && servesX >= 0);
        // The source shares what the short columns leave with the title, and holding the
        // longer text it is never the narrower of the two.
        const double titleWidth = headingX(g, QStringLiteral("Courses"), pointSize) - 10;
        QVERIFY2(ratingX - sourceX >= titleWidth,
                 qPrintable(QStringLiteral("source %1 wide, the title %2").arg(ratingX - sourceX).arg(titleWidth)));
        // Serves holds "4": no wider than its heading needs.
        RecordingSurface measure;
        measure.setTextFont(QStringLiteral("Helvetica"));
        measure.setTextSize(0.8 * pointSize);
        QVERIFY2(sourceX - servesX <= std::ceil(measure.stringWidth(QStringLiteral("Serves"))) + 5 + 1,
                 qPrintable(QStringLiteral("Serves %1 wide").arg(sourceX - servesX)));
        const int pages = g.pageCount();
        // No row runs over a page, and at 8 several share one.
        QVERIFY2(pages <= (pointSize <= 8 ? 6 : titles.size()), qPrintable(QString::number(pages)));
    }

    // Printed at every printer size on A4 and Letter and read back: every word of every
    // row once, inside the margins, none over another; and where the page holds every
    // column's longest word, a source of nine words never stands a word a line in a
    // column squeezed to its longest word (where it cannot, the room keeps the most words
    // whole: noTextCrossesAColumnOnPaper).
    void longSourcesOnPaper_data() { PrintedWords::addPaperRows(); }
    void longSourcesOnPaper()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        const QStringList titles = addEncyclopediaBook();
        QSizeF area;
        if (PrintedWords::canRead()) {
            const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
                QPageSize::PageSizeId(paper), QStringLiteral("sources-%1.pdf").arg(pointSize),
                [&](DrawingSurface &g) { Printout::PrintRecipeIndex(g, pointSize, titles); });
            const QString faults = PrintedWords::sheetFaults(sheet.words, sheet.area);
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
            QStringList texts = recipeIndexPageTexts(QStringLiteral("Recipe Index for My Recipes"),
                                                     sheet.words.last().page + 1);
            for (const QString &title : titles)
                texts << recipeIndexRowTexts(*theRecipes->getRecipe(theRecipes->findRecipe(title)));
            const QString differences = columnsHoldEveryWord(titles, pointSize, sheet.area.width())
                ? PrintedWords::differences(sheet.words, texts)
                : PrintedWords::letterDifferences(sheet.words, texts);
            QVERIFY2(differences.isEmpty(), qPrintable(differences));
            area = sheet.area.size();
        } else {
            area = paper == QPageSize::A4 ? QSizeF(523, 770) : QSizeF(540, 720);
        }

        if (!columnsHoldEveryWord(titles, pointSize, area.width()))
            return;
        RecordingSurface g(area);
        Printout::PrintRecipeIndex(g, pointSize, titles);
        const double sourceX = g.findText(QStringLiteral("Source"))->rect.x();
        int sources = 0;
        for (const DrawCall &call : textsAt(g, sourceX)) {
            if (!call.lines.join(QLatin1Char(' ')).startsWith(QLatin1String("The Great")) || call.size != pointSize)
                continue;
            ++sources;
            QVERIFY2(call.lines.size() < 9, qPrintable(call.lines.join(QLatin1Char('|'))));
        }
        QCOMPARE(sources, titles.size());
    }

    // At 18 points on A4 the page cannot hold every column's longest word side by side:
    // the rating column is only as wide as its heading and stars need (its heading
    // whole, its word never cut), "Main Ingredient" takes two lines, and a word of a cell
    // wider than its column breaks inside it rather than reach into the next: no two texts are drawn over each other, and every letter of
    // every cell is drawn, in order.
    void largeTypeKeepsTextApart()
    {
        auto r = addRecipe(QStringLiteral("Buttermilk Pancakes"), 3, QStringLiteral("Encyclopedia of Cookery"),
                           QStringLiteral("Breakfast"));
        r->set(r->getTitle(), QStringLiteral("Breakfast"), QString(), QString(), QStringLiteral("20 minutes"),
               QStringLiteral("1 hour 10 minutes"), QStringLiteral("a crowd"),
               QStringLiteral("Encyclopedia of Cookery"), QString(), QString(), 0);
        addRecipe(QStringLiteral("Grandmother's Appetizers"), 2, QStringLiteral("Grandmother's notebook"),
                  QStringLiteral("Appetizers"));
        const double width = 523;
        RecordingSurface g(QSizeF(width, 770));
        Printout::PrintRecipeIndex(g, 18, {r->getTitle(), QStringLiteral("Grandmother's Appetizers")});

        QVERIFY(headingX(g, QStringLiteral("Rating"), 18) > width - 67);
        QVERIFY(g.findText(QStringLiteral("Main")));
        QVERIFY(headingX(g, QStringLiteral("Ingredient"), 18) >= 0);

        QList<QPair<QRectF, QString>> boxes;
        RecordingSurface measure;
        for (const DrawCall &call : g.calls()) {
            if (call.kind == DrawCall::Kind::Picture) {
                boxes.append({call.rect, QStringLiteral("a star")});
                continue;
            }
            if (call.kind != DrawCall::Kind::Text)
                continue;
            measure.setTextFont(call.font);
            measure.setTextSize(call.size);
            measure.setBold(call.bold);
            measure.setItalic(call.italic);
            for (qsizetype i = 0; i < call.lines.size(); ++i) {
                if (call.lines.at(i).isEmpty())
                    continue;
                const double baseline = call.rect.y() + double(i) * measure.textHeight();
                const QRectF box(call.lineStarts.value(i, call.rect.x()), baseline - measure.textAscent(),
                                 measure.stringWidth(call.lines.at(i)), measure.textAscent() + measure.textDescent());
                QVERIFY2(box.right() <= width + 0.01, qPrintable(call.lines.at(i)));
                boxes.append({box, call.lines.at(i)});
            }
        }
        const auto inner = [](const QRectF &box) { return box.adjusted(0.5, 0.5, -0.5, -0.5); };
        for (qsizetype i = 0; i < boxes.size(); ++i)
            for (qsizetype j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!inner(boxes.at(i).first).intersects(inner(boxes.at(j).first)),
                         qPrintable(boxes.at(i).second + QStringLiteral(" over ") + boxes.at(j).second));
        // Every letter of the cells is drawn, in order.
        for (const auto &recipe : {r, theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Grandmother's Appetizers")))})
            for (int column = 0; column < 7; ++column) {
                QString text = RecipeIndexColumns::cellText(*recipe, column);
                text.remove(QLatin1Char(' '));
                bool seen = text.isEmpty();
                for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
                    seen = seen || (call.size == 18 && call.lines.join(QString()).remove(QLatin1Char(' ')) == text);
                QVERIFY2(seen, qPrintable(text));
            }
    }

    // A long book name reaches over the columns where "Cook" and "Prep" stand a line
    // above their "Time": the headings go a line lower rather than into the title line.
    void aLongBookNameKeepsClearOfTheHeadings()
    {
        FileDisplayName = QStringLiteral("The Whole Family's Favourite Recipes.cvbook");
        RecordingSurface g(QSizeF(523, 770));
        Printout::PrintRecipeIndex(g, 12, {});
        const DrawCall *title = g.findText(QStringLiteral("Recipe Index for The Whole Family's Favourite Recipes"));
        QVERIFY(title);
        auto box = [](const DrawCall &call) {
            RecordingSurface measure;
            measure.setTextFont(call.font);
            measure.setTextSize(call.size);
            measure.setBold(call.bold);
            measure.setItalic(call.italic);
            return QRectF(call.rect.x(), call.rect.y() - measure.textAscent(), measure.stringWidth(call.text),
                          measure.textAscent() + 2);
        };
        QVERIFY(box(*title).right() > g.findText(QStringLiteral("Cook"))->rect.x());
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
            if (call.size < 12)
                QVERIFY2(!box(call).intersects(box(*title)), qPrintable(call.text));
        // The rule still runs under the headings.
        const double rule = g.calls(DrawCall::Kind::Line).first().rect.top();
        QVERIFY(rule > g.findText(QStringLiteral("Time"))->rect.y());
    }

    void aWrappedCellMakesTheWholeRowTaller()
    {
        addRecipe(QStringLiteral("Stew"), 0, QStringLiteral("The big book of slow cooking for cold winter evenings"));
        addRecipe(QStringLiteral("Bread"));
        RecordingSurface g(QSizeF(540, 720));
        Printout::PrintRecipeIndex(g, 12, {QStringLiteral("Stew"), QStringLiteral("Bread")});
        const DrawCall *source = g.findText(QStringLiteral("The big book of slow cooking for cold winter evenings"));
        QVERIFY(source);
        QVERIFY(source->lines.size() > 1);
        const double y = g.findText(QStringLiteral("Stew"))->rect.y();
        QCOMPARE(source->rect.y(), y);
        QCOMPARE(g.findText(QStringLiteral("Bread"))->rect.y(),
                 y + std::trunc(double(source->lines.size()) * rowLine()) + 5);
    }

    void aTitleTheBookDoesNotHoldIsLeftOut()
    {
        addRecipe(QStringLiteral("Soup"));
        RecordingSurface g(QSizeF(540, 720));
        Printout::PrintRecipeIndex(g, 12, {QStringLiteral("Gone"), QStringLiteral("Soup")});
        QVERIFY(!g.findText(QStringLiteral("Gone")));
        RecordingSurface alone(QSizeF(540, 720));
        Printout::PrintRecipeIndex(alone, 12, {QStringLiteral("Soup")});
        QCOMPARE(g.findText(QStringLiteral("Soup"))->rect.y(), alone.findText(QStringLiteral("Soup"))->rect.y());
    }

    void pagesAndTheirNumbers()
    {
        QStringList titles;
        for (int i = 0; i < 60; ++i) {
            titles << QStringLiteral("Recipe %1").arg(i, 2, 10, QLatin1Char('0'));
            addRecipe(titles.last());
        }
        RecordingSurface g(QSizeF(540, 720));
        Printout::PrintRecipeIndex(g, 12, titles);
        QCOMPARE(g.pageCount(), 2);

        const QList<DrawCall> numbers = [&] {
            QList<DrawCall> found;
            for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
                if (call.text.startsWith(QStringLiteral("Page ")))
                    found << call;
            return found;
        }();
        QCOMPARE(numbers.size(), 2);
        for (int page = 0; page < 2; ++page) {
            const DrawCall &number = numbers.at(page);
            QCOMPARE(number.text, QStringLiteral("Page %1").arg(page + 1));
            QCOMPARE(number.page, page);
            QCOMPARE(number.rect.y(), 715.0);
            RecordingSurface measure;
            measure.setTextFont(QStringLiteral("Helvetica"));
            measure.setTextSize(12);
            QCOMPARE(number.rect.x(), double(270 - qint64(std::trunc(measure.stringWidth(number.text))) / 2));
            // Both pages carry the whole head.
            QVERIFY(g.texts(page).contains(QStringLiteral("Recipe Index for My Recipes")));
            QVERIFY(g.texts(page).contains(QStringLiteral("Main Ingredient")));
        }
        // Every recipe once, in order, and no row below the bottom margin.
        QStringList printed;
        for (const DrawCall &call : textsAt(g, 10))
            if (call.size == 12)
                printed << call.text;
        QCOMPARE(printed, titles);
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text))
            if (!call.text.startsWith(QStringLiteral("Page ")))
                QVERIFY(call.rect.y() <= 720 - rowLine() - 10);
    }

    // The second of two one-line rows ends exactly at the bottom limit: it stays; a page
    // half a unit shorter sends it to the next page.
    void theBottomLimitIsInclusive()
    {
        addRecipe(QStringLiteral("First"));
        addRecipe(QStringLiteral("Second"));
        RecordingSurface probe(QSizeF(540, 720));
        Printout::PrintRecipeIndex(probe, 12, {QStringLiteral("First"), QStringLiteral("Second")});
        const double second = probe.findText(QStringLiteral("Second"))->rect.y();
        const double line = rowLine();
        const double exact = second + std::trunc(line) + line + 10;

        RecordingSurface fits(QSizeF(540, exact));
        Printout::PrintRecipeIndex(fits, 12, {QStringLiteral("First"), QStringLiteral("Second")});
        QCOMPARE(fits.pageCount(), 1);

        RecordingSurface over(QSizeF(540, exact - 0.5));
        Printout::PrintRecipeIndex(over, 12, {QStringLiteral("First"), QStringLiteral("Second")});
        QCOMPARE(over.pageCount(), 2);
        QCOMPARE(over.findText(QStringLiteral("Second"))->page, 1);
        QVERIFY(over.texts(0).contains(QStringLiteral("Page 1")));
        QVERIFY(over.texts(1).contains(QStringLiteral("Page 2")));
    }

    // A row taller than a whole page: what fits goes on the page, the rest on the next
    // pages, never past the bottom margin; the row after it follows on the last of them.
    void aRowTallerThanAPageGoesOn()
    {
        // A source too long to stand on one page however wide its column.
        QString words;
        for (int i = 0; i < 300; ++i)
            words += QStringLiteral("word%1 ").arg(i);
        words = words.trimmed();
        addRecipe(QStringLiteral("Before"));
        addRecipe(QStringLiteral("Long"), 3, words);
        addRecipe(QStringLiteral("After"));
        RecordingSurface g(QSizeF(540, 300));
        Printout::PrintRecipeIndex(g, 12, {QStringLiteral("Before"), QStringLiteral("Long"), QStringLiteral("After")});
        const double sourceColumn = g.findText(QStringLiteral("Source"))->rect.x();

        const double limit = 300 - rowLine() - 10;
        QStringList sourceLines;
        int sourcePages = 0;
        for (const DrawCall &call : textsAt(g, sourceColumn)) {
            if (call.size != 12 || call.text.isEmpty())
                continue;
            sourceLines << call.lines;
            ++sourcePages;
            QVERIFY(call.rect.y() + double(call.lines.size() - 1) * rowLine() <= limit);
        }
        QVERIFY(sourcePages >= 2);
        QCOMPARE(sourceLines.join(QLatin1Char(' ')), words);
        // The title and the stars once, with the row's first line.
        QCOMPARE(textsOf(textsAt(g, 10)).count(QStringLiteral("Long")), 1);
        QCOMPARE(g.calls(DrawCall::Kind::Picture).size(), 2);
        // "Before" keeps page 1 to itself and "Long" starts on a fresh page.
        QCOMPARE(g.findText(QStringLiteral("Before"))->page, 0);
        QCOMPARE(g.findText(QStringLiteral("Long"))->page, 1);
        const DrawCall *after = g.findText(QStringLiteral("After"));
        QCOMPARE(after->page, g.pageCount() - 1);
        for (int page = 0; page < g.pageCount(); ++page)
            QVERIFY(g.texts(page).contains(QStringLiteral("Page %1").arg(page + 1)));
    }

    // A row taller than half a fresh page but not than a whole one (large type on small
    // paper) does not leave the rest of the page empty: it starts below the row before
    // it and goes on at the next page, every line of it once, none past the bottom
    // margin, its title and stars with its first line; the row after it follows it.
    void aRowOverHalfAPageStartsWhereItComes()
    {
        QString words;
        for (int i = 0; i < 60; ++i)
            words += QStringLiteral("word%1 ").arg(i);
        words = words.trimmed();
        // The row before it takes a few lines: what it leaves is less than the long row.
        addRecipe(QStringLiteral("Before"), 0, QStringLiteral("A card in the tin beside the stove, copied by hand "
                                                              "from the county fair winners' notebook of 1962"));
        addRecipe(QStringLiteral("Long"), 3, words);
        addRecipe(QStringLiteral("After"));
        RecordingSurface g(QSizeF(540, 300));
        Printout::PrintRecipeIndex(g, 12, {QStringLiteral("Before"), QStringLiteral("Long"), QStringLiteral("After")});
        const double sourceColumn = g.findText(QStringLiteral("Source"))->rect.x();
        const double limit = 300 - rowLine() - 10;
        // The first row stands where a fresh page's rows begin.
        const DrawCall *before = g.findText(QStringLiteral("Before"));
        QVERIFY(before);
        QStringList sourceLines;
        QList<int> pages;
        for (const DrawCall &call : textsAt(g, sourceColumn)) {
            if (call.size != 12 || !call.text.startsWith(QLatin1String("word")))
                continue;
            sourceLines << call.lines;
            pages << call.page;
            QVERIFY(call.rect.y() + double(call.lines.size() - 1) * rowLine() <= limit);
        }
        QCOMPARE(pages, (QList<int>{0, 1}));
        // It is no taller than a fresh page's room for rows.
        QVERIFY(before->rect.y() + double(sourceLines.size() - 1) * rowLine() <= limit);
        QCOMPARE(sourceLines.join(QLatin1Char(' ')), words);
        QCOMPARE(g.findText(QStringLiteral("Before"))->page, 0);
        QCOMPARE(g.findText(QStringLiteral("Long"))->page, 0);
        QCOMPARE(textsOf(textsAt(g, 10)).count(QStringLiteral("Long")), 1);
        QCOMPARE(g.calls(DrawCall::Kind::Picture).size(), 2);
        QCOMPARE(g.findText(QStringLiteral("After"))->page, 1);
        QCOMPARE(g.pageCount(), 2);
    }

    // The numbers and the headings of the printed index stay whole at every size on A5, A4
    // and Letter, for one recipe, two and a whole book of 5000: "12 345" servings and
    // "1 200 minutes" of preparation are never parted inside their number nor from their
    // unit (each time and count on one line), "minutes" and "Taste" never cut, and every heading keeps its words ("Ingredient", "Serves",
    // "Rating"), wrapping only at a blank. Every word of the cells is whole where the
    // page has room for them all. Each of two books: numbered recipes ("0024 Taste of
    // Home"), and a family cookbook whose titles name an ingredient and a course.
    void numbersAndHeadingsStayWhole_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("family");
        const QList<std::pair<const char *, QPageSize::PageSizeId>> papers = {
            {"A5", QPageSize::A5}, {"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}};
        for (const int count : {1, 2, 5000})
            for (const int size : {8, 10, 12, 14, 16, 18}) {
                if (count == 5000 && size != 8 && size != 14 && size != 18)
                    continue;
                for (const auto &[name, paper] : papers)
                    for (const bool family : {false, true})
                        QTest::addRow("%s at %d, %d recipes%s", name, size, count, family ? ", family cookbook" : "")
                            << size << int(paper) << count << family;
            }
    }
    void numbersAndHeadingsStayWhole()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        QFETCH(int, count);
        QFETCH(bool, family);
        FileDisplayName = QStringLiteral("Kitchen.cvbook");
        const QList<std::shared_ptr<recipeClass>> recipes = family ? addFamilyCookbook(count) : addNumberedBook(count);
        const QRectF area = PrintedWords::usePageSetupOf(QPageSize::PageSizeId(paper));

        // Drawn as it is put on paper: every line of every text.
        RecordingSurface g(area.size());
        Printout::PrintRecipeIndex(g, pointSize, titlesOf(recipes));
        // Every line of a row inside its column: where the numbers leave a column no more
        // than a letter's width (A5 at 18), no letter of it stands over the next column's
        // text ("m" of "minutes" over "39").
        RecordingSurface rows(area.size());
        const Printout::Columns c = Printout::columnsFor(rows, pointSize, recipes);
        rows.setTextFont(QStringLiteral("Helvetica"));
        rows.setTextSize(double(pointSize));
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text)) {
            if (call.size != pointSize || call.text.startsWith(QLatin1String("Page ")))
                continue;
            const int k = columnOf(c, call, recipes);
            QVERIFY2(k >= 0, qPrintable(call.text));
            // Each time and count of these books is one number with its unit ("45
            // minutes", "1 200 minutes", "12 345"): on one line, as the short ones
            // always stood.
            if (k == RecipeIndexColumns::Cook || k == RecipeIndexColumns::Prep || k == RecipeIndexColumns::Serves)
                QVERIFY2(call.lines.size() == 1, qPrintable(call.lines.join(QLatin1Char('/'))));
            const double end = columnEnd(c, k, area.width());
            for (const QString &line : call.lines)
                QVERIFY2(call.rect.x() + rows.stringWidth(line) <= end + 0.01,
                         qPrintable(QStringLiteral("\"%1\" of \"%2\" on page %3 runs past its column to %4, its end %5")
                                        .arg(line, call.text)
                                        .arg(call.page + 1)
                                        .arg(call.rect.x() + rows.stringWidth(line))
                                        .arg(end)));
        }
        const QStringList headings = {"Title", "Courses", "Main Ingredient", "Main", "Ingredient", "Cook", "Prep",
                                      "Time", "Serves", "Source", "Rating"};
        // Where the page cannot hold every cell's longest word beside the headings' and
        // the numbers (large type), a word of a cell may break; a number never does.
        const bool roomForWords = columnsHoldEveryWord(titlesOf(recipes), pointSize, area.width());
        if (pointSize <= 12 && paper != int(QPageSize::A5))
            QVERIFY(roomForWords);
        RecordingSurface measure;
        measure.setTextFont(QStringLiteral("Helvetica"));
        measure.setTextSize(0.8 * double(pointSize));
        QList<QRectF> headingBoxes;
        for (const DrawCall &call : g.calls(DrawCall::Kind::Text)) {
            const bool heading = qAbs(call.size - 0.8 * pointSize) < 0.01;
            const QString parted = partedIn(call, roomForWords || heading);
            QVERIFY2(parted.isEmpty(), qPrintable(QStringLiteral("\"%1\" drawn as %2").arg(call.text, parted)));
            if (!heading || call.page != 0)
                continue;
            // Every heading whole, in its own size, inside the page and clear of the others
            // by the gap of a column.
            QVERIFY2(headings.contains(call.text), qPrintable(call.text));
            const QRectF box(call.rect.x(), call.rect.y() - measure.textAscent(), measure.stringWidth(call.text),
                             measure.textHeight());
            QVERIFY2(box.left() >= 0 && box.right() <= area.width() + 0.01, qPrintable(call.text));
            for (const QRectF &other : std::as_const(headingBoxes))
                QVERIFY2(!box.adjusted(-4.9, 0, 4.9, 0).intersects(other.adjusted(0, 0.5, 0, -0.5)),
                         qPrintable(call.text + QStringLiteral(" meets another heading")));
            headingBoxes << box;
        }
        QVERIFY(headingBoxes.size() >= 10);
        if (count == 5000)
            return; // read back from paper below for the short books only: 1000 pages take long

        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("numbers-%1-%2.pdf").arg(pointSize).arg(count),
            [&](DrawingSurface &surface) { Printout::PrintRecipeIndex(surface, pointSize, titlesOf(recipes)); });
        const QString faults = PrintedWords::sheetFaults(sheet.words, sheet.area);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // Every word once, whole where the page has room for it, the headings' always.
        QStringList texts = recipeIndexPageTexts(QStringLiteral("Recipe Index for Kitchen"), sheet.words.last().page + 1);
        for (const auto &r : recipes)
            texts << recipeIndexRowTexts(*r);
        QCOMPARE(roomForWords ? PrintedWords::differences(sheet.words, texts)
                              : PrintedWords::letterDifferences(sheet.words, texts),
                 QString());
        // The parts of "12 345" and of "1 200" side by side on one line.
        const auto sideBySide = [&](const QString &first, const QString &second) {
            for (qsizetype i = 0; i + 1 < sheet.words.size(); ++i) {
                const PrintedWords::Word &a = sheet.words.at(i);
                for (const PrintedWords::Word &b : sheet.words)
                    if (a.text == first && b.text == second && a.page == b.page
                        && qAbs(a.box.bottom() - b.box.bottom()) < 0.5 && b.box.left() > a.box.right()
                        && b.box.left() - a.box.right() < pointSize)
                        return true;
            }
            return false;
        };
        QVERIFY(sideBySide(QStringLiteral("12"), QStringLiteral("345")));
        QVERIFY(sideBySide(QStringLiteral("1"), QStringLiteral("200")));
    }



    // Printed to PDF at every size on A5, A4 and Letter and read back: every word of every
    // row and heading whole, once, inside the margins, none over another, for a family
    // cookbook ("12 345" servings, "1 200 minutes"), an everyday book and a card box of
    // long titles. Where the seven columns hold every word side by side (A4 and Letter
    // up to 12) each row stands on one line of cells as it always has; where they do not,
    // a row stands in bands: its title on a line of its own, the other cells under it in
    // their order, the headings flat above them in the same bands.
    void everyWordWholeOnPaper_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("book");
        const QList<std::pair<const char *, QPageSize::PageSizeId>> papers = {
            {"A5", QPageSize::A5}, {"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}};
        const char *books[] = {"everyday", "family cookbook", "card box"};
        for (const int size : {8, 10, 12, 14, 16, 18})
            for (const auto &[name, paper] : papers)
                for (const int book : {0, 1, 2})
                    QTest::addRow("%s at %d, %s", name, size, books[book]) << size << int(paper) << book;
    }
    void everyWordWholeOnPaper()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        QFETCH(int, book);
        FileDisplayName = QStringLiteral("Kitchen.cvbook");
        const QList<std::shared_ptr<recipeClass>> recipes =
            book == 0 ? addEverydayBook(false, 24) : book == 1 ? addFamilyCookbook(40) : addCardBoxBook();
        const QRectF area = PrintedWords::usePageSetupOf(QPageSize::PageSizeId(paper));
        RecordingSurface g(area.size());
        Printout::PrintRecipeIndex(g, pointSize, titlesOf(recipes));
        RecordingSurface measure(area.size());
        const Printout::Columns c = Printout::columnsFor(measure, pointSize, recipes);
        if (paper != int(QPageSize::A5) && pointSize <= 12)
            QCOMPARE(c.bands, 1);

        // Each row's cells where its title is drawn, and below it in bands.
        measure.setTextFont(QStringLiteral("Helvetica"));
        measure.setTextSize(pointSize);
        const double line = measure.textHeight();
        for (const auto &r : recipes) {
            const QList<DrawCall> calls = g.calls(DrawCall::Kind::Text);
            const DrawCall *title = nullptr;
            for (const DrawCall &call : calls)
                if (call.size == pointSize && call.text == r->getTitle() && call.rect.x() == double(c.left[0]))
                    title = &call;
            QVERIFY2(title, qPrintable(r->getTitle()));
            // Of the cells of the row's texts, the first on or below the title's line.
            QList<const DrawCall *> cells(7, nullptr);
            cells[0] = title;
            for (const DrawCall &call : calls)
                for (int k = 1; k < 7; ++k)
                    if (call.size == pointSize && call.page == title->page && call.text == RecipeIndexColumns::cellText(*r, k)
                        && double(c.left[k]) == call.rect.x() && call.rect.y() >= title->rect.y()
                        && (!cells.at(k) || call.rect.y() < cells.at(k)->rect.y()))
                        cells[k] = &call;
            QCOMPARE(title->bold, c.bands > 1); // a title heads the lines of its recipe
            for (int k = 1; k < 7; ++k) {
                const DrawCall *cell = cells.at(k);
                if (!cell || cell->page != title->page || RecipeIndexColumns::cellText(*r, k).isEmpty())
                    continue;
                if (c.bands == 1) {
                    QCOMPARE(cell->rect.y(), title->rect.y());
                    continue;
                }
                // Below the title's lines, its band's cells on one line, a later band lower.
                QVERIFY2(cell->rect.y() >= title->rect.y() + double(title->lines.size()) * line - 0.5,
                         qPrintable(cell->text));
                for (int other = 1; other < k; ++other) {
                    const DrawCall *before = cells.at(other);
                    if (!before || before->page != cell->page || before->text.isEmpty())
                        continue;
                    if (c.band[other] == c.band[k]) {
                        QCOMPARE(before->rect.y(), cell->rect.y());
                        QVERIFY(before->rect.x() < cell->rect.x());
                    } else {
                        QVERIFY(c.band[other] < c.band[k]);
                        QVERIFY(before->rect.y() < cell->rect.y());
                    }
                }
            }
        }

        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("whole-%1-%2.pdf").arg(pointSize).arg(book),
            [&](DrawingSurface &surface) { Printout::PrintRecipeIndex(surface, pointSize, titlesOf(recipes)); });
        const QString faults = PrintedWords::sheetFaults(sheet.words, sheet.area);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QStringList texts = recipeIndexPageTexts(QStringLiteral("Recipe Index for Kitchen"), sheet.words.last().page + 1);
        for (const auto &r : recipes)
            texts << recipeIndexRowTexts(*r);
        const QString differences = PrintedWords::differences(sheet.words, texts);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    void aTallFirstRowLeavesNoEmptyPage()
    {
        QString words;
        for (int i = 0; i < 60; ++i)
            words += QStringLiteral("word%1 ").arg(i);
        addRecipe(QStringLiteral("Long"), 0, words.trimmed());
        RecordingSurface g(QSizeF(540, 200));
        Printout::PrintRecipeIndex(g, 12, {QStringLiteral("Long")});
        QCOMPARE(g.findText(QStringLiteral("Long"))->page, 0);
        QVERIFY(g.pageCount() > 1);
    }
};

CV_APP_TEST_MAIN(tst_recipeindexprintout)
#include "tst_recipeindexprintout.moc"
