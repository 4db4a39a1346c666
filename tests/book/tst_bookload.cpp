// Opening books: the fixture books of every current version, the readers' edge cases,
// and corrupt, truncated and oversized books that must leave the open book as it was.

#include "WordProcessorLineBreaks.h"
#include "bookTestSupport.h"

#include "book/bookProgress.h"
#include "model/AppCore.h"

#include <QtTest>

namespace {

// Loads book text (everything after the header) with the given version.
qint64 loadText(recipeList &book, const QString &body, const QString &version = QStringLiteral("1.4"))
{
    // The stream reads from this local buffer, so the buffer has to outlive the load. The size
    // passed on is the UTF-8 byte count, which is larger than the character count once the text
    // holds anything beyond ASCII.
    QByteArray bytes = body.toUtf8();
    QTextStream in(&bytes);
    return book.load(in, version, bytes.size());
}

// The two blocks that stand ahead of the first recipe in a 1.4 body, both empty. Tests put block
// text straight after this and close the body with the plist line.
QString positions()
{
    return QStringLiteral("<key>courses</key>\n\n<key>end courses</key>\n\n"
                          "<key>window positions</key>\n<key>end positions</key>\n\n");
}

// A book with one recipe in it, to see that failed opens leave it alone.
void fillWithOneRecipe(recipeList &book)
{
    // Adding a recipe also marks the list as changed. badBooksLeaveTheOpenBookAlone counts on that
    // when it checks that a failed open did not clear the mark.
    book.addRecipe(recipeTitled(QStringLiteral("Already Open")));
}

// Stands in for the progress display of a load and notes what the load reports. Begin and end go
// into calls in the order they come, while values are merely counted, so a test can compare calls
// with a short fixed list. The hook runs inside setValue, in the middle of the load, which lets a
// test act at an exact point of the reading.
class recordingProgress : public bookProgress
{
public:
    QStringList calls;
    double last = 0;
    std::function<void(int)> onRecipe; // called with the number of values set so far
    int values = 0;

    void begin(const QString &title) override { calls << QStringLiteral("begin ") + title; }
    void setValue(double percent) override
    {
        last = percent;
        // Counted before the hook runs, so the first report reaches the hook as 1, not 0. Tests
        // that wait for a certain count depend on this.
        ++values;
        if (onRecipe)
            onRecipe(values);
    }
    void end() override { calls << QStringLiteral("end"); }
};

} // namespace

// Qt Test calls the private slots by itself. A slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. Tests that work with the global lists create a
// freshProgramState first, as a local object, so what one test loads or adds is not met by the
// next.
class tst_bookload : public QObject
{
    Q_OBJECT

private slots:
    // The titles are those written in the fixture, and their number doubles as the expected recipe
    // count. The "result" column is not fetched by the test; QTEST looks it up by name.
    void opensFixtureBooks_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("1.4") << "book/v14-every-feature.cvbook" << recipeList::kEndOfBook
                             << QStringList{"Lemon Tart", "lemon tart"};
        QTest::newRow("1.3") << "book/v13-book.cvbook" << recipeList::kEndOfBook
                             << QStringList{"Lentil Soup", "Tomato Soup"};
        QTest::newRow("1.3 with CR LF") << "book/crlf-v13.cvbook" << recipeList::kEndOfBook
                                        << QStringList{"Lentil Soup", "Tomato Soup"};
        QTest::newRow("1.2") << "book/v12-book.cvbook" << recipeList::kEndOfBook
                             << QStringList{"Roast Potatoes", "Herb Butter"};
        // Text that ends after a complete recipe without the closing line gives 0 rather than
        // kEndOfBook. It still counts as a whole book: the test expects both recipes and an empty
        // message here as well.
        QTest::newRow("no closing line") << "book/no-closing-tag.cvbook" << qint64(0)
                                         << QStringList{"Rye Bread", "Soda Bread"};
    }

    void opensFixtureBooks()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, titles);
        freshProgramState state;
        QString message;
        QTEST(globals::theRecipes->loadFile(fixturePath(fixture), nullptr, &message), "result");
        QVERIFY(message.isEmpty());
        QCOMPARE(globals::theRecipes->getNumRecipes(), titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            // The second title of the 1.4 fixture equals the first apart from capitals, so the
            // loaded recipe gets a longer title than the one in the table.
            // readsEveryFieldOfVersion14 looks at it.
            if (i == 1 && fixture.contains(QLatin1String("v14")))
                continue; // the repeated title, checked below
            QCOMPARE(globals::theRecipes->getRecipe(i)->getTitle(), titles[i]);
        }
        // Loading adds recipes to the list, yet a book just opened must not ask to be saved. The
        // need for a backup is a separate mark, and opening leaves that one set.
        QVERIFY(!globals::theRecipes->isChanged());
        QVERIFY(globals::theRecipes->isBackupNeeded());
    }

    void readsEveryFieldOfVersion14()
    {
        freshProgramState state;
        QCOMPARE(globals::theRecipes->loadFile(fixturePath(QStringLiteral("book/v14-every-feature.cvbook"))),
                 recipeList::kEndOfBook);
        const auto tart = globals::theRecipes->getRecipe(0);
        QCOMPARE(tart->getCourse1(), QStringLiteral("Dessert"));
        QCOMPARE(tart->getCourse2(), QStringLiteral("Main Dish")); // code 5
        QCOMPARE(tart->getCourse3(), QString());
        QCOMPARE(tart->getCookTime(), QStringLiteral("35 min"));
        QCOMPARE(tart->getPrepTime(), QStringLiteral("20 min"));
        QCOMPARE(tart->getServes(), QStringLiteral("8"));
        QCOMPARE(tart->getSource(), QStringLiteral("Grandmother's notebook"));
        // Blanks at the end of a line, the indentation and the empty line between paragraphs all
        // survive the reading, while no line feed follows the last paragraph.
        QCOMPARE(tart->getNotes(), QStringLiteral("First paragraph.   \n    Indented line.\n\nLast paragraph."));
        // The expected text holds the five characters of the entity next to a bare less-than sign,
        // and it ends in a line feed, unlike the notes above.
        QCOMPARE(tart->getInstructions(), QStringLiteral("Mix &amp; bake at 180 < 200 degrees.\n"));
        QCOMPARE(tart->getDailyCalories(), 2000);
        QCOMPARE(tart->getServingSize(), QStringLiteral("1 slice"));
        QCOMPARE(tart->getIron(), QStringLiteral("6%"));
        QCOMPARE(tart->getOtherNutrients(), QStringLiteral("Potassium 80mg\nMagnesium 10mg"));
        QCOMPARE(tart->getRating(), 5);
        QCOMPARE(tart->itsMainIngredient, 2);
        // The stored picture is compared by its first characters and its line count, then decoded
        // once below, so a picture text damaged further on would show up as a null picture.
        QVERIFY(tart->getPicture().startsWith(QStringLiteral("/9j/")));
        QCOMPARE(tart->getPicture().count(u'\n'), 6); // seven lines of 76 characters at most
        QCOMPARE(tart->getThumb().size(), QSize(36, 36));
        QVERIFY(!AppCore::convertStringToPicture(tart->getPicture()).isNull());

        QCOMPARE(tart->getNumIngredients(), 7);
        const auto line = [&](int i) { return tart->getIngredient(i); };
        QCOMPARE(line(0)->getIngredientType(), ingredientClass::Label);
        QCOMPARE(line(0)->getLabel(), QStringLiteral("Crust"));
        // An ingredient line stores row numbers of the dictionaries, not words. This looks up the
        // row for "flour" so that the lines below can be compared with it; a negative answer would
        // mean the load never added the name.
        const qint64 flour = globals::theIngredients->contains(QStringLiteral("flour"));
        QVERIFY(flour >= 0);
        QCOMPARE(line(1)->getName(), flour);
        QCOMPARE(line(1)->getQty(), QStringLiteral("1-1/2"));
        // The quantity passed along picks the singular or plural form: "2" gives "cups" here,
        // while rowsComeFromTheDictionariesOfEachOpen passes "1" and gets "cup".
        QCOMPARE(globals::theMeasurements->getMeasure(line(1)->getMeasure(), QStringLiteral("2")), QStringLiteral("cups"));
        QCOMPARE(globals::thePreparations->getPrep(line(1)->getPrep()), QStringLiteral("sifted"));
        QCOMPARE(line(2)->getMeasure(), -1); // no unit
        QCOMPARE(line(2)->getPrep(), -1);    // no preparation
        QCOMPARE(line(3)->getName(), -2);    // the deleted-ingredient marker
        QCOMPARE(line(4)->getIngredientType(), ingredientClass::Recipe);
        QCOMPARE(line(4)->getLabel(), QStringLiteral("Sweet Pastry & Glaze"));
        QCOMPARE(line(5)->getIngredientType(), ingredientClass::Label); // type "Label"
        QCOMPARE(line(6)->getIngredientType(), ingredientClass::Ingredient); // type "other"
        QCOMPARE(line(6)->getName(), flour);   // "Flour" finds the same row
        QCOMPARE(line(6)->getMeasure(), line(1)->getMeasure());
        QCOMPARE(line(6)->getPrep(), line(1)->getPrep());
        // Seven lines yield two names: the labels, the recipe line and the deleted-ingredient
        // marker add nothing, and the second spelling of flour reuses the row of the first.
        QCOMPARE(globals::theIngredients->ingredientCount(), 2); // flour, lemons
        // The dictionary counts as changed after the load because it gained names, although the
        // recipe list itself does not.
        QVERIFY(globals::theIngredients->isChanged());

        // The second block repeats the title in other capitals and is written in capitals.
        const auto second = globals::theRecipes->getRecipe(1);
        // A repeated title is told apart by text added after it, and capitals do not make a title
        // different. The next check makes sure the longer title leads to row 1 and not to the
        // first tart in row 0.
        QVERIFY(second->getTitle().startsWith(QStringLiteral("lemon tart ")));
        QCOMPARE(globals::theRecipes->findRecipe(second->getTitle()), 1);
        QCOMPARE(second->getCourse1(), QStringLiteral("Brunch"));
        QCOMPARE(second->getCourse2(), QString()); // code 0
        QCOMPARE(second->getCourse3(), QString()); // code 11
        QCOMPARE(second->getDailyCalories(), 1800);
        QCOMPARE(second->getRating(), 1);
        QVERIFY(second->getThumb().isNull());

        QVERIFY(globals::theCourses->contains(QStringLiteral("Brunch")));
        // Window bounds come from the positions block of the book. Negative values such as -12 and
        // -7 are taken as they are, not raised to 0.
        QCOMPARE(AppBook::mainTop, 40);
        QCOMPARE(AppBook::mainLeft, -12);
        QCOMPARE(AppBook::mainHeight, 600);
        QCOMPARE(AppBook::mainWidth, 800);
        QCOMPARE(AppBook::mainDividerLocation, 250);
        QCOMPARE(AppBook::indexTop, 50);
        QCOMPARE(AppBook::indexHeight, 300);
        QCOMPARE(AppBook::indexWidth, 0); // three numbers only
        QCOMPARE(AppBook::menuWidth, 500);
        QCOMPARE(AppBook::searchResultsTop, 12);
        QCOMPARE(AppBook::searchResultsLeft, -7);
        QCOMPARE(AppBook::searchResultsWidth, 300);
    }

    void readsOlderVersions()
    {
        freshProgramState state;
        QCOMPARE(globals::theRecipes->loadFile(fixturePath(QStringLiteral("book/v13-book.cvbook"))),
                 recipeList::kEndOfBook);
        const auto lentils = globals::theRecipes->getRecipe(0);
        QCOMPARE(lentils->getRating(), 0);
        QCOMPARE(lentils->getDailyCalories(), 2500);
        QCOMPARE(lentils->getSodium(), QStringLiteral("700mg"));
        // Picture text that cannot be decoded is kept unchanged and gives a blank thumbnail of the
        // usual size. A recipe with no picture text at all, like the butter further down, has a
        // null thumbnail instead.
        QCOMPARE(lentils->getPicture(), QStringLiteral("bm90IGEgcGljdHVyZQ=="));
        QCOMPARE(lentils->getThumb().size(), QSize(36, 36)); // blank: no picture in the text
        QCOMPARE(AppBook::mainDividerLocation, 0);            // "main" with four numbers
        QCOMPARE(AppBook::searchResultsWidth, 12);

        // The 1.2 book gets a state of its own on top of the first one. Both are local objects, so
        // they are torn down in reverse order, this one before the other.
        freshProgramState older;
        // Set before the load to a value that can be recognised afterwards, so the last check of
        // this test can tell "left alone" from "reset to 0".
        AppBook::mainTop = 33;
        QCOMPARE(globals::theRecipes->loadFile(fixturePath(QStringLiteral("book/v12-book.cvbook"))),
                 recipeList::kEndOfBook);
        const auto potatoes = globals::theRecipes->getRecipe(0);
        QCOMPARE(potatoes->getCourse1(), QStringLiteral("Main Dish"));
        // The fraction of a course code is cut off, not rounded: 5.9 becomes 5, the code that
        // stands for "Main Dish" in the 1.4 fixture too.
        QCOMPARE(potatoes->getCourse2(), QStringLiteral("Main Dish")); // 5.9
        QCOMPARE(potatoes->getCourse3(), QString());
        QCOMPARE(potatoes->getPrepTime(), QString());
        QCOMPARE(potatoes->getNotes(), QStringLiteral("Parboil first."));
        QCOMPARE(potatoes->getNumIngredients(), 2);
        QCOMPARE(potatoes->getIngredient(1)->getLabel(), QStringLiteral("Herb Butter"));
        QCOMPARE(potatoes->getThumb().size(), QSize(36, 36));
        const auto butter = globals::theRecipes->getRecipe(1);
        QCOMPARE(butter->getNumIngredients(), 0); // "none" is no number
        QVERIFY(butter->getPicture().isEmpty());
        QVERIFY(butter->getThumb().isNull());
        QCOMPARE(AppBook::mainTop, 33); // no positions block in 1.2: the bounds stay
    }

    // Opens the same book twice, first with empty dictionaries and then with ones that already
    // hold words. Row numbers remembered from the first open would point at the wrong words in the
    // second.
    void rowsComeFromTheDictionariesOfEachOpen()
    {
        const QString fixture = fixturePath(QStringLiteral("book/v13-book.cvbook"));
        {
            // The inner scope destroys this state before the second one is made, so the second
            // open starts with new dictionaries.
            freshProgramState state;
            QCOMPARE(globals::theRecipes->loadFile(fixture), recipeList::kEndOfBook);
        }
        freshProgramState state;
        // The order matters: salt takes row 0, onion row 1 and pepper row 2. The book's onion must
        // therefore come back as row 1, while "red lentils", which is not among them, has to be
        // added.
        for (const char *name : {"salt", "onion", "pepper"})
            globals::theIngredients->add(QLatin1String(name));
        globals::theMeasurements->add(QStringLiteral("pinch"), QStringLiteral("pinches"));
        // Occupies the first row of the preparations, so a row number carried over from an open
        // with an empty dictionary would read "diced" instead of "rinsed".
        globals::thePreparations->add(QStringLiteral("diced"));
        QCOMPARE(globals::theRecipes->loadFile(fixture), recipeList::kEndOfBook);
        const auto lentils = globals::theRecipes->getRecipe(0);
        const auto first = lentils->getIngredient(0);
        const auto second = lentils->getIngredient(1);
        QCOMPARE(globals::theIngredients->getIngredient(first->getName()), QStringLiteral("red lentils"));
        QCOMPARE(globals::theIngredients->getIngredient(second->getName()), QStringLiteral("onion"));
        QCOMPARE(second->getName(), 1);
        QCOMPARE(globals::theMeasurements->getMeasure(first->getMeasure(), QStringLiteral("1")), QStringLiteral("cup"));
        QCOMPARE(globals::thePreparations->getPrep(first->getPrep()), QStringLiteral("rinsed"));
        QCOMPARE(globals::thePreparations->getPrep(second->getPrep()), QStringLiteral("chopped"));
    }

    // The first four rows can be opened but fail while being read; the last two fail before any
    // reading. Both kinds must leave the open book and the window bounds untouched.
    void badBooksLeaveTheOpenBookAlone_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("result");
        QTest::newRow("corrupt third block") << "book/corrupt-third-block.cvbook" << recipeList::kCorrupt;
        QTest::newRow("cut inside a block") << "book/truncated-mid-block.cvbook" << recipeList::kCorrupt;
        QTest::newRow("count beyond the end") << "book/count-beyond-end.cvbook" << recipeList::kCorrupt;
        QTest::newRow("string tag in notes") << "book/string-tag-in-notes.cvbook" << recipeList::kCorrupt;
        QTest::newRow("missing file") << "book/no such book.cvbook" << recipeList::kCannotOpen;
        // The path leads back to the fixture folder itself, so it exists but is a directory, which
        // cannot be opened for reading as a file.
        QTest::newRow("a folder") << "book/../book" << recipeList::kCannotOpen;
    }

    void badBooksLeaveTheOpenBookAlone()
    {
        QFETCH(QString, fixture);
        freshProgramState state;
        fillWithOneRecipe(*globals::theRecipes);
        // A recognisable bound: if positions were applied while reading and the book then
        // rejected, this value would be gone.
        AppBook::mainTop = 77;
        QString message;
        QElapsedTimer clock;
        clock.start();
        QTEST(globals::theRecipes->loadFile(fixturePath(fixture), nullptr, &message), "result");
        // A guard against a reader that keeps going at the end of the text, for instance because a
        // block announces more entries than follow.
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!message.isEmpty());
        QCOMPARE(globals::theRecipes->getNumRecipes(), 1);
        QCOMPARE(globals::theRecipes->getRecipe(0)->getTitle(), QStringLiteral("Already Open"));
        // The recipe added before the open is still unsaved, so the failed open must not clear the
        // mark.
        QVERIFY(globals::theRecipes->isChanged());
        QCOMPARE(AppBook::mainTop, 77);
    }

    void corruptMessage()
    {
        QCOMPARE(recipeList::loadFailureMessage(recipeList::kCorrupt),
                 QStringLiteral("Sorry, the recipe book file could not be opened because the data has "
                                "become corrupted."));
    }

    void corruptBlockKeepsTheBlocksBefore()
    {
        // The container itself (as the opener of the older design used it).
        freshProgramState state;
        // Reads through the container directly, without loadFile. That is why the outcome differs
        // from badBooksLeaveTheOpenBookAlone: the container holds the two good blocks, whereas
        // loadFile keeps them out of the open book.
        QFile file(fixturePath(QStringLiteral("book/corrupt-third-block.cvbook")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextStream in(&file);
        QString version;
        // The header has to be read first: it moves the stream to the start of the body and
        // supplies the version by which load chooses the block reader.
        QCOMPARE(AppBook::readFileHeader(in, &version), AppBook::HeaderOk);
        recipeList book;
        // Marked as changed beforehand, so the check at the end shows that load clears the mark
        // even when it fails.
        book.hasBeenChanged();
        QCOMPARE(book.load(in, version, file.size()), recipeList::kCorrupt);
        QCOMPARE(book.getNumRecipes(), 2);
        QVERIFY(!book.isChanged());
    }

    // A device that fails halfway must not look like a text that simply ends. The latter can give
    // 0 and pass for a whole book, which would silently drop the remaining recipes.
    void readErrorCountsAsCorrupt()
    {
        freshProgramState state;
        booktext::block14 block;
        QString body = positions();
        for (int i = 0; i < 20; ++i) {
            block.title = QStringLiteral("Recipe %1").arg(i);
            body += block.text();
        }
        body += QStringLiteral("</plist>\n");
        // The failure is set at half of the bytes, well inside the twenty blocks, so good recipes
        // have already been read when it strikes.
        failingDevice device(body.toUtf8(), body.toUtf8().size() / 2);
        QTextStream in(&device);
        // Stream and device refer to each other, so the device can be told about the stream only
        // after both exist.
        device.setStream(&in);
        recipeList book;
        QCOMPARE(book.load(in, QStringLiteral("1.4"), body.size()), recipeList::kCorrupt);
    }

    // A book has room for 5000 recipes. The two rows sit on either side of that limit: 5000 still
    // opens, and 5001 is refused as a whole instead of being cut to fit.
    void moreRecipesThanSlots_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::addColumn<qint64>("result");
        QTest::newRow("exactly full") << 5000 << recipeList::kEndOfBook;
        QTest::newRow("one too many") << 5001 << recipeList::kTooManyRecipes;
    }

    void moreRecipesThanSlots()
    {
        QFETCH(int, blocks);
        freshProgramState state;
        QString body = booktext::frame14();
        booktext::block14 block;
        for (int i = 0; i < blocks; ++i) {
            block.title = QStringLiteral("R%1").arg(i);
            body += block.text();
        }
        body += QStringLiteral("</plist>\n");
        const QString path = writeScratch(state.folders, QStringLiteral("Big.cvbook"), body);
        // The bytes of the file are kept for the comparison at the end, which shows that opening a
        // book, accepted or refused, does not write to it.
        const QByteArray before = readAll(path);
        fillWithOneRecipe(*globals::theRecipes);
        QString message;
        QTEST(globals::theRecipes->loadFile(path, nullptr, &message), "result");
        if (blocks > 5000) {
            QCOMPARE(globals::theRecipes->getNumRecipes(), 1);
            QVERIFY(message.contains(QStringLiteral("5000")));
        } else {
            QCOMPARE(globals::theRecipes->getNumRecipes(), 5000);
            // The last slot is reachable by title, and the lower-case spelling shows that the
            // search ignores capitals: "r4999" finds "R4999".
            QCOMPARE(globals::theRecipes->findRecipe(QStringLiteral("r4999")), 4999);
        }
        QCOMPARE(readAll(path), before);
    }

    // Every recipe of a book whose recipes share one title gets the next free numbered
    // title; finding it does not try every number again, so the book opens in a time
    // that grows with its size, not with its square.
    void manyRecipesOfOneTitle()
    {
        freshProgramState state;
        QString body = booktext::frame14();
        booktext::block14 block;
        block.title = QStringLiteral("Bread");
        // The text is built once and appended 5000 times, since the blocks are identical on
        // purpose.
        const QString text = block.text();
        for (int i = 0; i < 5000; ++i)
            body += text;
        body += QStringLiteral("</plist>\n");
        const QString path = writeScratch(state.folders, QStringLiteral("One Title.cvbook"), body);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(globals::theRecipes->loadFile(path), recipeList::kEndOfBook);
        // Taken right after the load, so that collecting the titles below does not count towards
        // the limit.
        const qint64 took = clock.elapsed();
        QSet<QString> titles;
        // Titles are folded before they go into the set, because two that differ only in capitals
        // would count as the same title. Any clash makes the set smaller than 5000.
        for (qint64 i = 0; i < 5000; ++i)
            titles.insert(globals::theRecipes->getRecipe(i)->getTitle().toCaseFolded());
        QCOMPARE(titles.size(), 5000);
        QCOMPARE(globals::theRecipes->getRecipe(0)->getTitle(), QStringLiteral("Bread"));
        const QString last = globals::theRecipes->getRecipe(4999)->getTitle();
        QVERIFY2(last.startsWith(QStringLiteral("Bread ")) && last.contains(QStringLiteral(" copy ")),
                 qPrintable(last));
        // About 0.3 s here (bookbench: "one title"); a hang guard of ten times that.
        QVERIFY2(took < 3000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    }

    // What a word processor put for a line break into a book's text (the Unicode line
    // separator and its kind): a blank in a title or a name, a line of its own in the notes,
    // as the editor's fields take it.
    void aWordProcessorsLineBreaks_data()
    {
        QTest::addColumn<QChar>("lineBreak");
        for (const auto &[name, lineBreak] : kWordProcessorLineBreaks)
            QTest::newRow(name) << lineBreak;
    }

    void aWordProcessorsLineBreaks()
    {
        QFETCH(QChar, lineBreak);
        freshProgramState state;
        booktext::block14 block;
        // The same character goes into a title, a note and an ingredient name, because the three
        // are treated differently: "Pea Soup" and "split peas" get a blank, the notes a line feed.
        block.title = QStringLiteral("Pea") + lineBreak + QStringLiteral("Soup");
        block.notes = QStringLiteral("Line one") + lineBreak + QStringLiteral("Line two");
        block.entries << booktext::normalEntry(QStringLiteral("split") + lineBreak + QStringLiteral("peas"));
        recipeList book;
        QCOMPARE(loadText(book, positions() + block.text() + QStringLiteral("</plist>\n")), recipeList::kEndOfBook);
        const auto r = book.getRecipe(0);
        QCOMPARE(r->getTitle(), QStringLiteral("Pea Soup"));
        QCOMPARE(r->getNotes(), QStringLiteral("Line one\nLine two"));
        QCOMPARE(globals::theIngredients->getIngredient(r->getIngredient(0)->getName()), QStringLiteral("split peas"));
    }

    // A title written over several lines of the file keeps its line feeds, as books have
    // always kept them: only a word processor's line breaks become blanks.
    void aTitleOnSeveralLinesOfTheFileKeepsItsLineFeeds()
    {
        freshProgramState state;
        booktext::block14 block;
        // Holds both kinds of break in one title: the line feed after "Pea" stays, and the line
        // separator after "Soup" turns into a blank.
        block.title = QStringLiteral("Pea\nSoup") + QChar(0x2028) + QStringLiteral("for two");
        recipeList book;
        QCOMPARE(loadText(book, positions() + block.text() + QStringLiteral("</plist>\n")), recipeList::kEndOfBook);
        QCOMPARE(book.getRecipe(0)->getTitle(), QStringLiteral("Pea\nSoup for two"));
    }

    // A recipe has room for 51 lines. One entry fewer than announced is accepted, and entries
    // beyond the room are read but not kept. In the last row, one entry is announced and three
    // follow, so the reader meets an entry where the next section should begin and reports corrupt
    // data.
    void entryCounts_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("count");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<int>("lines");
        QTest::newRow("old writer: 51 announced, 50 written") << 50 << "51" << recipeList::kEndOfBook << 50;
        QTest::newRow("sixty entries, room for 51") << 60 << "" << recipeList::kEndOfBook << 51;
        QTest::newRow("no entries") << 0 << "0" << recipeList::kEndOfBook << 0;
        QTest::newRow("count not a number") << 0 << "many" << recipeList::kEndOfBook << 0;
        QTest::newRow("count two short") << 3 << "1" << recipeList::kCorrupt << 0;
    }

    void entryCounts()
    {
        QFETCH(int, entries);
        QFETCH(QString, count);
        freshProgramState state;
        booktext::block14 block;
        block.count = count;
        for (int i = 0; i < entries; ++i)
            block.entries << booktext::normalEntry(QStringLiteral("item %1").arg(i));
        // A second block shows whether the reader got past the first one properly. If it stopped
        // after 51 of sixty entries, the rest would stand where this title is expected.
        booktext::block14 next;
        next.title = QStringLiteral("Next");
        recipeList book;
        QTEST(loadText(book, positions() + block.text() + next.text() + QStringLiteral("</plist>\n")), "result");
        // In the corrupt row no recipe is kept, so there is nothing to look at and the value in
        // its "lines" column is not used.
        if (book.getNumRecipes() > 0) {
            // The cast is needed because QTEST wants the value to have exactly the type of the
            // column, here int.
            QTEST(int(book.getRecipe(0)->getNumIngredients()), "lines");
            QCOMPARE(book.getRecipe(1)->getTitle(), QStringLiteral("Next"));
        }
        // Names of entries beyond the room are not added to the dictionary.
        QVERIFY(globals::theIngredients->ingredientCount() <= 51);
    }

    // The recipes whose lines did not all fit are noted, in the order of the file, for
    // the open to name; a block that is not kept names none.
    void recipesCutShortAreNoted()
    {
        freshProgramState state;
        QString body = positions();
        const auto entries = [](int count) {
            QStringList out;
            for (int i = 0; i < count; ++i)
                out << booktext::normalEntry(QStringLiteral("item %1").arg(i));
            return out;
        };
        QStringList long_;
        for (int i = 0; i < 25; ++i) {
            booktext::block14 block;
            block.title = QStringLiteral("Long %1").arg(i);
            // Both counts exceed the 51 lines a recipe can hold: even numbers get 80 entries and
            // odd ones 52, which is a single line too many.
            block.entries = entries(i % 2 ? 52 : 80);
            body += block.text();
            long_ << block.title;
            booktext::block14 full;
            full.title = QStringLiteral("Full %1").arg(i);
            // Exactly 51 entries fill the recipe without losing a line, so these must not be
            // noted. They also separate the long ones, which shows that the order of the file is
            // kept.
            full.entries = entries(51);
            body += full.text();
        }
        recipeList book;
        QCOMPARE(loadText(book, body + QStringLiteral("</plist>\n")), recipeList::kEndOfBook);
        QCOMPARE(book.getNumRecipes(), 50);
        const QStringList cut = book.takeCutRecipes();
        QCOMPARE(cut, long_);
        // Taking the list empties it, so a second open cannot name the recipes of the first again.
        QVERIFY(book.takeCutRecipes().isEmpty());
        // The message names twenty and counts the rest.
        const QString explanation = recipeList::cutRecipesExplanation(cut, false);
        // With 25 titles, "Long 0" to "Long 19" are written out and the remaining 25 - 20 = 5 are
        // given as a number.
        QVERIFY(explanation.contains(QStringLiteral("\nLong 19\nand 5 more.")));
        QVERIFY(!explanation.contains(QStringLiteral("Long 20")));

        // A cut block that turns out corrupt is dropped; the next book read names nothing.
        booktext::block14 broken;
        broken.entries = entries(60);
        QString text = broken.text();
        text.replace(QStringLiteral("<key>rating</key>"), QStringLiteral("<key>rank</key>"));
        recipeList failed;
        QCOMPARE(loadText(failed, positions() + text), recipeList::kCorrupt);
        QVERIFY(failed.takeCutRecipes().isEmpty());
        booktext::block14 small;
        small.entries = entries(3);
        // A list separate from the failed one, so a title turning up here would have to come from
        // something the lists share.
        recipeList next;
        QCOMPARE(loadText(next, positions() + small.text() + QStringLiteral("</plist>\n")), recipeList::kEndOfBook);
        QVERIFY(next.takeCutRecipes().isEmpty());
    }

    // Ratings are held between 0 and 6. The main ingredient is held between 0 and the number of
    // lines: the test writes two lines, 0 and 1, so 2 is the highest value and means none. Thus 9
    // becomes 6, 40 becomes 2, and negative numbers become 0.
    void outOfRangeNumbersAreHeldIn_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("main");
        QTest::addColumn<qint64>("expectedRating");
        QTest::addColumn<qint64>("expectedMain");
        QTest::newRow("in range") << "4" << "1" << qint64(4) << qint64(1);
        // One past the last line is how a recipe without a main ingredient is stored: it
        // reopens without one, not with its last line chosen; an index beyond means none too.
        QTest::newRow("none") << "4" << "2" << qint64(4) << qint64(2);
        QTest::newRow("too high") << "9" << "40" << qint64(6) << qint64(2);
        QTest::newRow("negative") << "-3" << "-1" << qint64(0) << qint64(0);
        QTest::newRow("huge") << "99999999999999999999" << "1e30" << qint64(6) << qint64(1); // reads as 1
        QTest::newRow("huge index") << "5" << "99999999999999999999" << qint64(5) << qint64(2);
    }

    void outOfRangeNumbersAreHeldIn()
    {
        freshProgramState state;
        booktext::block14 block;
        // Two entries fix the upper limit of the main ingredient at 2; the expected values in the
        // table depend on this number.
        block.entries << booktext::normalEntry(QStringLiteral("a")) << booktext::normalEntry(QStringLiteral("b"));
        QFETCH(QString, rating);
        QFETCH(QString, main);
        block.rating = rating;
        block.mainIngredient = main;
        recipeList book;
        QCOMPARE(loadText(book, positions() + block.text() + QStringLiteral("</plist>\n")), recipeList::kEndOfBook);
        QTEST(book.getRecipe(0)->getRating(), "expectedRating");
        QTEST(book.getRecipe(0)->itsMainIngredient, "expectedMain");
    }

    // The block reader answers 0 for a complete block, -1 when it meets the closing line of the
    // book, and -5 for anything else. Blank lines are skipped ahead of a block but are an error
    // inside it.
    void blockReaderResults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("result");
        booktext::block14 plain;
        QTest::newRow("whole block") << plain.text() << qint64(0);
        QTest::newRow("blank lines, then the closing line") << "\n\n  \n</plist>\n" << qint64(-1);
        QTest::newRow("only blank lines") << "\n\n\n" << qint64(-5);
        QTest::newRow("closing line in capitals") << "</PLIST>\n" << qint64(-1);
        QTest::newRow("something else first") << "<recipes>\n" << qint64(-5);
        // The damaged blocks are good ones with an edit. Replacing text that is not found changes
        // nothing, so if the layout of the block helper changes, such a row fails with 0 instead
        // of -5 and its search text needs adjusting.
        QString wrongFirst = plain.text();
        wrongFirst.replace(QStringLiteral("recipe title"), QStringLiteral("title"));
        QTest::newRow("first pair not the title") << wrongFirst << qint64(-5);
        QString gap = plain.text();
        gap.replace(QStringLiteral("  <key>ingredients</key>\n"), QStringLiteral("\n  <key>ingredients</key>\n"));
        QTest::newRow("blank line before the ingredients heading") << gap << qint64(-5);
        QString extra = plain.text();
        extra.replace(QStringLiteral("</recipe>"), QStringLiteral("  <key>extra</key><string></string>\n</recipe>"));
        QTest::newRow("a pair before the closing line") << extra << qint64(-5);
        QString noNutrition = plain.text();
        // The dot does not match a line feed, so each match covers a single line, and both named
        // pairs are taken out while the rest of the nutrition section stays.
        noNutrition.remove(QRegularExpression(QStringLiteral("  <key>(daily calories|serving size)</key>.*\n")));
        QTest::newRow("nutrition section short") << noNutrition << qint64(-5);
        QString blankPair = plain.text();
        blankPair.replace(QStringLiteral("  <key>cook time</key> <string></string>\n"), QStringLiteral("\n"));
        QTest::newRow("blank line in place of a pair") << blankPair << qint64(-5);
        // The plain block has no entries and so no entry keys to misspell, which is why this row
        // needs a block of its own.
        booktext::block14 withEntry;
        withEntry.entries << booktext::normalEntry(QStringLiteral("salt"));
        QString wrongType = withEntry.text();
        wrongType.replace(QStringLiteral("ingredient type"), QStringLiteral("ingredient kind"));
        QTest::newRow("misspelt entry key") << wrongType << qint64(-5);
    }

    void blockReaderResults()
    {
        QFETCH(QString, text);
        freshProgramState state;
        QByteArray bytes = text.toUtf8();
        QTextStream in(&bytes);
        recipeClass recipe;
        QTEST(recipe.load14(in), "result");
    }

    // Block readers do not adapt to the text: a pair that is missing or extra for the version
    // makes the block fail. The last row is the control, showing that the shortened text really is
    // a valid 1.3 block.
    void blocksOfAnotherVersionAreCorrupt_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("readAs");
        QTest::newRow("1.4 read as 1.2") << 14 << 12;
        QTest::newRow("1.4 read as 1.3") << 14 << 13;
        QTest::newRow("1.3 read as 1.4") << 13 << 14;
        QTest::newRow("1.3 read as 1.3") << 13 << 13;
    }

    void blocksOfAnotherVersionAreCorrupt()
    {
        QFETCH(int, written);
        QFETCH(int, readAs);
        freshProgramState state;
        booktext::block14 block;
        QString text = block.text();
        // A 1.3 block is made from a 1.4 one by taking out the rating pair, the difference that
        // the first three rows of readers must notice or stumble over.
        if (written == 13)
            text.remove(QStringLiteral("  <key>rating</key><string>0</string>\n"));
        QByteArray bytes = text.toUtf8();
        QTextStream in(&bytes);
        recipeClass recipe;
        const qint64 result = readAs == 12 ? recipe.load12(in) : readAs == 13 ? recipe.load13(in) : recipe.load14(in);
        QCOMPARE(result, written == readAs ? qint64(0) : qint64(-5));
    }

    // Pairs must come in a fixed order, though their keys may be in any capitals. Here the first
    // three lines fit and the fourth does not, so reading stops there with the first three values
    // already stored.
    void nutritionSectionOutOfOrder()
    {
        QByteArray bytes("  <key>Daily Calories</key><string>1800.7</string>\n"
                         "  <key>SERVING SIZE</key><string>1 cup</string>\n"
                         "  <key>calories</key><string>200</string>\n"
                         "  <key>total fat</key><string>9g</string>\n"
                         "  <key>saturated fat</key><string>2g</string>\n");
        QTextStream in(&bytes);
        recipeClass recipe;
        QCOMPARE(recipe.readNutritionalInformation(in), -5);
        // The fraction is cut off: 1800.7 is stored as 1800.
        QCOMPARE(recipe.getDailyCalories(), 1800);
        QCOMPARE(recipe.getServingSize(), QStringLiteral("1 cup"));
        QCOMPARE(recipe.getCalories(), QStringLiteral("200"));
        QCOMPARE(recipe.getTotalFat(), QString());
        // The line that did not fit has been taken from the stream and is not put back, so the
        // next read gives the line after it.
        QCOMPARE(in.readLine(), QStringLiteral("  <key>saturated fat</key><string>2g</string>"));
    }

    void version13BlockFailsAsVersion14()
    {
        freshProgramState state;
        QFile file(fixturePath(QStringLiteral("book/v13-book.cvbook")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextStream in(&file);
        QString version;
        // Called to move the stream past the header. The version it finds is ignored, and "1.4" is
        // passed to load on purpose.
        AppBook::readFileHeader(in, &version);
        recipeList book;
        QCOMPARE(book.load(in, QStringLiteral("1.4"), file.size()), recipeList::kCorrupt);
    }

    // Books of the oldest versions open like the others: an empty one is a whole book,
    // and a failed open of one leaves the open book as it was.
    void oldestVersionsOpen_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("body");
        QTest::addColumn<qint64>("result");
        QTest::newRow("1.0, no recipes") << "1.0" << "</plist>\n" << recipeList::kEndOfBook;
        QTest::newRow("1.1, courses, no recipes")
            << "1.1" << "<key>courses</key>\nBrunch\n<key>end courses</key>\n\n</plist>\n" << recipeList::kEndOfBook;
        QTest::newRow("1.1, a broken block") << "1.1" << "<key>courses</key>\n<key>end courses</key>\n\n<recipe>\n</plist>\n"
                                             << recipeList::kCorrupt;
        // Were the courses block read as a recipe block, this would be corrupt data.
        QTest::newRow("1.1, courses only") << "1.1" << "<key>courses</key>\nBrunch\n<key>end courses</key>\n"
                                           << qint64(0);
    }

    void oldestVersionsOpen()
    {
        QFETCH(QString, version);
        QFETCH(QString, body);
        QFETCH(qint64, result);
        freshProgramState state;
        const QString path = writeScratch(state.folders, QStringLiteral("Old.cvbook"), booktext::header(version) + body);
        fillWithOneRecipe(*globals::theRecipes);
        QString message;
        QCOMPARE(globals::theRecipes->loadFile(path, nullptr, &message), result);
        // A whole book replaces the open one, and these books have no recipes, so 0 remain. After
        // a failed open the recipe added beforehand is still there, which makes 1.
        QCOMPARE(globals::theRecipes->getNumRecipes(), recipeList::isWholeBook(result) ? 0 : 1);
        QCOMPARE(message.isEmpty(), recipeList::isWholeBook(result));
    }

    void progressAndPendingEvents()
    {
        freshProgramState state;
        QString body = positions();
        booktext::block14 block;
        for (int i = 0; i < 3; ++i) {
            block.title = QStringLiteral("R%1").arg(i);
            body += block.text();
        }
        body += QStringLiteral("</plist>\n");
        bool timerRan = false;
        // A timer of zero length fires only when events are processed. The test itself never runs
        // an event loop, so the flag can be set only if load handles pending events while reading.
        QTimer::singleShot(0, [&] { timerRan = true; });
        recordingProgress progress;
        QByteArray bytes = body.toUtf8();
        QTextStream in(&bytes);
        recipeList book;
        QCOMPARE(book.load(in, QStringLiteral("1.4"), bytes.size(), &progress), recipeList::kEndOfBook);
        QVERIFY(timerRan);
        QCOMPARE(progress.calls, (QStringList{QStringLiteral("begin Reading Recipe Book"), QStringLiteral("end")}));
        QCOMPARE(progress.values, 5); // the empty course line, three recipes and the closing line
        // The last report comes with the closing line, so it must be close to 100 without going
        // beyond it.
        QVERIFY(progress.last > 99.0 && progress.last <= 100.0);
    }

    void aWaitingDocumentAbandonsTheLoad()
    {
        freshProgramState state;
        QString body = booktext::frame14();
        booktext::block14 block;
        for (int i = 0; i < 5; ++i) {
            block.title = QStringLiteral("R%1").arg(i);
            body += block.text();
        }
        body += QStringLiteral("</plist>\n");
        const QString path = writeScratch(state.folders, QStringLiteral("Five.cvbook"), body);
        fillWithOneRecipe(*globals::theRecipes);
        recordingProgress progress;
        // Plays the part of a document that the system asks to open while this one is still
        // loading. The name is set from inside the load, at the third report.
        progress.onRecipe = [](int values) {
            if (values == 3) // the empty course line, then two recipes
                AppBook::nextFile2Open = QStringLiteral("/elsewhere/Other.cvbook");
        };
        QCOMPARE(globals::theRecipes->loadFile(path, &progress), recipeList::kAbandoned);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 1);
        // Giving up must still close the progress display, or it would stay open after the load.
        QCOMPARE(progress.calls.last(), QStringLiteral("end"));

        // The container alone stops before the third block and answers 0.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextStream in(&file);
        QString version;
        AppBook::readFileHeader(in, &version);
        // The first half of the test left a waiting document behind. Without clearing it, this
        // load would give up before reaching the third report.
        AppBook::nextFile2Open.clear();
        // A new recorder is needed because the count of the first one has already passed 3, so its
        // hook would not fire again.
        recordingProgress again;
        again.onRecipe = progress.onRecipe;
        recipeList book;
        // The container answers 0 here, the same as for a text without a closing line; loadFile is
        // what reports kAbandoned for such a stop.
        QCOMPARE(book.load(in, version, file.size(), &again), 0);
        QCOMPARE(book.getNumRecipes(), 2);
    }

    void savingRefusedWhileLoading()
    {
        freshProgramState state;
        QString body = positions();
        booktext::block14 block;
        body += block.text() + QStringLiteral("</plist>\n");
        recipeList book;
        book.hasBeenChanged();
        // Starts as true so that the check below fails as well if the hook never runs or the save
        // goes through.
        bool saved = true;
        QString reason;
        recordingProgress progress;
        const QString path = state.folders.scratchFile(QStringLiteral("Half.cvbook"));
        // Tries to save the very list that is being filled, at a moment when it holds part of the
        // book. Writing it then would store an incomplete book.
        progress.onRecipe = [&](int) { saved = book.save(path, &reason); };
        QByteArray bytes = body.toUtf8();
        QTextStream in(&bytes);
        book.load(in, QStringLiteral("1.4"), bytes.size(), &progress);
        QVERIFY(!saved);
        QVERIFY(!reason.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void discardsWindowInfo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nextLine");
        QTest::newRow("block")
            << "\n<key>window positions</key>\n<key>main</key><string>1,2,3,4,5</string>\n"
               "<KEY>END POSITIONS</KEY>\n<recipe>\n" << "<recipe>";
        // Without a positions block nothing marks where to stop, so the reader consumes the whole
        // text and the following read gives an empty line.
        QTest::newRow("no block: to the end") << "<recipe>\n</recipe>\n" << "";
    }

    void discardsWindowInfo()
    {
        QFETCH(QString, text);
        freshProgramState state;
        QByteArray bytes = text.toUtf8();
        QTextStream in(&bytes);
        globals::theRecipes->discardWindowInfo(in);
        QTEST(in.readLine(), "nextLine");
        // The block in the first row gives main bounds starting with 1, so a 0 here shows that the
        // numbers were skipped and not applied.
        QCOMPARE(AppBook::mainTop, 0);
    }

    // Course names are taken line by line exactly as written, including the blanks around "
    // Picnic ", and the heading may be in capitals. The line "All" does not become a course.
    void coursesBlockFeedsTheCourseList()
    {
        freshProgramState state;
        recipeList book;
        const QString body = QStringLiteral("\n\n<key>COURSES</key>\nTapas\nAll\n  Picnic \n"
                                            "<key>end courses</key>\n\n</plist>\n");
        // Read as 1.2 because that version has no positions block, so the closing line may follow
        // the courses directly.
        QCOMPARE(loadText(book, body, QStringLiteral("1.2")), recipeList::kEndOfBook);
        QVERIFY(globals::theCourses->contains(QStringLiteral("Tapas")));
        QVERIFY(globals::theCourses->contains(QStringLiteral("  Picnic ")));
        QVERIFY(!globals::theCourses->contains(QStringLiteral("All")));
    }
};

// Creates a core application without a GUI, which is enough for the timer and event handling used
// above. The included moc file is needed because the test class is declared in this source file
// and not in a header.
QTEST_GUILESS_MAIN(tst_bookload)
#include "tst_bookload.moc"
