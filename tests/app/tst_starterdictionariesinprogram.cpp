// The program at its first start, with the starter dictionaries it ships copied into
// the user's preferences: the sample books keep the names they were written with when
// the program saves them, and no alternate of the shipped ingredients is, by the
// editor's own rule for singular and plural, its entry in the other number.

#include "StartupTestSupport.h"

#include "../windows/importer/ImportTestSupport.h"

#include "app/BookCommands.h"
#include "book/saveTimerClass.h"
#include "commands/CommandRouter.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/PreparationsWindow.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "windows/importer/HtmlToText.h"
#include "windows/importer/IngredientLineParser.h"
#include "windows/importer/importAssistant.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace globals;

namespace {

QString ingredientLine(const QString &name)
{
    return QStringLiteral("<key>ingredient name</key><string>%1</string>").arg(name);
}

// A line of an imported recipe as the book keeps it, and its amount doubled as the page
// scales it.
struct ImportedLine
{
    const char *amount, *unit, *ingredient, *doubled;
};

// The import assistant, opened from its menu item as the cook opens it; null where none
// came up.
importAssistant *openImportAssistant()
{
    CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
    return WindowRegistry::instance().windowsOf<importAssistant>().value(0);
}

// The recipe of that title holds the lines, in that order: each amount as it was written
// and doubled, its unit and its ingredient as the dictionaries name them.
template<std::size_t N>
void expectImportedLines(const QString &title, const ImportedLine (&expected)[N])
{
    const auto recipe = theRecipes->getRecipe(theRecipes->findRecipe(title));
    QVERIFY(recipe);
    QCOMPARE(recipe->getNumIngredients(), qint64(N));
    fractionClass twice;
    twice.set(2, 1);
    for (qint64 i = 0; i < recipe->getNumIngredients(); ++i) {
        const auto line = recipe->getIngredient(i);
        const ImportedLine &want = expected[i];
        QCOMPARE(line->getQty(), QString::fromUtf8(want.amount));
        QCOMPARE(theMeasurements->getMeasure(line->getMeasure(), line->getQty()), QString::fromUtf8(want.unit));
        QCOMPARE(theIngredients->getIngredient(line->getName()), QString::fromUtf8(want.ingredient));
        QCOMPARE(RecipeScaling::scaleAmount(line->getQty(), twice), QString::fromUtf8(want.doubled));
    }
}

} // namespace

class tst_starterdictionariesinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    // Starts the program on a copy of the fixture book, the shipped dictionaries beside it.
    void start(const QString &fixture, QString *book)
    {
        QVERIFY(installShippedDictionaries(f->folders.programSupport()));
        *book = f->book(fixture);
        f->writePreferences(*book);
        App::instance()->Event_Open();
        QCOMPARE(FileDisplayName, QFileInfo(*book).fileName());
        QVERIFY(theIngredients->find(QStringLiteral("baking soda")) >= 0); // the shipped set, not the test's own
    }

private slots:
    void init() { f = std::make_unique<StartupFixture>(); }
    void cleanup() { f.reset(); }

    // The book the README starts the program on, and the one the window gallery shows.
    // One title is changed, so the next save writes the book.
    void sampleBooksKeepTheirNames_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("notWritten");
        QTest::newRow("README's sample") << "open/book-a.cvbook" << QStringList{"apples", "flour"}
                                         << QStringList{"apple", "all-purpose flour"};
        QTest::newRow("window gallery's sample") << "book/v14-every-feature.cvbook" << QStringList{"flour", "lemons"}
                                                 << QStringList{"lemon", "all-purpose flour"};
    }
    void sampleBooksKeepTheirNames()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, notWritten);
        QString book;
        start(fixture, &book);
        const auto recipe = theRecipes->getRecipe(0);
        QVERIFY(recipe);
        recipe->setTitle(recipe->getTitle() + QStringLiteral(" for Sunday"));
        theRecipes->titleChanged(0);
        theRecipes->hasBeenChanged();
        BookCommands::saveAll();
        QVERIFY(f->prompts->texts().isEmpty());

        const QString saved = QString::fromUtf8(StartupFixture::contents(book));
        QVERIFY(saved.contains(QStringLiteral(" for Sunday</string>")));
        for (const QString &name : std::as_const(kept))
            QVERIFY2(saved.contains(ingredientLine(name)), qPrintable(name));
        for (const QString &name : std::as_const(notWritten))
            QVERIFY2(!saved.contains(ingredientLine(name)), qPrintable(name));
    }

    // The confirm-additions sheet proposes a unit's singular and plural by adding or
    // taking off "s" or "es". By that rule no shipped alternate is the singular or the
    // plural of its entry, which would turn the one the cook wrote into the other.
    void noShippedAlternateIsItsEntryInTheOtherNumber()
    {
        QString book;
        start(QStringLiteral("open/book-a.cvbook"), &book);
        QStringList found;
        for (qint64 row = 0; row < theIngredients->ingredientCount(); ++row) {
            const QString entry = theIngredients->getIngredient(row);
            for (const QString &alternate : theIngredients->getAlternates(row).split(u',', Qt::SkipEmptyParts)) {
                QString singular, plural;
                IngredientEntryRules::proposeUnitForms(alternate, QStringLiteral("2"), singular, plural);
                const bool alternateIsPlural = singular.compare(entry, Qt::CaseInsensitive) == 0;
                IngredientEntryRules::proposeUnitForms(alternate, QStringLiteral("1"), singular, plural);
                const bool alternateIsSingular = plural.compare(entry, Qt::CaseInsensitive) == 0;
                if (alternateIsPlural || alternateIsSingular)
                    found << entry + QStringLiteral(" <- ") + alternate;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    // Ingredient lines of a web page, with the dashes (as references and as characters),
    // decimal commas, ranges and unit symbols cooks write, sent through the import
    // assistant into a new recipe of the book: every amount is read whole, every symbol
    // is its unit, and no question is asked (a question would fail the test), so no
    // line's amount became an ingredient of the dictionary.
    void importedLinesReadTheirAmountsWhole()
    {
        QString book;
        start(QStringLiteral("open/book-a.cvbook"), &book);
        for (const char *name : {"broth", "garlic cloves"})
            if (theIngredients->contains(QString::fromLatin1(name)) < 0)
                theIngredients->add(QString::fromLatin1(name));
        const qint64 ingredientsBefore = theIngredients->ingredientCount();

        importAssistant *a = openImportAssistant();
        QVERIFY(a);
        const QString page = QStringLiteral(
            "<html><body><h1>Winter Soup</h1><ul>\n<li>2&ndash;3 cloves garlic</li>\n<li>1,5 kg flour</li>\n"
            "<li>1 1/2 - 2 cups broth</li>\n<li>2 or 3 garlic cloves</li>\n<li>1 l water</li>\n"
            "<li>2&#8212;3 oz butter</li>\n<li>1\u20132 tsp salt</li>\n<li>250 ml milk</li>\n</ul></body></html>");
        a->recipeText()->setPlainText(HtmlToText::stripHTML(page));
        QVERIFY(selectPiece(a->recipeText(), QStringLiteral("Winter Soup")));
        a->titleButton()->click();
        QVERIFY(selectPiece(a->recipeText(), QStringLiteral("2\u20133 cloves garlic")));
        QTextCursor cursor = a->recipeText()->textCursor();
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        a->recipeText()->setTextCursor(cursor);
        a->ingredientsButton()->click();
        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        QVERIFY(editor);
        editor->doneButton()->click();
        QVERIFY(f->prompts->texts().isEmpty());
        QCOMPARE(theIngredients->ingredientCount(), ingredientsBefore);

        const ImportedLine expected[] = {
            {"2\u20133", "cloves", "garlic", "4 to 6"},
            {"1,5", "kilograms", "flour", "3"},
            {"1-1/2 - 2", "cups", "broth", "3 to 4"},
            {"2 or 3", "", "garlic cloves", "4 or 6"},
            {"1", "liter", "water", "2"},
            {"2\u20143", "ounces", "butter", "4 to 6"},
            {"1\u20132", "teaspoons", "salt", "2 to 4"},
            {"250", "milliliters", "milk", "500"},
        };
        expectImportedLines(QStringLiteral("Winter Soup"), expected);
    }

    // Lines whose amounts the amount rule leaves partly as written (a times sign, words
    // before the number, a third number, a bar between blanks, a count of a size), sent
    // through the import assistant with the shipped dictionaries: each amount stays whole
    // in its line, the page shows and scales it as the editor's entry would, and no
    // question is asked, so no number of an amount became an ingredient's name.
    void importedLinesKeepTheirAmountsOutOfNames()
    {
        QString book;
        start(QStringLiteral("open/book-a.cvbook"), &book);
        if (theIngredients->contains(QStringLiteral("beans")) < 0)
            theIngredients->add(QStringLiteral("beans"));
        const qint64 ingredientsBefore = theIngredients->ingredientCount();
        const qint64 unitsBefore = theMeasurements->measurementCount();

        importAssistant *a = openImportAssistant();
        QVERIFY(a);
        const QString lines = QStringLiteral("2x eggs\nabout 2 cups beans\n2-3-4 cloves garlic\n1 / 2 cup butter\n"
                                             "1 x 400 g can coconut milk\napprox. 250 g sugar\n"
                                             "2 8-oz packages cream cheese, softened");
        a->recipeText()->setPlainText(QStringLiteral("Pantry Stew\n") + lines);
        QVERIFY(selectPiece(a->recipeText(), QStringLiteral("Pantry Stew")));
        a->titleButton()->click();
        QVERIFY(selectPiece(a->recipeText(), lines));
        a->ingredientsButton()->click();
        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        QVERIFY(editor);
        editor->doneButton()->click();
        QCOMPARE(f->prompts->texts(), QStringList{});
        QCOMPARE(theIngredients->ingredientCount(), ingredientsBefore);
        QCOMPARE(theMeasurements->measurementCount(), unitsBefore);

        const ImportedLine expected[] = {
            {"2x", "", "eggs", "4x"},
            {"about 2", "cups", "beans", "about 4"},
            {"2-3-4", "cloves", "garlic", "2-3-4"},
            {"1/2", "cup", "butter", "1"}, // a fraction with blanks round its bar is a fraction
            {"1 x 400 g", "can", "coconut milk", "2 x 400 g"},
            {"approx. 250", "grams", "sugar", "approx. 500"},
            {"2 8-oz", "packages", "cream cheese", "4 8-oz"},
        };
        expectImportedLines(QStringLiteral("Pantry Stew"), expected);
    }

    // Ingredient lines as recipe pages write them, imported with the shipped
    // dictionaries and every new entry added as Confirm Additions offers it: the recipe
    // holds each line as the cook means it, a second amount or a size in brackets goes
    // into the recipe's notes, and no quantity, size or bracket becomes a dictionary
    // name.
    void pageLinesImportAsMeant()
    {
        QString book;
        start(QStringLiteral("open/book-a.cvbook"), &book);
        const qint64 ingredientsBefore = theIngredients->ingredientCount();
        const qint64 unitsBefore = theMeasurements->measurementCount();
        const qint64 prepsBefore = thePreparations->preparationCount();
        const QStringList lines = {
            QStringLiteral("Brown sugar 1 cup packed"),
            QStringLiteral("12 345 g sugar"),
            QStringLiteral("1 200 g flour"), // a page's no-break space is a blank by here
            QStringLiteral("x2 eggs"),
            QStringLiteral("2 cups plus 2 tablespoons flour"),
            QStringLiteral("Eggs, 2 large"),
            QStringLiteral("2 large (about 1 lb) potatoes"),
            QStringLiteral("a dozen eggs"),
            QStringLiteral("2 heaping tablespoons cocoa"),
            QStringLiteral("1 / 2 cup feta"),
            QStringLiteral("2 (12 inch) pre-baked pizza crusts"),
            QStringLiteral("\u00BD cup (113g) unsalted butter, softened"),
            QStringLiteral("Paprika (for serving)"),
            QStringLiteral("5 dashes Worcestershire sauce"),
            QStringLiteral("1 Prise(n) Salz"),
            QStringLiteral("Zucchero a velo 30 g"),
            QStringLiteral("2 EL Oliven\u00F6l"),
        };
        // One sheet for each line that brings a new entry, answered with Add.
        int sheets = 0;
        for (const QString &line : lines) {
            const auto parts = IngredientLineParser::parse(line);
            if (IngredientEntryRules::lookUp({parts.amount(), parts.ingredient, parts.preparation}).anyMissing())
                ++sheets;
        }
        for (int i = 0; i < sheets; ++i)
            f->answerShown<confirmAdditions>([](confirmAdditions *sheet) {
                sheet->addButton()->click();
                return sheet->result();
            });

        importAssistant *a = openImportAssistant();
        QVERIFY(a);
        const QString block = lines.join(QLatin1Char('\n'));
        a->recipeText()->setPlainText(QStringLiteral("Page Pantry\n") + block);
        QVERIFY(selectPiece(a->recipeText(), QStringLiteral("Page Pantry")));
        a->titleButton()->click();
        QVERIFY(selectPiece(a->recipeText(), block));
        a->ingredientsButton()->click();
        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        QVERIFY(editor);
        editor->doneButton()->click();

        const ImportedLine expected[] = {
            {"1", "cup", "brown sugar", "2"},
            {"12 345", "grams", "sugar", "24 690"},
            {"1 200", "grams", "flour", "2 400"},
            {"2", "", "eggs", "4"},
            {"2 cups plus 2", "tablespoons", "flour", "4 cups plus 4"},
            {"2", "large", "eggs", "4"},
            {"2", "large", "potatoes", "4"},
            {"1", "dozen", "eggs", "2"},
            {"2 heaping", "tablespoons", "cocoa", "4 heaping"},
            {"1/2", "cup", "feta cheese", "1"},
            {"2", "", "pre-baked pizza crusts", "4"},
            {"1/2", "cup", "unsalted butter", "1"},
            {"", "", "paprika", ""},
            {"5", "dashes", "Worcestershire sauce", "10"},
            {"1", "pinch", "Salz", "2"},
            {"30", "grams", "Zucchero a velo", "60"},
            {"2", "tablespoons", "Oliven\u00F6l", "4"},
        };
        expectImportedLines(QStringLiteral("Page Pantry"), expected);
        const auto recipe = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Page Pantry")));
        QCOMPARE(thePreparations->getPrep(recipe->getIngredient(0)->getPrep()), QStringLiteral("packed"));
        QCOMPARE(thePreparations->getPrep(recipe->getIngredient(12)->getPrep()), QStringLiteral("for serving"));
        QCOMPARE(recipe->getNotes(), QStringLiteral("potatoes: about 1 lb\npre-baked pizza crusts: 12 inch\n"
                                                    "unsalted butter: 113g"));

        // What entered the dictionaries: names, never amounts, sizes or brackets.
        QStringList added;
        for (qint64 row = ingredientsBefore; row < theIngredients->ingredientCount(); ++row)
            added << theIngredients->getIngredient(row);
        for (qint64 row = prepsBefore; row < thePreparations->preparationCount(); ++row)
            added << thePreparations->getPrep(row);
        QCOMPARE(theMeasurements->measurementCount(), unitsBefore);
        for (const QString &name : std::as_const(added))
            QVERIFY2(!name.contains(QRegularExpression(QStringLiteral("[0-9()\\[\\]]"))), qPrintable(name));
        QVERIFY2(!added.isEmpty(), "the lines bring names the shipped dictionaries lack");
    }

    // Old recipe text of a Windows or Latin-1 program, and one whose first recipe has an
    // empty title, imported with File > Import Recipes: the recipes come in as written,
    // and what is saved (the book and the ingredients every later book inherits) holds
    // their letters, no replacement character.
    void oldRecipeText_comesInAsWritten()
    {
        QString book;
        start(QStringLiteral("open/book-a.cvbook"), &book);
        const QStringList before = f->bookTitles();
        for (const char *fixture : {"latin1-recipes.txt", "untitled-first.txt"}) {
            f->prompts->answerOpenFile(copyFixture(QStringLiteral("book/legacy/") + QLatin1String(fixture),
                                                   f->folders.scratch()));
            f->prompts->answerMessage(PromptButton::Action);
            QVERIFY(BookCommands::_FileImportRecipes_Action());
        }
        const QStringList added = QStringList(f->bookTitles().mid(before.size()));
        QCOMPARE(added.size(), 3);
        QCOMPARE(added.at(0), QStringLiteral("Crème Brûlée"));
        QVERIFY2(added.at(1).startsWith(QStringLiteral("Untitled Recipe ")), qPrintable(added.at(1)));
        QCOMPARE(added.at(2), QStringLiteral("Lemon Curd"));
        const auto untitled = theRecipes->getRecipe(theRecipes->findRecipe(added.at(1)));
        QCOMPARE(untitled->getSource(), QStringLiteral("Grandma"));
        QCOMPARE(untitled->getNumIngredients(), 2);

        // Nothing but the import's own questions was shown.
        QCOMPARE(f->prompts->texts().size(), 4);
        BookCommands::saveAll();
        QCOMPARE(f->prompts->texts().size(), 4);
        const QByteArray ingredients = StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients")));
        QVERIFY(ingredients.contains("\ncr\xC3\xA8me fra\xC3\xAE" "che\n"));
        QVERIFY(ingredients.contains("\n\xC5\x93ufs\n"));
        const QByteArray saved = StartupFixture::contents(book);
        QVERIFY(saved.contains("<string>Tante Ir\xC3\xA8ne</string>"));
        for (const QByteArray &file : {ingredients, saved,
                                       StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Preparations")))})
            QVERIFY(!file.contains("\xEF\xBF\xBD"));
    }

    // An entry renamed in its dictionary window, key by key, shows at once in the recipe
    // that uses it, and whatever saves the book next writes it so: after a new start the
    // recipe reads the new name, not the old one again.
    void aRenameTheCookSeesIsKeptByEverySave_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<QString>("save");
        for (const char *save : {"Quit", "the autosave", "another book opened"}) {
            QTest::addRow("a preparation, %s", save)
                << "DictionariesPreparationsDictionary" << "minced" << "very finely minced" << save;
            QTest::addRow("an ingredient, %s", save)
                << "DictionariesIngredientsDictionary" << "baby spinach" << "young spinach" << save;
        }
    }
    void aRenameTheCookSeesIsKeptByEverySave()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, entry);
        QFETCH(QString, renamed);
        QFETCH(QString, save);
        const QString book = f->openSampleBookOnShippedDictionaries();
        QVERIFY(!book.isEmpty());
        const QString other = f->book(QStringLiteral("open/book-b.cvbook"));
        const QString title = QStringLiteral("Spinach Salad");
        auto salad = std::make_shared<recipeClass>();
        salad->setTitle(title);
        salad->addIngredient(theIngredients->find(QStringLiteral("baby spinach")), QStringLiteral("4"),
                             theMeasurements->find(QStringLiteral("cup")), -1);
        salad->addIngredient(theIngredients->find(QStringLiteral("garlic")), QStringLiteral("1"),
                             theMeasurements->find(QStringLiteral("clove")), thePreparations->contains(QStringLiteral("minced")));
        QVERIFY(theRecipes->addRecipe(salad));
        BookCommands::saveAll();
        QVERIFY(!theRecipes->isChanged());
        const auto names = [&] {
            QStringList shown;
            const auto recipe = theRecipes->getRecipe(theRecipes->findRecipe(title));
            for (qint64 i = 0; recipe && i < recipe->getNumIngredients(); ++i) {
                const auto line = recipe->getIngredient(i);
                shown << theIngredients->getIngredient(line->getName()) << thePreparations->getPrep(line->getPrep());
            }
            return shown;
        };
        QVERIFY(names().contains(entry));

        // Dictionaries > the window; the entry chosen, F2, the new name typed, Return.
        CommandRouter::instance().updateMenus();
        CommandRouter::instance().dispatch(menuItem);
        DictionaryListBox *list = nullptr;
        if (menuItem.contains(QLatin1String("Ingredients")))
            list = IngredientsWindow::sharedInstance()->ingredientListBox();
        else
            list = PreparationsWindow::sharedInstance()->PreparationsListBox();
        QVERIFY(QTest::qWaitForWindowActive(list->window()));
        const int row = int(list->columnTexts(0).indexOf(entry));
        QVERIFY(row >= 0);
        list->setFocus();
        list->clearRowSelection();
        list->selectRow(row);
        list->setCurrentIndex(list->cellIndex(row, 0));
        QTest::keyClick(list, Qt::Key_F2);
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(field);
        QTest::keyClicks(field, renamed);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(names().contains(renamed));
        QVERIFY(!names().contains(entry));
        QVERIFY(theRecipes->isChanged());

        if (save == QLatin1String("Quit")) {
            CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
            QCOMPARE(f->exits, QList<int>{0});
        } else if (save == QLatin1String("the autosave")) {
            saveTimer->Action();
        } else {
            BookCommands::doOpen(other, true);
            QCOMPARE(FileDisplayName, QFileInfo(other).fileName());
        }
        QVERIFY(!StartupFixture::contents(book).contains(("<string>" + entry + "</string>").toUtf8()));
        QVERIFY(StartupFixture::contents(book).contains(("<string>" + renamed + "</string>").toUtf8()));

        f->startAgain();
        if (FileDisplayName != QFileInfo(book).fileName())
            BookCommands::doOpen(book, true);
        QCOMPARE(FileDisplayName, QFileInfo(book).fileName());
        QVERIFY(names().contains(renamed));
        QVERIFY(!names().contains(entry));
    }
};

CV_APP_TEST_MAIN(tst_starterdictionariesinprogram)
#include "tst_starterdictionariesinprogram.moc"
