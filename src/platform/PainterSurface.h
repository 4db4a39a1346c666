#pragma once

#include "DrawingSurface.h"

#include <QPointF>

class QPainter;

// A drawing surface over a QPainter that is active on a widget, an image, a printer or a
// PDF writer. It holds the program's one size rule: on a widget (the screen) one unit of
// the design is one pixel, so a canvas is drawn unscaled, its width is counted in pixels
// and 12-unit text is 12 pixels high, as every window's text is; on paper, PDF and images
// (which stand for pages) one unit is one point at the device's resolution. Pass `scale`
// (device units per unit) to choose otherwise.
class PainterSurface : public DrawingSurface
{
public:
    explicit PainterSurface(QPainter *painter, double scale = 0);

    // Device units per unit of the design on that device, across and down.
    static QPointF designScale(const QPaintDevice *device);
    ~PainterSurface() override;

    double width() const override;
    double height() const override;
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

    void drawLine(double x1, double y1, double x2, double y2) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawRect(double x, double y, double w, double h) override;
    void clearRect(double x, double y, double w, double h) override;
    void drawPicture(const QImage &picture, const QRectF &target, const QRectF &source = QRectF()) override;
    // Printers and PDF writers only.
    bool nextPage() override;

protected:
    void drawTextLines(const QString &text, const QList<TextLine> &lines, double x, double baseline,
                       double wrapWidth) override;

private:
    QPainter *m_painter;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};
