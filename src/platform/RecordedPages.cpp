/*
 * Turns each drawing call into a stored entry on the current page and plays a page's entries back
 * on another surface. The drawing methods pack their arguments into a Call and hand it to record,
 * which adds the text settings, colours and pen width in force at that moment, as an index into
 * one list shared by all pages. drawPage reads that index back, brings the target to those
 * settings through apply and repeats the call. Recording adds only to the last page, while
 * playback changes nothing here, so pages can be drawn in any order and more than once.
 */
#include "RecordedPages.h"

RecordedPages::RecordedPages(double width, double height)
    : m_width(width)
    , m_height(height)
    , m_pages(1)
{
}

// Settings are captured with each call, so changing the font or a colour later leaves earlier
// entries as they were. The last entry of m_settings is compared first, and the whole list is
// searched only when it differs. Plain, bold, then plain text gets the indexes 0, 1 and 0. Entries
// are never removed or reordered, since stored calls refer to them by position.
void RecordedPages::record(Call call)
{
    const Settings now{textFont(), textSize(), bold(), italic(), underline(), foreColor(), backColor(), penWidth()};
    const auto same = [&now](const Settings &s) {
        return s.font == now.font && s.size == now.size && s.bold == now.bold && s.italic == now.italic
            && s.underline == now.underline && s.fore == now.fore && s.back == now.back && s.penWidth == now.penWidth;
    };
    if (m_settings.isEmpty() || !same(m_settings.constLast())) {
        qsizetype found = -1;
        for (qsizetype i = 0; i < m_settings.size() && found < 0; ++i)
            if (same(m_settings.at(i)))
                found = i;
        if (found < 0) {
            m_settings.append(now);
            found = m_settings.size() - 1;
        }
        call.settings = int(found);
    } else {
        call.settings = int(m_settings.size() - 1);
    }
    m_pages.last().append(std::move(call));
}

void RecordedPages::drawLine(double x1, double y1, double x2, double y2)
{
    Call call;
    call.kind = Call::Kind::Line;
    // The two corners are not normalized: a line from x 50 to x 20 is kept with width -30, so
    // right() still gives 20 and the direction survives.
    call.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    record(std::move(call));
}

void RecordedPages::fillRect(double x, double y, double w, double h)
{
    Call call;
    call.kind = Call::Kind::FillRect;
    call.rect = QRectF(x, y, w, h);
    record(std::move(call));
}

void RecordedPages::drawRect(double x, double y, double w, double h)
{
    Call call;
    call.kind = Call::Kind::DrawRect;
    call.rect = QRectF(x, y, w, h);
    record(std::move(call));
}

void RecordedPages::clearRect(double x, double y, double w, double h)
{
    Call call;
    call.kind = Call::Kind::ClearRect;
    call.rect = QRectF(x, y, w, h);
    record(std::move(call));
}

void RecordedPages::drawPicture(const QImage &picture, const QRectF &target, const QRectF &source)
{
    Call call;
    call.kind = Call::Kind::Picture;
    call.rect = target;
    call.picture = picture; // shared, not copied
    call.source = source;
    record(std::move(call));
}

void RecordedPages::drawTextLines(const QString &, const QList<TextLine> &lines, double x, double baseline,
                                  double wrapWidth)
{
    Call call;
    call.kind = Call::Kind::Text;
    call.rect = QRectF(x, baseline, wrapWidth, 0);
    call.lines = lines;
    record(std::move(call));
}

bool RecordedPages::nextPage()
{
    // From here on record writes to this new page; it counts as a page even if nothing is drawn on
    // it.
    m_pages.append(QList<Call>());
    return true;
}

void RecordedPages::apply(const Settings &s, DrawingSurface &target)
{
    // Changing the font makes the target resolve it anew: only what differs is set.
    if (target.textFont() != s.font)
        target.setTextFont(s.font);
    if (target.textSize() != s.size)
        target.setTextSize(s.size);
    if (target.bold() != s.bold)
        target.setBold(s.bold);
    if (target.italic() != s.italic)
        target.setItalic(s.italic);
    if (target.underline() != s.underline)
        target.setUnderline(s.underline);
    target.setForeColor(s.fore);
    target.setBackColor(s.back);
    target.setPenWidth(s.penWidth);
}

void RecordedPages::drawPage(int page, DrawingSurface &target) const
{
    if (page < 0 || page >= m_pages.size())
        return;
    // No index is -1, so the first call of a page sets the target up whatever state it was left
    // in.
    int applied = -1;
    for (const Call &call : m_pages.at(page)) {
        if (call.settings != applied) {
            apply(m_settings.at(call.settings), target);
            applied = call.settings;
        }
        const QRectF &r = call.rect;
        switch (call.kind) {
        case Call::Kind::Text: {
            // Line by line, each from its own baseline, as the whole text was drawn.
            const double step = target.textHeight();
            for (qsizetype i = 0; i < call.lines.size(); ++i)
                target.drawTextLine(call.lines.at(i), r.left(), r.top() + double(i) * step, r.width());
            break;
        }
        case Call::Kind::Line:
            target.drawLine(r.left(), r.top(), r.right(), r.bottom());
            break;
        case Call::Kind::FillRect:
            target.fillRect(r.x(), r.y(), r.width(), r.height());
            break;
        case Call::Kind::DrawRect:
            target.drawRect(r.x(), r.y(), r.width(), r.height());
            break;
        case Call::Kind::ClearRect:
            target.clearRect(r.x(), r.y(), r.width(), r.height());
            break;
        case Call::Kind::Picture:
            target.drawPicture(call.picture, r, call.source);
            break;
        }
    }
}
