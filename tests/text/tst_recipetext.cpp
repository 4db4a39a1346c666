#include "AppTestMain.h"
#include "FreshGlobals.h"
#include "TestSupport.h"
#include "TextTestBook.h"

#include "RecordingSurface.h"

#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "platform/WindowRegistry.h"
#include "text/RecipeText.h"
#include "text/ShoppingListText.h"
#include "text/SpeechConversions.h"
#include "text/PhraseReader.h"
#include "windows/display/RecipePage.h"
#include "windows/display/viewWindow.h"
#include "windows/shopping/ShoppingListProduction.h"

#include <QComboBox>
#include <QFile>

// The recipes and their ingredient lists as text, plain and for speech, unscaled and as
// an open viewer scales them, checked against whole texts kept beside the tests
// (tests/fixtures/text).
class tst_recipetext : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowRegistry> registry;

    static QString golden(const QString &name)
    {
        QFile file(fixturePath(QStringLiteral("text/") + name));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing golden text %1>").arg(name);
        return QString::fromUtf8(file.readAll());
    }

    // A viewer of the book's recipe, scaled as the user scales it with its menu.
    static viewWindow *viewer(const QString &title, const QString &scaleRow)
    {
        viewWindow *v = viewWindow::showRecipe(title, globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(title)));
        const int row = v->scalePopup()->findText(scaleRow);
        v->scalePopup()->setCurrentIndex(row);
        v->scalePopup_Change();
        return v;
    }

    static QString text(bool ingredients, const QStringList &titles, bool forSpeech)
    {
        return ingredients ? RecipeText::convertIngredientsToString(titles, forSpeech)
                           : RecipeText::convertRecipesToString(titles, forSpeech);
    }

private slots:
    void init()
    {
        registry = std::make_unique<WindowRegistry>();
        freshProgramGlobals();
        textbook::addToBook();
    }
    void cleanup()
    {
        for (QWidget *w : registry->openWindows())
            delete w;
        registry.reset();
        globals::resetToStartValues();
    }

    void goldenTexts_data()
    {
        QTest::addColumn<bool>("ingredients");
        QTest::addColumn<bool>("forSpeech");
        QTest::addColumn<bool>("doubled");
        QTest::addColumn<QString>("file");
        QTest::newRow("recipes") << false << false << false << "recipes-plain.txt";
        QTest::newRow("recipes spoken") << false << true << false << "recipes-speech.txt";
        QTest::newRow("recipes doubled") << false << false << true << "recipes-plain-doubled.txt";
        QTest::newRow("recipes doubled spoken") << false << true << true << "recipes-speech-doubled.txt";
        QTest::newRow("ingredients") << true << false << false << "ingredients-plain.txt";
        QTest::newRow("ingredients spoken") << true << true << false << "ingredients-speech.txt";
        QTest::newRow("ingredients doubled") << true << false << true << "ingredients-plain-doubled.txt";
        QTest::newRow("ingredients doubled spoken") << true << true << true << "ingredients-speech-doubled.txt";
    }
    void goldenTexts()
    {
        QFETCH(bool, ingredients);
        QFETCH(bool, forSpeech);
        QFETCH(bool, doubled);
        QFETCH(QString, file);
        if (doubled) {
            viewer(QStringLiteral("Pancakes"), QStringLiteral("Double the Recipe"));
            viewer(QStringLiteral("Maple Syrup"), QStringLiteral("Double the Recipe"));
        }
        const QString actual = text(ingredients, {QStringLiteral("Pancakes"), QStringLiteral("Maple Syrup")}, forSpeech);
        // Line by line, so a failure names the first line that differs.
        QCOMPARE(actual.split(RecipeText::EOL), golden(file).split(RecipeText::EOL));
    }

    // Scaled to a number of servings: 6 servings of 4 is 3/2.
    void scaledToServings()
    {
        globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(QStringLiteral("Pancakes")))->itsServes =
            QStringLiteral("4");
        viewer(QStringLiteral("Pancakes"), QStringLiteral("6 Servings"));
        const QStringList lines = RecipeText::convertRecipesToString({QStringLiteral("pancakes")}, false).split('\n');
        QVERIFY2(lines.contains(QStringLiteral("Serves: 6 (scaled from 4)")), qPrintable(lines.join('|')));
        QVERIFY(lines.contains(QStringLiteral("              3 cups flour")));
        QVERIFY(lines.contains(QStringLiteral("        3/4 teaspoon sugar")));
        QVERIFY(lines.contains(QStringLiteral("     3 to 4-1/2 cups milk")));
    }

    // The amount an output shows for the "flour" line of a drawn page: the texts drawn
    // left of the name on its baseline.
    static QString pageAmount(const QString &title, const fractionClass &scale, bool toPrinter,
                              const QString &name = QStringLiteral("flour"))
    {
        RecordingSurface g(QSizeF(600, 800), toPrinter);
        RecipePage::PrintPage(g, 600, 800, title, 12, toPrinter, 0, scale.numerator, scale.denominator, !toPrinter);
        return amountBeside(g, title == QLatin1String("Stew") ? name : QStringLiteral("Pie Crust (recipe)"));
    }
    static QString amountBeside(const RecordingSurface &g, const QString &name)
    {
        const DrawCall *nameCall = g.findText(name);
        if (!nameCall)
            return QStringLiteral("<no %1 drawn>").arg(name);
        QStringList amount;
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text))
            if (c.rect.y() == nameCall->rect.y() && c.rect.x() < nameCall->rect.x())
                amount << c.text;
        return amount.join(' ');
    }
    static QString lineWith(const QString &text, const QString &name)
    {
        for (const QString &line : text.split(RecipeText::EOL))
            if (line.contains(name))
                return line.simplified();
        return QStringLiteral("<no %1 line>").arg(name);
    }

    // A recipe "Stew" of one line, in the book and, for a scale row, in a viewer scaled by
    // it ("2 Servings of 6": the stew serves 6 and is scaled to 2; else it serves 4). The
    // scale the viewer took; one where no row is given.
    static fractionClass scaledStew(const QString &qty, const QString &unit, const QString &name, QString scaleRow)
    {
        if (globals::theIngredients->contains(name) < 0)
            globals::theIngredients->add(name);
        const QString serves = scaleRow.contains(QLatin1String(" of ")) ? scaleRow.section(QLatin1String(" of "), 1)
                                                                        : QStringLiteral("4");
        scaleRow = scaleRow.section(QLatin1String(" of "), 0, 0);
        auto stew = std::make_shared<recipeClass>();
        stew->set(QStringLiteral("Stew"), QString(), QString(), QString(), QString(), QString(), serves,
                  QString(), QString(), QStringLiteral("Simmer."), 0);
        stew->addIngredient(globals::theIngredients->contains(name), qty,
                            unit.isEmpty() ? -1 : globals::theMeasurements->contains(unit), -1);
        globals::theRecipes->addRecipe(stew);
        if (scaleRow.isEmpty())
            return fractionClass{1, 1, true};
        return viewer(QStringLiteral("Stew"), scaleRow)->viewScale();
    }
    // The stew's line in every output: the page on screen and on paper, the recipe and
    // its ingredients as text and for speech (Speak Recipe and Speak Ingredients read it
    // alike), and the shopping list.
    static void compareEveryOutput(const fractionClass &scale, const QString &name, const QString &shown,
                                   const QString &spoken, const QString &listed)
    {
        const QStringList stewOnly{QStringLiteral("Stew")};
        const QString named = QLatin1Char(' ') + name;
        QCOMPARE(pageAmount(QStringLiteral("Stew"), scale, false, name), shown);
        QCOMPARE(pageAmount(QStringLiteral("Stew"), scale, true, name), shown);
        QCOMPARE(lineWith(RecipeText::convertRecipesToString(stewOnly, false), named), shown + named);
        QCOMPARE(lineWith(RecipeText::convertIngredientsToString(stewOnly, false), named), shown + named);
        QCOMPARE(lineWith(RecipeText::convertRecipesToString(stewOnly, true), named), spoken + named + '.');
        QCOMPARE(lineWith(RecipeText::convertIngredientsToString(stewOnly, true), named), spoken + named + '.');
        ShoppingListProduction::ProduceShoppingList({ShoppingListProduction::ChosenRecipe{QStringLiteral("Stew")}});
        QCOMPARE(globals::shoppingListIngredients.size(), size_t(1));
        QCOMPARE(ShoppingListText::lineAmount(*globals::shoppingListIngredients.front()), listed);
    }

    // Amounts with words, sizes and ranges, as typed and as a viewer scales them, through
    // every output: the page on screen and on paper, the recipe's text and its ingredient
    // list, both for speech, and the shopping list. Only the amount's number (and a
    // range's far end) is scaled, its words and sizes stay as typed, and the number
    // gives the unit its form. Lines are compared with their runs of blanks made one.
    void scaledAmountsInEveryOutput_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("unit");     // "" for none
        QTest::addColumn<QString>("scaleRow"); // the viewer's scale menu; "" for no viewer
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");   // the amount and unit in words
        QTest::addColumn<QString>("listed");   // on the shopping list, where not as shown

        QTest::newRow("about, mixed number")
            << "about 1-1/2" << "cup" << "" << "about 1-1/2 cups" << "about 1 and one half cups" << "";
        QTest::newRow("about, mixed number, doubled")
            << "about 1-1/2" << "cup" << "Double the Recipe" << "about 3 cups" << "about 3 cups" << "";
        QTest::newRow("scant half, doubled") << "scant 1/2" << "cup" << "Double the Recipe" << "scant 1 cup"
                                             << "scant 1 cup" << "";
        QTest::newRow("about, range, doubled")
            << "about 2 to 3" << "cup" << "Double the Recipe" << "about 4 to 6 cups" << "about 4 to 6 cups" << "";
        QTest::newRow("to in words") << "2 cans (to drain)" << "" << "" << "2 cans (to drain)" << "2 cans (to drain)" << "";
        QTest::newRow("to in words, doubled")
            << "2 cans (to drain)" << "" << "Double the Recipe" << "4 cans (to drain)" << "4 cans (to drain)" << "";
        QTest::newRow("to taste after a number, doubled")
            << "2 to taste" << "" << "Double the Recipe" << "4 to taste" << "4 to taste" << "";
        QTest::newRow("to at the end, doubled") << "2 to" << "cup" << "Double the Recipe" << "4 to cups"
                                                << "4 to cups" << "";
        // A point before three digits of grams is a thousand: the list's unit is plural too,
        // and the list, which writes what it sums, writes the thousand in digits that read
        // one way.
        QTest::newRow("thousand with a point, grams")
            << "1.000" << "gram" << "" << "1.000 grams" << "1000 grams" << "1000 grams";
        QTest::newRow("size") << "1 (28 oz)" << "can" << "" << "1 (28 oz) can" << "1 (28 oz) can" << "";
        QTest::newRow("size, quadrupled")
            << "1 (28 oz)" << "can" << "Quadruple the Recipe" << "4 (28 oz) cans" << "4 (28 oz) cans" << "";
        QTest::newRow("size with a mixed number, doubled")
            << "1 (14 1/2 oz)" << "can" << "Double the Recipe" << "2 (14 1/2 oz) cans" << "2 (14 1/2 oz) cans" << "";
        QTest::newRow("size joined by a dash, doubled")
            << "1 (28-oz)" << "can" << "Double the Recipe" << "2 (28-oz) cans" << "2 (28-oz) cans" << "";
        QTest::newRow("size without a count, doubled")
            << "1-inch piece" << "" << "Double the Recipe" << "1-inch piece" << "1-inch piece" << "";
        QTest::newRow("mixed range to 3 servings of 4")
            << "1 1/2 to 2" << "cup" << "3 Servings" << "1-1/8 to 1-1/2 cups" << "1 and 1 eighth to 1 and one half cups" << "";
        QTest::newRow("range halved")
            << "2 to 3" << "clove" << "Half the Recipe" << "1 to 1-1/2 cloves" << "1 to 1 and one half cloves" << "";
        QTest::newRow("words alone, doubled") << "a pinch" << "" << "Double the Recipe" << "a pinch" << "a pinch" << "";
        // Ranges and mixed numbers however typed: every number scaled, read out as a
        // number ("1 1/2" is "1 and one half", "2 - 3" is "2 to 3"); never summed.
        QTest::newRow("range with blanks") << "2 - 3" << "clove" << "" << "2 - 3 cloves" << "2 to 3 cloves" << "";
        QTest::newRow("range with blanks, doubled")
            << "2 - 3" << "clove" << "Double the Recipe" << "4 to 6 cloves" << "4 to 6 cloves" << "";
        QTest::newRow("range with an en dash, halved")
            << "2–3" << "clove" << "Half the Recipe" << "1 to 1-1/2 cloves" << "1 to 1 and one half cloves" << "";
        QTest::newRow("range with or, doubled")
            << "1 or 2" << "clove" << "Double the Recipe" << "2 or 4 cloves" << "2 or 4 cloves" << "";
        QTest::newRow("mixed with a blank") << "1 1/2" << "cup" << "" << "1 1/2 cups" << "1 and one half cups"
                                            << "1-1/2 cups";
        QTest::newRow("mixed with and") << "1 and 1/2" << "cup" << "" << "1 and 1/2 cups" << "1 and one half cups"
                                        << "1-1/2 cups";
        QTest::newRow("mixed with and, doubled")
            << "1 and 1/2" << "cup" << "Double the Recipe" << "3 cups" << "3 cups" << "";
        QTest::newRow("mixed to a third")
            << "1-1/2" << "cup" << "2 Servings of 6" << "1/2 cup" << "one half cup" << "";
        // Decimals to at most three places, with the mark they were typed with; the list
        // writes them as the page does, and speech reads the number computed. A comma
        // before three places reads as the decimal before kilograms ("1,125 kilograms"),
        // so the cook's comma stays there; before grams it would read as thousands.
        QTest::newRow("decimal to a third")
            << "0.5" << "cup" << "2 Servings of 6" << "0.167 cup" << "0.167 cup" << "";
        QTest::newRow("decimal comma to a third")
            << "1,5" << "cup" << "2 Servings of 6" << "0,5 cup" << "0.5 cup" << "";
        QTest::newRow("comma decimal of three places, three halves")
            << "0,750" << "kilogram" << "3 Servings of 2" << "1,125 kilograms" << "1.125 kilograms" << "";
        QTest::newRow("comma decimal of three places, five halves")
            << "0,750" << "kilogram" << "5 Servings of 2" << "1,875 kilograms" << "1.875 kilograms" << "";
        QTest::newRow("comma decimal of three places, seven halves")
            << "0,750" << "kilogram" << "7 Servings of 2" << "2,625 kilograms" << "2.625 kilograms" << "";
        QTest::newRow("decimal of three places, doubled")
            << "0.333" << "cup" << "Double the Recipe" << "0.666 cup" << "0.666 cup" << "";
        QTest::newRow("a point ends the number, doubled")
            << "2." << "cup" << "Double the Recipe" << "4 cups" << "4 cups" << "";
        // Fractions exactly, however fine.
        QTest::newRow("a sixteenth at five servings of two")
            << "1/16" << "teaspoon" << "5 Servings of 2" << "5/32 teaspoon" << "5 thirty-seconds teaspoon" << "";
        QTest::newRow("a thirty-second halved")
            << "1/32" << "teaspoon" << "Half the Recipe" << "1/64 teaspoon" << "1 sixty-fourth teaspoon" << "";
        // A count of a size: the count scaled, the size kept.
        QTest::newRow("count x size, doubled")
            << "2 x 400 g" << "can" << "Double the Recipe" << "4 x 400 g cans" << "4 x 400 g cans" << "";
        // A second measure the cook typed in brackets scales with the first.
        QTest::newRow("bracketed second measure, three halves")
            << "Scant 2/3 cup (60g)" << "" << "3 Servings of 2" << "Scant 1 cup (90 g)" << "Scant 1 cup or 90 g" << "";
        QTest::newRow("bracketed second measure, halved")
            << "1 cup (240 ml)" << "" << "Half the Recipe" << "1/2 cup (120 ml)" << "one half cup or 120 ml" << "";
        // Numbers no cook measures out, or that run on into letters: as written.
        QTest::newRow("a negative number, doubled")
            << "-1" << "cup" << "Double the Recipe" << "-1 cup (not scaled)" << "-1 cup (not scaled)" << "";
        QTest::newRow("over nothing, doubled")
            << "1/0" << "cup" << "Double the Recipe" << "1/0 cup (not scaled)" << "1/0 cup (not scaled)" << "";
        QTest::newRow("nothing over nothing") << "0/0" << "cup" << "" << "0/0 cup" << "0/0 cup" << "";
        QTest::newRow("an exponent, halved")
            << "1e3" << "gram" << "Half the Recipe" << "1e3 gram (not scaled)" << "1e3 gram (not scaled)" << "";
        QTest::newRow("decimal comma, doubled") << "1,5" << "cup" << "Double the Recipe" << "3 cups" << "3 cups" << "";
        // A range from 0 stays as typed at every scale, and speech and the unit's form
        // take what is shown.
        QTest::newRow("range from zero, doubled")
            << "0 to 1" << "cup" << "Double the Recipe" << "0 to 1 cup" << "0 to 1 cup" << "";
        QTest::newRow("range from zero with a dash, doubled")
            << "0-2" << "teaspoon" << "Double the Recipe" << "0 to 2 teaspoons" << "0 to 2 teaspoons" << "";
        QTest::newRow("range from zero to a half, quadrupled")
            << "0 to 1/2" << "cup" << "Quadruple the Recipe" << "0 to 1/2 cup" << "0 to one half cup" << "";
        // Numbers no rule can place: as written at every scale, and read as written.
        QTest::newRow("two quantities, doubled")
            << "1 1 1/2" << "cup" << "Double the Recipe" << "1 1 1/2 cup (not scaled)" << "1 1 1/2 cup (not scaled)"
            << "";
        // A sum a cook can measure is written as the page writes it.
        QTest::newRow("an eighth at three servings of two")
            << "1/8" << "teaspoon" << "3 Servings of 2" << "3/16 teaspoon" << "3 sixteenths teaspoon" << "";
        // A decimal is read exactly and only the result rounded: unscaled, every output
        // says what the page says.
        QTest::newRow("a sixteenth as a decimal")
            << "0.0625" << "teaspoon" << "" << "0.0625 teaspoon" << "0.0625 teaspoon" << "";
        QTest::newRow("a sixteenth as a decimal, doubled")
            << "0.0625" << "teaspoon" << "Double the Recipe" << "0.125 teaspoon" << "0.125 teaspoon" << "";
        QTest::newRow("a sixteenth as a decimal, halved")
            << "0.0625" << "teaspoon" << "Half the Recipe" << "0.0313 teaspoon" << "0.0313 teaspoon" << "";
        // A fraction with blanks round its bar is scaled, spoken and bought as one.
        QTest::newRow("a bar between blanks")
            << "1 / 2" << "cup" << "" << "1 / 2 cup" << "one half cup" << "1/2 cup";
        QTest::newRow("a quarter with a bar between blanks")
            << "1 / 4" << "cup" << "" << "1 / 4 cup" << "one quarter cup" << "1/4 cup";
        QTest::newRow("a thirty-second") << "1/32" << "teaspoon" << "" << "1/32 teaspoon" << "1 thirty-second teaspoon"
                                         << "";
        // A range and a sum: each number read where the page shows it, none in another's place.
        QTest::newRow("a range and a sum") << "2-3 + 1" << "" << "" << "2-3 + 1" << "2 to 3 plus 1" << "";
        QTest::newRow("a range and a sum, doubled")
            << "2-3 + 1" << "" << "Double the Recipe" << "4 to 6 + 2" << "4 to 6 plus 2" << "";
        QTest::newRow("a bar between blanks, quadrupled")
            << "1 / 2" << "cup" << "Quadruple the Recipe" << "2 cups" << "2 cups" << "";
        // A mixed number joined by a no-break space takes the plural as one joined by a blank.
        QTest::newRow("mixed with a no-break space, halved")
            << "1\u00A01/2" << "cup" << "Half the Recipe" << "3/4 cup" << "three quarters cup" << "";
        QTest::newRow("mixed with a thin space and a fraction character, doubled")
            << "1\u2009\u00BD" << "cup" << "Double the Recipe" << "3 cups" << "3 cups" << "";
        // Thousands: grouped by a no-break space they are a number; by a plain blank the
        // amount is kept as written, never a range.
        QTest::newRow("thousands with a no-break space, halved")
            << "1\u00A0200" << "gram" << "Half the Recipe" << "600 grams" << "600 grams" << "";
        // A thousand parted by a plain blank is one number too, and written back so.
        QTest::newRow("thousands with a plain blank, doubled")
            << "12 345" << "gram" << "Double the Recipe" << "24 690 grams" << "24690 grams" << "";
        QTest::newRow("a million with blanks")
            << "1 000 000" << "gram" << "" << "1 000 000 grams" << "1000000 grams" << "";
        QTest::newRow("a million with blanks, halved")
            << "1 000 000" << "gram" << "Half the Recipe" << "500 000 grams" << "500000 grams" << "";
        QTest::newRow("a count of packages of a size, doubled")
            << "4 x 125" << "gram" << "Double the Recipe" << "8 x 125 grams" << "8 x 125 grams" << "";
        // Two amounts to choose from: each scaled, read "or", the unit plural for either.
        QTest::newRow("two weights to choose from")
            << "250 / 500" << "gram" << "" << "250 / 500 grams" << "250 or 500 grams" << "";
        QTest::newRow("two weights to choose from, doubled")
            << "250 / 500" << "gram" << "Double the Recipe" << "500 or 1000 grams" << "500 or 1000 grams" << "";
        QTest::newRow("two counts to choose from, halved")
            << "4 / 6" << "" << "Half the Recipe" << "2 or 3" << "2 or 3" << "";
        QTest::newRow("a fraction with blanks stays one")
            << "1 / 3" << "cup" << "Double the Recipe" << "2/3 cup" << "two thirds cup" << "";
        // Each term of a sum and each of two measures scaled; the unit after the last
        // term takes its form.
        QTest::newRow("two measures")
            << "5 ml / 1" << "teaspoon" << "" << "5 ml / 1 teaspoon" << "5 ml or 1 teaspoon" << "";
        QTest::newRow("two measures, doubled")
            << "5 ml / 1" << "teaspoon" << "Double the Recipe" << "10 ml / 2 teaspoons" << "10 ml or 2 teaspoons"
            << "";
        QTest::newRow("a sum after the first unit, halved")
            << "1-1/2 cups plus 3" << "tablespoon" << "Half the Recipe" << "3/4 cup plus 1-1/2 tablespoons"
            << "three quarters cup plus 1 and one half tablespoons" << "";
        QTest::newRow("a unit's word in the amount, doubled")
            << "1 cup (240 ml)" << "" << "Double the Recipe" << "2 cups (480 ml)" << "2 cups or 480 ml" << "";
        QTest::newRow("a sum of fractions, doubled")
            << "2/3 + 1/4" << "cup" << "Double the Recipe" << "1-1/3 + 1/2 cup" << "1 and one third plus one half cup"
            << "";
        QTest::newRow("a sum run into its sign, halved")
            << "50 +150" << "gram" << "Half the Recipe" << "25 +75 grams" << "25 plus 75 grams" << "";
        // An amount the rule cannot place is shown as written, and a scaled recipe says so
        // everywhere (above); unscaled there is nothing to say.
        QTest::newRow("numbers that cannot be placed") << "1 1 1/2" << "cup" << "" << "1 1 1/2 cup" << "1 1 1/2 cup"
                                                       << "";
        QTest::newRow("a name between terms, doubled")
            << "2 eggs + 3" << "" << "Double the Recipe" << "2 eggs + 3 (not scaled)" << "2 eggs + 3 (not scaled)"
            << "";
        QTest::newRow("words alone are no unscaled number, doubled")
            << "a pinch" << "" << "Double the Recipe" << "a pinch" << "a pinch" << "";
        // A size counted by "a" is one.
        QTest::newRow("a size counted by a") << "a 2 lb" << "bag" << "" << "a 2 lb bag" << "a 2 lb bag" << "";
        // A count of cans stored with the size's unit before them: a count of that size.
        QTest::newRow("cans stored after their size, two servings of four")
            << "2 400 g" << "can" << "2 Servings" << "1 x 400 g can" << "1 x 400 g can" << "";
        QTest::newRow("cans stored after their size, doubled")
            << "2 400 g" << "can" << "Double the Recipe" << "4 x 400 g cans" << "4 x 400 g cans" << "";
        // Two choices, written so they read back as two; the unit as the larger asks.
        QTest::newRow("a choice over one, halved")
            << "3 / 2" << "cup" << "Half the Recipe" << "1-1/2 or 1 cups" << "1 and one half or 1 cups" << "";
        QTest::newRow("two choices that halve into halves")
            << "2 / 4" << "cup" << "Half the Recipe" << "1 or 2 cups" << "1 or 2 cups" << "";
        QTest::newRow("a second measure after a bar, doubled")
            << "1 cup/240" << "milliliter" << "Double the Recipe" << "2 cups/480 milliliters"
            << "2 cups or 480 milliliters" << "";
        // Nothing is one output everywhere; a number over nothing is none.
        QTest::newRow("nothing over one, doubled")
            << "0 / 1" << "cup" << "Double the Recipe" << "0 / 1 cup" << "0 / 1 cup" << "";
        QTest::newRow("one over nothing, doubled")
            << "1 / 0" << "" << "Double the Recipe" << "1 / 0 (not scaled)" << "1 / 0 (not scaled)" << "";
        // A thousand with a decimal part.
        QTest::newRow("a thousand and a half, doubled")
            << "1 000,5" << "gram" << "Double the Recipe" << "2 001 grams" << "2001 grams" << "";
    }
    // Every output writes an amount so that it reads back through the amount rule as
    // the quantity the cook meant, at every scale: the page on screen and on paper, the
    // recipe's text, the shopping list, and speech says those numbers. An amount the rule
    // cannot read one way is shown as typed and said to be unscaled wherever it is scaled.
    // `numbers`: the quantity's numbers as typed, ";" between them (a count of a size:
    // the count); empty where the amount is shown as written.
    void everyOutputReadsBack_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("scaleRow");
        const QList<QStringList> rows{
            // A count and the size of its pieces or packages, settled by a word of the
            // unit or the name, however it was stored.
            {"3 150", "gram", "chicken breasts", "3"},
            {"4 125", "gram", "mozzarella balls", "4"},
            {"4 200", "gram", "salmon fillets", "4"},
            {"2 x 400 g", "can", "chickpeas", "2"},
            {"2 400 g", "can", "chickpeas", "2"},
            {"2 400g", "can", "chickpeas", "2"},
            {"4 125 g", "ball", "mozzarella", "4"},
            // A thousand is never a count of nothing.
            {"1 x 000", "gram", "bag cornmeal", "1000"},
            {"1 000", "gram", "cornmeal", "1000"},
            {"2 000", "gram", "tubs yogurt", "2000"},
            {"1 000 g", "bag", "cornmeal", "1000"},
            {"1 000,5", "gram", "butter", "1000.5"},
            {"1 000.5", "gram", "butter", "1000.5"},
            {"12 345,5", "gram", "flour", "12345.5"},
            {"12 345", "gram", "sugar", "12345"},
            {"2 400", "gram", "flour", "2400"},
            {"1 000 000", "gram", "rice", "1000000"},
            // Two amounts to choose from, with or without blanks round the bar.
            {"250/500", "gram", "beef", "250;500"},
            {"10/12", "", "cherry tomatoes", "10;12"},
            {"200/250", "gram", "di Fontina", "200;250"},
            {"2 / 4", "cup", "milk", "2;4"},
            {"1-1/2 / 2", "cup", "milk", "1-1/2;2"},
            {"10 / 12", "cup", "milk", "10;12"},
            // Three numbers between bars alike read two ways: shown as written.
            {"1 / 3 / 4", "", "eggs", ""},
            {"3 / 2", "cup", "milk", "3;2"},
            // Two measures.
            {"1 cup/240", "milliliter", "milk", "1;240"},
            {"1 cup / 240", "milliliter", "milk", "1;240"},
            // Mixed numbers joined by "and" in other languages.
            {"1 e 1/2", "cup", "sugar", "1-1/2"},
            {"1 i 1/2", "", "salt", "1-1/2"},
            {"2 und 1/4", "cup", "flour", "2-1/4"},
            // Nothing, and numbers over nothing.
            {"0 / 1", "cup", "milk", "0"},
            {"1 / 0", "", "eggs", ""},
            {"0 / 0", "", "eggs", ""},
        };
        for (const QStringList &row : rows)
            for (const QString &scaleRow : {QString(), QStringLiteral("Double the Recipe"),
                                            QStringLiteral("Half the Recipe"), QStringLiteral("6 Servings")})
                QTest::addRow("%s %s, %s", qPrintable(row[0]), qPrintable(row[2]),
                              scaleRow.isEmpty() ? "unscaled" : qPrintable(scaleRow))
                    << row[0] << row[1] << row[2] << row[3] << scaleRow;
    }
    void everyOutputReadsBack()
    {
        QFETCH(QString, qty);
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QFETCH(QString, numbers);
        QFETCH(QString, scaleRow);
        auto &units = globals::theMeasurements;
        for (const char *forms : {"can cans", "gram grams", "ball balls", "bag bags", "milliliter milliliters"}) {
            const QStringList two = QString::fromLatin1(forms).split(' ');
            if (units->contains(two[0]) < 0)
                units->add(two[0], two[1]);
        }
        if (globals::theIngredients->contains(name) < 0)
            globals::theIngredients->add(name);
        auto stew = std::make_shared<recipeClass>();
        stew->set(QStringLiteral("Stew"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("2"),
                  QString(), QString(), QStringLiteral("Simmer."), 0);
        const qint64 unitRow = unit.isEmpty() ? -1 : units->contains(unit);
        stew->addIngredient(globals::theIngredients->contains(name), qty, unitRow, -1);
        globals::theRecipes->addRecipe(stew);
        fractionClass scale{1, 1, true};
        if (!scaleRow.isEmpty())
            scale = viewer(QStringLiteral("Stew"), scaleRow)->viewScale();
        QVERIFY(scaleRow.isEmpty() || !scale.isOne());
        const QStringList stewOnly{QStringLiteral("Stew")};
        ShoppingListProduction::ProduceShoppingList({ShoppingListProduction::ChosenRecipe{QStringLiteral("Stew")}});
        QCOMPARE(globals::shoppingListIngredients.size(), size_t(1));
        const QString named = QLatin1Char(' ') + name;
        const auto amountOf = [&named](const QString &line) { return line.left(line.lastIndexOf(named)); };
        const QMap<QString, QString> outputs{
            {QStringLiteral("page"), pageAmount(QStringLiteral("Stew"), scale, false, name)},
            {QStringLiteral("paper"), pageAmount(QStringLiteral("Stew"), scale, true, name)},
            {QStringLiteral("text"), amountOf(lineWith(RecipeText::convertRecipesToString(stewOnly, false), named))},
            {QStringLiteral("list"), ShoppingListText::lineAmount(*globals::shoppingListIngredients.front())},
        };
        const QString spoken = lineWith(RecipeText::convertIngredientsToString(stewOnly, true), named);
        const QString note = QLatin1Char(' ') + RecipeScaling::notScaledNote();
        const QStringList expected = numbers.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (auto output = outputs.cbegin(); output != outputs.cend(); ++output) {
            QString amount = output.value();
            const QString where = output.key() + QStringLiteral(": ") + amount;
            if (expected.isEmpty()) {
                // As typed, and said to be unscaled where a scale applies.
                QVERIFY2(amount.startsWith(qty), qPrintable(where));
                QCOMPARE(amount.endsWith(note), !scale.isOne());
                QVERIFY2(spoken.contains(qty), qPrintable(spoken));
                continue;
            }
            QVERIFY2(!amount.endsWith(note), qPrintable(where));
            if (unitRow >= 0) {
                const QString singular = QLatin1Char(' ') + units->getMeasure(unitRow, QStringLiteral("1"));
                const QString plural = QLatin1Char(' ') + units->getMeasure(unitRow, QStringLiteral("2"));
                QVERIFY2(amount.endsWith(singular) || amount.endsWith(plural), qPrintable(where));
                amount.chop(amount.endsWith(plural) ? plural.size() : singular.size());
            }
            const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(amount);
            QStringList read{parts.lowNumber};
            if (parts.isRange())
                read << parts.highNumber;
            for (const RecipeScaling::AmountTerm &term : parts.terms)
                read << term.number;
            QVERIFY2(parts.placed || parts.lowNumber == QLatin1String("0/1"), qPrintable(where));
            QCOMPARE(read.size(), expected.size());
            for (qsizetype i = 0; i < read.size(); ++i) {
                fractionClass meant;
                meant.setString(expected.at(i));
                meant.multiplyBy(scale);
                fractionClass back;
                back.setString(read.at(i));
                QVERIFY2(qFuzzyCompare(1.0 + back.getDecimal(), 1.0 + meant.getDecimal()), qPrintable(where));
                // Speech says the numbers the page shows.
                if (output.key() == QLatin1String("page") && meant.numerator != 0)
                    QVERIFY2(spoken.contains(
                                 SpeechConversions::convertQtyForSpeech(
                                     RecipeScaling::writtenValue(RecipeScaling::writtenForm(
                                         meant, RecipeScaling::amountParts(qty).blankThousands, 0)))
                                     .simplified()),
                             qPrintable(spoken));
            }
        }
    }

    // A number written with a point at its end ("2." cups) is read out as the number, and
    // an abbreviation's point ("approx. 2") goes on in the phrase: the amount is spoken in
    // one phrase with its unit, whether the recipe or its ingredients are spoken.
    void pointsInAnAmountAreNoFullStop_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a point ending the number") << "2." << "2 cups flour." << "2. cups flour";
        QTest::newRow("an abbreviation before the number")
            << "approx. 2" << "approx. 2 cups flour." << "approx. 2 cups flour";
    }
    void pointsInAnAmountAreNoFullStop()
    {
        QFETCH(QString, qty);
        QFETCH(QString, phrase);
        QFETCH(QString, shown);
        globals::theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        auto stew = std::make_shared<recipeClass>();
        stew->set(QStringLiteral("Stew"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("4"),
                  QString(), QString(), QStringLiteral("Simmer."), 0);
        stew->addIngredient(textbook::ingredient("flour"), qty,
                            globals::theMeasurements->contains(QStringLiteral("cup")), -1);
        globals::theRecipes->addRecipe(stew);
        const QStringList stewOnly{QStringLiteral("Stew")};
        for (const QString &text : {RecipeText::convertRecipesToString(stewOnly, true),
                                    RecipeText::convertIngredientsToString(stewOnly, true)}) {
            PhraseReader reader(text);
            QStringList phrases;
            while (!reader.isOver())
                phrases << reader.getNextPhrase().simplified();
            QVERIFY2(phrases.contains(phrase), qPrintable(phrases.join('|')));
        }
        // Shown as typed.
        QCOMPARE(lineWith(RecipeText::convertIngredientsToString(stewOnly, false), QStringLiteral(" flour")), shown);
    }

    void scaledAmountsInEveryOutput()
    {
        QFETCH(QString, qty);
        QFETCH(QString, unit);
        QFETCH(QString, scaleRow);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QFETCH(QString, listed);
        globals::theMeasurements->add(QStringLiteral("can"), QStringLiteral("cans"));
        globals::theMeasurements->add(QStringLiteral("clove"), QStringLiteral("cloves"));
        globals::theMeasurements->add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
        globals::theMeasurements->add(QStringLiteral("kilogram"), QStringLiteral("kilograms"));
        globals::theMeasurements->add(QStringLiteral("gram"), QStringLiteral("grams"));
        globals::theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        globals::theMeasurements->add(QStringLiteral("bag"), QStringLiteral("bags"));
        globals::theMeasurements->add(QStringLiteral("milliliter"), QStringLiteral("milliliters"));
        globals::theMeasurements->updateAlternate(globals::theMeasurements->contains(QStringLiteral("milliliter")),
                                                  QStringLiteral("ml"));
        const fractionClass scale = scaledStew(qty, unit, QStringLiteral("flour"), scaleRow);
        compareEveryOutput(scale, QStringLiteral("flour"), shown, spoken, listed.isEmpty() ? shown : listed);
    }

    // Thousands keep the blank the cook wrote them with in every output, wherever they
    // read back so with the words of the line: a plural after a count of one makes the
    // number a thousand ("1 800 grams chicken breasts"), while two or more of them, or a
    // package in the singular, would read as a count and a size ("2 400 grams chicken
    // breasts": two of 400 g) and are written whole. Thousands written without a blank,
    // or with a point, are written whole; speech says the number whole.
    void thousandsAsTheCookWroteThem_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("scaleRow");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");

        // What keeps its blank.
        QTest::newRow("pieces, three halves")
            << "1 200" << "gram" << "chicken breasts" << "3 Servings of 2" << "1 800 grams" << "1800 grams";
        QTest::newRow("no package, three halves")
            << "1 200" << "gram" << "flour" << "3 Servings of 2" << "1 800 grams" << "1800 grams";
        QTest::newRow("no package, doubled")
            << "1 200" << "gram" << "flour" << "Double the Recipe" << "2 400 grams" << "2400 grams";
        // What is written whole: it would read as a count and a size, or a package in the
        // singular after it looks like one of that size.
        QTest::newRow("a size of 000 in a bag, doubled")
            << "1 000" << "gram" << "bag cornmeal" << "Double the Recipe" << "2000 grams" << "2000 grams";
        QTest::newRow("a bag as the unit, doubled")
            << "1 000 g" << "bag" << "cornmeal" << "Double the Recipe" << "2000 g bag" << "2000 g bag";
        QTest::newRow("pieces, doubled")
            << "1 200" << "gram" << "chicken breasts" << "Double the Recipe" << "2400 grams" << "2400 grams";
        QTest::newRow("pieces, seven halves")
            << "1 200" << "gram" << "chicken breasts" << "7 Servings of 2" << "4200 grams" << "4200 grams";
        QTest::newRow("a bag, three halves")
            << "1 000" << "gram" << "bag cornmeal" << "3 Servings of 2" << "1500 grams" << "1500 grams";
        QTest::newRow("a bag as the unit, three halves")
            << "1 000 g" << "bag" << "cornmeal" << "3 Servings of 2" << "1500 g bag" << "1500 g bag";
        // What the cook wrote without a blank stays without one.
        QTest::newRow("no blank, three halves")
            << "1200" << "gram" << "chicken breasts" << "3 Servings of 2" << "1800 grams" << "1800 grams";
        QTest::newRow("a point, doubled")
            << "1.000" << "gram" << "Mehl" << "Double the Recipe" << "2000 grams" << "2000 grams";
        QTest::newRow("below a thousand, three halves")
            << "800" << "gram" << "chicken breasts" << "3 Servings of 2" << "1200 grams" << "1200 grams";
        QTest::newRow("below a thousand, halved")
            << "600" << "gram" << "chicken breasts" << "Half the Recipe" << "300 grams" << "300 grams";
    }
    void thousandsAsTheCookWroteThem()
    {
        QFETCH(QString, qty);
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QFETCH(QString, scaleRow);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        // The units the program ships.
        TempSupportFolders folders;
        QVERIFY(installShippedDictionaries(folders.preferences()));
        globals::theMeasurements = std::make_shared<measurementClass>();
        QVERIFY(globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        const fractionClass scale = scaledStew(qty, unit, name, scaleRow);
        compareEveryOutput(scale, name, shown, spoken, shown);
    }

    // The ingredient's name takes the form the count shown asks in every output, where the
    // dictionary holds both forms: "2 eggs" halved is "1 egg", "1 egg" doubled "2 eggs".
    void nameAgreesWithTheCountInEveryOutput_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("scaleRow");
        QTest::addColumn<QString>("shown"); // the amount and the name
        QTest::addColumn<QString>("spoken");
        QTest::newRow("two eggs halved") << "2" << "eggs" << "Half the Recipe" << "1 egg" << "1 egg";
        QTest::newRow("one egg doubled") << "1" << "egg" << "Double the Recipe" << "2 eggs" << "2 eggs";
        QTest::newRow("one egg unscaled") << "1" << "egg" << "" << "1 egg" << "1 egg";
        QTest::newRow("one egg halved") << "1" << "egg" << "Half the Recipe" << "1/2 egg" << "one half egg";
        QTest::newRow("a range halved") << "2 to 4" << "eggs" << "Half the Recipe" << "1 to 2 eggs" << "1 to 2 eggs";
    }
    void nameAgreesWithTheCountInEveryOutput()
    {
        QFETCH(QString, qty);
        QFETCH(QString, name);
        QFETCH(QString, scaleRow);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        globals::theIngredients->add(QStringLiteral("egg"));
        globals::theIngredients->add(QStringLiteral("eggs"));
        auto stew = std::make_shared<recipeClass>();
        stew->set(QStringLiteral("Stew"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("4"),
                  QString(), QString(), QStringLiteral("Simmer."), 0);
        stew->addIngredient(globals::theIngredients->find(name), qty, -1, -1);
        globals::theRecipes->addRecipe(stew);
        fractionClass scale{1, 1, true};
        if (!scaleRow.isEmpty())
            scale = viewer(QStringLiteral("Stew"), scaleRow)->viewScale();
        const QStringList stewOnly{QStringLiteral("Stew")};
        const QString amount = shown.section(QLatin1Char(' '), 0, -2);
        const QString shownName = shown.section(QLatin1Char(' '), -1);
        QCOMPARE(pageAmount(QStringLiteral("Stew"), scale, false, shownName), amount);
        QCOMPARE(pageAmount(QStringLiteral("Stew"), scale, true, shownName), amount);
        QCOMPARE(lineWith(RecipeText::convertRecipesToString(stewOnly, false), QStringLiteral(" egg")), shown);
        QCOMPARE(lineWith(RecipeText::convertIngredientsToString(stewOnly, false), QStringLiteral(" egg")), shown);
        QCOMPARE(lineWith(RecipeText::convertRecipesToString(stewOnly, true), QStringLiteral(" egg")), spoken + '.');

        ShoppingListProduction::ProduceShoppingList({ShoppingListProduction::ChosenRecipe{QStringLiteral("Stew")}});
        QCOMPARE(globals::shoppingListIngredients.size(), size_t(1));
        const ingredientClass &listed = *globals::shoppingListIngredients.front();
        QCOMPARE(ShoppingListText::lineAmount(listed) + QLatin1Char(' ') + ShoppingListText::lineName(listed), shown);
    }

    // Speak Recipe and Speak Ingredients are one reading of an amount: at every scale, an
    // unscaled recipe's included, the two say the same words for every amount above.
    void bothSpeechCommandsReadAnAmountAlike_data() { scaledAmountsInEveryOutput_data(); }
    void bothSpeechCommandsReadAnAmountAlike()
    {
        QFETCH(QString, qty);
        QFETCH(QString, unit);
        for (const char *measure : {"can", "clove", "teaspoon", "kilogram", "gram", "tablespoon", "bag", "milliliter", "cup"})
            globals::theMeasurements->add(QString::fromLatin1(measure), QString::fromLatin1(measure) + QLatin1Char('s'));
        auto stew = std::make_shared<recipeClass>();
        stew->set(QStringLiteral("Stew"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("4"),
                  QString(), QString(), QStringLiteral("Simmer."), 0);
        stew->addIngredient(textbook::ingredient("flour"), qty,
                            unit.isEmpty() ? -1 : globals::theMeasurements->contains(unit), -1);
        globals::theRecipes->addRecipe(stew);
        const QStringList stewOnly{QStringLiteral("Stew")};
        const QString flour = QStringLiteral(" flour");
        for (const QString &scaleRow : {QString(), QStringLiteral("Don't Scale"), QStringLiteral("Double the Recipe"),
                                        QStringLiteral("Half the Recipe")}) {
            if (!scaleRow.isEmpty())
                viewer(QStringLiteral("Stew"), scaleRow);
            const QString recipe = lineWith(RecipeText::convertRecipesToString(stewOnly, true), flour);
            QVERIFY2(!recipe.startsWith(QLatin1Char('<')), qPrintable(scaleRow + QLatin1String(": ") + recipe));
            QCOMPARE(recipe, lineWith(RecipeText::convertIngredientsToString(stewOnly, true), flour));
        }
    }

    // A recipe used as an ingredient shows its amount as stored at every scale, and none
    // where what is stored reads 1: on the page, on paper, in the text and in speech.
    void usedRecipeAmountInEveryOutput_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("scaleRow");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2") << "2" << "" << "2";
        QTest::newRow("2 halved") << "2" << "Half the Recipe" << "2";
        QTest::newRow("3 to 3 servings of 4") << "3" << "3 Servings" << "3";
        QTest::newRow("1 doubled") << "1" << "Double the Recipe" << "";
        QTest::newRow("empty doubled") << "" << "Double the Recipe" << "";
        // Numbers no cook measures out are shown as written, not read as 1 or 0.
        QTest::newRow("-1 doubled") << "-1" << "Double the Recipe" << "-1";
        QTest::newRow("1/0") << "1/0" << "" << "1/0";
    }
    void usedRecipeAmountInEveryOutput()
    {
        QFETCH(QString, qty);
        QFETCH(QString, scaleRow);
        QFETCH(QString, shown);
        auto pie = std::make_shared<recipeClass>();
        pie->set(QStringLiteral("Pie"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("4"),
                 QString(), QString(), QStringLiteral("Bake."), 0);
        pie->addRecipe(QStringLiteral("Pie Crust"), qty);
        globals::theRecipes->addRecipe(pie);
        fractionClass scale{1, 1, true};
        if (!scaleRow.isEmpty())
            scale = viewer(QStringLiteral("Pie"), scaleRow)->viewScale();
        const QStringList pieOnly{QStringLiteral("Pie")};
        const QString line = (shown + QStringLiteral(" Pie Crust (recipe)")).trimmed();

        QCOMPARE(pageAmount(QStringLiteral("Pie"), scale, false), shown);
        QCOMPARE(pageAmount(QStringLiteral("Pie"), scale, true), shown);
        QCOMPARE(lineWith(RecipeText::convertRecipesToString(pieOnly, false), QStringLiteral("Pie Crust")), line);
        QCOMPARE(lineWith(RecipeText::convertIngredientsToString(pieOnly, false), QStringLiteral("Pie Crust")), line);
        QCOMPARE(lineWith(RecipeText::convertRecipesToString(pieOnly, true), QStringLiteral("Pie Crust")), line + '.');
        QCOMPARE(lineWith(RecipeText::convertIngredientsToString(pieOnly, true), QStringLiteral("Pie Crust")),
                 line + '.');
        // In the plain text the used recipe's title begins where ingredient names do.
        const QString plain = RecipeText::convertRecipesToString(pieOnly, false);
        QVERIFY(plain.contains(QStringLiteral("\n") + QString(20 - shown.size(), ' ') + shown
                               + QStringLiteral(" Pie Crust (recipe)\n")));
    }

    void blocksAndSeparators_data()
    {
        QTest::addColumn<bool>("ingredients");
        QTest::newRow("recipes") << false;
        QTest::newRow("ingredients") << true;
    }
    void blocksAndSeparators()
    {
        QFETCH(bool, ingredients);
        const QString soup = QStringLiteral("Soup");
        const QString pancakes = text(ingredients, {QStringLiteral("Pancakes")}, false);
        const QString syrup = text(ingredients, {QStringLiteral("Maple Syrup")}, false);
        QVERIFY(pancakes.startsWith('\n'));
        QVERIFY(!pancakes.endsWith(QStringLiteral("\n\n")));

        QCOMPARE(text(ingredients, {}, false), QString());
        QCOMPARE(text(ingredients, {soup}, true), QString());
        // Two line ends after every recipe but the last, also for a title that names none.
        QCOMPARE(text(ingredients, {QStringLiteral("Pancakes"), QStringLiteral("Maple Syrup")}, false),
                 pancakes + "\n\n" + syrup);
        QCOMPARE(text(ingredients, {QStringLiteral("Pancakes"), soup, QStringLiteral("Maple Syrup")}, false),
                 pancakes + "\n\n\n\n" + syrup);
        QCOMPARE(text(ingredients, {soup, QStringLiteral("Maple Syrup")}, false), "\n\n" + syrup);
        QCOMPARE(text(ingredients, {QStringLiteral("Pancakes"), soup}, false), pancakes + "\n\n");
        // Titles match in any letter case; the text shows the recipe's own title.
        QCOMPARE(text(ingredients, {QStringLiteral("PANCAKES")}, false), pancakes);
    }

    // The viewer is found by its class and title: another window of that title in front
    // of it does not hide its scale.
    void viewerFoundByClassAndTitle()
    {
        viewer(QStringLiteral("Pancakes"), QStringLiteral("Double the Recipe"));
        QWidget other;
        registry->registerWindow(&other, WindowKind::Document, QStringLiteral("recipeIndexWindow"));
        WindowRegistry::setLogicalTitle(&other, QStringLiteral("Pancakes"));
        registry->bringToFront(&other);
        QCOMPARE(registry->findByTitle(QStringLiteral("Pancakes")), &other);

        const QString doubled = RecipeText::convertIngredientsToString({QStringLiteral("Pancakes")}, false);
        QVERIFY(doubled.contains(QStringLiteral("\n              4 cups flour\n")));
        other.hide();
    }

    // Reading a viewer's scale changes nothing: an earlier scaled recipe stays scaled
    // after a later unscaled one, and again on the next call.
    void viewerScaleOnlyRead()
    {
        viewWindow *v = viewer(QStringLiteral("Pancakes"), QStringLiteral("Half the Recipe"));
        const QStringList titles = {QStringLiteral("Pancakes"), QStringLiteral("Maple Syrup")};
        const QString first = RecipeText::convertRecipesToString(titles, false);
        QVERIFY(first.contains(QStringLiteral("Serves: 2-3 (scaled from 4-6)")));
        QVERIFY(first.contains(QStringLiteral("\n               1 cup maple syrup\n")));
        QCOMPARE(RecipeText::convertRecipesToString(titles, false), first);
        QCOMPARE(v->scaleByFraction.numerator, 1);
        QCOMPARE(v->scaleByFraction.denominator, 2);
    }

    // Recipe objects held apart from the book are written as they are.
    void fromRecipeObjects()
    {
        auto copy = textbook::pancakes();
        globals::theRecipes->deleteRecipe(QStringLiteral("Pancakes"));
        QCOMPARE(RecipeText::convertRecipesToString({QStringLiteral("Pancakes")}, false), QString());
        const QString text = RecipeText::convertRecipesToString({copy, textbook::mapleSyrup()}, false);
        QCOMPARE(text.split('\n'), golden(QStringLiteral("recipes-plain.txt")).split('\n'));
    }

    void fieldsOfBlanksAndMissingCourses()
    {
        auto r = std::make_shared<recipeClass>();
        r->set(QStringLiteral("Odd"), QStringLiteral("Soup"), QString(), QStringLiteral("Other"), QStringLiteral(" "),
               QString(), QString(), QString(), QString(), QString(), 0);
        r->addIngredient(-1, QStringLiteral("1"), -1, textbook::prep("beaten"));
        r->addIngredient(globals::theIngredients->contains(QStringLiteral("flour")), QStringLiteral("2"), 99, -1);
        globals::theRecipes->addRecipe(r);
        const QString expected = QStringLiteral("\nOdd\nSoup, Other\nCook time:  \n\n\nIngredients:\n"
                                                "                   1 , beaten\n"
                                                "                  2  flour\n");
        QCOMPARE(RecipeText::convertRecipesToString({QStringLiteral("Odd")}, false), expected);
    }
};

CV_APP_TEST_MAIN(tst_recipetext)
#include "tst_recipetext.moc"
