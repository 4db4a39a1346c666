// Amounts however a cook types them, in the program as it is assembled and started with
// the dictionaries it ships: typed key by key into the editor's amount field, then read
// back from the viewer at a third, twice and three times the recipe, from Copy
// Ingredients as Text, from the text the ingredients are spoken from, and from the
// shopping list made with the viewer in front. Every number of an amount is scaled
// (both ends of a range typed with blanks, a mixed number written with "and", a decimal
// with a comma, the count of "2 × 400 g", a thousand parted by blanks, two amounts to
// choose from, two measures and the terms of a sum), decimals are written to three places
// at most and read out as the number computed, a number no cook measures ("-1") stays as
// typed and says so when scaled, a range from 0 stays as typed and is read out and given its unit's form as
// shown, and the list writes an amount as the page writes it. A count and the size of
// its cans or pieces is a count of that size ("2 400 g cans": "2 x 400 g"), never a
// thousand; two amounts to choose from are written scaled with "or", never as a
// fraction; a mixed number joined by another language's "and" ("1 e 1/2") is one.

#include "FakeClipboardService.h"
#include "RecordingSurface.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "model/ingredientClass.h"
#include "text/RecipeText.h"
#include "text/ShoppingListText.h"
#include "windows/display/RecipePage.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace globals;

namespace {

// Each line as the cook types it: amount (with its unit), ingredient.
const QList<QPair<QString, QString>> kTyped = {{"2 - 3 cloves", "garlic"},
                                               {"1 and 1/2 cups", "flour"},
                                               {"0.5 cup", "milk"},
                                               {"1/8 teaspoon", "salt"},
                                               {"1,5 cups", "sugar"},
                                               {"0,375 kilograms", "beef stew meat"},
                                               {"1/32 teaspoon", "cinnamon"},
                                               {"2 × 400 g cans", "tomatoes"},
                                               {"-1 cup", "butter"},
                                               {"0 to 1 cup", "water"},
                                               {"1 000 000 grams", "rice"},
                                               {"250 / 500 grams", "honey"},
                                               {"10 / 12", "potatoes"},
                                               {"5 ml / 1 teaspoon", "yogurt"},
                                               {"2/3 + 1/4 cup", "oats"},
                                               {"1 1 1/2 cups", "lentils"},
                                               // A count of cans, the unit completed to "can".
                                               {"2 400 g cans", "chickpeas"},
                                               // A count of pieces, settled by the name.
                                               {"3 150 grams", "chicken breasts"},
                                               {"250/500 grams", "ground beef"},
                                               {"10/12", "shallots"},
                                               {"1 000,5 grams", "almonds"},
                                               {"1 e 1/2 xícara", "raisins"},
                                               {"3 / 2 cups", "chicken stock"},
                                               {"1 cup/240 milliliters", "olive oil"}};

} // namespace

class tst_amountsinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeClipboardService> clipboard;

    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }

    // The program started on an empty book with the dictionaries it ships, and the
    // recipe typed into a new editor key by key: it serves 3.
    void startAndTypeTheRecipe()
    {
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        QVERIFY(mainWindow());
        WindowRegistry::instance().bringToFront(mainWindow());
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesNewRecipe")),
                 CommandRouter::Route::Application);
        auto *editor = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
        QVERIFY(editor);
        editor->titleField()->selectAll();
        typeKeys(editor->titleField(), QStringLiteral("Garlic Bread"));
        typeKeys(editor->servesEntry(), QStringLiteral("3"));
        for (const auto &[amount, ingredient] : kTyped) {
            typeKeys(editor->amountEntry(), amount);
            typeKeys(editor->ingredientEntry(), ingredient);
            QCOMPARE(editor->amountEntry()->text(), amount);
            QCOMPARE(editor->ingredientEntry()->text(), ingredient);
            editor->addIngredientButton()->click(); // every word is in the shipped dictionaries
        }
        QCOMPARE(f->prompts->pendingAnswers(), 0);
        editor->doneButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const auto recipe = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Garlic Bread")));
        QVERIFY(recipe);
        QStringList stored;
        for (qint64 i = 0; i < recipe->getNumIngredients(); ++i)
            stored << recipe->getIngredient(i)->getQty();
        // The editor writes a mixed number as "1-1/2"; the rest stays as typed.
        QCOMPARE(stored,
                 (QStringList{"2 - 3", "1-1/2", "0.5", "1/8", "1,5", "0,375", "1/32", "2 × 400 g", "-1", "0 to 1",
                              "1 000 000", "250 / 500", "10 / 12", "5 ml / 1", "2/3 + 1/4", "1 1 1/2", "2 x 400 g",
                              "3 x 150", "250/500", "10/12", "1 000,5", "1-1/2", "3 / 2", "1 cup/240"}));
    }

    // The viewer of the recipe, opened from the main list, at the scale menu's row.
    static viewWindow *viewAt(const QString &scaleRow)
    {
        recipesWindow *main = mainWindow();
        WindowRegistry::instance().bringToFront(main);
        RecipeListBox *list = main->recipeListBox();
        list->clearSelectionOfRows();
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->rowTitle(row) == QLatin1String("Garlic Bread"))
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (CommandRouter::instance().dispatch(QStringLiteral("RecipesViewRecipe")) != CommandRouter::Route::Application)
            return nullptr;
        auto *viewer = qobject_cast<viewWindow *>(WindowRegistry::instance().frontWindow());
        if (!viewer)
            return nullptr;
        if (!scaleRow.isEmpty()) {
            viewer->scalePopup()->setCurrentIndex(viewer->scalePopup()->findText(scaleRow));
            viewer->scalePopup_Change();
        }
        return viewer;
    }

    // The amounts drawn on the viewer's page, left of each ingredient's name.
    static QStringList pageAmounts(const viewWindow *viewer)
    {
        RecordingSurface g(QSizeF(700, 900), false);
        RecipePage::PrintPage(g, 700, 900, QStringLiteral("Garlic Bread"), 12, false, 0,
                              viewer->viewScale().numerator, viewer->viewScale().denominator, true);
        QStringList amounts;
        for (const auto &[amount, ingredient] : kTyped) {
            const DrawCall *name = g.findText(ingredient);
            QStringList parts;
            for (const DrawCall &c : g.calls(DrawCall::Kind::Text))
                if (name && c.rect.y() == name->rect.y() && c.rect.x() < name->rect.x())
                    parts << c.text;
            amounts << parts.join(' ');
        }
        return amounts;
    }

    // The lines of a text that name the typed ingredients, blanks made one, in order.
    static QStringList ingredientLines(const QString &text)
    {
        QStringList lines;
        for (const auto &[amount, ingredient] : kTyped)
            for (const QString &line : text.split(QLatin1Char('\n')))
                if (line.simplified().endsWith(QLatin1Char(' ') + ingredient)
                    || line.simplified().endsWith(QLatin1Char(' ') + ingredient + QLatin1Char('.')))
                    lines << line.simplified();
        return lines;
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        clipboard = std::make_unique<FakeClipboardService>();
    }
    void cleanup()
    {
        clipboard.reset();
        f.reset();
    }

    void typedAmountsAtEveryScale_data()
    {
        QTest::addColumn<QString>("scaleRow");
        QTest::addColumn<QStringList>("page");   // the viewer's page and the copied text
        QTest::addColumn<QStringList>("spoken"); // what Speak Ingredients reads
        QTest::addColumn<QStringList>("listed"); // the shopping list made from the viewer

        // The list writes an amount as the page does: a decimal as a decimal, a fine
        // fraction exactly ("1/96", "3/32"); "0,375" three times over is 1.125 however
        // it is written; a count of a size scales its count; "-1" is no amount a cook
        // measures and stands as written.
        QTest::newRow("as typed")
            << "" << QStringList{"2 - 3 cloves", "1-1/2 cups", "0.5 cup", "1/8 teaspoon", "1,5 cups",
                                 "0,375 kilogram", "1/32 teaspoon", "2 × 400 g cans", "-1 cup", "0 to 1 cup",
                           "1 000 000 grams", "250 / 500 grams", "10 / 12", "5 ml / 1 teaspoon", "2/3 + 1/4 cup",
                           "1 1 1/2 cup", "2 x 400 g cans", "3 x 150 grams", "250/500 grams", "10/12", "1 000,5 grams", "1-1/2 cups", "3 / 2 cups",
                           "1 cup/240 milliliters"}
            << QStringList{"2 to 3 cloves", "1 and one half cups", "0.5 cup", "1 eighth teaspoon", "1.5 cups",
                           "0.375 kilogram", "1 thirty-second teaspoon", "2 × 400 g cans", "-1 cup", "0 to 1 cup",
                           "1000000 grams", "250 or 500 grams", "10 or 12", "5 ml or 1 teaspoon",
                           "two thirds plus one quarter cup", "1 1 1/2 cup", "2 x 400 g cans", "3 x 150 grams", "250 or 500 grams", "10 or 12", "1000.5 grams",
                           "1 and one half cups", "3 or 2 cups", "1 cup or 240 milliliters"}
            << QStringList{"2 - 3 cloves", "1-1/2 cups", "0.5 cup", "1/8 teaspoon", "1,5 cups",
                           "0,375 kilogram", "1/32 teaspoon", "2 × 400 g cans", "-1 cup", "0 to 1 cup",
                           "1 000 000 grams", "250 / 500 grams", "10 / 12", "5 ml / 1 teaspoon", "2/3 + 1/4 cup",
                           "1 1 1/2 cup", "2 x 400 g cans", "3 x 150 grams", "250/500 grams", "10/12", "1 000,5 grams", "1-1/2 cups", "3 / 2 cups",
                           "1 cup/240 milliliters"};
        QTest::newRow("a third")
            << "1 Serving" << QStringList{"2/3 to 1 clove", "1/2 cup", "0.167 cup", "1/24 teaspoon", "0,5 cup",
                                          "0,125 kilogram", "1/96 teaspoon", "2/3 × 400 g can",
                                          "-1 cup (not scaled)", "0 to 1 cup",
                           "333333-1/3 grams", "83-1/3 or 166-2/3 grams", "3-1/3 or 4", "1-2/3 ml / 1/3 teaspoon",
                           "2/9 + 1/12 cup", "1 1 1/2 cup (not scaled)", "2/3 x 400 g can", "1 x 150 grams", "83-1/3 or 166-2/3 grams", "3-1/3 or 4", "333,5 grams",
                           "1/2 cup", "1 or 2/3 cup", "1/3 cup/80 milliliters"}
            << QStringList{"two thirds to 1 clove", "one half cup", "0.167 cup", "1 twenty-fourth teaspoon", "0.5 cup",
                           "0.125 kilogram", "1 ninety-sixth teaspoon", "two thirds × 400 g can", "-1 cup (not scaled)",
                           "0 to 1 cup",
                           "333333 and one third grams", "83 and one third or 166 and two thirds grams",
                           "3 and one third or 4", "1 and two thirds ml or one third teaspoon",
                           "2 ninths plus 1 twelfth cup", "1 1 1/2 cup (not scaled)", "two thirds x 400 g can", "1 x 150 grams", "83 and one third or 166 and two thirds grams",
                           "3 and one third or 4", "333.5 grams", "one half cup", "1 or two thirds cup",
                           "one third cup or 80 milliliters"}
            << QStringList{"2/3 to 1 clove", "1/2 cup", "0.167 cup", "1/24 teaspoon", "0,5 cup",
                           "0,125 kilogram", "1/96 teaspoon", "2/3 × 400 g can", "-1 cup (not scaled)", "0 to 1 cup",
                           "333333-1/3 grams", "83-1/3 or 166-2/3 grams", "3-1/3 or 4", "1-2/3 ml / 1/3 teaspoon",
                           "2/9 + 1/12 cup", "1 1 1/2 cup (not scaled)", "2/3 x 400 g can", "1 x 150 grams", "83-1/3 or 166-2/3 grams", "3-1/3 or 4", "333,5 grams",
                           "1/2 cup", "1 or 2/3 cup", "1/3 cup/80 milliliters"};
        QTest::newRow("twice")
            << "Double the Recipe" << QStringList{"4 to 6 cloves", "3 cups", "1 cup", "1/4 teaspoon", "3 cups",
                                                  "0,75 kilogram", "1/16 teaspoon", "4 × 400 g cans",
                                                  "-1 cup (not scaled)", "0 to 1 cup",
                           "2 000 000 grams", "500 or 1000 grams", "20 or 24", "10 ml / 2 teaspoons",
                           "1-1/3 + 1/2 cup", "1 1 1/2 cup (not scaled)", "4 x 400 g cans", "6 x 150 grams", "500 or 1000 grams", "20 or 24", "2 001 grams", "3 cups",
                           "6 or 4 cups", "2 cups/480 milliliters"}
            << QStringList{"4 to 6 cloves", "3 cups", "1 cup", "one quarter teaspoon", "3 cups",
                           "0.75 kilogram", "1 sixteenth teaspoon", "4 × 400 g cans", "-1 cup (not scaled)", "0 to 1 cup",
                           "2000000 grams", "500 or 1000 grams", "20 or 24", "10 ml or 2 teaspoons",
                           "1 and one third plus one half cup", "1 1 1/2 cup (not scaled)", "4 x 400 g cans", "6 x 150 grams", "500 or 1000 grams", "20 or 24", "2001 grams", "3 cups",
                           "6 or 4 cups", "2 cups or 480 milliliters"}
            << QStringList{"4 to 6 cloves", "3 cups", "1 cup", "1/4 teaspoon", "3 cups",
                           "0,75 kilogram", "1/16 teaspoon", "4 × 400 g cans", "-1 cup (not scaled)", "0 to 1 cup",
                           "2 000 000 grams", "500 or 1000 grams", "20 or 24", "10 ml / 2 teaspoons",
                           "1-1/3 + 1/2 cup", "1 1 1/2 cup (not scaled)", "4 x 400 g cans", "6 x 150 grams", "500 or 1000 grams", "20 or 24", "2 001 grams", "3 cups",
                           "6 or 4 cups", "2 cups/480 milliliters"};
        QTest::newRow("three times")
            << "9 Servings" << QStringList{"6 to 9 cloves", "4-1/2 cups", "1.5 cups", "3/8 teaspoon", "4,5 cups",
                                           "1,125 kilograms", "3/32 teaspoon", "6 × 400 g cans",
                                           "-1 cup (not scaled)", "0 to 1 cup",
                           "3 000 000 grams", "750 or 1500 grams", "30 or 36", "15 ml / 3 teaspoons", "2 + 3/4 cup",
                           "1 1 1/2 cup (not scaled)", "6 x 400 g cans", "9 x 150 grams", "750 or 1500 grams", "30 or 36", "3 001,5 grams",
                           "4-1/2 cups", "9 or 6 cups", "3 cups/720 milliliters"}
            << QStringList{"6 to 9 cloves", "4 and one half cups", "1.5 cups", "3 eighths teaspoon", "4.5 cups",
                           "1.125 kilograms", "3 thirty-seconds teaspoon", "6 × 400 g cans", "-1 cup (not scaled)",
                           "0 to 1 cup",
                           "3000000 grams", "750 or 1500 grams", "30 or 36", "15 ml or 3 teaspoons",
                           "2 plus three quarters cup", "1 1 1/2 cup (not scaled)", "6 x 400 g cans", "9 x 150 grams", "750 or 1500 grams", "30 or 36", "3001.5 grams",
                           "4 and one half cups", "9 or 6 cups", "3 cups or 720 milliliters"}
            << QStringList{"6 to 9 cloves", "4-1/2 cups", "1.5 cups", "3/8 teaspoon", "4,5 cups",
                           "1,125 kilograms", "3/32 teaspoon", "6 × 400 g cans", "-1 cup (not scaled)", "0 to 1 cup",
                           "3 000 000 grams", "750 or 1500 grams", "30 or 36", "15 ml / 3 teaspoons", "2 + 3/4 cup",
                           "1 1 1/2 cup (not scaled)", "6 x 400 g cans", "9 x 150 grams", "750 or 1500 grams", "30 or 36", "3 001,5 grams",
                           "4-1/2 cups", "9 or 6 cups", "3 cups/720 milliliters"};
    }
    void typedAmountsAtEveryScale()
    {
        QFETCH(QString, scaleRow);
        QFETCH(QStringList, page);
        QFETCH(QStringList, spoken);
        QFETCH(QStringList, listed);
        startAndTypeTheRecipe();
        if (QTest::currentTestFailed())
            return;
        viewWindow *viewer = viewAt(scaleRow);
        QVERIFY(viewer);
        QCOMPARE(pageAmounts(viewer), page);

        QStringList copied;
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("CopySpecialCopyIngredients")),
                 CommandRouter::Route::Application);
        const QStringList copiedLines = ingredientLines(clipboard->text());
        for (qsizetype i = 0; i < kTyped.size(); ++i)
            copied << page.at(i) + QLatin1Char(' ') + kTyped.at(i).second;
        QCOMPARE(copiedLines, copied);

        QStringList read;
        for (qsizetype i = 0; i < kTyped.size(); ++i)
            read << spoken.at(i) + QLatin1Char(' ') + kTyped.at(i).second + QLatin1Char('.');
        QCOMPARE(ingredientLines(RecipeText::convertIngredientsToString({QStringLiteral("Garlic Bread")}, true)), read);

        WindowRegistry::instance().bringToFront(viewer);
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("ShoppingListsCreateShoppingList")),
                 CommandRouter::Route::Application);
        QStringList list;
        for (qsizetype i = 0; i < kTyped.size(); ++i)
            list << listed.at(i) + QLatin1Char(' ') + kTyped.at(i).second;
        // Its lines are "__", dots up to the amount's column, the amount, the name.
        static const QRegularExpression leader(QStringLiteral("^__\\.*"), QRegularExpression::MultilineOption);
        QCOMPARE(ingredientLines(ShoppingListText::convertShoppingListToString().replace(leader, QString())), list);
    }
};

CV_APP_TEST_MAIN(tst_amountsinprogram)
#include "tst_amountsinprogram.moc"
