#pragma once

#include "platform/DrawingSurface.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

// A column of a recipe page (the side column: photo, source, servings, times, courses
// and the nutrition box) laid out once, line by line, and drawn from that one layout.
// On screen it is drawn whole. On paper it goes down each page as far as its letters
// stay above the page's foot and goes on at the top of the next page, a row (a label
// with its value) whole where it fits on a page, line by line where it does not, as
// the rest of the page's text does: nothing is drawn below the page, nothing twice.
// What is laid out is placed as it would stand on one endless page; flowing it over
// pages only moves lines up, so the gaps between them stay what the layout made them.
class PageColumn
{
public:
    // A text in the surface's current settings, wrapped at wrapWidth as drawString
    // wraps it, its first baseline at `baseline`. A line on the baseline of a line
    // already there shares it (a label and the value beside it go to a page together).
    // A text goes to a page whole where it fits on one; one taller than a page keeps
    // each of its paragraphs whole where that fits on a page.
    void addText(DrawingSurface &g, const QString &text, double x, double baseline, double wrapWidth);
    void addPicture(const QImage &picture, const QRectF &target);
    // A filled bar in that colour on a line of its own.
    void addBar(const QRectF &rect, const QColor &color);
    // A rule in the surface's colour under the last line, at y.
    void addRule(DrawingSurface &g, double x1, double y, double x2);
    // The lines added since `from` (a lineCount() taken before them) go to a page only
    // with what follows them: the whole of the next row where the two fit on a page
    // together, else its first line. A heading or a bar is never the last thing on a
    // page.
    void keepWithNext(qsizetype from);
    // The lines added since `from` are one row (a label and its value): they go to a
    // page together where they fit on one.
    void keepTogether(qsizetype from);
    qsizetype lineCount() const { return m_lines.size(); }
    // A frame around the lines added since `from`, on every page they reach: where the
    // first of them is, its top at `top`; on later pages just above the first there.
    // Its foot stands below the lowest letters of the page, which keep room for it.
    void addFrame(qsizetype from, double x, double top, double width, const QColor &color);

    // Lays the lines over pages: a line goes where it is while its letters stay above
    // `bottom`, else at the top of a new page, its letters' top at `pageTop`. Lines
    // kept together go to the next page together where they fit on one; what is taller
    // than a page goes on line by line from where it starts, its paragraphs whole where
    // they fit, a heading always with the line after it. An empty line that does not
    // fit is left out, so it never starts a page.
    void flow(double bottom, double pageTop);
    // How many pages the column reaches: 1 when it was not flowed.
    qsizetype pageCount() const { return m_shifts.size(); }
    // Where a y of the layout stands on that page once the column is flowed.
    double onPage(double y, qsizetype page) const;
    // Draws what lies on that page. Leaves the surface's text settings as it found them.
    void drawPage(DrawingSurface &g, qsizetype page) const;

private:
    // How firmly a line holds on to the next one: the lines of a row, of a paragraph,
    // and a heading with its first line. Where a run held together cannot stand on any
    // page whole, it is laid out by the next firmer holds inside it.
    enum Hold { None = 0, Row = 1, Paragraph = 2, Heading = 3 };

    struct Line
    {
        double baseline = 0;
        double top = 0;
        double ink = 0;    // how far down its letters or shapes reach
        double bottom = 0; // how far down it needs the page (a frame's foot below the ink)
        bool text = true;   // a line of text (others never share)
        bool empty = true;  // nothing drawn on it
        int keep = None;    // how firmly it holds on to the next
        qsizetype page = 0;
        bool left = false;  // left out (an empty line at a page's foot)
    };
    struct Text
    {
        QString text;
        QList<DrawingSurface::TextLine> lines;
        QList<qsizetype> at; // the column's line of each
        double x = 0;
        double wrapWidth = 0;
        QString font;
        double size = 0;
        bool bold = false;
        bool italic = false;
        QColor color;
    };
    struct Shape
    {
        enum class Kind { Picture, Bar, Rule } kind = Kind::Bar;
        qsizetype line = 0;
        QRectF rect; // a rule: from its top left to its top right
        QImage picture;
        QColor color;
        double penWidth = 1;
    };
    struct Frame
    {
        qsizetype first = 0;
        qsizetype last = 0;
        double x = 0;
        double top = 0;
        double width = 0;
        QColor color;
    };
    // Where drawing order comes from: texts and shapes in the order they were added.
    struct Piece
    {
        bool isText = true;
        qsizetype index = 0;
    };

    // Where the layout stands while it is flowed over pages.
    struct Flow
    {
        double bottom = 0;
        double pageTop = 0;
        double shift = 0;
        bool anyOnPage = false;
    };
    void hold(qsizetype line, int firmness);
    void flowRuns(Flow &f, qsizetype first, qsizetype last, int firmness);
    void flowRun(Flow &f, qsizetype first, qsizetype last, int firmness);
    void flowLine(Flow &f, qsizetype line);
    void newPage(Flow &f, double top);

    qsizetype lineAt(double baseline);
    bool onlyOn(qsizetype line, qsizetype page) const;

    QList<Line> m_lines;
    QList<Text> m_texts;
    QList<Shape> m_shapes;
    QList<Frame> m_frames;
    QList<Piece> m_order;
    QList<double> m_shifts{0.0};
};
