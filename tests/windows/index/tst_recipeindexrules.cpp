// The rules of the recipe index that need no window: what each column shows and how it
// orders the rows, how wide the columns are, the stars of a rating, and which menu
// items the index enables.

#include "AppTestMain.h"

#include "commands/theMenuBar.h"
#include "model/RecipeRating.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/recipeClass.h"
#include "windows/index/IndexMenuStates.h"
#include "windows/index/RecipeIndexColumns.h"

#include <cmath>
#include <numeric>

#include <QSet>

using Columns = RecipeIndexColumns;
using C = MainMenuStates::Condition;

namespace {

// What the text columns of a row in bands need: the headings' words take
// 30+60+70+38+38+51+50, the cells' 90+60+40+69+69+20+120; `whole`, each column's widest
// cell on one line.
Columns::PrintedNeeds bandNeeds(const QList<int> &whole)
{
    Columns::PrintedNeeds needs;
    needs.heading = {30, 60, 70, 38, 38, 51, 50};
    needs.word = {90, 60, 40, 69, 69, 20, 120};
    needs.whole = whole;
    needs.hold = {30000, 6000, 4000, 9000, 9000, 2000, 40000};
    return needs;
}

} // namespace

class tst_recipeindexrules : public QObject
{
    Q_OBJECT

private slots:
    void leadingInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("whole") << "4" << qint64(4);
        QTest::newRow("decimal") << "2.5" << qint64(2);
        QTest::newRow("range") << "4-6" << qint64(4);
        QTest::newRow("words after") << "12 pieces" << qint64(12);
        QTest::newRow("word first") << "about 6" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("blank before") << "  8" << qint64(8);
        QTest::newRow("fraction") << "1/2" << qint64(0);
        QTest::newRow("negative") << "-3" << qint64(-3);
        QTest::newRow("a point first") << ".5" << qint64(0);
        QTest::newRow("very long") << "99999999999999999999999999" << qint64(1'000'000'000'000'000);
    }
    void leadingInteger()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(Columns::leadingInteger(text), value);
    }

    // The leading number of a serves text is read as every amount is read: a decimal
    // comma, thousands parted by blanks, fractions, mixed numbers and ranges alike. Its
    // whole part is the amount rule's number cut toward zero.
    void leadingIntegerAsAmountsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("a decimal comma") << "1,5" << qint64(1);
        QTest::newRow("a thousand with a blank") << "1 000" << qint64(1000);
        QTest::newRow("thousands with blanks, words after") << "12 345 portions" << qint64(12345);
        QTest::newRow("a thousand with a comma") << "1,500" << qint64(1500);
        QTest::newRow("a thousand with a no-break space") << "1\u00A0000" << qint64(1000);
        QTest::newRow("a vulgar fraction") << "\u00BD" << qint64(0);
        QTest::newRow("a half") << "1/2" << qint64(0);
        QTest::newRow("an improper fraction") << "3/2" << qint64(1);
        QTest::newRow("a mixed number") << "1 1/2" << qint64(1);
        QTest::newRow("a mixed number joined") << "2\u00BD" << qint64(2);
        QTest::newRow("a mixed number with and") << "1 e 1/2" << qint64(1);
        QTest::newRow("a range") << "2-3" << qint64(2);
        QTest::newRow("a range in words") << "4 to 6" << qint64(4);
        QTest::newRow("a range with a dash") << "4\u20136" << qint64(4);
        QTest::newRow("two numbers, a count and a size") << "4 6" << qint64(4);
        QTest::newRow("a decimal point") << "2.5" << qint64(2);
        // The Serves the import writes: a thousand as it reads it, and a range of two ways
        // of serving.
        QTest::newRow("a thousand as imported") << "1000" << qint64(1000);
        QTest::newRow("a thousand with a blank, guests after") << "1 200 guests" << qint64(1200);
        QTest::newRow("two ways of serving as imported") << "2-4" << qint64(2);
    }
    void leadingIntegerAsAmountsRead()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(Columns::leadingInteger(text), value);
        // The same number the amount rule reads, cut toward zero.
        const fractionClass read = RecipeScaling::scaledValue(text, fractionClass{1, 1, true});
        QVERIFY(read.denominator != 0);
        QCOMPARE(read.numerator / read.denominator, value);
    }

    void servesOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("both empty") << "" << "" << 0;
        QTest::newRow("empty first") << "" << "4" << -1;
        QTest::newRow("empty before a word") << "" << "some" << -1;
        QTest::newRow("empty last the other way") << "4" << "" << 1;
        QTest::newRow("by number, not text") << "10" << "9" << 1;
        QTest::newRow("fraction dropped") << "2.5" << "2" << 0;
        QTest::newRow("range by its start") << "4-6" << "4" << 0;
        QTest::newRow("word counts as zero") << "some" << "0" << 0;
        QTest::newRow("word before one") << "a few" << "1" << -1;
        QTest::newRow("a thousand after hundreds") << "1 000" << "200" << 1;
        QTest::newRow("a half before one") << "\u00BD" << "1" << -1;
        QTest::newRow("a decimal comma by its whole") << "1,5" << "1" << 0;
        QTest::newRow("guests after a thousand") << "1 200 guests" << "1 000" << 1;
        QTest::newRow("a thousand after tens") << "1 000" << "99" << 1;
        QTest::newRow("two ways of serving by the first") << "2-4" << "2" << 0;
    }
    void servesOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const int got = Columns::compare(Columns::Serves, a, b);
        QCOMPARE((got > 0) - (got < 0), order);
    }

    void textColumnsIgnoreLetterCase()
    {
        QCOMPARE(Columns::compare(Columns::Source, QStringLiteral("grandma"), QStringLiteral("Grandma")), 0);
        QVERIFY(Columns::compare(Columns::Source, QStringLiteral("apple"), QStringLiteral("Banana")) < 0);
        QVERIFY(Columns::compare(Columns::Cook, QStringLiteral(""), QStringLiteral("1 hour")) < 0);
        // Titles as the book lists them: case folded first, the exact text breaks ties.
        QVERIFY(Columns::compare(Columns::Title, QStringLiteral("apple pie"), QStringLiteral("Banana")) < 0);
        QVERIFY(Columns::compare(Columns::Title, QStringLiteral("Apple Pie"), QStringLiteral("apple pie")) != 0);
    }

    void cellsOfARecipe()
    {
        recipeClass r;
        r.set(QStringLiteral("Lemon Tart"), QString(), QStringLiteral("Dessert"), QStringLiteral("Other"),
              QStringLiteral("40 min"), QStringLiteral("20 min"), QStringLiteral("8"), QStringLiteral("Aunt May"),
              QString(), QString(), 0);
        r.setRating(4);
        const QStringList expected = {QStringLiteral("Lemon Tart"), QStringLiteral("Dessert"), QString(),
                                      QStringLiteral("40 min"), QStringLiteral("20 min"), QStringLiteral("8"),
                                      QStringLiteral("Aunt May"), QStringLiteral("4")};
        for (int column = 0; column < Columns::Count; ++column)
            QCOMPARE(Columns::cellText(r, column), expected.at(column));

        recipeClass none;
        none.set(QStringLiteral("Plain"), {}, {}, {}, {}, {}, {}, {}, {}, {}, 0);
        QCOMPARE(Columns::firstCourse(none), QString());
        QCOMPARE(Columns::headings(),
                 QStringList({"Title", "Courses", "Main Ingredient", "Cook", "Prep", "Serves", "Source", "Rating"}));
    }

    // The stars drawn for a rating, and the words a screen reader says for them.
    void starsOfARating_data()
    {
        QTest::addColumn<qint64>("rating");
        QTest::addColumn<int>("stars");
        QTest::addColumn<QString>("words");
        QTest::newRow("none") << qint64(0) << 0 << "Not rated";
        QTest::newRow("untried") << qint64(1) << 0 << "Untried";
        QTest::newRow("one") << qint64(2) << 1 << "1 star";
        QTest::newRow("two") << qint64(3) << 2 << "2 stars";
        QTest::newRow("five") << qint64(6) << 5 << "5 stars";
        QTest::newRow("from elsewhere") << qint64(1000000) << 5 << "5 stars";
        QTest::newRow("below") << qint64(-4) << 0 << "Not rated";
    }
    void starsOfARating()
    {
        QFETCH(qint64, rating);
        QFETCH(int, stars);
        QFETCH(QString, words);
        QCOMPARE(Columns::starsFor(rating), stars);
        QCOMPARE(RecipeRating::spoken(rating), words);
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("least");
        QTest::addColumn<QList<int>>("widths");
        const QList<int> none(8, 0);
        // 1000 - 67 = 933 in shares of 22:14:18:6:6:6:21 (of 93); the title takes what
        // rounding leaves.
        QTest::newRow("shares") << 1000 << none << QList<int>{223, 140, 180, 60, 60, 60, 210, 67};
        // Three narrow columns need 70 each: 30 more for all three, taken from the rest in
        // proportion to their room to spare, the last pixels one a column from the left.
        QTest::newRow("headings need room")
            << 1000 << QList<int>{0, 0, 0, 70, 70, 70, 0, 0} << QList<int>{214, 134, 173, 70, 70, 70, 202, 67};
        QTest::newRow("rating heading wider") << 1000 << QList<int>{0, 0, 0, 0, 0, 0, 0, 80}
                                              << QList<int>{220, 138, 178, 59, 59, 59, 207, 80};
        QTest::newRow("too narrow for the headings")
            << 200 << QList<int>{40, 60, 110, 40, 40, 50, 50, 60} << QList<int>{40, 60, 110, 40, 40, 50, 50, 67};
    }
    // Columns that would show their cells whole: each as wide as its widest cell where
    // the list has room; with less room the free-text columns give way first, the widest
    // alike, and the times and servings stay whole; with less still, everything gives
    // way down to the headings. The columns always fill the list.
    void columnsShowTheirCellsWhereThereIsRoom()
    {
        const QList<int> headings{40, 60, 100, 40, 40, 50, 50, 50};
        const QList<int> cells{300, 80, 60, 120, 80, 60, 220, 66};
        auto total = [](const QList<int> &w) { return std::accumulate(w.begin(), w.end(), 0); };
        auto aboveHeadings = [&](const QList<int> &w) {
            for (int c = 0; c < Columns::Count; ++c)
                if (w.at(c) < headings.at(c))
                    return false;
            return true;
        };

        const QList<int> roomy = Columns::widths(1100, headings, cells);
        QCOMPARE(total(roomy), 1100);
        for (int c = 0; c < Columns::Count; ++c)
            QVERIFY(roomy.at(c) >= std::max(headings.at(c), cells.at(c)));

        const QList<int> tight = Columns::widths(700, headings, cells);
        QCOMPARE(total(tight), 700);
        QVERIFY(aboveHeadings(tight));
        for (int c : {int(Columns::Cook), int(Columns::Prep), int(Columns::Serves), int(Columns::Rating)})
            QVERIFY(tight.at(c) >= cells.at(c));
        QVERIFY(tight.at(Columns::Title) < 300 && tight.at(Columns::Source) < 220);
        QVERIFY(qAbs(tight.at(Columns::Title) - tight.at(Columns::Source)) <= 1);

        const QList<int> cramped = Columns::widths(470, headings, cells);
        QCOMPARE(total(cramped), 470);
        QVERIFY(aboveHeadings(cramped));
        QVERIFY(cramped.at(Columns::Cook) < 120);
    }

    // Where not every cell fits, the width the headings and the short columns leave goes
    // to the title and the source, which tell the rows apart, before the main ingredient
    // gets more than its heading; what they leave, the main ingredient has.
    void titleAndSourceComeFirst_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<bool>("titleAndSourceWhole");
        // Headings and cells as a book of numbered recipes has them (a 5000-recipe book at
        // the saved width of 800 and the smallest of 680).
        QTest::newRow("800") << 745 << false;
        QTest::newRow("680") << 625 << false;
        QTest::newRow("room for title and source") << 920 << true;
    }

    void titleAndSourceComeFirst()
    {
        QFETCH(int, available);
        QFETCH(bool, titleAndSourceWhole);
        const QList<int> headings{40, 62, 112, 42, 40, 52, 54, 52};
        const QList<int> cells{262, 72, 140, 84, 78, 24, 172, 67};
        const QList<int> w = Columns::widths(available, headings, cells);
        QCOMPARE(std::accumulate(w.begin(), w.end(), 0), available);
        // The short columns whole, every heading whole.
        for (int c : {int(Columns::Courses), int(Columns::Cook), int(Columns::Prep), int(Columns::Serves),
                      int(Columns::Rating)})
            QVERIFY2(w.at(c) >= cells.at(c), qPrintable(QString::number(c)));
        for (int c = 0; c < Columns::Count; ++c)
            QVERIFY(w.at(c) >= headings.at(c));
        if (titleAndSourceWhole) {
            QVERIFY(w.at(Columns::Title) >= cells.at(Columns::Title));
            QVERIFY(w.at(Columns::Source) >= cells.at(Columns::Source));
            QCOMPARE(w.at(Columns::MainIngredient), available - 262 - 72 - 84 - 78 - 52 - 172 - 67);
        } else {
            // The main ingredient keeps no more than its heading while they are cut; they
            // share the rest, the wider cut first.
            QCOMPARE(w.at(Columns::MainIngredient), headings.at(Columns::MainIngredient));
            QVERIFY(w.at(Columns::Title) < cells.at(Columns::Title));
            QVERIFY(qAbs(w.at(Columns::Title) - w.at(Columns::Source)) <= 1
                    || w.at(Columns::Source) == cells.at(Columns::Source));
        }
    }

    // Columns below what they need take it first from the room the others' texts do
    // not need; a column holding longer text gives only what that leaves short, and
    // without the texts' widths every column gives in proportion to its room to spare.
    void fittedTakesUnneededRoomFirst_data()
    {
        QTest::addColumn<QList<int>>("least");
        QTest::addColumn<QList<int>>("wanted");
        QTest::addColumn<QList<int>>("widths");
        // Of 120, 50, 50: the middle column needs 30 more; the first holds a long text.
        QTest::newRow("the room a short text leaves") << QList<int>{60, 80, 10} << QList<int>{300, 80, 10}
                                                      << QList<int>{120, 80, 20};
        // 50 more, of which the short text leaves 10: the other 40 in proportion to the
        // room beyond their need (60 and 30), the last pixel from the left.
        QTest::newRow("then the rest") << QList<int>{60, 100, 10} << QList<int>{300, 100, 40}
                                       << QList<int>{93, 100, 27};
        QTest::newRow("texts not given") << QList<int>{60, 80, 10} << QList<int>{} << QList<int>{102, 80, 38};
    }
    void fittedTakesUnneededRoomFirst()
    {
        QFETCH(QList<int>, least);
        QFETCH(QList<int>, wanted);
        QFETCH(QList<int>, widths);
        QCOMPARE(Columns::fitted({120, 50, 50}, least, {0, 0, 0}, wanted), widths);
    }

    void columnWidths()
    {
        QFETCH(int, available);
        QFETCH(QList<int>, least);
        QFETCH(QList<int>, widths);
        const QList<int> got = Columns::widths(available, least);
        QCOMPARE(got, widths);
        int total = 0;
        for (int w : got)
            total += w;
        for (int c = 0; c < Columns::Count; ++c)
            QVERIFY(got.at(c) >= least.at(c));
        if (QTest::currentDataTag() != QByteArray("too narrow for the headings"))
            QCOMPARE(total, available); // the columns fill the list, no more
    }

    // --- Menu states ------------------------------------------------------------------------

    // The printed columns where the page is short of room for every longest word (large
    // type) and where it is not. A heading wider than its cells' longest word ("Main
    // Ingredient" over "flour", "Serves" over "12") keeps its words whole at every room:
    // a column is never narrower than its heading's longest word, and the rest of the
    // room goes to the cells' words; columns of the same texts (Cook and Prep, "20
    // minutes") come out as wide as each other whichever the room, whole or not.
    void printedHeadingsKeepTheirWords_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("cellsWhole"); // every cell's longest word
        QTest::addColumn<bool>("timesWhole");
        // The headings' longest words take 30+60+70+38+38+51+50 = 337; the cells' longest
        // words beside them 90+60+70+69+69+51+120 = 529.
        QTest::newRow("short of room") << 440 << false << true;
        // Room for the headings and little more: "minutes" in neither time.
        QTest::newRow("too short for the times") << 340 << false << false;
        QTest::newRow("room for every word and heading") << 700 << true << true;
    }
    void printedHeadingsKeepTheirWords()
    {
        QFETCH(int, room);
        QFETCH(bool, cellsWhole);
        QFETCH(bool, timesWhole);
        using C = RecipeIndexColumns;
        C::PrintedNeeds needs;
        needs.heading = {30, 60, 70, 38, 38, 51, 50};
        needs.headingWhole = {30, 60, 110, 38, 38, 51, 50};
        needs.word = {90, 60, 40, 69, 69, 20, 120};
        needs.whole = {300, 80, 40, 100, 100, 20, 400};
        needs.designed = {120, 70, 80, 30, 30, 30, 110};
        needs.hold = {30000, 6000, 4000, 9000, 9000, 2000, 40000};
        needs.pageFloor = {0, 0, 0, 0, 0, 0, 0};
        // "20 minutes" in all 100 rows of both times; the other columns' words each in a
        // tenth of the rows.
        const QMap<int, qint64> times = {{26, 100}, {69, 100}};
        needs.wordCounts = {{{40, 50}, {90, 10}}, {{45, 90}, {60, 10}}, {{40, 100}}, times, times,
                            {{20, 100}}, {{60, 90}, {120, 10}}};
        const QMap<int, qint64> timeCells = {{69, 100}};
        needs.cellCounts = {{{90, 10}}, {{60, 10}}, {{40, 100}}, timeCells, timeCells, {{20, 100}}, {{120, 10}}};
        const QList<int> widths = C::printedWidths(room, needs);
        QCOMPARE(widths.size(), 7);
        QCOMPARE(std::accumulate(widths.begin(), widths.end(), 0), room);
        // Every heading's longest word whole, whatever the room.
        for (int c = 0; c < 7; ++c)
            QVERIFY2(widths.at(c) >= needs.heading.at(c), qPrintable(QString::number(c)));
        bool whole = true;
        for (int c = 0; c < 7; ++c)
            whole = whole && widths.at(c) >= needs.word.at(c);
        QCOMPARE(whole, cellsWhole);
        QCOMPARE(widths.at(C::Cook), widths.at(C::Prep));
        QCOMPARE(widths.at(C::Cook) >= 69, timesWhole);
    }

    // A row in bands, where the page cannot set the seven columns side by side with
    // their words whole: the title alone on the first band as wide as its room, the
    // others under it in their order, as many to a band as hold their words (heading,
    // cells' longest word, widest number, widest letter), each band filled to its room.
    // The headings' words take 30+60+70+38+38+51+50; the cells' 90+60+40+69+69+20+120.
    void printedBands_data()
    {
        QTest::addColumn<int>("bandRoom");
        QTest::addColumn<QList<int>>("bands"); // each text column's band
        // Their needs: 60+70+69+69+51+120 = 439.
        QTest::newRow("all under the title") << 450 << QList<int>{0, 1, 1, 1, 1, 1, 1};
        QTest::newRow("the source on a band of its own") << 330 << QList<int>{0, 1, 1, 1, 1, 1, 2};
        QTest::newRow("three under the title") << 190 << QList<int>{0, 1, 1, 2, 2, 2, 3};
        // The source's longest word is wider than a band: it has one to itself and breaks
        // there, the only word that does.
        QTest::newRow("a word wider than a band") << 110 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    }
    void printedBands()
    {
        QFETCH(int, bandRoom);
        QFETCH(QList<int>, bands);
        using C = RecipeIndexColumns;
        C::PrintedNeeds needs = bandNeeds({300, 80, 40, 100, 100, 20, 400});
        needs.headingWhole = {30, 60, 110, 38, 38, 51, 50};
        needs.number = {0, 0, 0, 20, 26, 20, 30};
        needs.letters = {20, 20, 20, 20, 20, 20, 20};
        const C::PrintedBands laid = C::printedBands(480, bandRoom, needs);
        QCOMPARE(laid.band, bands);
        QCOMPARE(laid.count, bands.last() + 1);
        QCOMPARE(laid.width.at(C::Title), 480);
        QCOMPARE(laid.left.at(C::Title), 0);
        for (int band = 1; band < laid.count; ++band) {
            int edge = 0;
            for (int c = C::Courses; c <= C::Source; ++c) {
                if (laid.band.at(c) != band)
                    continue;
                // In their order, side by side, each with its words whole but for one
                // wider than the whole band.
                QCOMPARE(laid.left.at(c), edge);
                const int need = std::max({needs.heading.at(c), needs.word.at(c), needs.number.at(c), needs.letters.at(c)});
                QVERIFY2(laid.width.at(c) >= std::min(need, bandRoom), qPrintable(QString::number(c)));
                edge += laid.width.at(c);
            }
            QCOMPARE(edge, bandRoom);
        }
        // The times alike where they share a band and neither takes the band's rest.
        if (laid.band.at(C::Cook) == laid.band.at(C::Prep) && laid.band.at(C::Serves) == laid.band.at(C::Prep))
            QVERIFY(std::abs(laid.width.at(C::Cook) - laid.width.at(C::Prep)) <= 1);
    }

    // Where the rows are measured, the room a band's words leave goes where they take the
    // fewest lines: all of it to the source where that saves a line in every row, by what
    // the columns hold where nothing measures fewer.
    void printedBandsTakeTheFewestLines()
    {
        using C = RecipeIndexColumns;
        C::PrintedNeeds needs;
        needs.heading = {30, 60, 70, 38, 38, 51, 50};
        needs.word = {90, 60, 40, 69, 69, 20, 120};
        needs.whole = {300, 200, 40, 100, 100, 20, 400};
        needs.hold = {30000, 60000, 4000, 9000, 9000, 2000, 40000};
        const int room = 60 + 70 + 69 + 69 + 51 + 120 + 40;
        const C::PrintedBands byHolding = C::printedBands(480, room, needs);
        QCOMPARE(byHolding.count, 2);
        QVERIFY(byHolding.width.at(C::Source) < 160); // the courses hold more
        // The rows take one line fewer with the source 160 wide, whatever else changes.
        const auto lines = [](const QList<int> &columns, const QList<int> &widths) {
            return qint64(columns.contains(C::Source) && widths.at(C::Source) >= 160 ? 200 : 300);
        };
        const C::PrintedBands fewest = C::printedBands(480, room, needs, lines);
        QCOMPARE(fewest.width.at(C::Source), 160);
        QCOMPARE(fewest.width.at(C::Courses), 60);
        // Where every way measures alike, the room goes by what the columns hold.
        const auto alike = [](const QList<int> &, const QList<int> &) { return qint64(300); };
        QCOMPARE(C::printedBands(480, room, needs, alike).width, byHolding.width);
    }

    // Where the rows are measured, a column starts a band of its own where that makes the
    // rows take fewer lines together (a long source on one line under the short columns,
    // rather than on four beside them), and the bands stay as full as their needs allow
    // where splitting takes no fewer lines.
    void printedBandsSplitWhereThatSavesLines_data()
    {
        QTest::addColumn<int>("sourceText"); // the source's widest cell on one line
        QTest::addColumn<QList<int>>("bands");
        QTest::newRow("a long source on a band of its own") << 400 << QList<int>{0, 1, 1, 1, 1, 1, 2};
        QTest::newRow("a short source beside the others") << 120 << QList<int>{0, 1, 1, 1, 1, 1, 1};
    }
    void printedBandsSplitWhereThatSavesLines()
    {
        QFETCH(int, sourceText);
        QFETCH(QList<int>, bands);
        using C = RecipeIndexColumns;
        const C::PrintedNeeds needs = bandNeeds({300, 60, 70, 69, 69, 51, sourceText});
        // A hundred rows, each as many lines in a band as its tallest cell there takes.
        const auto lines = [&](const QList<int> &columns, const QList<int> &widths) {
            qint64 tallest = 0;
            for (int c : columns)
                tallest = std::max(tallest, qint64(std::ceil(double(needs.whole.at(c)) / std::max(1, widths.at(c)))));
            return 100 * tallest;
        };
        // Their needs, 60+70+69+69+51+120 = 439, fit one band.
        const C::PrintedBands laid = C::printedBands(480, 450, needs, lines);
        QCOMPARE(laid.band, bands);
        QCOMPARE(laid.count, bands.last() + 1);
        QCOMPARE(laid.width.at(C::Cook), laid.width.at(C::Prep));
    }

    // Both sides of whether the columns keep every word whole: each at least its
    // heading's and its cells' longest word, widest number and letter.
    void holdsEveryWord_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<bool>("holds");
        QTest::newRow("each as wide as it needs") << QList<int>{90, 60, 70, 69, 69, 51, 120} << true;
        QTest::newRow("wider") << QList<int>{140, 70, 80, 70, 70, 60, 200} << true;
        QTest::newRow("a heading's word cut") << QList<int>{90, 60, 69, 69, 69, 51, 120} << false;
        QTest::newRow("a cell's word cut") << QList<int>{89, 60, 70, 69, 69, 51, 120} << false;
        QTest::newRow("a number cut") << QList<int>{90, 60, 70, 69, 69, 51, 119} << false;
    }
    void holdsEveryWord()
    {
        QFETCH(QList<int>, widths);
        QFETCH(bool, holds);
        RecipeIndexColumns::PrintedNeeds needs;
        needs.heading = {30, 60, 70, 38, 38, 51, 50};
        needs.word = {90, 40, 40, 69, 69, 20, 100};
        needs.number = {0, 0, 0, 20, 26, 20, 120};
        needs.letters = {20, 20, 20, 20, 20, 20, 20};
        QCOMPARE(RecipeIndexColumns::holdsEveryWord(widths, needs), holds);
    }

    void tableNamesFortyTwoItemsOfTheMenuBar()
    {
        const auto &table = IndexMenuStates::table();
        QCOMPARE(table.size(), 42);
        QSet<QString> names;
        for (const auto &row : table) {
            QVERIFY2(theMenuBar::instance().hasItem(QString::fromLatin1(row.item)), row.item);
            names.insert(QString::fromLatin1(row.item));
        }
        QCOMPARE(names.size(), 42);
        for (const char *untouched : {"FileQuit", "RecipesEditIngredientNotes", "RecipesimportAssistant",
                                      "DictionariesIngredientsDictionary", "HelpMeasurementConversion",
                                      "AppleAboutCardovelle"})
            QVERIFY2(!names.contains(QString::fromLatin1(untouched)), untouched);
    }

    void menuStates_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("enabled");
        // Each situation changes one input of a plain state: a book of 10 recipes listed
        // in 10 rows, nothing selected, an empty recipe clipboard, no search, one window,
        // no extra shopping items.
        const QList<std::tuple<const char *, const char *, bool>> rows = {
            {"FileClose", "plain", false},
            {"FileClose", "two windows", true},
            {"FileImportRecipes", "4999 recipes", true},
            {"FileImportRecipes", "5000 recipes", false},
            {"FileImportRecipes", "no book", false},
            {"FileExportRecipes", "plain", false},
            {"FileExportRecipes", "selection", true},
            {"FilePrint", "plain", true},
            {"FilePrint", "empty list", false},
            {"EditUndo", "selection", false},
            // The main window's record of recipes added or deleted is undone there only.
            {"EditUndo", "undo record", false},
            {"EditRedo", "plain", false},
            {"EditRedo", "undo record", false},
            {"EditCut", "plain", false},
            {"EditCut", "selection", true},
            {"EditCopy", "selection", true},
            {"CopySpecialCopyIngredients", "plain", false},
            {"EditPaste", "clipboard", true},
            {"EditPaste", "plain", false},
            {"EditPaste", "clipboard, 5000 recipes", false},
            {"EditPaste", "clipboard, 4999 recipes", true},
            {"EditClear", "plain", false},
            {"EditClear", "selection", true},
            {"EditSelectAll", "empty list", true},
            {"EditFindAgain", "plain", false},
            {"EditFindAgain", "one at a time", true},
            {"EditPreferences", "plain", true},
            {"EditSetasMainIngredient", "selection", false},
            {"RecipesNewRecipe", "4999 recipes", true},
            {"RecipesNewRecipe", "5000 recipes", false},
            {"RecipesNewRecipe", "no book", false},
            {"RecipesEditRecipe", "selection", true},
            {"RecipesDeleteRecipe", "plain", false},
            {"RecipesDeleteRecipe", "selection", true},
            {"SpeechStopSpeaking", "plain", false},
            {"SpeechStopSpeaking", "selection", true},
            {"RecipesAddaPhoto", "selection", false},
            {"RecipesRecipeIndex", "plain", true},
            {"ShoppingListsCreateShoppingList", "plain", false},
            {"ShoppingListsCreateShoppingList", "extras", true},
            {"ShoppingListsExportShoppingList", "selection", true},
            {"ShoppingListsAddItemstoList", "plain", true},
        };
        for (const auto &[item, situation, enabled] : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(item, situation))) << item << situation << enabled;
    }
    void menuStates()
    {
        QFETCH(QString, item);
        QFETCH(QString, situation);
        QFETCH(bool, enabled);
        MainMenuStates::Inputs in;
        in.bookExists = true;
        in.numRecipes = 10;
        in.listRows = 10;
        for (const QString &part : situation.split(QStringLiteral(", "))) {
            if (part == "two windows")
                in.openWindows = 2;
            else if (part == "4999 recipes")
                in.numRecipes = 4999;
            else if (part == "5000 recipes")
                in.numRecipes = 5000;
            else if (part == "no book")
                in.bookExists = false;
            else if (part == "selection")
                in.selection = true;
            else if (part == "empty list")
                in.listRows = 0;
            else if (part == "clipboard")
                in.clipboardRecipes = 2;
            else if (part == "one at a time") {
                in.searchAllAtOnce = false;
                in.searchString = QStringLiteral("soup");
            } else if (part == "extras")
                in.shoppingListExtras = 3;
            else if (part == "undo record")
                in.undoRecordEmpty = false;
        }
        const QHash<QString, bool> states = MainMenuStates::resolve(IndexMenuStates::table(), in);
        QVERIFY2(states.contains(item), qPrintable(item));
        QCOMPARE(states.value(item), enabled);
    }
};

CV_APP_TEST_MAIN(tst_recipeindexrules)
#include "tst_recipeindexrules.moc"
