#include "DrawingSurface.h"

#include "NumberWithUnit.h"

#include "DesignFont.h"

#include "model/ControlCharacters.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A device of exactly 72 dots per inch: fonts resolved for it have a pixel size equal to
// their point size, so its measures are points. It is never painted on.
class PointDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmWidth:
        case PdmHeight:
            return 10000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 3528; // 10000 points
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

const QPaintDevice *pointDevice()
{
    static const PointDevice device;
    return &device;
}

QStringList paragraphs(const QString &text)
{
    QStringList parts;
    qsizetype from = 0;
    // A text breaks into lines where the one rule of line breaks says, so a text drawn
    // has the lines it has everywhere else.
    for (auto lineEnd = ControlCharacters::nextLineBreak(text, from); lineEnd.start >= 0;
         lineEnd = ControlCharacters::nextLineBreak(text, from)) {
        parts << text.mid(from, lineEnd.start - from);
        from = lineEnd.end;
    }
    parts << text.mid(from);
    return parts;
}

QString withoutTrailingSpace(QString line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    line.truncate(end);
    return line;
}

// One line of a paragraph laid out by Qt: where it starts, how many characters it
// takes, and how wide they are.
struct LaidLine
{
    qsizetype start = 0;
    qsizetype length = 0;
    double width = 0;
};

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Where the number that a line ending at `end` would cut in two starts ("1,|200": at
// the "1"), or -1 where the line ends between words or inside no number. A number's
// separators are the marks Qt may break after: the comma, the point, the colon.
qsizetype numberStartBefore(const QString &text, qsizetype end)
{
    if (end <= 1 || end >= text.size() || !isAsciiDigit(text.at(end)))
        return -1;
    const QChar mark = text.at(end - 1);
    if (mark != QLatin1Char(',') && mark != QLatin1Char('.') && mark != QLatin1Char(':'))
        return -1;
    if (!isAsciiDigit(text.at(end - 2)))
        return -1;
    qsizetype start = end - 1;
    while (start > 0) {
        const QChar c = text.at(start - 1);
        if (isAsciiDigit(c) || ((c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char(':')) && start >= 2
                                && isAsciiDigit(text.at(start - 2))))
            --start;
        else
            break;
    }
    return start;
}

// Where the number that goes on at `from` ends.
qsizetype numberEndAfter(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size()) {
        const QChar c = text.at(end);
        if (isAsciiDigit(c) || ((c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char(':'))
                                && end + 1 < text.size() && isAsciiDigit(text.at(end + 1))))
            ++end;
        else
            break;
    }
    return end;
}

// A paragraph laid out in lines of `width` by Qt's text layout, at most `most` lines
// (all when negative), with the stretches that `formats` set apart (the letters drawn
// upright in italic text). Every way of wrapping a text asks this, so they measure alike.
// A number stays on one line with its unit wherever a line of `holdWidth` (the lines'
// own width where negative) holds the two.
QList<LaidLine> laidOut(const QString &paragraph, const QFont &font, const QList<QTextLayout::FormatRange> &formats,
                        QTextOption::WrapMode mode, double width, int most = -1, double holdWidth = -1)
{
    QTextOption option;
    option.setWrapMode(mode);
    option.setUseDesignMetrics(true);
    const double holdAt = holdWidth < 0 ? width : holdWidth;
    // A span is held where the layout itself sets it within the line: the layout's
    // measure can run a point past the font's advance ("1 loaf" at 8 points: 20.5 laid
    // out, 19.5 by advance), and a held span a line cannot hold is broken between letters.
    const auto laidWidth = [&](const QString &span) {
        QTextLayout probe(span, font, pointDevice());
        probe.setTextOption(option);
        probe.beginLayout();
        QTextLine line = probe.createLine();
        line.setLineWidth(1e5); // one line: far wider than any page
        probe.endLayout();
        return line.naturalTextWidth();
    };
    const QString held =
        NumberWithUnit::held(paragraph, [&](const QString &span) { return holdAt > 0 && laidWidth(span) <= holdAt; });
    QTextLayout layout(held, font, pointDevice());
    layout.setTextOption(option);
    layout.setFormats(formats);
    QList<LaidLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && most != 0; line = layout.createLine(), --most) {
        line.setLineWidth(width);
        // Qt's line breaking may part a number at its separator ("1," and "200 mg",
        // "6," and "5 g"); a number is read whole or misread, so a line that would end
        // inside one ends before it instead, where the number does not start the line.
        // Where the number starts the line and is wider than it, word wrapping lets it
        // reach past the line whole, as it does a long word.
        const qsizetype end = line.textStart() + line.textLength();
        if (const qsizetype start = numberStartBefore(paragraph, end); start > line.textStart())
            line.setNumColumns(int(start - line.textStart()), width);
        else if (start == line.textStart() && mode == QTextOption::WordWrap)
            line.setNumColumns(int(numberEndAfter(paragraph, end) - line.textStart()), width);
        lines.append(LaidLine{line.textStart(), line.textLength(), line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}

} // namespace

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::fontChanged()
{
    m_font.reset();
    m_metrics.reset();
}

void DrawingSurface::setTextFont(const QString &family)
{
    m_family = family.isEmpty() ? systemFontName : family;
    fontChanged();
}

void DrawingSurface::setTextSize(double points)
{
    m_size = points > 0 && std::isfinite(points) ? points : defaultTextSize;
    fontChanged();
}

void DrawingSurface::setBold(bool bold)
{
    m_bold = bold;
    fontChanged();
}

void DrawingSurface::setItalic(bool italic)
{
    m_italic = italic;
    fontChanged();
}

void DrawingSurface::setUnderline(bool underline)
{
    m_underline = underline;
    fontChanged();
}

QFont DrawingSurface::font() const
{
    if (!m_font) {
        // The design's family names ("System", "Helvetica", "Times") as this machine's
        // faces; the size is fractional (a title is 1.5 times the text), so it is set
        // in points on the 72-dpi device, where a point is one unit.
        QFont font = DesignFont::font(m_size, m_bold, m_italic, m_family);
        font.setPointSizeF(m_size);
        font.setUnderline(m_underline);
        // Unhinted outlines scale exactly, so text measured at 72 dpi fits when drawn at 1200.
        font.setHintingPreference(QFont::PreferNoHinting);
        m_font = QFont(font, pointDevice());
    }
    return *m_font;
}

const QFontMetricsF &DrawingSurface::metrics() const
{
    if (!m_metrics)
        m_metrics.emplace(font(), pointDevice());
    return *m_metrics;
}

QList<QTextLayout::FormatRange> DrawingSurface::uprightFormats(const QString &text) const
{
    QList<QTextLayout::FormatRange> formats;
    for (const DesignFont::Run &run : DesignFont::uprightRuns(font(), text)) {
        QTextLayout::FormatRange range;
        range.start = int(run.start);
        range.length = int(run.length);
        range.format.setFontItalic(false);
        formats.append(range);
    }
    return formats;
}

double DrawingSurface::stringWidth(const QString &text) const
{
    const QList<QTextLayout::FormatRange> formats = uprightFormats(text);
    if (formats.isEmpty())
        return metrics().horizontalAdvance(text);
    // Letters in another face are as wide as that face draws them.
    QTextLayout layout(text, font(), pointDevice());
    return layOutOnOneLine(layout, formats).horizontalAdvance();
}

QTextLine DrawingSurface::layOutOnOneLine(QTextLayout &layout, const QList<QTextLayout::FormatRange> &formats,
                                          QTextOption option)
{
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line;
}

double DrawingSurface::textHeight() const
{
    return metrics().lineSpacing();
}

double DrawingSurface::textAscent() const
{
    return metrics().ascent();
}

double DrawingSurface::textDescent() const
{
    return metrics().descent();
}

bool DrawingSurface::lineFitsAbove(double baseline, double bottom) const
{
    return baseline + textDescent() <= bottom;
}

double DrawingSurface::stringHeight(const QString &text, double wrapWidth) const
{
    return double(wrapLines(text, wrapWidth).size()) * textHeight();
}

QStringList DrawingSurface::wrapLines(const QString &text, double wrapWidth) const
{
    QStringList lines;
    for (const QString &paragraph : paragraphs(text))
        lines += wrapParagraph(paragraph, wrapWidth);
    return lines;
}

QStringList DrawingSurface::wrapParagraph(const QString &paragraph, double wrapWidth) const
{
    if (wrapWidth <= 0 || paragraph.isEmpty())
        return {paragraph};

    const QString key = QString::number(wrapWidth, 'g', 10) + QLatin1Char('\x1f') + font().key()
        + QLatin1Char('\x1f') + paragraph;
    if (const auto found = m_wrapped.constFind(key); found != m_wrapped.constEnd())
        return *found;
    // A printout of many recipes keeps one surface: it remembers a page's worth.
    if (m_wrapped.size() >= 2048)
        m_wrapped.clear();

    QStringList lines;
    for (const LaidLine &line :
         laidOut(paragraph, font(), uprightFormats(paragraph), QTextOption::WrapAtWordBoundaryOrAnywhere, wrapWidth))
        lines << withoutTrailingSpace(paragraph.mid(line.start, line.length));
    m_wrapped.insert(key, lines);
    return lines;
}

QStringList DrawingSurface::wrapLinesAfter(const QString &text, double firstWidth, double wrapWidth) const
{
    const QString key = QStringLiteral("after ") + QString::number(firstWidth, 'g', 10) + QLatin1Char(' ')
        + QString::number(wrapWidth, 'g', 10) + QLatin1Char('\x1f') + font().key() + QLatin1Char('\x1f') + text;
    if (const auto found = m_wrapped.constFind(key); found != m_wrapped.constEnd())
        return *found;
    const ControlCharacters::LineEnd lineEnd = ControlCharacters::nextLineBreak(text);
    const QString paragraph = lineEnd.start >= 0 ? text.left(lineEnd.start) : text;
    // The first line is laid out breaking only between words: a word that does not fit
    // beside what is there goes whole to the next line instead of being cut.
    QString first;
    qsizetype taken = 0;
    if (firstWidth > 0 && !paragraph.isEmpty()) {
        const QList<LaidLine> line =
            laidOut(paragraph, font(), uprightFormats(paragraph), QTextOption::WordWrap, firstWidth, 1, wrapWidth);
        if (!line.isEmpty() && line.first().width <= firstWidth) {
            taken = line.first().length;
            // A number that starts the text goes whole to the next line rather than in
            // part beside what is there.
            if (const qsizetype cut = numberStartBefore(paragraph, taken); cut >= 0)
                taken = cut;
            first = withoutTrailingSpace(paragraph.left(taken));
        }
    }
    // The blanks where the first line ended start no line.
    while (taken < paragraph.size() && paragraph.at(taken).isSpace())
        ++taken;
    QStringList lines{first};
    if (taken < paragraph.size())
        lines += wrapLines(text.mid(taken), wrapWidth);
    else if (lineEnd.start >= 0) // the first paragraph is done; the others follow
        lines += wrapLines(text.mid(lineEnd.end), wrapWidth);
    m_wrapped.insert(key, lines);
    return lines;
}

QStringList DrawingSurface::wrapLinesKeepingWords(const QString &text, double wrapWidth, double limit) const
{
    if (wrapWidth <= 0)
        return wrapLines(text, wrapWidth);
    QStringList lines;
    for (const QString &paragraph : paragraphs(text)) {
        if (paragraph.isEmpty()) {
            lines << paragraph;
            continue;
        }
        // Qt's word wrap breaks only where a line may break and lets a word wider than
        // the line overrun it.
        for (const LaidLine &line : laidOut(paragraph, font(), uprightFormats(paragraph), QTextOption::WordWrap, wrapWidth)) {
            const QString part = withoutTrailingSpace(paragraph.mid(line.start, line.length));
            if (limit > 0 && stringWidth(part) > limit)
                lines += wrapLines(part, limit);
            else
                lines << part;
        }
    }
    return lines;
}

QStringList DrawingSurface::unbrokenParts(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\\s+|(?<=[/-])"));
    return text.split(breaks, Qt::SkipEmptyParts);
}

QStringList DrawingSurface::wholeParts(const QString &text, bool withUnits)
{
    QStringList parts;
    qsizetype from = 0;
    for (const NumberWithUnit::Span &span : NumberWithUnit::spans(text)) {
        const auto [start, end] =
            NumberWithUnit::joined(text, span.start, span.start + (withUnits ? span.length : span.number));
        if (start < from)
            continue; // joined without a blank to the stretch before, which holds it
        parts += unbrokenParts(text.mid(from, start - from));
        parts << text.mid(start, end - start);
        from = end;
    }
    parts += unbrokenParts(text.mid(from));
    return parts;
}

double DrawingSurface::widestWholePart(const QString &text, bool withUnits) const
{
    double widest = 0;
    for (const QString &part : wholeParts(text, withUnits))
        widest = std::max(widest, stringWidth(part));
    return widest;
}

double DrawingSurface::widestWord(const QString &text) const
{
    double widest = 0;
    for (const QString &word : unbrokenParts(text))
        widest = std::max(widest, stringWidth(word));
    return widest;
}

QList<DrawingSurface::TextLine> DrawingSurface::textLines(const QString &text, double wrapWidth) const
{
    QList<TextLine> lines;
    for (const QString &paragraph : paragraphs(text)) {
        // The direction belongs to the paragraph: a wrapped line of a Hebrew paragraph
        // that happens to start with a number is still laid out right to left.
        const bool rightToLeft = paragraph.isRightToLeft();
        for (const QString &line : wrapParagraph(paragraph, wrapWidth))
            lines.append(TextLine{line, rightToLeft});
    }
    return lines;
}

double DrawingSurface::lineStart(const TextLine &line, double x, double wrapWidth) const
{
    if (!line.rightToLeft || wrapWidth <= 0)
        return x;
    return x + wrapWidth - stringWidth(line.text);
}

void DrawingSurface::drawString(const QString &text, double x, double baseline, double wrapWidth)
{
    drawTextLines(text, textLines(text, wrapWidth), x, baseline, wrapWidth);
}

void DrawingSurface::drawStringFromLeft(const QString &text, double x, double baseline, double wrapWidth)
{
    QList<TextLine> lines = textLines(text, wrapWidth);
    for (TextLine &line : lines)
        line.rightToLeft = false;
    drawTextLines(text, lines, x, baseline, wrapWidth);
}

void DrawingSurface::drawTextLine(const TextLine &line, double x, double baseline, double wrapWidth)
{
    drawTextLines(line.text, {line}, x, baseline, wrapWidth);
}
