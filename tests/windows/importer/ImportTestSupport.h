#pragma once

// What the import assistant's tests share: the fixture pages and files, and selecting a
// piece of the text area as the user would.

#include "TestSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

// The bytes of a file under tests/fixtures/importer.
inline QByteArray importFixture(const QString &name)
{
    QFile file(fixturePath(QStringLiteral("importer/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qWarning("cannot open fixture %s", qPrintable(name));
    return file.readAll();
}

// Selects the first occurrence of `piece` in the text area.
inline bool selectPiece(QPlainTextEdit *text, const QString &piece)
{
    const int at = int(text->toPlainText().indexOf(piece));
    if (at < 0)
        return false;
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + int(piece.size()), QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    return true;
}

// Recipe pages written as sites write them today (tests/fixtures/importer/pages): the
// pieces of a line each in an element on a source line of its own or side by side, names
// that are links, the boxes and bullets drawn before lines, scripts and share buttons
// that hold the word "redirect", table rows and list items whose cells hold divisions
// and paragraphs, rows of flex boxes, line breaks and nested lists, a print copy of the
// list kept hidden, pages in the charsets of their languages (named by a <meta>, by the
// HTTP header, by a byte-order mark). Every ingredient line of each must stand whole on
// a line of the text the cook is given, and what a browser does not show must not be
// there. `ingredients` are written "line|amount|name": that line of the text, sent
// through Ingredients, gives a recipe line of that amount and that name.
struct SitePage {
    QString fixture;
    QStringList lines;
    QStringList absent;
    QString contentType = QStringLiteral("text/html");
    QStringList ingredients = {};
};

inline QList<SitePage> sitePages()
{
    return {
        {QStringLiteral("recipe-card.html"),
         {"2 tablespoons ghee", "1 large onion , diced", "4 cloves garlic minced", "1½ pounds boneless chicken thighs",
          "1 can (14 ounce) coconut milk",
          "This weeknight curry comes together in one pan. The ghee gives it a rich, nutty base, and the onion and "
          "garlic melt into the sauce."},
         {"redirect", "@context", "dataLayer", "Facebook\n", "▢"}},
        {QStringLiteral("hefezopf.html"),
         {"500 g Mehl (Type 550)", "0,5 Päckchen Trockenhefe", "250 ml Milch, lauwarm", "1 Prise Salz",
          "Kalorien 215 kcal", "Eiweiß 6 g", "Die Hefe in der Milch auflösen.",
          "Mit dem Mehl zu einem glatten Teig kneten", "und eine Stunde gehen lassen."},
         {"redirect", "JavaScript", "•"}},
        {QStringLiteral("toltott-kaposzta.html"),
         {"150 g füstölt szalonna (pancetta vagy bacon…)", "1 kg savanyú káposzta", "2 ek pirospaprika",
          "1 dl tejföl", "A káposztát átmossuk.", "A szalonnát felkockázzuk."},
         {}},
        {QStringLiteral("linked-names.html"),
         {"200 ml milk", "3 eggs", "105 g plain flour", "½ tsp salt", "butter, for the pan", "maple syrup",
          "fresh berries", "1 pinch sugar"},
         {"☐", "✓", "♥", "color: inherit"}},
        // Table rows whose cells hold divisions, the note of a name in a division of its own.
        {QStringLiteral("kartoffelsalat.html"),
         {"Zutaten", "1 kg Kartoffeln, festkochende", "2 Gewürzgurke(n)", "125 ml Gemüsebrühe, heiß",
          "3 EL Weißweinessig", "1 Zwiebel(n) fein gewürfelt", "Zubereitung",
          "Die Kartoffeln kochen, pellen und in Scheiben schneiden.",
          "Mit der heißen Brühe und dem Essig übergießen und ziehen lassen."},
         {"redirect", "__STATE__"},
         QStringLiteral("text/html"),
         {"2 Gewürzgurke(n)|2|Gewürzgurke", "3 EL Weißweinessig|3|Weißweinessig"}},
        // List items of paragraphs and divisions, rows of flex boxes, a hidden print copy.
        {QStringLiteral("chocolate-chip-cookies.html"),
         {"Ingredients", "3/4 c. all-purpose flour", "1 tsp. baking soda", "1 c. packed brown sugar",
          "85g unsalted butter melted", "2 large eggs", "1/2 tsp. kosher salt", "2 c. semisweet chocolate chips",
          "Step 1 Preheat oven to 350°F. Whisk the flour and baking soda together.",
          "Step 2 Beat the butter and sugar until fluffy, then add the eggs."},
         {"85g unsalted butter, melted", "shopping list", "Ingredients\nIngredients"},
         QStringLiteral("text/html"),
         {"3/4 c. all-purpose flour|3/4|all-purpose flour", "1 tsp. baking soda|1|baking soda",
          "2 large eggs|2|eggs", "1/2 tsp. kosher salt|1/2|kosher salt"}},
        // A print copy of the list hidden by the page's own <style>, elements hidden by a
        // class or by their visibility, a menu shown only below a desktop's width, the
        // site's address added for paper; and the recipe's steps in an element named for
        // print only that the page shows, its buttons left off paper.
        {QStringLiteral("print-copy.html"),
         {"Ingredients", "1 cup (5 ounces) yellow cornmeal", "2 teaspoons baking powder", "2 large eggs",
          "4 tablespoons unsalted butter, melted", "Recipes Reviews", "Instructions",
          "Whisk the cornmeal, flour, baking powder and salt together.", "Print Rate this recipe"},
         {"jalapeño", "cornmeal 1 cup", "Sign in", "Loading", "Mobile menu", "Find this recipe online"},
         QStringLiteral("text/html"),
         {"1 cup (5 ounces) yellow cornmeal|1|yellow cornmeal", "2 large eggs|2|eggs"}},
        // Labels laid out as flex boxes, one an ingredient each.
        {QStringLiteral("ingredient-labels.html"),
         {"Ingrediënten", "250 gram bloem", "2 eieren", "500 ml melk", "snufje zout", "boter, om in te bakken",
          "Personen (aanpasbaar)", "Meng de bloem met het zout en maak een kuiltje in het midden."},
         {"bloem 2", "eieren 500", "melk snufje"},
         QStringLiteral("text/html"),
         {"250 gram bloem|250|bloem", "500 ml melk|500|melk"}},
        // A table cell of paragraphs and one of divisions, each an ingredient; a list item
        // of a heading and its lines; a flex row of two columns of paragraphs; and beside
        // them the rows that are one line: an amount and a name in cells or divisions of
        // their own, a nutrient with its figures.
        {QStringLiteral("blocks-in-rows.html"),
         {"Ingredients", "250 g flour", "2 eggs", "500 ml milk", "1 pinch salt", "30 g butter, melted", "Filling",
          "200 g ricotta", "2 tbsp honey", "1 tsp vanilla extract", "Topping", "100 g blueberries",
          "icing sugar, to dust", "3 tbsp maple syrup", "Fat 12 g 18%", "1 lemon, zested", "50 g sugar",
          "100 ml cream", "fresh mint"},
         {"Ingredients 250", "flour 2 eggs", "Filling 200", "Topping 100", "zested 50", "sugar 100"},
         QStringLiteral("text/html"),
         {"500 ml milk|500|milk", "3 tbsp maple syrup|3|maple syrup"}},
        // The pieces of a line side by side with nothing between them but markup.
        {QStringLiteral("salata-od-slanutka.html"),
         {"Sastojci", "0,5 ljubičastog luka", "150 g kuhanog slanutka", "200 g cherry rajčica",
          "2 žlice maslinova ulja (ekstra djevičansko)", "1 limun",
          "Luk narezati na tanke polumjesece, a rajčice prepoloviti.",
          "Sve pomiješati s ocijeđenim slanutkom i začiniti."},
         {"5ljub", "gkuh", "gcherry"},
         QStringLiteral("text/html"),
         {"150 g kuhanog slanutka|150|kuhanog slanutka", "1 limun|1|limun"}},
        // Pages in the charsets of their language: named by a <meta>, by the HTTP header
        // alone, by a byte-order mark (its <meta> saying UTF-16 as well).
        {QStringLiteral("nikujaga-shift-jis.html"),
         {"肉じゃが", "材料（4人分）", "じゃがいも 3個", "牛肉（薄切り） 200g", "玉ねぎ 1個", "しょうゆ 大さじ3",
          "じゃがいもは皮をむき、一口大に切る。"},
         {"‚"}},
        {QStringLiteral("oyakodon-euc-jp.html"),
         {"親子丼", "鶏もも肉 150g", "卵 2個", "ご飯 2杯分", "鶏肉を一口大に切る。"},
         {},
         QStringLiteral("text/html; charset=EUC-JP")},
        {QStringLiteral("crepes-utf-16.html"),
         {"Crêpes de la Chandeleur", "250 g de farine", "4 œufs", "½ litre de lait",
          "Mélanger la farine et les œufs, puis ajouter le lait petit à petit."},
         {},
         QStringLiteral("text/html; charset=utf-8"),
         {"4 œufs|4|œufs"}},
    };
}

// The columns and rows of sitePages() for a data-driven test.
inline void addSitePageRows()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QStringList>("ingredients");
    for (const SitePage &page : sitePages())
        QTest::newRow(qPrintable(page.fixture))
            << page.fixture << page.lines << page.absent << page.contentType << page.ingredients;
}

// Each of `lines` is a whole line of `text`, and nothing of `absent` is in it.
inline void verifyLinesStandWhole(const QString &text, const QStringList &lines, const QStringList &absent)
{
    const QStringList textLines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        QVERIFY2(textLines.contains(line), qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(line, text)));
    for (const QString &piece : absent)
        QVERIFY2(!text.contains(piece, Qt::CaseInsensitive), qPrintable(piece));
}
