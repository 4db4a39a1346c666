#include "TestSupport.h"

#include "model/AppCore.h"
#include "model/RecipeScaling.h"
#include "model/ServingsScale.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/measurementClass.h"
#include "model/recipeClass.h"

#include <QtTest>

// The one scaling rule of amounts and servings that the page, the recipe text and the
// text for speech share.
class tst_recipescaling : public QObject
{
    Q_OBJECT

    static fractionClass scale(qint64 num, qint64 den)
    {
        fractionClass f;
        f.set(num, den);
        return f;
    }

    // An ingredient line's value of its amount.
    static float lineValue(const QString &amount)
    {
        ingredientClass line;
        line.updateQty(amount);
        return line.getDecimalQty();
    }

    TempSupportFolders folders;

private slots:
    // The units the program ships: which word inside an amount is a unit ("5 ml / 1").
    void initTestCase()
    {
        QVERIFY(installShippedDictionaries(folders.preferences()));
        globals::theMeasurements = std::make_shared<measurementClass>();
        QVERIFY(globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        QVERIFY(globals::theMeasurements->contains(QStringLiteral("tsp")) >= 0);
    }
    void cleanupTestCase() { globals::theMeasurements.reset(); }

    void amounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("scaled");
        QTest::newRow("1 to 2 doubled") << "1 to 2" << 2 << 1 << "2 to 4";
        QTest::newRow("TO any case") << "2 TO 3" << 1 << 2 << "1 to 1-1/2";
        // Words before the number stay however they read ("up to", "few to").
        QTest::newRow("words before the number end in to") << "few to 3" << 2 << 1 << "few to 6";
        QTest::newRow("up to") << "up to 2" << 2 << 1 << "up to 4";
        QTest::newRow("pinch") << "a pinch" << 4 << 1 << "a pinch";
        QTest::newRow("empty") << "" << 2 << 1 << "";
        QTest::newRow("eight fifths") << "1/2" << 8 << 5 << "4/5";
        QTest::newRow("half of a half") << "1/2" << 1 << 2 << "1/4";
        QTest::newRow("mixed doubled") << "1-1/2" << 2 << 1 << "3";
        QTest::newRow("decimal") << "1.5" << 2 << 1 << "3";
        // A mixed number typed with a blank is one number, not its fraction alone.
        QTest::newRow("blank mixed doubled") << "1 1/2" << 2 << 1 << "3";
        QTest::newRow("blank mixed eighths") << "1 3/8" << 2 << 1 << "2-3/4";
        QTest::newRow("blank mixed range") << "1 1/2 to 2" << 2 << 1 << "3 to 4";
        QTest::newRow("blank mixed upper end") << "1 to 1 1/2" << 1 << 2 << "1/2 to 3/4";
        // Every number of the quantity is scaled, however the range is joined; the
        // scaled range reads "to" (or "or", as typed).
        QTest::newRow("dash range") << "2-3" << 2 << 1 << "4 to 6";
        QTest::newRow("dash range with blanks") << "2 - 3" << 2 << 1 << "4 to 6";
        QTest::newRow("dash range with blanks, halved") << "2 - 3" << 1 << 2 << "1 to 1-1/2";
        QTest::newRow("dash range with blanks, unscaled") << "2 - 3" << 1 << 1 << "2 - 3";
        QTest::newRow("dash range, words after") << "2 - 3 cloves" << 3 << 1 << "6 to 9 cloves";
        QTest::newRow("en dash range") << "2–3" << 2 << 1 << "4 to 6";
        QTest::newRow("en dash range with blanks") << "2 – 3" << 3 << 2 << "3 to 4-1/2";
        QTest::newRow("or range") << "2 or 3" << 2 << 1 << "4 or 6";
        QTest::newRow("or range, any case") << "1 OR 2" << 1 << 2 << "1/2 or 1";
        QTest::newRow("or with words after") << "2 or more" << 2 << 1 << "4 or more";
        QTest::newRow("fractions joined by a dash") << "1/2-3/4" << 2 << 1 << "1 to 1-1/2";
        QTest::newRow("mixed number, dash, whole number") << "1 1/2 - 2" << 2 << 1 << "3 to 4";
        QTest::newRow("decimals joined by a dash") << "1.5 - 2" << 2 << 1 << "3 to 4";
        // A mixed number however written.
        QTest::newRow("mixed with and") << "1 and 1/2" << 2 << 1 << "3";
        QTest::newRow("mixed with AND") << "1 AND 1/2" << 1 << 2 << "3/4";
        QTest::newRow("mixed with and, fraction character") << "1 and ½" << 2 << 1 << "3";
        QTest::newRow("mixed with a dash and blanks") << "1 - 1/2" << 2 << 1 << "3";
        QTest::newRow("mixed with an en dash") << "1–1/2" << 2 << 1 << "3";
        QTest::newRow("mixed with and, range") << "1 and 1/2 to 2" << 2 << 1 << "3 to 4";
        // Decimals with a point or a comma, written to at most three places, with the
        // mark they were typed with; a comma before exactly three digits groups.
        QTest::newRow("decimal third") << "0.5" << 1 << 3 << "0.167";
        QTest::newRow("decimal two thirds") << "1.5" << 2 << 3 << "1";
        QTest::newRow("decimal comma doubled") << "1,5" << 2 << 1 << "3";
        QTest::newRow("decimal comma thirded") << "1,5" << 1 << 3 << "0,5";
        QTest::newRow("decimal comma, a third of a half") << "0,5" << 1 << 3 << "0,167";
        QTest::newRow("decimal comma range") << "1,25 to 1,5" << 2 << 1 << "2,5 to 3";
        // One mark before three digits with no unit to decide reads two ways (one and a
        // half, or fifteen hundred): shown as written; three zeros make a thousand.
        QTest::newRow("a lone mark nothing decides") << "1,500" << 2 << 1 << "1,500";
        QTest::newRow("a lone mark nothing decides, thirded") << "1,500" << 1 << 3 << "1,500";
        QTest::newRow("a lone mark before three zeros") << "1,000" << 2 << 1 << "2000";
        QTest::newRow("a lone mark before grams") << "1,500 g" << 2 << 1 << "3000 g";
        QTest::newRow("a lone 0 before the comma") << "0,750" << 2 << 1 << "1,5";
        QTest::newRow("comma before four digits") << "1,2500" << 2 << 1 << "2,5";
        QTest::newRow("a decimal too small for three places") << "0.001" << 1 << 4 << "1/4000";
        // Numbers that no rule can place: as written at every scale, never half-scaled.
        QTest::newRow("three numbers") << "1 1 1/2" << 2 << 1 << "1 1 1/2";
        // Every term of a sum and each of two measures scales.
        QTest::newRow("a sum after a unit") << "2 cups plus 2 tablespoons" << 2 << 1 << "4 cups plus 4 tablespoons";
        QTest::newRow("a sum with a mixed number, halved") << "1-1/2 cups plus 3" << 1 << 2 << "3/4 cup plus 1-1/2";
        QTest::newRow("a sum of fractions") << "2/3 + 1/4" << 2 << 1 << "1-1/3 + 1/2";
        QTest::newRow("a sum run into its sign") << "50 +150" << 2 << 1 << "100 +300";
        QTest::newRow("a sum, unscaled") << "2/3 + 1/4" << 1 << 1 << "2/3 + 1/4";
        QTest::newRow("two measures") << "5 ml / 1" << 2 << 1 << "10 ml / 2";
        QTest::newRow("two measures, halved") << "5 ml / 1" << 1 << 2 << "2-1/2 ml / 1/2";
        QTest::newRow("a sum after a unit with and") << "1 cup and 2" << 2 << 1 << "2 cups and 4";
        QTest::newRow("a name is no unit between terms") << "2 eggs + 3" << 2 << 1 << "2 eggs + 3";
        // A unit's word in the amount takes the form of its number, and a second measure in
        // brackets scales with it; other words stay.
        QTest::newRow("a unit's word doubled") << "1 cup (240 ml)" << 2 << 1 << "2 cups (480 ml)";
        QTest::newRow("a unit's word after a size word") << "1 big pinch" << 2 << 1 << "2 big pinches";
        QTest::newRow("a unit's word halved") << "2 cans (to drain)" << 1 << 2 << "1 can (to drain)";
        QTest::newRow("an abbreviation stays") << "1 c (240 ml)" << 2 << 1 << "2 c (480 ml)";
        QTest::newRow("a unit's word unscaled stays as typed") << "1 cups" << 1 << 1 << "1 cups";
        QTest::newRow("a range of three") << "2 to 3 to 4" << 2 << 1 << "2 to 3 to 4";
        QTest::newRow("two numbers and") << "2 and 3" << 2 << 1 << "2 and 3";
        QTest::newRow("a share of a can") << "1/2 of 1 (28 oz)" << 2 << 1 << "1/2 of 1 (28 oz)";
        QTest::newRow("a size joined to its letters") << "2 28oz" << 2 << 1 << "4 28oz";
        // Words before the number stay; only the number is scaled.
        QTest::newRow("about, mixed number doubled") << "about 1-1/2" << 2 << 1 << "about 3";
        QTest::newRow("about, blank mixed number doubled") << "about 1 1/2" << 2 << 1 << "about 3";
        QTest::newRow("approximately, halved") << "approximately 1 1/2" << 1 << 2 << "approximately 3/4";
        QTest::newRow("scant half doubled") << "scant 1/2" << 2 << 1 << "scant 1";
        QTest::newRow("two words before the number") << "a good 2" << 3 << 1 << "a good 6";
        QTest::newRow("about, fraction character") << "about 1½" << 2 << 1 << "about 3";
        QTest::newRow("about, range") << "about 2 to 3" << 2 << 1 << "about 4 to 6";
        QTest::newRow("about, unscaled") << "about 2" << 1 << 1 << "about 2";
        // Words after the number stay as typed, the number is scaled; a "to" that no
        // number follows is one of those words, not a range.
        QTest::newRow("to at the end") << "2 to" << 2 << 1 << "4 to";
        QTest::newRow("to in words after the number") << "2 cans (to drain)" << 3 << 1 << "6 cans (to drain)";
        QTest::newRow("to in words, unscaled") << "2 cans (to drain)" << 1 << 1 << "2 cans (to drain)";
        QTest::newRow("2 to taste doubled") << "2 to taste" << 2 << 1 << "4 to taste";
        QTest::newRow("to taste") << "to taste" << 2 << 1 << "to taste";
        QTest::newRow("to tomatoes") << "2 tomatoes" << 2 << 1 << "4 tomatoes";
        QTest::newRow("words after, halved") << "3 large" << 1 << 2 << "1-1/2 large";
        QTest::newRow("range then words") << "2 to 3 cans (to drain)" << 2 << 1 << "4 to 6 cans (to drain)";
        // A size is words: one can of 28 oz, three times over, is three such cans.
        QTest::newRow("size in brackets") << "1 (28 oz)" << 3 << 1 << "3 (28 oz)";
        QTest::newRow("size, unscaled") << "1 (28 oz)" << 1 << 1 << "1 (28 oz)";
        QTest::newRow("size with a mixed number stays as typed")
            << "1 (14 1/2 oz)" << 2 << 1 << "2 (14 1/2 oz)";
        QTest::newRow("size joined to its count") << "2 8-oz" << 2 << 1 << "4 8-oz";
        // A number joined to a word is a size with no count: nothing to scale.
        QTest::newRow("size alone") << "1-inch piece" << 2 << 1 << "1-inch piece";
        // The ends of a range are its numbers, a mixed number's "-" its own.
        QTest::newRow("mixed range, three quarters") << "1 1/2 to 2" << 3 << 4 << "1-1/8 to 1-1/2";
        QTest::newRow("range halved to a mixed end") << "2 to 3" << 1 << 2 << "1 to 1-1/2";
        QTest::newRow("zero stays as typed") << "0 cans" << 2 << 1 << "0 cans";
        // A comma decimal of three places at a lone 0 is a decimal, and so is what it
        // scales to: past 1 it is written with a point, since "1,125" reads as thousands.
        QTest::newRow("three places after a lone 0, three halves") << "0,750" << 3 << 2 << "1.125";
        QTest::newRow("three places after a lone 0, five halves") << "0,750" << 5 << 2 << "1.875";
        QTest::newRow("three places after a lone 0, seven halves") << "0,750" << 7 << 2 << "2.625";
        QTest::newRow("three places after a lone 0, a third") << "0,750" << 1 << 3 << "0,25";
        // Fractions are scaled exactly, however fine.
        QTest::newRow("a sixteenth, five halves") << "1/16" << 5 << 2 << "5/32";
        QTest::newRow("a thirty-second, halved") << "1/32" << 1 << 2 << "1/64";
        // A count of a size joined by a times sign: the count is scaled, the size kept.
        QTest::newRow("count x size") << "2 x 400 g" << 2 << 1 << "4 x 400 g";
        QTest::newRow("count × size") << "2 × 400 g" << 3 << 1 << "6 × 400 g";
        QTest::newRow("count x size, no blanks") << "2x400 g" << 2 << 1 << "4x400 g";
        QTest::newRow("count X size, halved") << "2 X 400 g" << 1 << 2 << "1 X 400 g";
        // Numbers no cook measures out: as written at every scale.
        QTest::newRow("a negative number") << "-1" << 2 << 1 << "-1";
        QTest::newRow("a negative number, halved") << "-1 cup" << 1 << 2 << "-1 cup";
        QTest::newRow("over nothing") << "1/0" << 2 << 1 << "1/0";
        QTest::newRow("nothing over nothing") << "0/0" << 3 << 1 << "0/0";
        QTest::newRow("a mixed number over nothing") << "1-1/0" << 2 << 1 << "1-1/0";
        QTest::newRow("a decimal under the bar") << "1/0.5" << 2 << 1 << "1/0.5";
        // A number ends where the one scanner ends it: a point may end it, letters and
        // digits after it are no part of a quantity.
        QTest::newRow("a point at the end") << "2." << 2 << 1 << "4";
        QTest::newRow("an exponent") << "1e3" << 1 << 2 << "1e3";
        // The amount is read exactly and only the result is rounded, to three places or
        // to as many as the cook typed.
        QTest::newRow("a sixteenth as a decimal, doubled") << "0.0625" << 2 << 1 << "0.125";
        QTest::newRow("a sixteenth as a decimal, halved") << "0.0625" << 1 << 2 << "0.0313";
        QTest::newRow("a sixteenth as a decimal, unscaled") << "0.0625" << 1 << 1 << "0.0625";
        QTest::newRow("a sixteenth as a decimal, a third") << "0.0625 tsp" << 1 << 3 << "0.0208 tsp";
        QTest::newRow("three places typed stay three") << "0.125" << 1 << 2 << "0.063";
        QTest::newRow("a decimal comma of four places") << "0,0625" << 2 << 1 << "0,125";
        // A fraction with blanks round its bar is a fraction; two numbers with a bar
        // between them are not one unless a cook measures by it.
        QTest::newRow("a bar between blanks") << "1 / 2" << 2 << 1 << "1";
        QTest::newRow("a bar between blanks, words after") << "1 / 2 cup" << 4 << 1 << "2 cups";
        QTest::newRow("a bar with a blank before it") << "3 /4" << 2 << 1 << "1-1/2";
        QTest::newRow("a mixed number with a bar between blanks") << "1 1 / 2" << 2 << 1 << "3";
        // A bar that makes no fraction a cook measures by: two amounts to choose from,
        // each scaled, never half a gram, and written scaled with "or" so that they read
        // back as two ("2 / 3" would be two thirds).
        QTest::newRow("two weights with a bar") << "250 / 500 g" << 2 << 1 << "500 or 1000 g";
        QTest::newRow("two weights with a bar, halved") << "250 / 500 g" << 1 << 2 << "125 or 250 g";
        QTest::newRow("an improper fraction with blanks") << "3 / 2" << 2 << 1 << "6 or 4";
        QTest::newRow("two counts with a bar") << "10 / 12" << 2 << 1 << "20 or 24";
        QTest::newRow("two counts with a bar, halved") << "4 / 6" << 1 << 2 << "2 or 3";
        QTest::newRow("two counts with a bar, unscaled") << "10 / 12" << 1 << 1 << "10 / 12";
        QTest::newRow("two counts with a bar, unspaced") << "10/12" << 2 << 1 << "20 or 24";
        QTest::newRow("two weights with a bar, unspaced") << "250/500 g" << 2 << 1 << "500 or 1000 g";
        QTest::newRow("two weights over hundreds, unspaced") << "200/250 g" << 1 << 2 << "100 or 125 g";
        QTest::newRow("two choices halved into halves") << "2 / 4 cups" << 1 << 2 << "1 or 2 cups";
        QTest::newRow("a mixed number or two, doubled") << "1-1/2 / 2 cups" << 2 << 1 << "3 or 4 cups";
        // Three numbers parted by bars alike read two ways ("1/3 or 4", "1, 3 or 4"): shown
        // as written, as "1/3/4" is.
        QTest::newRow("three numbers between bars alike, tripled") << "1 / 3 / 4" << 3 << 1 << "1 / 3 / 4";
        QTest::newRow("three numbers between bars alike, doubled") << "1 / 2 / 3 cups" << 2 << 1 << "1 / 2 / 3 cups";
        QTest::newRow("three numbers between bars, unspaced") << "1/2/3 cup" << 2 << 1 << "1/2/3 cup";
        // A bar over a number no cook measures by is a size: "9/13" pan.
        QTest::newRow("a pan's size, doubled") << "9/13" << 2 << 1 << "9/13";
        QTest::newRow("sixteenths are measured") << "3/16" << 2 << 1 << "3/8";
        QTest::newRow("a choice over one, halved") << "3 / 2 cups" << 1 << 2 << "1-1/2 or 1 cups";
        // What stays a fraction without blanks.
        QTest::newRow("an eleventh of twelve, unspaced") << "11/12" << 2 << 1 << "1-5/6";
        QTest::newRow("a fraction not in lowest terms of one digit") << "4/8" << 2 << 1 << "1";
        QTest::newRow("a small fraction over a hundred") << "1/128" << 2 << 1 << "1/64";
        // A bar over 0 is no number, spaced or not; nothing is shown as written.
        QTest::newRow("one over nothing, spaced") << "1 / 0" << 2 << 1 << "1 / 0";
        QTest::newRow("nothing over nothing, spaced") << "0 / 0" << 1 << 2 << "0 / 0";
        QTest::newRow("nothing over one") << "0 / 1 cup" << 2 << 1 << "0 / 1 cup";
        // A mixed number joined by "and" in each language whose units are shipped.
        QTest::newRow("e, Portuguese") << "1 e 1/2" << 2 << 1 << "3";
        QTest::newRow("e, nothing and a half") << "0 e 1/2" << 2 << 1 << "1";
        QTest::newRow("i, Polish") << "1 i 1/2" << 1 << 2 << "3/4";
        QTest::newRow("y, Spanish") << "2 y 1/4" << 2 << 1 << "4-1/2";
        QTest::newRow("und, German") << "1 und 1/2" << 2 << 1 << "3";
        QTest::newRow("et, French") << "1 et ½" << 2 << 1 << "3";
        QTest::newRow("en, Dutch") << "1 en 1/2" << 2 << 1 << "3";
        QTest::newRow("og, Danish") << "1 og 1/2" << 2 << 1 << "3";
        QTest::newRow("och, Swedish") << "1 och 1/2" << 2 << 1 << "3";
        // The word without a fraction after it joins nothing: as written.
        QTest::newRow("y between two counts") << "2 y 3" << 2 << 1 << "2 y 3";
        // "1 e mezzo" is one and a half, as "one and a half" is: doubled, three.
        QTest::newRow("e before a half") << "1 e mezzo" << 2 << 1 << "3";
        // A mixed number joined by a no-break or thin space is one number.
        QTest::newRow("mixed with a no-break space") << "1\u00A01/2" << 2 << 1 << "3";
        QTest::newRow("mixed with a thin space, fraction character") << "1\u2009\u00BD cup" << 2 << 1 << "3 cups";
        QTest::newRow("mixed with a narrow no-break space") << "2\u202F3/4" << 2 << 1 << "5-1/2";
        // Thousands: a no-break or thin space groups them as typeset pages write them;
        // "12 345" with a plain blank is kept whole as written, never a range or a product.
        QTest::newRow("thousands with a no-break space") << "1\u00A0200 g" << 2 << 1 << "2400 g";
        QTest::newRow("thousands with a thin space, halved") << "12\u2009345" << 1 << 5 << "2469";
        // A thousand parted by blanks is one number, written back with blanks.
        QTest::newRow("thousands with a plain blank") << "12 345" << 2 << 1 << "24 690";
        // A half is written as a decimal after thousands with blanks: "6 172-1/2" reads as
        // 6 and a loose number.
        QTest::newRow("thousands with a plain blank, words after") << "12 345 grams" << 1 << 2 << "6 172.5 grams";
        QTest::newRow("thousands with a plain blank, a third") << "12 346 grams" << 1 << 3 << "4115-1/3 grams";
        QTest::newRow("a million with plain blanks") << "1 000 000" << 1 << 2 << "500 000";
        QTest::newRow("a thousand after a") << "a 12 345" << 2 << 1 << "a 24 690";
        // A decimal part after the last group.
        QTest::newRow("a thousand and a half, comma") << "1 000,5" << 2 << 1 << "2 001";
        QTest::newRow("a thousand and a half, point") << "1 000.5" << 3 << 1 << "3 001.5";
        QTest::newRow("a thousand and a half, halved") << "12 345,5" << 1 << 2 << "6 172,75";
        // A count and its size by a times sign: the count scales.
        QTest::newRow("a count of a size") << "2 x 400 g" << 2 << 1 << "4 x 400 g";
        QTest::newRow("a count of a size, halved") << "3 x 150" << 1 << 2 << "1-1/2 x 150";
        // A second measure right after the unit's bar.
        QTest::newRow("a second measure after a bar") << "1 cup/240" << 2 << 1 << "2 cups/480";
        QTest::newRow("thousands, unscaled") << "2 500" << 1 << 1 << "2 500";
        QTest::newRow("a count of packages") << "4 x 125" << 2 << 1 << "8 x 125";
        QTest::newRow("two digits are no thousand") << "2 40" << 2 << 1 << "2 40";
        QTest::newRow("no-break space before a unit's number") << "2\u00A0400g" << 2 << 1 << "4\u00A0400g";
    }
    void amounts()
    {
        QFETCH(QString, amount);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, scaled);
        QCOMPARE(RecipeScaling::scaleAmount(amount, scale(num, den)), scaled);
    }

    // How an amount is taken apart: the words before its number, the number (and a
    // range's far end) as typed, and the words after it.
    // The numbers' plain forms are what the fraction, the unit's form and speech read;
    // "loose" marks an amount with a number that cannot be placed.
    void parts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("parts");   // before, low, high, after
        QTest::addColumn<QStringList>("numbers"); // low, high plainly; the join; "loose"
        QTest::newRow("number") << "2" << QStringList{"", "2", "", ""} << QStringList{"2", "", "", ""};
        QTest::newRow("mixed, blank") << "1 1/2" << QStringList{"", "1 1/2", "", ""}
                                      << QStringList{"1-1/2", "", "", ""};
        QTest::newRow("mixed, dash") << "1-1/2" << QStringList{"", "1-1/2", "", ""}
                                     << QStringList{"1-1/2", "", "", ""};
        QTest::newRow("mixed, and") << "1 and 1/2 cups" << QStringList{"", "1 and 1/2", "", " cups"}
                                    << QStringList{"1-1/2", "", "", ""};
        QTest::newRow("mixed, character") << "1½ cups" << QStringList{"", "1½", "", " cups"}
                                          << QStringList{"1-1/2", "", "", ""};
        QTest::newRow("mixed, blank and character") << "1 ½" << QStringList{"", "1 ½", "", ""}
                                                    << QStringList{"1-1/2", "", "", ""};
        QTest::newRow("mixed, en dash") << "1 – 1/2" << QStringList{"", "1 – 1/2", "", ""}
                                        << QStringList{"1-1/2", "", "", ""};
        QTest::newRow("mixed, em dash") << "2—3/4 cups" << QStringList{"", "2—3/4", "", " cups"}
                                        << QStringList{"2-3/4", "", "", ""};
        QTest::newRow("fraction") << "3/4" << QStringList{"", "3/4", "", ""} << QStringList{"3/4", "", "", ""};
        QTest::newRow("decimal") << "1.5" << QStringList{"", "1.5", "", ""} << QStringList{"1.5", "", "", ""};
        QTest::newRow("decimal comma") << "1,5" << QStringList{"", "1,5", "", ""} << QStringList{"1.5", "", "", ""};
        QTest::newRow("thousands") << "1,500 g" << QStringList{"", "1,500", "", " g"}
                                   << QStringList{"1500", "", "", ""};
        QTest::newRow("a comma and a blank is no decimal") << "2, 3" << QStringList{"", "2", "", ", 3"}
                                                           << QStringList{"2", "", "", "loose"};
        QTest::newRow("range") << "about 1 1/2 TO 2 cans" << QStringList{"about ", "1 1/2", "2", " cans"}
                               << QStringList{"1-1/2", "2", " to ", ""};
        QTest::newRow("range with a dash and blanks") << "2 - 3 cloves" << QStringList{"", "2", "3", " cloves"}
                                                      << QStringList{"2", "3", " to ", ""};
        QTest::newRow("range with an en dash") << "2–3" << QStringList{"", "2", "3", ""}
                                               << QStringList{"2", "3", " to ", ""};
        QTest::newRow("range with or") << "1 or 2" << QStringList{"", "1", "2", ""}
                                       << QStringList{"1", "2", " or ", ""};
        QTest::newRow("mixed ends with dashes") << "1-1/2 - 2-1/4" << QStringList{"", "1-1/2", "2-1/4", ""}
                                                << QStringList{"1-1/2", "2-1/4", " to ", ""};
        QTest::newRow("to with no number after it") << "2 to taste" << QStringList{"", "2", "", " to taste"}
                                                    << QStringList{"2", "", "", ""};
        QTest::newRow("or with no number after it") << "2 oranges" << QStringList{"", "2", "", " oranges"}
                                                    << QStringList{"2", "", "", ""};
        QTest::newRow("size") << "1 (28 oz)" << QStringList{"", "1", "", " (28 oz)"}
                              << QStringList{"1", "", "", ""};
        QTest::newRow("size joined by a dash") << "2 8-oz" << QStringList{"", "2", "", " 8-oz"}
                                               << QStringList{"2", "", "", ""};
        QTest::newRow("a second number") << "1 1 1/2" << QStringList{"", "1", "", " 1 1/2"}
                                         << QStringList{"1", "", "", "loose"};
        QTest::newRow("a range's far size") << "2 to 3-inch" << QStringList{"", "", "", ""}
                                            << QStringList{"", "", "", ""};
        QTest::newRow("words alone") << "a pinch" << QStringList{"", "", "", ""} << QStringList{"", "", "", ""};
        QTest::newRow("size alone") << "9-inch" << QStringList{"", "", "", ""} << QStringList{"", "", "", ""};
        QTest::newRow("count x size") << "2 x 400 g" << QStringList{"", "2", "", " x 400 g"}
                                      << QStringList{"2", "", "", ""};
        QTest::newRow("a sign") << "-1 cup" << QStringList{"", "-1", "", " cup"} << QStringList{"-1", "", "", "loose"};
        QTest::newRow("over nothing") << "1/0 cup" << QStringList{"", "1/0", "", " cup"}
                                      << QStringList{"1/0", "", "", "loose"};
        QTest::newRow("a range over nothing") << "1 to 2/0" << QStringList{"", "1", "2/0", ""}
                                              << QStringList{"1", "2/0", " to ", "loose"};
        QTest::newRow("an exponent") << "1e3" << QStringList{"", "1", "", "e3"} << QStringList{"1", "", "", "loose"};
        QTest::newRow("a point at the end") << "2. cups" << QStringList{"", "2.", "", " cups"}
                                            << QStringList{"2.", "", "", ""};
        QTest::newRow("a bar between blanks") << "1 / 2 cup" << QStringList{"", "1 / 2", "", " cup"}
                                              << QStringList{"1/2", "", "", ""};
        QTest::newRow("mixed, no-break space") << "1\u00A01/2 cup" << QStringList{"", "1\u00A01/2", "", " cup"}
                                               << QStringList{"1-1/2", "", "", ""};
        QTest::newRow("mixed, thin space, character") << "1\u2009\u00BD" << QStringList{"", "1\u2009\u00BD", "", ""}
                                                      << QStringList{"1-1/2", "", "", ""};
        QTest::newRow("thousands, no-break space") << "1\u00A0200 g" << QStringList{"", "1\u00A0200", "", " g"}
                                                   << QStringList{"1200", "", "", ""};
        QTest::newRow("thousands, plain blank") << "12 345 grams" << QStringList{"", "12 345", "", " grams"}
                                                << QStringList{"12345", "", "", ""};
        QTest::newRow("choices by a bar") << "10 / 12" << QStringList{"", "10", "12", ""}
                                          << QStringList{"10", "12", " / ", ""};
        QTest::newRow("a decimal of four places") << "0.0625" << QStringList{"", "0.0625", "", ""}
                                                  << QStringList{"0.0625", "", "", ""};
        QTest::newRow("empty") << "" << QStringList{"", "", "", ""} << QStringList{"", "", "", ""};
    }
    void parts()
    {
        QFETCH(QString, amount);
        QFETCH(QStringList, parts);
        QFETCH(QStringList, numbers);
        const RecipeScaling::AmountParts p = RecipeScaling::amountParts(amount);
        QCOMPARE((QStringList{p.before, p.low, p.high, p.after}), parts);
        QCOMPARE((QStringList{p.lowNumber, p.highNumber, p.join, p.placed ? QString() : QStringLiteral("loose")}),
                 numbers);
    }

    // A lone mark before three digits is read by the unit after it, at the parts' door as
    // in the grammar: grams, millilitres and milligrams count thousands, kilograms and the
    // rest decimals; with no unit three zeros make a thousand and a comma reads two ways,
    // shown as written. The number is the grammar's: one that runs on into letters and
    // digits is none. The forms that always read one way pass untouched.
    void loneMarks_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("number"); // as the fraction reads it; "loose" when shown as written
        QTest::addColumn<QString>("doubled");
        QTest::newRow("a comma before kg: a decimal") << "1,250 kg" << "1.250" << "2,5 kg";
        QTest::newRow("a point before g: thousands") << "1.000 g" << "1000" << "2000 g";
        QTest::newRow("a point before g, no zeros: thousands") << "1.250 g" << "1250" << "2500 g";
        QTest::newRow("a point before kg: a decimal") << "1.250 kg" << "1.250" << "2.5 kg";
        QTest::newRow("a comma before ml: thousands") << "1,500 ml" << "1500" << "3000 ml";
        QTest::newRow("a comma alone: two ways") << "1,250" << "loose" << "1,250";
        QTest::newRow("three zeros alone: thousands") << "1,000" << "1000" << "2000";
        QTest::newRow("a run-on exponent") << "1.5e2" << "loose" << "1.5e2";
        // Untouched.
        QTest::newRow("a lone 0 is a decimal") << "0,750 kg" << "0.750" << "1,5 kg";
        QTest::newRow("blank thousands") << "1 000 g" << "1000" << "2 000 g";
        QTest::newRow("a decimal comma") << "1,5 kg" << "1.5" << "3 kg";
        QTest::newRow("a decimal point") << "1.5" << "1.5" << "3";
        QTest::newRow("four digits after the comma") << "1,2500" << "1.2500" << "2,5";
        QTest::newRow("a size run into its unit") << "400g" << "400" << "800g";
    }
    void loneMarks()
    {
        QFETCH(QString, amount);
        QFETCH(QString, number);
        QFETCH(QString, doubled);
        const RecipeScaling::AmountParts p = RecipeScaling::amountParts(amount);
        QCOMPARE(p.placed ? p.lowNumber : QStringLiteral("loose"), number);
        QCOMPARE(RecipeScaling::scaleAmount(amount, scale(2, 1)), doubled);
    }

    // The readers of one value (the fraction, AppCore::fractionToDecimal, an ingredient
    // line's value) read each number of an amount as typed as the rule above reads it,
    // and a plain quantity whole as the value it scales by: whether a recipe used as an
    // ingredient shows its amount, a plural and an imported product follow the number
    // the page scales.
    void readersAgree_data() { parts_data(); }
    void readersAgree()
    {
        QFETCH(QString, amount);
        const RecipeScaling::AmountParts p = RecipeScaling::amountParts(amount);
        const QList<QPair<QString, QString>> numbers{{p.low, p.lowNumber}, {p.high, p.highNumber}};
        for (const auto &[typed, plain] : numbers) {
            if (typed.isEmpty())
                continue;
            fractionClass asTyped, asRead;
            asTyped.setString(typed);
            asRead.setString(plain);
            QCOMPARE(asTyped.getDecimal(), asRead.getDecimal());
            QCOMPARE(AppCore::fractionToDecimal(typed), AppCore::fractionToDecimal(plain));
            QCOMPARE(lineValue(typed), lineValue(plain));
        }
        if (!RecipeScaling::isPlainQuantity(amount))
            return;
        const double value = RecipeScaling::scaledValue(amount, scale(1, 1)).getDecimal();
        fractionClass whole;
        whole.setString(amount);
        QCOMPARE(whole.getDecimal(), value);
        QCOMPARE(AppCore::fractionToDecimal(amount), value);
        QCOMPARE(lineValue(amount), float(value));
        QCOMPARE(recipeClass::recipeAmountShown(amount), value != 0.0 && value != 1.0);
    }

    // Only a number and nothing else adds up with other amounts.
    void plainQuantities_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("plain");
        for (const char *a : {"2", "1 1/2", "1-1/2", "½", "1.5", " 3 ", "1 and 1/2", "1,5", "1,000", "2.", "0,750",
                              "1 / 2", "1\u00A01/2", "1\u00A0200", "0.0625",
                              "12 345", "1 000 000", "1 000,5", "1 e 1/2", "11/12"})
            QTest::newRow(a) << QString::fromUtf8(a) << true;
        for (const char *a : {"", "a few", "about 2", "2 to 3", "2 to", "2 cans (to drain)", "1 (28 oz)", "2 large",
                              "1-inch piece", "to taste", "2-3", "2 - 3", "2–3", "2 or 3", "1 1 1/2", "2 and 3",
                              "-1", "1/0", "0/0", "1e3", "2 x 400 g", "250 / 500",
                              "10 / 12", "2/3 + 1/4", "5 ml / 1", "10/12", "250/500", "1 / 0", "0 / 0", "0 / 1",
                              "0",
                              // a lone mark nothing decides: a thousand and a half, or one and a half
                              "1,500"})
            QTest::newRow(a) << QString::fromUtf8(a) << false;
    }
    void plainQuantities()
    {
        QFETCH(QString, amount);
        QFETCH(bool, plain);
        QCOMPARE(RecipeScaling::isPlainQuantity(amount), plain);
    }

    // A count and the size of its packages, told from a thousand by the words of the
    // unit and the name: what the editor, the import and every output hand the rule.
    void countedSize_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("read");
        QTest::newRow("pieces, the word last") << "3 150" << "g chicken breasts" << "3 x 150";
        QTest::newRow("balls, the word last") << "4 125" << "g mozzarella balls" << "4 x 125";
        QTest::newRow("fillets") << "4 200" << "g salmon fillets" << "4 x 200";
        QTest::newRow("cans as the unit, the size's unit typed") << "2 400 g" << "cans chickpeas" << "2 x 400 g";
        QTest::newRow("cans as the unit, the size's unit run in") << "2 400g" << "can chickpeas" << "2 x 400g";
        QTest::newRow("tins as the unit") << "2 400 g" << "tins tomatoes" << "2 x 400 g";
        QTest::newRow("balls as the unit") << "4 125 g" << "balls mozzarella" << "4 x 125 g";
        QTest::newRow("the package first in the name") << "2 400" << "g cans tomatoes" << "2 x 400";
        // A thousand a count was once wrongly taken from reads as the thousand.
        QTest::newRow("a size of 000 as stored") << "1 x 000" << "gram bag cornmeal" << "1 000";
        QTest::newRow("a size of 000 in tubs") << "2 x 000" << "gram tubs yogurt" << "2 000";
        // What must pass untouched.
        QTest::newRow("a thousand of flour") << "2 400" << "g flour" << "2 400";
        QTest::newRow("a thousand in a bag") << "1 000" << "g bag cornmeal" << "1 000";
        QTest::newRow("a thousand of a size's unit in a bag") << "1 000 g" << "bag cornmeal" << "1 000 g";
        QTest::newRow("a thousand of tubs") << "2 000" << "g tubs yogurt" << "2 000";
        QTest::newRow("a million") << "1 000 000" << "g cans" << "1 000 000";
        QTest::newRow("a thousand and a half") << "1 000,5" << "g butter blocks" << "1 000,5";
        QTest::newRow("a count of 0") << "0 400" << "g cans" << "0 400";
        // Nobody counts one package before its size, nor two digits of them before three:
        // these are thousands, whatever the name.
        QTest::newRow("a thousand of chicken breasts") << "1 200" << "g chicken breasts" << "1 200";
        // A singular piece word after a count of one makes it a count (number agreement).
        QTest::newRow("one salmon fillet of a size") << "1 500" << "g salmon fillet" << "1 x 500";
        QTest::newRow("one steak of a size") << "1 250" << "g beef steak" << "1 x 250";
        QTest::newRow("a thousand of salmon fillets") << "1 500" << "g salmon fillets" << "1 500";
        QTest::newRow("a thousand with its unit") << "1 200 g" << "cans tomatoes" << "1 200 g";
        QTest::newRow("twelve thousand of breasts") << "12 500" << "g chicken breasts" << "12 500";
        QTest::newRow("a count of three digits") << "120 400" << "g cans" << "120 400";
        // The preparation is no part of the name: typed, it stands in its own field.
        QTest::newRow("pieces in the preparation") << "3 150" << "g chicken, in pieces" << "3 150";
        QTest::newRow("pieces in brackets") << "3 150" << "g chicken (in pieces)" << "3 150";
        QTest::newRow("a count and a size already") << "2 x 400" << "g cans" << "2 x 400";
        QTest::newRow("a plain count") << "2" << "cans tomatoes" << "2";
        QTest::newRow("a size of 050") << "2 x 050" << "g" << "2 050";
        QTest::newRow("a size of a half") << "2 x 0.5" << "l bottles" << "2 x 0.5";
        // A size with decimals after a count counts things of that size, whatever the
        // name: no thousand is written with one or two decimals after three digits or
        // fewer. Three digits before the mark are a thousand's group.
        QTest::newRow("one of a decimal size, no package") << "1 1,5" << "kilograms chicken" << "1 x 1,5";
        QTest::newRow("bottles of a decimal size") << "2 1,5" << "liters bottles water" << "2 x 1,5";
        QTest::newRow("a decimal point, a plural name") << "2 1.5" << "kilograms chickens" << "2 x 1.5";
        QTest::newRow("a decimal thousand") << "6 172,5" << "grams flour" << "6 172,5";
        QTest::newRow("a decimal size of cups is none") << "2 1,5" << "cups flour" << "2 1,5";
    }
    void countedSize()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QFETCH(QString, read);
        QCOMPARE(RecipeScaling::countedSizeAmount(amount, words), read);
    }

    // Where the times sign of a count and its size ends, after the quantity the text
    // begins with; -1 where an x is a word's first letter or no sign follows.
    void timesSign_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("end");
        QTest::newRow("blanks round it") << "2 x 400 g" << 3;
        QTest::newRow("capital") << "2 X 400 g" << 3;
        QTest::newRow("multiplication sign") << "2 \u00D7 400 g" << 3;
        QTest::newRow("joined to both") << "2x400 g" << 2;
        QTest::newRow("after a mixed number") << "1 1/2 x 400 g" << 7;
        QTest::newRow("after a range") << "2-3 x 400 g" << 5;
        QTest::newRow("the size still to come") << "2 x" << 3;
        QTest::newRow("a word") << "2 xl" << -1;
        QTest::newRow("a word with a dash") << "2 x-large" << -1;
        QTest::newRow("a unit") << "2 cups x" << -1;
        QTest::newRow("no sign") << "2 cans" << -1;
    }
    void timesSign()
    {
        QFETCH(QString, text);
        QFETCH(int, end);
        QCOMPARE(RecipeScaling::timesSignEnd(text, RecipeScaling::leadingQuantityEnd(text)), qsizetype(end));
    }

    // The amount a line begins with, taken whole: what the rule leaves as written beside
    // its number belongs to it, words with other marks before the number do not.
    void leadingAmount_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("sizeUnitMayFollow");
        QTest::addColumn<QString>("stored"); // what the line stores; empty: the amount as found
        QTest::newRow("a number") << "2 cups flour" << "2" << false << QString();
        QTest::newRow("words before") << "about 2 cups beans" << "about 2" << false << QString();
        QTest::newRow("an abbreviation before") << "approx. 1 1/2 cups" << "approx. 1 1/2" << false << QString();
        QTest::newRow("a range of three") << "2-3-4 cloves garlic" << "2-3-4" << false << QString();
        QTest::newRow("a range of three with to") << "2 to 3 to 4 cloves" << "2 to 3 to 4" << false << QString();
        QTest::newRow("a bar between blanks") << "1 / 2 cup butter" << "1 / 2" << false << QString();
        QTest::newRow("a times sign run into the count") << "2x eggs" << "2x" << false << QString();
        QTest::newRow("a count and a size") << "1 x 400 g can coconut milk" << "1 x 400" << true << QString();
        QTest::newRow("a count and a size, no blanks") << "2x400g tins" << "2x400" << true << QString();
        QTest::newRow("a size joined by a dash") << "2 8-oz packages" << "2 8-oz" << false << QString();
        QTest::newRow("a size first") << "1-inch piece ginger" << "1-inch" << false << QString();
        QTest::newRow("to with a word after it") << "2 to taste" << "2" << false << QString();
        QTest::newRow("a sum after the unit of its first term") << "2 cups plus 2 tablespoons" << "2 cups plus 2" << false << QString();
        QTest::newRow("a name with a comma") << "Eggs, 2 large" << "" << false << QString();
        QTest::newRow("words alone") << "fresh parsley" << "" << false << QString();
        // A thousand written with a blank is the amount's whole, however it is read.
        QTest::newRow("a thousand with a blank") << "12 345 g sugar" << "12 345" << false << QString();
        QTest::newRow("a million with blanks") << "1 234 567 mg salt" << "1 234 567" << false << QString();
        QTest::newRow("a thousand with a no-break space") << "1\u00A0200 g flour" << "1\u00A0200" << false << QString();
        QTest::newRow("a count of packages, the size run into its unit") << "2 400g tins" << "2 400" << true << "2 x 400";
        QTest::newRow("two digits are no group") << "2 40 g" << "2" << false << QString();
        QTest::newRow("a mixed number") << "1 1/2 cups" << "1 1/2" << false << QString();
        // One text, one reading: what a cook writes on a page and types alike.
        QTest::newRow("a million with plain blanks") << "1 000 000 g flour" << "1 000 000" << false << QString();
        QTest::newRow("a thousand after a") << "a 12 345 g block" << "a 12 345" << false << QString();
        QTest::newRow("a count of balls") << "4 125 g balls mozzarella" << "4 125" << true << "4 x 125";
        QTest::newRow("a count of bars") << "2 100 g bars chocolate" << "2 100" << true << "2 x 100";
        QTest::newRow("a count of cartons") << "2 250 ml cartons cream" << "2 250" << true << "2 x 250";
        QTest::newRow("a count of cans") << "2 400 g cans tomatoes" << "2 400" << true << "2 x 400";
        QTest::newRow("a count of cans, the size run in") << "2 400g cans tomatoes" << "2 400" << true << "2 x 400";
        QTest::newRow("a thousand, no package after") << "2 400 g flour" << "2 400" << false << QString();
        QTest::newRow("a thousand run into its unit") << "1 200g flour" << "1 200" << false << QString();
        QTest::newRow("a count of packages of a smaller size")
            << "2 8 ounce packages cream cheese" << "2 8" << true << "2 x 8";
        QTest::newRow("two numbers, no package after") << "2 8 ounce cream cheese" << "2" << false << QString();
        // A piece or package word anywhere in the name settles a count of that size.
        QTest::newRow("a count of pieces, the word last") << "3 150 g chicken breasts" << "3 150" << true << "3 x 150";
        QTest::newRow("a count of fillets") << "4 200 g salmon fillets" << "4 200" << true << "4 x 200";
        QTest::newRow("a thousand is no size") << "1 000 g bag cornmeal" << "1 000" << false << QString();
        QTest::newRow("a thousand of tubs is no size") << "2 000 g tubs yogurt" << "2 000" << false << QString();
        QTest::newRow("alternatives by a spaced bar") << "250 / 500 g butter" << "250 / 500" << false << QString();
        QTest::newRow("alternatives over one") << "3 / 2 cup milk" << "3 / 2" << false << QString();
        QTest::newRow("alternative counts") << "10 / 12 cherry tomatoes" << "10 / 12" << false << QString();
        QTest::newRow("two measures") << "5 ml / 1 tsp vanilla" << "5 ml / 1" << false << QString();
        QTest::newRow("a sum with plus") << "1-1/2 cups plus 3 tablespoons sugar" << "1-1/2 cups plus 3" << false
                                         << QString();
        QTest::newRow("a sum of fractions") << "2/3 + 1/4 cup oil" << "2/3 + 1/4" << false << QString();
        QTest::newRow("a sum run into its sign") << "50 +150 grams flour" << "50 +150" << false << QString();
        // What must pass as it does: words that are no unit between numbers, brackets.
        QTest::newRow("a name between numbers") << "2 eggs + 3 yolks" << "2" << false << QString();
        QTest::newRow("cans to drain") << "2 cans (to drain) beans" << "2" << false << QString();
        QTest::newRow("a pinch") << "a pinch salt" << "" << false << QString();
        QTest::newRow("a number run on into an exponent") << "1.5e2 g salt" << "1.5e2" << false << QString();
        QTest::newRow("a count run into its letters") << "7up soda" << "7" << false << QString();
        // A number word after a dash or an "and" is a word of the name or the unit.
        QTest::newRow("a size in words after a count")
            << "4 three-and-a-half- to four-and-a-half-pound chickens" << "4" << false << QString();
        QTest::newRow("a unit with a half in it") << "1 half-pint jar salmon" << "1" << false << QString();
        QTest::newRow("a size in words before a package") << "1 one-pound jar apricot jam" << "1" << false << QString();
        QTest::newRow("a second measure with words after its and")
            << "approx 1 litre/1 and three quarter pints stock" << "approx 1 litre/1" << false << QString();
    }
    void leadingAmount()
    {
        QFETCH(QString, line);
        QFETCH(QString, amount);
        QFETCH(bool, sizeUnitMayFollow);
        QFETCH(QString, stored);
        const RecipeScaling::LeadingAmount got = RecipeScaling::leadingAmount(line);
        QCOMPARE(line.left(got.end), amount);
        QCOMPARE(got.sizeUnitMayFollow, sizeUnitMayFollow);
        QCOMPARE(got.text, stored.isEmpty() ? amount.trimmed() : stored);
    }

    // The numbers the rule computed, which speech and the unit's form take instead of
    // reading the written amount again: "1,125" written is 1.125, never 1125.
    void computedNumbers_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        // "1,125" would read back as eleven hundred and twenty-five: written with a point.
        QTest::newRow("comma decimal, three halves") << "0,750" << 3 << 2 << "1.125" << "1.125";
        QTest::newRow("comma decimal, seven halves") << "0,750 kg" << 7 << 2 << "2.625 kg" << "2.625 kg";
        QTest::newRow("comma decimal, doubled") << "0,750" << 2 << 1 << "1,5" << "1.5";
        QTest::newRow("comma decimal, unscaled") << "0,750" << 1 << 1 << "0,750" << "0.75";
        // One mark before three digits, no unit: it reads two ways and is read as written.
        QTest::newRow("a lone mark, unscaled") << "1,500" << 1 << 1 << "1,500" << "1,500";
        QTest::newRow("a lone mark before three zeros, unscaled") << "1,000" << 1 << 1 << "1,000" << "1000";
        QTest::newRow("a point at the end") << "2." << 1 << 1 << "2." << "2";
        QTest::newRow("mixed, unscaled") << "1 1/2" << 1 << 1 << "1 1/2" << "1-1/2";
        QTest::newRow("range, doubled") << "about 2 - 3 cloves" << 2 << 1 << "about 4 to 6 cloves"
                                        << "about 4 to 6 cloves";
        QTest::newRow("zero") << "0 cans" << 2 << 1 << "0 cans" << "0 cans";
        // A range from 0 stays as typed, its far end too, and is read as shown.
        QTest::newRow("range from zero, doubled") << "0 to 1" << 2 << 1 << "0 to 1" << "0 to 1";
        QTest::newRow("range from zero with a dash, doubled") << "0-2" << 2 << 1 << "0-2" << "0 to 2";
        QTest::newRow("range from zero, halved") << "0 to 1/2 cup" << 1 << 2 << "0 to 1/2 cup" << "0 to 1/2 cup";
        QTest::newRow("words alone") << "a pinch" << 2 << 1 << "a pinch" << "a pinch";
        QTest::newRow("not placed") << "-1" << 2 << 1 << "-1" << "-1";
        // Speech says what the page shows: unscaled, the number as typed, never 0.063.
        QTest::newRow("four places, unscaled") << "0.0625" << 1 << 1 << "0.0625" << "0.0625";
        QTest::newRow("four places, doubled") << "0.0625" << 2 << 1 << "0.125" << "0.125";
        QTest::newRow("four places, halved") << "0.0625" << 1 << 2 << "0.0313" << "0.0313";
        QTest::newRow("thousands with a no-break space, unscaled") << "1\u00A0200" << 1 << 1 << "1\u00A0200"
                                                                  << "1200";
    }
    void computedNumbers()
    {
        QFETCH(QString, amount);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, written);
        QFETCH(QString, read);
        const RecipeScaling::ScaledAmount s = RecipeScaling::scaled(amount, scale(num, den));
        QCOMPARE(s.written, written);
        QCOMPARE(s.read(), read);
        QCOMPARE(RecipeScaling::scaleAmount(amount, scale(num, den)), written);
    }

    // What the outputs write at a scale, with the unit and the name after the amount,
    // reads back through the reader as the quantity computed: where the way the cook
    // wrote it would read as another quantity, it is written another way; where it
    // reads right, it keeps the cook's way.
    void writtenReadsBack_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words"); // the unit (plural) and the name
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("notScaled");
        // Mended: what would read back as another quantity, or would look like a count
        // and the size of its packages to anyone who reads it.
        // A comma before three decimals is the decimal before kilograms and cups, as every
        // door reads it there: the cook's comma stays. Before grams it reads as thousands
        // and a fourth place makes it the decimal; before no unit it reads two ways and a
        // point stands.
        QTest::newRow("a comma before three decimals") << "0,750" << "kilograms beef" << 3 << 2 << "1,125" << false;
        QTest::newRow("a comma before three decimals, seven halves")
            << "0,750" << "kilograms beef" << 7 << 2 << "2,625" << false;
        QTest::newRow("a comma before three decimals of cups") << "0,375" << "cups milk" << 5 << 1 << "1,875" << false;
        QTest::newRow("a comma before three decimals, no unit") << "0,750" << "eggs" << 3 << 2 << "1.125" << false;
        // A point before three digits of grams reads as thousands: one place more.
        QTest::newRow("three decimals before grams") << "0.75" << "grams salt" << 3 << 2 << "1.1250" << false;
        QTest::newRow("three decimals before millilitres")
            << "1.25" << "milliliters vanilla extract" << 3 << 2 << "1.8750" << false;
        QTest::newRow("a third before grams") << "3.5" << "grams flour" << 1 << 3 << "1.1667" << false;
        QTest::newRow("a comma before three decimals of grams") << "0,750" << "grams salt" << 3 << 2 << "1,1250" << false;
        QTest::newRow("three decimals before kilograms, untouched") << "0.75" << "kilograms beef" << 3 << 2 << "1.125" << false;
        QTest::newRow("a thousand before a bag") << "1 000 g" << "bags cornmeal" << 3 << 2 << "1500 g" << false;
        QTest::newRow("a thousand before the bag in the name")
            << "1 000" << "grams bag cornmeal" << 3 << 2 << "1500" << false;
        QTest::newRow("thousands halved to a half") << "12 345" << "grams flour" << 1 << 2 << "6 172.5" << false;
        QTest::newRow("thousands in a third") << "12 345" << "grams flour" << 1 << 3 << "4 115" << false;
        QTest::newRow("thousands before a can, a third")
            << "2 000" << "grams cans tomatoes" << 1 << 3 << "666-2/3" << false;
        QTest::newRow("thousands before a bag, doubled") << "1 000 g" << "bags cornmeal" << 2 << 1 << "2000 g" << false;
        QTest::newRow("thousands before a bag, seven halves") << "1 000 g" << "bags cornmeal" << 7 << 2 << "3500 g" << false;
        // Kept: the cook's way of writing where it reads right.
        QTest::newRow("thousands doubled") << "2 500" << "grams flour" << 2 << 1 << "5 000" << false;
        QTest::newRow("millions doubled") << "1 000 000" << "grams rice" << 2 << 1 << "2 000 000" << false;
        QTest::newRow("a comma before one decimal") << "1,5" << "cups sugar" << 3 << 1 << "4,5" << false;
        QTest::newRow("a comma before two decimals") << "0,25" << "kilograms beef" << 3 << 1 << "0,75" << false;
        QTest::newRow("a comma after a lone nought") << "0,375" << "kilograms beef" << 1 << 1 << "0,375" << false;
        QTest::newRow("a comma halved below one") << "0,750" << "kilograms beef" << 1 << 2 << "0,375" << false;
        QTest::newRow("a count of cans halved") << "2 x 400 g" << "cans tomatoes" << 1 << 2 << "1 x 400 g" << false;
        QTest::newRow("one of a decimal size halved") << "1 x 1,5" << "kilograms chicken" << 1 << 2
                                                      << "1/2 x 1,5" << false;
        QTest::newRow("one of a decimal size, seven halves") << "1 x 1,5" << "kilograms chicken" << 7 << 2
                                                             << "3-1/2 x 1,5" << false;
        QTest::newRow("bottles of a decimal size, three halves") << "2 x 1,5 l" << "bottles water" << 3 << 2
                                                                 << "3 x 1,5 l" << false;
        QTest::newRow("a count of a size by a dash") << "2 8-ounce" << "packages cream cheese" << 1 << 2
                                                     << "1 8-ounce" << false;
        QTest::newRow("a mixed number") << "1-1/2" << "cups flour" << 7 << 2 << "5-1/4" << false;
        QTest::newRow("choices") << "250 / 500" << "grams honey" << 1 << 2 << "125 or 250" << false;
        // A count before a name that begins with a size: digits where they stay apart from
        // it, a third of one of a size as much as half of two.
        QTest::newRow("a count before a size by a dash in the name")
            << "2" << " 8-ounce packages cream cheese" << 1 << 2 << "1" << false;
        QTest::newRow("a third of one before a size in the name")
            << "1" << " 1/2-inch piece fresh ginger" << 1 << 3 << "1/3" << false;
        QTest::newRow("a count before a unit and a size") << "2" << "cups 1/2-inch bread cubes" << 3 << 2 << "3"
                                                          << false;
        // A thousand parted by a blank before a capitalised name: a count of a numbered
        // name or a thousand of the things, which the words do not decide, is shown as
        // written; where they decide, it is scaled and written to read back so.
        QTest::newRow("a count of a numbered name or a thousand") << "4 300" << " Club crackers" << 2 << 1 << "4 300"
                                                                  << true;
        QTest::newRow("a thousand of the things after one") << "1 300" << " Club crackers" << 3 << 1 << "3900"
                                                            << false;
        QTest::newRow("a thousand before a name of one word") << "12 345" << " Serves" << 2 << 1 << "24 690" << false;
        QTest::newRow("a thousand grams of a name") << "4 300" << "grams flour" << 2 << 1 << "8 600" << false;
        // A thousand before pieces is written whole, the decimal comma kept.
        QTest::newRow("a thousand with a decimal comma before a bag")
            << "1 000,5" << "grams bag flour" << 2 << 1 << "2001" << false;
        QTest::newRow("a thousand with a decimal comma before a bag, three halves")
            << "1 000,5" << "grams bag flour" << 3 << 2 << "1500,75" << false;
        // A thousand the cook wrote without a blank is written without one.
        QTest::newRow("an ungrouped thousand before pieces in the plural")
            << "1200" << "grams chicken breasts" << 3 << 2 << "1800" << false;
        QTest::newRow("an ungrouped thousand of flour") << "1200" << "grams flour" << 3 << 2 << "1800" << false;
    }
    void writtenReadsBack()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, written);
        QFETCH(bool, notScaled);
        const RecipeScaling::ScaledAmount s = RecipeScaling::scaled(amount, scale(num, den), words);
        QCOMPARE(s.written, written);
        QCOMPARE(s.notScaled, notScaled);
        if (!notScaled)
            QVERIFY(RecipeScaling::readsBackAs(s.written, words, s));
    }

    void serves_data()
    {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("join");
        QTest::addColumn<QString>("scaled");
        QTest::newRow("range doubled") << "4-6" << 2 << 1 << "-" << "8-12 (scaled from 4-6)";
        QTest::newRow("range spoken") << "4-6" << 2 << 1 << " to " << "8 to 12 (scaled from 4 to 6)";
        QTest::newRow("three parts") << "2-3-4" << 2 << 1 << " to " << "4 to 6 (scaled from 2 to 3-4)";
        QTest::newRow("halved") << "4" << 1 << 2 << "-" << "2 (scaled from 4)";
        QTest::newRow("a range in words") << "4 to 6" << 2 << 1 << "-" << "8-12 (scaled from 4 to 6)";
        QTest::newRow("people") << "4 people" << 3 << 2 << "-" << "6 (scaled from 4 people)";
        QTest::newRow("halves round up") << "3" << 1 << 2 << "-" << "2 (scaled from 3)";
        // A text that is no number is never scaled to 0.
        QTest::newRow("words") << "about six" << 2 << 1 << "-" << "about six";
        QTest::newRow("counts in words with a dash, spoken")
            << "six-eight" << 2 << 1 << " to " << "12 to 16 (scaled from six to eight)";
        QTest::newRow("number then words") << "4-lots" << 2 << 1 << "-" << "4-lots";
        // The count is the amount grammar's, at every scale a cook picks: a thousand
        // written with a blank, words after it, two ways of serving, a decimal comma.
        const struct
        {
            const char *serves;
            const char *at2, *atHalf, *at3over2, *at7over2;
        } counts[] = {
            {"1 000", "2000", "500", "1500", "3500"},
            {"1 200 guests", "2400", "600", "1800", "4200"},
            {"2-4", "4-8", "1-2", "3-6", "7-14"},
            {"18", "36", "9", "27", "63"},
            {"1000", "2000", "500", "1500", "3500"},
            {"1,5", "3", "1", "2", "5"},
        };
        for (const auto &c : counts) {
            const QString serves = QString::fromUtf8(c.serves);
            const QString from = QStringLiteral(" (scaled from ") + serves + QLatin1Char(')');
            QTest::addRow("%s at 2", c.serves) << serves << 2 << 1 << "-" << QString::fromUtf8(c.at2) + from;
            QTest::addRow("%s at 1/2", c.serves) << serves << 1 << 2 << "-" << QString::fromUtf8(c.atHalf) + from;
            QTest::addRow("%s at 3/2", c.serves) << serves << 3 << 2 << "-" << QString::fromUtf8(c.at3over2) + from;
            QTest::addRow("%s at 7/2", c.serves) << serves << 7 << 2 << "-" << QString::fromUtf8(c.at7over2) + from;
        }
    }
    // The viewer's servings rows follow the count the grammar reads: a thousand written
    // with a blank offers none (no "1 Serving" scaled from its first digit), and a
    // servings row scales exactly from the count.
    void servingsRows_data()
    {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("fraction"); // what the row scales by, as kept; empty when none
        QTest::newRow("a count") << "4" << true << "6 Servings" << "6/4";
        QTest::newRow("a decimal") << "2.5" << true << "4 Servings" << "8/5";
        QTest::newRow("a decimal comma") << "1,5" << true << "3 Servings" << "2/1";
        QTest::newRow("a thousand with a blank") << "1 000" << false << "1 Serving" << "";
        QTest::newRow("a thousand with guests after") << "1 200 guests" << false << "2 Servings" << "";
        QTest::newRow("two ways of serving") << "2-4" << false << "2 Servings" << "";
        QTest::newRow("no number first") << "Serves 8" << false << "8 Servings" << "";
        QTest::newRow("a factor for a thousand") << "1 000" << false << "Double the Recipe" << "2/1";
    }
    void servingsRows()
    {
        QFETCH(QString, serves);
        QFETCH(bool, offered);
        QFETCH(QString, row);
        QFETCH(QString, fraction);
        QCOMPARE(ServingsScale::offersServings(serves), offered);
        const std::optional<ServingsScale::Scale> scale = ServingsScale::scaleOf(row, serves);
        QCOMPARE(scale.has_value(), !fraction.isEmpty());
        if (scale)
            QCOMPARE(QString::number(scale->fraction.numerator) + QLatin1Char('/')
                         + QString::number(scale->fraction.denominator),
                     fraction);
    }

    void serves()
    {
        QFETCH(QString, serves);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, join);
        QFETCH(QString, scaled);
        QCOMPARE(RecipeScaling::scaledServes(serves, scale(num, den), join), scaled);
    }
};

QTEST_GUILESS_MAIN(tst_recipescaling)
#include "tst_recipescaling.moc"
