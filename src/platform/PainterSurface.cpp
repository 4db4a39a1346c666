#include "PainterSurface.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

PainterSurface::PainterSurface(QPainter *painter, double scale)
    : m_painter(painter)
{
    if (scale > 0) {
        m_scaleX = m_scaleY = scale;
    } else {
        const QPointF units = designScale(painter->device());
        m_scaleX = units.x();
        m_scaleY = units.y();
    }
    m_painter->save();
    m_painter->scale(m_scaleX, m_scaleY);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->setRenderHint(QPainter::TextAntialiasing);
}

QPointF PainterSurface::designScale(const QPaintDevice *device)
{
    // A widget's painter counts logical pixels; Qt's device pixel ratio serves high-DPI
    // screens on its own.
    if (!device || device->devType() == QInternal::Widget)
        return QPointF(1.0, 1.0);
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    return QPointF(dpiX > 0 ? dpiX / 72.0 : 1.0, dpiY > 0 ? dpiY / 72.0 : 1.0);
}

PainterSurface::~PainterSurface()
{
    m_painter->restore();
}

double PainterSurface::width() const
{
    const QPaintDevice *device = m_painter->device();
    return device ? device->width() / m_scaleX : 0.0;
}

double PainterSurface::height() const
{
    const QPaintDevice *device = m_painter->device();
    return device ? device->height() / m_scaleY : 0.0;
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    m_painter->setPen(QPen(foreColor(), penWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterSurface::fillRect(double x, double y, double w, double h)
{
    m_painter->fillRect(QRectF(x, y, w, h), foreColor());
}

void PainterSurface::drawRect(double x, double y, double w, double h)
{
    // The frame lies inside the rectangle, as a filled one of the same size would.
    const double inset = penWidth() / 2;
    m_painter->setPen(QPen(foreColor(), penWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRectF(x + inset, y + inset, w - penWidth(), h - penWidth()));
}

void PainterSurface::clearRect(double x, double y, double w, double h)
{
    m_painter->fillRect(QRectF(x, y, w, h), backColor());
}

void PainterSurface::drawPicture(const QImage &picture, const QRectF &target, const QRectF &source)
{
    if (picture.isNull() || target.isEmpty())
        return;
    m_painter->drawImage(target, picture, source.isNull() ? QRectF(picture.rect()) : source);
}

bool PainterSurface::nextPage()
{
    auto *paged = dynamic_cast<QPagedPaintDevice *>(m_painter->device());
    return paged && paged->newPage();
}

void PainterSurface::drawTextLines(const QString &, const QList<TextLine> &lines, double x, double baseline,
                                   double wrapWidth)
{
    // QPainter sizes a font for its own device; undo that so the point size holds after
    // the painter's scaling to points.
    QFont font = this->font();
    const QPaintDevice *device = m_painter->device();
    if (device && device->logicalDpiY() > 0)
        font.setPointSizeF(textSize() * 72.0 / device->logicalDpiY());
    m_painter->setFont(font);
    m_painter->setPen(foreColor());
    const double step = textHeight();
    // A page scrolled on screen is drawn whole; only the lines that show are worth
    // shaping and painting.
    const QRectF visible = m_painter->hasClipping() ? m_painter->clipBoundingRect() : QRectF(0, 0, width(), height());
    const double above = textAscent();
    const double below = textDescent();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TextLine &line = lines.at(i);
        const double y = baseline + double(i) * step;
        if (line.text.isEmpty() || y + below < visible.top() || y - above > visible.bottom())
            continue;
        // The direction is the line's own, never the painter's default: a widget's
        // painter starts left to right, a printer's or an image's guesses from each
        // line, and the page must be the same on all of them.
        m_painter->setLayoutDirection(line.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        const QList<QTextLayout::FormatRange> formats = uprightFormats(line.text);
        if (formats.isEmpty()) {
            m_painter->drawText(QPointF(lineStart(line, x, wrapWidth), y), line.text);
            continue;
        }
        // Letters that the italic faces lack are drawn upright, as they were measured;
        // the line stays one layout, so it is shaped and ordered as a whole.
        QTextOption option;
        option.setTextDirection(line.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        QTextLayout layout(line.text, font, device);
        const QTextLine laid = layOutOnOneLine(layout, formats, option);
        layout.draw(m_painter, QPointF(lineStart(line, x, wrapWidth), y - laid.ascent()));
    }
}
