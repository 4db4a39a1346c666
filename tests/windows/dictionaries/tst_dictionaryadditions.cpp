/*
 * Checks which names may enter the dictionaries and which rows come back for them. The first tests
 * call DictionaryAdditions::doAdd directly on the small dictionaries; the later ones load the
 * shipped dictionaries and go through IngredientEntryRules::addLine, with a callback in place of
 * the sheet. doAdd takes the fields and the editor's rows, writes completed or trimmed names back
 * into the fields, and returns either the rows to use or a refusal. Row numbers and counts are
 * compared exactly, so they depend on init rebuilding the globals before each data row.
 */
#include "AppTestMain.h"
#include "DictionaryTestData.h"
#include "TestSupport.h"

#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/DictionaryAdditions.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/importer/IngredientLineParser.h"

#include <QtTest>

using namespace dictionarytest;

class DictionaryAdditionsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void doAdd_data();
    void doAdd();
    void completesTheUnitPair_data();
    void completesTheUnitPair();
    void knownSingularKeepsItsPlural();
    void refusesTheDeletedMarker_data();
    void refusesTheDeletedMarker();
    void namesHoldNoAmountOrSign_data();
    void namesHoldNoAmountOrSign();
    void invisibleMarksAtTheEndsOfANameGo_data();
    void invisibleMarksAtTheEndsOfANameGo();
    void aQuantityNeverBecomesAName_data();
    void aQuantityNeverBecomesAName();
    void aQuantityBesideANameKeepsItOut_data();
    void aQuantityBesideANameKeepsItOut();
    void aNameTheReaderGivesAfterACountIsTaken_data();
    void aNameTheReaderGivesAfterACountIsTaken();

private:
    // Made anew by init. Besides holding the support folders it supplies the preferences that
    // loadShippedDictionaries needs.
    TempSupportFolders *m_folders = nullptr;
    bool loadShippedDictionaries();
};

void DictionaryAdditionsTest::init()
{
    m_folders = new TempSupportFolders;
    globals::resetToStartValues();
    makeDictionaries();
}

void DictionaryAdditionsTest::cleanup()
{
    globals::resetToStartValues();
    delete m_folders;
    m_folders = nullptr;
}

// Fields as the sheet holds them when confirmed, the editor's own rows, and the rows
// and dictionary sizes expected afterwards (4 ingredients, 3 units, 3 preparations at
// the start).
void DictionaryAdditionsTest::doAdd_data()
{
    QTest::addColumn<QStringList>("fields"); // singular, plural, ingredient, prep
    QTest::addColumn<QList<qint64>>("start"); // measure, ingredient, prep
    // A row of -1 means that the line has no such part; it comes back unchanged when the field is
    // empty.
    QTest::addColumn<QList<qint64>>("rows");
    QTest::addColumn<QList<qint64>>("counts");

    // cup is found and keeps row 0, saffron goes behind rows 0 to 3 as row 4, and the empty
    // preparation stays -1. Only the ingredient count grows, from 4 to 5.
    QTest::newRow("new ingredient only")
        << QStringList{ "cup", "cups", "saffron", "" } << QList<qint64>{ 0, -1, -1 }
        << QList<qint64>{ 0, 4, -1 } << QList<qint64>{ 5, 3, 3 };
    QTest::newRow("all three new")
        << QStringList{ "sprig", "sprigs", "thyme", "minced" } << QList<qint64>{ -1, -1, -1 }
        << QList<qint64>{ 3, 4, 3 } << QList<qint64>{ 5, 4, 4 };
    // Names are matched without regard to letter case: SUGAR is row 1, and nothing is added.
    QTest::newRow("ingredient differs only in letter case")
        << QStringList{ "", "", "SUGAR", "" } << QList<qint64>{ -1, -1, -1 }
        << QList<qint64>{ -1, 1, -1 } << QList<qint64>{ 4, 3, 3 };
    // "Eggs" is not a main name but matches the alternate "eggs" of row 2, again in another letter
    // case.
    QTest::newRow("ingredient found among the alternates")
        << QStringList{ "", "", "Eggs", "" } << QList<qint64>{ -1, -1, -1 }
        << QList<qint64>{ -1, 2, -1 } << QList<qint64>{ 4, 3, 3 };
    QTest::newRow("both unit fields emptied keep the editor's row")
        << QStringList{ "", "", "flour", "" } << QList<qint64>{ -1, 0, -1 }
        << QList<qint64>{ -1, 0, -1 } << QList<qint64>{ 4, 3, 3 };
    // An empty field is neither looked up nor added, so the editor's -1 for the ingredient passes
    // through while the unit and preparation keep row 0.
    QTest::newRow("emptied ingredient field keeps -1")
        << QStringList{ "cup", "cups", "", "chopped" } << QList<qint64>{ 0, -1, 0 }
        << QList<qint64>{ 0, -1, 0 } << QList<qint64>{ 4, 3, 3 };
    // The editor had no unit, yet what was typed into the sheet counts: dash becomes unit row 3.
    QTest::newRow("unit typed into empty fields is added")
        << QStringList{ "dash", "dashes", "sugar", "" } << QList<qint64>{ -1, 1, -1 }
        << QList<qint64>{ 3, 1, -1 } << QList<qint64>{ 4, 4, 3 };
    // "cups" in the singular field matches the plural of row 0, so no second unit with that name
    // is made.
    QTest::newRow("unit found by its plural")
        << QStringList{ "cups", "cups", "sugar", "" } << QList<qint64>{ -1, 1, -1 }
        << QList<qint64>{ 0, 1, -1 } << QList<qint64>{ 4, 3, 3 };
    QTest::newRow("unit found among the alternates")
        << QStringList{ "C.", "C.", "sugar", "" } << QList<qint64>{ -1, 1, -1 }
        << QList<qint64>{ 0, 1, -1 } << QList<qint64>{ 4, 3, 3 };
    // The singular decides. "mug" is unknown, so a new row 3 is made even though "cups" is already
    // the plural of row 0.
    QTest::newRow("new singular with another unit's plural is appended")
        << QStringList{ "mug", "cups", "sugar", "" } << QList<qint64>{ -1, 1, -1 }
        << QList<qint64>{ 3, 1, -1 } << QList<qint64>{ 4, 4, 3 };
    // Emptiness is tested without trimming: one blank becomes ingredient row 4 and two blanks
    // become preparation row 3.
    QTest::newRow("blanks are not empty and are kept")
        << QStringList{ "", "", " ", "  " } << QList<qint64>{ -1, -1, -1 }
        << QList<qint64>{ -1, 4, 3 } << QList<qint64>{ 5, 3, 4 };
    QTest::newRow("preparation differs in letter case")
        << QStringList{ "", "", "egg", "Beaten" } << QList<qint64>{ -1, 2, -1 }
        << QList<qint64>{ -1, 2, 2 } << QList<qint64>{ 4, 3, 3 };
}

void DictionaryAdditionsTest::doAdd()
{
    QFETCH(QStringList, fields);
    QFETCH(QList<qint64>, start);
    QFETCH(QList<qint64>, rows);
    QFETCH(QList<qint64>, counts);

    // Kept in a variable because doAdd may write completed names back into it.
    AdditionFields f{ fields[0], fields[1], fields[2], fields[3] };
    AdditionAnswer editor;
    editor.itsOKtoAddRecipe = true;
    editor.processedMeasure = start[0];
    editor.processedIngredient = start[1];
    editor.processedPrep = start[2];

    // The editor's rows go in as the starting answer; doAdd replaces those for which a field names
    // something.
    const AdditionAnswer answer = DictionaryAdditions::doAdd(f, editor);
    QVERIFY(answer.itsOKtoAddRecipe);
    QCOMPARE(QList<qint64>({ answer.processedMeasure, answer.processedIngredient, answer.processedPrep }), rows);
    QCOMPARE(QList<qint64>({ globals::theIngredients->ingredientCount(),
                             globals::theMeasurements->measurementCount(),
                             globals::thePreparations->preparationCount() }),
             counts);
    // Nothing is renamed.
    QCOMPARE(globals::theIngredients->getIngredient(1), QString("sugar"));
    // The row that "Beaten" matches must keep its stored spelling.
    QCOMPARE(globals::thePreparations->getPrep(2), QString("beaten"));
}

void DictionaryAdditionsTest::completesTheUnitPair_data()
{
    QTest::addColumn<QString>("singular");
    QTest::addColumn<QString>("plural");
    QTest::addColumn<QString>("finalSingular");
    QTest::addColumn<QString>("finalPlural");
    // No plural is worked out. The missing form is a copy of the one given, so "handful" alone
    // yields handful for both forms, not handfuls.
    QTest::newRow("singular empty") << "" << "handfuls" << "handfuls" << "handfuls";
    QTest::newRow("plural empty") << "handful" << "" << "handful" << "handful";
    QTest::newRow("both filled") << "handful" << "handfuls" << "handful" << "handfuls";
}

void DictionaryAdditionsTest::completesTheUnitPair()
{
    QFETCH(QString, singular);
    QFETCH(QString, plural);
    QFETCH(QString, finalSingular);
    QFETCH(QString, finalPlural);
    AdditionFields f{ singular, plural, "sugar", "" };
    const AdditionAnswer answer = DictionaryAdditions::doAdd(f, AdditionAnswer{ true, -1, 1, -1 });
    // The completed pair is written back into the fields, which is how the sheet can show it to
    // the cook.
    QCOMPARE(f.singular, finalSingular);
    QCOMPARE(f.plural, finalPlural);
    QCOMPARE(answer.processedMeasure, qint64(3));
    // The quantity picks the form: "1" asks for the singular and "2" for the plural.
    QCOMPARE(globals::theMeasurements->getMeasure(3, "1"), finalSingular);
    QCOMPARE(globals::theMeasurements->getMeasure(3, "2"), finalPlural);
}

void DictionaryAdditionsTest::knownSingularKeepsItsPlural()
{
    // The singular is known as row 1, so the misspelt plural "pinchs" is dropped and the stored
    // "pinches" stays.
    AdditionFields f{ "pinch", "pinchs", "sugar", "" };
    const AdditionAnswer answer = DictionaryAdditions::doAdd(f, AdditionAnswer{ true, 1, 1, -1 });
    QCOMPARE(answer.processedMeasure, qint64(1));
    QCOMPARE(globals::theMeasurements->getMeasure(1, "2"), QString("pinches"));
    QCOMPARE(globals::theMeasurements->measurementCount(), qint64(3));
}

void DictionaryAdditionsTest::refusesTheDeletedMarker_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("as shown") << "<ingredient deleted>";
    QTest::newRow("other letter case") << "<Ingredient Deleted>";
}

void DictionaryAdditionsTest::refusesTheDeletedMarker()
{
    QFETCH(QString, text);
    // The unit and the preparation are new and would be added if the ingredient were accepted.
    // Unchanged counts therefore show that the refusal comes before the first add, not halfway
    // through.
    AdditionFields f{ "sprig", "", text, "minced" };
    DictionaryAdditions::Refusal refusal = DictionaryAdditions::Refusal::None;
    const AdditionAnswer answer =
        DictionaryAdditions::doAdd(f, AdditionAnswer{ true, -1, -2, -1 }, &refusal);
    QCOMPARE(refusal, DictionaryAdditions::Refusal::DeletedMarkerAsIngredient);
    // The starting answer said true; a refusal must turn it to false.
    QVERIFY(!answer.itsOKtoAddRecipe);
    // Nothing was added to any dictionary.
    QCOMPARE(globals::theIngredients->ingredientCount(), qint64(4));
    QCOMPARE(globals::theMeasurements->measurementCount(), qint64(3));
    QCOMPARE(globals::thePreparations->preparationCount(), qint64(3));
}

// What reaches a dictionary is a name: no quantity, size or sign that an import or a
// typed line left in front of it. Both sides: what is refused, and the names with a
// number or a sign of their own, which pass.
void DictionaryAdditionsTest::namesHoldNoAmountOrSign_data()
{
    QTest::addColumn<QString>("singular");
    QTest::addColumn<QString>("ingredient");
    // The expected Refusal as an int; None means that the names are taken.
    QTest::addColumn<int>("refusal");
    using R = DictionaryAdditions::Refusal;
    QTest::newRow("a unit that is a sign") << ":" << "apples" << int(R::UnitNotAName);
    QTest::newRow("a unit that is a slash") << "/" << "vanilla" << int(R::UnitNotAName);
    QTest::newRow("a unit that is a number") << "12" << "eggs" << int(R::UnitNotAName);
    // A digit is enough to refuse a unit, even with a proper word behind it. Points and brackets
    // beside letters, as in "tbsp." and "colher (sopa)" further down, are accepted.
    QTest::newRow("a unit with its size") << "12 inch" << "pizza crusts" << int(R::UnitNotAName);
    QTest::newRow("an ingredient after a colon") << "" << ": apples" << int(R::IngredientNotAName);
    QTest::newRow("an ingredient after a slash") << "" << "/ 1 tsp vanilla" << int(R::IngredientNotAName);
    QTest::newRow("an ingredient after its count") << "" << "1 big salt" << int(R::IngredientNotAName);
    // The e of an exponent belongs to the number and does not begin a word. Without that, 1.5e2
    // could pass for a name, as 7up does.
    QTest::newRow("an amount in exponent form") << "" << "1.5e2 g salt" << int(R::IngredientNotAName);
    QTest::newRow("an exponent with its sign") << "" << "1e-3 g salt" << int(R::IngredientNotAName);
    QTest::newRow("an exponent with a decimal comma") << "" << "1,5E2 g salt" << int(R::IngredientNotAName);
    QTest::newRow("a fraction") << "" << "1/2 cup milk" << int(R::IngredientNotAName);
    // The single character for one half counts as an amount just like 1/2.
    QTest::newRow("a fraction character") << "" << "\u00BD lemon" << int(R::IngredientNotAName);
    QTest::newRow("a range") << "" << "2-3 apples" << int(R::IngredientNotAName);
    QTest::newRow("only signs") << "" << "..." << int(R::IngredientNotAName);
    QTest::newRow("a dash and a name") << "" << "- eggs" << int(R::IngredientNotAName);
    QTest::newRow("a unit of letters") << "fed" << "garlic" << int(R::None);
    QTest::newRow("a unit of letters and a point") << "tbsp." << "sugar" << int(R::None);
    QTest::newRow("a unit with a bracket") << "colher (sopa)" << "azeite" << int(R::None);
    // Digits run into letters are refused only if the letters are a unit: "7up" passes, while
    // "2cups flour" below does not.
    QTest::newRow("a brand run into its number") << "" << "7up" << int(R::None);
    // The percent sign ties the number to the name, so 2% is a content and not an amount. A
    // percent sign without its number, as in "% salt", is refused.
    QTest::newRow("a fat content") << "" << "2% milk" << int(R::None);
    QTest::newRow("a flour's type first") << "" << "00 flour" << int(R::None);
    QTest::newRow("a flour's type last") << "" << "Farina 00" << int(R::None);
    QTest::newRow("a number joined to its word") << "" << "5-spice powder" << int(R::None);
    QTest::newRow("a ratio inside") << "" << "ground beef 80/20" << int(R::None);
    // A sign in front does not rule a name out by itself: an apostrophe or an opening bracket may
    // begin one, whereas a dash, colon or slash may not.
    QTest::newRow("an apostrophe first") << "" << "'nduja" << int(R::None);
    QTest::newRow("a name in brackets first") << "" << "(optional) walnuts" << int(R::None);
    // Letters are not limited to the Latin alphabet, so a name written wholly in another script is
    // not taken for signs.
    QTest::newRow("letters of another script") << "" << "\u5C71\u6912" << int(R::None);
    // A name may begin with a whole number of its own; a quantity never becomes a name.
    QTest::newRow("a spice mix's number") << "" << "7 spice" << int(R::None);
    // What follows the number decides. "Island dressing" is neither a unit nor an ingredient held
    // here, so 1000 stays part of the name.
    QTest::newRow("a dressing's number") << "" << "1000 Island dressing" << int(R::None);
    QTest::newRow("a powder's number") << "" << "5 spice powder" << int(R::None);
    QTest::newRow("a sweet's number") << "" << "3 Musketeers bar" << int(R::None);
    QTest::newRow("a bread's number") << "" << "7 grain bread" << int(R::None);
    QTest::newRow("a salad's number") << "" << "3 bean salad" << int(R::None);
    QTest::newRow("a blend's number") << "" << "4 cheese blend" << int(R::None);
    QTest::newRow("no fat") << "" << "0 fat Greek yogurt" << int(R::None);
    QTest::newRow("a bar's hundred") << "" << "100 Grand bar" << int(R::None);
    // Digits with no word behind them are not a name, although "00 flour" is.
    QTest::newRow("a number alone") << "" << "000" << int(R::IngredientNotAName);
    QTest::newRow("a decimal alone") << "" << "2,75" << int(R::IngredientNotAName);
    // A blank may separate thousands and a comma the decimals, so "1 000,5" is read as one number
    // before the unit cups.
    QTest::newRow("a thousand with its decimals") << "" << "1 000,5 cups butter" << int(R::IngredientNotAName);
    QTest::newRow("an amount and its unit") << "" << "5 cups butter" << int(R::IngredientNotAName);
    // Alternates count as units too: "c" is one of the other names of cup.
    QTest::newRow("an amount and a unit's other name") << "" << "2 c flour" << int(R::IngredientNotAName);
    QTest::newRow("an amount run into its unit") << "" << "2cups flour" << int(R::IngredientNotAName);
    // "eggs" is an alternate of row 2, so the 3 is a count of something the dictionary holds. The
    // same digit passes in "3 bean salad".
    QTest::newRow("a count of an ingredient held") << "" << "3 eggs" << int(R::IngredientNotAName);
    // The size word between the count and the ingredient must not hide the count.
    QTest::newRow("a count of a size") << "" << "2 large eggs" << int(R::IngredientNotAName);
    QTest::newRow("a unit sign first") << "" << "% salt" << int(R::IngredientNotAName);
    // A bare unit has a refusal of its own, UnitAsIngredient, separate from names that begin with
    // an amount.
    QTest::newRow("a unit alone") << "" << "cup" << int(R::UnitAsIngredient);
    QTest::newRow("a unit's other name alone") << "" << "C." << int(R::UnitAsIngredient);
    // smidgen is not among the three units of the test dictionary, so the rule must know amount
    // words beyond the rows held.
    QTest::newRow("an amount word alone") << "" << "smidgen" << int(R::UnitAsIngredient);
    // The match is on whole words: cupcake begins with cup but is still a name.
    QTest::newRow("a unit's word inside a name") << "" << "cupcake" << int(R::None);
    // Signs cooks measure by are the cook's units.
    QTest::newRow("percent") << "%" << "flour" << int(R::None);
    QTest::newRow("degrees") << "\u00B0" << "oven" << int(R::None);
    QTest::newRow("pounds as a sign") << "#" << "butter" << int(R::None);
    // The percent sign is accepted as a unit by itself; with a digit in front it becomes an amount
    // and is refused.
    QTest::newRow("a sign with a number") << "2%" << "milk" << int(R::UnitNotAName);
}

void DictionaryAdditionsTest::namesHoldNoAmountOrSign()
{
    QFETCH(QString, singular);
    QFETCH(QString, ingredient);
    QFETCH(int, refusal);
    // The plural is left empty, so a refused unit is judged by its singular alone.
    AdditionFields f{ singular, "", ingredient, "" };
    DictionaryAdditions::Refusal why = DictionaryAdditions::Refusal::None;
    const AdditionAnswer answer = DictionaryAdditions::doAdd(f, AdditionAnswer{ true, -1, -1, -1 }, &why);
    QCOMPARE(int(why), refusal);
    // The flag and the refusal must agree: the line may be added exactly when there is no refusal.
    QCOMPARE(answer.itsOKtoAddRecipe, refusal == int(DictionaryAdditions::Refusal::None));
    if (refusal != int(DictionaryAdditions::Refusal::None)) {
        // Nothing was added to any dictionary.
        QCOMPARE(globals::theIngredients->ingredientCount(), qint64(4));
        QCOMPARE(globals::theMeasurements->measurementCount(), qint64(3));
    } else {
        // contains gives a row number or a negative value, so row 0 also counts as found.
        QVERIFY(globals::theIngredients->contains(ingredient) >= 0);
    }
}

// What a paste leaves at the ends of a name (a byte-order mark, a joiner) goes; inside a
// name a joiner stays, where it shapes the letters.
void DictionaryAdditionsTest::invisibleMarksAtTheEndsOfANameGo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("added");
    // Two marks in a row: the trimming must go on past the first one.
    QTest::newRow("byte-order marks first") << "\uFEFF\uFEFFhot water" << "hot water";
    QTest::newRow("a joiner last") << "saffron\u200D" << "saffron";
    QTest::newRow("a non-joiner inside") << "\u0645\u06CC\u200C\u062E" << "\u0645\u06CC\u200C\u062E";
    QTest::newRow("a plain name") << "hot water" << "hot water";
}

void DictionaryAdditionsTest::invisibleMarksAtTheEndsOfANameGo()
{
    QFETCH(QString, typed);
    QFETCH(QString, added);
    AdditionFields f{ "", "", typed, "" };
    const AdditionAnswer answer = DictionaryAdditions::doAdd(f, AdditionAnswer{ true, -1, -1, -1 });
    QVERIFY(answer.itsOKtoAddRecipe);
    // The trimmed name is written back into the field, and the dictionary must hold that same
    // text, not the one typed.
    QCOMPARE(f.ingredient, added);
    QCOMPARE(globals::theIngredients->getIngredient(answer.processedIngredient), added);
}

// Typed in the editor's Ingredient field with nothing in Amount, and added through the
// Confirm Additions sheet with its Add button, with the dictionaries the program ships:
// a count before the things it counts never reaches the ingredients dictionary: it is
// the row's amount, as the import reads the same words, or the sheet refuses the name;
// a name that begins with a number of its own does.
void DictionaryAdditionsTest::aQuantityNeverBecomesAName_data()
{
    QTest::addColumn<QString>("typed");
    // False covers two endings: the line is split into an amount and a name, or the sheet refuses
    // it. In both, the text as typed must stay out of the dictionary.
    QTest::addColumn<bool>("added");
    QTest::newRow("ripe avocados") << "2 ripe avocados" << false;
    QTest::newRow("spring onions") << "4 spring onions" << false;
    QTest::newRow("quail eggs") << "12 quail eggs" << false;
    QTest::newRow("free-range eggs") << "6 free-range eggs" << false;
    QTest::newRow("a lemon, juiced") << "1 lemon, juiced" << false;
    QTest::newRow("one onion") << "1 onion" << false;
    QTest::newRow("limes in brackets") << "3 limes (juice only)" << false;
    QTest::newRow("a unit after the count") << "2 cups flour" << false;
    // Two measures of one quantity, metric and then imperial; both stand before the name, so
    // neither may become part of it.
    QTest::newRow("a second measure after a bar") << "300ml/11fl oz buttermilk" << false;
    QTest::newRow("a second measure with a fraction") << "100g/3 \u00BD oz cherry tomatoes" << false;
    QTest::newRow("a size by a fraction first") << "1/2-inch piece fresh ginger" << false;
    QTest::newRow("a size by a fraction character first") << "\u00BD-inch slices bread" << false;
    // A hyphen does not make the number part of the name when a unit of size follows. "7-grain
    // bread" below passes because grain is not treated as one.
    QTest::newRow("a size first") << "1-inch cubes French bread" << false;
    QTest::newRow("a weight's size first") << "1/4-ounce envelope yeast" << false;
    QTest::newRow("a range of sizes first") << "6- to 8-inch-long piece sausage" << false;
    QTest::newRow("a range of weights first") << "1-1/2- to 2-pound Cornish hen" << false;
    // Percent written as a word ties the number to the name just as the sign does in "2% milk".
    QTest::newRow("a content in words") << "1 percent milk" << true;
    // A range is normally an amount, but the percent sign behind it makes it a content that
    // belongs to the name.
    QTest::newRow("a range of a content") << "60-70% bittersweet chocolate" << true;
    QTest::newRow("a number run into a name") << "7up" << true;
    QTest::newRow("a number joined to a word of no unit") << "7-grain bread" << true;
    QTest::newRow("a number joined to its word") << "5-spice powder" << true;
    QTest::newRow("a ratio after a name") << "ground beef 80/20" << true;
    // apples is in the shipped dictionary, so the 3 is read as a count; "7 spice" in the next row
    // begins with a number of its own.
    QTest::newRow("an ingredient the dictionary holds") << "3 apples" << false;
    QTest::newRow("seven spice") << "7 spice" << true;
    QTest::newRow("three musketeers") << "3 Musketeers bar" << true;
    QTest::newRow("thousand island") << "1000 Island dressing" << true;
    QTest::newRow("double nought flour") << "00 flour" << true;
    QTest::newRow("two percent milk") << "2% milk" << true;
    QTest::newRow("five spice powder") << "5 spice powder" << true;
    QTest::newRow("seven grain bread") << "7 grain bread" << true;
    QTest::newRow("a hundred grand") << "100 Grand bar" << true;
    QTest::newRow("no fat yogurt") << "0 fat Greek yogurt" << true;
    QTest::newRow("a name without a number") << "ripe avocados" << true;
    // A count before the things it counts in the languages of the shipped units, a count
    // in words, and a count after the name with its counter.
    QTest::newRow("eggs in German") << "3 Eier" << false;
    // The count must be recognised in front of foreign words as well, so the rule cannot rest on
    // English plurals.
    QTest::newRow("eggs in Italian") << "2 uova" << false;
    QTest::newRow("eggs in Polish") << "3 jajka" << false;
    QTest::newRow("onions in German") << "2 Zwiebeln" << false;
    // The number stands behind the name and is followed by its counter, so a look at the start of
    // the text alone would miss it.
    QTest::newRow("eggs with a counter") << "\u5375 2\u500B" << false;
    QTest::newRow("potatoes with a counter") << "\u3058\u3083\u304C\u3044\u3082 3\u500B" << false;
    QTest::newRow("two eggs") << "two eggs" << false;
    QTest::newRow("Two eggs") << "Two eggs" << false;
    // Counts in words are read whatever their letter case, and also when the number takes more
    // than one word.
    QTest::newRow("one hundred raisins") << "One hundred raisins" << false;
    // The exception for names that own their number holds in words too: "Three Musketeers bar"
    // passes like "3 Musketeers bar", while "three onions" does not.
    QTest::newRow("three musketeers in words") << "Three Musketeers bar" << true;
    QTest::newRow("seven spice in words") << "seven spice" << true;
    QTest::newRow("a name in another script") << "\u3058\u3083\u304C\u3044\u3082" << true;
    // The same word that is refused after a 3 is accepted without it, so it is the count and not
    // the language that keeps "3 Eier" out.
    QTest::newRow("eggs in German, no count") << "Eier" << true;
    QTest::newRow("one egg in German") << "1 Ei" << false;
    // A plural that has the shape of an English singular: the grammar tells the count by
    // the word being no word of the dictionary's names, not by its letters.
    QTest::newRow("onions in Italian") << "2 cipolle" << false;
    QTest::newRow("tomatoes in Italian") << "3 pomodori" << false;
    QTest::newRow("onions in Polish") << "2 cebule" << false;
    // The trailing "ca." must not hide the count at the front.
    QTest::newRow("a count before a word for about") << "1 S\u00FC\u00DFkartoffel ca." << false;
    QTest::newRow("a count in words of a plural") << "three onions" << false;
    // Numbers the name owns keep passing.
    QTest::newRow("seven spice alone") << "7 spice" << true;
    QTest::newRow("a soda's number apart") << "7 Up" << true;
    QTest::newRow("a soda's number joined") << "7-Up" << true;
    // The number is in the middle here, joined by a hyphen, and in the next row it comes last;
    // neither is an amount.
    QTest::newRow("a juice's number") << "V-8 Juice" << true;
    QTest::newRow("a German flour's type") << "Weizenmehl Type 405" << true;
    QTest::newRow("double nought first") << "00 flour" << true;
    QTest::newRow("a fat content first") << "2% milk" << true;
    QTest::newRow("a sweet's number before its name") << "3 Musketeers bar" << true;
}

// The dictionaries the program ships, installed and loaded as the program's own.
bool DictionaryAdditionsTest::loadShippedDictionaries()
{
    // The leading :: selects the free helper. Without it the name would find this method, which
    // takes no argument.
    return ::loadShippedDictionaries(m_folders->preferences());
}

void DictionaryAdditionsTest::aQuantityNeverBecomesAName()
{
    QFETCH(QString, typed);
    QFETCH(bool, added);
    using namespace globals;
    QVERIFY(loadShippedDictionaries());
    // Makes sure that the shipped set is really in place: with the four test ingredients, the rows
    // that rely on what the dictionary holds would prove nothing.
    QVERIFY(theIngredients->ingredientCount() > 100);
    const qint64 shipped = theIngredients->ingredientCount();

    recipeClass recipe;
    // Counts the calls of the confirm callback, to tell a line that needed the sheet from one that
    // did not.
    int asked = 0;
    DictionaryAdditions::Refusal refusal = DictionaryAdditions::Refusal::None;
    // The sheet's Add: what it holds goes through the one rule of what may be added; a
    // refusal keeps the sheet open, and the cook's Don't Add then declines the line.
    const IngredientEntryRules::Confirm pressAdd = [&](const AdditionFields &fields, bool, bool, bool,
                                                       const AdditionAnswer &start) {
        ++asked;
        // The callback gets the fields as const, while doAdd needs a copy it can change.
        AdditionFields f = fields;
        const AdditionAnswer answer = DictionaryAdditions::doAdd(f, start, &refusal);
        // A default-made answer stands for Don't Add; addLine then reports Declined, which the
        // last branch below checks.
        return refusal == DictionaryAdditions::Refusal::None ? answer : AdditionAnswer{};
    };
    // The three texts are amount, ingredient and preparation. Only the ingredient is filled, so a
    // count can come from nowhere but the typed words.
    const IngredientEntryRules::Outcome outcome =
        IngredientEntryRules::addLine(recipe, {QString(), typed, QString()}, pressAdd);
    // The rule is also asked directly about the typed text, after addLine has run, so its verdict
    // must hold even when the name is in the dictionary by now.
    QCOMPARE(DictionaryAdditions::isNoIngredientName(typed), !added);
    if (added) {
        // A new name is asked about once and stored whole: "7 spice" must come back with its 7,
        // and the dictionary grows by exactly one.
        QCOMPARE(asked, 1);
        QCOMPARE(outcome, IngredientEntryRules::Outcome::Added);
        QCOMPARE(theIngredients->getIngredient(recipe.getIngredient(0)->getName()), typed);
        QCOMPARE(theIngredients->ingredientCount(), shipped + 1);
    } else if (outcome == IngredientEntryRules::Outcome::Added) {
        // The count is the row's amount, as the import stores the same words; the words
        // typed never name an ingredient.
        QVERIFY(theIngredients->contains(typed) < 0);
        const std::shared_ptr<ingredientClass> line = recipe.getIngredient(0);
        // The number taken off the typed words must not get lost: "3 apples" has to leave 3 as the
        // quantity of the line.
        QVERIFY(!line->getQty().isEmpty());
        // Reads the same words again the way the import does and adds them to a second recipe. A
        // name that the first call added is in the dictionary by then, so both lines can be
        // compared by row number.
        const IngredientLineParser::Parts parts = IngredientLineParser::parse(typed);
        recipeClass imported;
        QCOMPARE(IngredientEntryRules::addLine(imported,
                                               {parts.amount(), IngredientEntryRules::asFieldText(parts.ingredient),
                                                IngredientEntryRules::asFieldText(parts.preparation)},
                                               pressAdd),
                 IngredientEntryRules::Outcome::Added);
        const std::shared_ptr<ingredientClass> importedLine = imported.getIngredient(0);
        // Quantity, unit, ingredient and preparation must agree, so typing a line and importing it
        // give the same result.
        QCOMPARE(line->getQty(), importedLine->getQty());
        QCOMPARE(line->getMeasure(), importedLine->getMeasure());
        QCOMPARE(line->getName(), importedLine->getName());
        QCOMPARE(line->getPrep(), importedLine->getPrep());
    } else {
        // The line could not be split and the sheet refused it: one question, no new ingredient
        // and no line in the recipe.
        QCOMPARE(asked, 1);
        QCOMPARE(outcome, IngredientEntryRules::Outcome::Declined);
        QCOMPARE(int(refusal), int(DictionaryAdditions::Refusal::IngredientNotAName));
        QCOMPARE(theIngredients->ingredientCount(), shipped);
        QCOMPARE(recipe.getNumIngredients(), 0);
    }
}

// Typed in the editor's Ingredient field, or handed to it by the import, and confirmed
// with Add, with the dictionaries the program ships: a name with a quantity beside it
// (an alternative, an addition, a preparation that holds a number, a second measure)
// never reaches the ingredients dictionary, and the sheet says why; a number of the
// name's own, and names joined without a quantity, pass.
void DictionaryAdditionsTest::aQuantityBesideANameKeepsItOut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("added");
    // The name comes first and the quantity later, so looking at the start of the text is not
    // enough here.
    QTest::newRow("or, then a measure") << "fresh thyme or 1/2 teaspoon dried" << false;
    QTest::newRow("or, then a count") << "onion or 2 shallots" << false;
    QTest::newRow("begins with or") << "or 2 large bananas" << false;
    QTest::newRow("plus") << "butter plus 3/4 cup" << false;
    QTest::newRow("minus") << "sugar minus 2 tablespoons" << false;
    QTest::newRow("and, then a measure") << "butter and 2 tablespoons mild olive oil" << false;
    // The words on both sides of the count describe one ingredient, yet the 1 still makes it a
    // quantity.
    QTest::newRow("colours with a count") << "green and 1 red bell pepper" << false;
    QTest::newRow("an unclosed bracket") << "(235 ml sour milk or coconut kefir" << false;
    // The digits follow letters without a blank, and must still be seen as the start of 3/4 fl oz.
    QTest::newRow("a unit run into a fraction") << "pints3/4 fl oz beef stock" << false;
    // What is left when the lower end of a range was cut off: "to" followed by an amount.
    QTest::newRow("the upper end of a range") << "to 1 tablespoon olive oil" << false;
    QTest::newRow("the upper end of a range of sizes") << "to 8-ounce salmon fillets" << false;
    QTest::newRow("an unclosed bracket and a range") << "(10-13 oz bag tortilla chips" << false;
    // A bare number after a name is a quantity. In "Mehl Type 405" below, the word before the
    // number makes it part of the name.
    QTest::newRow("a number after the name") << "beer 250" << false;
    QTest::newRow("a measure each") << "calf's liver 225g each" << false;
    QTest::newRow("a metric range") << "hot water 15 to 45 mL" << false;
    // The dash touches the number, so the amount has to be found without a blank before it.
    QTest::newRow("a dash and a count") << "chicken —12 to 15 wings" << false;
    // The number counts the pieces of a preparation, not the ingredient, and still may not enter
    // the dictionary.
    QTest::newRow("cut into wedges") << "lime cut into 6 wedges" << false;
    QTest::newRow("cut into batons") << "carrots cut into 24 very thin batons" << false;
    // A name, a colon and then what it holds: the name alone would pass, but the counted content
    // keeps the text out.
    QTest::newRow("what a bouquet garni holds") << "Bouquet garni: 3 rosemary sprigs" << false;
    QTest::newRow("an egg wash") << "Egg wash: 1 egg well beaten" << false;
    // Has both "or" and a number, like the first row, but the percent sign makes the 2 part of the
    // second name.
    QTest::newRow("whole or two percent") << "whole or 2% milk" << true;
    // Quotes around 00 do not turn it into a quantity. The next row has the same digits in
    // typographic quotes.
    QTest::newRow("plain or double nought") << "plain or '00' flour" << true;
    QTest::newRow("quoted double nought") << "\u201800\u2019 pasta flour" << true;
    QTest::newRow("seventy percent") << "70% bittersweet chocolate" << true;
    QTest::newRow("one percent in words") << "1 percent milk" << true;
    QTest::newRow("seven up") << "7-Up" << true;
    QTest::newRow("V-8") << "V-8 Juice" << true;
    QTest::newRow("seven grain") << "7-Grain bread" << true;
    // The number comes last, as in "beer 250", but the ending 's makes it a word of the name.
    QTest::newRow("sweet hundreds") << "Sweet 100's" << true;
    QTest::newRow("bran cereal") << "100% bran cereal" << true;
    QTest::newRow("seven spice") << "7 spice powder" << true;
    QTest::newRow("three musketeers") << "3 Musketeers bar" << true;
    QTest::newRow("thousand island") << "1000 Island dressing" << true;
    QTest::newRow("a flour's type") << "Mehl Type 405" << true;
    // The slash stands for a ratio and no unit follows, unlike the 3/4 fl oz above.
    QTest::newRow("a ratio") << "ground beef 80/20" << true;
    // Joining words alone are harmless: it takes a quantity beside them for a refusal.
    QTest::newRow("two names joined") << "salt and pepper" << true;
    QTest::newRow("an alternative without a number") << "chicken broth or water" << true;
}

void DictionaryAdditionsTest::aQuantityBesideANameKeepsItOut()
{
    QFETCH(QString, typed);
    QFETCH(bool, added);
    using namespace globals;
    QVERIFY(loadShippedDictionaries());
    const qint64 shipped = theIngredients->ingredientCount();

    recipeClass recipe;
    DictionaryAdditions::Refusal refusal = DictionaryAdditions::Refusal::None;
    // Answers as the Add button would and keeps the reason in refusal, which is captured by
    // reference for the checks below.
    const IngredientEntryRules::Confirm pressAdd = [&](const AdditionFields &fields, bool, bool, bool,
                                                       const AdditionAnswer &start) {
        AdditionFields f = fields;
        const AdditionAnswer answer = DictionaryAdditions::doAdd(f, start, &refusal);
        return refusal == DictionaryAdditions::Refusal::None ? answer : AdditionAnswer{};
    };
    const IngredientEntryRules::Outcome outcome =
        IngredientEntryRules::addLine(recipe, {QString(), typed, QString()}, pressAdd);
    // The same predicate is asked directly, so a failure shows whether the rule itself or its use
    // by addLine went wrong.
    QCOMPARE(DictionaryAdditions::holdsQuantityBesideName(typed), !added);
    if (added) {
        QCOMPARE(outcome, IngredientEntryRules::Outcome::Added);
        QCOMPARE(theIngredients->getIngredient(recipe.getIngredient(0)->getName()), typed);
        QCOMPARE(theIngredients->ingredientCount(), shipped + 1);
    } else {
        // Unlike in aQuantityNeverBecomesAName, a refused text has just one ending here: it is not
        // split into an amount and a name but declined, with QuantityBesideName as the reason.
        QCOMPARE(outcome, IngredientEntryRules::Outcome::Declined);
        QCOMPARE(int(refusal), int(DictionaryAdditions::Refusal::QuantityBesideName));
        QCOMPARE(theIngredients->ingredientCount(), shipped);
        QCOMPARE(recipe.getNumIngredients(), 0);
    }
}

// A page line imported, or the Amount and Ingredient fields typed, then Add in the sheet,
// with the dictionaries the program ships and a name the cook added before ("Grand bars",
// from an earlier line). A name that the line reader reads after a count as one with a
// number of its own is the name the sheet takes, whatever the dictionary holds of its
// words; the same words with no count before them, or a count before a name that owns no
// number, stay an amount and a name.
void DictionaryAdditionsTest::aNameTheReaderGivesAfterACountIsTaken_data()
{
    // A row fills either line or the amount and ingredient columns. An empty name means that the
    // sheet must refuse.
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("line");       // a page line, read by the import's reader
    QTest::addColumn<QString>("amount");     // else the two fields typed
    QTest::addColumn<QString>("ingredient");
    QTest::addColumn<QString>("quantity"); // as the recipe stores it
    QTest::addColumn<QString>("name");     // the name added; empty: the sheet refuses it

    const QString bars = QStringLiteral("Grand bars");
    // "Grand bars" is known, which alone would make 100 a count of it. The 12 in front has already
    // taken that place, so the 100 stays with the name.
    QTest::newRow("imported, the words known") << bars << "12 100 Grand bars" << "" << "" << "12" << "100 Grand bars";
    QTest::newRow("imported, nothing added before") << "" << "12 100 Grand bars" << "" << "" << "12" << "100 Grand bars";
    QTest::newRow("imported, one bar") << "Grand bar" << "1 100 Grand bar" << "" << "" << "1" << "100 Grand bar";
    QTest::newRow("imported, six") << bars << "6 100 Grand bars" << "" << "" << "6" << "100 Grand bars";
    QTest::newRow("typed in two fields") << bars << "" << "12" << "100 Grand bars" << "12" << "100 Grand bars";
    QTest::newRow("typed whole") << bars << "" << "" << "12 100 Grand bars" << "12" << "100 Grand bars";
    // The counterpart: with no other count in front, 100 is read as the count of the known "Grand
    // bars", and the whole text is refused as a name.
    QTest::newRow("no count before it") << bars << "" << "" << "100 Grand bars" << "" << "";
    // The amount ends in a unit here rather than in a bare count, so the rule for a number after a
    // count does not apply.
    QTest::newRow("a unit between") << bars << "" << "2 cups" << "100 Grand bars" << "" << "";
    // A count in the amount field does not help a name that owns no number: "3 apples" is refused
    // even after the 2.
    QTest::newRow("a count before apples") << "" << "" << "2" << "3 apples" << "" << "";
    // Typed whole, the same words need no new name: 3 becomes the quantity and apples the
    // ingredient.
    QTest::newRow("apples typed whole") << "" << "" << "" << "3 apples" << "3" << "apples";
}

void DictionaryAdditionsTest::aNameTheReaderGivesAfterACountIsTaken()
{
    QFETCH(QString, known);
    QFETCH(QString, line);
    QFETCH(QString, amount);
    QFETCH(QString, ingredient);
    QFETCH(QString, quantity);
    QFETCH(QString, name);
    using namespace globals;
    QVERIFY(loadShippedDictionaries());
    if (!known.isEmpty()) {
        theIngredients->add(known);
        QVERIFY(theIngredients->contains(known) >= 0);
    }
    // Taken after the known name went in, so that the name does not count as an addition of the
    // line under test.
    const qint64 before = theIngredients->ingredientCount();

    IngredientEntryRules::Entry entry{amount, ingredient, QString()};
    // A page line is first split by the reader, then brought into the form of the editor's fields,
    // so that both ways in reach addLine with the same kind of entry.
    if (!line.isEmpty()) {
        const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
        entry = {parts.amount(), IngredientEntryRules::asFieldText(parts.ingredient),
                 IngredientEntryRules::asFieldText(parts.preparation)};
    }
    recipeClass recipe;
    QString offered;
    DictionaryAdditions::Refusal refusal = DictionaryAdditions::Refusal::None;
    const IngredientEntryRules::Confirm pressAdd = [&](const AdditionFields &fields, bool, bool, bool,
                                                       const AdditionAnswer &start) {
        // Remembers the name the sheet was offered, which may differ from the text of the row; the
        // refused branch checks that this very name stayed out.
        offered = fields.ingredient;
        AdditionFields f = fields;
        const AdditionAnswer answer = DictionaryAdditions::doAdd(f, start, &refusal);
        return refusal == DictionaryAdditions::Refusal::None ? answer : AdditionAnswer{};
    };
    const IngredientEntryRules::Outcome outcome = IngredientEntryRules::addLine(recipe, entry, pressAdd);
    // Refused rows end here. They leave no ingredient line to look at, and the dictionary must be
    // as large as before.
    if (name.isEmpty()) {
        QCOMPARE(outcome, IngredientEntryRules::Outcome::Declined);
        QCOMPARE(int(refusal), int(DictionaryAdditions::Refusal::IngredientNotAName));
        QCOMPARE(theIngredients->contains(offered), -1);
        QCOMPARE(theIngredients->ingredientCount(), before);
        return;
    }
    QCOMPARE(outcome, IngredientEntryRules::Outcome::Added);
    // refusal starts as None, so this also holds for a line that got by without asking the sheet.
    QCOMPARE(int(refusal), int(DictionaryAdditions::Refusal::None));
    const std::shared_ptr<ingredientClass> added = recipe.getIngredient(0);
    QCOMPARE(added->getQty(), quantity);
    // The recipe line keeps a row number, so the name is read back from the dictionary: "12 100
    // Grand bars" must give quantity 12 and the name "100 Grand bars".
    QCOMPARE(theIngredients->getIngredient(added->getName()), name);
}

CV_APP_TEST_MAIN(DictionaryAdditionsTest)
#include "tst_dictionaryadditions.moc"
