#pragma once

#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextBlock>

#include <functional>

class QPaintDevice;
class QTextDocument;

// The user guide laid out as pages and drawn page by page, each line of its text on one
// page only.
//
// QTextDocument::print draws every line that meets a page, and the last line of a
// paragraph's part on the page before as well: hidden by the clip, yet there in the PDF,
// so copying, searching or reading the guide aloud meets it twice. Here each line belongs
// to the page that holds it, and a page draws its own lines alone.
class UserGuidePages
{
public:
    // The guide's paper: A4 with margins of 18 mm.
    static QPageLayout pageLayout();

    // The guide's look: its fonts and styles, laid out on pages of `pageSize` (points),
    // no heading left alone at the foot of a page.
    static void prepare(QTextDocument &doc, const QString &html, const QSizeF &pageSize);

    // What in the guide these pages would not draw (lists, tables, pictures, rules: the
    // guide is headings and paragraphs), or nothing.
    static QString unsupported(const QTextDocument &doc);

    // One line of a paragraph: its block, its number there, and where the block's lines
    // are placed from (the document's coordinates).
    struct Line
    {
        QTextBlock block;
        int line = 0;
        QPointF origin;
    };
    // One page: the part of the document it shows (a page's height of it) and its lines.
    struct Page
    {
        QRectF area;
        QList<Line> lines;
    };
    // The pages that hold lines, in order.
    static QList<Page> pages(const QTextDocument &doc);

    // Draws the pages onto the device, scaled to its width, calling newPage between
    // them. Answers false when a page could not be begun.
    static bool draw(const QTextDocument &doc, QPaintDevice *device, const std::function<bool()> &newPage);
};
