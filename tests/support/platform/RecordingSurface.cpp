/*
 * Turns drawing calls into DrawCall entries appended to one list, so a test can ask afterwards
 * what was drawn, where and on which page. The drawing methods start from shape(), which notes the
 * page, fore colour and pen width in force at that moment, and then add what their kind needs.
 * Text arrives through drawTextLines() already broken into lines, and nextPage() advances the page
 * number that later entries carry.
 */
#include "RecordingSurface.h"

RecordingSurface::RecordingSurface(const QSizeF &size, bool paged)
    : m_size(size)
    , m_paged(paged)
{
}

DrawCall RecordingSurface::shape(DrawCall::Kind kind, const QRectF &rect) const
{
    DrawCall call;
    call.kind = kind;
    call.page = m_page;
    call.rect = rect;
    call.color = foreColor();
    call.penWidth = penWidth();
    return call;
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2)
{
    // The rectangle is kept as the two points give it, so a line from x 10 to x 4 has a width of
    // -6; normalizing it would lose the direction.
    m_calls << shape(DrawCall::Kind::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

void RecordingSurface::fillRect(double x, double y, double w, double h)
{
    m_calls << shape(DrawCall::Kind::FillRect, QRectF(x, y, w, h));
}

void RecordingSurface::drawRect(double x, double y, double w, double h)
{
    m_calls << shape(DrawCall::Kind::DrawRect, QRectF(x, y, w, h));
}

void RecordingSurface::clearRect(double x, double y, double w, double h)
{
    DrawCall call = shape(DrawCall::Kind::ClearRect, QRectF(x, y, w, h));
    call.color = backColor();
    m_calls << call;
}

void RecordingSurface::drawPicture(const QImage &picture, const QRectF &target, const QRectF &source)
{
    DrawCall call = shape(DrawCall::Kind::Picture, target);
    call.pictureSize = picture.size();
    call.source = source.isNull() ? QRectF(picture.rect()) : source;
    m_calls << call;
}

bool RecordingSurface::nextPage()
{
    if (!m_paged)
        return false;
    // Noted before the page number moves, so the entry carries the page being left: 0 for the
    // first break.
    m_calls << shape(DrawCall::Kind::NewPage, QRectF());
    ++m_page;
    return true;
}

void RecordingSurface::drawTextLines(const QString &text, const QList<TextLine> &lines, double x, double baseline,
                                     double wrapWidth)
{
    DrawCall call = shape(DrawCall::Kind::Text, QRectF(x, baseline, wrapWidth, 0));
    call.text = text;
    for (const TextLine &line : lines) {
        call.lines << line.text;
        call.lineStarts << lineStart(line, x, wrapWidth);
        call.rightToLeft << line.rightToLeft;
    }
    call.font = textFont();
    call.size = textSize();
    call.bold = bold();
    call.italic = italic();
    call.underline = underline();
    m_calls << call;
}

QList<DrawCall> RecordingSurface::calls(DrawCall::Kind kind) const
{
    QList<DrawCall> result;
    for (const DrawCall &call : m_calls) {
        if (call.kind == kind)
            result << call;
    }
    return result;
}

QStringList RecordingSurface::texts(int page) const
{
    QStringList result;
    for (const DrawCall &call : m_calls) {
        if (call.kind == DrawCall::Kind::Text && (page < 0 || call.page == page))
            result << call.text;
    }
    return result;
}

// The pointer leads into m_calls, so it holds only until the next recorded call or clear().
const DrawCall *RecordingSurface::findText(const QString &text) const
{
    for (const DrawCall &call : m_calls) {
        if (call.kind == DrawCall::Kind::Text && call.text == text)
            return &call;
    }
    return nullptr;
}

void RecordingSurface::clear()
{
    m_calls.clear();
    m_page = 0;
}

// Walks `at` through the text line by line, skipping blanks before each one. For "salt and/or oil"
// drawn as "salt and/" and "or oil", the first line ends at 9, before an "o"; only its slash makes
// that break allowed.
bool RecordingSurface::brokenBetweenWords(const DrawCall &call)
{
    const QString &text = call.text;
    qsizetype at = 0;
    for (qsizetype i = 0; i < call.lines.size(); ++i) {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        const QString line = call.lines.at(i).trimmed();
        if (text.mid(at, line.size()) != line)
            return false;
        at += line.size();
        const bool last = i + 1 == call.lines.size();
        if (!last && at < text.size() && !text.at(at).isSpace() && !line.endsWith(QLatin1Char('/'))
            && !line.endsWith(QLatin1Char('-')))
            return false;
    }
    // Only blanks may be left over, so a text whose ending was never drawn fails.
    return text.mid(at).trimmed().isEmpty();
}
