/*
 * Checks how amount texts turn into numbers and back again, through fractionClass, the ingredient
 * line and the AppCore helpers, and that rewriting an amount keeps the parts RecipeScaling finds
 * in it. Most tests are table driven: a _data method fills the rows and QtTest runs the method of
 * the same name for each row. Failed checks inside the application are recorded in program-wide
 * state, which several tests read back through AppCore and globals.
 */
#include "model/AppCore.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"

#include <QtTest>

#include <limits>
#include <numeric>

// The three readings of amount texts, the fraction value and the application's
// quantity and text helpers.
class tst_quantities : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after each test function and each data row. The handler
    // that does nothing lets a test fail a check on purpose, and the reset makes failedAssertions
    // count from zero for each row.
    void init() { AppCore::resetAssertions(); AppCore::setAssertHandler([](int, int) {}); }
    void cleanup() { AppCore::setAssertHandler({}); }

    void readings_data()
    {
        QTest::addColumn<QString>("text");
        // Numerator and denominator are expected as read, not reduced: "4/8" stays 4 over 8 and
        // "1.5" is 15 over 10.
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<bool>("fractionForm");
        // The two decimal readings differ for ranges and signs: "2-3" is 2 on the ingredient line
        // but 3 for the application, and "-3" is -3 on the line but 3 for the application.
        QTest::addColumn<double>("decimalQty"); // ingredient line reading
        QTest::addColumn<double>("appDecimal");  // application reading

        QTest::newRow("whole") << "2" << 2LL << 1LL << true << 2.0 << 2.0;
        QTest::newRow("fraction") << "3/4" << 3LL << 4LL << true << 0.75 << 0.75;
        QTest::newRow("mixed") << "1-1/2" << 3LL << 2LL << true << 1.5 << 1.5;
        // A blank between the whole number and the fraction is a mixed number too.
        QTest::newRow("blank mixed") << "1 1/2" << 3LL << 2LL << true << 1.5 << 1.5;
        // The whole part is folded into the numerator: 2 * 4 + 3 = 11, over 4.
        QTest::newRow("blanks mixed") << " 2  3/4 " << 11LL << 4LL << true << 2.75 << 2.75;
        QTest::newRow("and mixed") << "1 and 1/2" << 3LL << 2LL << true << 1.5 << 1.5;
        QTest::newRow("AND mixed") << "2 AND 3/4 cups" << 11LL << 4LL << true << 2.75 << 2.75;
        // Each digit after the point adds a factor of ten to the denominator, and the amount is
        // marked as decimal, so it is later written back as one.
        QTest::newRow("decimal") << "1.5" << 15LL << 10LL << false << 1.5 << 1.5;
        // A decimal comma is a decimal point; before exactly three digits it groups.
        QTest::newRow("decimal comma") << "1,5" << 15LL << 10LL << false << 1.5 << 1.5;
        QTest::newRow("decimal comma, words") << "0,25 l" << 25LL << 100LL << false << 0.25 << 0.25;
        QTest::newRow("thousands") << "1,500" << 1500LL << 1LL << true << 1500.0 << 1500.0;
        // With both signs present the comma groups and the point is the decimal one: 1500.5 is
        // 15005 over 10.
        QTest::newRow("thousands and a decimal") << "1,500.5" << 15005LL << 10LL << false << 1500.5 << 1500.5;
        // Three digits follow the comma, yet a whole part of 0 makes it a decimal one. The closing
        // zero is dropped too, giving 75 over 100 and not 750 over 1000.
        QTest::newRow("a lone 0 never groups") << "0,750" << 75LL << 100LL << false << 0.75 << 0.75;
        // Points part thousands before a decimal comma; alone, a point is the decimal one.
        QTest::newRow("point thousands, a decimal comma") << "1.000,5" << 10005LL << 10LL << false << 1000.5 << 1000.5;
        QTest::newRow("two point groups") << "1.234.567,5 g" << 12345675LL << 10LL << false << 1234567.5
                                          << 1234567.5;
        QTest::newRow("a point before three digits alone") << "1.000" << 1LL << 1LL << false << 1.0 << 1.0;
        // Four digits after a point make no thousands group, so the comma is not taken as the
        // decimal one and the value stays 1.
        QTest::newRow("a point before four digits, a comma") << "1.0000,5" << 1LL << 1LL << false << 1.0 << 1.0;
        QTest::newRow("unreduced") << "4/8" << 4LL << 8LL << true << 0.5 << 0.5;
        // The fraction takes the far end, 3, while the line's decimal is -1 for a range joined by
        // "to". "2-3" and "2 or 3" give the near end there instead.
        QTest::newRow("to range") << "2 to 3" << 3LL << 1LL << true << -1.0 << 3.0;
        QTest::newRow("long range") << "1 to 12" << 12LL << 1LL << true << -1.0 << 12.0;
        QTest::newRow("dash range") << "2-3" << 3LL << 1LL << true << 2.0 << 3.0;
        // The form follows the far end: 3 is whole, so fraction form is preferred although the
        // range starts with a decimal.
        QTest::newRow("decimal range") << "2.5-3" << 3LL << 1LL << true << 2.5 << 3.0;
        // A range of two fractions, never the mixed number of its ends (one and three
        // quarters): the near end as the line's decimal, the far end as the value.
        QTest::newRow("fraction range") << "1/2-3/4" << 3LL << 4LL << true << 0.5 << 0.75;
        // The far end 3.5 comes out reduced, 7 over 2, unlike a lone "1.5", which stays 15 over
        // 10; it still counts as decimal.
        QTest::newRow("decimal ends of a to range") << "2.5 to 3.5" << 7LL << 2LL << false << -1.0 << 3.5;
        QTest::newRow("or range") << "2 or 3" << 3LL << 1LL << true << 2.0 << 3.0;
        QTest::newRow("leading dash") << "-3" << 3LL << 1LL << true << -3.0 << 3.0;
        // A zero denominator yields 0 over 1, so code that divides by the denominator has
        // something to divide by.
        QTest::newRow("zero denominator") << "1/0" << 0LL << 1LL << true << 0.0 << 0.0;
        QTest::newRow("empty") << "" << 0LL << 1LL << true << 0.0 << 0.0;
        QTest::newRow("word") << "abc" << 0LL << 1LL << true << 0.0 << 0.0;
        // There is no number here, but the word "to" alone is enough for the line's decimal to be
        // -1.
        QTest::newRow("to taste") << "to taste" << 0LL << 1LL << true << -1.0 << 0.0;
        // Fraction characters read as the fractions they show, after a whole number as
        // one mixed number.
        QTest::newRow("half character") << "½" << 1LL << 2LL << true << 0.5 << 0.5;
        QTest::newRow("joined mixed character") << "1½" << 3LL << 2LL << true << 1.5 << 1.5;
        QTest::newRow("blank mixed character") << "1 ½" << 3LL << 2LL << true << 1.5 << 1.5;
        // The dash before a fraction character joins a mixed number, not a range: 2 * 4 + 3 = 11,
        // over 4.
        QTest::newRow("dash mixed character") << "2-¾" << 11LL << 4LL << true << 2.75 << 2.75;
        QTest::newRow("eighth character") << "⅜" << 3LL << 8LL << true << 0.375 << 0.375;
        // The slashes in this row and the next are characters other than "/", and both read like
        // it.
        QTest::newRow("fraction slash") << "1⁄4" << 1LL << 4LL << true << 0.25 << 0.25;
        QTest::newRow("division slash") << "3∕4" << 3LL << 4LL << true << 0.75 << 0.75;
    }
    void readings()
    {
        QFETCH(QString, text);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(bool, fractionForm);
        QFETCH(double, decimalQty);
        QFETCH(double, appDecimal);

        fractionClass f;
        f.setString(text);
        QCOMPARE(f.getNumerator(), num);
        QCOMPARE(f.getDenominator(), den);
        QCOMPARE(f.preferFraction, fractionForm);

        // updateQty keeps the text as given, so the line reads exactly this text.
        ingredientClass line;
        line.updateQty(text);
        // The line's quantity is a float, so the expected double is narrowed before comparing; the
        // application's reading is compared as a double.
        QCOMPARE(line.getDecimalQty(), float(decimalQty));
        QCOMPARE(AppCore::fractionToDecimal(text), appDecimal);
    }

    // The amount written out for the readers: a mixed number is one wherever the amount
    // rule reads one, however it is joined, and becomes "1-1/2"; a number after another
    // number starts none. Written out, the amount still reads the numbers it read as typed.
    void plainFractions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("blank") << "1 1/2" << "1-1/2";
        // Only the blanks between the whole number and the fraction are replaced; the one in front
        // of the amount stays.
        QTest::newRow("blanks") << " 2  3/4 cups" << " 2-3/4 cups";
        QTest::newRow("and") << "1 and 1/2 cups" << "1-1/2 cups";
        QTest::newRow("AND") << "2 AND 3/4" << "2-3/4";
        // Blanks around the dash do not make this a range, because a fraction follows it. In "1
        // 1/2 - 2" below a whole number follows, so that dash is left alone.
        QTest::newRow("dash with blanks") << "1 - 1/2 cups" << "1-1/2 cups";
        QTest::newRow("dash") << "1-1/2" << "1-1/2";
        QTest::newRow("after words") << "about 1 1/2" << "about 1-1/2";
        QTest::newRow("before a range's dash") << "1 1/2 - 2" << "1-1/2 - 2";
        QTest::newRow("both ends of a range") << "1 1/2 to 2 1/4" << "1-1/2 to 2-1/4";
        QTest::newRow("fraction character") << "½ cup" << "1/2 cup";
        QTest::newRow("joined character") << "1½ cups" << "1-1/2 cups";
        QTest::newRow("blank and character") << "1 ½" << "1-1/2";
        QTest::newRow("dash and character") << "2-¾" << "2-3/4";
        QTest::newRow("and, character") << "1 and ½" << "1-1/2";
        // A fraction character joined to the far end turns that end into 3-1/2. With a blank
        // between them, as in "2-3 1/2" below, the text is left as it is.
        QTest::newRow("character after a range's end") << "2-3½" << "2-3-1/2";
        QTest::newRow("fraction slash") << "1 1\u20442" << "1-1/2";
        // The second 1 follows another number, so it may not begin a mixed number.
        QTest::newRow("a run of numbers") << "1 1 1/2" << "1 1 1/2";
        QTest::newRow("a range's far end") << "2-3 1/2" << "2-3 1/2";
        // A decimal is no whole part for a fraction; the next two rows say the same of grouped
        // thousands and a signed number.
        QTest::newRow("after a decimal") << "1.5 1/2" << "1.5 1/2";
        QTest::newRow("after thousands") << "1,500 1/2" << "1,500 1/2";
        QTest::newRow("after a sign") << "-1 1/2" << "-1 1/2";
        QTest::newRow("a decimal comma stays") << "1,5 cups" << "1,5 cups";
        QTest::newRow("a fraction alone") << "3/4" << "3/4";
        QTest::newRow("no fraction") << "2 cups" << "2 cups";
        // The joining word needs a whole number in front of it, and the next row shows that it
        // must be a word by itself.
        QTest::newRow("a word and no number") << "and 1/2" << "and 1/2";
        QTest::newRow("a blank is no and") << "1 andy 1/2" << "1 andy 1/2";
        // The "and" of a mixed number in the languages whose units are shipped.
        QTest::newRow("Portuguese and") << "1 e 1/2 x\u00EDcara" << "1-1/2 x\u00EDcara";
        QTest::newRow("Polish and") << "1 i 1/2" << "1-1/2";
        QTest::newRow("Swedish and") << "2 och 3/4 dl" << "2-3/4 dl";
        // A whole part of nothing is no part of the number.
        QTest::newRow("nothing and a half") << "0 e 1/2 colher" << "1/2 colher";
        QTest::newRow("nothing, a blank and a half") << "0 1/2" << "1/2";
        QTest::newRow("nothing, a dash and a half") << "0-1/2 cup" << "1/2 cup";
        QTest::newRow("nothing and a character") << "0\u00BD" << "1/2";
        // The 0 is dropped only where it begins the number. Here it is the far end of a range, and
        // dropping it would leave "2-1/2", a mixed number.
        QTest::newRow("a range's end of nothing stays") << "2-0\u00BD" << "2-0-1/2";
        // The nought belongs to 10 and must not be taken for a whole part of nothing.
        QTest::newRow("ten and a half keeps its nought") << "10 1/2" << "10-1/2";
        QTest::newRow("a letter word is no and") << "1 x 1/2" << "1 x 1/2";
    }
    void plainFractions()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        const QString written = AppCore::plainFractions(text);
        QCOMPARE(written, plain);
        // Both texts go through the same splitter, so a rewrite that turned a range into a mixed
        // number, or the reverse, would show up in the parts.
        const RecipeScaling::AmountParts typed = RecipeScaling::amountParts(text);
        const RecipeScaling::AmountParts read = RecipeScaling::amountParts(written);
        // The same quantity, however the fraction writes it ("0-1/2" and "1/2").
        const auto quantity = [](const QString &number) {
            // An end without a number stays empty; read as a fraction it would turn into 0/1 and
            // hide the difference between no number and zero.
            if (number.isEmpty())
                return number;
            fractionClass value;
            value.setString(number);
            const qint64 common = std::gcd(value.getNumerator(), value.getDenominator());
            // The divisor is 0 only when both numbers are 0, and dividing by it would fail, so
            // such a text is compared as it stands.
            return common == 0 ? number
                               : QStringLiteral("%1/%2").arg(value.getNumerator() / common).arg(value.getDenominator() / common);
        };
        QCOMPARE(quantity(read.lowNumber), quantity(typed.lowNumber));
        QCOMPARE(quantity(read.highNumber), quantity(typed.highNumber));
        QCOMPARE(read.placed, typed.placed);
    }

    void setStringTrimsAndTakesLargerEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::newRow("10 to 12") << "10 to 12" << 12LL << 1LL;
        QTest::newRow("1/2 to 1") << "1/2 to 1" << 1LL << 1LL;
        // Blanks around the dash and, in the next row, around the slash are ignored: 2 - 1/2 is 5
        // over 2.
        QTest::newRow("spaced mixed") << "2 - 1/2" << 5LL << 2LL;
        QTest::newRow("spaced fraction") << "3 / 4" << 3LL << 4LL;
        // Only the fraction part over zero is dropped and the whole 1 remains, while "1/0" alone
        // reads as 0 over 1.
        QTest::newRow("mixed over zero") << "1-1/0" << 1LL << 1LL;
        QTest::newRow("capital TO") << "2 TO 4" << 4LL << 1LL;
        // "to" within a word joins no range.
        QTest::newRow("to in a word") << "1/2 potato" << 1LL << 2LL;
        QTest::newRow("to beginning a word") << "3 tomatoes" << 3LL << 1LL;
        // The French word between the numbers joins a range just as "to" does, so the far end is
        // taken.
        QTest::newRow("a French range") << "1 \u00E0 2" << 2LL << 1LL;
    }
    void setStringTrimsAndTakesLargerEnd()
    {
        QFETCH(QString, text);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        fractionClass f;
        f.setString(text);
        QCOMPARE(f.getNumerator(), num);
        QCOMPARE(f.getDenominator(), den);
    }

    // A number that runs on into letters and digits is none, as the grammar reads it;
    // a number run into its unit, or before a blank, is read as ever.
    void runOnNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        // The text is refused as a whole: neither 150 nor the leading 1.5 is read, and the value
        // is 0 over 1.
        QTest::newRow("an exponent") << "1.5e2" << 0LL << 1LL;
        QTest::newRow("a whole with an exponent") << "1e3" << 0LL << 1LL;
        QTest::newRow("an exponent and a unit") << "1.5e2 g" << 0LL << 1LL;
        QTest::newRow("a decimal") << "1.5" << 15LL << 10LL;
        QTest::newRow("a decimal and its unit") << "1.5 kg" << 15LL << 10LL;
        // Letters straight after the digits are fine as long as no digit follows them, which is
        // what sets "400g" apart from "1e3".
        QTest::newRow("a size run into its unit") << "400g" << 400LL << 1LL;
        QTest::newRow("a whole and words") << "2 cups" << 2LL << 1LL;
    }
    // QFETCH finds columns by name in the row being run, so the other test's body serves this
    // table as long as it has text, num and den.
    void runOnNumbers() { setStringTrimsAndTakesLargerEnd(); }

    // A denominator text between -1 and 1 truncates to 0: the fraction never takes a
    // zero denominator and nothing divides by zero.
    void fractionalDenominatorNeverBecomesZero()
    {
        fractionClass f;
        // 0.5 cut to a whole number is 0, so the text reads like "1/0" and gives 0 over 1.
        f.setString(QStringLiteral("1/0.5"));
        QCOMPARE(f.getDenominator(), 1);
        QCOMPARE(f.getNumerator(), 0);
        // The fraction part goes the same way, as 0.9 is cut to 0, and the whole 3 is kept.
        f.setString(QStringLiteral("3-1/0.9"));
        QCOMPARE(f.getNumerator(), 3);
        QCOMPARE(f.getDenominator(), 1);
        QCOMPARE(f.getString(), QStringLiteral("3"));
        // The zero must be caught before it reaches set, whose own check would count a failed
        // assertion.
        QCOMPARE(AppCore::failedAssertions(), 0);
    }

    void hugeAmountsAreClamped()
    {
        // Four hundred nines exceed the range of a double, not just of qint64, so an unclamped
        // reading would be infinite.
        const QString huge = QString(400, QLatin1Char('9'));
        fractionClass f;
        f.setString(huge);
        QCOMPARE(f.getNumerator(), std::numeric_limits<qint64>::max());
        f.setString(QStringLiteral("1/") + huge);
        QCOMPARE(f.getDenominator(), std::numeric_limits<qint64>::max());
        f.setDecimal(1e300);
        QCOMPARE(f.getNumerator(), std::numeric_limits<qint64>::max());

        QVERIFY(std::isfinite(AppCore::fractionToDecimal(huge)));
        ingredientClass line;
        line.updateQty(huge);
        QVERIFY(std::isfinite(line.getDecimalQty()));

        // Products beyond 64 bits keep an approximate value instead of wrapping.
        fractionClass a, b;
        // Four times the largest qint64 needs 65 bits; wrapped to 64 bits it would come out as -4.
        a.set(std::numeric_limits<qint64>::max(), 1);
        b.set(4, 1);
        a.multiplyBy(b);
        QVERIFY(a.getNumerator() > 0);
        QVERIFY(a.getDenominator() > 0);
        // The common denominator, 3 * (max - 2), does not fit in 64 bits. The sum is about
        // 3.07e18, so the bound of 1e17 checks its size without asking for exact digits.
        a.set(std::numeric_limits<qint64>::max() - 1, 3);
        b.set(1, std::numeric_limits<qint64>::max() - 2);
        a.addTo(b);
        QVERIFY(a.getDenominator() > 0);
        QVERIFY(a.getDecimal() > 1e17);

        // Values too large for qint64, infinity among them, end at its maximum; a NaN has no size
        // to clamp and becomes 0.
        QCOMPARE(AppCore::DecimalToFraction(std::numeric_limits<float>::infinity()),
                 QString::number(std::numeric_limits<qint64>::max()));
        QCOMPARE(AppCore::DecimalToFraction(1e30f), QString::number(std::numeric_limits<qint64>::max()));
        QCOMPARE(AppCore::DecimalToFraction(std::numeric_limits<float>::quiet_NaN()), QStringLiteral("0"));
    }

    void setDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        // Two decimal places give a denominator of 100, and the result is not reduced to 1 over 4.
        QTest::newRow("0.25") << 0.25 << 25LL << 100LL;
        QTest::newRow("2.75") << 2.75 << 275LL << 100LL;
        QTest::newRow("1.5") << 1.5 << 15LL << 10LL;
        QTest::newRow("0.333") << 0.333 << 333LL << 1000LL;
        // At most three places are kept, so a third turns into 333 over 1000.
        QTest::newRow("third") << 1.0 / 3.0 << 333LL << 1000LL;
        QTest::newRow("whole") << 4.0 << 4LL << 1LL;
    }
    void setDecimal()
    {
        QFETCH(double, value);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        fractionClass f;
        f.setDecimal(value);
        QCOMPARE(f.getNumerator(), num);
        QCOMPARE(f.getDenominator(), den);
        // The decimal form is chosen even for 4.0, which comes out as 4 over 1.
        QVERIFY(!f.preferFraction);
    }

    void fractionArithmetic()
    {
        fractionClass a, b;
        a.set(1, 2);
        b.set(1, 3);
        a.addTo(b);
        QCOMPARE(a.getNumerator(), 5);
        QCOMPARE(a.getDenominator(), 6);

        // 3/2 * 1/3 is 3/6, and multiplyBy leaves it reduced to 1/2 without a call to reduce.
        a.set(3, 2);
        b.set(1, 3);
        a.multiplyBy(b);
        QCOMPARE(a.getNumerator(), 1);
        QCOMPARE(a.getDenominator(), 2);

        // 6/4 becomes 3/2, and getString writes it with its whole part split off.
        a.set(6, 4);
        a.reduce();
        QCOMPARE(a.getString(), QStringLiteral("1-1/2"));
        // Zero over 5 reduces to zero over 1.
        a.set(0, 5);
        a.reduce();
        QCOMPARE(a.getDenominator(), 1);
        a.set(-3, 6); // the divisor search ends at -3: unchanged
        a.reduce();
        QCOMPARE(a.getNumerator(), -3);
        QCOMPARE(a.getDenominator(), 6);

        // Equal numerator and denominator make a one. That holds for a new fraction too, whose
        // fields are both 0, so isOne alone does not show that a value was set.
        a.set(2, 2);
        QVERIFY(a.isOne());
        fractionClass fresh;
        QVERIFY(fresh.isOne()); // 0/0
        QCOMPARE(fresh.getFraction(), QStringLiteral("0/0")); // no division by zero
    }

    void scalingAmounts()
    {
        fractionClass f, scale;
        // 15/10 * 2 is 30/10, reduced to 3 over 1.
        f.setString(QStringLiteral("1.5"));
        scale.set(2, 1);
        f.multiplyBy(scale);
        QCOMPARE(f.getNumerator(), 3);
        QCOMPARE(f.getDenominator(), 1);
        QCOMPARE(f.getString(), QStringLiteral("3")); // stays decimal

        // The same object is scaled twice: 3/2 * 1/2 is 3/4, and that times 4 is 12/4, written
        // "3".
        f.setString(QStringLiteral("1-1/2"));
        scale.set(1, 2);
        f.multiplyBy(scale);
        QCOMPARE(f.getString(), QStringLiteral("3/4"));
        scale.set(4, 1);
        f.multiplyBy(scale);
        QCOMPARE(f.getString(), QStringLiteral("3"));

        // Zero is written "0/1" and not "0", whether it was typed or came from an empty text.
        f.setString(QStringLiteral("0"));
        QCOMPARE(f.getString(), QStringLiteral("0/1"));
        f.setString(QString());
        QCOMPARE(f.getString(), QStringLiteral("0/1"));

        f.setString(QStringLiteral("0.125"));
        QCOMPARE(f.getString(), QStringLiteral("0.125"));
    }

    // A decimal is written to at most three places, as a cook measures; a value that
    // three places would write as nothing is written as its fraction.
    void decimalsToThreePlaces_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<QString>("written");
        // 5/10 * 1/3 is 1/6, or 0.16666..., which rounds to 0.167 at the third place.
        QTest::newRow("a third of a half") << "0.5" << 1LL << 3LL << "0.167";
        QTest::newRow("a third of 1.5") << "1.5" << 1LL << 3LL << "0.5";
        QTest::newRow("two thirds of 1.25") << "1.25" << 2LL << 3LL << "0.833";
        QTest::newRow("a seventh") << "1.0" << 1LL << 7LL << "0.143";
        QTest::newRow("three places kept") << "2.999" << 1LL << 1LL << "2.999";
        QTest::newRow("a thousandth") << "0.003" << 1LL << 3LL << "0.001";
        // 1/3000 is 0.00033..., which three places would show as 0.000, so the fraction is written
        // although the amount is decimal.
        QTest::newRow("too small for three places") << "0.001" << 1LL << 3LL << "1/3000";
        QTest::newRow("large") << "1234.5" << 3LL << 1LL << "3703.5";
        // The fourth place decides on the value itself, never on the binary number
        // nearest it: 0.333 one and a half times is 0.4995, half a thousandth short of
        // 0.5, which a cook rounds up as she does 0.8325.
        QTest::newRow("half a thousandth up") << "0.333" << 3LL << 2LL << "0.5";
        // 333/1000 * 7/2 is 2331/2000, exactly 1.1655. The 5 in the fourth place rounds up; a
        // double just below that value would give 1.165.
        QTest::newRow("half a thousandth up, above 1") << "0.333" << 7LL << 2LL << "1.166";
        QTest::newRow("half a thousandth up, as ever") << "0.333" << 5LL << 2LL << "0.833";
    }
    void decimalsToThreePlaces()
    {
        QFETCH(QString, amount);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(QString, written);
        fractionClass f, scale;
        f.setString(amount);
        scale.set(num, den);
        f.multiplyBy(scale);
        // Scaling by thirds must not switch a decimal amount to fraction form, not even in the row
        // whose text ends up as a fraction.
        QVERIFY(!f.preferFraction);
        QCOMPARE(f.getString(), written);
    }

    void getFraction_data()
    {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<QString>("text");
        // The whole part is split off by division: 3 / 2 is 1 with 1 left over, giving "1-1/2".
        QTest::newRow("3/2") << 3LL << 2LL << "1-1/2";
        QTest::newRow("7/4") << 7LL << 4LL << "1-3/4";
        QTest::newRow("4/2") << 4LL << 2LL << "2";
        QTest::newRow("1/3") << 1LL << 3LL << "1/3";
        // getFraction does not reduce; a caller that wants "1/2" has to call reduce first.
        QTest::newRow("4/8") << 4LL << 8LL << "4/8";
        QTest::newRow("0/1") << 0LL << 1LL << "0/1";
    }
    void getFraction()
    {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(QString, text);
        fractionClass f;
        f.set(num, den);
        QCOMPARE(f.getFraction(), text);
    }

    void zeroDenominatorFailsTheCheck()
    {
        fractionClass f;
        f.set(1, 2);
        // The refusal can be read in two places, AppCore's last codes and globals::errorCode, and
        // they have to agree.
        f.set(5, 0);
        QCOMPARE(AppCore::lastErrorCode(), 40);
        QCOMPARE(AppCore::lastProcedureCode(), 10);
        QCOMPARE(globals::errorCode, 40);
        QCOMPARE(f.getDenominator(), 2); // left as it was
    }

    void decimalToFraction_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // The expected texts are not always the nearest fraction: 0.4 gives 1/3 and 0.6 gives 2/3,
        // yet 3.6 gives 3-3/5, and 0.9 gives 1 while 0.95 gives 19/20. A change to the rounding
        // has to keep these rows.
        const struct { float v; const char *t; } rows[] = {
            {0.0f, "0"}, {2.0f, "2"}, {0.5f, "1/2"}, {0.25f, "1/4"}, {0.75f, "3/4"},
            {0.125f, "1/8"}, {0.375f, "3/8"}, {0.1f, "1/10"}, {0.9996f, "1"},
            {0.3f, "1/3"}, {0.333f, "1/3"}, {0.4f, "1/3"}, {0.6f, "2/3"}, {0.667f, "2/3"},
            {0.7f, "2/3"}, {0.8f, "2/3"}, {0.2f, "1/5"}, {0.0004f, "0"}, {0.9f, "1"},
            {0.95f, "19/20"}, {0.06f, "3/50"}, {0.166f, "1/6"}, {1.5f, "1-1/2"},
            {1.75f, "1-3/4"}, {2.333f, "2-1/3"}, {3.6f, "3-3/5"}, {10.5f, "10-1/2"},
            {0.35f, "7/20"}, {-1.0f, "-1"}, {-1.5f, "-1-1/2"}};
        for (const auto &r : rows)
            QTest::newRow(QByteArray::number(r.v).constData()) << r.v << QString::fromLatin1(r.t);
    }
    void decimalToFraction()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(AppCore::DecimalToFraction(value), text);
    }

    void isNumericRange_data()
    {
        QTest::addColumn<QString>("text");
        // Positions count from 1 and point at the dash: in "20-25 minutes" it is the third
        // character.
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("result");
        QTest::newRow("20-25 minutes") << "20-25 minutes" << 3LL << true;
        // Blanks on either side of the dash are skipped before digits are looked for.
        QTest::newRow("spaced") << "bake 20 - 25" << 9LL << true;
        // Digits are needed on both sides; here a letter follows the dash.
        QTest::newRow("1-inch") << "1-inch" << 2LL << false;
        QTest::newRow("first position") << "-5" << 1LL << false;
        QTest::newRow("last position") << "12-" << 3LL << false;
        QTest::newRow("decimal left run") << "1.5-2" << 4LL << true;
        QTest::newRow("digits reach the start") << "20-3" << 3LL << true;
        QTest::newRow("digits reach the end") << "2-30" << 2LL << true;
        QTest::newRow("blanks reach the start") << "  -3" << 3LL << false;
        QTest::newRow("blanks reach the end") << "3-  " << 2LL << false;
        // A position outside the text is answered with false, never by reading beyond its ends.
        QTest::newRow("beyond the text") << "1-2" << 40LL << false;
        QTest::newRow("negative position") << "1-2" << -4LL << false;
        QTest::newRow("empty") << "" << 1LL << false;
    }
    void isNumericRange()
    {
        QFETCH(QString, text);
        QFETCH(qint64, position);
        QFETCH(bool, result);
        QCOMPARE(AppCore::isNumericRange(text, position), result);
    }

    void lastOccurence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<qint64>("position");
        // The result counts from 1, which leaves 0 free to mean not found: the last blank of "1
        // 1/2 cups" is character 6.
        QTest::newRow("blank") << "1 1/2 cups" << " " << 6LL;
        QTest::newRow("dots") << "a.B.c" << "." << 4LL;
        QTest::newRow("absent") << "abc" << "x" << 0LL;
        QTest::newRow("ignores case") << "Book.CVBOOK" << ".cvbook" << 5LL;
        QTest::newRow("longer than text") << "ab" << "abc" << 0LL;
        // An empty search text counts as not found instead of matching at the end.
        QTest::newRow("empty search") << "abc" << "" << 0LL;
        QTest::newRow("empty text") << "" << "." << 0LL;
        QTest::newRow("whole text") << "abc" << "ABC" << 1LL;
    }
    void lastOccurence()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(qint64, position);
        QCOMPARE(AppCore::lastOccurence(text, search), position);
    }

    void pinAndStringInList()
    {
        QCOMPARE(AppCore::pin(15, 0, 10), 10);
        QCOMPARE(AppCore::pin(-3, 0, 10), 0);
        // When the bounds are crossed the last argument wins: 5 pinned between 10 and 0 gives 0.
        QCOMPARE(AppCore::pin(5, 10, 0), 0);
        QCOMPARE(AppCore::pin(5, 0, 10), 5);

        // The list is one text with an entry on each line. Case is ignored, but a whole line must
        // match, so "sou" is not found.
        QVERIFY(AppCore::stringInList(QStringLiteral("soup"), QStringLiteral("Salad\nSoup")));
        QVERIFY(!AppCore::stringInList(QStringLiteral("sou"), QStringLiteral("Salad\nSoup")));
        QVERIFY(!AppCore::stringInList(QStringLiteral("Soup"), QString()));
    }

    void leadingNumberAndDecimalTest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        // The two helpers differ in strictness: leadingNumber reads as far as the number goes,
        // while isDecimalNumber wants the whole text to be one.
        QTest::addColumn<bool>("decimal");
        QTest::newRow("12 cups") << "12 cups" << 12.0 << false;
        QTest::newRow("1/2") << "1/2" << 1.0 << false;
        // The blank in front is skipped for the leading number but is enough to fail the strict
        // test.
        QTest::newRow("blank 3") << " 3" << 3.0 << false;
        QTest::newRow("-3") << "-3" << -3.0 << true;
        QTest::newRow("abc") << "abc" << 0.0 << false;
        QTest::newRow("empty") << "" << 0.0 << false;
        // Reading stops at the second point, so the leading number is 1.5.
        QTest::newRow("1.5.2") << "1.5.2" << 1.5 << false;
        QTest::newRow("point five") << ".5" << 0.5 << true;
        QTest::newRow("2.") << "2." << 2.0 << true;
        QTest::newRow("lone point") << "." << 0.0 << false;
        QTest::newRow("plus") << "+4" << 4.0 << true;
    }
    void leadingNumberAndDecimalTest()
    {
        QFETCH(QString, text);
        QFETCH(double, leading);
        QFETCH(bool, decimal);
        QCOMPARE(AppCore::leadingNumber(text), leading);
        QCOMPARE(AppCore::isDecimalNumber(text), decimal);
    }

    void courseNames()
    {
        QCOMPARE(AppCore::getCourseName(0), QString());
        QCOMPARE(AppCore::getCourseName(1), QStringLiteral("Appetizer"));
        QCOMPARE(AppCore::getCourseName(5), QStringLiteral("Main Dish"));
        QCOMPARE(AppCore::getCourseName(10), QStringLiteral("Other"));
        // Course 0 gives an empty name without failing the check, unlike 11 and -1, so the valid
        // range is 0 to 10.
        QCOMPARE(AppCore::failedAssertions(), 0);
        QCOMPARE(AppCore::getCourseName(11), QString());
        QCOMPARE(AppCore::lastErrorCode(), 10);
        QCOMPARE(AppCore::lastProcedureCode(), 5);
        QCOMPARE(AppCore::getCourseName(-1), QString());
        // Both bad numbers are counted, and each still returns an empty name once the check has
        // failed.
        QCOMPARE(AppCore::failedAssertions(), 2);
    }

    void failedCheckRecordsTheProcedureForTheReport()
    {
        // The check is not told where it runs; it takes the name from this global, which must
        // therefore be set beforehand.
        globals::procName = QStringLiteral("recipesWindow.open");
        AppCore::appAssert(false, 20, 1);
        QCOMPARE(globals::errorCode, 20);
        QCOMPARE(globals::procCode, 1);
        // The name is stored as Base64, so it has to be decoded before it can be compared.
        QCOMPARE(QByteArray::fromBase64(globals::crashingProc.toLatin1()),
                 QByteArray("recipesWindow.open"));
        // The globals outlive this test, so the name and codes set here are cleared away.
        globals::resetToStartValues();
    }
};

QTEST_GUILESS_MAIN(tst_quantities)
#include "tst_quantities.moc"
