#include "UserGuidePages.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <cmath>
#include <map>

QPageLayout UserGuidePages::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                       QPageLayout::Millimeter);
}

void UserGuidePages::prepare(QTextDocument &doc, const QString &html, const QSizeF &pageSize)
{
    QFont body(QStringLiteral("Liberation Serif"));
    body.setPointSizeF(11);
    doc.setDefaultFont(body);
    doc.setDocumentMargin(0);
    doc.setDefaultStyleSheet(QStringLiteral(
        "h1 { color: #933f26; font-family: 'Liberation Serif'; font-size: 26pt; }"
        "h2 { color: #933f26; font-family: 'Liberation Sans'; font-size: 14pt; margin-top: 14px; }"
        "p, li { line-height: 130%; }"
        ".tag { color: #4a6d32; font-style: italic; font-size: 13pt; }"
        "code { font-family: 'Liberation Mono'; }"));
    doc.setHtml(html);
    doc.setPageSize(pageSize);

    // A heading at the foot of a page, its text on the next, starts that next page.
    for (bool moved = true; moved;) {
        moved = false;
        const QList<Page> all = pages(doc);
        for (const Page &page : all) {
            const QTextBlock last = page.lines.constLast().block;
            if (last.blockFormat().headingLevel() > 0 && page.lines.constFirst().block != last
                && last.next().isValid()) {
                QTextBlockFormat breakBefore;
                breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(last).mergeBlockFormat(breakBefore);
                moved = true;
                break;
            }
        }
    }
}

QString UserGuidePages::unsupported(const QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return QStringLiteral("a picture");
    }
    if (!doc.rootFrame()->childFrames().isEmpty())
        return QStringLiteral("a table or a frame");
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            return QStringLiteral("a list");
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            return QStringLiteral("a horizontal rule");
    }
    return QString();
}

QList<UserGuidePages::Page> UserGuidePages::pages(const QTextDocument &doc)
{
    const QSizeF size = doc.pageSize();
    const qreal pageHeight = size.height() > 0 ? size.height() : doc.size().height();
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    // The layout is made bit by bit as it is asked for: all of it, before its lines are
    // counted (a block not laid out yet has none).
    layout->documentSize();

    // Each line goes to the page that holds it: the layout has moved a line that would
    // not fit at the foot of a page to the top of the next, where it begins right on the
    // page's edge (its middle decides, so that no rounding puts it on the page before).
    std::map<int, QList<Line>> held;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        // Where the block's lines are placed from: the lines carry their own offsets (a
        // line moved to the next page, the room above a line of a taller line height).
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal middle = origin.y() + line.y() + line.height() / 2;
            const int page = pageHeight > 0 ? int(std::floor(middle / pageHeight)) : 0;
            held[page].append({block, i, origin});
        }
    }
    QList<Page> result;
    for (const auto &[page, lines] : held)
        result.append({QRectF(0, page * pageHeight, size.width(), pageHeight), lines});
    return result;
}

bool UserGuidePages::draw(const QTextDocument &doc, QPaintDevice *device, const std::function<bool()> &newPage)
{
    const QSizeF size = doc.pageSize();
    if (!device || size.width() <= 0 || size.height() <= 0)
        return false;
    QPainter painter(device);
    if (!painter.isActive())
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black); // text without a colour of its own
    const qreal scaleX = qreal(device->width()) / size.width();
    const qreal scaleY = qreal(device->height()) / size.height();

    const QList<Page> all = pages(doc);
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (i > 0 && !(newPage && newPage()))
            return false;
        const Page &page = all.at(i);
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.translate(0, -page.area.top());
        // Each line by itself, in its paragraph's formats: drawing a paragraph whole would
        // draw lines of the page before again.
        for (const Line &line : page.lines)
            line.block.layout()->lineAt(line.line).draw(&painter, line.origin);
        painter.restore();
    }
    return true;
}
