// Every amount the program writes scaled (the recipe copied as text, the page drawn from
// the same writer, the shopping list's line) is read again by somebody: pasted back into
// the import, typed into another recipe. Whatever the cook typed, at every scale, what
// is written must read back through the program's own reader as the quantity it was
// computed to be, or stand as typed and say that it is not scaled. Checked over the
// amounts of real recipe lines (tests/fixtures/amounts/labelled-amounts.txt) and amounts
// in every notation the reader knows, each in front of plain units and names and of
// the words of packages, with the dictionaries the program ships.

#include "AppTestMain.h"
#include "TestSupport.h"

#include "model/AmountNumber.h"
#include "model/AmountGrammar.h"
#include "model/AmountWriter.h"
#include "model/RecipeScaling.h"
#include "model/ShoppingListMerge.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "text/RecipeText.h"
#include "text/ShoppingListText.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/importer/IngredientLineParser.h"

#include <QFile>
#include <QtTest>

#include <cmath>

namespace {

// An amount as the reader reads it: the numbers that scale, and the numbers around them
// that do not (the size of a count, "x 400 g").
struct Quantity
{
    bool scalable = false;
    QList<double> scaled;   // the quantity, a range's far end, the terms of a sum
    QStringList fixed;      // the numbers of its words, as the reader reads them
    QString text;           // the amount as read
};

double valueOf(const QString &plain)
{
    fractionClass f;
    f.setString(plain);
    return f.denominator == 0 ? 0.0 : f.getDecimal();
}

// The numbers standing in words ("x 400 g", "(28 oz)").
QStringList numbersIn(const QString &words)
{
    QStringList numbers;
    for (qsizetype i = 0; i < words.size();) {
        const AmountNumber n = AmountNumber::at(words, i, false);
        if (n.found(i) && (i == 0 || !words.at(i - 1).isLetterOrNumber())) {
            numbers << n.plain;
            i = n.end;
        } else {
            ++i;
        }
    }
    return numbers;
}

// A stored line's amount as every output reads it.
Quantity quantityOf(const ingredientClass &line)
{
    Quantity q;
    q.text = RecipeScaling::lineAmount(line);
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(q.text);
    q.scalable = parts.scalable();
    if (!q.scalable) {
        // A lone mark before three digits the line's unit decides ("1,125" kilograms)
        // reads as one number only with that unit, as the page reads it.
        if (const std::optional<fractionClass> value
            = AmountWriter::loneMarkReadBack(q.text, RecipeScaling::lineWords(line))) {
            q.scalable = true;
            q.scaled << value->getDecimal();
        }
        return q;
    }
    q.scaled << valueOf(parts.lowNumber);
    if (parts.isRange())
        q.scaled << valueOf(parts.highNumber);
    for (const RecipeScaling::AmountTerm &term : parts.terms)
        q.scaled << valueOf(term.number);
    q.fixed = numbersIn(parts.after);
    // Where the line's unit decides what the amount reads as ("1,500" kilograms is one
    // and a half, "1.125" grams eleven hundred and twenty-five), the grammar's reading
    // with the line's words is the quantity meant.
    const StructuredAmount read = AmountGrammar::read(q.text, RecipeScaling::lineWords(line));
    if (read.asWritten) {
        q.scalable = false;
    } else if (read.countOfSize && !read.countWritten && !read.sizeJoinedByDash
               && !read.sizeTyped.startsWith(QLatin1Char('(')) && read.end <= q.text.size()) {
        // A size of one package, no count written ("1 g" of a bag): one package, its
        // size fixed, as the page scales it.
        q.scaled = {1.0};
        q.fixed = numbersIn(read.sizeTyped);
    } else if (read.scalable() && !read.countOfSize && read.terms.size() == q.scaled.size()) {
        for (qsizetype i = 0; i < read.terms.size(); ++i)
            q.scaled[i] = read.terms.at(i).value.getDecimal();
    }
    return q;
}

// A line of the printout or the list, read as the import reads a pasted line and stored
// as its Ingredients button stores it, through the editor's rule; `note`: what the import
// keeps in the recipe's notes (a size in brackets, a second measure).
std::shared_ptr<ingredientClass> readBack(const QString &printed, QString *note)
{
    const IngredientLineParser::Parts parts = IngredientLineParser::parse(
        printed, [](const QString &unit) { return globals::theMeasurements->contains(unit) >= 0; },
        [](const QString &name) { return globals::theIngredients->contains(name) >= 0; });
    *note = parts.note;
    auto line = std::make_shared<ingredientClass>();
    const IngredientEntryRules::Lookup lookup =
        IngredientEntryRules::lookUp({parts.amount().trimmed(), parts.ingredient.trimmed(), QString()});
    if (!lookup.ingredientText.isEmpty() && globals::theIngredients->contains(lookup.ingredientText) < 0)
        globals::theIngredients->add(lookup.ingredientText);
    line->setIngredient(globals::theIngredients->contains(lookup.ingredientText),
                        IngredientEntryRules::withMixedNumberDash(lookup.qty, lookup.endsInPlainNumber),
                        lookup.measureRow, -1);
    return line;
}

fractionClass scaleOf(qint64 n, qint64 d)
{
    fractionClass f;
    f.set(n, d);
    return f;
}

// The units and names an amount stands before: plain ones, and the words of packages,
// after which a count and a size read otherwise than a thousand.
const QList<QPair<QString, QString>> kWords = {
    {"g", "flour"},           {"kilograms", "beef stew meat"}, {"cups", "milk"},
    {"", "eggs"},             {"g", "bag cornmeal"},           {"packages", "cream cheese"},
    {"ml", "bottle red wine"}, {"", "cans tomatoes"},
};

// Amounts in every notation the reader knows.
const QStringList kNotations = {
    "2", "1.5", "1,5", "0,750", "0.750", "0,375", "2,25", "1.125", "0.0625", "12 345", "1 000", "2 500",
    "1 000 000", "1,500", "12,345", "1 000,5", "1 200,75", "\u00BD", "1\u00BD", "1 \u00BD", "1 1/2", "1-1/2",
    "1 - 1/2", "1 and 1/2", "3/4", "1/3", "2/3", "1/16", "2-3", "2 - 3", "2 to 3", "2 or 3", "1/2-1",
    "1-1/2 to 2", "1,5-2", "250-300", "4 / 6", "250/500", "10 / 12", "2 x 400", "2 x 400 g", "2 \u00D7 400",
    "4 x 125", "1 x 1.5", "2 8-ounce", "1 (28 oz)", "3 (15 ounce)", "5 ml / 1", "2/3 + 1/4", "50 +150",
    "1-1/2 cups plus 3", "about 2", "scant 1/2", "7", "12", "100", "150", "454", "1 500", "6 150",
};

const QList<QPair<qint64, qint64>> kScales = {{2, 1}, {1, 2}, {1, 3}, {3, 2}, {7, 2}};

QStringList labelledAmounts()
{
    QFile file(fixturePath(QStringLiteral("amounts/labelled-amounts.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Whether a number read back is the one computed, as written: to the places a decimal
// is written to, exactly for a fraction.
bool sameNumber(double read, double meant)
{
    return std::abs(read - meant) <= 0.0005 + 1e-9 * std::abs(meant);
}

} // namespace

class tst_amountsreadback : public QObject
{
    Q_OBJECT

    TempSupportFolders folders;

    // The line as the editor stores it from its Amount field (amount and unit) and its
    // Ingredient field.
    static std::shared_ptr<ingredientClass> typed(const QString &amount, const QString &unit, const QString &name)
    {
        const IngredientEntryRules::Lookup lookup = IngredientEntryRules::lookUp(
            {unit.isEmpty() ? amount : amount + QLatin1Char(' ') + unit, name, QString()});
        if (lookup.measureMissing)
            return nullptr;
        if (lookup.ingredientRow < 0)
            globals::theIngredients->add(lookup.ingredientText);
        auto line = std::make_shared<ingredientClass>();
        line->setIngredient(globals::theIngredients->contains(lookup.ingredientText),
                               IngredientEntryRules::withMixedNumberDash(lookup.qty, lookup.endsInPlainNumber),
                               lookup.measureRow, -1);
        return line;
    }

    // The ingredient line of a recipe copied as text.
    static QString copied(const ingredientClass &line, const fractionClass &scale)
    {
        recipeClass recipe;
        recipe.setTitle(QStringLiteral("Read Back"));
        recipe.addIngredient(line.getName(), line.getQty(), line.getMeasure(), line.getPrep());
        const QString text = RecipeText::convertRecipeToString(recipe, scale);
        const QString after = text.section(QStringLiteral("Ingredients:\n"), 1);
        return after.section(QLatin1Char('\n'), 0, 0).trimmed();
    }

    // The line of the shopping list made from that recipe at that scale.
    static QString listed(const ingredientClass &line, const fractionClass &scale)
    {
        recipeClass recipe;
        recipe.addIngredient(line.getName(), line.getQty(), line.getMeasure(), line.getPrep());
        ShoppingListMerge merge;
        merge.addRecipe(recipe, scale);
        merge.finish();
        if (globals::shoppingListIngredients.empty())
            return QString();
        const ingredientClass &bought = *globals::shoppingListIngredients.front();
        return ShoppingListText::lineAmount(bought) + QLatin1Char(' ')
            + globals::theIngredients->getIngredient(bought.getName());
    }

    // What is wrong with a written line, read back, for the line stored at that scale;
    // empty when it reads as meant.
    static QString fault(const ingredientClass &line, const fractionClass &scale, QString written)
    {
        const Quantity meant = quantityOf(line);
        const QString unscaled = QLatin1Char(' ') + RecipeScaling::notScaledNote();
        const bool notScaled = written.contains(unscaled);
        written.remove(unscaled);
        QString note;
        Quantity back = quantityOf(*readBack(written, &note));
        back.fixed += numbersIn(note);
        if (!meant.scalable)
            return QString(); // words alone, or numbers no cook measures: shown as typed
        if (!back.scalable || back.scaled.size() != meant.scaled.size())
            return QStringLiteral("reads as \"%1\"").arg(back.text);
        // The import multiplies a count by the size in brackets after it ("2 (15 ounce)":
        // 30 ounces), the same quantity in the size's unit.
        if (meant.scaled.size() == 1 && meant.fixed.size() == 1 && back.fixed.isEmpty()
            && sameNumber(back.scaled.constFirst(),
                          meant.scaled.constFirst() * (notScaled ? 1.0 : scale.getDecimal())
                              * valueOf(meant.fixed.constFirst())))
            return QString();
        for (qsizetype i = 0; i < meant.scaled.size(); ++i) {
            const double expected = notScaled ? meant.scaled.at(i) : meant.scaled.at(i) * scale.getDecimal();
            if (!sameNumber(back.scaled.at(i), expected))
                return QStringLiteral("reads as \"%1\": %2 where %3 was meant")
                    .arg(back.text)
                    .arg(back.scaled.at(i))
                    .arg(expected);
        }
        // A size that begins the name ("8-ounce packages") is read back into the amount
        // ("2 8-ounce" packages): the same count of the same size.
        const QString name = globals::theIngredients->getIngredient(line.getName());
        if (back.fixed != meant.fixed && back.fixed != meant.fixed + numbersIn(name.section(QLatin1Char(' '), 0, 0)))
            return QStringLiteral("its size reads as \"%1\"").arg(back.text);
        return QString();
    }

private slots:
    void initTestCase()
    {
        globals::resetToStartValues();
        QVERIFY(loadShippedDictionaries(folders.preferences()));
    }
    void cleanupTestCase() { globals::resetToStartValues(); }

    // The property, over every amount, every word around it and every scale: what is
    // copied and what is listed reads back as the quantity computed.
    void everyWrittenAmountReadsBackAsItself()
    {
        QStringList amounts = labelledAmounts();
        QVERIFY(amounts.size() > 300);
        amounts += kNotations;
        QStringList faults;
        qsizetype tried = 0;
        for (const QString &amount : std::as_const(amounts)) {
            for (const auto &[unit, name] : kWords) {
                const std::shared_ptr<ingredientClass> line = typed(amount, unit, name);
                if (!line)
                    continue;
                for (const auto &[n, d] : kScales) {
                    const fractionClass scale = scaleOf(n, d);
                    for (const auto &[door, written] :
                         {QPair<QString, QString>{"copied", copied(*line, scale)},
                          QPair<QString, QString>{"listed", listed(*line, scale)}}) {
                        ++tried;
                        const QString why = fault(*line, scale, written);
                        if (!why.isEmpty())
                            faults << QStringLiteral("\"%1 %2 %3\" (stored \"%4\") x%5/%6 %7 \"%8\" %9")
                                          .arg(amount, unit, name, line->getQty())
                                          .arg(n)
                                          .arg(d)
                                          .arg(door, written, why);
                    }
                }
            }
        }
        QVERIFY(tried > 10000);
        for (const QString &f : std::as_const(faults))
            qWarning().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" of ")
                                              + QString::number(tried)
                                              + QStringLiteral(" written amounts read back as another quantity")));
    }

    // Lines of real recipes whose amounts read back as another quantity when written
    // scaled: imported, copied and listed at a scale and read back as the import reads
    // them. `remains`: why a line still reads back otherwise (the line is stored or read
    // wrongly in the first place, or no form writes it); empty where it must read back as
    // the quantity computed.
    void realLinesReadBack_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("copiedAs");
        QTest::addColumn<QString>("listedAs");
        QTest::addColumn<QString>("remains");     // of the copied line
        QTest::addColumn<QString>("listRemains"); // of the listed line
        const QString ginger = QStringLiteral("One \u00BD-inch piece fresh ginger");
        const QString yeast = QStringLiteral("Two \u00BC-ounce packets active dry yeast");
        const QString ciabatta = QStringLiteral("Eight \u00BD-inch slices ciabatta");
        const QString bread = QStringLiteral("Six \u00BD-inch-thick slices Italian bread");
        const auto row = [](const char *tag, const QString &line, int num, int den, const QString &copiedAs,
                            const QString &listedAs, const QString &remains = QString(),
                            const QString &listRemains = QString()) {
            QTest::newRow(tag) << line << num << den << copiedAs << listedAs << remains
                               << (listRemains.isEmpty() ? remains : listRemains);
        };
        // A count before a piece whose size the page writes first: the size is the line's
        // note, so the count is scaled alone and reads back as itself ("2 1/2-inch piece"
        // would read as two and a half inches).
        row("a piece doubled", ginger, 2, 1, "2 pieces fresh ginger", "2 pieces fresh ginger");
        row("packets, seven halves", yeast, 7, 2, "7 (1/4-ounce) packets active dry yeast",
            "7 (1/4-ounce) packets active dry yeast");
        row("packets halved", yeast, 1, 2, "1 (1/4-ounce) packet active dry yeast",
            "1 (1/4-ounce) packet active dry yeast");
        row("slices, three halves", ciabatta, 3, 2, "12 slices ciabatta", "12 slices ciabatta");
        row("thick slices, a third", bread, 1, 3, "2 slices Italian bread", "2 slices Italian bread");
        row("slices doubled", ciabatta, 2, 1, "16 slices ciabatta", "16 slices ciabatta");
        row("thick slices, seven halves", bread, 7, 2, "21 slices Italian bread", "21 slices Italian bread");
        row("half a piece", ginger, 1, 2, "1/2 piece fresh ginger", "1/2 piece fresh ginger");
        row("a third of the slices", ciabatta, 1, 3, "2-2/3 slices ciabatta", "2-2/3 slices ciabatta");
        // Untouched: a whole size after the count, a unit between count and size.
        row("a count of a size by a dash", "Two 8-ounce packages cream cheese", 1, 2, "1 8-ounce package cream cheese",
            "1 8-ounce package cream cheese");
        row("a unit before the size", "2 cups \u00BD-inch bread cubes", 3, 2, "3 cups 1/2-inch bread cubes",
            "3 cups 1/2-inch bread cubes");
        // A second measure that goes on in words is the line's note, none of it the name's.
        row("a second measure with an and", "600g/1lb and 5\u00BCoz plain flour", 2, 1, "1200 grams all-purpose flour",
            "1200 grams all-purpose flour");
        // A name that ends in a colon before what the page says of it: stored without the
        // colon, so the written line never reads back as a divider label.
        row("a name that ends in a colon",
            "1 pound ground meat: (\u00BD pound ground veal and \u00BD pound ground beef)", 1, 2,
            "1/2 pound ground meat", "1/2 pound ground meat");
    }
    void realLinesReadBack()
    {
        QFETCH(QString, line);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, copiedAs);
        QFETCH(QString, listedAs);
        QFETCH(QString, remains);
        QFETCH(QString, listRemains);
        QString note;
        const std::shared_ptr<ingredientClass> stored = readBack(line, &note);
        const fractionClass scale = scaleOf(num, den);
        const QString copy = copied(*stored, scale);
        QCOMPARE(copy, copiedAs);
        const QString copyFault = fault(*stored, scale, copy);
        if (!remains.isEmpty())
            QEXPECT_FAIL("", qPrintable(remains), Continue);
        QVERIFY2(copyFault.isEmpty(), qPrintable(copyFault));
        const QString list = listed(*stored, scale);
        QCOMPARE(list, listedAs);
        const QString listFault = fault(*stored, scale, list);
        if (!listRemains.isEmpty())
            QEXPECT_FAIL("", qPrintable(listRemains), Continue);
        QVERIFY2(listFault.isEmpty(), qPrintable(listFault));
    }
};

CV_APP_TEST_MAIN(tst_amountsreadback)
#include "tst_amountsreadback.moc"
