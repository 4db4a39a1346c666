#include "PageColumn.h"

#include "model/ControlCharacters.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame's foot stands this far below the baseline of the last line it holds, or 2
// below the lowest letters, whichever is lower.
constexpr double kFootBelowBaseline = 4;
constexpr double kFootBelowInk = 2;
// A frame that goes on at the top of a page starts this far above the first letters.
constexpr double kFrameAboveInk = 3;

} // namespace

qsizetype PageColumn::lineAt(double baseline)
{
    for (qsizetype i = m_lines.size() - 1; i >= 0 && m_lines.at(i).baseline >= baseline; --i)
        if (m_lines.at(i).text && m_lines.at(i).baseline == baseline)
            return i;
    Line line;
    line.baseline = baseline;
    line.top = baseline;
    line.ink = baseline;
    line.bottom = baseline;
    m_lines.append(line);
    return m_lines.size() - 1;
}

void PageColumn::addText(DrawingSurface &g, const QString &text, double x, double baseline, double wrapWidth)
{
    Text t;
    t.text = text;
    t.lines = g.textLines(text, wrapWidth);
    t.x = x;
    t.wrapWidth = wrapWidth;
    t.font = g.textFont();
    t.size = g.textSize();
    t.bold = g.bold();
    t.italic = g.italic();
    t.color = g.foreColor();
    const double step = g.textHeight();
    for (qsizetype k = 0; k < t.lines.size(); ++k) {
        const double lineBaseline = baseline + double(k) * step;
        const qsizetype at = lineAt(lineBaseline);
        Line &line = m_lines[at];
        line.top = std::min(line.top, lineBaseline - g.textAscent());
        line.ink = std::max(line.ink, lineBaseline + g.textDescent());
        line.bottom = std::max(line.bottom, line.ink);
        line.empty = line.empty && t.lines.at(k).text.isEmpty();
        t.at << at;
    }
    // The text is a row of its own, each of its paragraphs (a line as it was typed,
    // wrapped) holds together more firmly.
    qsizetype k = 0;
    qsizetype from = 0;
    for (;;) {
        const ControlCharacters::LineEnd end = ControlCharacters::nextLineBreak(text, from);
        const qsizetype lines = g.wrapLines(text.mid(from, end.start < 0 ? -1 : end.start - from), wrapWidth).size();
        for (qsizetype j = 0; j + 1 < lines && k + j + 1 < t.at.size(); ++j)
            hold(t.at.at(k + j), Paragraph);
        k += lines;
        if (end.start < 0 || k >= t.at.size())
            break;
        hold(t.at.at(k - 1), Row);
        from = end.end;
    }
    m_order.append(Piece{true, m_texts.size()});
    m_texts.append(t);
}

void PageColumn::hold(qsizetype line, int firmness)
{
    m_lines[line].keep = std::max(m_lines.at(line).keep, firmness);
}

void PageColumn::addPicture(const QImage &picture, const QRectF &target)
{
    Line line;
    line.baseline = target.top();
    line.top = target.top();
    line.ink = target.bottom();
    line.bottom = target.bottom();
    line.text = false;
    line.empty = false;
    m_lines.append(line);
    Shape shape;
    shape.kind = Shape::Kind::Picture;
    shape.line = m_lines.size() - 1;
    shape.rect = target;
    shape.picture = picture;
    m_order.append(Piece{false, m_shapes.size()});
    m_shapes.append(shape);
}

void PageColumn::addBar(const QRectF &rect, const QColor &color)
{
    addPicture(QImage(), rect);
    Shape &bar = m_shapes.last();
    bar.kind = Shape::Kind::Bar;
    bar.color = color;
}

void PageColumn::addRule(DrawingSurface &g, double x1, double y, double x2)
{
    if (m_lines.isEmpty())
        return;
    Line &line = m_lines.last();
    line.ink = std::max(line.ink, y + g.penWidth() / 2);
    line.bottom = std::max(line.bottom, line.ink);
    Shape rule;
    rule.kind = Shape::Kind::Rule;
    rule.line = m_lines.size() - 1;
    rule.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    rule.color = g.foreColor();
    rule.penWidth = g.penWidth();
    m_order.append(Piece{false, m_shapes.size()});
    m_shapes.append(rule);
}

void PageColumn::keepWithNext(qsizetype from)
{
    for (qsizetype i = std::max<qsizetype>(0, from); i < m_lines.size(); ++i)
        hold(i, Heading);
}

void PageColumn::keepTogether(qsizetype from)
{
    for (qsizetype i = std::max<qsizetype>(0, from); i + 1 < m_lines.size(); ++i)
        hold(i, Row);
}

void PageColumn::addFrame(qsizetype from, double x, double top, double width, const QColor &color)
{
    if (from >= m_lines.size())
        return;
    // A line inside the frame needs the page down to where the frame's foot would
    // stand under it.
    for (qsizetype i = std::max<qsizetype>(0, from); i < m_lines.size(); ++i) {
        Line &line = m_lines[i];
        line.bottom = std::max({line.bottom, std::ceil(line.ink) + kFootBelowInk + 1,
                                line.baseline + kFootBelowBaseline + 1});
    }
    m_frames.append(Frame{from, m_lines.size() - 1, x, top, width, color});
}

void PageColumn::flow(double bottom, double pageTop)
{
    m_shifts = {0.0};
    Flow f;
    f.bottom = bottom;
    f.pageTop = pageTop;
    if (!m_lines.isEmpty())
        flowRuns(f, 0, m_lines.size() - 1, Row);
}

void PageColumn::flowRuns(Flow &f, qsizetype first, qsizetype last, int firmness)
{
    // The runs of lines that hold on to each other at least that firmly, one by one.
    for (qsizetype from = first; from <= last;) {
        qsizetype to = from;
        while (to < last && m_lines.at(to).keep >= firmness)
            ++to;
        flowRun(f, from, to, firmness);
        from = to + 1;
    }
}

void PageColumn::flowRun(Flow &f, qsizetype first, qsizetype last, int firmness)
{
    // Empty lines ahead of the run go where they fit, or nowhere: they never take it
    // to another page.
    while (first < last && m_lines.at(first).empty)
        flowLine(f, first++);
    if (first == last || firmness > Heading) {
        for (qsizetype i = first; i <= last; ++i)
            flowLine(f, i);
        return;
    }
    // What the run needs of a page: from its first letters down to its last drawn line
    // (empty lines at its end take no room; they are left out where they do not fit).
    double top = m_lines.at(first).top;
    double foot = m_lines.at(first).bottom;
    for (qsizetype i = first; i <= last; ++i) {
        if (m_lines.at(i).empty)
            continue;
        top = std::min(top, m_lines.at(i).top);
        foot = std::max(foot, m_lines.at(i).bottom);
    }
    if (foot + f.shift > f.bottom) {
        if (foot - top > f.bottom - f.pageTop) {
            // Taller than any page: it goes on from here, held by its firmer holds.
            flowRuns(f, first, last, firmness + 1);
            return;
        }
        newPage(f, top);
    }
    for (qsizetype i = first; i <= last; ++i)
        flowLine(f, i);
}

void PageColumn::flowLine(Flow &f, qsizetype i)
{
    Line &line = m_lines[i];
    line.left = false;
    if (line.bottom + f.shift > f.bottom) {
        if (line.empty) {
            line.left = true;
            return;
        }
        // A line taller than a page stands at the top of one: nowhere better.
        if (f.anyOnPage || m_shifts.size() == 1)
            newPage(f, line.top);
    }
    line.page = m_shifts.size() - 1;
    f.anyOnPage = true;
}

void PageColumn::newPage(Flow &f, double top)
{
    f.shift = f.pageTop - top;
    m_shifts.append(f.shift);
    f.anyOnPage = false;
}

double PageColumn::onPage(double y, qsizetype page) const
{
    return y + m_shifts.value(std::clamp<qsizetype>(page, 0, m_shifts.size() - 1));
}

bool PageColumn::onlyOn(qsizetype line, qsizetype page) const
{
    const Line &l = m_lines.at(line);
    return !l.left && l.page == page;
}

void PageColumn::drawPage(DrawingSurface &g, qsizetype page) const
{
    if (page < 0 || page >= m_shifts.size())
        return;
    const double shift = m_shifts.at(page);
    const QString font = g.textFont();
    const double size = g.textSize();
    const bool bold = g.bold();
    const bool italic = g.italic();
    const QColor color = g.foreColor();
    const double pen = g.penWidth();

    for (const Piece &piece : m_order) {
        if (piece.isText) {
            const Text &t = m_texts.at(piece.index);
            bool whole = true;
            bool any = false;
            for (qsizetype at : t.at) {
                const bool here = onlyOn(at, page);
                whole = whole && here;
                any = any || here;
            }
            if (!any)
                continue;
            g.setTextFont(t.font);
            g.setTextSize(t.size);
            g.setBold(t.bold);
            g.setItalic(t.italic);
            g.setForeColor(t.color);
            // A text that lies whole on the page is drawn in one piece, as it was laid
            // out; one that goes on over pages, line by line, each where it fell.
            if (whole) {
                g.drawString(t.text, t.x, m_lines.at(t.at.first()).baseline + shift, t.wrapWidth);
                continue;
            }
            for (qsizetype k = 0; k < t.lines.size(); ++k)
                if (onlyOn(t.at.at(k), page) && !t.lines.at(k).text.isEmpty())
                    g.drawTextLine(t.lines.at(k), t.x, m_lines.at(t.at.at(k)).baseline + shift, t.wrapWidth);
            continue;
        }
        const Shape &s = m_shapes.at(piece.index);
        if (!onlyOn(s.line, page))
            continue;
        const QRectF rect = s.rect.translated(0, shift);
        switch (s.kind) {
        case Shape::Kind::Picture:
            g.drawPicture(s.picture, rect);
            break;
        case Shape::Kind::Bar:
            g.setForeColor(s.color);
            g.fillRect(rect.x(), rect.y(), rect.width(), rect.height());
            break;
        case Shape::Kind::Rule:
            g.setForeColor(s.color);
            g.setPenWidth(s.penWidth);
            g.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
            break;
        }
    }

    for (const Frame &f : m_frames) {
        qsizetype first = -1;
        qsizetype last = -1;
        double top = 0;
        double ink = 0;
        for (qsizetype i = f.first; i <= f.last; ++i) {
            if (!onlyOn(i, page))
                continue;
            if (first < 0) {
                first = i;
                top = m_lines.at(i).top;
            }
            last = i;
            top = std::min(top, m_lines.at(i).top);
            ink = std::max(ink, m_lines.at(i).ink);
        }
        if (first < 0)
            continue;
        // Where the box starts its frame starts at the box's top; where it goes on, just
        // above the letters of its first line there.
        const double frameTop =
            std::max(0.0, first == f.first ? f.top + shift : std::floor(top + shift - kFrameAboveInk));
        const double foot = std::max(m_lines.at(last).baseline + shift + kFootBelowBaseline,
                                     std::ceil(ink + shift) + kFootBelowInk);
        g.setForeColor(f.color);
        g.setPenWidth(pen);
        g.drawRect(f.x, frameTop, f.width, std::floor(foot) - frameTop);
    }

    g.setTextFont(font);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    g.setForeColor(color);
    g.setPenWidth(pen);
}
