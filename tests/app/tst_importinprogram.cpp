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
        QTest::newRow("a count of balls") << "4 125 g balls mozzarella" << "4 125 g" << "balls mozzarella"
                                          << "4 x 125|gram|balls mozzarella|";
        QTest::newRow("a count of cans") << "2 400 g cans tomatoes" << "2 400 g" << "cans tomatoes"
                                         << "2 x 400|gram|cans tomatoes|";
        QTest::newRow("a count of cans, unit run in") << "2 400g cans tomatoes" << "2 400 g" << "cans tomatoes"
                                                      << "2 x 400|gram|cans tomatoes|";
        QTest::newRow("alternatives") << "250 / 500 g butter" << "250 / 500 g" << "butter" << "250 / 500|gram|butter|";
        QTest::newRow("alternatives of a cup") << "3 / 2 cup milk" << "3 / 2 cup" << "milk" << "3 / 2|cup|milk|";
        QTest::newRow("two measures") << "5 ml / 1 tsp vanilla extract" << "5 ml / 1 tsp" << "vanilla extract"
                                      << "5 ml / 1|teaspoon|vanilla extract|";
        QTest::newRow("a sum in words") << "1-1/2 cups plus 3 tablespoons sugar" << "1-1/2 cups plus 3 tablespoons"
                                        << "sugar" << "1-1/2 cups plus 3|tablespoon|sugar|";
        QTest::newRow("a sum of fractions") << "2/3 + 1/4 cup oil" << "2/3 + 1/4 cup" << "oil" << "2/3 + 1/4|cup|oil|";
        QTest::newRow("a sum with a sign run in") << "50 +150 grams flour" << "50 +150 grams" << "flour"
                                                  << "50 +150|gram|flour|";
        QTest::newRow("a plain amount") << "2 cups flour" << "2 cups" << "flour" << "2|cup|flour|";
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
        theIngredients->add(typedName);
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
