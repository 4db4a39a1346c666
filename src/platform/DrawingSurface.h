#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <optional>

// Where recipes, lists and indexes are drawn: a canvas on screen, a printed page, a PDF.
// Every coordinate and size is in points (1/72 inch) whatever the device, so a point
// size means the same on screen and on paper, and text measured here is laid out the
// same way it is drawn. Text is drawn with the baseline of its first line at the y given.
class DrawingSurface
{
public:
    static constexpr double defaultTextSize = 12.0;
    // The font name that stands for the desktop's own font.
    static inline const QString systemFontName = QStringLiteral("System");

    DrawingSurface() = default;
    virtual ~DrawingSurface();
    DrawingSurface(const DrawingSurface &) = delete;
    DrawingSurface &operator=(const DrawingSurface &) = delete;

    // The drawable area in points.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // Text settings; they apply to the text drawn and measured after them.
    void setTextFont(const QString &family);
    QString textFont() const { return m_family; }
    void setTextSize(double points); // 0 or less: the default size
    double textSize() const { return m_size; }
    void setBold(bool bold);
    bool bold() const { return m_bold; }
    void setItalic(bool italic);
    bool italic() const { return m_italic; }
    void setUnderline(bool underline);
    bool underline() const { return m_underline; }
    // The colour of text, lines and filled shapes.
    void setForeColor(const QColor &color) { m_foreColor = color; }
    QColor foreColor() const { return m_foreColor; }
    // The colour clearRect paints.
    void setBackColor(const QColor &color) { m_backColor = color; }
    QColor backColor() const { return m_backColor; }
    void setPenWidth(double points) { m_penWidth = points > 0 ? points : 1.0; }
    double penWidth() const { return m_penWidth; }

    // The font the settings resolve to, sized for a 72-dpi device (pixel size = points).
    QFont font() const;

    // Measures, in points, with the current text settings.
    double stringWidth(const QString &text) const;
    // The height of the text wrapped to the width: its number of lines times textHeight().
    // A width of 0 or less wraps only at the text's own line breaks.
    double stringHeight(const QString &text, double wrapWidth) const;
    // The distance from one baseline to the next.
    double textHeight() const;
    double textAscent() const;
    // How far the letters reach below their baseline.
    double textDescent() const;
    // Whether a line with its baseline there keeps its letters above `bottom` (the foot
    // of a printed page, where the page setup's margin starts): what reaches below the
    // baseline must stay inside too.
    bool lineFitsAbove(double baseline, double bottom) const;
    // The lines the text falls into at that width, as drawString draws them.
    QStringList wrapLines(const QString &text, double wrapWidth) const;
    // The lines of a text that goes on where something else ends on its first line:
    // the first holds the words that fit in `firstWidth` beside it (none, an empty line,
    // where not even the first word does), the rest are wrapped at `wrapWidth`. Words
    // are broken only where one is wider than `wrapWidth` itself, as wrapLines does.
    QStringList wrapLinesAfter(const QString &text, double firstWidth, double wrapWidth) const;
    // The lines of the text at that width broken only between words, as wrapLines
    // breaks them: a word wider than the width stands whole on a line of its own and
    // reaches past it, unless it is wider than `limit` too (the room there is at all),
    // where it is broken at `limit` as wrapLines breaks it.
    QStringList wrapLinesKeepingWords(const QString &text, double wrapWidth, double limit) const;
    // The width of the widest part of the text that a line never breaks inside: a word,
    // or a word's part up to a slash or a hyphen ("Marinade/", "Sauce"). Text wrapped at
    // a width no smaller keeps its words whole.
    double widestWord(const QString &text) const;
    // Those parts of the text, in order.
    static QStringList unbrokenParts(const QString &text);
    // The parts of the text that a line wide enough for them never breaks: the words
    // as above, and a number read whole ("12 345", "1 200") with what is joined to it
    // without a blank, and `withUnits` its unit too ("1 200 minutes", "2 mg,"), which a
    // line holds with it where it can (NumberWithUnit). A column as wide as the widest
    // of them prints the text with no word or number parted (and no unit parted from
    // its number, with `withUnits`).
    static QStringList wholeParts(const QString &text, bool withUnits);
    double widestWholePart(const QString &text, bool withUnits) const;

    // Drawing.
    void drawString(const QString &text, double x, double baseline, double wrapWidth = 0);
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    virtual void drawRect(double x, double y, double w, double h) = 0;
    virtual void clearRect(double x, double y, double w, double h) = 0;
    // The picture (with its transparency) scaled into the rectangle; a null source rect
    // takes the whole picture.
    virtual void drawPicture(const QImage &picture, const QRectF &target, const QRectF &source = QRectF()) = 0;

    // Ends the page and starts another; false on devices that have no pages.
    virtual bool nextPage() { return false; }

    // A line of text as it is drawn, with the direction of the paragraph it belongs to.
    struct TextLine
    {
        QString text;
        bool rightToLeft = false;
    };
    // The lines of the text at that width, each with its paragraph's direction: a
    // paragraph whose first letter with a direction of its own is Hebrew or Arabic is
    // laid out right to left, as a text field lays it out, on screen and paper alike.
    QList<TextLine> textLines(const QString &text, double wrapWidth) const;
    // Where a line starts: a right-to-left line drawn with a width ends at its right
    // edge; every other line starts at x.
    double lineStart(const TextLine &line, double x, double wrapWidth) const;
    // Draws one of those lines with its baseline at y, in its direction, within the
    // text's width: a page that breaks a text over pages line by line draws each line as
    // drawString draws it whole.
    void drawTextLine(const TextLine &line, double x, double baseline, double wrapWidth);
    // Draws the text wrapped as drawString does, but as a part of a row of parts laid out
    // left to right (an ingredient's amount, name and preparation): every line starts at
    // x and takes the row's direction, so a Hebrew name keeps its place after the amount
    // and the comma that starts its preparation stays by the name.
    void drawStringFromLeft(const QString &text, double x, double baseline, double wrapWidth);

protected:
    // Draws the text, already broken into lines; the first baseline at (x, baseline),
    // each next one textHeight() lower, each line from lineStart() in its direction.
    virtual void drawTextLines(const QString &text, const QList<TextLine> &lines, double x, double baseline,
                               double wrapWidth) = 0;
    const QFontMetricsF &metrics() const;
    // Where the text, in the current font, is drawn upright though the font is italic:
    // the letters the italic faces lack and an upright face has (DesignFont::uprightRuns).
    // Empty for most texts; measures and drawing both lay the text out with these.
    QList<QTextLayout::FormatRange> uprightFormats(const QString &text) const;
    // Lays `layout` (its text, font and device given) out on one line that never wraps,
    // with the stretches `formats` sets apart, in the design metrics every measure of a
    // text is taken in; `option` brings what else the line needs (its direction). The
    // measure of a text and its drawing lay it out alike here. Answers the line.
    static QTextLine layOutOnOneLine(QTextLayout &layout, const QList<QTextLayout::FormatRange> &formats,
                                     QTextOption option = QTextOption());

private:
    void fontChanged();
    // One paragraph's lines at that width, laid out once for the font and width: the
    // measure of a text, its drawing and its lines each take every paragraph from here.
    QStringList wrapParagraph(const QString &paragraph, double wrapWidth) const;

    QString m_family = systemFontName;
    double m_size = defaultTextSize;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
    double m_penWidth = 1.0;
    mutable std::optional<QFont> m_font;
    mutable std::optional<QFontMetricsF> m_metrics;
    // Paragraphs already wrapped, by font and width (and the lines of texts that go on
    // after something else): a page measures a text and then draws it (the instructions
    // three times over), and laying a paragraph out is the dearest part of drawing it.
    mutable QHash<QString, QStringList> m_wrapped;
};
