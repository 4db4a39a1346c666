// The old plain recipe text: cutting its ingredient lines, importing the hand-written
// fixture with every kind of line, the edges of the format, texts that break off or
// are no recipes at all, and the row form's writer and reader.

#include "legacyTestSupport.h"

#include "FileMutations.h"
#include "WordProcessorLineBreaks.h"

#include "book/BookImport.h"
#include "book/legacy/plainTextLine.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace filemutations;
using S = starterProgramState;

namespace {

// Path relative to the folder that fixturePath() knows. The tests of the import, of the stopping
// stream and of the damaged text share this one text, so a changed line in it moves the expected
// rows, notes and counts of fixture_importsWithEveryLineKind as well.
const QString kFixture = QStringLiteral("book/legacy/plain-recipes.txt");

// Spells an ordinary ingredient the way linesOf() and describe() print it, so that expected and
// read lines compare as text. The arguments go name, quantity, unit, preparation, but the rows
// print as name/unit/preparation: (5, "2", 3, -1) gives "kind 1 qty '2' rows 5/3/-1 label ''". A
// row of -1 stands for none.
QString ingredientLine(qint64 name, const QString &qty, qint64 unit, qint64 prep)
{
    return QStringLiteral("kind 1 qty '%1' rows %2/%3/%4 label ''").arg(qty).arg(name).arg(unit).arg(prep);
}

// One recipe of the import form.
QString plainRecipe(const QString &title, const QStringList &lines, const QString &notes = QString(),
                    const QString &instructions = QStringLiteral("Cook."), const QString &count = QString())
{
    // The eight lines before the ingredients have fixed places: title, three course numbers,
    // cooking time, servings, source, count. A null count writes the true number of lines; an
    // empty one that is not null writes an empty count line, which some tests need.
    QStringList text{title, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5 min"),
                     QStringLiteral("2"), QStringLiteral("Notebook"),
                     count.isNull() ? QString::number(lines.size()) : count};
    text << lines;
    // Null notes write no line at all, while empty notes that are not null write one empty line
    // before the marker.
    if (!notes.isNull())
        text << notes;
    // The first marker ends the notes, the second the instructions and with them the recipe. The
    // line end added after the last marker lets recipes be joined with a plain +, the next title
    // starting on its own line.
    text << QStringLiteral("(-----)(-----)") << instructions << QStringLiteral("(-----)@(-----)");
    return text.join(u'\n') + u'\n';
}

qint64 importText(const QByteArray &bytes, QStringList *outOfStep = nullptr)
{
    // The source owns what the stream reads from, so it has to live until the import has returned.
    // The result is 0 for a text read to its end, or one of the BookImport codes; outOfStep, if
    // given, receives the titles of recipes kept although their lines were out of step.
    textSource source(bytes);
    return BookImport::legacyimport(*globals::theRecipes, source.stream, nullptr, outOfStep);
}

QStringList titles()
{
    QStringList out;
    // Empty slots are passed over, so a place in this list equals the slot number just as long as
    // no slot before it is empty. The tests that start from an empty book use both numbers side by
    // side.
    for (qint64 i = 0; i < recipeList::kSlots; ++i)
        if (const auto r = globals::theRecipes->getRecipe(i))
            out << r->getTitle();
    return out;
}

// A snapshot of how many rows the three dictionaries hold. The counts are taken by the member
// initialisers, so the moment an object is declared is the moment measured: declare one before the
// import and compare it with a fresh dictionarySizes() afterwards.
struct dictionarySizes
{
    qint64 ingredients = globals::theIngredients->ingredientCount();
    qint64 units = globals::theMeasurements->measurementCount();
    qint64 preps = globals::thePreparations->preparationCount();
    bool operator==(const dictionarySizes &) const = default;
};

} // namespace

// Two forms of text are tested here. The import form goes through importText() into the book in
// globals::theRecipes, and is then judged by its titles, its recipes and the dictionaries. The row
// form goes through legacySave() and legacyLoad() of a single recipe, without the book.
class tst_plaintextrecipes : public QObject
{
    Q_OBJECT

    std::unique_ptr<starterProgramState> m_state;

private slots:
    // Qt Test calls this before every test function and again for every data row, so each case
    // starts from fresh starter dictionaries and an import in one row cannot change the row
    // numbers another expects.
    void init()
    {
        m_state = std::make_unique<starterProgramState>();
        QVERIFY(m_state->loaded);
    }
    // Letting go of the state here, and not by the assignment in init(), means the old state is
    // destroyed before the next is built; the assignment alone would build the new one first.
    void cleanup() { m_state.reset(); }

    // --- Cutting a line -------------------------------------------------------------------

    void importFormLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("fields"); // amount|singular|plural|name|preparation, or recipe:title
        // The amount runs to the first colon, the singular to the second, the plural to the third,
        // the name to the fourth, and the rest is the preparation.
        QTest::newRow("every field") << "2:cup: cups:flour:sifted" << "2|cup|cups|flour|sifted";
        QTest::newRow("no preparation") << "3:clove: cloves:garlic" << "3|clove|cloves|garlic|";
        QTest::newRow("no unit") << "1:: :eggs" << "1|||eggs|";
        // The character after the singular's colon is dropped without a look at what it is. The
        // form puts a blank there; without one the plural loses its first letter, "cups" becoming
        // "ups".
        QTest::newRow("no blank after the singular") << "1:cup:cups:milk" << "1|cup|ups|milk|";
        // Nothing is cut after the fourth colon, so a preparation may hold colons of its own and
        // "melted:cooled" stays whole.
        QTest::newRow("colons in the preparation") << "2:tbsp: tbsp:butter:melted:cooled" << "2|tbsp|tbsp|butter|melted:cooled";
        QTest::newRow("empty preparation") << "1:cup: cups:sugar:" << "1|cup|cups|sugar|";
        QTest::newRow("recipe line") << "Recipe:Pie crust" << "recipe:Pie crust";
        // The word that marks a recipe line is matched in any case, and the title is all that
        // follows its colon, further colons included.
        QTest::newRow("recipe line in capitals, with colons") << "RECIPE:Pie: the crust" << "recipe:Pie: the crust";
        // Without a colon the whole line is the amount, so text that does not fit the form is kept
        // and not lost. The four other fields stay empty.
        QTest::newRow("no colon at all") << "2 slice bread toasted" << "2 slice bread toasted||||";
        QTest::newRow("amount only") << "2:cups flour" << "2|cups flour|||";
        QTest::newRow("empty line") << "" << "||||";
        QTest::newRow("line ends after the singular's colon") << "2:cup:" << "2|cup|||";
    }

    void importFormLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, fields);
        const plainTextLine cut = plainTextLine::cutImportForm(line);
        const QString got = cut.isRecipe ? QStringLiteral("recipe:") + cut.name
                                         : QStringList{cut.amount, cut.singular, cut.plural, cut.name, cut.preparation}
                                               .join(u'|');
        QCOMPARE(got, fields);
    }

    void rowFormLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("fields"); // amount|unit|ingredient|preparation
        // The row form has an amount to the colon, a unit row to the blank, an ingredient row to
        // the comma and a preparation row after it. "2:3 17,4" is amount 2, unit 3, ingredient 17,
        // preparation 4; a part that is absent reads as -1.
        QTest::newRow("every field") << "2:3 17,4" << "2|3|17|4";
        QTest::newRow("no unit, no preparation") << "1/2:-1 5" << "1/2|-1|5|-1";
        QTest::newRow("deleted ingredient") << "1:0 -2" << "1|0|-2|-1";
        QTest::newRow("no blank") << "2:3" << "2|3|-1|-1";
        QTest::newRow("no colon") << "2 3 17" << "2 3 17|-1|-1|-1";
        // A part that is there but is no number reads as 0, not as -1. The difference matters,
        // because 0 is a real row: rowForm_rowsOutsideTheirDictionary_areNone shows it kept on
        // loading.
        QTest::newRow("words for numbers") << "1:cup flour,x" << "1|0|0|0";
    }

    void rowFormLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, fields);
        const plainTextLine cut = plainTextLine::cutRowForm(line);
        QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(cut.amount).arg(cut.unitRow).arg(cut.ingredientRow).arg(cut.preparationRow),
                 fields);
    }

    // --- The fixture ------------------------------------------------------------------------

    void fixture_importsWithEveryLineKind()
    {
        // Has to stand before the import, since it holds the counts that the new rows are measured
        // against.
        const dictionarySizes before;
        QCOMPARE(importText(readBytes(fixturePath(kFixture))), 0);
        // The blank lines after the last recipe begin no other.
        QCOMPARE(titles(), (QStringList{"Tomato Toast", "Basil Oil"}));
        QVERIFY(globals::theRecipes->isChanged());

        const auto toast = globals::theRecipes->getRecipe(0);
        QCOMPARE((QStringList{toast->getCourse1(), toast->getCourse2(), toast->getCourse3()}),
                 (QStringList{"Main Dish", "", ""}));
        QCOMPARE(toast->getCookTime(), QStringLiteral("10 min"));
        QCOMPARE(toast->getServes(), QStringLiteral("2"));
        QCOMPARE(toast->getSource(), QStringLiteral("Kitchen notebook"));

        // contains() gives the row of an entry, or -1 for a name that is not there. The lambda is
        // generic so that it serves the ingredients, units and preparations alike.
        const auto row = [](auto *dictionary, const QString &name) { return dictionary->contains(name); };
        const qint64 bread = row(globals::theIngredients.get(), QStringLiteral("sourdough bread"));
        const qint64 basil = row(globals::theIngredients.get(), QStringLiteral("basil"));
        const qint64 seeds = row(globals::thePreparations.get(), QStringLiteral("halved:seeds removed"));
        // A name new to the dictionary is appended, and rows count from 0, so the first new
        // ingredient takes the row that equals the old count.
        QCOMPARE(bread, before.ingredients);
        // A shipped entry of its own, not read as "fresh basil".
        QVERIFY(basil >= 0 && basil < before.ingredients);
        QCOMPARE(globals::theIngredients->getIngredient(basil), QStringLiteral("basil"));
        QVERIFY(seeds >= before.preps);
        // The seven lines cover a unit with a preparation, a line without a unit, a preparation
        // with a colon in it, a fraction as amount, and a reference to another recipe, which is of
        // kind 2, has no rows and carries the title as its label.
        QCOMPARE(linesOf(*toast),
                 (QStringList{
                     ingredientLine(bread, "2", row(globals::theMeasurements.get(), "slice"),
                                    row(globals::thePreparations.get(), "toasted")),
                     ingredientLine(row(globals::theIngredients.get(), "garlic"), "1",
                                    row(globals::theMeasurements.get(), "clove"),
                                    row(globals::thePreparations.get(), "halved")),
                     ingredientLine(row(globals::theIngredients.get(), "tomato"), "2", -1, seeds),
                     ingredientLine(S::salt, "1", S::pinch, -1),
                     ingredientLine(row(globals::theIngredients.get(), "olive oil"), "1/2", -1, -1),
                     QStringLiteral("kind 2 qty '' rows 0/0/0 label 'Basil Oil'"),
                     ingredientLine(basil, "3", row(globals::theMeasurements.get(), "leaf"),
                                    row(globals::thePreparations.get(), "torn"))}));
        // An empty line in the middle stays; the blanks at the end go.
        QCOMPARE(toast->getNotes(), QStringLiteral("Rub the toast with the garlic.\n\nThen with the tomato, cut side down."));
        QCOMPARE(toast->getInstructions(),
                 QStringLiteral("Drizzle with the oil, scatter the salt and basil.\nEat at once."));

        const auto oil = globals::theRecipes->getRecipe(1);
        QCOMPARE((QStringList{oil->getCourse1(), oil->getCourse2(), oil->getCourse3()}),
                 (QStringList{"Soup", "Marinade/Sauce", ""}));
        QVERIFY(oil->getCookTime().isEmpty());
        QCOMPARE(oil->getNumIngredients(), 2);
        QVERIFY(oil->getNotes().isEmpty());
        // Only the name and the preparation that were new joined the dictionaries.
        QCOMPARE(globals::theIngredients->ingredientCount(), before.ingredients + 1);
        QCOMPARE(globals::thePreparations->preparationCount(), before.preps + 1);
        QCOMPARE(globals::theMeasurements->measurementCount(), before.units);
    }

    // --- Edges of the format -------------------------------------------------------------

    // A recipe whose title line is empty is read from its own lines: the count line is not
    // taken for a course, nor an ingredient line for the count. It is named as the editor
    // names a recipe without a title, and the recipe after it is read as it stands.
    void anEmptyTitle_takesItsOwnLine()
    {
        QCOMPARE(importText(readBytes(fixturePath(QStringLiteral("book/legacy/untitled-first.txt")))), 0);
        const QStringList t = titles();
        QCOMPARE(t.size(), 2);
        // Just the beginning is compared, because what follows the word and its blank is chosen to
        // make the title unique in the book.
        QVERIFY2(t.at(0).startsWith(AppBook::kUntitledTitle + u' '), qPrintable(t.at(0)));
        QCOMPARE(t.at(1), QStringLiteral("Lemon Curd"));
        const auto custard = globals::theRecipes->getRecipe(0);
        QCOMPARE(custard->getCourse1(), QStringLiteral("Dessert"));
        QCOMPARE(custard->getCookTime(), QStringLiteral("45 min"));
        QCOMPARE(custard->getServes(), QStringLiteral("6"));
        QCOMPARE(custard->getSource(), QStringLiteral("Grandma"));
        QCOMPARE(linesOf(*custard),
                 (QStringList{ingredientLine(globals::theIngredients->contains(QStringLiteral("sugar")), "1", S::cup, -1),
                              ingredientLine(globals::theIngredients->contains(QStringLiteral("eggs")), "2", -1, -1)}));
        QCOMPARE(custard->getNotes(), QStringLiteral("Whisk the yolks with the sugar."));
        QCOMPARE(custard->getInstructions(), QStringLiteral("Bake in a water bath."));
        QCOMPARE(globals::theRecipes->getRecipe(1)->getNumIngredients(), 1);
    }

    // One small file for each way a recipe is read out of step or broken: damage before
    // the first recipe is damage, and a recipe kept whose lines were out of step is named.
    void readerEdges_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<QStringList>("kept"); // "Untitled" stands for a title made for the recipe
        QTest::addColumn<QStringList>("outOfStep");
        // Nothing is kept and nothing is told: the recipe that breaks off is dropped, and a
        // dropped recipe is not listed as out of step, since that list names kept ones.
        QTest::newRow("count beyond the first recipe's lines")
            << "count-beyond-first.txt" << BookImport::kCorrupt << QStringList{} << QStringList{};
        // The recipe after the blank line is kept, but under a title made for it, and it is
        // reported. The result is still 0: being out of step is told through the list and not
        // through the result.
        QTest::newRow("a blank line between recipes")
            << "blank-between.txt" << qint64(0) << QStringList{"Custard Tart", "Untitled"} << QStringList{"Untitled"};
        QTest::newRow("notes marker missing") << "notes-marker-missing.txt" << qint64(0)
                                              << QStringList{"Custard Tart", "Pea Soup"} << QStringList{"Custard Tart"};
        QTest::newRow("instructions marker missing")
            << "instructions-marker-missing.txt" << qint64(0) << QStringList{"Custard Tart", "Pea Soup"}
            << QStringList{"Custard Tart"};
        QTest::newRow("count that is no number") << "count-not-number.txt" << qint64(0)
                                                 << QStringList{"Custard Tart", "Lemon Curd"} << QStringList{"Custard Tart"};
        // A title made for the recipe is not by itself a sign of being out of step. Compare the
        // blank line between recipes above, where the same kind of title is reported.
        QTest::newRow("an empty first title, in step")
            << "untitled-first.txt" << qint64(0) << QStringList{"Untitled", "Lemon Curd"} << QStringList{};
        QTest::newRow("every kind of line, in step")
            << "plain-recipes.txt" << qint64(0) << QStringList{"Tomato Toast", "Basil Oil"} << QStringList{};
    }
    void readerEdges()
    {
        QFETCH(QString, fixture);
        QFETCH(qint64, result);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, outOfStep);
        QStringList told;
        QCOMPARE(importText(readBytes(fixturePath(QStringLiteral("book/legacy/") + fixture)), &told), result);
        // Takes the list by value so that the titles can be rewritten in the copy. The made-up
        // titles vary after their first word, so they are folded into one fixed word before they
        // are compared with the data row.
        const auto untitledAsWord = [](QStringList list) {
            for (QString &title : list)
                if (title.startsWith(AppBook::kUntitledTitle + u' '))
                    title = QStringLiteral("Untitled");
            return list;
        };
        QCOMPARE(untitledAsWord(titles()), kept);
        QCOMPARE(untitledAsWord(told), outOfStep);
        // The recipes named are the book's own, by the titles they were given.
        for (const QString &title : std::as_const(told))
            QVERIFY(globals::theRecipes->findRecipe(title) >= 0);
        if (result != 0)
            QVERIFY(!BookImport::resultMessage(result).isEmpty());
    }

    // A line that never ends inside the first recipe (a file cut off and filled up): the
    // file is damaged, not one without recipes.
    void aLineThatNeverEndsInTheFirstRecipe_isDamage()
    {
        QByteArray bytes("Custard Tart\n4\n0\n0\n45 min\n");
        // Ten characters more than the longest text allowed and no line end after them, so the
        // reader has to give up on length. The five lines before it make the text look like a
        // recipe, which is why damage is expected and not kNoRecipes.
        bytes += QByteArray(AppBook::kLongestText + 10, 'a');
        textSource source(bytes);
        // The limit is bound to the stream and must exist while the import runs, so the stream is
        // made here and importText() is not used. Declared after the source, it is also destroyed
        // before it.
        const AppBook::lineLimit limit(source.stream, bytes.size());
        QCOMPARE(BookImport::legacyimport(*globals::theRecipes, source.stream), BookImport::kCorrupt);
        QVERIFY(titles().isEmpty());
    }

    // Two recipes without a title are two recipes, each with a title of its own.
    void emptyTitles_becomeUnique()
    {
        // The second title is three blanks. It counts as empty too, so both recipes need a made-up
        // title, and the two must differ although they come from one import.
        QCOMPARE(importText((plainRecipe(QString(), {}) + plainRecipe(QStringLiteral("   "), {})).toUtf8()), 0);
        const QStringList t = titles();
        QCOMPARE(t.size(), 2);
        for (const QString &title : t)
            QVERIFY2(title.startsWith(AppBook::kUntitledTitle + u' '), qPrintable(title));
        QVERIFY(t.at(0) != t.at(1));
    }

    // Old text from a Windows or Latin-1 program: its letters, quotes and dashes come in
    // as they were written, in the recipe and in the dictionaries, which every later book
    // inherits; nothing undecodable reaches either.
    void textThatIsNoUtf8_readsAsWindows1252()
    {
        const dictionarySizes before;
        QCOMPARE(importText(readBytes(fixturePath(QStringLiteral("book/legacy/latin1-recipes.txt")))), 0);
        QCOMPARE(titles(), QStringList{QStringLiteral("Crème Brûlée")});
        const auto r = globals::theRecipes->getRecipe(0);
        QCOMPARE(r->getSource(), QStringLiteral("Tante Irène"));
        QCOMPARE(r->getNotes(), QStringLiteral("The “burnt” cream – best made a day ahead."));
        QCOMPARE(r->getInstructions(), QStringLiteral("Bake at 150°C."));
        const qint64 cream = globals::theIngredients->contains(QStringLiteral("crème fraîche"));
        const qint64 eggs = globals::theIngredients->contains(QStringLiteral("œufs"));
        const qint64 separated = globals::thePreparations->contains(QStringLiteral("séparés"));
        // Rows at or beyond the old counts prove that these names were added by this import and
        // not found among the shipped ones. The curly quotes, the dash and the "œ" exist in
        // Windows-1252 but not in Latin-1, which has control characters at those bytes.
        QVERIFY(cream >= before.ingredients && eggs >= before.ingredients && separated >= before.preps);
        QCOMPARE(linesOf(*r), (QStringList{ingredientLine(cream, "1", S::cup, -1), ingredientLine(eggs, "2", -1, separated)}));
        // Looks through the whole dictionary, not just the rows found above: a name stored with
        // replacement characters would be missed by a search for its right spelling.
        for (qint64 i = 0; i < globals::theIngredients->ingredientCount(); ++i)
            QVERIFY(!globals::theIngredients->getIngredient(i).contains(QChar::ReplacementCharacter));
        for (qint64 i = 0; i < globals::thePreparations->preparationCount(); ++i)
            QVERIFY(!globals::thePreparations->getPrep(i).contains(QChar::ReplacementCharacter));
    }

    // What a word processor put for a line break inside a line: a one-line field keeps
    // its words apart with a blank, the notes and instructions make it a line of their own.
    void aWordProcessorsLineBreaks_data()
    {
        QTest::addColumn<QString>("lineBreak");
        // One row for each kind of break in the shared table, so a break added there is tested
        // here without a change.
        for (const auto &[name, lineBreak] : kWordProcessorLineBreaks)
            QTest::newRow(name) << QString(lineBreak);
    }

    void aWordProcessorsLineBreaks()
    {
        QFETCH(QString, lineBreak);
        QString text = plainRecipe(QStringLiteral("Pea") + lineBreak + QStringLiteral("Soup"),
                                   {QStringLiteral("1:cup: cups:split") + lineBreak + QStringLiteral("peas")},
                                   QStringLiteral("Line one") + lineBreak + QStringLiteral("Line two"),
                                   QStringLiteral("Simmer.") + lineBreak + QStringLiteral("Serve."));
        // plainRecipe() has a fixed source line, so the break is put into it by replacing the word
        // "Notebook" in the finished text, which holds that word once.
        text.replace(QStringLiteral("Notebook"), QStringLiteral("Aunt") + lineBreak + QStringLiteral("May"));
        QCOMPARE(importText(text.toUtf8()), 0);
        const auto r = globals::theRecipes->getRecipe(0);
        QCOMPARE(r->getTitle(), QStringLiteral("Pea Soup"));
        QCOMPARE(r->getSource(), QStringLiteral("Aunt May"));
        QCOMPARE(globals::theIngredients->getIngredient(r->getIngredient(0)->getName()), QStringLiteral("split peas"));
        QCOMPARE(r->getNotes(), QStringLiteral("Line one\nLine two"));
        QCOMPARE(r->getInstructions(), QStringLiteral("Simmer.\nServe."));
    }

    void repeatedTitles_becomeUnique()
    {
        // The book's own "scone" takes slot 0, so the imported titles start at 1. Titles are
        // compared without regard to case: "Scone" is taken as a repeat and gets an addition, the
        // first "Bun" keeps its title and the second gets one.
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("scone")));
        QCOMPARE(importText((plainRecipe("Scone", {}) + plainRecipe("Bun", {}) + plainRecipe("Bun", {})).toUtf8()), 0);
        const QStringList t = titles();
        QCOMPARE(t.size(), 4);
        QVERIFY(t.at(1).startsWith(QStringLiteral("Scone ")));
        QCOMPARE(t.at(2), QStringLiteral("Bun"));
        QVERIFY(t.at(3).startsWith(QStringLiteral("Bun ")));
    }

    // Empty course lines are no course and an empty count no lines; the recipe is read in
    // step, its other lines where they stand.
    void emptyCourseAndCountLines_readAsNone()
    {
        QStringList told;
        QCOMPARE(importText(readBytes(fixturePath(QStringLiteral("book/legacy/empty-course-lines.txt"))), &told), 0);
        QCOMPARE(told, QStringList{});
        const auto soup = globals::theRecipes->getRecipe(0);
        QCOMPARE((QStringList{soup->getCourse1(), soup->getCourse2(), soup->getCourse3()}),
                 (QStringList{"Main Dish", "", ""}));
        QCOMPARE(soup->getCookTime(), QStringLiteral("40 min"));
        QCOMPARE(soup->getNumIngredients(), 2);
        QCOMPARE(soup->getNotes(), QStringLiteral("Best with bread."));
        const auto toast = globals::theRecipes->getRecipe(1);
        QCOMPARE((QStringList{toast->getCourse1(), toast->getCourse2(), toast->getCourse3()}),
                 (QStringList{"Side Dish", "", ""}));
        QCOMPARE(toast->getSource(), QStringLiteral("Grandma"));
        QCOMPARE(toast->getNumIngredients(), 0);
        QCOMPARE(toast->getNotes(), QStringLiteral("Nothing to buy."));
        QCOMPARE(toast->getInstructions(), QStringLiteral("Toast the bread."));
    }

    void courseNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("course");
        // Courses are numbered from 1 to 10 in this form. 0 and 11 are the nearest values outside
        // and mean no course, as do a number too large for 64 bits and a name, which is not looked
        // up even if such a course exists.
        QTest::newRow("3") << "3" << "Bread";
        QTest::newRow("10") << "10" << "Other";
        QTest::newRow("0") << "0" << "";
        QTest::newRow("11") << "11" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a name") << "Dessert" << "";
        QTest::newRow("huge") << "99999999999999999999" << "";
    }

    void courseNumbers()
    {
        QFETCH(QString, value);
        QFETCH(QString, course);
        QString text = plainRecipe(QStringLiteral("Loaf"), {});
        // Includes the title in the search so that the first course line is the one replaced; a
        // lone "1" could be met elsewhere.
        text.replace(QStringLiteral("Loaf\n1\n"), QStringLiteral("Loaf\n") + value + u'\n');
        const qint64 courses = globals::theCourses->numCourses();
        QCOMPARE(importText(text.toUtf8()), 0);
        QCOMPARE(globals::theRecipes->getRecipe(0)->getCourse1(), course);
        // An unusable value must not be turned into a new course either, so the number of courses
        // has to stay as it was.
        QCOMPARE(globals::theCourses->numCourses(), courses);
    }

    void countsThatReadNoLines_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("0") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("a word") << "some";
        QTest::newRow("negative") << "-4";
    }

    // The lines after such a count are the notes.
    void countsThatReadNoLines()
    {
        QFETCH(QString, count);
        // The notes are null, so the text has no notes line of its own. What getNotes() returns
        // below can therefore have come from the ingredient line alone.
        QCOMPARE(importText(plainRecipe("Loaf", {"2:cup: cups:flour"}, QString(), "Cook.", count).toUtf8()), 0);
        const auto r = globals::theRecipes->getRecipe(0);
        QCOMPARE(r->getNumIngredients(), 0);
        QCOMPARE(r->getNotes(), QStringLiteral("2:cup: cups:flour"));
    }

    // The titles named are not in the book. The line still keeps them as its label, so a recipe
    // may be imported before the one it refers to, and no name goes into a dictionary.
    void recipeLines_referToTheirRecipe()
    {
        const dictionarySizes before;
        QCOMPARE(importText(plainRecipe("Pie", {"recipe:Short Crust", "RECIPE:Filling: apple"}).toUtf8()), 0);
        QCOMPARE(linesOf(*globals::theRecipes->getRecipe(0)),
                 (QStringList{"kind 2 qty '' rows 0/0/0 label 'Short Crust'",
                              "kind 2 qty '' rows 0/0/0 label 'Filling: apple'"}));
        QVERIFY(before == dictionarySizes());
    }

    // No name means no entry, even beside a deleted (blanked) row.
    void emptyNames_referToNoEntry()
    {
        // Removing leaves the rows in place with empty names. A plain search for the empty name of
        // the line "1:: :" could find them and tie the line to a deleted entry; the row has to be
        // -1.
        globals::theIngredients->remove(S::butter);
        globals::theMeasurements->remove(S::tablespoon);
        QCOMPARE(importText(plainRecipe("Loaf", {"1:: :"}).toUtf8()), 0);
        const auto r = globals::theRecipes->getRecipe(0);
        QCOMPARE(r->getIngredient(0)->getName(), qint64(-1));
        QCOMPARE(r->getIngredient(0)->getMeasure(), qint64(-1));
    }

    // A unit is looked up by its singular: a line without one has no unit, whatever its
    // plural says, and adds none ("6::  :apples" would add a unit of blank forms, shown
    // as blanks on the page). A line with a singular finds or adds its unit.
    void unitSingulars_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("unit");  // singular of the line's unit; "" for none
        QTest::addColumn<int>("newUnits");
        QTest::newRow("a blank plural, no singular") << "6::  :apples" << "" << 0;
        QTest::newRow("a known plural, no singular") << "2:: pinches:salt" << "" << 0;
        QTest::newRow("a new plural, no singular") << "3:: dollops:cream" << "" << 0;
        QTest::newRow("a blank singular") << "3: : dollops:cream" << "" << 0;
        QTest::newRow("a known singular") << "2:cup: cups:flour" << "cup" << 0;
        QTest::newRow("a new singular") << "2:dollop: dollops:cream" << "dollop" << 1;
        // The plural is not needed to add a unit: "knob" joins the dictionary with a blank plural,
        // while in the rows above a plural without a singular adds nothing.
        QTest::newRow("a new singular without a plural") << "1:knob: :butter" << "knob" << 1;
    }
    void unitSingulars()
    {
        QFETCH(QString, line);
        QFETCH(QString, unit);
        QFETCH(int, newUnits);
        const qint64 before = globals::theMeasurements->measurementCount();
        QCOMPARE(importText(plainRecipe("Loaf", {line}).toUtf8()), 0);
        const qint64 row = globals::theRecipes->getRecipe(0)->getIngredient(0)->getMeasure();
        QCOMPARE(row < 0, unit.isEmpty());
        // Asking with the amount "1" gives the singular form. For a line without a unit the row is
        // -1, and the empty text is expected.
        QCOMPARE(globals::theMeasurements->getMeasure(row, QStringLiteral("1")), unit);
        QCOMPARE(globals::theMeasurements->measurementCount() - before, qint64(newUnits));
    }

    void notesAndInstructions_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("instructions");
        QTest::addColumn<QString>("wantNotes");
        QTest::addColumn<QString>("wantInstructions");
        QTest::newRow("lines with an empty one between") << "a\n\nb" << "Cook." << "a\n\nb" << "Cook.";
        // The blanks at the start of the first line are kept as indentation. At the end the blanks
        // after the text go, and so do the empty line and the line with a tab.
        QTest::newRow("trailing blanks and lines go, leading ones stay")
            << "  a  \n\n\t" << "x\n\n" << "  a" << "x";
        QTest::newRow("no notes at all") << QString() << "Cook." << "" << "Cook.";
        // Each part ends at its own marker. The instructions marker is plain text within the
        // notes, and the notes marker plain text within the instructions.
        QTest::newRow("the other marker inside") << "(-----)@(-----)" << "(-----)(-----)"
                                                  << "(-----)@(-----)" << "(-----)(-----)";
        // A marker is matched as a whole line, so one blank after it turns it into text. It is
        // expected without that blank because it stands at the end of the notes, where blanks are
        // trimmed.
        QTest::newRow("a marker with a blank after it is text") << "(-----)(-----) " << "Cook."
                                                                 << "(-----)(-----)" << "Cook.";
    }

    void notesAndInstructions()
    {
        QFETCH(QString, notes);
        QFETCH(QString, instructions);
        QFETCH(QString, wantNotes);
        QFETCH(QString, wantInstructions);
        QCOMPARE(importText(plainRecipe("Loaf", {}, notes, instructions).toUtf8()), 0);
        const auto r = globals::theRecipes->getRecipe(0);
        QCOMPARE(r->getNotes(), wantNotes);
        QCOMPARE(r->getInstructions(), wantInstructions);
    }

    // More lines than a recipe holds: 51 are kept, the rest read over, and the next
    // recipe is read as it stands.
    void linesBeyondTheRoom_areReadAndDropped()
    {
        const dictionarySizes before;
        QStringList lines;
        // The number serves as amount and in the name, both places being filled by one arg(). So
        // the amount tells which line was kept, and every line brings a name new to the
        // dictionary.
        for (int i = 0; i < 53; ++i)
            lines << QStringLiteral("%1:cup: cups:name %1").arg(i);
        QCOMPARE(importText((plainRecipe("Big", lines) + plainRecipe("Small", {"1:: :salt"})).toUtf8()), 0);
        QCOMPARE(titles(), (QStringList{"Big", "Small"}));
        const auto big = globals::theRecipes->getRecipe(0);
        QCOMPARE(big->getNumIngredients(), recipeClass::kMaxIngredients);
        // Index 50 is the 51st and last line kept. Its amount of 50 shows that the first lines
        // were kept in order and the two beyond them, 51 and 52, dropped.
        QCOMPARE(big->getIngredient(50)->getQty(), QStringLiteral("50"));
        QCOMPARE(big->getInstructions(), QStringLiteral("Cook."));
        // The dropped lines' names never reach the dictionary.
        QCOMPARE(globals::theIngredients->ingredientCount(), before.ingredients + 51);
        QCOMPARE(linesOf(*globals::theRecipes->getRecipe(1)), QStringList{ingredientLine(S::salt, "1", -1, -1)});
    }

    // --- Texts that break off, or hold no recipes ------------------------------------------

    void brokenOrEmptyTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<QStringList>("kept");
        const QString one = plainRecipe("First", {"1:cup: cups:milk"});
        const QString broken = plainRecipe("Second", {"2:cup: cups:brand new name"});
        QTest::newRow("empty file") << QByteArray() << BookImport::kNoRecipes << QStringList{};
        QTest::newRow("blank lines only") << QByteArray("\n \n\t\n\n") << BookImport::kNoRecipes << QStringList{};
        QTest::newRow("whole recipes") << one.toUtf8() << qint64(0) << QStringList{"First"};
        // The cut texts put a whole recipe first, so each shows two things at once: the broken
        // recipe is reported as damage, and the one before it stays. Cutting before the last
        // marker leaves the instructions without an end.
        QTest::newRow("ends inside the instructions")
            << (one + broken.left(broken.lastIndexOf(QLatin1String("(-----)@")))).toUtf8() << BookImport::kCorrupt
            << QStringList{"First"};
        QTest::newRow("ends inside the notes")
            << (one + broken.left(broken.indexOf(QLatin1String("(-----)(")))).toUtf8() << BookImport::kCorrupt
            << QStringList{"First"};
        // The text stops right after the count line, which promises one ingredient line that never
        // comes.
        QTest::newRow("ends inside the lines") << (one + broken.left(broken.indexOf(QLatin1String("2:cup")))).toUtf8()
                                               << BookImport::kCorrupt << QStringList{"First"};
        QTest::newRow("only a title") << QByteArray("Lonely Title\n") << BookImport::kNoRecipes << QStringList{};
        // The letter is laid out so that its eighth line, where a recipe has its count, is
        // "42:cup: cups:brand new name". It starts with digits but is no number, so the text is
        // taken for no recipe, and the name in it must not reach the dictionary.
        QTest::newRow("a text that is no recipe")
            << QByteArray("Dear cook,\nthank you for the recipes.\n8 of them\nwere lovely.\n\n\n\n"
                          "42:cup: cups:brand new name\n") << BookImport::kNoRecipes << QStringList{};
        // A recipe's shape, broken: damage, though no recipe came before it.
        QTest::newRow("a count far beyond the text")
            << plainRecipe("Huge", {"1:cup: cups:brand new name"}, QString(), "Cook.", "999999999999").toUtf8()
            << BookImport::kCorrupt << QStringList{};
    }

    void brokenOrEmptyTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, result);
        QFETCH(QStringList, kept);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(importText(text), result);
        // The text from overCaseLimit() is empty while the import kept within its time. That
        // matters for the row with a count of 999999999999, which must not be worked through
        // number by number.
        QCOMPARE(overCaseLimit(clock), QString());
        QCOMPARE(titles(), kept);
        // The names of a recipe that was not kept reach no dictionary.
        QCOMPARE(globals::theIngredients->contains(QStringLiteral("brand new name")), qint64(-1));
        QVERIFY(!BookImport::resultMessage(result).isEmpty() || result == 0);
    }

    void failingRead_endsTheImport()
    {
        const QByteArray bytes = (plainRecipe("First", {}) + plainRecipe("Second", {"1:: :salt"})).toUtf8();
        // "Second" and its line end are 7 bytes, so an offset of 8 lies behind the first course
        // digit of the second recipe. The first recipe is complete by then and has to be kept.
        failingDevice device(bytes, bytes.indexOf("Second") + 8);
        QTextStream in(&device);
        // The stream is built on the device, so the device can be told of its stream just after
        // both exist.
        device.setStream(&in);
        QCOMPARE(BookImport::legacyimport(*globals::theRecipes, in), BookImport::kCorrupt);
        QCOMPARE(titles(), QStringList{"First"});
    }

    // A stream that stops giving lines without reaching its end, wherever it stops: the
    // import ends once it has read more lines than the file can hold (the bound the
    // import command sets for its file).
    void streamThatStops_endsTheImport()
    {
        const QByteArray bytes = readBytes(fixturePath(kFixture));
        // Runs the import with the stream stopping at one place after another and gives the byte
        // at which it did not end in time, or a negative number if it ended everywhere. The
        // import's result goes back as bytes, as the helper expects.
        const qsizetype never = stopInEveryLine(
            bytes,
            [&bytes](QTextStream &in) {
                // Set anew for every run, as each has its own stream. Without this bound a stream
                // that gives no more lines, yet never says it is at its end, could keep the reader
                // going.
                const AppBook::lineLimit limit(in, bytes.size());
                return QByteArray::number(BookImport::legacyimport(*globals::theRecipes, in));
            },
            kCaseLimitMs);
        QVERIFY2(never < 0, qPrintable(QStringLiteral("stopped at byte %1: never ends").arg(never)));
    }

    // A count larger than a recipe's lines meets its notes marker: the recipe breaks off
    // there, and the recipes after it are never read as its lines, notes or
    // instructions.
    void countBeyondTheLines_neverTakesTheNextRecipes_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("count");
        for (const auto &[target, place] : {std::pair{0, "first"}, std::pair{1, "middle"}, std::pair{3, "last"}})
            for (const char *count : {"3", "5", "9", "99999999999999999999"})
                QTest::addRow("%s recipe, count %s", place, count) << target << QString::fromLatin1(count);
    }
    void countBeyondTheLines_neverTakesTheNextRecipes()
    {
        QFETCH(int, target);
        QFETCH(QString, count);
        // The recipes have one ingredient line and one line of notes each, so 3 is the smallest
        // count that runs into the marker: the ingredient is the first line, "Note 0" the second,
        // and the marker stands where the third should be.
        QString text;
        for (int i = 0; i < 4; ++i)
            text += plainRecipe(QStringLiteral("Recipe %1").arg(i), {QStringLiteral("1:cup: cups:flour")},
                                QStringLiteral("Note %1").arg(i), QStringLiteral("Cook %1.").arg(i),
                                i == target ? count : QString());
        const qint64 result = importText(text.toUtf8());
        QCOMPARE(result, BookImport::kCorrupt);
        QStringList before;
        for (int i = 0; i < target; ++i)
            before << QStringLiteral("Recipe %1").arg(i);
        // The import stops at the damaged recipe. Those after it are missing as well, although
        // they are whole, and those before it keep their own notes and instructions.
        QCOMPARE(titles(), before);
        for (int i = 0; i < target; ++i) {
            const auto r = globals::theRecipes->getRecipe(i);
            QCOMPARE(r->getNotes(), QStringLiteral("Note %1").arg(i));
            QCOMPARE(r->getInstructions(), QStringLiteral("Cook %1.").arg(i));
        }
    }

    void fullBook_leavesTheRestUnread()
    {
        // With 4998 recipes held there is room for one more: "One" is the 4999th, in slot 4998,
        // and "Two" finds the book full. Slot 4999 must stay empty.
        for (int i = 0; i < 4998; ++i)
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Held %1").arg(i)));
        QCOMPARE(importText((plainRecipe("One", {}) + plainRecipe("Two", {})).toUtf8()), BookImport::kBookFull);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 4999);
        QVERIFY(!globals::theRecipes->getRecipe(4999));
    }

    // Every cut, lost, doubled and swapped line of the fixture: the import ends, keeps
    // whole recipes only, and never holds more lines or other rows than it may.
    void damagedFixture()
    {
        const QByteArray bytes = readBytes(fixturePath(kFixture));
        int cases = 0;
        // Imports one damaged text and tells whether the outcome is acceptable; whether it
        // succeeds is not fixed, as a lost line may still leave a readable text. The book is
        // emptied first, so that recipes of an earlier case are not judged again.
        const auto tryCase = [&](const QByteArray &text, const QString &what) {
            ++cases;
            globals::theRecipes->init();
            QElapsedTimer clock;
            clock.start();
            const qint64 result = importText(text);
            const QString slow = overCaseLimit(clock, what);
            QString insane;
            for (qint64 i = 0; insane.isEmpty() && i < recipeList::kSlots; ++i)
                if (const auto r = globals::theRecipes->getRecipe(i))
                    insane = insaneLines(*r);
            const bool ok = slow.isEmpty() && insane.isEmpty()
                && (result == 0 || !BookImport::resultMessage(result).isEmpty());
            // The checks around the helpers see no more than true or false, so the case that
            // failed has to be named here, with its result and the reason.
            if (!ok)
                qWarning("%s: result %lld %s%s", qPrintable(what), result, qPrintable(slow), qPrintable(insane));
            return ok;
        };
        QVERIFY(cutInEveryLine(bytes, Cuts::StartMiddleEnd, tryCase));
        // linesOf() is named in full because this one splits bytes into lines, while the linesOf()
        // used on recipes lists their ingredient lines.
        QVERIFY(deleteDoubleAndSwapEveryLine(filemutations::linesOf(bytes), tryCase));
        QVERIFY(tryCase(withCrLineEnds(bytes), QStringLiteral("CR line ends")));
        QVERIFY(tryCase(withCrLfLineEnds(bytes), QStringLiteral("CR LF line ends")));
        // Guards against helpers that find nothing to damage: without any case they could report
        // success and the test would prove nothing.
        QVERIFY(cases > 100);
    }

    // --- The row form ------------------------------------------------------------------------

    void rowForm_savedAndLoadedBack()
    {
        recipeClass r;
        r.itsTitle = QStringLiteral("Shortbread");
        r.itsCourse1 = QStringLiteral("Dessert");
        r.itsCourse2 = QStringLiteral("Teatime");
        r.itsCourse3 = QStringLiteral("All");
        r.itsCookTime = QStringLiteral("25 min");
        r.itsServes = QStringLiteral("12");
        r.itsSource = QStringLiteral("Aunt Mina");
        r.itsNotes = QStringLiteral("Keeps a week.\n\n  In a tin.  \n");
        r.itsInstructions = QStringLiteral("Rub in.\nBake.");
        // Fills the recipe to its limit: the label at index 0, 49 ingredients at 1 to 49 with
        // amounts 0 to 48, and the recipe reference at 50, which makes 51. Odd amounts have no
        // preparation, even ones are sifted.
        r.addLabel(QStringLiteral("Dough"), QString());
        for (int i = 0; i < 49; ++i)
            r.addIngredient(S::flour, QString::number(i), S::cup, i % 2 ? -1 : S::sifted);
        r.addRecipe(QStringLiteral("Jam"), QStringLiteral("2"));
        // Turns the first ingredient into one whose entry was deleted, which is row -2, with no
        // unit and no preparation. It is written as "1:-1 -2" below.
        r.itsIngredients[1]->setIngredient(-2, QStringLiteral("1"), -1, -1);

        QString text;
        {
            // The stream stands in a block of its own because it buffers: its destructor writes
            // the rest into the text before that is split.
            QTextStream out(&text);
            QCOMPARE(r.legacySave(out), 0);
        }
        // All 51 lines are written, and the count says so.
        QStringList written = text.split(u'\n');
        // Seven lines come before the count: title, three courses, cooking time, servings and
        // source. So ingredient line n stands at 8 + n, and the last, index 50, at 58.
        QCOMPARE(written.at(7), QStringLiteral("51"));
        QCOMPARE(written.at(8), QStringLiteral(":-1 -1"));
        QCOMPARE(written.at(9), QStringLiteral("1:-1 -2"));
        // Without a preparation the comma is left out as well; the next line, with one, ends in a
        // comma and the row.
        QCOMPARE(written.at(10), QStringLiteral("1:%1 %2").arg(S::cup).arg(S::flour));
        QCOMPARE(written.at(11), QStringLiteral("2:%1 %2,%3").arg(S::cup).arg(S::flour).arg(S::sifted));
        QCOMPARE(written.at(58), QStringLiteral("2:-1 -1"));

        const qint64 courses = globals::theCourses->numCourses();
        recipeClass back;
        QTextStream in(&text);
        QCOMPARE(back.legacyLoad(in), 0);
        QCOMPARE(back.getTitle(), r.getTitle());
        QCOMPARE((QStringList{back.getCourse1(), back.getCourse2(), back.getCourse3()}),
                 (QStringList{"Dessert", "Teatime", "All"}));
        // The row form writes courses by name, not by number. Loading adds a name that is not
        // known yet, and here one of the three is new.
        QCOMPARE(globals::theCourses->numCourses(), courses + 1); // "Teatime"
        QCOMPARE(back.getCookTime(), r.getCookTime());
        QCOMPARE(back.getServes(), r.getServes());
        QCOMPARE(back.getSource(), r.getSource());
        QCOMPARE(back.getNumIngredients(), qint64(51));
        // The first and last lines come back changed and are compared on their own below. How a
        // line with the deleted row -2 is read is shown by the next test.
        for (qint64 i = 2; i < 50; ++i)
            QCOMPARE(describe(*back.getIngredient(i)), describe(*r.getIngredient(i)));
        // A label or a recipe used as an ingredient keeps its amount and refers to nothing.
        QCOMPARE(describe(*back.getIngredient(0)), ingredientLine(-1, "", -1, -1));
        QCOMPARE(describe(*back.getIngredient(50)), ingredientLine(-1, "2", -1, -1));
        // Blanks and line ends at the end of the notes are lost on the way, while the empty line
        // and the indentation in the middle survive.
        QCOMPARE(back.getNotes(), QStringLiteral("Keeps a week.\n\n  In a tin."));
        QCOMPARE(back.getInstructions(), r.getInstructions());
        // Nothing is left behind the recipe.
        recipeClass none;
        QCOMPARE(none.legacyLoad(in), recipeList::kEndOfBook);
    }

    void rowForm_rowsOutsideTheirDictionary_areNone()
    {
        // The five empty lines after "Dessert" are the second and third course, cooking time,
        // servings and source; then comes the count of 4.
        textSource source("Loaf\nDessert\n\n\n\n\n\n4\n1:9999 99999,99999\n2:-5 -3,-2\n3:-1 -2\n4:0 0,0\n"
                          "(-----)(-----)\n(-----)@(-----)\n");
        recipeClass r;
        QCOMPARE(r.legacyLoad(source.stream), 0);
        // Rows beyond a dictionary and negative rows become -1, with one exception: -2 stays for
        // an ingredient, where it marks a deleted entry, but not for a preparation, as the second
        // line shows. Row 0 is valid in all three dictionaries.
        QCOMPARE(linesOf(r), (QStringList{ingredientLine(-1, "1", -1, -1), ingredientLine(-1, "2", -1, -1),
                                          ingredientLine(-2, "3", -1, -1), ingredientLine(0, "4", 0, 0)}));
    }
};

QTEST_MAIN(tst_plaintextrecipes)
#include "tst_plaintextrecipes.moc"
