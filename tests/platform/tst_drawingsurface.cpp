#include "AppTestMain.h"

#include "PrintedWords.h"
#include "RecordingSurface.h"

#include "model/ControlCharacters.h"
#include "platform/PainterSurface.h"

#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

namespace {

// An image of the given size in pixels at the given resolution, white.
QImage page(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// The box around every pixel that is not white.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

const QString paragraph = QStringLiteral(
    "Preheat the oven to 425 degrees. Roll out half of the dough and line a nine-inch pie plate with it; "
    "mix the sliced apples with sugar, cinnamon and a little lemon juice, pile them high and cover with the rest.");

// A canvas that draws "HHHH" at 36 units through the drawing surface, as the program's
// canvases draw recipes, and remembers what the surface measured.
class ScreenCanvas : public QWidget
{
public:
    double surfaceWidth = 0;
    double surfaceHeight = 0;
    double inkWidth = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        PainterSurface surface(&painter);
        surfaceWidth = surface.width();
        surfaceHeight = surface.height();
        surface.setTextFont(QStringLiteral("Helvetica"));
        surface.setTextSize(36);
        inkWidth = surface.stringWidth(QStringLiteral("HHHH"));
        surface.drawString(QStringLiteral("HHHH"), 10, 60);
    }
};

} // namespace

class tst_drawingsurface : public QObject
{
    Q_OBJECT
private slots:
    void namedFontsResolveToInstalledFaces()
    {
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Helvetica"));
        const QFontInfo sans(surface.font());
        const double sansWidth = surface.stringWidth(QStringLiteral("Apple Pie"));
        surface.setTextFont(QStringLiteral("Times"));
        const QFontInfo serif(surface.font());
        const double serifWidth = surface.stringWidth(QStringLiteral("Apple Pie"));
        QVERIFY(!sans.family().isEmpty());
        QVERIFY(!serif.family().isEmpty());
        QVERIFY2(sans.family() != serif.family(), qPrintable(sans.family()));
        QVERIFY(sansWidth > serifWidth); // a sans face is the wider of the two
        surface.setTextFont(DrawingSurface::systemFontName);
        QVERIFY(surface.stringWidth(QStringLiteral("Apple Pie")) > 0);
    }

    void measuresAreInPointsAndScaleWithTheSize()
    {
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Helvetica"));
        surface.setTextSize(12);
        const double width12 = surface.stringWidth(paragraph);
        const double height12 = surface.textHeight();
        surface.setTextSize(24);
        QVERIFY(qAbs(surface.stringWidth(paragraph) - 2 * width12) < width12 * 0.005);
        // Line spacing is whole points on this font engine, so allow for the rounding.
        QVERIFY(qAbs(surface.textHeight() - 2 * height12) <= 1.5);
        // Line spacing of a 24-point face: a little more than 24 points.
        QVERIFY(surface.textHeight() >= 24 && surface.textHeight() < 36);
        QVERIFY(surface.textAscent() > 12 && surface.textAscent() < surface.textHeight());
        // 0 means the default size.
        surface.setTextSize(0);
        QCOMPARE(surface.textSize(), DrawingSurface::defaultTextSize);
    }

    void stylesChangeTheFont()
    {
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Times"));
        const double plain = surface.stringWidth(QStringLiteral("Ingredients"));
        surface.setBold(true);
        surface.setItalic(true);
        surface.setUnderline(true);
        QVERIFY(surface.font().bold());
        QVERIFY(surface.font().italic());
        QVERIFY(surface.font().underline());
        QVERIFY(surface.stringWidth(QStringLiteral("Ingredients")) != plain);
    }

    void textWrapsAtWordsWithinTheWidth()
    {
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Helvetica"));
        const double width = qMax(surface.stringWidth(QStringLiteral("alpha beta")),
                                  surface.stringWidth(QStringLiteral("gamma delta"))) + 1;
        QCOMPARE(surface.wrapLines(QStringLiteral("alpha beta gamma delta"), width),
                 (QStringList{"alpha beta", "gamma delta"}));

        const QStringList lines = surface.wrapLines(paragraph, 200);
        QVERIFY(lines.size() >= 4);
        for (const QString &line : lines)
            QVERIFY2(surface.stringWidth(line) <= 200.01, qPrintable(line));
        QCOMPARE(lines.join(QLatin1Char(' ')), paragraph);
        QCOMPARE(surface.stringHeight(paragraph, 200), lines.size() * surface.textHeight());
    }

    // A number is never cut at its comma, point or colon, nor at the blanks of its
    // thousands, nor parted from its unit, where a line can hold them: the line ends
    // before it. Words and a list's commas break as before, and a number with its unit
    // wider than a whole line is broken at its blanks (or, kept whole, reaches past it).
    void numbersStayWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("room"); // a line has room for this
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("thousands") << "Sodium 1,200 mg" << "Sodium 1,20" << QStringList{"Sodium", "1,200 mg"};
        QTest::newRow("decimal comma") << "Total fat 6,5 g" << "Total fat 6," << QStringList{"Total fat", "6,5 g"};
        QTest::newRow("decimal point") << "Bake at 17.5 cm" << "Bake at 17." << QStringList{"Bake at", "17.5 cm"};
        QTest::newRow("a time") << "Rest for 1:30 hours" << "Rest for 1:" << QStringList{"Rest for", "1:30", "hours"};
        QTest::newRow("fits whole") << "Sodium 1,200 mg" << "Sodium 1,200 mg" << QStringList{"Sodium 1,200 mg"};
        QTest::newRow("thousands parted by a blank")
            << "Sodium: 12 345 mg" << "Sodium: 12" << QStringList{"Sodium:", "12 345 mg"};
        QTest::newRow("thousands parted by a no-break space")
            << "Calcium 1\u00A0200 mg" << "Calcium 1" << QStringList{"Calcium", "1\u00A0200 mg"};
        QTest::newRow("its unit") << "Add 0.0625 teaspoons" << "0.0625 teaspoons" << QStringList{"Add", "0.0625 teaspoons"};
        QTest::newRow("a count times a size") << "Open 2 x 400 g" << "Open 2 x 400" << QStringList{"Open", "2 x 400 g"};
        QTest::newRow("a count times a size, signed") << "Open 2 \u00D7 400 g" << "Open 2 \u00D7 400" << QStringList{"Open", "2 \u00D7 400 g"};
        QTest::newRow("a mixed number") << "Stir in 1 1/2 cups" << "Stir in 1 1/2" << QStringList{"Stir in", "1 1/2 cups"};
        QTest::newRow("a count") << "apples, 2 pears" << "apples, 2" << QStringList{"apples,", "2 pears"};
        QTest::newRow("a choice parted by a slash")
            << "Pour in 10 / 12 ounces" << "10 / 12 ounces" << QStringList{"Pour in", "10 / 12 ounces"};
        QTest::newRow("a choice parted by or")
            << "Stir in about 250 or 500 grams" << "Stir in about 250 or" << QStringList{"Stir in about", "250 or 500 grams"};
        QTest::newRow("a choice of fractions")
            << "Whisk in 1/2 or 3/4 cup" << "Whisk in 1/2 or 3/4" << QStringList{"Whisk in", "1/2 or 3/4 cup"};
        QTest::newRow("a choice of thousands")
            << "Sodium 1 200 / 1 500 mg" << "Sodium 1 200 / 1" << QStringList{"Sodium", "1 200 / 1 500 mg"};
        // What passes as before.
        QTest::newRow("wider than the line") << "12 345 mg" << "12 345" << QStringList{"12 345", "mg"};
        QTest::newRow("wider than the line with what it is joined to")
            << "12-3/4 tablespoons" << "3/4 tablespoons" << QStringList{"12-3/4", "tablespoons"};
        QTest::newRow("a unit typed on") << "345mg of salt" << "345mg of s" << QStringList{"345mg of", "salt"};
        QTest::newRow("a number in a word") << "vitamin B12 tablets" << "vitamin B12" << QStringList{"vitamin B12", "tablets"};
        QTest::newRow("a times sign with no size after it") << "Stir 2 x more" << "Stir 2 x m" << QStringList{"Stir 2 x", "more"};
        QTest::newRow("a list's commas") << "apples, pears, plums" << "apples, pears," << QStringList{"apples, pears,", "plums"};
        QTest::newRow("words") << "salt, pepper, thyme" << "salt, pepper," << QStringList{"salt, pepper,", "thyme"};
        QTest::newRow("a sentence ending before a number")
            << "Stir until smooth. 12 ounces" << "Stir until smooth. 12" << QStringList{"Stir until smooth.", "12 ounces"};
        QTest::newRow("a name before a choice")
            << "Gouda 250 / 500 grams" << "250 / 500 grams" << QStringList{"Gouda", "250 / 500 grams"};
        QTest::newRow("a word before or") << "butter or 500 grams" << "butter or 500" << QStringList{"butter or", "500 grams"};
        QTest::newRow("or with no number after")
            << "Bake 20 or until golden" << "Bake 20 or until" << QStringList{"Bake 20 or until", "golden"};
        QTest::newRow("a slash between words")
            << "salt / pepper 2 pinches" << "salt / pepper 2" << QStringList{"salt / pepper", "2 pinches"};
    }
    void numbersStayWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, room);
        QFETCH(QStringList, lines);
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Helvetica"));
        surface.setTextSize(18);
        const double width = surface.stringWidth(room) + 0.5;
        QCOMPARE(surface.wrapLines(text, width), lines);
        QCOMPARE(surface.wrapLinesKeepingWords(text, width, 1000), lines);
    }
    void aNumberWiderThanTheLine()
    {
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Helvetica"));
        surface.setTextSize(18);
        const double width = surface.stringWidth(QStringLiteral("1,2")) + 0.5;
        const QStringList broken = surface.wrapLines(QStringLiteral("1,234,567"), width);
        QVERIFY(broken.size() > 1);
        QCOMPARE(broken.join(QString()), QStringLiteral("1,234,567"));
        QCOMPARE(surface.wrapLinesKeepingWords(QStringLiteral("a 1,234,567 b"), width, 1000),
                 (QStringList{"a", "1,234,567", "b"}));
    }

    void aWordWiderThanTheLineIsBroken()
    {
        RecordingSurface surface;
        const QString word = QStringLiteral("Supercalifragilisticexpialidocious");
        const double width = surface.stringWidth(QStringLiteral("Superca"));
        const QStringList lines = surface.wrapLines(word, width);
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(QString()), word);
        for (const QString &line : lines)
            QVERIFY(surface.stringWidth(line) <= width + 0.01);
    }

    // Kept whole: a word wider than the width stands on a line of its own and reaches past
    // it, the lines around it wrapped as usual; only a word wider than the limit too (the
    // room there is at all) is broken, at the limit.
    void wordsKeptWholeReachPastTheWidth()
    {
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Helvetica"));
        const double width = surface.stringWidth(QStringLiteral("Grand")) + 1;
        const QString text = QStringLiteral("a Grandmother's tin of Encyclopedia\nSlow-Cooked");
        const QStringList lines = surface.wrapLinesKeepingWords(text, width, 500);
        QCOMPARE(lines, (QStringList{"a", "Grandmother's", "tin of", "Encyclopedia", "Slow-", "Cooked"}));
        // What fits wraps as wrapLines wraps it.
        QCOMPARE(surface.wrapLinesKeepingWords(paragraph, 200, 500), surface.wrapLines(paragraph, 200));

        const double limit = surface.stringWidth(QStringLiteral("Encyclo"));
        const QStringList broken = surface.wrapLinesKeepingWords(QStringLiteral("Encyclopedia"), width, limit);
        QVERIFY(broken.size() > 1);
        QCOMPARE(broken.join(QString()), QStringLiteral("Encyclopedia"));
        for (const QString &line : broken)
            QVERIFY(surface.stringWidth(line) <= limit + 0.01);
    }

    // A text that goes on after something else on its first line (a preparation after
    // its ingredient, a value after its label): the words that fit beside it stay there,
    // a word that does not goes whole to the next line, never cut in two.
    void textGoesOnAfterWhatIsBesideIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("firstRoom"); // the first line has room for this
        QTest::addColumn<QString>("lineRoom");  // the others for this
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("all beside") << ", chopped" << ", chopped" << "dried pepper flakes" << QStringList{", chopped"};
        QTest::newRow("a word that does not fit moves down whole")
            << ", chopped" << ", chopp" << "dried pepper flakes" << QStringList{",", "chopped"};
        QTest::newRow("not even the first word fits")
            << "chopped" << "chop" << "dried pepper flakes" << QStringList{"", "chopped"};
        QTest::newRow("no room beside") << "chopped fine" << "" << "chopped fine" << QStringList{"", "chopped fine"};
        QTest::newRow("the rest wraps at the line's width")
            << "half of the day's allowance" << "half of th" << "the allowance" << QStringList{"half of", "the day's", "allowance"};
        QTest::newRow("a word wider than a whole line is broken")
            << "a Supercalifragilistic" << "a Super" << "Supercal" << QStringList{"a", "Supercal", "ifragili", "stic"};
        QTest::newRow("its own line breaks") << "a b\nc" << "a b" << "a b" << QStringList{"a b", "c"};
        QTest::newRow("a number is not cut at its comma")
            << "1,200 mg" << "1," << "1,200 mg" << QStringList{"", "1,200 mg"};
        QTest::newRow("nor at its decimal point") << "12.5 g" << "12." << "12.5 g" << QStringList{"", "12.5 g"};
        QTest::newRow("a number goes down with its unit") << "1,200 mg" << "1,200" << "1,200 mg"
                                                          << QStringList{"", "1,200 mg"};
        QTest::newRow("a number stays beside where no line holds its unit too")
            << "1,200 mg" << "1,200" << "1,200 m" << QStringList{"1,200", "mg"};
        QTest::newRow("a list's comma still breaks") << "1, 2 and 3" << "1, 2" << "1, 2 and 3"
                                                     << QStringList{"1,", "2 and 3"};
        QTest::newRow("empty") << "" << "abc" << "abc" << QStringList{""};
    }
    void textGoesOnAfterWhatIsBesideIt()
    {
        QFETCH(QString, text);
        QFETCH(QString, firstRoom);
        QFETCH(QString, lineRoom);
        QFETCH(QStringList, lines);
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Helvetica"));
        surface.setTextSize(18);
        const double first = surface.stringWidth(firstRoom) + 0.5;
        const double width = surface.stringWidth(lineRoom) + 0.5;
        const QStringList wrapped = surface.wrapLinesAfter(text, first, width);
        if (QByteArray(QTest::currentDataTag()).startsWith("a word wider")) {
            // Where the break falls inside the long word depends on the face's widths.
            QCOMPARE(wrapped.first(), lines.first());
            QCOMPARE(wrapped.mid(1).join(QString()), lines.mid(1).join(QString()));
            for (const QString &line : wrapped.mid(1))
                QVERIFY(surface.stringWidth(line) <= width);
            return;
        }
        QCOMPARE(wrapped, lines);
    }

    // A Hebrew paragraph is laid out right to left wherever it is drawn, each of its
    // wrapped lines too (one that starts with a number among them), ending at the right
    // edge of its width; other paragraphs of the same text keep left to right.
    void rightToLeftParagraphs()
    {
        RecordingSurface surface;
        surface.setTextFont(QStringLiteral("Helvetica"));
        surface.setTextSize(14);
        const QString hebrew = QStringLiteral("1. \u05de\u05d7\u05de\u05de\u05d9\u05dd \u05ea\u05e0\u05d5\u05e8 "
                                              "\u05dc-180 \u05de\u05e2\u05dc\u05d5\u05ea.");
        // The width of its first two words: the rest, "\u05dc-180 ...", goes below.
        const double width = surface.stringWidth(hebrew.section(QLatin1Char(' '), 0, 2)) + 2;
        surface.drawString(hebrew + QStringLiteral("\nServe warm."), 20, 50, width);
        // A Hebrew paragraph whose second line is a number.
        const QString word = QStringLiteral("\u05de\u05d7\u05de\u05de\u05d9\u05dd");
        surface.drawString(word + QStringLiteral(" 180 ") + word, 20, 150, surface.stringWidth(word) + 2);
        const DrawCall number = surface.calls(DrawCall::Kind::Text).constLast();
        QCOMPARE(number.lines, (QStringList{word, QStringLiteral("180"), word}));
        QCOMPARE(number.rightToLeft, (QList<bool>{true, true, true}));

        const DrawCall call = surface.calls(DrawCall::Kind::Text).constFirst();
        QVERIFY2(call.lines.size() == 3, qPrintable(call.lines.join(QLatin1Char('|'))));
        for (qsizetype i = 0; i + 1 < call.lines.size(); ++i) {
            QVERIFY2(call.rightToLeft.at(i), qPrintable(call.lines.at(i)));
            QCOMPARE(call.lineStarts.at(i) + surface.stringWidth(call.lines.at(i)), 20 + width);
        }
        QCOMPARE(call.lines.constLast(), QStringLiteral("Serve warm."));
        QVERIFY(!call.rightToLeft.constLast());
        QCOMPARE(call.lineStarts.constLast(), 20.0);
    }

    // The screen (a widget's painter) and paper or an image (whose painters guess the
    // direction from each line) draw a right-to-left line alike.
    void rightToLeftLooksAlikeOnEveryDevice()
    {
        const QString line = QStringLiteral("1. \u05de\u05d7\u05de\u05de\u05d9\u05dd \u05ea\u05e0\u05d5\u05e8 "
                                            "\u05dc-180 \u05de\u05e2\u05dc\u05d5\u05ea.");
        const auto draw = [&line](QPainter &painter) {
            painter.fillRect(QRect(0, 0, 320, 40), Qt::white);
            PainterSurface g(&painter);
            g.setTextFont(QStringLiteral("Helvetica"));
            g.setTextSize(14);
            g.drawString(line, 10, 25, 300);
        };
        struct Canvas : QWidget
        {
            std::function<void(QPainter &)> paint;
            void paintEvent(QPaintEvent *) override
            {
                QPainter painter(this);
                paint(painter);
            }
        } widget;
        widget.paint = draw;
        widget.resize(320, 40);
        const QImage screen = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage image = page(320, 40, 72);
        {
            QPainter painter(&image);
            draw(painter);
        }
        QCOMPARE(screen.size(), image.size());
        QVERIFY(screen == image.convertToFormat(QImage::Format_RGB32));
        // Right to left, the line ends at the right edge of its width.
        QVERIFY(inkBox(image).right() >= 306);
    }

    // A line fits on a page while what reaches below its baseline stays above the page's
    // foot, at every size: the recipe page and the shopping list break pages by this.
    void aLineFitsWhileItsLettersStayAboveTheFoot_data()
    {
        // The foot lies `descents` of the text's descent and `extra` points below the baseline.
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("descents");
        QTest::addColumn<double>("extra");
        QTest::addColumn<bool>("fits");
        for (const double size : {9.0, 12.0, 24.0}) {
            QTest::addRow("%g points, room to spare", size) << size << 1.0 << 5.0 << true;
            QTest::addRow("%g points, letters touch the foot", size) << size << 1.0 << 0.0 << true;
            QTest::addRow("%g points, letters reach past the foot", size) << size << 1.0 << -0.25 << false;
            QTest::addRow("%g points, baseline on the foot", size) << size << 0.0 << 0.0 << false;
        }
    }
    void aLineFitsWhileItsLettersStayAboveTheFoot()
    {
        QFETCH(double, size);
        QFETCH(double, descents);
        QFETCH(double, extra);
        QFETCH(bool, fits);
        RecordingSurface surface(QSizeF(540, 700));
        surface.setTextFont(QStringLiteral("Helvetica"));
        surface.setTextSize(size);
        QVERIFY(surface.textDescent() > 0.25);
        QCOMPARE(surface.lineFitsAbove(600, 600 + descents * surface.textDescent() + extra), fits);
    }

    void lineBreaksInTheTextStartNewLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wrapWidth");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("every kind of line end") << "a\nb\r\nc\rd" << 0.0 << QStringList{"a", "b", "c", "d"};
        QTest::newRow("line and paragraph separators")
            << QStringLiteral("a\u2028b\u2029c") << 300.0 << QStringList{"a", "b", "c"};
        QTest::newRow("a word processor's breaks")
            << QStringLiteral("a\vb\fc\u0085d") << 300.0 << QStringList{"a", "b", "c", "d"};
        QTest::newRow("a line feed then a return are two ends") << "a\n\rb" << 300.0 << QStringList{"a", "", "b"};
        QTest::newRow("a break at the end starts an empty line") << "a\r\n" << 300.0 << QStringList{"a", ""};
        QTest::newRow("empty paragraph kept") << "a\n\nb" << 0.0 << QStringList{"a", "", "b"};
        QTest::newRow("wrapped too") << "a\n\nb" << 300.0 << QStringList{"a", "", "b"};
        QTest::newRow("empty text is one empty line") << "" << 300.0 << QStringList{""};
        QTest::newRow("no width, one long line") << paragraph << 0.0 << QStringList{paragraph};
    }

    void lineBreaksInTheTextStartNewLines()
    {
        QFETCH(QString, text);
        QFETCH(double, wrapWidth);
        QFETCH(QStringList, lines);
        RecordingSurface surface;
        QCOMPARE(surface.wrapLines(text, wrapWidth), lines);
        QCOMPARE(surface.stringHeight(text, wrapWidth), lines.size() * surface.textHeight());
    }

    // A text drawn breaks into lines exactly where the program's one rule of line breaks
    // says a line ends, for every character that rule knows and none besides.
    void linesBreakWhereTheTextRuleSays()
    {
        RecordingSurface surface;
        for (char16_t code = 0; code < 0x3000; ++code) {
            const QChar c(code);
            if (c.isSurrogate())
                continue;
            const QString text = QStringLiteral("a") + c + QStringLiteral("b");
            const qsizetype expected = ControlCharacters::isLineBreak(c) ? 2 : 1;
            QVERIFY2(surface.wrapLines(text, 0).size() == expected, qPrintable(QString::number(code, 16)));
        }
        QCOMPARE(surface.wrapLines(QStringLiteral("a\r\nb"), 0).size(), 2);
    }

    // A part of a row of parts starts where it is put, in either script, and is laid out
    // left to right as its row; a paragraph of its own keeps its direction and its edge.
    void aPartOfARowStartsWhereItIsPut()
    {
        const QString hebrew = QStringLiteral("\u05de\u05e0\u05d5\u05e4\u05d4 \u05d4\u05d9\u05d8\u05d1");
        RecordingSurface surface;
        surface.drawStringFromLeft(QStringLiteral(", ") + hebrew, 100, 50, 200);
        surface.drawString(hebrew, 100, 80, 200);
        const QList<DrawCall> calls = surface.calls(DrawCall::Kind::Text);
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].lineStarts, QList<double>{100});
        QCOMPARE(calls[0].rightToLeft, QList<bool>{false});
        QCOMPARE(calls[0].rect.width(), 200.0);
        QVERIFY(calls[1].rightToLeft.first());
        QCOMPARE(calls[1].lineStarts.first() + surface.stringWidth(hebrew), 300.0);
    }

    void aPointIsAPointOnEveryResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("72 dpi") << 72;
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("144 dpi") << 144;
        QTest::newRow("300 dpi") << 300;
    }

    void aPointIsAPointOnEveryResolution()
    {
        QFETCH(int, dpi);
        const double pixelsPerPoint = dpi / 72.0;
        QImage image = page(qRound(300 * pixelsPerPoint), qRound(100 * pixelsPerPoint), dpi);
        double expectedInk = 0;
        {
            QPainter painter(&image);
            PainterSurface surface(&painter);
            QVERIFY(qAbs(surface.width() - 300) < 0.5);
            QVERIFY(qAbs(surface.height() - 100) < 0.5);
            surface.setTextFont(QStringLiteral("Helvetica"));
            surface.setTextSize(36);
            expectedInk = surface.stringWidth(QStringLiteral("HHHH"));
            surface.drawString(QStringLiteral("HHHH"), 10, 60);
        }
        const QRect ink = inkBox(image);
        // The ink of "HHHH" is its advance less the side bearings: a few points narrower.
        const double inkPoints = ink.width() / pixelsPerPoint;
        QVERIFY2(inkPoints > expectedInk * 0.85 && inkPoints <= expectedInk + 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(inkPoints).arg(expectedInk)));
        // Baseline at 60 points: the bottom of the capitals sits on it.
        QVERIFY(qAbs((ink.bottom() + 1) / pixelsPerPoint - 60) < 1.0);
        QVERIFY(qAbs(ink.left() / pixelsPerPoint - 10) < 5.0);
    }

    // On screen one unit is one pixel, whatever resolution the screen reports: a canvas
    // is measured and drawn unscaled, as the windows' text is sized.
    void aCanvasOnScreenIsDrawnPixelForPixel()
    {
        ScreenCanvas canvas;
        canvas.resize(300, 100);
        QVERIFY(canvas.logicalDpiY() != 72); // else points and pixels could not be told apart
        const QImage image = canvas.grab().toImage();
        QCOMPARE(canvas.surfaceWidth, 300.0);
        QCOMPARE(canvas.surfaceHeight, 100.0);
        const QRect ink = inkBox(image);
        // The ink of "HHHH": its advance less the side bearings, in pixels.
        QVERIFY2(ink.width() > canvas.inkWidth * 0.85 && ink.width() <= canvas.inkWidth + 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(ink.width()).arg(canvas.inkWidth)));
        QVERIFY(qAbs(ink.bottom() + 1 - 60) <= 1);
        // Capitals of 36-pixel text stand about 26 pixels high, not 35 (36 points at 96 dpi).
        QVERIFY2(ink.height() >= 24 && ink.height() <= 28, qPrintable(QString::number(ink.height())));
    }

    void shapesAndPicturesAreDrawnInPoints()
    {
        QImage image = page(288, 288, 144); // 144 x 144 points
        {
            QPainter painter(&image);
            PainterSurface surface(&painter);
            surface.setForeColor(Qt::blue);
            surface.fillRect(0, 0, 72, 36);
            QImage red(10, 10, QImage::Format_ARGB32);
            red.fill(Qt::red);
            surface.drawPicture(red, QRectF(72, 72, 36, 36));
            surface.setBackColor(Qt::white);
            surface.clearRect(0, 0, 36, 36);
        }
        QCOMPARE(image.pixel(143, 71), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(144, 10), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(10, 72), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255)); // cleared
        QCOMPARE(image.pixel(150, 150), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(215, 215), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(217, 217), qRgb(255, 255, 255));
    }

    void thePainterIsLeftAsItWasGiven()
    {
        QImage image = page(100, 100, 144);
        QPainter painter(&image);
        {
            PainterSurface surface(&painter);
            surface.drawLine(0, 0, 10, 10);
        }
        QVERIFY(painter.transform().isIdentity());
    }

    void pdfPagesAreMeasuredInPoints()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recipe.pdf"));
        {
            QPdfWriter writer(path);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&writer);
            PainterSurface surface(&painter);
            QVERIFY(qAbs(surface.width() - 595.28) < 1);
            QVERIFY(qAbs(surface.height() - 841.89) < 1);
            surface.setTextFont(QStringLiteral("Times"));
            surface.drawString(QStringLiteral("Apple Pie"), 72, 72);
            QVERIFY(surface.nextPage());
            surface.drawString(paragraph, 72, 72, 300);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    }

    void aPrinterPageIsItsPrintableArea()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          QMarginsF(36, 36, 36, 36), QPageLayout::Point));
        QPainter painter(&printer);
        PainterSurface surface(&painter);
        QVERIFY(qAbs(surface.width() - (612 - 72)) < 1);
        QVERIFY(qAbs(surface.height() - (792 - 72)) < 1);
        QVERIFY(surface.nextPage());
    }

    void anImageHasNoPages()
    {
        QImage image = page(10, 10, 72);
        QPainter painter(&image);
        PainterSurface surface(&painter);
        QVERIFY(!surface.nextPage());
    }

    // Italic text in a script that the italic faces lack (Arabic: Debian's standard
    // faces have it upright only) is drawn with its letters, upright, never as empty boxes:
    // drawn italic it looks as it does upright, and is measured so. A script an italic
    // face has (Hebrew) keeps its slant. On an image as a canvas draws it and on a
    // printer's resolution, at every size a page uses.
    void italicTextInEveryScriptIsDrawnWithItsLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("slanted");
        const QString arabic = QStringLiteral("\u0637\u0628\u0642 \u0627\u0644\u062d\u0645\u0635 "
                                              "\u0628\u0627\u0644\u0637\u062d\u064a\u0646\u0629");
        const QString hebrew = QStringLiteral("\u05d7\u05d5\u05de\u05d5\u05e1 \u05e2\u05dd \u05d8\u05d7\u05d9\u05e0\u05d4");
        for (const int size : {8, 12, 18, 27})
            for (const bool bold : {false, true})
                for (const int dpi : {72, 300}) {
                    QTest::addRow("Arabic at %d%s, %d dpi", size, bold ? " bold" : "", dpi)
                        << arabic << bold << size << dpi << false;
                    QTest::addRow("Hebrew at %d%s, %d dpi", size, bold ? " bold" : "", dpi)
                        << hebrew << bold << size << dpi << true;
                }
    }
    void italicTextInEveryScriptIsDrawnWithItsLetters()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, size);
        QFETCH(int, dpi);
        QFETCH(bool, slanted);
        double widths[2] = {};
        const auto draw = [&](bool italic) {
            QImage image = page(qRound(400 * dpi / 72.0), qRound(60 * dpi / 72.0), dpi);
            QPainter painter(&image);
            PainterSurface g(&painter);
            g.setTextFont(QStringLiteral("Helvetica"));
            g.setTextSize(size);
            g.setBold(bold);
            g.setItalic(italic);
            widths[italic] = g.stringWidth(text);
            g.drawString(text, 10, 40);
            return image;
        };
        const QImage upright = draw(false);
        const QImage italic = draw(true);
        qsizetype ink = 0;
        qsizetype differing = 0;
        for (int y = 0; y < upright.height(); ++y)
            for (int x = 0; x < upright.width(); ++x) {
                const QRgb a = upright.pixel(x, y);
                const QRgb b = italic.pixel(x, y);
                ink += qGray(a) < 128 || qGray(b) < 128;
                differing += qAbs(qGray(a) - qGray(b)) >= 128;
            }
        QVERIFY(ink > 0);
        const double share = double(differing) / double(ink);
        if (slanted) {
            // Small type at 72 dpi leans by few pixels, but it leans.
            QVERIFY2(share > 0.05, qPrintable(QString::number(share)));
        } else {
            QVERIFY2(share < 0.02, qPrintable(QString::number(share)));
            QCOMPARE(widths[1], widths[0]);
        }
    }

    // On paper the letters are there to read back, not boxes a reader finds no text in:
    // italic Arabic (bold too, as a title) alone and amid English, and italic Hebrew.
    void italicTextInEveryScriptIsPrinted_data()
    {
        PrintedWords::addPaperRows();
    }
    void italicTextInEveryScriptIsPrinted()
    {
        QFETCH(int, pointSize);
        QFETCH(int, paper);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList texts = {
            QStringLiteral("\u0637\u0628\u0642 \u0627\u0644\u062d\u0645\u0635 \u0628\u0627\u0644\u0637\u062d\u064a\u0646\u0629"),
            QStringLiteral("Serve with \u0637\u062d\u064a\u0646\u0629 and lemon"),
            QStringLiteral("\u05d7\u05d5\u05de\u05d5\u05e1 \u05e2\u05dd \u05d8\u05d7\u05d9\u05e0\u05d4"),
        };
        const PrintedWords::Sheet sheet = PrintedWords::printAndRead(
            QPageSize::PageSizeId(paper), QStringLiteral("italic-%1.pdf").arg(pointSize), [&](DrawingSurface &g) {
                g.setTextFont(QStringLiteral("Helvetica"));
                g.setTextSize(pointSize);
                g.setItalic(true);
                double y = 40;
                for (const bool bold : {false, true}) {
                    g.setBold(bold);
                    for (const QString &text : texts) {
                        g.drawString(text, 20, y, g.width() - 40);
                        y += g.stringHeight(text, g.width() - 40) + 10;
                    }
                }
            });
        QCOMPARE(PrintedWords::sheetFaults(sheet.words, sheet.area), QString());
        QCOMPARE(PrintedWords::letterDifferences(sheet.words, texts + texts), QString());
    }

    void theRecordingSurfaceRemembersEveryCall()
    {
        RecordingSurface surface(QSizeF(400, 600));
        surface.setTextFont(QStringLiteral("Helvetica"));
        surface.setTextSize(18);
        surface.setBold(true);
        surface.setForeColor(Qt::darkGreen);
        surface.drawString(QStringLiteral("Apple Pie"), 20, 40);
        surface.setBold(false);
        surface.setTextSize(10);
        surface.drawString(paragraph, 20, 70, 200);
        surface.drawLine(20, 80, 380, 80);
        QVERIFY(surface.nextPage());
        QImage photo(320, 240, QImage::Format_RGB32);
        surface.drawPicture(photo, QRectF(20, 20, 160, 120));

        QCOMPARE(surface.pageCount(), 2);
        QCOMPARE(surface.texts(0), (QStringList{"Apple Pie", paragraph}));
        QVERIFY(surface.texts(1).isEmpty());
        const DrawCall *title = surface.findText(QStringLiteral("Apple Pie"));
        QVERIFY(title);
        QCOMPARE(title->font, QStringLiteral("Helvetica"));
        QCOMPARE(title->size, 18.0);
        QVERIFY(title->bold);
        QCOMPARE(title->color, QColor(Qt::darkGreen));
        QCOMPARE(title->rect.topLeft(), QPointF(20, 40));
        const DrawCall *body = surface.findText(paragraph);
        QCOMPARE(body->lines, surface.wrapLines(paragraph, 200));
        QCOMPARE(body->rect.width(), 200.0);
        QCOMPARE(surface.calls(DrawCall::Kind::Line).size(), 1);
        const QList<DrawCall> pictures = surface.calls(DrawCall::Kind::Picture);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().page, 1);
        QCOMPARE(pictures.first().pictureSize, QSize(320, 240));
        QCOMPARE(pictures.first().rect, QRectF(20, 20, 160, 120));
    }
};

CV_APP_TEST_MAIN(tst_drawingsurface)
#include "tst_drawingsurface.moc"
