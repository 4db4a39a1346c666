#pragma once

#include "DrawingSurface.h"

class QPainter;

// A drawing surface over a QPainter that is active on a widget, an image, a printer or a
// PDF writer. It scales the painter so one unit is one point; pass `scale` (device units
// per point) to choose otherwise, e.g. 1 to draw a canvas pixel for pixel.
class PainterSurface : public DrawingSurface
{
public:
    explicit PainterSurface(QPainter *painter, double scale = 0);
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
    void drawTextLines(const QString &text, const QStringList &lines, double x, double baseline,
                       double wrapWidth) override;

private:
    QPainter *m_painter;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};
