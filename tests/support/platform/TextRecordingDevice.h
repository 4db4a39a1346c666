#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>
#include <QString>

// A paint device that draws nothing and notes each run of text drawn on it: its text, the
// page it was drawn on, and whether it lay where the device shows it (inside the painter's
// clip) or was drawn hidden outside it. What a PDF or a printer would hold as text, without
// reading one back.
class TextRecordingDevice : public QPaintDevice
{
public:
    struct Run
    {
        int page = 0;
        QString text;
        bool shown = true;
    };

    // `pixels` at `dpi` dots per inch.
    explicit TextRecordingDevice(const QSize &pixels, int dpi = 96);
    ~TextRecordingDevice() override;

    QPaintEngine *paintEngine() const override;

    // Later runs count as drawn on the next page.
    void nextPage() { ++m_page; }
    int page() const { return m_page; }
    const QList<Run> &runs() const { return m_runs; }
    // The texts of the runs shown, in the order drawn.
    QString shownText() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;

    QSize m_pixels;
    int m_dpi;
    int m_page = 0;
    QList<Run> m_runs;
    Engine *m_engine;
};
