// Ingredient lines of web pages and text files split into amount, unit, ingredient and
// preparation.

#include "TestSupport.h"

#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "windows/importer/IngredientLineParser.h"

#include <QFile>
#include <QtTest>

namespace {

// The units the worked examples assume.
bool exampleUnit(const QString &unit)
{
    static const QStringList units = {"cup", "cups", "teaspoon", "teaspoons", "tablespoon", "tablespoons",
                                      "ounce", "ounces", "clove", "cloves"};
    return units.contains(unit, Qt::CaseInsensitive);
}

QString partsText(const IngredientLineParser::Parts &p)
{
    if (p.isLabel)
        return QStringLiteral("label ") + p.label;
    QStringList parts{p.quantity, p.unit, p.ingredient, p.preparation};
    if (!p.note.isEmpty())
        parts << p.note;
    return parts.join(QLatin1Char('|'));
}

// Ingredient lines as recipe pages in English, German, French, Italian, Dutch,
// Swedish, Norwegian and Spanish write them, read with the units dictionary the
// program ships. `meant`: the reading is what the cook means; the few that are not
// are kept as written for the cook to correct (a comma that parts two ingredients,
// a unit the dictionary lacks). Both sides are here: the lines the reading mends and
// the lines that read right and must stay so.
struct PageLine {
    const char *line;
    const char *parts;
    bool meant;
};
QList<PageLine> pageLines()
{
    QList<PageLine> lines;
    auto add = [&lines](const char *line, const char *parts, bool meant) { lines.append({line, parts, meant}); };
    add("1 1/2 cups all-purpose flour", "1-1/2|cups|all-purpose flour|", true);
    add("1½ cups sugar", "1-1/2|cups|sugar|", true);
    add("2–3 cloves garlic, minced", "2–3|cloves|garlic|minced", true);
    add("500g flour", "500|g|flour|", true);
    add("1 x 14 oz can plum tomatoes", "1 x 14 oz|can|plum tomatoes|", true);
    add("2 x 7g sachets fast-action dried yeast", "2 x 7g|sachets|fast-action dried yeast|", true);
    add("1 x 400g tin chickpeas, drained and rinsed", "1 x 400g|tin|chickpeas|drained and rinsed", true);
    add("2 (15 ounce) cans black beans, rinsed and drained", "2 (15 ounce)|cans|black beans|rinsed and drained", true);
    add("1 (28-ounce) can crushed tomatoes", "1 (28-ounce)|can|crushed tomatoes|", true);
    add("2 (12 inch) pre-baked pizza crusts", "2||pre-baked pizza crusts||12 inch", true);
    add("½ cup (113g) unsalted butter, softened", "1/2|cup|unsalted butter|softened|113g", true);
    add("6 cups (1.5 litres/50 fl oz) chicken stock", "6|cups|chicken stock||1.5 litres/50 fl oz", true);
    add("1 cup (240ml) whole milk", "1|cup|whole milk||240ml", true);
    add("200 g (7 oz) dark chocolate, chopped", "200|g|dark chocolate|chopped|7 oz", true);
    add("Paprika (for serving)", "||Paprika|for serving", true);
    add("black pepper, to taste (start with about 1/2 a teaspoon)", "||black pepper|to taste|start with about 1/2 a teaspoon", true);
    add("1 egg (large)", "1|large|egg|", true);
    add("2 teaspoons celery seed (whole)", "2|teaspoons|celery seed|whole", true);
    add("1 lime (, juiced)", "1||lime|juiced", true);
    add("2 large (about 1 lb) potatoes, peeled", "2|large|potatoes|peeled|about 1 lb", true);
    add("2 cups plus 2 tablespoons flour", "2 cups plus 2|tablespoons|flour|", true);
    add("50 +150 gr sugar", "50 +150|gr|sugar|", true);
    add("2/3 + 1/4 cup chocolate chips", "2/3 + 1/4|cup|chocolate chips|", true);
    add("1/4 + 1/8 teaspoon salt", "1/4 + 1/8|teaspoon|salt|", true);
    add("5 dashes Worcestershire sauce", "5|dashes|Worcestershire sauce|", true);
    add("2 pinches of salt", "2|pinches|salt|", true);
    add("1 tablespoon dashi no moto", "1|tablespoon|dashi no moto|", true);
    add("1 cup of flour", "1|cup|flour|", true);
    add("a dozen eggs", "1|dozen|eggs|", true);
    add("2 heaping tablespoons cocoa", "2 heaping|tablespoons|cocoa|", true);
    add("x2 eggs", "2||eggs|", true);
    add("Eggs, 2 large", "2|large|Eggs|", true);
    add("Brown sugar 1 cup packed", "1|cup|Brown sugar|packed", true);
    add("Flour 2 cups sifted", "2|cups|Flour|sifted", true);
    add("Chicken breasts 2 lb boneless", "2|lb|Chicken breasts|boneless", true);
    add("Onion 1 chopped", "1||Onion|chopped", true);
    add("1 / 2 cup feta", "1/2|cup|feta|", true);
    add("12 345 g sugar", "12 345|g|sugar|", true);
    add("1 200 g flour", "1 200|g|flour|", true);
    add("1\u00A0200 g flour", "1 200|g|flour|", true);
    add("Salt and freshly ground black pepper, to taste", "||Salt and freshly ground black pepper|to taste", true);
    add("pinch of nutmeg", "pinch||nutmeg|", true);
    add("For the frosting:", "label For the frosting:", true);
    add("FOR THE SAUCE:", "label FOR THE SAUCE:", true);
    add("3 large eggs, at room temperature", "3|large|eggs|at room temperature", true);
    add("1 tbsp olive oil", "1|tbsp|olive oil|", true);
    add("Zucchero a velo 30 g", "30|g|Zucchero a velo|", true);
    add("Farina 00 200 g", "200|g|Farina 00|", true);
    add("200 g di farina 00", "200|g|farina 00|", true);
    add("3 uova", "3||uova|", true);
    add("1 pizzico di sale", "1|pizzico|sale|", true);
    add("Sale q.b.", "||Sale|q.b.", true);
    add("Beurre doux : 120 g", "120|g|Beurre doux|", true);
    add("Oeuf - 1", "1||Oeuf|", true);
    add("250 g de farine", "250|g|farine|", true);
    add("2 c. à soupe d'huile d'olive", "2|tablespoon|huile d'olive|", true);
    add("1 c. à café de sel", "1|teaspoon|sel|", true);
    add("Pour la pâte :", "label Pour la pâte :", true);
    add("salt: 1.25 g", "1.25|g|salt|", true);
    add("1 Prise(n) Salz", "1|Prise|Salz|", true);
    add("1 item(s) Egg", "1||Egg|", true);
    add("200 g Mehl", "200|g|Mehl|", true);
    add("2 EL Olivenöl", "2|EL|Olivenöl|", true);
    add("1 TL Salz", "1|TL|Salz|", true);
    add("1 Dose Tomaten (400 g)", "1|Dose|Tomaten||400 g", true);
    add("2 Zehen Knoblauch, fein gehackt", "2|Zehen|Knoblauch|fein gehackt", true);
    add("Butter (weich) 125 g", "125|g|Butter|weich", true);
    add("Für den Teig:", "label Für den Teig:", true);
    add("250 ml melk", "250|ml|melk|", true);
    add("2 el suiker", "2|el|suiker|", true);
    add("1 tl zout", "1|tl|zout|", true);
    add("3 eetlepels bloem", "3|eetlepels|bloem|", true);
    add("3 dl vetemjöl", "3|dl|vetemjöl|", true);
    add("2 msk smör", "2|msk|smör|", true);
    add("1 tsk salt", "1|tsk|salt|", true);
    add("2 ss smør", "2|ss|smør|", true);
    add("1 krm salt", "1|krm|salt|", true);
    add("2 cucharadas de aceite de oliva", "2|cucharadas|aceite de oliva|", true);
    add("1 taza de harina", "1|taza|harina|", true);
    add("Sal al gusto", "||Sal|al gusto", true);
    add("3 dientes de ajo, picados", "3|dientes|ajo|picados", true);
    add("1 1/2 dl grädde", "1-1/2|dl|grädde|", true);
    add("1 (9 inch) unbaked pie crust", "1||unbaked pie crust||9 inch", true);
    add("1/2 teaspoon kosher salt, plus more to taste", "1/2|teaspoon|kosher salt|plus more to taste", true);
    add("1 medium onion, diced", "1|medium|onion|diced", true);
    add("3-4 tablespoons cold water", "3-4|tablespoons|cold water|", true);
    add("Juice of 1 lemon", "1||lemon|juice", true);
    add("Zest of 2 limes", "2||limes|zest", true);
    add("1 (14.5 oz) can diced tomatoes, undrained", "1 (14.5 oz)|can|diced tomatoes|undrained", true);
    add("8 oz cream cheese, at room temperature", "8|oz|cream cheese|at room temperature", true);
    add("1 lb ground beef (80/20)", "1|lb|ground beef||80/20", true);
    add("Fresh parsley, chopped, for garnish", "||Fresh parsley|chopped, for garnish", true);
    add("1 cup chopped walnuts (optional)", "1|cup|chopped walnuts|optional", true);
    add("2 ½ cups chicken broth", "2-1/2|cups|chicken broth|", true);
    add("1/3 cup + 2 tablespoons sugar", "1/3 cup + 2|tablespoons|sugar|", true);
    add("1 can (14 oz) coconut milk", "1|can|coconut milk||14 oz", true);
    add("4 boneless, skinless chicken breasts", "4||boneless skinless chicken breasts|", true);
    add("1 (3 pound) whole chicken", "3|pound|whole chicken|", true);
    add("2 cups (480 ml) heavy cream", "2|cups|heavy cream||480 ml", true);
    add("3 tbsp. butter", "3|tbsp.|butter|", true);
    add("1 Tbsp + 1 tsp soy sauce", "1 Tbsp + 1|tsp|soy sauce|", true);
    add("Cooking spray", "||Cooking spray|", true);
    add("1-2 jalapeños, seeded and minced", "1-2||jalapeños|seeded and minced", true);
    add("2 14-ounce cans coconut milk", "2 14-ounce|cans|coconut milk|", true);
    add("100 g Zucker", "100|g|Zucker|", true);
    add("1 Pck. Vanillezucker", "1|Pck.|Vanillezucker|", true);
    add("1 Bund Petersilie", "1|Bund|Petersilie|", true);
    add("3 Eier (Größe M)", "3||Eier|Größe M", true);
    add("1 Msp. Muskat", "1|Msp.|Muskat|", true);
    add("etwa 200 ml Sahne", "etwa 200|ml|Sahne|", true);
    add("Salz und Pfeffer", "||Salz und Pfeffer|", true);
    add("3 œufs", "3||œufs|", true);
    add("une pincée de sel", "1|pincée|sel|", true);
    add("20 cl de crème liquide", "20|cl|crème liquide|", true);
    add("1 sachet de levure chimique", "1|sachet|levure chimique|", true);
    add("Sel, poivre", "||Sel|poivre", false);
    add("2 cucchiai di olio extravergine d'oliva", "2|cucchiai|olio extravergine d'oliva|", true);
    add("1 spicchio d'aglio", "1|spicchio|aglio|", true);
    add("Sale e pepe q.b.", "||Sale e pepe|q.b.", true);
    add("500 g di pomodori pelati", "500|g|pomodori pelati|", true);
    add("1 teentje knoflook", "1|teentje|knoflook|", true);
    add("een snufje zout", "1|snufje|zout|", true);
    add("2 ägg", "2||ägg|", true);
    add("1 burk krossade tomater", "1|burk|krossade tomater|", true);
    add("Salt och peppar", "||Salt och peppar|", true);
    add("1 ts salt", "1|ts|salt|", true);
    add("200 g smør", "200|g|smør|", true);
    add("1 cebolla mediana, picada", "1||cebolla mediana|picada", true);
    add("1 pizca de sal", "1|pizca|sal|", true);
    add("Sal y pimienta al gusto", "||Sal y pimienta|al gusto", true);
    add("▢ 2 cups all-purpose flour", "2|cups|all-purpose flour|", true);
    add("• 1 tsp baking soda", "1|tsp|baking soda|", true);
    add("♥ 1 tsp salt", "1|tsp|salt|", true);
    add("❤️ 2 cups flour", "2|cups|flour|", true);
    add("☐ • 3 eggs", "3||eggs|", true);
    add("✅ 1 lemon", "1||lemon|", true);
    add("-1 cup flour", "-1|cup|flour|", true);
    // A unit word of the line's amount, never part of a name; a sign is no word.
    add("1 big pinch salt", "1 big|pinch|salt|", true);
    add("6 : apples", "6||apples|", true);
    add("1 bouquet garni", "1||bouquet garni|", true);
    add("1 whole chicken (about 1.5 kg)", "1||whole chicken||about 1.5 kg", true);
    // The amount after the name is all of it, its unit kept apart from the preparation.
    add("Onions 2 large or 3 small", "2 large or 3|small|Onions|", true);
    add("Apples 3 or 4", "3 or 4||Apples|", true);
    add("Sugar 100 g + 2 tbsp", "100 g + 2|tbsp|Sugar|", true);
    add("Butter 250 g, softened", "250|g|Butter|softened", true);
    add("Äpfel 3 oder 4", "3 oder 4||Äpfel|", true);
    add("Bay leaf 2", "2||Bay leaf|", true);
    // Invisible marks a page leaves before a line's first word.
    add("\u200D2 cups flour", "2|cups|flour|", true);
    add("\uFEFF\uFEFFhot water", "||hot water|", true);
    add("\u200B 1 tsp salt \u2060", "1|tsp|salt|", true);
    // A name inside the brackets beside a second amount.
    add("1 packet (2¼ tsp instant dry yeast)", "1|packet|instant dry yeast||2-1/4 tsp", true);
    add("1/2 stick ((4 tbsp) butter)", "1/2|stick|butter||4 tbsp", true);
    add("1 (1/4 oz) envelope unflavored gelatin", "1 (1/4 oz)|envelope|unflavored gelatin|", true);
    // To taste, and every word after it.
    add("Salt to taste and black pepper to taste", "||Salt and black pepper|to taste", true);
    add("Vegeta to taste, approximately 1 tablespoon (15 g)", "||Vegeta|to taste, approximately 1 tablespoon|15 g", true);
    add("sweetener to taste, optional", "||sweetener|to taste, optional", true);
    add("salt to taste and a little pepper", "||salt|to taste and a little pepper", true);
    // Units of Portuguese, Hungarian, Danish, Slovak, French and Spanish pages, and the
    // same words inside names, which stay there.
    add("2 colheres (sopa) de azeite", "2|tablespoon|azeite|", true);
    add("1 colher (chá) de sal", "1|teaspoon|sal|", true);
    add("1 colher de sopa de manteiga", "1|tablespoon|manteiga|", true);
    add("3 c. de sopa polpa de tomate", "3|tablespoon|polpa de tomate|", true);
    add("2 c. de chá sal", "2|teaspoon|sal|", true);
    add("2 c. flour", "2|c.|flour|", true);
    add("2 xícaras (chá) de farinha de trigo", "2|xícaras|farinha de trigo|", true);
    add("3 dentes de alho picados", "3|dentes|alho|picados", true);
    add("2 ek olívaolaj", "2|ek|olívaolaj|", true);
    add("1 tk só", "1|tk|só|", true);
    add("3 db tojás", "3|db|tojás|", true);
    add("Só 1 tk", "1|tk|Só|", true);
    add("2 fed hvidløg, hakket", "2|fed|hvidløg|hakket", true);
    add("1 bundt persille", "1|bundt|persille|", true);
    add("1 dl fedtfattig mælk", "1|dl|fedtfattig mælk|", true);
    add("Ekologiska ägg 6", "6||Ekologiska ägg|", true);
    add("2 PL cukru", "2|PL|cukru|", true);
    add("1 ČL soli", "1|ČL|soli|", true);
    add("1 pièce de gingembre frais", "1|pièce|gingembre frais|", true);
    add("Pièce montée", "||Pièce montée|", true);
    add("1/4 de cucharadita de sal", "1/4|cucharadita|sal|", true);
    add("1 x 14 fl oz tin coconut milk", "1 x 14 fl oz|tin|coconut milk|", true);
    add("14 fl oz coconut milk", "14|fl oz|coconut milk|", true);
    // The amount as the amount rule reads it, taken whole and as written: thousands
    // with blanks, alternatives, two measures, sums, a count of packages and their size,
    // a number the rule leaves as written. Nothing of it in a name, nothing multiplied.
    add("1 000 000 g flour", "1 000 000|g|flour|", true);
    add("a 12 345 g block", "a 12 345|g|block|", true);
    add("12 345 g rye flour", "12 345|g|rye flour|", true);
    add("2 500 g water", "2 500|g|water|", true);
    add("1 500 g de farine", "1 500|g|farine|", true);
    add("4 125 g balls mozzarella", "4 x 125 g|balls|mozzarella|", true);
    add("2 100 g bars chocolate", "2 x 100 g|bars|chocolate|", true);
    add("2 250 ml cartons cream", "2 x 250 ml|cartons|cream|", true);
    add("2 400g cans tomatoes", "2 x 400 g|cans|tomatoes|", true);
    add("2 400 g flour", "2 400|g|flour|", true);
    add("250 / 500 g butter", "250 / 500|g|butter|", true);
    add("3 / 2 cup milk", "3 / 2|cup|milk|", true);
    add("10 / 12 cherry tomatoes", "10 / 12||cherry tomatoes|", true);
    add("5 ml / 1 tsp vanilla", "5 ml / 1|tsp|vanilla|", true);
    add("1-1/2 cups plus 3 tablespoons sugar", "1-1/2 cups plus 3|tablespoons|sugar|", true);
    add("50 +150 grams flour", "50 +150|grams|flour|", true);
    add("1.5e2 g salt", "1.5e2|g|salt|", true);
    add("2 dl / 200 ml Milch", "2 dl / 200|ml|Milch|", true);
    // A name may begin with a number of its own; a number no cook counts by is the name's.
    add("1 tsp 7 spice", "1|tsp|7 spice|", true);
    add("2 tbsp 1000 Island dressing", "2|tbsp|1000 Island dressing|", true);
    add("1 tsp 5 spice powder", "1|tsp|5 spice powder|", true);
    add("4 slices 7 grain bread, toasted", "4|slices|7 grain bread|toasted", true);
    add("1 cup 3 bean salad", "1|cup|3 bean salad|", true);
    add("1 cup 4 cheese blend, shredded", "1|cup|4 cheese blend|shredded", true);
    add("1 cup 0 fat Greek yogurt", "1|cup|0 fat Greek yogurt|", true);
    add("0 fat Greek yogurt", "||0 fat Greek yogurt|", true);
    add("0% milk", "||0% milk|", true);
    add("00 flour", "||00 flour|", true);
    add("200 g 00 flour", "200|g|00 flour|", true);
    add("2 cups 2% milk", "2|cups|2% milk|", true);
    add("1 can 7up", "1|can|7up|", true);
    // A unit alone on a line names nothing; an ingredient that is a unit's word too does.
    add("Tbsp", "|Tbsp||", true);
    add("tsp", "|tsp||", true);
    add("g", "|g||", true);
    add("EL", "|EL||", true);
    add("TL", "|TL||", true);
    add("Zehe", "|Zehe||", true);
    add("pizzico", "|pizzico||", true);
    add("cloves", "||cloves|", true);
    add("2 Zehen", "2|Zehen||", true);
    // The amount as the amount rule reads it: a thousand with a decimal mark; a mixed
    // number joined by the "and" of the page's language, written as the editor's Amount
    // writes "1 1/2" ("1-1/2"), a whole part of nothing left out ("1/2", never "0-1/2").
    add("1 000,5 g butter", "1 000,5|g|butter|", true);
    add("12 345,5 g flour", "12 345,5|g|flour|", true);
    add("1 000.5 g sugar", "1 000.5|g|sugar|", true);
    add("1 e 1/2 x\u00EDcara (ch\u00E1) de a\u00E7\u00FAcar", "1-1/2|x\u00EDcara|a\u00E7\u00FAcar|", true);
    add("0 e 1/2 colher (sopa) de manteiga", "1/2|tablespoon|manteiga|", true);
    // A count of nought before words is no amount; a nought before a unit is a measure.
    add("0 \u00EDzl\u00E9s szerint S\u00F3", "||S\u00F3|\u00EDzl\u00E9s szerint", true);
    add("0 g sugar", "0|g|sugar|", true);
    add("1 i 1/2 \u0142y\u017Ceczki soli", "1-1/2|\u0142y\u017Ceczki|soli|", true);
    add("1 y 1/2 taza de leche", "1-1/2|taza|leche|", true);
    add("1 und 1/2 TL Salz", "1-1/2|TL|Salz|", true);
    add("1 et 1/2 c. \u00E0 soupe de sucre", "1-1/2|tablespoon|sucre|", true);
    add("1 en 1/2 el suiker", "1-1/2|el|suiker|", true);
    add("1 og 1/2 dl m\u00E6lk", "1-1/2|dl|m\u00E6lk|", true);
    add("1 och 1/2 dl mj\u00F6lk", "1-1/2|dl|mj\u00F6lk|", true);
    add("2 szklanki m\u0105ki", "2|szklanki|m\u0105ki|", true);
    add("1 \u0142y\u017Cka oliwy", "1|\u0142y\u017Cka|oliwy|", true);
    // Half a unit, and the page's words kept where no unit is read in them.
    add("meia colher (sopa) de azeite", "1/2|tablespoon|azeite|", true);
    add("1 demie c\u00E0c poudre de vanille", "1/2|teaspoon|poudre de vanille|", true);
    add("media taza de az\u00FAcar", "1/2|taza|az\u00FAcar|", true);
    add("eine halbe Tasse Milch", "1/2|Tasse|Milch|", true);
    add("Queijo meia cura", "||Queijo meia cura|", true);
    add("Doce de colher (sopa de letras)", "||Doce de colher|sopa de letras", true);
    // Signs, second measures and a unit's other form are no part of the name.
    add("1 Tbsp (20ml) - Sun Dried Tomato Oil", "1|Tbsp|Sun Dried Tomato Oil||20ml", true);
    add("2 x 400 g / 14 oz can of chickpeas", "2 x 400 g|can|chickpeas||14 oz", true);
    add("1 pitada | pitadas de pimenta", "1|pitada|pimenta|", true);
    add("600g/1lb 5oz cream cheese", "600|g|cream cheese||1 lb 5 oz", true);
    add("100g/3\u00BDoz butter", "100|g|butter||3-1/2 oz", true);
    add("225g/8oz plain flour, sifted", "225|g|plain flour|sifted|8 oz", true);
    add("1 cup/240 ml milk", "1 cup/240|ml|milk|", true);
    add("1\u00BD (5 g) teaspoons salt", "1-1/2|teaspoons|salt||5 g", true);
    add("9 3/4-inch thick pork chops", "9||pork chops||3/4-inch thick", true);
    add("4 1-inch thick steaks", "4 1-inch||thick steaks|", false);
    add("Half-and-half 1/2 cup", "1/2|cup|Half-and-half|", true);
    add("1 lb ground beef 80/20", "1|lb|ground beef 80/20|", true);
    // The packages counted are the amount's, never the first word of a name.
    add("2 400 g cans tomatoes", "2 x 400 g|cans|tomatoes|", true);
    add("2 (15 ounce) cans tomatoes", "2 (15 ounce)|cans|tomatoes|", true);
    // A size in brackets is one number and its unit; a range or more words are a note.
    add("2 (14,5 oz) cans tomatoes", "2 (14,5 oz)|cans|tomatoes|", true);
    add("2 (10 to 12 ounce) packages spinach", "2|packages|spinach||10 to 12 ounce", true);
    add("3 (15 oz each) cans beans", "3|cans|beans||15 oz each", true);
    add("1 000 g bag cornmeal", "1 000 g|bag|cornmeal|", true);
    add("2 000 g tubs yogurt", "2 000 g|tubs|yogurt|", true);
    add("500 g bag of rice", "500|g|bag of rice|", true);
    add("3 150 g chicken breasts", "3 x 150|g|chicken breasts|", true);
    add("4 125 g mozzarella balls", "4 x 125|g|mozzarella balls|", true);
    add("1 x 400 g chickpeas", "1 x 400|g|chickpeas|", true);
    add("2 400 g flour", "2 400|g|flour|", true);
    add("1 can tomatoes", "1|can|tomatoes|", true);
    add("2 lb pot roast", "2|lb|pot roast|", true);
    add("1 cup bar cookie crumbs", "1|cup|bar cookie crumbs|", true);
    add("1 jar (16 oz) salsa", "1|jar|salsa||16 oz", true);
    // A number that is part of the name stays in it; an amount after the name is its
    // amount, to taste or not.
    add("Garlic 3 cloves or to taste", "3|cloves|Garlic|or to taste", true);
    add("Mehl Type 405", "||Mehl Type 405|", true);
    add("500 g Mehl Type 550", "500|g|Mehl Type 550|", true);
    add("Weizenmehl Type 405 500 g", "500|g|Weizenmehl Type 405|", true);
    add("Farina tipo 00 300 g", "300|g|Farina tipo 00|", true);
    add("Farine T55 250 g", "250|g|Farine T55|", true);
    add("Salz 1 Prise oder nach Geschmack", "1|Prise|Salz|oder nach Geschmack", true);
    add("Chili flakes 1 tsp, or to taste", "1|tsp|Chili flakes|or to taste", true);
    return lines;
}

// The shipped units and ingredients dictionaries in the temporary preferences folder,
// loaded.
bool loadShippedUnits(const TempSupportFolders &folders)
{
    for (const char *file : {"Cardovelle Measurements", "Cardovelle Ingredients"}) {
        const QString name = QString::fromLatin1(file) + QStringLiteral(".cvbook");
        if (!QFile::copy(fixturePath(QStringLiteral("../../data/Cardovelle Support Files/") + name),
                         folders.preferences() + QLatin1Char('/') + name))
            return false;
    }
    globals::theMeasurements = std::make_shared<measurementClass>();
    globals::theIngredients = std::make_shared<ingredientList>();
    return globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements"))
        && globals::theIngredients->load(QStringLiteral("Cardovelle Ingredients"));
}

} // namespace

class tst_ingredientlineparser : public QObject
{
    Q_OBJECT
    // The row's line read with the dictionaries the program ships, as its parts
    // "quantity|unit|ingredient|preparation[|note]".
    void readsAsWithShippedDictionaries()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        TempSupportFolders folders;
        QVERIFY(loadShippedUnits(folders));
        QCOMPARE(partsText(IngredientLineParser::parse(line)), parts);
        globals::theMeasurements.reset();
        globals::theIngredients.reset();
    }

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts"); // quantity|unit|ingredient|preparation, or "label ..."

        // The rules' own examples.
        QTest::newRow("label") << "Frosting:" << "label Frosting:";
        QTest::newRow("amount and unit") << "2 cups flour" << "2|cups|flour|";
        QTest::newRow("mixed number") << "1 1/2 cups flour, sifted" << "1-1/2|cups|flour|sifted";
        QTest::newRow("fraction") << "1/2 teaspoon sugar" << "1/2|teaspoon|sugar|";
        QTest::newRow("range") << "1-2 cups water" << "1-2|cups|water|";
        QTest::newRow("a count of packages and their size") << "2 8 ounce packages cream cheese" << "2 x 8 ounce|packages|cream cheese|";
        QTest::newRow("package in parentheses") << "2 (16 ounce) cans tomatoes" << "2 (16 ounce)|cans|tomatoes|";
        QTest::newRow("package and preparation") << "1 (15 ounce) can black beans, rinsed and drained"
                                                 << "1 (15 ounce)|can|black beans|rinsed and drained";
        // A second amount in brackets is the line's note, never part of a name.
        QTest::newRow("second amount in parentheses") << "1 cup (2 sticks) butter" << "1|cup|butter||2 sticks";
        QTest::newRow("long amount before parentheses") << "2 cups chicken broth (or water)"
                                                        << "2|cups|chicken broth|or water";
        QTest::newRow("no unit") << "3 eggs" << "3||eggs|";
        QTest::newRow("unknown unit joins the ingredient") << "2 large eggs, beaten" << "2||large eggs|beaten";
        QTest::newRow("first comma splits") << "3 tablespoons butter, melted, divided"
                                            << "3|tablespoons|butter|melted, divided";
        QTest::newRow("double dash") << "2 cups flour -- sifted" << "2|cups|flour|sifted";
        QTest::newRow("semicolon") << "4 cloves garlic; minced" << "4|cloves|garlic|minced";
        QTest::newRow("or to taste is a preparation") << "1 teaspoon pepper, or to taste"
                                                      << "1|teaspoon|pepper|or to taste";
        QTest::newRow("one word") << "paprika" << "||paprika|";
        QTest::newRow("to taste") << "pepper to taste" << "||pepper|to taste";
        // An amount word after a count is that count's unit, known to the dictionary or
        // not; alone it is the amount. Only a whole word is one: "dashi" holds no dash.
        QTest::newRow("a pinch") << "a pinch of nutmeg" << "1|pinch|nutmeg|";
        QTest::newRow("dash") << "1 dash hot sauce" << "1|dash|hot sauce|";
        QTest::newRow("smidge") << "1 smidge nutmeg" << "1|smidge|nutmeg|";
        QTest::newRow("pinch and a word holding dash") << "1 pinch dashi powder" << "1|pinch|dashi powder|";
        QTest::newRow("pinch alone") << "pinch of salt" << "pinch||salt|";
        QTest::newRow("plural amount word") << "2 pinches of salt" << "2|pinches|salt|";
        QTest::newRow("dash inside a word") << "dashi no moto" << "||dashi no moto|";
        QTest::newRow("dash inside a word after a unit") << "1 tablespoon dashi no moto"
                                                         << "1|tablespoon|dashi no moto|";

        // Labels.
        QTest::newRow("a number makes no label") << "For 2 people:" << "||For 2 people:|";
        QTest::newRow("a number with its colon is no number") << "Serves 4:" << "label Serves 4:";

        // Unicode fractions, as decoded pages and modern files write them.
        QTest::newRow("vulgar fraction") << "½ cup sugar" << "1/2|cup|sugar|";
        QTest::newRow("vulgar fraction after a number") << "1½ cups flour" << "1-1/2|cups|flour|";
        QTest::newRow("vulgar fraction after a blank") << "2 ¾ cups milk, warm" << "2-3/4|cups|milk|warm";
        QTest::newRow("fraction slash") << "1⁄3 cup oil" << "1/3|cup|oil|";
        QTest::newRow("vulgar fraction before a word") << "¼cup honey" << "1/4|cup|honey|";

        // Parentheses out of order: only a "(" before the first ")" makes a package size.
        QTest::newRow("a ')' without '('") << "2 cups flour)" << "2|cups|flour)|";
        QTest::newRow("a ')' before the '('") << "1) 2 cups flour (sifted" << "||1) 2 cups flour (sifted|";

        // A count of packages keeps the size in brackets with the packages it counts;
        // before anything else the count multiplies the size.
        QTest::newRow("decimal count of packages") << "1.5 (5 ounce) cans tuna" << "1.5 (5 ounce)|cans|tuna|";
        QTest::newRow("decimal product") << "1.5 (5 ounce) tuna steak" << "7.5|ounce|tuna steak|";
        QTest::newRow("fraction product") << "1/2 (8 ounce) cream cheese" << "4|ounce|cream cheese|";
        QTest::newRow("a unit after the brackets is the line's") << "1\u00BD (5 ounce) cups salt"
                                                                 << "1-1/2|cups|salt||5 ounce";
        QTest::newRow("fraction times package") << "1/2 (8 ounce) package cream cheese"
                                                << "1/2 (8 ounce)|package|cream cheese|";

        // Blanks and words that are no amounts.
        QTest::newRow("tabs") << "2\tcups\tflour" << "2|cups|flour|";
        QTest::newRow("three blanks leave an empty word") << "2   cups flour" << "2||cups flour|";
        QTest::newRow("an amount alone") << "3" << "3|||";
        QTest::newRow("a mixed number alone") << "2 1/2" << "2-1/2|||";
        QTest::newRow("an amount and a unit alone") << "2 cups" << "2|cups||";
        QTest::newRow("a word with a dash is no range") << "low-fat milk" << "||low-fat milk|";
        QTest::newRow("a word with a slash is no fraction") << "half/half cream" << "||half/half cream|";
        QTest::newRow("the first word stays in the ingredient") << "fresh parsley, chopped"
                                                               << "||fresh parsley|chopped";
        QTest::newRow("letter case of units") << "2 CUPS Flour" << "2|CUPS|Flour|";

        // The quantity a line begins with is read as every amount is read: a range
        // however it is joined, a mixed number before a range, a decimal comma.
        QTest::newRow("range with an en dash") << "2\u20133 cloves garlic" << "2\u20133|cloves|garlic|";
        QTest::newRow("range with an em dash") << "2\u20143 cloves garlic" << "2\u20143|cloves|garlic|";
        QTest::newRow("range with blanks round the dash") << "2 - 3 cloves garlic" << "2 - 3|cloves|garlic|";
        QTest::newRow("range with to") << "2 to 3 tablespoons oil" << "2 to 3|tablespoons|oil|";
        QTest::newRow("range with or") << "2 or 3 garlic cloves" << "2 or 3||garlic cloves|";
        QTest::newRow("mixed number before a range") << "1 1/2 - 2 cups broth" << "1-1/2 - 2|cups|broth|";
        QTest::newRow("vulgar fraction before an en dash") << "1\u00BD\u20132 cups broth"
                                                           << "1-1/2\u20132|cups|broth|";
        QTest::newRow("decimal comma") << "1,5 cups flour" << "1,5|cups|flour|";
        QTest::newRow("decimal comma before a package's size") << "1,5 (5 ounce) cans tuna" << "1,5 (5 ounce)|cans|tuna|";
        QTest::newRow("decimal comma times a size") << "1,5 (5 ounce) tuna" << "7.5|ounce|tuna|";
        QTest::newRow("a range is no factor") << "2-3 8 ounce packages cream cheese"
                                             << "2-3||packages cream cheese||8 ounce";
        QTest::newRow("a number run into a word that is no unit") << "7up soda" << "||7up soda|";
        QTest::newRow("no-break space") << "2\u00A0cups flour" << "2|cups|flour|";
        QTest::newRow("narrow no-break space") << "1\u202F1/2 cups flour" << "1-1/2|cups|flour|";

        // A count and its size joined by a times sign stay the amount as typed, the
        // count the page scales and the size it keeps ("1 x 400 g", twice over
        // "2 x 400 g"); the size's unit is the amount's, and the word after it the unit.
        QTest::newRow("times sign") << "2 x 16 ounce cans tomatoes" << "2 x 16 ounce|cans|tomatoes|";
        QTest::newRow("capital times sign") << "2 X 16 ounce cans tomatoes" << "2 X 16 ounce|cans|tomatoes|";
        QTest::newRow("multiplication sign") << "2 \u00D7 16 ounce cans tomatoes"
                                             << "2 \u00D7 16 ounce|cans|tomatoes|";
        QTest::newRow("times sign joined to both") << "2x16 ounce cans tomatoes" << "2x16 ounce|cans|tomatoes|";
        QTest::newRow("times sign joined to the size") << "2 x16 ounce cans tomatoes" << "2 x16 ounce|cans|tomatoes|";
        QTest::newRow("times sign and a preparation") << "1,5 x 5 ounce cans tuna, drained"
                                                      << "1,5 x 5 ounce|cans|tuna|drained";
        QTest::newRow("fraction times a size") << "1/2 x 8 ounce package cream cheese"
                                               << "1/2 x 8 ounce|package|cream cheese|";
        QTest::newRow("a size whose unit is unknown") << "2 x 400 large cans tomatoes"
                                                      << "2 x 400||large cans tomatoes|";
        QTest::newRow("a range keeps its size") << "2-3 x 16 ounce cans tomatoes"
                                                << "2-3 x 16 ounce|cans|tomatoes|";
        QTest::newRow("a unit after the size") << "1 x 16 ounce cup yogurt" << "1 x 16 ounce|cup|yogurt|";
        QTest::newRow("a range of sizes") << "1 x 14-16 ounce cup yogurt" << "1 x 14-16 ounce|cup|yogurt|";
        QTest::newRow("an x that begins a word") << "3 x-large eggs" << "3||x-large eggs|";

        // What the amount rule leaves as written beside the number stays whole in the
        // amount, never in the ingredient's name.
        QTest::newRow("a times sign run into the count") << "2x eggs" << "2x||eggs|";
        QTest::newRow("a times sign and no size") << "2 x large eggs" << "2 x||large eggs|";
        QTest::newRow("words before the number") << "about 2 cups beans" << "about 2|cups|beans|";
        QTest::newRow("an abbreviation before the number") << "approx. 1/2 cup milk, warm"
                                                          << "approx. 1/2|cup|milk|warm";
        QTest::newRow("words before a range") << "up to 2-3 tablespoons oil" << "up to 2-3|tablespoons|oil|";
        QTest::newRow("words before a number, then no unit") << "juice of 2 lemons" << "2||lemons|juice";
        QTest::newRow("a range of three") << "2-3-4 cloves garlic" << "2-3-4|cloves|garlic|";
        QTest::newRow("a range of three with to") << "2 to 3 to 4 cloves garlic" << "2 to 3 to 4|cloves|garlic|";
        QTest::newRow("a fraction with blanks round its bar") << "1 / 2 cup butter" << "1/2|cup|butter|";
        QTest::newRow("a mixed number with blanks round its bar") << "1 1 / 2 cups milk" << "1-1/2|cups|milk|";
        QTest::newRow("a size joined by a dash") << "2 8-ounce packages cream cheese"
                                                 << "2 8-ounce|packages|cream cheese|";
        QTest::newRow("a number with a sign") << "-1 cup flour" << "-1|cup|flour|";
        // Words before a number that are not an amount's are the name, and the amount
        // after them is its amount; words after the amount are the preparation.
        QTest::newRow("a name, a comma, a count") << "Eggs, 2 large" << "2||Eggs|large";
        QTest::newRow("a name and its count") << "Eggs 2" << "2||Eggs|";
        QTest::newRow("a name and its amount") << "Flour 2 cups" << "2|cups|Flour|";
        QTest::newRow("a name, its amount, a preparation") << "Brown sugar 1 cup packed"
                                                           << "1|cup|Brown sugar|packed";
        QTest::newRow("a name, a count, a preparation") << "Onion 1 chopped" << "1||Onion|chopped";
        QTest::newRow("a name, a colon, an amount") << "salt: 1.25 cups" << "1.25|cups|salt|";
        QTest::newRow("a name, a dash, a count") << "Oeuf - 1" << "1||Oeuf|";
        QTest::newRow("a count for the name is no amount") << "Pork, cut into 2 inch cubes"
                                                           << "||Pork|cut into 2 inch cubes";
        QTest::newRow("words before a number to taste") << "about 1 teaspoon salt, or to taste"
                                                        << "about 1|teaspoon|salt|or to taste";

        // Brackets: a package size after a count multiplies it; a length, a second amount
        // or a size the dictionary does not know is the line's note; words are the
        // preparation.
        QTest::newRow("a length in brackets") << "2 (12 inch) pre-baked pizza crusts"
                                              << "2||pre-baked pizza crusts||12 inch";
        QTest::newRow("a length after the count") << "2 12 inch pizza crusts" << "2||pizza crusts||12 inch";
        QTest::newRow("a size of an unknown unit") << "2 (16 oz) cans tomatoes" << "2||cans tomatoes||16 oz";
        QTest::newRow("a range of sizes in brackets") << "1 (6 to 8 ounce) salmon fillet"
                                                      << "1||salmon fillet||6 to 8 ounce";
        QTest::newRow("a size joined by a dash in brackets") << "1 (28-ounce) can tomatoes"
                                                             << "1 (28-ounce)|can|tomatoes|";
        QTest::newRow("a second amount") << "\u00BD cup (113g) unsalted butter, softened"
                                         << "1/2|cup|unsalted butter|softened|113g";
        QTest::newRow("words in brackets") << "Paprika (for serving)" << "||Paprika|for serving";
        QTest::newRow("a comma inside brackets") << "1 lime (, juiced)" << "1||lime|juiced";
        QTest::newRow("an amount in brackets alone") << "Butter (2 cups)" << "2|cups|Butter|";
        QTest::newRow("nested brackets") << "2 cups stock (about 500 ml (17 fl oz))"
                                         << "2|cups|stock||about 500 ml (17 fl oz)";
        // Sums stay whole in the amount; no term is lost or multiplied.
        QTest::newRow("a sum with plus") << "2 cups plus 2 tablespoons flour" << "2 cups plus 2|tablespoons|flour|";
        QTest::newRow("a sum with a sign run into it") << "50 +150 ounces sugar" << "50 +150|ounces|sugar|";
        QTest::newRow("a sum of fractions") << "2/3 + 1/4 cup chocolate chips" << "2/3 + 1/4|cup|chocolate chips|";
        // Thousands are one number, never a product or a range.
        QTest::newRow("a thousand with a blank") << "12 345 ounces sugar" << "12 345|ounces|sugar|";
        QTest::newRow("a thousand with a no-break space") << "1\u00A0200 ounces flour" << "1 200|ounces|flour|";
        QTest::newRow("a thousand as an entity") << "1&nbsp;200 ounces flour" << "1 200|ounces|flour|";
        QTest::newRow("a thousand with a narrow space") << "1\u202F500 cups water" << "1 500|cups|water|";
        // Counts however written, and words that size the unit.
        QTest::newRow("a times sign before the count") << "x2 eggs" << "2||eggs|";
        QTest::newRow("a count in words") << "two eggs" << "2||eggs|";
        QTest::newRow("one in words and a size") << "one 14-ounce can tomatoes" << "1 14-ounce|can|tomatoes|";
        QTest::newRow("deeply nested brackets") << QString(2000, QLatin1Char('(')) + "1" + QString(2000, QLatin1Char(')')) + " salt"
                                                << "||salt||" + QString(1999, QLatin1Char('(')) + "1" + QString(1999, QLatin1Char(')'));
        QTest::newRow("an article before a unit") << "a cup of milk" << "1|cup|milk|";
        QTest::newRow("an article before a name") << "an onion" << "||an onion|";
        QTest::newRow("half a unit") << "half a cup sugar" << "1/2|cup|sugar|";
        QTest::newRow("heaping") << "2 heaping tablespoons cocoa" << "2 heaping|tablespoons|cocoa|";
        QTest::newRow("the word linking unit and name") << "1 cup of flour" << "1|cup|flour|";
        QTest::newRow("to taste after a comma") << "salt, to taste" << "||salt|to taste";
        QTest::newRow("a list mark") << "\u25A2 2 cups flour" << "2|cups|flour|";
        QTest::newRow("a dash as list mark") << "- 2 cups flour" << "2|cups|flour|";
        QTest::newRow("plural marks") << "2 cup(s) flour" << "2|cup|flour|";
    }
    void parse()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        QCOMPARE(partsText(IngredientLineParser::parse(line, exampleUnit)), parts);
    }

    // A unit word is the line's unit only before a name it does not begin: where the
    // ingredients dictionary knows the unit word and the words after it as one name,
    // they are that name.
    void unitWordsBeforeKnownNames_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        QTest::newRow("a known name") << "1 bouquet garni" << "1||bouquet garni|";
        QTest::newRow("a known name, prepared") << "1 whole chicken, cut up" << "1||whole chicken|cut up";
        QTest::newRow("the unit before another name") << "2 bouquet thyme" << "2|bouquet|thyme|";
        QTest::newRow("the unit before another name, too") << "1 whole onion" << "1|whole|onion|";
        QTest::newRow("an amount word stays the unit") << "1 pinch salt" << "1|pinch|salt|";
    }
    void unitWordsBeforeKnownNames()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        const auto unit = [](const QString &u) {
            return QStringList{"bouquet", "whole", "pinch"}.contains(u, Qt::CaseInsensitive);
        };
        const auto name = [](const QString &n) {
            return QStringList{"bouquet garni", "whole chicken", "pinch salt"}.contains(n, Qt::CaseInsensitive);
        };
        QCOMPARE(partsText(IngredientLineParser::parse(line, unit, name)), parts);
    }

    // A count times a size is one amount however the sign is written, and the editor's
    // Amount field gets it with the unit after it.
    void aCountTimesASizeKeepsItsCount()
    {
        for (const char *times : {"2 x 16 ounce", "2 \u00D7 16 ounce", "2 X 16 ounce"}) {
            const QString count = QString::fromUtf8(times);
            const IngredientLineParser::Parts p =
                IngredientLineParser::parse(count + QStringLiteral(" cup tomatoes, drained"), exampleUnit);
            QCOMPARE(partsText(p), count + QStringLiteral("|cup|tomatoes|drained"));
            QCOMPARE(p.amount(), count + QStringLiteral(" cup"));
        }
    }

    void theAmountFieldGetsQuantityAndUnit()
    {
        QCOMPARE(IngredientLineParser::parse(QStringLiteral("1 1/2 cups flour"), exampleUnit).amount(),
                 QStringLiteral("1-1/2 cups"));
        QCOMPARE(IngredientLineParser::parse(QStringLiteral("3 eggs"), exampleUnit).amount(), QStringLiteral("3"));
        QCOMPARE(IngredientLineParser::parse(QStringLiteral("1 cup (2 sticks) butter"), exampleUnit).amount(),
                 QStringLiteral("1 cup"));
    }

    // With the units dictionary the program ships, as a user's first import meets it.
    void withTheShippedUnits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        QTest::newRow("alternate name") << "2 tbsp olive oil" << "2|tbsp|olive oil|";
        QTest::newRow("size as unit") << "2 large eggs, beaten" << "2|large|eggs|beaten";
        QTest::newRow("can") << "1 (14 oz) can coconut milk" << "1 (14 oz)|can|coconut milk|";
        QTest::newRow("grams") << "250 g butter, softened" << "250|g|butter|softened";
        QTest::newRow("decimal comma and a symbol") << "1,5 kg flour" << "1,5|kg|flour|";
        QTest::newRow("thousands") << "1,500 g flour" << "1,500|g|flour|";
        QTest::newRow("litre symbol") << "1 l water" << "1|l|water|";
        QTest::newRow("millilitres") << "250 ml milk" << "250|ml|milk|";
        QTest::newRow("a symbol run into the number") << "500g flour" << "500|g|flour|";
        QTest::newRow("en dash and cloves") << "2\u20133 cloves garlic, minced" << "2\u20133|cloves|garlic|minced";
        QTest::newRow("a size first") << "1-inch piece ginger, grated" << "1-inch|piece|ginger|grated";
        QTest::newRow("package with a symbol") << "2 (400 g) cans tomatoes" << "2 (400 g)|cans|tomatoes|";
        QTest::newRow("count times a size") << "2 x 400 g cans tomatoes" << "2 x 400 g|cans|tomatoes|";
        QTest::newRow("count times a size run into its symbol") << "2 x 400g cans tomatoes"
                                                                 << "2 x 400g|cans|tomatoes|";
        QTest::newRow("multiplication sign and millilitres") << "4 \u00D7 250 ml cartons cream, chilled"
                                                             << "4 \u00D7 250 ml|cartons|cream|chilled";
        QTest::newRow("a range of three and cloves") << "2-3-4 cloves garlic" << "2-3-4|cloves|garlic|";
        QTest::newRow("a can of a size") << "1 x 400 g can coconut milk" << "1 x 400 g|can|coconut milk|";
        QTest::newRow("a tin of a size") << "1 x 400g tin chickpeas, drained" << "1 x 400g|tin|chickpeas|drained";
        QTest::newRow("about, then a symbol") << "about 250 g butter" << "about 250|g|butter|";
        QTest::newRow("a count of packages and their size") << "2 400 g cans tomatoes" << "2 x 400 g|cans|tomatoes|";
        QTest::newRow("a count and a size run into its unit") << "3 125g pots yogurt" << "3 x 125 g|pots|yogurt|";
        QTest::newRow("a thousand run into its unit") << "1\u202F200g flour" << "1 200|g|flour|";
        // Pieces counted in the words of the pages' languages.
        QTest::newRow("Portuguese pieces, shortened") << "2 unid. cebola grande" << "2|unid.|cebola grande|";
        QTest::newRow("Portuguese pieces of a thing") << "3 unidades de ovos" << "3|unidades|ovos|";
        QTest::newRow("Polish pieces, shortened") << "2 szt. jajka" << "2|szt.|jajka|";
        QTest::newRow("pieces as a delivery box lists them") << "2 unit(s) Garlic Clove" << "2|unit|Garlic Clove|";
        QTest::newRow("Danish cans, shortened") << "2 ds sorte bønner" << "2|ds|sorte bønner|";
        QTest::newRow("a word that begins as a unit is no unit") << "2 unidentified mushrooms"
                                                                   << "2||unidentified mushrooms|";
        // A line this program printed or copied at a scale, with its mark for an amount it
        // could not scale, pasted back: the mark is the program's, no preparation.
        QTest::newRow("the mark of an unscaled amount") << "2-21/2 pounds (not scaled) beef"
                                                          << "2-21/2|pounds|beef|";
        QTest::newRow("the mark after an amount alone") << "4-ish (not scaled) eggs, beaten" << "4-ish||eggs|beaten";
        QTest::newRow("the mark of a list's amount") << "Beef 2-21/2 pounds (not scaled)" << "2-21/2|pounds|Beef|";
        QTest::newRow("brackets of the cook's own stay") << "2 cups (not sifted) flour" << "2|cups|flour|not sifted";
    }
    void withTheShippedUnits()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        TempSupportFolders folders;
        const QString name = QStringLiteral("Cardovelle Measurements.cvbook");
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("../../data/Cardovelle Support Files/") + name),
                            folders.preferences() + QLatin1Char('/') + name));
        globals::theMeasurements = std::make_shared<measurementClass>();
        QVERIFY(globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        QCOMPARE(partsText(IngredientLineParser::parse(line)), parts);
        globals::theMeasurements.reset();
    }

    void realPageLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        for (const PageLine &l : pageLines())
            QTest::newRow(l.line) << QString::fromUtf8(l.line) << QString::fromUtf8(l.parts);
    }
    void realPageLines()
    {
        readsAsWithShippedDictionaries();
    }
    // How many of the page lines read as the cook means them, for the record.
    void realPageLinesReadAsMeant()
    {
        TempSupportFolders folders;
        QVERIFY(loadShippedUnits(folders));
        int meant = 0;
        const QList<PageLine> lines = pageLines();
        for (const PageLine &l : lines)
            if (l.meant && partsText(IngredientLineParser::parse(QString::fromUtf8(l.line))) == QString::fromUtf8(l.parts))
                ++meant;
        qInfo("%d of %d ingredient lines from recipe pages read as meant (%.1f %%)", meant, int(lines.size()),
              100.0 * meant / lines.size());
        globals::theMeasurements.reset();
        globals::theIngredients.reset();
    }

    // Words and sizes before the amount, read with the shipped dictionaries: a number the
    // page writes in words, a size that leads, a comma after the number, a word that is
    // no word of the amount. Both sides: the lines these readings mend, and lines like
    // them that read right and stay as they were.
    void countsAndSizesInWords_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        // "Half" and number words first, or after the words of an amount.
        row("Half a lemon", "1/2||lemon|");
        row("half cucumber, peeled, cut into 5cm/2in batons", "1/2||cucumber|peeled, cut into 5cm batons|2 in");
        row("half tsp bicarbonate of soda", "1/2|tsp|bicarbonate of soda|");
        row("half bunch fresh mint", "1/2|bunch|fresh mint|");
        row("Half red bell pepper, cut into ½-inch (1 cm) squares", "1/2||red bell pepper|cut into 1/2-inch squares|1 cm");
        row("Half a 7-ounce can light meat tuna, drained", "1/2 7-ounce|can|light meat tuna|drained");
        row("Juice of one lime", "1||lime|juice");
        row("Finely grated zest of one large orange", "Finely grated zest of 1|large|orange|");
        row("About three ½-inch-thick slices of good bread", "About 3|slices|good bread||1/2-inch-thick");
        row("One ½-inch piece fresh ginger", "1|piece|fresh ginger||1/2-inch");
        row("OR one 13-ounce can tomatillos, drained", "OR 1 13-ounce|can|tomatillos|drained");
        row("Sixteen ¾-inch bread slices", "16|slices|bread||3/4-inch");
        row("Thirty-two 1½-inch-long pieces fresh chives", "32 1-1/2-inch-long|pieces|fresh chives|");
        row("Seventh heaven cake", "||Seventh heaven cake|");
        row("A good handful of fresh mint, chopped", "1 good|handful|fresh mint|chopped");
        row("a heaping tablespoon of sugar", "1 heaping|tablespoon|sugar|");
        row("a good pinch of white pepper", "1 good|pinch|white pepper|");
        row("a heaping c. à soupe de sucre", "1 heaping|tablespoon|sucre|");
        row("a good onion", "||a good onion|");
        // Sizes that lead: a weight is the amount, a length the size of one piece.
        row("A 10-pound striped bass", "10|pound|striped bass|");
        row("A 3-lb, ready-to-cook chicken", "3|lb|ready-to-cook chicken|");
        row("A 2-inch piece fresh ginger, peeled", "2-inch|piece|fresh ginger|peeled");
        row("4- to 5-pound pot roast of beef", "4 to 5|pound|pot roast of beef|");
        row("1 ½- to 2-pound large Cornish hen", "1-1/2 to 2|pound|large Cornish hen|");
        row("A 3½-to-4-pound chicken", "3-1/2 to 4|pound|chicken|");
        row("A 3-to 3½-pound (1.35 to 1.575 kg) red snapper", "3 to 3-1/2|pound|red snapper||1.35 to 1.575 kg");
        row("6- to 8-inch-long piece of sausage", "6-8-inch-long|piece|sausage|");
        row("3 to 4-tablespoons fresh lemon juice", "3 to 4|tablespoons|fresh lemon juice|");
        row("2- or 3-pound chicken", "2 or 3|pound|chicken|");
        row("¾ cup to 1 cup (175 mL) milk", "3/4 to 1|cup|milk||175 mL");
        row("2 tbsp to 3 tablespoons oil", "2 to 3|tablespoons|oil|");
        row("1 cup to 2 tbsp oil", "1|cup|oil||to 2 tbsp");
        // A count times a size joined to its word.
        row("2 x 14-ounce cans of diced tomatoes", "2 14-ounce|cans|diced tomatoes|");
        row("1 x 1-inch piece unpeeled ginger", "1 1-inch|piece|unpeeled ginger|");
        row("2 x 3/4-pound pork fillets", "2 x 3/4|pound|pork fillets|");
        row("2 x ¾-pound pork fillets", "2 x 3/4|pound|pork fillets|");
        row("2 x 3/4-pound packages pork", "2 x 3/4 pound|packages|pork|");
        row("1 x 1-inch-thick piece ginger", "1 1-inch-thick|piece|ginger|");
        // A count in a fraction times such a size, as the page writes one piece at a
        // scale: the count of that size, the sign kept so that the count never runs into
        // the size. A length apart from its number stays a count of that size as before.
        row("1/2 x 1-1/2-inch piece fresh ginger", "1/2 x 1-1/2-inch|piece|fresh ginger|");
        row("1-1/2 x 1-1/4-inch pieces ginger, peeled", "1-1/2 x 1-1/4-inch|pieces|ginger|peeled");
        row("1-1/2 x 1-inch pieces ginger", "1-1/2 x 1-inch|pieces|ginger|");
        row("1/2 x 2-3/4-pound chicken, cut into quarters", "1/2 x 2-3/4-pound||chicken|cut into quarters");
        row("1/2 x 3/4-inch piece fresh ginger", "1/2 x 3/4 inch|piece|fresh ginger|");
        row("1/2 x 1/4-ounce envelope active dry yeast", "1/2 x 1/4 ounce|envelope|active dry yeast|");
        row("1/2 x 2.5 cm piece fresh ginger, peeled", "1/2 x 2.5 cm|piece|fresh ginger|peeled");
        row("1-1/2 x 1 in pieces celery", "1-1/2 x 1 in|pieces|celery|");
        row("2 x 14-ounce, cans tomatoes", "2 14-ounce|cans|tomatoes|");
        row("4 x 5mm/¼in slices emmental cheese", "4|slices|emmental cheese||5mm/1/4 in");
        row("4 x 1cm/½ inch thick slices calf's liver", "4|slices|calf's liver||1cm/1/2 inch thick");
        row("4 x 125g balls mozzarella", "4 x 125g|balls|mozzarella|");
        // A comma between the amount and its unit.
        row("1½, cups half-and-half or milk", "1-1/2|cups|half-and-half or milk|");
        row("2 to 3, teaspoons prepared horseradish", "2 to 3|teaspoons|prepared horseradish|");
        // A label or a word of how it is had before the amount: the preparation.
        row("Optional: 1 tsp cornstarch", "1|tsp|cornstarch|optional");
        row("OPTIONAL: ½ ounce white truffle", "1/2|ounce|white truffle|optional");
        row("Lightly packed ½ cup ground almonds", "1/2|cup|ground almonds|lightly packed");
        row("Baked 9-inch pastry shell", "9-inch||pastry shell|baked");

        // What stays as it was.
        row("Half-and-half", "||Half-and-half|");
        row("Half and half, warmed", "||Half and half|warmed");
        row("half of the dough", "||half of the dough|");
        row("One-pot rice", "||One-pot rice|");
        row("A1 sauce", "||A1 sauce|");
        row("an onion, chopped", "||an onion|chopped");
        row("a pinch of nutmeg", "1|pinch|nutmeg|");
        row("2 cloves garlic", "2|cloves|garlic|");
        row("One 28-ounce can tomatoes", "1 28-ounce|can|tomatoes|");
        row("One 14 ounce can plum tomatoes", "1 x 14 ounce|can|plum tomatoes|");
        row("1-inch piece ginger, grated", "1-inch|piece|ginger|grated");
        row("1 2-inch piece ginger", "1 2-inch|piece|ginger|");
        row("2 28-ounce cans tomatoes", "2 28-ounce|cans|tomatoes|");
        row("2 x 400 g cans tomatoes", "2 x 400 g|cans|tomatoes|");
        row("Juice of 2 lemons", "2||lemons|juice");
        row("Seeds scraped from 1 vanilla bean", "Seeds scraped from 1||vanilla bean|");
        row("1 teaspoon salt, plus more", "1|teaspoon|salt|plus more");
        row("2, 3 cups flour", "||2|3 cups flour");
        row("Red pepper flakes", "||Red pepper flakes|");
        row("Or to taste", "||Or|to taste");
        row("Heaped ½ cup barley", "Heaped 1/2|cup|barley|");
    }
    void countsAndSizesInWords()
    {
        readsAsWithShippedDictionaries();
    }

    // Counts of things of a size, and counts written where pages of other languages write
    // them, read with the shipped dictionaries: the count is the line's amount and never
    // lost or left in a name. Both sides: the lines read anew, and lines like them that
    // read as they did.
    void countsOfSizesAndCounters_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        // A size with decimals after a count: the things counted, each of that size,
        // with or without a package word. A cup is no size: its number stays apart.
        row("2 14,5 oz cans tomatoes", "2 x 14,5 oz|cans|tomatoes|");
        row("2 1,5 l bottles water", "2 x 1,5 l|bottles|water|");
        row("1 1,5 kg chicken", "1 x 1,5|kg|chicken|");
        row("2 14.5 oz cans tomatoes", "2 x 14.5 oz|cans|tomatoes|");
        row("2 x 14,5 oz cans tomatoes", "2 x 14,5 oz|cans|tomatoes|");
        row("1 1.5 kg chicken", "1 x 1.5|kg|chicken|");
        row("1 1,5 kg chicken, in pieces", "1 x 1,5|kg|chicken|in pieces");
        row("1,5 kg chicken", "1,5|kg|chicken|");
        row("6 172,5 g flour", "6 172,5|g|flour|");
        // Pieces of a size in brackets or joined by a dash: the count stays.
        row("4 (6-oz) steaks", "4 (6-oz)||steaks|");
        row("4 6-oz steaks", "4 6-oz||steaks|");
        row("6 (6-ounce) salmon fillets", "6 (6-ounce)||salmon fillets|");
        row("4 6-oz steaks, trimmed", "4 6-oz||steaks|trimmed");
        row("2 (15 ounce) cans beans", "2 (15 ounce)|cans|beans|");
        row("1 (28 oz) can tomatoes", "1 (28 oz)|can|tomatoes|");
        row("1\u00BD (5 g) teaspoons salt", "1-1/2|teaspoons|salt||5 g");
        // A count before a name that begins with a number, by the package word's number;
        // a thousand parted by a blank stays a thousand.
        row("6 100 Grand bars", "6||100 Grand bars|");
        row("1 100 Grand bar", "1||100 Grand bar|");
        row("1 000 eggs", "1 000||eggs|");
        row("2 500 g flour", "2 500|g|flour|");
        // A count after the name with its counter.
        row("\u3058\u3083\u304C\u3044\u3082 3\u500B", "3||\u3058\u3083\u304C\u3044\u3082|");
        row("\u5375 2\u500B", "2||\u5375|");
        row("\u306B\u3093\u3058\u3093 1\u672C", "1||\u306B\u3093\u3058\u3093|");
        row("\u3058\u3083\u304C\u3044\u3082", "||\u3058\u3083\u304C\u3044\u3082|");
        row("Beurre doux : 120 g", "120|g|Beurre doux|");
        row("2count Huevos", "2||Huevos|");
        row("3count Dientes de ajo", "3|Dientes|ajo|");
        row("2 counts of flour", "2||counts of flour|");
        // Counts and halves in words, and the part of a thing before its count: read by
        // the model's amount words.
        row("one and a half cups flour", "1-1/2|cups|flour|");
        row("One hundred raisins", "100||raisins|");
        row("a hundred raisins", "100||raisins|");
        row("Zest of one lemon", "1||lemon|zest");
        row("Juice of 1 lemon", "1||lemon|juice");
        row("Juice of ½ lime, or to taste", "1/2||lime|juice, or to taste");
        row("two eggs", "2||eggs|");
        // A portion's size after the name: the count is the amount, never a word of the
        // name; a size said to be about so is the note, as the page wrote it.
        row("2 Kalbs- oder Schweineschnitzel à ca. 125 g", "2||Kalbs- oder Schweineschnitzel||à ca. 125 g");
        row("4 Schnitzel à 150 g", "4 x 150|g|Schnitzel|");
        row("3 onions ca. 150 g", "3||onions||ca. 150 g");
        // What must stay: an amount with a measure after the name, a name that begins
        // with a number.
        row("1 cup chopped bok choy 250 mL", "1|cup|chopped bok choy||250 mL");
        row("2 cups stock 500 - 750 ml", "2|cups|stock||500 - 750 ml");
        row("1 onion studded with 1 clove", "1||onion|studded with 1 clove");
        row("1 tbsp flour plus 50 g", "1|tbsp|flour||plus 50 g");
        row("7 spice powder 2 tbsp", "2|tbsp|7 spice powder|");
        // A count before pieces of a length in a fraction: the count is the amount, the
        // length the note; before one piece, one piece of that length.
        row("8 1/2-inch slices baguette", "8|slices|baguette||1/2-inch");
        row("9 3/4-inch thick pork chops", "9||pork chops||3/4-inch thick");
        row("10 1/2-inch cubes cheese", "10|cubes|cheese||1/2-inch");
        // An amount before a name that stands alone in brackets, its word kept.
        row("Scant 2/3 cup (60g) (old-fashioned rolled oats)", "Scant 2/3|cup|old-fashioned rolled oats||60g");
        // One amount in two units of a kind is one number of the larger unit, as the
        // Amount field reads it; a number after a unit that is no part of it stays apart.
        row("1 lb 8 oz beef", "1-1/2|lb|beef|");
        row("2 pounds 4 ounces pork", "2-1/4|pounds|pork|");
        row("1 kg 500 de bœuf", "1-1/2|kg|bœuf|");
        row("1 kilo y medio de carne", "1-1/2|kilo|carne|");
        row("1 lb 2 oz (500g) baby bok choy, halved lengthwise", "1-1/8|lb|baby bok choy|halved lengthwise|500g");
        row("1 pound 2 by ¼-inch sirloin strips", "1|pound|2 by 1/4-inch sirloin strips|");
        row("1 kg 2 onions", "1|kg|2 onions|");
        row("2lb 4oz skinless haddock fillet", "2-1/4|lb|skinless haddock fillet|");
        row("3 pounds 5 ounces chicken, cut into 8 pieces", "3-5/16|pounds|chicken|cut into 8 pieces");
        row("1 l 250 de lait", "1-1/4|l|lait|");
        row("1 kg 250 by 5 cm strips beef", "1|kg|250 by 5 cm strips beef|");
        row("1.5kg/3lb 5oz chicken", "1.5|kg|chicken||3 lb 5 oz");
        row("1 1/2 cups flour", "1-1/2|cups|flour|");
    }
    void countsOfSizesAndCounters()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        TempSupportFolders folders;
        QVERIFY(loadShippedUnits(folders));
        QCOMPARE(partsText(IngredientLineParser::parse(line)), parts);
        globals::theMeasurements.reset();
        globals::theIngredients.reset();
    }

    // Lines of real pages that the import read otherwise than the cook meant, and their
    // neighbours that read as meant and must stay so, with the units the program ships.
    void readsAsTheCookMeant_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        // A choice of names joined by commas and "or" is one name.
        row("1 cup no-added sugar strawberry, raspberry, or apricot jam",
            "1|cup|no-added sugar strawberry, raspberry, or apricot jam|");
        row("1 cup ground beef, pork, or lamb", "1|cup|ground beef, pork, or lamb|");
        row("2 tsp sweet, hot, or smoked paprika", "2|tsp|sweet, hot, or smoked paprika|");
        row("3 cups chicken, beef, or vegetable stock, or water", "3|cups|chicken, beef, or vegetable stock, or water|");
        row("1 pound salmon, grouper, or other fish fillets, 1½ inches thick",
            "1|pound|salmon, grouper, or other fish fillets|1-1/2 inches thick");
        // What stays the preparation: an alternative to the name alone, what it is like,
        // how it is made ready, examples.
        row("¾ teaspoon salt, or more to taste", "3/4|teaspoon|salt|or more to taste");
        row("½ cup peanut butter, crunchy or creamy", "1/2|cup|peanut butter|crunchy or creamy");
        row("1 small leek, white part only, very thinly sliced or julienned",
            "1|small|leek|white part only, very thinly sliced or julienned");
        row("1 cup shelled lima beans, fresh or frozen", "1|cup|shelled lima beans|fresh or frozen");
        row("1½ cups cooked rice, brown or white", "1-1/2|cups|cooked rice|brown or white");
        row("4 cups chicken broth, homemade or store-bought, preferably organic",
            "4|cups|chicken broth|homemade or store-bought, preferably organic");
        row("½ cup mayonnaise, homemade, or good-quality store-bought",
            "1/2|cup|mayonnaise|homemade, or good-quality store-bought");
        row("2 medium bell peppers, red, green, yellow, or a combination, cored",
            "2|medium|bell peppers|red, green, yellow, or a combination, cored");
        row("2 fresh Thai bird chiles, thinly sliced, or other small hot chile",
            "2||fresh Thai bird chiles|thinly sliced, or other small hot chile");
        row("4 ripe medium tomatoes, peeled, seeded, and finely chopped or coarsely grated",
            "4||ripe medium tomatoes|peeled, seeded, and finely chopped or coarsely grated");
        row("2.25kg/5lb mixed meat such as pork, lamb, rabbit or wild boar, chopped",
            "2.25|kg|mixed meat such as pork|lamb, rabbit or wild boar, chopped|5 lb");
        row("555 g cooked, cold jasmine rice, or any rice of choice",
            "555|g|cooked cold jasmine rice|or any rice of choice");
        row("300ml/10fl oz cream - cow, goat, soya or oat", "300|ml|cream|cow, goat, soya or oat|10 fl oz");
        // One name more and the last, with no comma before the "or", in the languages of
        // the starter dictionaries; the comma kept as the cook wrote it.
        row("1 cup butter, margarine or oil", "1|cup|butter, margarine or oil|");
        row("3 tbsp Marsala, Madeira or sweet sherry", "3|tbsp|Marsala, Madeira or sweet sherry|");
        row("1 lb ground beef, pork, lamb or veal", "1|lb|ground beef, pork, lamb or veal|");
        row("1 cup walnuts, pecans or almonds, chopped", "1|cup|walnuts, pecans or almonds|chopped");
        row("1 small green bell pepper, red bell pepper or poblano pepper, diced",
            "1|small|green bell pepper, red bell pepper or poblano pepper|diced");
        row("2 EL Butter, Margarine oder Öl", "2|EL|Butter, Margarine oder Öl|");
        row("2 EL Butter oder Margarine", "2|EL|Butter oder Margarine|");
        row("1 c. à soupe beurre, margarine ou huile", "1|tablespoon|beurre, margarine ou huile|");
        row("2 el boter, margarine of olie", "2|el|boter, margarine of olie|");
        row("2 cucharadas mantequilla, margarina o aceite", "2|cucharadas|mantequilla, margarina o aceite|");
        row("4 spsk BBQ sauce, engelsk sauce eller worcestershire sauce",
            "4|spsk|BBQ sauce, engelsk sauce eller worcestershire sauce|");
        // What stays the preparation after one comma: how it is made ready, in English
        // and in the other languages, what it is like or which part, examples, a colon's
        // list, and "of" that names a part.
        row("1 onion, chopped or sliced", "1||onion|chopped or sliced");
        row("2 Zwiebeln, gehackt oder gewürfelt", "2||Zwiebeln|gehackt oder gewürfelt");
        row("4 ounces semisweet chocolate, roughly chopped or chips", "4|ounces|semisweet chocolate|roughly chopped or chips");
        row("3 cups milk, whole or low fat", "3|cups|milk|whole or low fat");
        // Which kind of the thing, from the grain it is made of or a kind the dictionary
        // holds before the name ("corn tortillas"), or kinds of a plural: the preparation.
        // Things to use in its place stay the name's.
        row("2 tortillas, stoneground corn or whole wheat", "2||tortillas|stoneground corn or whole wheat");
        row("2 tortillas, corn or flour", "2||tortillas|corn or flour");
        row("2 tbsp oil, canola or vegetable", "2|tbsp|oil|canola or vegetable");
        row("2 cups beans, black or pinto", "2|cups|beans|black or pinto");
        row("2 tablespoons butter, margarine or lard", "2|tablespoons|butter, margarine or lard|");
        row("1 cup nuts, walnuts or pecans", "1|cup|nuts, walnuts or pecans|");
        row("4 fresh chorizo sausages, hot or mild", "4||fresh chorizo sausages|hot or mild");
        row("8 chicken pieces, legs or thighs", "8|pieces|chicken|legs or thighs");
        row("4 ounces bittersweet chocolate, Valrhona or comparable quality, cut into small chunks",
            "4|ounces|bittersweet chocolate|Valrhona or comparable quality, cut into small chunks");
        row("1 theelepel kruiden, zoals kaneel of kardemom", "1|theelepel|kruiden|zoals kaneel of kardemom");
        row("½ cup mixed herbs: parsley, chervil, basil or tarragon, finely chopped",
            "1/2|cup|mixed herbs: parsley|chervil, basil or tarragon, finely chopped");
        row("1 lemon, juice of half", "1||lemon|juice of half");
        // The package said again after its size is no word of the name.
        row("2 cans 11 oz cans mandarin oranges (drained, reserve juice)",
            "2|cans|mandarin oranges|drained, reserve juice|11 oz");
        row("2 boxes 250 g box strawberries", "2|boxes|strawberries||250 g");
        row("2 cans (11 oz) mandarin oranges", "2|cans|mandarin oranges||11 oz");
        row("2 11 oz cans mandarin oranges", "2 x 11 oz|cans|mandarin oranges|");
        // The packet's shop label after a size is the package, as "packet" is; alone
        // after a count it is the unit as before.
        row("60g pkt baby spinach", "60 g|pkt|baby spinach|");
        row("60g packet baby spinach", "60 g|packet|baby spinach|");
        row("1 pkt Ranch Seasoning", "1|pkt|Ranch Seasoning|");
        // A pinch after the name, in Polish as in the other languages of the shipped units.
        row("sól 1 szczypta", "1|szczypta|sól|");
        row("sól 1 pinch", "1|pinch|sól|");
        // A packet in Czech and Slovak, as in the other languages of the shipped units.
        row("1 sáček vanilkový cukr", "1|sáček|vanilkový cukr|");
        row("2 vrecká vanilkového cukru", "2|vrecká|vanilkového cukru|");
        // "un peu de": a little, the cook's to judge; "q.b." and a pinch as before.
        row("1 peu de noix de muscade (facultatif)", "||noix de muscade|peu, facultatif");
        row("un peu de sel", "||sel|un peu");
        row("1 q.b. coentros", "||coentros|q.b.");
        row("1 pincée de sel", "1|pincée|sel|");
        // A size range after an amount and its unit is the note; after a count alone it is
        // what the count counts, and one size leads the name as before.
        row("1 recipe 11-or 12-inch All-Butter Tart Crust", "1|recipe|All-Butter Tart Crust||11- or 12-inch");
        row("1 recipe 11- to 12-inch All-Butter Tart Crust", "1|recipe|All-Butter Tart Crust||11- to 12-inch");
        row("One 4- to 5-pound chicken", "1||4- to 5-pound chicken|");
        row("1 recipe 9-inch Pie Crust", "1|recipe|9-inch Pie Crust|");
        // A plural among the words after a fractional size makes the number a count, a
        // vulgar fraction as "1/2"; a singular, or "thick", leaves it as before.
        row("16 ¾-inch bread slices", "16|slices|bread||3/4-inch");
        row("8 1/2-inch bread slices, toasted", "8|slices|bread|toasted|1/2-inch");
        row("8 ½-inch slices baguette", "8|slices|baguette||1/2-inch");
        row("1 ½-inch piece ginger", "1-1/2-inch|piece|ginger|");
        row("1 1/2-inch piece ginger", "1-1/2-inch|piece|ginger|");
        row("2 1/2-inch thick pork chops", "2||pork chops||1/2-inch thick");
        // A count and the size of each joined by "à" before the name: the whole amount
        // goes to the Amount field, which reads a count of a size (tst_amountdoors); both
        // numbers before a spoon are a range.
        row("4 à 150 g Schnitzel", "4 à 150|g|Schnitzel|");
        row("1 à 2 c. à café de miel", "1 à 2|teaspoon|miel|");
        row("2 à 3 blokjes tofu", "2 à 3||blokjes tofu|");
    }
    void readsAsTheCookMeant() { readsAsWithShippedDictionaries(); }

    // An amount that stands after the name or alone in brackets, with the words for
    // "about" before it; a measure in brackets before an amount in words.
    void amountsAfterTheNameOrInBrackets_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("Salt, about ½ teaspoon (depending on the broth)", "about 1/2|teaspoon|Salt|depending on the broth");
        row("Vegetable oil for deep frying, about 2 cups", "about 2|cups|Vegetable oil for deep frying|");
        row("Flour, 10 ounces (2 cups), or 10¾ ounces at high altitude",
            "10|ounces|Flour|or 10-3/4 ounces at high altitude|2 cups");
        row("Flour 13½ ounces (2½ cups), or 14½ ounces at high altitude",
            "13-1/2|ounces|Flour|or 14-1/2 ounces at high altitude|2-1/2 cups");
        row("double cream, approximately 100ml/6½tbsp", "approximately 100|ml|double cream||6-1/2 tbsp");
        row("Fresh cilantro leaves (about ½ cup)", "about 1/2|cup|Fresh cilantro leaves|");
        row("Small cabbage (about 1 pound), cored", "about 1|pound|Small cabbage|cored");
        row("tuna steak (weighing approximately 500g/1lb 2oz), cut into 4 pieces",
            "approximately 500|g|tuna steak|cut into 4 pieces|1 lb 2 oz");
        row("Kernels cut from 3 ears of fresh corn (about 1½ cups)", "about 1-1/2|cups|Kernels|cut from 3 ears of fresh corn");
        // A measure in brackets before an amount in words: the words are the note.
        row("A bunch of parsley, finely chopped (½ cup)", "1/2|cup|parsley|finely chopped|A bunch");
        row("A good cup (about 4 ounces) mozzarella cheese, grated", "about 4|ounces|mozzarella cheese|grated|A good cup");
        row("A generous handful of dried red chiles (at least 10)", "at least 10||dried red chiles||A generous handful");

        // What stays as it was.
        row("Pork, cut into 2 inch cubes", "||Pork|cut into 2 inch cubes");
        row("Eggs, 2 large", "2|large|Eggs|");
        row("Orange juice, freshly squeezed", "||Orange juice|freshly squeezed");
        row("Butter (250 g)", "250|g|Butter|");
        row("1 cup (2 sticks) butter", "1|cup|butter||2 sticks");
        row("A large handful of runner beans, sliced into 5cm/2 inch pieces",
            "1 large|handful|runner beans|sliced into 5cm pieces|2 inch");
        row("Juice of 2 lemons (about 6 tablespoons)", "2||lemons|juice|about 6 tablespoons");
        row("1 bunch parsley (about 1 cup)", "1|bunch|parsley||about 1 cup");
    }
    void amountsAfterTheNameOrInBrackets()
    {
        readsAsWithShippedDictionaries();
    }

    // A unit word that is the whole rest of the line and an ingredient of the shipped
    // dictionary is that ingredient; a unit alone still names nothing.
    void unitWordsThatAreIngredients_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        QTest::newRow("8 cloves") << "8 cloves" << "8||cloves|";
        QTest::newRow("2 or 3 cloves") << "2 or 3 cloves" << "2 or 3||cloves|";
        QTest::newRow("20 to 24 cloves") << "20 to 24 cloves" << "20 to 24||cloves|";
        QTest::newRow("2 cloves garlic") << "2 cloves garlic" << "2|cloves|garlic|";
        QTest::newRow("2 cups") << "2 cups" << "2|cups||";
        QTest::newRow("1 pinch") << "1 pinch" << "1|pinch||";
        QTest::newRow("4 cloves, crushed") << "4 cloves, crushed" << "4||cloves|crushed";
    }
    void unitWordsThatAreIngredients()
    {
        readsAsWithShippedDictionaries();
    }

    // A range with one unit run into both its ends is one range, stored with the unit
    // once, before a second measure and after a count and its times sign too; a range
    // across two metric units is one in the smaller; with the unit apart, or two units of
    // no one kind, it is read as before.
    void rangesWithTheirUnitAtBothEnds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("200g-250g fillet steak", "200-250|g|fillet steak|");
        row("1kg–1.3kg chicken, jointed", "1-1.3|kg|chicken|jointed");
        row("110ml-150ml/4-5fl oz chilled sparkling water", "110-150|ml|chilled sparkling water||4-5 fl oz");
        row("2 x 150g-200g/5½-7oz thick-cut beef fillets", "2 x 150-200|g|thick-cut beef fillets||5-1/2-7 oz");
        row("2 x 150g-200g beef fillets", "2 x 150-200|g|beef fillets|");
        // Read as before.
        row("800g-1kg potatoes", "800-1000|g|potatoes|");
        row("1 tbsp - 2 tbsp oil", "1 - 2|tbsp|oil|");
        row("2tbsp-3 tbsp oil", "2 - 3|tbsp|oil|");
    }
    void rangesWithTheirUnitAtBothEnds()
    {
        readsAsWithShippedDictionaries();
    }

    // Second measures as pages mistype them: the first is the amount, the rest the note.
    void mistypedSecondMeasures_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("50g/1¾ cornflour", "50|g|cornflour||1-3/4");
        row("125g/4½ caster sugar", "125|g|caster sugar||4-1/2");
        row("10g/¼ fine salt", "10|g|fine salt||1/4");
        row("110ml/4fl oz) red wine", "110|ml|red wine||4 fl oz");
        row("10g/ baby capers", "10|g|baby capers|");
        row("15ml-1 tbsp chilli oil", "15|ml|chilli oil||1 tbsp");
        row("50ml/2fl oz/3½tbsp olive oil", "50|ml|olive oil||2 fl oz / 3-1/2 tbsp");
        row("290ml/10fl oz/½ pint chicken stock", "290|ml|chicken stock||10 fl oz / 1/2 pint");
        row("1 x 300–400g/10½oz–14oz beef cheek", "1 x 300–400|g|beef cheek||10-1/2 oz – 14 oz");
        // A third measure, run into the second's unit or after a sign of less than.
        row("30g/1oz/1/4 cup flour", "30|g|flour||1 oz / 1/4 cup");
        row("6 g/<¼ oz/1 teaspoon salt", "6|g|salt||<1/4 oz / 1 teaspoon");
        row("40g/1 1/2oz/1/4 cup pinenuts", "40|g|pinenuts||1 1/2 oz / 1/4 cup");
        row("70g/21/2oz/5 tablespoons unsalted butter, cut in pieces",
            "70|g|unsalted butter|cut in pieces|21/2 oz / 5 tablespoons");
        // A range of second measures, each end in two units or run into the next measure.
        row("1kg–1.3kg/2lb 4oz–2lb 14oz chicken", "1-1.3|kg|chicken||2 lb 4 oz – 2 lb 14 oz");
        row("150ml/5fl oz–200ml/7fl oz groundnut oil", "150|ml|groundnut oil||5 fl oz – 200 ml / 7 fl oz");
        // What stays as it was.
        row("300ml/11fl oz buttermilk", "300|ml|buttermilk||11 fl oz");
        row("100g/3 ½ oz cherry tomatoes", "100|g|cherry tomatoes||3 1/2 oz");
        row("250-300g/9-10½oz haggis", "250-300|g|haggis||9-10-1/2 oz");
        row("500g/1lb2oz sausage meat", "500|g|sausage meat||1 lb 2 oz");
        row("5 ml / 1 tsp vanilla", "5 ml / 1|tsp|vanilla|");
        row("2 eggs/3 eggs", "2||eggs||/3 eggs");
        row("100g/3½oz 00 flour", "100|g|00 flour||3-1/2 oz");
        // A second measure that is the size of a piece keeps its word; the piece counts.
        row("1cm/½-inch piece fresh root ginger, finely chopped", "1 cm|piece|fresh root ginger|finely chopped|1/2-inch");
        // An amount and its second measure alone name nothing: no measure becomes a name.
        row("500g/1lb 2oz", "500|g|||1 lb 2 oz");
    }
    void mistypedSecondMeasures()
    {
        readsAsWithShippedDictionaries();
    }

    // Where cooks write the unit other than straight after the amount, read with the
    // dictionaries the program ships: both sides, the lines now read and the like lines
    // that must read as before.
    void unitsWhereCooksWriteThem_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts"); // quantity|unit|ingredient|preparation[|note]
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        // A word between the amount and its unit that says how the measure is filled or the piece cut goes to
        // the preparation; the sizes the amount keeps stay, and words after the unit stay the name's.
        row("½ lightly packed cup of fresh mint", "1/2|cup|fresh mint|lightly packed");
        row("1 packed cup fresh cilantro leaves", "1|cup|fresh cilantro leaves|packed");
        row("2 firmly packed tablespoons chopped fresh cilantro", "2|tablespoons|chopped fresh cilantro|firmly packed");
        row("1 very full pint raspberries", "1|pint|raspberries|very full");
        row("4 thin slices ginger", "4|slices|ginger|thin");
        row("6 medium-size cloves garlic, coarsely chopped", "6|cloves|garlic|medium-size, coarsely chopped");
        row("2 heaping tablespoons cocoa", "2 heaping|tablespoons|cocoa|");
        row("1 large can tomatoes", "1 large|can|tomatoes|");
        row("2 cups packed brown sugar", "2|cups|packed brown sugar|");
        row("1 cup firmly packed brown sugar", "1|cup|firmly packed brown sugar|");
        row("4 thin slices, toasted", "4||thin slices|toasted");
        // A count before a size range run into "to": the count is the amount, the size no part of it, as the
        // range written apart reads.
        row("1 3½-to 4-pound chicken, rinsed", "1||3-1/2- to 4-pound chicken|rinsed");
        row("6 2-to 2½-pound live crabs", "6||2- to 2-1/2-pound live crabs|");
        row("1 3½- to 4-pound chicken", "1||3-1/2- to 4-pound chicken|");
        row("2 to 3 cups flour", "2 to 3|cups|flour|");
        // A comma straight after the unit parts nothing; a comma after the name still begins the preparation,
        // and a name before the amount keeps its own reading.
        row("1 teaspoon, vanilla paste", "1|teaspoon|vanilla paste|");
        row("About ½ cup (6 ounces/180g), crystallized honey", "About 1/2|cup|crystallized honey||6 ounces/180g");
        row("4 to 5 cloves, garlic, minced", "4 to 5|cloves|garlic|minced");
        row("4 large, ripe tomatoes", "4|large|ripe tomatoes|");
        row("1 cup, plus 2 tablespoons olive oil", "1 cup plus 2|tablespoons|olive oil|");
        row("2 onions, chopped", "2||onions|chopped");
        row("1 cup butter, softened", "1|cup|butter|softened");
        row("Sugar 2/3 cup (133 grams), plus more for coating", "2/3|cup|Sugar|plus more for coating|133 grams");
        // A piece word after a name the ingredients dictionary holds is the unit; a name the dictionary holds
        // whole, leaves of a plant, and a name it does not hold stay as written.
        row("2 garlic cloves, minced", "2|cloves|garlic|minced");
        row("2 celery ribs", "2|ribs|celery|");
        row("2 fresh rosemary sprigs", "2|sprigs|fresh rosemary|");
        row("8 bacon slices, crumbled", "8|slices|bacon|crumbled");
        row("2 cinnamon sticks", "2||cinnamon sticks|");
        row("3 bay leaves", "3||bay leaves|");
        row("2 lime leaves, chopped", "2||lime leaves|chopped");
        row("3 lemongrass stalks", "3||lemongrass stalks|");
        // Words that describe the pieces before such a name go to the preparation, a size stays with the
        // amount; a name the dictionary holds with its piece word keeps it.
        row("2 small garlic cloves, minced", "2 small|cloves|garlic|minced");
        row("4 whole garlic cloves", "4 whole|cloves|garlic|");
        row("2 crushed garlic cloves", "2|cloves|garlic|crushed");
        row("3 plump garlic cloves", "3|cloves|garlic|plump");
        row("6 skinless salmon fillets", "6||skinless salmon fillets|");
        // A second measure after the unit's slash that begins with "about" is the note's; one that begins
        // with its number stays the amount's, as the amount rule reads it.
        row("2 tablespoons/ about 1.5 ounces/ 40 grams honey", "2|tablespoons|honey||about 1.5 ounces/ 40 grams");
        row("1/2 cup/ 2.5 ounces/ 71 grams flour", "1/2 cup/ 2.5 ounces/ 71|grams|flour|");
        // A size in a unit of two words before the package counted reads as the size in brackets does.
        row("1 14-fl oz can coconut milk", "1 (14 fl oz)|can|coconut milk|");
        row("2 12-fl. oz. bottles beer", "2 (12 fl. oz.)|bottles|beer|");
        row("1 13,5-fl oz can coconut milk", "1 (13,5 fl oz)|can|coconut milk|");
        row("1 14-ounce can coconut milk", "1 14-ounce|can|coconut milk|");
        // Words that describe the thing before its name, parted by commas, are the name's; a name with another
        // name or an alternative after its comma keeps the comma as the start of the preparation.
        row("4 boneless, skinless chicken breast halves", "4||boneless skinless chicken breast halves|");
        row("2 ripe, juicy apricots", "2||ripe juicy apricots|");
        row("1 cup peeled, seeded, and chopped tomato", "1|cup|peeled seeded and chopped tomato|");
        row("4 scallions, thinly sliced", "4||scallions|thinly sliced");
        row("1 tablespoon mirin, rice wine", "1|tablespoon|mirin|rice wine");
        row("2 tablespoons Sauternes, or other sweet white wine", "2|tablespoons|Sauternes|or other sweet white wine");
        row("1 cup komezu, rice vinegar", "1|cup|komezu|rice vinegar");
        // A colon that ends the name of a line with an amount leads into what follows: the
        // name goes without it; a line of words and a colon alone is still a label.
        row("1 pound ground meat: (\u00BD pound veal and \u00BD pound beef)",
            "1|pound|ground meat||1/2 pound veal and 1/2 pound beef");
        row("Ground meat:", "label Ground meat:");
    }
    void unitsWhereCooksWriteThem()
    {
        readsAsWithShippedDictionaries();
    }

    // A dash with a blank on either side parts the name from what the page says of it, as
    // a comma does, read with the dictionaries the program ships; a dash of a range or
    // one before a measure leaves the line as before.
    void spacedDashPartsTheName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("Handful of coriander stalks \u2013 save leaves for garnish", "1|Handful|coriander stalks|save leaves for garnish");
        row("2 hard pears - peeled, cored, diced into 1/2-inch cubes", "2||hard pears|peeled, cored, diced into 1/2-inch cubes");
        row("10fl oz/275ml milk - this can be infused but must be cold", "10|fl oz|milk|this can be infused but must be cold|275 ml");
        row("200g/7oz mixed game \u2013 such as pheasant, mallard and grouse", "200|g|mixed game|such as pheasant, mallard and grouse|7 oz");
        row("2 cups flour -- sifted", "2|cups|flour|sifted");
        row("2 boneless chicken breasts, cut into \u00BC - to \u00BD-inch chunks", "2||boneless chicken breasts|cut into 1/4 - to 1/2-inch chunks");
        row("1 ripe tomato \u2014 approximately 4 oz \u2014 roughly chopped", "1||ripe tomato||\u2014 approximately 4 oz \u2014 roughly chopped");
        row("1 cup semi-skimmed milk", "1|cup|semi-skimmed milk|");
        row("1 sirloin of beef, weighing 5-6 lb - this would be 3 ribs", "1||sirloin of beef|weighing 5-6 lb - this would be 3 ribs");
    }
    void spacedDashPartsTheName()
    {
        readsAsWithShippedDictionaries();
    }

    // What the thing is used for, after the name ("for dusting", "for frying the
    // fritters"), is its preparation, with the more of it the page asks for; read with the
    // dictionaries the program ships.
    void purposeAfterTheName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("Oil for frying", "||Oil|for frying");
        row("2 tablespoons milk for brushing", "2|tablespoons|milk|for brushing");
        row("1 cup granulated sugar for dredging fritters", "1|cup|granulated sugar|for dredging fritters");
        row("400g/14oz strong white bread flour + extra for dusting",
            "400|g|strong white bread flour|+ extra for dusting|14 oz");
        row("\u00BC cup olive oil plus some for greasing", "1/4|cup|olive oil|plus some for greasing");
        row("1 teaspoon kosher salt plus more for sprinkling the tomatoes",
            "1|teaspoon|kosher salt|plus more for sprinkling the tomatoes");
        // What it goes on or into, after an article, as the other purposes.
        row("Butter, shortening, or oil for the pans", "||Butter, shortening, or oil|for the pans");
        row("Flavorless vegetable oil for the pan", "||Flavorless vegetable oil|for the pan");
        row("Olive or vegetable oil for the grill", "||Olive or vegetable oil|for the grill");
        row("oil for a 9-inch tin", "||oil|for a 9-inch tin");
        row("Lard or vegetable oil for deep-frying", "||Lard or vegetable oil|for deep-frying");
        row("Butter for the Sauce Béarnaise", "||Butter for the Sauce Béarnaise|");
        // A word of doing that is no purpose is the name's, and so is a purpose that
        // names a thing of its own ("for the Sauce Béarnaise").
        row("2 cups cooking apples", "2|cups|cooking apples|");
        row("1 lb stewing beef", "1|lb|stewing beef|");
    }
    void purposeAfterTheName()
    {
        readsAsWithShippedDictionaries();
    }

    // A participle of cutting after the name, the shape after it, in the languages whose
    // pages write it so: it begins the preparation, a measure in it the preparation's,
    // never the note's. Alone at the end of the name, or the name's first word, it stays.
    void cutPhraseAfterTheName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("400 g Bœuf coupé en cubes de 25 g", "400|g|Bœuf|coupé en cubes de 25 g");
        row("400 g Bœuf, coupé en cubes de 25 g", "400|g|Bœuf|coupé en cubes de 25 g");
        row("1 cebola roxa cortada em cubos", "1||cebola roxa|cortada em cubos");
        row("2 zucchine tagliate a rondelle", "2||zucchine|tagliate a rondelle");
        row("1 café cortado", "1||café cortado|");
        row("200 g coupé de veau", "200|g|coupé de veau|");
        row("100 g Oignons émincés", "100|g|Oignons|émincés");
    }
    void cutPhraseAfterTheName()
    {
        readsAsWithShippedDictionaries();
    }

    // The marks a page puts after a name or a preparation, or before the name after an
    // amount, to point to its footnote: the note's, no letter of the name. A line that is
    // the footnote and marks inside a name stay as written.
    void footnoteMarks_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("1 tsp dried chives*", "1|tsp|dried chives||*");
        row("2 cups vegetable broth** ($0.26)", "2|cups|vegetable broth||$0.26; **");
        row("80 g (1 cup) leek (green leaves only, finely chopped)*",
            "80|g|leek|green leaves only, finely chopped|1 cup; *");
        row("8 ounces cream cheese (softened*)", "8|ounces|cream cheese|softened|*");
        row("1 cup *oat flour (or use all-purpose flour)", "1|cup|oat flour|or use all-purpose flour|*");
        row("Salt and pepper*", "||Salt and pepper||*");
        row("1 tsp dried chives", "1|tsp|dried chives|");
        row("*Not included", "||*Not included|");
        row("1:1:1* Sugar", "||1:1:1* Sugar|");
        row("2 ½ pounds ripe peaches, peeled* and cut into chunks",
            "2-1/2|pounds|ripe peaches|peeled* and cut into chunks");
    }
    void footnoteMarks()
    {
        readsAsWithShippedDictionaries();
    }

    // A word that only describes, a comma after it, and words that end in the thing it
    // describes, a name the dictionary does not hold: one name. A name before the comma,
    // or words after it that say what is done or end in a describing word, stay the
    // preparation.
    void describingWordBeforeAComma_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("100 g (1½ cup) bubbly, active 100% hydration sourdough starter",
            "100|g|bubbly active 100% hydration sourdough starter||1-1/2 cup");
        row("3 ripe, sweet grapefruits", "3||ripe sweet grapefruits|");
        row("2 bunches young, tender chard, stems and leaves separated",
            "2|bunches|young tender chard|stems and leaves separated");
        row("4 cups peeled, chopped celeriac", "4|cups|peeled chopped celeriac|");
        row("¼ cup flaxseed, ground", "1/4|cup|flaxseed|ground");
        row("3 tablespoons butter, softened and divided", "3|tablespoons|butter|softened and divided");
        row("1 cup pecans, lightly toasted", "1|cup|pecans|lightly toasted");
        row("1 cup raw, unsalted", "1|cup|raw|unsalted");
    }
    void describingWordBeforeAComma()
    {
        readsAsWithShippedDictionaries();
    }

    // A unit run into the name after the amount, the blank lost on the page: parted where
    // the rest begins a name the dictionary holds. Words that begin with a unit's letters
    // ("canned", "cantaloupe", "gramos", "pinches") stay whole.
    void unitRunIntoTheName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("1 tablespooncream cheese, softened", "1|tablespoon|cream cheese|softened");
        row("3 cupswater, for steaming", "3|cups|water|for steaming");
        row("1/2 teaspoonbaking soda", "1/2|teaspoon|baking soda|");
        row("1/2 cup + 2 tablespoonsgranulated sugar", "1/2 cup + 2|tablespoons|granulated sugar|");
        row("4 canned anchovies, finely chopped", "4||canned anchovies|finely chopped");
        row("¼ cantaloupe, cut in two", "1/4||cantaloupe|cut in two");
        row("2 pinches salt", "2|pinches|salt|");
        row("1/4 cupmini chocolate chips", "1/4||cupmini chocolate chips|");
    }
    void unitRunIntoTheName()
    {
        readsAsWithShippedDictionaries();
    }

    // A preparation or a purpose after the name before brackets or a comma of the page's
    // ("powdered sugar for dusting (optional)", "scallions thinly sliced (white and green
    // parts)") leaves the name, read with all three dictionaries the program ships; a
    // name that ends in a word a preparation could end ("duck fat") stays whole, and a
    // measure after the preparation stays with it.
    void preparationBeforeBrackets_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("powdered sugar for dusting (optional )", "||powdered sugar|for dusting, optional");
        row("3 scallions thinly sliced (white and green parts)", "3||scallions|thinly sliced, white and green parts");
        row("1 pear peeled, cored and quartered", "1||pear|peeled, cored and quartered");
        row("Quinoa for serving, or other grain of choice", "||Quinoa|for serving, or other grain of choice");
        row("grated Parmesan cheese for topping, (if desired)", "||grated Parmesan cheese|for topping, if desired");
        row("2 tablespoons duck fat melted", "2|tablespoons|duck fat|melted");
        row("\u00BD tsp salt or to taste 2 mL", "1/2|tsp|salt|or to taste 2 mL");
    }
    void preparationBeforeBrackets()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        TempSupportFolders folders;
        QVERIFY(loadShippedDictionaries(folders.preferences()));
        QCOMPARE(partsText(IngredientLineParser::parse(line)), parts);
        globals::theMeasurements.reset();
        globals::theIngredients.reset();
        globals::thePreparations.reset();
    }

    // A word that levels or heaps a spoon, written after the unit as French, Italian,
    // Spanish and Portuguese pages write it, is the amount's, as before the unit; a unit
    // with no such word after it keeps its name whole.
    void levelWordAfterTheUnit_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        auto row = [](const char *line, const char *parts) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(parts);
        };
        row("1 c. à café rase de sucre en poudre", "1 rase|teaspoon|sucre en poudre|");
        row("1 cucchiaino raso sale fino", "1 raso|cucchiaino|sale fino|");
        row("2 cucharadas rasas de azúcar", "2 rasas|cucharadas|azúcar|");
        row("1 colher (sopa) cheia de farinha", "1 cheia|tablespoon|farinha|");
        row("1 cucchiaino sale fino", "1|cucchiaino|sale fino|");
        row("1 level teaspoon sugar", "1 level|teaspoon|sugar|");
    }
    void levelWordAfterTheUnit()
    {
        readsAsWithShippedDictionaries();
    }

    // No quantity reaches an ingredient's name, read with the dictionaries the program
    // ships: what a page writes beside the name (an alternative, an addition, a
    // preparation that holds a number, a second measure) leaves the name whole, into the
    // line's note or preparation, and a number that is the name's own stays in it.
    void noQuantityInTheName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        // An alternative or an addition after the name: the words before the joining word.
        QTest::newRow("or, then a measure") << "2 sprigs fresh thyme or ½ teaspoon dried"
                                            << "2|sprigs|fresh thyme||or 1/2 teaspoon dried";
        QTest::newRow("or, then a count") << "1 small onion or 2 shallots, chopped very finely"
                                          << "1|small|onion|chopped very finely|or 2 shallots";
        QTest::newRow("plus") << "1 teaspoon butter plus ¾ cup (1½ sticks), softened"
                              << "1|teaspoon|butter|softened|1-1/2 sticks; plus 3/4 cup";
        QTest::newRow("minus") << "1 cup minus 2 tablespoons (180 grams) sugar"
                               << "1|cup|sugar||180 grams; minus 2 tablespoons sugar";
        QTest::newRow("and") << "2 tablespoons (1/4 stick) butter and 2 tablespoons mild olive oil, or 4 tablespoons olive oil"
                             << "2|tablespoons|butter|or 4 tablespoons olive oil|1/4 stick; and 2 tablespoons mild olive oil";
        QTest::newRow("or, after a semicolon")
            << "1 cup shredded fresh coconut; or ½ cup shredded dried coconut, reconstituted"
            << "1|cup|shredded fresh coconut|reconstituted|or 1/2 cup shredded dried coconut";
        QTest::newRow("a slash") << "2 teaspoons sea salt/1 teaspoon table salt"
                                 << "2|teaspoons|sea salt||/1 teaspoon table salt";
        QTest::newRow("or, then a count word and a size") << "3 cups cooked navy beans or two 15-ounce cans, drained"
                                                          << "3|cups|cooked navy beans|drained|or two 15-ounce cans";
        // Where the words before name nothing alone, the alternative's name completes them.
        QTest::newRow("a line that begins with or") << "4 small or 2 large bananas, cut in half crosswise"
                                                    << "4|small|bananas|cut in half crosswise|or 2 large bananas";
        QTest::newRow("colours of one thing") << "1 green and 1 red bell pepper, both seeded and chopped"
                                              << "1||green bell pepper|both seeded and chopped|and 1 red bell pepper";
        QTest::newRow("fresh or dried") << "2 teaspoons dried or 1½ tablespoons chopped fresh basil"
                                        << "2|teaspoons|dried basil||or 1-1/2 tablespoons chopped fresh basil";
        QTest::newRow("sizes of one thing") << "1 large or 2 medium yellow or red onions"
                                            << "1|large|yellow or red onions||or 2 medium yellow or red onions";
        QTest::newRow("no name at all: the cook is told") << "4 half or 2 whole (preferably organic)" << "4|||preferably organic";
        // A second measure or a number left in the name.
        QTest::newRow("an unclosed bracket") << "1 cup (235 ml sour milk or coconut kefir"
                                             << "1|cup|sour milk or coconut kefir||235 ml";
        QTest::newRow("fl oz run into its number") << "1 litre/1 pint 15fl oz water" << "1|litre|water||1 pint 15 fl oz";
        QTest::newRow("a second measure after a slash") << "4 litres/7 pints¾fl oz beef stock"
                                                        << "4|litres|beef stock||7 pints 3/4 fl oz";
        QTest::newRow("a number and its unit in brackets") << "1 cup beer 250 (mL)" << "1|cup|beer||250 mL";
        QTest::newRow("a measure each") << "2 slices calf's liver 225g/8oz each, 4cm/2in thick"
                                        << "2|slices|calf's liver|4cm/2in thick|8 oz; 225g each";
        QTest::newRow("a metric range after the name") << "1 to 3 tbsp hot water 15 to 45 mL"
                                                       << "1 to 3|tbsp|hot water||15 to 45 mL";
        QTest::newRow("a dash and a count") << "2½ pounds of chicken —12 to 15 wings, or 8 thighs"
                                            << "2-1/2|pounds|chicken|or 8 thighs|—12 to 15 wings";
        QTest::newRow("a temperature") << "1¼ cups lukewarm water 90° to 100°F)"
                                       << "1-1/4|cups|lukewarm water||90° to 100°F)";
        QTest::newRow("the upper end of a range") << "2 teaspoons to 1 tablespoon chopped pickled jalapeno"
                                                  << "2|teaspoons|chopped pickled jalapeno||to 1 tablespoon";
        // A preparation that holds a number is the preparation's.
        QTest::newRow("cut into wedges") << "1 lime cut into 6 wedges, for garnish"
                                         << "1||lime|cut into 6 wedges, for garnish";
        QTest::newRow("cut into batons") << "2-3 large carrots cut into 24 very thin batons"
                                         << "2-3|large|carrots|cut into 24 very thin batons";
        QTest::newRow("beaten with") << "1 large egg yolk beaten with 1 teaspoon water"
                                     << "1|large|egg yolk|beaten with 1 teaspoon water";
        QTest::newRow("about a weight") << "1 small zucchini about 8 ounces" << "1|small|zucchini|about 8 ounces";
        QTest::newRow("in a dice") << "½ cup fennel in ¼-inch dice" << "1/2|cup|fennel|in 1/4-inch dice";
        // A name and what it is made of after a colon; "Optional:" is the preparation's.
        QTest::newRow("what a bouquet garni is made of")
            << "Bouquet garni: 3 rosemary sprigs, 3 thyme sprigs, and 3 oregano sprigs"
            << "||Bouquet garni||3 rosemary sprigs, 3 thyme sprigs, and 3 oregano sprigs";
        QTest::newRow("an egg wash") << "Egg wash: 1 egg well beaten with a pinch of salt"
                                     << "||Egg wash||1 egg well beaten with a pinch of salt";
        QTest::newRow("optional") << "Optional: 1 tsp cornstarch or potato starch"
                                  << "1|tsp|cornstarch or potato starch|optional";
        // The other side: a number of the name's own, and words that join two names.
        QTest::newRow("00 flour") << "130g/4½oz 00 flour" << "130|g|00 flour||4-1/2 oz";
        QTest::newRow("quoted 00") << "225g/8oz plain or '00' flour" << "225|g|plain or '00' flour||8 oz";
        QTest::newRow("a percent") << "1½ cups 2% milk" << "1-1/2|cups|2% milk|";
        QTest::newRow("a percent after or") << "1/2 cup whole or 2% milk" << "1/2|cup|whole or 2% milk|";
        QTest::newRow("a percent range") << "5 ounces 70% bittersweet chocolate, chopped"
                                         << "5|ounces|70% bittersweet chocolate|chopped";
        QTest::newRow("percent in words") << "2 quarts 1 percent milk" << "2|quarts|1 percent milk|";
        QTest::newRow("a number joined by a hyphen") << "1 quart 7-Up" << "1|quart|7-Up|";
        QTest::newRow("letters joined by a hyphen") << "1/3 cup V-8 Juice" << "1/3|cup|V-8 Juice|";
        QTest::newRow("a grain count") << "4 slices 7-Grain bread" << "4|slices|7-Grain bread|";
        QTest::newRow("an apostrophe") << "6 Sweet 100's" << "6||Sweet 100's|";
        QTest::newRow("a percent before a name") << "5 cups 100% bran cereal" << "5|cups|100% bran cereal|";
        QTest::newRow("a number that begins a name") << "7 spice powder 2 tbsp" << "2|tbsp|7 spice powder|";
        QTest::newRow("a name's number in capitals") << "2 3 Musketeers bars" << "2||3 Musketeers bars|";
        QTest::newRow("a dressing") << "2 tablespoons 1000 Island dressing" << "2|tablespoons|1000 Island dressing|";
        QTest::newRow("two names joined") << "1 teaspoon salt and pepper" << "1|teaspoon|salt and pepper|";
        QTest::newRow("or without a number") << "1 cup chicken broth or water" << "1|cup|chicken broth or water|";
        QTest::newRow("a preparation without a number") << "1 lime cut into wedges" << "1||lime cut into wedges|";
        QTest::newRow("grated before the name") << "1 cup freshly grated Parmesan or ½ pound mozzarella"
                                                << "1|cup|freshly grated Parmesan||or 1/2 pound mozzarella";
        QTest::newRow("a grade after type") << "500 g Mehl Type 405" << "500|g|Mehl Type 405|";
    }
    void noQuantityInTheName()
    {
        readsAsWithShippedDictionaries();
    }

    void containsNoNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("none");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("words") << "For the sauce:" << true;
        QTest::newRow("a number") << "For 2 people:" << false;
        QTest::newRow("a decimal") << "add 1.5" << false;
        QTest::newRow("a sign") << "-3 degrees" << false;
        QTest::newRow("a fraction is no number") << "1/2 of it" << true;
        QTest::newRow("a range is no number") << "1-2" << true;
        QTest::newRow("a colon attached") << "Serves 4:" << true;
    }
    void containsNoNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, none);
        QCOMPARE(IngredientLineParser::containsNoNumbers(text), none);
    }

    void numberText()
    {
        QCOMPARE(IngredientLineParser::numberText(32), QStringLiteral("32"));
        QCOMPARE(IngredientLineParser::numberText(7.5), QStringLiteral("7.5"));
        QCOMPARE(IngredientLineParser::numberText(1.0 / 3.0), QStringLiteral("0.333333"));
        QCOMPARE(IngredientLineParser::numberText(-4), QStringLiteral("-4"));
    }

    // Numbers too large for any number type still give a line, never a crash or "inf".
    void hugeNumbers()
    {
        const QString digits(400, QLatin1Char('9'));
        const auto p = IngredientLineParser::parse(digits + QStringLiteral(" ") + digits + QStringLiteral(" cups flour"),
                                                   exampleUnit);
        QVERIFY(!p.quantity.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        // Nothing multiplied, nothing lost: the count, and the second number with its unit
        // as the line's note.
        QCOMPARE(p.quantity, digits);
        QCOMPARE(p.note, digits + QStringLiteral(" cups"));
        QCOMPARE(p.ingredient, QStringLiteral("flour"));
    }
};

QTEST_GUILESS_MAIN(tst_ingredientlineparser)
#include "tst_ingredientlineparser.moc"
