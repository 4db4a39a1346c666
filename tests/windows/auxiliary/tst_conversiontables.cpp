// The two conversion tables as the window draws them: every text, where it ends, and
// the colour and weight of each row by its distance from the centre band.

#include "RecordingSurface.h"

#include "windows/auxiliary/ConversionTables.h"

#include <QtTest>

// Checks the conversion tables both as data and as drawn. Some tests compare the rows, columns and
// limits of ConversionTables directly; the others paint a table onto a RecordingSurface through
// painted() and then search the recorded draw calls by text, baseline or kind, so no pixels are
// compared. The expected positions follow one rule: on a canvas 125 high, a row's baseline is 67 +
// 20 * row + offset, with offsets running from 0 down to a negative limit. A test with a _data
// partner runs once for each row that partner adds, and the class keeps no state between tests.
class tst_conversiontables : public QObject
{
    Q_OBJECT

    static const DrawCall *textAt(const RecordingSurface &g, const QString &text, double baseline)
    {
        // Text and baseline must both match, so a row drawn at the wrong height counts as not
        // found and gives null. The result points into the surface's recorded calls, so the
        // surface has to stay alive while it is used. qFuzzyCompare is relative and does not work
        // against 0; the baselines looked up here run from 7 to 127.
        for (const DrawCall &call : g.calls())
            if (call.kind == DrawCall::Kind::Text && call.text == text && qFuzzyCompare(call.rect.y(), baseline))
                return &call;
        return nullptr;
    }

    // The texts drawn on one baseline, left to right as drawn.
    static QStringList rowAt(const RecordingSurface &g, double baseline)
    {
        QStringList texts;
        // Adding 1000 to both sides keeps the relative comparison usable for a baseline at or near
        // 0, where the slightest rounding difference would otherwise count as a mismatch.
        for (const DrawCall &call : g.calls())
            if (call.kind == DrawCall::Kind::Text && qFuzzyCompare(call.rect.y() + 1000, baseline + 1000))
                texts << call.text;
        return texts;
    }

    // A row written as "cell|cell|...", "-" for an empty cell.
    static QStringList cellsOf(const QString &row)
    {
        // split() keeps empty parts, and a "-" is cleared rather than removed, so each cell keeps
        // its column: ".35 ounce|-|10 grams" becomes three cells with an empty one in the middle.
        QStringList cells = row.split(QLatin1Char('|'));
        for (QString &cell : cells)
            if (cell == QLatin1String("-"))
                cell.clear();
        return cells;
    }

    // The caller owns the surface returned. The tests hold it in a unique_ptr, which also frees it
    // when a failing QVERIFY or QCOMPARE returns early. The expected baselines and colours are
    // worked out for the default height of 125, where the band runs from 50 to 74.
    static RecordingSurface *painted(const ConversionTables::Table &table, qint64 offset, double height = 125)
    {
        auto *g = new RecordingSurface(QSizeF(571, height), false);
        ConversionTables::paint(*g, table, offset);
        return g;
    }

private slots:
    // The texts of the liquid table, row by row and column by column (cups, fluid
    // ounces, tablespoons, teaspoons, milliliters), "-" for an empty cell.
    void liquidTableTexts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        // The order matters, because the position in this list is the table's row index. "1 cup"
        // is row 13, which is why the painting tests use an offset of -260 (13 * 20) to bring it
        // into the band.
        const char *const rows[] = {
            "-|-|Dash or pinch|-|less than 1/8 teaspoon",
            "-|-|-|1/4 teaspoon|1.3 milliliters",
            "-|-|-|1/2 teaspoon|2.5 milliliters",
            "-|-|1/4 tablespoon|3/4 teaspoon|3.7 milliliters",
            "-|-|1/3 tablespoon|1 teaspoon|4.9 milliliters",
            "1/16 cup|1/2 fluid ounce|1 tablespoons|3 teaspoons|14.8 milliliters",
            "1/8 cup|1 fluid ounces|2 tablespoons|6 teaspoons|29.6 milliliters",
            "1/4 cup|2 fluid ounces|4 tablespoons|12 teaspoons|59.3 milliliters",
            "3/8 cup|3 fluid ounces|6 tablespoons|18 teaspoons|88.9 milliliters",
            "1/2 cup|4 fluid ounces|8 tablespoons|24 teaspoons|118.5 milliliters",
            "5/8 cup|5 fluid ounces|10 tablespoons|30 teaspoons|148.1 milliliters",
            "3/4 cup|6 fluid ounces|12 tablespoons|36 teaspoons|177.8 milliliters",
            "7/8 cup|7 fluid ounces|14 tablespoons|42 teaspoons|207.4 milliliters",
            "1 cup|8 fluid ounces|16 tablespoons|48 teaspoons|237.0 milliliters",
            "1-1/8 cups|9 fluid ounces|18 tablespoons|54 teaspoons|266.7 milliliters",
            "1-1/4 cups|10 fluid ounces|20 tablespoons|60 teaspoons|296.3 milliliters",
            "1-3/8 cups|11 fluid ounces|22 tablespoons|66 teaspoons|325.9 milliliters",
            "1-1/2 cups|12 fluid ounces|24 tablespoons|72 teaspoons|355.5 milliliters",
            "1-5/8 cups|13 fluid ounces|26 tablespoons|78 teaspoons|385.1 milliliters",
            "1-3/4 cups|14 fluid ounces|28 tablespoons|84 teaspoons|414.8 milliliters",
            "1-7/8 cups|15 fluid ounces|30 tablespoons|90 teaspoons|444.4 milliliters",
            "2 cups|16 fluid ounces|32 tablespoons|96 teaspoons|474.0 milliliters",
            "2-1/8 cups|17 fluid ounces|34 tablespoons|102 teaspoons|503.6 milliliters",
            "2-1/4 cups|18 fluid ounces|36 tablespoons|108 teaspoons|533.3 milliliters",
            "2-3/8 cups|19 fluid ounces|38 tablespoons|114 teaspoons|562.9 milliliters",
            "2-1/2 cups|20 fluid ounces|40 tablespoons|120 teaspoons|592.5 milliliters",
            "2-5/8 cups|21 fluid ounces|42 tablespoons|126 teaspoons|622.1 milliliters",
            "2-3/4 cups|22 fluid ounces|44 tablespoons|132 teaspoons|651.8 milliliters",
            "2-7/8 cups|23 fluid ounces|46 tablespoons|138 teaspoons|681.4 milliliters",
            "3 cups|24 fluid ounces|48 tablespoons|144 teaspoons|711.0 milliliters",
            "4 cups|32 fluid ounces|64 tablespoons|-|948.0 milliliters",
            "8 cups|64 fluid ounces|2 quarts|-|-",
            "16 cups|128 fluid ounces|1 gallon|-|-",
        };
        for (int i = 0; i < int(std::size(rows)); ++i)
            QTest::addRow("row %d", i) << i << QString::fromLatin1(rows[i]);
        // Catches a row added to the table but not listed above, which the comparison by index
        // would never reach. The cast is there because QCOMPARE wants both sides to have the same
        // type.
        QCOMPARE(ConversionTables::liquid().rows.size(), qsizetype(std::size(rows)));
    }
    void liquidTableTexts()
    {
        QFETCH(int, row);
        QFETCH(QString, cells);
        // The whole row is compared as a list, so a correct text in the wrong column fails too.
        QCOMPARE(ConversionTables::liquid().rows.at(row), cellsOf(cells));
    }

    void dryTableTexts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        // The cells are ounces, pounds and grams. Several entries share a source line, but the
        // index counts entries: "8.0 ounces|1/2 pound|227 grams" is row 8, in the band at offset
        // -160.
        const char *const rows[] = {
            ".035 ounce|-|1 gram",       ".35 ounce|-|10 grams",         "1.0 ounce|-|28 gram",
            "2.0 ounces|1/8 pound|56 grams", "3.0 ounces|-|84 grams",    "3.5 ounces|-|100 grams",
            "4.0 ounces|1/4 pound|112 grams", "7.0 ounces|-|200 grams",  "8.0 ounces|1/2 pound|227 grams",
            "10.5 ounces|-|300 grams",   "12.0 ounces|3/4 pound|336 grams", "14.0 ounces|-|400 grams",
            "16.0 ounces|1.0 pounds|454 grams", "17.5 ounces|1.1 pounds|500 grams",
            "35.0 ounces|2.2 pounds|1000 grams",
        };
        for (int i = 0; i < int(std::size(rows)); ++i)
            QTest::addRow("row %d", i) << i << QString::fromLatin1(rows[i]);
        QCOMPARE(ConversionTables::dry().rows.size(), qsizetype(std::size(rows)));
    }
    void dryTableTexts()
    {
        QFETCH(int, row);
        QFETCH(QString, cells);
        QCOMPARE(ConversionTables::dry().rows.at(row), cellsOf(cells));
    }

    void columnsAndRanges()
    {
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE(ConversionTables::liquid().columns, (QList<int>{100, 215, 330, 440, 550}));
        QCOMPARE(ConversionTables::dry().columns, (QList<int>{215, 330, 440}));
        // The limit is the offset that brings the last row into the band: 33 liquid rows give -(32
        // * 20) = -640, and 15 dry rows give -(14 * 20) = -280.
        QCOMPARE(ConversionTables::minimumOffset(ConversionTables::liquid()), -640);
        QCOMPARE(ConversionTables::minimumOffset(ConversionTables::dry()), -280);
    }

    // Every text of a column ends at the column's x, bold or not.
    void textsEndAtTheirColumn()
    {
        // At -260 "1 cup" is in the band and bold while its two neighbours are plain, so one
        // painting covers both weights in the first column, which ends at x = 100.
        std::unique_ptr<RecordingSurface> g(painted(ConversionTables::liquid(), -260));
        for (const char *text : {"7/8 cup", "1 cup", "1-1/8 cups"}) {
            const DrawCall *call = g->findText(QString::fromLatin1(text));
            QVERIFY2(call, text);
            RecordingSurface measure;
            // The width depends on font, weight and size, so the measuring surface takes all three
            // from the recorded call before the right edge is worked out as x plus width.
            measure.setTextFont(call->font);
            measure.setBold(call->bold);
            measure.setTextSize(call->size);
            QVERIFY2(qAbs(call->rect.x() + measure.stringWidth(call->text) - 100) < 0.001, text);
        }
        QVERIFY(g->findText(QStringLiteral("1 cup"))->bold);
        QVERIFY(!g->findText(QStringLiteral("7/8 cup"))->bold);
        // Row 0 places its two texts by position.
        std::unique_ptr<RecordingSurface> top(painted(ConversionTables::liquid(), 0));
        const DrawCall *dash = top->findText(QStringLiteral("Dash or pinch"));
        RecordingSurface measure;
        measure.setTextFont(dash->font);
        // At offset 0 this row is in the band, so its texts are measured in bold. Their right
        // edges, 330 and 550, are those of the third and fifth columns.
        measure.setBold(true);
        QVERIFY(qAbs(dash->rect.x() + measure.stringWidth(dash->text) - 330) < 0.001);
        const DrawCall *less = top->findText(QStringLiteral("less than 1/8 teaspoon"));
        QVERIFY(qAbs(less->rect.x() + measure.stringWidth(less->text) - 550) < 0.001);
    }

    // Which row stands in the band, and how the rows around it look.
    void rowsAroundTheBand_data()
    {
        QTest::addColumn<bool>("liquid");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("baseline");
        QTest::addColumn<int>("grey"); // 0 is black and bold
        // The grey follows from the distance between the baseline and the band's centre at 62. Row
        // 0 at 67 is 5 away and black, row 1 at 87 is 25 away and gets 100, and row 3 at 127 is 65
        // away and gets 180.
        QTest::newRow("liquid 0, row 0 in the band") << true << 0 << "Dash or pinch" << 67 << 0;
        QTest::newRow("liquid 0, row 1") << true << 0 << "1/4 teaspoon" << 87 << 100;
        QTest::newRow("liquid 0, row 2") << true << 0 << "1/2 teaspoon" << 107 << 100;
        QTest::newRow("liquid 0, row 3") << true << 0 << "1/4 tablespoon" << 127 << 180;
        QTest::newRow("start, row 13 in the band") << true << -260 << "237.0 milliliters" << 67 << 0;
        // Rows just above and just below the band differ, since a baseline in the band sits 5
        // below the centre: row 12 at 47 is 15 away and gets 60, while row 14 at 87 is 25 away and
        // gets 100.
        QTest::newRow("start, row 12") << true << -260 << "7/8 cup" << 47 << 60;
        QTest::newRow("start, row 11") << true << -260 << "3/4 cup" << 27 << 100;
        QTest::newRow("start, row 14") << true << -260 << "1-1/8 cups" << 87 << 100;
        QTest::newRow("start, row 15") << true << -260 << "1-1/4 cups" << 107 << 100;
        QTest::newRow("start, row 10") << true << -260 << "5/8 cup" << 7 << 180;
        QTest::newRow("start, row 16") << true << -260 << "1-3/8 cups" << 127 << 180;
        QTest::newRow("liquid end, row 32") << true << -640 << "1 gallon" << 67 << 0;
        // Halfway between two rows both are black: at -275 the baselines 52 and 72 are each 10
        // from the centre. At -270 they are 57 and 77, so row 14 is 15 away and drops to 60.
        QTest::newRow("between rows, 13 at -275") << true << -275 << "1 cup" << 52 << 0;
        QTest::newRow("between rows, 14 at -275") << true << -275 << "1-1/8 cups" << 72 << 0;
        QTest::newRow("between rows, 13 at -270") << true << -270 << "1 cup" << 57 << 0;
        QTest::newRow("between rows, 14 at -270") << true << -270 << "1-1/8 cups" << 77 << 60;
        QTest::newRow("dry start, row 8") << false << -160 << "227 grams" << 67 << 0;
        QTest::newRow("dry end, row 14") << false << -280 << "1000 grams" << 67 << 0;
    }
    void rowsAroundTheBand()
    {
        QFETCH(bool, liquid);
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(int, baseline);
        QFETCH(int, grey);
        std::unique_ptr<RecordingSurface> g(
            painted(liquid ? ConversionTables::liquid() : ConversionTables::dry(), offset));
        const DrawCall *call = textAt(*g, text, baseline);
        QVERIFY2(call, qPrintable(text));
        QCOMPARE(call->color, QColor(grey, grey, grey));
        QCOMPARE(call->bold, grey == 0);
    }

    void theBandAndItsFrame()
    {
        std::unique_ptr<RecordingSurface> g(painted(ConversionTables::liquid(), -260));
        const QList<DrawCall> fills = g->calls(DrawCall::Kind::FillRect);
        // The order of the fills counts: first the whole canvas, then the band. A canvas fill
        // coming second would paint over the band.
        QCOMPARE(fills.size(), 2);
        QCOMPARE(fills.at(0).rect, QRectF(0, 0, 571, 125));
        QCOMPARE(fills.at(1).rect, QRectF(0, 50, 571, 24));
        for (const DrawCall &fill : fills)
            QCOMPARE(fill.color, QColor(255, 255, 255));
        // The frame comes last, over any text that reaches it.
        const DrawCall &last = g->calls().constLast();
        QCOMPARE(last.kind, DrawCall::Kind::DrawRect);
        QCOMPARE(last.rect, QRectF(0, 50, 571, 24));
        QCOMPARE(last.color, QColor(160, 160, 160));
        // Every row is drawn, inside the canvas or not; the surface clips.
        QCOMPARE(rowAt(*g, 67), (QStringList{"1 cup", "8 fluid ounces", "16 tablespoons", "48 teaspoons",
                                            "237.0 milliliters"}));
        // The number of non-empty cells, as an empty cell gives no draw call: 2 in row 0, 2 each
        // in rows 1 and 2, 3 each in rows 3 and 4, 5 each in the 25 rows 5 to 29, then 4, 3 and 3.
        QCOMPARE(g->calls(DrawCall::Kind::Text).size(), 147);
    }

    void theBandFollowsTheCanvasHeight_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("bandTop");
        // The expected top is half the height, rounded down, less 12. Heights 124 and 125 both
        // give 62 - 12 = 50, and 126 gives 63 - 12 = 51.
        QTest::newRow("124") << 124.0 << 50;
        QTest::newRow("125") << 125.0 << 50;
        QTest::newRow("126") << 126.0 << 51;
    }
    void theBandFollowsTheCanvasHeight()
    {
        QFETCH(double, height);
        QFETCH(int, bandTop);
        std::unique_ptr<RecordingSurface> g(painted(ConversionTables::dry(), -160, height));
        QCOMPARE(g->calls(DrawCall::Kind::FillRect).at(1).rect, QRectF(0, bandTop, 571, 24));
    }

    void rowStyleThresholds_data()
    {
        QTest::addColumn<int>("baseline");
        QTest::addColumn<int>("grey");
        // The values sit on both edges of each step around the centre 62: up to 11 away is black,
        // 12 to 23 gives 60, 24 to 47 gives 100, and from 48 on it is 180, however far off the row
        // is.
        for (int y : {51, 73, 62})
            QTest::addRow("%d", y) << y << 0;
        for (int y : {50, 74, 39, 85})
            QTest::addRow("%d", y) << y << 60;
        for (int y : {38, 86, 15, 109})
            QTest::addRow("%d", y) << y << 100;
        for (int y : {14, 110, -500, 900})
            QTest::addRow("%d", y) << y << 180;
    }
    void rowStyleThresholds()
    {
        QFETCH(int, baseline);
        QFETCH(int, grey);
        const ConversionTables::RowStyle style = ConversionTables::rowStyle(62, baseline);
        QCOMPARE(style.color, QColor(grey, grey, grey));
        QCOMPARE(style.bold, grey == 0);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included after it; without
// that its meta-object code would be missing at link time.
QTEST_MAIN(tst_conversiontables)
#include "tst_conversiontables.moc"
