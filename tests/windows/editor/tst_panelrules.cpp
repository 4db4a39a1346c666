// The rules behind the recipe editor's panels, without a window: ingredient lines from
// the entry fields, completion, moving preparation words, the serves filter, the
// nutrition percentages, the rating and photos.

#include "AppTestMain.h"
#include "TestSupport.h"

#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "model/sourceList.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/editor/NutritionRules.h"
#include "windows/editor/PhotoText.h"
#include "windows/editor/PrepMethodSplit.h"
#include "windows/editor/RatingRules.h"
#include "windows/editor/RecipeFieldRules.h"
#include "windows/editor/ServesValidator.h"
#include "platform/NumberFieldValidator.h"

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace {

// Red runs from 0 at the left edge to 255 at the right and green likewise from top to bottom, with
// blue fixed. The divisor is kept at 1 or more, because a picture one pixel wide or high would
// otherwise divide by zero; its single column or row then gets 0.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1), 90));
    return image;
}

// Joins the four fields in the order of the "sheet" column of addLine_data(). An empty field keeps
// its bar, so "slice|slices|flour|" has no preparation and "||rye|toasted" has no unit.
QString describe(const AdditionFields &f)
{
    return f.singular + QLatin1Char('|') + f.plural + QLatin1Char('|') + f.ingredient + QLatin1Char('|') + f.prep;
}

} // namespace

// Each test starts from the small dictionaries of makeDictionaries() and calls the rules directly.
// Most compare a returned value; the tests of addLine() also look at what the call leaves in the
// recipe, in the dictionaries and in the globals that hand its result back.
class tst_PanelRules : public QObject
{
    Q_OBJECT

private:
    // Made anew in init() and released in cleanup(), so the files one photo test writes are not
    // there for the next. The photo tests take their paths from scratchFile().
    std::unique_ptr<TempSupportFolders> folders;

    // Units: 0 cup/cups (alternates "c,C."), 1 tablespoon/tablespoons ("Tbsp,T"),
    // 2 pinch/pinches. Ingredients: 0 Flour, 1 sugar, 2 tomatoes, 3 egg ("eggs").
    // Preparations: 0 chopped, 1 diced, 2 peeled, 3 "sliced, thin", 4 finely chopped.
    static void makeDictionaries()
    {
        using namespace globals;
        // New objects replace the global dictionaries, so rows count from 0 again. The order of
        // the add calls is part of the tests: updateAlternate() below and many expectations name
        // entries by row.
        theMeasurements = std::make_shared<measurementClass>();
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        theMeasurements->add(QStringLiteral("pinch"), QStringLiteral("pinches"));
        theMeasurements->updateAlternate(0, QStringLiteral("c,C."));
        theMeasurements->updateAlternate(1, QStringLiteral("Tbsp,T"));
        // Rows 3 to 5 follow the three units listed above: 3 gram ("g"), 4 milliliter ("ml") and 5
        // teaspoon ("tsp"). A new unit belongs at the end, or the row numbers given to
        // updateAlternate() would point at other units.
        theMeasurements->add(QStringLiteral("gram"), QStringLiteral("grams"));
        theMeasurements->updateAlternate(3, QStringLiteral("g"));
        theMeasurements->add(QStringLiteral("milliliter"), QStringLiteral("milliliters"));
        theMeasurements->updateAlternate(4, QStringLiteral("ml"));
        theMeasurements->add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
        theMeasurements->updateAlternate(5, QStringLiteral("tsp"));
        theIngredients = std::make_shared<ingredientList>();
        for (const char *name : {"Flour", "sugar", "tomatoes", "egg"})
            theIngredients->add(QString::fromLatin1(name));
        // With "eggs" as an alternate of row 3, typing "eggs" finds "egg" and raises no question
        // about a new ingredient.
        theIngredients->updateAlternate(3, QStringLiteral("eggs"));
        thePreparations = std::make_shared<prepClass>();
        // "sliced, thin" is a single entry whose comma divides it into two parts, which the
        // preparation tests rely on. "chopped" comes before "finely chopped", and completing "c"
        // must arrive at it.
        for (const char *name : {"chopped", "diced", "peeled", "sliced, thin", "finely chopped"})
            thePreparations->add(QString::fromLatin1(name));
        theSourceList = std::make_shared<sourceList>();
        // Both sources begin with G and the later one of the alphabet is added first, so
        // completing "g" shows that the order of the list decides, not the alphabet.
        theSourceList->add(QStringLiteral("Grandma's Kitchen"));
        theSourceList->add(QStringLiteral("Garden Club"));
    }

private slots:
    // The reset has to come before makeDictionaries(); the other way round it would throw the new
    // dictionaries away.
    void init()
    {
        folders = std::make_unique<TempSupportFolders>();
        globals::resetToStartValues();
        makeDictionaries();
    }

    // The globals are reset while the support folders still exist, and the folders go last.
    void cleanup()
    {
        globals::resetToStartValues();
        folders.reset();
    }

    // --- Adding a line ---------------------------------------------------------------------

    void addLine_data()
    {
        // The first three columns are the entry fields as typed, the next two what the confirming
        // sheet is expected to show, and the last four what the recipe line must hold afterwards,
        // read back as text.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("prep");
        // The sheet: "" not expected; else the fields it is filled with and the flags.
        QTest::addColumn<QString>("sheet");
        // The parts the dictionaries lack, as "unit", "ingredient" and "prep" in that order with a
        // blank between them; addLine() builds the same text from the three flags the sheet
        // receives.
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("storedQty");
        QTest::addColumn<QString>("storedUnit"); // singular name, "" for none
        QTest::addColumn<QString>("storedIngredient");
        QTest::addColumn<QString>("storedPrep");

        // Marks a row in which the sheet must not appear: addLine() tests the column with
        // isEmpty() and then expects the callback not to be called.
        const QString none;
        // "2 cups" parts at its last blank into the amount "2" and the word "cups". That is the
        // plural of unit row 0, so the line reads back as "cup", and "flour" finds "Flour"
        // whatever its case.
        QTest::newRow("unit found") << "2 cups" << "flour" << "" << none << none << "2" << "cup" << "Flour" << "";
        // The last word, "cups", goes first; what remains, "1 1/2", is a whole number and a
        // fraction and is stored with a dash as "1-1/2".
        QTest::newRow("mixed number with unit")
            << "1 1/2 cups" << "flour" << "" << none << none << "1-1/2" << "cup" << "Flour" << "";
        QTest::newRow("mixed number alone") << "1 1/2" << "flour" << "" << none << none << "1-1/2" << "" << "Flour" << "";
        QTest::newRow("three-part mixed number")
            << "2 3/4 c" << "sugar" << "" << none << none << "2-3/4" << "cup" << "sugar" << "";
        QTest::newRow("range in words") << "2 to 3 cups" << "flour" << "" << none << none << "2 to 3" << "cup"
                                        << "Flour" << "";
        // Words before the number belong to the amount, so "about 2 cups" gives "about 2" and the
        // unit "cup".
        QTest::newRow("word before number")
            << "about 2 cups" << "flour" << "" << none << none << "about 2" << "cup" << "Flour" << "";
        QTest::newRow("number alone") << "2" << "flour" << "" << none << none << "2" << "" << "Flour" << "";
        // A word standing alone is the amount and not a unit, even though "pinch" is in the unit
        // dictionary.
        QTest::newRow("word alone") << "pinch" << "flour" << "" << none << none << "pinch" << "" << "Flour" << "";
        // The second number is no fraction, so the blank stays and no dash is set between them.
        QTest::newRow("two plain numbers") << "2 2" << "flour" << "" << none << none << "2 2" << "" << "Flour" << "";
        // A range typed with a dash is stored in words, which keeps it apart from the dash of a
        // mixed number such as "1-1/2".
        QTest::newRow("dash range") << "2-3 cups" << "flour" << "" << none << none << "2 to 3" << "cup" << "Flour"
                                    << "";
        // The leading apostrophe is dropped from what is stored, and the rest still parts into
        // amount and unit.
        QTest::newRow("escaped amount") << "'2 cups" << "flour" << "" << none << none << "2" << "cup" << "Flour" << "";
        QTest::newRow("escaped ingredient") << "1" << "'sugar" << "" << none << none << "1" << "" << "sugar" << "";
        QTest::newRow("no amount") << "" << "sugar" << "diced" << none << none << "" << "" << "sugar" << "diced";
        QTest::newRow("unit by alternate") << "1 Tbsp" << "sugar" << "" << none << none << "1" << "tablespoon"
                                           << "sugar" << "";
        QTest::newRow("ingredient by alternate")
            << "3" << "eggs" << "" << none << none << "3" << "" << "egg" << "";
        QTest::newRow("fields trimmed") << "  2 cups " << " flour  " << " chopped " << none << none << "2" << "cup"
                                        << "Flour" << "chopped";
        // "slices" is unknown, so the sheet opens with both forms filled in. The amount 2 marks
        // the typed word as the plural, and the singular "slice" is derived from it.
        QTest::newRow("missing plural unit")
            << "2 slices" << "flour" << "" << "slice|slices|flour|" << "unit" << "2" << "slice" << "Flour" << "";
        // The singular depends on the ending: "boxes" loses "es" while "cubes" in the next row
        // loses only "s". "batches" and "potatoes" further down lose "es" as well.
        QTest::newRow("missing unit in -es")
            << "2 boxes" << "sugar" << "" << "box|boxes|sugar|" << "unit" << "2" << "box" << "sugar" << "";
        QTest::newRow("missing unit whose e is its own")
            << "10 cubes" << "sugar" << "" << "cube|cubes|sugar|" << "unit" << "10" << "cube" << "sugar" << "";
        QTest::newRow("missing unit in -ches")
            << "2 batches" << "sugar" << "" << "batch|batches|sugar|" << "unit" << "2" << "batch" << "sugar" << "";
        QTest::newRow("missing unit in -oes")
            << "3 potatoes" << "sugar" << "" << "potato|potatoes|sugar|" << "unit" << "3" << "potato" << "sugar" << "";
        // With the amount 1 the typed word is the singular, and the plural "mugs" is formed from
        // it.
        QTest::newRow("missing singular unit")
            << "1 mug" << "sugar" << "" << "mug|mugs|sugar|" << "unit" << "1" << "mug" << "sugar" << "";
        // Capital "ES" is not taken for a plural ending, so the typed word stands in both fields
        // unchanged.
        QTest::newRow("endings compared exactly")
            << "3 BOXES" << "sugar" << "" << "BOXES|BOXES|sugar|" << "unit" << "3" << "BOXES" << "sugar" << "";
        // The forms of a new unit follow the quantity the line stores and shows.
        QTest::newRow("new unit after a mixed number")
            << "1 1/2 mugs" << "sugar" << "" << "mug|mugs|sugar|" << "unit" << "1-1/2" << "mug" << "sugar" << "";
        QTest::newRow("word before a mixed number")
            << "about 1 1/2 cups" << "flour" << "" << none << none << "about 1-1/2" << "cup" << "Flour" << "";
        QTest::newRow("word before a mixed number alone")
            << "about 1 1/2" << "flour" << "" << none << none << "about 1-1/2" << "" << "Flour" << "";
        QTest::newRow("word before a mixed fraction character")
            << "about 1 ½" << "flour" << "" << none << none << "about 1-1/2" << "" << "Flour" << "";
        // Fraction characters are the fractions they show.
        QTest::newRow("fraction character after a number")
            << "1 ½ cups" << "flour" << "" << none << none << "1-1/2" << "cup" << "Flour" << "";
        QTest::newRow("fraction character alone after a number")
            << "1 ½" << "flour" << "" << none << none << "1-1/2" << "" << "Flour" << "";
        QTest::newRow("fraction character joined") << "2¾ c" << "sugar" << "" << none << none << "2-3/4" << "cup"
                                                    << "sugar" << "";
        QTest::newRow("fraction character only") << "⅓ cup" << "sugar" << "" << none << none << "1/3" << "cup"
                                                 << "sugar" << "";
        // The character ½ joined to 1 is read as 1-1/2, which is more than one. "mugs" therefore
        // counts as the plural and "mug" is offered as its singular.
        QTest::newRow("new unit after a fraction character")
            << "1½ mugs" << "sugar" << "" << "mug|mugs|sugar|" << "unit" << "1-1/2" << "mug" << "sugar" << "";
        // A thousand written with a blank is kept whole as written, never made the range
        // "12 to 345"; a fraction with blanks round its bar is a fraction.
        QTest::newRow("a thousand written with a blank")
            << "12 345 cups" << "flour" << "" << none << none << "12 345" << "cup" << "Flour" << "";
        // Without a unit the text "12 345" must not be parted at its blank into the amount 12 and
        // a unit 345.
        QTest::newRow("a thousand written with a blank, alone")
            << "12 345" << "flour" << "" << none << none << "12 345" << "" << "Flour" << "";
        // One text, one reading: what the amount rule reads, the line stores as typed; a
        // count of packages of a size with its times sign.
        QTest::newRow("a million written with blanks")
            << "1 000 000 g" << "flour" << "" << none << none << "1 000 000" << "gram" << "Flour" << "";
        // The packages counted are the amount's unit, never the first word of the name.
        QTest::newRow("a count of packages of a size")
            << "4 125 g" << "balls mozzarella" << "" << "ball|balls|mozzarella|" << "unit ingredient" << "4 x 125 g"
            << "ball" << "mozzarella" << "";
        // Here the package word is typed in the amount field. The result matches the row before
        // it: the size stays in the amount as "2 x 400 g" and "can" becomes the unit.
        QTest::newRow("packages counted, typed with the amount")
            << "2 x 400 g cans" << "mozzarella" << "" << "can|cans|mozzarella|" << "unit ingredient" << "2 x 400 g"
            << "can" << "mozzarella" << "";
        // "pot" could name a package, but the amount already ends in a unit of its own, so the
        // name stays whole and only the ingredient is missing.
        QTest::newRow("a name beginning with a package's word, after a weight")
            << "2 cups" << "pot roast" << "" << "cup|cups|pot roast|" << "ingredient" << "2" << "cup"
            << "pot roast" << "";
        QTest::newRow("a name beginning with a package's word of its own")
            << "1 cup" << "can of beans" << "" << "cup|cups|can of beans|" << "ingredient" << "1" << "cup"
            << "can of beans" << "";
        // The sign becomes a unit with the same text for singular and plural, as there is no
        // ending to add or take away.
        QTest::newRow("a sign cooks measure by is the cook's unit")
            << "2 %" << "salt" << "" << "%|%|salt|" << "unit ingredient" << "2" << "%" << "salt" << "";
        // The counterpart of the "2 400 g cans" row below: with no package word in the amount or
        // the name, "2 400" is one number and stays as typed, with gram as the unit.
        QTest::newRow("a thousand, no package named")
            << "2 400 g" << "tomatoes" << "" << none << none << "2 400" << "gram" << "tomatoes" << "";
        // The package as the unit, after the size and its own unit: a count of that size.
        QTest::newRow("a count of cans, the package the unit")
            << "2 400 g cans" << "tomatoes" << "" << "can|cans|tomatoes|" << "unit" << "2 x 400 g" << "can"
            << "tomatoes" << "";
        // The size keeps its spelling: "400g" is not parted into number and unit, and only the
        // times sign is set between count and size.
        QTest::newRow("a count of cans, the size run into its unit")
            << "2 400g cans" << "tomatoes" << "" << "can|cans|tomatoes|" << "unit" << "2 x 400g" << "can"
            << "tomatoes" << "";
        // A piece word anywhere in the name settles a count of that size.
        QTest::newRow("a count of pieces named last")
            << "3 150 g" << "chicken breasts" << "" << "gram|grams|chicken breasts|" << "ingredient" << "3 x 150"
            << "gram" << "chicken breasts" << "";
        // A size of 000 is none: one bag of a thousand grams.
        QTest::newRow("a thousand in a bag")
            << "1 000 g bag" << "sugar" << "" << "bag|bags|sugar|" << "unit" << "1 000 g" << "bag" << "sugar" << "";
        // The group of three digits and the decimal comma form one number, so the text before "g"
        // is stored unchanged.
        QTest::newRow("a thousand with a decimal comma")
            << "1 000,5 g" << "sugar" << "" << none << none << "1 000,5" << "gram" << "sugar" << "";
        // A lone "e" between a whole number and a fraction joins the two, so "1 e 1/2" is stored
        // exactly as "1 1/2" would be. The next row does the same with "i".
        QTest::newRow("a mixed number joined by e")
            << "1 e 1/2 cups" << "sugar" << "" << none << none << "1-1/2" << "cup" << "sugar" << "";
        QTest::newRow("a mixed number joined by i")
            << "1 i 1/2 tsp" << "sugar" << "" << none << none << "1-1/2" << "teaspoon" << "sugar" << "";
        // The bar between 250 and 500 makes no fraction: the text is stored as typed and "g" is
        // found as the unit.
        QTest::newRow("two weights to choose from, unspaced")
            << "250/500 g" << "flour" << "" << none << none << "250/500" << "gram" << "Flour" << "";
        // Where an amount names two measures, the last one becomes the unit. The first stays
        // inside the amount, so "1 cup/240 ml" keeps "1 cup/240" and takes milliliter.
        QTest::newRow("a second measure right after the unit's bar")
            << "1 cup/240 ml" << "sugar" << "" << none << none << "1 cup/240" << "milliliter" << "sugar" << "";
        QTest::newRow("two measures")
            << "5 ml / 1 tsp" << "sugar" << "" << none << none << "5 ml / 1" << "teaspoon" << "sugar" << "";
        // The dash and the first unit remain untouched in front of "plus"; only "tablespoons" at
        // the end leaves the amount.
        QTest::newRow("a sum after the first unit")
            << "1-1/2 cups plus 3 tablespoons" << "sugar" << "" << none << none << "1-1/2 cups plus 3"
            << "tablespoon" << "sugar" << "";
        QTest::newRow("a sum of fractions")
            << "2/3 + 1/4 cup" << "flour" << "" << none << none << "2/3 + 1/4" << "cup" << "Flour" << "";
        QTest::newRow("a sum run into its sign")
            << "50 +150 g" << "flour" << "" << none << none << "50 +150" << "gram" << "Flour" << "";
        QTest::newRow("two counts to choose from")
            << "10 / 12" << "tomatoes" << "" << none << none << "10 / 12" << "" << "tomatoes" << "";
        // Blanks round the bar are dropped here and "1 / 2" is stored as "1/2". The row with "250
        // / 500" below shows the limit: it is no fraction and keeps its blanks.
        QTest::newRow("fraction with blanks round its bar")
            << "1 / 2 cup" << "flour" << "" << none << none << "1/2" << "cup" << "Flour" << "";
        QTest::newRow("mixed number with blanks round its bar")
            << "1 1 / 2 cups" << "flour" << "" << none << none << "1-1/2" << "cup" << "Flour" << "";
        QTest::newRow("two numbers with a bar are no fraction")
            << "250 / 500 cups" << "flour" << "" << none << none << "250 / 500" << "cup" << "Flour" << "";
        // A no-break or thin space parts words and joins a mixed number as a blank does.
        QTest::newRow("mixed number with a no-break space")
            << "1\u00A01/2 cups" << "flour" << "" << none << none << "1-1/2" << "cup" << "Flour" << "";
        QTest::newRow("mixed number with a thin space")
            << "1\u2009\u00BD cup" << "flour" << "" << none << none << "1-1/2" << "cup" << "Flour" << "";
        QTest::newRow("unit after a no-break space")
            << "2\u00A0cups" << "flour" << "" << none << none << "2" << "cup" << "Flour" << "";
        // A last word that names no unit stays in the amount as typed; no unit is offered.
        QTest::newRow("a bracket is no unit")
            << "2 large (about 1 lb)" << "tomatoes" << "" << none << none << "2 large (about 1 lb)" << ""
            << "tomatoes" << "";
        QTest::newRow("how full is no unit")
            << "2 heaping" << "sugar" << "" << none << none << "2 heaping" << "" << "sugar" << "";
        // "heaping" stays with the amount, and "tablespoons" behind it is found as unit row 1.
        QTest::newRow("how full, then a unit")
            << "2 heaping tablespoons" << "sugar" << "" << none << none << "2 heaping" << "tablespoon" << "sugar"
            << "";
        QTest::newRow("a size's number is no unit")
            << "2 x 400g" << "tomatoes" << "" << none << none << "2 x 400g" << "" << "tomatoes" << "";
        QTest::newRow("a sign is no unit")
            << "6 :" << "tomatoes" << "" << none << none << "6 :" << "" << "tomatoes" << "";
        QTest::newRow("a times sign is no unit")
            << "2 x" << "tomatoes" << "" << none << none << "2 x" << "" << "tomatoes" << "";
        // The bracket ends before the last word, so "tin" is offered as a new unit and "1 (28 oz)"
        // stays together as the amount.
        QTest::newRow("a new unit beside a bracket is still offered")
            << "1 (28 oz) tin" << "tomatoes" << "" << "tin|tins|tomatoes|" << "unit" << "1 (28 oz)" << "tin"
            << "tomatoes" << "";
        // The dictionary holds "finely chopped"; the same words in another order are a different
        // preparation and count as missing. The first two fields of the sheet are empty because
        // the amount has no unit.
        QTest::newRow("missing preparation")
            << "1" << "flour" << "chopped finely" << "||flour|chopped finely" << "prep" << "1" << ""
            << "Flour" << "chopped finely";
        // The sheet shows the known unit in both forms beside the missing ingredient, but only the
        // ingredient is flagged.
        QTest::newRow("found unit shown unflagged")
            << "2 cups" << "rye" << "" << "cup|cups|rye|" << "ingredient" << "2" << "cup" << "rye" << "";
        QTest::newRow("missing ingredient and preparation")
            << "" << "rye" << "toasted" << "||rye|toasted" << "ingredient prep" << "" << "" << "rye" << "toasted";
    }

    // Plays one row through IngredientEntryRules::addLine with a callback in place of the sheet,
    // then reads the stored line back through the dictionaries. The globals are compared last;
    // processedQty is normalised first, so that a range held there as "2-3" equals the stored "2
    // to 3".
    void addLine()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, prep);
        QFETCH(QString, sheet);
        QFETCH(QString, flags);
        QFETCH(QString, storedQty);
        QFETCH(QString, storedUnit);
        QFETCH(QString, storedIngredient);
        QFETCH(QString, storedPrep);

        recipeClass recipe;
        int asked = 0;
        QString shown;
        QString shownFlags;
        // Records the fields and flags the rule passes on, then answers as a cook who agrees to
        // everything: doAdd() enters the missing parts in the dictionaries. It is given a copy
        // because the fields arrive const.
        auto confirm = [&](const AdditionFields &fields, bool m, bool i, bool p, const AdditionAnswer &start) {
            ++asked;
            shown = describe(fields);
            QStringList f;
            if (m)
                f << QStringLiteral("unit");
            if (i)
                f << QStringLiteral("ingredient");
            if (p)
                f << QStringLiteral("prep");
            shownFlags = f.join(QLatin1Char(' '));
            AdditionFields added = fields;
            return DictionaryAdditions::doAdd(added, start);
        };
        const auto outcome = IngredientEntryRules::addLine(recipe, {amount, ingredient, prep}, confirm);
        QCOMPARE(outcome, IngredientEntryRules::Outcome::Added);
        // Counting the calls catches both a sheet that appears when nothing is missing and one
        // that appears twice for the same line.
        QCOMPARE(asked, sheet.isEmpty() ? 0 : 1);
        if (!sheet.isEmpty()) {
            QCOMPARE(shown, sheet);
            QCOMPARE(shownFlags, flags);
        }

        QCOMPARE(recipe.getNumIngredients(), qint64(1));
        const auto line = recipe.getIngredient(0);
        QCOMPARE(line->getIngredientType(), qint64(ingredientClass::Ingredient));
        QCOMPARE(line->getQty(), storedQty);
        // The quantity "1" asks for the singular, so the expected column holds one form whatever
        // the amount of the line.
        QCOMPARE(globals::theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("1")), storedUnit);
        // An empty name would not show which row was stored, so the sign of the row is checked
        // too: a line without a unit has to hold a negative one.
        QCOMPARE(line->getMeasure() < 0, storedUnit.isEmpty());
        QCOMPARE(globals::theIngredients->getIngredient(line->getName()), storedIngredient);
        QCOMPARE(globals::thePreparations->getPrep(line->getPrep()), storedPrep);
        QCOMPARE(line->getPrep() < 0, storedPrep.isEmpty());
        // The hand-back globals mirror the line.
        QCOMPARE(ingredientClass::normaliseRange(globals::processedQty), storedQty);
        QCOMPARE(globals::processedIngredient, line->getName());
        QVERIFY(globals::itsOKtoAddRecipe);
    }

    // A refusal must leave everything as it was. Both "slices" and "bread" are unknown, so a rule
    // that entered them before asking would change the unit count or find "bread" afterwards.
    void declinedLineAddsNothing()
    {
        recipeClass recipe;
        const qint64 units = globals::theMeasurements->measurementCount();
        // Keeps the starting answer and clears only the flag that permits the addition; addLine()
        // has to report this as Declined and hand the flag on to the global.
        auto decline = [](const AdditionFields &, bool, bool, bool, const AdditionAnswer &start) {
            AdditionAnswer answer = start;
            answer.itsOKtoAddRecipe = false;
            return answer;
        };
        QCOMPARE(IngredientEntryRules::addLine(recipe, {QStringLiteral("2 slices"), QStringLiteral("bread"), {}},
                                               decline),
                 IngredientEntryRules::Outcome::Declined);
        QCOMPARE(recipe.getNumIngredients(), qint64(0));
        QCOMPARE(globals::theMeasurements->measurementCount(), units);
        QCOMPARE(globals::theIngredients->contains(QStringLiteral("bread")), qint64(-1));
        QVERIFY(!globals::itsOKtoAddRecipe);
    }

    // The cook mends the misspelt "tomatos" in the sheet. The line must then point at the existing
    // row 2, and the ingredient count shows that neither spelling was entered anew.
    void correctedIngredientUsesItsRow()
    {
        recipeClass recipe;
        const qint64 before = globals::theIngredients->ingredientCount();
        auto correct = [](const AdditionFields &fields, bool, bool, bool, const AdditionAnswer &start) {
            AdditionFields corrected = fields;
            corrected.ingredient = QStringLiteral("tomatoes");
            return DictionaryAdditions::doAdd(corrected, start);
        };
        QCOMPARE(IngredientEntryRules::addLine(recipe, {QStringLiteral("2"), QStringLiteral("tomatos"), {}}, correct),
                 IngredientEntryRules::Outcome::Added);
        QCOMPARE(recipe.getIngredient(0)->getName(), qint64(2));
        QCOMPARE(globals::theIngredients->ingredientCount(), before);
    }

    // Clearing both unit fields in the sheet means no unit. The line is still added, with unit -1
    // and the amount "2"; the typed "dashes" does not return to the amount.
    void emptiedPartIsAddedAsNone()
    {
        recipeClass recipe;
        auto emptyUnit = [](const AdditionFields &fields, bool, bool, bool, const AdditionAnswer &start) {
            AdditionFields f = fields;
            f.singular.clear();
            f.plural.clear();
            return DictionaryAdditions::doAdd(f, start);
        };
        QCOMPARE(IngredientEntryRules::addLine(recipe, {QStringLiteral("2 dashes"), QStringLiteral("sugar"), {}},
                                               emptyUnit),
                 IngredientEntryRules::Outcome::Added);
        QCOMPARE(recipe.getIngredient(0)->getMeasure(), qint64(-1));
        QCOMPARE(recipe.getIngredient(0)->getQty(), QStringLiteral("2"));
    }

    void nothingToAdd_data()
    {
        QTest::addColumn<QString>("ingredient");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        // The apostrophe is only an escape, so once it is dropped nothing is left to name an
        // ingredient.
        QTest::newRow("apostrophe alone") << "'";
        QTest::newRow("apostrophe and blanks") << " '  ";
    }

    // The amount carries the unknown unit "slices", which would open the sheet by itself. That it
    // is never asked shows that the empty ingredient is noticed before anything else is offered.
    void nothingToAdd()
    {
        QFETCH(QString, ingredient);
        recipeClass recipe;
        int asked = 0;
        auto confirm = [&](const AdditionFields &, bool, bool, bool, const AdditionAnswer &start) {
            ++asked;
            return start;
        };
        QCOMPARE(IngredientEntryRules::addLine(recipe, {QStringLiteral("2 slices"), ingredient, {}}, confirm),
                 IngredientEntryRules::Outcome::NothingToAdd);
        QCOMPARE(asked, 0);
        QCOMPARE(recipe.getNumIngredients(), qint64(0));
    }

    // The marker for a deleted ingredient can be typed like a name. It needs no dictionary entry
    // and no sheet, and the line stores the special row -2, with the unit found as usual.
    void deletedIngredientCountsAsFound()
    {
        recipeClass recipe;
        int asked = 0;
        auto confirm = [&](const AdditionFields &, bool, bool, bool, const AdditionAnswer &start) {
            ++asked;
            return start;
        };
        QCOMPARE(IngredientEntryRules::addLine(recipe, {QStringLiteral("2 cups"), ingredientList::kDeletedMarker, {}},
                                               confirm),
                 IngredientEntryRules::Outcome::Added);
        QCOMPARE(asked, 0);
        QCOMPARE(recipe.getIngredient(0)->getName(), qint64(-2));
        QCOMPARE(recipe.getIngredient(0)->getMeasure(), qint64(0));
    }

    // The marker is typed in other letter case beside an unknown unit, so the sheet does appear,
    // with the ingredient empty and unflagged. An empty ingredient field must not turn into no
    // ingredient: the line still stores -2, and no ingredient is entered.
    void deletedIngredientBesideMissingUnit()
    {
        recipeClass recipe;
        const qint64 before = globals::theIngredients->ingredientCount();
        AdditionFields shown;
        // Starts as true so that the check below fails if the callback never runs.
        bool ingredientFlag = true;
        auto confirm = [&](const AdditionFields &fields, bool, bool i, bool, const AdditionAnswer &start) {
            shown = fields;
            ingredientFlag = i;
            AdditionFields f = fields;
            return DictionaryAdditions::doAdd(f, start);
        };
        QCOMPARE(IngredientEntryRules::addLine(
                     recipe, {QStringLiteral("2 slices"), QStringLiteral("<Ingredient Deleted>"), {}}, confirm),
                 IngredientEntryRules::Outcome::Added);
        QVERIFY(!ingredientFlag);
        QCOMPARE(shown.ingredient, QString());
        QCOMPARE(recipe.getIngredient(0)->getName(), qint64(-2));
        QCOMPARE(globals::theIngredients->ingredientCount(), before);
        // The lookup uses the plural, so it also shows that doAdd() stored that form and not just
        // the singular.
        QVERIFY(globals::theMeasurements->contains(QStringLiteral("slices")) >= 0);
    }

    // Both the unit and the ingredient are unknown, so a rule that looked for room only at the end
    // would already have asked and filled the dictionaries. NoRoom has to come before either
    // happens.
    void fullRecipeRefusesTheLine()
    {
        recipeClass recipe;
        for (int i = 0; i < recipeClass::kMaxIngredients; ++i)
            QVERIFY(recipe.addIngredient(0, QStringLiteral("1"), -1, -1));
        int asked = 0;
        auto confirm = [&](const AdditionFields &, bool, bool, bool, const AdditionAnswer &start) {
            ++asked;
            return start;
        };
        QCOMPARE(IngredientEntryRules::addLine(recipe, {QStringLiteral("2 slices"), QStringLiteral("rye"), {}},
                                               confirm),
                 IngredientEntryRules::Outcome::NoRoom);
        QCOMPARE(asked, 0);
        QCOMPARE(recipe.getNumIngredients(), qint64(recipeClass::kMaxIngredients));
        QCOMPARE(globals::theIngredients->contains(QStringLiteral("rye")), qint64(-1));
    }

    void mixedNumberDash_data()
    {
        QTest::addColumn<QString>("qty");
        // Passed to the rule by its caller; here it is true just for "2 2", whose second word is a
        // bare number, and that text must come back unchanged.
        QTest::addColumn<bool>("endsInPlainNumber");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mixed") << "1 1/2" << false << "1-1/2";
        QTest::newRow("ends in number") << "2 2" << true << "2 2";
        QTest::newRow("word follows") << "2 to 3" << false << "2 to 3";
        QTest::newRow("word before") << "about 2" << false << "about 2";
        // Three numbers are no mixed number: kept as typed for the cook to read.
        QTest::newRow("a number before a mixed number") << "1 1 1/2" << false << "1 1 1/2";
        // Just the blank between the whole number and its fraction becomes a dash; the one after
        // "about" stays.
        QTest::newRow("word before mixed") << "about 1 1/2" << false << "about 1-1/2";
        QTest::newRow("no blank") << "3" << false << "3";
        // "8-oz" begins with a digit but is no fraction, so a dash after the 2 would join a count
        // to the size that follows it.
        QTest::newRow("a count and its size") << "2 8-oz" << false << "2 8-oz";
        QTest::newRow("words, a count and its size") << "about 1 9-inch" << false << "about 1 9-inch";
        QTest::newRow("a thousand written with a blank") << "12 345" << false << "12 345";
        QTest::newRow("words, a thousand written with a blank") << "about 1 200" << false << "about 1 200";
        // withMixedNumberDash() does not close the blanks round the bar. addLine_data() expects "1
        // 1 / 2 cups" to be stored as "1-1/2", so for a whole line that has to happen elsewhere.
        QTest::newRow("a fraction with blanks round its bar") << "1 1 / 2" << false << "1 1 / 2";
    }

    void mixedNumberDash()
    {
        QFETCH(QString, qty);
        QFETCH(bool, endsInPlainNumber);
        QFETCH(QString, expected);
        QCOMPARE(IngredientEntryRules::withMixedNumberDash(qty, endsInPlainNumber), expected);
    }

    // --- Completion --------------------------------------------------------------------------

    void completeAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // "-" for no change
        // Completion works on the last word alone and keeps the text before it: "1 1/2 " stays and
        // "c" grows to "cup".
        QTest::newRow("after mixed number") << "1 1/2 c" << "1 1/2 cup";
        QTest::newRow("after a fraction character") << "½ c" << "½ cup";
        QTest::newRow("after a mixed fraction character") << "1 ½ c" << "1 ½ cup";
        // "c" is itself an alternate of this unit, and still the completed text is the unit's
        // name, not the abbreviation.
        QTest::newRow("letter case") << "2 C" << "2 cup";
        // The singular is filled in even after 3. "pinche" in the next row is already longer than
        // "pinch" and is left alone, so the cook can type on to the plural.
        QTest::newRow("plural amount") << "3 pinc" << "3 pinch";
        QTest::newRow("longer than the singular") << "3 pinche" << "-";
        QTest::newRow("as long as the unit") << "2 cups" << "-";
        // A unit typed whole is spelt as the dictionary spells it, its letters matched
        // without regard to case.
        QTest::newRow("an abbreviation in other letters") << "1 tbsp" << "1 Tbsp";
        // "TBSP" matches an alternate in full and is respelt as "Tbsp"; it does not grow into
        // "tablespoon".
        QTest::newRow("an abbreviation in capitals") << "1 TBSP" << "1 Tbsp";
        QTest::newRow("a unit in capitals") << "2 CUP" << "2 cup";
        QTest::newRow("as the dictionary spells it") << "1 Tbsp" << "-";
        QTest::newRow("the plural in other letters") << "2 Cups" << "-";
        QTest::newRow("last word only") << "2 large c" << "2 large cup";
        // The leading blank is removed although there is no unit to complete. The trailing blank
        // in the next row brings no change, since the unit is typed after it.
        QTest::newRow("leading blank") << " 2" << "2";
        QTest::newRow("trailing blank") << "2 " << "-";
        // The word is completed only behind an amount, and a lone 0 does not count as one, while
        // "0,5" in the next row does.
        QTest::newRow("zero before") << "0 c" << "-";
        QTest::newRow("decimal comma before") << "0,5 c" << "0,5 cup";
        QTest::newRow("range with an en dash before") << "2\u20133 c" << "2\u20133 cup";
        QTest::newRow("no number before") << "a c" << "-";
        // A leading apostrophe turns completion off.
        QTest::newRow("escaped") << "'2 c" << "-";
        QTest::newRow("no blank") << "2" << "-";
        QTest::newRow("no unit begins so") << "2 zz" << "-";
        // A times sign after the number is no unit: the size comes after it.
        QTest::newRow("times sign") << "2 x" << "-";
        QTest::newRow("capital times sign") << "2 X" << "-";
        QTest::newRow("multiplication sign") << "2 \u00D7" << "-";
        QTest::newRow("times sign after a mixed number") << "1 1/2 x" << "-";
        // After the times sign and the size the last word is a unit again, so completion resumes.
        QTest::newRow("the size's unit") << "2 x 400 c" << "2 x 400 cup";
        // A count in words is an amount as digits are.
        QTest::newRow("a count in words") << "two c" << "two cup";
        QTest::newRow("a half in words") << "half c" << "half cup";
        QTest::newRow("a mixed number in words") << "one and a half c" << "one and a half cup";
    }

    void completeAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const auto completed = IngredientEntryRules::completeAmount(typed);
        // A dash stands for no change, which keeps an absent result apart from a completed text.
        QCOMPARE(completed.value_or(QStringLiteral("-")), expected);
        // Applied to its own result, the rule finds nothing more to add.
        if (completed && *completed != typed.trimmed())
            QVERIFY(!IngredientEntryRules::completeAmount(*completed).has_value());
    }

    // For ingredients, preparations and sources the whole field is matched from its start, not the
    // last word. A text typed in full returns itself, where completeAmount() would return nothing,
    // and an empty, unknown or escaped text gives no result.
    void completeWholeText()
    {
        QCOMPARE(IngredientEntryRules::completeIngredient(QStringLiteral("flo")).value_or(QString()),
                 QStringLiteral("Flour"));
        QCOMPARE(IngredientEntryRules::completeIngredient(QStringLiteral("Flour")).value_or(QString()),
                 QStringLiteral("Flour"));
        QVERIFY(!IngredientEntryRules::completeIngredient(QStringLiteral("'flo")));
        QVERIFY(!IngredientEntryRules::completeIngredient(QString()));
        QVERIFY(!IngredientEntryRules::completeIngredient(QStringLiteral("zz")));
        QCOMPARE(IngredientEntryRules::completePreparation(QStringLiteral("c")).value_or(QString()),
                 QStringLiteral("chopped"));
        QVERIFY(!IngredientEntryRules::completePreparation(QStringLiteral("'c")));
        QCOMPARE(RecipeFieldRules::completeSource(QStringLiteral("g")).value_or(QString()),
                 QStringLiteral("Grandma's Kitchen"));
        // The second letter decides between the two sources, and letter case plays no part: "gA"
        // leads to "Garden Club".
        QCOMPARE(RecipeFieldRules::completeSource(QStringLiteral("gA")).value_or(QString()),
                 QStringLiteral("Garden Club"));
        QVERIFY(!RecipeFieldRules::completeSource(QStringLiteral("'Grand")));
    }

    // Keys are one-character texts. The codes for backspace (8), tab (9), return (13) and delete
    // (127) do not count as typing.
    void typingKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("typing");
        QTest::newRow("letter") << "a" << true;
        QTest::newRow("blank") << " " << true;
        // The arrow's code 28 counts as typing although it lies below the blank, so a plain test
        // for codes under 32 would fail here.
        QTest::newRow("arrow") << QString(QChar(28)) << true;
        QTest::newRow("backspace") << QString(QChar(8)) << false;
        QTest::newRow("tab") << QString(QChar(9)) << false;
        QTest::newRow("return") << QString(QChar(13)) << false;
        QTest::newRow("delete") << QString(QChar(127)) << false;
    }

    void typingKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, typing);
        QCOMPARE(IngredientEntryRules::isTypingKey(key), typing);
    }

    // --- Preparation words -------------------------------------------------------------------

    void prepSplit_data()
    {
        // The dictionaries offer "chopped", "diced", "peeled", "sliced, thin" and "finely
        // chopped". Words of the name that match one are moved to the preparation and the others
        // stay in the ingredient.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // "ingredient|prep", or "-" for no offer
        QTest::newRow("comma") << "chicken, chopped" << "chicken|chopped";
        // The moved words keep their order and are joined with a comma and a blank.
        QTest::newRow("two preparations") << "onions diced peeled" << "onions|diced, peeled";
        QTest::newRow("part of a word") << "chop onions" << "-";
        // An offer may leave the ingredient empty, and the moved word keeps the case it was typed
        // in.
        QTest::newRow("only a preparation") << "Chopped" << "|Chopped";
        // A name that is an ingredient as it stands, here or by its alternate "eggs" below, gets
        // no offer.
        QTest::newRow("known ingredient") << "flour" << "-";
        QTest::newRow("unknown name with a known word") << "Flour chopped" << "Flour|chopped";
        QTest::newRow("known by alternate") << "eggs" << "-";
        QTest::newRow("escaped") << "'onions diced" << "onions|diced";
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("empty words") << "a,,b" << "-";
        // The ingredient is put together again from its words with a blank after each comma, so
        // the empty word between two commas survives as "a, , b".
        QTest::newRow("empty words kept") << "a,,b diced" << "a, , b|diced";
        // "sliced" is the first part of the entry "sliced, thin" and is moved. The second part,
        // "thin", brings no offer in the next row, although containsWholePrep() accepts it as a
        // part; see nextWord().
        QTest::newRow("part of a preparation") << "sliced onion" << "onion|sliced";
        QTest::newRow("not a whole part") << "thin onion" << "-";
        // "finely" by itself is no whole part of "finely chopped" and stays in the ingredient,
        // while "chopped" matches its own entry.
        QTest::newRow("first match only") << "finely chopped onion" << "finely onion|chopped";
    }

    void prepSplit()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // A dash stands for no proposal; an actual proposal has a bar in its text even when one
        // side is empty.
        const auto proposal = PrepMethodSplit::propose(name);
        QCOMPARE(proposal ? proposal->ingredient + QLatin1Char('|') + proposal->prep : QStringLiteral("-"), expected);
    }

    // getNextWord() takes the word off the front of the text it is given and reports the comma
    // that ended it. "  onions, diced" yields "onions" and leaves " diced"; the next call skips
    // the blank, reaches the end and empties both the text and the separator.
    void nextWord()
    {
        QString text = QStringLiteral("  onions, diced");
        QString separator;
        QCOMPARE(PrepMethodSplit::getNextWord(text, separator), QStringLiteral("onions"));
        QCOMPARE(separator, QStringLiteral(","));
        QCOMPARE(text, QStringLiteral(" diced"));
        QCOMPARE(PrepMethodSplit::getNextWord(text, separator), QStringLiteral("diced"));
        QCOMPARE(separator, QString());
        QCOMPARE(text, QString());
        // A comma at the front yields an empty word, which is how two commas in a row are kept.
        // The caller therefore cannot take an empty word for the end of the text.
        text = QStringLiteral(",x");
        QCOMPARE(PrepMethodSplit::getNextWord(text, separator), QString());
        QCOMPARE(separator, QStringLiteral(","));
        QCOMPARE(text, QStringLiteral("x"));
        // The entry is compared comma part by comma part, without regard to case. A mere beginning
        // such as "chop" is not enough, and an empty entry contains nothing.
        QVERIFY(PrepMethodSplit::containsWholePrep(QStringLiteral("sliced, thin"), QStringLiteral("THIN")));
        QVERIFY(!PrepMethodSplit::containsWholePrep(QStringLiteral("chopped"), QStringLiteral("chop")));
        QVERIFY(!PrepMethodSplit::containsWholePrep(QString(), QStringLiteral("x")));
    }

    // --- Text fields ------------------------------------------------------------------------

    // The serves field's keys, both sides: what it takes (a number of servings or a range
    // such as 4-6, typed key by key) and what it refuses. The caret stands at the end
    // unless `at` says where; `selected` characters from there are replaced.
    void servesFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at"); // -1: at the end
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("refused");
        QTest::newRow("digit") << "12" << -1 << 0 << "3" << false;
        QTest::newRow("first digit") << "" << -1 << 0 << "4" << false;
        QTest::newRow("sixth digit") << "12345" << -1 << 0 << "6" << true;
        // A typed key is refused once the field holds five characters, even if it would replace
        // them all. A paste differs: servesPaste_data() takes "4-6" over the same selection.
        QTest::newRow("sixth digit over a selection") << "12345" << 0 << 5 << "6" << true;
        QTest::newRow("hyphen") << "4" << -1 << 0 << "-" << false;
        QTest::newRow("digit after the hyphen") << "4-" << -1 << 0 << "6" << false;
        QTest::newRow("hyphen between digits") << "46" << 1 << 0 << "-" << false;
        // The digit lands before the hyphen and gives "13-"-like order the right way round, "1-3",
        // so text that could not stand alone can be mended.
        QTest::newRow("digit before a hyphen") << "-3" << 0 << 0 << "1" << false;
        QTest::newRow("hyphen first") << "" << -1 << 0 << "-" << true;
        QTest::newRow("hyphen before the digits") << "3" << 0 << 0 << "-" << true;
        // The selection is taken away first; with "12" gone the hyphen would stand at the front,
        // where no digit precedes it.
        QTest::newRow("hyphen over the digits") << "12" << 0 << 2 << "-" << true;
        QTest::newRow("second hyphen") << "4-" << -1 << 0 << "-" << true;
        QTest::newRow("hyphen after a range") << "4-6" << -1 << 0 << "-" << true;
        QTest::newRow("letter") << "1" << -1 << 0 << "a" << true;
        // A blank parts thousands, as the grammar reads a count ("1 000"), nowhere else.
        QTest::newRow("blank after a first group") << "1" << -1 << 0 << " " << false;
        QTest::newRow("digit of the group after it") << "1 00" << -1 << 0 << "0" << false;
        QTest::newRow("blank after four digits") << "1234" << -1 << 0 << " " << true;
        QTest::newRow("second blank") << "1 " << -1 << 0 << " " << true;
        QTest::newRow("blank after a thousand") << "1 200" << -1 << 0 << " " << true;
        QTest::newRow("blank first") << "" << -1 << 0 << " " << true;
        QTest::newRow("blank after a range") << "4-6" << -1 << 0 << " " << true;
        // "1 000" fills the five characters exactly, while "12 000" would need six, so the blank
        // is taken after one digit and refused after two.
        QTest::newRow("blank where no thousand fits") << "12" << -1 << 0 << " " << true;
        QTest::newRow("point") << "1" << -1 << 0 << "." << true;
        QTest::newRow("comma") << "1" << -1 << 0 << "," << true;
        QTest::newRow("slash") << "1" << -1 << 0 << "/" << true;
        // Backspace, tab, the arrow code 31 and home (1) have to pass even when the field is full,
        // or the cook could neither correct the text nor leave the field.
        QTest::newRow("backspace when full") << "12345" << -1 << 0 << QString(QChar(8)) << false;
        QTest::newRow("tab when full") << "12345" << -1 << 0 << QString(QChar(9)) << false;
        QTest::newRow("arrows") << "12345" << -1 << 0 << QString(QChar(31)) << false;
        QTest::newRow("home") << "12345" << -1 << 0 << QString(QChar(1)) << false;
        // Return, forward delete and escape are refused although the field still has room, so
        // control codes are not let through as a group.
        QTest::newRow("return") << "1" << -1 << 0 << QString(QChar(13)) << true;
        QTest::newRow("forward delete") << "1" << -1 << 0 << QString(QChar(127)) << true;
        QTest::newRow("escape") << "1" << -1 << 0 << QString(QChar(27)) << true;
    }

    void servesFilter()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, selected);
        QFETCH(QString, key);
        QFETCH(bool, refused);
        // -1 in the data means the end of the text and is replaced by its length here.
        QCOMPARE(RecipeFieldRules::servesRefusesKey(text, at < 0 ? text.size() : at, selected, key), refused);
    }

    // What the serves field takes of a paste, both sides: a number or a whole range, in
    // place of the selection; never a sign, a range left open or anything but digits.
    void servesPaste_data()
    {
        // A paste is judged by the text it would leave, so the same characters can be taken in one
        // place and refused in another.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("taken"); // empty: refused
        QTest::newRow("a number") << "" << 0 << 0 << "8" << "8";
        QTest::newRow("a range") << "" << 0 << 0 << "4-6" << "4-6";
        // The line end that comes with copied text is dropped before the check and is not part of
        // what is taken.
        QTest::newRow("with its line end") << "" << 0 << 0 << "12\n" << "12";
        // "-16" is no entry of its own, but after "12" it makes "12-16", a whole range of five
        // characters.
        QTest::newRow("a range's end after its start") << "12" << 2 << 0 << "-16" << "-16";
        QTest::newRow("in place of the selection") << "12345" << 0 << 5 << "4-6" << "4-6";
        QTest::newRow("a minus sign") << "" << 0 << 0 << "-3" << "";
        QTest::newRow("a minus sign before typed digits") << "3" << 0 << 0 << "-" << "";
        QTest::newRow("a range left open") << "" << 0 << 0 << "4-" << "";
        QTest::newRow("two hyphens") << "4" << 1 << 0 << "--6" << "";
        QTest::newRow("a second range") << "4-6" << 3 << 0 << "-8" << "";
        QTest::newRow("a decimal") << "" << 0 << 0 << "2.5" << "";
        QTest::newRow("words") << "" << 0 << 0 << "1 loaf (10 slices)" << "";
        // "1234" and "56" together have six characters. The paste is refused outright, not cut to
        // fit.
        QTest::newRow("more than five") << "1234" << 4 << 0 << "56" << "";
        QTest::newRow("a thousand parted by a blank") << "" << 0 << 0 << "1 000" << "1 000";
        QTest::newRow("a thousand with guests after") << "" << 0 << 0 << "1 200 guests" << "";
    }

    void servesPaste()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, selected);
        QFETCH(QString, pasted);
        QFETCH(QString, taken);
        const std::optional<QString> result = RecipeFieldRules::servesTakesPaste(text, at, selected, pasted);
        // A refusal comes back as no value, which reads as the empty text of the "taken" column.
        QCOMPARE(result.value_or(QString()), taken);
    }

    // The serves field's text as it is once the cook is done with it: a number or a whole
    // range stays; a range on its way keeps its number (the page would read "Serves:
    // 4-" and the viewer offer no servings); what the field never holds stays as stored.
    void servesSettles_data()
    {
        // The state tells how far the text is from a servings value: taken as it is, on its way to
        // one, or refused. Text on its way is cut back to its first number, while refused text is
        // kept as it is.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("kept");
        const int taken = QValidator::Acceptable;
        const int onTheWay = QValidator::Intermediate;
        const int refused = QValidator::Invalid;
        QTest::newRow("nothing") << "" << taken << "";
        QTest::newRow("a number") << "12" << taken << "12";
        QTest::newRow("a range") << "4-6" << taken << "4-6";
        QTest::newRow("five characters") << "10-12" << taken << "10-12";
        QTest::newRow("a range on its way") << "4-" << onTheWay << "4";
        QTest::newRow("a longer range on its way") << "120-" << onTheWay << "120";
        QTest::newRow("a minus sign") << "-3" << refused << "-3";
        QTest::newRow("two hyphens") << "4--6" << refused << "4--6";
        QTest::newRow("six characters") << "100-12" << refused << "100-12";
        // Text already in a recipe may be no number at all. It has to come through unchanged, or
        // opening and leaving the field would lose it.
        QTest::newRow("words stored") << "Serves 4" << refused << "Serves 4";
        QTest::newRow("a thousand parted by a blank") << "1 000" << taken << "1 000";
        QTest::newRow("a thousand on its way") << "1 0" << onTheWay << "1";
        QTest::newRow("a thousand just begun") << "1 " << onTheWay << "1";
        // "4 6" could still grow into a thousand such as "4 600", so it is on its way and not
        // refused; once settled it keeps the 4.
        QTest::newRow("two numbers") << "4 6" << onTheWay << "4";
    }
    void servesSettles()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(QString, kept);
        QCOMPARE(int(RecipeFieldRules::servesState(text)), state);
        QLineEdit field;
        // The field owns the validator and deletes it. setText() below puts in even a text the
        // validator refuses, which lets the rows with stored words reach settledText().
        field.setValidator(new ServesValidator(&field));
        field.setText(text);
        QCOMPARE(NumberFieldValidator::settledText(&field), kept);
    }

    // A tab becomes five blanks in place of the selection, and the caret comes back behind them:
    // from 3 to 8 in the first case, and from 1 to 6 in the second, where "b" is replaced.
    void tabBlanks()
    {
        qint64 caret = 0;
        QCOMPARE(RecipeFieldRules::insertTabBlanks(QStringLiteral("abcdef"), 3, 0, caret),
                 QStringLiteral("abc     def"));
        QCOMPARE(caret, qint64(8));
        QCOMPARE(RecipeFieldRules::insertTabBlanks(QStringLiteral("abc"), 1, 1, caret), QStringLiteral("a     c"));
        QCOMPARE(caret, qint64(6));
    }

    // --- Nutrition -----------------------------------------------------------------------------

    void percentages_data()
    {
        // The amount is set against the daily amounts of two diets: 500 calories are 25% of 2000
        // and 20% of 2500.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nutrient"); // 0 calories ... 6 dietary fiber
        QTest::addColumn<QString>("on2000");
        QTest::addColumn<QString>("on2500");
        QTest::newRow("calories") << "500" << 0 << "25%" << "20%";
        QTest::newRow("total fat") << "13" << 1 << "20%" << "16%";
        QTest::newRow("dietary fiber") << "5" << 6 << "20%" << "17%";
        QTest::newRow("total carbohydrate") << "45" << 5 << "15%" << "12%";
        QTest::newRow("sodium") << "480" << 4 << "20%" << "20%";
        QTest::newRow("cholesterol") << "30" << 3 << "10%" << "10%";
        QTest::newRow("saturated fat") << "5" << 2 << "25%" << "20%";
        // The result is not capped at 100%.
        QTest::newRow("no upper bound") << "130" << 1 << "200%" << "163%";
        // A percentage of zero shows the sign without a number, and so does text without a number.
        // An empty field, in the last row, shows nothing at all.
        QTest::newRow("zero") << "0" << 1 << "%" << "%";
        QTest::newRow("rounds to zero") << "0.2" << 1 << "%" << "%";
        // The unit behind the number is ignored, so "12g" counts as 12.
        QTest::newRow("unit after number") << "12g" << 1 << "18%" << "15%";
        QTest::newRow("decimal comma") << "1,5" << 2 << "8%" << "6%";
        QTest::newRow("decimal point") << "1.5" << 2 << "8%" << "6%";
        QTest::newRow("decimal comma and a unit") << "12,5g" << 1 << "19%" << "16%";
        // A comma before three digits parts thousands here, while the one in "1,5" is a decimal
        // comma. Since 480 is 20% of the daily sodium, 1200 has to come out as 50%; read as 1.2 it
        // would round to nothing.
        QTest::newRow("thousands") << "1,200" << 4 << "50%" << "50%";
        QTest::newRow("no number") << "some" << 1 << "%" << "%";
        QTest::newRow("empty") << "" << 1 << "" << "";
    }

    void percentages()
    {
        QFETCH(QString, text);
        QFETCH(int, nutrient);
        QFETCH(QString, on2000);
        QFETCH(QString, on2500);
        // dailyAmounts(0) belongs to the 2000 column and dailyAmounts(1) to the 2500 one, each
        // indexed by nutrient.
        QCOMPARE(NutritionRules::percentText(text, NutritionRules::dailyAmounts(0)[size_t(nutrient)]), on2000);
        QCOMPARE(NutritionRules::percentText(text, NutritionRules::dailyAmounts(1)[size_t(nutrient)]), on2500);
    }

    // --- Rating -------------------------------------------------------------------------------

    void ratingBands_data()
    {
        // Bands are ten pixels wide and x / 10 gives the rating, held between 0 and 6: 19 gives 1,
        // 20 gives 2 and 59 gives 5.
        QTest::addColumn<int>("x");
        QTest::addColumn<qint64>("rating");
        // Both negative rows are needed: integer division already turns -5 / 10 into 0, but -15 /
        // 10 is -1 and has to be raised to 0.
        QTest::newRow("left of the canvas") << -15 << qint64(0);
        QTest::newRow("just left of it") << -5 << qint64(0);
        QTest::newRow("first band") << 9 << qint64(0);
        QTest::newRow("untried") << 10 << qint64(1);
        QTest::newRow("untried end") << 19 << qint64(1);
        QTest::newRow("one star") << 20 << qint64(2);
        QTest::newRow("four stars") << 59 << qint64(5);
        QTest::newRow("five stars") << 60 << qint64(6);
        QTest::newRow("beyond the right") << 500 << qint64(6);
    }

    void ratingBands()
    {
        QFETCH(int, x);
        QFETCH(qint64, rating);
        QCOMPARE(RatingRules::ratingForX(x), rating);
    }

    void ratingPaintsStarsThirteenApart()
    {
        QCOMPARE(RatingRules::starX(1), 1);
        // The fifth star starts four steps of 13 after the first: 1 + 4 * 13 = 53.
        QCOMPARE(RatingRules::starX(5), 53);
        // Five stars differ from none exactly where the stars stand.
        auto draw = [](qint64 rating) {
            QImage image(67, 13, QImage::Format_ARGB32);
            // A new QImage has undefined pixels, so without the fill two drawings could differ
            // where nothing was painted.
            image.fill(Qt::transparent);
            QPainter g(&image);
            RatingRules::paint(g, rating);
            return image;
        };
        const QImage none = draw(0);
        // Ratings 0 and 1 are no rating and untried, so stars begin at 2 and five stars are rating
        // 6.
        const QImage five = draw(6);
        const QImage one = draw(2);
        QVERIFY(none != five);
        QVERIFY(one != five);
        // Untried has a mark of its own and must not look like no rating.
        QVERIFY(draw(1) != none);
    }

    // --- Photos ---------------------------------------------------------------------------------

    void photoTextRoundTrip()
    {
        // No picture and empty text stand for each other in both directions.
        QCOMPARE(PhotoText::convertPictureToString(QImage()), QString());
        QVERIFY(PhotoText::convertStringToPicture(QString()).isNull());

        const QString text = PhotoText::convertPictureToString(gradient(640, 480));
        QVERIFY(!text.isEmpty());
        const QStringList lines = text.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 2);
        // The text is broken after 76 characters. The last line may be shorter but not empty,
        // which means there is no line end after the final characters.
        for (int i = 0; i < lines.size() - 1; ++i)
            QCOMPARE(lines.at(i).size(), 76);
        QVERIFY(lines.last().size() <= 76 && !lines.last().isEmpty());
        // fromBase64() skips the line breaks, so the text can be decoded whole. FF D8 are the
        // bytes a JPEG starts with.
        const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
        QVERIFY(bytes.startsWith("\xFF\xD8"));

        const QImage back = PhotoText::convertStringToPicture(text);
        QCOMPARE(back.size(), QSize(640, 480));
        // Read back from a book the line ends may be CR, LF or CR LF.
        for (const QString &end : {QStringLiteral("\r"), QStringLiteral("\r\n")}) {
            QString other = text;
            other.replace(QLatin1Char('\n'), end);
            QCOMPARE(PhotoText::convertStringToPicture(other).size(), QSize(640, 480));
        }
        // The first 200 characters hold little more than the start of the file. Such a piece has
        // to give a null picture and not a partly filled one.
        QVERIFY(PhotoText::convertStringToPicture(text.left(200)).isNull());
        QVERIFY(PhotoText::convertStringToPicture(QStringLiteral("bm90IGEgcGljdHVyZQ==")).isNull());
    }

    // Whatever format the file had, the stored text is JPEG: a PNG is read from disk and its text
    // decodes to bytes that begin as a JPEG does.
    void pngFileIsStoredAsJpeg()
    {
        const QString path = folders->scratchFile(QStringLiteral("photo.png"));
        QVERIFY(gradient(120, 80).save(path, "PNG"));
        const QImage read = PhotoText::readPictureFile(path);
        QCOMPARE(read.size(), QSize(120, 80));
        const QByteArray bytes = QByteArray::fromBase64(PhotoText::convertPictureToString(read).toLatin1());
        QVERIFY(bytes.startsWith("\xFF\xD8\xFF"));
    }

    // A failed read is reported by a null picture, whether the content does not fit the file's
    // extension, the file is missing or its format is not supported.
    void unreadableFiles()
    {
        const QString notAPicture = folders->scratchFile(QStringLiteral("broken.jpg"));
        QFile file(notAPicture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is no picture at all");
        // Closing writes the buffered bytes out, so the reader below finds the whole content in
        // the file.
        file.close();
        QVERIFY(PhotoText::readPictureFile(notAPicture).isNull());
        QVERIFY(PhotoText::readPictureFile(folders->scratchFile(QStringLiteral("missing.jpg"))).isNull());
        // A PICT file has no reader here.
        const QString pict = folders->scratchFile(QStringLiteral("old.pict"));
        QFile pictFile(pict);
        QVERIFY(pictFile.open(QIODevice::WriteOnly));
        pictFile.write(QByteArray(512, '\0') + QByteArray::fromHex("001100000000006400c8001102ff0c00"));
        pictFile.close();
        QVERIFY(PhotoText::readPictureFile(pict).isNull());
    }

    // The two answers are independent: 600 x 200 is not large, yet reducedSize() would still bring
    // its width to 400.
    void largeAndReduced_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QSize>("reduced");
        QTest::newRow("400 x 300") << QSize(400, 300) << false << QSize(400, 300);
        QTest::newRow("600 x 200") << QSize(600, 200) << false << QSize(400, 133);
        // Large goes by area, not by side length. 400 x 300 and 600 x 200 both have 120000 pixels
        // and are not large, while 401 x 300 has 120300 and is.
        QTest::newRow("401 x 300") << QSize(401, 300) << true << QSize(400, 299);
        QTest::newRow("640 x 480") << QSize(640, 480) << true << QSize(400, 300);
        QTest::newRow("1024 x 768") << QSize(1024, 768) << true << QSize(400, 300);
        // The longer side is brought to 400 and fractions are cut off, not rounded: 2000 * 400 /
        // 3000 = 266.67 gives 266.
        QTest::newRow("3000 x 2000") << QSize(3000, 2000) << true << QSize(400, 266);
        QTest::newRow("500 x 241") << QSize(500, 241) << true << QSize(400, 192);
        QTest::newRow("300 x 500") << QSize(300, 500) << true << QSize(240, 400);
        // Large by area although both sides are below 400, so the factor 400 / 369 is above 1. The
        // cut also explains the 399: the product falls just short of 400 in floating point.
        QTest::newRow("369 x 330") << QSize(369, 330) << true << QSize(399, 357);
        // The short side would come to 0, which makes an empty picture, so it is held at 1.
        QTest::newRow("very wide") << QSize(200000, 1) << true << QSize(400, 1);
        QTest::newRow("very tall") << QSize(2, 100000) << true << QSize(1, 400);
    }

    void largeAndReduced()
    {
        QFETCH(QSize, size);
        QFETCH(bool, large);
        QFETCH(QSize, reduced);
        QCOMPARE(PhotoText::isLarge(size), large);
        QCOMPARE(PhotoText::reducedSize(size), reduced);
    }

    void scalePhoto()
    {
        const QImage small = gradient(400, 300);
        // An equal cacheKey means that the very same picture data came back: a photo that is not
        // large is neither scaled nor copied.
        QCOMPARE(PhotoText::scalePhoto(small).cacheKey(), small.cacheKey());
        const QImage reduced = PhotoText::scalePhoto(gradient(1024, 768));
        QCOMPARE(reduced.size(), QSize(400, 300));
        QCOMPARE(reduced.depth(), 32);
        QCOMPARE(PhotoText::scalePhoto(gradient(4000, 31)).size(), QSize(400, 3));
        QCOMPARE(PhotoText::scalePhoto(gradient(20000, 7)).size(), QSize(400, 1));
    }

    void wellPlacement_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRectF>("drawn");
        // The picture is enlarged or reduced to fit the 150 square and centred. For 100 x 50 the
        // factor is 1.5, giving 150 x 75, and (150 - 75) / 2 = 37.5 is left above it.
        QTest::newRow("wide") << QSize(100, 50) << QRectF(0, 37.5, 150, 75);
        // The height 480 * 150 / 640 = 112.5 is cut to 112 before centring, which leaves (150 -
        // 112) / 2 = 19. Positions may be halves, but the sizes are whole.
        QTest::newRow("640 x 480") << QSize(640, 480) << QRectF(0, 19, 150, 112);
        QTest::newRow("tall") << QSize(1200, 1600) << QRectF(19, 0, 112, 150);
        QTest::newRow("square") << QSize(400, 400) << QRectF(0, 0, 150, 150);
        // 281 * (150 / 281) falls just short of 150 in floating point and is cut to 149, so half a
        // pixel stays free on each side.
        QTest::newRow("281 square") << QSize(281, 281) << QRectF(0.5, 0.5, 149, 149);
    }

    void wellPlacement()
    {
        QFETCH(QSize, picture);
        QFETCH(QRectF, drawn);
        QCOMPARE(PhotoText::wellRect(picture, QSize(150, 150)), drawn);
    }

    void viewerPlacement_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("drawn");
        QTest::newRow("own size") << QSize(640, 480) << QSize(640, 480) << QRect(0, 0, 640, 480);
        // The width sets the factor one half, and the 240 pixels left over in height are shared
        // above and below.
        QTest::newRow("narrowed") << QSize(640, 480) << QSize(320, 480) << QRect(0, 120, 320, 240);
        QTest::newRow("enlarged") << QSize(200, 100) << QSize(400, 300) << QRect(0, 50, 400, 200);
        // Positions here are whole. The rows agree with half the window less half the picture,
        // each half cut: 401 / 2 - 400 / 2 is 200 - 200 = 0, while 300 / 2 - 299 / 2 in the next
        // row is 150 - 149 = 1.
        QTest::newRow("odd column") << QSize(400, 300) << QSize(401, 300) << QRect(0, 0, 400, 300);
        QTest::newRow("301 x 300") << QSize(301, 300) << QSize(300, 300) << QRect(0, 1, 300, 299);
        QTest::newRow("281 square") << QSize(281, 281) << QSize(300, 300) << QRect(1, 1, 299, 299);
    }

    void viewerPlacement()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        QFETCH(QRect, drawn);
        QCOMPARE(PhotoText::viewerRect(picture, QSizeF(window)), drawn);
    }

    void wellPaintsPlaceholderTextForNoPicture()
    {
        QImage image(150, 150, QImage::Format_ARGB32);
        // Red is neither the colour of the frame nor of the background, so the black and white
        // pixels checked below must have been painted by paintWell().
        image.fill(Qt::red);
        QPainter g(&image);
        PhotoText::paintWell(g, QPixmap(), QSize(150, 150));
        // Painting has to be finished before the pixels of the image are read.
        g.end();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black)); // the frame
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        bool text = false;
        for (int x = 0; x < 150 && !text; ++x)
            text = image.pixelColor(x, 77).lightness() < 128;
        QVERIFY(text);
    }

    void drops()
    {
        // The extension is in capitals on purpose: a drop is recognised without regard to its
        // case.
        const QString jpeg = folders->scratchFile(QStringLiteral("dropped.JPG"));
        QVERIFY(gradient(90, 60).save(jpeg, "JPEG"));
        const QString png = folders->scratchFile(QStringLiteral("dropped.png"));
        QVERIFY(gradient(90, 60).save(png, "PNG"));

        QMimeData localJpeg;
        // Of several files the first one decides. Here it is the JPEG, so the drop is accepted and
        // read from that path; in the reverse order below it is refused.
        localJpeg.setUrls({QUrl::fromLocalFile(jpeg), QUrl::fromLocalFile(png)});
        QVERIFY(PhotoText::acceptsDrop(&localJpeg));
        PhotoText::DropContent content = PhotoText::readDrop(&localJpeg);
        QVERIFY(content.accepted && content.fromFile);
        QCOMPARE(content.path, jpeg);
        QCOMPARE(content.picture.size(), QSize(90, 60));

        QMimeData pngFirst;
        pngFirst.setUrls({QUrl::fromLocalFile(png), QUrl::fromLocalFile(jpeg)});
        QVERIFY(!PhotoText::acceptsDrop(&pngFirst));
        QVERIFY(!PhotoText::readDrop(&pngFirst).accepted);

        QMimeData remote;
        remote.setUrls({QUrl(QStringLiteral("https://example.org/photo.jpg"))});
        // An address that is no local file is refused, even when its name ends like a JPEG.
        QVERIFY(!PhotoText::acceptsDrop(&remote));

        QMimeData missing;
        missing.setUrls({QUrl::fromLocalFile(folders->scratchFile(QStringLiteral("gone.jpg")))});
        content = PhotoText::readDrop(&missing);
        // Accepted and readable are separate answers. The name of a local JPEG is enough to accept
        // the drop, and the null picture then tells the caller that reading failed.
        QVERIFY(content.accepted);
        QVERIFY(content.picture.isNull());

        // Picture data goes before a file.
        QMimeData both;
        both.setImageData(gradient(30, 20));
        both.setUrls({QUrl::fromLocalFile(jpeg)});
        QVERIFY(PhotoText::acceptsDrop(&both));
        content = PhotoText::readDrop(&both);
        // The sizes tell the sources apart: 30 x 20 is the picture data and 90 x 60 would be the
        // file. fromFile stays false although a file was offered too.
        QVERIFY(content.accepted && !content.fromFile);
        QCOMPARE(content.picture.size(), QSize(30, 20));

        QMimeData bytes;
        QByteArray pngBytes;
        QBuffer buffer(&pngBytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(gradient(12, 34).save(&buffer, "PNG"));
        // Encoded bytes under a picture type are accepted as well, without setImageData(). PNG is
        // fine in this form, whereas a PNG file was refused above.
        bytes.setData(QStringLiteral("image/png"), pngBytes);
        content = PhotoText::readDrop(&bytes);
        QVERIFY(content.accepted);
        QCOMPARE(content.picture.size(), QSize(12, 34));
    }
};

CV_APP_TEST_MAIN(tst_PanelRules)
#include "tst_panelrules.moc"
