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

    // A name typed alone in a field with a choice after its comma: the comma ends the
    // name where the choice says which kind of the thing or what it is like, never where
    // it names things to use instead, and never where no choice follows it.
    void kindFollows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kind");
        QTest::newRow("the grain tortillas are made of") << "tortillas, stoneground corn or whole wheat" << true;
        QTest::newRow("a kind the dictionary holds before the name") << "tortillas, corn or flour" << true;
        QTest::newRow("a kind, then a preparation") << "tortillas, corn or flour, warmed" << true;
        QTest::newRow("what it is like") << "milk, whole or low fat" << true;
        QTest::newRow("how it is made ready, German") << "Zwiebeln, gehackt oder gew\u00fcrfelt" << true;
        QTest::newRow("how it is made ready, in more words") << "onion, chopped or finely sliced" << true;
        QTest::newRow("things to use instead") << "butter, margarine or lard" << false;
        QTest::newRow("things to use instead, French") << "beurre, margarine ou huile" << false;
        QTest::newRow("plurals of the same kind") << "nuts, walnuts or pecans" << false;
        QTest::newRow("cuts bought by their own name") << "steaks, strip or tenderloin" << false;
        QTest::newRow("no choice after the comma") << "onion, chopped" << false;
        QTest::newRow("the name's alternative") << "salt, or more to taste" << false;
        QTest::newRow("an amount to choose") << "flour, 10 ounces or 11 ounces" << false;
        QTest::newRow("a part of a thing, no choice") << "juice, of a lemon" << false;
        QTest::newRow("a list, its of no choice") << "salt, lemon juice and of cayenne" << false;
        QTest::newRow("no comma") << "tortillas" << false;
        // Words before the name they tell of, no kind of a thing before the comma.
        QTest::newRow("colours before the name") << "orange, yellow or red bell peppers" << false;
        QTest::newRow("no thing before the comma") << "boneless, skinless chicken breast halves or thighs" << false;
        QTest::newRow("words that tell how, before the comma") << "shredded, cooked turkey or shredded deli turkey"
                                                               << false;
        QTest::newRow("examples of the name") << "flowers such as primroses, narcissi or violets" << false;
        // A choice that ends in a name the dictionary holds names a thing to use instead.
        QTest::newRow("a name the dictionary holds last") << "ghee, clarified butter or vegetable oil" << false;
        QTest::newRow("another thing made ready") << "beef bavette, onglet or thinly sliced rump" << false;
        QTest::newRow("made ready in two steps") << "beets, steamed or roasted and peeled" << true;
        QTest::newRow("made ready, a describing word after") << "mozzarella cheese, sliced thin or shredded" << true;
        // A remark in brackets is the cook's to place.
        QTest::newRow("a remark in brackets") << "squid, fresh or frozen (defrosted if frozen)" << false;
    }
    void kindFollows()
    {
        QFETCH(QString, text);
        QFETCH(bool, kind);
        QCOMPARE(NameChoice::kindFollows(text, text.indexOf(QLatin1Char(','))), kind);
    }
};

QTEST_GUILESS_MAIN(tst_namechoice)
#include "tst_namechoice.moc"
