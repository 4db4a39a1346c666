// The two doors an amount comes in by: typed in the editor's Amount and Ingredient
// fields, and read from a pasted line by the import assistant's Ingredients button.
// Both end in the editor's add rule with the shipped dictionaries; each row says what
// the recipe stores, and a line that reads one way at one door reads so at the other.

#include "TestSupport.h"

#include "file/SupportPaths.h"
#include "model/AmountGrammar.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/importer/IngredientLineParser.h"

#include <QFile>
#include <QtTest>

#include <optional>

namespace {

// The line the add rule stores for those fields, the sheet answered with Add (nothing
// is added to a dictionary): "quantity|unit|ingredient|preparation", the unit by its
// singular name, a missing part by the text the sheet would add. Empty when nothing is
// stored. `reads`: the number the amount rule reads the stored amount as.
QString stored(const IngredientEntryRules::Entry &entry, QString *reads = nullptr)
{
    const IngredientEntryRules::Lookup lookup =
        IngredientEntryRules::lookUp({entry.amount.trimmed(), entry.ingredient.trimmed(), entry.prep.trimmed()});
    recipeClass recipe;
    const auto outcome = IngredientEntryRules::addLine(
        recipe, entry, [](const AdditionFields &, bool, bool, bool, const AdditionAnswer &start) {
            AdditionAnswer answer = start;
            answer.itsOKtoAddRecipe = true;
            return answer;
        });
    if (outcome != IngredientEntryRules::Outcome::Added)
        return QString();
    const std::shared_ptr<ingredientClass> line = recipe.getIngredient(0);
    const QString unit = line->getMeasure() >= 0
        ? globals::theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("1"))
        : lookup.measureText;
    const QString name =
        line->getName() >= 0 ? globals::theIngredients->getIngredient(line->getName()) : lookup.ingredientText;
    const QString prep = line->getPrep() >= 0 ? globals::thePreparations->getPrep(line->getPrep()) : lookup.prepText;
    if (reads) {
        // An amount that cannot be placed is shown as written at every scale.
        const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(RecipeScaling::lineAmount(*line));
        *reads = parts.unplaced() ? QStringLiteral("as written") : parts.lowNumber;
    }
    return QStringList{line->getQty(), unit, name, prep}.join(QLatin1Char('|'));
}

// A pasted line through the Ingredients button: what is stored, then the note.
QString imported(const QString &line, QString *note, QString *reads)
{
    const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
    *note = IngredientLineParser::noteLine(parts);
    if (parts.isLabel || parts.ingredient.isEmpty())
        return QString();
    return stored({parts.amount(), parts.ingredient, parts.preparation}, reads);
}

// A number as the amount rule writes it ("1-1/3", "0.5"), as a value.
double valueOf(const QString &number)
{
    fractionClass f;
    f.setString(number);
    return f.denominator == 0 ? 0.0 : f.getDecimal();
}

// A pasted line through the Ingredients button, then its row as the recipe page shows it
// at `scale` (the amount, its unit, the name, the preparation after a comma), pasted in
// again: the number the second row's amount reads as. Empty when a row is not stored.
QString readBackAt(const QString &line, const fractionClass &scale, QString *page)
{
    const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
    if (parts.isLabel || parts.ingredient.isEmpty())
        return QString();
    recipeClass recipe;
    const auto outcome = IngredientEntryRules::addLine(
        recipe, {parts.amount(), parts.ingredient, parts.preparation},
        [](const AdditionFields &, bool, bool, bool, const AdditionAnswer &start) {
            AdditionAnswer answer = start;
            answer.itsOKtoAddRecipe = true;
            return answer;
        });
    if (outcome != IngredientEntryRules::Outcome::Added)
        return QString();
    const std::shared_ptr<ingredientClass> stored = recipe.getIngredient(0);
    const RecipeScaling::ScaledAmount amount = RecipeScaling::scaledLine(*stored, scale);
    const QString unit = stored->getMeasure() >= 0
        ? globals::theMeasurements->getMeasure(stored->getMeasure(), amount.read())
        : QString();
    const QString name =
        stored->getName() >= 0 ? globals::theIngredients->getIngredient(stored->getName()) : parts.ingredient;
    const QString prep = stored->getPrep() >= 0 ? globals::thePreparations->getPrep(stored->getPrep()) : parts.preparation;
    QStringList shown;
    if (!amount.written.isEmpty())
        shown << amount.written;
    if (!unit.isEmpty())
        shown << unit;
    shown << name;
    *page = shown.join(QLatin1Char(' ')) + (prep.isEmpty() ? QString() : QStringLiteral(", ") + prep);
    QString note;
    QString reads;
    if (imported(*page, &note, &reads).isEmpty())
        return QString();
    return reads;
}

// The count the stored line's page shows at twice the servings ("16" of "8 1/2-inch"
// slices); empty when nothing is stored or no number is read out.
QString countAtTwice(const IngredientEntryRules::Entry &entry)
{
    recipeClass recipe;
    const auto outcome = IngredientEntryRules::addLine(
        recipe, entry, [](const AdditionFields &, bool, bool, bool, const AdditionAnswer &start) { return start; });
    if (outcome != IngredientEntryRules::Outcome::Added)
        return QString();
    return RecipeScaling::scaledLine(*recipe.getIngredient(0), fractionClass{2, 1, true}).lowValue;
}

// How much a stored amount holds, read by the grammar with its unit and name as the page
// reads it: a count of packages times their size ("2 x 15 oz" of cans: 30), else its
// number. Empty when it holds no number to scale.
std::optional<fractionClass> quantityHeld(const QString &stored)
{
    const QStringList fields = stored.split(QLatin1Char('|'));
    if (fields.size() < 3)
        return std::nullopt;
    const QString words = fields.at(1) + QLatin1Char(' ') + fields.at(2);
    const StructuredAmount read = AmountGrammar::read(fields.at(0), words);
    if (!read.scalable())
        return std::nullopt;
    fractionClass q = read.terms.first().value;
    if (read.countOfSize && read.size.value.numerator > 0)
        q.multiplyBy(read.size.value);
    q.reduce();
    return q;
}

// A pasted line through the Ingredients button, its row shown on the page at `scale`,
// and that page line pasted in again: the page line and the row stored from it.
QString pageAt(const QString &line, const fractionClass &scale, QString *again)
{
    QString page;
    readBackAt(line, scale, &page);
    QString note;
    QString reads;
    *again = imported(page, &note, &reads);
    return page;
}

} // namespace

class tst_amountdoors : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(loadShippedDictionaries(m_folders.preferences())); }
    void cleanup()
    {
        globals::theMeasurements.reset();
        globals::theIngredients.reset();
        globals::thePreparations.reset();
    }

    // Lines as pages print them, each read as the cook means it: the line imported, and
    // the same amount typed in Amount with the name in Ingredient. `typed` empty: the
    // line is one the editor's fields do not take as written (a second measure belongs
    // in the recipe's notes, where only the import puts it).
    void bothDoors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("reads");
        // `reads` empty: the number is the stored quantity's own ("300", "1-1/2").
        auto row = [](const char *name, const char *line, const char *amount, const char *ingredient,
                      const char *expected, const char *note, const char *reads = "") {
            QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(amount)
                                << QString::fromUtf8(ingredient) << QString::fromUtf8(expected)
                                << QString::fromUtf8(note) << QString::fromUtf8(reads);
        };
        // A second measure after a slash: the first is the amount, the second the note.
        row("ml / fl oz", "300ml/11fl oz buttermilk", "", "", "300|milliliter|buttermilk|", "buttermilk: 11 fl oz");
        row("g / mixed oz", "100g/3 ½ oz cherry tomatoes", "", "", "100|gram|cherry tomatoes|",
            "cherry tomatoes: 3 1/2 oz");
        row("kg / mixed lb", "1kg/2 ¼ lb cod fillet, skinned", "", "", "1|kilogram|cod fillet|skinned",
            "cod fillet: 2 1/4 lb");
        row("count of a size / lb", "1 x 800g/1 ¾ lb venison loin", "", "", "1 x 800|gram|venison loin|",
            "venison loin: 1 3/4 lb", "1");
        row("oz run into its fraction", "125g/4 1/2oz goats cheese", "", "", "125|gram|goats cheese|",
            "goats cheese: 4 1/2 oz");
        row("range / range", "250-300g/9-10½oz haggis", "", "", "250 to 300|gram|haggis|", "haggis: 9-10-1/2 oz", "250");
        row("lb and oz run in", "500g/1lb2oz sausage meat", "", "", "500|gram|sausage meat|",
            "sausage meat: 1 lb 2 oz");
        row("words in brackets after", "375ml/13fl oz (½ bottle) red wine", "", "", "375|milliliter|red wine|",
            "red wine: 13 fl oz; 1/2 bottle");
        row("two slashes", "30g//1oz gorgonzola cheese", "", "", "30|gram|gorgonzola cheese|",
            "gorgonzola cheese: 1 oz");
        row("a third measure", "6 g/<¼ oz/1 teaspoon salt", "", "", "6|gram|salt|", "salt: <1/4 oz / 1 teaspoon");
        row("a range run into its unit", "200-250ml/7-9fl oz rapeseed oil", "", "", "200 to 250|milliliter|canola oil|",
            "rapeseed oil: 7-9 fl oz", "200");
        row("a range with its unit at both ends", "110ml-150ml/4-5fl oz sparkling water", "", "",
            "110 to 150|milliliter|sparkling water|", "sparkling water: 4-5 fl oz", "110");
        row("the word about first", "about 100g/3½oz glacé cherries, chopped", "", "",
            "about 100|gram|glacé cherries|chopped", "glacé cherries: 3-1/2 oz", "100");
        row("a count times a size run in", "4x170g/6oz beef fillets", "", "", "4x170|gram|beef fillets|",
            "beef fillets: 6 oz", "4");
        // A unit of two words is the unit, typed or pasted, never a word of the quantity; a
        // word before a unit of one word keeps its place.
        row("fl oz apart", "4 fl oz golden syrup", "4 fl oz", "golden syrup", "4|fluid ounce|golden syrup|", "");
        row("fluid ounces", "2 fluid ounces brandy", "2 fluid ounces", "brandy", "2|fluid ounce|brandy|", "");
        row("fl oz before a second measure", "4 fl oz (125 ml) golden syrup", "", "", "4|fluid ounce|golden syrup|",
            "golden syrup: 125 ml");
        row("fl oz run in", "4fl oz/120ml buttermilk", "", "", "4|fluid ounce|buttermilk|", "buttermilk: 120 ml");
        row("oz alone", "4 oz golden syrup", "4 oz", "golden syrup", "4|ounce|golden syrup|", "");
        row("a size word before one word", "2 heaping tablespoons cocoa", "2 heaping tablespoons", "cocoa",
            "2 heaping|tablespoon|cocoa|", "", "2");
        // The unit where cooks write it: after a comma, after a word of how it is filled,
        // after the name; typed, each part in its field.
        row("comma after the unit", "1 teaspoon, vanilla paste", "1 teaspoon", "vanilla paste",
            "1|teaspoon|vanilla paste|", "");
        row("packed before the unit", "1 packed cup fresh cilantro leaves", "1 cup", "fresh cilantro leaves",
            "1|cup|fresh cilantro leaves|packed", "");
        row("piece after the name", "2 garlic cloves, minced", "2 cloves", "garlic", "2|clove|garlic|minced", "");
        row("a size before a piece after the name", "2 small garlic cloves", "2 small cloves", "garlic",
            "2 small|clove|garlic|", "", "2");
        row("a name held with its piece word", "2 cinnamon sticks", "2", "cinnamon sticks", "2||cinnamon sticks|", "");
        // Words that take a part of what is counted ("juice of 2") are its preparation,
        // the count alone the amount.
        // "from" names the part as "of" does: the preparation's first word.
        row("a part from a count", "Juice from 2 limes", "2", "limes", "2||limes|juice", "", "2");
        row("a part of a count", "juice of 2 lemons", "2", "lemons", "2||lemons|juice", "", "2");
        // A pinch further on in a line that begins with its amount is another ingredient's.
        row("a pinch in the preparation", "1 egg, beaten with a pinch of salt", "1", "egg",
            "1||egg|beaten with a pinch of salt", "");
        // What must stay as it was: a second measure the amount keeps, a slash in the
        // preparation.
        row("second measure kept whole", "5 ml / 1 tsp vanilla", "5 ml / 1 tsp", "vanilla",
            "5 ml / 1|teaspoon|vanilla extract|", "", "5");
        row("a slash in the preparation", "4 x 225g/8oz tuna steaks, about 1cm/½ inch thick", "", "",
            "4 x 225|gram|tuna steaks|about 1cm/1/2 inch thick", "tuna steaks: 8 oz", "4");
        row("plain line", "2 cups flour, sifted", "2 cups", "flour", "2|cup|flour|sifted", "");
        row("ml / fl oz of wine", "50ml/2fl oz dry white wine", "", "", "50|milliliter|dry white wine|",
            "dry white wine: 2 fl oz");
        row("a count of a pot / fl oz", "1 x 142ml/5fl oz pot soured cream", "", "", "1 x 142ml|pot|sour cream|",
            "soured cream: 5 fl oz", "1");
        // A range whose ends are measured in two units of one kind is one range, in the
        // smaller unit, so that it scales whole.
        row("a range from grams to a kilogram", "800g-1kg/1lb 12oz-2lb 4oz squash", "", "",
            "800 to 1000|gram|squash|", "squash: 1 lb 12 oz-2 lb 4 oz", "800");
        row("a range in two units apart", "800 g - 1 kg potatoes", "800 g - 1 kg", "potatoes",
            "800 to 1000|gram|potatoes|", "", "800");
        row("a range from millilitres to a litre", "750ml-1 litre stock", "750ml-1 litre", "stock",
            "750 to 1000|milliliter|stock|", "", "750");
        // A second measure that goes on past its first unit is the note's whole, never a
        // number of the name.
        row("pints and a fraction run in", "4 litres/7 pints¾fl oz stock", "", "", "4|liter|stock|",
            "stock: 7 pints 3/4 fl oz");
        row("pints and fl oz", "2 litres/3 pints 10fl oz fish stock", "", "", "2|liter|fish stock|",
            "fish stock: 3 pints 10 fl oz");
        row("lb and oz apart", "1 kg/2lb 4 oz middle cut beef fillet, trimmed", "", "",
            "1|kilogram|middle cut beef fillet|trimmed", "middle cut beef fillet: 2 lb 4 oz");
        // What must stay: a range in one unit, a plain measure, a second measure of one
        // unit that the amount keeps.
        row("a range in one unit", "1-2 kg potatoes", "1-2 kg", "potatoes", "1 to 2|kilogram|potatoes|", "", "1");
        row("litres alone", "2 litres water", "2 litres", "water", "2|liter|water|", "");
        row("litres / pints kept whole", "1 litre/1¾ pints chicken stock", "", "",
            "1 litre/1-3/4|pint|chicken stock|", "", "1");
        // An amount alone names nothing, its word for "about" no more than its number.
        row("about an amount alone", "about 2 cups", "about 2 cups", "", "", "");
        row("an amount alone", "2 cups", "", "", "", "");
        // An amount with its word for "about" that stands alone in brackets is the line's.
        row("about an amount in brackets", "Small cabbage (about 1 pound), cored and chopped", "", "",
            "about 1|pound|Small cabbage|cored and chopped", "", "1");
        row("juice of a count alone", "Juice of 2", "", "", "", "");

        // No count, size or name read as another quantity. Nobody counts one package
        // before its size: "1 200 g" is a thousand.
        row("a thousand of breasts", "1 200 g chicken breasts", "1 200 g", "chicken breasts",
            "1 200|gram|chicken breasts|", "", "1200");
        // A singular piece word after a count of one makes it one piece of that size.
        row("one fillet of a size", "1 500 g salmon fillet", "1 500 g", "salmon fillet",
            "1 x 500|gram|salmon fillet|", "", "1");
        row("one steak of a size", "1 250 g beef steak", "1 250 g", "beef steak", "1 x 250|gram|beef steak|", "", "1");
        // Two readings ("12 x 500" or "12 500"): never twelve of 500 g.
        row("twelve thousand", "12 500 g chicken breasts", "12 500 g", "chicken breasts",
            "12 500|gram|chicken breasts|", "", "12500");
        // The same line at both doors: the preparation's pieces count nothing.
        row("pieces in the preparation", "3 150 g chicken, in pieces", "3 150 g", "chicken",
            "3 150|gram|chicken|in pieces", "", "3150");
        // What must stay: a count of packages and their size.
        row("breasts counted", "3 150 g chicken breasts", "3 150 g", "chicken breasts",
            "3 x 150|gram|chicken breasts|", "", "3");
        row("cans counted", "2 400 g cans tomatoes", "2 400 g", "cans tomatoes", "2 x 400 g|can|tomatoes|", "", "2");
        row("a count in words before its size", "One 14 ounce can plum tomatoes", "1 x 14 ounce", "can plum tomatoes",
            "1 x 14 ounce|can|plum tomatoes|", "", "1");
        // A number that begins a name is the name's.
        row("a name that begins with a number", "2 3 Musketeers bars", "2", "3 Musketeers bars",
            "2||3 Musketeers bars|", "");
        row("a name that begins with a number, capitalised", "6 100 Grand bars", "6", "100 Grand bars",
            "6||100 Grand bars|", "");
        row("a thousand of eggs stays a thousand", "1 000 eggs", "1 000", "eggs", "1 000||eggs|", "", "1000");
        // A second measure after the name is the note's.
        row("a metric measure after the name", "2 tbsp sesame oil 30 mL", "2 tbsp", "sesame oil",
            "2|tablespoon|sesame oil|", "sesame oil: 30 mL");
        row("a name of a number and a measure after it", "7 spice powder 2 tbsp", "2 tbsp", "7 spice powder",
            "2|tablespoon|7 spice powder|", "");
        // Thousands parted by points before a decimal comma.
        row("point thousands", "1.000,5 g lard", "1.000,5 g", "lard", "1.000,5|gram|lard|", "", "1000.5");
        // The words and signs for "about" stay in the amount, which reads its number.
        row("the sign for about", "~4 serrano chile", "~4", "serrano chile", "~4||serrano chile|", "", "4");
        row("the word about", "about 2 cups flour", "about 2 cups", "flour", "about 2|cup|flour|", "", "2");
        // A count of 0 is no amount and no word of a name; "0 fat" is a name's.
        row("a count of 0", "0 ízlés szerint Só", "", "Só", "||Só|ízlés szerint", "", "");
        row("no count of 0 before words", "0 par listova salate", "", "par listova salate", "||par listova salate|",
            "", "");
        // The "and" of a half, the French range.
        row("a whole and a half", "1 e meia colher (sopa) azeite", "", "", "1-1/2|tablespoon|azeite|", "");
        row("a French range", "1 à 2 c. à café de miel", "1 à 2 tsp", "miel", "1 à 2|teaspoon|miel|", "", "1");
        // Three numbers between bars read one way at both doors: as written.
        row("three numbers between bars", "1/2/3 cup milk", "1/2/3 cup", "milk", "1/2/3|cup|milk|", "",
            "as written");
        row("three numbers between spaced bars", "1 / 2 / 3 cups milk", "1 / 2 / 3 cups", "milk",
            "1 / 2 / 3|cup|milk|", "", "as written");
        row("a pan's size", "9/13 pan", "9/13", "pan", "9/13||pan|", "", "as written");
        row("two choices stay choices", "250/500 g flour", "250/500 g", "flour", "250/500|gram|flour|", "", "250");
        row("a name that begins with 0", "0 fat Greek yogurt", "", "0 fat Greek yogurt", "||0 fat Greek yogurt|", "",
            "");
        // The same lines typed in Amount as the page writes them: the words of a half and
        // of a unit written in several words are read by the one reader at both doors.
        row("a whole and a half, typed", "1 e meia colher (sopa) azeite", "1 e meia colher (sopa)", "azeite",
            "1-1/2|tablespoon|azeite|", "");
        row("a French range, typed in words", "1 à 2 c. à café de miel", "1 à 2 c. à café", "miel",
            "1 à 2|teaspoon|miel|", "", "1");
        row("a half in words, typed", "meia xícara de leite", "meia xícara", "leite", "1/2|cup|leite|", "");
        // No "and" of a mixed number without a whole before it, nor without a fraction
        // after it: the line as written, never "e 2 ovos" or "pão e" as a name.
        row("no whole before the and", "pão e 1/2", "", "pão e 1/2", "||pão e 1/2|", "", "");
        row("no fraction after the and", "1 e 2 ovos", "1 e 2", "ovos", "1 e 2||ovos|", "", "as written");
        row("no fraction after another language's and", "1 y 2 huevos", "1 y 2", "huevos", "1 y 2||huevos|", "",
            "as written");
        // Counts in words read alike at both doors.
        row("a count in words", "two cups flour", "two cups", "flour", "2|cup|flour|", "");
        row("an article before a unit", "a pinch of salt", "a pinch", "salt", "1|pinch|salt|", "");
        row("half a unit", "half a cup milk", "half a cup", "milk", "1/2|cup|milk|", "");
        // Counts and sizes written in words or leading, and amounts after the name: the
        // same row imported and typed.
        row("half a lemon", "Half a lemon", "1/2", "lemon", "1/2||lemon|", "");
        row("half a unit before its abbreviation", "half tsp bicarbonate of soda", "1/2 tsp", "bicarbonate of soda", "1/2|teaspoon|baking soda|", "");
        row("a number word after juice of", "Juice of one lime", "1", "lime", "1||lime|juice", "", "1");
        row("or before the amount", "OR one 13-ounce can tomatillos, drained", "OR 1 13-ounce can", "tomatillos",
            "OR 1 13-ounce|can|tomatillos|drained", "", "1");
        row("a weight that leads", "A 10-pound striped bass", "10 pound", "striped bass", "10|pound|striped bass|", "");
        row("a range of weights that leads", "4- to 5-pound pot roast", "4 to 5 pound", "pot roast",
            "4 to 5|pound|pot roast|", "", "4");
        row("a count of a size joined to its word", "2 x 14-ounce cans of diced tomatoes", "2 14-ounce cans",
            "diced tomatoes", "2 14-ounce|can|diced tomatoes|", "", "2");
        row("a comma after the number", "1½, cups half-and-half", "1-1/2 cups", "half-and-half",
            "1-1/2|cup|half-and-half|", "");
        row("optional first", "Optional: 1 tsp cornstarch", "1 tsp", "cornstarch", "1|teaspoon|cornstarch|optional", "");
        row("about after the name", "Salt, about ½ teaspoon", "about 1/2 teaspoon", "Salt", "about 1/2|teaspoon|salt|", "",
            "1/2");
        row("about in brackets", "Fresh cilantro leaves (about ½ cup)", "about 1/2 cup", "Fresh cilantro leaves",
            "about 1/2|cup|Fresh cilantro leaves|", "", "1/2");
        row("a unit that is an ingredient", "8 cloves", "8", "cloves", "8||cloves|", "");
        row("a second measure with no unit", "50g/1¾ cornflour", "", "", "50|gram|cornstarch|", "cornflour: 1-3/4");
        // Units of several words, read by the grammar's one table of them at both doors.
        row("a French spoon without blanks", "2 c.à.s. sucre", "2 c.à.s.", "sucre", "2|tablespoon|sucre|", "");
        row("a French spoon written out", "1 cuillère à café de sel", "1 cuillère à café", "sel",
            "1|teaspoon|sel|", "");
        row("a Spanish spoon of two words", "1 cucharada sopera de aceite", "1 cucharada sopera", "aceite",
            "1|tablespoon|aceite|", "");
        row("a Portuguese spoon, its kind in brackets after de", "2 colheres (de chá) de sal", "2 colheres (de chá)",
            "sal", "2|teaspoon|sal|", "");
        row("a Portuguese spoon written short", "2 c. de chá sal", "2 c. de chá", "sal", "2|teaspoon|sal|", "");
        // "to taste" typed in Amount is kept as "to" and the unit "taste"; a copied recipe
        // writes it before the name, and the import reads the line back as the name, to
        // taste, as "salt to taste" reads.
        row("to taste first, as a copy writes it", "to taste salt", "", "salt", "||salt|to taste", "");
        row("to taste last", "salt to taste", "", "salt", "||salt|to taste", "");
        row("q.b. first", "q.b. sale", "", "sale", "||sale|q.b.", "");
    }
    void bothDoors()
    {
        QFETCH(QString, line);
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, expected);
        QFETCH(QString, note);
        QFETCH(QString, reads);
        if (reads.isEmpty())
            reads = expected.section(QLatin1Char('|'), 0, 0);
        QString noteRead;
        QString readImported;
        const QString importedLine = imported(line, &noteRead, &readImported);
        // The ingredient part of `expected` may carry a preparation the typed door gets
        // in its own field.
        QCOMPARE(importedLine, expected);
        QCOMPARE(noteRead, note);
        QCOMPARE(readImported, reads);
        if (!amount.isEmpty() || !ingredient.isEmpty()) {
            const QString prep = expected.section(QLatin1Char('|'), 3);
            QString readTyped;
            QCOMPARE(stored({amount, ingredient, prep}, &readTyped), expected);
            QCOMPARE(readTyped, reads);
        }
    }

    // A name and a comma, then words joined by "or": pasted at the import, and the same
    // line typed whole in the editor's Ingredient field. Things to use in the name's
    // place stay the name's; which kind of it, what it is like or how it is made ready go
    // to the preparation. The page line at 3/2 pasted in again reads as the row did.
    void choicesAtBothDoors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *line, const char *expected) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(expected);
        };
        row("2 tortillas, stoneground corn or whole wheat", "2||tortillas|stoneground corn or whole wheat");
        row("2 tortillas, corn or flour", "2||tortillas|corn or flour");
        row("3 cups milk, whole or low fat", "3|cup|milk|whole or low fat");
        row("1 onion, chopped or sliced", "1||onion|chopped or sliced");
        row("2 tablespoons butter, margarine or lard", "2|tablespoon|butter, margarine or lard|");
        row("1 cup nuts, walnuts or pecans", "1|cup|nuts, walnuts or pecans|");
    }
    void choicesAtBothDoors()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QString note;
        QString reads;
        QCOMPARE(imported(line, &note, &reads), expected);
        QCOMPARE(stored({QString(), line, QString()}), expected);
        QString again;
        pageAt(line, fractionClass{3, 2, true}, &again);
        QCOMPARE(again.section(QLatin1Char('|'), 2), expected.section(QLatin1Char('|'), 2));
    }

    // The same words at both doors, the whole amount typed in Amount: each shows the same
    // count at twice the servings. A size the import puts in the note stays in the typed
    // amount with its count (the designed difference), and never scales.
    void typedWordsCountAsImported_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("imported");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("twice"); // the count at twice the servings
        auto row = [](const char *line, const char *amount, const char *ingredient, const char *prep,
                      const char *imported, const char *note, const char *typed, const char *twice) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(amount) << QString::fromUtf8(ingredient)
                                << QString::fromUtf8(prep) << QString::fromUtf8(imported) << QString::fromUtf8(note)
                                << QString::fromUtf8(typed) << QString::fromUtf8(twice);
        };
        // A plural after a size makes the number before it a count.
        row("8 1/2-inch slices baguette", "8 1/2-inch slices", "baguette", "", "8|slice|baguette|",
            "baguette: 1/2-inch", "8 1/2-inch|slice|baguette|", "16");
        row("10 1/2-inch slices bread", "10 1/2-inch slices", "bread", "", "10|slice|bread|", "bread: 1/2-inch",
            "10 1/2-inch|slice|bread|", "20");
        row("10 1/2-inch cubes cheese", "10 1/2-inch cubes", "cheese", "", "10|cube|cheese|", "cheese: 1/2-inch",
            "10 1/2-inch|cube|cheese|", "20");
        // A singular after it: one piece of that size, no count written.
        row("1 1/2-inch piece ginger", "1 1/2-inch piece", "ginger", "", "1-1/2-inch|piece|ginger|", "",
            "1-1/2-inch|piece|ginger|", "2");
        // The part of what is counted, before the count: the preparation's first word.
        row("juice of 2 lemons", "juice of 2", "lemons", "", "2||lemons|juice", "", "2||lemons|juice", "4");
        row("Zest of 1 orange, finely grated", "Zest of 1", "orange", "finely grated", "1||orange|zest, finely grated",
            "", "1||orange|zest, finely grated", "2");
        row("Juice of one lime", "Juice of one", "lime", "", "1||lime|juice", "", "1||lime|juice", "2");
        row("Juice of 1/2 lemon", "Juice of 1/2", "lemon", "", "1/2||lemon|juice", "", "1/2||lemon|juice", "1");
    }
    void typedWordsCountAsImported()
    {
        QFETCH(QString, line);
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, prep);
        QFETCH(QString, imported);
        QFETCH(QString, note);
        QFETCH(QString, typed);
        QFETCH(QString, twice);
        QString noteRead;
        QString reads;
        QCOMPARE(::imported(line, &noteRead, &reads), imported);
        QCOMPARE(noteRead, note);
        const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
        QCOMPARE(countAtTwice({parts.amount(), parts.ingredient, parts.preparation}), twice);
        QCOMPARE(stored({amount, ingredient, prep}), typed);
        QCOMPARE(countAtTwice({amount, ingredient, prep}), twice);
    }

    // Lines whose count was lost in a name, left out or read as a size: each is one row
    // of the count, and its row written at a scale reads back as that count scaled.
    // Both sides: lines that read so before stay so.
    void importedCountsReadBack_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("reads");
        auto row = [](const char *line, const char *expected, const char *note, const char *reads) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(expected) << QString::fromUtf8(note)
                                << QString::fromUtf8(reads);
        };
        row("2 Kalbs- oder Schweineschnitzel à ca. 125 g", "2||Kalbs- oder Schweineschnitzel|",
            "Kalbs- oder Schweineschnitzel: à ca. 125 g", "2");
        row("4 Schnitzel à 150 g", "4 x 150|gram|Schnitzel|", "", "4");
        row("3 onions ca. 150 g", "3||onions|", "onions: ca. 150 g", "3");
        row("8 1/2-inch slices baguette", "8|slice|baguette|", "baguette: 1/2-inch", "8");
        row("10 1/2-inch cubes cheese", "10|cube|cheese|", "cheese: 1/2-inch", "10");
        row("Scant 2/3 cup (60g) (old-fashioned rolled oats)", "Scant 2/3|cup|old-fashioned rolled oats|",
            "old-fashioned rolled oats: 60g", "2/3");
        row("Zest of one lemon", "1||lemon|zest", "", "1");
        row("Juice of 1 lemon", "1||lemon|juice", "", "1");
        row("4 (6-oz) steaks", "4 (6-oz)||steaks|", "", "4");
        row("6 (6-ounce) salmon fillets", "6 (6-ounce)||salmon fillets|", "", "6");
        row("1 400g tin chopped tomatoes", "1 x 400 g|can|chopped tomatoes|", "", "1");
        row("2 14,5 oz cans tomatoes", "2 x 14,5 oz|can|tomatoes|", "", "2");
        // A count before a name that begins with a number: the page writes twice six as
        // "12 100 Grand bars", which is twelve of them again, as a count of one digit is.
        row("6 100 Grand bars", "6||100 Grand bars|", "", "6");
        row("12 100 Grand bars", "12||100 Grand bars|", "", "12");
        // The plural after the name, and a vulgar fraction, count as "8 1/2-inch slices".
        row("16 ¾-inch bread slices", "16|slice|bread|", "bread: 3/4-inch", "16");
        row("8 ½-inch slices baguette", "8|slice|baguette|", "baguette: 1/2-inch", "8");
        // The count before "à" and the size of each, the name after them.
        row("4 à 150 g Schnitzel", "4 x 150|gram|Schnitzel|", "", "4");
        // A part of one piece counted by a times sign, and pieces and a part; a whole count.
        row("1/2 x 1-1/2-inch piece ginger", "1/2 x 1-1/2-inch|piece|ginger|", "", "1/2");
        row("½ x 1½-inch piece ginger", "1/2 x 1-1/2-inch|piece|ginger|", "", "1/2");
        row("1/2 x 2-inch piece ginger", "1/2 x 2-inch|piece|ginger|", "", "1/2");
        row("1-3/4 x 1-1/2-inch pieces ginger", "1-3/4 x 1-1/2-inch|piece|ginger|", "", "1-3/4");
        row("2 x 1-1/2-inch piece ginger", "2 x 1-1/2-inch|piece|ginger|", "", "2");
        // The package said again after its size.
        row("2 cans 11 oz cans mandarin oranges (drained, reserve juice)", "2|can|mandarin oranges|drained, reserve juice",
            "mandarin oranges: 11 oz", "2");
    }
    void importedCountsReadBack()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(QString, note);
        QFETCH(QString, reads);
        QString noteRead;
        QString readImported;
        QCOMPARE(imported(line, &noteRead, &readImported), expected);
        QCOMPARE(noteRead, note);
        QCOMPARE(readImported, reads);
        const QList<QPair<qint64, qint64>> scales = {{2, 1}, {1, 2}, {3, 2}, {7, 2}};
        for (const auto &[n, d] : scales) {
            fractionClass scale;
            scale.set(n, d);
            QString page;
            const QString back = readBackAt(line, scale, &page);
            QVERIFY2(!back.isEmpty(), qPrintable(page));
            QVERIFY2(qAbs(valueOf(back) - valueOf(reads) * n / d) < 1e-9,
                     qPrintable(QStringLiteral("x%1/%2: \"%3\" reads back as %4").arg(n).arg(d).arg(page, back)));
        }
    }

    // A size written before a package or a piece with no count before it is one package
    // of that size ("15 oz can white beans"), at both doors: the package is the unit, the
    // size the amount, and the page writes it scaled as a count of that size, which reads
    // back as the quantity scaled. Both sides: a weight of meat, a pot roast, a thousand
    // before a bag and a word for how big stay what they were. A count before a weight
    // joined to its unit counts packages of that weight, typed as imported ("2" and
    // "1/4-ounce packets yeast"); a part of one counted by its article ("½ a lemon"), a
    // part from a count ("the zest from 4 large lemons") and the punnet read as meant.
    void sizesAndPartsAtBothDoors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("pages"); // at x2, x1/2, x3/2, x7/2
        auto row = [](const char *line, const char *amount, const char *ingredient, const char *prep,
                      const char *expected, const QStringList &pages) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(amount) << QString::fromUtf8(ingredient)
                                << QString::fromUtf8(prep) << QString::fromUtf8(expected) << pages;
        };
        row("15 oz can white beans", "15 oz", "can white beans", "", "15 oz|can|white beans|",
            {"2 x 15 oz cans white beans", "1/2 x 15 oz can white beans", "1-1/2 x 15 oz cans white beans",
             "3-1/2 x 15 oz cans white beans"});
        row("400g tin chopped tomatoes", "400g", "tin chopped tomatoes", "", "400 g|can|chopped tomatoes|",
            {"2 x 400 g cans chopped tomatoes", "1/2 x 400 g can chopped tomatoes",
             "1-1/2 x 400 g cans chopped tomatoes", "3-1/2 x 400 g cans chopped tomatoes"});
        row("3.5 oz. bag crunchy wonton strips", "3.5 oz.", "bag crunchy wonton strips", "",
            "3.5 oz.|bag|crunchy wonton strips|",
            {"2 x 3.5 oz. bags crunchy wonton strips", "1/2 x 3.5 oz. bag crunchy wonton strips",
             "1-1/2 x 3.5 oz. bags crunchy wonton strips", "3-1/2 x 3.5 oz. bags crunchy wonton strips"});
        row("500 g chicken breast", "500 g", "chicken breast", "", "500|gram|chicken breast|",
            {"1000 grams chicken breast", "250 grams chicken breast", "750 grams chicken breast",
             "1750 grams chicken breast"});
        row("2 lb pot roast", "2 lb", "pot roast", "", "2|pound|pot roast|",
            {"4 pounds pot roast", "1 pound pot roast", "3 pounds pot roast", "7 pounds pot roast"});
        row("1 000 g bag cornmeal", "1 000 g", "bag cornmeal", "", "1 000 g|bag|cornmeal|",
            {"2000 g bag cornmeal", "500 g bag cornmeal", "1500 g bag cornmeal", "3500 g bag cornmeal"});
        row("2 1/4-ounce packets yeast", "2", "1/4-ounce packets yeast", "", "2 (1/4-ounce)|packet|yeast|",
            {"4 (1/4-ounce) packets yeast", "1 (1/4-ounce) packet yeast", "3 (1/4-ounce) packets yeast",
             "7 (1/4-ounce) packets yeast"});
        row("2 (1/4-ounce) packets yeast", "2 (1/4-ounce)", "packets yeast", "", "2 (1/4-ounce)|packet|yeast|",
            {"4 (1/4-ounce) packets yeast", "1 (1/4-ounce) packet yeast", "3 (1/4-ounce) packets yeast",
             "7 (1/4-ounce) packets yeast"});
        row("1/2 punnet strawberries", "1/2 punnet", "strawberries", "", "1/2|punnet|strawberries|",
            {"1 punnet strawberries", "1/4 punnet strawberries", "3/4 punnet strawberries",
             "1-3/4 punnets strawberries"});
        row("½ a lemon (Juice only…)", "½ a", "lemon", "Juice only…", "1/2||lemon|Juice only…",
            {"1 lemon, Juice only…", "1/4 lemon, Juice only…", "3/4 lemon, Juice only…", "1-3/4 lemon, Juice only…"});
        row("the zest from 4 large lemons", "the zest from 4 large", "lemons", "", "4|large|lemons|zest",
            {"8 large lemons, zest", "2 large lemons, zest", "6 large lemons, zest", "14 large lemons, zest"});
        // A count before a size with decimals, the cook's decimal comma kept: the things
        // counted, each of that size, with or without a package word. Both sides: a
        // decimal weight alone, a thousand parted by a blank, a lone mark before three
        // digits and a mixed number read as they did.
        row("1 1,5 kg chicken", "1 1,5 kg", "chicken", "", "1 x 1,5|kilogram|chicken|",
            {"2 x 1,5 kilograms chicken", "1/2 x 1,5 kilograms chicken", "1-1/2 x 1,5 kilograms chicken", "3-1/2 x 1,5 kilograms chicken"});
        row("2 1,5 l bottles water", "2 1,5 l", "bottles water", "", "2 x 1,5 l|bottle|water|",
            {"4 x 1,5 l bottles water", "1 x 1,5 l bottle water", "3 x 1,5 l bottles water", "7 x 1,5 l bottles water"});
        row("2 14,5 oz cans tomatoes", "2 14,5 oz", "cans tomatoes", "", "2 x 14,5 oz|can|tomatoes|",
            {"4 x 14,5 oz cans tomatoes", "1 x 14,5 oz can tomatoes", "3 x 14,5 oz cans tomatoes", "7 x 14,5 oz cans tomatoes"});
        row("1,5 kg chicken", "1,5 kg", "chicken", "", "1,5|kilogram|chicken|",
            {"3 kilograms chicken", "0,75 kilogram chicken", "2,25 kilograms chicken", "5,25 kilograms chicken"});
        row("1 500 g flour", "1 500 g", "flour", "", "1 500|gram|flour|",
            {"3 000 grams flour", "750 grams flour", "2 250 grams flour", "5 250 grams flour"});
        row("1,250 kg de farine", "1,250 kg", "de farine", "", "1,250|kilogram|farine|",
            {"2,5 kilograms farine", "0,625 kilogram farine", "1,875 kilograms farine", "4,375 kilograms farine"});
        row("2 1/2 cups flour", "2 1/2 cups", "flour", "", "2-1/2|cup|flour|",
            {"5 cups flour", "1-1/4 cups flour", "3-3/4 cups flour", "8-3/4 cups flour"});
        // A count of things named with a word that is no unit, and pieces of a size.
        row("1 canned whole tomato", "1", "canned whole tomato", "", "1||canned whole tomato|",
            {"2 canned whole tomato", "1/2 canned whole tomato", "1-1/2 canned whole tomato", "3-1/2 canned whole tomato"});
        row("2 3-inch Ceylon cinnamon sticks", "2 3-inch", "Ceylon cinnamon sticks", "", "2 3-inch||Ceylon cinnamon sticks|",
            {"4 3-inch Ceylon cinnamon sticks", "1 3-inch Ceylon cinnamon sticks", "3 3-inch Ceylon cinnamon sticks", "7 3-inch Ceylon cinnamon sticks"});
    }
    void sizesAndPartsAtBothDoors()
    {
        QFETCH(QString, line);
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, prep);
        QFETCH(QString, expected);
        QFETCH(QStringList, pages);
        QString note;
        QString reads;
        QCOMPARE(imported(line, &note, &reads), expected);
        QCOMPARE(stored({amount, ingredient, prep}), expected);
        const std::optional<fractionClass> held = quantityHeld(expected);
        QVERIFY(held);
        const QList<QPair<qint64, qint64>> scales = {{2, 1}, {1, 2}, {3, 2}, {7, 2}};
        for (qsizetype i = 0; i < scales.size(); ++i) {
            fractionClass scale;
            scale.set(scales.at(i).first, scales.at(i).second);
            QString again;
            QCOMPARE(pageAt(line, scale, &again), pages.at(i));
            // The page line pasted in again holds the quantity scaled.
            const std::optional<fractionClass> back = quantityHeld(again);
            QVERIFY2(back, qPrintable(again));
            fractionClass meant = *held;
            meant.multiplyBy(scale);
            meant.reduce();
            QVERIFY2(back->numerator == meant.numerator && back->denominator == meant.denominator,
                     qPrintable(QStringLiteral("%1 reads back as %2/%3").arg(again).arg(back->numerator).arg(back->denominator)));
        }
    }

    // Lines of real pages as the cook means them, imported and typed into the three
    // fields: a unit in another language's word or short form ("špetka", "TB", "botte",
    // "pack", "tour(s)"), a preparation after the name with no comma before it, a word
    // with a bracketed part, an addition run into its plus sign, a phrase of taste in
    // Portuguese. Both sides: words that tie the last words to the name, or a preparation
    // that leads it, leave the name whole. Each page line at x2, x1/2, x3/2 and x7/2,
    // pasted in again, holds the quantity scaled.
    void realRowsAtBothDoors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("pages"); // at x2, x1/2, x3/2, x7/2
        auto row = [](const char *line, const char *amount, const char *ingredient, const char *prep,
                      const char *expected, const char *note, const QStringList &pages) {
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(amount) << QString::fromUtf8(ingredient)
                                << QString::fromUtf8(prep) << QString::fromUtf8(expected) << QString::fromUtf8(note)
                                << pages;
        };
        row("1 špetka sůl", "1 špetka", "sůl", "", "1|pinch|sůl|", "",
            {"2 pinches sůl", "1/2 pinch sůl", "1-1/2 pinches sůl", "3-1/2 pinches sůl"});
        row("1 TB butter", "1 TB", "butter", "", "1|tablespoon|butter|", "",
            {"2 tablespoons butter", "1/2 tablespoon butter", "1-1/2 tablespoons butter", "3-1/2 tablespoons butter"});
        row("1 pack of steamed brown rice", "1 pack", "steamed brown rice", "", "1|package|steamed brown rice|", "",
            {"2 packages steamed brown rice", "1/2 package steamed brown rice", "1-1/2 packages steamed brown rice",
             "3-1/2 packages steamed brown rice"});
        row("1/4 de botte de coriandre hachée", "1/4 botte", "coriandre", "hachée", "1/4|bunch|coriandre|hachée", "",
            {"1/2 bunch coriandre, hachée", "1/8 bunch coriandre, hachée", "3/8 bunch coriandre, hachée",
             "7/8 bunch coriandre, hachée"});
        row("Moulin à poivre : 6 tour(s)", "6 tour(s)", "Moulin à poivre", "", "6|turn|Moulin à poivre|", "",
            {"12 turns Moulin à poivre", "3 turns Moulin à poivre", "9 turns Moulin à poivre",
             "21 turns Moulin à poivre"});
        row("4 cups lettuce finely chopped", "4 cups", "lettuce", "finely chopped", "4|cup|lettuce|finely chopped", "",
            {"8 cups lettuce, finely chopped", "2 cups lettuce, finely chopped", "6 cups lettuce, finely chopped",
             "14 cups lettuce, finely chopped"});
        row("2 tablespoons fresh Garlic minced", "2 tablespoons", "fresh Garlic", "minced",
            "2|tablespoon|fresh Garlic|minced", "",
            {"4 tablespoons fresh Garlic, minced", "1 tablespoon fresh Garlic, minced",
             "3 tablespoons fresh Garlic, minced", "7 tablespoons fresh Garlic, minced"});
        row("2-3 garlic cloves whole", "2-3 cloves", "garlic", "whole", "2 to 3|clove|garlic|whole", "",
            {"4 to 6 cloves garlic, whole", "1 to 1-1/2 cloves garlic, whole", "3 to 4-1/2 cloves garlic, whole",
             "7 to 10-1/2 cloves garlic, whole"});
        row("1 egg well beaten", "1", "egg", "well beaten", "1||egg|well beaten", "",
            {"2 egg, well beaten", "1/2 egg, well beaten", "1-1/2 egg, well beaten", "3-1/2 egg, well beaten"});
        row("2 medium carrots peeled and finely chopped", "2 medium", "carrots", "peeled and finely chopped",
            "2|medium|carrots|peeled and finely chopped", "",
            {"4 medium carrots, peeled and finely chopped", "1 medium carrots, peeled and finely chopped",
             "3 medium carrots, peeled and finely chopped", "7 medium carrots, peeled and finely chopped"});
        row("1 teaspoon sugar or more to taste", "1 teaspoon", "sugar", "or more to taste",
            "1|teaspoon|sugar|or more to taste", "",
            {"2 teaspoons sugar, or more to taste", "1/2 teaspoon sugar, or more to taste",
             "1-1/2 teaspoons sugar, or more to taste", "3-1/2 teaspoons sugar, or more to taste"});
        row("200 ml (kook)room", "200 ml", "(kook)room", "", "200|milliliter|(kook)room|", "",
            {"400 milliliters (kook)room", "100 milliliters (kook)room", "300 milliliters (kook)room",
             "700 milliliters (kook)room"});
        row("1/2 cup sugar +1 tsp for each crème brûlée", "1/2 cup", "sugar", "", "1/2|cup|sugar|",
            "sugar: +1 tsp for each crème brûlée",
            {"1 cup sugar", "1/4 cup sugar", "3/4 cup sugar", "1-3/4 cups sugar"});
        row("pimenta do reino a gosto", "", "pimenta do reino", "a gosto", "||pimenta do reino|a gosto", "",
            {"pimenta do reino, a gosto", "pimenta do reino, a gosto", "pimenta do reino, a gosto",
             "pimenta do reino, a gosto"});
        // An ear of corn is counted as a unit, and a liter in the Romance languages' word;
        // "ear" inside a name with no count before it stays the name's.
        row("2 ears fresh corn", "2 ears", "fresh corn", "", "2|ear|fresh corn|", "",
            {"4 ears fresh corn", "1 ear fresh corn", "3 ears fresh corn", "7 ears fresh corn"});
        row("1/2 litro de agua o caldo de verduras", "1/2 litro", "agua o caldo de verduras", "",
            "1/2|liter|agua o caldo de verduras|", "",
            {"1 liter agua o caldo de verduras", "1/4 liter agua o caldo de verduras",
             "3/4 liter agua o caldo de verduras", "1-3/4 liters agua o caldo de verduras"});
        row("10 wood ear mushrooms", "10", "wood ear mushrooms", "", "10||wood ear mushrooms|", "",
            {"20 wood ear mushrooms", "5 wood ear mushrooms", "15 wood ear mushrooms", "35 wood ear mushrooms"});
        // A unit in the singular before "of", no count written, is one of it; a count of
        // packages before a range of their sizes counts the packages, the range the note.
        row("Handful of The Fresh Salad Co baby spinach", "1 handful", "The Fresh Salad Co baby spinach", "",
            "1|handful|The Fresh Salad Co baby spinach|", "",
            {"2 handfuls The Fresh Salad Co baby spinach", "1/2 handful The Fresh Salad Co baby spinach",
             "1-1/2 handfuls The Fresh Salad Co baby spinach", "3-1/2 handfuls The Fresh Salad Co baby spinach"});
        row("1 10-13 oz Bag Tortilla Chips", "1 bag", "Tortilla Chips", "", "1|bag|tortilla chips|",
            "Tortilla Chips: 10-13 oz",
            {"2 bags tortilla chips", "1/2 bag tortilla chips", "1-1/2 bags tortilla chips", "3-1/2 bags tortilla chips"});
        // The amount after the name, the words after its unit however long the
        // preparation; a length after a name, or a purpose's number, is no such amount.
        row("limoncino 30 ml oppure succo di arancia o di limone", "30 ml", "limoncino",
            "oppure succo di arancia o di limone", "30|milliliter|limoncino|oppure succo di arancia o di limone", "",
            {"60 milliliters limoncino, oppure succo di arancia o di limone",
             "15 milliliters limoncino, oppure succo di arancia o di limone",
             "45 milliliters limoncino, oppure succo di arancia o di limone",
             "105 milliliters limoncino, oppure succo di arancia o di limone"});
        row("panna zuccherata 750 ml ben fredda, di cui 500 ml per la decorazione", "750 ml", "panna zuccherata",
            "ben fredda, di cui 500 ml per la decorazione",
            "750|milliliter|panna zuccherata|ben fredda, di cui 500 ml per la decorazione", "",
            {"1500 milliliters panna zuccherata, ben fredda, di cui 500 ml per la decorazione",
             "375 milliliters panna zuccherata, ben fredda, di cui 500 ml per la decorazione",
             "1125 milliliters panna zuccherata, ben fredda, di cui 500 ml per la decorazione",
             "2625 milliliters panna zuccherata, ben fredda, di cui 500 ml per la decorazione"});
        row("Enough water to equal 3/4 cup after orange juice added", "", "", "",
            "||Enough water|to equal 3/4 cup after orange juice added", "",
            {"Enough water, to equal 3/4 cup after orange juice added", "Enough water, to equal 3/4 cup after orange juice added",
             "Enough water, to equal 3/4 cup after orange juice added", "Enough water, to equal 3/4 cup after orange juice added"});
        // A plural before "of" tells no count: the line names what it names, no amount.
        row("Sprigs of fresh cilantro", "", "Sprigs of fresh cilantro", "", "||Sprigs of fresh cilantro|", "",
            {"Sprigs of fresh cilantro", "Sprigs of fresh cilantro", "Sprigs of fresh cilantro",
             "Sprigs of fresh cilantro"});
        // French, Italian and Portuguese preparations after the name, with a word of how
        // it is done before them.
        row("20 g di mentuccia tritata", "20 g", "mentuccia", "tritata", "20|gram|mentuccia|tritata", "",
            {"40 grams mentuccia, tritata", "10 grams mentuccia, tritata", "30 grams mentuccia, tritata",
             "70 grams mentuccia, tritata"});
        row("2 dentes de alho espremidos", "2 dentes", "alho", "espremidos", "2|clove|alho|espremidos", "",
            {"4 cloves alho, espremidos", "1 clove alho, espremidos", "3 cloves alho, espremidos",
             "7 cloves alho, espremidos"});
        row("4 cs de parmesan fraîchement râpé", "4 cs", "parmesan", "fraîchement râpé",
            "4|tablespoon|Parmesan cheese|fraîchement râpé", "",
            {"8 tablespoons Parmesan cheese, fraîchement râpé", "2 tablespoons Parmesan cheese, fraîchement râpé",
             "6 tablespoons Parmesan cheese, fraîchement râpé", "14 tablespoons Parmesan cheese, fraîchement râpé"});
        // A spoon levelled, the word after the unit as these pages write it: the amount's.
        row("1 cucchiaino raso sale fino", "1 raso cucchiaino", "sale fino", "", "1 raso|teaspoon|sale fino|", "",
            {"2 raso teaspoons sale fino", "1/2 raso teaspoon sale fino", "1-1/2 raso teaspoons sale fino",
             "3-1/2 raso teaspoons sale fino"});
        row("1 c. à café rase de sucre en poudre", "1 rase teaspoon", "sucre en poudre", "",
            "1 rase|teaspoon|sucre en poudre|", "",
            {"2 rase teaspoons sucre en poudre", "1/2 rase teaspoon sucre en poudre",
             "1-1/2 rase teaspoons sucre en poudre", "3-1/2 rase teaspoons sucre en poudre"});
        // What is bought so is a name: minced meat, breadcrumbs, desiccated coconut.
        row("700g Carne picada", "700 g", "Carne picada", "", "700|gram|Carne picada|", "",
            {"1400 grams Carne picada", "350 grams Carne picada", "1050 grams Carne picada", "2450 grams Carne picada"});
        row("20g Pan rallado", "20 g", "Pan rallado", "", "20|gram|Pan rallado|", "",
            {"40 grams Pan rallado", "10 grams Pan rallado", "30 grams Pan rallado", "70 grams Pan rallado"});
        row("100 g de coco ralado", "100 g", "coco ralado", "", "100|gram|coco ralado|", "",
            {"200 grams coco ralado", "50 grams coco ralado", "150 grams coco ralado", "350 grams coco ralado"});
        // The name kept whole: the last words tied to it, a preparation that leads it, a
        // bracket of its own words apart from the word before.
        row("1/2 teaspoon thyme or more if fresh", "1/2 teaspoon", "thyme or more if fresh", "",
            "1/2|teaspoon|thyme or more if fresh|", "",
            {"1 teaspoon thyme or more if fresh", "1/4 teaspoon thyme or more if fresh",
             "3/4 teaspoon thyme or more if fresh", "1-3/4 teaspoons thyme or more if fresh"});
        row("2 to 3 red bell peppers cut in half and sliced", "2 to 3", "red bell peppers cut in half and sliced", "",
            "2 to 3||red bell peppers cut in half and sliced|", "",
            {"4 to 6 red bell peppers cut in half and sliced", "1 to 1-1/2 red bell peppers cut in half and sliced",
             "3 to 4-1/2 red bell peppers cut in half and sliced", "7 to 10-1/2 red bell peppers cut in half and sliced"});
        row("1 cup ground almonds", "1 cup", "ground almonds", "", "1|cup|ground almonds|", "",
            {"2 cups ground almonds", "1/2 cup ground almonds", "1-1/2 cups ground almonds", "3-1/2 cups ground almonds"});
        row("1 cup (2 sticks) butter", "", "", "", "1|cup|butter|", "butter: 2 sticks",
            {"2 cups butter", "1/2 cup butter", "1-1/2 cups butter", "3-1/2 cups butter"});
        // A recipe made whole is the unit of a line that asks for another recipe; the
        // units of Turkish pages (spoons, glasses, pieces) are the dictionary's.
        row("1 recipe Chocolate Chiffon Cake", "1 recipe", "Chocolate Chiffon Cake", "",
            "1|recipe|Chocolate Chiffon Cake|", "",
            {"2 recipes Chocolate Chiffon Cake", "1/2 recipe Chocolate Chiffon Cake",
             "1-1/2 recipes Chocolate Chiffon Cake", "3-1/2 recipes Chocolate Chiffon Cake"});
        row("1 çay bardağı su", "1 çay bardağı", "su", "", "1|tea glass|su|", "",
            {"2 tea glasses su", "1/2 tea glass su", "1-1/2 tea glasses su", "3-1/2 tea glasses su"});
        row("2 yemek kaşığı tereyağı", "2 yemek kaşığı", "tereyağı", "", "2|tablespoon|tereyağı|", "",
            {"4 tablespoons tereyağı", "1 tablespoon tereyağı", "3 tablespoons tereyağı", "7 tablespoons tereyağı"});
        row("1 tatlı kaşığı köri", "1 tatlı kaşığı", "köri", "", "1|dessertspoon|köri|", "",
            {"2 dessertspoons köri", "1/2 dessertspoon köri", "1-1/2 dessertspoons köri", "3-1/2 dessertspoons köri"});
        row("5 adet patates", "5 adet", "patates", "", "5|piece|patates|", "",
            {"10 pieces patates", "2-1/2 pieces patates", "7-1/2 pieces patates", "17-1/2 pieces patates"});
        // An amount after the name in a unit of two words, run into its number or apart.
        row("fish stock 10fl oz", "10 fl oz", "fish stock", "", "10|fluid ounce|fish stock|", "",
            {"20 fluid ounces fish stock", "5 fluid ounces fish stock", "15 fluid ounces fish stock",
             "35 fluid ounces fish stock"});
        row("fish stock 10 fl oz", "10 fl oz", "fish stock", "", "10|fluid ounce|fish stock|", "",
            {"20 fluid ounces fish stock", "5 fluid ounces fish stock", "15 fluid ounces fish stock",
             "35 fluid ounces fish stock"});
        // The words for "about" before a portion's size after the name are the size's,
        // in the note; the name ends before them.
        row("4 fette di pesce spada di circa 200 g l'una", "4 fette", "pesce spada", "", "4|slice|pesce spada|",
            "pesce spada: di circa 200 g l'una",
            {"8 slices pesce spada", "2 slices pesce spada", "6 slices pesce spada", "14 slices pesce spada"});
        row("1 Stück Ingwer ca. 2 cm", "1 Stück", "Ingwer", "", "1|piece|Ingwer|", "Ingwer: ca. 2 cm",
            {"2 pieces Ingwer", "1/2 piece Ingwer", "1-1/2 pieces Ingwer", "3-1/2 pieces Ingwer"});
        // A count before "q.b." (as much as is needed) is no amount: nothing to scale.
        row("1 q.b. coentros", "", "coentros", "q.b.", "||coentros|q.b.", "",
            {"coentros, q.b.", "coentros, q.b.", "coentros, q.b.", "coentros, q.b."});
        // The part named with its thing is the ingredient, what it is had from its
        // preparation; a part named alone stays the amount's words.
        row("Corn kernels from 2 corn ears", "", "corn kernels", "from 2 corn ears", "||corn kernels|from 2 corn ears",
            "",
            {"corn kernels, from 2 corn ears", "corn kernels, from 2 corn ears", "corn kernels, from 2 corn ears",
             "corn kernels, from 2 corn ears"});
        row("Grated zest of 1 lemon", "Grated zest of 1", "lemon", "", "Grated zest of 1||lemon|", "",
            {"Grated zest of 2 lemon", "Grated zest of 1/2 lemon", "Grated zest of 1-1/2 lemon", "Grated zest of 3-1/2 lemon"});
        // A stock cube is a thing of its own, and after a length a measure is a length:
        // the words "cubes" in a name or a preparation stay where they stood.
        row("1½ beef stock cubes", "1 1/2", "beef stock cubes", "", "1-1/2||beef stock cubes|", "",
            {"3 beef stock cubes", "3/4 beef stock cubes", "2-1/4 beef stock cubes", "5-1/4 beef stock cubes"});
        row("1 carrot, peeled and cut into 0.5cm/¼ cubes", "1", "carrot", "peeled and cut into 0.5cm/1/4 cubes",
            "1||carrot|peeled and cut into 0.5cm/1/4 cubes", "",
            {"2 carrot, peeled and cut into 0.5cm/1/4 cubes", "1/2 carrot, peeled and cut into 0.5cm/1/4 cubes",
             "1-1/2 carrot, peeled and cut into 0.5cm/1/4 cubes", "3-1/2 carrot, peeled and cut into 0.5cm/1/4 cubes"});
    }
    void realRowsAtBothDoors()
    {
        QFETCH(QString, line);
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, prep);
        QFETCH(QString, expected);
        QFETCH(QString, note);
        QFETCH(QStringList, pages);
        QString gotNote;
        QString reads;
        QCOMPARE(imported(line, &gotNote, &reads), expected);
        QCOMPARE(gotNote, note);
        if (!ingredient.isEmpty())
            QCOMPARE(stored({amount, ingredient, prep}), expected);
        const std::optional<fractionClass> held = quantityHeld(expected);
        const QList<QPair<qint64, qint64>> scales = {{2, 1}, {1, 2}, {3, 2}, {7, 2}};
        for (qsizetype i = 0; i < scales.size(); ++i) {
            fractionClass scale;
            scale.set(scales.at(i).first, scales.at(i).second);
            QString again;
            QCOMPARE(pageAt(line, scale, &again), pages.at(i));
            // The page line pasted in again reads as the row did: the same name and
            // preparation, and the quantity scaled.
            QCOMPARE(again.section(QLatin1Char('|'), 2), expected.section(QLatin1Char('|'), 2));
            if (!held)
                continue;
            const std::optional<fractionClass> back = quantityHeld(again);
            QVERIFY2(back, qPrintable(again));
            fractionClass meant = *held;
            meant.multiplyBy(scale);
            meant.reduce();
            QVERIFY2(back->numerator == meant.numerator && back->denominator == meant.denominator,
                     qPrintable(QStringLiteral("%1 reads back as %2/%3").arg(again).arg(back->numerator).arg(back->denominator)));
        }
    }

private:
    TempSupportFolders m_folders;
};

QTEST_MAIN(tst_amountdoors)
#include "tst_amountdoors.moc"
