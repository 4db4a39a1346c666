/*
 * Collects the text a QPainter draws and drops everything else. The painter learns the surface's
 * size through metric() and draws through the engine the device owns; the engine appends each text
 * item to the device's list under the page current at that moment. nextPage() therefore has to
 * come before the drawing of the page it begins.
 */
#include "TextRecordingDevice.h"

#include <QPainter>
#include <QTextItem>

#include <climits>

class TextRecordingDevice::Engine : public QPaintEngine
{
public:
    // Claiming every feature makes QPainter hand its calls over directly instead of emulating some
    // of them.
    explicit Engine(TextRecordingDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The run starts on its baseline at p; it shows when that point is inside the clip.
        const bool shown = !painter()->hasClipping() || painter()->clipBoundingRect().contains(p);
        // A clip that is not a rectangle was tested by its bounding box, so text in a cut-off
        // corner still counts as shown.
        m_device->m_runs.append({m_device->m_page, item.text(), shown});
    }
    Type type() const override { return QPaintEngine::User; }

private:
    TextRecordingDevice *m_device;
};

TextRecordingDevice::TextRecordingDevice(const QSize &pixels, int dpi)
    : m_pixels(pixels)
    , m_dpi(dpi)
    , m_engine(new Engine(this))
{
}

TextRecordingDevice::~TextRecordingDevice()
{
    delete m_engine;
}

QPaintEngine *TextRecordingDevice::paintEngine() const
{
    return m_engine;
}

QString TextRecordingDevice::shownText() const
{
    QString text;
    for (const Run &run : m_runs)
        if (run.shown)
            text += run.text;
    return text;
}

int TextRecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_pixels.width();
    case PdmHeight:
        return m_pixels.height();
    case PdmWidthMM:
        // An inch is 25.4 mm: 960 pixels at 96 dpi give 254 mm. Fractions are cut off.
        return int(m_pixels.width() * 25.4 / m_dpi);
    case PdmHeightMM:
        return int(m_pixels.height() * 25.4 / m_dpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    // This metric is a fixed-point integer, so a ratio of 1 is Qt's scale factor itself.
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
