// The book container: slots, the title index and the operations over every recipe.

#include "bookTestSupport.h"

#include <QtTest>

namespace {
// Fills a book as opening a file does, so that it is marked unchanged.
void loadUnchanged(recipeList &book, const QStringList &titles)
{
    // The body opens with an empty courses section and an empty window positions section, then
    // come the recipe blocks, one per title, and `</plist>` closes it.
    QString body = QStringLiteral("<key>courses</key>\n\n<key>end courses</key>\n\n"
                                  "<key>window positions</key>\n<key>end positions</key>\n\n");
    for (const QString &title : titles) {
        booktext::block14 block;
        block.title = title;
        body += block.text();
    }
    body += QStringLiteral("</plist>\n");
    // The text stream reads straight from this array, so it has to live until load() returns. The
    // size handed to load() counts UTF-8 bytes rather than characters: a title with one ß adds a
    // byte more than its length.
    QByteArray bytes = body.toUtf8();
    QTextStream in(&bytes);
    book.load(in, QStringLiteral("1.4"), bytes.size());
}
}

// Tests that work on globals::theRecipes create a freshProgramState first, before they touch any
// global. The rest use a recipeList of their own, so what one test puts in a book does not reach
// the next.
class tst_recipelist : public QObject
{
    Q_OBJECT

private slots:
    void emptyBook()
    {
        recipeList book;
        QCOMPARE(book.getNumRecipes(), 0);
        QCOMPARE(book.findRecipe(QStringLiteral("Anything")), -1);
        // A null title is simply not found: it must not match an empty slot.
        QCOMPARE(book.findRecipe(QString()), -1);
        QVERIFY(!book.getRecipe(0));
        QVERIFY(!book.isChanged());
        // A new book wants a backup although it is unchanged, so the two states are kept apart.
        QVERIFY(book.isBackupNeeded());
    }

    // Both tarts are the same title once case is ignored. Slot 7 is filled before slot 3, so the
    // answer 3 shows that the lowest slot wins, not the recipe put in first.
    void findsTitlesIgnoringCase()
    {
        recipeList book;
        book.replaceRecipe(7, recipeTitled(QStringLiteral("Lemon Tart")));
        book.replaceRecipe(3, recipeTitled(QStringLiteral("LEMON TART")));
        book.replaceRecipe(5, recipeTitled(QStringLiteral("Straße")));
        QCOMPARE(book.findRecipe(QStringLiteral("lemon tart")), 3);
        QCOMPARE(book.findRecipe(QStringLiteral("STRASSE")), -1); // letters, not spellings
        QCOMPARE(book.findRecipe(QStringLiteral("straße")), 5);
        QCOMPARE(book.findRecipe(QStringLiteral("Lemon Tart ")), -1); // no trimming
        QCOMPARE(book.getNumRecipes(), 3);
    }

    // R0 to R9 fill slots 0 to 9. Deleting "r3" empties slot 3 and moves nothing, so the next
    // recipe goes there and not to slot 10.
    void addTakesTheLowestFreeSlot()
    {
        recipeList book;
        for (int i = 0; i < 10; ++i)
            QVERIFY(book.addRecipe(recipeTitled(QStringLiteral("R%1").arg(i))));
        book.deleteRecipe(QStringLiteral("r3"));
        QVERIFY(!book.getRecipe(3));
        QCOMPARE(book.getNumRecipes(), 9);
        auto added = recipeTitled(QStringLiteral("New"));
        book.addRecipe(added);
        QCOMPARE(book.getRecipe(3), added); // the book's own object
        QCOMPARE(book.findRecipe(QStringLiteral("new")), 3);
        QCOMPARE(book.findRecipe(QStringLiteral("R3")), -1);
        // Adding null is refused, whereas replaceRecipe() takes null as the way to empty a slot.
        QVERIFY(!book.addRecipe(nullptr));
    }

    void deletesTheExactTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("changed");
        const QStringList all{"Soup", "Cardovelle: Soup", "Soup\tand more"};
        QTest::newRow("plain title") << "soup" << QStringList{"Cardovelle: Soup", "Soup\tand more"} << true;
        QTest::newRow("a title that looks like a window title")
            << "Cardovelle: Soup" << QStringList{"Soup", "Soup\tand more"} << true;
        // The tab and what follows it belong to the title. If the name were cut at the tab, plain
        // "Soup" would be deleted instead.
        QTest::newRow("a title holding a tab") << "Soup\tand more" << QStringList{"Soup", "Cardovelle: Soup"} << true;
        QTest::newRow("no such title") << "Pear Tart" << all << false;
    }

    void deletesTheExactTitle()
    {
        QFETCH(QString, name);
        freshProgramState state;
        recipeList book;
        loadUnchanged(book, {"Soup", "Cardovelle: Soup", "Soup\tand more"});
        // The book has to start unchanged, or the "changed" column would say nothing about
        // deleteRecipe().
        QVERIFY(!book.isChanged());
        book.deleteRecipe(name);
        QStringList titles;
        // A deleted recipe leaves a hole, so the walk covers every slot and skips the empty ones.
        for (qint64 i = 0; i < recipeList::kSlots; ++i)
            if (const auto r = book.getRecipe(i))
                titles << r->getTitle();
        QTEST(titles, "left");
        QTEST(book.isChanged(), "changed");
    }

    void replaceKeepsTheIndexRight()
    {
        recipeList book;
        book.addRecipe(recipeTitled(QStringLiteral("Old Name")));
        auto edited = recipeTitled(QStringLiteral("New Name"));
        // An index of -1 would be ignored by replaceRecipe(), so a failed lookup here shows up in
        // the checks that follow.
        book.replaceRecipe(book.findRecipe(QStringLiteral("old name")), edited);
        QCOMPARE(book.findRecipe(QStringLiteral("Old Name")), -1);
        QCOMPARE(book.findRecipe(QStringLiteral("new name")), 0);
        QCOMPARE(book.getNumRecipes(), 1);

        // A title changed on the book's own object is found once the book is told.
        book.getRecipe(0)->setTitle(QStringLiteral("Renamed"));
        // Before the book is told, the old title must already miss: an index entry does not count
        // once its recipe bears another title.
        QCOMPARE(book.findRecipe(QStringLiteral("New Name")), -1);
        book.titleChanged(0);
        QCOMPARE(book.findRecipe(QStringLiteral("renamed")), 0);

        book.replaceRecipe(0, nullptr);
        QCOMPARE(book.getNumRecipes(), 0);
        QCOMPARE(book.findRecipe(QStringLiteral("Renamed")), -1);
    }

    // The slots run from 0 to 4999, and these are the nearest indices on either side.
    void indicesOutsideTheSlots_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::newRow("-1") << qint64(-1);
        QTest::newRow("5000") << qint64(5000);
    }

    void indicesOutsideTheSlots()
    {
        QFETCH(qint64, index);
        recipeList book;
        book.replaceRecipe(index, recipeTitled(QStringLiteral("Nowhere")));
        QVERIFY(!book.isChanged());
        QCOMPARE(book.getNumRecipes(), 0);
        QVERIFY(!book.getRecipe(index));
        // Nothing is checked afterwards: the call only has to return without harm.
        book.titleChanged(index);
    }

    void fullBook()
    {
        recipeList book;
        for (int i = 0; i < recipeList::kSlots; ++i)
            QVERIFY(book.addRecipe(recipeTitled(QString::number(i))));
        QCOMPARE(book.getNumRecipes(), 5000);
        // theRecipeListSize is smaller than what a book can hold, so it must not be taken for the
        // capacity.
        QVERIFY(book.getNumRecipes() > globals::theRecipeListSize);
        QVERIFY(!book.addRecipe(recipeTitled(QStringLiteral("One more"))));
        // A refused recipe must leave no entry in the title index.
        QCOMPARE(book.findRecipe(QStringLiteral("One more")), -1);
        QCOMPARE(book.findRecipe(QStringLiteral("4999")), 4999);
        book.deleteRecipe(QStringLiteral("17"));
        QVERIFY(book.addRecipe(recipeTitled(QStringLiteral("One more"))));
        QCOMPARE(book.findRecipe(QStringLiteral("one more")), 17);
    }

    void operationsOverEveryRecipe()
    {
        freshProgramState state;
        recipeList &book = *globals::theRecipes;
        auto a = recipeTitled(QStringLiteral("A"));
        a->addIngredient(5, QStringLiteral("1"), 4, 3);
        a->addIngredient(7, QStringLiteral("1"), 2, 3);
        a->itsCourse1 = QStringLiteral("Soup");
        a->itsCourse2 = QStringLiteral("Salad");
        book.addRecipe(a);
        // Slot 40 leaves a gap after slot 0, so the operations below have to pass over empty
        // slots.
        book.replaceRecipe(40, recipeTitled(QStringLiteral("B")));

        recipeList unchanged;
        unchanged.ingredientDeleted(12);
        QVERIFY(unchanged.isChanged()); // even when no recipe used the row

        book.ingredientDeleted(5);
        QCOMPARE(a->getIngredient(0)->getName(), -2);
        QCOMPARE(a->getIngredient(1)->getName(), 7);
        book.measurementDeleted(4);
        QCOMPARE(a->getIngredient(0)->getMeasure(), -1);
        QCOMPARE(a->getIngredient(1)->getMeasure(), 2);
        book.preparationDeleted(3);
        QCOMPARE(a->getIngredient(1)->getPrep(), -1);

        // Picnic is not in the course list, so updateCourses() blanks it; Salad and Brunch are and
        // stay. The courses do not move up: the first is left empty.
        globals::theCourses->init();
        globals::theCourses->add(QStringLiteral("Brunch"));
        a->itsCourse3 = QStringLiteral("Brunch");
        a->itsCourse1 = QStringLiteral("Picnic");
        book.updateCourses();
        QCOMPARE(a->getCourse1(), QString());
        QCOMPARE(a->getCourse2(), QStringLiteral("Salad"));
        QCOMPARE(a->getCourse3(), QStringLiteral("Brunch"));
        QVERIFY(book.isChanged());
    }

    void initEmptiesTheBook()
    {
        freshProgramState state;
        QCOMPARE(globals::theRecipes->loadFile(fixturePath(QStringLiteral("book/v13-book.cvbook"))),
                 recipeList::kEndOfBook);
        globals::theRecipes->hasBeenChanged();
        globals::theRecipes->save(state.folders.scratchFile(QStringLiteral("x.cvbook")));
        // Saving has cleared the need for a backup, so the check after init() proves that init()
        // sets it again.
        QVERIFY(!globals::theRecipes->isBackupNeeded());
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Extra")));
        globals::theRecipes->init();
        QCOMPARE(globals::theRecipes->getNumRecipes(), 0);
        QCOMPARE(globals::theRecipes->findRecipe(QStringLiteral("Lentil Soup")), -1);
        QVERIFY(!globals::theRecipes->isChanged());
        QVERIFY(globals::theRecipes->isBackupNeeded());
        QVERIFY(globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("First"))));
        QVERIFY(globals::theRecipes->getRecipe(0));
    }

    void uniqueTitles()
    {
        recipeList first;
        QCOMPARE(AppBook::getUniqueRecipeName(QStringLiteral("Soup"), first), QStringLiteral("Soup"));
        // The titles are made unique by the time of day, to the second: made again when a
        // second ticks while they are made, so that all of them come from one second.
        for (int attempt = 0; attempt < 5; ++attempt) {
            // The suffix is taken before and after the titles are made. If both are equal, all the
            // titles come from the same second.
            const QString before = AppBook::dateTimeSuffix(QDateTime::currentDateTime());
            recipeList book;
            book.addRecipe(recipeTitled(QStringLiteral("Soup")));
            // "soup" clashes with "Soup" because case is ignored. The result keeps the spelling
            // asked for and adds the date and time.
            const QString dated = AppBook::getUniqueRecipeName(QStringLiteral("soup"), book);
            book.addRecipe(recipeTitled(dated));
            // Each name must be in the book before the next is asked for, as only a taken name
            // leads further: the dated title, then " copy", then " copy 1", then " copy 2".
            const QString copy = AppBook::getUniqueRecipeName(QStringLiteral("soup"), book);
            book.addRecipe(recipeTitled(copy));
            const QString one = AppBook::getUniqueRecipeName(QStringLiteral("soup"), book);
            book.addRecipe(recipeTitled(one));
            const QString two = AppBook::getUniqueRecipeName(QStringLiteral("soup"), book);
            if (before != AppBook::dateTimeSuffix(QDateTime::currentDateTime()))
                continue;
            QVERIFY(dated.startsWith(QStringLiteral("soup ")));
            QVERIFY(dated.size() > 10);
            QCOMPARE(copy, dated + QStringLiteral(" copy"));
            QCOMPARE(one, copy + QStringLiteral(" 1"));
            QCOMPARE(two, copy + QStringLiteral(" 2"));
            return;
        }
        // Reached only after five tries that each crossed a second, so the test cannot pass
        // without having compared anything.
        QFAIL("a second ticked at every try");
    }
};

QTEST_GUILESS_MAIN(tst_recipelist)
#include "tst_recipelist.moc"
