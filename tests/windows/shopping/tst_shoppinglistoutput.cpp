// The shopping list as it is shown, printed and written: the drawing through a
// recording surface, the clipboard text and the ".shop" file as golden texts, and the
// scaling note they share.

#include "AppTestMain.h"
#include "PrintedWords.h"
#include "RecordingSurface.h"
#include "ShoppingTestBook.h"
#include "TestSupport.h"

#include "book/recipeList.h"
#include "model/ShoppingListExtras.h"
#include "platform/DesignFont.h"
#include "windows/shopping/ShoppingListDrawing.h"

#include <QRegularExpression>

using namespace globals;
using Kind = DrawCall::Kind;

namespace {

std::shared_ptr<ingredientClass> line(qint64 row, const QString &qty, qint64 unitRow, qint64 prepRow = -1)
{
    auto l = std::make_shared<ingredientClass>();
    l->setIngredient(row, qty, unitRow, prepRow);
    return l;
}

void setTitles(const QStringList &titles, const QList<float> &factors)
{
    shoppingListRecipes = titles;
    shoppingListScaling = factors;
}

void setExtras(const QList<ShoppingListExtras::Item> &items)
{
    QVERIFY(ShoppingListExtras::store(items));
}

QList<DrawCall> texts(const RecordingSurface &g)
{
    return g.calls(Kind::Text);
}

const DrawCall *textAt(const RecordingSurface &g, const QString &text)
{
    return g.findText(text);
}

double widthOf(const DrawCall &call)
{
    RecordingSurface measure;
    measure.setTextFont(call.font);
    measure.setTextSize(call.size);
    measure.setBold(call.bold);
    measure.setItalic(call.italic);
    return measure.stringWidth(call.text);
}


// A list with long values in every field: long titles, long ingredient names and
// preparations, long amounts and unit names, long extra items and a note of several
// lines, and enough lines to run over pages at every printer size. The amounts' words
// are `amountWords`, never part of a name.
const QStringList amountWords = {"4-1/2", "12-3/4", "1/8", "250", "heaped", "dessertspoons", "tablespoons",
                                 "teaspoon", "packets"};

void longList()
{
    using namespace globals;
    const QStringList names = {"extra virgin olive oil", "flat-leaf parsley leaves from the market garden",
                               "Buttermilk", "Worcestershire sauce from the corner shop by the station",
                               "Supercalifragilisticexpialidocious"};
    for (const QString &name : names)
        theIngredients->add(name);
    theMeasurements->add(QStringLiteral("heaped dessertspoon"), QStringLiteral("heaped dessertspoons"));
    theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
    thePreparations->add(QStringLiteral("finely chopped, with the stems removed and discarded before serving"));
    thePreparations->add(QStringLiteral("cut into pieces the size of a thumbnail"));
    theIngredients->updateNotes(theIngredients->find(QStringLiteral("Buttermilk")),
                                QStringLiteral("Keep it cold; a carton opened more than three days ago will "
                                               "not do for the pancakes.\x01Soured milk stands in for it at a pinch."));

    QStringList titles;
    for (int i = 0; i < 4; ++i)
        titles << QStringLiteral("The Whole Family's Favourite Sunday Roast Number %1 with Every Trimming and a "
                                 "Gravy of Its Own").arg(i + 1);
    setTitles(titles, QList<float>(titles.size(), 1.0f));
    const QStringList amounts = {"4-1/2", "12-3/4", "1/8", "250"};
    const QList<qint64> units = {shopbook::unit("heaped dessertspoon"), shopbook::unit("tablespoon"),
                                 shopbook::unit("teaspoon"), -1};
    const QList<qint64> preps = {shopbook::prep("finely chopped, with the stems removed and discarded before serving"),
                                 -1, shopbook::prep("cut into pieces the size of a thumbnail")};
    for (int i = 0; i < 45; ++i)
        shoppingListIngredients.push_back(line(theIngredients->find(names.at(i % names.size())),
                                               amounts.at(i % amounts.size()), units.at(i % units.size()),
                                               preps.at(i % preps.size())));
    setExtras({{"4-1/2 heaped dessertspoons", "freshly ground black pepper for the table and the kitchen"},
               {"2 packets", "Buttermilk"},
               {"", "a bunch of flowers for whoever does the washing up afterwards"}});
}

// The amounts the list shows, as it shows them.
QStringList amountTexts()
{
    QStringList amounts;
    for (const auto &l : globals::shoppingListIngredients)
        amounts << ShoppingListText::lineAmount(*l);
    for (const ShoppingListExtras::Item &extra : ShoppingListExtras::stored())
        amounts << extra.amount;
    return amounts;
}

// A list whose amounts are long numbers, fractions and choices with their units, each
// ingredient name long enough to wrap at large type.
void wideAmountsList()
{
    using namespace globals;
    theMeasurements->add(QStringLiteral("milligram"), QStringLiteral("milligrams"));
    theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
    theMeasurements->add(QStringLiteral("gram"), QStringLiteral("grams"));
    const QStringList names = {"vitamin C powder from the health food shop", "extra virgin olive oil, cold pressed",
                               "strong white bread flour for the week's loaves", "Parmesan cheese, finely grated"};
    for (const QString &name : names)
        theIngredients->add(name);
    setTitles({"Bread for a Bakery Week"}, {1.0f});
    shoppingListIngredients = {
        line(theIngredients->find(names.at(0)), "1 200", shopbook::unit("milligram")),
        line(theIngredients->find(names.at(1)), "1-1/2", shopbook::unit("tablespoon")),
        line(theIngredients->find(names.at(2)), "1 000 000", shopbook::unit("gram")),
        line(theIngredients->find(names.at(3)), "250 / 500", shopbook::unit("gram")),
        line(shopbook::ingredient("milk"), "2", shopbook::unit("cup")),
    };
    setExtras({{"1 cup/240 milliliters", "buttermilk or milk soured with lemon juice"}});
}

// Every text the long list prints, as the reader should give its words back.
QStringList longListTexts()
{
    QStringList texts = {QStringLiteral("Shopping list for recipes:"), QStringLiteral("Additional items"),
                         QStringLiteral("Notes")};
    texts += ShoppingListText::titles();
    qint64 notes = 0;
    for (const auto &l : globals::shoppingListIngredients) {
        texts << ShoppingListText::lineAmount(*l) << ShoppingListText::lineName(*l);
        if (!globals::theIngredients->getNotes(l->getName()).isEmpty())
            texts << QString::number(++notes);
    }
    for (const ShoppingListExtras::Item &extra : ShoppingListExtras::stored()) {
        texts << extra.amount << extra.item;
        if (extra.item == QLatin1String("Buttermilk"))
            texts << QString::number(++notes);
    }
    const QString note = globals::theIngredients->getNotes(globals::theIngredients->find(QStringLiteral("Buttermilk")));
    for (qint64 n = 1; n <= notes; ++n)
        texts << QString::number(n) << QString(note).replace(QChar(1), QLatin1Char(' '));
    return texts;
}

// A list with Hebrew names: one with an English preparation, one with a Hebrew one, one
// long enough to wrap, and an extra item, beside an English line.
const QString kFlourHe = QStringLiteral("\u05e7\u05de\u05d7"); // flour
const QString kSiftedHe = QStringLiteral("\u05de\u05e0\u05d5\u05e4\u05d4"); // sifted

const QString kLongHe = QStringList(8, QStringLiteral("\u05e7\u05de\u05d7 \u05dc\u05d1\u05df")).join(QLatin1Char(' '));

void hebrewList()
{
    using namespace globals;
    const QString &longName = kLongHe;
    theIngredients->add(kFlourHe);
    theIngredients->add(longName);
    thePreparations->add(kSiftedHe);
    setTitles({"Challah"}, {1.0f});
    shoppingListIngredients = {
        line(shopbook::ingredient("flour"), "1", shopbook::unit("cup"), shopbook::prep("sifted")),
        line(theIngredients->find(kFlourHe), "2", shopbook::unit("cup"), shopbook::prep("sifted")),
        line(theIngredients->find(kFlourHe), "3", shopbook::unit("cup"), thePreparations->contains(kSiftedHe)),
        line(theIngredients->find(longName), "4", shopbook::unit("cup"), shopbook::prep("sifted")),
    };
    setExtras({{"1 kg", kFlourHe + QStringLiteral(", sifted")}});
}


// A list of amounts 39 to 42 characters long, each of several parts joined by "or" and
// "plus", with long numbers and units, beside a name of a long word (`longWord`).
void longAmountsList(const QString &longWord)
{
    using namespace globals;
    const QStringList names = {longWord + QStringLiteral(" powder"), QStringLiteral("flour"),
                               QStringLiteral("strong white bread flour")};
    for (const QString &name : names)
        theIngredients->add(name);
    setTitles({"Bread for a Bakery Week"}, {1.0f});
    shoppingListIngredients = {
        line(theIngredients->find(names.at(0)), "1 000 000 grams or 12 heaped tablespoons", -1),
        line(theIngredients->find(names.at(1)), "2 x 400 g tins plus 1 500 000 milligrams", -1),
        line(theIngredients->find(names.at(2)), "12 345 milligrams plus 4 1/2 tablespoons", -1),
        line(theIngredients->find(names.at(1)), "250 or 500 grams plus 13 dessertspoons", -1),
    };
    setExtras({{"3 tablespoons or 45 milliliters per loaf", "buttermilk"}});
}
} // namespace

class tst_shoppinglistoutput : public QObject
{
    Q_OBJECT

    // The list of the golden texts: titles at several scales, lines of every kind, extras.
    void goldenList()
    {
        using namespace shopbook;
        setTitles({"Bread", "Tart", "Pancakes", "Syrup", "Gone"}, {1.5f, 2.0f, 3.0f, 2.0f, 2.0f});
        shoppingListIngredients = {
            line(ingredient("flour"), "1-1/2", unit("cup"), prep("sifted")),
            line(ingredient("milk"), "0", -1),
            line(ingredient("sugar"), "0", unit("cup")),
            line(ingredient("salt"), "", unit("teaspoon")),
            line(ingredient("milk"), "1 to 2", unit("cup")),
            line(ingredient("butter"), "123456789012345678", -1),
            line(ingredient("Chicken"), "12345678901234567890", -1),
            line(-2, "2", -1, prep("melted")),
        };
        setExtras({{"2 cups", "milk"}, {"", "bread"}, {"0", "eggs"}, {"1", "flour"}});
    }

private slots:
    void init()
    {
        freshProgramGlobals();
        shopbook::fillBook();
    }
    void cleanup() { resetToStartValues(); }

    // --- The scaling note -----------------------------------------------------------------

    void scalingNote_data()
    {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<float>("factor");
        QTest::addColumn<QString>("note");
        QTest::newRow("factor 1") << "4" << 1.0f << "";
        QTest::newRow("servings") << "4" << 1.5f << " (scaled to 6 servings)";
        QTest::newRow("halved servings") << "6" << 0.5f << " (scaled to 3 servings)";
        QTest::newRow("a number with words") << "4 people" << 2.0f << " (scaled to 8 servings)";
        QTest::newRow("no serves, doubled") << "" << 2.0f << " (doubled)";
        QTest::newRow("no serves, quartered") << "" << 0.25f << " (quartered)";
        QTest::newRow("no serves, halved") << "" << 0.5f << " (halved)";
        QTest::newRow("no serves, quadrupled") << "" << 4.0f << " (quadrupled)";
        // Other factors are named by their value, never called quadrupled.
        QTest::newRow("a range, another factor") << "4-6" << 3.0f << " (scaled by 3)";
        QTest::newRow("no serves, one and a half") << "" << 1.5f << " (scaled by 1-1/2)";
        // A serves text that is no number gives no count of servings.
        QTest::newRow("serves in words") << "about six" << 2.0f << " (doubled)";
        QTest::newRow("too few to count") << "1" << 0.25f << " (quartered)";
    }
    void scalingNote()
    {
        QFETCH(QString, serves);
        QFETCH(float, factor);
        QFETCH(QString, note);
        theRecipes->addRecipe(shopbook::recipe(QStringLiteral("Stew"), serves));
        QCOMPARE(ShoppingListText::scalingNote(QStringLiteral("Stew"), factor), note);
        QCOMPARE(ShoppingListText::scalingNote(QStringLiteral("Not here"), factor), QString());
    }

    // --- The texts ---------------------------------------------------------------------------

    // The titles of goldenList() as every text of the list writes them.
    static QString goldenHeading()
    {
        return QStringLiteral("Shopping list for recipes:\n"
                              "  Bread (scaled to 6 servings)\n"
                              "  Tart (doubled)\n"
                              "  Pancakes (scaled by 3)\n"
                              "  Syrup (doubled)\n"
                              "  Gone\n");
    }

    void clipboardText()
    {
        goldenList();
        QCOMPARE(ShoppingListText::convertShoppingListToString(),
                 goldenHeading() + QStringLiteral("\n"
                                "__........1-1/2 cups  flour, sifted\n"
                                "__..................  milk\n"
                                "__.............0 cup  sugar\n"
                                "__......... teaspoon  salt\n"
                                "__.......1 to 2 cups  milk\n"
                                "__123456789012345678  butter\n"
                                "__12345678901234567890  Chicken\n"
                                "__.................2  <ingredient deleted>, melted\n"
                                "\n"
                                "Additional items\n"
                                "__............2 cups  milk\n"
                                "__..................  bread\n"
                                "__.................0  eggs\n"
                                "__.................1  flour\n"));
    }

    // A screen reader hears each entry's amount and name: the clipboard's lines without
    // the tick line and the full stops before the amount. What an amount or a name
    // holds of its own (its digits, a name's comma) stays, and an entry without an
    // amount is its name alone.
    void readingText()
    {
        goldenList();
        QCOMPARE(ShoppingListText::readingText(),
                 goldenHeading() + QStringLiteral("\n"
                                "1-1/2 cups  flour, sifted\n"
                                "milk\n"
                                "0 cup  sugar\n"
                                "teaspoon  salt\n"
                                "1 to 2 cups  milk\n"
                                "123456789012345678  butter\n"
                                "12345678901234567890  Chicken\n"
                                "2  <ingredient deleted>, melted\n"
                                "\n"
                                "Additional items\n"
                                "2 cups  milk\n"
                                "bread\n"
                                "0  eggs\n"
                                "1  flour\n"));
    }

    void shopFileText()
    {
        goldenList();
        QCOMPARE(ShoppingListText::shoppingListFileText(),
                 QStringLiteral("The Cardovelle\n") + goldenHeading() + QStringLiteral(
                                "--------------------\n"
                                "     1-1/2 cups flour, sifted\n"
                                "              0 milk\n"
                                "          0 cup sugar\n"
                                "       teaspoon salt\n"
                                "    1 to 2 cups milk\n"
                                "123456789012345678 butter\n"
                                "12345678901234567890 Chicken\n"
                                "              2 <ingredient deleted>, melted\n"
                                "\n"
                                "Additional items\n"
                                "--------------------\n"
                                "         2 cups milk\n"
                                "                bread\n"
                                "              0 eggs\n"
                                "              1 flour\n"));
    }

    void textsOfPartLists_data()
    {
        QTest::addColumn<bool>("titles");
        QTest::addColumn<bool>("extras");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reading");
        QTest::newRow("nothing") << false << false << "" << "\nShopping List\n--------------------\n" << "";
        QTest::newRow("extras only") << false << true << "\nAdditional items\n__..................  bread\n"
                                     << "\nShopping List\n--------------------\n                bread\n"
                                     << "\nAdditional items\nbread\n";
        QTest::newRow("titles without lines")
            << true << false << "Shopping list for recipes:\n  Tart\n\n"
            << "The Cardovelle\nShopping list for recipes:\n  Tart\n--------------------\n\nAdditional items\n"
               "--------------------\n"
            << "Shopping list for recipes:\n  Tart\n\n";
        QTest::newRow("titles without lines and extras")
            << true << true << "Shopping list for recipes:\n  Tart\n\n\nAdditional items\n__..................  bread\n"
            << "The Cardovelle\nShopping list for recipes:\n  Tart\n--------------------\n\nAdditional items\n"
               "--------------------\n                bread\n"
            << "Shopping list for recipes:\n  Tart\n\n\nAdditional items\nbread\n";
    }
    void textsOfPartLists()
    {
        QFETCH(bool, titles);
        QFETCH(bool, extras);
        QFETCH(QString, clipboard);
        QFETCH(QString, file);
        QFETCH(QString, reading);
        if (titles)
            setTitles({"Tart"}, {1.0f});
        if (extras)
            setExtras({{"", "bread"}});
        QCOMPARE(ShoppingListText::convertShoppingListToString(), clipboard);
        QCOMPARE(ShoppingListText::shoppingListFileText(), file);
        QCOMPARE(ShoppingListText::readingText(), reading);
    }

    // --- The drawing -------------------------------------------------------------------------

    void emptyListDrawsNothing()
    {
        RecordingSurface g(QSizeF(552, 366), false);
        ShoppingListDrawing::PrintShoppingList(g, 12, false);
        QVERIFY(g.calls().isEmpty());
        QCOMPARE(shoppingListHeightRequired, 20);
        QCOMPARE(theShoppingListHeight, 40 - 366);

        shoppingListScrollPosn = -30;
        ShoppingListDrawing::PrintShoppingList(g, 12, false);
        QCOMPARE(shoppingListHeightRequired, -10);
        QCOMPARE(theShoppingListHeight, 40 - 366);
    }

    void layoutOnScreen()
    {
        goldenList();
        theIngredients->updateNotes(shopbook::ingredient("flour"), QStringLiteral("Sift twice.\x01Keep dry."));
        const QSizeF size(552, 366);
        RecordingSurface g(size, false);
        ShoppingListDrawing::PrintShoppingList(g, 12, false);
        // The widest amount, "12345678901234567890" (133.4 wide), needs more than a third
        // of the width (184) after the leader's start at 55: the amounts end where it
        // ends, it starting just right of the leader's start.
        const double column = 190;
        const DrawCall *widest = textAt(g, QStringLiteral("12345678901234567890"));
        QVERIFY(widest);
        QVERIFY(widest->rect.x() >= 55 && widest->rect.x() < 57);

        const QList<DrawCall> all = texts(g);
        QCOMPARE(all.first().text, QStringLiteral("Shopping list for recipes:"));
        QCOMPARE(all.first().size, 18.0);
        QVERIFY(all.first().bold && all.first().italic);
        QCOMPARE(all.first().rect.topLeft(), QPointF(0, 20));
        QCOMPARE(all.first().font, DesignFont::family(QStringLiteral("Helvetica")));

        const DrawCall *bread = textAt(g, QStringLiteral("Bread (scaled to 6 servings)"));
        QVERIFY(bread);
        QCOMPARE(bread->rect.x(), 20.0);
        QVERIFY(bread->bold && !bread->italic);
        QCOMPARE(bread->size, 12.0);
        QVERIFY(textAt(g, QStringLiteral("Gone")));

        // Names at the column and 10; amounts end at the column behind their leader; the
        // tick of each entry on its baseline.
        const DrawCall *flour = textAt(g, QStringLiteral("flour, sifted"));
        QVERIFY(flour);
        QCOMPARE(flour->rect.x(), column + 10);
        QVERIFY(!flour->bold && !flour->italic);
        const double y = flour->rect.y();
        QCOMPARE(y, double(qint64(y)));
        DrawCall amount;
        DrawCall leader;
        for (const DrawCall &c : all) {
            if (c.rect.y() == y && c.text == QStringLiteral("1-1/2 cups"))
                amount = c;
            if (c.rect.y() == y && c.text.startsWith(QStringLiteral(". ")))
                leader = c;
        }
        QCOMPARE(leader.rect.x(), 55.0);
        QVERIFY(qAbs(amount.rect.x() + widthOf(amount) - column) < 0.01);
        QVERIFY(leader.rect.x() + widthOf(leader) <= amount.rect.x() + 0.01);
        bool tick = false;
        for (const DrawCall &c : g.calls(Kind::Line))
            tick = tick || c.rect == QRectF(QPointF(20, y), QPointF(45, y));
        QVERIFY(tick);

        // The note's number raised after the name; the note itself in the notes section,
        // its lines apart.
        const DrawCall *number = nullptr;
        for (const DrawCall &c : all)
            if (c.text == QLatin1String("1") && c.rect.y() == y - 3)
                number = &c;
        QVERIFY(number);
        QVERIFY(qAbs(number->rect.x() - (column + 12 + widthOf(*flour))) < 0.01);

        // An amount of exactly "0" without a unit shows its leader alone; with a unit it
        // shows; a deleted ingredient has its marker and no note.
        const DrawCall *milk = textAt(g, QStringLiteral("milk"));
        QVERIFY(milk);
        for (const DrawCall &c : all)
            if (c.rect.y() == milk->rect.y() && c.rect.x() < column)
                QVERIFY(c.text.trimmed().remove(QLatin1Char('.')).remove(QLatin1Char(' ')).isEmpty());
        QVERIFY(std::any_of(all.begin(), all.end(), [](const DrawCall &c) { return c.text == "0 cup"; }));
        QVERIFY(textAt(g, QStringLiteral("<ingredient deleted>, melted")));

        const DrawCall *extras = textAt(g, QStringLiteral("Additional items"));
        QVERIFY(extras && extras->bold && !extras->italic && extras->size == 12.0 && extras->rect.x() == 0);
        // The extra item "flour" is the dictionary's flour: its note gets the number 2.
        const DrawCall *extraFlour = nullptr;
        for (const DrawCall &c : all)
            if (c.text == QLatin1String("flour") && c.rect.y() > extras->rect.y())
                extraFlour = &c;
        QVERIFY(extraFlour);
        QVERIFY(textAt(g, QStringLiteral("2")));

        const DrawCall *notes = textAt(g, QStringLiteral("Notes"));
        QVERIFY(notes && notes->bold);
        const DrawCall *note = textAt(g, QStringLiteral("Sift twice.\rKeep dry."));
        QVERIFY(note);
        QCOMPARE(note->rect.x(), 55.0);
        QCOMPARE(note->rect.width(), size.width() - 55);
        QCOMPARE(note->lines, (QStringList{"Sift twice.", "Keep dry."}));

        // The order: titles, lines, extras, notes.
        QVERIFY(bread->rect.y() < flour->rect.y());
        QVERIFY(flour->rect.y() < extras->rect.y());
        QVERIFY(extras->rect.y() < notes->rect.y());

        // The height report: where the drawing ended, and how far past the surface.
        QVERIFY(shoppingListHeightRequired > note->rect.y());
        QCOMPARE(theShoppingListHeight, shoppingListHeightRequired - qint64(size.height()) + 20);

        // Scrolled, everything moves up and the overflow stays.
        const qint64 overflow = theShoppingListHeight;
        const qint64 end = shoppingListHeightRequired;
        shoppingListScrollPosn = -100;
        RecordingSurface scrolled(size, false);
        ShoppingListDrawing::PrintShoppingList(scrolled, 12, false);
        QCOMPARE(scrolled.findText(QStringLiteral("Notes"))->rect.y(), notes->rect.y() - 100);
        QCOMPARE(theShoppingListHeight, overflow);
        QCOMPARE(shoppingListHeightRequired, end - 100);
    }

    // Every leader starts just right of the tick, at x 55, however wide the amount behind
    // it: the leaders of all lines begin in one column and their dots stand in columns.
    // Each stops short of its amount, which ends at the column; an amount too wide for a
    // leader has none, and a line without an amount is all leader.
    void leadersStartInOneColumn()
    {
        goldenList();
        RecordingSurface g(QSizeF(552, 366), false);
        ShoppingListDrawing::PrintShoppingList(g, 12, false);
        const double column = 190; // where the widest amount ends
        const QString dot = QStringLiteral(". ");
        RecordingSurface measure;
        measure.setTextFont(DesignFont::family(QStringLiteral("Helvetica")));
        measure.setTextSize(12);
        const double step = measure.stringWidth(dot);
        QVERIFY(step > 0);

        int leaders = 0;
        int amountsWithout = 0;
        // Held here: the leader and the amount found point into this list.
        const QList<DrawCall> texts = g.calls(Kind::Text);
        for (const DrawCall &tick : g.calls(Kind::Line)) {
            if (tick.rect.left() != 20 || tick.rect.right() != 45)
                continue;
            const double y = tick.rect.top();
            const DrawCall *leader = nullptr;
            const DrawCall *amount = nullptr;
            for (const DrawCall &c : texts) {
                if (c.rect.y() != y || c.rect.x() >= column)
                    continue;
                if (!c.text.isEmpty() && c.text == dot.repeated(c.text.size() / 2))
                    leader = &c;
                else
                    amount = &c;
            }
            if (leader) {
                ++leaders;
                QCOMPARE(leader->rect.x(), 55.0);
                const double end = amount ? amount->rect.x() : column;
                QVERIFY2(leader->rect.x() + widthOf(*leader) <= end + 0.01, qPrintable(leader->text));
                QVERIFY2(leader->rect.x() + widthOf(*leader) > end - step - 0.01, qPrintable(leader->text));
            } else {
                QVERIFY(amount);
                QVERIFY(widthOf(*amount) > column - 55 - step);
                ++amountsWithout;
            }
            if (amount)
                QVERIFY(qAbs(amount->rect.x() + widthOf(*amount) - column) < 0.01);
        }
        QVERIFY(leaders > 0);
        QVERIFY(amountsWithout > 0);
    }

    void extrasAloneUnderTheirOwnHeading()
    {
        setExtras({{"2", "bread"}});
        shoppingListIngredients = {line(shopbook::ingredient("milk"), "1", -1)};
        RecordingSurface g(QSizeF(552, 366), false);
        ShoppingListDrawing::PrintShoppingList(g, 12, false);
        const QList<DrawCall> all = texts(g);
        QCOMPARE(all.first().text, QStringLiteral("Shopping list"));
        QCOMPARE(all.first().rect.topLeft(), QPointF(0, 20));
        QVERIFY(all.first().bold && all.first().italic && all.first().size == 18.0);
        // Lines are drawn only under recipe titles.
        QVERIFY(!textAt(g, QStringLiteral("milk")));
        QVERIFY(textAt(g, QStringLiteral("bread")));
    }

    void narrowSurfacesHaveNoLeader()
    {
        setTitles({"Tart"}, {1.0f});
        shoppingListIngredients = {line(shopbook::ingredient("milk"), "2", shopbook::unit("cup"))};
        RecordingSurface g(QSizeF(150, 366), false);
        ShoppingListDrawing::PrintShoppingList(g, 12, false);
        const DrawCall *amount = textAt(g, QStringLiteral("2 cups"));
        QVERIFY(amount);
        // A third of the width leaves no room after the tick: the amount goes on right
        // of it, whole, and the name after it.
        QVERIFY(amount->rect.x() >= 55);
        const DrawCall *name = textAt(g, QStringLiteral("milk"));
        QVERIFY(name);
        QVERIFY(qAbs(amount->rect.x() + widthOf(*amount) + 10 - name->rect.x()) < 1.01);
        for (const DrawCall &c : texts(g))
            QVERIFY2(!c.text.startsWith(QLatin1Char('.')), qPrintable(c.text));
    }

    // Printed: a page ends before a line's letters would pass its bottom and the next one goes
    // on at 40; every note stands whole on one page, and no empty page follows the last.
    void printedPages()
    {
        QStringList titles;
        for (int i = 0; i < 30; ++i)
            titles << QStringLiteral("Recipe %1").arg(i);
        setTitles(titles, QList<float>(30, 1.0f));
        for (int i = 0; i < 40; ++i)
            shoppingListIngredients.push_back(line(shopbook::ingredient("sugar"), QString::number(i + 1), -1));
        QStringList noteLines;
        for (int i = 0; i < 6; ++i)
            noteLines << QStringLiteral("Line %1 of the note.").arg(i);
        theIngredients->updateNotes(shopbook::ingredient("sugar"), noteLines.join(QChar(1)));

        RecordingSurface g(QSizeF(540, 300), true);
        ShoppingListDrawing::PrintShoppingList(g, 12, true);
        QVERIFY(g.pageCount() > 3);
        QVERIFY(g.calls().last().kind != Kind::NewPage);
        RecordingSurface m;
        m.setTextFont(DesignFont::family(QStringLiteral("Helvetica")));
        m.setTextSize(12);
        const double lineHeight = m.textHeight();
        // Letters reach below their baseline: the last line's must stay on the page too.
        const double descent = m.textDescent();
        int page = -1;
        for (const DrawCall &c : g.calls()) {
            if (c.kind == Kind::NewPage)
                continue;
            const double y = c.kind == Kind::Text ? c.rect.y() : c.rect.top();
            if (c.page != page) {
                // The first baseline or rule of a new page is at 40.
                if (page >= 0)
                    QCOMPARE(y, 40.0);
                page = c.page;
            }
            if (c.kind == Kind::Text && c.text != QLatin1String("Shopping list for recipes:"))
                QVERIFY2(y + (c.lines.size() - 1) * lineHeight + descent <= 300, qPrintable(c.text));
        }
        // The heading, the titles, each line's leader, amount, name and note number, the
        // notes' heading, and each note's number and text.
        QCOMPARE(g.calls(Kind::Text).count() , 1 + 30 + 40 * 4 + 1 + 40 * 2);
    }

    // Printed to a PDF at every printer size and read back as a reader's program reads
    // it: every word of the list is there once (nothing runs off the sheet, no line is
    // drawn twice, no word is cut at a line's end), every word lies inside the page
    // setup's margins, the amounts stand clear of the check line and end at the amounts'
    // column, and the names keep to theirs.
    void paperHoldsEveryWord_data() { PrintedWords::addPaperRows(); }
    void paperHoldsEveryWord()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        longList();
        PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("list-%1.pdf").arg(pointSize),
            [pointSize](DrawingSurface &g) { ShoppingListDrawing::PrintShoppingList(g, pointSize, true); });
        const QRectF area = sheet.area;
        QList<PrintedWords::Word> &words = sheet.words;
        // Every word inside the margins, and none printed over another; a note's number,
        // raised 3 after a name's last line, may reach into the room below the letters of
        // the line above.
        const QString faults = PrintedWords::sheetFaults(words, area, 3.5);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY(words.last().page > 0);

        // The leaders' dots are no words of the list.
        words = PrintedWords::withoutLeaders(words);
        const QString differences = PrintedWords::differences(words, longListTexts());
        QVERIFY2(differences.isEmpty(), qPrintable(differences));

        // The amounts end at one column, clear of the check line (x 20 to 45), no nearer
        // than a third of the page and no further than two thirds; the names start 10
        // right of that column.
        const QStringList nameWords = {"olive", "parsley", "Worcestershire", "Supercalifragilisticexpialidocious",
                                       "stems", "discarded", "thumbnail", "Buttermilk", "pepper", "washing"};
        double names = area.right();
        for (const PrintedWords::Word &w : std::as_const(words))
            if (nameWords.contains(w.text))
                names = std::min(names, w.box.left());
        const double column = names - 10;
        QVERIFY2(column >= area.left() + double(qint64(area.width() / 3)) - 0.5, qPrintable(QString::number(column)));
        QVERIFY2(column <= area.left() + 2 * area.width() / 3 + 0.5, qPrintable(QString::number(column)));
        for (const PrintedWords::Word &w : std::as_const(words)) {
            if (w.box.top() < area.top() + 40 && w.page == 0)
                continue; // the heading
            if (amountWords.contains(w.text)) {
                QVERIFY2(w.box.left() >= area.left() + 45 && w.box.right() <= column + 0.5,
                         qPrintable(QStringLiteral("%1 at %2-%3").arg(w.text).arg(w.box.left()).arg(w.box.right())));
            }
        }
        for (const PrintedWords::Word &w : std::as_const(words))
            if (nameWords.contains(w.text))
                QVERIFY2(w.box.left() >= column + 9.5, qPrintable(w.text));
    }

    // Printed at every printer size on A4 and Letter and read back: each amount stands
    // whole with its unit on its entry's first line ("1 000 000 grams", "250 / 500
    // grams", "1 cup/240 milliliters"), the amounts end at one column, the names start
    // right of it and wrap in the rest of the page with no word cut.
    void amountsStayWholeWithTheirUnits_data() { PrintedWords::addPaperRows(); }
    void amountsStayWholeWithTheirUnits()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        wideAmountsList();
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("amounts-%1.pdf").arg(pointSize),
            [pointSize](DrawingSurface &g) { ShoppingListDrawing::PrintShoppingList(g, pointSize, true); });
        const QString faults = PrintedWords::sheetFaults(sheet.words, sheet.area, 3.5);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const QList<PrintedWords::Word> words = PrintedWords::withoutLeaders(sheet.words);

        // Where the names start: the first word of the first name.
        double nameX = 0;
        for (const PrintedWords::Word &w : words)
            if (w.text == QLatin1String("vitamin"))
                nameX = w.box.left();
        QVERIFY(nameX > 0);
        // The printed lines by page and baseline; of those where a name stands, the words
        // left of the names: what each entry shows as its amount on the line.
        QMap<QPair<int, int>, QList<PrintedWords::Word>> lines;
        for (const PrintedWords::Word &w : words)
            lines[{w.page, qRound(w.box.bottom())}] << w;
        QStringList shown;
        double amountsEnd = 0;
        for (QList<PrintedWords::Word> parts : std::as_const(lines)) {
            if (std::none_of(parts.begin(), parts.end(), [&](const auto &w) { return qAbs(w.box.left() - nameX) < 0.5; }))
                continue;
            std::sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) { return a.box.left() < b.box.left(); });
            QStringList text;
            for (const PrintedWords::Word &w : std::as_const(parts)) {
                // Every word of the line stands either left of the names or in their column.
                QVERIFY2(w.box.right() < nameX - 5 || w.box.left() >= nameX - 0.5, qPrintable(w.text));
                if (w.box.right() < nameX - 5) {
                    text << w.text;
                    amountsEnd = std::max(amountsEnd, w.box.right());
                }
            }
            if (!text.isEmpty())
                shown << text.join(QLatin1Char(' '));
        }
        QStringList amounts = amountTexts();
        std::sort(amounts.begin(), amounts.end());
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, amounts);

        // A third of the page where the amounts fit there, and the names 10 right of them.
        const double third = sheet.area.left() + double(qint64(sheet.area.width() / 3));
        if (pointSize <= 8)
            QVERIFY2(amountsEnd <= third + 0.5, qPrintable(QString::number(amountsEnd - third)));
        QVERIFY(amountsEnd <= sheet.area.left() + 2 * sheet.area.width() / 3);
        QVERIFY2(nameX >= amountsEnd + 9.5, qPrintable(QString::number(nameX - amountsEnd)));

        // The names' words whole, their lines starting where the names start.
        QStringList texts = {QStringLiteral("Shopping list for recipes:"), QStringLiteral("Additional items")};
        texts += ShoppingListText::titles();
        texts += amountTexts();
        for (const auto &l : std::as_const(shoppingListIngredients))
            texts << ShoppingListText::lineName(*l);
        texts << ShoppingListExtras::stored().constFirst().item;
        QCOMPARE(PrintedWords::differences(words, texts), QString());
    }

    // Amounts of 39 to 42 characters beside a name of a 30-letter or a 45-letter word,
    // printed on A5, A4 and Letter from the smallest printer size to the largest and read
    // back: each amount's lines, in order, are the amount; a line goes on only between
    // the amount's parts (after "or", "plus") where each part fits the column, and never
    // inside a number or a word; every word of the names is whole, beside its amount
    // where the names' column holds it, else under it: from the leader's start where the
    // line holds it there, else from the page's left edge. A word is cut only where it is
    // wider than the whole line.
    void longAmountsBreakOnlyBetweenTheirParts_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("longWord");
        const std::pair<const char *, QString> longWords[] = {
            {"30 letters", QStringLiteral("Supercalifragilisticexpialidoc")},
            {"45 letters", QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosis")}};
        for (const auto &[letters, word] : longWords)
            for (const int size : {8, 12, 14, 16, 18})
                for (const auto &[name, paper] : {std::pair{"A5", QPageSize::A5}, std::pair{"A4", QPageSize::A4},
                                                   std::pair{"Letter", QPageSize::Letter}})
                    QTest::addRow("%s at %d, %s", name, size, letters) << size << int(paper) << word;
    }
    void longAmountsBreakOnlyBetweenTheirParts()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        QFETCH(QString, longWord);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        longAmountsList(longWord);
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("long-amounts-%1.pdf").arg(pointSize),
            [pointSize](DrawingSurface &g) { ShoppingListDrawing::PrintShoppingList(g, pointSize, true); });
        const QString faults = PrintedWords::sheetFaults(sheet.words, sheet.area, 3.5);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const QList<PrintedWords::Word> words = PrintedWords::withoutLeaders(sheet.words);

        // The names start where "flour" does; the words left of there are the amounts.
        double nameX = 0;
        for (const PrintedWords::Word &w : words)
            if (w.text == QLatin1String("flour") && (nameX == 0 || w.box.left() < nameX))
                nameX = w.box.left();
        QVERIFY(nameX > 0);
        // The headings and titles start left of the check lines; the entries' lines do not.
        QMap<QPair<int, int>, QList<PrintedWords::Word>> rows;
        for (const PrintedWords::Word &w : words)
            rows[{w.page, qRound(w.box.bottom())}] << w;
        QStringList shown;
        for (QList<PrintedWords::Word> row : std::as_const(rows)) {
            if (std::any_of(row.begin(), row.end(), [&](const auto &w) { return w.box.left() < sheet.area.left() + 45; }))
                continue;
            row.removeIf([&](const auto &w) { return w.box.right() >= nameX - 5; });
            if (row.isEmpty())
                continue;
            std::sort(row.begin(), row.end(), [](const auto &a, const auto &b) { return a.box.left() < b.box.left(); });
            // An amount's lines end at the column; a name gone on under its amount does not.
            if (std::abs(row.constLast().box.right() - (nameX - 10)) > 1.5)
                continue;
            QStringList text;
            for (const PrintedWords::Word &w : std::as_const(row))
                text << w.text;
            shown << text.join(QLatin1Char(' '));
        }

        RecordingSurface measure;
        measure.setTextFont(DesignFont::family(QStringLiteral("Helvetica")));
        measure.setTextSize(pointSize);
        const double room = nameX - 10 - (sheet.area.left() + ShoppingListDrawing::leaderStart);
        qsizetype at = 0;
        for (const QString &amount : amountTexts()) {
            // Where a line may go on: between the parts where each fits the column, else
            // between what no line parts (a number with its unit, a join inside a range,
            // a word).
            const QStringList parts = ShoppingListDrawing::amountParts(amount);
            const bool partsFit = std::all_of(parts.begin(), parts.end(),
                                              [&](const QString &part) { return measure.stringWidth(part) <= room; });
            QStringList pieces = partsFit ? parts : ShoppingListDrawing::amountPieces(amount);
            QString lines;
            while (lines.size() < amount.size() && at < shown.size()) {
                const QString next = shown.at(at++);
                // The line is whole pieces, in order.
                QString made;
                while (!pieces.isEmpty() && made.size() < next.size())
                    made += (made.isEmpty() ? QString() : QStringLiteral(" ")) + pieces.takeFirst();
                QVERIFY2(made == next, qPrintable(QStringLiteral("\"%1\" shown as a line \"%2\"").arg(amount, next)));
                lines += (lines.isEmpty() ? QString() : QStringLiteral(" ")) + next;
            }
            QCOMPARE(lines, amount);
        }
        QCOMPARE(at, shown.size());

        // Every word once and whole where the whole line holds it.
        QStringList texts = {QStringLiteral("Shopping list for recipes:"), QStringLiteral("Additional items")};
        texts += ShoppingListText::titles();
        texts += amountTexts();
        for (const auto &l : std::as_const(shoppingListIngredients))
            texts << ShoppingListText::lineName(*l);
        texts << ShoppingListExtras::stored().constFirst().item;
        const double wordWidth = measure.stringWidth(longWord);
        if (wordWidth > sheet.area.width()) {
            // Wider than the page: the one word that may be cut, and only it; every letter
            // of it is there.
            QCOMPARE(PrintedWords::letterDifferences(words, texts), QString());
            for (QString &text : texts)
                text.replace(longWord, QString());
            const QStringList otherWords = texts.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QList<PrintedWords::Word> others;
            QString cut;
            for (const PrintedWords::Word &w : words) {
                if (longWord.contains(w.text) && !otherWords.contains(w.text))
                    cut += w.text;
                else
                    others << w;
            }
            QCOMPARE(cut, longWord);
            QCOMPARE(PrintedWords::differences(others, texts), QString());
            // Cut where the whole line holds the most of it: its first part from the
            // page's left edge, under its amount.
            const auto firstPart = std::find_if(words.begin(), words.end(), [&](const PrintedWords::Word &w) {
                return w.text.size() > 1 && longWord.startsWith(w.text);
            });
            QVERIFY(firstPart != words.end());
            QVERIFY2(std::abs(firstPart->box.left() - sheet.area.left()) < 0.5, qPrintable(firstPart->text));
            qInfo("\"%s\" is %.1f points wide on a line of %.1f: cut", qPrintable(longWord), wordWidth,
                  sheet.area.width());
            return;
        }
        QCOMPARE(PrintedWords::differences(words, texts), QString());
        // The long word stands beside its amount where the names' column holds it, else
        // on a line of its own under the amount: from the leader's start where it fits
        // there, else from the page's left edge.
        const auto wordAt = std::find_if(words.begin(), words.end(),
                                         [&](const PrintedWords::Word &w) { return w.text == longWord; });
        QVERIFY(wordAt != words.end());
        const bool beside = wordWidth <= sheet.area.right() - nameX;
        const bool fromLeader = wordWidth <= sheet.area.width() - ShoppingListDrawing::leaderStart;
        const double wordX = beside ? nameX
            : fromLeader            ? sheet.area.left() + double(ShoppingListDrawing::leaderStart)
                                    : sheet.area.left();
        QVERIFY2(std::abs(wordAt->box.left() - wordX) < 0.5,
                 qPrintable(QStringLiteral("the long word (%1 wide on a line of %2) starts at %3, not %4")
                                .arg(wordWidth)
                                .arg(sheet.area.width())
                                .arg(wordAt->box.left())
                                .arg(wordX)));
        const auto firstAmountWord = std::find_if(words.begin(), words.end(), [](const PrintedWords::Word &w) {
            return w.text == QLatin1String("000") || w.text == QLatin1String("1");
        });
        QVERIFY(firstAmountWord != words.end());
        QCOMPARE(wordAt->box.bottom() > firstAmountWord->box.bottom() + 1, !beside);
    }

    // A line's parts keep their order and their place in either direction, on screen and
    // on paper: a Hebrew name starts where every name does, 10 right of the amounts'
    // column, and its ", sifted" follows it, wrapped or not, in the list and in the extras.
    void hebrewNamesKeepTheirPlace_data()
    {
        QTest::addColumn<bool>("toPrinter");
        QTest::newRow("screen") << false;
        QTest::newRow("paper") << true;
    }
    void hebrewNamesKeepTheirPlace()
    {
        QFETCH(bool, toPrinter);
        hebrewList();
        RecordingSurface g(QSizeF(540, 700), toPrinter);
        ShoppingListDrawing::PrintShoppingList(g, 12, toPrinter);
        const DrawCall *flour = textAt(g, QStringLiteral("flour, sifted"));
        QVERIFY(flour);
        const double nameX = flour->lineStarts.first();
        QStringList found;
        for (const DrawCall &call : texts(g)) {
            if (!call.text.contains(QChar(0x05de)))
                continue;
            for (qsizetype i = 0; i < call.lines.size(); ++i) {
                found << call.lines.at(i);
                QVERIFY2(!call.rightToLeft.at(i), qPrintable(call.lines.at(i)));
                QCOMPARE(call.lineStarts.at(i), nameX);
            }
        }
        // Every name drawn whole, the long one over more than one line.
        QStringList names;
        for (const auto &l : std::as_const(shoppingListIngredients))
            if (l->getName() != shopbook::ingredient("flour"))
                names << ShoppingListText::lineName(*l);
        names << ShoppingListExtras::stored().constFirst().item;
        QVERIFY(found.size() > names.size());
        QCOMPARE(found.join(QLatin1Char(' ')).remove(QChar(0x200E)), names.join(QLatin1Char(' ')));
    }

    // The same printed to a PDF and read back: the Hebrew name's word stands at the names'
    // column, its preparation after it, and the wrapped name's lines all start there.
    void hebrewNamesKeepTheirPlaceOnPaper()
    {
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        hebrewList();
        const PrintedWords::Sheet sheet =
            PrintedWords::printAndRead(QPageSize::A4, QStringLiteral("hebrew-list.pdf"), [](DrawingSurface &g) {
                ShoppingListDrawing::PrintShoppingList(g, 12, true);
            });
        const QRectF area = sheet.area;
        const QList<PrintedWords::Word> &words = sheet.words;
        QVERIFY(!words.isEmpty());
        // The words of each printed line right of the amounts' column, by their baseline.
        const double nameX = area.left() + double(qint64(area.width() / 3)) + 10;
        QMap<int, QList<PrintedWords::Word>> rows;
        for (const PrintedWords::Word &w : words)
            if (w.box.left() >= nameX - 0.5)
                rows[qRound(w.box.bottom())].append(w);
        int hebrewRows = 0;
        for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
            QList<PrintedWords::Word> parts = row.value();
            std::sort(parts.begin(), parts.end(),
                      [](const PrintedWords::Word &a, const PrintedWords::Word &b) { return a.box.left() < b.box.left(); });
            QStringList seen;
            for (const PrintedWords::Word &w : std::as_const(parts))
                seen << QStringLiteral("%1@%2").arg(w.text).arg(w.box.left());
            const QString shown = seen.join(QLatin1Char(' '));
            // Every name starts at the names' column, and none with its preparation.
            QVERIFY2(qAbs(parts.constFirst().box.left() - nameX) < 0.5, qPrintable(shown));
            QVERIFY2(parts.constFirst().text != QLatin1String("sifted"), qPrintable(shown));
            QVERIFY2(parts.constFirst().text != QLatin1String(","), qPrintable(shown));
            if (parts.constFirst().text.at(0).script() == QChar::Script_Hebrew)
                ++hebrewRows;
            // What stands before the comma is the name's end, in either script of the
            // preparation (the reader gives Hebrew back letter by letter, left to right).
            QString before;
            bool comma = false;
            for (const PrintedWords::Word &w : std::as_const(parts)) {
                comma = w.text == QLatin1String(",");
                if (comma)
                    break;
                before += w.text;
            }
            if (!comma || before.isEmpty() || before.at(0).script() != QChar::Script_Hebrew)
                continue;
            std::reverse(before.begin(), before.end());
            before.remove(QChar(0x200E));
            const bool nameEnd = QString(kFlourHe).endsWith(before) || QString(kLongHe).remove(QLatin1Char(' ')).endsWith(before);
            QVERIFY2(nameEnd, qPrintable(shown));
        }
        QCOMPARE(hebrewRows, 5); // two short names, the long one's two lines, the extra item
    }

    // A note taller than a page goes on over the next pages line by line, every line
    // once and above the page's foot; a long name goes on at the next page the same way.
    void aNoteTallerThanAPageGoesOnLineByLine()
    {
        setTitles({"Tart"}, {1.0f});
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("Sugar note line %1.").arg(i);
        theIngredients->updateNotes(shopbook::ingredient("sugar"), lines.join(QChar(1)));
        shoppingListIngredients = {line(shopbook::ingredient("sugar"), "1", -1)};
        RecordingSurface g(QSizeF(540, 300), true);
        ShoppingListDrawing::PrintShoppingList(g, 12, true);
        QVERIFY(g.pageCount() >= 3);
        QStringList drawn;
        for (const DrawCall &c : g.calls(Kind::Text)) {
            for (qsizetype i = 0; i < c.lines.size(); ++i) {
                if (c.lines.at(i).startsWith(QLatin1String("Sugar note")))
                    drawn << c.lines.at(i);
                g.setTextSize(c.size);
                g.setBold(c.bold);
                g.setItalic(c.italic);
                QVERIFY2(g.lineFitsAbove(c.rect.y() + double(i) * g.textHeight(), 300), qPrintable(c.lines.at(i)));
            }
        }
        QCOMPARE(drawn, lines);
    }

    // Wherever the foot of a page falls, a heading goes to a page only with its rule
    // and its first entry ("Additional items" with its first item, "Notes" with its
    // first note), and a title or an entry of more than one line goes to a page whole.
    void headingsAndEntriesKeepTogether_data()
    {
        QTest::addColumn<int>("pointSize");
        for (int size : {8, 12, 18})
            QTest::addRow("%d", size) << size;
    }
    void headingsAndEntriesKeepTogether()
    {
        QFETCH(int, pointSize);
        longList();
        // Titles enough to run over the first page.
        QStringList many = ShoppingListText::titles();
        for (int i = 5; i <= 12; ++i)
            many << QStringLiteral("The Whole Family's Favourite Sunday Roast Number %1 with Every Trimming and a "
                                   "Gravy of Its Own").arg(i);
        setTitles(many, QList<float>(many.size(), 1.0f));
        const QStringList titles = ShoppingListText::titles();
        const auto isTick = [](const DrawCall &c) {
            return c.kind == Kind::Line && c.rect.left() == 20 && c.rect.right() == 45;
        };
        const auto isRule = [](const DrawCall &c) { return c.kind == Kind::Line && c.rect.left() == 0; };
        int headingsAtAFoot = 0;
        for (int pageHeight = 250; pageHeight < 450; ++pageHeight) {
            RecordingSurface g(QSizeF(540, pageHeight), true);
            ShoppingListDrawing::PrintShoppingList(g, pointSize, true);
            const QList<DrawCall> &calls = g.calls();
            const QString where = QStringLiteral("page height %1: ").arg(pageHeight);
            for (qsizetype i = 0; i < calls.size(); ++i) {
                const DrawCall &c = calls.at(i);
                if (c.kind == Kind::Text && (c.text == QLatin1String("Additional items") || c.text == QLatin1String("Notes"))) {
                    // The rule under it, and what stands under the rule: the first item's
                    // tick, amount and name, or the first note's number and text.
                    qsizetype j = i + 1;
                    while (j < calls.size() && !isRule(calls.at(j)))
                        ++j;
                    QVERIFY2(j + 2 < calls.size(), qPrintable(where + c.text));
                    for (qsizetype k = i; k <= j + 2; ++k)
                        QVERIFY2(calls.at(k).page == c.page, qPrintable(where + c.text + " apart from what follows it"));
                    headingsAtAFoot += c.page > 0 && calls.at(i - 1).page < c.page ? 1 : 0;
                }
                if (c.kind == Kind::Text && c.text.startsWith(QLatin1String("The Whole Family")))
                    QVERIFY2(titles.contains(c.text), qPrintable(where + "a title parted: " + c.text));
                if (isTick(c)) {
                    // Everything an entry draws, up to the next entry or heading, on its page.
                    for (qsizetype k = i + 1; k < calls.size() && !isTick(calls.at(k)) && !isRule(calls.at(k))
                         && calls.at(k).text != QLatin1String("Notes") && calls.at(k).text != QLatin1String("Additional items");
                         ++k)
                        QVERIFY2(calls.at(k).page == c.page, qPrintable(where + "an entry parted at " + calls.at(k).text));
                }
            }
        }
        // The page heights tried put some heading at the top of a page.
        QVERIFY(headingsAtAFoot > 0);
    }

    // A note that does not fit under the last one goes to the next page whole.
    void aNoteAtThePageBottomMovesOn()
    {
        setTitles({"Tart"}, {1.0f});
        theIngredients->updateNotes(shopbook::ingredient("flour"), QStringLiteral("One line."));
        QStringList lines;
        for (int i = 0; i < 8; ++i)
            lines << QStringLiteral("Sugar note line %1.").arg(i);
        theIngredients->updateNotes(shopbook::ingredient("sugar"), lines.join(QChar(1)));
        shoppingListIngredients = {line(shopbook::ingredient("flour"), "1", -1),
                                   line(shopbook::ingredient("sugar"), "1", -1)};

        // Find a page height at which the long note would have crossed the bottom.
        RecordingSurface tall(QSizeF(540, 2000), true);
        ShoppingListDrawing::PrintShoppingList(tall, 12, true);
        const DrawCall *longNote = tall.findText(lines.join(QChar(13)));
        QVERIFY(longNote);
        const double height = longNote->rect.y() + 40;
        RecordingSurface g(QSizeF(540, height), true);
        ShoppingListDrawing::PrintShoppingList(g, 12, true);
        const DrawCall *moved = g.findText(lines.join(QChar(13)));
        QVERIFY(moved);
        QCOMPARE(moved->page, 1);
        QCOMPARE(moved->rect.y(), 40.0);
        QCOMPARE(g.pageCount(), 2);
        // Its number goes with it.
        const QList<DrawCall> onPage = g.calls(Kind::Text);
        QVERIFY(std::any_of(onPage.begin(), onPage.end(),
                            [](const DrawCall &c) { return c.page == 1 && c.text == QLatin1String("2"); }));
    }
};

CV_APP_TEST_MAIN(tst_shoppinglistoutput)
#include "tst_shoppinglistoutput.moc"
