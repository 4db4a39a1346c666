// Recipe books of versions 1.0 and 1.1: the hand-written fixtures open with every kind
// of line, single blocks behave at their edges, and damaged files are refused or read
// within bounds without harm to the open book.

#include "legacyTestSupport.h"

#include "FileMutations.h"

#include "book/BookImport.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace filemutations;
using S = starterProgramState;

namespace {

// Both paths are relative and pass through fixturePath(). They are also the data values of
// damagedFiles_data(), so the same two books are opened whole by the fixture tests and in altered
// copies by the damage tests.
const QString kV10 = QStringLiteral("book/legacy/v10-book.cvbook");
const QString kV11 = QStringLiteral("book/legacy/v11-book.cvbook");

// An expected line, written as a brace list in field order. Kind 1 is an ingredient with
// dictionary rows, kind 2 a recipe used as an ingredient, kind 3 a label. A row of -1 means that
// the line refers to no entry.
struct lineWant
{
    qint64 kind;
    QString qty;
    qint64 name, unit, prep; // kind 1
    QString label;           // kinds 2 and 3
};

// The format has to stay the same, character for character, as that of describe(const
// ingredientClass &), because expected and read lines are compared as text. For kinds 2 and 3 the
// rows are written as 0, so {2, "", 0, 0, 0, "Shortbread"} gives "kind 2 qty '' rows 0/0/0 label
// 'Shortbread'".
QString describe(const lineWant &want)
{
    return QStringLiteral("kind %1 qty '%2' rows %3/%4/%5 label '%6'")
        .arg(want.kind)
        .arg(want.qty)
        .arg(want.kind == 1 ? want.name : 0)
        .arg(want.kind == 1 ? want.unit : 0)
        .arg(want.kind == 1 ? want.prep : 0)
        .arg(want.label);
}

// The counterpart of linesOf() for a recipe. Comparing the two lists checks number, order and
// content of the lines in one step, and a failure shows the first line that differs.
QStringList wanted(const QList<lineWant> &lines)
{
    QStringList out;
    for (const lineWant &l : lines)
        out << describe(l);
    return out;
}

// One block's lines. Version 1.0 entries carry rows, 1.1 entries names.
struct oldBlockText
{
    // The defaults make a complete block that the readers of both versions accept with result 0,
    // so a test sets only what it is about.
    QString title = QStringLiteral("Plain Loaf");
    QStringList courses = {QStringLiteral("3"), QString(), QString()};
    QString count; // empty: the number of entries
    // Holds lines of text, not entries: an ingredient takes five of them in version 1.0 and six in
    // 1.1.
    QStringList entries;
    // Counts the calls of the add functions. Lines put into the list directly do not move it, so a
    // test that does so sets this or the count itself.
    int entryCount = 0;
    // Clearing the notes, the instructions or the closing line does not remove its line: text()
    // still writes an empty one in its place.
    QString notes = QStringLiteral("<key>notes</key> <string>Good toasted.</string>");
    QString instructions = QStringLiteral("<key>instructions</key> <string>Bake.</string>");
    QString closing = QStringLiteral("</recipe>");

    // The rows are passed as text, so that a test can also write numbers out of range or words.
    // Version 1.0 has a single measure line, and its type word is "ingredient".
    void add10(const QString &qty, const QString &unit, const QString &name, const QString &prep)
    {
        entries << QStringLiteral("<key>ingredient type</key> <string>ingredient</string>")
                << QStringLiteral("<key>qty</key> <string>%1</string>").arg(qty)
                << QStringLiteral("<key>measure</key> <string>%1</string>").arg(unit)
                << QStringLiteral("<key>ingredient name</key> <string>%1</string>").arg(name)
                << QStringLiteral("<key>prep</key> <string>%1</string>").arg(prep);
        ++entryCount;
    }
    // Version 1.1 writes the unit as two names, singular and plural, and calls the type "normal".
    // Either name may be empty.
    void add11(const QString &qty, const QString &singular, const QString &plural, const QString &name,
               const QString &prep)
    {
        entries << QStringLiteral("<key>ingredient type</key> <string>normal</string>")
                << QStringLiteral("<key>qty</key> <string>%1</string>").arg(qty)
                << QStringLiteral("<key>singular measure</key> <string>%1</string>").arg(singular)
                << QStringLiteral("<key>plural measure</key> <string>%1</string>").arg(plural)
                << QStringLiteral("<key>ingredient name</key> <string>%1</string>").arg(name)
                << QStringLiteral("<key>prep</key> <string>%1</string>").arg(prep);
        ++entryCount;
    }
    // For entries of another shape, such as labels and recipes. However many lines are given, they
    // count as one entry.
    void addRaw(const QStringList &lines)
    {
        entries << lines;
        ++entryCount;
    }

    // Puts the lines in the fixed order of a block and ends with a line break, so that the texts
    // of several blocks can be joined directly. The number of entries is filled in only while the
    // count is null. A count that was set goes out as it stands, whether or not it agrees with the
    // entries.
    QString text() const
    {
        QStringList lines{QStringLiteral("<recipe>"),
                          QStringLiteral("<key>recipe title</key> <string>%1</string>").arg(title)};
        for (const QString &course : courses)
            lines << QStringLiteral("<key>course</key> <string>%1</string>").arg(course);
        lines << QStringLiteral("<key>cook time</key> <string>1 hour</string>")
              << QStringLiteral("<key>serves</key> <string>4</string>")
              << QStringLiteral("<key>source</key> <string>Notebook</string>")
              << QStringLiteral("<key>num ingredients</key> <string>%1</string>")
                     .arg(count.isNull() ? QString::number(entryCount) : count)
              << QStringLiteral("<key>ingredients</key>") << entries << notes << instructions << closing;
        return lines.join(u'\n') + u'\n';
    }
};

// Reads one block into a recipe that belongs to no book. Any version but "1.0" goes to load11().
// The stream ends with the call, so a test that reads several blocks in a row needs a textSource
// of its own.
qint64 read(recipeClass &r, const QString &text, const QString &version)
{
    textSource source(text.toUtf8());
    return version == QLatin1String("1.0") ? r.load10(source.stream) : r.load11(source.stream);
}

// Everything of the open book that a refused open must leave alone.
QString snapshot(const recipeList &book)
{
    // The changed mark is part of the text, so a refused open that only marks the book fails the
    // comparison too.
    QString s = QStringLiteral("count %1 changed %2\n").arg(book.getNumRecipes()).arg(book.isChanged());
    // Goes over all the slots and not just the first getNumRecipes() ones, and writes the slot
    // number, so a recipe that moved to another slot shows as well. Empty slots give null and are
    // left out.
    for (qint64 i = 0; i < recipeList::kSlots; ++i) {
        if (const auto r = book.getRecipe(i))
            s += QStringLiteral("%1|%2|%3|%4\n").arg(i).arg(r->getTitle()).arg(r->getNumIngredients()).arg(r->getNotes());
    }
    return s;
}

// What a book read whole may never hold, whatever its file said.
QString insaneValue(const recipeList &book)
{
    // The answer is empty when nothing is wrong, and otherwise a text for the warning of the case.
    // Empty slots are no error.
    for (qint64 i = 0; i < recipeList::kSlots; ++i) {
        const auto r = book.getRecipe(i);
        if (!r)
            continue;
        if (const QString lines = insaneLines(*r); !lines.isEmpty())
            return lines;
        // The recipe's count and its lines have to agree: each index below getNumIngredients()
        // must give a line. A count taken from the file without lines behind it would show here.
        for (qint64 k = 0; k < r->getNumIngredients(); ++k)
            if (!r->getIngredient(k))
                return QStringLiteral("line %1 of '%2' missing").arg(k).arg(r->getTitle());
    }
    return QString();
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each of its
// data rows, so every case starts with the shipped dictionaries and none sees names that an
// earlier case added. Tests that go through tryOpen() or compare with m_baseline have to call
// openAtStart() first.
class tst_oldbooks : public QObject
{
    Q_OBJECT

    std::unique_ptr<starterProgramState> m_state;
    // The snapshot() of the open book as openAtStart() left it; a refused open must leave the book
    // matching this text.
    QString m_baseline;

    // An open book of two recipes, as the damaged files are opened over it.
    void openAtStart()
    {
        // Emptied first, because this also runs after a case that opened as a whole book and left
        // its recipes behind.
        globals::theRecipes->init();
        for (const char *title : {"Held One", "Held Two"})
            globals::theRecipes->addRecipe(recipeTitled(QLatin1String(title)));
        // Taken after both recipes are in, so the baseline holds whatever changed mark adding them
        // leaves.
        m_baseline = snapshot(*globals::theRecipes);
    }

    // Opens the bytes as a book over the open one; answers whether to go on.
    bool tryOpen(const QByteArray &bytes, const QString &what)
    {
        // Every case uses the same scratch file, and Truncate keeps the end of a longer earlier
        // case out of a shorter one.
        const QString path = m_state->folders.scratchFile(QStringLiteral("case.cvbook"));
        QFile file(path);
        // A case that is not written completely ends the run, as the result of opening it would
        // say nothing about the bytes meant.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            qWarning("cannot write the case");
            return false;
        }
        // Closing writes out what QFile still buffers. The book is opened by path next and would
        // otherwise find a shorter file.
        file.close();
        QString message;
        QElapsedTimer clock;
        clock.start();
        const qint64 result = globals::theRecipes->loadFile(path, nullptr, &message);
        // The time is checked before the result, so a case that takes too long fails whichever way
        // it ends. An empty text means that it kept within the limit.
        const QString slow = overCaseLimit(clock, what);
        if (!slow.isEmpty()) {
            qWarning("%s", qPrintable(slow));
            return false;
        }
        // There are two acceptable outcomes. A book read whole must hold no impossible values and
        // give no message; a refused one must give a message and leave the open book as it was.
        if (recipeList::isWholeBook(result)) {
            const QString insane = insaneValue(*globals::theRecipes);
            if (!insane.isEmpty() || !message.isEmpty()) {
                qWarning("%s: %s%s", qPrintable(what), qPrintable(insane), qPrintable(message));
                return false;
            }
            // The case has taken the place of the two held recipes. They are put back so that the
            // next refused case is compared with a valid baseline.
            openAtStart();
            return true;
        }
        // A refusal without a message counts as a failure, since the user would not learn why
        // nothing was opened.
        if (message.isEmpty() || snapshot(*globals::theRecipes) != m_baseline) {
            qWarning("%s: result %lld, message '%s', open book changed: %d", qPrintable(what), result,
                     qPrintable(message), snapshot(*globals::theRecipes) != m_baseline);
            return false;
        }
        return true;
    }

    // Wraps tryOpen() for the helpers in filemutations, which call it with the altered bytes and a
    // name for the case. The return type is deduced, so this definition has to stand before the
    // functions that use it.
    auto opener()
    {
        return [this](const QByteArray &bytes, const QString &what) { return tryOpen(bytes, what); };
    }

    // Stands outside the private slots, so Qt Test does not take it for a test. Data functions
    // call it to get their rows.
    static void versions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("1.0") << "1.0";
        QTest::newRow("1.1") << "1.1";
    }

private slots:
    // Builds new globals and looks the S:: rows up again by name.
    void init()
    {
        m_state = std::make_unique<starterProgramState>();
        // Fails when a dictionary did not load or one of the S:: rows was not found. A row left at
        // -1 would look like "no entry" in the expected lines. When init() fails, Qt Test does not
        // run the test function.
        QVERIFY(m_state->loaded);
    }
    // The old state has to go before init() builds the next one. Assigning over it there would
    // construct the new state while the old one still exists.
    void cleanup() { m_state.reset(); }

    // --- The fixtures -----------------------------------------------------------------

    void version10Book_opensWithEveryLineKind()
    {
        // Taken before the book is opened, to show at the end that reading rows adds no
        // ingredient.
        const qint64 ingredients = globals::theIngredients->ingredientCount();
        QCOMPARE(globals::theRecipes->loadFile(fixturePath(kV10)), recipeList::kEndOfBook);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 3);

        const auto bread = globals::theRecipes->getRecipe(0);
        QCOMPARE(bread->getTitle(), QStringLiteral("Shortbread"));
        // Courses are numbers in this version's text and names in the recipe. An unused course is
        // an empty string.
        QCOMPARE((QStringList{bread->getCourse1(), bread->getCourse2(), bread->getCourse3()}),
                 (QStringList{"Dessert", "", ""}));
        QCOMPARE(bread->getCookTime(), QStringLiteral("25 min"));
        QCOMPARE(bread->getServes(), QStringLiteral("12"));
        QCOMPARE(bread->getSource(), QStringLiteral("Aunt Mina's card"));
        QCOMPARE(linesOf(*bread), wanted({{1, "2", S::flour, S::cup, -1, {}},
                                          {1, "1", S::butter, S::cup, -1, {}},
                                          {1, "1/2", S::sugar, S::cup, -1, {}},
                                          {1, "1", S::salt, S::pinch, -1, {}}}));
        QCOMPARE(bread->getNotes(), QStringLiteral("Keeps a week in a tin."));
        // The lines of a value of several lines are trimmed, as these books were read.
        QCOMPARE(bread->getInstructions(), QStringLiteral("Rub the butter into the flour and sugar.\n"
                                                          "Press into a tin and prick all over.\n"
                                                          "Bake until pale gold."));
        // Fields the version does not carry stay as a new recipe has them.
        QVERIFY(bread->getPrepTime().isEmpty());
        // The rating, like the preparation time and the picture, has no line in the block.
        QCOMPARE(bread->getRating(), qint64(0));
        QVERIFY(bread->getPicture().isEmpty());

        const auto fingers = globals::theRecipes->getRecipe(1);
        QCOMPARE(fingers->getTitle(), QStringLiteral("Chocolate Fingers"));
        QCOMPARE((QStringList{fingers->getCourse1(), fingers->getCourse2(), fingers->getCourse3()}),
                 (QStringList{"Main Dish", "", ""}));
        // The first line names another recipe by its title and has no rows. A quantity is kept as
        // text, so "2 to 3" comes through as it was written.
        QCOMPARE(linesOf(*fingers), wanted({{2, "", 0, 0, 0, "Shortbread"},
                                            {1, "4", S::chocolate, S::ounce, S::chopped, {}},
                                            {1, "2 to 3", S::milk, S::tablespoon, -1, {}}}));
        QCOMPARE(fingers->getNotes(), QStringLiteral("Cut while warm.\nThe fingers freeze well."));
        // Here the text ends in a line break, while the notes above do not. A closing tag alone on
        // its line leaves the break before it in the instructions, but notes lose white space at
        // their end; multiLineValues_areTrimmedLineByLine() has the same pair in small.
        QCOMPARE(fingers->getInstructions(), QStringLiteral("Cut the shortbread into fingers.\n"
                                                            "Melt the chocolate with the milk.\n"
                                                            "Dip one end of each finger.\n"));

        // A title the book already holds is made unique.
        const auto again = globals::theRecipes->getRecipe(2);
        // The blank at the end of the prefix matters: the plain title "Shortbread" would not pass,
        // while the form of the addition stays open.
        QVERIFY(again->getTitle().startsWith(QStringLiteral("Shortbread ")));
        QCOMPARE(again->getCourse1(), QStringLiteral("Bread"));
        QCOMPARE(again->getNumIngredients(), qint64(0));
        QVERIFY(again->getNotes().isEmpty());

        // Rows are only referred to: the dictionaries are not touched.
        QCOMPARE(globals::theIngredients->ingredientCount(), ingredients);
        QVERIFY(!globals::theIngredients->isChanged());
        // Opening does not mark the book as changed, even though it gave one recipe a new title.
        QVERIFY(!globals::theRecipes->isChanged());
    }

    void version11Book_opensWithEveryLineKind()
    {
        // New names go to the end of a dictionary, so each count taken here is also the row that
        // the first new name will get. The expected lines below use them as rows.
        const qint64 ingredients = globals::theIngredients->ingredientCount();
        const qint64 units = globals::theMeasurements->measurementCount();
        const qint64 preps = globals::thePreparations->preparationCount();
        QCOMPARE(globals::theRecipes->loadFile(fixturePath(kV11)), recipeList::kEndOfBook);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 2);
        // The courses block is read as courses, not as a recipe.
        QVERIFY(globals::theCourses->contains(QStringLiteral("Brunch")));
        QVERIFY(globals::theCourses->contains(QStringLiteral("Picnic")));
        // The tart has "All" as its third course, yet reading it must not put that word into the
        // list of courses.
        QVERIFY(!globals::theCourses->contains(QStringLiteral("All")));

        const auto tart = globals::theRecipes->getRecipe(0);
        QCOMPARE(tart->getTitle(), QStringLiteral("Lemon Tart"));
        QCOMPARE((QStringList{tart->getCourse1(), tart->getCourse2(), tart->getCourse3()}),
                 (QStringList{"Dessert", "Picnic", "All"}));
        // Entities in the text are not decoded: "&amp;" stays five characters long.
        QCOMPARE(tart->getSource(), QStringLiteral("Salt &amp; Sugar, page 12"));
        // The new names join their dictionaries in the order ingredient, unit, preparation.
        QCOMPARE(globals::theIngredients->ingredientCount(), ingredients + 1);
        QCOMPARE(globals::theMeasurements->measurementCount(), units + 1);
        QCOMPARE(globals::thePreparations->preparationCount(), preps + 1);
        QCOMPARE(ingredientAt(ingredients), QStringLiteral("Meyer lemon"));
        QCOMPARE(unitAt(units), QStringLiteral("lemon"));
        // The quantity chooses the form: "1" gives the singular, as in unitAt(), and "2" the
        // plural.
        QCOMPARE(globals::theMeasurements->getMeasure(units, QStringLiteral("2")), QStringLiteral("lemons"));
        QCOMPARE(prepAt(preps), QStringLiteral("zested and juiced"));
        // The third line refers to the three new entries by the counts taken before opening. The
        // names that the dictionaries already held are found there and give their S:: rows.
        QCOMPARE(linesOf(*tart), wanted({{3, "", 0, 0, 0, "Filling"},
                                         {1, "3", S::egg, -1, -1, {}},
                                         {1, "2", ingredients, units, preps, {}},
                                         {1, "1/2", S::sugar, S::cup, -1, {}},
                                         {3, "", 0, 0, 0, "Crust"},
                                         {2, "", 0, 0, 0, "Sweet Pastry"}}));
        QCOMPARE(tart->getNotes(), QStringLiteral("Serve warm."));
        QCOMPARE(tart->getInstructions(), QStringLiteral("Whisk the eggs, sugar, zest and juice.\n"
                                                         "Pour into the baked crust.\n"
                                                         "Bake until just set."));

        // In the second line the name is -2, the row that stands for a deleted ingredient. It is
        // kept apart from -1, which means that there is no ingredient.
        const auto pastry = globals::theRecipes->getRecipe(1);
        QCOMPARE(pastry->getTitle(), QStringLiteral("Sweet Pastry"));
        QCOMPARE((QStringList{pastry->getCourse1(), pastry->getCourse2(), pastry->getCourse3()}),
                 (QStringList{"Brunch", "Bread", ""}));
        // A plural without a singular finds the unit whose plural it is.
        QCOMPARE(linesOf(*pastry), wanted({{1, "1 to 2", S::flour, S::handful, S::sifted, {}},
                                           {1, "4", -2, S::ounce, S::cubed, {}},
                                           {1, "1", S::salt, S::pinch, -1, {}}}));
        QCOMPARE(pastry->getNotes(), QStringLiteral("Line one\nLine two\nLine three"));
        QCOMPARE(pastry->getInstructions(), QStringLiteral("Rub in, bind, chill.\n"));
    }

    void versionsAreReadInto_aSavedBookOfTheCurrentVersion()
    {
        QCOMPARE(globals::theRecipes->loadFile(fixturePath(kV11)), recipeList::kEndOfBook);
        // Marked by hand before saving, because opening an older book does not mark it, as
        // version10Book_opensWithEveryLineKind() checks.
        globals::theRecipes->hasBeenChanged();
        const QString path = m_state->folders.scratchFile(QStringLiteral("Saved.cvbook"));
        QVERIFY(globals::theRecipes->save(path));
        // A second list, read beside the first. Both refer to the same global dictionaries, so
        // equal rows in their lines mean equal entries.
        recipeList again;
        QCOMPARE(again.loadFile(path), recipeList::kEndOfBook);
        QCOMPARE(linesOf(*again.getRecipe(0)), linesOf(*globals::theRecipes->getRecipe(0)));
        QCOMPARE(linesOf(*again.getRecipe(1)), linesOf(*globals::theRecipes->getRecipe(1)));
        QCOMPARE(again.getRecipe(1)->getNotes(), globals::theRecipes->getRecipe(1)->getNotes());
    }

    // --- Single blocks --------------------------------------------------------------------

    void blockEdges_data()
    {
        // Each row gives the text of a block and what has to come of it. The result is 0 for a
        // block read to its end, kEndOfBook for the closing line of the book, and kCorrupt for
        // anything else. What was read before the trouble stays in the recipe, which is why
        // corrupt blocks can have a title and lines to expect.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("result");
        // Either the title alone or the title and the three courses joined by '|', as in "Plain
        // Loaf|Main Dish||".
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");

        // Serves both versions: the 1.0 block gives the rows themselves and the 1.1 block the
        // names, which are found at the same rows.
        const QString entry10 = QStringLiteral("kind 1 qty '2' rows %1/%2/-1 label ''").arg(S::flour).arg(S::cup);
        for (const char *v : {"1.0", "1.1"}) {
            const QString version = QLatin1String(v);
            const bool v10 = version == QLatin1String("1.0");
            // Gives a new block with one ingredient each time, so that changes made for one case
            // do not reach the next.
            auto block = [&] {
                oldBlockText b;
                if (v10)
                    b.add10(QStringLiteral("2"), QString::number(S::cup), QString::number(S::flour), QStringLiteral("-1"));
                else
                    b.add11(QStringLiteral("2"), QStringLiteral("cup"), QStringLiteral("cups"),
                            QStringLiteral("all-purpose flour"), QString());
                return b;
            };
            const QString row = version + u' ';

            // The cast is needed: the column is declared as qint64, and Qt Test does not accept a
            // plain int for it.
            QTest::newRow(qPrintable(row + "whole block")) << version << block().text() << qint64(0) << "Plain Loaf"
                                                           << QStringList{entry10};
            // Blank lines before a block are passed over, also when they hold spaces. With the
            // book's closing line after them this is the regular end.
            QTest::newRow(qPrintable(row + "blank lines, then the closing line"))
                << version << "\n  \n\n</plist>\n" << recipeList::kEndOfBook << "" << QStringList{};
            // Without the closing line the end of the text is no end of the book, so a file cut
            // between two recipes is not taken for a whole one.
            QTest::newRow(qPrintable(row + "only blank lines")) << version << "\n\n  \n" << recipeList::kCorrupt << ""
                                                                << QStringList{};
            QTest::newRow(qPrintable(row + "nothing at all")) << version << "" << recipeList::kCorrupt << ""
                                                              << QStringList{};
            QString text = block().text();
            // replace() changes every match, so empty lines also come between the courses. The one
            // after the title decides: inside a block a blank line is not passed over, and only
            // the title has been read by then.
            text.replace(QStringLiteral("</string>\n<key>course"), QStringLiteral("</string>\n\n<key>course"));
            QTest::newRow(qPrintable(row + "blank line after the title"))
                << version << text << recipeList::kCorrupt << "Plain Loaf" << QStringList{};
            text = block().text();
            // Changes three things at once: the line is indented, the key is in capitals, and no
            // blank stands before the string. None of them may matter.
            text.replace(QStringLiteral("<key>recipe title</key> <string>"),
                         QStringLiteral("  <KEY>Recipe Title</KEY><string>"));
            QTest::newRow(qPrintable(row + "key in capitals, no blank before the string"))
                << version << text << qint64(0) << "Plain Loaf" << QStringList{entry10};
            oldBlockText none = block();
            none.count = QStringLiteral("0");
            none.entries.clear();
            QTest::newRow(qPrintable(row + "no entries")) << version << none.text() << qint64(0) << "Plain Loaf"
                                                         << QStringList{};
            // Text that is no number counts as 0 entries, and the reader goes straight on to the
            // notes.
            none.count = QStringLiteral("none");
            QTest::newRow(qPrintable(row + "a count that is no number"))
                << version << none.text() << qint64(0) << "Plain Loaf" << QStringList{};
            oldBlockText two = block();
            // Doubles the lines without touching entryCount, which does not matter here because
            // the count is set by hand.
            two.entries << two.entries;
            // The fraction is cut off: 2.9 asks for two entries, and both are there.
            two.count = QStringLiteral("2.9");
            QTest::newRow(qPrintable(row + "count 2.9 reads two")) << version << two.text() << qint64(0) << "Plain Loaf"
                                                                  << QStringList{entry10, entry10};
            // The value is "recipe" on purpose. With another key it must not start a recipe line,
            // and the entry uses up its place in the count without giving a line.
            oldBlockText stray;
            stray.addRaw({QStringLiteral("<key>something else</key> <string>recipe</string>")});
            QTest::newRow(qPrintable(row + "a type line with another key is passed over"))
                << version << stray.text() << qint64(0) << "Plain Loaf" << QStringList{};
            // The type word is compared without regard to case, and both versions write this kind
            // of entry in the same two lines.
            oldBlockText recipe;
            recipe.addRaw({QStringLiteral("<key>ingredient type</key> <string>RECIPE</string>"),
                           QStringLiteral("<key>recipe name</key> <string>Garlic Butter</string>")});
            QTest::newRow(qPrintable(row + "a recipe used as an ingredient"))
                << version << recipe.text() << qint64(0) << "Plain Loaf"
                << QStringList{QStringLiteral("kind 2 qty '' rows 0/0/0 label 'Garlic Butter'")};
            // A count larger than the entries meets the notes where an entry begins.
            oldBlockText over = block();
            // One entry is present and five are announced. The second one would begin at the notes
            // line, which ends the entries, and the block is still read to its end.
            over.count = QStringLiteral("5");
            QTest::newRow(qPrintable(row + "count larger than the entries"))
                << version << over.text() << qint64(0) << "Plain Loaf" << QStringList{entry10};
            // ... and the end of the block, never the next block's lines.
            over.notes.clear();
            over.instructions.clear();
            // Another whole block follows, so a reader that went past "</recipe>" would find an
            // ingredient to take. The expected list still has one line.
            QTest::newRow(qPrintable(row + "count running past the block"))
                << version << over.text() + block().text() << recipeList::kCorrupt << "Plain Loaf" << QStringList{entry10};
            oldBlockText closing = block();
            closing.closing = QStringLiteral("</RECIPE>");
            QTest::newRow(qPrintable(row + "closing line in capitals"))
                << version << closing.text() << qint64(0) << "Plain Loaf" << QStringList{entry10};
            closing.closing = QStringLiteral("</recip>");
            QTest::newRow(qPrintable(row + "wrong closing line")) << version << closing.text() << recipeList::kCorrupt
                                                                 << "Plain Loaf" << QStringList{entry10};
            closing.closing.clear();
            // The empty closing string leaves an extra empty line at the end, and chopped(1) takes
            // its line break away. The text thus stops right after the instructions line.
            QTest::newRow(qPrintable(row + "no closing line")) << version << closing.text().chopped(1)
                                                              << recipeList::kCorrupt << "Plain Loaf" << QStringList{entry10};
            oldBlockText cut = block();
            // With no closing tag anywhere after it, the value runs to the end of the text. The
            // lines read before it are kept, but the block is refused.
            cut.notes = QStringLiteral("<key>notes</key> <string>Never closed");
            cut.instructions.clear();
            cut.closing.clear();
            QTest::newRow(qPrintable(row + "notes never closed")) << version << cut.text() << recipeList::kCorrupt
                                                                 << "Plain Loaf" << QStringList{entry10};
        }

        // Labels exist from version 1.1 on, so these cases stand outside the loop over both
        // versions.
        oldBlockText label;
        label.addRaw({QStringLiteral("<key>ingredient type</key> <string>label</string>"),
                      QStringLiteral("<key>label name</key> <string>Sauce</string>")});
        label.addRaw({QStringLiteral("<key>ingredient type</key> <string>label</string>"),
                      QStringLiteral("<key>label name</key><string>Topping</string>")});
        QTest::newRow("1.1 labels with and without a blank after the key")
            << "1.1" << label.text() << qint64(0) << "Plain Loaf"
            << QStringList{QStringLiteral("kind 3 qty '' rows 0/0/0 label 'Sauce'"),
                           QStringLiteral("kind 3 qty '' rows 0/0/0 label 'Topping'")};
        // Version 1.0 had no labels: any type but "recipe" is an ingredient.
        oldBlockText label10 = label;
        label10.entries = {QStringLiteral("<key>ingredient type</key> <string>label</string>"),
                           QStringLiteral("<key>qty</key> <string>1</string>"),
                           QStringLiteral("<key>measure</key> <string>-1</string>"),
                           QStringLiteral("<key>ingredient name</key> <string>%1</string>").arg(S::egg),
                           QStringLiteral("<key>prep</key> <string>-1</string>")};
        // The copy came with a count of 2 for its two labels. The lines put in their place are a
        // single entry.
        label10.entryCount = 1;
        QTest::newRow("1.0 a label type is an ingredient")
            << "1.0" << label10.text() << qint64(0) << "Plain Loaf"
            << QStringList{QStringLiteral("kind 1 qty '1' rows %1/-1/-1 label ''").arg(S::egg)};

        oldBlockText courses;
        // One value of each sort: a known code, a name, and a number that is no code. Version 1.1
        // keeps the name and version 1.0 drops it, while the "11" gives an empty course in both.
        courses.courses = {QStringLiteral("5"), QStringLiteral("Brunch"), QStringLiteral("11")};
        QTest::newRow("1.0 a word or an unknown code gives no course")
            << "1.0" << courses.text() << qint64(0) << "Plain Loaf|Main Dish||" << QStringList{};
        QTest::newRow("1.1 course names stay, codes become names")
            << "1.1" << courses.text() << qint64(0) << "Plain Loaf|Main Dish|Brunch|" << QStringList{};
    }

    void blockEdges()
    {
        QFETCH(QString, version);
        QFETCH(QString, text);
        QFETCH(qint64, result);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        recipeClass r;
        QCOMPARE(read(r, text, version), result);
        // Only the rows about courses have a '|' in the title, and for them the four values are
        // joined in the same way before comparing.
        if (title.contains(u'|'))
            QCOMPARE(QStringList({r.getTitle(), r.getCourse1(), r.getCourse2(), r.getCourse3()}).join(u'|'), title);
        else
            QCOMPARE(r.getTitle(), title);
        // Lines are compared when the block was read whole or when the row expects some. For a
        // refused block without expected lines they are left unchecked.
        if (result == 0 || !lines.isEmpty())
            QCOMPARE(linesOf(r), lines);
        // Holds for refused blocks as well: whatever the count said, a recipe never has more lines
        // than it has room for.
        QVERIFY(r.getNumIngredients() <= recipeClass::kMaxIngredients);
    }

    // Notes and instructions of several lines, read as these versions read them: every
    // line trimmed, the last cut before its last nine characters; notes lose the white
    // space at their end after every line (an empty line with it), instructions do not.
    void multiLineValues_areTrimmedLineByLine_data()
    {
        QTest::addColumn<QString>("version");
        // The first string follows the opening tag on the key line, the others are lines of their
        // own, and the closing tag is part of the last one.
        QTest::addColumn<QStringList>("lines"); // after the key line's "<string>"
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("instructions");
        // The nine characters are the length of "</string>". The cut goes by position after
        // trimming: "b</string>xy" has twelve characters and keeps "b</", while the carriage
        // return of "c</string>\r" is trimmed first, which leaves "c". For notes, the lines "a",
        // "", "  ", "b" become "a\nb", because the break added for an empty line is white space at
        // the end and goes again.
        const struct
        {
            const char *name;
            QStringList lines;
            const char *notes;
            const char *instructions;
        } rows[] = {
            {"indented lines", {"Line one", "   Line two   ", "Line three</string>"},
             "Line one\nLine two\nLine three", "Line one\nLine two\nLine three"},
            {"blanks at the end of the key line", {"Line one   ", "Line two</string>"},
             "Line one\nLine two", "Line one\nLine two"},
            {"blanks at the start of the value stay", {"  Line one", "Line two</string>"},
             "  Line one\nLine two", "  Line one\nLine two"},
            {"an empty line", {"a", "", "  ", "b</string>"}, "a\nb", "a\n\n\nb"},
            {"blanks before the closing tag", {"a", "b   </string>"}, "a\nb", "a\nb   "},
            {"the closing tag alone", {"a", "</string>"}, "a", "a\n"},
            {"the closing tag alone after an indented line", {"a", "  b  ", "  </string>"}, "a\nb", "a\nb\n"},
            {"the last line cut by position", {"a", "b</string>xy"}, "a\nb</", "a\nb</"},
            {"tabs and carriage returns are white space", {"a\t\r", "\tb\r\r", "c</string>\r"}, "a\nb\nc",
             "a\nb\nc"},
        };
        // Each row runs for both versions with the same expectation, and the version in its name
        // tells which reader failed.
        for (const char *version : {"1.0", "1.1"})
            for (const auto &row : rows)
                QTest::addRow("%s %s", version, row.name) << QString::fromLatin1(version) << row.lines
                                                          << QString::fromLatin1(row.notes)
                                                          << QString::fromLatin1(row.instructions);
    }

    void multiLineValues_areTrimmedLineByLine()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, lines);
        QFETCH(QString, notes);
        QFETCH(QString, instructions);
        oldBlockText b;
        // Both keys are indented, and only the notes have a blank before the string. The value has
        // to start right after the opening tag either way.
        b.notes = QStringLiteral("  <key>notes</key> <string>") + lines.join(u'\n');
        b.instructions = QStringLiteral("  <key>instructions</key><string>") + lines.join(u'\n');
        recipeClass r;
        QCOMPARE(read(r, b.text(), version), 0);
        QCOMPARE(r.getNotes(), notes);
        QCOMPARE(r.getInstructions(), instructions);

        // Notes met where an entry should begin (a count too large) are read alike.
        b.count = QStringLiteral("1");
        // A new recipe, since the first one already holds the expected notes and would hide a
        // failure. The count announces one entry but none is present, so the notes are met by the
        // code that looks for an entry.
        recipeClass counted;
        QCOMPARE(read(counted, b.text(), version), 0);
        QCOMPARE(counted.getNotes(), notes);
    }

    // Rows read from a 1.0 file name entries of the dictionaries as they stand: a row
    // outside its dictionary refers to nothing.
    void version10Rows_outsideTheirDictionary_areNone_data()
    {
        // Mind the order: these columns follow the lines of the file, unit, name and preparation,
        // while "rows" is written as name/unit/preparation. Unit "2" with name "7" therefore gives
        // "7/2/0".
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("rows");
        QTest::newRow("inside") << "2" << "7" << "0" << "7/2/0";
        QTest::newRow("none") << "-1" << "-1" << "-1" << "-1/-1/-1";
        // The row -2 has a meaning for ingredients only. As a unit or a preparation it is outside
        // the dictionary and becomes -1.
        QTest::newRow("deleted ingredient") << "-2" << "-2" << "-2" << "-2/-1/-1";
        // The shipped units are rows 0 to 69, the preparations 0 to 91.
        QTest::newRow("past the end") << "70" << "550" << "92" << "-1/-1/-1";
        // A number too large for 64 bits, the largest qint64, and one too large for 32 bits. None
        // of them may wrap round to a row that exists.
        QTest::newRow("huge") << "99999999999999999999" << "9223372036854775807" << "99999999999" << "-1/-1/-1";
        // -3 is the first value below the two that have a meaning.
        QTest::newRow("below") << "-3" << "-99999" << "-9223372036854775808" << "-1/-1/-1";
        // Text that is no number, an empty one included, reads as 0. That is a real row, the first
        // of its dictionary, and not -1.
        QTest::newRow("no numbers") << "cup" << "" << "x" << "0/0/0";
    }

    void version10Rows_outsideTheirDictionary_areNone()
    {
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QFETCH(QString, prep);
        QFETCH(QString, rows);
        oldBlockText b;
        b.add10(QStringLiteral("1"), unit, name, prep);
        recipeClass r;
        QCOMPARE(read(r, b.text(), QStringLiteral("1.0")), 0);
        const auto line = r.getIngredient(0);
        // Put together in the order of the "rows" column, name first.
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(line->getName()).arg(line->getMeasure()).arg(line->getPrep()), rows);
    }

    // More entries than a recipe holds: the first 51 are kept, the rest read over, and
    // the next block is read as it stands.
    void entriesBeyondTheRoom_areReadAndDropped_data() { versions_data(); }

    void entriesBeyondTheRoom_areReadAndDropped()
    {
        QFETCH(QString, version);
        const qint64 ingredients = globals::theIngredients->ingredientCount();
        oldBlockText b;
        // Numbering the quantities shows which entries were kept. In 1.1 each entry also brings a
        // name of its own, so the growth of the dictionary counts the entries that were taken in.
        for (int i = 0; i < 60; ++i) {
            if (version == QLatin1String("1.0"))
                b.add10(QString::number(i), QStringLiteral("-1"), QString::number(S::egg), QStringLiteral("-1"));
            else
                b.add11(QString::number(i), QString(), QString(), QStringLiteral("new name %1").arg(i), QString());
        }
        oldBlockText next;
        next.title = QStringLiteral("Next Loaf");
        // All three loads share this one stream. The second begins where the first stopped, so it
        // finds the next title only if the nine dropped entries were read over completely.
        textSource source((b.text() + next.text() + QStringLiteral("</plist>\n")).toUtf8());
        recipeClass first, second, third;
        const auto load = [&](recipeClass &r) {
            return version == QLatin1String("1.0") ? r.load10(source.stream) : r.load11(source.stream);
        };
        QCOMPARE(load(first), 0);
        // The 51 kept entries have the indexes 0 to 50, so the last one has the quantity "50".
        QCOMPARE(first.getNumIngredients(), recipeClass::kMaxIngredients);
        QCOMPARE(first.getIngredient(50)->getQty(), QStringLiteral("50"));
        // Dropped entries add nothing to the dictionaries.
        if (version == QLatin1String("1.1"))
            QCOMPARE(globals::theIngredients->ingredientCount(), ingredients + 51);
        QCOMPARE(load(second), 0);
        QCOMPARE(second.getTitle(), QStringLiteral("Next Loaf"));
        // After two whole blocks the third load meets the closing line and nothing else.
        QCOMPARE(load(third), recipeList::kEndOfBook);
    }

    // A name that is empty refers to no entry, even when a deleted (blanked) row of the
    // dictionary has an empty name; a unit without a singular is its plural's unit. The
    // readers of every version agree.
    void emptyNames_referToNoEntry_inEveryVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("1.1") << "1.1";
        QTest::newRow("1.4") << "1.4";
    }

    void emptyNames_referToNoEntry_inEveryVersion()
    {
        QFETCH(QString, version);
        // Leaves blanked rows behind in both dictionaries. A plain search for an empty name could
        // match one of them.
        globals::theIngredients->remove(S::butter);
        globals::theMeasurements->remove(S::tablespoon);
        // Taken after the removal, so that it is the row of the first new unit.
        const qint64 units = globals::theMeasurements->measurementCount();
        // The fields are quantity, singular, plural, name and preparation. The plural "pinches"
        // finds an existing unit, "dollops" and "smidgens" are new, and the second "dollops" has
        // to find the unit that the third entry added.
        const QList<QStringList> entries = {{"1", "", "", "", ""},
                                            {"2", "", "pinches", "salt", ""},
                                            {"3", "", "dollops", "cream", ""},
                                            {"4", "", "smidgens", "salt", ""},
                                            {"5", "", "dollops", "salt", ""}};
        recipeClass r;
        if (version == QLatin1String("1.1")) {
            oldBlockText b;
            for (const QStringList &e : entries)
                b.add11(e[0], e[1], e[2], e[3], e[4]);
            QCOMPARE(read(r, b.text(), version), 0);
        } else {
            booktext::block14 b;
            // The same five values under the same keys, written as a version 1.4 block, so that
            // one set of expectations serves both readers.
            for (const QStringList &e : entries)
                b.entries << booktext::pair(QStringLiteral("ingredient type"), QStringLiteral("normal"))
                                 + booktext::pair(QStringLiteral("qty"), e[0])
                                 + booktext::pair(QStringLiteral("singular measure"), e[1])
                                 + booktext::pair(QStringLiteral("plural measure"), e[2])
                                 + booktext::pair(QStringLiteral("ingredient name"), e[3])
                                 + booktext::pair(QStringLiteral("prep"), e[4]);
            textSource source(b.text().toUtf8());
            QCOMPARE(r.load14(source.stream), 0);
        }
        const auto line = [&](int i) { return r.getIngredient(i); };
        QCOMPARE(line(0)->getName(), qint64(-1));
        QCOMPARE(line(0)->getMeasure(), qint64(-1));
        // The unit is found by its plural alone, and no new unit is made for it.
        QCOMPARE(line(1)->getMeasure(), S::pinch);
        QCOMPARE(line(2)->getMeasure(), units);
        QCOMPARE(line(3)->getMeasure(), units + 1);
        // The same row as for the third entry: a unit added during reading is found again by its
        // plural.
        QCOMPARE(line(4)->getMeasure(), units);
        QCOMPARE(globals::theMeasurements->getMeasure(units, QStringLiteral("2")), QStringLiteral("dollops"));
        QCOMPARE(globals::theMeasurements->getMeasure(units + 1, QStringLiteral("2")), QStringLiteral("smidgens"));
        // Five entries add exactly two units.
        QCOMPARE(globals::theMeasurements->measurementCount(), units + 2);
    }

    // --- Damaged files ---------------------------------------------------------------------

    void damagedFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("1.0") << kV10;
        QTest::newRow("1.1") << kV11;
    }

    void damagedFiles()
    {
        QFETCH(QString, fixture);
        openAtStart();
        const QByteArray bytes = readBytes(fixturePath(fixture));
        // An empty fixture would leave the helpers below nothing to alter, and the test would pass
        // without having opened a damaged book.
        QVERIFY(!bytes.isEmpty());
        // The local name hides the member function, so the call needs "this->".
        const auto opener = this->opener();
        QVERIFY(cutInEveryLine(bytes, Cuts::StartMiddleEnd, opener));
        // The qualified name means the function that splits bytes into lines, not the linesOf()
        // that describes a recipe.
        const QList<QByteArray> lines = filemutations::linesOf(bytes);
        QVERIFY(deleteDoubleAndSwapEveryLine(lines, opener));
        QVERIFY(tryOpen(withCrLineEnds(bytes), QStringLiteral("CR line ends")));
        QVERIFY(tryOpen(withCrLfLineEnds(bytes), QStringLiteral("CR LF line ends")));
        // The length is given because a zero byte would otherwise end the string and leave an
        // empty QByteArray.
        QVERIFY(badBytesInLines(lines, {QByteArray("\xFF", 1), QByteArray("\0", 1)}, 3, opener));
    }

    void numbersOutOfRange_data() { damagedFiles_data(); }
    void numbersOutOfRange()
    {
        QFETCH(QString, fixture);
        openAtStart();
        const QList<QByteArray> lines = filemutations::linesOf(readBytes(fixturePath(fixture)));
        // The keys whose values are read as numbers in at least one of the two versions: the count
        // of entries, the course codes, and the three rows of a 1.0 ingredient.
        const QList<QByteArray> keys = {"num ingredients", "course", "measure", "ingredient name", "prep"};
        // Values beyond the range of qint64 and at its ends, negative rows, words that a
        // floating-point reader may accept, text that is no number, and nothing. 52 is one more
        // than a recipe has room for.
        const QList<QByteArray> values = {"99999999999999999999", "9223372036854775807", "-9223372036854775808",
                                          "-1", "-2", "-99999", "1e308", "nan", "inf", "abc", "", "52", "5000"};
        QVERIFY(replacePairValues(lines, keys, values, opener()));
    }

    // A count of entries that disagrees with the entries present, the last entry cut
    // down to its type line: the book opens with all its recipes, or is refused. The
    // entry used to read on over the end of its block and take the next recipe's lines
    // for its own, and the book opened as fewer recipes.
    void countsStayInTheirBlock_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("shortEntry");
        // The book has four recipes, numbered from 0, so target 3 is the last one and has no
        // recipe after it. Count 2 is the right number for a block with both entries whole; the
        // others announce more than are there.
        for (const char *version : {"1.0", "1.1"})
            for (const auto &[target, place] : {std::pair{0, "first"}, std::pair{1, "middle"}, std::pair{3, "last"}})
                for (const char *count : {"2", "3", "40", "99999999999999999999"})
                    for (const bool shortEntry : {false, true})
                        QTest::addRow("%s %s recipe, count %s%s", version, place, count,
                                      shortEntry ? ", the last entry cut short" : "")
                            << QString::fromLatin1(version) << target << QString::fromLatin1(count) << shortEntry;
    }
    void countsStayInTheirBlock()
    {
        QFETCH(QString, version);
        QFETCH(int, target);
        QFETCH(QString, count);
        QFETCH(bool, shortEntry);
        const bool v10 = version == QLatin1String("1.0");
        QString text = booktext::header(version);
        // A 1.1 book has its courses before the recipes. Here the block is there but empty.
        if (!v10)
            text += QStringLiteral("\n<key>courses</key>\n<key>end courses</key>\n\n");
        for (int i = 0; i < 4; ++i) {
            oldBlockText b;
            b.title = QStringLiteral("Recipe %1").arg(i);
            for (int k = 0; k < 2; ++k) {
                if (v10)
                    b.add10(QStringLiteral("1"), QString::number(S::cup), QString::number(S::flour), QStringLiteral("-1"));
                else
                    b.add11(QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("cups"), QStringLiteral("flour"),
                            QString());
            }
            if (i == target) {
                b.count = count;
                // Keeps the first entry and the type line of the second. In 1.0 that is 10 / 2 + 1
                // = 6 of ten lines, in 1.1 it is 12 / 2 + 1 = 7 of twelve.
                if (shortEntry)
                    b.entries = b.entries.mid(0, b.entries.size() / 2 + 1);
            }
            text += b.text();
        }
        text += QStringLiteral("</plist>\n");
        openAtStart();
        const qint64 result = globals::theRecipes->loadFile(writeScratch(m_state->folders, QStringLiteral("counts.cvbook"), text));
        // A refusal is a valid outcome, but only as kCorrupt and with the two held recipes
        // untouched. The test then ends, as there is no new book to look at.
        if (!recipeList::isWholeBook(result)) {
            QCOMPARE(result, recipeList::kCorrupt);
            QCOMPARE(snapshot(*globals::theRecipes), m_baseline);
            return;
        }
        // If the book opens, no recipe may be missing or have taken lines of another: each keeps
        // its own title, its notes and its number of entries.
        QCOMPARE(globals::theRecipes->getNumRecipes(), 4);
        for (int i = 0; i < 4; ++i) {
            const auto r = globals::theRecipes->getRecipe(i);
            QCOMPARE(r->getTitle(), QStringLiteral("Recipe %1").arg(i));
            QCOMPARE(r->getNotes(), QStringLiteral("Good toasted."));
            // The entry cut down to its type line gives no line, so the target then has one.
            // Counts that are too high add nothing.
            QCOMPARE(r->getNumIngredients(), i == target && shortEntry ? 1 : 2);
        }
    }

    // A 1.0 book whose entry counts and entries go beyond a recipe's room.
    void manyEntries_areReadWithinBounds()
    {
        openAtStart();
        oldBlockText b;
        // One entry more than a recipe holds, each with another ingredient row.
        for (int i = 0; i < 52; ++i)
            b.add10(QStringLiteral("1"), QStringLiteral("-1"), QString::number(i), QStringLiteral("-1"));
        QString text = booktext::header(QStringLiteral("1.0")) + b.text() + QStringLiteral("</plist>\n");
        QCOMPARE(globals::theRecipes->loadFile(writeScratch(m_state->folders, QStringLiteral("many.cvbook"), text)),
                 recipeList::kEndOfBook);
        QCOMPARE(globals::theRecipes->getRecipe(0)->getNumIngredients(), recipeClass::kMaxIngredients);
        QCOMPARE(insaneValue(*globals::theRecipes), QString());

        // An entry count far beyond the file ends with the file.
        openAtStart();
        // The text is cut before the notes, so nothing after the 52 entries ends them except the
        // end of the file.
        b.count = QStringLiteral("999999999999");
        text = booktext::header(QStringLiteral("1.0")) + b.text().left(b.text().indexOf(QLatin1String("<key>notes")));
        QElapsedTimer clock;
        clock.start();
        QString message;
        QCOMPARE(globals::theRecipes->loadFile(writeScratch(m_state->folders, QStringLiteral("huge.cvbook"), text),
                                               nullptr, &message),
                 recipeList::kCorrupt);
        // The reader has to stop when the text ends. Going on to count up to the announced number
        // would take far longer than the limit allows.
        QCOMPARE(overCaseLimit(clock), QString());
        QCOMPARE(snapshot(*globals::theRecipes), m_baseline);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the output of moc
// has to be included here, after the class.
QTEST_MAIN(tst_oldbooks)
#include "tst_oldbooks.moc"
