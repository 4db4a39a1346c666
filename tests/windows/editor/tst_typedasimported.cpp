// The editor's three fields against the import of the same words joined by a blank, with
// the shipped dictionaries: where the import takes the first words of a typed name into
// the amount (a size, a package), the typed row is the imported one; where the cook's
// fields part the amount, the name and the preparation, the row stays as typed; a size
// typed after a count stays in the amount and scales with the count.

#include "TestSupport.h"
#include "TypedRows.h"

#include "model/AmountGrammar.h"
#include "model/RecipeScaling.h"
#include "model/ShoppingListMerge.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/DictionaryAdditions.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/editor/PrepMethodSplit.h"
#include "windows/importer/IngredientLineParser.h"
#include "text/RecipeText.h"
#include "text/ShoppingListText.h"

#include <QtTest>

class tst_typedasimported : public QObject
{
    Q_OBJECT

    TempSupportFolders m_folders;

    // The row the editor stores for those fields, the sheet answered with Add:
    // "quantity|unit|ingredient|preparation" (the unit by its singular), then the amount
    // as written at 2 and at 1/2. Empty when nothing is stored.
    static QStringList stored(const QString &amount, const QString &ingredient, const QString &prep)
    {
        recipeClass recipe;
        if (TypedRows::addAnsweringAdd(recipe, {amount, ingredient, prep}) != IngredientEntryRules::Outcome::Added
            || recipe.getNumIngredients() != 1)
            return {};
        const ingredientClass &line = *recipe.getIngredient(0);
        return {QStringList{line.getQty(), TypedRows::unitOf(line, QStringLiteral("1")), TypedRows::nameOf(line),
                            TypedRows::prepOf(line)}
                    .join(QLatin1Char('|')),
                TypedRows::scaledAt(line, 2, 1), TypedRows::scaledAt(line, 1, 2)};
    }

    // The fields joined into one line, read as the import reads it and handed to the
    // editor's add rule as the import hands it; the note it puts aside with it.
    static QStringList imported(const QString &amount, const QString &ingredient, const QString &prep, QString *note)
    {
        QString line = amount.isEmpty() ? ingredient : amount + QLatin1Char(' ') + ingredient;
        if (!prep.isEmpty())
            line += QStringLiteral(", ") + prep;
        const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
        if (note)
            *note = parts.note;
        return stored(parts.amount(), IngredientEntryRules::asFieldText(parts.ingredient),
                      IngredientEntryRules::asFieldText(parts.preparation));
    }

    // The stored line of a row typed with the Add answer; none where nothing is stored.
    static std::shared_ptr<ingredientClass> typedLine(recipeClass &recipe, const QString &amount,
                                                      const QString &ingredient)
    {
        if (TypedRows::addAnsweringAdd(recipe, {amount, ingredient, QString()}) != IngredientEntryRules::Outcome::Added
            || recipe.getNumIngredients() != 1)
            return nullptr;
        return recipe.getIngredient(0);
    }

    static QString rowOf(const ingredientClass &line)
    {
        return QStringList{line.getQty(), TypedRows::unitOf(line, QStringLiteral("1")), TypedRows::nameOf(line),
                           TypedRows::prepOf(line)}
            .join(QLatin1Char('|'));
    }

    // What a stored line holds, as every output reads it: its numbers, a count and the
    // size it counts, its unit and its name ("32 x 3/4 inch|slice|bread").
    static QString quantityOf(const ingredientClass &line, const fractionClass &scale)
    {
        const StructuredAmount read = AmountGrammar::read(RecipeScaling::lineAmount(line), RecipeScaling::lineWords(line));
        QStringList numbers;
        for (const StructuredAmount::Term &term : read.terms) {
            fractionClass value = term.value;
            value.multiplyBy(scale);
            value.reduce();
            numbers << QStringLiteral("%1/%2 %3").arg(value.numerator).arg(value.denominator).arg(term.unitKey);
        }
        if (read.countOfSize) {
            fractionClass size = read.size.value;
            size.reduce();
            numbers << QStringLiteral("x %1/%2").arg(size.numerator).arg(size.denominator);
        }
        if (read.asWritten)
            numbers = QStringList{QStringLiteral("as written: ") + read.written};
        return numbers.join(QLatin1Char(' ')) + QLatin1Char('|') + TypedRows::unitOf(line, QStringLiteral("1"))
            + QLatin1Char('|') + TypedRows::nameOf(line);
    }

    // The recipe's ingredient line as Copy writes it at the scale.
    static QString copiedLine(const recipeClass &recipe, const fractionClass &scale)
    {
        const QString text = RecipeText::convertRecipeToString(recipe, scale);
        return text.section(QStringLiteral("Ingredients:\n"), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    }

    // The recipe's line on the shopping list made at the scale, amount and name.
    static QString listedLine(const recipeClass &recipe, const fractionClass &scale)
    {
        ShoppingListMerge merge;
        merge.addRecipe(recipe, scale);
        merge.finish();
        if (globals::shoppingListIngredients.size() != 1)
            return QString();
        const ingredientClass &bought = *globals::shoppingListIngredients.front();
        return ShoppingListText::lineAmount(bought) + QLatin1Char(' ') + TypedRows::nameOf(bought);
    }

    // A written line pasted into the import and added as the import adds it.
    static std::shared_ptr<ingredientClass> pastedBack(recipeClass &recipe, const QString &written)
    {
        const IngredientLineParser::Parts parts = IngredientLineParser::parse(written);
        if (TypedRows::addAnsweringAdd(recipe, {parts.amount(), IngredientEntryRules::asFieldText(parts.ingredient),
                                                IngredientEntryRules::asFieldText(parts.preparation)})
                != IngredientEntryRules::Outcome::Added
            || recipe.getNumIngredients() != 1)
            return nullptr;
        return recipe.getIngredient(0);
    }

private slots:
    void init()
    {
        QVERIFY(loadShippedDictionaries(m_folders.preferences()));
    }
    void cleanup() { TypedRows::dropDictionaries(); }

    // Words of the typed name that the import reads as the amount's: the typed row is
    // the imported one, and scales as it does.
    void nameWordsIntoAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QStringList>("expected"); // stored, then at 2 and 1/2
        QTest::newRow("1 400g, tin in the name")
            << "1 400g" << "tin chopped tomatoes" << QString()
            << QStringList{"1 x 400 g|can|chopped tomatoes|", "2 x 400 g", "1/2 x 400 g"};
        QTest::newRow("1 400 g, tin in the name")
            << "1 400 g" << "tin chopped tomatoes" << QString()
            << QStringList{"1 x 400 g|can|chopped tomatoes|", "2 x 400 g", "1/2 x 400 g"};
        QTest::newRow("1, size and tin in the name")
            << "1" << "400g tin chopped tomatoes" << QString()
            << QStringList{"1 x 400 g|can|chopped tomatoes|", "2 x 400 g", "1/2 x 400 g"};
        QTest::newRow("1 350g, block in the name")
            << "1 350g" << "block tofu" << QString() << QStringList{"1 x 350 g|block|tofu|", "2 x 350 g", "1/2 x 350 g"};
        QTest::newRow("1 250g, pack in the name")
            << "1 250g" << "pack butter" << QString()
            << QStringList{"1 x 250 g|package|butter|", "2 x 250 g", "1/2 x 250 g"};
        QTest::newRow("2, a decimal size in the name")
            << "2" << "14,5 oz cans tomatoes" << QString()
            << QStringList{"2 x 14,5 oz|can|tomatoes|", "4 x 14,5 oz", "1 x 14,5 oz"};
        QTest::newRow("2, with a preparation after a comma")
            << "2" << "14,5 oz cans tomatoes, drained" << QString()
            << QStringList{"2 x 14,5 oz|can|tomatoes|drained", "4 x 14,5 oz", "1 x 14,5 oz"};
        QTest::newRow("2, litres in the name")
            << "2" << "1,5 l bottles water" << QString()
            << QStringList{"2 x 1,5 l|bottle|water|", "4 x 1,5 l", "1 x 1,5 l"};
        // The word that links the amount to the name is neither's, at both doors.
        QTest::newRow("one amount in two units, de before the name")
            << "1 kg 500" << "de b\u0153uf" << QString()
            << QStringList{"1-1/2|kilogram|b\u0153uf|", "3", "3/4"};
        QTest::newRow("a lone mark the kilograms decide, de before the name")
            << "1,250 kg" << "de farine" << QString() << QStringList{"1,250|kilogram|farine|", "2,5", "0,625"};
        QTest::newRow("an elided d' before the name")
            << "250 g" << "d'huile" << QString() << QStringList{"250|gram|huile|", "500", "125"};
        QTest::newRow("of before the name") << "2 cups" << "of flour" << QString()
                                            << QStringList{"2|cup|flour|", "4", "1"};
        QTest::newRow("typed preparation kept")
            << "1 400g" << "tin chopped tomatoes" << "drained"
            << QStringList{"1 x 400 g|can|chopped tomatoes|drained", "2 x 400 g", "1/2 x 400 g"};
    }
    void nameWordsIntoAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, prep);
        QFETCH(QStringList, expected);
        QCOMPARE(stored(amount, ingredient, prep), expected);
        // The same row at the import, its preparation after the typed one's place.
        QString note;
        const QStringList atImport = imported(amount, ingredient, prep, &note);
        QVERIFY(note.isEmpty());
        QCOMPARE(atImport, expected);
    }

    // A size typed after the count: typed, it stays in the amount as the size of what is
    // counted and scales with the count. Where it is written with decimals ("1,5 kg"), the
    // import reads the same row; a size in a fraction before slices the import puts aside
    // in the recipe's notes, counting the same things.
    void sizeAfterCountScales_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("importedQuantity"); // empty: the import stores the typed row
        QTest::newRow("1 1,5 kg chicken")
            << "1 1,5 kg" << "chicken" << QStringList{"1 x 1,5|kilogram|chicken|", "2 x 1,5", "1/2 x 1,5"} << "";
        QTest::newRow("the size typed in the name")
            << "1" << "1,5 kg chicken" << QStringList{"1 x 1,5|kilogram|chicken|", "2 x 1,5", "1/2 x 1,5"} << "";
        QTest::newRow("2 1,5 l water")
            << "2 1,5 l" << "water" << QStringList{"2 x 1,5|liter|water|", "4 x 1,5", "1 x 1,5"} << "";
        QTest::newRow("8 and 1/2-inch slices in the name")
            << "8" << "1/2-inch slices baguette"
            << QStringList{"8 x 1/2-inch|slice|baguette|", "16 x 1/2-inch", "4 x 1/2-inch"} << "8";
    }
    void sizeAfterCountScales()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QStringList, expected);
        QFETCH(QString, importedQuantity);
        QCOMPARE(stored(amount, ingredient, QString()), expected);
        QString note;
        const QStringList atImport = imported(amount, ingredient, QString(), &note);
        if (importedQuantity.isEmpty()) {
            QCOMPARE(atImport, expected);
            QVERIFY(note.isEmpty());
            return;
        }
        QVERIFY(!note.isEmpty());
        QVERIFY(!atImport.isEmpty());
        QCOMPARE(atImport.constFirst().section(QLatin1Char('|'), 0, 0), importedQuantity);
        QCOMPARE(atImport.constFirst().section(QLatin1Char('|'), 2, 2), expected.constFirst().section(QLatin1Char('|'), 2, 2));
    }

    // Rows whose fields the cook parted as they stand: a number the name owns, a size
    // typed in Amount that already scales, a second measure, a word after the name.
    void staysAsTyped_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("7 Up") << "2" << "7 Up" << QStringList{"2||7 Up|", "4", "1"};
        QTest::newRow("100 Grand bars") << "3" << "100 Grand bars" << QStringList{"3||100 Grand bars|", "6", "1-1/2"};
        QTest::newRow("Chinese 5 spice")
            << "1 tsp" << "Chinese 5 spice" << QStringList{"1|teaspoon|Chinese 5 spice|", "2", "1/2"};
        QTest::newRow("8 1/2-inch slices in Amount")
            << "8 1/2-inch slices" << "baguette" << QStringList{"8 1/2-inch|slice|baguette|", "16 x 1/2-inch", "4 x 1/2-inch"};
        QTest::newRow("a plural after the name")
            << "16 3/4-inch" << "bread slices" << QStringList{"16 x 3/4-inch|slice|bread|", "32 x 3/4-inch", "8 x 3/4-inch"};
        QTest::newRow("the package word typed in Amount")
            << "1 400g tin" << "chopped tomatoes" << QStringList{"1 x 400g|can|chopped tomatoes|", "2 x 400g", "1/2 x 400g"};
        QTest::newRow("a second measure")
            << "100g/3\u00BDoz" << "butter" << QStringList{"100g/3-1/2|ounce|butter|", "200 g / 7", "50 g / 1-3/4"};
    }
    void staysAsTyped()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QStringList, expected);
        QCOMPARE(stored(amount, ingredient, QString()), expected);
    }

    // A choice typed after the name's comma in Ingredient, the amount in Amount: where the
    // choice says which kind of the thing is meant or what it is like, the name ends at the
    // comma and the choice is the preparation, the row the import reads from the same
    // words, the cook's own preparation after it. A choice of names, a name the dictionary
    // holds with its comma and an escaped name stay whole; so does a comma before no
    // choice (the Preparation change sheet offers to move a preparation word).
    void aChoiceAfterTheNamesComma_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<bool>("held"); // the dictionary holds the typed name whole
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("asImported");
        QTest::newRow("the grain tortillas are made of")
            << "2" << "tortillas, stoneground corn or whole wheat" << "" << false
            << "2||tortillas|stoneground corn or whole wheat" << true;
        QTest::newRow("the typed preparation kept after the choice")
            << "2" << "tortillas, stoneground corn or whole wheat" << "warmed" << false
            << "2||tortillas|stoneground corn or whole wheat, warmed" << true;
        QTest::newRow("a kind the dictionary holds before the name")
            << "2" << "tortillas, corn or flour" << "" << false << "2||tortillas|corn or flour" << true;
        QTest::newRow("what it is like, a unit in Amount")
            << "1 cup" << "milk, whole or low fat" << "" << false << "1|cup|milk|whole or low fat" << true;
        QTest::newRow("the line typed whole in Ingredient")
            << "" << "2 tortillas, stoneground corn or whole wheat" << "" << false
            << "2||tortillas|stoneground corn or whole wheat" << true;
        QTest::newRow("things to use instead")
            << "2 tablespoons" << "butter, margarine or lard" << "" << false
            << "2|tablespoon|butter, margarine or lard|" << true;
        QTest::newRow("cuts bought by their own name")
            << "6" << "steaks, strip or tenderloin" << "" << false << "6||steaks, strip or tenderloin|" << true;
        QTest::newRow("a name the dictionary holds with its comma")
            << "2" << "tortillas, corn or flour" << "" << true << "2||tortillas, corn or flour|" << false;
        QTest::newRow("escaped") << "2" << "'tortillas, corn or flour" << "" << false
                                 << "2||tortillas, corn or flour|" << false;
        QTest::newRow("a comma before no choice") << "1" << "onion, chopped" << "" << false << "1||onion, chopped|"
                                                  << false;
    }
    void aChoiceAfterTheNamesComma()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, prep);
        QFETCH(bool, held);
        QFETCH(QString, row);
        QFETCH(bool, asImported);
        if (held) {
            AdditionFields name;
            name.ingredient = ingredient;
            QVERIFY(DictionaryAdditions::doAdd(name, AdditionAnswer{true, -1, -1, -1}).itsOKtoAddRecipe);
        }
        const QStringList typed = stored(amount, ingredient, prep);
        QCOMPARE(typed.value(0), row);
        if (asImported)
            QCOMPARE(imported(amount, ingredient, prep, nullptr), typed);
        // The Preparation change sheet looks only at the name the add rule reads: a choice
        // read as the preparation is never offered again word by word.
        const QString read = IngredientEntryRules::nameRead({amount, ingredient, prep});
        QCOMPARE(read, row.section(QLatin1Char('|'), 2, 2));
    }

    // The Preparation Method Change sheet, leaving the Ingredient field: it offers to move
    // only the words of the name the add rule reads, so that whichever button the cook
    // presses the row is the one the add rule reads from the words typed, and no amount or
    // part of the thing counted is offered as a name.
    void prepSheetAsksTheReading_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("proposal"); // "ingredient|preparation"; empty: no sheet
        QTest::addColumn<QString>("row");      // stored after Change, or as typed when no sheet
        QTest::newRow("part of the thing counted")
            << "" << "Zest of one lemon" << "" << "1||lemon|zest";
        QTest::newRow("part of the thing counted, a preparation after it")
            << "" << "Juice of 2 limes, strained" << "" << "2||limes|juice, strained";
        QTest::newRow("amount and name with a preparation word, read so")
            << "" << "2 cups flour sifted" << "" << "2|cup|flour|sifted";
        QTest::newRow("count typed in Amount")
            << "3" << "onions chopped" << "onions|chopped" << "3||onions|chopped";
        // What the sheet offered before, where no amount stands in the field.
        QTest::newRow("name and preparations") << "" << "onions diced peeled" << "onions|diced, peeled"
                                               << "||onions|diced, peeled";
        QTest::newRow("no preparation word") << "" << "lemon" << "" << "||lemon|";
        QTest::newRow("zest in the name, no amount") << "" << "lemon zest grated" << "lemon|zest, grated"
                                                     << "||lemon|zest, grated";
    }
    void prepSheetAsksTheReading()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, proposal);
        QFETCH(QString, row);
        // The preparations hold "zest", as they do once a first lemon's zest is added.
        AdditionFields zest;
        zest.prep = QStringLiteral("zest");
        QVERIFY(DictionaryAdditions::doAdd(zest, AdditionAnswer{true, -1, -1, -1}).itsOKtoAddRecipe);
        const auto offered = PrepMethodSplit::propose(
            ingredient, IngredientEntryRules::nameRead({amount, ingredient, QString()}));
        QCOMPARE(offered ? offered->ingredient + QLatin1Char('|') + offered->prep : QString(), proposal);
        // Change writes the proposal into the fields; with no sheet they stay as typed.
        QCOMPARE(offered ? stored(amount, offered->ingredient, offered->prep).value(0)
                         : stored(amount, ingredient, QString()).value(0),
                 row);
    }
    // Rows typed in the editor, written at a scale by Copy and by the shopping list in the
    // cook's notation (digits or words as typed, the decimal comma kept), and pasted back
    // into the import: the row read back holds the quantity written, the same count of
    // the same size, the same unit and name.
    void writtenReadsBackAsTheRow_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("nameKnown");
        // A count typed in digits before a size in a fraction stays in digits, parted from
        // the size by the times sign ("32 3/4-inch" reads as 32-3/4 inches).
        QTest::newRow("a count before a size in a fraction, doubled")
            << "16" << "\u00BE-inch bread slices" << 2 << 1 << "32 x \u00BE-inch bread slices"
            << "32 x \u00BE-inch bread slices" << true;
        QTest::newRow("a count before a size in a fraction, halved")
            << "16" << "\u00BE-inch bread slices" << 1 << 2 << "8 x \u00BE-inch bread slices"
            << "8 x \u00BE-inch bread slices" << true;
        // A count typed in a word stays a word at every scale, as the cook wrote it.
        QTest::newRow("a count in a word before a size in a fraction")
            << "Sixteen" << "\u00BE-inch bread slices" << 1 << 1 << "Sixteen x 3/4-inch slices bread"
            << "Sixteen x 3/4-inch slices bread" << false;
        QTest::newRow("a count in a word before a size in a fraction, doubled")
            << "Sixteen" << "\u00BE-inch bread slices" << 2 << 1 << "Thirty-two x 3/4-inch slices bread"
            << "Thirty-two x 3/4-inch slices bread" << false;
        QTest::newRow("a count in a word before a size in a fraction, halved")
            << "Sixteen" << "\u00BE-inch bread slices" << 1 << 2 << "Eight x 3/4-inch slices bread"
            << "Eight x 3/4-inch slices bread" << false;
        QTest::newRow("a count and a size in a fraction typed in Amount")
            << "8 1/2-inch slices" << "baguette" << 2 << 1 << "16 x 1/2-inch slices baguette"
            << "16 x 1/2-inch slices baguette" << false;
        QTest::newRow("one piece of a mixed size")
            << "1 1/2-inch piece" << "ginger" << 2 << 1 << "2 x 1-1/2-inch pieces ginger"
            << "2 x 1-1/2-inch pieces ginger" << false;
        // Halved and half as much again, the count is a fraction: the times sign keeps it
        // from the size, and the import reads it back as the count of that size.
        QTest::newRow("one piece of a mixed size, halved")
            << "1 1/2-inch piece" << "ginger" << 1 << 2 << "1/2 x 1-1/2-inch piece ginger"
            << "1/2 x 1-1/2-inch piece ginger" << false;
        QTest::newRow("one piece of a mixed size, half as much again")
            << "1 1/2-inch piece" << "ginger" << 3 << 2 << "1-1/2 x 1-1/2-inch pieces ginger"
            << "1-1/2 x 1-1/2-inch pieces ginger" << false;
        QTest::newRow("one piece of a size in a fraction, three and a half times")
            << "3/4-inch piece" << "fresh ginger" << 7 << 2 << "3-1/2 x 3/4-inch pieces fresh ginger"
            << "3-1/2 x 3/4-inch pieces fresh ginger" << false;
        // A whole size needs no times sign; a number the name owns is no size.
        QTest::newRow("a count before a whole size")
            << "2" << "8-ounce packages cream cheese" << 2 << 1 << "4 (8-ounce) packages cream cheese"
            << "4 (8-ounce) packages cream cheese" << false;
        QTest::newRow("a number the name owns")
            << "3" << "100 Grand bars" << 2 << 1 << "6 100 Grand bars" << "6 100 Grand bars" << false;
        // A decimal comma stays where the unit reads it as the decimal.
        QTest::newRow("a decimal comma before kilograms")
            << "1,25 kg" << "farine" << 3 << 2 << "1,875 kilograms farine" << "1,875 kilograms farine" << false;
        QTest::newRow("a lone mark the kilograms decide")
            << "1,250 kg" << "farine" << 2 << 1 << "2,5 kilograms farine" << "2,5 kilograms farine" << false;
        // A second measure typed in Amount scales with the first, fluid ounces kept.
        QTest::newRow("a second measure")
            << "100g/3\u00BDoz" << "butter" << 3 << 2 << "150 g / 5-1/4 ounces butter" << "150 g / 5-1/4 ounces butter"
            << false;
        QTest::newRow("a second measure in fluid ounces")
            << "300ml/11fl oz" << "milk" << 3 << 2 << "450 ml / 16-1/2 fluid ounces milk"
            << "450 ml / 16-1/2 fluid ounces milk" << false;
        // Words alone are written before the name, and read back so.
        QTest::newRow("to taste") << "to taste" << "salt" << 1 << 1 << "to taste salt" << "to taste salt" << false;
        QTest::newRow("to taste, doubled") << "to taste" << "salt" << 2 << 1 << "to taste salt" << "to taste salt" << false;
        QTest::newRow("a lone mark the grams decide")
            << "1.000 g" << "Mehl" << 2 << 1 << "2000 grams Mehl" << "2000 grams Mehl" << false;
    }
    void writtenReadsBackAsTheRow()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, copied);
        QFETCH(QString, listed);
        fractionClass scale;
        scale.set(num, den);
        QFETCH(bool, nameKnown);
        // A name Confirm Additions would not add (it begins with a size) that the cook's
        // dictionary holds already, from a book of before.
        if (nameKnown && globals::theIngredients->contains(ingredient) < 0)
            globals::theIngredients->add(ingredient);
        recipeClass typed;
        typed.setTitle(QStringLiteral("Typed"));
        const std::shared_ptr<ingredientClass> line = typedLine(typed, amount, ingredient);
        QVERIFY(line);
        QCOMPARE(copiedLine(typed, scale), copied);
        QCOMPARE(listedLine(typed, scale), listed);
        for (const QString &written : {copied, listed}) {
            recipeClass back;
            const std::shared_ptr<ingredientClass> read = pastedBack(back, written);
            QVERIFY2(read, qPrintable(written));
            // A name the dictionary holds whole keeps its size in it when typed; pasted
            // back, the size is the amount's and the slices the unit: the same quantity.
            const QString got = quantityOf(*read, fractionClass{1, 1, true});
            const QString meant = quantityOf(*line, scale);
            if (nameKnown) {
                QCOMPARE(got.section(QLatin1Char('|'), 0, 0), meant.section(QLatin1Char('|'), 0, 0));
            } else if (meant.startsWith(QLatin1Char('|'))) {
                // Words alone, no number ("to taste"): the same name, the words kept
                // before it or after it as its preparation.
                QCOMPARE(got.section(QLatin1Char('|'), 2, 2), meant.section(QLatin1Char('|'), 2, 2));
                const QString words = read->getQty() + QLatin1Char(' ') + TypedRows::unitOf(*read, QStringLiteral("1"))
                    + QLatin1Char(' ') + TypedRows::prepOf(*read);
                QCOMPARE(words.simplified(),
                         (line->getQty() + QLatin1Char(' ') + TypedRows::unitOf(*line, QStringLiteral("1"))).simplified());
            } else {
                QCOMPARE(got, meant);
            }
        }
    }
};

QTEST_MAIN(tst_typedasimported)
#include "tst_typedasimported.moc"
