/*
 * Checks recipeClass by calling its methods on small recipes and comparing what the getters, the
 * public fields and the changed flag then hold. Line order is tested through recipes of
 * single-letter labels, whose joined texts give an order as one word, such as ACDB. Ingredient
 * names come from the shared dictionary in globals, so that state is rebuilt before each test and
 * reset after it. Several tests clear itsChanged halfway, so that the later check sees only the
 * calls that follow.
 */
#include "JpegPhoto.h"

#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"

#include <QtTest>

namespace {
// Reads slots 0 to count - 1 and dereferences each without a null check, so it relies on the lines
// being packed with no gap.
QStringList labels(const recipeClass &r)
{
    QStringList out;
    for (qint64 i = 0; i < r.getNumIngredients(); ++i)
        out << r.getIngredient(i)->getLabel();
    return out;
}

// A recipe with label lines A, B, C, D (labels make the order easy to read).
std::shared_ptr<recipeClass> abcd(qint64 main)
{
    auto r = std::make_shared<recipeClass>();
    for (const char *l : {"A", "B", "C", "D"})
        r->addLabel(QLatin1String(l), QString());
    // Comes after the labels because an index more than one past the last line is refused (see
    // mainIngredientName): on a recipe still without lines, 2 would not be taken.
    r->setMainIngredient(main);
    return r;
}

// Solid red, so that a thumbnail's pixel can be judged by its red channel alone.
QString jpegText(int width, int height)
{
    return jpegPhotoText(width, height, Qt::red);
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row; init and cleanup run around each of those runs.
class tst_recipe : public QObject
{
    Q_OBJECT
private slots:
    // Each run gets a new dictionary, because mainIngredientName adds to it and then drops it. It
    // is made after the reset, so the reset cannot undo it.
    void init()
    {
        globals::resetToStartValues();
        globals::theIngredients = std::make_shared<ingredientList>();
        globals::theIngredients->init();
    }
    // Runs after a failed check too, since a failing QVERIFY or QCOMPARE only returns from the
    // test function.
    void cleanup() { globals::resetToStartValues(); }

    void newRecipeIsEmpty()
    {
        recipeClass r;
        QVERIFY(r.getTitle().isEmpty());
        QVERIFY(r.getInstructions().isEmpty());
        QCOMPARE(r.getNumIngredients(), 0);
        // The main index is 0 even with no line at slot 0, so getMainIngredient has to cope with
        // an index that has no line behind it.
        QCOMPARE(r.itsMainIngredient, 0);
        QCOMPARE(r.getRating(), 0);
        QCOMPARE(r.getDailyCalories(), 0);
        QVERIFY(r.getThumb().isNull());
        QVERIFY(r.getMainIngredient().isEmpty());
        QVERIFY(!r.containsNutritionalData());
        QVERIFY(!r.itsChanged);
    }

    void setReplacesLineBreaksInSingleLineFields()
    {
        recipeClass r;
        // The texts go by position: title, courses, cook time, preparation time, serves, source,
        // notes, instructions. They share one type, so the compiler does not notice a swapped
        // pair.
        r.set(QStringLiteral("Big\nSoup"), QStringLiteral("Soup"), QString(), QString(),
              QStringLiteral("1\r\nhour"), QStringLiteral("10\rmin"), QStringLiteral("4\n6"),
              QStringLiteral("Aunt\nMay"), QStringLiteral("line 1\nline 2"),
              QStringLiteral("step 1\nstep 2"), 0);
        QCOMPARE(r.getTitle(), QStringLiteral("Big Soup"));
        // The pair \r\n counts as one break and gives one blank, not two.
        QCOMPARE(r.getCookTime(), QStringLiteral("1 hour"));
        QCOMPARE(r.getPrepTime(), QStringLiteral("10 min"));
        QCOMPARE(r.getSource(), QStringLiteral("Aunt May"));
        // Serves, notes and instructions may span lines, so their breaks have to survive.
        QCOMPARE(r.getServes(), QStringLiteral("4\n6"));
        QCOMPARE(r.getNotes(), QStringLiteral("line 1\nline 2"));
        QCOMPARE(r.getInstructions(), QStringLiteral("step 1\nstep 2"));
        QVERIFY(r.itsChanged);
    }

    // A word processor's line break is a blank there too, as in the editor's one-line
    // fields.
    void setReplacesAWordProcessorsLineBreaks_data()
    {
        QTest::addColumn<QChar>("lineBreak");
        QTest::newRow("vertical tab") << QChar(0x0B);
        QTest::newRow("form feed") << QChar(0x0C);
        QTest::newRow("NEL") << QChar(0x85);
        QTest::newRow("line separator") << QChar(0x2028);
        QTest::newRow("paragraph separator") << QChar(0x2029);
    }
    void setReplacesAWordProcessorsLineBreaks()
    {
        QFETCH(QChar, lineBreak);
        // The break is joined in as a QChar because U+2028 and U+2029 do not fit in a Latin-1
        // literal.
        const auto broken = [&lineBreak](const char *a, const char *b) {
            return QLatin1String(a) + lineBreak + QLatin1String(b);
        };
        recipeClass r;
        r.set(broken("Big", "Soup"), QStringLiteral("Soup"), QString(), QString(), broken("1", "hour"),
              broken("10", "min"), QString(), broken("Aunt", "May"), QString(), QString(), 0);
        QCOMPARE(r.getTitle(), QStringLiteral("Big Soup"));
        QCOMPARE(r.getCookTime(), QStringLiteral("1 hour"));
        QCOMPARE(r.getPrepTime(), QStringLiteral("10 min"));
        QCOMPARE(r.getSource(), QStringLiteral("Aunt May"));
    }

    void linesArePackedAndReadBySlot()
    {
        recipeClass r;
        QVERIFY(r.addLabel(QStringLiteral("A"), QString()));
        QVERIFY(r.addRecipe(QStringLiteral("B"), QStringLiteral("1")));
        QVERIFY(r.addIngredient(0, QStringLiteral("2"), -1, -1));
        QCOMPARE(r.getNumIngredients(), 3);
        // The type codes are 3 for a label, 2 for a recipe used as an ingredient and 1 for an
        // ingredient.
        QCOMPARE(r.getIngredient(0)->getIngredientType(), 3);
        QCOMPARE(r.getIngredient(1)->getIngredientType(), 2);
        QCOMPARE(r.getIngredient(2)->getIngredientType(), 1);
        // An index without a line gives null: 3 is the first free slot, 51 lies one past the last
        // slot a full recipe has, and -1 is below the range.
        QVERIFY(!r.getIngredient(3));
        QVERIFY(!r.getIngredient(51));
        QVERIFY(!r.getIngredient(-1));
    }

    // The 52nd line is refused and the caller learns of it.
    void aFullRecipeRefusesAnotherLine()
    {
        recipeClass r;
        for (int i = 0; i < 51; ++i)
            QVERIFY(r.addIngredient(i, QStringLiteral("1"), -1, -1));
        // Cleared after the filling, so that the last check of the flag speaks only for the three
        // refused calls.
        r.itsChanged = false;
        QVERIFY(!r.addIngredient(99, QStringLiteral("1"), -1, -1));
        QVERIFY(!r.addRecipe(QStringLiteral("Pie"), QStringLiteral("1")));
        QVERIFY(!r.addLabel(QStringLiteral("Top"), QString()));
        QCOMPARE(r.getNumIngredients(), 51);
        QCOMPARE(r.getIngredient(50)->getName(), 50);
        QVERIFY(!r.itsChanged);

        // Deleting slot 0 moves the other 50 lines up to slots 0 to 49, so the next line added
        // lands in slot 50.
        r.deleteIngredient(0);
        QVERIFY(r.addLabel(QStringLiteral("Top"), QString()));
        QCOMPARE(r.getIngredient(50)->getLabel(), QStringLiteral("Top"));
    }

    void deleteIngredient_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("left");
        QTest::addColumn<qint64>("main");
        // The main line is C at index 2 in each row. Deleting A moves C to 1, deleting C itself
        // sets the index back to 0, and deleting D leaves it at 2. The LL suffixes are needed
        // because a value's type has to match its qint64 column; a plain 0 is an int.
        QTest::newRow("before main") << 0LL << "BCD" << 1LL;
        QTest::newRow("the main line") << 2LL << "ABD" << 0LL;
        QTest::newRow("after main") << 3LL << "ABC" << 2LL;
        // Index 4 is one past the last line. This row and the two after it expect an index without
        // a line to change nothing.
        QTest::newRow("no such line") << 4LL << "ABCD" << 2LL;
        QTest::newRow("far out") << 60LL << "ABCD" << 2LL;
        QTest::newRow("negative") << -1LL << "ABCD" << 2LL;
    }
    void deleteIngredient()
    {
        QFETCH(qint64, index);
        QFETCH(QString, left);
        QFETCH(qint64, main);
        auto r = abcd(2);
        r->deleteIngredient(index);
        QCOMPARE(labels(*r).join(QString()), left);
        QCOMPARE(r->itsMainIngredient, main);
        QCOMPARE(r->getNumIngredients(), left.size());
        // The slot behind the last line must be empty, so a delete may not leave a second
        // reference to the moved last line there.
        QVERIFY(!r->getIngredient(left.size()));
    }

    void reorderIngredients_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<qint64>("mainBefore");
        QTest::addColumn<QString>("order");
        QTest::addColumn<qint64>("mainAfter");
        // The target is the line's index in the finished order: B taken from 1 and put at 3 turns
        // ABCD into ACDB. The main index follows its line, not its slot, so with D as main it goes
        // from 3 to 2, and A at 0 is not affected.
        QTest::newRow("1->3 main 1") << 1LL << 3LL << 1LL << "ACDB" << 3LL;
        QTest::newRow("1->3 main 3") << 1LL << 3LL << 3LL << "ACDB" << 2LL;
        QTest::newRow("1->3 main 2") << 1LL << 3LL << 2LL << "ACDB" << 1LL;
        QTest::newRow("1->3 main 0") << 1LL << 3LL << 0LL << "ACDB" << 0LL;
        QTest::newRow("3->1 main 3") << 3LL << 1LL << 3LL << "ADBC" << 1LL;
        QTest::newRow("3->1 main 1") << 3LL << 1LL << 1LL << "ADBC" << 2LL;
        QTest::newRow("3->1 main 2") << 3LL << 1LL << 2LL << "ADBC" << 3LL;
        QTest::newRow("same place") << 2LL << 2LL << 2LL << "ABCD" << 2LL;
        // Here 4, one past the last line, is refused as a target and nothing moves, though
        // setMainIngredient accepts such an index.
        QTest::newRow("out of range") << 1LL << 4LL << 1LL << "ABCD" << 1LL;
    }
    void reorderIngredients()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(qint64, mainBefore);
        QFETCH(QString, order);
        QFETCH(qint64, mainAfter);
        auto r = abcd(mainBefore);
        r->reorderIngredients(from, to);
        QCOMPARE(labels(*r).join(QString()), order);
        QCOMPARE(r->itsMainIngredient, mainAfter);
    }

    void deletedDictionaryRowsPatchTheLines()
    {
        recipeClass r;
        // The arguments are the ingredient's row, the amount, the measure's row and the
        // preparation's row. The numbers overlap on purpose: 5 is an ingredient and also a
        // measure, so ingredientDeleted(5) must leave the second line's measure alone. Two lines
        // share each deleted row, so stopping at the first match would fail.
        r.addIngredient(5, QString(), 4, 4);
        r.addIngredient(7, QString(), 5, 4);
        r.addIngredient(5, QString(), 4, 7);
        r.ingredientDeleted(5);
        // A deleted ingredient is marked -2, while a deleted measure or preparation becomes -1,
        // the value that lines without one are given elsewhere in these tests.
        QCOMPARE(r.getIngredient(0)->getName(), -2);
        QCOMPARE(r.getIngredient(1)->getName(), 7);
        QCOMPARE(r.getIngredient(2)->getName(), -2);
        QCOMPARE(r.getIngredient(0)->getMeasure(), 4); // other rows untouched
        r.measurementDeleted(4);
        QCOMPARE(r.getIngredient(0)->getMeasure(), -1);
        QCOMPARE(r.getIngredient(1)->getMeasure(), 5);
        QCOMPARE(r.getIngredient(2)->getMeasure(), -1);
        r.preparationDeleted(4);
        QCOMPARE(r.getIngredient(0)->getPrep(), -1);
        QCOMPARE(r.getIngredient(1)->getPrep(), -1);
        QCOMPARE(r.getIngredient(2)->getPrep(), 7);
    }

    void updateCoursesDropsVanishedCourses()
    {
        courseClass courses;
        courses.init();
        courses.add(QStringLiteral("Brunch"));
        recipeClass r;
        r.set(QString(), QStringLiteral("Brunch"), QStringLiteral("salad"), QString(), QString(),
              QString(), QString(), QString(), QString(), QString(), 0);
        // set marks the recipe as changed; with the flag cleared, the last check shows that
        // neither updateCourses call sets it.
        r.itsChanged = false;
        r.updateCourses(courses);
        QCOMPARE(r.getCourse1(), QStringLiteral("Brunch"));
        QCOMPARE(r.getCourse2(), QStringLiteral("salad")); // letter case ignored

        courseClass rebuilt; // the course editor's rebuild without "Brunch"
        rebuilt.init();
        r.updateCourses(rebuilt);
        // The dropped course leaves its place empty and the second course does not move up.
        QCOMPARE(r.getCourse1(), QString());
        QCOMPARE(r.getCourse2(), QStringLiteral("salad"));
        QCOMPARE(r.getCourse3(), QString());
        QVERIFY(!r.itsChanged);
    }

    void cloneIsIndependent()
    {
        auto source = abcd(2);
        source->set(QStringLiteral("Pie"), QStringLiteral("Dessert"), QString(), QString(),
                    QStringLiteral("1 h"), QStringLiteral("5 m"), QStringLiteral("8"),
                    QStringLiteral("Me"), QStringLiteral("n"), QStringLiteral("i"), 4);
        source->setNutrition(QStringLiteral("1"), QStringLiteral("2"), QString(), QString(),
                             QString(), QString(), QString(), QString(), QString(), QString(),
                             QString(), QString(), QString(), QString(), QStringLiteral("15"),
                             QStringLiteral("other"));
        source->setMainIngredient(2);
        source->setRating(5);
        source->setDailyCalories(2000);
        source->addPicture(jpegText(20, 10));
        // Cleared so that the two flags can differ: the copy starts as changed, and cloning leaves
        // the source's flag alone.
        source->itsChanged = false;

        auto copy = source->clone();
        QVERIFY(copy->itsChanged);
        QVERIFY(!source->itsChanged);
        QCOMPARE(copy->getTitle(), QStringLiteral("Pie"));
        QCOMPARE(copy->getIron(), QStringLiteral("15"));
        QCOMPARE(copy->getOtherNutrients(), QStringLiteral("other"));
        QCOMPARE(copy->itsMainIngredient, 2);
        QCOMPARE(copy->getRating(), 5);
        QCOMPARE(copy->getDailyCalories(), 2000);
        QCOMPARE(copy->getPicture(), source->getPicture());
        QCOMPARE(copy->getThumb(), source->getThumb());
        QCOMPARE(labels(*copy), labels(*source));

        // On the copy, deleting A gives BCD and moving index 0 to 1 gives CBD. The source keeps
        // its four lines, and its B renamed to b must not show up in the copy.
        copy->deleteIngredient(0);
        copy->reorderIngredients(0, 1);
        source->getIngredient(1)->setLabel(QStringLiteral("b"), QString());
        QCOMPARE(labels(*source).join(QString()), QStringLiteral("AbCD"));
        QCOMPARE(labels(*copy).join(QString()), QStringLiteral("CBD"));
        // Both slots hold the line C, so different pointers show that the copy has line objects of
        // its own.
        QVERIFY(copy->getIngredient(0) != source->getIngredient(2));
    }

    void cloneMakesAThumbnailWhenNoneWasMade()
    {
        recipeClass r;
        // Skipping addPicture leaves the recipe with a photo and no thumbnail, which clone then
        // has to make. The 8 by 8 photo is also smaller than the thumbnail, so it is scaled up.
        r.itsPhoto = jpegText(8, 8); // set directly, as a reader may
        auto copy = r.clone();
        QCOMPARE(copy->getThumb().size(), QSize(36, 36));
    }

    void pictureMakesASquareThumbnail()
    {
        recipeClass r;
        r.addPicture(jpegText(200, 100));
        const QImage thumb = r.getThumb();
        QCOMPARE(thumb.size(), QSize(36, 36));
        QCOMPARE(thumb.format(), QImage::Format_ARGB32);
        // Opposite corners are both red, so the 2:1 photo fills the square with no border. The
        // limit is 200, not 255, because JPEG does not keep colours exactly.
        QVERIFY(qRed(thumb.pixel(0, 0)) > 200); // the whole photo, squeezed
        QVERIFY(qRed(thumb.pixel(35, 35)) > 200);

        // The text is kept as given, but the red photo's thumbnail must go, or it would stand for
        // a picture that is no longer there.
        r.addPicture(QStringLiteral("bm90IGEgcGljdHVyZQ==")); // bytes that are no picture
        QCOMPARE(r.getPicture(), QStringLiteral("bm90IGEgcGljdHVyZQ=="));
        QVERIFY(r.getThumb().isNull());

        r.addPicture(QString());
        QVERIFY(r.getPicture().isEmpty());
        QVERIFY(r.getThumb().isNull());
    }

    void nutritionalData()
    {
        recipeClass r;
        // Neither the last text, the other nutrients, nor the daily calories count as nutritional
        // data on their own. The text before it, iron, does.
        r.setNutrition({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("zinc"));
        r.setDailyCalories(2500);
        QVERIFY(!r.containsNutritionalData());
        r.setNutrition({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("4%"), {});
        QVERIFY(r.containsNutritionalData());
        // A single blank counts as data, so the fields are tested for being empty without
        // trimming.
        r.setNutrition({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral(" "), {});
        QVERIFY(r.containsNutritionalData());
    }

    void mainIngredientName()
    {
        globals::theIngredients->add(QStringLiteral("flour"));
        recipeClass r;
        r.addIngredient(0, QStringLiteral("2"), -1, -1);
        r.addLabel(QStringLiteral("Topping"), QString());
        r.addRecipe(QStringLiteral("Pie Crust"), QStringLiteral("1"));
        r.addIngredient(-2, QString(), -1, -1);
        // The name depends on the line's type: an ingredient is looked up in the dictionary, a
        // label or recipe gives its own text, and row -2 gives the fixed text for a deleted
        // ingredient.
        QCOMPARE(r.getMainIngredient(), QStringLiteral("flour"));
        r.setMainIngredient(1);
        QCOMPARE(r.getMainIngredient(), QStringLiteral("Topping"));
        r.setMainIngredient(2);
        QCOMPARE(r.getMainIngredient(), QStringLiteral("Pie Crust"));
        r.setMainIngredient(3);
        QCOMPARE(r.getMainIngredient(), QStringLiteral("<ingredient deleted>"));
        r.setMainIngredient(-1);
        // The refused -1 leaves the earlier index 3 in place.
        QCOMPARE(r.itsMainIngredient, 3);
        r.setMainIngredient(4); // one past the last line is accepted
        QCOMPARE(r.itsMainIngredient, 4);
        QVERIFY(r.getMainIngredient().isEmpty());
        r.setMainIngredient(5);
        QCOMPARE(r.itsMainIngredient, 4);
        r.setMainIngredient(1);
        r.clearIngredients();
        // Clearing the lines does not reset the main index, which now points at no line and gives
        // an empty name.
        QCOMPARE(r.itsMainIngredient, 1);
        QVERIFY(r.getMainIngredient().isEmpty());

        // Without a dictionary nothing is dereferenced.
        globals::theIngredients.reset();
        recipeClass s;
        s.addIngredient(0, QString(), -1, -1);
        QVERIFY(s.getMainIngredient().isEmpty());
    }

    void ratingAndCaloriesStoredUnchanged()
    {
        recipeClass r;
        // The value is not limited to a range. Setting the rating marks the recipe as changed,
        // while setting the daily calories does not.
        r.setRating(9);
        QCOMPARE(r.getRating(), 9);
        QVERIFY(r.itsChanged);
        r.itsChanged = false;
        r.setDailyCalories(-4);
        QCOMPARE(r.getDailyCalories(), -4);
        QVERIFY(!r.itsChanged);
    }

    void legacyCourseCodes()
    {
        // The codes at both ends, 1 and 10, have names, and their neighbours 0 and 11 give an
        // empty text.
        QCOMPARE(recipeClass::originalCourse2String(5), QStringLiteral("Main Dish"));
        QCOMPARE(recipeClass::originalCourse2String(1), QStringLiteral("Appetizer"));
        QCOMPARE(recipeClass::originalCourse2String(10), QStringLiteral("Other"));
        QVERIFY(recipeClass::originalCourse2String(0).isEmpty());
        QVERIFY(recipeClass::originalCourse2String(11).isEmpty());
    }
};

// A core application without a GUI is enough here, since QImage works without one. The moc output
// is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_recipe)
#include "tst_recipe.moc"
