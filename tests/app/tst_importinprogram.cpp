// The import assistant in the program as it is assembled and started: reached from the
// menu and the shortcuts window, filling a new recipe that the editor's Done puts into
// the book, and closed with everything else when another book is opened in the middle
// of a block of ingredients.

#include "FakeClipboardService.h"
#include "../windows/importer/ImportTestSupport.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/importer/importAssistant.h"
#include "windows/main/shortcutsWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace globals;

class tst_importinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeClipboardService> clipboard;

    static importAssistant *openAssistant()
    {
        const QList<importAssistant *> open = WindowRegistry::instance().windowsOf<importAssistant>();
        return open.isEmpty() ? nullptr : open.first();
    }

    static void select(importAssistant *a, const QString &piece)
    {
        QVERIFY2(selectPiece(a->recipeText(), piece), qPrintable(piece));
    }

    // The recipe as the clipboard holds it, pasted into the assistant.
    importAssistant *pasteRecipe()
    {
        importAssistant *a = openAssistant();
        if (!a)
            return nullptr;
        clipboard->setText(QStringLiteral("Shortbread\nServes 12\n\n2 cups flour\n3 eggs\n1 teaspoon vanilla\n\n"
                                          "Rub, roll and bake."));
        a->importTabs()->setCurrentIndex(2);
        a->pasteButton()->click();
        return a;
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        clipboard = std::make_unique<FakeClipboardService>();
        f->openSampleBook();
    }

    void cleanup()
    {
        f.reset();
        clipboard.reset();
    }

    void theMenuItemAndTheShortcutsButtonOpenIt()
    {
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant")),
                 CommandRouter::Route::Application);
        importAssistant *a = openAssistant();
        QVERIFY(a);
        QCOMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(a));

        a->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!openAssistant());
        shortcutsWindow::instance()->importRecipesButton()->click();
        QVERIFY(openAssistant());
        QCOMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(openAssistant()));
    }

    // A selection longer than the title's field holds: the field keeps what it holds, and
    // the user is told how much of the text that is.
    void aTitleTooLongForItsField_isCutWithAWord()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = openAssistant();
        QVERIFY(a);
        const QString title = QString(40000, u'x');
        clipboard->setText(title + QStringLiteral("\nServes 12"));
        a->importTabs()->setCurrentIndex(2);
        a->pasteButton()->click();
        select(a, title);
        f->prompts->answerMessage(PromptButton::Action);
        a->titleButton()->click();
        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        QVERIFY(editor);
        QCOMPARE(editor->titleField()->text().size(), qsizetype(32767));
        const QLocale locale;
        QCOMPARE(f->prompts->texts(), QStringList{QStringLiteral("Only the first %1 of the %2 characters of the text were kept.")
                                                      .arg(locale.toString(32767), locale.toString(40000))});
    }

    // Text a word processor put on the clipboard: its line breaks are lines in the text
    // area, and no control character comes in.
    void pastedTextKeepsItsLinesAndNoControlCharacter()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = openAssistant();
        QVERIFY(a);
        clipboard->setText(QStringLiteral("Pea Soup\x07\vServes 4\f2 cups peas") + QChar(0x2028)
                           + QStringLiteral("1 onion\x1B\r\nSimmer."));
        a->importTabs()->setCurrentIndex(2);
        a->pasteButton()->click();
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("Pea Soup\nServes 4\n2 cups peas\n1 onion\nSimmer."));
    }

    void aRecipeFromPastedTextReachesTheBook()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = pasteRecipe();
        QVERIFY(a);
        select(a, QStringLiteral("Shortbread"));
        a->titleButton()->click();
        select(a, QStringLiteral("12"));
        a->servedButton()->click();
        select(a, QStringLiteral("2 cups flour\n3 eggs\n1 teaspoon vanilla"));
        for (int newEntry = 0; newEntry < 2; ++newEntry) { // "eggs" and "vanilla" are new
            f->prompts->answerDialog([](QDialog *d) {
                auto *sheet = qobject_cast<confirmAdditions *>(d);
                if (!sheet)
                    return int(QDialog::Rejected);
                sheet->addButton()->click();
                return sheet->result();
            });
        }
        a->ingredientsButton()->click();
        select(a, QStringLiteral("Rub, roll and bake."));
        a->instructionsButton()->click();

        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        QVERIFY(editor);
        editor->doneButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);

        const auto stored = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Shortbread")));
        QVERIFY(stored);
        QCOMPARE(stored->getServes(), QStringLiteral("12"));
        QCOMPARE(stored->getNumIngredients(), qint64(3));
        QCOMPARE(stored->getInstructions(), QStringLiteral("Rub, roll and bake."));
        QVERIFY(theIngredients->contains(QStringLiteral("vanilla")) >= 0);
    }

    // An amount has one reader: a row of a page imported and the same row typed in the
    // editor's Amount and Ingredient (as a cook parts it) store the same line, with the
    // shipped dictionaries.
    void aRowImportedIsTheRowTyped_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typedAmount");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("stored"); // amount|unit|ingredient|preparation
        QTest::newRow("a million") << "1 000 000 g flour" << "1 000 000 g" << "flour" << "1 000 000|gram|flour|";
        QTest::newRow("a thousand after a word") << "a 12 345 g block" << "a 12 345 g" << "block"
                                                << "a 12 345|gram|block|";
        // The packages counted are the amount's unit, typed before the name or with the
        // amount.
        QTest::newRow("a count of balls") << "4 125 g balls mozzarella" << "4 125 g" << "balls mozzarella"
                                          << "4 x 125 g|ball|mozzarella cheese|";
        QTest::newRow("a count of cans") << "2 400 g cans tomatoes" << "2 400 g" << "cans tomatoes"
                                         << "2 x 400 g|can|tomatoes|";
        QTest::newRow("a count of cans, unit run in") << "2 400g cans tomatoes" << "2 400 g" << "cans tomatoes"
                                                      << "2 x 400 g|can|tomatoes|";
        QTest::newRow("a count of cans with its sign") << "2 x 400 g cans tomatoes" << "2 x 400 g cans" << "tomatoes"
                                                       << "2 x 400 g|can|tomatoes|";
        QTest::newRow("cans of a size in brackets") << "2 (15 ounce) cans tomatoes" << "2 (15 ounce) cans"
                                                    << "tomatoes" << "2 (15 ounce)|can|tomatoes|";
        QTest::newRow("a bag of a thousand") << "1 000 g bag cornmeal" << "1 000 g" << "bag cornmeal"
                                             << "1 000 g|bag|cornmeal|";
        QTest::newRow("a name a package's word begins") << "2 lb pot roast" << "2 lb" << "pot roast"
                                                        << "2|pound|pot roast|";
        // A name may begin with a number of its own.
        QTest::newRow("a spice mix's number") << "1 tsp 7 spice" << "1 tsp" << "7 spice" << "1|teaspoon|7 spice|";
        QTest::newRow("a dressing's number") << "2 tbsp 1000 Island dressing" << "2 tbsp" << "1000 Island dressing"
                                             << "2|tablespoon|1000 Island dressing|";
        QTest::newRow("no fat") << "1 cup 0 fat Greek yogurt" << "1 cup" << "0 fat Greek yogurt"
                                << "1|cup|0 fat Greek yogurt|";
        // The amount whole, as the amount rule reads it.
        QTest::newRow("a thousand and its decimals") << "1 000,5 g butter" << "1 000,5 g" << "butter"
                                                     << "1 000,5|gram|butter|";
        QTest::newRow("one and a half in Portuguese") << "1 e 1/2 x\u00EDcara (ch\u00E1) de a\u00E7\u00FAcar"
                                                      << "1 e 1/2 x\u00EDcara" << "a\u00E7\u00FAcar"
                                                      << "1-1/2|cup|a\u00E7\u00FAcar|";
        QTest::newRow("a half in Portuguese") << "0 e 1/2 colher (sopa) de manteiga" << "0 e 1/2 tbsp" << "manteiga"
                                             << "1/2|tablespoon|manteiga|";
        QTest::newRow("one and a half in Polish") << "1 i 1/2 \u0142y\u017Ceczki soli" << "1 i 1/2 \u0142y\u017Ceczki"
                                                  << "soli" << "1-1/2|teaspoon|soli|";
        QTest::newRow("half a spoon in Portuguese") << "meia colher (sopa) de azeite" << "1/2 tbsp"
                                                    << "azeite" << "1/2|tablespoon|azeite|";
        QTest::newRow("half a spoon in French") << "1 demie c\u00E0c poudre de vanille" << "1/2 c\u00E0c"
                                                << "poudre de vanille" << "1/2|teaspoon|poudre de vanille|";
        // What stands beside the amount is no part of the name.
        QTest::newRow("a dash after the unit") << "1 Tbsp (20ml) - Sun Dried Tomato Oil" << "1 Tbsp"
                                               << "Sun Dried Tomato Oil" << "1|tablespoon|Sun Dried Tomato Oil|";
        QTest::newRow("a second measure of a can") << "2 x 400 g / 14 oz can of chickpeas" << "2 x 400 g can"
                                                   << "chickpeas" << "2 x 400 g|can|chickpeas|";
        QTest::newRow("a unit's two forms") << "1 pitada | pitadas de pimenta" << "1 pitada" << "pimenta"
                                            << "1|pinch|pimenta|";
        QTest::newRow("a second measure after a slash") << "600g/1lb 5oz cream cheese" << "600 g" << "cream cheese"
                                                        << "600|gram|cream cheese|";
        QTest::newRow("a second measure with a fraction") << "100g/3\u00BDoz butter" << "100 g" << "butter"
                                                          << "100|gram|butter|";
        QTest::newRow("a second amount before the unit") << "1\u00BD (5 g) teaspoons salt" << "1 1/2 teaspoons"
                                                         << "salt" << "1-1/2|teaspoon|salt|";
        QTest::newRow("a count and its thickness") << "9 3/4-inch thick pork chops" << "9" << "pork chops"
                                                   << "9||pork chops|";
        QTest::newRow("an amount after the name") << "Garlic 3 cloves" << "3 cloves" << "Garlic" << "3|clove|garlic|";
        QTest::newRow("a number of the name") << "500 g Mehl Type 405" << "500 g" << "Mehl Type 405"
                                              << "500|gram|Mehl Type 405|";
        QTest::newRow("alternatives") << "250 / 500 g butter" << "250 / 500 g" << "butter" << "250 / 500|gram|butter|";
        QTest::newRow("alternatives of a cup") << "3 / 2 cup milk" << "3 / 2 cup" << "milk" << "3 / 2|cup|milk|";
        QTest::newRow("two measures") << "5 ml / 1 tsp vanilla extract" << "5 ml / 1 tsp" << "vanilla extract"
                                      << "5 ml / 1|teaspoon|vanilla extract|";
        QTest::newRow("a sum in words") << "1-1/2 cups plus 3 tablespoons sugar" << "1-1/2 cups plus 3 tablespoons"
                                        << "sugar" << "1-1/2 cups plus 3|tablespoon|sugar|";
        QTest::newRow("a sum of fractions") << "2/3 + 1/4 cup oil" << "2/3 + 1/4 cup" << "oil" << "2/3 + 1/4|cup|oil|";
        QTest::newRow("a sum with a sign run in") << "50 +150 grams flour" << "50 +150 grams" << "flour"
                                                  << "50 +150|gram|flour|";
        // Two measures the rule reads and scales stay the amount; a second measure it
        // cannot read goes to the notes (above).
        QTest::newRow("a second measure the rule reads") << "1 cup/240 ml milk" << "1 cup/240 ml" << "milk"
                                                         << "1 cup/240|milliliter|milk|";
        // A piece's word in the name counts pieces of the size.
        QTest::newRow("a count of breasts") << "3 150 g chicken breasts" << "3 150 g" << "chicken breasts"
                                            << "3 x 150|gram|chicken breasts|";
        QTest::newRow("a plain amount") << "2 cups flour" << "2 cups" << "flour" << "2|cup|flour|";
        // A choice after the name and a comma, the line typed whole in Ingredient: which
        // kind of the thing is its preparation, things to use in its place one name.
        QTest::newRow("kinds after a plural") << "2 tortillas, stoneground corn or whole wheat" << ""
                                              << "2 tortillas, stoneground corn or whole wheat"
                                              << "2||tortillas|stoneground corn or whole wheat";
        QTest::newRow("things to use instead") << "2 tablespoons butter, margarine or lard" << ""
                                               << "2 tablespoons butter, margarine or lard"
                                               << "2|tablespoon|butter, margarine or lard|";
    }
    void aRowImportedIsTheRowTyped()
    {
        QFETCH(QString, row);
        QFETCH(QString, typedAmount);
        QFETCH(QString, typedName);
        QFETCH(QString, stored);
        // On the dictionaries the program ships.
        f.reset();
        f = std::make_unique<StartupFixture>();
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        // Every name is known: nothing is asked at either door.
        theIngredients->add(stored.section(QLatin1Char('|'), 2, 2));
        if (const QString prep = stored.section(QLatin1Char('|'), 3, 3); !prep.isEmpty())
            thePreparations->add(prep);
        const auto lineOf = [](oneRecipeWindow *e) {
            const auto line = e->localRecipe->getIngredient(0);
            return QStringLiteral("%1|%2|%3|%4")
                .arg(line->getQty(), theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("1")),
                     theIngredients->getIngredient(line->getName()), thePreparations->getPrep(line->getPrep()));
        };

        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = openAssistant();
        QVERIFY(a);
        a->recipeText()->setPlainText(row);
        select(a, row);
        a->ingredientsButton()->click();
        oneRecipeWindow *imported = a->localRecipeWindow;
        QVERIFY(imported);
        QCOMPARE(imported->localRecipe->getNumIngredients(), qint64(1));
        QCOMPARE(lineOf(imported), stored);

        auto *typed = qobject_cast<oneRecipeWindow *>(RecipeCommands::openEditor(QString()));
        QVERIFY(typed);
        typed->amountEntry()->setText(typedAmount);
        typed->ingredientEntry()->setText(typedName);
        typed->doAddIngredient();
        QCOMPARE(typed->localRecipe->getNumIngredients(), qint64(1));
        QCOMPARE(lineOf(typed), stored);
    }

    // A name may begin with a number of its own, at both doors: the sheet asks about it
    // once and Add puts it in. A unit alone or an amount is never a name: the import
    // tells of the line it could not add, and the sheet refuses the amount typed as a
    // name.
    void aNameMayBeginWithANumberAtBothDoors()
    {
        f.reset();
        f = std::make_unique<StartupFixture>();
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = openAssistant();
        QVERIFY(a);
        const QString block = QStringLiteral("1 tsp 7 spice\n2 tbsp 1000 Island dressing\nTbsp\n1 cup 0 fat Greek yogurt");
        a->recipeText()->setPlainText(block);
        select(a, block);
        QStringList asked;
        for (int sheet = 0; sheet < 3; ++sheet) {
            f->prompts->answerDialog([&asked](QDialog *d) {
                auto *s = qobject_cast<confirmAdditions *>(d);
                if (!s)
                    return int(QDialog::Rejected);
                asked << s->ingredientField()->text();
                s->addButton()->click();
                return s->result();
            });
        }
        f->prompts->answerMessage(PromptButton::Action);
        a->ingredientsButton()->click();
        QCOMPARE(asked, (QStringList{"7 spice", "1000 Island dressing", "0 fat Greek yogurt"}));
        oneRecipeWindow *imported = a->localRecipeWindow;
        QVERIFY(imported);
        const auto recipe = imported->localRecipe;
        QCOMPARE(recipe->getNumIngredients(), qint64(3));
        for (qint64 i = 0; i < 3; ++i)
            QCOMPARE(theIngredients->getIngredient(recipe->getIngredient(i)->getName()), asked.at(i));
        QVERIFY(f->prompts->texts().constLast().contains(QStringLiteral("\nTbsp")));
        QVERIFY(theIngredients->contains(QStringLiteral("Tbsp")) < 0);

        // Typed in the editor: "3 bean salad" is a name, "000" an amount.
        imported->amountEntry()->setText(QStringLiteral("1 cup"));
        imported->ingredientEntry()->setText(QStringLiteral("3 bean salad"));
        f->prompts->answerDialog([](QDialog *d) {
            auto *s = qobject_cast<confirmAdditions *>(d);
            s->addButton()->click();
            return s->result();
        });
        imported->doAddIngredient();
        QCOMPARE(recipe->getNumIngredients(), qint64(4));
        QCOMPARE(theIngredients->getIngredient(recipe->getIngredient(3)->getName()), QStringLiteral("3 bean salad"));

        imported->amountEntry()->setText(QStringLiteral("1"));
        imported->ingredientEntry()->setText(QStringLiteral("000"));
        f->prompts->clearPrompts();
        f->prompts->answerDialog([](QDialog *d) {
            auto *s = qobject_cast<confirmAdditions *>(d);
            s->addButton()->click(); // refused, and the sheet stays
            s->dontAddButton()->click();
            return s->result();
        });
        f->prompts->answerMessage(PromptButton::Action);
        imported->doAddIngredient();
        QCOMPARE(recipe->getNumIngredients(), qint64(4));
        QVERIFY(theIngredients->contains(QStringLiteral("000")) < 0);
        QVERIFY2(f->prompts->texts().contains(QStringLiteral("Sorry, \"000\" cannot be the name of an ingredient.")),
                 qPrintable(f->prompts->texts().join(QLatin1Char('|'))));
    }

    // A second start hands over another book while the editor asks about "eggs": every
    // window closes, the block ends there (before "vanilla"), and the other book opens.
    void anotherBookOpenedInTheMiddleOfABlock()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = pasteRecipe();
        QVERIFY(a);
        QPointer<importAssistant> assistant(a);
        const QString other = f->book(QStringLiteral("open/book-b.cvbook"));
        select(a, QStringLiteral("2 cups flour\n3 eggs\n1 teaspoon vanilla"));
        int sheets = 0;
        f->prompts->answerDialog([&](QDialog *) {
            ++sheets;
            StartupSequence::openDocuments({other});
            return int(QDialog::Rejected);
        });
        // Closing the editor offers its pending line once more, then asks to save.
        f->prompts->answerDialog(int(QDialog::Rejected));
        f->prompts->answerMessage(PromptButton::Alternate);
        a->ingredientsButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(sheets, 1);
        QVERIFY(!assistant);
        QVERIFY(WindowRegistry::instance().windowsOf<oneRecipeWindow>().isEmpty());
        QCOMPARE(globals::FileDisplayName, QStringLiteral("book-b.cvbook"));
        // The block asked nothing after the book changed ("vanilla" was never asked
        // about): its one question, then the editor's own on its way out.
        QCOMPARE(f->prompts->texts(),
                 (QStringList{"Confirm Additions", "Confirm Additions",
                              "Do you want to save the recipe 'Untitled Recipe' before closing?"}));
    }
};

CV_APP_TEST_MAIN(tst_importinprogram)
#include "tst_importinprogram.moc"
