/*
 * Checks how recipe text is cut into the phrases a speech key press reads and how those are
 * grouped into steps. Qt Test runs steps() once per row of steps_data(): it drains a PhraseReader
 * through nextStep(), joins what comes back into one string and compares that exactly, blanks and
 * points included. positionsFollowTheBoundaries() goes one level lower, calling getNextPhrase()
 * and watching the reading position move. Both finish by asking an exhausted reader for more,
 * which must yield an empty result.
 */
#include "AppTestMain.h"

#include "text/PhraseReader.h"

// The stepping of the reading window: what each key press speaks.
class tst_phrasereader : public QObject
{
    Q_OBJECT
private slots:
    void steps_data()
    {
        // The column names must match the QFETCH calls in steps(), and every row streams its
        // values in this order: text, then expected steps.
        QTest::addColumn<QString>("text");
        // Each step's phrases joined by "|", steps separated by "#".
        QTest::addColumn<QString>("steps");

        QTest::newRow("one line") << "Soup" << "Soup";
        QTest::newRow("lines") << "Soup\nServes 4" << "Soup#Serves 4";
        QTest::newRow("empty lines passed over") << "Soup\n\n\nServes 4\n" << "Soup#Serves 4";
        // A point before a blank is dropped and the blank opens the next phrase, while a point
        // before a line end is kept: "Stir well", " Bake an hour.", "Serve."
        QTest::newRow("two sentences on a line")
            << "Stir well. Bake an hour.\nServe." << "Stir well# Bake an hour.#Serve.";
        QTest::newRow("decimal does not split") << "Add 1.5 cups\nDone" << "Add 1.5 cups#Done";
        // An abbreviation's point and a blank split a line; so does a sentence's point
        // before a number. Only an abbreviation that stands inside an amount keeps its
        // number, and a step's number is read with its step.
        QTest::newRow("abbreviation with blank splits") << "Add 2 tsp. salt" << "Add 2 tsp# salt";
        QTest::newRow("abbreviation before a number") << "approx. 2 cups flour." << "approx. 2 cups flour.";
        // A fraction character counts as a number after the abbreviation, just as a digit does.
        QTest::newRow("abbreviation before a fraction character") << "approx. ½ cup\nDone" << "approx. ½ cup#Done";
        QTest::newRow("abbreviation in capitals") << "Add Approx. 2 cups.\nCA. 3 eggs" << "Add Approx. 2 cups.#CA. 3 eggs";
        // The points of "ca.", "env." and "ong." hold before their numbers, while those after
        // "Mehl" and "œufs" split, so three phrases remain.
        QTest::newRow("abbreviations of other languages")
            << "ca. 200 g Mehl. env. 2 œufs. ong. 3 eieren" << "ca. 200 g Mehl# env. 2 œufs# ong. 3 eieren";
        // Some abbreviations never end a sentence, before a number or a word alike.
        QTest::newRow("e.g. before a number") << "Use a small tin, e.g. 2 cups. Bake."
                                              << "Use a small tin, e.g. 2 cups# Bake.";
        QTest::newRow("i.e. before a word") << "Fold gently, i.e. slowly.\nDone" << "Fold gently, i.e. slowly.#Done";
        QTest::newRow("e.g. in capitals") << "A hard cheese, E.G. Parmesan." << "A hard cheese, E.G. Parmesan.";
        QTest::newRow("a title before a number") << "Dr. 3 eggs. Stir." << "Dr. 3 eggs# Stir.";
        QTest::newRow("a title before a name") << "From Dr. Lee and St. Clement. Bake."
                                               << "From Dr. Lee and St. Clement# Bake.";
        QTest::newRow("approx. before a word") << "Bake approx. twenty minutes." << "Bake approx. twenty minutes.";
        // A step's number after a sentence opens the next step, whatever word ends the
        // sentence; the word's point before any other number stays inside the amount.
        QTest::newRow("a fig before a step's number") << "Halve the fig. 2. Bake it."
                                                      << "Halve the fig# 2. Bake it.";
        // The 2 has no point of its own, so it is no step's number and "fig." keeps it; in the row
        // above, "2." followed by a blank moves to the next phrase.
        QTest::newRow("see a figure") << "See fig. 2 for the fold." << "See fig. 2 for the fold.";
        QTest::newRow("no before a step's number") << "Add no. 2. Bake." << "Add no# 2. Bake.";
        QTest::newRow("no more before a step's number") << "Stir no more. 2. Bake." << "Stir no more# 2. Bake.";
        QTest::newRow("max before a step's number") << "Bake at max. 3. Cool." << "Bake at max# 3. Cool.";
        // The end of the text after "3." serves as well as a blank to make it a step's number.
        QTest::newRow("max before a step's number at the end") << "Bake at max. 3." << "Bake at max# 3.";
        QTest::newRow("max before an amount") << "Use max. 2 eggs. Beat." << "Use max. 2 eggs# Beat.";
        // The point after the 2 is followed by a digit, so this is a decimal and not step 2.
        QTest::newRow("max before a decimal") << "Use max. 2.5 cups." << "Use max. 2.5 cups.";
        QTest::newRow("max before a time") << "Stir to max. 2 minutes later add the eggs."
                                           << "Stir to max. 2 minutes later add the eggs.";
        QTest::newRow("max before a time, spoken form")
            << "Stir to max. 2 minutes later add the eggs..\nServe." << "Stir to max. 2 minutes later add the eggs.#Serve.";
        // Unlike "max.", "approx." holds its number even when a point follows; the split comes
        // after the 2 instead.
        QTest::newRow("approx. before a step's number stays") << "Bake approx. 2. Cool."
                                                              << "Bake approx. 2# Cool.";
        QTest::newRow("a can's number") << "Open a No. 10 can." << "Open a No. 10 can.";
        QTest::newRow("abbreviation, then a sentence") << "Bake approx. 20 min. Serve hot."
                                                        << "Bake approx. 20 min# Serve hot.";
        QTest::newRow("sentence before a number") << "Preheat the oven to 350. 2 eggs go in next."
                                                  << "Preheat the oven to 350# 2 eggs go in next.";
        QTest::newRow("word before a number") << "Mix well. 2 cups of stock follow."
                                              << "Mix well# 2 cups of stock follow.";
        // A unit's point splits before a number, where that of "approx." would not.
        QTest::newRow("unit's point before a number") << "Bake 20 min. 10 more if pale."
                                                      << "Bake 20 min# 10 more if pale.";
        QTest::newRow("sentence before a fraction character") << "Stir it in. ½ cup goes on top."
                                                              << "Stir it in# ½ cup goes on top.";
        // The point after a step's number never splits here, so "2." stays with "Add the flour"
        // and only the sentence points before 2 and 3 are dropped.
        QTest::newRow("numbered steps on a line") << "1. Mix well. 2. Add the flour. 3. Bake."
                                                  << "1. Mix well# 2. Add the flour# 3. Bake.";
        QTest::newRow("numbered steps on lines") << "1. Mix well.\n2. Add the flour." << "1. Mix well.#2. Add the flour.";
        QTest::newRow("a word ending in an abbreviation") << "Use the cocoa. 2 spoons." << "Use the cocoa# 2 spoons.";
        QTest::newRow("sentence before a bracket") << "Stir. (Do not boil.)" << "Stir# (Do not boil.)";
        // Each piece of the text ends in a point of its own: a sentence that had one is
        // read with one.
        QTest::newRow("doubled point at a line end") << "Knead 3 times..\nRest." << "Knead 3 times.#Rest.";
        // Of the two points one is dropped at the split and the other stays with the sentence;
        // before a line end, as in the row above, the pair also shrinks to one.
        QTest::newRow("doubled point before a sentence") << "Knead 3 times.. Rest." << "Knead 3 times.# Rest.";
        QTest::newRow("points of a pause") << "Wait....\nServe" << "Wait.#Serve";
        QTest::newRow("decimal before a point") << "Add 1.5.\nDone" << "Add 1.5.#Done";
        QTest::newRow("sentence end without line end")
            << "First. Second. Third" << "First# Second# Third";
        // The heading and the first ingredient come back as two phrases of one step, hence "|"
        // between them; the second ingredient is a step by itself.
        QTest::newRow("heading with first ingredient")
            << "Soup\n\nIngredients:\n2 cups water\n1 onion\n"
            << "Soup#Ingredients:|2 cups water#1 onion";
        QTest::newRow("heading any case") << "ingredients:\nsalt\npepper" << "ingredients:|salt#pepper";
        QTest::newRow("heading last") << "Soup\nIngredients:" << "Soup#Ingredients:";
        // Empty lines do not part the heading from its first ingredient.
        QTest::newRow("heading then empty lines")
            << "Ingredients:\n\n\nsalt" << "Ingredients:|salt";
        // A single character after the last boundary is read too.
        QTest::newRow("single last character") << "Soup\nX" << "Soup#X";
        QTest::newRow("single character text") << "X" << "X";
        QTest::newRow("only line ends") << "\n\n" << "";
        QTest::newRow("empty") << "" << "";
    }
    void steps()
    {
        QFETCH(QString, text);
        QFETCH(QString, steps);

        PhraseReader reader(text);
        QStringList got;
        // Stops after 99 steps, so a reader that never advances fails the isOver() check below
        // instead of hanging the run.
        int guard = 0;
        while (!reader.isOver() && ++guard < 100) {
            const QStringList step = reader.nextStep();
            // Empty steps leave no trace in the result, so a text of line ends alone compares
            // equal to "".
            if (!step.isEmpty())
                got << step.join(QLatin1Char('|'));
        }
        QCOMPARE(got.join(QLatin1Char('#')), steps);
        QVERIFY(reader.isOver());
        QCOMPARE(reader.nextStep(), QStringList());
    }

    // Positions count from 1 and name the next character to read. In this text of 13 characters
    // the full stop is the 4th and the line end the 10th; each is consumed with the phrase before
    // it, giving 5 and 11.
    void positionsFollowTheBoundaries()
    {
        PhraseReader reader(QStringLiteral("Mix. Bake\nEat"));
        QCOMPARE(reader.position(), 1);
        QCOMPARE(reader.getNextPhrase(), QStringLiteral("Mix"));
        QCOMPARE(reader.position(), 5); // on the blank after the full stop
        QCOMPARE(reader.getNextPhrase(), QStringLiteral(" Bake"));
        QCOMPARE(reader.position(), 11);
        QCOMPARE(reader.getNextPhrase(), QStringLiteral("Eat"));
        // One past the 13th character, which is where isOver() becomes true.
        QCOMPARE(reader.position(), 14);
        QVERIFY(reader.isOver());
        QCOMPARE(reader.getNextPhrase(), QString());
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file, and it
// has to come after that class.
CV_APP_TEST_MAIN(tst_phrasereader)
#include "tst_phrasereader.moc"
