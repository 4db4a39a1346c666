#pragma once

#include "DrawingSurface.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

// A drawing surface that keeps what is drawn on it, page by page, to be drawn again on
// another surface of the same page size: a printout is drawn once and then put on paper
// in the pages and the order the print dialog asks for (a range of pages, last page
// first, copies collated or not). Text is measured here as on every surface, so the
// pages break where they would on the paper itself.
class RecordedPages : public DrawingSurface
{
public:
    RecordedPages(double width, double height);

    double width() const override { return m_width; }
    double height() const override { return m_height; }

    void drawLine(double x1, double y1, double x2, double y2) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawRect(double x, double y, double w, double h) override;
    void clearRect(double x, double y, double w, double h) override;
    void drawPicture(const QImage &picture, const QRectF &target, const QRectF &source = QRectF()) override;
    bool nextPage() override;

    // Pages drawn so far (a surface starts on its first page, so at least one).
    int pageCount() const { return int(m_pages.size()); }
    // Draws the page (0 for the first) on `target`, as it was drawn here.
    void drawPage(int page, DrawingSurface &target) const;

protected:
    void drawTextLines(const QString &text, const QList<TextLine> &lines, double x, double baseline,
                       double wrapWidth) override;

private:
    // The settings a drawing call was made with.
    struct Settings
    {
        QString font;
        double size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QColor fore;
        QColor back;
        double penWidth = 1;
    };
    struct Call
    {
        enum class Kind { Text, Line, FillRect, DrawRect, ClearRect, Picture } kind = Kind::Text;
        int settings = 0; // into m_settings
        QRectF rect;      // Line: x1, y1, x2, y2 as left, top, right, bottom; Text: x, baseline, wrap width
        QList<TextLine> lines;
        QImage picture;
        QRectF source;
    };

    void record(Call call);
    static void apply(const Settings &settings, DrawingSurface &target);

    double m_width;
    double m_height;
    // The settings in use, each kept once: a page of rows draws hundreds of texts in
    // two or three.
    QList<Settings> m_settings;
    QList<QList<Call>> m_pages;
};
