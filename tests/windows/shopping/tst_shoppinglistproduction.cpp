// Producing the shopping list, as a table: which titles are listed at which scale and
// which lines result (merging, scaling by viewers and quantities, ranges, "to taste",
// recipes used as ingredients, recipes held only by an editor), with the questions and
// messages on the way.

#include "AppTestMain.h"
#include "ScriptedPromptService.h"
#include "ShoppingTestBook.h"

#include "book/recipeList.h"
#include "windows/shopping/ShoppingListProduction.h"
#include "windows/shopping/confirmReference.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

using namespace globals;
using Chosen = ShoppingListProduction::ChosenRecipe;

namespace {

// "Pancakes*2" is Pancakes twice over.
QList<Chosen> chosenFrom(const QStringList &entries)
{
    // A title that itself holds a '*' can't be written in this notation, as the first one ends the
    // title.
    QList<Chosen> chosen;
    for (const QString &entry : entries) {
        // section(0, 0) gives the whole entry when there is no '*', so "Bread" passes through
        // unchanged.
        Chosen c{entry.section('*', 0, 0)};
        // Without a '*' the quantity keeps the value ChosenRecipe starts with. "Pancakes*2" sets
        // it to the fraction 2/1.
        if (entry.contains('*'))
            c.quantity.set(entry.section('*', 1).toLongLong(), 1);
        chosen << c;
    }
    return chosen;
}

} // namespace

// Each test queues its answers first, then produces the list, then compares the global list with
// what it expects. Answers must be queued before the call, as the questions come up while it runs.
// Qt Test runs init() and cleanup() around each data row too, so no row sees the globals, answers
// or questions of another.
class tst_shoppinglistproduction : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowRegistry> registry;
    // Made anew for every row, so an answer left unused in one can't be taken by the next.
    std::unique_ptr<ScriptedPromptService> prompts;
    // Filled by the handlers answerReference() queues, one entry per question answered, in the
    // order asked.
    QStringList questions;

    // Answers the next referenced-recipe question with Include or Don't Include.
    void answerReference(bool include)
    {
        // The handler runs only when a dialog comes up, after this method has returned, so
        // `include` is captured by value.
        prompts->answerDialog([this, include](QDialog *d) {
            // Another kind of dialog is rejected and not recorded, so production() then finds
            // fewer questions than answers and fails.
            auto *q = qobject_cast<confirmReference *>(d);
            if (!q)
                return int(QDialog::Rejected);
            // The wording is kept with both captions, action first, as in "... shopping list?
            // [Include/Don't Include]".
            questions << q->confirmText()->text() + QStringLiteral(" [") + q->actionButton()->text() + '/'
                    + q->cancelButton()->text() + ']';
            (include ? q->actionButton() : q->cancelButton())->click();
            // The click goes through the dialog's own button, and the result it leaves there is
            // handed back instead of one made up here.
            return q->result();
        });
    }

private slots:
    // The globals are reset first, because fillBook() puts its recipes into them.
    void init()
    {
        freshProgramGlobals();
        registry = std::make_unique<WindowRegistry>();
        prompts = std::make_unique<ScriptedPromptService>();
        questions.clear();
        shopbook::fillBook();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), before the globals go back to their start
        // values.
        prompts.reset();
        registry.reset();
        resetToStartValues();
    }

    // Column names and types must match the QFETCH lines in production(). A reference question has
    // to be answered for Pancakes and Waffles, which both use Syrup, so their rows need an entry
    // in "answers" unless Syrup is chosen as well.
    void production_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QList<bool>>("answers");   // Include?, in the order asked
        QTest::addColumn<QStringList>("viewers");   // "Title=n/d"
        QTest::addColumn<QStringList>("titles");    // "Title@factor"
        QTest::addColumn<QStringList>("lines");     // "amount|name", in list order
        QTest::addColumn<QStringList>("messages");

        // 1/2 and 1/3 cup are written as the 5/6 cup they make, 2/5 cup as it is.
        QTest::newRow("merged by ingredient and unit, no preparation that one line lacks")
            << QStringList{"Bread", "Muffins"} << QList<bool>{} << QStringList{}
            << QStringList{"Bread@1", "Muffins@1"}
            << QStringList{"1 cup|<ingredient deleted>", "5/6 cup|flour", "2 cups|milk", "1 teaspoon|salt",
                           "2/5 cup|sugar"}
            << QStringList{};
        // The preparation of the first line met is not given to every merged line.
        QTest::newRow("the first line met does not give the preparation")
            << QStringList{"Muffins", "Bread"} << QList<bool>{} << QStringList{}
            << QStringList{"Muffins@1", "Bread@1"}
            << QStringList{"1 cup|<ingredient deleted>", "5/6 cup|flour", "2 cups|milk", "1 teaspoon|salt",
                           "2/5 cup|sugar"}
            << QStringList{};
        // 3 x 2/5 is 1-1/5; read back from the text after each addition it would be 1.
        // Units are never converted; an empty amount stands alone, as typed.
        QTest::newRow("summed as numbers, units kept apart")
            << QStringList{"Muffins", "Tart", "Tea"} << QList<bool>{} << QStringList{}
            << QStringList{"Muffins@1", "Tart@1", "Tea@1"}
            << QStringList{"3 cups|<ingredient deleted>", "1/3 cup|flour, sifted", "100 g|flour", "|milk",
                           "1-1/5 cups|sugar"}
            << QStringList{};
        // Flour is a plain number in both recipes and adds up, 1-1/2 + 1/2 = 2 cups. The milk
        // range stays beside Bread's 2 cups, and "to taste" beside its teaspoon of salt.
        QTest::newRow("ranges and words are never merged")
            << QStringList{"Pancakes", "Bread"} << QList<bool>{false} << QStringList{}
            << QStringList{"Pancakes@1", "Bread@1"}
            << QStringList{"2 cups|flour", "1 to 2 cups|milk", "2 cups|milk", "1 teaspoon|salt", "to taste|salt"}
            << QStringList{};
        // At 2 the flour goes from 1-1/2 to 3 cups and "1 to 2" becomes "2 to 4", while "to taste"
        // has no number to multiply.
        QTest::newRow("a quantity scales each end of a range, not to taste")
            << QStringList{"Pancakes*2"} << QList<bool>{false} << QStringList{}
            << QStringList{"Pancakes@2"}
            << QStringList{"3 cups|flour", "2 to 4 cups|milk", "to taste|salt"} << QStringList{};
        // No quantity is given here, so the factor 2 comes from the viewer alone: 1/2 cup of flour
        // becomes 1 cup.
        QTest::newRow("an open viewer's scale")
            << QStringList{"Bread"} << QList<bool>{} << QStringList{"Bread=2/1"}
            << QStringList{"Bread@2"}
            << QStringList{"1 cup|flour", "4 cups|milk", "2 teaspoons|salt"} << QStringList{};
        // Syrup has no viewer of its own and takes the 1/2 of Waffles: its 1 cup of sugar becomes
        // 1/2 cup, as 3/4 cup of flour becomes 3/8.
        QTest::newRow("included at the scale of the recipe using it")
            << QStringList{"Waffles"} << QList<bool>{true} << QStringList{"Waffles=1/2"}
            << QStringList{"Waffles@0.5", "Syrup@0.5"}
            << QStringList{"3/8 cup|flour, melted", "1/2 cup|sugar"} << QStringList{};
        // Waffles stays at 1/2, but Syrup's viewer at 3/1 replaces the inherited scale, giving 3
        // cups of sugar and not 1/2 or 1-1/2.
        QTest::newRow("an included recipe's own viewer wins")
            << QStringList{"Waffles"} << QList<bool>{true} << QStringList{"Waffles=1/2", "Syrup=3/1"}
            << QStringList{"Waffles@0.5", "Syrup@3"}
            << QStringList{"3/8 cup|flour, melted", "3 cups|sugar"} << QStringList{};
        // Refusing leaves out both the title Syrup and its sugar; the reference leaves no line of
        // its own.
        QTest::newRow("not included")
            << QStringList{"Waffles"} << QList<bool>{false} << QStringList{}
            << QStringList{"Waffles@1"} << QStringList{"3/4 cup|flour, melted"} << QStringList{};
        // Syrup keeps scale 1 although Waffles is at 2, and is counted once: 1 cup of sugar, not 2
        // or 3.
        QTest::newRow("chosen as well: no question, its own scale")
            << QStringList{"Syrup", "Waffles"} << QList<bool>{} << QStringList{"Waffles=2/1"}
            << QStringList{"Syrup@1", "Waffles@2"}
            << QStringList{"1-1/2 cups|flour, melted", "1 cup|sugar"} << QStringList{};
        // The question comes once for each use. Syrup counts at 1 for Waffles and at 2 for
        // Pancakes, so sugar is 1 + 2 = 3 cups and flour 3/4 + 3 = 3-3/4 cups. "melted" is dropped
        // because the flour of Pancakes lacks it.
        QTest::newRow("used by two recipes: listed and counted twice")
            << QStringList{"Waffles", "Pancakes"} << QList<bool>{true, true} << QStringList{"Pancakes=2/1"}
            << QStringList{"Waffles@1", "Syrup@1", "Pancakes@2", "Syrup@2"}
            << QStringList{"3-3/4 cups|flour", "2 to 4 cups|milk", "to taste|salt", "3 cups|sugar"}
            << QStringList{};
        // The spelling met first is the one listed, and flour stays at 1/2 cup instead of growing
        // to 1-1/2.
        QTest::newRow("a title twice, in another letter case: once")
            << QStringList{"Bread", "bread", "BREAD"} << QList<bool>{} << QStringList{}
            << QStringList{"Bread@1"}
            << QStringList{"1/2 cup|flour", "2 cups|milk", "1 teaspoon|salt"} << QStringList{};
        // The missing title doesn't stop the run: Bread after it still gives its lines.
        QTest::newRow("not in the book: told, listed without lines")
            << QStringList{"Nowhere", "Bread"} << QList<bool>{} << QStringList{}
            << QStringList{"Nowhere@1", "Bread@1"}
            << QStringList{"1/2 cup|flour", "2 cups|milk", "1 teaspoon|salt"}
            << QStringList{"Recipe 'Nowhere' is not in this Recipe Book."};
        // An empty choice gives an empty list without a message or a question.
        QTest::newRow("nothing chosen") << QStringList{} << QList<bool>{} << QStringList{} << QStringList{}
                                        << QStringList{} << QStringList{};
    }
    void production()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, viewers);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, messages);

        // The viewers must stay open while the list is produced, since their scales are read then;
        // the vector holds them to the end of the test.
        std::vector<std::unique_ptr<shopbook::Viewer>> open;
        for (const QString &v : viewers) {
            // "Waffles=1/2" is split into the title, the numerator 1 and the denominator 2.
            const QString fraction = v.section('=', 1);
            open.push_back(std::make_unique<shopbook::Viewer>(v.section('=', 0, 0), fraction.section('/', 0, 0).toLongLong(),
                                                              fraction.section('/', 1).toLongLong()));
        }
        // Answers are used up in the order queued, so they must stand in the order the questions
        // come.
        for (bool include : answers)
            answerReference(include);
        // One press of the action button is queued for each message expected.
        for (qsizetype i = 0; i < messages.size(); ++i)
            prompts->answerMessage(PromptButton::Action);

        ShoppingListProduction::ProduceShoppingList(chosenFrom(chosen));

        QCOMPARE(shopbook::listTitles(), titles);
        QCOMPARE(shopbook::listLines(), lines);
        QStringList told;
        // The service records other prompts as well, so only those of the message kind are
        // compared.
        for (const PromptRecord &p : prompts->prompts())
            if (p.kind == PromptService::Kind::Message)
                told << p.text;
        QCOMPARE(told, messages);
        // An answer that was queued but never asked for leaves these counts apart.
        QCOMPARE(questions.size(), answers.size());
        // Nothing done to the list changes a recipe.
        QCOMPARE(theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Bread")))->getIngredient(0)->getQty(),
                 QStringLiteral("1/2"));
    }

    // Amounts in words, from a recipe open in a viewer at twice its size: each on a line
    // of its own, its number scaled and its words kept, never a "0" of anything.
    void amountsInWordsStandAlone()
    {
        // The book's Bread is produced along with Soup to show that its plain amounts aren't
        // merged with the worded ones, even where ingredient and unit agree.
        auto soup = shopbook::recipe(QStringLiteral("Soup"), QStringLiteral("4"));
        shopbook::add(soup, shopbook::ingredient("salt"), "about 2", "teaspoon");
        shopbook::add(soup, shopbook::ingredient("salt"), "a few", "teaspoon");
        shopbook::add(soup, shopbook::ingredient("salt"), "", "teaspoon");
        shopbook::add(soup, shopbook::ingredient("milk"), "2 cans (to drain)", nullptr);
        shopbook::add(soup, shopbook::ingredient("flour"), "scant 1/2", "cup");
        shopbook::add(soup, shopbook::ingredient("sugar"), "about 1 1/2", "cup");
        theRecipes->addRecipe(soup);
        // Must live until the list is produced; it gives Soup the factor 2, while Bread stays at
        // 1.
        shopbook::Viewer doubled(QStringLiteral("Soup"), 2, 1);

        ShoppingListProduction::ProduceShoppingList(chosenFrom({"Soup", "Bread"}));
        QStringList lines = shopbook::listLines();
        // Only the set of lines matters here, so the expected ones below stand in string order,
        // the one with a leading space first.
        lines.sort();
        // Doubled, "about 2" is "about 4", "scant 1/2" is "scant 1" and "about 1 1/2" is "about
        // 3". "a few" has no number and stays as it is. The empty amount leaves just the space
        // before its unit.
        QCOMPARE(lines, (QStringList{" teaspoon|salt", "1 teaspoon|salt", "1/2 cup|flour", "2 cups|milk",
                                     "4 cans (to drain)|milk", "a few teaspoon|salt", "about 3 cups|sugar",
                                     "about 4 teaspoons|salt", "scant 1 cup|flour"}));
        // The printed text is checked too, for a number written with a decimal, such as "4.0
        // cups".
        const QString text = ShoppingListText::convertShoppingListToString();
        QVERIFY2(!text.contains(QStringLiteral(".0 ")), qPrintable(text));
    }

    // Fixes the whole wording, with the using recipe named first and the used one second.
    void theQuestionInFull()
    {
        answerReference(true);
        ShoppingListProduction::ProduceShoppingList(chosenFrom({"Pancakes"}));
        QCOMPARE(questions, QStringList{"The recipe 'Pancakes' includes the recipe 'Syrup' as an ingredient. Do you "
                                        "want it included in the shopping list? [Include/Don't Include]"});
    }

    // Whatever caller asks, the question keeps its shape: the answer that leaves the
    // recipe out at the left, the one that takes it at the right; Return or Enter takes
    // it, Escape leaves it out.
    void theQuestionKeepsItsPlaces_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("included");
        // Each ending starts with the quote that closes the used recipe's title, because the
        // question is joined from the titles and this text.
        const QString list = QStringLiteral("' as an ingredient. Do you want it included in the shopping list?");
        const QString print = QStringLiteral("' as an ingredient. Do you want it included in the print job?");
        const QString exporting = QStringLiteral("' as an ingredient. Do you want to export that recipe also?");
        QTest::newRow("shopping list, Return") << list << "Include" << "Don't Include" << int(Qt::Key_Return) << true;
        QTest::newRow("shopping list, Escape") << list << "Include" << "Don't Include" << int(Qt::Key_Escape) << false;
        // Key_Enter is the keypad's key and a different code from Key_Return, so both need a row.
        QTest::newRow("print, Enter") << print << "Include" << "Don't Include" << int(Qt::Key_Enter) << true;
        QTest::newRow("export, Escape") << exporting << "Export" << "Don't Export" << int(Qt::Key_Escape) << false;
    }
    void theQuestionKeepsItsPlaces()
    {
        QFETCH(QString, ending);
        QFETCH(QString, action);
        QFETCH(QString, cancel);
        QFETCH(int, key);
        QFETCH(bool, included);
        QSize size;
        QRect text, cancelPlace, actionPlace;
        QStringList captions;
        // Capturing by reference is sound here, as the handler runs inside ask() below, while
        // these locals still exist.
        prompts->answerDialog([&](QDialog *d) {
            auto *q = qobject_cast<confirmReference *>(d);
            if (!q)
                return int(QDialog::Rejected);
            // Shown before it is measured, so that the layout has been applied and the dialog can
            // take the key. Everything is read before the key press, which ends the dialog.
            q->show();
            size = q->size();
            text = q->confirmText()->geometry();
            cancelPlace = q->cancelButton()->geometry();
            actionPlace = q->actionButton()->geometry();
            captions << q->cancelButton()->text() << q->actionButton()->text();
            QTest::keyClick(q, Qt::Key(key));
            return q->result();
        });
        // Set to the opposite of the expected answer, so a value left untouched can't pass the
        // check after ask().
        includeReference = !included;
        QCOMPARE(confirmReference::ask(QStringLiteral("Lasagne"), QStringLiteral("Tomato Sauce"), ending, action, cancel),
                 included);
        QCOMPARE(includeReference, included);
        // The places agree with each other: the label ends at 20 + 323 = 343, and so does the
        // action button at 256 + 87, which leaves 20 at the right of 363. The buttons end at 88 +
        // 20 = 108, 20 above the bottom edge.
        QCOMPARE(size, QSize(363, 128));
        QCOMPARE(text, QRect(20, 14, 323, 62));
        QCOMPARE(cancelPlace, QRect(20, 88, 120, 20));
        QCOMPARE(actionPlace, QRect(256, 88, 87, 20));
        QCOMPARE(captions, (QStringList{cancel, action}));
    }

    // Two long titles would run the question out of its label: the titles are shortened
    // until it fits, the question's own words stay, and the whole question is the
    // label's tooltip.
    void aLongQuestionIsShortenedToFit()
    {
        const QString recipe = QStringLiteral("Grandmother's Slow-Simmered Sunday Lasagne with Three Cheeses and "
                                              "Fresh Basil from the Garden");
        const QString used = QStringLiteral("Roasted Tomato, Garlic and Red Pepper Sauce (makes enough for two "
                                            "large pans)");
        const QString ending = QStringLiteral("' as an ingredient. Do you want it included in the shopping list?");
        QString shown, tip;
        QFont font;
        prompts->answerDialog([&](QDialog *d) {
            auto *q = qobject_cast<confirmReference *>(d);
            if (!q)
                return int(QDialog::Rejected);
            shown = q->confirmText()->text();
            tip = q->confirmText()->toolTip();
            // Kept so that the text can be measured below, once the dialog is done.
            font = q->confirmText()->font();
            q->cancelButton()->click();
            return q->result();
        });
        QVERIFY(!confirmReference::ask(recipe, used, ending, QStringLiteral("Include"), QStringLiteral("Don't Include")));

        QVERIFY(shown.startsWith(QStringLiteral("The recipe '")));
        QVERIFY(shown.contains(QStringLiteral("' includes the recipe '")));
        QVERIFY(shown.endsWith(ending));
        // U+2026 is the ellipsis, the sign that a title was cut.
        QVERIFY(shown.contains(QChar(0x2026)));
        QCOMPARE(tip, confirmReference::question(recipe, used, ending));
        // Wrapped at the label's width of 323, with a height far beyond need, so text that is too
        // long shows up as a height over the label's 62.
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, 323, 1 << 20),
                                                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        QVERIFY2(needed.width() <= 323 && needed.height() <= 62, qPrintable(QStringLiteral("%1 x %2")
                                                                             .arg(needed.width()).arg(needed.height())));
    }

    // A recipe that only an open editor holds (a new recipe not yet put back) is listed
    // with the editor's lines; one the book holds comes from the book, whatever an editor
    // has changed in its copy.
    void editorsAndTheBook()
    {
        // Never added to the book, so the editor below is the only place it can be found.
        auto draft = shopbook::recipe(QStringLiteral("Draft"), QStringLiteral("2"));
        shopbook::add(draft, shopbook::ingredient("butter"), "1", "cup");
        shopbook::Editor newRecipe(draft);

        // Changed on a clone, so the book's own Bread keeps 1/2 cup; a flour line of 5 cups would
        // mean the editor's copy was used.
        auto changedBread = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Bread")))->clone();
        changedBread->getIngredient(0)->updateQty(QStringLiteral("5"));
        shopbook::Editor breadEditor(changedBread);

        ShoppingListProduction::ProduceShoppingList(chosenFrom({"Draft", "Bread"}));
        QCOMPARE(shopbook::listTitles(), (QStringList{"Draft@1", "Bread@1"}));
        QCOMPARE(shopbook::listLines(),
                 (QStringList{"1 cup|butter", "1/2 cup|flour", "2 cups|milk", "1 teaspoon|salt"}));
        // A title found only in an editor brings no "not in this Recipe Book" message.
        QVERIFY(prompts->prompts().isEmpty());
    }

    // A recipe held only by an editor, used as an ingredient and included.
    void includedFromAnEditor()
    {
        auto glaze = shopbook::recipe(QStringLiteral("Glaze"), QString());
        shopbook::add(glaze, shopbook::ingredient("sugar"), "1/4", "cup");
        shopbook::Editor editor(glaze);
        auto cake = shopbook::recipe(QStringLiteral("Cake"), QString());
        // The reference is by title, and no recipe of that title is in the book.
        cake->addRecipe(QStringLiteral("Glaze"), QStringLiteral("1"));
        theRecipes->addRecipe(cake);

        answerReference(true);
        ShoppingListProduction::ProduceShoppingList(chosenFrom({"Cake*2"}));
        // Glaze takes over Cake's quantity of 2, so its 1/4 cup of sugar becomes 1/2 cup.
        QCOMPARE(shopbook::listTitles(), (QStringList{"Cake@2", "Glaze@2"}));
        QCOMPARE(shopbook::listLines(), QStringList{"1/2 cup|sugar"});
    }

    // Every production starts from nothing.
    void producedAnew()
    {
        ShoppingListProduction::ProduceShoppingList(chosenFrom({"Bread"}));
        const QStringList first = shopbook::listLines();
        // Lines kept from the first run would make the flour 1 cup instead of 1/2.
        ShoppingListProduction::ProduceShoppingList(chosenFrom({"Bread"}));
        QCOMPARE(shopbook::listLines(), first);
        ShoppingListProduction::ProduceShoppingList(chosenFrom({"Tart"}));
        QCOMPARE(shopbook::listTitles(), QStringList{"Tart@1"});
        // A fraction a cook can measure is written as it is.
        QCOMPARE(shopbook::listLines(), (QStringList{"100 g|flour", "2/5 cup|sugar"}));
    }

    // Recipes used as ingredients may list a title once for every line that uses it:
    // the list grows past the book's 5000 recipes.
    void moreTitlesThanTheBookHolds()
    {
        auto many = shopbook::recipe(QStringLiteral("Feast"), QString());
        // The same title 51 times in one recipe: each line asks its own question and adds its own
        // entry.
        for (int i = 0; i < 51; ++i)
            many->addRecipe(QStringLiteral("Syrup"), QStringLiteral("1"));
        theRecipes->addRecipe(many);
        QStringList chosen{"Feast"};
        for (int i = 0; i < 99; ++i) {
            auto copy = many->clone();
            // Each copy needs a title of its own, as a title chosen twice is listed once.
            copy->setTitle(QStringLiteral("Feast %1").arg(i));
            theRecipes->addRecipe(copy);
            chosen << copy->getTitle();
        }
        // Include every time: 100 recipes x 51 lines.
        for (int i = 0; i < 100 * 51; ++i)
            answerReference(true);
        ShoppingListProduction::ProduceShoppingList(chosenFrom(chosen));
        // 100 chosen recipes and 5100 uses of Syrup make 5200 titles.
        QCOMPARE(shoppingListRecipes.size(), 100 + 100 * 51);
        // The two lists run in parallel, one scale for each title, so they must grow together.
        QCOMPARE(shoppingListScaling.size(), shoppingListRecipes.size());
        // Every use adds Syrup's 1 cup at scale 1, all merged into a single line.
        QCOMPARE(shopbook::listLines(), QStringList{"5100 cups|sugar"});
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file gets
// its meta-object code that way.
CV_APP_TEST_MAIN(tst_shoppinglistproduction)
#include "tst_shoppinglistproduction.moc"
