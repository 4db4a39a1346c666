#include "TestSupport.h"

#include "model/IngredientNameForm.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"

#include <QtTest>

// The name of a line's ingredient in the form its count asks, with the dictionaries the
// program ships: both forms must be entries; anything but a plain count keeps the name.
class tst_ingredientnameform : public QObject
{
    Q_OBJECT

    TempSupportFolders folders;

private slots:
    void initTestCase()
    {
        QVERIFY(loadShippedDictionaries(folders.preferences()));
    }
    void cleanupTestCase()
    {
        globals::theMeasurements.reset();
        globals::theIngredients.reset();
        globals::thePreparations.reset();
    }

    // The line as stored, scaled, and the name every output shows beside its amount.
    void nameAgreesWithTheCount_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("unit"); // "" for none
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("shown");
        // A count of one takes the singular, more than one the plural.
        QTest::newRow("two eggs halved") << "2" << "" << "eggs" << 1 << 2 << "egg";
        QTest::newRow("one egg doubled") << "1" << "" << "egg" << 2 << 1 << "eggs";
        QTest::newRow("one egg, three halves") << "1" << "" << "egg" << 3 << 2 << "eggs";
        QTest::newRow("three eggs, a third") << "3" << "" << "eggs" << 1 << 3 << "egg";
        QTest::newRow("a plural in -ies") << "2" << "" << "strawberries" << 1 << 2 << "strawberry";
        QTest::newRow("a singular in -y") << "1" << "" << "strawberry" << 2 << 1 << "strawberries";
        QTest::newRow("a plural in -ves") << "2" << "" << "bay leaves" << 1 << 2 << "bay leaf";
        QTest::newRow("a singular in -f") << "1" << "" << "bay leaf" << 2 << 1 << "bay leaves";
        QTest::newRow("a plural in -es") << "4" << "" << "tomatoes" << 1 << 4 << "tomato";
        QTest::newRow("a singular to -es") << "1" << "" << "potato" << 2 << 1 << "potatoes";
        QTest::newRow("the last word of several") << "4" << "" << "egg whites" << 1 << 4 << "egg white";
        QTest::newRow("a count in a word") << "two" << "" << "eggs" << 1 << 2 << "egg";
        QTest::newRow("a decimal comma") << "2,0" << "" << "eggs" << 1 << 2 << "egg";
        // What the cook typed, unscaled, agrees too.
        QTest::newRow("one eggs, unscaled") << "1" << "" << "eggs" << 1 << 1 << "egg";
        QTest::newRow("three egg, unscaled") << "3" << "" << "egg" << 1 << 1 << "eggs";
        // Kept as stored.
        QTest::newRow("already agrees") << "2" << "" << "eggs" << 1 << 1 << "eggs";
        QTest::newRow("half of one") << "1" << "" << "egg" << 1 << 2 << "egg";
        QTest::newRow("half of two halves") << "1" << "" << "eggs" << 1 << 2 << "eggs";
        QTest::newRow("a range") << "2 to 3" << "" << "eggs" << 1 << 2 << "eggs";
        QTest::newRow("a range to one") << "1 to 2" << "" << "egg" << 1 << 1 << "egg";
        QTest::newRow("a unit counts") << "2" << "cup" << "blueberries" << 1 << 2 << "blueberries";
        QTest::newRow("words before the count") << "about 2" << "" << "eggs" << 1 << 2 << "eggs";
        QTest::newRow("no singular held") << "2" << "" << "all-purpose flour" << 1 << 2 << "all-purpose flour";
        QTest::newRow("a name in -ss") << "2" << "" << "molasses" << 1 << 2 << "molasses";
        QTest::newRow("a count of a size") << "2 x 400 g" << "" << "tomatoes" << 1 << 2 << "tomatoes";
        QTest::newRow("as written, unscaled") << "1 1 1/2" << "" << "eggs" << 2 << 1 << "eggs";
        // A count of pieces of one length counts the name as a count alone does; a count
        // of a weight or a volume counts packages, and the name is kept.
        QTest::newRow("a count of a length doubled")
            << "2 3-inch" << "" << "cinnamon stick" << 2 << 1 << "cinnamon sticks";
        QTest::newRow("a count of a length halved")
            << "2 3-inch" << "" << "cinnamon sticks" << 1 << 2 << "cinnamon stick";
        QTest::newRow("one piece of a length doubled")
            << "3-inch" << "" << "cinnamon stick" << 2 << 1 << "cinnamon sticks";
        QTest::newRow("one piece of a length, three halves")
            << "3-inch" << "" << "cinnamon stick" << 3 << 2 << "cinnamon sticks";
        QTest::newRow("one piece of a length halved")
            << "3-inch" << "" << "cinnamon stick" << 1 << 2 << "cinnamon stick";
        QTest::newRow("a count of a volume halved") << "2 half-pint" << "" << "raspberries" << 1 << 2 << "raspberries";
        // A name the cook made of words before a name held in both forms takes that
        // name's form; words that join another thing, count one of their own or measure
        // leave it as it is.
        QTest::newRow("words before a held name, a count of a length")
            << "2 3-inch" << "" << "Ceylon cinnamon stick" << 2 << 1 << "Ceylon cinnamon sticks";
        QTest::newRow("words before a held name, doubled") << "1" << "" << "ripe avocado" << 2 << 1 << "ripe avocados";
        QTest::newRow("words before a held name, halved") << "2" << "" << "ripe avocados" << 1 << 2 << "ripe avocado";
        QTest::newRow("a name in -ous before a held name")
            << "1" << "" << "Golden Delicious apple" << 2 << 1 << "Golden Delicious apples";
        QTest::newRow("a choice before the held name") << "2" << "" << "spring onions or a small leek" << 2 << 1
                                                       << "spring onions or a small leek";
        QTest::newRow("a part of the held name") << "1" << "" << "zest from lemon" << 2 << 1 << "zest from lemon";
        QTest::newRow("a plural word before the held name") << "2" << "" << "wedges lime" << 2 << 1 << "wedges lime";
        QTest::newRow("a measure before the held name")
            << "1" << "" << "half-pint fresh raspberries" << 1 << 1 << "half-pint fresh raspberries";
    }
    void nameAgreesWithTheCount()
    {
        QFETCH(QString, qty);
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, shown);
        globals::theIngredients->add(name);
        ingredientClass line;
        line.setIngredient(globals::theIngredients->find(name), qty,
                           unit.isEmpty() ? -1 : globals::theMeasurements->contains(unit), -1);
        QVERIFY(line.getName() >= 0);
        const RecipeScaling::ScaledAmount amount = RecipeScaling::scaledLine(line, fractionClass{num, den, true});
        QCOMPARE(IngredientNameForm::shown(line, amount.read(), amount.notScaled), shown);
        if (num == den)
            QCOMPARE(IngredientNameForm::shownUnscaled(line), shown);
    }

    // A name whose other form is no entry is kept; so is every name beside no count.
    void onlyEntriesAreForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no entry at all") << "garbanzos" << 1.0 << "garbanzos";
        QTest::newRow("greens without green") << "mixed greens" << 1.0 << "mixed greens";
        QTest::newRow("capitals kept") << "Eggs" << 1.0 << "Egg";
        QTest::newRow("nothing") << "eggs" << 0.0 << "eggs";
        QTest::newRow("empty") << "" << 1.0 << "";
    }
    void onlyEntriesAreForms()
    {
        QFETCH(QString, name);
        QFETCH(double, count);
        QFETCH(QString, shown);
        QCOMPARE(IngredientNameForm::forCount(name, count), shown);
    }
};

QTEST_GUILESS_MAIN(tst_ingredientnameform)
#include "tst_ingredientnameform.moc"
