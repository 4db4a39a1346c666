#include "TestSupport.h"

#include "model/NameChoice.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QtTest>

// Where an ingredient's name ends when a comma follows it, with the dictionaries the
// program ships: a choice of things to use in its place stays the name's, words that
// say which kind of it, what it is like or how it is made ready do not.
class tst_namechoice : public QObject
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

    // The words after the amount and the name as the line reader keeps them: the name,
    // then the preparation ("" where the choice runs to the end).
    void nameEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // Things to use in the name's place: one name, in every language of the starter
        // dictionaries.
        QTest::newRow("margarine or lard") << "butter, margarine or lard" << "butter, margarine or lard";
        QTest::newRow("German") << "Butter, Margarine oder \u00d6l" << "Butter, Margarine oder \u00d6l";
        QTest::newRow("French") << "beurre, margarine ou huile" << "beurre, margarine ou huile";
        QTest::newRow("plurals of the same kind") << "nuts, walnuts or pecans" << "nuts, walnuts or pecans";
        QTest::newRow("a list, then the preparation")
            << "walnuts, pecans or almonds, chopped" << "walnuts, pecans or almonds";
        QTest::newRow("names the dictionary holds after a plural")
            << "greens, baby spinach or arugula" << "greens, baby spinach or arugula";
        // Cuts a cook buys by their own name, written as the steaks' name in real lines.
        QTest::newRow("single words after a plural")
            << "well-trimmed 6-ounce steaks, strip or tenderloin" << "well-trimmed 6-ounce steaks, strip or tenderloin";
        // Which kind of the thing: the name, the rest its preparation.
        QTest::newRow("tortillas, the grain they are made of")
            << "tortillas, stoneground corn or whole wheat" << "tortillas";
        QTest::newRow("a kind the dictionary holds before the name") << "tortillas, corn or flour" << "tortillas";
        QTest::newRow("a kind of oil") << "oil, canola or vegetable" << "oil";
        QTest::newRow("kinds of a plural") << "beans, black or pinto" << "beans";
        QTest::newRow("what it is like") << "milk, whole or low fat" << "milk";
        QTest::newRow("how it is made ready") << "onion, chopped or sliced" << "onion";
        QTest::newRow("how it is made ready, German") << "Zwiebeln, gehackt oder gew\u00fcrfelt" << "Zwiebeln";
        QTest::newRow("a single word after the comma") << "garlic, minced" << "garlic";
    }
    void nameEnd()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        const qsizetype end = NameChoice::nameEnd(text, text.indexOf(QLatin1Char(',')));
        QCOMPARE(end < 0 ? text : text.left(end), name);
    }

    // The two kinds of describing words side by side: a choice's (what the thing is like,
    // the sentence's marks round it aside) and those that only describe a thing's pieces
    // before them (a participle, "-less", "-free", a word that sizes a unit).
    void describingWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("choice");
        QTest::addColumn<bool>("pieces");
        QTest::newRow("fresh") << "fresh" << true << true;
        QTest::newRow("chopped") << "chopped" << true << true;
        QTest::newRow("large") << "large" << true << true;
        QTest::newRow("medium-sized") << "medium-sized" << true << true;
        QTest::newRow("Fresh, with its comma") << "Fresh," << true << false;
        QTest::newRow("green") << "green" << true << false;
        QTest::newRow("Jumbo") << "Jumbo" << true << false;
        QTest::newRow("peeled") << "peeled" << false << true;
        QTest::newRow("boneless") << "boneless" << false << true;
        QTest::newRow("fat-free") << "fat-free" << false << true;
        QTest::newRow("heaping") << "heaping" << false << true;
        QTest::newRow("gestrichener") << "gestrichener" << false << true;
        QTest::newRow("Cold") << "Cold" << false << true;
        QTest::newRow("Peeled, a capital") << "Peeled" << false << false;
        QTest::newRow("ed alone") << "ed" << false << false;
        QTest::newRow("räucherted, a letter beyond ASCII") << "räucherted" << false << true;
        QTest::newRow("smoked2") << "smoked2" << false << false;
        QTest::newRow("schmaltz") << "schmaltz" << false << false;
        QTest::newRow("komezu") << "komezu" << false << false;
    }
    void describingWords()
    {
        QFETCH(QString, word);
        QFETCH(bool, choice);
        QFETCH(bool, pieces);
        QCOMPARE(NameChoice::isDescribingWord(word), choice);
        QCOMPARE(NameChoice::onlyDescribes(word), pieces);
    }
};

QTEST_GUILESS_MAIN(tst_namechoice)
#include "tst_namechoice.moc"
