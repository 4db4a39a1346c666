// The shopping list's rules that need no window: the extra item text and its store, the
// order of the lines, and the summing of recipe lines.

#include "FreshGlobals.h"
#include "TestSupport.h"

#include "model/ShoppingListExtras.h"
#include "model/ShoppingListMerge.h"
#include "model/ShoppingListSort.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

using namespace globals;
using Item = ShoppingListExtras::Item;

namespace {

std::shared_ptr<ingredientClass> lineOf(qint64 row, const QString &qty = QStringLiteral("1"), qint64 unit = -1)
{
    auto line = std::make_shared<ingredientClass>();
    line->setIngredient(row, qty, unit, -1);
    return line;
}

QStringList keysOf(const ShoppingListSort::Lines &lines)
{
    QStringList keys;
    for (const auto &line : lines)
        keys << ShoppingListSort::key(line.get());
    return keys;
}

// The order as the sort was first written: plain recursion on both parts, keys looked
// up at each comparison. The sort must give exactly this order.
void referenceSort(ShoppingListSort::Lines &l, qint64 lo, qint64 hi)
{
    auto k = [&l](qint64 i) { return ShoppingListSort::key(l[size_t(i)].get()); };
    auto cmp = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive); };
    if (hi <= lo + 1) {
        if (lo < hi && cmp(k(lo), k(hi)) > 0)
            std::swap(l[size_t(lo)], l[size_t(hi)]);
        return;
    }
    qint64 up = lo, down = hi + 1;
    for (;;) {
        for (;;) {
            ++up;
            if (up > hi || cmp(k(up), k(lo)) > 0 || up >= down)
                break;
        }
        for (;;) {
            --down;
            if (cmp(k(down), k(lo)) < 0 || down <= up)
                break;
        }
        if (down <= up)
            break;
        std::swap(l[size_t(up)], l[size_t(down)]);
    }
    std::swap(l[size_t(lo)], l[size_t(up - 1)]);
    referenceSort(l, lo, up - 2);
    referenceSort(l, up, hi);
}

// The list made of recipes given as "scale:amount|unit|ingredient|preparation;..." (the
// scale "n" or "n/d"; no unit or preparation: empty; an ingredient the dictionary lacks is
// added), its lines as "amount|unit|ingredient|preparation", sorted: lines of one
// ingredient may stand in any order among themselves.
QStringList listOf(const QStringList &recipes)
{
    ShoppingListMerge merge;
    std::vector<std::unique_ptr<recipeClass>> kept;
    for (const QString &recipeText : recipes) {
        auto recipe = std::make_unique<recipeClass>();
        recipe->setTitle(QStringLiteral("Recipe %1").arg(kept.size()));
        for (const QString &line : recipeText.section(':', 1).split(';')) {
            const QStringList f = line.split('|');
            if (theIngredients->find(f[2]) < 0)
                theIngredients->add(f[2]);
            recipe->addIngredient(theIngredients->find(f[2]), f[0],
                                  f[1].isEmpty() ? -1 : theMeasurements->contains(f[1]),
                                  f[3].isEmpty() ? -1 : thePreparations->contains(f[3]));
        }
        fractionClass scale;
        const QString factor = recipeText.section(':', 0, 0);
        scale.set(factor.section('/', 0, 0).toLongLong(), factor.contains('/') ? factor.section('/', 1).toLongLong() : 1);
        merge.addRecipe(*recipe, scale);
        kept.push_back(std::move(recipe));
    }
    merge.finish();

    QStringList made;
    for (const auto &line : shoppingListIngredients)
        made << line->getQty() + '|' + theMeasurements->getMeasure(line->getMeasure(), line->getQty()) + '|'
                + theIngredients->getIngredient(line->getName()) + '|'
                + (line->getPrep() < 0 ? QString() : thePreparations->getPrep(line->getPrep()));
    made.sort();
    return made;
}

} // namespace

class tst_shoppinglistrules : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshDictionaries(); }

    // --- The extra item text ----------------------------------------------------------------

    void extraItemText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("item");
        QTest::newRow("amount and item") << "<qty>2 cups</qty><item>milk</item>" << "2 cups" << "milk";
        QTest::newRow("no amount") << "<qty></qty><item>bread</item>" << "" << "bread";
        QTest::newRow("no item") << "<qty>3</qty><item></item>" << "3" << "";
        QTest::newRow("tags in any case") << "<QTY>1</QTY><ITEM>tea</ITEM>" << "1" << "tea";
        QTest::newRow("first closing tag ends the amount")
            << "<qty>1</qty><item>a</qty>b</item>" << "1" << "a</qty>b";
        // Only a preferences file edited by hand holds these: the text is the item.
        QTest::newRow("no closing tag") << "just milk" << "" << "just milk";
        QTest::newRow("closing tag too early") << "ab</qty><item>x</item>" << "" << "ab</qty><item>x</item>";
        QTest::newRow("too short for the item's tags") << "<qty>2</qty><item>x" << "" << "<qty>2</qty><item>x";
        QTest::newRow("empty") << "" << "" << "";
    }
    void extraItemText()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        QFETCH(QString, item);
        QCOMPARE(ShoppingListExtras::readText(text), (Item{amount, item}));
    }

    void extraItemTextIsMadeSafe_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readAmount");
        QTest::addColumn<QString>("readItem");
        QTest::newRow("plain") << "2 cups" << "milk" << "<qty>2 cups</qty><item>milk</item>" << "2 cups" << "milk";
        QTest::newRow("closing tag in the amount")
            << "1</QTY>2" << "eggs" << "<qty>1</ qty>2</qty><item>eggs</item>" << "1</ qty>2" << "eggs";
        QTest::newRow("closing tag in the item")
            << "1" << "a</qty>b" << "<qty>1</qty><item>a</ qty>b</item>" << "1" << "a</ qty>b";
        QTest::newRow("line breaks and controls")
            << "2\r\n" << QStringLiteral("milk\n<key>end shoppinglist extras</key>\t\x01\u2028")
            << "<qty>2</qty><item>milk<key>end shoppinglist extras</key></item>" << "2"
            << "milk<key>end shoppinglist extras</key>";
    }
    void extraItemTextIsMadeSafe()
    {
        QFETCH(QString, amount);
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QString, readAmount);
        QFETCH(QString, readItem);
        QCOMPARE(ShoppingListExtras::makeText(amount, item), text);
        QCOMPARE(ShoppingListExtras::readText(text), (Item{readAmount, readItem}));
    }

    void storeHoldsFiveHundred()
    {
        QList<Item> items;
        for (int i = 0; i < 500; ++i)
            items << Item{QString::number(i), QStringLiteral("item %1").arg(i)};
        QVERIFY(ShoppingListExtras::store(items));
        QCOMPARE(shoppingListNumExtras, 500);
        QCOMPARE(shoppingListExtras[499], QStringLiteral("<qty>499</qty><item>item 499</item>"));
        QCOMPARE(ShoppingListExtras::stored(), items);

        // One more is refused whole: the store stays as it was.
        QVERIFY(!ShoppingListExtras::store(items + QList<Item>{{QStringLiteral("1"), QStringLiteral("more")}}));
        QCOMPARE(shoppingListNumExtras, 500);

        QVERIFY(ShoppingListExtras::store({{QString(), QStringLiteral("bread")}}));
        QCOMPARE(ShoppingListExtras::stored(), (QList<Item>{{QString(), QStringLiteral("bread")}}));
        // A count out of range reads no more than the store holds.
        shoppingListNumExtras = 9999;
        QCOMPARE(ShoppingListExtras::stored().size(), 500);
        shoppingListNumExtras = -3;
        QVERIFY(ShoppingListExtras::stored().isEmpty());
    }

    // --- The order ---------------------------------------------------------------------------

    void sortsByNameIgnoringCase()
    {
        for (const char *name : {"tomato", "basil", "carrot", "Basil", "flour", "egg"})
            theIngredients->add(QString::fromLatin1(name));
        const auto row = [](const char *name) { return theIngredients->find(QString::fromLatin1(name)); };

        ShoppingListSort::Lines lines = {lineOf(row("tomato")), lineOf(row("basil")), lineOf(row("carrot"))};
        ShoppingListSort::QuickSort(lines, 0, 2);
        QCOMPARE(keysOf(lines), (QStringList{"basil", "carrot", "tomato"}));

        // Equal keys whatever their case; the empty key and the deleted marker have their
        // places by the same comparison.
        auto basil = lineOf(row("basil"));
        auto Basil = lineOf(row("Basil"));
        lines = {lineOf(row("carrot")), basil, lineOf(-2), Basil, lineOf(-1), lineOf(999)};
        ShoppingListSort::QuickSort(lines, 0, 5);
        QCOMPARE(keysOf(lines).mid(0, 3), (QStringList{"", "", "<ingredient deleted>"}));
        QCOMPARE(keysOf(lines).at(5), QStringLiteral("carrot"));
        QVERIFY(keysOf(lines).mid(3, 2).join(',').compare("basil,basil", Qt::CaseInsensitive) == 0);

        // flour, egg, flour: egg, then the third line, then the first.
        auto first = lineOf(row("flour"), QStringLiteral("1"));
        auto third = lineOf(row("flour"), QStringLiteral("3"));
        lines = {first, lineOf(row("egg")), third};
        ShoppingListSort::QuickSort(lines, 0, 2);
        QCOMPARE(lines.at(1), third);
        QCOMPARE(lines.at(2), first);

        // Two equal keys keep their order; one line and an empty range are left alone.
        lines = {first, third};
        ShoppingListSort::QuickSort(lines, 0, 1);
        QCOMPARE(lines.at(0), first);
        ShoppingListSort::QuickSort(lines, 1, 0);
        QCOMPARE(lines.at(0), first);
    }

    // Any list ends in the order the plain recursive sort gives, ties included.
    void sameOrderAsThePlainRecursion()
    {
        for (const char *name : {"apple", "Apple", "bean", "corn", "dill", "egg", "fig"})
            theIngredients->add(QString::fromLatin1(name));
        QRandomGenerator random(19);
        for (int round = 0; round < 300; ++round) {
            ShoppingListSort::Lines lines;
            const int n = int(random.bounded(0, 40));
            for (int i = 0; i < n; ++i)
                lines.push_back(lineOf(qint64(random.bounded(-2, 8)), QString::number(i)));
            ShoppingListSort::Lines expected = lines;
            referenceSort(expected, 0, qint64(expected.size()) - 1);
            ShoppingListSort::QuickSort(lines, 0, qint64(lines.size()) - 1);
            QCOMPARE(lines, expected);
        }
    }

    // A list already in order splits one line off at each step; the depth must not
    // follow the length. The sort runs on a thread with a small stack, which recursion
    // as deep as the list is long would overflow.
    void longOrderedListsDoNotExhaustTheStack()
    {
        for (int i = 0; i < 1000; ++i)
            theIngredients->add(QStringLiteral("item %1").arg(i, 4, 10, QLatin1Char('0')));
        ShoppingListSort::Lines lines;
        for (int i = 0; i < 6000; ++i)
            lines.push_back(lineOf(i / 6));
        const auto sortOnSmallStack = [&lines] {
            std::unique_ptr<QThread> thread(
                QThread::create([&lines] { ShoppingListSort::QuickSort(lines, 0, qint64(lines.size()) - 1); }));
            thread->setStackSize(64 * 1024);
            thread->start();
            return thread->wait();
        };
        QVERIFY(sortOnSmallStack());
        for (size_t i = 1; i < lines.size(); ++i)
            QVERIFY(lines[i - 1]->getName() <= lines[i]->getName());
        std::reverse(lines.begin(), lines.end());
        QVERIFY(sortOnSmallStack());
        QCOMPARE(lines.front()->getName(), 0);
        QCOMPARE(lines.back()->getName(), 999);
    }

    // --- Summing -------------------------------------------------------------------------------

    void mergeKeepsNumbersUntilTheEnd()
    {
        theIngredients->add(QStringLiteral("sugar"));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        recipeClass recipe;
        recipe.setTitle(QStringLiteral("Tea"));
        recipe.addIngredient(0, QStringLiteral("2/5"), 0, -1);
        fractionClass one{1, 1, true};
        ShoppingListMerge merge;
        for (int i = 0; i < 3; ++i)
            merge.addRecipe(recipe, one);
        merge.finish();
        QCOMPARE(shoppingListIngredients.size(), size_t(1));
        // Three times 2/5 is 1.2; read back from its text after each addition it was 1.
        QCOMPARE(shoppingListIngredients.front()->getQty(), QStringLiteral("1-1/5"));
        // The recipe's own line is never changed.
        QCOMPARE(recipe.getIngredient(0)->getQty(), QStringLiteral("2/5"));
    }

    // Recipes and the list's lines as listOf takes and gives them.
    void mergedLines_data()
    {
        QTest::addColumn<QStringList>("recipes");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("a preparation only where every merged line has it")
            << QStringList{"1:5||egg|", "1:2||egg|beaten"} << QStringList{"7||egg|"};
        QTest::newRow("the first line's preparation is not taken for all")
            << QStringList{"1:2||egg|beaten", "1:5||egg|"} << QStringList{"7||egg|"};
        QTest::newRow("two preparations give none")
            << QStringList{"1:2||egg|beaten", "1:1||egg|separated"} << QStringList{"3||egg|"};
        QTest::newRow("the same preparation everywhere stays")
            << QStringList{"1:2||egg|beaten", "2:1||egg|beaten"} << QStringList{"4||egg|beaten"};
        QTest::newRow("a preparation that a later line lacks goes")
            << QStringList{"1:2||egg|beaten;1||egg|beaten;1||egg|"} << QStringList{"4||egg|"};
        // Amounts in words stand on lines of their own, their numbers scaled.
        QTest::newRow("words before a number, scaled, never summed")
            << QStringList{"2:about 2|tablespoon|salt|", "1:1|tablespoon|salt|"}
            << QStringList{"1|tablespoon|salt|", "about 4|tablespoons|salt|"};
        QTest::newRow("words before a mixed number take the plural")
            << QStringList{"1:about 1-1/2|cup|sugar|"} << QStringList{"about 1-1/2|cups|sugar|"};
        QTest::newRow("words alone as typed")
            << QStringList{"3:a few|tablespoon|salt|"} << QStringList{"a few|tablespoon|salt|"};
        QTest::newRow("an empty amount as typed")
            << QStringList{"2:|tablespoon|salt|", "1:2|tablespoon|salt|"}
            << QStringList{"|tablespoon|salt|", "2|tablespoons|salt|"};
        // Words after the number stay as typed, the number is scaled; a "to" that no
        // number follows is one of those words.
        QTest::newRow("a to that no number follows")
            << QStringList{"1:2 cans (to drain)||sugar|", "2:2 to|cup|sugar|"}
            << QStringList{"2 cans (to drain)||sugar|", "4 to|cups|sugar|"};
        QTest::newRow("words after the number, three times over")
            << QStringList{"3:2 cans (to drain)||beans|"} << QStringList{"6 cans (to drain)||beans|"};
        QTest::newRow("to taste after a number, doubled")
            << QStringList{"2:2 to taste||salt|"} << QStringList{"4 to taste||salt|"};
        // A thing left to the cook's taste is bought once, however each recipe says so:
        // "to taste" typed in Amount ("to" and the unit "taste"), or the import's "salt,
        // to taste" (read from "to taste salt" too); the first recipe's words stand.
        QTest::newRow("to taste typed and imported, the typed first")
            << QStringList{"1:to|taste|salt|", "2:||salt|to taste"} << QStringList{"to|taste|salt|"};
        QTest::newRow("to taste imported and typed, the imported first")
            << QStringList{"2:||salt|to taste", "1:to|taste|salt|"} << QStringList{"||salt|to taste"};
        QTest::newRow("salt, to taste in two recipes")
            << QStringList{"1:||salt|to taste", "3/2:||salt|to taste"} << QStringList{"||salt|to taste"};
        QTest::newRow("q.b. in Amount is to taste")
            << QStringList{"1:q.b.||salt|", "1:||salt|to taste"} << QStringList{"q.b.||salt|"};
        QTest::newRow("a preparation beside to taste only where every line has it")
            << QStringList{"1:to|taste|salt|beaten", "1:||salt|to taste"} << QStringList{"to|taste|salt|"};
        QTest::newRow("the same preparation beside to taste stays")
            << QStringList{"1:to|taste|salt|beaten", "1:to|taste|salt|beaten"} << QStringList{"to|taste|salt|beaten"};
        // What stays apart: an amount, no words of taste, another ingredient.
        QTest::newRow("to taste and a measured amount stay apart")
            << QStringList{"1:||salt|to taste", "1:1|teaspoon|salt|"} << QStringList{"||salt|to taste", "1|teaspoon|salt|"};
        QTest::newRow("to taste and an empty amount stay apart")
            << QStringList{"1:||salt|to taste", "1:||salt|"} << QStringList{"||salt|to taste", "||salt|"};
        QTest::newRow("to taste of two things stays two lines")
            << QStringList{"1:||salt|to taste", "1:||egg|to taste"} << QStringList{"||salt|to taste", "||egg|to taste"};
        QTest::newRow("a unit with no amount beside to taste is no taste of the amount")
            << QStringList{"1:|teaspoon|salt|to taste", "1:||salt|to taste"}
            << QStringList{"|teaspoon|salt|to taste", "||salt|to taste"};
        // A can's size is part of its words: never lost, never summed into "2 cans" of
        // no size; cans of one size are counted as cans of that size.
        QTest::newRow("a size unscaled keeps it")
            << QStringList{"1:1 (28 oz)|can|tomatoes|"} << QStringList{"1 (28 oz)|can|tomatoes|"};
        QTest::newRow("two cans of one size are counted with their size")
            << QStringList{"1:1 (28 oz)|can|tomatoes|", "1:1 (28 oz)|can|tomatoes|"}
            << QStringList{"2 (28 oz)|cans|tomatoes|"};
        QTest::newRow("a size three times over")
            << QStringList{"3:1 (28 oz)|can|tomatoes|", "1:1|can|tomatoes|"}
            << QStringList{"3 (28 oz)|cans|tomatoes|", "1|can|tomatoes|"};
        QTest::newRow("words after a number are not summed")
            << QStringList{"1:2 large||egg|", "1:3||egg|"} << QStringList{"2 large||egg|", "3||egg|"};
        QTest::newRow("a number with a fraction character is summed")
            << QStringList{"1:½|cup|sugar|", "1:1/2|cup|sugar|"} << QStringList{"1|cup|sugar|"};
        // Every number of a range is its own, however the range is joined: never summed.
        QTest::newRow("a range with blanks is not summed")
            << QStringList{"1:2 - 3|clove|garlic|", "1:1|clove|garlic|"}
            << QStringList{"2 - 3|cloves|garlic|", "1|clove|garlic|"};
        QTest::newRow("a range with blanks, doubled")
            << QStringList{"2:2 - 3|clove|garlic|"} << QStringList{"4 to 6|cloves|garlic|"};
        QTest::newRow("a range with an en dash, halved")
            << QStringList{"1/2:2–3|clove|garlic|"} << QStringList{"1 to 1-1/2|cloves|garlic|"};
        QTest::newRow("a range with or, tripled")
            << QStringList{"3:1 or 2|clove|garlic|"} << QStringList{"3 or 6|cloves|garlic|"};
        // A mixed number or a decimal however written is one number, and is summed.
        QTest::newRow("mixed numbers however written")
            << QStringList{"1:1 and 1/2|cup|sugar|", "1:1 1/2|cup|sugar|", "1:1-1/2|cup|sugar|"}
            << QStringList{"4-1/2|cups|sugar|"};
        QTest::newRow("decimal commas and points")
            << QStringList{"1:1,5|cup|sugar|", "1:0.25|cup|sugar|"} << QStringList{"1,75|cups|sugar|"};
        // Bought as written, and at a scale the list says so.
        QTest::newRow("numbers that cannot be placed stay as written")
            << QStringList{"2:1 1 1/2|cup|sugar|", "1:1|cup|sugar|"}
            << QStringList{"1 1 1/2 (not scaled)|cup|sugar|", "1|cup|sugar|"};
        QTest::newRow("numbers that cannot be placed, unscaled")
            << QStringList{"1:1 1 1/2|cup|sugar|"} << QStringList{"1 1 1/2|cup|sugar|"};
        // A sum a cook can measure (a denominator up to 16) is written as it is.
        QTest::newRow("an eighth and a sixteenth")
            << QStringList{"1:1/8|teaspoon|salt|", "1:1/16|teaspoon|salt|"} << QStringList{"3/16|teaspoon|salt|"};
        QTest::newRow("an eighth at three servings of two")
            << QStringList{"3/2:1/8|teaspoon|salt|"} << QStringList{"3/16|teaspoon|salt|"};
        QTest::newRow("a half and a third")
            << QStringList{"1:1/2|cup|sugar|", "1:1/3|cup|sugar|"} << QStringList{"5/6|cup|sugar|"};
        QTest::newRow("two fifths") << QStringList{"1:2/5|cup|sugar|"} << QStringList{"2/5|cup|sugar|"};
        QTest::newRow("thirds make a whole")
            << QStringList{"1:1/3|cup|sugar|", "1:1/3|cup|sugar|", "1:1/3|cup|sugar|"} << QStringList{"1|cup|sugar|"};
        // Written as the page writes an amount: fractions exactly, decimals to three
        // places at most with the mark typed; fractions and decimals together as a
        // fraction a cook measures, else as a decimal.
        QTest::newRow("decimals summed stay decimals")
            << QStringList{"1:0.333|cup|sugar|", "1:0.333|cup|sugar|"} << QStringList{"0.666|cup|sugar|"};
        QTest::newRow("decimals summed twice over")
            << QStringList{"2:0.333|cup|sugar|;0.333|cup|sugar|"} << QStringList{"1.332|cups|sugar|"};
        QTest::newRow("a sixteenth at five halves")
            << QStringList{"5/2:1/16|teaspoon|salt|"} << QStringList{"5/32|teaspoon|salt|"};
        QTest::newRow("a thirty-second halved")
            << QStringList{"1/2:1/32|teaspoon|salt|"} << QStringList{"1/64|teaspoon|salt|"};
        QTest::newRow("a decimal alone as typed") << QStringList{"1:0.5|cup|sugar|"} << QStringList{"0.5|cup|sugar|"};
        QTest::newRow("a comma decimal at three halves")
            << QStringList{"3/2:0,750|cup|sugar|"} << QStringList{"1,125|cups|sugar|"}; // before cups the decimal
        QTest::newRow("a whole number and a decimal")
            << QStringList{"1:1|cup|sugar|", "1:0.5|cup|sugar|"} << QStringList{"1.5|cups|sugar|"};
        QTest::newRow("a fraction and a decimal a cook measures")
            << QStringList{"1:1/2|cup|sugar|", "1:0.25|cup|sugar|"} << QStringList{"3/4|cup|sugar|"};
        QTest::newRow("a fraction and a decimal in fifths")
            << QStringList{"1:1/5|cup|sugar|", "1:0.2|cup|sugar|"} << QStringList{"0.4|cup|sugar|"};
        QTest::newRow("a fraction and a decimal in sixths")
            << QStringList{"1:1/3|cup|sugar|", "1:0.5|cup|sugar|"} << QStringList{"5/6|cup|sugar|"};
        QTest::newRow("a fraction and a decimal in finer parts")
            << QStringList{"1:1/3|cup|sugar|", "1:0.1|cup|sugar|"} << QStringList{"0.433|cup|sugar|"};
        // A decimal is read exactly and the sum rounded, to as many places as were typed.
        QTest::newRow("a sixteenth as a decimal twice")
            << QStringList{"1:0.0625|teaspoon|salt|", "1:0.0625|teaspoon|salt|"}
            << QStringList{"0.125|teaspoon|salt|"};
        QTest::newRow("a sixteenth as a decimal alone, as typed")
            << QStringList{"1:0.0625|teaspoon|salt|"} << QStringList{"0.0625|teaspoon|salt|"};
        QTest::newRow("a sixteenth as a decimal, halved")
            << QStringList{"1/2:0.0625|teaspoon|salt|"} << QStringList{"0.0313|teaspoon|salt|"};
        // A fraction with blanks round its bar is bought as the fraction it is, at the
        // recipe's scale, and sums with the same fraction written plainly.
        QTest::newRow("a fraction with blanks round its bar, twice over")
            << QStringList{"2:1 / 2|cup|sugar|", "1:1/2|cup|sugar|"} << QStringList{"1-1/2|cups|sugar|"};
        QTest::newRow("a thousand with a no-break space is summed, written with blanks")
            << QStringList{"1:1\u00A0200|cup|sugar|", "1:300|cup|sugar|"} << QStringList{"1 500|cups|sugar|"};
        QTest::newRow("a thousand with a plain blank is summed, written with blanks")
            << QStringList{"2:12 345|cup|sugar|", "1:5|cup|sugar|"} << QStringList{"24 695|cups|sugar|"};
        // Choices, sums and two measures stand on lines of their own, every number scaled.
        QTest::newRow("choices, a sum and two measures are scaled apart")
            << QStringList{"2:250 / 500|cup|sugar|;2/3 + 1/4|cup|beans|", "1:1|cup|sugar|"}
            << QStringList{"500 or 1000|cups|sugar|", "1-1/3 + 1/2|cup|beans|", "1|cup|sugar|"};
        // Numbers no cook measures out stand as written on lines of their own.
        QTest::newRow("a negative amount is not summed")
            << QStringList{"2:-1|cup|sugar|", "1:1|cup|sugar|"}
            << QStringList{"-1 (not scaled)|cup|sugar|", "1|cup|sugar|"};
        QTest::newRow("an amount over nothing is not summed")
            << QStringList{"1:1/0|cup|sugar|", "1:1|cup|sugar|", "1:0/0|cup|sugar|"}
            << QStringList{"1/0|cup|sugar|", "0/0|cup|sugar|", "1|cup|sugar|"};
        // Cans stored after their size and its unit are a count of that size at every
        // scale, never a weight of cans ("1 200 g cans" at two servings of four).
        QTest::newRow("cans stored after their size, halved")
            << QStringList{"1/2:2 400 g|can|tomatoes|"} << QStringList{"1 x 400 g|can|tomatoes|"};
        QTest::newRow("cans stored after their size, the week's list")
            << QStringList{"2:2 400 g|can|tomatoes|", "2:2 400g|can|tomatoes|"}
            << QStringList{"8 x 400 g|cans|tomatoes|"};
        // Nothing stands as written, never summed into "0".
        QTest::newRow("nothing over one is listed as written")
            << QStringList{"2:0 / 1|cup|sugar|", "1:1|cup|sugar|"} << QStringList{"0 / 1|cup|sugar|", "1|cup|sugar|"};
        QTest::newRow("one over nothing, spaced, is no number")
            << QStringList{"2:1 / 0|cup|sugar|"} << QStringList{"1 / 0 (not scaled)|cup|sugar|"};
        // A thousand with a decimal part sums with other decimals.
        QTest::newRow("a thousand and a half summed")
            << QStringList{"2:1 000,5|cup|sugar|", "1:1,5|cup|sugar|"} << QStringList{"2 002,5|cups|sugar|"};
        // Two amounts to choose from, unspaced, stand apart, each end scaled.
        QTest::newRow("two counts to choose from, unspaced")
            << QStringList{"2:10/12||tomatoes|", "1:3||tomatoes|"}
            << QStringList{"20 or 24||tomatoes|", "3||tomatoes|"};
        QTest::newRow("a count of a size is scaled, not summed")
            << QStringList{"2:2 x 400 g|can|tomatoes|", "1:1|can|tomatoes|"}
            << QStringList{"4 x 400 g|cans|tomatoes|", "1|can|tomatoes|"};
    }
    void mergedLines()
    {
        QFETCH(QStringList, recipes);
        QFETCH(QStringList, lines);
        for (const char *name : {"egg", "salt", "sugar", "beans", "tomatoes", "garlic"})
            theIngredients->add(QString::fromLatin1(name));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        theMeasurements->add(QStringLiteral("can"), QStringLiteral("cans"));
        theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        theMeasurements->add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
        theMeasurements->add(QStringLiteral("clove"), QStringLiteral("cloves"));
        theMeasurements->add(QStringLiteral("taste"), QStringLiteral("taste"));
        thePreparations->add(QStringLiteral("beaten"));
        thePreparations->add(QStringLiteral("separated"));
        thePreparations->add(QStringLiteral("to taste"));

        QStringList made = listOf(recipes);
        lines.sort();
        QCOMPARE(made, lines);
    }

    // With the shipped dictionaries, as the program starts: lines of one ingredient and
    // unit are summed by the number the amount reads as, with its unit and its name,
    // whatever notation it is written in; counts of one size are counted as that size.
    // What reads otherwise stands on a line of its own. Recipes and lines as listOf.
    void mergedAsRead_data()
    {
        QTest::addColumn<QStringList>("recipes");
        QTest::addColumn<QStringList>("lines");

        // A lone mark before three digits: a decimal before kilograms, thousands before grams.
        QTest::newRow("a decimal comma the unit decides, typed once and imported twice over")
            << QStringList{"1:2,5|kilogram|farine|", "2:1,250|kilogram|farine|"} << QStringList{"5|kilograms|farine|"};
        QTest::newRow("decimal commas summed keep the comma")
            << QStringList{"1:2,5|kilogram|farine|", "1:1,250|kilogram|farine|"}
            << QStringList{"3,75|kilograms|farine|"};
        QTest::newRow("a point that groups thousands of grams")
            << QStringList{"1:1.000|gram|Mehl|", "1:3000|gram|Mehl|"} << QStringList{"4000|grams|Mehl|"};
        QTest::newRow("thousands parted by a blank stay parted")
            << QStringList{"1:1 000|gram|Mehl|", "2:250|gram|Mehl|"} << QStringList{"1 500|grams|Mehl|"};
        QTest::newRow("a vulgar fraction, a mixed number and a count in a word")
            << QStringList{"1:1½|cup|milk|", "1:1/2|cup|milk|", "1:one|cup|milk|"} << QStringList{"3|cups|milk|"};
        // Counts of one size, however the size is written.
        QTest::newRow("cans of one size with a decimal comma, typed once and imported twice over")
            << QStringList{"1:4 x 14,5 oz|can|tomatoes|", "2:2 x 14,5 oz|can|tomatoes|"}
            << QStringList{"8 x 14,5 oz|cans|tomatoes|"};
        QTest::newRow("cans of one size")
            << QStringList{"1:4 x 14,5 oz|can|tomatoes|", "1:2 x 14,5 oz|can|tomatoes|"}
            << QStringList{"6 x 14,5 oz|cans|tomatoes|"};
        QTest::newRow("pieces whose size is in the line's unit")
            << QStringList{"1:1 x 200|gram|chicken breast|", "1:2 x 200|gram|chicken breast|"}
            << QStringList{"3 x 200|grams|chicken breast|"};
        QTest::newRow("a size in brackets")
            << QStringList{"1:8 (6-oz)||steaks|", "2:4 (6-oz)||steaks|"} << QStringList{"16 (6-oz)||steaks|"};
        QTest::newRow("one size written two ways, in the first line's way")
            << QStringList{"1:8 (6-oz)||steaks|", "1:4 6-oz||steaks|"} << QStringList{"12 (6-oz)||steaks|"};
        QTest::newRow("a count after its size, and a size that counts one")
            << QStringList{"1:2 400 g|can|tomatoes|", "1:1 x 400g|can|tomatoes|", "1:400 g|can|tomatoes|"}
            << QStringList{"4 x 400 g|cans|tomatoes|"};
        // A count before a size in a fraction is written with the times sign, so that its
        // digits never run into the size ("24 3/4-inch" reads as 24-3/4 inches); before a
        // whole size none is needed.
        QTest::newRow("slices of a size in a fraction summed")
            << QStringList{"1:16 x 3/4-inch|slice|bread|", "1:8 x 3/4-inch|slice|bread|"}
            << QStringList{"24 x 3/4-inch|slices|bread|"};
        QTest::newRow("a size in a fraction typed without the sign, summed")
            << QStringList{"1:8 1/2-inch|slice|baguette|", "1:8 1/2-inch|slice|baguette|"}
            << QStringList{"16 x 1/2-inch|slices|baguette|"};
        QTest::newRow("steaks of a whole size summed")
            << QStringList{"1:8 6-oz||steaks|", "1:4 6-oz||steaks|"} << QStringList{"12 6-oz||steaks|"};
        QTest::newRow("cans of one size halved")
            << QStringList{"1/2:2 x 400 g|can|tomatoes|", "1/2:4 x 400 g|can|tomatoes|"}
            << QStringList{"3 x 400 g|cans|tomatoes|"};
        // Apart: another size, another unit, a range, words, a text that reads two ways.
        QTest::newRow("cans of two sizes stay apart")
            << QStringList{"1:2 x 14,5 oz|can|tomatoes|", "1:1 x 28 oz|can|tomatoes|"}
            << QStringList{"1 x 28 oz|can|tomatoes|", "2 x 14,5 oz|cans|tomatoes|"};
        QTest::newRow("one weight in two units stays apart")
            << QStringList{"1:1 (14 oz)|can|tomatoes|", "1:1 (400 g)|can|tomatoes|"}
            << QStringList{"1 (14 oz)|can|tomatoes|", "1 (400 g)|can|tomatoes|"};
        QTest::newRow("cans of a size and cans of none stay apart")
            << QStringList{"1:2 x 400 g|can|tomatoes|", "1:3|can|tomatoes|"}
            << QStringList{"2 x 400 g|cans|tomatoes|", "3|cans|tomatoes|"};
        QTest::newRow("kilograms and grams stay apart")
            << QStringList{"1:1,5|kilogram|farine|", "1:500|gram|farine|"}
            << QStringList{"1,5|kilograms|farine|", "500|grams|farine|"};
        QTest::newRow("a range stays apart")
            << QStringList{"1:1 to 2|kilogram|farine|", "1:1,5|kilogram|farine|"}
            << QStringList{"1 to 2|kilograms|farine|", "1,5|kilograms|farine|"};
        QTest::newRow("a count with words before it stays apart")
            << QStringList{"1:about 2 x 400 g|can|tomatoes|", "1:1 x 400 g|can|tomatoes|"}
            << QStringList{"1 x 400 g|can|tomatoes|", "about 2 x 400 g|cans|tomatoes|"};
        // A sum keeps the cook's decimal comma wherever the line's unit reads it as the
        // decimal: a comma before three places is one before kilograms and cups, a
        // thousand before grams (there a fourth place keeps the comma a decimal). Lines
        // of one item written with both marks are written with the mark of the first
        // line written with decimals.
        QTest::newRow("decimal commas summed to three places of kilograms")
            << QStringList{"1:1,5|kg|farine|", "1:0,375|kg|farine|"} << QStringList{"1,875|kilograms|farine|"};
        QTest::newRow("a decimal comma scaled to three places of kilograms")
            << QStringList{"3/2:1,25|kg|farine|"} << QStringList{"1,875|kilograms|farine|"};
        QTest::newRow("a decimal comma scaled and summed with a whole number")
            << QStringList{"3/2:1,25|kg|farine|", "1:1|kg|farine|"} << QStringList{"2,875|kilograms|farine|"};
        QTest::newRow("a lone mark the unit decides, scaled to three places")
            << QStringList{"3/2:1,250|kg|farine|"} << QStringList{"1,875|kilograms|farine|"};
        QTest::newRow("decimal commas summed to three places of cups")
            << QStringList{"1:0,75|cup|milk|", "1:0,375|cup|milk|"} << QStringList{"1,125|cups|milk|"};
        QTest::newRow("decimal commas summed to three places of grams")
            << QStringList{"1:0,5|g|yeast|", "1:0,625|g|yeast|"} << QStringList{"1,1250|grams|yeast|"};
        QTest::newRow("a comma first, then a point")
            << QStringList{"1:1,5|kg|farine|", "1:0.375|kg|farine|"} << QStringList{"1,875|kilograms|farine|"};
        QTest::newRow("a point first, then a comma")
            << QStringList{"1:1.5|kg|farine|", "1:0,375|kg|farine|"} << QStringList{"1.875|kilograms|farine|"};
        QTest::newRow("a whole number first, then a comma")
            << QStringList{"1:1|kg|farine|", "1:0,875|kg|farine|"} << QStringList{"1,875|kilograms|farine|"};
        QTest::newRow("points summed stay points")
            << QStringList{"1:1.5|kg|farine|", "1:0.375|kg|farine|"} << QStringList{"1.875|kilograms|farine|"};
        QTest::newRow("a lone mark nothing decides is bought as written")
            << QStringList{"2:1,250||farine|", "1:2||farine|"} << QStringList{"1,250 (not scaled)||farine|", "2||farine|"};
    }
    void mergedAsRead()
    {
        QFETCH(QStringList, recipes);
        QFETCH(QStringList, lines);
        TempSupportFolders folders;
        QVERIFY(loadShippedDictionaries(folders.preferences()));
        QStringList made = listOf(recipes);
        lines.sort();
        QCOMPARE(made, lines);
    }
};

QTEST_GUILESS_MAIN(tst_shoppinglistrules)
#include "tst_shoppinglistrules.moc"
