// Typing into the program as it is assembled and started with the dictionaries it ships
// (copied into the preferences folder at the first start): every name of the starter
// dictionaries, and common names of two and three words, typed key by key into the
// fields that complete, come back as typed (every character and blank; only the letter
// case may follow the dictionary's name), with at most a proposed ending after them that
// the next key replaces; and what the Serves field makes of a paste.

#include "FakeAlertSound.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/sourceList.h"
#include "platform/ClipboardService.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/editor/RecipeFieldRules.h"
#include "windows/editor/confirmPrepMethodChange.h"
#include "model/ingredientClass.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/importer/importAssistant.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace globals;

namespace {

const QStringList kCommonIngredients = {
    "feta cheese", "flour tortillas", "rice vinegar", "cheddar cheese", "red wine vinegar", "basil leaves",
    "olive oil", "extra virgin olive oil", "brown sugar", "dark brown sugar", "sour cream", "cream cheese",
    "heavy cream", "green onions", "red onion", "garlic cloves", "chicken breast", "boneless chicken thighs",
    "ground beef", "lean ground turkey", "soy sauce", "fish sauce", "lemon juice", "lime zest", "orange juice",
    "parmesan cheese", "mozzarella cheese", "goat cheese", "egg whites", "egg yolks", "red pepper flakes",
    "black pepper", "sea salt", "kosher salt", "baking powder", "baking soda", "vanilla extract", "maple syrup",
    "coconut milk", "peanut butter", "sweet potatoes", "black beans", "kidney beans", "chicken stock",
    "vegetable broth", "dry white wine", "red bell pepper", "fresh mint leaves", "flat leaf parsley",
    "cherry tomatoes", "canned diced tomatoes", "tomato paste", "whole wheat flour", "bread flour", "rolled oats",
    "dark chocolate chips", "unsalted butter", "whole milk", "plain greek yogurt", "apple cider vinegar",
    "white wine vinegar", "sesame oil", "toasted sesame seeds", "pine nuts", "ground cinnamon", "smoked paprika",
    "bay leaves", "fresh ginger", "corn tortillas", "puff pastry", "salt and pepper",
    // Capitals other than the dictionary's: the letters stay, in the entry's case.
    "Feta Cheese", "Red Wine Vinegar", "Flour Tortillas", "Dijon Mustard", "BASIL LEAVES"};

const QStringList kCommonPreparations = {
    "finely chopped", "roughly chopped", "cut into 1-inch pieces", "at room temperature",
    "peeled and thinly sliced", "drained and rinsed", "thinly sliced", "cut into thin strips", "seeded and diced",
    "plus more for serving", "Finely Chopped"};

const QStringList kCommonAmounts = {
    "1 1/2 cups", "2 fl oz", "3 large", "1 (15 oz) can", "2 to 3 tablespoons", "1/2 teaspoon", "4 cloves",
    "2 Cups", "1 small head", "12 oz", "2 TBSP", "1 c"};

// Sources the book is taken to hold, and sources typed that begin like them.
const QStringList kListedSources = {"Grandma", "Sunday Times", "The Joy of Baking"};
const QStringList kTypedSources = {"Grandma's Kitchen", "Sunday Times Magazine", "sunday roast club",
                                   "The Joy of Cooking", "Grandma", "the joy of baking, page 12"};

QStringList pieces(const QString &alternates)
{
    QStringList out;
    for (const QString &piece : alternates.split(QLatin1Char(',')))
        if (!piece.trimmed().isEmpty())
            out << piece.trimmed();
    return out;
}

// What the three dictionaries hold when the program has started: their names, and
// their alternates as they stand (whichever they are).
QStringList ingredientNames()
{
    QStringList names;
    for (qint64 row = 0; row < theIngredients->ingredientCount(); ++row)
        if (!theIngredients->getIngredient(row).isEmpty())
            names << theIngredients->getIngredient(row);
    return names;
}

QStringList ingredientAlternates()
{
    QStringList names;
    for (qint64 row = 0; row < theIngredients->ingredientCount(); ++row)
        names << pieces(theIngredients->getAlternates(row));
    return names;
}

QStringList preparationNames()
{
    QStringList names;
    for (qint64 entry = 0; entry < thePreparations->preparationCount(); ++entry)
        if (!thePreparations->getPrep(entry).isEmpty())
            names << thePreparations->getPrep(entry);
    return names;
}

// Each unit's two forms after an amount, as typed into an amount field.
QStringList unitForms()
{
    QStringList amounts;
    for (qint64 row = 0; row < theMeasurements->measurementCount(); ++row)
        for (const char *qty : {"1", "2"})
            if (const QString form = theMeasurements->getMeasure(row, QString::fromLatin1(qty)); !form.isEmpty())
                amounts << QStringLiteral("2 ") + form;
    amounts.removeDuplicates();
    return amounts;
}

QStringList unitAlternates()
{
    QStringList amounts;
    for (qint64 row = 0; row < theMeasurements->measurementCount(); ++row)
        for (const QString &alternate : pieces(theMeasurements->getAlternates(row)))
            amounts << QStringLiteral("2 ") + alternate;
    return amounts;
}

} // namespace

class tst_typinginprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    static oneRecipeWindow *newEditor()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesNewRecipe"));
        return qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
    }

    // A new recipe's editor that has become the active window, to take keys; null where
    // it did not.
    static oneRecipeWindow *activeNewEditor()
    {
        oneRecipeWindow *e = newEditor();
        return e && QTest::qWaitForWindowActive(e) ? e : nullptr;
    }

    static shoppingListAddWindow *extraItemsWindow()
    {
        CommandRouter::instance().dispatch(QStringLiteral("ShoppingListsAddItemstoList"));
        return qobject_cast<shoppingListAddWindow *>(WindowRegistry::instance().frontWindow());
    }

    // Types the text into the field one key at a time, from an empty field, and says
    // what is wrong with what the field then shows: nothing when it shows the text as
    // typed (letter case aside, which follows a completed entry's), followed (unless `whole`) by at most a proposed ending that is selected, so
    // the next key replaces it.
    static QString typedBack(QLineEdit *field, const QString &text, bool whole)
    {
        field->clear();
        typeKeys(field, text);
        const QString shown = field->text();
        const QString problem = QStringLiteral("\"%1\" shows \"%2\"").arg(text, shown);
        if (!shown.startsWith(text, Qt::CaseInsensitive))
            return problem;
        if (shown.size() == text.size())
            return field->hasSelectedText() ? problem + QStringLiteral(" with a selection") : QString();
        if (whole)
            return problem + QStringLiteral(" (a whole name needs no ending)");
        if (field->selectionStart() != text.size() || field->selectedText() != shown.mid(text.size()))
            return problem + QStringLiteral(" with the ending not selected");
        return QString();
    }

    static QStringList typeAll(QLineEdit *field, const QStringList &texts, bool whole)
    {
        QStringList problems;
        for (const QString &text : texts)
            if (const QString problem = typedBack(field, text, whole); !problem.isEmpty())
                problems << problem;
        field->clear();
        return problems;
    }

    static void expectNoProblems(const QStringList &problems)
    {
        QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size()) + QStringLiteral(" typed wrong:\n")
                                                + problems.join(QLatin1Char('\n'))));
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        // The program started on the shipped dictionaries, not the fixture's few entries.
        QVERIFY(ingredientNames().size() > 100);
        QVERIFY(preparationNames().size() > 20);
        QVERIFY(unitForms().size() > 20);
    }
    void cleanup() { f.reset(); }

    // --- Completion keeps what is typed ------------------------------------------------------

    void editorIngredientFieldKeepsEveryName()
    {
        oneRecipeWindow *e = newEditor();
        QVERIFY(e);
        expectNoProblems(typeAll(e->ingredientEntry(), ingredientNames(), true));
        expectNoProblems(typeAll(e->ingredientEntry(), ingredientAlternates() + kCommonIngredients, false));
    }

    void editorPreparationFieldKeepsEveryName()
    {
        oneRecipeWindow *e = newEditor();
        QVERIFY(e);
        expectNoProblems(typeAll(e->prepEntry(), preparationNames(), true));
        expectNoProblems(typeAll(e->prepEntry(), kCommonPreparations, false));
    }

    void editorAmountFieldKeepsEveryUnit()
    {
        oneRecipeWindow *e = newEditor();
        QVERIFY(e);
        expectNoProblems(typeAll(e->amountEntry(), unitForms(), true));
        expectNoProblems(typeAll(e->amountEntry(), unitAlternates() + kCommonAmounts, false));
    }

    void editorSourceFieldKeepsEverySource()
    {
        for (const QString &source : kListedSources)
            theSourceList->add(source);
        oneRecipeWindow *e = newEditor();
        QVERIFY(e);
        expectNoProblems(typeAll(e->sourceEntry(), kListedSources, true));
        expectNoProblems(typeAll(e->sourceEntry(), kTypedSources, false));
    }

    void extraItemFieldsKeepEveryName()
    {
        shoppingListAddWindow *w = extraItemsWindow();
        QVERIFY(w);
        expectNoProblems(typeAll(w->ingredientEntry(), ingredientNames(), true));
        expectNoProblems(typeAll(w->ingredientEntry(), ingredientAlternates() + kCommonIngredients, false));
        expectNoProblems(typeAll(w->qtyEntry(), unitForms(), true));
        expectNoProblems(typeAll(w->qtyEntry(), unitAlternates() + kCommonAmounts, false));
    }

    // A unit symbol typed key by key after an amount is the unit it stands for, whatever
    // ending completion proposes after it: "1 l" is a litre, never "1 leaf". In the
    // editor Return then adds the line with that unit; the extra items' amount field
    // completes the same way.
    void aTypedSymbolIsItsUnit_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("unit"); // the unit's singular name
        const char *const symbols[][2] = {
            {"l", "liter"},       {"L", "liter"},       {"ml", "milliliter"}, {"cl", "centiliter"},
            {"dl", "deciliter"},  {"g", "gram"},        {"kg", "kilogram"},   {"mg", "milligram"},
            {"tsp", "teaspoon"},  {"tbsp", "tablespoon"}, {"Tbs", "tablespoon"}, {"oz", "ounce"},
            {"lb", "pound"},      {"lbs", "pound"},     {"c", "cup"},         {"pt", "pint"},
            {"qt", "quart"},      {"gal", "gallon"},    {"in", "inch"},       {"cm", "centimeter"},
            {"pkg", "package"},   {"pkt", "packet"},    {"doz", "dozen"},
        };
        for (const auto &row : symbols)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void aTypedSymbolIsItsUnit()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, unit);
        const qint64 row = theMeasurements->find(unit);
        QVERIFY2(row >= 0, qPrintable(unit));
        const auto unitOf = [](const QString &amount) {
            return theMeasurements->contains(IngredientEntryRules::splitAmount(amount).unitText);
        };

        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        e->amountEntry()->setFocus(Qt::MouseFocusReason);
        typeKeys(e->amountEntry(), QStringLiteral("2 ") + symbol);
        QVERIFY2(unitOf(e->amountEntry()->text()) == row, qPrintable(e->amountEntry()->text()));
        typeKeys(e->ingredientEntry(), QStringLiteral("water"));
        QTest::keyClick(e->ingredientEntry(), Qt::Key_Return);
        QCOMPARE(f->prompts->texts(), QStringList{}); // the unit and "water" are known: no question
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(1));
        QCOMPARE(e->localRecipe->getIngredient(0)->getMeasure(), row);

        shoppingListAddWindow *w = extraItemsWindow();
        QVERIFY(w);
        w->qtyEntry()->clear();
        typeKeys(w->qtyEntry(), QStringLiteral("2 ") + symbol);
        QVERIFY2(unitOf(w->qtyEntry()->text()) == row, qPrintable(w->qtyEntry()->text()));
        typeKeys(w->ingredientEntry(), QStringLiteral("milk"));
        w->addButton()->click();
        QCOMPARE(w->rows().constLast().amount, QStringLiteral("2 ") + theMeasurements->getMeasure(row, QStringLiteral("2")));
    }

    // An x (or ×) after a number is the times sign of a count and its size, as the
    // amounts are read ("2 x 400 g" doubled is "4 x 400 g"): typed key by key it is
    // never completed into a unit ("XL") nor given a capital, in the editor and in the
    // extra items, and the line keeps the amount as typed with the size's unit.
    void aTimesSignStaysAsTyped_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("unit"); // the singular name of the unit the amount ends in
        QTest::addColumn<QString>("stored"); // the quantity the recipe's line stores
        QTest::newRow("x") << "2 x 400 g" << "gram" << "2 x 400";
        QTest::newRow("capital X") << "2 X 400 g" << "gram" << "2 X 400";
        QTest::newRow("multiplication sign") << "2 \u00D7 400 g" << "gram" << "2 \u00D7 400";
        QTest::newRow("after a mixed number") << "1 1/2 x 250 ml" << "milliliter" << "1-1/2 x 250";
        QTest::newRow("after a range") << "2-3 x 400 g" << "gram" << "2-3 x 400";
        QTest::newRow("after words") << "about 2 x 400 g" << "gram" << "about 2 x 400";
    }
    void aTimesSignStaysAsTyped()
    {
        QFETCH(QString, amount);
        QFETCH(QString, unit);
        QFETCH(QString, stored);
        const qint64 row = theMeasurements->find(unit);
        QVERIFY2(row >= 0, qPrintable(unit));
        // Every key leaves what was typed so far exactly as typed, at most a selected
        // ending after it.
        const auto typeExactly = [&amount](QLineEdit *field) {
            field->clear();
            for (qsizetype typed = 1; typed <= amount.size(); ++typed) {
                typeKeys(field, amount.mid(typed - 1, 1));
                const QString shown = field->text();
                const QString sofar = amount.left(typed);
                if (!shown.startsWith(sofar) || (shown.size() > sofar.size() && field->selectionStart() != sofar.size()))
                    return QStringLiteral("\"%1\" shows \"%2\"").arg(sofar, shown);
            }
            return QString();
        };

        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        e->amountEntry()->setFocus(Qt::MouseFocusReason);
        const QString inEditor = typeExactly(e->amountEntry());
        QVERIFY2(inEditor.isEmpty(), qPrintable(inEditor));
        typeKeys(e->ingredientEntry(), QStringLiteral("water"));
        QTest::keyClick(e->ingredientEntry(), Qt::Key_Return);
        QCOMPARE(f->prompts->texts(), QStringList{});
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(1));
        QCOMPARE(e->localRecipe->getIngredient(0)->getQty(), stored);
        QCOMPARE(e->localRecipe->getIngredient(0)->getMeasure(), row);

        shoppingListAddWindow *w = extraItemsWindow();
        QVERIFY(w);
        const QString inExtras = typeExactly(w->qtyEntry());
        QVERIFY2(inExtras.isEmpty(), qPrintable(inExtras));
        typeKeys(w->ingredientEntry(), QStringLiteral("milk"));
        w->addButton()->click();
        QCOMPARE(w->rows().constLast().amount, amount.left(amount.lastIndexOf(QLatin1Char(' ')) + 1) + theMeasurements->getMeasure(row, QStringLiteral("2")));
    }

    // The assistant's address field takes what is typed as it is.
    void importAddressKeepsWhatIsTyped()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        auto *a = qobject_cast<importAssistant *>(WindowRegistry::instance().frontWindow());
        QVERIFY(a);
        expectNoProblems(typeAll(a->urlEntry(), {"www.example.com/feta cheese", "flour tortillas"}, true));
    }

    // A name the dictionary lacks, made of an entry and another word, typed and added:
    // the sheet that offers the new ingredient offers it as typed.
    void aTypedNameIsTheNameOffered()
    {
        // An alternate shows the old fault best; the names do when there are none.
        const QStringList alternates = ingredientAlternates();
        const QString typed = (alternates.isEmpty() ? ingredientNames() : alternates).constFirst()
            + QStringLiteral(" zqx");
        QVERIFY(theIngredients->contains(typed) < 0);
        oneRecipeWindow *e = newEditor();
        QVERIFY(e);
        QString offered;
        f->prompts->answerDialog([&offered](QDialog *d) {
            if (auto *sheet = qobject_cast<confirmAdditions *>(d))
                offered = sheet->ingredientField()->text();
            return int(QDialog::Rejected);
        });
        typeKeys(e->amountEntry(), QStringLiteral("2"));
        typeKeys(e->ingredientEntry(), typed);
        QCOMPARE(e->ingredientEntry()->text(), typed);
        QTest::keyClick(e->ingredientEntry(), Qt::Key_Return);
        QCOMPARE(offered, typed);
    }

    // Names typed key by key with capitals, the completion proposing entries of the
    // dictionary in small letters on the way ("S": "sage", "Sc": "scallops", "Ce": "celery"), then Return:
    // a new name is offered and stored in the cook's letters; a name the dictionary holds
    // in other letters is its entry, never offered again. "\b" is Backspace, which takes
    // the proposed ending away.
    void aNameKeepsTheCooksLetters_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("offered"); // "ingredient|preparation" on the sheet; empty: no sheet
        QTest::addColumn<QString>("stored");  // the added line's "ingredient|preparation"
        QTest::newRow("a portion's size after a new name")
            << "4" << "Schnitzel \u00E0 150 g" << "" << "Schnitzel|" << "Schnitzel|";
        QTest::newRow("a size before a new name")
            << "2" << "3-inch Ceylon cinnamon stick" << "" << "Ceylon cinnamon stick|" << "Ceylon cinnamon stick|";
        QTest::newRow("a new name, the size in Amount")
            << "2 3-inch" << "Ceylon cinnamon stick" << "" << "Ceylon cinnamon stick|" << "Ceylon cinnamon stick|";
        QTest::newRow("a new name after a whole entry and a blank")
            << "1" << "Baguette Crumbs" << "" << "Baguette Crumbs|" << "Baguette Crumbs|";
        QTest::newRow("the proposed ending taken away, then typed on")
            << "4" << "Sc\bhnitzel" << "" << "Schnitzel|" << "Schnitzel|";
        QTest::newRow("a new preparation") << "1" << "baguette" << "Cut Small" << "baguette|Cut Small"
                                           << "baguette|Cut Small";
        QTest::newRow("a held name in capitals") << "2" << "Cinnamon Sticks" << "" << "" << "cinnamon sticks|";
        QTest::newRow("a held name all in capitals") << "1" << "BAGUETTE" << "" << "" << "baguette|";
        // A choice after the name's comma, read by the rule the import asks: the kind of
        // the thing is its preparation, things bought by their own name stay the name.
        QTest::newRow("a kind after the name's comma")
            << "2" << "tortillas, stoneground corn or whole wheat" << ""
            << "tortillas|stoneground corn or whole wheat" << "tortillas|stoneground corn or whole wheat";
        QTest::newRow("a kind after the name's comma, a preparation typed")
            << "2" << "tortillas, corn or flour" << "warmed" << "tortillas|corn or flour, warmed"
            << "tortillas|corn or flour, warmed";
        QTest::newRow("cuts after the name's comma") << "6" << "steaks, strip or tenderloin" << ""
                                                     << "steaks, strip or tenderloin|" << "steaks, strip or tenderloin|";
        QTest::newRow("a held preparation in capitals")
            << "1" << "baguette" << "Cut Into Chunks" << "" << "baguette|cut into chunks";
    }

    void aNameKeepsTheCooksLetters()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QString, prep);
        QFETCH(QString, offered);
        QFETCH(QString, stored);
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        QStringList sheets;
        if (!offered.isEmpty())
            f->prompts->answerDialog([&sheets](QDialog *d) {
                auto *sheet = qobject_cast<confirmAdditions *>(d);
                if (!sheet)
                    return int(QDialog::Rejected);
                sheets << sheet->ingredientField()->text() + QLatin1Char('|') + sheet->prepField()->text();
                sheet->addButton()->click();
                return sheet->result();
            });
        const auto typeInto = [](QLineEdit *field, const QString &keys) {
            field->setFocus(Qt::MouseFocusReason);
            for (const QChar c : keys) {
                if (c == QLatin1Char('\b'))
                    QTest::keyClick(field, Qt::Key_Backspace);
                else
                    typeKey(field, c);
            }
        };
        typeInto(e->amountEntry(), amount);
        typeInto(e->ingredientEntry(), ingredient);
        QLineEdit *last = e->ingredientEntry();
        if (!prep.isEmpty()) {
            typeInto(e->prepEntry(), prep);
            last = e->prepEntry();
        }
        QTest::keyClick(last, Qt::Key_Return);
        QCOMPARE(sheets, offered.isEmpty() ? QStringList{} : QStringList{offered});
        QCOMPARE(e->localRecipe->getNumIngredients(), qint64(1));
        const auto added = e->localRecipe->getIngredient(0);
        QCOMPARE(theIngredients->getIngredient(added->getName()) + QLatin1Char('|')
                     + (added->getPrep() < 0 ? QString() : thePreparations->getPrep(added->getPrep())),
                 stored);
    }

    // "carrots diced" typed key by key, then Return: one question at a time. First
    // whether to move "diced" into the preparation field, and the answer holds for the
    // line; only then, for what the dictionaries still lack, the confirm-additions sheet.
    void returnAsksOneQuestionAtATime_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("line"); // ingredient, preparation; empty: none added
        QTest::newRow("Change") << true << QStringList{"Confirm Preparation Method Change"}
                                << QStringList{"carrots", "diced"};
        QTest::newRow("Don't Change, then Don't Add")
            << false << QStringList{"Confirm Preparation Method Change", "Confirm Additions"} << QStringList{};
    }

    void returnAsksOneQuestionAtATime()
    {
        QFETCH(bool, change);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, line);
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        QStringList overlaps;   // a question asked while another stood open
        QString offered;        // the name the confirm-additions sheet was given
        // Each question is shown, as a modal run shows it (so the keys leave the editor),
        // and answered with its buttons.
        const auto answer = [&](QDialog *dialog) {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window != dialog && qobject_cast<QDialog *>(window) && window->isVisible())
                    overlaps << dialog->windowTitle() + QStringLiteral(" over ") + window->windowTitle();
            dialog->show();
            if (!QTest::qWaitForWindowActive(dialog))
                overlaps << dialog->windowTitle() + QStringLiteral(" never active");
            if (auto *split = qobject_cast<confirmPrepMethodChange *>(dialog)) {
                (change ? split->changeButton() : split->dontChangeButton())->click();
            } else if (auto *sheet = qobject_cast<confirmAdditions *>(dialog)) {
                offered = sheet->ingredientField()->text();
                sheet->dontAddButton()->click();
            }
            return dialog->result();
        };
        for (qsizetype i = 0; i < asked.size(); ++i)
            f->prompts->answerDialog(answer);
        e->ingredientEntry()->setFocus(Qt::MouseFocusReason);
        typeKeys(e->ingredientEntry(), QStringLiteral("carrots diced"));
        QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("carrots diced"));
        QTest::keyClick(e->ingredientEntry(), Qt::Key_Return);

        QCOMPARE(f->prompts->texts(), asked);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
        if (line.isEmpty()) {
            QCOMPARE(offered, QStringLiteral("carrots diced"));
            QCOMPARE(e->localRecipe->getNumIngredients(), qint64(0));
            QCOMPARE(e->ingredientEntry()->text(), QStringLiteral("carrots diced"));
        } else {
            QCOMPARE(e->localRecipe->getNumIngredients(), qint64(1));
            const auto added = e->localRecipe->getIngredient(0);
            QCOMPARE(theIngredients->getIngredient(added->getName()), line.at(0));
            QCOMPARE(thePreparations->getPrep(added->getPrep()), line.at(1));
        }
        QCOMPARE(theIngredients->contains(QStringLiteral("carrots diced")), qint64(-1));
    }

    // --- The Serves field and a paste -----------------------------------------------------

    void servesTakesAPasteWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        struct Case {
            const char *name, *before, *clipboard, *after;
            int beeps;
        };
        const Case cases[] = {
            {"words and digits", "", "1 loaf (10 slices)", "", 1},
            {"a range", "", "4-6", "4-6", 0},
            {"digits after typed ones", "1", "2", "12", 0},
            {"with its line end", "", "8\n", "8", 0},
            {"a decimal", "", "2.5", "", 1},
            {"a range in words", "", "4 to 6", "", 1},
            {"more than five", "", "123456", "", 1},
            {"past five with the text", "1234", "56", "1234", 1},
            {"nothing to paste", "3", "", "3", 0},
        };
        for (const char *route : {"Ctrl+V", "Edit > Paste"})
            for (const Case &c : cases)
                QTest::addRow("%s: %s", route, c.name)
                    << QString::fromLatin1(route) << QString::fromLatin1(c.before) << QString::fromLatin1(c.clipboard)
                    << QString::fromLatin1(c.after) << c.beeps;
    }

    void servesTakesAPasteWholeOrNotAtAll()
    {
        QFETCH(QString, route);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        FakeAlertSound sound;
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        QLineEdit *serves = e->servesEntry();
        serves->setFocus();
        typeKeys(serves, before);
        ClipboardService::instance()->setText(clipboard);
        if (route == QLatin1String("Ctrl+V")) {
            QTest::keyClick(serves, Qt::Key_V, Qt::ControlModifier);
        } else {
            CommandRouter::instance().updateMenus();
            QAction *paste = theMenuBar::instance().item(QStringLiteral("EditPaste"));
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
        }
        QCOMPARE(serves->text(), after);
        QCOMPARE(sound.beeps(), beeps);
    }

    // A paste replaces the selection, as typing does.
    void servesPasteReplacesTheSelection()
    {
        FakeAlertSound sound;
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        QLineEdit *serves = e->servesEntry();
        serves->setFocus();
        typeKeys(serves, QStringLiteral("12345"));
        serves->selectAll();
        ClipboardService::instance()->setText(QStringLiteral("4-6"));
        QTest::keyClick(serves, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(serves->text(), QStringLiteral("4-6"));
        QCOMPARE(sound.beeps(), 0);
        QVERIFY(e->itsChanged);
    }

    // The field's context menu and a drop from elsewhere paste by the same rule.
    void servesContextMenuAndDropPasteByTheRule()
    {
        FakeAlertSound sound;
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        QLineEdit *serves = e->servesEntry();
        serves->setFocus();
        auto pasteFromMenu = [serves] {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), serves->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(serves, &click);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *paste = nullptr;
            for (QAction *item : menu->actions())
                if (item->text().startsWith(QStringLiteral("&Paste")))
                    paste = item;
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        };
        ClipboardService::instance()->setText(QStringLiteral("1 loaf (10 slices)"));
        pasteFromMenu();
        QCOMPARE(serves->text(), QString());
        QCOMPARE(sound.beeps(), 1);
        ClipboardService::instance()->setText(QStringLiteral("12"));
        pasteFromMenu();
        QCOMPARE(serves->text(), QStringLiteral("12"));

        auto drop = [serves](const QString &text) {
            QMimeData data;
            data.setText(text);
            const QPoint at(serves->width() - 2, serves->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(serves, &enter);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(serves, &dropped);
        };
        drop(QStringLiteral("serves 4"));
        QCOMPARE(serves->text(), QStringLiteral("12"));
        QCOMPARE(sound.beeps(), 2);
        drop(QStringLiteral("-16"));
        QCOMPARE(serves->text(), QStringLiteral("12-16"));
        QCOMPARE(sound.beeps(), 2);
    }

    // A nutrition field takes a paste its mask admits, a decimal comma included, and
    // refuses one it does not as it refuses a key: with the alert and, beside the field,
    // what it takes, never dropping it without a word. The Serves field likewise.
    void nutritionFieldsTakeAPasteByTheirMask_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("tip"); // empty: taken, nothing told
        const QString whole5 = QStringLiteral("Type a whole number of up to five digits.");
        const QString decimal = QStringLiteral("Type a number of up to four digits and one decimal, such as 12.5 or 12,5.");
        QTest::newRow("fat with a decimal comma") << "saturatedFatEntry" << "1,5" << "1,5" << QString();
        QTest::newRow("fat with a decimal point") << "totalFatEntry" << "12.5" << "12.5" << QString();
        QTest::newRow("calories with a decimal comma") << "caloriesEntry" << "1,5" << "" << whole5;
        QTest::newRow("calories whole") << "caloriesEntry" << "250" << "250" << QString();
        QTest::newRow("calories from fat in words") << "caloriesFromFatEntry" << "some" << "" << whole5;
        QTest::newRow("vitamin in words") << "vitaminAEntry" << "ten" << ""
                                          << QStringLiteral("Type a whole number of up to three digits.");
        QTest::newRow("serves with a decimal comma") << "servesEntry" << "1,5" << "" << RecipeFieldRules::kServesRule;
        // Thousands as an amount writes them: taken whole where the field takes a
        // decimal, refused whole where it takes whole numbers.
        QTest::newRow("sodium with thousands") << "sodiumEntry" << "1,200" << "1,200" << QString();
        QTest::newRow("calories with thousands") << "caloriesEntry" << "1,200" << "" << whole5;
        QTest::newRow("fat with a point before three digits") << "totalFatEntry" << "1.200" << "" << decimal;
        // Whichever decimal mark: one decimal is taken, two are refused, the comma's as
        // the point's ("2,75" is no thousands: a paste is whole at once).
        QTest::newRow("fat 2,5") << "totalFatEntry" << "2,5" << "2,5" << QString();
        QTest::newRow("fat 2.5") << "totalFatEntry" << "2.5" << "2.5" << QString();
        QTest::newRow("fat 2,75") << "totalFatEntry" << "2,75" << "" << decimal;
        QTest::newRow("fat 1,25") << "totalFatEntry" << "1,25" << "" << decimal;
        QTest::newRow("fat 9,99") << "totalFatEntry" << "9,99" << "" << decimal;
        QTest::newRow("fat 1,20") << "totalFatEntry" << "1,20" << "" << decimal;
        QTest::newRow("fat 1.25") << "totalFatEntry" << "1.25" << "" << decimal;
        QTest::newRow("fat a minus sign") << "totalFatEntry" << "-3" << "" << decimal;
        QTest::newRow("serves a minus sign") << "servesEntry" << "-3" << "" << RecipeFieldRules::kServesRule;
        QTest::newRow("serves a range left open") << "servesEntry" << "4-" << "" << RecipeFieldRules::kServesRule;
        QTest::newRow("serves a range") << "servesEntry" << "4-6" << "4-6" << QString();
        // A number copied from a spreadsheet's cell comes with a line end (CR LF from
        // some), one from a row of cells with a tab: the number is taken as typed.
        QTest::newRow("calories from a spreadsheet cell") << "caloriesEntry" << "250\n" << "250" << QString();
        QTest::newRow("fat from a spreadsheet cell") << "totalFatEntry" << "12,5\r\n" << "12,5" << QString();
        QTest::newRow("vitamin from a row of cells") << "vitaminCEntry" << "\t40\t" << "40" << QString();
        QTest::newRow("serves from a spreadsheet cell") << "servesEntry" << "4-6\n" << "4-6" << QString();
        QTest::newRow("calories of a line end alone") << "caloriesEntry" << "\n" << "" << whole5;
        QTest::newRow("calories from two cells") << "caloriesEntry" << "250\n300\n" << "" << whole5;
    }
    void nutritionFieldsTakeAPasteByTheirMask()
    {
        QFETCH(QString, field);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(QString, tip);
        FakeAlertSound sound;
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        auto *f = qobject_cast<QLineEdit *>(e->controlNamed(field));
        QVERIFY(f);
        f->setFocus();
        QToolTip::hideText();
        ClipboardService::instance()->setText(clipboard);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->text(), after);
        QCOMPARE(sound.beeps(), tip.isEmpty() ? 0 : 1);
        QCOMPARE(QToolTip::isVisible(), !tip.isEmpty());
        if (!tip.isEmpty())
            QCOMPARE(QToolTip::text(), tip);
        QToolTip::hideText();
    }

    // Typed key by key, "1,200" in the Sodium field is twelve hundred milligrams, as
    // the same text is in an amount: the field keeps it whole, without a refusal, its
    // percentage reads it so, and the recipe keeps what was typed.
    void sodiumTypedWithThousandsIsTwelveHundred()
    {
        FakeAlertSound sound;
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        e->sodiumEntry()->setFocus(Qt::MouseFocusReason);
        typeKeys(e->sodiumEntry(), QStringLiteral("1,200"));
        QCOMPARE(e->sodiumEntry()->text(), QStringLiteral("1,200"));
        QCOMPARE(sound.beeps(), 0);
        QCOMPARE(e->sodiumPercent()->text(), QStringLiteral("50%"));
        QTest::keyClick(e->sodiumEntry(), Qt::Key_Tab);
        e->updateLocalRecipe();
        QCOMPARE(e->localRecipe->getSodium(), QStringLiteral("1,200"));
    }

    // Typed key by key, each number field takes what its mask allows and refuses the
    // rest with the alert and its rule beside it, whichever decimal mark is typed.
    // "1,20" passes on its way to "1,200" (twelve hundred, as in an amount); left so,
    // with Tab, the field keeps one decimal, as "1.25" keeps "1.2" at its last key, and
    // tells it then. The recipe takes what the field keeps, also while the cook is still
    // in the field.
    void numberFieldsTakeWhatTheirMaskAllows_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // after the last key
        QTest::addColumn<QString>("kept");  // once the field is left
        QTest::addColumn<int>("beeps");     // in all
        QTest::newRow("fat 2,5") << "totalFatEntry" << "2,5" << "2,5" << "2,5" << 0;
        QTest::newRow("fat 2.5") << "totalFatEntry" << "2.5" << "2.5" << "2.5" << 0;
        QTest::newRow("fat 2,75") << "totalFatEntry" << "2,75" << "2,75" << "2,7" << 1;
        QTest::newRow("fat 1,25") << "totalFatEntry" << "1,25" << "1,25" << "1,2" << 1;
        QTest::newRow("fat 9,99") << "totalFatEntry" << "9,99" << "9,99" << "9,9" << 1;
        QTest::newRow("fat 1,20") << "totalFatEntry" << "1,20" << "1,20" << "1,2" << 1;
        QTest::newRow("fat 1.25") << "totalFatEntry" << "1.25" << "1.2" << "1.2" << 1;
        QTest::newRow("fat 12,") << "totalFatEntry" << "12," << "12," << "12" << 1;
        QTest::newRow("sodium 1,200") << "sodiumEntry" << "1,200" << "1,200" << "1,200" << 0;
        QTest::newRow("sodium 1,200.5") << "sodiumEntry" << "1,200.5" << "1,200.5" << "1,200.5" << 0;
        QTest::newRow("calories 250") << "caloriesEntry" << "250" << "250" << "250" << 0;
        // A refused mark never joins the digits around it: the digits typed straight
        // on after it are refused too, so "2,75" keeps 2, never 275.
        QTest::newRow("calories 2,5") << "caloriesEntry" << "2,5" << "2" << "2" << 2;
        QTest::newRow("calories 2,75") << "caloriesEntry" << "2,75" << "2" << "2" << 3;
        QTest::newRow("calories from fat 1.5") << "caloriesFromFatEntry" << "1.5" << "1" << "1" << 2;
        QTest::newRow("vitamin 1,5") << "vitaminAEntry" << "1,5" << "1" << "1" << 2;
        QTest::newRow("fat 12a5") << "totalFatEntry" << "12a5" << "12" << "12" << 2;
        QTest::newRow("serves -3") << "servesEntry" << "-3" << "" << "" << 2;
        QTest::newRow("serves 1,5") << "servesEntry" << "1,5" << "1" << "1" << 2;
        QTest::newRow("serves 4-6") << "servesEntry" << "4-6" << "4-6" << "4-6" << 0;
        // A range is typed through "4-"; left so, the field keeps the number, told.
        QTest::newRow("serves 4-") << "servesEntry" << "4-" << "4-" << "4" << 1;
        QTest::newRow("serves 4--6") << "servesEntry" << "4--6" << "4-" << "4" << 3;
    }

    void numberFieldsTakeWhatTheirMaskAllows()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        QFETCH(int, beeps);
        FakeAlertSound sound;
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        auto *f = qobject_cast<QLineEdit *>(e->controlNamed(field));
        QVERIFY(f);
        f->setFocus(Qt::MouseFocusReason);
        QToolTip::hideText();
        typeKeys(f, typed);
        QCOMPARE(f->text(), shown);
        const auto stored = [e, &field] {
            const recipeClass &r = *e->localRecipe;
            return field == QLatin1String("servesEntry") ? r.getServes()
                : field == QLatin1String("totalFatEntry") ? r.getTotalFat()
                : field == QLatin1String("sodiumEntry")   ? r.getSodium()
                : field == QLatin1String("caloriesFromFatEntry") ? r.getCaloriesFromFat()
                : field == QLatin1String("vitaminAEntry")  ? r.getVitaminA()
                                                          : r.getCalories();
        };
        // Saved from the menu while the cook is still in the field.
        e->updateLocalRecipe();
        QCOMPARE(stored(), kept);
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(f->text(), kept);
        QCOMPARE(sound.beeps(), beeps);
        // What leaving cut is told beside the field once the focus has moved on.
        if (shown != kept) {
            QTRY_VERIFY(QToolTip::isVisible());
            QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Type ")), qPrintable(QToolTip::text()));
        }
        QToolTip::hideText();
        e->updateLocalRecipe();
        QCOMPARE(stored(), kept);
    }

    // Other fields take any paste, as before.
    void otherFieldsTakeAnyPaste()
    {
        FakeAlertSound sound;
        oneRecipeWindow *e = activeNewEditor();
        QVERIFY2(e, "no new editor became the active window");
        e->cookTimeEntry()->setFocus();
        ClipboardService::instance()->setText(QStringLiteral("1 hour (or 10 minutes more)"));
        QTest::keyClick(e->cookTimeEntry(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->cookTimeEntry()->text(), QStringLiteral("1 hour (or 10 minutes more)"));
        QCOMPARE(sound.beeps(), 0);
    }
};

CV_APP_TEST_MAIN(tst_typinginprogram)
#include "tst_typinginprogram.moc"
